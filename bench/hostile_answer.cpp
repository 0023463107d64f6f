// The client against servers that never stop answering, written as fast as the socket takes them: an
// endless chunked answer and one that would end only when the server closes, to a post, a multipart upload
// and a picture's GET, each with the client's own bound on an answer (16 MB). Each case runs in a child
// process of its own and reports that process's peak resident memory, what the server sent and how the
// transfer ended. Goal: under 100 MB resident whatever the server sends.
//
// hostile_answer                 runs every case
// hostile_answer --case NAME     runs one case and prints its figures on one line

#include "support/FloodServer.h"

#include "platform/HttpClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr qint64 kGoalBytes = 100 << 20;
// A case that goes past this is stopped there: the machine is shared.
constexpr qint64 kStopBytes = 2048ll << 20;
constexpr int kGiveUpMs = 20000;

qint64 statusBytes(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

const QStringList kCases{QStringLiteral("post-chunked"),      QStringLiteral("post-close"),
                         QStringLiteral("multipart-chunked"), QStringLiteral("multipart-close"),
                         QStringLiteral("get-chunked"),       QStringLiteral("get-close")};

int runCase(const QString &name)
{
    const bool chunked = name.endsWith(QLatin1String("chunked"));
    const QByteArray head = chunked ? QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                                 "Transfer-Encoding: chunked\r\n\r\n")
                                    : QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                                 "Connection: close\r\n\r\n");
    testsupport::FloodServer server(head, chunked);
    const qint64 before = statusBytes("VmHWM:");
    QEventLoop loop;
    QString ending = QStringLiteral("did not end within %1 s").arg(kGiveUpMs / 1000);
    auto failed = [&](const QString &error) {
        ending = error;
        loop.quit();
    };
    const platform::HttpClient client;
    if (name.startsWith(QLatin1String("post"))) {
        client.post(
            server.url(), {{QStringLiteral("phone"), QStringLiteral("13800138000")}},
            [&](const QJsonDocument &, const platform::HttpClient::Result &) {
                failed(QStringLiteral("ok"));
            },
            [&](const platform::HttpClient::Result &result) { failed(result.error); });
    } else if (name.startsWith(QLatin1String("multipart"))) {
        client.postMultipart(
            server.url(), {{QStringLiteral("userid"), QStringLiteral("10001")}},
            {{QStringLiteral("avatar"), QStringLiteral("20150701120000"), "image/png",
              QByteArray(4096, 'p')}},
            [&](const QJsonDocument &, const platform::HttpClient::Result &) {
                failed(QStringLiteral("ok"));
            },
            [&](const platform::HttpClient::Result &result) { failed(result.error); });
    } else {
        platform::HttpClient::get(
            server.url(), 60000, client.maxBodyBytes(), [&](const platform::HttpClient::Download &download) {
                failed(download.error.isEmpty() ? QStringLiteral("ok") : download.error);
            });
    }
    QTimer watch;
    QElapsedTimer elapsed;
    elapsed.start();
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (statusBytes("VmRSS:") > kStopBytes) {
            ending = QStringLiteral("stopped at %1 MB resident").arg(kStopBytes >> 20);
            loop.quit();
        } else if (elapsed.elapsed() > kGiveUpMs) {
            loop.quit();
        }
    });
    watch.start(20);
    loop.exec();
    const qint64 peak = statusBytes("VmHWM:");
    QTextStream(stdout) << name << ' ' << peak << ' ' << before << ' ' << server.written() << ' ' << ending
                        << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int caseAt = int(args.indexOf(QStringLiteral("--case")));
    if (caseAt > 0 && caseAt + 1 < args.size())
        return runCase(args.at(caseAt + 1));

    QTextStream out(stdout);
    out << "hostile_answer: an endless answer written as fast as the socket takes it, 16 MB bound, peak "
           "resident memory of a child process per case; goal < 100 MB"
        << Qt::endl;
    bool allMet = true;
    for (const QString &name : kCases) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--case"), name});
        child.waitForFinished(120000);
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() < 5) {
            out << name << ": the child gave no figures" << Qt::endl;
            allMet = false;
            continue;
        }
        const qint64 peak = fields[1].toLongLong();
        const qint64 idle = fields[2].toLongLong();
        const qint64 sent = fields[3].toLongLong();
        const bool met = peak < kGoalBytes;
        allMet = allMet && met;
        out << QStringLiteral("%1  peak %2 MB (%3 MB before the transfer)  server sent %4 MB  ended: %5  %6")
                   .arg(name, -18)
                   .arg(peak / 1048576.0, 0, 'f', 1)
                   .arg(idle / 1048576.0, 0, 'f', 1)
                   .arg(sent / 1048576.0, 0, 'f', 1)
                   .arg(QString::fromUtf8(fields.mid(4).join(' ')))
                   .arg(met ? QStringLiteral("met") : QStringLiteral("not met"))
            << Qt::endl;
    }
    out << "goal < 100 MB in every case: " << (allMet ? "met" : "not met") << Qt::endl;
    return 0;
}
