/*
 * The client list screen. m_list pages the client list 20 rows at a time into the table. Each
 * cell's block sends invite taps to invite, which sends the invitation through m_outcome.
 * m_outcome can also settle a lost answer by asking "GetClientList" for the page that holds the
 * client and judging that client's row. Two overlays change the rows the list shows:
 * m_invitedUserIds forces an invited state, and m_askedRecords puts in the server's record from
 * that check. cellForRowAtIndexPath applies them, and both are dropped when page 1 loads again.
 * m_invitedUserId names the client of the latest accepted send; invited, truthPage and the verdict
 * all read it.
 */
#include "MyClientsViewController.h"

#include "BrokerStyle.h"
#include "MyClientsCell.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/ControlFactory.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/ListPlaceholder.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/AlertView.h"
#include "platform/Screen.h"

#include <QLabel>

namespace {

// The cell's reuse identifier; cells are created with this same string, so dequeueing finds them.
const QString kCell = QStringLiteral("MyClientsCell");
// Both the list requests and truthPage's page arithmetic use this size. If the two ever differed,
// the check would ask for the wrong page.
const int kPageSize = 20;

// The lists' refusal: the message with "取消" beside "确定", both only closing it.
void showRefusal(const QJsonObject &answer)
{
    platform::AlertView::create(QStringLiteral("温馨提示"), envelope::message(answer), {},
                                QStringLiteral("取消"), {QStringLiteral("确定")})
        ->show();
}

} // namespace

MyClientsViewController::MyClientsViewController()
{
    // The page number and size go to the server as strings, with the stored user id.
    m_list.setParams([](int page) {
        return QVariantMap{
            {QStringLiteral("userid"), util::storedUserId()},
            {QStringLiteral("p"), QString::number(page)},
            {QStringLiteral("psize"), QString::number(kPageSize)},
        };
    });
    m_list.setReader(PagedList::contentPage);
    // The end of the list is plain from its rows: the footer says nothing of it.
    m_list.setLastPageText(QString());
    m_list.setLastUntilFirstPage(true);
    m_list.setRefusalHandler(showRefusal);
    m_list.setEmptyText(QStringLiteral("您暂时还没有客户列表喽"));
    m_list.setRowsChangedHandler([this] { rowsChanged(); });
    m_outcome.setAction(&m_invitation);
    // The check asks the same list endpoint, with the page that truthPage works out.
    m_outcome.setTruth(
        QStringLiteral("Cas"), QStringLiteral("GetClientList"), [this] { return truthPage(); },
        [this](const QJsonObject &truth) { return invitationVerdict(truth); });
    // The verdict is the client's row, told with it.
    m_outcome.setDoneHandler([this](const QJsonObject &truth) { showAsTold(truth); });
    m_outcome.setNotDoneHandler([this](const QJsonObject &truth) { showAsTold(truth); });
}

void MyClientsViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("客户列表"), view(), true);
    createUI();
    requestData();
}

void MyClientsViewController::createUI()
{
    // showTableView creates the table on first use, and the list attaches to it only after it is
    // in the view.
    platform::addSubview(view(), showTableView());
    m_list.attach(m_showTableView, weak_from_this());
}

platform::TableView *MyClientsViewController::showTableView()
{
    if (!m_showTableView) {
        m_showTableView = new platform::TableView(platform::TableViewStyle::Plain);
        m_showTableView->setObjectName(QStringLiteral("showTableView"));
        // The table starts at y 64, below the bar, and fills the rest of the screen height.
        platform::setFrame(m_showTableView, QRectF(0, 64, platform::Screen::main().width(),
                                                   platform::Screen::main().height() - 64));
        m_showTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
        platform::setBackgroundColor(m_showTableView, style::backgroundGrey());
        m_showTableView->setDataSource(this);
        m_showTableView->setDelegate(this);
    }
    return m_showTableView;
}

void MyClientsViewController::requestData()
{
    getClientList();
}

void MyClientsViewController::getClientList()
{
    m_list.reload();
}

void MyClientsViewController::rowsChanged()
{
    // Page 1 carries the server's own word on every invitation.
    if (m_list.page() != 1 || (m_invitedUserIds.isEmpty() && m_askedRecords.isEmpty()))
        return;
    m_invitedUserIds.clear();
    m_askedRecords.clear();
    m_showTableView->reloadData();
}

void MyClientsViewController::invite(const QJsonObject &record)
{
    const QString userId = json::text(record, QStringLiteral("userid"));
    // While an earlier invitation's outcome is still unknown, a tap sends with no parameters, and
    // m_invitedUserId keeps the earlier client, so the pending check still concerns that client.
    if (m_outcome.isUnknown()) {
        m_outcome.send({});
        return;
    }
    // The id is recorded only when send reports that it went out.
    if (m_outcome.send(
            {{QStringLiteral("userid"), util::storedUserId()}, {QStringLiteral("to_userid"), userId}}))
        m_invitedUserId = userId;
}

void MyClientsViewController::invited(const QJsonObject &)
{
    kit::showTip(QStringLiteral("邀请成功!"));
    // The rows may have been reloaded or reordered meanwhile: the client is known by its id.
    if (m_invitedUserId.isEmpty())
        return;
    // A set, so the same client invited twice is kept once.
    m_invitedUserIds.insert(m_invitedUserId);
    m_showTableView->reloadData();
}

