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

const QString kCell = QStringLiteral("MyClientsCell");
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
    m_invitation.setUnknownOutcomeHandler([this] { invitationUnknown(); });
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
    platform::addSubview(view(), showTableView());
    m_list.attach(m_showTableView, weak_from_this());
}

platform::TableView *MyClientsViewController::showTableView()
{
    if (!m_showTableView) {
        m_showTableView = new platform::TableView(platform::TableViewStyle::Plain);
        m_showTableView->setObjectName(QStringLiteral("showTableView"));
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
    if (!userId.isEmpty() && userId == m_unknownUserId) {
        askTruth();
        return;
    }
    if (m_invitation.send(
            {{QStringLiteral("userid"), util::storedUserId()}, {QStringLiteral("to_userid"), userId}}))
        m_invitedUserId = userId;
}

void MyClientsViewController::invited(const QJsonObject &)
{
    kit::showTip(QStringLiteral("邀请成功!"));
    // The rows may have been reloaded or reordered meanwhile: the client is known by its id.
    if (m_invitedUserId.isEmpty())
        return;
    m_invitedUserIds.insert(m_invitedUserId);
    m_showTableView->reloadData();
}

void MyClientsViewController::invitationUnknown()
{
    m_unknownUserId = m_invitedUserId;
    askTruth();
}

void MyClientsViewController::askTruth()
{
    // The page the client's row came from holds its invitation state.
    qsizetype index = 0;
    while (index < m_list.rowCount() &&
           json::text(json::object(m_list.row(index)), QStringLiteral("userid")) != m_unknownUserId)
        ++index;
    const int page = index < m_list.rowCount() ? int(index / kPageSize) + 1 : 1;
    m_truth.send({{QStringLiteral("userid"), util::storedUserId()},
                  {QStringLiteral("p"), QString::number(page)},
                  {QStringLiteral("psize"), QString::number(kPageSize)}});
}

void MyClientsViewController::truthLoaded(const QJsonObject &answer)
{
    const QString userId = std::exchange(m_unknownUserId, QString());
    const QJsonArray rows = json::list(json::object(envelope::data(answer)), QStringLiteral("content"));
    const auto found = std::find_if(rows.begin(), rows.end(), [&userId](const QJsonValue &row) {
        return json::text(row.toObject(), QStringLiteral("userid")) == userId;
    });
    if (found == rows.end()) {
        // The list has changed meanwhile: page 1 again shows the server's word on every client.
        kit::afterUnknownOutcome([weak = weakThis<MyClientsViewController>()] {
            if (const auto screen = weak.lock())
                screen->getClientList();
        });
        return;
    }
    const QJsonObject record = found->toObject();
    const bool invited = json::integer(record, QStringLiteral("is_ecoman")) != 0 ||
                         json::integer(record, QStringLiteral("is_invitaiton")) != 0;
    kit::afterUnknownOutcome([weak = weakThis<MyClientsViewController>(), userId, record, invited] {
        const auto screen = weak.lock();
        if (!screen)
            return;
        // The row shows the server's record until page 1 comes again.
        screen->m_askedRecords.insert(userId, record);
        screen->m_showTableView->reloadData();
        kit::showTip(invited ? QStringLiteral("邀请成功!") : QStringLiteral("邀请未成功，请重新邀请"));
    });
}

int MyClientsViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return m_list.shownRowCount();
}

platform::TableViewCell *MyClientsViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                        const platform::IndexPath &indexPath)
{
    if (m_list.showsPlaceholder() || indexPath.row < 0 || indexPath.row >= m_list.rowCount())
        return m_list.placeholderCell(tableView);
    auto *cell = static_cast<MyClientsCell *>(tableView->dequeueReusableCellWithIdentifier(kCell));
    if (!cell) {
        cell = new MyClientsCell(kCell);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    cell->setIndexpath(indexPath);
    const std::weak_ptr<MyClientsViewController> weak = weakThis<MyClientsViewController>();
    cell->setBlock([weak](const QJsonObject &record) {
        if (const auto self = weak.lock())
            self->invite(record);
    });
    QJsonObject client = json::object(m_list.row(indexPath.row));
    const QString userId = json::text(client, QStringLiteral("userid"));
    if (m_askedRecords.contains(userId))
        client = m_askedRecords.value(userId);
    else if (m_invitedUserIds.contains(userId))
        client.insert(QStringLiteral("is_invitaiton"), QStringLiteral("1"));
    cell->setClientCellDict(client);
    return cell;
}

qreal MyClientsViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return m_list.showsPlaceholder() ? kit::kPlaceholderRowHeight : 51;
}

qreal MyClientsViewController::heightForHeaderInSection(platform::TableView *, int)
{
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
    const char *titles[] = {"客户姓名", "联系电话", "注册时间", "经纪人"};
    for (int i = 0; i < 4; ++i) {
        QLabel *label = util::makeLabel(
            header, QString(), {.size = 15, .color = style::darkGrey(), .alignment = Qt::AlignCenter});
        label->setText(QString::fromUtf8(titles[i]));
        platform::setFrame(label, QRectF(i * w / 4, 0, w / 4, height));
    }
    return header;
}
