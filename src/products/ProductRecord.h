#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <memory>

class FinancialDetailViewController;
class FinancialViewController;

// A product as the server describes it stays the JSON object it arrived as; these read it the one way every
// screen of the products area reads it.
namespace product {

// The sold share "schedule" (percent, the leading number of the value, 0 when there is none) as a
// fraction; not held to 0..1 here, the views that draw it do.
float fraction(const QJsonObject &record);
// The same fraction held to 0..1, for the bars.
double clampedFraction(const QJsonObject &record);

// What a screen that opens the product detail hands it from its record: kind, id, status, name and, with
// amounts, the minimum and the step.
void handOver(FinancialDetailViewController &detail, const QJsonObject &record, bool withAmounts = true);

// Opens the product detail of a list record on the root navigation, as a row or a card's button does, and
// slides the tab bar out.
void openDetail(const QJsonObject &record, std::weak_ptr<FinancialViewController> list);

// The current investments ("GetOrderList", tag 1) are read around an order or a reservation whose answer
// may be lost, which is then judged by its own row among them (ListSnapshot). Before it they reach further
// back than after it, so that a row the list moved up meanwhile is still known as one that was there.
inline constexpr int kInvestmentsBefore = 50;
inline constexpr int kInvestmentsAfter = 20;
// The request for the user's newest `rows` current investments.
QVariantMap currentInvestments(int rows);
// The rows of such an answer ("info"); anything but a list when it holds none.
QJsonValue investmentRows(const QJsonObject &answer);

// Rich text for a figure such as "8.5 %": the value in its own size and colour, the rest after it in the
// label's smaller size and colour. Server text is escaped, never read as markup.
QString figureHtml(const QString &value, const QString &rest, double valueSize, const QColor &valueColor,
                   double restSize, const QColor &restColor);

} // namespace product
