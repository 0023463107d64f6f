// Every label and button of the main screens, at each phone size, against the sandbox: no text runs past
// its room unless it is elided or wrapped, and no text is drawn over another. A cut glyph is listed by name,
// text and widths. Then what the fit of a text depends on besides its label: the form's main button beside
// the bar over the keyboard, a long entry in a form row, the wheel over a page that cannot scroll.
#include "support/Demo.h"
#include "support/DeviceRows.h"
#include "support/Expect.h"
#include "support/SandboxRun.h"
#include "support/SandboxTesting.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/SetTableViewCell.h"
#include "products/FinancialCell.h"

#include "platform/Keyboard.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "platform/WebView.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>

using testsupport::UiDriver;

namespace {

// The way to a screen: the user logged in (empty for none) and the taps after the launch.
struct Way
{
    QString userId;
    QStringList taps; // object names, texts prefixed with "text:", or "wait:" and milliseconds
    // What the sandbox's seed holds for this screen besides the demo data.
    std::function<void(QJsonObject &seed)> seed = {};
    // What the stored login record holds besides the broker flag.
    QJsonObject record = {};
};

// Products whose minimums are the largest the list shows: six digits, and six with two decimals.
void largeMinimums(QJsonObject &seed)
{
    QJsonArray products = seed.value(QStringLiteral("products")).toArray();
    for (qsizetype i = 0; i < products.size(); ++i) {
        QJsonObject product = products.at(i).toObject();
        if (i % 2 == 0)
            product.insert(QStringLiteral("low_pay"), 100000);
        else
            product.insert(QStringLiteral("low_pay"), QStringLiteral("100000.00"));
        products[i] = product;
    }
    seed.insert(QStringLiteral("products"), products);
}

const QMap<QString, Way> &ways()
{
    static const QMap<QString, Way> all{
        {QStringLiteral("home"), {QString(), {}}},
        {QStringLiteral("products"), {QString(), {QStringLiteral("tabButton1")}}},
        {QStringLiteral("product detail"),
         {demo::kUser.id, {QStringLiteral("tabButton1"), QStringLiteral("financialButton")}}},
        {QStringLiteral("me"), {demo::kUser.id, {QStringLiteral("tabButton3")}}},
        {QStringLiteral("settings"),
         {demo::kUser.id, {QStringLiteral("tabButton3"), QStringLiteral("text:设置")}}},
        {QStringLiteral("broker home"), {demo::kBroker.id, {QStringLiteral("tabButton2")}}},
        {QStringLiteral("commissions"),
         {demo::kBroker.id, {QStringLiteral("tabButton2"), QStringLiteral("text: 我的佣金")}}},
        {QStringLiteral("clients"),
         {demo::kBroker.id, {QStringLiteral("tabButton2"), QStringLiteral("text: 我的客户")}}},
        {QStringLiteral("products with large minimums"),
         {QString(), {QStringLiteral("tabButton1")}, largeMinimums}},
        {QStringLiteral("trading-password reset counting"),
         {demo::kUser.id,
          {QStringLiteral("tabButton3"), QStringLiteral("text:设置"), QStringLiteral("text:交易密码"),
           QStringLiteral("text:重置交易密码"), QStringLiteral("VerificationCodeBtn"),
           QStringLiteral("wait:2000")},
          {},
          {{QStringLiteral("phone"), demo::kUser.phone}}}},
        {QStringLiteral("bank choice"),
         {demo::kNewcomer.id,
          {QStringLiteral("tabButton3"), QStringLiteral("text:银行卡"), QStringLiteral("bankSelect")}}},
        {QStringLiteral("binding form"),
         {demo::kNewcomer.id, {QStringLiteral("tabButton3"), QStringLiteral("text:银行卡")}}},
        {QStringLiteral("statement"),
         {demo::kUser.id, {QStringLiteral("tabButton3"), QStringLiteral("balanceArea")}}},
        {QStringLiteral("my investments"),
         {demo::kUser.id, {QStringLiteral("tabButton3"), QStringLiteral("text:我的理财")}}},
        {QStringLiteral("order detail"),
         {demo::kUser.id,
          {QStringLiteral("tabButton3"), QStringLiteral("text:我的理财"), QStringLiteral("row:0")}}},
        {QStringLiteral("messages"), {demo::kUser.id, {QStringLiteral("navRightButton")}}},
        {QStringLiteral("product on sale"),
         {demo::kUser.id, {QStringLiteral("tabButton1"), QStringLiteral("row:1")}}},
        {QStringLiteral("order form"),
         {demo::kUser.id,
          {QStringLiteral("tabButton1"), QStringLiteral("row:1"), QStringLiteral("investButton")}}},

    };
    return all;
}

} // namespace

