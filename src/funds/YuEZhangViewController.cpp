/*
 * Shows the account balance in a header above a paged statement table, with top-up and withdraw
 * buttons in a bar at the bottom. Each appearance asks for the balance, and its answer fills the
 * header and reloads the statement. m_balanceLoaded records whether the last balance request
 * succeeded. A failure still reloads the statement. A refusal shows the server's message and ends
 * a pull-down. A pull-down asks for the balance again only when it had not loaded. The table
 * callbacks read m_list and show its placeholder cell and height in place of rows while it shows a
 * placeholder.
 */
#include "YuEZhangViewController.h"

#include "DepositViewController.h"
#include "FundsStyle.h"
#include "MoneyFigures.h"
#include "MoneyRecordList.h"
#include "RechargeViewController.h"
#include "YuZhangTableViewCell.h"

#include "core/model/DataModel.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/ListPlaceholder.h"
#include "ui/common/ScrollViewRefresh.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

namespace {

// One identifier serves both the dequeue and the new cell, so reused cells are found again.
const QString kCellIdentifier = QStringLiteral("cell");
// Handed to the recharge and deposit screens alike as their typeBackStr.
const QString kBackMarker = QStringLiteral("账户余额界面");

// 18-point dark grey text at the given alignment, used for every label of the section header.
util::LabelStyle heading(Qt::Alignment alignment)
{
    return {.size = 18, .color = style::darkGrey(), .alignment = alignment};
}

} // namespace

YuEZhangViewController::YuEZhangViewController()
{
    funds::configureRecords(m_list);
    // The statement does not wait on a balance that never came: it is asked for all the same, so that it
    // shows its rows, or says that it could not be loaded, rather than stand empty.
    m_balance.setFailureHandler([this] {
        m_balanceLoaded = false;
        m_list.reload();
    });
    // A refused balance asks no statement; a pull-down that asked it ends.
    m_balance.setRefusalHandler([this](const QJsonObject &answer) {
        // Clearing the flag makes the next pull-down ask for the balance before the statement.
        m_balanceLoaded = false;
        kit::showTip(envelope::message(answer));
        // The QPointer is null if the table is gone, and then there is no refresh to end.
        if (m_showTableView)
            headerEndRefreshing(m_showTableView);
    });
    // A pull-down asks for the balance too when it did not load; its answer reloads the statement.
    m_list.setPullDownHandler([this] {
        // After a failure or refusal the flag is false, so a pull-down sends the balance request.
        // The statement then reloads from balanceLoaded, or from the failure handler.
        if (m_balanceLoaded)
            m_list.reload();
        else
            loadBalance();
    });
}

void YuEZhangViewController::loadBalance()
{
    // The balance is asked for by the stored user id, under "userid".
    m_balance.send({{QStringLiteral("userid"), util::storedUserId()}});
}

YuEZhangViewController::~YuEZhangViewController() = default;

void YuEZhangViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    CreatUI();
}

void YuEZhangViewController::CreatUI()
{
    const funds::MoneyHeader header =
        funds::addMoneyHeader(view(), QStringLiteral("账户余额(元)"), 20, QStringLiteral(" "));
    // Kept so that balanceLoaded can write the amount into the header.
    m_moneyLb = header.moneyLb;
    showTransparentNavBarDefaultHUDByNavTitle(QStringLiteral("账户余额"), view(), true);
    creatTableView();
    creatFootView();
    // The list is attached only after the table exists, since it is handed the table.
    m_list.attach(m_showTableView, weak_from_this());
}

void YuEZhangViewController::creatTableView()
{
    const QRectF screen = platform::Screen::main().bounds();
    // The table runs from 184 points down to 100 points above the bottom, which the footer bar
    // takes. On a 667-high screen the table spans 184 to 567 and the bar spans 567 to 667.
    m_showTableView = getTableView(QRectF(0, 184, screen.width(), screen.height() - 284));
    m_showTableView->setObjectName(QStringLiteral("showTableView"));
    m_showTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_showTableView->setAllowsSelection(false);
    platform::setBackgroundColor(m_showTableView, style::backgroundGrey());
    platform::addSubview(view(), m_showTableView);
}

