/*
 * Lists the banks a card can be bound with, each row showing a bank's name and its limits, and
 * hands the tapped bank's name back through the block before popping back. A PagedList holds the
 * rows: its reader, built on bankRows, turns each answer into one page of rows, and the list is
 * attached to the table and loaded once the view loads. The table callbacks read only that list.
 * While it shows a placeholder, its placeholder cell and height stand in for rows, and a tap
 * outside the loaded rows does nothing.
 */
#include "XuanZeBankViewController.h"

#include "BangdingBankTableViewCell.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/JsonReaders.h"
#include "ui/common/ListPlaceholder.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/View.h"

#include <QJsonArray>

namespace {

const QString kName = QStringLiteral("name");
const QString kQuota = QStringLiteral("quota");

// The answer's two lists side by side, one row per bank: a bank without its limits, or limits without a
// bank, make no row.
QJsonArray bankRows(const QJsonObject &answer)
{
    const QJsonObject data = json::object(envelope::data(answer));
    const QJsonArray names = json::list(data, QStringLiteral("bank_name"));
    const QJsonArray quotas = json::list(data, QStringLiteral("bank_quota"));
    QJsonArray rows;
    // The two lists are paired by index up to the shorter one: 5 names and 4 quotas give 4 rows,
    // and the fifth name is dropped.
    for (qsizetype i = 0; i < qMin(names.size(), quotas.size()); ++i)
        rows.append(QJsonObject{{kName, json::shownText(names.at(i), json::kLabelMaxChars, 1)},
                                {kQuota, json::shownText(quotas.at(i), json::kLabelMaxChars, 1)}});
    return rows;
}

} // namespace

XuanZeBankViewController::XuanZeBankViewController()
{
    // Back to the binding form, which has no tab bar.
    setBackStyle(Back::HideTabBar);
    // Each answer becomes a page whose rows come from bankRows, passed with the flag true.
    m_banks.setReader([](const QJsonObject &answer) { return PagedList::Page{bankRows(answer), true}; });
    // The empty text is set as the list's last-page text.
    m_banks.setLastPageText(QString());
}

// The names in row order, the same order imageArr gives the quotas in.
QStringList XuanZeBankViewController::nameArr() const
{
    QStringList names;
    for (const QJsonValue &row : m_banks.rows())
        names << json::text(row.toObject(), kName);
    return names;
}

QStringList XuanZeBankViewController::imageArr() const
{
    QStringList quotas;
    for (const QJsonValue &row : m_banks.rows())
        quotas << json::text(row.toObject(), kQuota);
    return quotas;
}

void XuanZeBankViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("银行卡选择"), view(), true);
    creatTableView();
    // weak_from_this gives the list a weak reference, so it does not keep this screen alive.
    m_banks.attach(m_showTableView, weak_from_this());
    m_banks.reload();
}

void XuanZeBankViewController::creatTableView()
{
    const double w = platform::Screen::main().width();
    const double h = platform::Screen::main().height();
    // The table starts 64 points down and fills the rest of the screen: on a 375×667 screen its
    // frame is (0, 64, 375, 603).
    m_showTableView = getTableView(QRectF(0, 64, w, h - 64));
    m_showTableView->setObjectName(QStringLiteral("showTableView"));
    platform::setBackgroundColor(m_showTableView, style::backgroundGrey());
    m_showTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_showTableView->setShowsVerticalScrollIndicator(false);
    platform::addSubview(view(), m_showTableView);
    m_showTableView->show();
}

int XuanZeBankViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return m_banks.shownRowCount();
}

platform::TableViewCell *XuanZeBankViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                         const platform::IndexPath &indexPath)
{
    // The placeholder is checked first, so no bank row is read while the list has none to show.
    if (m_banks.showsPlaceholder())
        return m_banks.placeholderCell(tableView);
    // A null dequeue, or a cell of another type, gives null from dynamic_cast, and a new cell with
    // the same identifier is made.
    auto *cell = dynamic_cast<BangdingBankTableViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("cell")));
    if (!cell)
        cell = new BangdingBankTableViewCell(QStringLiteral("cell"));
    const QJsonObject row = json::object(m_banks.row(indexPath.row));
    cell->setCellMoneyStr(json::text(row, kQuota));
    cell->setCellnameStr(json::text(row, kName));
    return cell;
}

qreal XuanZeBankViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return m_banks.showsPlaceholder() ? kit::kPlaceholderRowHeight : 45;
}

void XuanZeBankViewController::didSelectRowAtIndexPath(platform::TableView *,
                                                       const platform::IndexPath &indexPath)
{
    // A tap with no loaded bank behind it, as while rowCount is 0, neither calls the block nor
    // pops.
    if (indexPath.row < 0 || indexPath.row >= m_banks.rowCount())
        return;
    // Without a block the list still closes.
    if (m_block)
        m_block(json::text(json::object(m_banks.row(indexPath.row)), kName));
    if (auto nav = shell::rootNavigation())
        nav->popViewController(true);
}