class tst_TextFit : public testsupport::SandboxRun
{
    Q_OBJECT

    // The login the device keeps for the user (none when empty), with what the way adds.
    static QJsonObject loginOf(const QString &userId, QJsonObject record = {})
    {
        if (!userId.isEmpty())
            record.insert(QStringLiteral("userid"), userId);
        return record;
    }

    // Launches the client at the device as the user, against the sandbox, and takes the steps.
    bool start(const QString &device, const QString &userId, const QStringList &taps)
    {
        if (!useDevice(device))
            return false;
        if (!launchAs(loginOf(userId, {{QStringLiteral("is_ecoman"), QStringLiteral("0")}})))
            return false;
        settle();
        for (const QString &step : taps) {
            if (!takeStep(step)) {
                qWarning("not reached: %s", qPrintable(step));
                return false;
            }
        }
        return true;
    }

private Q_SLOTS:
    void noTextIsCut_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("longNames");
        for (const char *device : {"320x480", "320x568", "375x667", "414x736"}) {
            for (const QString &screen : ways().keys())
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(screen, QString::fromLatin1(device))))
                    << QString::fromLatin1(device) << screen << false;
        }
        // The seed of long names and large figures, at the three phones, on the screens that show them.
        const QStringList showingLongNames{QStringLiteral("home"),
                                           QStringLiteral("products"),
                                           QStringLiteral("product detail"),
                                           QStringLiteral("my investments"),
                                           QStringLiteral("order detail"),
                                           QStringLiteral("messages"),
                                           QStringLiteral("clients"),
                                           QStringLiteral("bank choice"),
                                           QStringLiteral("product on sale"),
                                           QStringLiteral("order form"),
                                           QStringLiteral("statement"),
                                           QStringLiteral("binding form")};
        for (const char *device : {"320x480", "375x667", "414x736"}) {
            for (const QString &screen : showingLongNames)
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 long names %2").arg(screen, QString::fromLatin1(device))))
                    << QString::fromLatin1(device) << screen << true;
        }
    }

    void noTextIsCut()
    {
        QFETCH(QString, device);
        QFETCH(QString, screen);
        QVERIFY(useDevice(device));
        QFETCH(bool, longNames);
        const Way way = ways().value(screen);
        if (longNames) {
            QVERIFY(reseed([](QJsonObject &seed) { seed = longNamesSeed(); }));
        } else if (way.seed) {
            // The run's sandbox holds the demo data only: one seeded with what this screen needs instead.
            QVERIFY(reseed(way.seed));
        }
        QVERIFY(hasSandbox());
        QJsonObject record = way.record;
        record.insert(QStringLiteral("is_ecoman"),
                      way.userId == demo::kBroker.id ? QStringLiteral("1") : QStringLiteral("0"));
        QVERIFY(launchAs(loginOf(way.userId, record)));
        settle();
        for (const QString &step : way.taps)
            QVERIFY2(takeStep(step), qPrintable(step));
        QVERIFY2(!UiDriver::alert(), qPrintable(UiDriver::alertMessage()));
        QStringList cut = UiDriver::cutTexts(UiDriver::window());
        // What was checked, for a person to look at.
        shot(QStringLiteral("app/text-fit-%1%2")
                 .arg(QString(screen).replace(QLatin1Char(' '), QLatin1Char('-')),
                      longNames ? QStringLiteral("-long") : QString()));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    // Product cards with long names and six-digit minimums: the name ends in "…" before the button, and each
    // figure is drawn whole inside its third, clear of the lines between them.
    void productCardsKeepTheirTextsApart_data()
    {
        testsupport::addDeviceRows(
            {QStringLiteral("320x480"), QStringLiteral("375x667"), QStringLiteral("414x736")});
    }
    void productCardsKeepTheirTextsApart()
    {
        QFETCH(QString, device);
        QVERIFY(useDevice(device));
        QVERIFY(reseed([](QJsonObject &seed) { seed = longNamesSeed(); }));
        QVERIFY(start(device, QString(), {QStringLiteral("tabButton1")}));
        int cards = 0;
        for (auto *cell : UiDriver::window()->findChildren<FinancialCell *>()) {
            if (UiDriver::shownRect(cell).height() < cell->height())
                continue;
            ++cards;
            QWidget *card = cell->backView();
            const UiDriver::DrawnText name = UiDriver::drawnText(cell->financialTitle());
            QVERIFY2(name.text.endsWith(QChar(0x2026)), qPrintable(name.text));
            const double nameRight = cell->financialTitle()->mapTo(card, QPoint(0, 0)).x() + name.box.right();
            QVERIFY2(nameRight <= platform::frame(cell->financialButton()).left(),
                     qPrintable(QStringLiteral("%1 ends at %2").arg(name.text).arg(nameRight)));
            for (QLabel *figure : {cell->financialPrecent(), cell->financialDay(), cell->financialMoney()}) {
                const UiDriver::DrawnText drawn = UiDriver::drawnText(figure);
                QVERIFY(!drawn.text.isEmpty());
                QVERIFY2(drawn.box.left() >= 3 && drawn.box.right() <= figure->width() - 3,
                         qPrintable(QStringLiteral("%1 at %2..%3 of %4")
                                        .arg(drawn.text)
                                        .arg(drawn.box.left())
                                        .arg(drawn.box.right())
                                        .arg(figure->width())));
            }
        }
        QVERIFY(cards >= 2);
    }

    void devices_data()
    {
        testsupport::addDeviceRows({QStringLiteral("320x480"), QStringLiteral("320x568"),
                                    QStringLiteral("375x667"), QStringLiteral("414x736")});
    }

    // The form rises by its fixed amount, so the bar over the keyboard ("收起键盘") may stand over part of
    // "登录": what is typed shows, and "登录" is still drawn and tapped where the bar leaves it.
    void loginShowsBesideTheKeyboardBar_data() { devices_data(); }
    void loginShowsBesideTheKeyboardBar()
    {
        QFETCH(QString, device);
        QVERIFY(start(device, QString(), {QStringLiteral("tabButton3")}));
        platform::Keyboard::install();
        auto *password = qobject_cast<QLineEdit *>(UiDriver::findByName(QStringLiteral("passWordTextField")));
        QVERIFY(password);
        QVERIFY(UiDriver::tap(password));
        UiDriver::advance(1000);
        QWidget *bar = UiDriver::findByName(QStringLiteral("keyboardToolbar"));
        QWidget *login = UiDriver::findByName(QStringLiteral("loginButton"));
        QVERIFY(bar && login);
        shot(QStringLiteral("app/text-fit-login-keyboard"));
        const QRect barShown = UiDriver::shownRect(bar);
        QVERIFY(!barShown.isEmpty());
        QCOMPARE(UiDriver::shownRect(login).size(), login->size());
        // What is typed shows: the field, as far as its box shows it, is clear of the bar.
        QCOMPARE(UiDriver::shownRect(password).height(), password->height());
        QVERIFY(!UiDriver::shownRect(password).intersects(barShown));
        // The part of "登录" above or below the bar, whichever is taller, takes the tap.
        const QRect button = UiDriver::shownRect(login);
        const QRect above(button.topLeft(),
                          QPoint(button.right(), std::min(button.bottom(), barShown.top() - 1)));
        const QRect below(QPoint(button.left(), std::max(button.top(), barShown.bottom() + 1)),
                          button.bottomRight());
        const QRect free = above.height() >= below.height() ? above : below;
        QVERIFY2(free.height() >= 20, qPrintable(device));
        QCOMPARE(UiDriver::clickAt(free.center()), login);
        settle();
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("手机号不能为空"));
    }

    // The counting code button shows its seconds whole, clear of the picture's rounded ends.
    void codeButtonCountShowsWhole_data() { devices_data(); }
    void codeButtonCountShowsWhole()
    {
        QFETCH(QString, device);
        const Way way = ways().value(QStringLiteral("trading-password reset counting"));
        QVERIFY(hasSandbox());
        QVERIFY(useDevice(device));
        QVERIFY(launchAs(loginOf(way.userId, way.record)));
        settle();
        for (const QString &step : way.taps)
            QVERIFY2(takeStep(step), qPrintable(step));
        auto *button =
            qobject_cast<QAbstractButton *>(UiDriver::findByName(QStringLiteral("VerificationCodeBtn")));
        QVERIFY(button);
        QVERIFY2(button->text().startsWith(QStringLiteral("已发送5")), qPrintable(button->text()));
        // The picture's rounded ends take about 4 points each side at this size.
        const qreal needed = QFontMetricsF(button->font()).horizontalAdvance(button->text());
        QVERIFY2(needed <= button->width() - 8,
                 qPrintable(QStringLiteral("needs %1 of %2").arg(needed).arg(button->width())));
    }

    // The real name after the identity number shows whole, or its loss shows as "…".
    void realNameIsNeverDroppedUnseen_data() { devices_data(); }
    void realNameIsNeverDroppedUnseen()
    {
        QFETCH(QString, device);
        QVERIFY(start(device, demo::kUser.id, {QStringLiteral("tabButton3"), QStringLiteral("text:设置")}));
        SetTableViewCell *row = nullptr;
        for (auto *cell : UiDriver::window()->findChildren<SetTableViewCell *>()) {
            if (UiDriver::isShown(cell) && cell->LB()->text() == QStringLiteral("实名认证"))
                row = cell;
        }
        QVERIFY(row);
        const QString value = row->rightLable()->text();
        QVERIFY2(value.endsWith(QStringLiteral("张三")), qPrintable(value));
        shot(QStringLiteral("app/text-fit-real-name"));
        QCOMPARE(row->shownValue(), value);
    }

    // A long address scrolls inside the part of its field that shows: its end and the caret stay in view.
    void longEntryKeepsTheCaretInView_data() { devices_data(); }
    void longEntryKeepsTheCaretInView()
    {
        QFETCH(QString, device);
        QVERIFY(start(device, demo::kUser.id,
                      {QStringLiteral("tabButton3"), QStringLiteral("text:设置"),
                       QStringLiteral("text:常用联系方式")}));
        QLineEdit *address = nullptr;
        for (auto *field : UiDriver::window()->findChildren<QLineEdit *>()) {
            if (UiDriver::isShown(field) && field->placeholderText() == QStringLiteral("详细地址"))
                address = field;
        }
        QVERIFY(address);
        QVERIFY(UiDriver::tap(address));
        address->end(false);
        UiDriver::typeKeys(QStringLiteral("北京市朝阳区建国路八十八号现代城五号楼二十三层"));
        shot(QStringLiteral("app/text-fit-long-address"));
        // The field is no wider than what shows of it.
        QCOMPARE(UiDriver::shownRect(address).size(), address->size());
        const QRect caret = address->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QRect caretInWindow(address->mapTo(address->window(), caret.topLeft()), caret.size());
        QVERIFY2(UiDriver::shownRect(address).contains(caretInWindow.center()),
                 qPrintable(QStringLiteral("caret at %1").arg(caretInWindow.center().x())));
    }

    // A page of text in a list that cannot scroll itself hands the wheel to the list.
    void wheelOverAPageScrollsTheListAroundIt()
    {
        QVERIFY(start(
            QStringLiteral("320x480"), demo::kUser.id,
            {QStringLiteral("tabButton3"), QStringLiteral("text:更多"), QStringLiteral("text:关于我们")}));
        auto *list =
            qobject_cast<platform::TableView *>(UiDriver::findByName(QStringLiteral("aboutTableView")));
        QVERIFY(list);
        platform::WebView *page = nullptr;
        QVERIFY(UiDriver::waitFor(
            [&] {
                for (auto *web : list->findChildren<platform::WebView *>()) {
                    if (UiDriver::isShown(web) && web->height() > 60 && !web->isLoading())
                        page = web;
                }
                return page != nullptr;
            },
            30000));
        // The texts' heights come with their pages: the list scrolls once they are in.
        QVERIFY(UiDriver::waitFor(
            [&] {
                UiDriver::advance(100);
                return list->maximumContentOffset().y() > list->contentOffset().y() + 20;
            },
            30000));
        // The page has been asked how far it scrolls once laid out; a script run after that answers after it.
        UiDriver::advance(300);
        bool answered = false;
        page->evaluateJavaScript(QStringLiteral("1"), [&answered](const QVariant &) { answered = true; });
        QVERIFY(UiDriver::waitFor([&] { return answered; }, 10000));
        const qreal before = list->contentOffset().y();
        // Turned as a person turns it, a notch at a time until something moves: a page whose height came
        // in after it was last asked answers anew to the turn it kept.
        // The pages move as their heights come in: the turn goes to whichever is under the pointer then.
        const auto pageUnder = [&](QPoint *at) -> platform::WebView * {
            for (auto *web : list->findChildren<platform::WebView *>()) {
                const QPoint centre = web->visibleRegion().boundingRect().center();
                QWidget *under = web->window()->childAt(web->mapTo(web->window(), centre));
                if (UiDriver::isShown(web) && under && (under == web || web->isAncestorOf(under))) {
                    *at = centre;
                    return web;
                }
            }
            return nullptr;
        };
        QVERIFY(UiDriver::waitFor(
            [&] {
                QPoint at;
                if (platform::WebView *web = pageUnder(&at))
                    UiDriver::wheel(web, at, -1);
                else
                    UiDriver::advance(100);
                return list->contentOffset().y() > before;
            },
            10000));
    }
};

QELUX_TEST_MAIN(tst_TextFit)
#include "tst_TextFit.moc"
