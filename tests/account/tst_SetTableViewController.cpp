/*
 * Drives the settings list screen against a scripted server, one launched session per slot or per
 * data row. Each slot scripts the answers it needs, opens the list, then taps rows or edits forms.
 * It checks what the rows show, which controller ends on top, what forms were sent, which tips
 * appear and where the tab bar is. Answers must be scripted before the list opens, since opening
 * it sends GetUserInfo at once, as rowsFromTheAccount counts. The contact slots reach the editor
 * through openContactEditor and fill it through fillContact, in that order.
 */
#include "SettingsTest.h"

#include "support/TestMain.h"

#include "account/ContactViewController.h"
#include "account/ContactViewControllerView.h"
#include "account/ModifyLoginPassword.h"
#include "account/ModifyPaymentPasswordVC.h"
#include "account/ModifyReferenceVC.h"
#include "account/ModifyReferenceView.h"
#include "account/MyViewController.h"
#include "account/ShezhiJiaoyiViewController.h"
#include "core/model/SetModel.h"
#include "core/model/UserModel.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "funds/BangDingBankViewController.h"
#include "funds/MQLXWBViewController.h"
#include "ui/common/LTView.h"

#include "platform/UserDefaults.h"

using namespace settingstest;

// The launch, tap, settle, top and server helpers used unqualified here come from SettingsTest or
// the settingstest namespace.
class tst_SetTableViewController : public SettingsTest
{
    Q_OBJECT

    // The contact editor the list's row "联系地址" opens; null when it did not open.
    ContactViewControllerView *openContactEditor(SetTableViewController *list)
    {
        // Row 4 is the address row. A failed tap yields null, so each caller's QVERIFY(form) fails
        // cleanly instead of dereferencing a missing editor.
        if (!tapRow(list, 4))
            return nullptr;
        // Settled first so that the pushed editor is the controller top() finds.
        settle();
        auto *editor = top<ContactViewController>();
        // If anything other than a ContactViewController is on top, the cast gives null and so
        // does this helper.
        return editor ? editor->contactViewControllerView() : nullptr;
    }

    // Fills the editor as a person does: the Chinese texts arrive whole from the input method, the numbers
    // are typed over what the fields hold.
    static void fillContact(ContactViewControllerView *form, const QString &address, const QString &postcode,
                            const QString &person, const QString &phone)
    {
        form->DetailedAddress()->setText(address);
        // Typing key by key, rather than setText, passes each character through the field's digit
        // filter, the path contactNumberFieldsTakeDigitsOnly checks.
        UiDriver::clearAndType(form->Postcode()->textField(), postcode);
        form->contact()->setText(person);
        UiDriver::clearAndType(form->contactPhone()->textField(), phone);
    }

private Q_SLOTS:
    // isTiecard is the card flag handed to demo::userInfo. Only flag 1 opens the card screen from
    // row 5, while flags 0 and 2 open binding. The referrer row keeps its first three characters
    // plus four stars, and the last four only when eleven long: 13912345678 gives 139****5678,
    // QX100 gives QX1****.
    void rowsFromTheAccount_data()
    {
        QTest::addColumn<int>("isTiecard");
        QTest::addColumn<QString>("recommender");
        QTest::addColumn<QString>("realName");
        QTest::addColumn<QString>("referrerRow");
        QTest::addColumn<bool>("opensCard");
        // A null recommender leaves the referrer row empty.
        QTest::newRow("card bound, no referrer")
            << 1 << QString() << QStringLiteral("110****8888张三") << QString() << true;
        QTest::newRow("no card, eleven-digit referrer")
            << 0 << QStringLiteral("13912345678") << QStringLiteral("未认证") << QStringLiteral("139****5678")
            << false;
        QTest::newRow("flag 2, five-character code")
            << 2 << QStringLiteral("QX100") << QStringLiteral("110****8888张三") << QStringLiteral("QX1****")
            << false;
    }

