/*
 * Shows the accumulated income in a header and pages through income records in a table under it.
 * The PagedList owns the requests and the rows. The constructor gives it a reader that also fills
 * the header total, CreatUI attaches it to the table, and each appearance reloads it. The table
 * callbacks ask the list whether to draw its placeholder row or record rows 60 high.
 */
#include "ShyiRecordViewController.h"

#include "MoneyFigures.h"
#include "MoneyRecordList.h"
#include "ShyiRecordTableViewCell.h"

#include "core/model/DataModel.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/JsonReaders.h"
#include "ui/common/ListPlaceholder.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

namespace {
const QString kCellIdentifier = QStringLiteral("cell");
}

ShyiRecordViewController::ShyiRecordViewController()
{
    funds::configureRecords(m_list);
    // The reader runs for every page answer. The total is written only for the first answer after
    // an appearance, because the flag is cleared at once, and only while the header label still
    // exists.
    m_list.setReader([this](const QJsonObject &answer) {
        const QJsonObject data = json::object(envelope::data(answer));
        if (m_totalWanted && m_moneyLb) {
            m_totalWanted = false;
            // The raw "total" value is handed over unchanged; showFigure decides how it reads.
            funds::showFigure(m_moneyLb, data.value(QStringLiteral("total")), 28, 20);
        }
        // Rows are read from the same answer whether or not the total was taken from it.
        return funds::readRecordsPage(answer);
    });
}

ShyiRecordViewController::~ShyiRecordViewController() = default;

void ShyiRecordViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    CreatUI();
}

void ShyiRecordViewController::CreatUI()
{
    const funds::MoneyHeader header =
        funds::addMoneyHeader(view(), QStringLiteral("累计收益(元)"), 20, QStringLiteral(" "));
    // The label is kept so the reader can write the total into it when the records answer.
    m_moneyLb = header.moneyLb;
    showTransparentNavBarDefaultHUDByNavTitle(QStringLiteral("收益记录"), view(), true);
    creatTableView();
    // Attached only after the table exists, with a weak reference to this screen rather than
    // ownership.
    m_list.attach(m_showTableView, weak_from_this());
}

void ShyiRecordViewController::creatTableView()
{
    const QRectF screen = platform::Screen::main().bounds();
    // The table starts at 194, under the header, and fills the rest of the screen height.
    m_showTableView = getTableView(QRectF(0, 194, screen.width(), screen.height() - 194));
    m_showTableView->setObjectName(QStringLiteral("showTableView"));
    m_showTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_showTableView->setAllowsSelection(false);
    platform::setBackgroundColor(m_showTableView, style::backgroundGrey());
    platform::addSubview(view(), m_showTableView);
}

void ShyiRecordViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // Set before the reload so that the first answer it brings fills the header.
    m_totalWanted = true;
    m_list.reload();
}

int ShyiRecordViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return m_list.shownRowCount();
}

qreal ShyiRecordViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    // While the list shows its placeholder, the single row takes the placeholder height. Record
    // rows are 60 high.
    return m_list.showsPlaceholder() ? kit::kPlaceholderRowHeight : 60;
}

qreal ShyiRecordViewController::heightForHeaderInSection(platform::TableView *, int)
{
    return 0;
}

platform::TableViewCell *ShyiRecordViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                         const platform::IndexPath &indexPath)
{
    if (m_list.showsPlaceholder())
        return m_list.placeholderCell(tableView);
    // A reused cell of this class is taken when the table has one. Otherwise a new one is made
    // under the same identifier.
    auto *cell = qobject_cast<ShyiRecordTableViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = new ShyiRecordTableViewCell(kCellIdentifier);
    const QJsonArray &rows = m_list.rows();
    // A row index outside the loaded rows leaves the cell showing whatever it showed before.
    if (indexPath.row >= 0 && indexPath.row < rows.size())
        cell->updateDataWith(DataModel::fromIncomeRow(json::object(rows.at(indexPath.row))));
    return cell;
}
