// The client list driven as a broker would: the invite button of each state, invitations and paging.
#include "BrokerTesting.h"

#include "support/DeviceRows.h"
#include "support/TestMain.h"

#include "broker/MyClientsCell.h"
#include "broker/MyClientsViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/ScrollViewRefresh.h"

#include "platform/View.h"

#include <QLabel>

using namespace brokertesting;

namespace {

// Both actions are scripted on the fake server under kCas: kAction serves the client list and
// kInvitation serves the invite.
const QString kAction = QStringLiteral("GetClientList");
const QString kInvitation = QStringLiteral("Invitation");

// Builds one GetClientList record. For example, index 5 gives userid "3005", username "客户5" and
// phone "13900000005", with the index zero-padded to four digits. ecoman and invitation are stored
// as given, so a test can pass strings, numbers or null; an undefined QJsonValue leaves the key
// out. A card of "0" marks a client without a card.
QJsonObject client(int index, const QJsonValue &ecoman = QStringLiteral("0"),
                   const QJsonValue &invitation = QStringLiteral("0"),
                   const QString &card = QStringLiteral("1"))
{
    QJsonObject record{
        {QStringLiteral("userid"), QString::number(3000 + index)},
        {QStringLiteral("username"), QStringLiteral("客户%1").arg(index)},
        {QStringLiteral("phone"), QStringLiteral("1390000%1").arg(index, 4, 10, QLatin1Char('0'))},
        {QStringLiteral("ctime"), QStringLiteral("2015-06-01")},
        {QStringLiteral("is_tiecard"), card}};
    if (!ecoman.isUndefined())
        record.insert(QStringLiteral("is_ecoman"), ecoman);
    if (!invitation.isUndefined())
        record.insert(QStringLiteral("is_invitaiton"), invitation);
    return record;
}

// Wraps the rows in page(), which carries the current and total page numbers, and serves them as a
// successful answer.
ScriptedAnswer clientsPage(int current, int total, const QJsonArray &rows)
{
    return ScriptedAnswer::ok(page(current, total, rows));
}

} // namespace

class tst_MyClientsViewController : public BrokerTest
{
    Q_OBJECT

    MyClientsViewController *openList()
    {
        return openBrokerList<MyClientsViewController>(QStringLiteral(" 我的客户"));
    }

    MyClientsCell *cellAt(MyClientsViewController *list, int row)
    {
        // dynamic_cast yields null when the row holds a different cell type, such as the
        // placeholder row of an empty list.
        return dynamic_cast<MyClientsCell *>(list->showTableView()->cellForRowAtIndexPath({0, row}));
    }

private Q_SLOTS:
    // Each row gives is_ecoman, is_invitaiton, the button title and whether a tap sends an
    // invitation. A broker flag of "1" or 2 shows "已加入" whatever the state. "0" and 0 invite
    // alike. State 1 shows "已邀请", 2 and 3 show "审核中", and 4 or any other value shows "未通过". A
    // blank or absent flag, or a blank or null state, shows "已邀请" and sends nothing.
    void inviteButtonFollowsTheClientsState_data()
    {
        QTest::addColumn<QJsonValue>("ecoman");
        QTest::addColumn<QJsonValue>("invitation");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("invites");
        // Undefined, unlike Null, makes client() leave the key out of the record.
        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("broker") << QJsonValue(QStringLiteral("1")) << QJsonValue(QStringLiteral("0"))
                                << QStringLiteral("已加入") << false;
        QTest::newRow("broker, any state")
            << QJsonValue(2) << QJsonValue(QStringLiteral("3")) << QStringLiteral("已加入") << false;
        QTest::newRow("not invited") << QJsonValue(QStringLiteral("0")) << QJsonValue(QStringLiteral("0"))
                                     << QStringLiteral("邀请") << true;
        QTest::newRow("not invited, numbers")
            << QJsonValue(0) << QJsonValue(0) << QStringLiteral("邀请") << true;
        QTest::newRow("invited") << QJsonValue(QStringLiteral("0")) << QJsonValue(QStringLiteral("1"))
                                 << QStringLiteral("已邀请") << false;
        QTest::newRow("applied") << QJsonValue(QStringLiteral("0")) << QJsonValue(QStringLiteral("2"))
                                 << QStringLiteral("审核中") << false;
        QTest::newRow("under review") << QJsonValue(QStringLiteral("0")) << QJsonValue(QStringLiteral("3"))
                                      << QStringLiteral("审核中") << false;
        QTest::newRow("not passed") << QJsonValue(QStringLiteral("0")) << QJsonValue(QStringLiteral("4"))
                                    << QStringLiteral("未通过") << false;
        QTest::newRow("any other") << QJsonValue(QStringLiteral("0")) << QJsonValue(QStringLiteral("9"))
                                   << QStringLiteral("未通过") << false;
        QTest::newRow("broker flag blank")
            << QJsonValue(QStringLiteral("")) << QJsonValue(QStringLiteral("0")) << QStringLiteral("已邀请")
            << false;
        QTest::newRow("broker flag absent")
            << absent << QJsonValue(QStringLiteral("0")) << QStringLiteral("已邀请") << false;
        QTest::newRow("state blank") << QJsonValue(QStringLiteral("0")) << QJsonValue(QStringLiteral(" "))
                                     << QStringLiteral("已邀请") << false;
        QTest::newRow("state null") << QJsonValue(QStringLiteral("0")) << QJsonValue(QJsonValue::Null)
                                    << QStringLiteral("已邀请") << false;
    }

