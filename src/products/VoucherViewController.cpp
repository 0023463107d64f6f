/*
 * Shows the user's vouchers on the three tabs of kTabTitles. Each tab has its own table, side by
 * side in a paging scroll view, and its own "Cas"/"GetUserVoucher" request. A tap or a settled
 * swipe selects a tab, moves the underline and sends that tab's request again. An answer replaces
 * the tab's rows and reloads its table, while a failure on a tab with no rows shows a reload note
 * over it. topView, showScrollView and tableOf build their views lazily, and createUI puts them on
 * screen and asks for the first tab.
 */
#include "VoucherViewController.h"

#include "VoucherCell.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/ListPlaceholder.h"
#include "ui/common/Style.h"

#include "platform/Animation.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

namespace {

const QString kCellIdentifier = QStringLiteral("cellindentifier");
const char *const kTabTitles[] = {"未使用", "已使用", "已过期"};
const char *const kTabNames[] = {"unusedButton", "hasBeenUsedButton", "outOfDateButton"};

QString statusOf(int tab)
{
    // Tab 0 sends "1", tab 1 "2" and tab 2 "3", the inverse of the mapping in loadDatawithstatus.
    return QString::number(tab + 1);
}

// An image drawn as a repeated pattern over a view: a label that shows it stretched, which is the same for
// the plain strips used here.
QLabel *patternView(QWidget *parent, const QRectF &frame, const QString &image)
{
    auto *view = new QLabel;
    view->setPixmap(imageNamed(image));
    view->setScaledContents(true);
    platform::setFrame(view, frame);
    platform::addSubview(parent, view);
    return view;
}

} // namespace

VoucherViewController::VoucherViewController()
{
    for (int tab = 0; tab < 3; ++tab) {
        // There is one request per tab, so answers for different tabs fill different lists. The
        // owner lambda gives each request a weak reference to this screen.
        m_requests[tab] = std::make_unique<ScreenRequest>(
            QStringLiteral("Cas"), QStringLiteral("GetUserVoucher"),
            [this] { return std::weak_ptr<const void>(weak_from_this()); },
            [this, tab](const QJsonObject &answer) { vouchersLoaded(tab, answer); });
        // A tab whose vouchers did not load says so over its page, never that it has none.
        m_requests[tab]->setRefusalHandler([this, tab](const QJsonObject &) { vouchersNotLoaded(tab); });
        m_requests[tab]->setFailureHandler([this, tab] { vouchersNotLoaded(tab); });
    }
}

VoucherViewController::~VoucherViewController()
{
    // The tables go with the view, after this screen: they must not ask it for rows any more.
    for (const QPointer<platform::TableView> &table : m_tables) {
        if (table) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
    }
}

void VoucherViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("代金劵"), view(), true);
    createUI();
}

void VoucherViewController::createUI()
{
    // The strip is added before the scroll view. All three tables are in the scroll content before
    // the first tab's vouchers are asked for with "1".
    platform::addSubview(view(), topView());
    platform::addSubview(view(), showScrollView());
    for (int tab = 0; tab < 3; ++tab)
        platform::addSubview(showScrollView()->contentView(), tableOf(tab));
    loadDatawithstatus(QStringLiteral("1"));
}

QWidget *VoucherViewController::topView()
{
    if (m_topView)
        return m_topView;
    const double w = platform::Screen::main().width();
    const double s = util::widthFactor();
    const double r = util::transformHeight(1);
    m_topView = new QWidget;
    m_topView->setObjectName(QStringLiteral("topView"));
    platform::setFrame(m_topView, QRectF(0, 64, w, 40 * r));
    patternView(m_topView, platform::bounds(m_topView), QStringLiteral("commissionKuang"));

    // Each tab is one point narrower than a third, which leaves room for the separators at w/3 and
    // 2w/3. With w 375, the tabs start at 0, 126 and 249 and are 124 wide.
    const double tabWidth = w / 3 - 1;
    const double lefts[] = {0, w / 3 + 1, w - w / 3 - 1};
    for (int tab = 0; tab < 3; ++tab) {
        auto *button = new CustomButton;
        button->setObjectName(QString::fromLatin1(kTabNames[tab]));
        button->setText(QString::fromUtf8(kTabTitles[tab]));
        button->setTitleFont(util::systemFont(13));
        // The selected tab's title is blue, the others grey.
        button->setTitleColor(style::darkGrey(), style::brandBlue());
        button->setSelected(tab == 0);
        platform::setFrame(button, QRectF(lefts[tab], 0, tabWidth, 38 * r));
        platform::addSubview(m_topView, button);
        connect(button, &QAbstractButton::clicked, this, [this, tab] { tabTapped(tab); });
        m_tabs[tab] = button;
    }
    patternView(m_topView, QRectF(w / 3, 10 * r, 1, 20 * r), QStringLiteral("agentCellLine"));
    patternView(m_topView, QRectF(2 * w / 3, 10 * r, 1, 20 * r), QStringLiteral("agentCellLine"));
    // The underline starts under the first tab, where lineFrame(0) puts it once the buttons are 38
    // scaled points tall.
    m_lineLabel = patternView(m_topView, QRectF(22 * s, 38 * r, w / 5, 2), QStringLiteral("commissionXz"));
    m_lineLabel->setObjectName(QStringLiteral("lineLabel"));
    return m_topView;
}

