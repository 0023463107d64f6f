/*
 * Tests the screen that sets a first trading password, reached from row 2 of the settings list for
 * an account whose stored login has an empty "pay_pwd". Each test launches logged in, types a
 * password and its repeat, taps confirm, and checks the local checks, the "SetPaypwd" request sent
 * to kCas, and the model, the stored record and the navigation stack afterwards. The scripted
 * server answers that request unless a test sets its own answer first, as refusalStays does.
 * settle() is called after each tap or answer so that pushes, pops and tips finish before the
 * stack or the model is read.
 */
#include "SettingsTest.h"

#include "support/TestMain.h"

#include "account/ModifyPaymentPasswordVC.h"
#include "account/ShezhiJiaoyiViewController.h"
#include "core/model/UserModel.h"
#include "core/util/LoginState.h"

#include <QLineEdit>

using namespace settingstest;

namespace {
// Action name used to find this screen's requests among everything the scripted server recorded.
const QString kSetPaypwd = QStringLiteral("SetPaypwd");
}

class tst_ShezhiJiaoyiViewController : public SettingsTest
{
    Q_OBJECT

    QJsonObject recordWithoutTradingPassword()
    {
        QJsonObject record = loginRecord();
        // An empty "pay_pwd" is what marks the account as having no trading password, so row 2
        // leads here rather than to the modify menu.
        record.insert(QStringLiteral("pay_pwd"), QString());
        return record;
    }

    // From the settings list's row "交易密码" of an account without a trading password.
    ShezhiJiaoyiViewController *openSet()
    {
        // Returns null instead of failing, so every caller must check the screen before using it.
        if (!launchLoggedIn(recordWithoutTradingPassword()))
            return nullptr;
        SetTableViewController *list = openSettings();
        // Row 2 is the trading-password row; a missing list or a failed tap both yield null.
        if (!list || !tapRow(list, 2))
            return nullptr;
        settle();
        return top<ShezhiJiaoyiViewController>();
    }