    void inviteButtonFollowsTheClientsState()
    {
        QFETCH(QJsonValue, ecoman);
        QFETCH(QJsonValue, invitation);
        QFETCH(QString, title);
        QFETCH(bool, invites);
        // The row's cell showed an inviting client before: every fill sets the button again.
        server().answerOnce(kCas, kAction, clientsPage(1, 1, QJsonArray{client(0)}));
        server().answer(kCas, kAction, clientsPage(1, 1, QJsonArray{client(1, ecoman, invitation)}));
        MyClientsViewController *list = openList();
        QVERIFY(list);
        QCOMPARE(cellAt(list, 0)->agentInviteBtn()->text(), QStringLiteral("邀请"));
        UiDriver::pullDown(list->showTableView());
        settle();
        // The list has come to rest, so the next touch is a tap.
        UiDriver::advance(1000);
        MyClientsCell *cell = cellAt(list, 0);
        QVERIFY(cell);
        QCOMPARE(cell->nameLabel()->text(), QStringLiteral("客户1"));
        QCOMPARE(cell->agentInviteBtn()->text(), title);
        // UiDriver::tap's result must equal invites, so only the inviting rows take the tap.
        QVERIFY(UiDriver::tap(cell->agentInviteBtn()) == invites);
        if (invites) {
            // "3001" is client 1's userid, as built by client(1).
            QVERIFY(server().waitForRequest(kCas, kInvitation));
            const RecordedRequest sent = server().requests(kCas, kInvitation).last();
            QCOMPARE(sent.form.value(QStringLiteral("userid")), demo::kBroker.id);
            QCOMPARE(sent.form.value(QStringLiteral("to_userid")), QStringLiteral("3001"));
        } else {
            // In the other rows, no Invitation request and no alert may follow the tap.
            testsupport::expectNothingSent(kCas, kInvitation);
            QVERIFY(!UiDriver::alert());
        }
    }

