#include "MoneyRecordList.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "ui/common/ScrollViewRefresh.h"
#include "ui/common/Tip.h"

#include "platform/TableView.h"

#include <QPointer>

namespace moneyrecords {

namespace {
const QString kLastPageText = QStringLiteral("没有更多数据了...");
}

PagedList::Page readPage(const QJsonObject &answer)
{
    const QJsonObject data = json::object(envelope::data(answer));
    PagedList::Page page;
    page.rows = json::list(data, QStringLiteral("content"));
    page.isLast = page.rows.isEmpty() || json::integer(data, QStringLiteral("currentpage")) >=
                                             json::integer(data, QStringLiteral("totalpage"));
    return page;
}

void configure(PagedList &list)
{
    list.setParams([](int page) {
        return QVariantMap{{QStringLiteral("userid"), util::storedUserId()},
                           {QStringLiteral("p"), QString::number(page)},
                           {QStringLiteral("psize"), QStringLiteral("20")}};
    });
    list.setReader(readPage);
    list.setLastPageText(kLastPageText);
    // A refused page says why; the rows already shown stay.
    list.setRefusalHandler([](const QJsonObject &answer) { kit::showTip(envelope::message(answer)); });
}

void attach(PagedList &list, platform::TableView *table, const std::weak_ptr<const void> &owner)
{
    list.attach(table, owner);
    // Before the first page the server has said nothing of pages: nothing to ask for yet.
    QPointer<platform::TableView> weakTable = table;
    addFooterWithCallback(table, [&list, weakTable, owner] {
        if (owner.expired() || !weakTable)
            return;
        if (list.page() == 0 && !list.isLoading()) {
            setFooterRefreshingText(weakTable, kLastPageText);
            footerEndRefreshing(weakTable);
            return;
        }
        list.loadMore();
    });
}

} // namespace moneyrecords
