/*
 * Sets up a PagedList for the money records: the request parameters for each page, the page
 * reader, the last-page text and the handling of a refusal. readRecordsPage wraps the shared
 * content reader.
 */
#include "MoneyRecordList.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/LoginState.h"
#include "ui/common/Tip.h"

namespace funds {

namespace {
const QString kLastPageText = QStringLiteral("没有更多数据了...");
}

PagedList::Page readRecordsPage(const QJsonObject &answer)
{
    PagedList::Page page = PagedList::contentPage(answer);
    // A page with no rows also ends paging, even when the server's page counts say more remain.
    page.isLast = page.isLast || page.rows.isEmpty();
    return page;
}

void configureRecords(PagedList &list)
{
    // The page number is sent as text, with a fixed page size of 20.
    list.setParams([](int page) {
        return QVariantMap{{QStringLiteral("userid"), util::storedUserId()},
                           {QStringLiteral("p"), QString::number(page)},
                           {QStringLiteral("psize"), QStringLiteral("20")}};
    });
    list.setReader(readRecordsPage);
    list.setLastPageText(kLastPageText);
    list.setLastUntilFirstPage(true);
    // A refused page says why; the rows already shown stay.
    list.setRefusalHandler([](const QJsonObject &answer) { kit::showTip(envelope::message(answer)); });
}

} // namespace funds
