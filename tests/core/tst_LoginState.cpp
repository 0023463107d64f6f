/*
 * Checks how the login state is kept in the user defaults file. storeLoginRecord writes the user
 * id together with a filtered copy of the server's login record: the pay password becomes a flag,
 * the identity number is masked, and over-long values become null. storedUserId, storedLoginRecord
 * and isLoggedIn read these back, forgetLoginWithoutRecord drops an id that lacks its record, and
 * clearLoginState removes both keys. cleanup clears the state after every test. Many tests call
 * reload before reading, so they check what a new start would find, and some search the raw file
 * to show that a value never reached the disk. An inotify helper counts replacements of the file,
 * to show that login and logout are one write each.
 */
#include "support/TestMain.h"

#include "core/util/LoginState.h"

#include "platform/Paths.h"
#include "platform/UserDefaults.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Counts the versions of a file that replace it on disk - each one a state a crash could leave behind -
// from the kernel's notices on its folder.
class Replacements final
{
public:
    // Only the file name is kept, because inotify names events by their path relative to the
    // watched folder.
    explicit Replacements(const QString &path) : m_name(QFileInfo(path).fileName().toLocal8Bit())
    {
        // IN_NONBLOCK makes read return at once when no event waits, which ends the drain loop in
        // count instead of blocking it.
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // The folder is watched rather than the file, so a file replaced by a rename is still
        // seen. IN_MOVED_TO catches a rename into place and IN_CLOSE_WRITE a direct write.
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~Replacements()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A failed inotify_init1 leaves m_fd at -1. The test checks this first, since count would then
    // just report 0.
    bool isWatching() const { return m_fd >= 0; }
    // Drains all pending events into a running total, so each call returns the count since the
    // watch began, not since the last call.
    int count()
    {
        // Records vary in length, and the buffer is aligned for inotify_event so that casting each
        // record start is valid.
        alignas(inotify_event) char buffer[16384];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                // Events with no name concern the folder itself. If a write goes through a
                // temporary file renamed into place, only the rename names the file, so that write
                // counts once.
                if (event->len > 0 && m_name == event->name)
                    ++m_count;
                // A record is the fixed header plus len bytes of padded name, so this steps to the
                // next record.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return m_count;
    }

private:
    QByteArray m_name;
    int m_fd = -1;
    int m_count = 0;
};

} // namespace

using platform::UserDefaults;

