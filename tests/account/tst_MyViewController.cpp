// The "我" tab: its figures, its menu and the invitation sharing, against the scripted server.
#include "support/DemoRecords.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestImages.h"
#include "support/TestMain.h"
#include "support/TextRuns.h"
#include "support/UiDriver.h"

#include "account/HomeMoneyTableViewCell.h"
#include "account/MoreViewController.h"
#include "account/MyViewController.h"
#include "account/SetTableViewController.h"
#include "app/AppDelegate.h"
#include "app/TabBarView.h"
#include "broker/MessagesViewController.h"
#include "broker/QRCodeViewController.h"
#include "funds/AllMoneyViewController.h"
#include "funds/BangDingBankViewController.h"
#include "funds/MQLXWBViewController.h"
#include "funds/ShyiRecordViewController.h"
#include "funds/YuEZhangViewController.h"
#include "products/MyManageMoneyMattersViewController.h"
#include "products/VoucherViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/shareView.h"

#include "platform/NavigationController.h"
#include "platform/ShareKit.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QLabel>

using testsupport::kCas;
using testsupport::kGetShare;
using testsupport::kMoneyDetail;
using testsupport::runsOf;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

// Drives MyViewController in the running app against scripted server answers. Each test scripts
// the figures, logs in as the demo user, opens tab index 3 and reads labels, cells or the shared
// ShareKit outbox. The helpers return null instead of failing, so every caller must QVERIFY their
// result before using it.
class tst_MyViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    MyViewController *openMe(const QJsonObject &data = demo::meFigures())
    {
        // The answer is scripted before launch because the tab asks for its figures when it first
        // appears. It stays in place, so later requests get the same data unless a one-time answer
        // was queued earlier, as missingIncomeKeepsTheLabel does.
        server().answer(kCas, kMoneyDetail, ScriptedAnswer::ok(data));
        // Index 3 is the fourth tab; a failed login or tab switch yields null here rather than a
        // test failure.
        if (!launchAs(demo::kUser.record()) || !openTab(3))
            return nullptr;
        // Also null when some other screen is on top.
        return top<MyViewController>();
    }

    static HomeMoneyTableViewCell *cellAt(MyViewController *me, int section, int row)
    {
        // Null when that path has no cell or holds a cell of another class. Callers dereference
        // the result directly, so only rows known to use HomeMoneyTableViewCell may be asked for.
        return qobject_cast<HomeMoneyTableViewCell *>(
            me->showTableView()->cellForRowAtIndexPath({section, row}));
    }

    // Opens the share panel with an answer that names this picture.
    MyViewController *openSharePanel(const QString &imgUrl)
    {
        // The share answer must be in place before "邀请" is tapped. Its content "邀请正文" is what the
        // sharing tests later expect as the post text.
        server().answer(kCas, kGetShare,
                        ScriptedAnswer::ok(QJsonObject{
                            {QStringLiteral("title"), QStringLiteral("邀请标题")},
                            {QStringLiteral("content"), QStringLiteral("邀请正文")},
                            {QStringLiteral("img_url"), imgUrl},
                            {QStringLiteral("link"), QStringLiteral("https://qelux.example/i")}}));
        MyViewController *me = openMe();
        // The tap sends the share request; a missing "邀请" control or a failed tap also yields
        // null.
        if (!me || !UiDriver::tap(UiDriver::findByText(QStringLiteral("邀请"))))
            return nullptr;
        settle();
        return me;
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        server().serve(QStringLiteral("/share.png"),
                       ScriptedAnswer::body(testsupport::png(Qt::red, QSize(20, 10)), "image/png"));
        // ShareKit is one shared instance whose outbox outlives each test, so it is emptied here.
        // Otherwise isEmpty() and last() in the sharing tests could see posts from an earlier
        // test.
        platform::ShareKit::shared().clearOutbox();
    }

    // Each row gives count_income and the runs the label must hold: the integer part at size 28,
    // and the point with its decimals at size 20. For example, "1234.56" gives "1234"/28 and
    // ".56"/20. "0" has no point and yields a single run. The JSON number 8.5 splits as "8" and
    // ".5". Markup stays literal text and is split only at the point.
    void incomeFigure_data()
    {
        QTest::addColumn<QJsonValue>("countIncome");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("decimals") << QJsonValue(QStringLiteral("1234.56")) << QStringList{"1234", ".56"}
                                  << QList<int>{28, 20};
        QTest::newRow("zero") << QJsonValue(QStringLiteral("0")) << QStringList{"0"} << QList<int>{28};
        QTest::newRow("a number") << QJsonValue(8.5) << QStringList{"8", ".5"} << QList<int>{28, 20};
        QTest::newRow("markup is text") << QJsonValue(QStringLiteral("<b>1</b>.2"))
                                        << QStringList{"<b>1</b>", ".2"} << QList<int>{28, 20};
    }

    // Only count_income varies, so the balance and income labels must keep the demo figures
    // whatever the income does.
    void incomeFigure()
    {
        QFETCH(QJsonValue, countIncome);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, sizes);
        QJsonObject data = demo::meFigures();
        data.insert(QStringLiteral("count_income"), countIncome);
        MyViewController *me = openMe(data);
        QVERIFY(me);
        // runsOf yields (text, size) pairs for the label's formatted runs.
        const auto runs = runsOf(me->moneyLb());
        // Comparing the counts first keeps at(i) in range for all three lists in the loop.
        QCOMPARE(runs.size(), texts.size());
        for (int i = 0; i < runs.size(); ++i) {
            QCOMPARE(runs.at(i).first, texts.at(i));
            QCOMPARE(runs.at(i).second, sizes.at(i));
        }
        QCOMPARE(me->blanceLBNumLB()->text(), QStringLiteral("50000.00"));
        QCOMPARE(me->shouyiNumLB()->text(), QStringLiteral("12.30"));
    }

    void missingIncomeKeepsTheLabel()
    {
        QJsonObject data = demo::meFigures();
        data.remove(QStringLiteral("count_income"));
        // This one-time answer is queued before openMe adds its standing one, so it serves only
        // the first request. The second request falls through to data, which has no count_income.
        server().answerOnce(kCas, kMoneyDetail, ScriptedAnswer::ok(demo::meFigures()));
        MyViewController *me = openMe(data);
        QVERIFY(me);
        const QString shown = me->moneyLb()->text();
        QVERIFY(shown.contains(QStringLiteral("1234")));
        // Back from a screen: the second answer has no income, the label keeps the first.
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("总资产"))));
        // The total assets load on appearance; their indicator holds touches until they are in.
        settle();
        // Coming back makes the screen ask for its figures again, which produces the second
        // request.
        QVERIFY(tapBack());
        settle();
        // Two requests prove the label stayed because the answer lacked the key, not because no
        // second answer came.
        QCOMPARE(server().count(kCas, kMoneyDetail), 2);
        QCOMPARE(me->moneyLb()->text(), shown);
    }

    // A goods_num or voucher_num of "0", or a missing one, gives an empty row rather than "0个产品"
    // or "0张". Numbers and numeric strings are both read, as voucher_num 2 shows. A card flag of 1
    // or "1" gives 已绑定 in green, and 0 gives 未绑定 in red.
    void rowTexts_data()
    {
        QTest::addColumn<QJsonValue>("goodsNum");
        QTest::addColumn<QJsonValue>("voucherNum");
        QTest::addColumn<QJsonValue>("isTiecard");
        QTest::addColumn<QString>("goodsText");
        QTest::addColumn<QString>("voucherText");
        QTest::addColumn<QString>("bankText");
        QTest::addColumn<QColor>("bankColor");
        // rgb() is what gets compared below, so only this colour's red, green and blue parts must
        // match the cell's.
        const QColor green = QColor::fromHsvF(0.34f, 0.4f, 0.67f);
        QTest::newRow("none held, no card")
            << QJsonValue(QStringLiteral("0")) << QJsonValue(QStringLiteral("0")) << QJsonValue(0)
            << QString() << QString() << QStringLiteral("未绑定") << QColor(Qt::red);
        QTest::newRow("three held, card bound")
            << QJsonValue(QStringLiteral("3")) << QJsonValue(2) << QJsonValue(1) << QStringLiteral("3个产品")
            << QStringLiteral("2张") << QStringLiteral("已绑定") << green;
        QTest::newRow("flag as text")
            << QJsonValue(QStringLiteral("1")) << QJsonValue() << QJsonValue(QStringLiteral("1"))
            << QStringLiteral("1个产品") << QString() << QStringLiteral("已绑定") << green;
    }

    // Section 0 holds total assets, held products and vouchers; section 1 holds the bank card row
    // and a row left empty in every case. The total 100000.00 comes from the demo figures and is
    // the same for every data row.
    void rowTexts()
    {
        QFETCH(QJsonValue, goodsNum);
        QFETCH(QJsonValue, voucherNum);
        QFETCH(QJsonValue, isTiecard);
        QFETCH(QString, goodsText);
        QFETCH(QString, voucherText);
        QFETCH(QString, bankText);
        QFETCH(QColor, bankColor);
        QJsonObject data = demo::meFigures();
        data.insert(QStringLiteral("goods_num"), goodsNum);
        data.insert(QStringLiteral("voucher_num"), voucherNum);
        data.insert(QStringLiteral("is_tiecard"), isTiecard);
        MyViewController *me = openMe(data);
        QVERIFY(me);
        QCOMPARE(cellAt(me, 0, 0)->showLb()->text(), QStringLiteral("100000.00"));
        QCOMPARE(cellAt(me, 0, 1)->showLb()->text(), goodsText);
        QCOMPARE(cellAt(me, 0, 2)->showLb()->text(), voucherText);
        QLabel *bank = cellAt(me, 1, 0)->showLb();
        QCOMPARE(bank->text(), bankText);
        // The label's WindowText palette colour carries the card state, and rgb() drops alpha on
        // both sides.
        QCOMPARE(bank->palette().color(QPalette::WindowText).rgb(), bankColor.rgb());
        QCOMPARE(cellAt(me, 1, 1)->showLb()->text(), QString());
    }

    void refusalKeepsTheRowsEmpty()
    {
        // openMe is not used here: its ok answer would take the place of this refusal.
        server().answer(kCas, kMoneyDetail, ScriptedAnswer::refusal(1, QStringLiteral("请重新登录")));
        QVERIFY(launchAs(demo::kUser.record()));
        QVERIFY(openTab(3));
        testsupport::expectTip(QStringLiteral("请重新登录"));
        auto *me = top<MyViewController>();
        QVERIFY(me);
        // After a refusal no figures are held, and the bank row shows neither 已绑定 nor 未绑定, so an
        // unknown card state is not shown as unbound.
        QVERIFY(me->dataMuDic().isEmpty());
        QCOMPARE(cellAt(me, 1, 0)->showLb()->text(), QString());
    }

    // Scrolling hands cells to other rows: each row shows only its own text and colour.
    void nothingCarriedOverOnReuse()
    {
        QJsonObject data = demo::meFigures();
        // With the flag at 0 the bank row is the only red one, so red anywhere else reveals a
        // reused cell that kept its colour.
        data.insert(QStringLiteral("is_tiecard"), 0);
        MyViewController *me = openMe(data);
        QVERIFY(me);
        platform::TableView *table = me->showTableView();
        // value() yields an empty string for any path not listed, so unlisted rows must show no
        // text as well.
        const QHash<QPair<int, int>, QString> expected{{{0, 0}, QStringLiteral("100000.00")},
                                                       {{0, 1}, QStringLiteral("3个产品")},
                                                       {{0, 2}, QStringLiteral("2张")},
                                                       {{1, 0}, QStringLiteral("未绑定")},
                                                       {{1, 1}, QString()},
                                                       {{2, 0}, QString()},
                                                       {{3, 0}, QString()}};
        // Pass 0 shows the top, pass 1 the bottom and pass 2 the top again, so cells handed to the
        // bottom rows come back to the top rows, and every pass is checked.
        for (int pass = 0; pass < 3; ++pass) {
            table->setContentOffset(pass == 1 ? table->maximumContentOffset()
                                              : table->minimumContentOffset());
            // Lets the table lay out and hand cells to the new rows before visibleCells() is read.
            UiDriver::processEvents();
            for (platform::TableViewCell *visible : table->visibleCells()) {
                auto *cell = qobject_cast<HomeMoneyTableViewCell *>(visible);
                const platform::IndexPath path = table->indexPathForCell(cell);
                QCOMPARE(cell->showLb()->text(), expected.value({path.section, path.row}));
                const bool bankRow = path.section == 1 && path.row == 0;
                // Only the bank row may be red; every other row must be back to the cell's default
                // colour.
                QCOMPARE(cell->showLb()->palette().color(QPalette::WindowText).rgb(),
                         bankRow ? QColor(Qt::red).rgb() : HomeMoneyTableViewCell::defaultShowColor().rgb());
            }
        }
        // The menu is taller than its table, so the passes above did reuse cells.
        QVERIFY(table->maximumContentOffset().y() > 0);
    }

    // Each row gives the control to tap, the card flag, the expected class of the pushed screen
    // and whether the push animates. Titles ending in "Area" are object names, not texts. The bank
    // row picks its screen by the flag (1 and 0 lead to different screens), and 设置 and 更多 push
    // without animation.
    void rowsOpenTheirScreens_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("isTiecard");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("animated");
        QTest::newRow("总资产") << QStringLiteral("总资产") << 1 << "AllMoneyViewController" << true;
        QTest::newRow("我的理财") << QStringLiteral("我的理财") << 1 << "MyManageMoneyMattersViewController"
                                  << true;
        QTest::newRow("代金券") << QStringLiteral("代金券") << 1 << "VoucherViewController" << true;
        QTest::newRow("银行卡 bound") << QStringLiteral("银行卡") << 1 << "MQLXWBViewController" << true;
        QTest::newRow("银行卡 unbound")
            << QStringLiteral("银行卡") << 0 << "BangDingBankViewController" << true;
        QTest::newRow("二维码") << QStringLiteral("二维码") << 1 << "QRCodeViewController" << true;
        QTest::newRow("设置") << QStringLiteral("设置") << 1 << "SetTableViewController" << false;
        QTest::newRow("更多") << QStringLiteral("更多") << 1 << "MoreViewController" << false;
        QTest::newRow("收益记录") << QStringLiteral("incomeRecordsArea") << 1 << "ShyiRecordViewController"
                                  << true;
        QTest::newRow("账户余额") << QStringLiteral("balanceArea") << 1 << "YuEZhangViewController" << true;
    }

    void rowsOpenTheirScreens()
    {
        QFETCH(QString, title);
        QFETCH(int, isTiecard);
        QFETCH(QString, screen);
        QFETCH(bool, animated);
        QJsonObject data = demo::meFigures();
        data.insert(QStringLiteral("is_tiecard"), isTiecard);
        MyViewController *me = openMe(data);
        QVERIFY(me);
        // 设置 and 更多 sit at the end of the menu, so the table is scrolled to its end to bring their
        // cells into view before they are looked up.
        if (title == QStringLiteral("设置") || title == QStringLiteral("更多")) {
            platform::TableView *table = me->showTableView();
            table->setContentOffset(table->maximumContentOffset());
            UiDriver::processEvents();
        }
        QWidget *target =
            title.endsWith(QLatin1String("Area")) ? UiDriver::findByName(title) : UiDriver::findByText(title);
        QVERIFY(UiDriver::tap(target));
        platform::NavigationController *nav = rootNavigation().get();
        // Read right after the tap and before settling, so the push must already have happened
        // when the tap returns.
        QCOMPARE(QString::fromLatin1(nav->topViewController()->metaObject()->className()), screen);
        // Also read before settling: an animated push is still in transition here, while a plain
        // one has already finished.
        QCOMPARE(nav->isTransitioning(), animated);
        settle();
        // The bar slid out of sight before the push.
        QVERIFY(tabBarAway());
    }

    // The statement opened from balanceArea is handed the balance the tab already holds, so
    // accountYStr equals the demo balance 50000.00 before the statement loads anything itself.
    void balanceStatementGetsTheHeldBalance()
    {
        MyViewController *me = openMe();
        QVERIFY(me);
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("balanceArea"))));
        auto *statement = dynamic_cast<YuEZhangViewController *>(top());
        QVERIFY(statement);
        QCOMPARE(statement->accountYStr(), QStringLiteral("50000.00"));
        // The statement loads once it is on screen; let it, before this run ends.
        settle();
    }

    // Each return to the tab clears the held figures and asks again with the user's id, showing
    // the window's progress indicator until the answer comes.
    void everyReturnAsksAgain()
    {
        MyViewController *me = openMe();
        QVERIFY(me);
        // One request so far, from the tab's first appearance.
        QCOMPARE(server().count(kCas, kMoneyDetail), 1);
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("二维码"))));
        // The QR screen's own request ends before its back control is tapped.
        settle();
        QVERIFY(tapBack());
        // Between the request and its answer nothing is held: the bank row is empty.
        QVERIFY(me->dataMuDic().isEmpty());
        // Exactly one request is pending: the one made on return, still unanswered.
        QCOMPARE(testsupport::requestsInFlight(kCas, kMoneyDetail), 1);
        QVERIFY(window()->isProgressVisible());
        settle();
        QCOMPARE(server().count(kCas, kMoneyDetail), 2);
        // The request's form carries the logged-in user's id as userid.
        QCOMPARE(server().requests(kCas, kMoneyDetail).last().form.value(QStringLiteral("userid")),
                 demo::kUser.id);
        QVERIFY(!me->dataMuDic().isEmpty());
    }

    // ---- invitation sharing ----

    // A picture is read from a 200 answer only, within 15 seconds and 5 MB; past any of these the invitation
    // goes without it, once the bound is reached.
    void pictureOutsideItsBoundsIsLeftOut_data()
    {
        QTest::addColumn<int>("statusCode");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("delayMs");
        QTest::newRow("status 203") << 203 << qint64(0) << qint64(0);
        QTest::newRow("over 5 MB") << 200 << qint64(5 * 1024 * 1024 + 1) << qint64(0);
        QTest::newRow("after 20 seconds") << 200 << qint64(0) << qint64(20000);
    }

    void pictureOutsideItsBoundsIsLeftOut()
    {
        QFETCH(int, statusCode);
        QFETCH(qint64, bytes);
        QFETCH(qint64, delayMs);
        // A picture that decodes, whatever follows its end.
        QByteArray body = testsupport::png(Qt::red, QSize(20, 10));
        // Zero bytes are appended after the PNG up to the row's size; with bytes at 0 the PNG is
        // left as it is.
        if (bytes > body.size())
            body.append(QByteArray(bytes - body.size(), '\0'));
        ScriptedAnswer picture = ScriptedAnswer::body(body, "image/png", statusCode);
        // Holds this answer back by delayMs.
        if (delayMs > 0)
            picture = picture.after(delayMs);
        server().serve(QStringLiteral("/bounded.png"), picture);
        // The share answer names the served picture by its full server URL.
        MyViewController *me = openSharePanel(server().url(QStringLiteral("/bounded.png")).toString());
        QVERIFY(me);
        UiDriver::screenshot(QStringLiteral("screenshots/me-share-panel.png"));
        // The test expects the post from this button on "wxtimeline".
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("shareButton2"))));
        // Waits until the picture has been asked for, so the checks below start with its download
        // under way.
        QVERIFY(UiDriver::waitFor(
            [this] { return !server().requestsTo(QStringLiteral("/bounded.png")).isEmpty(); }));
        if (delayMs > 0) {
            // The indicator holds the panel while the picture is on its way.
            UiDriver::advance(100);
            // 100 ms into the 20-second delay, the indicator must already be up.
            QVERIFY(UiDriver::isShown(UiDriver::findByName(QStringLiteral("progressIndicator"))));
        }
        // Advances at most 30 one-second steps, enough to pass both the 15-second bound and the
        // 20-second delay, and stops as soon as a post is in the outbox.
        for (int i = 0; i < 30 && platform::ShareKit::shared().outbox().isEmpty(); ++i) {
            UiDriver::advance(1000);
            UiDriver::processEvents();
        }
        QVERIFY(UiDriver::waitFor([] { return !platform::ShareKit::shared().outbox().isEmpty(); }));
        UiDriver::advance(10);
        const platform::SharePost post = platform::ShareKit::shared().outbox().last();
        QCOMPARE(post.platform, QStringLiteral("wxtimeline"));
        QCOMPARE(post.text, QStringLiteral("邀请正文"));
        // A null image means the post went with its text but without the picture.
        QVERIFY(post.image.isNull());
        testsupport::expectTip(QStringLiteral("分享成功！"));
        // The panel closed after sharing: its dimming view is gone and the indicator is hidden.
        QVERIFY(!me->backImageView());
        QVERIFY(!UiDriver::isShown(UiDriver::findByName(QStringLiteral("progressIndicator"))));
    }

    // A share that ends with another code posts nothing and raises no alert. The dimming, the open
    // panel and the hidden tab bar all stay in place.
    void anotherCodeLeavesThePanel()
    {
        MyViewController *me = openSharePanel(QString());
        QVERIFY(me);
        // A kit without QQ credentials answers with another code.
        platform::ShareKit &kit = platform::ShareKit::shared();
        // Kept so the QQ id can be put back after empty credentials have made the kit answer with
        // another code.
        const QString qqId = kit.qqAppId();
        kit.setQQWithAppId(QString(), QString(), QString());
        // Called directly with "1" instead of through a tap on the panel.
        me->shareButton(QStringLiteral("1"));
        UiDriver::advance(0);
        UiDriver::processEvents();
        kit.setQQWithAppId(qqId, QStringLiteral("key"), QString());
        QVERIFY(kit.outbox().isEmpty());
        QVERIFY(!UiDriver::alert());
        QVERIFY(me->backImageView());
        // The open panel sits 120 points above the bottom of the 568-point screen, so its top is
        // at 448; closed, its top is at 568, as dimmingTapClosesThePanel checks.
        QCOMPARE(platform::frame(me->shareview()).top(), 568.0 - 120);
        QVERIFY(tabBarAway());
    }

    // The SMS button pushes the promotion screen over the open panel. Coming back finds the panel
    // and the dimming still shown and the tab bar still away.
    void smsOpensThePromotionOverThePanel()
    {
        MyViewController *me = openSharePanel(QString());
        QVERIFY(me);
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("shareButton3"))));
        QVERIFY(top<MessagesViewController>());
        QVERIFY(tabBarAway());
        // The promotion's own request ends before its back control is tapped.
        settle();
        QVERIFY(tapBack());
        // Back lands on the same tab controller, not a new one.
        QCOMPARE(top<MyViewController>(), me);
        QVERIFY(UiDriver::isShown(me->shareview()));
        QVERIFY(me->backImageView());
        QVERIFY(tabBarAway());
    }

    // A tap on the dimming closes the panel, brings the tab bar back and sends no second share
    // request.
    void dimmingTapClosesThePanel()
    {
        MyViewController *me = openSharePanel(QString());
        QVERIFY(me);
        // The dimming covers "邀请": a tap there closes the panel and asks for no second one.
        QVERIFY(!UiDriver::tap(UiDriver::findByName(QStringLiteral("inviteButton"))));
        // At once, without animation.
        QVERIFY(tabBarShown());
        // Closed, the panel's top is at 568, the screen's lower edge.
        QCOMPARE(platform::frame(me->shareview()).top(), 568.0);
        // The dimming view is removed only after events have been processed.
        UiDriver::processEvents();
        QVERIFY(!me->backImageView());
        testsupport::expectNothingSent(kCas, kGetShare);
        // The count stays at 1: the only share request is the one that opened the panel.
        QCOMPARE(server().count(kCas, kGetShare), 1);
    }
};

// Entry point for this test class; the .moc include after it is needed because Q_OBJECT is
// declared in this .cpp file.
QELUX_TEST_MAIN(tst_MyViewController)
#include "tst_MyViewController.moc"
