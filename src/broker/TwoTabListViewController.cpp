/*
 * Builds the two-tab screen and routes each table's data-source calls to that table's own
 * PagedList. Both lists use the same action and differ only in the value of the list parameter,
 * "1" or "2", set in the constructor. A tab tap, or a swipe that comes to rest, moves the
 * underline, recolours the tabs, records the shown list in m_current, drops the other list's
 * pending answer and reloads page 1 of the shown list. Row cells come from the subclass's rowCell;
 * placeholder cells and row heights follow the list's placeholder state.
 */
#include "TwoTabListViewController.h"

#include "BrokerStyle.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/ListPlaceholder.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/Animation.h"
#include "platform/Screen.h"

#include <QLabel>

namespace {

// How long, in seconds, the underline slides after a swipe; after a tab tap it moves at once.
constexpr double kLineMoveSeconds = 0.02;

} // namespace

TwoTabListViewController::TwoTabListViewController(Config config)
    : m_config(std::move(config)), m_firstList(QStringLiteral("Cas"), m_config.action),
      m_secondList(QStringLiteral("Cas"), m_config.action)
{
    setUpList(m_firstList, QStringLiteral("1"));
    setUpList(m_secondList, QStringLiteral("2"));
}

void TwoTabListViewController::setUpList(PagedList &list, const QString &listValue)
{
    // The key and list value are captured by value, and the user id is read each time a page is
    // asked for. For example, page 3 of the second list sends userid, key = "2", p = "3", psize =
    // "20".
    list.setParams([key = m_config.listKey, listValue](int page) {
        return QVariantMap{
            {QStringLiteral("userid"), util::storedUserId()},
            {key, listValue},
            {QStringLiteral("p"), QString::number(page)},
            {QStringLiteral("psize"), QStringLiteral("20")},
        };
    });
    list.setReader(PagedList::contentPage);
    list.setStatusKey(m_config.statusKey);
    list.setAbsentStatusIsSuccess(m_config.absentStatusIsSuccess);
    list.setLastUntilFirstPage(true);
    // A refused answer shows the server's message as a tip.
    list.setRefusalHandler([](const QJsonObject &answer) { kit::showTip(envelope::message(answer)); });
    list.setEmptyText(m_config.emptyText);
}

TwoTabListViewController::~TwoTabListViewController() = default;

void TwoTabListViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(m_config.title, view(), true);
    createUI();
    m_current = QStringLiteral("1");
    requestData();
}

void TwoTabListViewController::createUI()
{
    const double w = platform::Screen::main().width();
    const double h = platform::Screen::main().height();
    const double f = util::heightFactor();

    // The strip is a QLabel so its pixmap can be scaled to fill it; the tabs, divider and
    // underline are all its children, placed in its coordinates.
    m_topView = new QLabel(view());
    m_topView->setObjectName(QStringLiteral("topView"));
    static_cast<QLabel *>(m_topView.data())->setPixmap(imageNamed(QStringLiteral("commissionKuang")));
    static_cast<QLabel *>(m_topView.data())->setScaledContents(true);
    platform::setFrame(m_topView, QRectF(0, 64, w, 40 * f));

    m_firstTab = new CustomButton(m_topView);
    m_firstTab->setObjectName(QStringLiteral("firstTab"));
    m_firstTab->setText(m_config.firstTab);
    m_firstTab->setTitleFont(util::systemFont(13));
    m_firstTab->setTitleColor(style::brandBlue());
    // Each tab is w/2 − 1 wide, leaving a 1-point divider at w/2. On a 320-wide screen: first tab
    // 0–159, divider 160–161, second tab 161–320.
    platform::setFrame(m_firstTab, QRectF(0, 0, w / 2 - 1, 38 * f));
    connect(m_firstTab, &QAbstractButton::clicked, this, [this] { tabTapped(0); });

    auto *divider = new QLabel(m_topView);
    divider->setPixmap(imageNamed(QStringLiteral("agentCellLine")));
    divider->setScaledContents(true);
    platform::setFrame(divider, QRectF(w / 2, 10 * f, 1, 20 * f));

    m_secondTab = new CustomButton(m_topView);
    m_secondTab->setObjectName(QStringLiteral("secondTab"));
    m_secondTab->setText(m_config.secondTab);
    m_secondTab->setTitleFont(util::systemFont(13));
    m_secondTab->setTitleColor(style::darkGrey());
    platform::setFrame(m_secondTab, QRectF(w / 2 + 1, 0, w / 2 - 1, 38 * f));
    connect(m_secondTab, &QAbstractButton::clicked, this, [this] { tabTapped(1); });

    m_lineLabel = new QLabel(m_topView);
    m_lineLabel->setObjectName(QStringLiteral("lineLabel"));
    m_lineLabel->setPixmap(imageNamed(QStringLiteral("commissionXz")));
    m_lineLabel->setScaledContents(true);
    // The underline is a quarter of the width, starting at 40/320 of it, so it is centred under
    // the first tab: on a 320-wide screen it spans 40–120, centred at 80.
    platform::setFrame(m_lineLabel, QRectF(w * 40 / 320, 38 * f, w / 4, 2));

    m_showScrollView = new platform::ScrollView;
    m_showScrollView->setObjectName(QStringLiteral("showScrollView"));
    m_showScrollView->setPagingEnabled(true);
    m_showScrollView->setShowsHorizontalScrollIndicator(false);
    m_showScrollView->setAlwaysBounceVertical(false);
    // Two screen widths of content with paging on gives one page per table; a content height of 0
    // with vertical bounce off keeps scrolling horizontal.
    m_showScrollView->setContentSize(QSizeF(2 * w, 0));
    platform::setFrame(m_showScrollView, QRectF(0, 64 + 40 * f, w, h));
    platform::addSubview(view(), m_showScrollView);
    connect(m_showScrollView, &platform::ScrollView::didEndDecelerating, this,
            &TwoTabListViewController::scrollViewDidEndDecelerating);

    m_showTableView = makeTable(0);
    m_showTableView->setObjectName(QStringLiteral("showTableView"));
    // The list receives its table and a weak reference to this controller.
    m_firstList.attach(m_showTableView, weak_from_this());
    m_twoTableView = makeTable(w);
    m_twoTableView->setObjectName(QStringLiteral("twoTableView"));
    m_secondList.attach(m_twoTableView, weak_from_this());
}

