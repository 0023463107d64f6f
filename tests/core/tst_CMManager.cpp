/*
 * Checks the string, time and storage helpers of the shared CMManager against tables of inputs.
 * Each *_data table pairs with a test function that fetches the columns and compares the helper's
 * result. main sets New York as the system zone before the application exists, and initTestCase
 * confirms it. So time texts that still come out in UTC+8 show that the helpers use China's zone.
 * The getDict tests write a record into the standard user defaults under kMyInfoKey and read it
 * back after each change.
 */
#include "support/TestMain.h"

#include "core/util/CMManager.h"
#include "core/util/Fonts.h"
#include "core/util/LoginState.h"

#include "platform/UserDefaults.h"

#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

#include <ctime>

// The time texts must be China's whatever the machine's zone: the test runs in New York's, which is 13 or
// 12 hours away and has daylight-saving gaps.
static const char kProcessZone[] = "America/New_York";

class tst_CMManager : public QObject
{
    Q_OBJECT

    CMManager &m = CMManager::sharedCMManager();

private Q_SLOTS:
    // Fails at once if TZ did not take effect, since the time rows would then prove nothing.
    void initTestCase() { QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArray(kProcessZone)); }

    void blankText_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("blank");
        // Blank means absent, JSON null, empty, spaces and tabs, the ideographic space, or exactly
        // "(null)" or "null". Line feeds, carriage returns, padded or capitalised null and
        // non-string values are not blank.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << true;
        QTest::newRow("JSON null") << QJsonValue(QJsonValue::Null) << true;
        QTest::newRow("empty text") << QJsonValue("") << true;
        QTest::newRow("spaces only") << QJsonValue("   ") << true;
        QTest::newRow("spaces and tabs") << QJsonValue(" \t \t") << true;
        QTest::newRow("ideographic space") << QJsonValue(QStringLiteral("\u3000")) << true;
        QTest::newRow("(null)") << QJsonValue("(null)") << true;
        QTest::newRow("null") << QJsonValue("null") << true;
        QTest::newRow("digit zero") << QJsonValue("0") << false;
        QTest::newRow("number zero") << QJsonValue(0) << false;
        QTest::newRow("flag false") << QJsonValue(false) << false;
        QTest::newRow("null after a space") << QJsonValue(" null") << false;
        QTest::newRow("null before a space") << QJsonValue("null ") << false;
        QTest::newRow("NULL in capitals") << QJsonValue("NULL") << false;
        QTest::newRow("one line feed") << QJsonValue("\n") << false;
        QTest::newRow("carriage return") << QJsonValue("\r") << false;
        QTest::newRow("empty object") << QJsonValue(QJsonObject()) << false;
        QTest::newRow("empty list") << QJsonValue(QJsonArray()) << false;
        QTest::newRow("user id") << QJsonValue("10086") << false;
    }

    void blankText()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, blank);
        QCOMPARE(m.isBlankString(value), blank);
        // String rows are also checked through the QString overload, so both entry points must
        // agree.
        if (value.isString())
            QCOMPARE(m.isBlankString(value.toString()), blank);
    }

    void blankQString()
    {
        QVERIFY(m.isBlankString(QString()));
        QVERIFY(m.isBlankString(""));
        QVERIFY(m.isBlankString(" "));
        QVERIFY(!m.isBlankString("a"));
    }

    void mobile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("11 digits") << "13800138000" << true;
        // Only the length counts: any eleven characters pass, whatever they are.
        QTest::newRow("11 letters") << "abcdefghijk" << true;
        QTest::newRow("11 mixed with spaces") << "138 0013 80" << true;
        QTest::newRow("11 Chinese characters") << QStringLiteral("一二三四五六七八九十百") << true;
        QTest::newRow("10 digits") << "1380013800" << false;
        QTest::newRow("12 digits") << "138001380000" << false;
        QTest::newRow("empty") << "" << false;
    }

    void mobile()
    {
        QFETCH(QString, text);
        QTEST(m.checkInputMobile(text), "valid");
    }

    void password_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Valid rows are 6 to 16 characters with no line break and not all of one kind. The
        // underscore and the other signs between Z and a count with the letters, so "abc___" and
        // "[\\]^_`" fail.
        QTest::newRow("six digits") << "123456" << false;
        QTest::newRow("six letters") << "abcdef" << false;
        QTest::newRow("six signs outside A-z") << "!@#$%&" << false;
        QTest::newRow("letters and underscores") << "abc___" << false;
        QTest::newRow("letters and brackets") << "ab[]cd" << false;
        QTest::newRow("all six signs between Z and a") << "[\\]^_`" << false;
        QTest::newRow("five of any kind") << "ab12!" << false;
        QTest::newRow("17 characters") << "abc123abc123abc12" << false;
        QTest::newRow("letters then digits") << "abc123" << true;
        QTest::newRow("letter digit sign twice") << "a1!a1!" << true;
        QTest::newRow("16 characters") << "abc123abc123abc1" << true;
        QTest::newRow("digits and signs") << "123!!!" << true;
        QTest::newRow("with a line feed") << "abc\n123" << false;
        QTest::newRow("with a line separator") << QStringLiteral("abc\u2028123") << false;
        QTest::newRow("with a space") << "abc 123" << true;
        QTest::newRow("Chinese and digits") << QStringLiteral("密码密码12") << true;
    }

    void password()
    {
        QFETCH(QString, text);
        QTEST(m.isValidatePassWord(text), "valid");
    }

    void phoneMask_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");
        // The result is the first three characters, then four asterisks, then whatever follows
        // index 7. So "13800138000" keeps "138" and "8000", and "12345678" keeps a trailing "8".
        // Texts of seven characters or fewer end at the asterisks, and "" gives only "****".
        QTest::newRow("11 digits") << "13800138000"
                                   << "138****8000";
        QTest::newRow("7 characters") << "1234567"
                                      << "123****";
        QTest::newRow("8 characters") << "12345678"
                                      << "123****8";
        QTest::newRow("6 characters") << "AB12CD"
                                      << "AB1****";
        QTest::newRow("3 characters") << "abc"
                                      << "abc****";
        QTest::newRow("2 characters") << "ab"
                                      << "ab****";
        QTest::newRow("empty") << ""
                               << "****";
    }

    void phoneMask()
    {
        QFETCH(QString, text);
        QTEST(m.phoneStr(text), "masked");
    }

    void timeTexts_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        // Epoch 0 reads 08:00 on 1970-01-01, eight hours ahead of UTC, even though the process
        // zone is New York.
        QTest::newRow("epoch") << qint64(0) << "yyyy-MM-dd HH:mm:ss"
                               << "1970-01-01 08:00:00";
        QTest::newRow("epoch, date only") << qint64(0) << "yyyy-MM-dd"
                                          << "1970-01-01";
        // 1593561600 is 2020-07-01 00:00 UTC, which is 08:00 the same day in China.
        QTest::newRow("New York's summer") << qint64(1593561600) << "yyyy-MM-dd HH:mm"
                                           << "2020-07-01 08:00";
        // 1583605800 is 2020-03-07 18:30 UTC, giving 02:30 on 2020-03-08 in China. That is a local
        // time New York skips that night when its clocks jump.
        QTest::newRow("New York's spring gap") << qint64(1583605800) << "yyyy-MM-dd HH:mm:ss"
                                               << "2020-03-08 02:30:00";
        QTest::newRow("quoted text") << qint64(0) << "yyyy'年'MM'月'dd'日'"
                                     << QStringLiteral("1970年01月01日");
        // -86400 is one day before the epoch, 1969-12-31 00:00 UTC, so negative seconds must work
        // too.
        QTest::newRow("before 1970") << qint64(-86400) << "yyyy-MM-dd HH:mm:ss"
                                     << "1969-12-31 08:00:00";
    }

    void timeTexts()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(m.changeTimestampToCommonTime(seconds, format), text);
        // Only formats with seconds round-trip exactly; date-only text loses the time of day, so
        // the reverse conversion is not checked for those rows.
        if (format.contains(QLatin1String("ss")))
            QCOMPARE(m.changeCommonTimeToTimestamp(text, format), seconds);
    }

    void timeTextThatDoesNotParseGivesZero()
    {
        // Text that does not match the format, a null string and plain words all give 0 rather
        // than a partial time.
        QCOMPARE(m.changeCommonTimeToTimestamp("2020-07-01", "yyyy-MM-dd HH:mm:ss"), qint64(0));
        QCOMPARE(m.changeCommonTimeToTimestamp(QString(), "yyyy-MM-dd"), qint64(0));
        QCOMPARE(m.changeCommonTimeToTimestamp("yesterday", "yyyy-MM-dd"), qint64(0));
    }

    void recordDateReadAndWrittenAgain()
    {
        // The investment records and messages read "ctime" and show only its date.
        const qint64 seconds = m.changeCommonTimeToTimestamp("2016-05-03 23:30:00", "yyyy-MM-dd HH:mm:ss");
        // 23:30 in UTC+8 is 15:30 UTC on the same day, which is 1462289400.
        QCOMPARE(seconds, qint64(1462289400));
        QCOMPARE(m.changeTimestampToCommonTime(seconds, "yyyy-MM-dd"), QString("2016-05-03"));
    }

    void textSize()
    {
        // Empty text measures as zero by zero, not as one empty line.
        QCOMPARE(m.calculationWidthWithStr(QString(), 15), QSizeF(0, 0));
        const QFontMetricsF metrics(util::systemFont(13));
        const QSizeF one = m.calculationWidthWithStr(QStringLiteral("稳盈宝"), 13);
        QVERIFY(one.width() > 0);
        // One short line is exactly one line spacing of the 13-point system font high.
        QCOMPARE(one.height(), metrics.lineSpacing());
        // A long name wraps at 280 points and grows by whole lines.
        const QSizeF many = m.calculationWidthWithStr(QString(200, QChar(0x7a33)), 13);
        QVERIFY(many.width() <= 280.0);
        QVERIFY(many.height() >= 2 * metrics.lineSpacing());
        // One word longer than the box still breaks within it.
        const QSizeF word = m.calculationWidthWithStr(QString(300, QLatin1Char('W')), 13);
        QVERIFY(word.width() <= 280.0);
        // The given width, and at most 3000 high.
        const QSizeF narrow =
            m.calculationWidthWithStr(QString(2000, QChar(0x7a33)), util::systemFont(15), 100);
        QVERIFY(narrow.width() <= 100.0);
        QVERIFY(narrow.height() <= 3000.0);
    }

    void getDictReplacesAndNeverAdds()
    {
        auto &defaults = platform::UserDefaults::standard();
        const QJsonObject record{{"userid", "7"}, {"bank_id", "0"}, {"phone", "13800138000"}};
        defaults.setValue(util::kMyInfoKey, record);
        // "bank_id" already exists, so its value is replaced; reload rereads the store to show the
        // change was written.
        m.getDict("bank_id", "1");
        defaults.reload();
        QJsonObject expected = record;
        expected.insert("bank_id", "1");
        QCOMPARE(defaults.object(util::kMyInfoKey), expected);

        // "is_ecoman" is not in the record, so nothing is added.
        m.getDict("is_ecoman", "1");
        defaults.reload();
        QCOMPARE(defaults.object(util::kMyInfoKey), expected);

        // A null value leaves the record as it was.
        m.getDict("phone", QString());
        QCOMPARE(defaults.object(util::kMyInfoKey), expected);

        defaults.remove(util::kMyInfoKey);
        m.getDict("bank_id", "1");
        // With no record stored, getDict does not create one.
        QVERIFY(!defaults.contains(util::kMyInfoKey));
    }

    void getDictKeepsThePayPasswordSafe()
    {
        auto &defaults = platform::UserDefaults::standard();
        defaults.setValue(util::kMyInfoKey, QJsonObject{{"pay_pwd", ""}});
        m.getDict("pay_pwd", "e10adc3949ba59abbe56e057f20f883e");
        // The given text is not stored: the record holds "1" in its place.
        QCOMPARE(defaults.object(util::kMyInfoKey).value("pay_pwd").toString(), QString("1"));
        // Removed so that later tests start without a record.
        defaults.remove(util::kMyInfoKey);
    }

    void unusedRules()
    {
        QVERIFY(m.isAvailableEmail("Someone@Example.com"));
        QVERIFY(m.isAvailableEmail("\"a..b\"@[192.168.0.1]"));
        QVERIFY(!m.isAvailableEmail("someone@"));
        QVERIFY(m.isValidateName(QStringLiteral("张三_li")));
        QVERIFY(!m.isValidateName("_li"));
        QVERIFY(!m.isValidateName("li_"));
        QVERIFY(m.validateIdentityCard("11010519491231002X"));
        // Both the 18-character form ending in X and the 15-digit form are accepted; 13 digits and
        // empty text are not.
        QVERIFY(m.validateIdentityCard("110105491231002"));
        QVERIFY(!m.validateIdentityCard("1101054912310"));
        QVERIFY(!m.validateIdentityCard(""));
        QVERIFY(m.isPureInt(" 42"));
        QVERIFY(!m.isPureInt("4.2"));
        QVERIFY(m.isPureFloat("4.2"));
        QVERIFY(!m.isNumber("42"));
        QVERIFY(m.isNumber("4.2"));
        QVERIFY(m.isNumber("abc"));
    }
};

int main(int argc, char **argv)
{
    // TZ is set and tzset is called before QApplication starts, so both Qt and the C library see
    // New York as the system zone.
    qputenv("TZ", kProcessZone);
    tzset();
    testsupport::prepareEnvironment();
    // main is written out here so the zone is fixed before the application object exists.
    QApplication app(argc, argv);
    testsupport::prepareApplication();
    tst_CMManager tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_CMManager.moc"
