// The information pages: about, messages, help centre, contract and loan agreement.
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/info/AboutUsViewController.h"
#include "account/info/AboutViewController.h"
#include "account/info/AgentWebViewController.h"
#include "account/info/DelegateViewController.h"
#include "account/info/HelpCenterViewController.h"
#include "account/info/MessageViewController.h"
#include "app/AppDelegate.h"
#include "ui/common/BaseViewController.h"

#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"
#include "platform/WebView.h"
#include "platform/Window.h"

#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

using testsupport::kCas;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

// An opener of the message list that counts the refreshes of its unread mark.
class MessageOpener final : public BaseViewController
{
    Q_OBJECT
public:
    // Counts the calls. The message slots expect exactly one after leaving the list, and none
    // while a page opened from the list is on top.
    void UpdataPoint() { ++updates; }
    int updates = 0;
};

namespace {

// Builds a run of numbered paragraphs so that a text's length, and with it its measured height,
// grows with the count: longText("a", 2) gives two paragraph elements reading "a 0" and "a 1".
QString longText(const QString &word, int paragraphs)
{
    QString html;
    for (int i = 0; i < paragraphs; ++i)
        html += QStringLiteral("<p>%1 %2</p>").arg(word).arg(i);
    return html;
}

} // namespace

// Screen tests for the information pages, each run after init has launched the application as the
// demo user. Screens are pushed directly through open instead of through the taps that reach them,
// and the server is scripted in each slot before the screen asks it.
class tst_InfoPages : public testsupport::ScreenTest
{
    Q_OBJECT

    // Pushes the screen over a screen without the tab bar, as its openers do.
    template<class T> T *open(std::shared_ptr<T> screen, std::shared_ptr<platform::ViewController> below = {})
    {
        // Hides the tab bar first, then pushes the screen below without animation: the opener if
        // one is given, or a plain BaseViewController when none is.
        app()->tabBarAnimateHide();
        rootNavigation()->pushViewController(below ? below : std::make_shared<BaseViewController>(), false);
        pushKeepingTabBar(screen);
        // Null when the pushed screen did not end up on top, which the callers' QVERIFY catches.
        return top<T>();
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        // Every slot starts logged in as the demo user; messageTitlesEndBeforeTheDay launches
        // again after changing the device size.
        QVERIFY(launchAs(demo::kUser.record()));
    }

    // ---- about ----

    void aboutTextsAreMeasuredOnceEach()
    {
        // Texts of 12, 3 and 6 paragraphs for the introduction, vision and management fields give
        // the three heights the strict order checked after the wait.
        server().answer(testsupport::kSystem, QStringLiteral("GetAgreement"),
                        ScriptedAnswer::ok(QJsonArray{
                            QJsonObject{{QStringLiteral("platform_introduce"), longText("平台", 12)},
                                        {QStringLiteral("our_vision"), longText("愿景", 3)},
                                        {QStringLiteral("management_idea"), longText("经营", 6)}}}));
        AboutViewController *about = open(std::make_shared<AboutViewController>());
        QVERIFY(about);
        settle();
        QCOMPARE(server()
                     .requests(testsupport::kSystem, QStringLiteral("GetAgreement"))
                     .last()
                     .form.value(QStringLiteral("type")),
                 QStringLiteral("1"));
        QVERIFY(about->tableview());
        // The heights are polled for up to 30 seconds until all three are non-zero.
        QVERIFY(UiDriver::waitFor(
            [about] { return about->showHeight() > 0 && about->willHeight() > 0 && about->ideaHeight() > 0; },
            30000));
        QVERIFY(about->showHeight() > about->ideaHeight());
        QVERIFY(about->ideaHeight() > about->willHeight());
        // Each row is its text's height plus the caption.
        platform::TableView *table = about->tableview();
        // The row at {1, 0} is expected to be the vision text's row: its measured height plus 40
        // for the caption. A measured 120 gives a row 160 high.
        QCOMPARE(table->rectForRowAtIndexPath({1, 0}).height(), about->willHeight() + 40);
        // Scroll through and back: no section is loaded or measured again.
        const int reloads = about->measuredReloads();
        QVERIFY(reloads <= 3);
        table->setContentOffset(table->maximumContentOffset());
        UiDriver::processEvents();
        table->setContentOffset(table->minimumContentOffset());
        UiDriver::processEvents();
        // The condition is never true, so this only waits 300 ms and lets any reload queued by the
        // scrolling run before the count is compared.
        UiDriver::waitFor([] { return false; }, 300);
        QCOMPARE(about->measuredReloads(), reloads);
        // Each web view may run the height script at most once; scrolling it out of view and back
        // must not measure it again.
        for (QWidget *web : about->view()->findChildren<platform::WebView *>()) {
            const QStringList scripts = static_cast<platform::WebView *>(web)->evaluatedScripts();
            QVERIFY(scripts.count(AboutViewController::heightScript()) <= 1);
        }
    }

