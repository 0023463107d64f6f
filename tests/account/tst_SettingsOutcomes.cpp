// The settings list's editors on a bad day, against the sandbox: an answer lost after the server acted,
// a device that missed what the server did (the program ended mid-request, or the account changed
// elsewhere). The person is told that the result is being asked, the device learns the server's truth,
// and nothing the server holds is put back to an older value.
#include "SettingsTest.h"

#include "support/Expect.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "support/SandboxRun.h"

#include "account/ContactViewController.h"
#include "account/ContactViewControllerView.h"
#include "account/ModifyPaymentPasswordVC.h"
#include "account/SetTableViewCell.h"
#include "account/SetTableViewController.h"
#include "account/ShezhiJiaoyiViewController.h"
#include "core/util/LoginState.h"
#include "core/util/StringHelpers.h"
#include "ui/common/CustomButton.h"
#include "ui/common/LTView.h"
#include "ui/common/Shell.h"
#include "ui/common/Tip.h"

#include "platform/NavigationController.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QLineEdit>

using sandbox::SandboxServer;
using testsupport::UiDriver;

using settingstest::openRow;
using settingstest::rowValue;

namespace {

const QString kNewAddress = QStringLiteral("上海市黄浦区南京东路8号");
const QString kPasswordIsSet = QStringLiteral(
    "账户已设有交易密码，但无法确认是本次所设的密码。如不确定，请在“设置-交易密码”中重置交易密码");

} // namespace

class tst_SettingsOutcomes : public testsupport::SandboxRun
{
    Q_OBJECT

    SetTableViewController *openSettings() { return push(std::make_shared<SetTableViewController>()); }

    // The contact editor, opened from the list's row, with the new address typed.
    ContactViewController *typedNewAddress(SetTableViewController *list)
    {
        if (!openRow(list, 4))
            return nullptr;
        auto *editor = top<ContactViewController>();
        if (editor)
            editor->contactViewControllerView()->DetailedAddress()->setText(kNewAddress);
        return editor;
    }

    // The trading-password set screen, opened from the list's row, with the same new password typed twice.
    ShezhiJiaoyiViewController *typedPasswordSet(SetTableViewController *list)
    {
        if (!openRow(list, 2))
            return nullptr;
        auto *set = top<ShezhiJiaoyiViewController>();
        if (!set)
            return nullptr;
        UiDriver::type(set->phoneTextField(), QStringLiteral("135790"));
        UiDriver::type(set->codeTextField(), QStringLiteral("135790"));
        return set;
    }

    QJsonObject account(const QString &userId) { return store().accountById(userId); }

    void changeAccount(const QString &userId, const QJsonObject &changes)
    {
        QJsonObject changed = account(userId);
        for (auto it = changes.begin(); it != changes.end(); ++it)
            changed.insert(it.key(), it.value());
        store().putAccount(changed);
    }

    static QStringList contactFields(ContactViewController *editor)
    {
        ContactViewControllerView *form = editor->contactViewControllerView();
        return {form->DetailedAddress()->text(), form->Postcode()->text(), form->contact()->text(),
                form->contactPhone()->text()};
    }

private Q_SLOTS:
    // The set's answer is lost after the server set the password: the person hears that the result is
    // being asked, the typed password is put away, and the device learns that it was set: the settings row
    // opens the menu of a set password.
    void aLostTradingPasswordSetIsAskedFor_data()
    {
        QTest::addColumn<SandboxServer::Loss>("loss");
        QTest::newRow("answer after the deadline") << SandboxServer::Loss::Held;
        QTest::newRow("HTTP error") << SandboxServer::Loss::ServerError;
        QTest::newRow("not JSON") << SandboxServer::Loss::NotJson;
    }

