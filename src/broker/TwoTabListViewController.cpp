#include "TwoTabListViewController.h"

#include "BrokerStyle.h"

#include "core/net/QVAfnNetworkAPI.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/QVRefreshFooterView.h"
#include "ui/common/ScrollViewRefresh.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/Animation.h"
#include "platform/NavigationController.h"

#include <QLabel>

namespace {

const QString kLastPageText = QStringLiteral("没有更多数据了...");
const QString kEmptyCell = QStringLiteral("emptyCell");

constexpr double kLineMoveSeconds = 0.02;

} // namespace

TwoTabListViewController::TwoTabListViewController(Config config) : m_config(std::move(config)) {}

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
    const double w = broker::screenWidth();
    const double h = broker::screenHeight();
    const double f = util::heightFactor();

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
    m_secondTab->setTitleColor(broker::textGrey());
    platform::setFrame(m_secondTab, QRectF(w / 2 + 1, 0, w / 2 - 1, 38 * f));
    connect(m_secondTab, &QAbstractButton::clicked, this, [this] { tabTapped(1); });

    m_lineLabel = new QLabel(m_topView);
    m_lineLabel->setObjectName(QStringLiteral("lineLabel"));
    m_lineLabel->setPixmap(imageNamed(QStringLiteral("commissionXz")));
    m_lineLabel->setScaledContents(true);
    platform::setFrame(m_lineLabel, QRectF(w * 40 / 320, 38 * f, w / 4, 2));

    m_showScrollView = new platform::ScrollView;
    m_showScrollView->setObjectName(QStringLiteral("showScrollView"));
    m_showScrollView->setPagingEnabled(true);
    m_showScrollView->setShowsHorizontalScrollIndicator(false);
    m_showScrollView->setAlwaysBounceVertical(false);
    m_showScrollView->setContentSize(QSizeF(2 * w, 0));
    platform::setFrame(m_showScrollView, QRectF(0, 64 + 40 * f, w, h));
    platform::addSubview(view(), m_showScrollView);
    connect(m_showScrollView, &platform::ScrollView::didEndDecelerating, this,
            &TwoTabListViewController::scrollViewDidEndDecelerating);

    m_showTableView = makeTable(0);
    m_showTableView->setObjectName(QStringLiteral("showTableView"));
    m_twoTableView = makeTable(w);
    m_twoTableView->setObjectName(QStringLiteral("twoTableView"));
}

platform::TableView *TwoTabListViewController::makeTable(double left)
{
    const double w = broker::screenWidth();
    const double h = broker::screenHeight();
    auto *table = new platform::TableView(platform::TableViewStyle::Plain);
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    platform::setBackgroundColor(table, style::backgroundGrey());
    table->setDataSource(this);
    table->setDelegate(this);
    platform::setFrame(table, QRectF(left, 0, w, h - 124));
    platform::addSubview(m_showScrollView->contentView(), table);
    const QPointer<platform::TableView> guard = table;
    addHeaderWithCallback(table, [this, guard] {
        if (guard)
            pullDown(guard);
    });
    addFooterWithCallback(table, [this, guard] {
        if (guard)
            pullUp(guard);
    });
    return table;
}

void TwoTabListViewController::requestData()
{
    load(Kind::Plain, nullptr, 1);
}

void TwoTabListViewController::tabTapped(int list)
{
    platform::setFrame(m_lineLabel,
                       QRectF(list == 0 ? broker::screenWidth() * 40 / 320
                                        : broker::screenWidth() / 2 + broker::screenWidth() * 40 / 320,
                              platform::frame(m_lineLabel).y(), platform::frame(m_lineLabel).width(),
                              platform::frame(m_lineLabel).height()));
    m_showScrollView->setContentOffset(QPointF(list == 0 ? 0 : broker::screenWidth(), 0), false);
    selectList(list);
    requestData();
}

void TwoTabListViewController::scrollViewDidEndDecelerating()
{
    const double w = broker::screenWidth();
    const int page = int(m_showScrollView->contentOffset().x() / w);
    QRectF line = platform::frame(m_lineLabel);
    line.moveLeft(w / 2 * page + w * 40 / 320);
    platform::animateFrame(m_lineLabel, line, kLineMoveSeconds);
    selectList(page == 0 ? 0 : 1);
    requestData();
}

void TwoTabListViewController::selectList(int list)
{
    m_firstTab->setTitleColor(list == 0 ? style::brandBlue() : broker::textGrey());
    m_secondTab->setTitleColor(list == 0 ? broker::textGrey() : style::brandBlue());
    m_firstTab->update();
    m_secondTab->update();
    m_current = list == 0 ? QStringLiteral("1") : QStringLiteral("2");
    // Whatever was asked for the list shown until now no longer counts.
    ++m_generation;
    listChanged(list);
}

void TwoTabListViewController::pullDown(platform::TableView *table)
{
    load(Kind::PullDown, table, 1);
}

