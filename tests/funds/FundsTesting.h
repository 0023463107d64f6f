#pragma once

// What the tests of the money screens share: the logins of their user, the user's card, the runs of a
// rich-text figure and the pages of the money lists.
#include "support/Demo.h"
#include "support/DemoRecords.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TextRuns.h"
#include "support/UiDriver.h"

#include "funds/BangDingBankViewController.h"
#include "funds/CustomYUEView.h"
#include "funds/VerifyViewController.h"
#include "ui/common/ScrollViewRefresh.h"
#include "ui/common/Shell.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/View.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>

namespace fundstest {

// The names every test of the money screens uses.
using testsupport::expectNothingSent;
using testsupport::expectTip;
using testsupport::requestsInFlight;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

using testsupport::kCas;
using testsupport::kPay;
inline const QString kGivenUp = QStringLiteral("请求数据失败，请重新请求，或者联系客服");

// The login the device keeps for the user of the money screens.
inline QJsonObject login()
{
    return demo::kUser.login();
}

// The login as the payment panels and the card screens find it: a trading password set, no card bound.
using demo::payerLogin;

// A sandbox user's login as the device keeps it, with no card of its own: the sandbox tells the card.
inline QJsonObject sandboxLogin(const demo::User &user)
{
    return user.login({{"bank_id", ""}});
}

// "支付验证" for an order of 稳盈30天: its number and its amount.
inline std::shared_ptr<VerifyViewController> verifyScreen(const QString &orderNo, const QString &money)
{
    auto screen = std::make_shared<VerifyViewController>();
    screen->setDataDictionary({{"goods_name", "稳盈30天"}, {"real_money", money}, {"order_no", orderNo}});
    return screen;
}

// The user's bound card as "MyBankcard" answers it.
inline QJsonObject boundCard(const QString &bankName = QStringLiteral("招商银行"),
                             const QString &bankNo = QStringLiteral("1234"))
{
    return {{"bank_name", bankName},
            {"bank_no", bankNo},
            {"link", "/logo/cmb.png"},
            {"phonebankcard", "13912345678"},
            {"quota", "单笔5万，单日5万"},
            {"quotaone", "5"},
            {"quotaday", "5"},
            {"quotamonth", "100"},
            {"quotanum", "30"}};
}

// The code typed on a payment panel or sheet (the trading password, or the card's SMS code; six digits
// unless the test types another) and its "确定" tapped; false when the tap did not reach it.
template<class Panel> bool confirmWith(Panel *panel, const QString &digits = QStringLiteral("123456"))
{
    UiDriver::type(panel->firmTextField(), digits);
    return UiDriver::tap(UiDriver::findByText(QStringLiteral("确定"), panel));
}
template<class Panel>
bool confirmWith(const QPointer<Panel> &panel, const QString &digits = QStringLiteral("123456"))
{
    return confirmWith(panel.data(), digits);
}

// The panel or sheet a screen lays over itself: the card's code panel, the balance's password sheet.
template<class T> T *overlay(platform::ViewController *screen)
{
    return screen->view()->findChild<T *>(QString(), Qt::FindDirectChildrenOnly);
}

// "确定" on 支付验证 paying from the balance: the password sheet it raises, the trading password typed and
// the sheet's "确定" tapped; false when a tap did not reach its button or no sheet came.
inline bool payFromBalance(VerifyViewController *screen)
{
    if (!UiDriver::tap(screen->ensureButton()))
        return false;
    auto *sheet = overlay<CustomYUEView>(screen);
    return sheet && confirmWith(sheet);
}

// The bar over the keyboard ("收起键盘") stands over the lower part of a form while a field is typed in: the
// person closes the keyboard with it before reaching for what lies there. Nothing when no bar shows.
inline void closeKeyboardBar(QWidget *root)
{
    QWidget *close = UiDriver::findByText(QStringLiteral("收起键盘"), root);
    if (close && UiDriver::isShown(close))
        UiDriver::tap(close);
}

// On a small phone the binding form's "确认" is below the fold: the person scrolls down to it.
inline void scrollToBindingConfirm(BangDingBankViewController *form)
{
    if (auto *scroll = form->view()->findChild<platform::ScrollView *>(QStringLiteral("bigScrollView")))
        scroll->setContentOffset(scroll->maximumContentOffset());
}

// The binding form's "确认", scrolled to and tapped; false when the tap did not reach it.
inline bool tapBindingConfirm(BangDingBankViewController *form)
{
    closeKeyboardBar(form->view());
    scrollToBindingConfirm(form);
    return UiDriver::tap(form->view()->findChild<QWidget *>(QStringLiteral("confirmButton")));
}

inline QRectF screenBounds()
{
    return QRectF(0, 0, platform::Screen::main().width(), platform::Screen::main().height());
}

// The (text, pixel size) runs of a rich-text label.
using testsupport::runsOf;

// The runs' texts and sizes apart, for comparing with a table row.
inline QStringList runTexts(const QLabel *label)
{
    QStringList texts;
    for (const auto &run : runsOf(label))
        texts << run.first;
    return texts;
}
inline QList<int> runSizes(const QLabel *label)
{
    QList<int> sizes;
    for (const auto &run : runsOf(label))
        sizes << run.second;
    return sizes;
}

// A page of a paged money list: rows made by makeRow(i), with its counters.
template<class MakeRow> QJsonObject listPage(int page, int totalPage, int rows, MakeRow makeRow)
{
    QJsonArray content;
    for (int i = 0; i < rows; ++i)
        content.append(makeRow(page, i));
    return demo::page(QString::number(page), totalPage, content);
}

// The pages asked of an action, in order.
inline QStringList pagesAsked(testsupport::ScriptedServer &server, const QString &action)
{
    QStringList pages;
    for (const auto &request : server.requests(kCas, action))
        pages << request.form.value(QStringLiteral("p"));
    return pages;
}

} // namespace fundstest