    // ---- messages ----

    void messageDates_data()
    {
        // A timestamp shows only its day part, a text that is not a time is shown unchanged, and a
        // missing one gives an empty string.
        QTest::addColumn<QString>("ctime");
        QTest::addColumn<QString>("shown");
        QTest::newRow("afternoon") << QStringLiteral("2016-03-05 14:20:00") << QStringLiteral("2016-03-05");
        QTest::newRow("just before midnight")
            << QStringLiteral("2016-03-05 23:59:59") << QStringLiteral("2016-03-05");
        QTest::newRow("not a time") << QStringLiteral("昨天") << QStringLiteral("昨天");
        QTest::newRow("missing") << QString() << QString();
    }

    void messageDates()
    {
        QFETCH(QString, ctime);
        QFETCH(QString, shown);
        QCOMPARE(MessageViewController::dateText(ctime), shown);
    }

    void messagePageShowsTheListsText()
    {
        // The list carries its own content while the content call answers with a different text;
        // the page must show the list's text, so the second answer goes unused.
        server().answer(kCas, QStringLiteral("GetNewsList"),
                        ScriptedAnswer::ok(QJsonArray{
                            QJsonObject{{QStringLiteral("news_id"), QStringLiteral("7")},
                                        {QStringLiteral("news_title"), QStringLiteral("系统通知")},
                                        {QStringLiteral("news_content"), QStringLiteral("<p>列表正文</p>")},
                                        {QStringLiteral("ctime"), QStringLiteral("2016-03-05 14:20:00")}}}));
        server().answer(kCas, QStringLiteral("GetNewsContent"),
                        ScriptedAnswer::ok(QJsonArray{QJsonObject{
                            {QStringLiteral("news_content"), QStringLiteral("<p>别的正文</p>")}}}));
        auto opener = std::make_shared<MessageOpener>();
        auto list = std::make_shared<MessageViewController>();
        // The opener is the list's target, so its count shows when the list hands control back.
        list->setTarget(opener);
        QVERIFY(open(list, opener));
        settle();
        // The list request names the logged-in user.
        QCOMPARE(server().requests(kCas, QStringLiteral("GetNewsList")).last().form.value("userid"),
                 demo::kUser.id);
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("messageDate"))),
                 QStringLiteral("2016-03-05"));
        // The tap goes to the row holding the title label, not to the label itself.
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("系统通知"))->parentWidget()));
        QCOMPARE(server().requests(kCas, QStringLiteral("GetNewsContent")).last().form.value("news_id"),
                 QStringLiteral("7"));
        auto *page = top<AboutUsViewController>();
        QVERIFY(page);
        QCOMPARE(page->titleStr(), QStringLiteral("系统通知"));
        // urlStr receives the content markup itself, not an address.
        QCOMPARE(page->urlStr(), QStringLiteral("<p>列表正文</p>"));
        QVERIFY(tapBack());
        QCOMPARE(top<MessageViewController>(), list.get());
        // Returning from the page to the list does not refresh the opener; only leaving the list
        // does, once, and the bar shows again over the opener.
        QCOMPARE(opener->updates, 0);
        QVERIFY(tapBack());
        QCOMPARE(opener->updates, 1);
        QCOMPARE(top<MessageOpener>(), opener.get());
        QVERIFY(tabBarShown());
    }

    // A title is the server's text, not markup: the page's bar reads it as the list's row does.
    void aTitleWithMarkupReadsAsSent_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("bold tag") << QStringLiteral("<b>重要</b>通知");
        QTest::newRow("entity beside a tag") << QStringLiteral("存&amp;取<i>说明</i>");
    }

    // The same markup must read unchanged in the list's row and in the page's navigation title,
    // entity and tags included.
    void aTitleWithMarkupReadsAsSent()
    {
        QFETCH(QString, title);
        server().answer(kCas, QStringLiteral("GetNewsList"),
                        ScriptedAnswer::ok(QJsonArray{
                            QJsonObject{{QStringLiteral("news_id"), QStringLiteral("8")},
                                        {QStringLiteral("news_title"), title},
                                        {QStringLiteral("news_content"), QStringLiteral("<p>正文</p>")},
                                        {QStringLiteral("ctime"), QStringLiteral("2016-03-05 14:20:00")}}}));
        server().answer(kCas, QStringLiteral("GetNewsContent"), ScriptedAnswer::ok(QJsonArray{}));
        auto list = std::make_shared<MessageViewController>();
        QVERIFY(open(list));
        settle();
        QWidget *row = UiDriver::findByName(QStringLiteral("messageTitle"), list->view());
        QVERIFY(row);
        QCOMPARE(UiDriver::shownText(row), title);
        QVERIFY(tapAndSettle(row->parentWidget()));
        auto *page = top<AboutUsViewController>();
        QVERIFY(page);
        QCOMPARE(UiDriver::shownText(UiDriver::findByName(QStringLiteral("navTitle"), page->view())), title);
    }

    // A title shows on one line and ends in "…" before the day: one too long for the row, and one with a
    // line break, whose second line is left out.
    void messageTitlesEndBeforeTheDay_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        // Each title is tried on three screen sizes. The long title's visible text depends on the
        // width, so its expected text is left empty and only the one-line rule with the closing
        // ellipsis is checked; the line-break title always shows its first line plus the ellipsis.
        for (const char *device : {"320x480", "375x667", "414x736"}) {
            QTest::addRow("long, %s", device)
                << QString::fromLatin1(device)
                << QStringLiteral("关于平台系统升级维护期间暂停充值提现服务的重要通知") << QString();
            QTest::addRow("line break, %s", device)
                << QString::fromLatin1(device) << QStringLiteral("春节到账说明\n请提前安排资金")
                << QStringLiteral("春节到账说明…");
        }
    }
    void messageTitlesEndBeforeTheDay()
    {
        QFETCH(QString, device);
        QFETCH(QString, title);
        QFETCH(QString, shown);
        // The device is set first and the application launched again, replacing the launch made in
        // init, so the list is laid out at that size.
        QVERIFY(useDevice(device));
        QVERIFY(launchAs(demo::kUser.record()));
        server().answer(kCas, QStringLiteral("GetNewsList"),
                        ScriptedAnswer::ok(QJsonArray{
                            QJsonObject{{QStringLiteral("news_id"), QStringLiteral("8")},
                                        {QStringLiteral("news_title"), title},
                                        {QStringLiteral("news_content"), QStringLiteral("<p>正文</p>")},
                                        {QStringLiteral("ctime"), QStringLiteral("2016-03-05 14:20:00")}}}));
        auto list = std::make_shared<MessageViewController>();
        QVERIFY(open(list));
        settle();
        QWidget *titleLabel = UiDriver::findByName(QStringLiteral("messageTitle"), list->view());
        QWidget *dateLabel = UiDriver::findByName(QStringLiteral("messageDate"), list->view());
        QVERIFY(titleLabel && dateLabel);
        const UiDriver::DrawnText drawn = UiDriver::drawnText(titleLabel);
        // 0x2026 is the ellipsis character; the drawn text must be a single line ending in it.
        QVERIFY2(!drawn.text.contains(QLatin1Char('\n')) && drawn.text.endsWith(QChar(0x2026)),
                 qPrintable(drawn.text));
        if (!shown.isEmpty())
            QCOMPARE(drawn.text, shown);
        const UiDriver::DrawnText date = UiDriver::drawnText(dateLabel);
        QCOMPARE(date.text, QStringLiteral("2016-03-05"));
        // Both edges are put in the list view's coordinates: the label's origin plus where its
        // text is drawn inside it. A title ending at 250 beside a date starting at 260 passes; one
        // running to 265 fails.
        const double titleRight = titleLabel->mapTo(list->view(), QPoint(0, 0)).x() + drawn.box.right();
        const double dateLeft = dateLabel->mapTo(list->view(), QPoint(0, 0)).x() + date.box.left();
        QVERIFY2(titleRight < dateLeft,
                 qPrintable(QStringLiteral("%1 over %2").arg(titleRight).arg(dateLeft)));
    }

    void leavingWithoutOpeningRefreshesToo()
    {
        // An empty list: the opener is still refreshed once when the list is left with nothing
        // opened.
        server().answer(kCas, QStringLiteral("GetNewsList"), ScriptedAnswer::ok(QJsonArray()));
        auto opener = std::make_shared<MessageOpener>();
        auto list = std::make_shared<MessageViewController>();
        list->setTarget(opener);
        QVERIFY(open(list, opener));
        settle();
        QCOMPARE(list->tableView()->numberOfRowsInSection(0), 0);
        QVERIFY(tapBack());
        QCOMPARE(opener->updates, 1);
    }

    void refusedMessageDoesNotOpen()
    {
        server().answer(kCas, QStringLiteral("GetNewsList"),
                        ScriptedAnswer::ok(QJsonArray{
                            QJsonObject{{QStringLiteral("news_id"), QStringLiteral("1")},
                                        {QStringLiteral("news_title"), QStringLiteral("旧消息")}}}));
        // Code 2 with a message refuses the content: the message shows as a tip and the list stays
        // on top with no page pushed.
        server().answer(kCas, QStringLiteral("GetNewsContent"),
                        ScriptedAnswer::refusal(2, QStringLiteral("消息已删除")));
        auto list = std::make_shared<MessageViewController>();
        QVERIFY(open(list));
        settle();
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("旧消息"))->parentWidget()));
        testsupport::expectTip(QStringLiteral("消息已删除"));
        settle();
        QCOMPARE(top<MessageViewController>(), list.get());
    }

    // ---- help ----

    void helpAnswerIsOneStyledLine()
    {
        // One answer with a bold lead, a link, a picture on the test server and a second
        // paragraph; the second entry has no answer at all.
        const QString answer =
            QStringLiteral("<p><b>注册步骤：</b>点击<a href=\"https://qelux.example/h\">这里</a>"
                           "<img src=\"%1\"></p><p>第二段</p>")
                .arg(server().url(QStringLiteral("/help.png")).toString());
        server().answer(kCas, QStringLiteral("GetHelpList"),
                        ScriptedAnswer::ok(QJsonArray{
                            QJsonObject{{QStringLiteral("help_title"), QStringLiteral("如何注册？")},
                                        {QStringLiteral("help_content"), answer}},
                            QJsonObject{{QStringLiteral("help_title"), QStringLiteral("空答案")}}}));
        auto help = std::make_shared<HelpCenterViewController>();
        QVERIFY(open(help));
        settle();
        QVERIFY(help->tableView());
        QCOMPARE(help->tableView()->style(), platform::TableViewStyle::Grouped);
        const QList<QWidget *> answers =
            help->view()->findChildren<QWidget *>(QStringLiteral("helpcontent_label"));
        // Both entries get an answer label, the one without an answer included.
        QCOMPARE(answers.size(), 2);
        // Both rows 60 high whatever their answers.
        QCOMPARE(help->tableView()->rectForRowAtIndexPath({0, 0}).height(), 60.0);
        QCOMPARE(help->tableView()->rectForRowAtIndexPath({0, 1}).height(), 60.0);

        // The returned document is owned here and deleted by the unique_ptr.
        std::unique_ptr<QTextDocument> document(HelpCenterViewController::answerDocument(answer));
        const QTextBlock first = document->firstBlock();
        // Only the first paragraph is read: it must start with the five-character bold lead, and
        // one of its fragments must carry the link.
        QCOMPARE(first.text().left(5), QStringLiteral("注册步骤："));
        QVERIFY(first.begin().fragment().charFormat().font().bold());
        bool link = false;
        for (auto it = first.begin(); !it.atEnd(); ++it)
            link = link || it.fragment().charFormat().isAnchor();
        QVERIFY(link);
        // Gives a pending fetch of the picture time to start before the server's log is checked.
        UiDriver::processEvents();
        // The picture it names is never fetched.
        QCOMPARE(server().requestsTo(QStringLiteral("/help.png")).size(), 0);
        // Nor is anything read from this device.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("secret.png"));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(file));
        const QUrl local = QUrl::fromLocalFile(file);
        std::unique_ptr<QTextDocument> withFile(HelpCenterViewController::answerDocument(
            QStringLiteral("<p>看<img src=\"%1\"></p>").arg(local.toString())));
        // size() forces a layout, which is when a document loads the images it names.
        withFile->size();
        QVERIFY(withFile->resource(QTextDocument::ImageResource, local).isNull());

        // The row opens the detail page with a fixed title and the whole answer markup, picture
        // and second paragraph included.
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("如何注册？"))));
        auto *page = top<AboutUsViewController>();
        QVERIFY(page);
        QCOMPARE(page->titleStr(), QStringLiteral("帮助详情"));
        QCOMPARE(page->urlStr(), answer);
    }

    void longHelpAnswerEndsInAnEllipsis()
    {
        // A single long line that cannot fit in the row, next to a short one that must show whole.
        const QString longAnswer = QStringLiteral(
            "投资到期后本金和收益将在一个工作日内自动返还到您的账户余额，可随时提现到您绑定的银行卡");
        server().answer(kCas, QStringLiteral("GetHelpList"),
                        ScriptedAnswer::ok(QJsonArray{
                            QJsonObject{{QStringLiteral("help_title"), QStringLiteral("如何提现？")},
                                        {QStringLiteral("help_content"), longAnswer}},
                            QJsonObject{{QStringLiteral("help_title"), QStringLiteral("何时到账？")},
                                        {QStringLiteral("help_content"), QStringLiteral("一个工作日")}}}));
        auto help = std::make_shared<HelpCenterViewController>();
        QVERIFY(open(help));
        settle();
        UiDriver::processEvents();
        UiDriver::screenshot(QStringLiteral("screenshots/help-long-answer.png"));
        QWidget *cut = nullptr;
        QWidget *whole = nullptr;
        for (QWidget *label : help->view()->findChildren<QWidget *>(QStringLiteral("helpcontent_label"))) {
            const QString shown = UiDriver::textOf(label);
            if (shown.startsWith(QStringLiteral("投资到期")))
                cut = label;
            else if (shown == QStringLiteral("一个工作日"))
                whole = label;
        }
        QVERIFY(cut && whole);
        const QString shown = UiDriver::textOf(cut);
        // The cut text is a prefix of the answer followed by the ellipsis, and more than ten
        // characters of it remain.
        QVERIFY2(shown.endsWith(QStringLiteral("…")), qPrintable(shown));
        QVERIFY(longAnswer.startsWith(shown.chopped(1)));
        QVERIFY(shown.size() > 10);
        // The line ends inside the label: its last columns are blank, no glyph runs into the edge.
        const QImage drawn = cut->grab().toImage();
        const int last = drawn.width() - 1;
        for (int x = last - 2; x <= last; ++x) {
            for (int y = 0; y < drawn.height(); ++y)
                QCOMPARE(drawn.pixelColor(x, y), QColor(Qt::white));
        }
    }

    // Refused without a word, the help says that it did not load, not that it has no entries.
    void refusedHelpSaysItDidNotLoad()
    {
        // A refusal with code 1 and a one-character message: the screen raises no alert and draws
        // a single row asking the user to pull down to reload.
        server().answer(kCas, QStringLiteral("GetHelpList"),
                        ScriptedAnswer::refusal(1, QStringLiteral("无")));
        auto help = std::make_shared<HelpCenterViewController>();
        QVERIFY(open(help));
        settle();
        QVERIFY(!UiDriver::alert());
        QVERIFY(help->tableView());
        QCOMPARE(UiDriver::drawnRows(help->tableView()).size(), 1);
        QVERIFY(UiDriver::drawnTexts(help->tableView()).contains(QStringLiteral("加载失败，下拉重新加载")));
    }

    // ---- long lists ----

    // A list the server sends whole builds the rows that show, however long it is.
    void longListsBuildOnlyTheRowsThatShow_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("messages") << QStringLiteral("messages");
        QTest::newRow("help centre") << QStringLiteral("help centre");
    }

    void longListsBuildOnlyTheRowsThatShow()
    {
        QFETCH(QString, list);
        const bool messages = list == QLatin1String("messages");
        QJsonArray entries;
        // 100000 entries arrive in one answer, yet only the visible rows plus a few may exist as
        // cells: with 10 rows drawn, at most 24 cells pass.
        for (int i = 0; i < 100000; ++i)
            entries.append(
                messages ? QJsonObject{{QStringLiteral("news_id"), QString::number(i)},
                                       {QStringLiteral("news_title"), QStringLiteral("通知%1").arg(i)},
                                       {QStringLiteral("ctime"), QStringLiteral("2016-03-05 14:20:00")}}
                         : QJsonObject{{QStringLiteral("help_title"), QStringLiteral("问题%1").arg(i)}});
        server().answer(kCas, messages ? QStringLiteral("GetNewsList") : QStringLiteral("GetHelpList"),
                        ScriptedAnswer::ok(entries));
        platform::TableView *table = nullptr;
        if (messages) {
            auto screen = std::make_shared<MessageViewController>();
            // The message list gets an opener as its target, as in the other message slots.
            screen->setTarget(std::make_shared<MessageOpener>());
            QVERIFY(open(screen));
            settle();
            table = screen->tableView();
        } else {
            auto screen = std::make_shared<HelpCenterViewController>();
            QVERIFY(open(screen));
            settle();
            table = screen->tableView();
        }
        QVERIFY(table);
        const QList<platform::TableViewCell *> drawn = UiDriver::drawnRows(table);
        QVERIFY(!drawn.isEmpty());
        QVERIFY(UiDriver::drawnTexts(drawn.first())
                    .contains(messages ? QStringLiteral("通知0") : QStringLiteral("问题0")));
        // The rows of one screen and a few more, not one per entry.
        QVERIFY2(table->findChildren<platform::TableViewCell *>().size() <= 2 * drawn.size() + 4,
                 qPrintable(QString::number(table->findChildren<platform::TableViewCell *>().size())));
    }

    // ---- contract and agreement ----

    void contractAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("loaded");
        // Only the page on the test server is expected to load; the other schemes, a bare name and
        // an empty address must not reach the web view.
        QTest::newRow("http") << QStringLiteral("{server}/contract.html") << true;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("no scheme") << QStringLiteral("contract.html") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void contractAddress()
    {
        QFETCH(QString, url);
        QFETCH(bool, loaded);
        server().serve(QStringLiteral("/contract.html"),
                       ScriptedAnswer::body("<html><body>合同</body></html>", "text/html; charset=utf-8"));
        // Substitutes the test server's real address for the placeholder; the other rows pass
        // through unchanged.
        const QString address =
            QString(url).replace(QStringLiteral("{server}/contract.html"),
                                 server().url(QStringLiteral("/contract.html")).toString());
        server().answer(kCas, QStringLiteral("ElectronicContract"),
                        ScriptedAnswer::ok(QJsonObject{{QStringLiteral("url"), address}}));
        auto contract = std::make_shared<AgentWebViewController>();
        contract->setOrderid(QStringLiteral("QX2016"));
        // Building the page asks for the address; the answer comes later.
        contract->view();
        // The spy watches the web view before the screen opens, so a failed load during opening is
        // counted.
        QSignalSpy failed(contract->webView(), &platform::WebView::didFailLoad);
        QVERIFY(open(contract));
        settle();
        QCOMPARE(server().requests(kCas, QStringLiteral("ElectronicContract")).last().form.value("order_no"),
                 QStringLiteral("QX2016"));
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("电子合同"));
        if (loaded)
            QVERIFY(UiDriver::waitFor(
                [this] { return !server().requestsTo(QStringLiteral("/contract.html")).isEmpty(); }, 30000));
        else
            QVERIFY(contract->webView()->url().isEmpty());
        // An address that is not a web page never reaches the web view.
        if (!loaded)
            QCOMPARE(failed.count(), 0);
        // No row, loaded or not, may raise an alert.
        QVERIFY(!UiDriver::alert());
    }

    void contractWithoutOrderSendsNone()
    {
        auto contract = std::make_shared<AgentWebViewController>();
        QVERIFY(open(contract));
        settle();
        // With no order id set, the request is still sent but without an order_no key; last()
        // needs that one request to exist.
        QVERIFY(!server()
                     .requests(kCas, QStringLiteral("ElectronicContract"))
                     .last()
                     .form.contains(QStringLiteral("order_no")));
    }

    void contractRefusalShowsItsMessage()
    {
        // A refusal with code 3 shows its message as a tip and leaves the web view without an
        // address.
        server().answer(kCas, QStringLiteral("ElectronicContract"),
                        ScriptedAnswer::refusal(3, QStringLiteral("合同生成中")));
        auto contract = std::make_shared<AgentWebViewController>();
        QVERIFY(open(contract));
        settle();
        testsupport::expectTip(QStringLiteral("合同生成中"));
        QVERIFY(contract->webView()->url().isEmpty());
    }

    void agreementHidesTheTabBarOnEveryAppearance()
    {
        // The agreement's address uses an ftp scheme, which the page is expected not to load, and
        // it must not be requested again when the page reappears.
        server().answer(
            kCas, QStringLiteral("Aggrement"),
            ScriptedAnswer::ok(QJsonObject{{QStringLiteral("url"), QStringLiteral("ftp://x/y")}}));
        auto agreement = std::make_shared<DelegateViewController>();
        agreement->setTitleString(QStringLiteral("借款协议"));
        // Opened from a screen that shows the tab bar.
        rootNavigation()->pushViewController(std::make_shared<BaseViewController>(), false);
        pushKeepingTabBar(agreement);
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("借款协议"));
        QVERIFY(tabBarAway());
        QVERIFY(agreement->webView()->url().isEmpty());
        // A screen above it brings the bar back; popping back hides it again.
        rootNavigation()->pushViewController(std::make_shared<BaseViewController>(), false);
        // The bar is shown for the screen above; popping back to the agreement must hide it again.
        app()->tabBarAnimateShowW();
        rootNavigation()->popViewController(true);
        settle();
        QVERIFY(tabBarAway());
        // Back pops without moving the bar.
        QVERIFY(tapBack());
        QVERIFY(tabBarAway());
        // Two appearances, but only one request for the address.
        QCOMPARE(server().count(kCas, QStringLiteral("Aggrement")), 1);
    }
};

QELUX_TEST_MAIN(tst_InfoPages)
#include "tst_InfoPages.moc"