void YuEZhangViewController::creatFootView()
{
    const QRectF screen = platform::Screen::main().bounds();
    const double w = screen.width();
    auto *bar = new QWidget(view());
    platform::setBackgroundColor(bar, style::backgroundGrey());
    platform::setFrame(bar, QRectF(0, screen.height() - 100, w, 100));

    // The gap scales with width: 20 on a 320-wide screen and 23.4375 on a 375-wide one. x centres
    // two 130-wide buttons and the gap: on 320, x = (320 − 260 − 20) / 2 = 20, so the buttons sit
    // at 20 and 170 and end at 300.
    const double gap = w * 20 / 320;
    const double x = (w - 260 - gap) / 2;
    auto *topUp = new CustomButton(bar);
    topUp->setObjectName(QStringLiteral("zhongzhiBtn"));
    topUp->setBackgroundImage(imageNamed(QStringLiteral("chongzhiBtn")));
    topUp->setText(QStringLiteral("充值"));
    topUp->setTitleFont(util::systemFont(15));
    topUp->setTitleColor(style::brandBlue());
    platform::setFrame(topUp, QRectF(x, 30, 130, 40));
    connect(topUp, &QAbstractButton::clicked, this, &YuEZhangViewController::zhongzhiBtnClick);

    auto *withdraw = new CustomButton(bar);
    withdraw->setObjectName(QStringLiteral("tixianBtn"));
    withdraw->setBackgroundImage(imageNamed(QStringLiteral("tixian")));
    withdraw->setText(QStringLiteral("提现"));
    withdraw->setTitleFont(util::systemFont(15));
    withdraw->setTitleColor(Qt::white);
    platform::setFrame(withdraw, QRectF(x + 130 + gap, 30, 130, 40));
    connect(withdraw, &QAbstractButton::clicked, this, &YuEZhangViewController::tixianBtn);
    bar->show();
}

void YuEZhangViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // Asked on each appearance rather than on load, so coming back to this screen shows a fresh
    // balance and statement.
    loadBalance();
}

void YuEZhangViewController::balanceLoaded(const QJsonObject &answer)
{
    // The flag is set before the reload, so a pull-down during it reloads only the statement.
    m_balanceLoaded = true;
    // The header label may already be gone. The statement is reloaded all the same.
    if (m_moneyLb)
        funds::showFigure(m_moneyLb, json::object(envelope::data(answer)).value(QStringLiteral("asset")), 28,
                          20);
    m_list.reload();
}

void YuEZhangViewController::zhongzhiBtnClick()
{
    // Each tap builds a new screen. Without a navigation controller nothing is pushed.
    auto recharge = std::make_shared<RechargeViewController>();
    recharge->setTypeBackStr(kBackMarker);
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(recharge, true);
}

void YuEZhangViewController::tixianBtn()
{
    auto deposit = std::make_shared<DepositViewController>();
    deposit->setTypeBackStr(kBackMarker);
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(deposit, true);
}

int YuEZhangViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return m_list.shownRowCount();
}

qreal YuEZhangViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    // Statement rows are 60 points high.
    return m_list.showsPlaceholder() ? kit::kPlaceholderRowHeight : 60;
}

qreal YuEZhangViewController::heightForHeaderInSection(platform::TableView *, int)
{
    // 70 covers the header's 35-point title and its 35-point column strip.
    return 70;
}

QWidget *YuEZhangViewController::viewForHeaderInSection(platform::TableView *tableView, int)
{
    const double w = tableView->width();
    // A new header widget is built on each call, without a parent.
    auto *header = new QWidget;
    platform::setBackgroundColor(header, style::backgroundGrey());
    platform::setFrame(header, QRectF(0, 0, w, 70));
    util::makeLabel(header, QRectF(20, 0, w - 20, 35), QStringLiteral("流水详情"), heading(Qt::AlignLeft));
    auto *strip = new QWidget(header);
    platform::setBackgroundColor(strip, funds::stripGrey());
    platform::setFrame(strip, QRectF(0, 35, w, 35));
    util::makeLabel(strip, QRectF(20, 0, w - 40, 35), QStringLiteral("类型/时间"), heading(Qt::AlignLeft));
    // The three column labels share one frame and are told apart only by alignment: left, centred
    // and right.
    util::makeLabel(strip, QRectF(20, 0, w - 40, 35), QStringLiteral("金额(元)"), heading(Qt::AlignHCenter));
    util::makeLabel(strip, QRectF(20, 0, w - 40, 35), QStringLiteral("账户余额"), heading(Qt::AlignRight));
    return header;
}

platform::TableViewCell *YuEZhangViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                       const platform::IndexPath &indexPath)
{
    if (m_list.showsPlaceholder())
        return m_list.placeholderCell(tableView);
    auto *cell =
        qobject_cast<YuZhangTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = new YuZhangTableViewCell(kCellIdentifier);
    const QJsonArray &rows = m_list.rows();
    // An index outside the rows leaves the cell as it was dequeued or created.
    if (indexPath.row >= 0 && indexPath.row < rows.size())
        cell->reloadDataWith(DataModel::fromBalanceRow(json::object(rows.at(indexPath.row))));
    return cell;
}