void TwoTabListViewController::pullUp(platform::TableView *table)
{
    const qint64 currentPage = json::integer(m_dict, QStringLiteral("currentpage"));
    const qint64 totalPage = json::integer(m_dict, QStringLiteral("totalpage"));
    if (currentPage >= totalPage) {
        setFooterRefreshingText(table, kLastPageText);
        footerEndRefreshing(table);
        return;
    }
    if (m_loadingMore) {
        footerEndRefreshing(table);
        return;
    }
    // A list pulled down since its end has pages again: the footer loads, it is not at the end.
    setFooterRefreshingText(table, QVRefreshFooterView::kLoadingText);
    load(Kind::PullUp, table, int(currentPage + 1));
}

void TwoTabListViewController::load(Kind kind, platform::TableView *table, int page)
{
    if (page == 1) {
        ++m_generation;
        m_loadingMore = false;
    } else {
        m_loadingMore = true;
    }
    const quint64 generation = m_generation;
    const QVariantMap params{
        {QStringLiteral("userid"), util::storedUserId()},
        {m_config.listKey, m_current},
        {QStringLiteral("p"), QString::number(page)},
        {QStringLiteral("psize"), QStringLiteral("20")},
    };
    const std::weak_ptr<TwoTabListViewController> weak = weakThis<TwoTabListViewController>();
    const QPointer<platform::TableView> guard = table;
    QVAfnNetworkAPI::baseHomePageAdByAppName(
        QStringLiteral("Cas"), m_config.action, params,
        [weak, generation, kind, guard, page](const QJsonObject &answer) {
            const auto self = weak.lock();
            if (!self)
                return;
            if (page > 1 && generation == self->m_generation)
                self->m_loadingMore = false;
            if (generation != self->m_generation) {
                self->endRefresh(kind, guard);
                return;
            }
            self->answered(answer, kind, guard, page);
        },
        [weak, generation, kind, guard, page](const QString &) {
            const auto self = weak.lock();
            if (!self)
                return;
            if (page > 1 && generation == self->m_generation)
                self->m_loadingMore = false;
            self->endRefresh(kind, guard);
        },
        true);
}

bool TwoTabListViewController::isSuccess(const QJsonObject &answer) const
{
    if (m_config.absentStatusIsSuccess && !answer.contains(m_config.statusKey))
        return true;
    return envelope::isSuccess(answer, m_config.statusKey);
}

void TwoTabListViewController::answered(const QJsonObject &answer, Kind kind, platform::TableView *table,
                                        int page)
{
    if (!isSuccess(answer)) {
        kit::showTip(envelope::message(answer));
        endRefresh(kind, table);
        return;
    }
    const QJsonValue dataValue = envelope::data(answer);
    const QJsonObject data = json::object(dataValue);
    const QJsonValue content = data.value(QStringLiteral("content"));
    const bool hasRows = content.isArray();

    bool takesPaging = true;
    if (!m_config.pagingFromEveryAnswer) {
        if (kind == Kind::PullDown && table == m_showTableView)
            takesPaging = hasRows;
        else if (kind == Kind::PullUp && table == m_twoTableView)
            takesPaging = hasRows;
    }
    if (takesPaging)
        m_dict = data;

    if (hasRows) {
        if (page == 1) {
            m_rows = content.toArray();
        } else {
            for (const QJsonValue &row : content.toArray())
                m_rows.append(row);
        }
    }
    // Both tables show the one array: neither may keep rows it no longer holds.
    m_showTableView->reloadData();
    m_twoTableView->reloadData();
    endRefresh(kind, table);
}

void TwoTabListViewController::endRefresh(Kind kind, platform::TableView *table)
{
    if (!table)
        return;
    if (kind == Kind::PullDown)
        headerEndRefreshing(table);
    else if (kind == Kind::PullUp)
        footerEndRefreshing(table);
}

int TwoTabListViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return m_rows.isEmpty() ? 1 : int(m_rows.size());
}

platform::TableViewCell *TwoTabListViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                         const platform::IndexPath &indexPath)
{
    if (m_rows.isEmpty() || indexPath.row < 0 || indexPath.row >= m_rows.size()) {
        platform::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kEmptyCell);
        if (!cell) {
            cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, kEmptyCell);
            cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
            cell->setAutoFillBackground(true);
            platform::setBackgroundColor(cell, style::backgroundGrey());
            cell->textLabel()->setAlignment(Qt::AlignCenter);
        }
        cell->textLabel()->setText(m_config.emptyText);
        return cell;
    }
    return rowCell(tableView, json::object(m_rows.at(indexPath.row)));
}

qreal TwoTabListViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return m_rows.isEmpty() ? kEmptyRowHeight : kRowHeight;
}

qreal TwoTabListViewController::heightForHeaderInSection(platform::TableView *, int)
{
    return 0;
}

qreal TwoTabListViewController::heightForFooterInSection(platform::TableView *, int)
{
    return 0;
}

void TwoTabListViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
    shell::tabBarAnimateShow();
}
