/*
 * Shows the product list: a white strip with a category button and a sort button, each opening a
 * drop-down, above a paged table of products. Choosing a drop-down row stores its index in
 * m_whichStyle or m_whichSequence, empties the list and reloads it. The params callback reads
 * those two fields again for every request, so each page uses the filters current at that moment.
 * The table's delegate methods take counts, rows and placeholders from m_list, and a tap on a row
 * hands its record to the product detail.
 */
#include "FinancialViewController.h"

#include "FinancialCell.h"
#include "ProductRecord.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/ListPlaceholder.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"

#include "platform/View.h"

#include <QLabel>

namespace {

// Sent as the "psize" parameter, as a string like the other parameters.
const QString kPageSize = QStringLiteral("10");
constexpr double kStripHeight = 44;
constexpr double kRowHeight = 150;

} // namespace

FinancialViewController::FinancialViewController()
{
    // Runs for each page request, so a changed filter applies from the next reload onward;
    // "userid" is added only when the user is logged in.
    m_list.setParams([this](int page) {
        QVariantMap params{{QStringLiteral("psize"), kPageSize},
                           {QStringLiteral("p"), QString::number(page)},
                           {QStringLiteral("cat"), m_whichStyle},
                           {QStringLiteral("order"), m_whichSequence}};
        if (util::isLoggedIn())
            params.insert(QStringLiteral("userid"), util::storedUserId());
        return params;
    });
    // Past the last page the server answers an empty page: the list asks on, as the platform expects.
    m_list.setReader([](const QJsonObject &answer) {
        // A page's rows are the "info" array inside the envelope's data object; a missing array or
        // object is read as an empty page.
        return PagedList::Page{json::list(json::object(envelope::data(answer)), QStringLiteral("info")),
                               false};
    });
    // The list grows page by page to as many products as the platform has.
    m_list.setCompactRows(true);
    // The pulls empty the table first, so nothing of an older load stays tappable meanwhile.
    m_list.setHidesRowsOnPullDown(true);
}

void FinancialViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // A title's position is the value sent: "保险" at index 3 sends cat "3", and its drop-down row
    // carries tag kStyleRowTag + 3.
    m_styleArray = {QStringLiteral("全部分类"), QStringLiteral("债权"), QStringLiteral("资管"),
                    QStringLiteral("保险"),     QStringLiteral("基金"), QStringLiteral("信托")};
    m_sequenceArray = {QStringLiteral("默认排序"), QStringLiteral("客户收益"), QStringLiteral("投资期限")};
    // "0" matches the first titles, so the starting labels and the first request agree.
    m_whichStyle = QStringLiteral("0");
    m_whichSequence = QStringLiteral("0");
    m_styleString = m_styleArray.first();
    m_sequenceString = m_sequenceArray.first();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("产品列表"), view(), false);
    platform::setBackgroundColor(view(), style::backgroundGrey());
    // initUI attaches the list to its table before loadData reloads into it.
    initUI();
    loadData();
}

void FinancialViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    shell::tabBarAnimateShow();
}

// Both strip buttons come from here. The tip arrow sits at three quarters of the button's width
// and is centred vertically: (44 - 7) / 2 = 18.5. Clicks go to allStyleSelect, which tells the two
// buttons apart by tag.
QAbstractButton *FinancialViewController::stripButton(QWidget *strip, const QRectF &frame, int tag,
                                                      const QString &title)
{
    auto *button = new CustomButton(strip);
    button->setText(title);
    button->setTitleColor(Qt::black);
    button->setTitleFont(util::systemFont(15));
    platform::setTag(button, tag);
    platform::setFrame(button, frame);
    auto *tip = new QLabel(button);
    tip->setPixmap(imageNamed(QStringLiteral("financial_tip")));
    tip->setScaledContents(true);
    platform::setFrame(tip, QRectF(frame.width() * 3 / 4, (kStripHeight - 7) / 2, 10, 7));
    connect(button, &QAbstractButton::clicked, this, [this, button] { allStyleSelect(button); });
    return button;
}