    void rowsFromTheAccount()
    {
        QFETCH(int, isTiecard);
        QFETCH(QString, recommender);
        QFETCH(QString, realName);
        QFETCH(QString, referrerRow);
        QFETCH(bool, opensCard);
        QVERIFY(launchLoggedIn());
        // Scripted before openSettings, because the list asks for the account as it opens.
        server().answer(kCas, QStringLiteral("GetUserInfo"),
                        ScriptedAnswer::ok(demo::userInfo(isTiecard, recommender)));
        SetTableViewController *list = openSettings();
        QVERIFY(list);
        // Exactly one account request, carrying the demo user's id as userid.
        const auto sent = server().requests(kCas, QStringLiteral("GetUserInfo"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.last().form.value(QStringLiteral("userid")), demo::kUser.id);

        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))), QStringLiteral("设置"));
        // Row 0 shows the phone and row 1, the login password, shows nothing. Row 2 is covered by
        // tradingPasswordRowByTheUserModel.
        QCOMPARE(rowValue(list, 0), QStringLiteral("13800138000"));
        QCOMPARE(rowValue(list, 1), QString());
        QCOMPARE(rowValue(list, 3), realName);
        QCOMPARE(rowValue(list, 4), QStringLiteral("北京市朝阳区建国路1号"));
        QCOMPARE(rowValue(list, 5), QStringLiteral("**** 3445"));
        QCOMPARE(rowValue(list, 6), referrerRow);
        UiDriver::screenshot(QStringLiteral("screenshots/settings-list-%1.png").arg(QTest::currentDataTag()));
        // A null recommender from the account is stored as an empty, non-null string; the next
        // line checks non-null for every data row.
        QCOMPARE(SetModel::sharedModel().use_recommender(), recommender.isNull() ? QString("") : recommender);
        QVERIFY(!SetModel::sharedModel().use_recommender().isNull());

        // Row 5 is the bank card row; which screen it opens depends on the card flag alone.
        QVERIFY(tapRow(list, 5));
        settle();
        if (opensCard) {
            auto *card = top<MQLXWBViewController>();
            QVERIFY(card);
            QVERIFY(card->isBack());
        } else {
            auto *binding = top<BangDingBankViewController>();
            QVERIFY(binding);
            QVERIFY(binding->isBack());
            // The binding screen is told it came from the settings list through iscataoryStr.
            QCOMPARE(binding->iscataoryStr(), QStringLiteral("设置"));
        }
        // The pushed screen leaves the tab bar hidden.
        QVERIFY(tabBarAway());
    }

    // The identity and card numbers show only the digits the stored record keeps, and those whole on the
    // row as drawn: the name after the number may be cut at the row's end, the number never.
    void personalNumbersShowMasked_data()
    {
        // idShown is the start of row 3, whose name may follow the masked number; cardShown is row
        // 5. The identity keeps three leading and four trailing characters around four stars, so
        // 11010119900307888X gives 110****888X. The card keeps its last four digits after spaces
        // are dropped.
        QTest::addColumn<QJsonValue>("idcard");
        QTest::addColumn<QJsonValue>("bankNo");
        QTest::addColumn<QString>("idShown");
        QTest::addColumn<QString>("cardShown");
        QTest::newRow("18-character identity, 19-digit card")
            << QJsonValue("11010119900307888X") << QJsonValue("6222020200112233445")
            << QStringLiteral("110****888X") << QStringLiteral("**** 3445");
        QTest::newRow("15-character identity, 16-digit card")
            << QJsonValue("110101900307888") << QJsonValue("6222020200112233")
            << QStringLiteral("110****7888") << QStringLiteral("**** 2233");
        // Spaces are ignored: the digits end in 2233445, so the last four are 3445.
        QTest::newRow("card in groups")
            << QJsonValue("110101199003078888") << QJsonValue("6222 0202 0011 2233 445")
            << QStringLiteral("110****8888") << QStringLiteral("**** 3445");
        // A numeric identity is read as text; 110101199003 keeps 110 and 9003.
        QTest::newRow("identity as a number") << QJsonValue(110101199003.0) << QJsonValue("6222020200112233")
                                              << QStringLiteral("110****9003") << QStringLiteral("**** 2233");
        // Values too short to mask fully show stars only: five for the five-character identity,
        // four for the card.
        QTest::newRow("short") << QJsonValue("12345") << QJsonValue("445") << QStringLiteral("*****")
                               << QStringLiteral("****");
    }

    void personalNumbersShowMasked()
    {
        QFETCH(QJsonValue, idcard);
        QFETCH(QJsonValue, bankNo);
        QFETCH(QString, idShown);
        QFETCH(QString, cardShown);
        QVERIFY(launchLoggedIn());
        QJsonObject info = demo::userInfo(1);
        info.insert(QStringLiteral("idcard"), idcard);
        info.insert(QStringLiteral("bank_no"), bankNo);
        server().answer(kCas, QStringLiteral("GetUserInfo"), ScriptedAnswer::ok(info));
        SetTableViewController *list = openSettings();
        QVERIFY(list);
        // Rows 3 and 5 are checked with startsWith, since row 3 may carry the name after the
        // number.
        for (const auto &[row, shown] : {std::pair{3, idShown}, std::pair{5, cardShown}}) {
            auto *cell = dynamic_cast<SetTableViewCell *>(list->showTable()->cellForRowAtIndexPath({0, row}));
            QVERIFY(cell && UiDriver::isShown(cell->rightLable()));
            QVERIFY2(cell->shownValue().startsWith(shown), qPrintable(cell->shownValue()));
        }
        // The full values, with spaces removed from the card, so the scan below can look for long
        // runs of them.
        const QString fullId = json::text(idcard);
        const QString fullCard = json::text(bankNo).remove(QLatin1Char(' '));
        // No widget on the list may show the first five identity characters or the last five card
        // digits. The masks expose at most three and four, so 11010 and 33445 must never appear.
        for (QWidget *widget : list->view()->findChildren<QWidget *>()) {
            const QString text = UiDriver::textOf(widget).remove(QLatin1Char(' '));
            QVERIFY2(!text.contains(fullId.left(5)) && !text.contains(fullCard.right(5)), qPrintable(text));
        }
        UiDriver::screenshot(
            QStringLiteral("screenshots/settings-masked-%1.png").arg(QTest::currentDataTag()));
    }

    // Tapping rows 0 and 3 pushes nothing; the list stays on top.
    void rowsThatOpenNothing()
    {
        QVERIFY(launchLoggedIn());
        server().answer(kCas, QStringLiteral("GetUserInfo"), ScriptedAnswer::ok(demo::userInfo()));
        SetTableViewController *list = openSettings();
        for (const int row : {0, 3}) {
            QVERIFY(tapRow(list, row));
            settle();
            QCOMPARE(top<SetTableViewController>(), list);
        }
    }

    // Only an empty pay_pwd opens the trading password set screen. The value "1" and an absent key
    // both open the change screen.
    void tradingPasswordRowByTheUserModel_data()
    {
        QTest::addColumn<QJsonValue>("payPwd");
        QTest::addColumn<bool>("opensSet");
        QTest::newRow("empty text") << QJsonValue(QString()) << true;
        QTest::newRow("set") << QJsonValue(QStringLiteral("1")) << false;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    }

    void tradingPasswordRowByTheUserModel()
    {
        QFETCH(QJsonValue, payPwd);
        QFETCH(bool, opensSet);
        QJsonObject record = loginRecord();
        // Removed first so that the "missing" row launches with no pay_pwd key at all.
        record.remove(QStringLiteral("pay_pwd"));
        if (!payPwd.isUndefined())
            record.insert(QStringLiteral("pay_pwd"), payPwd);
        QVERIFY(launchLoggedIn(record));
        SetTableViewController *list = openSettings();
        // Row 2 is the trading password row.
        QVERIFY(tapRow(list, 2));
        settle();
        if (opensSet) {
            auto *set = top<ShezhiJiaoyiViewController>();
            QVERIFY(set);
            // The set screen is opened with no type text.
            QVERIFY(set->typeStr().isEmpty());
        } else {
            QVERIFY(top<ModifyPaymentPasswordVC>());
        }
        QVERIFY(tabBarAway());
    }

    // Row 1 opens the login password change screen.
    void loginPasswordRowOpensTheChange()
    {
        QVERIFY(launchLoggedIn());
        SetTableViewController *list = openSettings();
        QVERIFY(tapRow(list, 1));
        settle();
        QVERIFY(top<ModifyLoginPassword>());
        QVERIFY(tabBarAway());
    }

    // With the user id cleared after launch, the list is pushed by hand without animation. It
    // sends no account request, shows the id error tip and keeps an empty data array with empty
    // rows.
    void withoutAUserIdNothingIsAsked()
    {
        QVERIFY(launchLoggedIn());
        UserModel::sharedModel().setUse_id(QString());
        rootNavigation()->pushViewController(std::make_shared<SetTableViewController>(), false);
        UiDriver::processEvents();
        expectNothingSent(kCas, QStringLiteral("GetUserInfo"));
        expectTip(QStringLiteral("用户ID错误"));
        auto *list = top<SetTableViewController>();
        QVERIFY(list);
        QVERIFY(list->dataArr().isEmpty());
        QCOMPARE(rowValue(list, 0), QString());
    }

    // A refusal with code 1 is shown as a tip carrying the server's message, and the rows stay
    // empty.
    void refusedAccountLeavesTheValuesEmpty()
    {
        QVERIFY(launchLoggedIn());
        server().answer(kCas, QStringLiteral("GetUserInfo"),
                        ScriptedAnswer::refusal(1, QStringLiteral("用户不存在")));
        // The bar is hidden and the list pushed directly; the slot then waits for the request
        // itself.
        shell::tabBarAnimateHide();
        rootNavigation()->pushViewController(std::make_shared<SetTableViewController>(), true);
        QVERIFY(server().waitForRequest(kCas, QStringLiteral("GetUserInfo")));
        settle();
        expectTip(QStringLiteral("用户不存在"));
        settle();
        auto *list = top<SetTableViewController>();
        QCOMPARE(rowValue(list, 0), QString());
        // Without an account the bank-card row cannot know whether a card is bound: it asks again, and
        // once more it is refused; nothing opens.
        QVERIFY(tapRow(list, 5));
        // The second request brings the count to 2, and it is refused too.
        QVERIFY(server().waitForRequest(kCas, QStringLiteral("GetUserInfo"), 2));
        settle();
        expectTip(QStringLiteral("用户不存在"));
        settle();
        QCOMPARE(top<SetTableViewController>(), list);
    }

    // Going back pops the list and brings the tab bar back.
    void backShowsTheTabBar()
    {
        QVERIFY(launchLoggedIn());
        openSettings();
        QVERIFY(tabBarAway());
        QVERIFY(tapBack());
        QVERIFY(!top<SetTableViewController>());
        QVERIFY(tabBarShown());
    }

    // Runs the same filter check on the postcode field and the phone field.
    void contactNumberFieldsTakeDigitsOnly_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("postcode") << "postcode";
        QTest::newRow("phone") << "phone";
    }

    void contactNumberFieldsTakeDigitsOnly()
    {
        QFETCH(QString, field);
        QVERIFY(launchLoggedIn());
        server().answer(kCas, QStringLiteral("GetUserInfo"), ScriptedAnswer::ok(demo::userInfo()));
        SetTableViewController *list = openSettings();
        ContactViewControllerView *form = openContactEditor(list);
        QVERIFY(form);
        LTView *row = field == QLatin1String("postcode") ? form->Postcode() : form->contactPhone();
        // Letters, the dash, the space and the dot are dropped: "1a2-B3 4." keeps 1234.
        UiDriver::clearAndType(row->textField(), QStringLiteral("1a2-B3 4."));
        QCOMPARE(UiDriver::textOf(row->textField()), QStringLiteral("1234"));
    }

    // The server echoes the address with an added suffix. The list row shows what was typed, while
    // the user model and the stored record take the echoed values.
    void contactSaveShowsTheTypedAddress()
    {
        QVERIFY(launchLoggedIn());
        server().answer(kCas, QStringLiteral("GetUserInfo"), ScriptedAnswer::ok(demo::userInfo()));
        // The server echoes the address in its own form.
        server().answer(kCas, QStringLiteral("UpdateInfo"),
                        ScriptedAnswer::ok(QJsonObject{{"address", "上海市浦东新区世纪大道100号(已核实)"},
                                                       {"zip_code", "200120"},
                                                       {"contacts_person", "王五"},
                                                       {"contacts_phone", "13700137000"}}));
        SetTableViewController *list = openSettings();
        ContactViewControllerView *form = openContactEditor(list);
        QVERIFY(form);
        // Filled from the stored login record.
        QCOMPARE(form->DetailedAddress()->text(), QStringLiteral("北京市朝阳区建国路1号"));
        QCOMPARE(form->Postcode()->text(), QStringLiteral("100000"));
        QCOMPARE(form->contact()->text(), QStringLiteral("李四"));
        QCOMPARE(form->contactPhone()->text(), QStringLiteral("13900139000"));

        // The typed values go out unchanged in the UpdateInfo form, checked field by field below.
        fillContact(form, QStringLiteral("上海市浦东新区世纪大道100号"), QStringLiteral("200120"),
                    QStringLiteral("王五"), QStringLiteral("13700137000"));
        QVERIFY(UiDriver::tap(form->save()));
        QVERIFY(server().waitForRequest(kCas, QStringLiteral("UpdateInfo")));
        settle();
        const auto sent = server().requests(kCas, QStringLiteral("UpdateInfo")).last().form;
        QCOMPARE(sent.value(QStringLiteral("userid")), demo::kUser.id);
        QCOMPARE(sent.value(QStringLiteral("address")), QStringLiteral("上海市浦东新区世纪大道100号"));
        QCOMPARE(sent.value(QStringLiteral("zip_code")), QStringLiteral("200120"));
        QCOMPARE(sent.value(QStringLiteral("contacts_person")), QStringLiteral("王五"));
        QCOMPARE(sent.value(QStringLiteral("contacts_phone")), QStringLiteral("13700137000"));

        // After the success tip the editor is gone and the list is back on top.
        expectTip(QStringLiteral("联系人信息修改成功"));
        settle();
        QCOMPARE(top<SetTableViewController>(), list);
        // Row 4 shows the typed address, not the server's echo.
        QCOMPARE(rowValue(list, 4), QStringLiteral("上海市浦东新区世纪大道100号"));
        QVERIFY(tabBarAway());
        // The user model and the stored record hold the server's values.
        QCOMPARE(UserModel::sharedModel().use_address(),
                 QStringLiteral("上海市浦东新区世纪大道100号(已核实)"));
        const QJsonObject stored = util::storedLoginRecord();
        QCOMPARE(stored.value("address").toString(), QStringLiteral("上海市浦东新区世纪大道100号(已核实)"));
        QCOMPARE(stored.value("zip_code").toString(), QStringLiteral("200120"));
        QCOMPARE(stored.value("contacts_person").toString(), QStringLiteral("王五"));
        QCOMPARE(stored.value("contacts_phone").toString(), QStringLiteral("13700137000"));
        // No second ask of the account.
        QCOMPARE(server().count(kCas, QStringLiteral("GetUserInfo")), 1);
    }

    // Starts from a login record without any contact keys, so the editor opens blank. The server
    // echoes the form back, so the saved values must come back when the editor is reopened.
    void contactDetailsTheRecordLackedAreKept()
    {
        QJsonObject record = loginRecord();
        for (const char *key : {"address", "zip_code", "contacts_person", "contacts_phone"})
            record.remove(QLatin1String(key));
        QVERIFY(launchLoggedIn(record));
        // answerWith builds each answer from the recorded request, here copying the four contact
        // fields.
        server().answerWith(
            kCas, QStringLiteral("UpdateInfo"), [](const testsupport::RecordedRequest &request) {
                QJsonObject echo;
                for (const char *key : {"address", "zip_code", "contacts_person", "contacts_phone"})
                    echo.insert(QLatin1String(key), request.form.value(QLatin1String(key)));
                return ScriptedAnswer::ok(echo);
            });
        SetTableViewController *list = openSettings();
        ContactViewControllerView *form = openContactEditor(list);
        QVERIFY(form);
        QVERIFY(form->DetailedAddress()->text().isEmpty());
        fillContact(form, QStringLiteral("广州市天河路1号"), QStringLiteral("510000"), QStringLiteral("赵六"),
                    QStringLiteral("13600136000"));
        QVERIFY(UiDriver::tap(form->save()));
        QVERIFY(server().waitForRequest(kCas, QStringLiteral("UpdateInfo")));
        settle();
        expectTip(QStringLiteral("联系人信息修改成功"));
        settle();

        // Opened again, the editor shows what was saved.
        form = openContactEditor(list);
        QVERIFY(form);
        QCOMPARE(form->DetailedAddress()->text(), QStringLiteral("广州市天河路1号"));
        QCOMPARE(form->Postcode()->text(), QStringLiteral("510000"));
        QCOMPARE(form->contact()->text(), QStringLiteral("赵六"));
        QCOMPARE(form->contactPhone()->text(), QStringLiteral("13600136000"));
        // The record stays the login's otherwise: still logged in, same id.
        QCOMPARE(util::storedUserId(), demo::kUser.id);
        QCOMPARE(util::storedLoginRecord().value("userid").toString(), demo::kUser.id);
    }

    // The checks run in a fixed order: every field must be filled before the phone length is
    // checked. A postcode of only spaces counts as empty, and a phone must be exactly 11 digits,
    // so 10 and 12 fail. withCancel marks the phone alert, which has a cancel button as well as
    // OK.
    void contactChecksInOrder_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("withCancel");
        QTest::newRow("all empty") << QStringList{"", "", "", ""} << QStringLiteral("请把内容输入完整")
                                   << false;
        QTest::newRow("postcode blank") << QStringList{"某地", "  ", "某人", "13700137000"}
                                        << QStringLiteral("请把内容输入完整") << false;
        QTest::newRow("phone of 10") << QStringList{"某地", "100000", "某人", "1370013700"}
                                     << QStringLiteral("请填写正确的手机号") << true;
        QTest::newRow("phone of 12") << QStringList{"某地", "100000", "某人", "137001370001"}
                                     << QStringLiteral("请填写正确的手机号") << true;
    }

    void contactChecksInOrder()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        QFETCH(bool, withCancel);
        // A record holding only userid and pay_pwd, so nothing prefills the form. No account
        // answer is scripted.
        QVERIFY(launchLoggedIn(QJsonObject{{"userid", demo::kUser.id}, {"pay_pwd", "1"}}));
        ContactViewControllerView *form = openContactEditor(openSettings());
        QVERIFY(form);
        const QList<LTView *> rows{form->DetailedAddress(), form->Postcode(), form->contact(),
                                   form->contactPhone()};
        // Chinese text arrives whole from the input method, as setText puts it.
        for (int i = 0; i < rows.size(); ++i)
            rows[i]->setText(texts[i]);
        QVERIFY(UiDriver::tap(form->save()));
        // A failed check sends nothing.
        expectNothingSent(kCas, QStringLiteral("UpdateInfo"));
        QCOMPARE(UiDriver::alertTitle(), QStringLiteral("温馨提示"));
        QCOMPARE(UiDriver::alertMessage(), message);
        // tipButtons gives the expected button titles for an alert with or without cancel.
        const QStringList buttons = tipButtons(withCancel);
        QCOMPARE(UiDriver::alertButtons(), buttons);
        // Dismissing with OK leaves the typed phone in place.
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        QCOMPARE(form->contactPhone()->text(), texts[3]);
    }

    // Saving a referrer sends userid and recommender. The list's row 6 is masked as 139****5678
    // while the success alert is still up over the editor. Dismissing the alert pops back to the
    // list, with no account reload.
    void referrerSaveMasksTheRowUnderTheAlert()
    {
        QVERIFY(launchLoggedIn());
        server().answer(kCas, QStringLiteral("GetUserInfo"), ScriptedAnswer::ok(demo::userInfo()));
        server().answer(kCas, QStringLiteral("UpdateRecommender"),
                        ScriptedAnswer::ok(QJsonObject{{"recommender", "13912345678"}}));
        SetTableViewController *list = openSettings();
        QVERIFY(tapRow(list, 6));
        settle();
        auto *editor = top<ModifyReferenceVC>();
        QVERIFY(editor);
        // The editor hid the bar itself.
        QVERIFY(tabBarAway());
        LTView *field = editor->modifyReferenceView()->ReferenceV();
        QVERIFY(field->text().isEmpty());
        // Typed into an empty field; the editor's OK text is then tapped.
        UiDriver::type(field->textField(), QStringLiteral("13912345678"));
        QVERIFY(UiDriver::tapText(QStringLiteral("确定")));
        QVERIFY(server().waitForRequest(kCas, QStringLiteral("UpdateRecommender")));
        settle();
        const auto sent = server().requests(kCas, QStringLiteral("UpdateRecommender")).last().form;
        QCOMPARE(sent.value(QStringLiteral("userid")), demo::kUser.id);
        QCOMPARE(sent.value(QStringLiteral("recommender")), QStringLiteral("13912345678"));

        // The alert is up, the editor still on top, the list's row already masked.
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("修改成功"));
        settle();
        QCOMPARE(top<ModifyReferenceVC>(), editor);
        QCOMPARE(rowValue(list, 6), QStringLiteral("139****5678"));
        // The shared SetModel holds the full referrer even though the row is masked.
        QCOMPARE(SetModel::sharedModel().use_recommender(), QStringLiteral("13912345678"));
        expectTip(QStringLiteral("修改成功"));
        settle();
        QCOMPARE(top<SetTableViewController>(), list);
        QCOMPARE(server().count(kCas, QStringLiteral("GetUserInfo")), 1);
    }

    // A referrer of only spaces counts as blank: no request goes out and the tip asks for a phone
    // number or code.
    void blankReferrerIsNotSent()
    {
        QVERIFY(launchLoggedIn());
        SetTableViewController *list = openSettings();
        QVERIFY(tapRow(list, 6));
        settle();
        auto *editor = top<ModifyReferenceVC>();
        UiDriver::type(editor->modifyReferenceView()->ReferenceV()->textField(), QStringLiteral("   "));
        // Submitted through the view's trading() control.
        QVERIFY(UiDriver::tap(editor->modifyReferenceView()->trading()));
        expectNothingSent(kCas, QStringLiteral("UpdateRecommender"));
        expectTip(QStringLiteral("请输入手机号码或者邀请码"));
    }

    // A refused referrer leaves the editor on top with the typed code still in the field.
    void refusedReferrerStays()
    {
        QVERIFY(launchLoggedIn());
        server().answer(kCas, QStringLiteral("UpdateRecommender"),
                        ScriptedAnswer::refusal(1, QStringLiteral("推荐人不存在")));
        SetTableViewController *list = openSettings();
        QVERIFY(tapRow(list, 6));
        settle();
        auto *editor = top<ModifyReferenceVC>();
        UiDriver::type(editor->modifyReferenceView()->ReferenceV()->textField(), QStringLiteral("QX999"));
        QVERIFY(UiDriver::tap(editor->modifyReferenceView()->trading()));
        QVERIFY(server().waitForRequest(kCas, QStringLiteral("UpdateRecommender")));
        settle();
        expectTip(QStringLiteral("推荐人不存在"));
        settle();
        QCOMPARE(top<ModifyReferenceVC>(), editor);
        QCOMPARE(editor->modifyReferenceView()->ReferenceV()->text(), QStringLiteral("QX999"));
    }

    // The first account answer has no card (flag 0) and every later one has a bound card. The list
    // must reload on return, showing the new card and the verified name.
    void bankRowFollowsABinding()
    {
        QVERIFY(launchLoggedIn());
        // answerOnce serves only the first request; the answer below serves the rest.
        server().answerOnce(kCas, QStringLiteral("GetUserInfo"), ScriptedAnswer::ok(demo::userInfo(0)));
        QJsonObject bound = demo::userInfo(1);
        bound.insert(QStringLiteral("bank_no"), QStringLiteral("6222020200998877665"));
        server().answer(kCas, QStringLiteral("GetUserInfo"), ScriptedAnswer::ok(bound));
        SetTableViewController *list = openSettings();
        // With no card bound the identity row reads "未认证".
        QCOMPARE(rowValue(list, 3), QStringLiteral("未认证"));
        QVERIFY(tapRow(list, 5));
        settle();
        QVERIFY(top<BangDingBankViewController>());

        // The card is bound meanwhile; the list comes back on top.
        rootNavigation()->popToViewController(list, true);
        QVERIFY(server().waitForRequest(kCas, QStringLiteral("GetUserInfo"), 2));
        settle();
        // The new card 6222020200998877665 shows as **** 7665.
        QCOMPARE(rowValue(list, 5), QStringLiteral("**** 7665"));
        QCOMPARE(rowValue(list, 3), QStringLiteral("110****8888张三"));
        // The card screen asks MyBankcard, so its answer is scripted before the tap.
        server().answer(testsupport::kCas, QStringLiteral("MyBankcard"),
                        ScriptedAnswer::ok(QJsonArray{
                            QJsonObject{{QStringLiteral("bank_name"), QStringLiteral("中国工商银行")},
                                        {QStringLiteral("bank_no"), QStringLiteral("7665")}}}));
        QVERIFY(tapRow(list, 5));
        settle();
        QVERIFY(top<MQLXWBViewController>());
        // The card screen loads its cards once, as it opens.
        settle();

        // Back from the card screen asks nothing more.
        QVERIFY(tapBack());
        QCOMPARE(top<SetTableViewController>(), list);
        QVERIFY(tabBarAway());
        // Two account requests in all: the first open and the return after binding.
        QCOMPARE(server().count(kCas, QStringLiteral("GetUserInfo")), 2);
    }
};

// Builds the program's entry for this class. The .moc include is needed because Q_OBJECT is
// declared in a .cpp file.
QELUX_TEST_MAIN(tst_SetTableViewController)
#include "tst_SetTableViewController.moc"