    void clientWithoutCardIsNotInvited()
    {
        // Card "0" makes client 0 cardless: the tap is taken, but only the tip appears and nothing
        // is sent.
        server().answer(
            kCas, kAction,
            clientsPage(
                1, 1, QJsonArray{client(0, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"))}));
        MyClientsViewController *list = openList();
        QVERIFY(list);
        QVERIFY(UiDriver::tap(cellAt(list, 0)->agentInviteBtn()));
        testsupport::expectNothingSent(kCas, kInvitation);
        testsupport::expectTip(QStringLiteral("该用户未绑卡，无法邀请加入经纪人"));
    }

    void invitationTurnsTheClientsRowEvenAfterTheRowsMoved()
    {
        // The first load lists clients 0, 1, 2 and later loads list 2, 1, 0. The invitation's
        // answer is held for 2000 ms, so the list reloads while it is pending and client 0 moves
        // from row 0 to row 2. The answer must then mark the row holding userid 3000, not row 0.
        server().answerOnce(kCas, kAction, clientsPage(1, 1, QJsonArray{client(0), client(1), client(2)}));
        server().answer(kCas, kAction, clientsPage(1, 1, QJsonArray{client(2), client(1), client(0)}));
        server().answer(kCas, kInvitation, ScriptedAnswer::ok(QJsonArray()).after(2000));
        MyClientsViewController *list = openList();
        QVERIFY(list);
        UiDriver::screenshot(QStringLiteral("screenshots/broker-clients.png"));
        QVERIFY(UiDriver::tap(cellAt(list, 0)->agentInviteBtn()));
        QVERIFY(server().waitForRequest(kCas, kInvitation));
        // The progress indicator covers the list meanwhile, so the reload comes from code here.
        list->getClientList();
        // The count of 2 covers the opening load and this reload.
        QVERIFY(server().waitForRequest(kCas, kAction, 2));
        UiDriver::advance(10);
        // Waits until the reversed list, headed by userid "3002", is in place before the held
        // answer comes back.
        UiDriver::waitFor(
            [list] { return list->clientDataArray().first().toObject().value("userid") == "3002"; });
        // advance(2000) runs out the invitation's delay, so its answer now arrives.
        UiDriver::advance(2000);
        settle();
        testsupport::expectTip(QStringLiteral("邀请成功!"));
        QCOMPARE(cellAt(list, 2)->nameLabel()->text(), QStringLiteral("客户0"));
        QCOMPARE(cellAt(list, 2)->agentInviteBtn()->text(), QStringLiteral("已邀请"));
        // The "已邀请" button no longer takes a tap, and row 0, now client 2, still shows "邀请".
        QVERIFY(!UiDriver::tap(cellAt(list, 2)->agentInviteBtn()));
        QCOMPARE(cellAt(list, 0)->agentInviteBtn()->text(), QStringLiteral("邀请"));
    }

    void aPullDownShowsTheServersWordOnAnInvitation()
    {
        // The list answer keeps client 0 uninvited, so a later reload contradicts the accepted
        // invitation.
        server().answer(kCas, kAction, clientsPage(1, 1, QJsonArray{client(0)}));
        server().answer(kCas, kInvitation, ScriptedAnswer::ok(QJsonArray()));
        MyClientsViewController *list = openList();
        QVERIFY(list);
        QVERIFY(tapAndSettle(cellAt(list, 0)->agentInviteBtn()));
        testsupport::expectTip(QStringLiteral("邀请成功!"));
        QCOMPARE(cellAt(list, 0)->agentInviteBtn()->text(), QStringLiteral("已邀请"));
        // The server has not taken the invitation after all.
        testsupport::UiDriver::pullDown(list->showTableView());
        settle();
        // The pull-down replaces the local "已邀请" with the state from the server.
        QCOMPARE(cellAt(list, 0)->agentInviteBtn()->text(), QStringLiteral("邀请"));
    }

    void refusedInvitationLeavesTheRow()
    {
        server().answer(kCas, kAction, clientsPage(1, 1, QJsonArray{client(0)}));
        // Refusal with status 2: the tip shows the server's message, and the row keeps "邀请".
        server().answer(kCas, kInvitation, ScriptedAnswer::refusal(2, QStringLiteral("该用户不是您的客户")));
        MyClientsViewController *list = openList();
        QVERIFY(list);
        QVERIFY(tapAndSettle(cellAt(list, 0)->agentInviteBtn()));
        testsupport::expectTip(QStringLiteral("该用户不是您的客户"));
        QCOMPARE(cellAt(list, 0)->agentInviteBtn()->text(), QStringLiteral("邀请"));
    }

    void pullUpAsksTheNextPageAndNothingOnTheLast()
    {
        // Page 1 of 2 holds 20 clients and page 2 holds 2, so the list should end at 22 rows.
        QJsonArray first;
        for (int i = 0; i < 20; ++i)
            first.append(client(i));
        server().answerOnce(kCas, kAction, clientsPage(1, 2, first));
        server().answer(kCas, kAction, clientsPage(2, 2, QJsonArray{client(20), client(21)}));
        MyClientsViewController *list = openList();
        QVERIFY(list);
        UiDriver::pullUp(list->showTableView());
        settle();
        // The "p" form field carries the page number asked for.
        QCOMPARE(server().requests(kCas, kAction).last().form.value(QStringLiteral("p")),
                 QStringLiteral("2"));
        QCOMPARE(list->clientDataArray().size(), 22);
        UiDriver::pullUp(list->showTableView());
        // A pull-up on the last page must not send a request.
        testsupport::expectNothingSent(kCas, kAction);
        UiDriver::advance(1000);
        // The footer keeps its own text: this list says nothing of its end.
        QCOMPARE(footerRefreshingText(list->showTableView()), QVRefreshFooterView::kLoadingText);
        QVERIFY(!isFooterRefreshing(list->showTableView()));
    }

    void refusedPageOffersCancelAndConfirm()
    {
        // A refused list load brings up an alert titled "温馨提示" with the server's message and the
        // buttons "取消" and "确定".
        server().answer(kCas, kAction, ScriptedAnswer::refusal(1, QStringLiteral("您还不是经纪人")));
        QVERIFY(openList());
        QCOMPARE(UiDriver::alertTitle(), QStringLiteral("温馨提示"));
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("您还不是经纪人"));
        QCOMPARE(UiDriver::alertButtons(), (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("取消")));
    }

    // A registration time with its time of day shows whole, the date over the time, inside its column and
    // clear of the phone number beside it.
    void registrationTimeShowsWholeInItsColumn_data()
    {
        // One data row per screen size. The test passes the row's size to useDevice before opening
        // the list.
        testsupport::addDeviceRows(
            {QStringLiteral("320x480"), QStringLiteral("375x667"), QStringLiteral("414x736")});
    }
    void registrationTimeShowsWholeInItsColumn()
    {
        QFETCH(QString, device);
        QVERIFY(useDevice(device));
        QJsonObject record = client(1);
        // Client 1's ctime gains a time of day, while client 2 keeps the date-only ctime from
        // client().
        record.insert(QStringLiteral("ctime"), QStringLiteral("2015-06-01 10:00:00"));
        server().answer(kCas, kAction, clientsPage(1, 1, {record, client(2)}));
        MyClientsViewController *list = openList();
        QVERIFY(list);
        MyClientsCell *cell = cellAt(list, 0);
        QVERIFY(cell);
        // drawnText returns the text as laid out, with line breaks, and its bounding box in label
        // coordinates. The "\n" shows that the time wraps under the date.
        const UiDriver::DrawnText time = UiDriver::drawnText(cell->hierarchyLabel());
        QCOMPARE(time.text, QStringLiteral("2015-06-01\n10:00:00"));
        // A box within 0 and the label's width means nothing is clipped. On failure, the message
        // prints the box's left and right edges.
        QVERIFY2(time.box.left() >= 0 && time.box.right() <= cell->hierarchyLabel()->width(),
                 qPrintable(QStringLiteral("%1..%2").arg(time.box.left()).arg(time.box.right())));
        const UiDriver::DrawnText phone = UiDriver::drawnText(cell->phoneLabel());
        // Each box is shifted by its label's origin in the cell, so both edges are compared in
        // cell coordinates. For example, a phone label at x 100 whose text ends at 90 gives 190,
        // and the time must start to the right of that.
        const double phoneRight = cell->phoneLabel()->mapTo(cell, QPoint(0, 0)).x() + phone.box.right();
        const double timeLeft = cell->hierarchyLabel()->mapTo(cell, QPoint(0, 0)).x() + time.box.left();
        QVERIFY2(phoneRight < timeLeft,
                 qPrintable(QStringLiteral("%1 over %2").arg(phoneRight).arg(timeLeft)));
        // A date alone stays one line.
        QCOMPARE(UiDriver::drawnText(cellAt(list, 1)->hierarchyLabel()).text, QStringLiteral("2015-06-01"));
        shot(QStringLiteral("broker/clients-registration-time"));
    }

    void noClientsShowOneRow()
    {
        // An empty page still yields one placeholder row, 44 high, with the message.
        server().answer(kCas, kAction, clientsPage(1, 1, QJsonArray()));
        MyClientsViewController *list = openList();
        QVERIFY(list);
        QCOMPARE(list->showTableView()->numberOfRowsInSection(0), 1);
        QCOMPARE(list->showTableView()->cellForRowAtIndexPath({0, 0})->textLabel()->text(),
                 QStringLiteral("您暂时还没有客户列表喽"));
        QCOMPARE(list->showTableView()->rectForRowAtIndexPath({0, 0}).height(), 44.0);
    }
};

QELUX_TEST_MAIN(tst_MyClientsViewController)
#include "tst_MyClientsViewController.moc"