void FinancialViewController::initUI()
{
    const double w = view()->width();
    const double h = view()->height();

    auto *strip = new QWidget(view());
    strip->setObjectName(QStringLiteral("financialStrip"));
    platform::setBackgroundColor(strip, Qt::white);
    // The strip starts at y 64. The table starts at 108 = 64 + 44, right below the strip, and
    // stops 50 points above the view's bottom.
    platform::setFrame(strip, QRectF(0, 64, w, kStripHeight));
    auto *line = new QLabel(strip);
    line->setPixmap(imageNamed(QStringLiteral("financial_line")));
    line->setScaledContents(true);
    platform::setFrame(line, QRectF(0, 43, w, 1));

    m_styleButton = stripButton(strip, QRectF(0, 0, w / 2, kStripHeight), kStyleButtonTag, m_styleString);
    m_styleButton->setObjectName(QStringLiteral("styleButton"));
    m_orderButton =
        stripButton(strip, QRectF(w / 2, 0, w / 2, kStripHeight), kSequenceButtonTag, m_sequenceString);
    m_orderButton->setObjectName(QStringLiteral("orderButton"));
    auto *divider = new QWidget(strip);
    platform::setBackgroundColor(divider, QColor(229, 229, 229));
    platform::setFrame(divider, QRectF(w / 2, 15, 1, 14));
    strip->show();

    m_productTableView = getTableView(QRectF(0, 108, w, h - 108 - 50));
    m_productTableView->setObjectName(QStringLiteral("productTableView"));
    platform::setBackgroundColor(m_productTableView, style::listGrey());
    m_productTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_productTableView->setTableFooterView(new QWidget());
    platform::addSubview(view(), m_productTableView);
    m_productTableView->show();
    // Dragging the table closes any open drop-down.
    connect(m_productTableView, &platform::ScrollView::willBeginDragging, this, [this] { closeDropDowns(); });

    m_list.attach(m_productTableView, weakThis());
}

QJsonArray FinancialViewController::dataArray() const
{
    return m_list.rows();
}

void FinancialViewController::loadData()
{
    m_list.reload();
}

void FinancialViewController::pullDownRefresh()
{
    m_list.pullDown();
}

void FinancialViewController::pullUpRefresh()
{
    // While a pull-down reloads there is no next page to ask: its answer ends the footer too.
    m_list.loadMore();
}

// The pointer is cleared at once rather than left until deleteLater runs, so closeDropDowns sees
// the view as closed immediately.
void FinancialViewController::closeStyleView()
{
    if (m_styleView)
        m_styleView->deleteLater();
    m_styleView = nullptr;
}

void FinancialViewController::closeSequenceView()
{
    if (m_sequenceView)
        m_sequenceView->deleteLater();
    m_sequenceView = nullptr;
}

// Returns whether a drop-down was open before closing both; callers use it so that a tap which
// only closes a drop-down does nothing else.
bool FinancialViewController::closeDropDowns()
{
    const bool open = m_styleView || m_sequenceView;
    closeStyleView();
    closeSequenceView();
    return open;
}

// Builds one 44-point row per title, each tagged baseTag + i. The row whose tag equals chosenTag
// is white text on brand blue, the others dark grey on white. The style flag chooses which
// selection handler the rows call.
QWidget *FinancialViewController::dropDown(const QRectF &frame, const QStringList &titles, int baseTag,
                                           int chosenTag, bool style)
{
    auto *list = new QWidget(view());
    platform::setFrame(list, frame);
    for (int i = 0; i < titles.size(); ++i) {
        auto *row = new CustomButton(list);
        row->setText(titles.at(i));
        row->setTitleFont(util::systemFont(15));
        const bool chosen = baseTag + i == chosenTag;
        row->setTitleColor(chosen ? Qt::white : style::darkGrey());
        row->setAttribute(Qt::WA_StyledBackground);
        row->setStyleSheet(
            QStringLiteral("background: %1;").arg((chosen ? style::brandBlue() : QColor(Qt::white)).name()));
        platform::setTag(row, baseTag + i);
        platform::setFrame(row, QRectF(0, i * 44, frame.width(), 44));
        connect(row, &QAbstractButton::clicked, this, [this, row, style] {
            if (style)
                selectWhichStyleButton(row);
            else
                selectWhichSequenceButton(row);
        });
    }
    list->show();
    list->raise();
    return list;
}

