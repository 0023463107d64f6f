/*
 * Draws one bound bank card as a table row: a scaled card picture carrying the bank name, a fixed
 * mask followed by the card's tail digits, and a rich-text line of payment limits. The controller
 * creates or reuses the cell and calls setCellDatadict for each row, and that call replaces every
 * value the cell shows. limitsOf builds the limits sentence and records where each inserted value
 * sits. The setter then wraps exactly those spans in a larger font.
 */
#include "MQLXWBCell.h"

#include "core/util/ControlFactory.h"
#include "core/util/JsonReaders.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

namespace {

// Pixel size of the enlarged limit values; the rest of the limits line keeps the label's 15.
constexpr int kValueSize = 24;

// White label style at a given size and alignment, shared by every text drawn on the card picture.
util::LabelStyle white(int size, Qt::Alignment alignment)
{
    return {.size = double(size), .color = Qt::white, .alignment = alignment};
}

} // namespace

MQLXWBCell::MQLXWBCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    const double w = platform::Screen::main().width();
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    platform::setBackgroundColor(this, style::backgroundGrey());
    platform::setBackgroundColor(contentView(), style::backgroundGrey());

    auto *box = new QLabel(contentView());
    box->setPixmap(imageNamed(QStringLiteral("yinhangbox")));
    box->setScaledContents(true);
    // The picture is inset 10 on each side and is 180 tall, which leaves 10 above and below it in
    // the controller's 200-point row.
    platform::setFrame(box, QRectF(10, 10, w - 20, 180));

    m_nameLabel = util::makeLabel(box, QRectF(40, 10, w - 80, 50), QString(), white(17, Qt::AlignLeft));
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    // Shown only until setCellDatadict puts the card's bank name, or nothing, in its place.
    m_nameLabel->setText(QStringLiteral("招商银行"));
    QLabel *mask = util::makeLabel(box, QRectF(30, 55, 180, 40), QString(), white(24, Qt::AlignHCenter));
    mask->setText(QStringLiteral("**** **** **** "));
    m_numberLabel = util::makeLabel(box, QRectF(200, 50, 60, 40), QString(), white(24, Qt::AlignHCenter));
    m_numberLabel->setObjectName(QStringLiteral("numberLabel"));

    m_priceLabel = util::makeLabel(box, QRectF(0, 105, w - 20, 40), QString(), white(15, Qt::AlignHCenter));
    m_priceLabel->setObjectName(QStringLiteral("priceLabel"));
    m_priceLabel->setTextFormat(Qt::RichText);
    platform::setTextColor(m_priceLabel, Qt::white);
    // The label paints its own background with the image as its window brush, so the limits line
    // sits on that picture.
    m_priceLabel->setAutoFillBackground(true);
    QPalette palette = m_priceLabel->palette();
    palette.setBrush(QPalette::Window, QBrush(imageNamed(QStringLiteral("yinhangka"))));
    m_priceLabel->setPalette(palette);
}

void MQLXWBCell::setCellDatadict(const QJsonObject &card)
{
    m_cellDatadict = card;
    // A card without a bank name shows none: a reused cell must never show the bank of its last row.
    m_nameLabel->setText(json::shownText(card, QStringLiteral("bank_name"), 30, 1));
    // Tail digits clipped to at most 8 characters on one line.
    m_numberLabel->setText(json::shownText(card, QStringLiteral("bank_no"), 8, 1));

    const Limits limits = limitsOf(card);
    QString html;
    int at = 0;
    // Walks the ranges in order, escaping the plain text before each one and wrapping each value
    // in an enlarged span. The ranges must be ascending and must not overlap, which is how
    // limitsOf builds them.
    for (const auto &[start, length] : limits.ranges) {
        html += limits.text.mid(at, start - at).toHtmlEscaped();
        html += QStringLiteral("<span style=\"font-size:%1px\">%2</span>")
                    .arg(kValueSize)
                    .arg(limits.text.mid(start, length).toHtmlEscaped());
        at = start + length;
    }
    // The text after the last value, such as the closing 次 or 万, or all of 单月无限额 when the month
    // had no value.
    html += limits.text.mid(at).toHtmlEscaped();
    m_priceLabel->setText(html);
}

MQLXWBCell::Limits MQLXWBCell::limitsOf(const QJsonObject &card)
{
    // Each limit is read as text and clipped to 12 characters on one line.
    const auto value = [&card](const char *key) { return json::shownText(card, QLatin1String(key), 12, 1); };
    const QString one = value("quotaone");
    const QString day = value("quotaday");
    const QString month = value("quotamonth");
    const QString count = value("quotanum");

    Limits limits;
    QStringList values{one, day};
    // A count takes priority over a monthly amount. With neither, the month reads 无限额 and only two
    // values are marked.
    if (!count.isEmpty()) {
        limits.text = QStringLiteral("单笔%1万,单日%2万,单月%3次").arg(one, day, count);
        values << count;
    } else if (!month.isEmpty()) {
        limits.text = QStringLiteral("单笔%1万,单日%2万,单月%3万").arg(one, day, month);
        values << month;
    } else {
        limits.text = QStringLiteral("单笔%1万,单日%2万,单月无限额").arg(one, day);
    }
    const int l1 = int(one.size());
    const int l2 = int(day.size());
    // Starts follow the fixed wording: 单笔 is 2 characters, and 万,单日 and 万,单月 are 4 each. For one
    // "5", day "20" and count "10" the text is 单笔5万,单日20万,单月10次, and the ranges are (2,1), (7,2)
    // and (13,2).
    limits.ranges << qMakePair(2, l1) << qMakePair(l1 + 6, l2);
    if (values.size() == 3)
        limits.ranges << qMakePair(l1 + l2 + 10, int(values.at(2).size()));
    return limits;
}
