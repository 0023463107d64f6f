/*
 * Reads a server product record for the products screens: the sold share, the values handed to the
 * detail screen, the request and rows of the current investments, and rich text for a figure.
 * openDetail is handOver followed by a push on the root navigation.
 */
#include "ProductRecord.h"

#include "FinancialDetailViewController.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "ui/common/Shell.h"

#include "platform/NavigationController.h"

#include <algorithm>
#include <cmath>

namespace product {

float fraction(const QJsonObject &record)
{
    // A "schedule" of 45 gives 0.45, and 120 gives 1.2, which is left as is.
    return float(json::number(record, QStringLiteral("schedule"))) / 100.0f;
}

double clampedFraction(const QJsonObject &record)
{
    const double q = fraction(record);
    // A non-finite fraction such as NaN becomes 0. A fraction of 1.2 becomes 1.0, and -0.1 becomes
    // 0.
    return std::isfinite(q) ? std::clamp(q, 0.0, 1.0) : 0.0;
}

QVariantMap currentInvestments(int rows)
{
    return {{QStringLiteral("userid"), util::storedUserId()},
            {QStringLiteral("tag"), QStringLiteral("1")},
            {QStringLiteral("p"), QStringLiteral("1")},
            {QStringLiteral("psize"), QString::number(rows)}};
}

QJsonValue investmentRows(const QJsonObject &answer)
{
    return json::object(envelope::data(answer)).value(QStringLiteral("info"));
}

void handOver(FinancialDetailViewController &detail, const QJsonObject &record, bool withAmounts)
{
    detail.setJudgeString(json::text(record, QStringLiteral("goods_pattern")));
    detail.setGoodsID(json::text(record, QStringLiteral("goods_id")));
    detail.setGoodsStatus(json::text(record, QStringLiteral("goods_status")));
    detail.setGoodsname(json::text(record, QStringLiteral("goods_name")));
    if (withAmounts) {
        detail.setLow_payStr(json::text(record, QStringLiteral("low_pay")));
        detail.setIncreasing_pay(json::text(record, QStringLiteral("increasing_pay")));
    }
}

void openDetail(const QJsonObject &record, std::weak_ptr<FinancialViewController> list)
{
    auto detail = std::make_shared<FinancialDetailViewController>();
    handOver(*detail, record);
    detail->setTargat(std::move(list));
    if (auto nav = shell::rootNavigation())
        nav->pushViewController(detail, true);
    // The tab bar is hidden even when there is no root navigation to push on.
    shell::tabBarAnimateHide();
}

QString figureHtml(const QString &value, const QString &rest, double valueSize, const QColor &valueColor,
                   double restSize, const QColor &restColor)
{
    return QStringLiteral("<span style=\"font-size:%1px; color:%2\">%3</span>"
                          "<span style=\"font-size:%4px; color:%5\">%6</span>")
        .arg(valueSize)
        .arg(valueColor.name(), value.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")))
        .arg(restSize)
        .arg(restColor.name(), rest.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")));
}

} // namespace product
