#include "MyClientsViewController.h"

#include "BrokerStyle.h"
#include "MyClientsCell.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/ScrollViewRefresh.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/AlertView.h"
#include "platform/NavigationController.h"

#include <QLabel>

namespace {

const QString kCell = QStringLiteral("MyClientsCell");
const QString kEmptyCell = QStringLiteral("emptyCell");

// The lists' refusal: the message with "取消" beside "确定", both only closing it.
void showRefusal(const QJsonObject &answer)
{
    platform::AlertView::create(QStringLiteral("温馨提示"), envelope::message(answer), {},
                                QStringLiteral("取消"), {QStringLiteral("确定")})
        ->show();
}

QVariantMap pageParams(qint64 page)
{
    return {
        {QStringLiteral("userid"), util::storedUserId()},
        {QStringLiteral("p"), QString::number(page)},
        {QStringLiteral("psize"), QStringLiteral("20")},
    };
}

} // namespace

MyClientsViewController::MyClientsViewController()
{
    m_firstPage.refusalHandler(showRefusal);
    m_nextPage.refusalHandler(showRefusal);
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
    const QPointer<MyClientsViewController> guard = this;
    addHeaderWithCallback(m_showTableView, [guard] {
        if (guard)
            guard->pullDown();
    });
    addFooterWithCallback(m_showTableView, [guard] {
        if (guard)
            guard->pullUp();
    });
}

platform::TableView *MyClientsViewController::showTableView()
{
    if (!m_showTableView) {
        m_showTableView = new platform::TableView(platform::TableViewStyle::Plain);
        m_showTableView->setObjectName(QStringLiteral("showTableView"));
        platform::setFrame(m_showTableView,
                           QRectF(0, 64, broker::screenWidth(), broker::screenHeight() - 64));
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
    if (m_firstPage.send(pageParams(1)))
        ++m_generation;
}

void MyClientsViewController::pullDown()
{
    headerEndRefreshing(m_showTableView);
    getClientList();
}

void MyClientsViewController::pullUp()
{
    footerEndRefreshing(m_showTableView);
    const qint64 currentPage = json::integer(m_allDic, QStringLiteral("currentpage"));
    if (currentPage >= json::integer(m_allDic, QStringLiteral("totalpage")))
        return;
    if (m_nextPage.send(pageParams(currentPage + 1)))
        m_nextPageGeneration = m_generation;
}

void MyClientsViewController::firstPageLoaded(const QJsonObject &answer)
{
    const QJsonValue data = envelope::data(answer);
    if (!data.isObject())
        return;
    m_allDic = data.toObject();
    m_clientDataArray = json::list(m_allDic, QStringLiteral("content"));
    m_showTableView->reloadData();
}

void MyClientsViewController::nextPageLoaded(const QJsonObject &answer)
{
    // A pull-down since this page was asked has replaced the rows it would follow.
    if (m_nextPageGeneration != m_generation)
        return;
    const QJsonValue data = envelope::data(answer);
    if (data.isObject()) {
        m_allDic = data.toObject();
        for (const QJsonValue &client : json::list(m_allDic, QStringLiteral("content")))
            m_clientDataArray.append(client);
    }
    m_showTableView->reloadData();
}

void MyClientsViewController::invite(const QJsonObject &record)
{
    const QString userId = json::text(record, QStringLiteral("userid"));
    if (m_invitation.send(
            {{QStringLiteral("userid"), util::storedUserId()}, {QStringLiteral("to_userid"), userId}}))
        m_invitedUserId = userId;
}

void MyClientsViewController::invited(const QJsonObject &)
{
    kit::showTip(QStringLiteral("邀请成功!"));
    // The rows may have been reloaded or reordered meanwhile: the client is found by its id.
    bool changed = false;
    for (qsizetype i = 0; i < m_clientDataArray.size(); ++i) {
        QJsonObject client = json::object(m_clientDataArray.at(i));
        if (m_invitedUserId.isEmpty() || json::text(client, QStringLiteral("userid")) != m_invitedUserId)
            continue;
        client.insert(QStringLiteral("is_invitaiton"), QStringLiteral("1"));
        m_clientDataArray.replace(i, client);
        changed = true;
    }
    if (changed)
        m_showTableView->reloadData();
}

int MyClientsViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return m_clientDataArray.isEmpty() ? 1 : int(m_clientDataArray.size());
}

platform::TableViewCell *MyClientsViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                        const platform::IndexPath &indexPath)
{
    if (m_clientDataArray.isEmpty() || indexPath.row >= m_clientDataArray.size()) {
        platform::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kEmptyCell);
        if (!cell) {
            cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, kEmptyCell);
            cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
            cell->setAutoFillBackground(true);
            platform::setBackgroundColor(cell, style::backgroundGrey());
            cell->textLabel()->setAlignment(Qt::AlignCenter);
            cell->textLabel()->setText(QStringLiteral("您暂时还没有客户列表喽"));
        }
        return cell;
    }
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
    cell->setClientCellDict(json::object(m_clientDataArray.at(indexPath.row)));
    return cell;
}

qreal MyClientsViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return m_clientDataArray.isEmpty() ? 44 : 51;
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
    const double w = broker::screenWidth();
    const double height = 40 * util::heightFactor();
    auto *header = new QWidget;
    header->setAutoFillBackground(true);
    platform::setBackgroundColor(header, style::backgroundGrey());
    platform::setFrame(header, QRectF(0, 0, w, height));
    const char *titles[] = {"客户姓名", "联系电话", "注册时间", "经纪人"};
    for (int i = 0; i < 4; ++i) {
        QLabel *label = broker::makeLabel(header, 15, broker::textGrey(), Qt::AlignCenter);
        label->setText(QString::fromUtf8(titles[i]));
        platform::setFrame(label, QRectF(i * w / 4, 0, w / 4, height));
    }
    return header;
}

void MyClientsViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
    shell::tabBarAnimateShow();
}
