#include "VoucherCell.h"

#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

namespace {

QLabel *addLabel(QWidget *parent, const QRectF &frame, double fontSize, const QColor &color,
                 Qt::Alignment alignment, const QString &text = {})
{
    auto *label = new QLabel(text);
    label->setFont(util::systemFont(fontSize));
    label->setAlignment(alignment | Qt::AlignVCenter);
    platform::setTextColor(label, color);
    platform::setFrame(label, frame);
    platform::addSubview(parent, label);
    return label;
}

} // namespace

VoucherCell::VoucherCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    createUI();
}

void VoucherCell::createUI()
{
    const double w = platform::Screen::main().width();
    const double s = util::widthFactor();
    const double cardWidth = w - 20;

    auto *card = new QLabel;
    card->setPixmap(imageNamed(QStringLiteral("voucherYhq")));
    card->setScaledContents(true);
    platform::setFrame(card, QRectF(10, 10, cardWidth, 70));
    platform::addSubview(contentView(), card);

    m_moneyLabel = addLabel(card, QRectF(0, 0, cardWidth / 3, 70), 24, Qt::white, Qt::AlignHCenter);
    const double x = platform::frame(m_moneyLabel).right();
    addLabel(card, QRectF(x, 5, 200, 20), 11, Qt::white, Qt::AlignLeft, QStringLiteral("有效期至"));
    m_dateLabel = addLabel(card, QRectF(x, 25, 200, 20), 11, Qt::white, Qt::AlignLeft);
    QLabel *caption = addLabel(card, QRectF(x, 45, 50, 20), 11, style::darkGrey(), Qt::AlignLeft,
                               QStringLiteral("起投金额"));
    m_amountLabel = addLabel(card, QRectF(platform::frame(caption).right(), 43, 100, 20), 15,
                             style::darkGrey(), Qt::AlignLeft);
    QLabel *stamp = addLabel(card, QRectF(cardWidth - 70 * s, 0, 70 * s, 70), 15, Qt::white, Qt::AlignHCenter,
                             QStringLiteral("代金券"));
    // The stamp lies over the long texts of the middle.
    stamp->raise();
}

void VoucherCell::getDetailwithDict(const QJsonObject &dict)
{
    m_moneyLabel->setText(QStringLiteral("%1元").arg(json::text(dict, QStringLiteral("voucher_money"))));
    m_dateLabel->setText(json::text(dict, QStringLiteral("valid_data")));
    m_amountLabel->setText(QStringLiteral("%1元").arg(json::text(dict, QStringLiteral("use_money"))));
}
