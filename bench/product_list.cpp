// The product list filled page by page from an in-process peer, then scrolled from top to bottom in
// 40-point steps, each step timed up to the window's repaint of what moved (offscreen): time to the first
// rows, the median and 99th-percentile step and the peak resident memory of lists of 1,000 and 10,000
// products against a 10-product one. Each list runs in a child process of its own, so that the peak memory
// is the list's. Goals: for every list a median step under 2 ms and a 99th percentile under 8 ms, and the
// peak memory of each long list within 10 % of the short one. Exits with 2 when a goal is not met.
//
// product_list                  runs the three lists and compares them
// product_list --products N     runs one list and prints its figures on one line

#include "Measure.h"
#include "ScrollSteps.h"

#include "peer/HttpPeer.h"
#include "products/FinancialViewController.h"

#include "platform/Settings.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

QJsonObject productRecord(int n)
{
    return {{QStringLiteral("goods_id"), QString::number(n + 1)},
            {QStringLiteral("goods_name"), QStringLiteral("稳健理财 %1 号").arg(n + 1)},
            {QStringLiteral("goods_status"), QString::number(1 + n % 3)},
            {QStringLiteral("goods_pattern"), QString::number(n % 4)},
            {QStringLiteral("yield"), 6.0 + (n % 30) / 10.0},
            {QStringLiteral("financial_period"), 30 + n % 335},
            {QStringLiteral("low_pay"), 1000},
            {QStringLiteral("increasing_pay"), 100},
            {QStringLiteral("comment"), QStringLiteral("期限清晰，收益稳健")},
            {QStringLiteral("schedule"), n % 101}};
}

int runList(int products)
{
    bench::logOnlyFaults();
    peer::Server server([products](const peer::Request &request, const peer::Server::Reply &reply) {
        const int page = std::max(1, request.form.value(QStringLiteral("p")).toInt());
        const int size = std::max(1, request.form.value(QStringLiteral("psize")).toInt());
        QJsonArray info;
        for (int n = (page - 1) * size; n < products && info.size() < size; ++n)
            info.append(productRecord(n));
        reply(
            peer::Response::json(peer::envelope(0, QString(), QJsonObject{{QStringLiteral("info"), info}})));
    });
    if (!server.listenOnLoopback())
        return 1;
    platform::Settings::instance().setValue(QString::fromLatin1(platform::Settings::kEndpoint),
                                            server.url(QStringLiteral("/api")).toString());

    platform::Window window;
    window.makeKeyAndVisible();
    auto list = std::make_shared<FinancialViewController>();
    QElapsedTimer firstRows;
    firstRows.start();
    window.setRootViewController(list);
    QCoreApplication::processEvents();
    platform::TableView *table = list->productTableView();
    // Counted on the table: what it shows, without copying the rows.
    const auto shown = [&table] { return table->numberOfRowsInSection(0); };
    if (!table || !bench::waitUntil([&] { return shown() > 0; }, 60000))
        return 1;
    const double firstRowsMs = double(firstRows.nsecsElapsed()) / 1e6;

    // Page by page, as pull-ups would, until the whole list is in.
    while (shown() < products) {
        const int had = shown();
        list->pullUpRefresh();
        if (!bench::waitUntil([&] { return shown() > had; }, 60000))
            return 1;
    }
    bench::waitUntil([&] { return !window.isProgressVisible(); }, 60000);

    // What a step costs the user: the table moving its rows, what that posted (layouts, moves), and the
    // window painting the changed region into its backing store and flushing it, as its next update does.
    const auto repaintWindow = [&window] {
        QCoreApplication::sendPostedEvents();
        QEvent update(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&window, &update);
    };
    table->setContentOffset(QPointF(0, 0));
    repaintWindow();

    std::vector<double> steps = bench::scrollSteps(table, repaintWindow);
    if (steps.empty())
        steps.push_back(0);
    const bench::Spread spread = bench::spreadOf(steps);
    std::printf("products=%d first_ms=%.3f steps=%zu median_ms=%.3f p99_ms=%.3f peak_mb=%.1f\n", products,
                firstRowsMs, steps.size(), spread.median, spread.p99, bench::peakResidentMegabytes());
    return 0;
}

struct Result
{
    int products = 0;
    double first = 0;
    qint64 steps = 0;
    double median = 0;
    double p99 = 0;
    double peak = 0;
};

bool runChild(const QString &program, int products, Result &result)
{
    const QMap<QString, QString> figures =
        bench::figures(bench::runChild(program, {QStringLiteral("--products"), QString::number(products)}));
    result.products = figures.value(QStringLiteral("products")).toInt();
    result.first = figures.value(QStringLiteral("first_ms")).toDouble();
    result.steps = figures.value(QStringLiteral("steps")).toLongLong();
    result.median = figures.value(QStringLiteral("median_ms")).toDouble();
    result.p99 = figures.value(QStringLiteral("p99_ms")).toDouble();
    result.peak = figures.value(QStringLiteral("peak_mb")).toDouble();
    return result.products == products;
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessNamed();
    QApplication app(argc, argv);
    const QString products = bench::caseArgument(app.arguments(), QStringLiteral("--products"));
    if (!products.isEmpty())
        return runList(products.toInt());

    Result small;
    Result longer;
    Result longest;
    if (!runChild(app.applicationFilePath(), 10, small) ||
        !runChild(app.applicationFilePath(), 1000, longer) ||
        !runChild(app.applicationFilePath(), 10000, longest)) {
        std::fprintf(stderr, "product_list: a child run failed\n");
        return 1;
    }
    QTextStream out(stdout);
    for (const Result &r : {small, longer, longest})
        out << QStringLiteral("list of %1 products: first rows after %2 ms, %3 steps, median %4 ms, 99th "
                              "percentile %5 ms, peak memory %6 MB\n")
                   .arg(r.products)
                   .arg(r.first, 0, 'f', 1)
                   .arg(r.steps)
                   .arg(r.median, 0, 'f', 3)
                   .arg(r.p99, 0, 'f', 3)
                   .arg(r.peak, 0, 'f', 1);
    const auto verdict = [](bool met) { return met ? QStringLiteral("met") : QStringLiteral("not met"); };
    bool allMet = true;
    for (const Result &r : {small, longer, longest}) {
        const bool medianOk = r.median < 2.0;
        const bool p99Ok = r.p99 < 8.0;
        allMet = allMet && medianOk && p99Ok;
        out << QStringLiteral(
                   "%1 products: median %2 ms (goal < 2: %3), 99th percentile %4 ms (goal < 8: %5)")
                   .arg(r.products)
                   .arg(r.median, 0, 'f', 3)
                   .arg(verdict(medianOk))
                   .arg(r.p99, 0, 'f', 3)
                   .arg(verdict(p99Ok));
        if (&r != &small) {
            const double memoryRatio = small.peak > 0 ? r.peak / small.peak : 0;
            const bool memoryOk = memoryRatio > 0 && memoryRatio <= 1.10;
            allMet = allMet && memoryOk;
            out << QStringLiteral(", peak memory %1 x the 10-product list (goal <= 1.10: %2)")
                       .arg(memoryRatio, 0, 'f', 3)
                       .arg(verdict(memoryOk));
        }
        out << '\n';
    }
    return allMet ? 0 : 2;
}
