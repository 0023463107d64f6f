// Measures what the server road costs over bare posts of the same HTTP transport that the road uses: the same
// signed forms, posted to the same in-process sandbox, one at a time and 50 in flight. Prints both times and
// their ratio. --baseline qnam compares with bare QNetworkAccessManager posts instead. The bare posts carry
// the road's headers and its bound on the answer; the road logs every answer through the client's filter,
// as the client does (QT_LOGGING_RULES="qelux.info=false" shows the road without its log line).
//
//     build/bench/request_road [--requests N] [--rounds N] [--baseline transport|qnam] 2>/dev/null
#include "SandboxServer.h"
#include "Store.h"

#include "core/net/QVAfnNetworkAPI.h"
#include "core/net/QVAfnNetworkHandler.h"
#include "platform/HttpClient.h"
#include "platform/HttpTransport.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QLibrary>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextStream>

#include <algorithm>
#include <numeric>

#include <functional>
#include <memory>
#include <time.h>

namespace {

// The road may cost at most this much over bare posts, one at a time and 50 in flight alike.
constexpr double kGoalRatio = 1.10;

const QString kApp = QStringLiteral("Trend");
const QString kAction = QStringLiteral("GetVersion");
const QVariantMap kParams{{QStringLiteral("code"), QStringLiteral("1.0.0")},
                          {QStringLiteral("status"), QStringLiteral("2")}};

struct Cost
{
    qint64 wallNs = 0;
    qint64 cpuNs = 0;
};

qint64 processCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Sends `total` requests with at most `inFlight` at once; `start` sends one and calls its argument when
// answered.
Cost drive(int total, int inFlight, const std::function<void(std::function<void()>)> &start)
{
    QEventLoop loop;
    int started = 0;
    int finished = 0;
    std::function<void()> next;
    next = [&] {
        if (started >= total)
            return;
        ++started;
        start([&] {
            if (++finished == total)
                loop.quit();
            else
                next();
        });
    };
    QElapsedTimer timer;
    timer.start();
    const qint64 cpuStart = processCpuNs();
    for (int i = 0; i < inFlight; ++i)
        next();
    loop.exec();
    return {timer.nsecsElapsed(), processCpuNs() - cpuStart};
}

// The bare baseline: one manager, the same encoded form, the answer read and parsed.
void rawPost(QNetworkAccessManager &manager, const QUrl &url, const QByteArray &body,
             std::function<void()> done)
{
    QNetworkRequest request(url);
    request.setRawHeader(QByteArrayLiteral("Accept"),
                         QByteArrayLiteral("application/json, text/json, text/javascript, text/html, */*"));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    QNetworkReply *reply = manager.post(request, body);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        reply->deleteLater();
        const QJsonDocument json = QJsonDocument::fromJson(reply->readAll());
        if (reply->error() != QNetworkReply::NoError || !json.isObject())
            qFatal("raw post failed: %s", qPrintable(reply->errorString()));
        done();
    });
}

