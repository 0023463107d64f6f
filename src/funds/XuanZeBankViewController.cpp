#include "XuanZeBankViewController.h"

#include "BangdingBankTableViewCell.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/JsonReaders.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/View.h"

#include <QJsonArray>

namespace {

QStringList texts(const QJsonArray &array)
{
    QStringList list;
    for (const QJsonValue &value : array)
        list << json::shownText(value, json::kLabelMaxChars, 1);
    return list;
}

} // namespace

XuanZeBankViewController::XuanZeBankViewController()
{
    m_banks.silentRefusal();
}

void XuanZeBankViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("银行卡选择"), view(), true);
    m_banks.send();
    creatTableView();
}

void XuanZeBankViewController::creatTableView()
{
    const double w = platform::Screen::main().width();
    const double h = platform::Screen::main().height();
    m_showTableView = getTableView(QRectF(0, 64, w, h - 64));
    m_showTableView->setObjectName(QStringLiteral("showTableView"));
    platform::setBackgroundColor(m_showTableView, style::backgroundGrey());
    m_showTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_showTableView->setShowsVerticalScrollIndicator(false);
    platform::addSubview(view(), m_showTableView);
    m_showTableView->show();
}

void XuanZeBankViewController::banksLoaded(const QJsonObject &answer)
{
    const QJsonObject data = json::object(envelope::data(answer));
    m_nameArr = texts(json::list(data, QStringLiteral("bank_name")));
    m_imageArr = texts(json::list(data, QStringLiteral("bank_quota")));
    if (m_showTableView)
        m_showTableView->reloadData();
}

int XuanZeBankViewController::numberOfRowsInSection(platform::TableView *, int)
{
    // A bank without its limits, or limits without a bank, make no row.
    return int(qMin(m_nameArr.size(), m_imageArr.size()));
}

platform::TableViewCell *XuanZeBankViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                         const platform::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<BangdingBankTableViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("cell")));
    if (!cell)
        cell = new BangdingBankTableViewCell(QStringLiteral("cell"));
    cell->setCellMoneyStr(m_imageArr.value(indexPath.row));
    cell->setCellnameStr(m_nameArr.value(indexPath.row));
    return cell;
}

qreal XuanZeBankViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return 45;
}

void XuanZeBankViewController::didSelectRowAtIndexPath(platform::TableView *,
                                                       const platform::IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(nullptr, 0))
        return;
    if (m_block)
        m_block(m_nameArr.at(indexPath.row));
    if (auto nav = shell::rootNavigation())
        nav->popViewController(true);
}

void XuanZeBankViewController::popVCAction(QObject *)
{
    shell::tabBarAnimateHide();
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}