// A tap while either drop-down is open only closes it. Tapping the same button twice therefore
// toggles its drop-down, and switching to the other drop-down takes two taps.
void FinancialViewController::allStyleSelect(QAbstractButton *sender)
{
    if (closeDropDowns())
        return;
    // Both drop-downs are as wide as the style button, half the view. The sequence drop-down
    // starts at x = b, under the sort button, and the heights 6 * 44 and 3 * 44 match the title
    // counts.
    const double b = m_styleButton->width();
    if (platform::tag(sender) == kStyleButtonTag) {
        m_styleView = dropDown(QRectF(0, 108, b, 6 * 44), m_styleArray, kStyleRowTag, m_styleTag, true);
        m_styleView->setObjectName(QStringLiteral("styleView"));
    } else {
        m_sequenceView =
            dropDown(QRectF(b, 108, b, 3 * 44), m_sequenceArray, kSequenceRowTag, m_sequenceTag, false);
        m_sequenceView->setObjectName(QStringLiteral("sequenceView"));
    }
}

void FinancialViewController::selectWhichStyleButton(QAbstractButton *sender)
{
    // Turns the tag back into a title index; a tag outside the list is ignored.
    const int index = platform::tag(sender) - kStyleRowTag;
    if (index < 0 || index >= m_styleArray.size())
        return;
    // Kept so that the next drop-down highlights this row.
    m_styleTag = platform::tag(sender);
    m_styleString = m_styleArray.at(index);
    m_whichStyle = QString::number(index);
    m_styleButton->setText(m_styleString);
    closeStyleView();
    // The rows are dropped before the reload, so products of the former category are not shown
    // while the new page loads.
    m_list.clearRows();
    loadData();
}

void FinancialViewController::selectWhichSequenceButton(QAbstractButton *sender)
{
    const int index = platform::tag(sender) - kSequenceRowTag;
    if (index < 0 || index >= m_sequenceArray.size())
        return;
    // Same steps as the category choice, for the sort order sent as "order".
    m_sequenceTag = platform::tag(sender);
    m_sequenceString = m_sequenceArray.at(index);
    m_whichSequence = QString::number(index);
    m_orderButton->setText(m_sequenceString);
    closeSequenceView();
    m_list.clearRows();
    loadData();
}

int FinancialViewController::numberOfRowsInSection(platform::TableView *tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    // Taken from the list, which decides whether a placeholder row is counted.
    return m_list.shownRowCount();
}

platform::TableViewCell *FinancialViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                        const platform::IndexPath &indexPath)
{
    // While the list shows its placeholder, every row asked for gets the placeholder cell.
    if (m_list.showsPlaceholder())
        return m_list.placeholderCell(tableView);
    auto *cell = static_cast<FinancialCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("financialCell")));
    if (!cell)
        cell = new FinancialCell(QStringLiteral("financialCell"));
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // Only a record that exists is applied; otherwise the cell keeps whatever it last showed.
    const QJsonValue row = m_list.row(indexPath.row);
    if (!row.isUndefined())
        cell->setDataDictionary(json::object(row));
    // Each cell gets a weak reference to this list, refreshed on every reuse.
    cell->setTargat(weakThis<FinancialViewController>());
    return cell;
}

qreal FinancialViewController::heightForRowAtIndexPath(platform::TableView *tableView,
                                                       const platform::IndexPath &indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    // Every product row is 150 high; the placeholder uses its own height.
    return m_list.showsPlaceholder() ? kit::kPlaceholderRowHeight : kRowHeight;
}

void FinancialViewController::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                      const platform::IndexPath &indexPath)
{
    Q_UNUSED(tableView);
    // A tap that closes an open drop-down opens no product.
    if (closeDropDowns())
        return;
    // A row whose record has gone does nothing.
    const QJsonValue row = m_list.row(indexPath.row);
    if (row.isUndefined())
        return;
    openProduct(json::object(row));
}

void FinancialViewController::openProduct(const QJsonObject &record)
{
    // Passes the tapped record and a weak reference to this list to product::openDetail.
    product::openDetail(record, weakThis<FinancialViewController>());
}
