// Two clients on one data folder, as two real programs: the second says so and ends, and the first's stored
// login stays; a lock left by a client that was killed is taken over by the next start; what is no lock at
// the lock's path never keeps a start out; a folder of another user is not used, nor a link another user
// could have put in one.
#include "support/SandboxTesting.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "app/DataFolderLock.h"
#include "app/StartupRefusal.h"

#include "platform/Paths.h"

#include <QDateTime>
#include <QDir>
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
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
std::unique_ptr<QProcess> startClient(const QString &folder, bool heard = false,
                                      const QString &endpoint = QStringLiteral("http://127.0.0.1:9/api"))
{
    auto client = std::make_unique<QProcess>();
    if (!heard) {
        client->setStandardOutputFile(QProcess::nullDevice());
        client->setStandardErrorFile(QProcess::nullDevice());
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QELUX_HOME"), folder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QELUX_ENDPOINT"), endpoint);
    client->setProcessEnvironment(environment);
    client->start(QStringLiteral(QELUX_CLIENT_PROGRAM), QStringList());
    return client;
}

// The files of a folder, links and what they name left out.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
}

// What stands at the path itself, a link not followed.
struct stat entryAt(const QString &path)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        info.st_mode = 0;
    return info;
}

// A folder whose lock this process takes: held until the process ends, so the folder lasts as long. Made
// before any lock is taken, so that it outlives the locks.
QString keptFolder()
{
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    folders.push_back(std::make_unique<QTemporaryDir>());
    return folders.back()->path();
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
    void initTestCase() { keptFolder(); }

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

    void aFolderAtTheLockPathIsMovedAsideAndTheClientRuns()
    {
        QTemporaryDir folder;
        const QString lockPath = platform::dataDirLockPath(folder.path());
        QVERIFY(QDir().mkpath(lockPath + "/inside"));
        std::unique_ptr<QProcess> client = startClient(folder.path(), true);
        QVERIFY(client->waitForStarted());
        const auto cleanup = qScopeGuard([&] { kill(*client); });
        QVERIFY2(UiDriver::waitFor(
                     [&] {
                         return lockHolder(folder.path()) == client->processId() ||
                                client->state() == QProcess::NotRunning;
                     },
                     30000),
                 client->readAllStandardError().constData());
        QCOMPARE(client->state(), QProcess::Running);
        const QStringList aside = QDir(folder.path()).entryList({"qelux.lock.moved-*"}, QDir::Dirs);
        QCOMPARE(aside.size(), 1);
        QVERIFY(QFileInfo(folder.filePath(aside[0] + "/inside")).isDir());
    }

    void aFolderOfAnotherUserIsRefused()
    {
        if (::geteuid() != 0)
            QSKIP("only root can give a folder away");
        QTemporaryDir folder;
        const QByteArray native = QFile::encodeName(folder.path());
        QCOMPARE(::chmod(native.constData(), 0777), 0);
        QCOMPARE(::chown(native.constData(), 10002, 10002), 0);
        std::unique_ptr<QProcess> client = startClient(folder.path(), true);
        QVERIFY(client->waitForStarted());
        const auto cleanup = qScopeGuard([&] { kill(*client); });
        // Said at once; the window that says it stays until the person closes it.
        QString said;
        QVERIFY2(UiDriver::waitFor(
                     [&] {
                         said += QString::fromUtf8(client->readAllStandardError());
                         return said.contains(QStringLiteral("数据文件夹不属于当前用户")) ||
                                client->state() == QProcess::NotRunning;
                     },
                     30000),
                 qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("数据文件夹不属于当前用户")) && said.contains(folder.path()) &&
                     said.contains(QStringLiteral("用户 10002")),
                 qPrintable(said));
        // Nothing was made in it.
        QVERIFY(!QFileInfo::exists(platform::dataDirLockPath(folder.path())));
    }

    // Another user's link in a shared temporary folder, named as the data folder, that leads to a folder
    // with a stored login: refused as their own folder is, nothing read or made where it leads.
    void aFolderThatIsAnotherUsersLinkIsRefused()
    {
        if (::geteuid() != 0)
            QSKIP("only root can give a link away");
        QTemporaryDir shared;
        QTemporaryDir target;
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
        {
            QFile file(target.filePath(QStringLiteral("defaults.json")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kStoredLogin);
        }
        const QString link = shared.filePath(QStringLiteral("qelux-home"));
        QCOMPARE(::symlink(QFile::encodeName(target.path()).constData(), QFile::encodeName(link).constData()),
                 0);
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), 10002, 10002), 0);
        std::unique_ptr<QProcess> client = startClient(link, true);
        QVERIFY(client->waitForStarted());
        const auto cleanup = qScopeGuard([&] { kill(*client); });
        QString said;
        QVERIFY2(UiDriver::waitFor(
                     [&] {
                         said += QString::fromUtf8(client->readAllStandardError());
                         return said.contains(QStringLiteral("数据文件夹不属于当前用户")) ||
                                client->state() == QProcess::NotRunning;
                     },
                     30000),
                 qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("数据文件夹不属于当前用户")) && said.contains(link) &&
                     said.contains(QStringLiteral("用户 10002 的符号链接")),
                 qPrintable(said));
        QCOMPARE(filesIn(target.path()), QStringList{QStringLiteral("defaults.json")});
        QCOMPARE(fileBytes(target.filePath(QStringLiteral("defaults.json"))), kStoredLogin);
    }

    void anOwnFolderOpenToAllIsClosedAndUsed()
    {
        QTemporaryDir folder;
        const QByteArray native = QFile::encodeName(folder.path());
        QCOMPARE(::chmod(native.constData(), 0777), 0);
        std::unique_ptr<QProcess> client = startClient(folder.path());
        QVERIFY(client->waitForStarted());
        const auto cleanup = qScopeGuard([&] { kill(*client); });
        QVERIFY(UiDriver::waitFor([&] { return lockHolder(folder.path()) == client->processId(); }, 30000));
        struct stat info
        {
        };
        QCOMPARE(::stat(native.constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 07777), 0755);
    }

    // A folder others could write to holds links to a stored login, to settings and to a picture folder
    // outside it: made by another user, or the user's own (another user could have put them where the client
    // looks). The client reads and writes nothing through them: it starts on its own defaults and settings
    // (its requests are heard, its pictures come) and keeps its pictures inside its folder; the files the
    // links name stay as they were.
    void linksInAFolderOthersCouldWriteAreNotFollowed_data()
    {
        QTest::addColumn<bool>("theirs");
        QTest::newRow("links of user 10002") << true;
        QTest::newRow("the user's own links") << false;
    }

    void linksInAFolderOthersCouldWriteAreNotFollowed()
    {
        QFETCH(bool, theirs);
        if (theirs && ::geteuid() != 0)
            QSKIP("only root can make a link of another user");
        QTemporaryDir folder;
        QTemporaryDir outside;
        QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
        const QString login = outside.filePath(QStringLiteral("login.json"));
        {
            QFile file(login);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kStoredLogin);
        }
        QCOMPARE(::chmod(QFile::encodeName(login).constData(), 0644), 0);
        // Settings that would keep every request from being heard: signed with a key the server does not
        // know.
        const QString settings = outside.filePath(QStringLiteral("settings.conf"));
        {
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("signingKey=not-the-servers-key-0123456789abcdefghij\n");
        }
        QCOMPARE(::chmod(QFile::encodeName(settings).constData(), 0644), 0);
        const QString pictures = outside.filePath(QStringLiteral("pictures"));
        QVERIFY(QDir().mkdir(pictures));
        const QString defaults = folder.filePath(QStringLiteral("defaults.json"));
        const QString cache = folder.filePath(QStringLiteral("ImageCache"));
        for (const auto &[target, link] :
             {std::pair{login, defaults}, std::pair{pictures, cache},
              std::pair{settings, folder.filePath(QStringLiteral("qelux.conf"))}}) {
            QCOMPARE(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()),
                     0);
            if (theirs)
                QCOMPARE(::lchown(QFile::encodeName(link).constData(), 10002, 10002), 0);
        }
        const struct stat before = entryAt(login);

        // The home screen's banner pictures come from a sandbox and go to the image cache.
        const std::unique_ptr<sandbox::SandboxServer> server = testsupport::startSandbox();
        QVERIFY(server);
        std::unique_ptr<QProcess> client = startClient(folder.path(), true, server->endpoint().toString());
        QVERIFY(client->waitForStarted());
        const auto cleanup = qScopeGuard([&] { kill(*client); });
        QVERIFY2(UiDriver::waitFor(
                     [&] {
                         return !filesIn(cache).isEmpty() || !filesIn(pictures).isEmpty() ||
                                client->state() == QProcess::NotRunning;
                     },
                     60000),
                 client->readAllStandardError().constData());
        QCOMPARE(client->state(), QProcess::Running);

        // Nothing went through the links.
        QVERIFY2(filesIn(pictures).isEmpty(), qPrintable(filesIn(pictures).join(QLatin1Char(' '))));
        QCOMPARE(fileBytes(login), kStoredLogin);
        const struct stat after = entryAt(login);
        QCOMPARE(int(after.st_mode & 07777), 0644);
        QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        // The client's own defaults and pictures are files and a folder of its own, the stored login not
        // among them.
        QVERIFY(S_ISDIR(entryAt(cache).st_mode));
        QVERIFY(UiDriver::waitFor([&] { return S_ISREG(entryAt(defaults).st_mode); }, 30000));
        QVERIFY(!fileBytes(defaults).contains("1001"));
        // The links themselves are kept aside, as they were.
        for (const QString &name :
             {QStringLiteral("defaults.json"), QStringLiteral("ImageCache"), QStringLiteral("qelux.conf")}) {
            const QStringList aside =
                QDir(folder.path()).entryList({name + ".moved-*"}, QDir::AllEntries | QDir::System);
            QCOMPARE(aside.size(), 1);
            QVERIFY(S_ISLNK(entryAt(folder.filePath(aside[0])).st_mode));
        }
    }

    // What stands at the lock's path but is no lock of this user's is moved aside, and the lock taken.
    void whatIsNoLockIsMovedAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("symbolic link") << "link";
        QTest::newRow("another user's lock naming a live process") << "foreign";
        QTest::newRow("empty lock, held by none") << "empty";
        QTest::newRow("lock holding no process id, held by none") << "garbage";
    }

    void whatIsNoLockIsMovedAside()
    {
        QFETCH(QString, kind);
        const QString folder = keptFolder();
        const QString lockPath = platform::dataDirLockPath(folder);
        const QByteArray native = QFile::encodeName(lockPath);
        const auto cleanup = qScopeGuard([] { platform::setDataOwnerForTesting(nullptr); });
        if (kind == "folder") {
            QVERIFY(QDir().mkdir(lockPath));
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        } else if (kind == "link") {
            QCOMPARE(::symlink("/nonexistent/qelux.lock", native.constData()), 0);
        } else if (kind == "empty" || kind == "garbage") {
            QFile file(lockPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == "garbage")
                file.write("not a lock\n\x01\x02");
        } else {
            QFile file(lockPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // As a running client's lock says it: this very process, on this machine.
            file.write(QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
                       QCoreApplication::applicationFilePath().toUtf8() + "\n" +
                       QSysInfo::machineHostName().toUtf8() + "\n");
            file.close();
            const uid_t someoneElse = ::geteuid() + 1;
            platform::setDataOwnerForTesting(&someoneElse);
        }
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("data folder: .*qelux.lock was no lock file .*moved it to "
                                                ".*qelux.lock.moved-.*"));
        QString why;
        QCOMPARE(platform::lockDataDir(folder, &why), platform::DataDirLock::Taken);
        const QStringList aside =
            QDir(folder).entryList({"qelux.lock.moved-*"}, QDir::AllEntries | QDir::System);
        QCOMPARE(aside.size(), 1);
        struct stat info
        {
        };
        QCOMPARE(::lstat(QFile::encodeName(folder + "/" + aside[0]).constData(), &info), 0);
        QCOMPARE(S_ISDIR(info.st_mode), kind == "folder");
        QCOMPARE(S_ISFIFO(info.st_mode), kind == "fifo");
        QCOMPARE(S_ISLNK(info.st_mode), kind == "link");
        QCOMPARE(lockHolder(folder), QCoreApplication::applicationPid());
    }

    // A lock file that names no client yet, held by the client that is writing it, still keeps others out.
    void anEmptyLockHeldByItsClientIsInUse()
    {
        QTemporaryDir folder;
        const QByteArray native = QFile::encodeName(platform::dataDirLockPath(folder.path()));
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        const auto close = qScopeGuard([fd] { ::close(fd); });
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        QString why;
        QCOMPARE(platform::lockDataDir(folder.path(), &why), platform::DataDirLock::InUse);
        QVERIFY2(why.contains(folder.path()), qPrintable(why));
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("qelux.lock")});
    }

    // A client started on a folder whose lock names no client (empty, after a power cut; or anything else)
    // runs, and holds the lock.
    void aLockNamingNoClientIsTakenOverByTheClient_data()
    {
        QTest::addColumn<QByteArray>("lock");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("\x7f\x45\x4c\x46 not a lock");
    }
    void aLockNamingNoClientIsTakenOverByTheClient()
    {
        QFETCH(QByteArray, lock);
        QTemporaryDir folder;
        {
            QFile file(platform::dataDirLockPath(folder.path()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(lock);
        }
        std::unique_ptr<QProcess> client = startClient(folder.path(), true);
        QVERIFY(client->waitForStarted());
        const auto cleanup = qScopeGuard([&] { kill(*client); });
        QVERIFY2(UiDriver::waitFor(
                     [&] {
                         return lockHolder(folder.path()) == client->processId() ||
                                client->state() == QProcess::NotRunning;
                     },
                     30000),
                 client->readAllStandardError().constData());
        QCOMPARE(client->state(), QProcess::Running);
    }

    // Under a umask that would let anyone write, the lock is the user's alone.
    void theLockIsOwnerOnlyWhateverTheUmask()
    {
        const QString folder = keptFolder();
        const mode_t before = ::umask(0);
        const auto restore = qScopeGuard([before] { ::umask(before); });
        QString why;
        QCOMPARE(platform::lockDataDir(folder, &why), platform::DataDirLock::Taken);
        QCOMPARE(int(entryAt(platform::dataDirLockPath(folder)).st_mode & 07777), 0600);
    }

    // scripts/run makes its data folder for the user alone, under an ordinary umask: the client has nothing
    // to report about it. Run here with the steps around it (setup, build, the client) stood in for.
    void theRunScriptMakesItsDataFolderOwnerOnly()
    {
        QTemporaryDir root;
        QVERIFY(QDir().mkpath(root.filePath("scripts")) && QDir().mkpath(root.filePath("build/src/app")));
        QVERIFY(QFile::copy(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../scripts/run"),
                            root.filePath("scripts/run")));
        auto script = [&](const QString &path, const QByteArray &text) {
            QFile file(root.filePath(path));
            return file.open(QIODevice::WriteOnly) && file.write("#!/bin/sh\n" + text) > 0 &&
                   file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner);
        };
        QVERIFY(script("scripts/setup", "exit 0\n"));
        QVERIFY(script("scripts/build", "exit 0\n"));
        QVERIFY(script("build/src/app/qelux", "stat -c %a \"$QELUX_HOME\" > \"$QELUX_HOME.mode\"\n"));
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QELUX_HOME"));
        environment.remove(QStringLiteral("QELUX_BUILD_DIR"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        run.setProcessEnvironment(environment);
        run.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"), QStringLiteral("umask 022 && exec bash \"$0\""),
                   root.filePath("scripts/run")});
        QVERIFY(run.waitForFinished(30000));
        QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
        QCOMPARE(fileBytes(root.filePath(".qelux-home.mode")).trimmed(), QByteArray("700"));
    }

    // A start refused for its settings says why in Chinese, with the value it refused.
    void aRefusedStartSaysWhyInChinese_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("said");
        QTest::newRow("an unknown screen") << "QELUX_DEVICE"
                                           << "nosuch"
                                           << "未知的屏幕尺寸“nosuch”，可用的有：";
        QTest::newRow("plain http to another machine") << "QELUX_ENDPOINT"
                                                       << "http://example.com/api"
                                                       << "服务器地址 http://example.com/api 不安全";
    }
    void aRefusedStartSaysWhyInChinese()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QString, said);
        QTemporaryDir folder;
        auto client = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QELUX_HOME"), folder.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QELUX_ENDPOINT"), QStringLiteral("http://127.0.0.1:9/api"));
        environment.insert(variable, value);
        client->setProcessEnvironment(environment);
        client->start(QStringLiteral(QELUX_CLIENT_PROGRAM), QStringList());
        QVERIFY(client->waitForStarted());
        const auto cleanup = qScopeGuard([&] { kill(*client); });
        // The window that says it stays until the person closes it; the log says it at once.
        QString logged;
        QVERIFY2(UiDriver::waitFor(
                     [&] {
                         logged += QString::fromUtf8(client->readAllStandardError());
                         return logged.contains(said) || client->state() == QProcess::NotRunning;
                     },
                     30000),
                 qPrintable(logged));
        QVERIFY2(logged.contains(said), qPrintable(logged));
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
        const QString folder = keptFolder();
        QString why;
        QCOMPARE(platform::lockDataDir(folder, &why), platform::DataDirLock::Taken);
        QCOMPARE(platform::lockDataDir(folder, &why), platform::DataDirLock::Taken);
        QCOMPARE(lockHolder(folder), QCoreApplication::applicationPid());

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
