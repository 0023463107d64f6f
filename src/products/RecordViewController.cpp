#include "RecordViewController.h"

#include "RecordCell.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "ui/common/ScrollViewRefresh.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

namespace {

const QString kPageSize = QStringLiteral("20");

} // namespace

RecordViewController::RecordViewController() = default;

void RecordViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_headerTitleArray = {QStringLiteral("会员"), QStringLiteral("投资金额(元)"), QStringLiteral("投资日期")};
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("投资记录"), view(), true);
    requestPage(1);
    initUI();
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
    // The progress indicator shows while a page loads; the pulled view lets go at once.
    addHeaderWithCallback(m_recordTable, [this] {
        headerEndRefreshing(m_recordTable);
        reload();
    });
    addFooterWithCallback(m_recordTable, [this] {
        footerEndRefreshing(m_recordTable);
        loadNextPage();
    });
}

void RecordViewController::reload()
{
    requestPage(1);
}

void RecordViewController::loadNextPage()
{
    const qint64 current = json::integer(m_allIUpdataDic, QStringLiteral("currentpage"));
    const qint64 total = json::integer(m_allIUpdataDic, QStringLiteral("totalpage"));
    if (current >= total)
        return;
    requestPage(int(current + 1));
}

void RecordViewController::requestPage(int page)
{
    QVariantMap params{{QStringLiteral("p"), QString::number(page)}, {QStringLiteral("psize"), kPageSize}};
    if (!CMManager::sharedCMManager().isBlankString(m_goodStrId))
        params.insert(QStringLiteral("goods_id"), m_goodStrId);
    if (m_records.send(params))
        m_requestedPage = page;
}

void RecordViewController::pageLoaded(const QJsonObject &answer)
{
    m_allIUpdataDic = json::object(envelope::data(answer));
    const QJsonArray content = json::list(m_allIUpdataDic, QStringLiteral("content"));
    if (m_requestedPage == 1) {
        m_dataArray = content;
    } else {
        if (content.isEmpty())
            return;
        for (const QJsonValue &record : content)
            m_dataArray.append(record);
    }
    if (m_recordTable)
        m_recordTable->reloadData();
}

int RecordViewController::numberOfRowsInSection(platform::TableView *tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return int(m_dataArray.size());
}

platform::TableViewCell *RecordViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                     const platform::IndexPath &indexPath)
{
    auto *cell =
        static_cast<RecordCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("recordCell")));
    if (!cell)
        cell = new RecordCell(QStringLiteral("recordCell"));
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setDict(json::object(m_dataArray.at(indexPath.row)));
    return cell;
}

qreal RecordViewController::heightForHeaderInSection(platform::TableView *tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return 35;
}

QWidget *RecordViewController::viewForHeaderInSection(platform::TableView *tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    const double w = platform::Screen::main().width();
    auto *header = new QWidget();
    platform::setFrame(header, QRectF(0, 0, w, 35));
    platform::setBackgroundColor(header, style::backgroundGrey());
    for (int i = 0; i < m_headerTitleArray.size(); ++i) {
        auto *title = new QLabel(m_headerTitleArray.at(i), header);
        title->setFont(util::systemFont(15));
        title->setAlignment(Qt::AlignCenter);
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, platform::rgba(0.37, 0.37, 0.37));
        title->setPalette(palette);
        platform::setFrame(title, QRectF(i * w / 3, 0, w / 3, 35));
    }
    return header;
}