platform::ScrollView *VoucherViewController::showScrollView()
{
    if (m_showScrollView)
        return m_showScrollView;
    const QRectF screen = platform::Screen::main().bounds();
    m_showScrollView = new platform::ScrollView;
    m_showScrollView->setObjectName(QStringLiteral("showScrollView"));
    platform::setFrame(m_showScrollView,
                       QRectF(0, 64 + util::transformHeight(40), screen.width(), screen.height()));
    m_showScrollView->setPagingEnabled(true);
    m_showScrollView->setAlwaysBounceVertical(false);
    m_showScrollView->setShowsHorizontalScrollIndicator(false);
    // The content is three screens wide with zero height, so it pages only sideways, one tab per
    // screen width.
    m_showScrollView->setContentSize(QSizeF(3 * screen.width(), 0));
    // Only the paging area's own settling changes the tab; the tables' scrolling is theirs.
    connect(m_showScrollView, &platform::ScrollView::didEndDecelerating, this,
            &VoucherViewController::scrollViewDidEndDecelerating);
    return m_showScrollView;
}

platform::TableView *VoucherViewController::tableOf(int tab)
{
    // Only tabs 0 to 2 have a table, and any other index gets null.
    if (tab < 0 || tab > 2)
        return nullptr;
    if (m_tables[tab])
        return m_tables[tab];
    const QRectF screen = platform::Screen::main().bounds();
    const double w = screen.width();
    const double h = screen.height();
    // Table n sits at x n*w, one per page of the scroll view. The first table is shorter than the
    // other two by the strip's scaled height.
    const QRectF frames[] = {QRectF(0, 0, w, h - 124 - util::transformHeight(40)), QRectF(w, 0, w, h - 124),
                             QRectF(2 * w, 0, w, h - 124)};
    const char *const names[] = {"showTableView", "twoTableView", "threeTableView"};
    auto *table = new platform::TableView(platform::TableViewStyle::Plain);
    table->setObjectName(QString::fromLatin1(names[tab]));
    platform::setFrame(table, frames[tab]);
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    platform::setBackgroundColor(table, style::backgroundGrey());
    // This screen is data source and delegate of all three tables, and tabOf tells them apart in
    // the callbacks.
    table->setDataSource(this);
    table->setDelegate(this);
    m_tables[tab] = table;
    return table;
}

int VoucherViewController::tabOf(const platform::TableView *tableView) const
{
    for (int tab = 0; tab < 3; ++tab) {
        if (m_tables[tab] == tableView)
            return tab;
    }
    // A table that is not one of the three gives -1, which the row callbacks treat as having no
    // rows.
    return -1;
}

QJsonArray VoucherViewController::vouchers(int tab) const
{
    return tab >= 0 && tab < 3 ? m_vouchers[tab] : QJsonArray();
}

void VoucherViewController::loadDatawithstatus(const QString &status)
{
    // "1" and "2" have their own tab; any other code is the last one's.
    const int tab = status == QLatin1String("1") ? 0 : status == QLatin1String("2") ? 1 : 2;
    // Every call sends a request, so each change of tab fetches from the server again.
    m_requests[tab]->send(
        {{QStringLiteral("userid"), util::storedUserId()}, {QStringLiteral("voucher_status"), status}});
}

