// Scrolls a table of 10,000 rows of 80 points from top to bottom in 40-point steps, rendering every step
// offscreen, and reports the median and 99th-percentile time per step and the peak resident memory,
// against the same table of 100 rows. Each table runs in a child process of its own, so that the peak
// memory is the table's. Goals: median under 4 ms, 99th percentile under 16 ms, peak memory of the large
// table within 5 % of the small one.
//
// table_scroll            runs both tables and compares them
// table_scroll --rows N   runs one table and prints its figures on one line

#include "Measure.h"
#include "ScrollSteps.h"

#include "platform/TableView.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// Rows like the product lists: a title, a detail line, a figure on the right and the disclosure arrow.
class Rows final : public platform::TableViewDataSource, public platform::TableViewDelegate
{
public:
    explicit Rows(int count) : m_count(count) {}

    int numberOfRowsInSection(platform::TableView *, int) override { return m_count; }
    qreal heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &) override { return 80; }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table,
                                                   const platform::IndexPath &indexPath) override
    {
        platform::TableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("product"));
        if (!cell) {
            cell = new platform::TableViewCell(platform::TableViewCellStyle::Subtitle,
                                               QStringLiteral("product"));
            cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
            auto *yield = new QLabel(cell->contentView());
            yield->setObjectName(QStringLiteral("yield"));
            platform::setFrame(yield, QRectF(200, 20, 80, 40));
            yield->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            yield->show();
        }
        cell->textLabel()->setText(QStringLiteral("稳健理财 %1 号").arg(indexPath.row + 1));
        cell->detailTextLabel()->setText(
            QStringLiteral("期限 %1 天 · 起投 1000 元").arg(30 + indexPath.row % 335));
        cell->contentView()
            ->findChild<QLabel *>(QStringLiteral("yield"))
            ->setText(QStringLiteral("%1%").arg(6.0 + (indexPath.row % 30) / 10.0, 0, 'f', 1));
        return cell;
    }

private:
    int m_count;
};

int runTable(int rows)
{
    platform::Window window;
    window.makeKeyAndVisible();
    Rows data(rows);
    auto *table = new platform::TableView(platform::TableViewStyle::Plain, &window);
    platform::setFrame(table, QRectF(0, 0, 320, 568));
    table->setDataSource(&data);
    table->setDelegate(&data);
    table->show();
    QCoreApplication::processEvents();

    const qreal scale = 2;
    QImage frame(QSize(640, 1136), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(scale);
    table->render(&frame);

    const std::vector<double> steps = bench::scrollSteps(table, [&] { table->render(&frame); });
    const bench::Spread spread = bench::spreadOf(steps);
    std::printf("rows=%d steps=%zu median_ms=%.3f p99_ms=%.3f peak_mb=%.1f cells=%d\n", rows, steps.size(),
                spread.median, spread.p99, bench::peakResidentMegabytes(), table->cellCount());
    return 0;
}

struct Result
{
    int rows = 0;
    qint64 steps = 0;
    double median = 0;
    double p99 = 0;
    double peak = 0;
    int cells = 0;
};

bool runChild(const QString &program, int rows, Result &result)
{
    const QMap<QString, QString> figures =
        bench::figures(bench::runChild(program, {QStringLiteral("--rows"), QString::number(rows)}));
    result.rows = figures.value(QStringLiteral("rows")).toInt();
    result.steps = figures.value(QStringLiteral("steps")).toLongLong();
    result.median = figures.value(QStringLiteral("median_ms")).toDouble();
    result.p99 = figures.value(QStringLiteral("p99_ms")).toDouble();
    result.peak = figures.value(QStringLiteral("peak_mb")).toDouble();
    result.cells = figures.value(QStringLiteral("cells")).toInt();
    return result.rows == rows;
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessNamed();
    QApplication app(argc, argv);
    const QString rows = bench::caseArgument(app.arguments(), QStringLiteral("--rows"));
    if (!rows.isEmpty())
        return runTable(rows.toInt());

    Result small;
    Result large;
    if (!runChild(app.applicationFilePath(), 100, small) ||
        !runChild(app.applicationFilePath(), 10000, large)) {
        std::fprintf(stderr, "table_scroll: a child run failed\n");
        return 1;
    }
    QTextStream out(stdout);
    for (const Result &r : {small, large})
        out << QStringLiteral(
                   "table of %1 rows: %2 steps, median %3 ms, 99th percentile %4 ms, peak memory %5 MB, "
                   "%6 cells made\n")
                   .arg(r.rows)
                   .arg(r.steps)
                   .arg(r.median, 0, 'f', 3)
                   .arg(r.p99, 0, 'f', 3)
                   .arg(r.peak, 0, 'f', 1)
                   .arg(r.cells);
    const double memoryRatio = small.peak > 0 ? large.peak / small.peak : 0;
    const bool medianOk = large.median < 4.0;
    const bool p99Ok = large.p99 < 16.0;
    const bool memoryOk = memoryRatio > 0 && memoryRatio <= 1.05;
    out << QStringLiteral("10,000 rows: median %1 ms (goal < 4: %2), 99th percentile %3 ms (goal < 16: %4), "
                          "peak memory %5 x the 100-row table (goal <= 1.05: %6)\n")
               .arg(large.median, 0, 'f', 3)
               .arg(medianOk ? "met" : "MISSED")
               .arg(large.p99, 0, 'f', 3)
               .arg(p99Ok ? "met" : "MISSED")
               .arg(memoryRatio, 0, 'f', 3)
               .arg(memoryOk ? "met" : "MISSED");
    return medianOk && p99Ok && memoryOk ? 0 : 2;
}