class tst_LoginState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Clears the id and record after each test, so the shared defaults file carries no login into
    // the next test.
    void cleanup() { util::clearLoginState(); }

    void loginStoresIdAndRecord()
    {
        const QJsonObject record{{"userid", "10086"}, {"bank_id", "0"}, {"pay_pwd", ""}, {"is_ecoman", "0"}};
        util::storeLoginRecord(record);
        // reload reads the file again, so the checks see what reached the disk and not just the
        // values in memory.
        UserDefaults::standard().reload();
        QCOMPARE(UserDefaults::standard().string(util::kMyUserIdKey), QString("10086"));
        QCOMPARE(util::storedLoginRecord(), record);
        QCOMPARE(util::storedUserId(), QString("10086"));
        QVERIFY(util::isLoggedIn());
    }

    void numericUserIdIsStoredAsText()
    {
        // A numeric id from the server is stored as the text "10086".
        util::storeLoginRecord(QJsonObject{{"userid", 10086}});
        QVERIFY(UserDefaults::standard().value(util::kMyUserIdKey).isString());
        QCOMPARE(util::storedUserId(), QString("10086"));
    }

    void payPasswordDigestIsNeverStored_data()
    {
        QTest::addColumn<QJsonValue>("sent");
        QTest::addColumn<QJsonValue>("stored");
        // A pay password that is set, in any form, is stored only as the flag "1". An empty one
        // stays empty, and an absent one stays absent.
        QTest::newRow("digest") << QJsonValue("e10adc3949ba59abbe56e057f20f883e") << QJsonValue("1");
        QTest::newRow("numeric") << QJsonValue(123456) << QJsonValue("1");
        QTest::newRow("already 1") << QJsonValue("1") << QJsonValue("1");
        QTest::newRow("not set") << QJsonValue("") << QJsonValue("");
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << QJsonValue(QJsonValue::Undefined);
    }

    void payPasswordDigestIsNeverStored()
    {
        QFETCH(QJsonValue, sent);
        QFETCH(QJsonValue, stored);
        QJsonObject record{{"userid", "7"}, {"phone", "13800138000"}};
        if (!sent.isUndefined())
            record.insert("pay_pwd", sent);
        util::storeLoginRecord(record);

        QFile file(UserDefaults::standard().filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The raw file is searched, not just the reloaded record, so a copy kept under any other
        // key also fails.
        QVERIFY(!file.readAll().contains("e10adc3949ba59abbe56e057f20f883e"));
        UserDefaults::standard().reload();
        const QJsonObject kept = util::storedLoginRecord();
        QCOMPARE(kept.value("pay_pwd"), stored);
        // Storing must not add a pay_pwd key that was never sent.
        QCOMPARE(kept.contains("pay_pwd"), record.contains("pay_pwd"));
        QCOMPARE(kept.value("phone").toString(), QString("13800138000"));
    }

    // The device keeps of the login record only what the client reads back: no password, token or key it
    // does not know, and the identity-card number masked.
    void storedRecordKeepsOnlyWhatTheClientReads()
    {
        // Each key here is one the client reads back, and each must come back exactly as sent.
        // pay_pwd is empty, so it stays empty.
        const QJsonObject keptAsSent{{"userid", "10001"},
                                     {"parent_id", "0"},
                                     {"bank_id", "1"},
                                     {"username", "张三"},
                                     {"asset", "100000.00"},
                                     {"phone", "13800138000"},
                                     {"is_buy", "0"},
                                     {"ictime", "2015-06-01 10:00:00"},
                                     {"user_code", "QX10001"},
                                     {"is_ecoman", "0"},
                                     {"user_remark", ""},
                                     {"contacts_person", "李四"},
                                     {"contacts_phone", "13900139000"},
                                     {"zip_code", "100000"},
                                     {"address", "北京市朝阳区建国路1号"},
                                     {"pay_pwd", ""}};
        QJsonObject sent = keptAsSent;
        // These keys are not kept, except idcard, which is kept masked.
        sent.insert("idcard", "110101199003078888");
        sent.insert("bank_no", "6222020200112233445");
        sent.insert("password", "qelux123");
        sent.insert("token", "eyJhbGciOiJIUzI1NiJ9.e30.x");
        sent.insert("session", QJsonObject{{"id", "abc"}});
        sent.insert("balance", "50000.00");
        util::storeLoginRecord(sent);

        QFile file(UserDefaults::standard().filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray onDisk = file.readAll();
        // The token is searched by its first characters only. Each search string is also the
        // failure message, so a report names the value that leaked.
        for (const char *secret :
             {"6222020200112233445", "qelux123", "eyJhbGci", "110101199003078888", "50000"})
            QVERIFY2(!onDisk.contains(secret), secret);
        UserDefaults::standard().reload();
        QJsonObject expected = keptAsSent;
        // The mask keeps the first three and last four characters and stars the rest. Eighteen
        // characters give 3 + 11 stars + 4.
        expected.insert("idcard", "110***********8888");
        QCOMPARE(util::storedLoginRecord(), expected);
    }

    // A record of very long values is kept within what the next start reads back, and what is kept comes
    // back whole: a text longer than kStoredTextMaxChars (more than a field holds) is not kept (null),
    // never cut, a list or an object is kept as null; the user id stays whole.
    void hugeValuesAreBoundedWhenStored_data()
    {
        QTest::addColumn<QChar>("character");
        QTest::newRow("ASCII") << QChar('x');
        QTest::newRow("Chinese, 3 bytes each") << QChar(0x4e2d);
        QTest::newRow("control, 6 bytes each in JSON") << QChar(0x01);
    }

    void hugeValuesAreBoundedWhenStored()
    {
        QFETCH(QChar, character);
        // Each text has 200000 characters, far past a field's limit. The id has 20004 characters
        // and must still come back whole.
        const QString huge(200000, character);
        const QString id = QStringLiteral("1001") + QString(20000, QLatin1Char('7'));
        QJsonObject sent{{"userid", id}, {"pay_pwd", huge}, {"is_ecoman", "1"}};
        for (const char *key :
             {"parent_id", "bank_id", "username", "idcard", "asset", "phone", "is_buy", "ictime", "user_code",
              "user_remark", "contacts_person", "contacts_phone", "zip_code", "address"})
            sent.insert(key, huge);
        // bank_id and address are overwritten with a list and an object of huge texts, to cover
        // values that are not texts.
        sent.insert("bank_id", QJsonArray{huge, huge, huge});
        sent.insert("address", QJsonObject{{"street", huge}});
        util::storeLoginRecord(sent);

        QFile file(UserDefaults::standard().filePath());
        // Fourteen texts of 200000 characters run to megabytes, yet the file must stay under 256
        // KiB.
        QVERIFY(file.size() < 256 * 1024);
        UserDefaults::standard().reload();
        QVERIFY(util::isLoggedIn());
        QCOMPARE(util::storedUserId(), id);
        const QJsonObject kept = util::storedLoginRecord();
        QCOMPARE(kept.value("userid").toString(), id);
        // The huge pay_pwd is stored as the flag "1", like any pay password that is set.
        QCOMPARE(kept.value("pay_pwd").toString(), QString("1"));
        QCOMPARE(kept.value("is_ecoman").toString(), QString("1"));
        for (const char *key :
             {"username", "user_remark", "idcard", "bank_id", "address", "contacts_person"}) {
            // contains and isNull together tell a kept null apart from a dropped key.
            QVERIFY2(kept.contains(key), key);
            QVERIFY2(kept.value(key).isNull(), key);
        }

        // The screens that change one key keep it bounded too.
        QVERIFY(util::safeLoginRecordValue("address", huge).isNull());
        QVERIFY(util::safeLoginRecord(QJsonObject{{"zip_code", huge}}).value("zip_code").isNull());
    }

    // Every text as long as a field holds, of the characters that take the most room in the file: the record
    // fits the defaults file, and each text comes back whole.
    void longestTextsComeBackWhole_data() { hugeValuesAreBoundedWhenStored_data(); }

    void longestTextsComeBackWhole()
    {
        QFETCH(QChar, character);
        // The longest text kept whole, put in all fifteen fields below, makes the largest record
        // that storeLoginRecord keeps.
        const QString longest(util::kStoredTextMaxChars, character);
        QJsonObject sent{{"userid", "1001"}, {"pay_pwd", "1"}};
        const QStringList texts{"parent_id",   "bank_id",         "username",       "idcard",    "asset",
                                "phone",       "is_buy",          "ictime",         "user_code", "is_ecoman",
                                "user_remark", "contacts_person", "contacts_phone", "zip_code",  "address"};
        for (const QString &key : texts)
            sent.insert(key, longest);
        util::storeLoginRecord(sent);
        // The whole defaults file must fit platform::kStoredFileMaxBytes, not just the record.
        QVERIFY(QFile(UserDefaults::standard().filePath()).size() <= platform::kStoredFileMaxBytes);
        UserDefaults::standard().reload();
        const QJsonObject kept = util::storedLoginRecord();
        QCOMPARE(kept.value("userid").toString(), QString("1001"));
        for (const QString &key : texts) {
            // idcard comes back masked, so only its length can match the text sent.
            if (key == QLatin1String("idcard"))
                QCOMPARE(kept.value(key).toString().size(), longest.size());
            else
                QVERIFY2(kept.value(key).toString() == longest, qPrintable(key));
        }
        QCOMPARE(util::safeLoginRecordValue("address", longest).toString(), longest);
    }

    void identityNumberIsStoredMasked_data()
    {
        QTest::addColumn<QJsonValue>("sent");
        QTest::addColumn<QJsonValue>("stored");
        // The mask keeps three leading and four trailing characters. The 15-character row gives 3
        // + 8 stars + 4.
        QTest::newRow("18 characters")
            << QJsonValue("11010119900307888X") << QJsonValue("110***********888X");
        QTest::newRow("15 characters") << QJsonValue("110101900307888") << QJsonValue("110********7888");
        // Keeping three and four of seven characters would hide nothing, and this row expects the
        // text starred whole.
        QTest::newRow("short") << QJsonValue("1234567") << QJsonValue("*******");
        // A number is masked by its digits. 110101199003 has 12 digits and gives 3 + 5 stars + 4.
        QTest::newRow("number") << QJsonValue(110101199003.0) << QJsonValue("110*****9003");
        QTest::newRow("not set") << QJsonValue("") << QJsonValue("");
        // An empty text stays empty and null stays null; neither is starred.
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QJsonValue(QJsonValue::Null);
    }

    void identityNumberIsStoredMasked()
    {
        QFETCH(QJsonValue, sent);
        util::storeLoginRecord(QJsonObject{{"userid", "7"}, {"idcard", sent}});
        UserDefaults::standard().reload();
        QTEST(util::storedLoginRecord().value("idcard"), "stored");
    }

    void blankStoredIdIsLoggedOut_data()
    {
        QTest::addColumn<QJsonValue>("id");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("empty") << QJsonValue("") << false;
        // Whitespace and the texts "(null)" and "null" count as no id, while "0" is an id.
        QTest::newRow("spaces") << QJsonValue("  ") << false;
        QTest::newRow("(null)") << QJsonValue("(null)") << false;
        QTest::newRow("null") << QJsonValue("null") << false;
        QTest::newRow("id") << QJsonValue("7") << true;
        QTest::newRow("id 0") << QJsonValue("0") << true;
    }

    void blankStoredIdIsLoggedOut()
    {
        QFETCH(QJsonValue, id);
        if (!id.isUndefined())
            UserDefaults::standard().setValue(util::kMyUserIdKey, id);
        QTEST(util::isLoggedIn(), "loggedIn");
    }

    void recordWithoutIdLogsNobodyIn()
    {
        UserDefaults::standard().setString(util::kMyUserIdKey, "5");
        // A record with no userid removes the id stored before it, so no one is logged in rather
        // than the earlier user.
        util::storeLoginRecord(QJsonObject{{"phone", "1"}});
        QVERIFY(!UserDefaults::standard().contains(util::kMyUserIdKey));
        QVERIFY(!util::isLoggedIn());
    }

    // The id and its record reach the disk together: no moment holds one without the other.
    void loginAndLogoutAreOneWriteEach()
    {
        // The count is cumulative, so 1 and then 2 mean one replacement for the login and one for
        // the logout.
        util::clearLoginState();
        Replacements replaced(UserDefaults::standard().filePath());
        QVERIFY(replaced.isWatching());
        util::storeLoginRecord(QJsonObject{{"userid", "7"}, {"phone", "13800138000"}});
        QCOMPARE(replaced.count(), 1);
        util::clearLoginState();
        QCOMPARE(replaced.count(), 2);
    }

    void loginWithoutRecordIsForgotten_data()
    {
        QTest::addColumn<QJsonValue>("record");
        QTest::addColumn<bool>("forgotten");
        QTest::newRow("record") << QJsonValue(QJsonObject{{"userid", "7"}}) << false;
        QTest::newRow("no record") << QJsonValue(QJsonValue::Undefined) << true;
        QTest::newRow("record not an object") << QJsonValue("7") << true;
    }

    void loginWithoutRecordIsForgotten()
    {
        QFETCH(QJsonValue, record);
        QFETCH(bool, forgotten);
        util::clearLoginState();
        // The id is "7" in every row. Only the record varies: an object, absent, or a plain text.
        UserDefaults::standard().setValues({{util::kMyUserIdKey, "7"}, {util::kMyInfoKey, record}});
        // The result tells whether the id was dropped. That happens when the record is absent or
        // not an object, and the record key goes with it.
        QTEST(util::forgetLoginWithoutRecord(), "forgotten");
        UserDefaults::standard().reload();
        QCOMPARE(util::isLoggedIn(), !forgotten);
        QCOMPARE(UserDefaults::standard().contains(util::kMyInfoKey), !forgotten);
    }

    void logoutRemovesBoth()
    {
        util::storeLoginRecord(QJsonObject{{"userid", "7"}});
        util::clearLoginState();
        UserDefaults::standard().reload();
        QVERIFY(!UserDefaults::standard().contains(util::kMyUserIdKey));
        QVERIFY(!UserDefaults::standard().contains(util::kMyInfoKey));
        // After logout the id is a null string, not merely an empty one.
        QVERIFY(util::storedUserId().isNull());
        QVERIFY(util::storedLoginRecord().isEmpty());
        QVERIFY(!util::isLoggedIn());
    }
};

QELUX_TEST_MAIN(tst_LoginState)

#include "tst_LoginState.moc"