void VoucherViewController::vouchersLoaded(int tab, const QJsonObject &answer)
{
    // The rows are the "voucher" list of the answer's data object, and they replace the tab's
    // earlier rows.
    m_vouchers[tab] = json::list(json::object(envelope::data(answer)), QStringLiteral("voucher"));
    if (m_reloadNotes[tab])
        platform::setHidden(m_reloadNotes[tab], true);
    // Reloaded even when empty, so a tab never keeps rows its last answer no longer has.
    if (platform::TableView *table = tableOf(tab))
        table->reloadData();
}

void VoucherViewController::vouchersNotLoaded(int tab)
{
    // Rows an earlier answer brought stay: they are what the server last said.
    platform::TableView *table = tableOf(tab);
    // Nothing is shown before the view has loaded, when there is no table, or while the tab still
    // has rows.
    if (!isViewLoaded() || !table || !m_vouchers[tab].isEmpty())
        return;
    // The note is created once per tab, over that tab's table frame in the scroll content. Its
    // action sends the tab's own status again.
    if (!m_reloadNotes[tab])
        m_reloadNotes[tab] = kit::addReloadNote(showScrollView()->contentView(), platform::frame(table),
                                                [this, tab] { loadDatawithstatus(statusOf(tab)); });
    platform::setHidden(m_reloadNotes[tab], false);
    m_reloadNotes[tab]->raise();
}

void VoucherViewController::unusedButtonClick()
{
    tabTapped(0);
}

void VoucherViewController::hasBeenUsedButtonClick()
{
    tabTapped(1);
}

void VoucherViewController::outOfDateButtonClick()
{
    tabTapped(2);
}

QRectF VoucherViewController::lineFrame(int tab) const
{
    const double w = platform::Screen::main().width();
    // Before the tab buttons exist, the underline's top falls back to their scaled 38-point
    // height.
    const double y = m_tabs[0] ? platform::frame(m_tabs[0]).bottom() : 38 * util::transformHeight(1);
    // With w 375 and a width factor of 1, tab 1's underline is at x 147, 75 wide and 2 tall.
    return QRectF(tab * w / 3 + 22 * util::widthFactor(), y, w / 5, 2);
}

void VoucherViewController::colourTabs(int selected)
{
    for (int tab = 0; tab < 3; ++tab) {
        if (m_tabs[tab])
            m_tabs[tab]->setSelected(tab == selected);
    }
}

void VoucherViewController::tabTapped(int tab)
{
    colourTabs(tab);
    if (m_lineLabel)
        platform::setFrame(m_lineLabel, lineFrame(tab));
    // A tap jumps to the page without animation, and the underline moves at once.
    showScrollView()->setContentOffset(QPointF(tab * platform::Screen::main().width(), 0), false);
    loadDatawithstatus(statusOf(tab));
}

void VoucherViewController::scrollViewDidEndDecelerating()
{
    const double w = platform::Screen::main().width();
    // The offset is divided by the page width and truncated, so 750 over 375 gives page 2. The
    // check avoids dividing by a zero width.
    const int page = w > 0 ? int(showScrollView()->contentOffset().x() / w) : 0;
    // qBound keeps an overshooting offset on tabs 0 to 2.
    const int tab = qBound(0, page, 2);
    if (m_lineLabel)
        platform::animateFrame(m_lineLabel, lineFrame(tab), 0.02);
    colourTabs(tab);
    loadDatawithstatus(statusOf(tab));
}

int VoucherViewController::numberOfRowsInSection(platform::TableView *tableView, int)
{
    const int tab = tabOf(tableView);
    return tab < 0 ? 0 : int(m_vouchers[tab].size());
}

qreal VoucherViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    // 90 leaves room for the cell's 70-point card with 10 points above and below.
    return 90;
}

platform::TableViewCell *VoucherViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                      const platform::IndexPath &indexPath)
{
    // qobject_cast gives null for any other kind of cell, and a new VoucherCell is made in that
    // case.
    auto *cell = qobject_cast<VoucherCell *>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = new VoucherCell(kCellIdentifier);
        platform::setBackgroundColor(cell, Qt::transparent);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    const int tab = tabOf(tableView);
    // A row outside the tab's list leaves the cell showing whatever it showed before.
    if (tab >= 0 && indexPath.row >= 0 && indexPath.row < m_vouchers[tab].size())
        cell->getDetailwithDict(json::object(m_vouchers[tab].at(indexPath.row)));
    return cell;
}