platform::TableView *TwoTabListViewController::makeTable(double left)
{
    const double w = platform::Screen::main().width();
    const double h = platform::Screen::main().height();
    auto *table = new platform::TableView(platform::TableViewStyle::Plain);
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    platform::setBackgroundColor(table, style::backgroundGrey());
    table->setDataSource(this);
    table->setDelegate(this);
    // left places the table on its page of the scroller's content: 0 for the first table, w for
    // the second.
    platform::setFrame(table, QRectF(left, 0, w, h - 124));
    platform::addSubview(m_showScrollView->contentView(), table);
    return table;
}

QJsonArray TwoTabListViewController::rows() const
{
    // Any m_current other than "2" means the first list.
    return (m_current == QLatin1String("2") ? m_secondList : m_firstList).rows();
}

PagedList &TwoTabListViewController::listOf(const platform::TableView *table)
{
    // Any table that is not the second one, null included, maps to the first list.
    return table == m_twoTableView ? m_secondList : m_firstList;
}

PagedList &TwoTabListViewController::currentPagedList()
{
    return m_current == QLatin1String("2") ? m_secondList : m_firstList;
}

void TwoTabListViewController::requestData()
{
    currentPagedList().reload();
}

void TwoTabListViewController::tabTapped(int list)
{
    const double w = platform::Screen::main().width();
    platform::setFrame(
        m_lineLabel, QRectF(list == 0 ? w * 40 / 320 : w / 2 + w * 40 / 320, platform::frame(m_lineLabel).y(),
                            platform::frame(m_lineLabel).width(), platform::frame(m_lineLabel).height()));
    m_showScrollView->setContentOffset(QPointF(list == 0 ? 0 : w, 0), false);
    selectList(list);
    requestData();
}

void TwoTabListViewController::scrollViewDidEndDecelerating()
{
    const double w = platform::Screen::main().width();
    // The offset is truncated to a whole page: on a 320-wide screen an offset of 320 gives page 1,
    // and 319 would give page 0.
    const int page = int(m_showScrollView->contentOffset().x() / w);
    QRectF line = platform::frame(m_lineLabel);
    line.moveLeft(w / 2 * page + w * 40 / 320);
    platform::animateFrame(m_lineLabel, line, kLineMoveSeconds);
    // Any page other than 0 selects the second list.
    selectList(page == 0 ? 0 : 1);
    requestData();
}

void TwoTabListViewController::selectList(int list)
{
    m_firstTab->setTitleColor(list == 0 ? style::brandBlue() : style::darkGrey());
    m_secondTab->setTitleColor(list == 0 ? style::darkGrey() : style::brandBlue());
    // Repainted so the new title colours show at once.
    m_firstTab->update();
    m_secondTab->update();
    m_current = list == 0 ? QStringLiteral("1") : QStringLiteral("2");
    // Whatever the other list was waiting for no longer counts: it is not shown.
    (list == 0 ? m_secondList : m_firstList).dropPending();
}

int TwoTabListViewController::numberOfRowsInSection(platform::TableView *tableView, int)
{
    return listOf(tableView).shownRowCount();
}

platform::TableViewCell *TwoTabListViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                         const platform::IndexPath &indexPath)
{
    const PagedList &list = listOf(tableView);
    // A placeholder state, or an index outside the rows, gets the placeholder cell rather than
    // reading past the rows.
    if (list.showsPlaceholder() || indexPath.row < 0 || indexPath.row >= list.rowCount())
        return list.placeholderCell(tableView);
    return rowCell(tableView, json::object(list.row(indexPath.row)));
}

qreal TwoTabListViewController::heightForRowAtIndexPath(platform::TableView *tableView,
                                                        const platform::IndexPath &)
{
    // Every real row has the same height; a list showing its placeholder uses the placeholder
    // height instead.
    return listOf(tableView).showsPlaceholder() ? kit::kPlaceholderRowHeight : kRowHeight;
}

qreal TwoTabListViewController::heightForHeaderInSection(platform::TableView *, int)
{
    // The tables have no section headers or footers.
    return 0;
}

qreal TwoTabListViewController::heightForFooterInSection(platform::TableView *, int)
{
    return 0;
}