    void aLostTradingPasswordSetIsAskedFor()
    {
        QFETCH(SandboxServer::Loss, loss);
        QVERIFY(launchAs(demo::kNewcomer.record({{QStringLiteral("pay_pwd"), QString()}})));
        SetTableViewController *list = openSettings();
        QVERIFY(list);
        auto *set = typedPasswordSet(list);
        QVERIFY(set);
        loseAnswers(testsupport::kCas, QStringLiteral("SetPaypwd"), 1, loss);
        QVERIFY(UiDriver::tapText(QStringLiteral("确定")));
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        QCOMPARE(set->phoneTextField()->text(), QString());
        QCOMPARE(set->codeTextField()->text(), QString());
        QCOMPARE(readTip(), kit::unknownOutcomeText());
        settle();
        // The flag cannot tell this set from another device's: the person hears what it shows.
        QCOMPARE(readTip(), kPasswordIsSet);
        QCOMPARE(top<SetTableViewController>(), list);
        QCOMPARE(account(demo::kNewcomer.id).value(QStringLiteral("pay_pwd")).toString(),
                 QStringLiteral("1"));
        QCOMPARE(util::storedLoginRecord().value(QStringLiteral("pay_pwd")).toString(), QStringLiteral("1"));

        QVERIFY(openRow(list, 2));
        QVERIFY(top<ModifyPaymentPasswordVC>());
    }

    // Another device set a trading password first; this device's set is refused on the server and its answer
    // lost. The person is not left taking the typed password for the account's: they hear that a password is
    // set and where to reset it.
    void aPasswordSetElsewhereIsNotTakenForThisOne()
    {
        QVERIFY(launchAs(demo::kNewcomer.record({{QStringLiteral("pay_pwd"), QString()}})));
        SetTableViewController *list = openSettings();
        QVERIFY(list);
        auto *set = typedPasswordSet(list);
        QVERIFY(set);
        changeAccount(demo::kNewcomer.id,
                      {{QStringLiteral("pay_pwd"), QStringLiteral("1")},
                       {QStringLiteral("pay_password"), util::md5(QStringLiteral("111111"))}});
        loseAnswers(testsupport::kCas, QStringLiteral("SetPaypwd"), 1, SandboxServer::Loss::Held);
        QVERIFY(UiDriver::tapText(QStringLiteral("确定")));
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        settle();
        QCOMPARE(readTips(), (QStringList{kit::unknownOutcomeText(), kPasswordIsSet}));
        QCOMPARE(account(demo::kNewcomer.id).value(QStringLiteral("pay_password")).toString(),
                 util::md5(QStringLiteral("111111")));
    }

