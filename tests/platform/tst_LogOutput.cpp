#include "support/TestMain.h"

#include "platform/Log.h"

#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <iterator>

namespace {

// What reaches the process's stderr while `write` runs.
QByteArray stderrOf(const std::function<void()> &write)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return QByteArrayLiteral("(no pipe)");
    // Room for the longest line the log keeps, so that writing it never waits for the reader.
    ::fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(fds[1], STDERR_FILENO);
    ::close(fds[1]);
    write();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        bytes.append(buffer, got);
    }
    ::close(fds[0]);
    return bytes;
}

} // namespace

class tst_LogOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The filter in front of Qt's own handler, as in the client (Qt Test's handler out of the way).
        qInstallMessageHandler(nullptr);
        platform::installLogFilter();
    }

    // Through the filter, stderr gets byte for byte what Qt's own handler prints of the filtered message.
    void linesReadAsQtWritesThem_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("category");
        QTest::addColumn<QString>("message");
        const QByteArray qelux("qelux");
        const QByteArray fallback("default");
        QTest::newRow("answer") << int(QtInfoMsg) << qelux
                                << QString::fromUtf8(
                                       "QVAfnNetWorkPOST 数据解析:\n{\n    \"msg\": \"余额\"\n}");
        QTest::newRow("debug") << int(QtDebugMsg) << qelux << QString("a debug line");
        QTest::newRow("warning") << int(QtWarningMsg) << qelux << QString("a warning");
        QTest::newRow("critical, default category") << int(QtCriticalMsg) << fallback << QString("bad");
        QTest::newRow("no category") << int(QtWarningMsg) << QByteArray() << QString("bare");
        QTest::newRow("other category") << int(QtInfoMsg) << QByteArray("qt.network.ssl") << QString("x");
        QTest::newRow("latin-1 category") << int(QtInfoMsg) << QByteArray("caf\xe9") << QString("y");
        QTest::newRow("empty") << int(QtInfoMsg) << qelux << QString("");
        QTest::newRow("null") << int(QtInfoMsg) << qelux << QString();
        QTest::newRow("empty, default category") << int(QtWarningMsg) << fallback << QString("");
        QTest::newRow("null, default category") << int(QtWarningMsg) << fallback << QString();
        QTest::newRow("NUL inside") << int(QtInfoMsg) << qelux << QString::fromUtf8("before\0after", 12);
        QTest::newRow("lone surrogates")
            << int(QtInfoMsg) << qelux
            << QString(QChar(0xd800)) + "x" + QChar(0xdc00) + QString::fromUtf8("😀");
        const char16_t lengths[] = {0x7f,   0x80,   0x7ff,  0x800,  0xfffd, 0xffff,
                                    0xd800, 0xdc00, 0xdbff, 0xdfff, 0xdbff};
        QTest::newRow("every length of UTF-8")
            << int(QtInfoMsg) << qelux << QString::fromUtf16(lengths, std::size(lengths));
        QTest::newRow("URL with a password") << int(QtWarningMsg) << qelux << QString("at http://u:pw@h/api");
        QTest::newRow("past the bound") << int(QtInfoMsg) << qelux << QString(30000, QChar(0x4e2d));
    }

    void linesReadAsQtWritesThem()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, category);
        QFETCH(QString, message);
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         category.isNull() ? nullptr : category.constData());
        const QtMsgType msgType = QtMsgType(type);
        const QByteArray logged = stderrOf([&] { qt_message_output(msgType, context, message); });
        const QtMessageHandler filter = qInstallMessageHandler(nullptr);
        const QByteArray qt =
            stderrOf([&] { qt_message_output(msgType, context, platform::loggable(message)); });
        qInstallMessageHandler(filter);
        QCOMPARE(logged, qt);
    }
};

QELUX_TEST_MAIN(tst_LogOutput)
#include "tst_LogOutput.moc"
