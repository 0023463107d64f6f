/*
 * Lists the buy records of one product through a PagedList that asks "Goods"/"BuyRecordReal" for
 * twenty rows a page. The constructor gives the list its request parameters, its reader and its
 * refusal handling. viewDidLoad builds the table, attaches it and asks for the first page. The
 * table callbacks then read rows and the placeholder state from the list. reload and loadNextPage
 * only forward to the list.
 */
#include "RecordViewController.h"

#include "RecordCell.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

namespace {

const QString kPageSize = QStringLiteral("20");

} // namespace

RecordViewController::RecordViewController()
{
    // Called with the page number. goods_id is added only when an id was set and is not blank, so
    // without one the request carries no product filter.
    m_list.setParams([this](int page) {
        QVariantMap params{{QStringLiteral("p"), QString::number(page)},
                           {QStringLiteral("psize"), kPageSize}};
        if (!CMManager::sharedCMManager().isBlankString(m_goodStrId))
            params.insert(QStringLiteral("goods_id"), m_goodStrId);
        return params;
    });
    m_list.setReader(PagedList::contentPage);
    // The end of the list is plain from its rows: the footer says nothing of it.
    m_list.setLastPageText(QString());
    m_list.setLastUntilFirstPage(true);
    m_list.setRefusalHandler([](const QJsonObject &answer) { kit::showTip(envelope::message(answer)); });
}

void RecordViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The titles are set before initUI, because the header view built for the table reads them.
    m_headerTitleArray = {QStringLiteral("会员"), QStringLiteral("投资金额(元)"), QStringLiteral("投资日期")};
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("投资记录"), view(), true);
    initUI();
    // The first page is asked for only after the table is attached to the list.
    m_list.reload();
}

void RecordViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    shell::tabBarAnimateHide();
}

void RecordViewController::initUI()
{
    const double w = platform::Screen::main().width();
    const double h = platform::Screen::main().height();
    m_recordTable = getTableView(QRectF(0, 64, w, h - 64));
    m_recordTable->setObjectName(QStringLiteral("recordTable"));
    platform::setBackgroundColor(m_recordTable, style::backgroundGrey());
    m_recordTable->setTableFooterView(new QWidget());
    platform::addSubview(view(), m_recordTable);
    m_recordTable->show();
    m_list.attach(m_recordTable, weak_from_this());
}

void RecordViewController::reload()
{
    m_list.reload();
}

void RecordViewController::loadNextPage()
{
    m_list.loadMore();
}

int RecordViewController::numberOfRowsInSection(platform::TableView *tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return m_list.shownRowCount();
}

platform::TableViewCell *RecordViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                     const platform::IndexPath &indexPath)
{
    // While the list shows its placeholder, every row is that placeholder cell rather than a
    // record.
    if (m_list.showsPlaceholder())
        return m_list.placeholderCell(tableView);
    // The static cast relies on only RecordCell being dequeued under "recordCell" in this table.
    auto *cell =
        static_cast<RecordCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("recordCell")));
    if (!cell)
        cell = new RecordCell(QStringLiteral("recordCell"));
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setDict(json::object(m_list.row(indexPath.row)));
    return cell;
}

qreal RecordViewController::heightForHeaderInSection(platform::TableView *tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    // 35 matches the height of the header view and of its labels.
    return 35;
}

QWidget *RecordViewController::viewForHeaderInSection(platform::TableView *tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    const double w = platform::Screen::main().width();
    // A new header is built on each call, with the titles in three equal columns. With a width of
    // 375, each column is 125 wide.
    auto *header = new QWidget();
    platform::setFrame(header, QRectF(0, 0, w, 35));
    platform::setBackgroundColor(header, style::backgroundGrey());
    for (int i = 0; i < m_headerTitleArray.size(); ++i) {
        util::makeLabel(header, QRectF(i * w / 3, 0, w / 3, 35), m_headerTitleArray.at(i),
                        {.size = 15, .color = style::darkGrey(), .alignment = Qt::AlignCenter});
    }
    return header;
}