// The bare baseline of the transport: the request the road puts on the wire (its headers, its bound on the
// answer, the same encoded form), the answer parsed, nothing else.
void transportPost(platform::HttpTransport &transport, const QUrl &url, const QByteArray &body,
                   std::function<void()> done)
{
    platform::HttpTransport::Request request;
    request.url = url;
    request.post = true;
    request.direct = true;
    request.maxBytes = platform::HttpClient().maxBodyBytes();
    request.headers = {{QByteArrayLiteral("Accept"),
                        QByteArrayLiteral("application/json, text/json, text/javascript, text/html, */*")},
                       {QByteArrayLiteral("Content-Type"),
                        QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8")}};
    request.body = body;
    transport.start(request,
                    {{}, [done = std::move(done)](const platform::HttpTransport::Answer &answer) {
                         if (!answer.error.isEmpty() || !QJsonDocument::fromJson(answer.body).isObject())
                             qFatal("transport post failed: %s", qPrintable(answer.error));
                         done();
                     }});
}

void roadPost(std::function<void()> done)
{
    QVAfnNetworkAPI::baseHomePageAdByAppName(
        kApp, kAction, kParams,
        [done](const QJsonObject &answer) {
            if (answer.value(QStringLiteral("status")).toInt() != 0)
                qFatal("the sandbox refused the road's request");
            done();
        },
        [](const QVAfnNetworkAPI::Failure &failure) {
            qFatal("road post failed: %s", qPrintable(failure.error));
        },
        false);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The road as the client runs it: every answer logged through the client's filter.
    platform::installLogFilter();
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption requestsOption(QStringLiteral("requests"), QStringLiteral("Requests per run."),
                                      QStringLiteral("N"), QStringLiteral("2000"));
    QCommandLineOption roundsOption(QStringLiteral("rounds"), QStringLiteral("Rounds (the median is shown)."),
                                    QStringLiteral("N"), QStringLiteral("5"));
    QCommandLineOption baselineOption(QStringLiteral("baseline"),
                                      QStringLiteral("Bare posts of the road's transport, or of QNAM."),
                                      QStringLiteral("transport|qnam"), QStringLiteral("transport"));
    parser.addOption(baselineOption);
    parser.addOption(requestsOption);
    parser.addOption(roundsOption);
    parser.process(app);
    const int total = qMax(1, parser.value(requestsOption).toInt());
    const int rounds = qMax(1, parser.value(roundsOption).toInt());

    sandbox::Store store;
    QString error;
    if (!store.load(sandbox::Store::defaultSeedPath(), &error))
        qFatal("%s", qPrintable(error));
    auto &settings = platform::Settings::instance();
    sandbox::SandboxServer server(store,
                                  settings.value(QString::fromLatin1(platform::Settings::kSigningKey)));
    if (!server.listen(0))
        qFatal("cannot listen on 127.0.0.1");
    const QUrl url = server.endpoint();
    settings.setValue(QString::fromLatin1(platform::Settings::kEndpoint), url.toString());

    QNetworkAccessManager manager;
    const QByteArray body =
        platform::HttpClient::encodeForm(QVAfnNetworkHandler::signedForm(kApp, kAction, kParams));
    const bool qnam = parser.value(baselineOption) == QLatin1String("qnam");
    QLibrary module(QStringLiteral(QELUX_HTTP_MODULE));
    auto make =
        reinterpret_cast<platform::HttpTransportFactory>(module.resolve(platform::kHttpTransportFactory));
    if (!make)
        qFatal("cannot load the transport: %s", qPrintable(module.errorString()));
    const std::unique_ptr<platform::HttpTransport> transport(make());
    const std::function<void(std::function<void()>)> raw = [&](std::function<void()> done) {
        if (qnam)
            rawPost(manager, url, body, std::move(done));
        else
            transportPost(*transport, url, body, std::move(done));
    };
    const QString rawName = qnam ? QStringLiteral("raw QNAM") : QStringLiteral("bare transport");
    const std::function<void(std::function<void()>)> road = roadPost;

    // Warm both connection pools before measuring.
    drive(200, 50, raw);
    drive(200, 50, road);

    QTextStream out(stdout);
    out << "request_road: " << total << " signed requests each way per round, median of " << rounds
        << " rounds, sandbox at " << url.toString() << Qt::endl;
    // Each round sends `total` requests each way in slices of 200, raw and road taking turns, so that a
    // machine busy with other work weighs on both alike. The median round is shown.
    const int slice = qMin(200, total);
    for (const int inFlight : {1, 50}) {
        QList<double> ratios;
        QList<double> cpuRatios;
        QList<QPair<Cost, Cost>> costs;
        for (int round = 0; round < rounds; ++round) {
            Cost rawCost;
            Cost roadCost;
            for (int sent = 0, turn = 0; sent < total; sent += slice, ++turn) {
                const int n = qMin(slice, total - sent);
                const bool rawFirst = (turn + round) % 2 == 0;
                const Cost first = drive(n, qMin(inFlight, n), rawFirst ? raw : road);
                const Cost second = drive(n, qMin(inFlight, n), rawFirst ? road : raw);
                const Cost &r = rawFirst ? first : second;
                const Cost &q = rawFirst ? second : first;
                rawCost.wallNs += r.wallNs;
                rawCost.cpuNs += r.cpuNs;
                roadCost.wallNs += q.wallNs;
                roadCost.cpuNs += q.cpuNs;
            }
            ratios << double(roadCost.wallNs) / rawCost.wallNs;
            cpuRatios << double(roadCost.cpuNs) / rawCost.cpuNs;
            costs << qMakePair(rawCost, roadCost);
        }
        QList<int> order(rounds);
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return ratios[a] < ratios[b]; });
        const int median = order[rounds / 2];
        const Cost rawCost = costs[median].first;
        const Cost roadCost = costs[median].second;
        std::sort(cpuRatios.begin(), cpuRatios.end());
        auto ms = [](qint64 ns) -> QString {
            return QString::number(ns / 1e6, 'f', 1) + QStringLiteral(" ms");
        };
        auto us = [total](qint64 ns) -> QString {
            return QString::number(ns / 1e3 / total, 'f', 1) + QStringLiteral(" us/req");
        };
        out << (inFlight == 1 ? "sequential      " : "concurrent (50) ") << "  " << rawName << " "
            << ms(rawCost.wallNs) << " (" << us(rawCost.wallNs) << ")   QVAfnNetworkAPI "
            << ms(roadCost.wallNs) << " (" << us(roadCost.wallNs) << ")   ratio "
            << QString::number(ratios[median], 'f', 3)
            << "x (goal <= 1.10x: " << (ratios[median] <= kGoalRatio ? "met" : "not met")
            << ")   process CPU ratio " << QString::number(cpuRatios[rounds / 2], 'f', 3) << "x   rounds "
            << QString::number(ratios[order.first()], 'f', 2) << "x .. "
            << QString::number(ratios[order.last()], 'f', 2) << "x" << Qt::endl;
    }
    return 0;
}