    // Types the password into phoneTextField and the repeat into codeTextField. A failing QVERIFY
    // here only returns from this helper, so the calling test keeps running but is already marked
    // failed.
    static void fillAndConfirm(ShezhiJiaoyiViewController *screen, const QString &first,
                               const QString &second)
    {
        UiDriver::type(screen->phoneTextField(), first);
        UiDriver::type(screen->codeTextField(), second);
        QVERIFY(UiDriver::tapText(QStringLiteral("确定")));
    }

private Q_SLOTS:
    // Each row must stop at the first local check it fails, and never send a request.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "请正确设置6位纯数字密码";
        QTest::newRow("five digits") << "12345"
                                     << "12345"
                                     << "请正确设置6位纯数字密码";
        // The pad takes digits only: the letter never reaches the field, five digits remain.
        QTest::newRow("a letter among six") << "12a456"
                                            << "12a456"
                                            << "请正确设置6位纯数字密码";
        // Seven digits reach the check whole, as typed.
        QTest::newRow("seven digits") << "1234567"
                                      << "1234567"
                                      << "请正确设置6位纯数字密码";
        // The repeat is five digits while the first is six, and the length message wins over the
        // mismatch message, so length is checked before the two are compared.
        QTest::newRow("six then five") << "123456"
                                       << "12345"
                                       << "请正确设置6位纯数字密码";
        // The mismatch message appears only once both entries pass the six-digit check.
        QTest::newRow("two different") << "123456"
                                       << "654321"
                                       << "请输入相同密码";
    }

    void checksInOrder()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);
        ShezhiJiaoyiViewController *screen = openSet();
        QVERIFY(screen);
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("设定交易密码"));
        fillAndConfirm(screen, first, second);
        expectNothingSent(kCas, kSetPaypwd);
        expectTip(message);
        // The field keeps what the pad let through, which is the typed text with its 'a' removed:
        // "12a456" becomes "12456", and every other row stays as typed.
        QCOMPARE(screen->phoneTextField()->text(), QString(first).remove(QLatin1Char('a')));
    }

    void setSendsTheDigestAndMarksTheAccount()
    {
        ShezhiJiaoyiViewController *screen = openSet();
        QVERIFY(screen);
        shot(QStringLiteral("account/trading-password-set"));
        // The id travels from the stored login, not from the user model.
        UserModel::sharedModel().setUse_id(QStringLiteral("9999"));
        fillAndConfirm(screen, QStringLiteral("123456"), QStringLiteral("123456"));
        QVERIFY(server().waitForRequest(kCas, kSetPaypwd));
        settle();
        const auto sent = server().requests(kCas, kSetPaypwd).last().form;
        QCOMPARE(sent.value(QStringLiteral("userid")), demo::kUser.id);
        // Both password fields carry the same fixed 32-character value instead of the typed
        // digits.
        QCOMPARE(sent.value(QStringLiteral("pay_pwd")), QStringLiteral("e10adc3949ba59abbe56e057f20f883e"));
        QCOMPARE(sent.value(QStringLiteral("repeatpay_pwd")),
                 QStringLiteral("e10adc3949ba59abbe56e057f20f883e"));
        QVERIFY(!UiDriver::alert());

        settle();
        // On success the screen pops back to the settings list, with no alert shown.
        auto *list = top<SetTableViewController>();
        QVERIFY(list);
        QVERIFY(tabBarAway());
        // The model and the stored login record are both switched to "1".
        QCOMPARE(UserModel::sharedModel().use_pay_pwd(), QStringLiteral("1"));
        QCOMPARE(util::storedLoginRecord().value("pay_pwd").toString(), QStringLiteral("1"));
        // The row now opens the menu.
        QVERIFY(tapRow(list, 2));
        settle();
        QVERIFY(top<ModifyPaymentPasswordVC>());
    }

    void recordWithoutTheKeyStaysWithoutIt()
    {
        // The stored record has no "pay_pwd" key at all, unlike the empty value that openSet uses.
        QJsonObject record = loginRecord();
        record.remove(QStringLiteral("pay_pwd"));
        QVERIFY(launchLoggedIn(record));
        openSettings();
        // Cleared by hand, since no key in the record sets it at launch.
        UserModel::sharedModel().setUse_pay_pwd(QString(""));
        // Pushed directly, without animation, instead of through the settings row.
        ShezhiJiaoyiViewController *screen = push(std::make_shared<ShezhiJiaoyiViewController>(), false);
        fillAndConfirm(screen, QStringLiteral("135790"), QStringLiteral("135790"));
        QVERIFY(server().waitForRequest(kCas, kSetPaypwd));
        settle();
        QCOMPARE(UserModel::sharedModel().use_pay_pwd(), QStringLiteral("1"));
        // The model is updated, but the stored record does not gain a key it never had.
        QVERIFY(!util::storedLoginRecord().contains(QStringLiteral("pay_pwd")));
    }

    void blockRunsOnlyForTheDetailMarker_data()
    {
        QTest::addColumn<QString>("typeStr");
        QTest::addColumn<int>("blockRuns");
        // Only the exact "fromDetailVC" marker runs the block, and then exactly once; an empty
        // marker and the two other markers run it zero times.
        QTest::newRow("none") << QString() << 0;
        QTest::newRow("top-up") << QStringLiteral("充值") << 0;
        QTest::newRow("withdrawal") << QStringLiteral("提现") << 0;
        QTest::newRow("detail") << QStringLiteral("fromDetailVC") << 1;
    }

    void blockRunsOnlyForTheDetailMarker()
    {
        QFETCH(QString, typeStr);
        QFETCH(int, blockRuns);
        QVERIFY(launchLoggedIn(recordWithoutTradingPassword()));
        SetTableViewController *list = openSettings();
        auto screen = std::make_shared<ShezhiJiaoyiViewController>();
        int runs = 0;
        screen->setTypeStr(typeStr);
        // runs is captured by reference and read after settle(), while it is still in scope.
        screen->setBlock([&runs] { ++runs; });
        push(screen);
        fillAndConfirm(screen.get(), QStringLiteral("246810"), QStringLiteral("246810"));
        QVERIFY(server().waitForRequest(kCas, kSetPaypwd));
        settle();
        QCOMPARE(runs, blockRuns);
        // Whatever the marker, the success path returns to the same settings list.
        QCOMPARE(top<SetTableViewController>(), list);
        QVERIFY(tabBarAway());
    }

    void refusalStays()
    {
        // Refusal with code 1: the server's message is shown as the tip, and nothing is marked.
        server().answer(kCas, kSetPaypwd, ScriptedAnswer::refusal(1, QStringLiteral("交易密码已设置")));
        ShezhiJiaoyiViewController *screen = openSet();
        fillAndConfirm(screen, QStringLiteral("123456"), QStringLiteral("123456"));
        QVERIFY(server().waitForRequest(kCas, kSetPaypwd));
        settle();
        expectTip(QStringLiteral("交易密码已设置"));
        settle();
        // On a refusal the screen stays on top, and the model keeps the empty value it had from
        // the launch record.
        QCOMPARE(top<ShezhiJiaoyiViewController>(), screen);
        QCOMPARE(UserModel::sharedModel().use_pay_pwd(), QString(""));
    }

    void backKeepsTheTabBarAway()
    {
        QVERIFY(openSet());
        // Going back instead of confirming also returns to the list with the tab bar still hidden.
        QVERIFY(tapBack());
        settle();
        QVERIFY(top<SetTableViewController>());
        QVERIFY(tabBarAway());
    }
};

QELUX_TEST_MAIN(tst_ShezhiJiaoyiViewController)
#include "tst_ShezhiJiaoyiViewController.moc"
