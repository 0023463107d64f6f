/*
 * Lays out a voucher row once, in the constructor, as a stretched ticket image with labels on it.
 * getDetailwithDict only fills the three changing labels from a voucher record, so a reused cell
 * keeps its layout.
 */
#include "VoucherCell.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

VoucherCell::VoucherCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    createUI();
}

void VoucherCell::createUI()
{
    const double w = platform::Screen::main().width();
    const double s = util::widthFactor();
    // The card leaves 10 points on each side and at the top. With the row height of 90 that the
    // voucher list gives, 10 points remain below it.
    const double cardWidth = w - 20;

    auto *card = new QLabel;
    card->setPixmap(imageNamed(QStringLiteral("voucherYhq")));
    card->setScaledContents(true);
    platform::setFrame(card, QRectF(10, 10, cardWidth, 70));
    platform::addSubview(contentView(), card);

    m_moneyLabel = util::makeLabel(card, QRectF(0, 0, cardWidth / 3, 70), QString(),
                                   {.size = 24, .color = Qt::white, .alignment = Qt::AlignCenter});
    // The right-hand texts start where the value's left third of the card ends.
    const double x = platform::frame(m_moneyLabel).right();
    util::makeLabel(card, QRectF(x, 5, 200, 20), QStringLiteral("有效期至"),
                    {.size = 11, .color = Qt::white});
    m_dateLabel = util::makeLabel(card, QRectF(x, 25, 200, 20), QString(), {.size = 11, .color = Qt::white});
    QLabel *caption = util::makeLabel(card, QRectF(x, 45, 50, 20), QStringLiteral("起投金额"),
                                      {.size = 11, .color = style::darkGrey()});
    // The amount sits just right of its caption, 2 points higher, in a 15-point font against the
    // caption's 11.
    m_amountLabel = util::makeLabel(card, QRectF(platform::frame(caption).right(), 43, 100, 20), QString(),
                                    {.size = 15, .color = style::darkGrey()});
    // The stamp is 70 points wide, scaled by the width factor, and flush with the card's right
    // edge.
    QLabel *stamp = util::makeLabel(card, QRectF(cardWidth - 70 * s, 0, 70 * s, 70), QStringLiteral("代金券"),
                                    {.size = 15, .color = Qt::white, .alignment = Qt::AlignCenter});
    // The stamp lies over the long texts of the middle.
    stamp->raise();
}

void VoucherCell::getDetailwithDict(const QJsonObject &dict)
{
    m_moneyLabel->setText(QStringLiteral("%1元").arg(json::text(dict, QStringLiteral("voucher_money"))));
    m_dateLabel->setText(json::text(dict, QStringLiteral("valid_data")));
    m_amountLabel->setText(QStringLiteral("%1元").arg(json::text(dict, QStringLiteral("use_money"))));
}
