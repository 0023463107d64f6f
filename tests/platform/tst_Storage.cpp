/*
 * Tests the on-disk stores, UserDefaults and Settings, and the checks on the data folder around
 * them. UserDefaults::standard() is one instance shared by all tests, so each test clears the
 * corrupt copies it counts or removes the keys it sets; reload() reads the file again, as the next
 * start would. Most tests put a file, FIFO, folder or link at a stored path, then expect a warning
 * through QTest::ignoreMessage, which also fails the test if that warning never comes. Cases that
 * need another owner either chown to user 10002 and are skipped unless run as root, or use
 * setDataOwnerForTesting to make the data owner a different uid.
 */
#include "support/FifoWatch.h"
#include "support/TestMain.h"

#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using platform::Settings;
using platform::UserDefaults;

class tst_Storage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsSurviveARestart()
    {
        auto &defaults = UserDefaults::standard();
        defaults.setString("MYUSERID", "10086");
        defaults.setValue("MYINFO", QJsonObject{{"userid", "10086"}, {"bank_id", "0"}});
        defaults.setBool("showGuide", true);
        // Setters write the file; reload then reads that file back, as on a restart.
        defaults.reload();
        QCOMPARE(defaults.string("MYUSERID"), QString("10086"));
        QCOMPARE(defaults.object("MYINFO").value("bank_id").toString(), QString("0"));
        QVERIFY(defaults.boolValue("showGuide"));
        // The stored file must be neither group- nor world-readable.
        QCOMPARE(QFile(defaults.filePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
        defaults.remove("MYUSERID");
        defaults.reload();
        QVERIFY(!defaults.contains("MYUSERID"));
    }

    // The next start reads a defaults file of at most 4 MB: a store that would be larger is not written,
    // and the last file that fits stays for that start to read.
    void defaultsTooLargeToReadBackKeepTheLastFile()
    {
        auto &defaults = UserDefaults::standard();
        defaults.remove("MYINFO");
        defaults.setString("MYUSERID", "10086");
        QVERIFY(defaults.synchronize());
        QFile file(defaults.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file as it stands, holding only MYUSERID, to compare after the refused write.
        const QByteArray before = file.readAll();
        file.close();

        const QRegularExpression refused("user defaults: not written: \\d+ bytes, more than the 4194304 .*");
        // Expected twice: once for the write setString makes, once for the explicit synchronize.
        QTest::ignoreMessage(QtWarningMsg, refused);
        // 3 Mi characters, each at least three bytes when written, put the store well over 4 MB.
        defaults.setString("MYINFO", QString(3 * 1024 * 1024, QChar(0x4e2d)));
        QTest::ignoreMessage(QtWarningMsg, refused);
        QVERIFY(!defaults.synchronize());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();

        defaults.reload();
        QCOMPARE(defaults.string("MYUSERID"), QString("10086"));
        // Reload reads the last file that fit, so the refused value is gone.
        QVERIFY(!defaults.contains("MYINFO"));
        // A refused write is not taken for a corrupt file.
        QVERIFY(QDir(testsupport::dataDir()).entryList({"defaults.json.corrupt-*"}).isEmpty());
        // Right at the bound is written, and read back.
        const qsizetype room = 4 * 1024 * 1024 - before.size() - qsizetype(sizeof(",\"MYINFO\":\"\"") - 1);
        defaults.setString("MYINFO", QString(room, QLatin1Char('x')));
        QCOMPARE(QFileInfo(defaults.filePath()).size(), qint64(4 * 1024 * 1024));
        defaults.reload();
        QCOMPARE(defaults.string("MYINFO").size(), room);
        defaults.remove("MYINFO");
        defaults.remove("MYUSERID");
    }

    void corruptDefaultsAreMovedAsideNotFatal()
    {
        auto &defaults = UserDefaults::standard();
        // Makes sure the file exists before it is overwritten with cut-off JSON.
        defaults.setString("MYUSERID", "1");
        {
            QFile file(defaults.filePath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("{\"MYUSERID\": \"1\", trunc");
        }
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("user defaults: the stored file was unreadable.*"));
        defaults.reload();
        // An unreadable file yields empty defaults instead of stopping the start.
        QVERIFY(!defaults.contains("MYUSERID"));
        const QStringList aside = QDir(testsupport::dataDir()).entryList({"defaults.json.corrupt-*"});
        QCOMPARE(aside.size(), 1);
        // After a corrupt file, writing and reading work as before.
        defaults.setString("MYUSERID", "2");
        defaults.reload();
        QCOMPARE(defaults.string("MYUSERID"), QString("2"));
    }

    // Two corrupt files in the same second each get a copy of their own: the second does not stay behind
    // to be overwritten while the log says it was moved.
    void corruptCopiesNeverCollide()
    {
        auto &defaults = UserDefaults::standard();
        const QDir dir(testsupport::dataDir());
        // Clears copies from earlier tests so the count below is this test's own.
        for (const QString &name : dir.entryList({"defaults.json.corrupt-*"}))
            QVERIFY(QFile::remove(dir.filePath(name)));
        const QList<QByteArray> corrupt{"{\"first\": ", "{\"second\": "};
        for (const QByteArray &bytes : corrupt) {
            {
                QFile file(defaults.filePath());
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(bytes);
            }
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("user defaults: the stored file was unreadable "
                                                    "and was moved to .*defaults.json.corrupt-.*"));
            defaults.reload();
            // Writes a good file, which the next pass truncates again.
            defaults.setString("MYUSERID", "3");
        }
        // Sorted by name, the first copy comes before the one with the -2 suffix.
        const QStringList aside = dir.entryList({"defaults.json.corrupt-*"}, QDir::Files, QDir::Name);
        QCOMPARE(aside.size(), 2);
        // The second move keeps the first copy's name and adds -2, as long as both moves happen in
        // the same second.
        QVERIFY(aside[1].startsWith(aside[0]) && aside[1].endsWith("-2"));
        for (int i = 0; i < 2; ++i) {
            QFile copy(dir.filePath(aside[i]));
            QVERIFY(copy.open(QIODevice::ReadOnly));
            // Each copy holds exactly the bytes of its own corrupt file.
            QCOMPARE(copy.readAll(), corrupt[i]);
        }
        defaults.reload();
        QCOMPARE(defaults.string("MYUSERID"), QString("3"));
    }

    // What is not a file the client wrote - a FIFO, a folder, a file of hundreds of megabytes - is never
    // read: start-up goes on with empty defaults, the thing is kept aside, and the defaults are written anew.
    void defaultsThatAreNoFileAreMovedAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("file over 4 MB") << "huge";
    }

    void defaultsThatAreNoFileAreMovedAside()
    {
        QFETCH(QString, kind);
        auto &defaults = UserDefaults::standard();
        const QDir dir(testsupport::dataDir());
        // QDir::System lists the FIFO of an earlier row too, and folders need a recursive remove.
        for (const QString &name :
             dir.entryList({"defaults.json.corrupt-*"}, QDir::AllEntries | QDir::System))
            QVERIFY(QFileInfo(dir.filePath(name)).isDir() ? QDir(dir.filePath(name)).removeRecursively()
                                                          : QFile::remove(dir.filePath(name)));
        // Succeeds whether or not a defaults file is there.
        QVERIFY(QFile::remove(defaults.filePath()) || !QFileInfo::exists(defaults.filePath()));

        std::unique_ptr<testsupport::FifoWatch> fifo;
        if (kind == "fifo") {
            fifo = std::make_unique<testsupport::FifoWatch>(defaults.filePath());
            QVERIFY(fifo->isMade());
        } else if (kind == "folder") {
            QVERIFY(dir.mkdir("defaults.json"));
        } else {
            // Well-formed, so that only its size keeps it from being read.
            QFile file(defaults.filePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\"MYUSERID\": \"1\", \"pad\": \"");
            // 5 MiB of padding, over the 4 MB the next start reads.
            file.write(QByteArray(5 << 20, 'x'));
            file.write("\"}");
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("user defaults: the stored file was unreadable "
                                                              "and was moved to .*defaults.json.corrupt-.*"));
        defaults.reload();
        // stop() reports whether the FIFO was opened, which reload must never do.
        if (fifo)
            QVERIFY2(!fifo->stop(), "the FIFO was opened");
        QVERIFY(!defaults.contains("MYUSERID"));

        const QStringList aside = dir.entryList({"defaults.json.corrupt-*"}, QDir::AllEntries | QDir::System);
        QCOMPARE(aside.size(), 1);
        const QFileInfo kept(dir.filePath(aside[0]));
        QCOMPARE(kept.isDir(), kind == "folder");
        // The oversized file is moved whole, not cut.
        QCOMPARE(kept.size() > (4 << 20), kind == "huge");
        defaults.setString("MYUSERID", "2");
        defaults.reload();
        QCOMPARE(defaults.string("MYUSERID"), QString("2"));
        // The defaults written afterwards are a regular file at the usual path.
        QVERIFY(QFileInfo(defaults.filePath()).isFile());
    }

    // The settings file is the user's own: one that is no file is left in place, but never opened.
    void settingsThatAreNoFileAreNotRead()
    {
        const QString path = QDir(testsupport::dataDir()).filePath("fifo.conf");
        testsupport::FifoWatch fifo(path);
        QVERIFY(fifo.isMade());
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("settings: not reading .*fifo.conf - it is a FIFO.*"));
        auto &settings = Settings::instance();
        // The FIFO stays in place, unopened, and the built-in endpoint is used.
        settings.load(path);
        QVERIFY2(!fifo.stop(), "the FIFO was opened");
        QCOMPARE(settings.value(Settings::kEndpoint), QString("http://127.0.0.1:8640/api"));
        // Loads the default settings again so later tests start from them.
        QVERIFY(QFile::remove(path));
        settings.load();
    }

    void aMoveThatFailsIsNotClaimed()
    {
        QString why;
        // A move that fails returns an empty path and says why.
        QVERIFY(platform::moveAside(testsupport::dataDir() + "/no-such-file.json", &why).isEmpty());
        QVERIFY(!why.isEmpty());
    }

    void staleTemporariesAreRemovedWhenAsked()
    {
        auto &defaults = UserDefaults::standard();
        const QDir dir(testsupport::dataDir());
        const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
        // Stale names are defaults.json, a dot and six letters or digits; the kept names differ by
        // a corrupt- prefix, seven characters, a dash, or no dot.
        const QStringList stale{"defaults.json.aB3dE9", "defaults.json.000000"};
        const QStringList kept{"defaults.json.corrupt-20150701120000", "defaults.json.toolong1",
                               "defaults.json.ab-de9", "defaults.jsonXabcdef"};
        for (const QString &name : stale + kept) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\"MYUSERID\"");
            file.flush();
            // Dated an hour back so age alone does not keep them.
            QVERIFY(file.setFileTime(hourAgo, QFileDevice::FileModificationTime));
        }
        // Matches the stale pattern but is modified just now, so it is kept.
        QFile running(dir.filePath("defaults.json.Runnin"));
        QVERIFY(running.open(QIODevice::WriteOnly));
        defaults.reload();
        // Returns the number of files removed, 2.
        QCOMPARE(defaults.removeStaleFiles(), int(stale.size()));
        for (const QString &name : stale)
            QVERIFY2(!QFile::exists(dir.filePath(name)), qPrintable(name));
        for (const QString &name : kept + QStringList{"defaults.json.Runnin"}) {
            QVERIFY2(QFile::exists(dir.filePath(name)), qPrintable(name));
            QFile::remove(dir.filePath(name));
        }
    }

    void dataFolderOpenToOthersIsReported()
    {
        const QString folder = testsupport::dataDir();
        const QFileDevice::Permissions ownerOnly =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        // 0755, reported below as mode 755.
        QVERIFY(QFile::setPermissions(folder, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                  QFileDevice::ReadOther | QFileDevice::ExeOther));
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression("data folder .* can be read by other users \\(mode 755\\).*"));
        UserDefaults::standard().reload();
        QVERIFY(QFile::setPermissions(folder, ownerOnly));
        // Once the folder is closed to others, any data-folder warning fails the test.
        QTest::failOnWarning(QRegularExpression("data folder"));
        UserDefaults::standard().reload();
    }

    // What another user owns or can write to in the data folder is never read: a login of theirs would
    // make this person act as them.
    void storedFilesOthersCouldWriteAreNotRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("why");
        // For each stored file: writable by all, writable by the group, owned by a different uid
        // through the test hook, and truly owned by 10002 when root.
        for (const QString name : {"defaults.json", "qelux.conf"}) {
            const QByteArray n = name.toUtf8();
            QTest::addRow("%s writable by all", n.constData()) << name << 0666 << "self"
                                                               << "mode 666";
            QTest::addRow("%s writable by the group", n.constData()) << name << 0620 << "self"
                                                                     << "mode 620";
            QTest::addRow("%s of another user", n.constData()) << name << 0600 << "other"
                                                               << "belongs to user";
            QTest::addRow("%s of user 10002", n.constData()) << name << 0600 << "10002"
                                                             << "user 10002";
        }
    }

    void storedFilesOthersCouldWriteAreNotRead()
    {
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(QString, owner);
        QFETCH(QString, why);
        const QDir dir(testsupport::dataDir());
        const QString path = dir.filePath(name);
        const bool defaultsFile = name == "defaults.json";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Contents that must not be used: another user's id, or an endpoint of theirs.
            file.write(defaultsFile ? "{\"MYUSERID\": \"10002\"}" : "endpoint=http://127.0.0.1:7/theirs\n");
        }
        // Runs on every way out, QSKIP and failed checks included, so later tests see the normal
        // owner and settings.
        const auto cleanup = qScopeGuard([&] {
            platform::setDataOwnerForTesting(nullptr);
            QFile::remove(path);
            for (const QString &aside : dir.entryList({name + ".corrupt-*"}))
                QFile::remove(dir.filePath(aside));
            Settings::instance().load();
        });
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        if (owner == "10002") {
            if (::geteuid() != 0)
                QSKIP("only root can give a file away");
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 10002, 10002), 0);
        } else if (owner == "other") {
            const uid_t someoneElse = ::geteuid() + 1;
            // Makes the data owner a different uid, so this user's file no longer counts as the
            // owner's.
            platform::setDataOwnerForTesting(&someoneElse);
        }

        // The defaults file is moved aside, while the settings file is left in place and only not
        // read.
        if (defaultsFile) {
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression("user defaults: the stored file was unreadable and was moved "
                                   "to .*defaults.json.corrupt-.*" +
                                   QRegularExpression::escape(why) + ".*"));
            auto &defaults = UserDefaults::standard();
            defaults.reload();
            QVERIFY(!defaults.contains("MYUSERID"));
        } else {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("settings: not reading .*qelux.conf - .*" +
                                                                  QRegularExpression::escape(why) + ".*"));
            auto &settings = Settings::instance();
            settings.load();
            QCOMPARE(settings.value(Settings::kEndpoint), QString("http://127.0.0.1:8640/api"));
        }
    }

    // Another user's link where the defaults belong is never followed, whether it names a file or nothing
    // yet: the defaults start empty and are written as a file of their own, and what the link names stays as
    // it was.
    void defaultsThatAreAnotherUsersLinkAreNotFollowed_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("to a login of this user") << false;
        QTest::newRow("to nothing yet") << true;
    }

    void defaultsThatAreAnotherUsersLinkAreNotFollowed()
    {
        QFETCH(bool, dangling);
        if (::geteuid() != 0)
            QSKIP("only root can make a link of another user");
        auto &defaults = UserDefaults::standard();
        const QDir dir(testsupport::dataDir());
        QTemporaryDir outside;
        const QString target = outside.filePath("login.json");
        const QByteArray login("{\"MYUSERID\": \"10002\"}");
        if (!dangling) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(login);
            file.close();
            // The target is readable only by its owner.
            QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
        const QString path = defaults.filePath();
        QVERIFY(QFile::remove(path) || !QFileInfo::exists(path));
        const auto cleanup = qScopeGuard([&] {
            for (const QString &aside :
                 dir.entryList({"defaults.json.corrupt-*"}, QDir::AllEntries | QDir::System))
                QFile::remove(dir.filePath(aside));
        });
        QCOMPARE(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
        // lchown changes the link itself, not what it names.
        QCOMPARE(::lchown(QFile::encodeName(path).constData(), 10002, 10002), 0);

        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression("user defaults: the stored file was unreadable and was moved "
                                             "to .*defaults.json.corrupt-.*symbolic link of user 10002.*"));
        defaults.reload();
        QVERIFY(!defaults.contains("MYUSERID"));
        defaults.setString("MYUSERID", "1");

        struct stat info
        {
        };
        // lstat does not follow the link: after the write the path itself is a regular file.
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &info), 0);
        QVERIFY(S_ISREG(info.st_mode));
        if (dangling) {
            // Nothing was created at the dangling target, so the write did not go through the
            // link.
            QVERIFY(!QFileInfo::exists(target));
        } else {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), login);
        }
        const QStringList aside = dir.entryList({"defaults.json.corrupt-*"}, QDir::AllEntries | QDir::System);
        QCOMPARE(aside.size(), 1);
        // The link is moved aside as a link, unchanged.
        QVERIFY(QFileInfo(dir.filePath(aside[0])).isSymLink());
    }

    // A link in the data folder is kept only where nobody else could have made it: the user's own, in a
    // folder closed to others. Others' links are set aside, and so is every link in a folder that was open to
    // them, which is closed first; another user's folder goes aside whole.
    void linksOthersCouldHaveMadeAreSetAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("folderWasOpen");
        QTest::addColumn<bool>("setAside");
        QTest::newRow("own link, folder closed") << "own link" << false << false;
        QTest::newRow("own link, folder was open") << "own link" << true << true;
        QTest::newRow("link of user 10002") << "their link" << false << true;
        QTest::newRow("own link in an own subfolder open to all")
            << "link in open subfolder" << false << true;
        QTest::newRow("own link in an own closed subfolder") << "link in closed subfolder" << false << false;
        QTest::newRow("folder of user 10002") << "their folder" << false << true;
        // Once aside it stays where it was put, start after start.
        QTest::newRow("link of user 10002 set aside before")
            << "their link set aside before" << false << false;
    }

    void linksOthersCouldHaveMadeAreSetAside()
    {
        QFETCH(QString, kind);
        QFETCH(bool, folderWasOpen);
        QFETCH(bool, setAside);
        if (kind.startsWith("their") && ::geteuid() != 0)
            QSKIP("only root can make a link or a folder of another user");
        QTemporaryDir folder;
        QTemporaryDir outside;
        const auto native = [](const QString &path) { return QFile::encodeName(path); };
        const bool inSubfolder = kind.contains("subfolder");
        const QString subfolder = folder.filePath("ImageCache");
        if (inSubfolder) {
            QVERIFY(QDir().mkdir(subfolder));
            // An open subfolder is writable by all, a closed one by its owner only.
            QCOMPARE(::chmod(native(subfolder).constData(), kind.contains("open") ? 0777 : 0700), 0);
        }
        const bool asideBefore = kind.endsWith("aside before");
        const QString entry = inSubfolder   ? subfolder + "/picture"
                              : asideBefore ? folder.filePath("defaults.json.moved-20260101120000")
                                            : folder.filePath("defaults.json");
        if (kind == "their folder") {
            QVERIFY(QDir().mkdir(entry));
            QCOMPARE(::chown(native(entry).constData(), 10002, 10002), 0);
        } else {
            // Every link names a folder outside the data folder.
            QCOMPARE(::symlink(native(outside.path()).constData(), native(entry).constData()), 0);
            if (kind.startsWith("their link"))
                QCOMPARE(::lchown(native(entry).constData(), 10002, 10002), 0);
        }
        if (setAside)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("data folder: .* was .*; moved it to .*"));

        // Returns the number of entries moved; folderWasOpen makes even the user's own links count
        // as suspect.
        QCOMPARE(platform::setAsideForeignLinks(folder.path(), folderWasOpen), setAside ? 1 : 0);
        struct stat info
        {
        };
        // The entry is gone from its place exactly when it was set aside.
        QCOMPARE(::lstat(native(entry).constData(), &info) == 0, !setAside);
        const QStringList aside =
            QDir(QFileInfo(entry).path()).entryList({"*.moved-*"}, QDir::AllEntries | QDir::System);
        // An entry set aside before still counts as the one moved name.
        QCOMPARE(aside.size(), setAside || asideBefore ? 1 : 0);
        if (inSubfolder) {
            QCOMPARE(::lstat(native(subfolder).constData(), &info), 0);
            // Closed to others, the user's own access as it was.
            QCOMPARE(int(info.st_mode & 07777), kind.contains("open") ? 0755 : 0700);
        }
    }

    // The person's own folder that others could write to is closed to them; another user's is not used.
    void dataFolderTrust_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<platform::DataDirTrust>("trust");
        QTest::addColumn<int>("after");
        QTest::newRow("own, closed") << 0700 << "self" << platform::DataDirTrust::Own << 0700;
        QTest::newRow("own, readable") << 0755 << "self" << platform::DataDirTrust::Own << 0755;
        // Tightening clears only the group and world write bits: 0777 becomes 0755 and 0770
        // becomes 0750; a folder that is merely readable is left as it was.
        QTest::newRow("own, open to all") << 0777 << "self" << platform::DataDirTrust::Tightened << 0755;
        QTest::newRow("own, group writes") << 0770 << "self" << platform::DataDirTrust::Tightened << 0750;
        QTest::newRow("another user's") << 0700 << "other" << platform::DataDirTrust::Foreign << 0700;
        // Another user's folder is refused, and its mode is not touched even at 0777.
        QTest::newRow("user 10002's, open to all")
            << 0777 << "10002" << platform::DataDirTrust::Foreign << 0777;
    }

    void dataFolderTrust()
    {
        QFETCH(int, mode);
        QFETCH(QString, owner);
        QFETCH(platform::DataDirTrust, trust);
        QFETCH(int, after);
        QTemporaryDir folder;
        const QByteArray native = QFile::encodeName(folder.path());
        QCOMPARE(::chmod(native.constData(), mode_t(mode)), 0);
        const auto cleanup = qScopeGuard([] { platform::setDataOwnerForTesting(nullptr); });
        if (owner == "10002") {
            if (::geteuid() != 0)
                QSKIP("only root can give a folder away");
            QCOMPARE(::chown(native.constData(), 10002, 10002), 0);
        } else if (owner == "other") {
            const uid_t someoneElse = ::geteuid() + 1;
            platform::setDataOwnerForTesting(&someoneElse);
        }
        QString why;
        QCOMPARE(platform::secureDataDir(folder.path(), &why), trust);
        // A reason is given for every result but Own, and it names the folder.
        QCOMPARE(why.isEmpty(), trust == platform::DataDirTrust::Own);
        if (!why.isEmpty())
            QVERIFY2(why.contains(folder.path()), qPrintable(why));
        struct stat info
        {
        };
        QCOMPARE(::stat(native.constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 07777), after);
        if (trust == platform::DataDirTrust::Tightened)
            QCOMPARE(platform::secureDataDir(folder.path()), platform::DataDirTrust::Own);
    }

    // A data folder reached through a symbolic link that another user (10002) made is not used, as their
    // own folder would not be, whoever owns the folder it names: the folder itself is their link (in a
    // sticky folder open to all, or in one of the user's own), or their link is on its path in a folder
    // others can write to. The user's own links, and a link of another user in a folder only they could
    // write to, are followed.
    void dataFolderReachedThroughALink_data()
    {
        QTest::addColumn<QString>("linkOwner");
        QTest::addColumn<int>("linkedFrom");
        QTest::addColumn<bool>("onTheWay");
        QTest::addColumn<platform::DataDirTrust>("trust");
        QTest::newRow("the folder is user 10002's link in a sticky folder open to all")
            << "10002" << 01777 << false << platform::DataDirTrust::Foreign;
        // A link of 10002 that is the folder itself is refused wherever it sits.
        QTest::newRow("the folder is user 10002's link in a closed folder")
            << "10002" << 0755 << false << platform::DataDirTrust::Foreign;
        QTest::newRow("user 10002's link on the way, in a sticky folder open to all")
            << "10002" << 01777 << true << platform::DataDirTrust::Foreign;
        // On the path, 10002's link is refused only where others can write next to it; in a 0755
        // folder only its owner could have put it there.
        QTest::newRow("user 10002's link on the way, in a closed folder")
            << "10002" << 0755 << true << platform::DataDirTrust::Own;
        QTest::newRow("the folder is the user's own link in a sticky folder")
            << "self" << 01777 << false << platform::DataDirTrust::Own;
        QTest::newRow("the user's own link on the way, in a sticky folder")
            << "self" << 01777 << true << platform::DataDirTrust::Own;
    }
    void dataFolderReachedThroughALink()
    {
        QFETCH(QString, linkOwner);
        QFETCH(int, linkedFrom);
        QFETCH(bool, onTheWay);
        QFETCH(platform::DataDirTrust, trust);
        if (linkOwner != "self" && ::geteuid() != 0)
            QSKIP("only root can give a link away");
        QTemporaryDir shared;
        QTemporaryDir target;
        // shared holds the link, target the real folder below it.
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), mode_t(linkedFrom)), 0);
        QVERIFY(QDir().mkdir(target.filePath("home")));
        // The link names the folder itself, or a folder above it.
        const QString link = shared.filePath("qelux");
        QCOMPARE(::symlink(QFile::encodeName(onTheWay ? target.path() : target.filePath("home")).constData(),
                           QFile::encodeName(link).constData()),
                 0);
        if (linkOwner != "self")
            QCOMPARE(::lchown(QFile::encodeName(link).constData(), 10002, 10002), 0);
        // The folder path either is the link, or passes through it as a parent.
        const QString folder = onTheWay ? link + "/home" : link;
        QString why;
        QCOMPARE(platform::secureDataDir(folder, &why), trust);
        if (trust == platform::DataDirTrust::Foreign)
            QVERIFY2(why.contains(folder) && why.contains(QStringLiteral("用户 10002 的符号链接")) &&
                         why.contains(QStringLiteral("不属于当前用户")),
                     qPrintable(why));
        else
            QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    void settingsComeFromFileThenEnvironment()
    {
        const QString path = QDir(testsupport::dataDir()).filePath("custom.conf");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("endpoint=https://api.example.test/api\nmerchantNumber=123\n");
        }
        auto &settings = Settings::instance();
        settings.load(path);
        QCOMPARE(settings.value(Settings::kEndpoint), QString("https://api.example.test/api"));
        // Values come from the given file.
        QCOMPARE(settings.value(Settings::kMerchantNumber), QString("123"));

        qputenv("QELUX_ENDPOINT", "http://127.0.0.1:9/api");
        settings.load(path);
        // The environment variable overrides the file's endpoint.
        QCOMPARE(settings.value(Settings::kEndpoint), QString("http://127.0.0.1:9/api"));
        qunsetenv("QELUX_ENDPOINT");
        settings.load();
        // Loaded from the default path, the signing key value has 32 characters.
        QCOMPARE(settings.value(Settings::kSigningKey).size(), 32);
    }

    void secretsAreNeverDescribed()
    {
        auto &settings = Settings::instance();
        for (const QString &key : {QString(Settings::kSigningKey), QString(Settings::kWechatAppSecret),
                                   QString(Settings::kQqAppKey), QString(Settings::kShareAppKey)}) {
            QVERIFY(Settings::isSecret(key));
            // describe never shows a secret's value, though it shows an ordinary one.
            QVERIFY(!settings.describe(key).contains(settings.value(key)));
        }
        QVERIFY(settings.describe(Settings::kEndpoint).contains(settings.value(Settings::kEndpoint)));
        // camelCase keys map to QELUX_ plus upper snake case: signingKey gives QELUX_SIGNING_KEY.
        QCOMPARE(Settings::environmentName("signingKey"), QString("QELUX_SIGNING_KEY"));
    }
};

QELUX_TEST_MAIN(tst_Storage)
#include "tst_Storage.moc"
