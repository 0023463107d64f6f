// Two clients on one data folder, as two real programs: the second says so and ends, and the first's stored
// login stays; a lock left by a client that was killed is taken over by the next start.
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "app/DataFolderLock.h"
#include "app/StartupRefusal.h"

#include "platform/Paths.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>

#include <memory>

using testsupport::UiDriver;

namespace {

const QByteArray kStoredLogin =
    QJsonDocument(
        QJsonObject{
            {QStringLiteral("showGuide"), true},
            {QStringLiteral("MYUSERID"), QStringLiteral("1001")},
            {QStringLiteral("MYINFO"), QJsonObject{{QStringLiteral("userid"), QStringLiteral("1001")},
                                                   {QStringLiteral("phone"), "13800138000"},
                                                   {QStringLiteral("is_ecoman"), "0"}}},
        })
        .toJson(QJsonDocument::Compact);

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pid the folder's lock file names; 0 while there is none.
qint64 lockHolder(const QString &folder)
{
    QLockFile probe(platform::dataDirLockPath(folder));
    qint64 pid = 0;
    QString host, program;
    return probe.getLockInfo(&pid, &host, &program) ? pid : 0;
}

// The client program on that data folder, headless, its server out of reach. What it says goes to
// readAllStandardError() when asked for, else nowhere (a pipe nobody reads would stop it when full).
std::unique_ptr<QProcess> startClient(const QString &folder, bool heard = false)
{
    auto client = std::make_unique<QProcess>();
    if (!heard) {
        client->setStandardOutputFile(QProcess::nullDevice());
        client->setStandardErrorFile(QProcess::nullDevice());
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QELUX_HOME"), folder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QELUX_ENDPOINT"), QStringLiteral("http://127.0.0.1:9/api"));
    client->setProcessEnvironment(environment);
    client->start(QStringLiteral(QELUX_CLIENT_PROGRAM), QStringList());
    return client;
}

// Ends a client still running, at once, as a crash would.
void kill(QProcess &client)
{
    if (client.state() == QProcess::NotRunning)
        return;
    client.kill();
    client.waitForFinished(10000);
}

} // namespace

class tst_DataFolderLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondClientOnAFolderInUseSaysSoAndEnds()
    {
        QTemporaryDir folder;
        const QString defaults = folder.filePath(QStringLiteral("defaults.json"));
        {
            QFile file(defaults);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kStoredLogin);
        }
        std::unique_ptr<QProcess> first = startClient(folder.path());
        QVERIFY(first->waitForStarted());
        const auto cleanup = qScopeGuard([&] { kill(*first); });
        QVERIFY(UiDriver::waitFor([&] { return lockHolder(folder.path()) == first->processId(); }, 30000));
        // However long the first has been running.
        {
            QFile lock(platform::dataDirLockPath(folder.path()));
            QVERIFY(lock.open(QIODevice::ReadWrite));
            QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
        }

        std::unique_ptr<QProcess> second = startClient(folder.path(), true);
        QVERIFY(second->waitForStarted());
        const bool ended = second->waitForFinished(30000);
        kill(*second);
        QVERIFY2(ended, "the second client runs on the folder in use");
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), kDataFolderInUseExitCode);
        const QString said = QString::fromUtf8(second->readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("Qelux 已在运行")), qPrintable(said));
        QVERIFY2(said.contains(folder.path()), qPrintable(said));
        // Once in the person's language, the program named once by the log's own format.
        QVERIFY2(said.contains(QStringLiteral("一个数据文件夹同时只能由一个客户端使用")), qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("qelux: qelux:")), qPrintable(said));

        // The first runs on with its folder, the stored login as it was.
        QCOMPARE(first->state(), QProcess::Running);
        QCOMPARE(lockHolder(folder.path()), first->processId());
        QCOMPARE(fileBytes(defaults), kStoredLogin);
    }

    void lockOfAKilledClientIsTakenOver()
    {
        QTemporaryDir folder;
        std::unique_ptr<QProcess> killed = startClient(folder.path());
        QVERIFY(killed->waitForStarted());
        const qint64 gone = killed->processId();
        QVERIFY(UiDriver::waitFor([&] { return lockHolder(folder.path()) == gone; }, 30000));
        kill(*killed);
        // Left behind, naming a process that has ended.
        QCOMPARE(lockHolder(folder.path()), gone);

        std::unique_ptr<QProcess> next = startClient(folder.path(), true);
        QVERIFY(next->waitForStarted());
        const auto cleanup = qScopeGuard([&] { kill(*next); });
        QVERIFY2(UiDriver::waitFor(
                     [&] {
                         return lockHolder(folder.path()) == next->processId() ||
                                next->state() == QProcess::NotRunning;
                     },
                     30000),
                 next->readAllStandardError().constData());
        QCOMPARE(next->state(), QProcess::Running);
        QCOMPARE(lockHolder(folder.path()), next->processId());
    }

    // The notice a second client shows is in Chinese, all but the names it gives: the folder, the program
    // that holds it and the machine.
    void noticeOfAFolderInUseIsInChinese()
    {
        QTemporaryDir folder;
        QLockFile held(platform::dataDirLockPath(folder.path()));
        QVERIFY(held.tryLock(0));
        const QByteArray home = qgetenv("QELUX_HOME");
        qputenv("QELUX_HOME", folder.path().toUtf8());
        const auto restore = qScopeGuard([&] { qputenv("QELUX_HOME", home); });
        QString headline, reason;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                const auto windows = QApplication::topLevelWidgets();
                for (QWidget *window : windows) {
                    auto *refusal = qobject_cast<StartupRefusal *>(window);
                    if (!refusal || !refusal->isVisible())
                        continue;
                    headline = UiDriver::textOf(refusal->findChild<QLabel *>("startupRefusalHeadline"));
                    reason = UiDriver::textOf(refusal->findChild<QLabel *>("startupRefusalReason"));
                    UiDriver::tap(refusal->findChild<QPushButton *>("startupRefusalQuit"));
                }
            },
            Qt::QueuedConnection);
        QCOMPARE(claimDataFolder(), kDataFolderInUseExitCode);
        QCOMPARE(headline, QStringLiteral("Qelux 已在运行"));
        QVERIFY2(reason.contains(folder.path()), qPrintable(reason));
        QString words = reason;
        for (const QString &name : {folder.path(), QCoreApplication::applicationName(),
                                    QSysInfo::machineHostName(), QStringLiteral("QELUX_HOME")})
            words.remove(name);
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
        QVERIFY2(!words.contains(latin), qPrintable(reason));
    }

    // In one process: the folder is this process's once taken, and another program's lock stops it.
    void lockIsHeldForTheProcess()
    {
        // Held until the process ends: the folder lasts as long.
        static QTemporaryDir folder;
        QString why;
        QCOMPARE(platform::lockDataDir(folder.path(), &why), platform::DataDirLock::Taken);
        QCOMPARE(platform::lockDataDir(folder.path(), &why), platform::DataDirLock::Taken);
        QCOMPARE(lockHolder(folder.path()), QCoreApplication::applicationPid());

        QTemporaryDir other;
        QLockFile held(platform::dataDirLockPath(other.path()));
        QVERIFY(held.tryLock(0));
        // The lock of another thread of this process stands for another program's here.
        QCOMPARE(platform::lockDataDir(other.path(), &why), platform::DataDirLock::InUse);
        QVERIFY2(why.contains(other.path()) &&
                     why.contains(QString::number(QCoreApplication::applicationPid())),
                 qPrintable(why));
    }
};

QELUX_TEST_MAIN(tst_DataFolderLock)
#include "tst_DataFolderLock.moc"
