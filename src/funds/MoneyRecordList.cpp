#include "MoneyRecordList.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/LoginState.h"
#include "ui/common/Tip.h"

namespace moneyrecords {

namespace {
const QString kLastPageText = QStringLiteral("没有更多数据了...");
}

PagedList::Page readPage(const QJsonObject &answer)
{
    PagedList::Page page = PagedList::contentPage(answer);
    page.isLast = page.isLast || page.rows.isEmpty();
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
    list.setLastUntilFirstPage(true);
    // A refused page says why; the rows already shown stay.
    list.setRefusalHandler([](const QJsonObject &answer) { kit::showTip(envelope::message(answer)); });
}

} // namespace moneyrecords