    // While the truth has not come either, "确定" asks for it again rather than setting anew; the same for
    // "保存" of the contact details.
    void theSameTapAsksForTheTruthAgain_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("truth");
        QTest::newRow("交易密码") << "SetPaypwd"
                                  << "ConfirmInvestment";
        QTest::newRow("联系方式") << "UpdateInfo"
                                  << "GetUserInfo";
    }

    void theSameTapAsksForTheTruthAgain()
    {
        QFETCH(QString, action);
        QFETCH(QString, truth);
        const bool password = action == QLatin1String("SetPaypwd");
        const demo::User &user = password ? demo::kNewcomer : demo::kUser;
        QVERIFY(launchAs(user.record({{QStringLiteral("pay_pwd"), QString()}})));
        SetTableViewController *list = openSettings();
        QVERIFY(list);
        QVERIFY(openRow(list, password ? 2 : 4));
        QWidget *confirm = nullptr;
        if (password) {
            auto *set = top<ShezhiJiaoyiViewController>();
            QVERIFY(set);
            UiDriver::type(set->phoneTextField(), QStringLiteral("135790"));
            UiDriver::type(set->codeTextField(), QStringLiteral("135790"));
            confirm = UiDriver::findByText(QStringLiteral("确定"), set->view());
        } else {
            auto *editor = top<ContactViewController>();
            QVERIFY(editor);
            editor->contactViewControllerView()->DetailedAddress()->setText(kNewAddress);
            confirm = editor->contactViewControllerView()->save();
        }
        loseAnswers(testsupport::kCas, action, 1, SandboxServer::Loss::ServerError);
        // The truth cannot be had for a while.
        const QString truthModule = password ? testsupport::kGoods : testsupport::kCas;
        loseAnswers(truthModule, truth, 1000, SandboxServer::Loss::ServerError);
        QVERIFY(UiDriver::tap(confirm));
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        while (UiDriver::alertCount() > 0)
            readTip();
        QVERIFY(!top<SetTableViewController>());
        settle();

        if (password) {
            auto *set = top<ShezhiJiaoyiViewController>();
            UiDriver::type(set->phoneTextField(), QStringLiteral("246800"));
            UiDriver::type(set->codeTextField(), QStringLiteral("246800"));
        }
        QVERIFY(UiDriver::tap(confirm));
        testsupport::expectNothingSent(testsupport::kCas, action);
        loseAnswers(truthModule, truth, 0);
        QVERIFY(runUntil([this] { return UiDriver::alertCount() > 0 || top<SetTableViewController>(); }));
        if (!password)
            QCOMPARE(readTip(), QStringLiteral("联系人信息修改成功"));
        settle();
        QCOMPARE(top<SetTableViewController>(), list);
    }

    // The device missed a set that reached the server (elsewhere, or the program ended first): the set
    // screen opens and its set is refused. The refusal stands: the screen stays with what was typed, which
    // is not the account's password; from that answer on the device knows a password is set, so the row
    // opens the menu next time, with no logout needed.
    void aSetThePersonMissedIsLearnt()
    {
        QVERIFY(launchAs(demo::kUser.record({{QStringLiteral("pay_pwd"), QString()}})));
        SetTableViewController *list = openSettings();
        QVERIFY(list);
        auto *set = typedPasswordSet(list);
        QVERIFY(set);
        QVERIFY(UiDriver::tapText(QStringLiteral("确定")));
        settle();
        QCOMPARE(readTip(), QStringLiteral("交易密码已设置"));
        settle();
        QVERIFY2(!UiDriver::alert(), qPrintable(UiDriver::alertMessage()));
        QCOMPARE(top<ShezhiJiaoyiViewController>(), set);
        QCOMPARE(set->phoneTextField()->text(), QStringLiteral("135790"));
        QCOMPARE(set->codeTextField()->text(), QStringLiteral("135790"));
        QCOMPARE(util::storedLoginRecord().value(QStringLiteral("pay_pwd")).toString(), QStringLiteral("1"));

        QVERIFY(tapBack());
        QCOMPARE(top<SetTableViewController>(), list);
        QVERIFY(openRow(list, 2));
        QVERIFY(top<ModifyPaymentPasswordVC>());
    }

    // The account's details changed on the server after this device stored its login (elsewhere, or by a
    // save whose answer the device never had): the editor opens with what the settings list just fetched,
    // and a save of one detail keeps the others as the server has them.
    void theEditorStartsFromTheFetchedRecord_data()
    {
        QTest::addColumn<QJsonObject>("stored");
        QTest::newRow("stored record older") << QJsonObject{{"address", "北京市朝阳区建国路1号"},
                                                            {"zip_code", "100000"},
                                                            {"contacts_person", "李四"},
                                                            {"contacts_phone", "13900139000"}};
        QTest::newRow("stored record without details") << QJsonObject{};
    }

    void theEditorStartsFromTheFetchedRecord()
    {
        QFETCH(QJsonObject, stored);
        changeAccount(demo::kUser.id, {{QStringLiteral("address"), kNewAddress},
                                       {QStringLiteral("zip_code"), QStringLiteral("200001")},
                                       {QStringLiteral("contacts_person"), QStringLiteral("王五")},
                                       {QStringLiteral("contacts_phone"), QStringLiteral("13700137000")}});
        QVERIFY(launchAs(demo::kUser.record(stored)));
        SetTableViewController *list = openSettings();
        QVERIFY(list);
        QCOMPARE(rowValue(list, 4), kNewAddress);
        QCOMPARE(util::storedLoginRecord().value(QStringLiteral("address")).toString(), kNewAddress);

        QVERIFY(openRow(list, 4));
        auto *editor = top<ContactViewController>();
        QVERIFY(editor);
        QCOMPARE(contactFields(editor), (QStringList{kNewAddress, QStringLiteral("200001"),
                                                     QStringLiteral("王五"), QStringLiteral("13700137000")}));
        UiDriver::clearAndType(editor->contactViewControllerView()->Postcode()->textField(),
                               QStringLiteral("200002"));
        QVERIFY(tapAndSettle(editor->contactViewControllerView()->save()));
        QCOMPARE(readTip(), QStringLiteral("联系人信息修改成功"));
        const QJsonObject onServer = account(demo::kUser.id);
        QCOMPARE(onServer.value(QStringLiteral("address")).toString(), kNewAddress);
        QCOMPARE(onServer.value(QStringLiteral("zip_code")).toString(), QStringLiteral("200002"));
        QCOMPARE(onServer.value(QStringLiteral("contacts_person")).toString(), QStringLiteral("王五"));
    }

    // The save's answer is lost after the server saved: the person hears that the result is being asked,
    // and the user record shows it saved: the editor closes as on success and the list shows the address.
    void aLostSaveIsAskedFor_data()
    {
        QTest::addColumn<SandboxServer::Loss>("loss");
        QTest::newRow("answer after the deadline") << SandboxServer::Loss::Held;
        QTest::newRow("HTTP error") << SandboxServer::Loss::ServerError;
    }

    void aLostSaveIsAskedFor()
    {
        QFETCH(SandboxServer::Loss, loss);
        QVERIFY(launchAs(demo::kUser.record()));
        SetTableViewController *list = openSettings();
        QVERIFY(list);
        ContactViewController *editor = typedNewAddress(list);
        QVERIFY(editor);
        loseAnswers(testsupport::kCas, QStringLiteral("UpdateInfo"), 1, loss);
        QVERIFY(UiDriver::tap(editor->contactViewControllerView()->save()));
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        QCOMPARE(readTip(), kit::unknownOutcomeText());
        settle();
        QCOMPARE(readTip(), QStringLiteral("联系人信息修改成功"));
        QCOMPARE(top<SetTableViewController>(), list);
        QCOMPARE(rowValue(list, 4), kNewAddress);
        QCOMPARE(account(demo::kUser.id).value(QStringLiteral("address")).toString(), kNewAddress);
    }

    // The save's answer is lost, and the query for the truth after it fails on its way (its connection
    // closed under it): it is asked again, reaches the server, and the editor ends as on success, with no
    // word of a failure.
    void theTruthAfterALostSaveIsAskedAgain()
    {
        QVERIFY(launchAs(demo::kUser.record()));
        SetTableViewController *list = openSettings();
        QVERIFY(list);
        ContactViewController *editor = typedNewAddress(list);
        QVERIFY(editor);
        loseAnswers(testsupport::kCas, QStringLiteral("UpdateInfo"), 1, SandboxServer::Loss::ServerError);
        loseAnswers(testsupport::kCas, QStringLiteral("GetUserInfo"), 1, SandboxServer::Loss::Closed);
        QVERIFY(UiDriver::tap(editor->contactViewControllerView()->save()));
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        settle();
        QCOMPARE(readTips(), (QStringList{kit::unknownOutcomeText(), QStringLiteral("联系人信息修改成功")}));
        QCOMPARE(top<SetTableViewController>(), list);
        QCOMPARE(rowValue(list, 4), kNewAddress);
    }
};

QELUX_TEST_MAIN(tst_SettingsOutcomes)
#include "tst_SettingsOutcomes.moc"