QVariantMap MyClientsViewController::truthPage() const
{
    // The page the client's row came from holds its invitation state.
    qsizetype index = 0;
    // A linear search for the client among the loaded rows. For example, index 45 gives 45 / 20 +
    // 1 = page 3. A client not found falls back to page 1.
    while (index < m_list.rowCount() &&
           json::text(json::object(m_list.row(index)), QStringLiteral("userid")) != m_invitedUserId)
        ++index;
    const int page = index < m_list.rowCount() ? int(index / kPageSize) + 1 : 1;
    return {{QStringLiteral("userid"), util::storedUserId()},
            {QStringLiteral("p"), QString::number(page)},
            {QStringLiteral("psize"), QString::number(kPageSize)}};
}

namespace {

QJsonObject clientIn(const QJsonObject &truth, const QString &userId)
{
    // Looks through the "content" list in the answer's data and returns the first row with a
    // matching "userid", or an empty object.
    const QJsonArray rows = json::list(json::object(envelope::data(truth)), QStringLiteral("content"));
    for (const QJsonValue &row : rows) {
        if (json::text(row.toObject(), QStringLiteral("userid")) == userId)
            return row.toObject();
    }
    return {};
}

bool isInvited(const QJsonObject &client)
{
    // A client who is already a broker, or who has any non-zero invitation state (review states
    // included), counts as invited.
    return json::integer(client, QStringLiteral("is_ecoman")) != 0 ||
           json::integer(client, QStringLiteral("is_invitaiton")) != 0;
}

} // namespace

kit::LostAnswer::Verdict MyClientsViewController::invitationVerdict(const QJsonObject &truth) const
{
    // For example, a row with "is_invitaiton" 2 gives Done, even though the cell would show it as
    // "审核中".
    return isInvited(clientIn(truth, m_invitedUserId)) ? kit::LostAnswer::Verdict::Done
                                                       : kit::LostAnswer::Verdict::NotDone;
}

void MyClientsViewController::showAsTold(const QJsonObject &truth)
{
    const QJsonObject record = clientIn(truth, m_invitedUserId);
    if (record.isEmpty()) {
        // The list has changed meanwhile: page 1 again shows the server's word on every client.
        getClientList();
        return;
    }
    // The row shows the server's record until page 1 comes again.
    m_askedRecords.insert(m_invitedUserId, record);
    m_showTableView->reloadData();
    // The tip uses the same isInvited test as the verdict, so it agrees with Done or NotDone.
    kit::showTip(isInvited(record) ? QStringLiteral("邀请成功!") : QStringLiteral("邀请未成功，请重新邀请"));
}

int MyClientsViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return m_list.shownRowCount();
}

platform::TableViewCell *MyClientsViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                        const platform::IndexPath &indexPath)
{
    // Out-of-range rows also get the placeholder, since shownRowCount can exceed the count of
    // loaded rows.
    if (m_list.showsPlaceholder() || indexPath.row < 0 || indexPath.row >= m_list.rowCount())
        return m_list.placeholderCell(tableView);
    auto *cell = static_cast<MyClientsCell *>(tableView->dequeueReusableCellWithIdentifier(kCell));
    if (!cell) {
        cell = new MyClientsCell(kCell);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    cell->setIndexpath(indexPath);
    const std::weak_ptr<MyClientsViewController> weak = weakThis<MyClientsViewController>();
    // The block holds the screen only weakly: a tap after the screen is gone does nothing.
    cell->setBlock([weak](const QJsonObject &record) {
        if (const auto self = weak.lock())
            self->invite(record);
    });
    QJsonObject client = json::object(m_list.row(indexPath.row));
    const QString userId = json::text(client, QStringLiteral("userid"));
    // A server record from a check wins over the local mark. The mark sets "is_invitaiton" to "1",
    // which setClientCellDict shows as an untappable "已邀请".
    if (m_askedRecords.contains(userId))
        client = m_askedRecords.value(userId);
    else if (m_invitedUserIds.contains(userId))
        client.insert(QStringLiteral("is_invitaiton"), QStringLiteral("1"));
    cell->setClientCellDict(client);
    return cell;
}

qreal MyClientsViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    // 51 matches the cell's layout: 50-high labels with the separator at y 51.
    return m_list.showsPlaceholder() ? kit::kPlaceholderRowHeight : 51;
}

qreal MyClientsViewController::heightForHeaderInSection(platform::TableView *, int)
{
    // The same scaled height as the header view that viewForHeaderInSection builds, so the two
    // stay in step.
    return 40 * util::heightFactor();
}

qreal MyClientsViewController::heightForFooterInSection(platform::TableView *, int)
{
    return 0;
}

QWidget *MyClientsViewController::viewForHeaderInSection(platform::TableView *, int)
{
    const double w = platform::Screen::main().width();
    const double height = 40 * util::heightFactor();
    auto *header = new QWidget;
    header->setAutoFillBackground(true);
    platform::setBackgroundColor(header, style::backgroundGrey());
    platform::setFrame(header, QRectF(0, 0, w, height));
    // Four titles over four quarter-width columns, the same quarters that the cell's name, time
    // and button columns use.
    const char *titles[] = {"客户姓名", "联系电话", "注册时间", "经纪人"};
    for (int i = 0; i < 4; ++i) {
        QLabel *label = util::makeLabel(
            header, QString(), {.size = 15, .color = style::darkGrey(), .alignment = Qt::AlignCenter});
        label->setText(QString::fromUtf8(titles[i]));
        platform::setFrame(label, QRectF(i * w / 4, 0, w / 4, height));
    }
    return header;
}
