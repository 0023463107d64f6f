/*
 * Lays out one commission card in the constructor and fills it from a record later. The left
 * column holds product, client, level, amount and order time. The round badge on the right stacks
 * a fixed caption, the expected commission and its ratio. Because cells are reused, the setter
 * rewrites every label, including the commission's font size.
 */
#include "commissionCell.h"

#include "BrokerStyle.h"

#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"

#include <QLabel>

commissionCell::commissionCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    createUI();
}

void commissionCell::createUI()
{
    const double w = platform::Screen::main().width();
    QWidget *card = broker::makeCard(this);

    m_titleLabel = util::makeLabel(card, QString(), {.size = 15, .color = style::darkGrey()});
    // The title takes two thirds of the inner width, which leaves room for the badge. On a
    // 375-point screen the title is 236.67 wide and the badge starts at x 255.
    platform::setFrame(m_titleLabel, QRectF(10, 10, (w - 20) * 2 / 3, 20));
    m_nameLabel = util::makeLabel(card, QString(), {.size = 13, .color = style::lightGrey()});
    platform::setFrame(m_nameLabel, QRectF(10, 35, (w - 20) / 2, 20));
    m_hierarchyLabel = util::makeLabel(card, QString(), {.size = 13, .color = style::lightGrey()});
    platform::setFrame(m_hierarchyLabel, QRectF(10, 60, (w - 20) / 2, 20));
    m_amountLabel = util::makeLabel(card, QString(), {.size = 13, .color = style::lightGrey()});
    platform::setFrame(m_amountLabel, QRectF(10, 85, (w - 20) / 2, 20));
    m_dateLabel = util::makeLabel(card, QString(), {.size = 13, .color = style::lightGrey()});
    platform::setFrame(m_dateLabel, QRectF(10, 110, w - 40, 20));

    // The badge is an 80-point square with three centred labels stacked inside it, at y 15, 30 and
    // 45.
    auto *badge = new QLabel(card);
    badge->setPixmap(imageNamed(QStringLiteral("commissionQuan")));
    badge->setScaledContents(true);
    platform::setFrame(badge, QRectF(w - 120, 15, 80, 80));
    QLabel *caption = util::makeLabel(
        badge, QString(), {.size = 11, .color = style::lightGrey(), .alignment = Qt::AlignCenter});
    caption->setText(QStringLiteral("预计提成"));
    platform::setFrame(caption, QRectF(0, 15, 80, 20));
    m_pushMoneyLabel = util::makeLabel(
        badge, QString(), {.size = 15, .color = style::brandBlue(), .alignment = Qt::AlignCenter});
    platform::setFrame(m_pushMoneyLabel, QRectF(0, 30, 80, 20));
    m_percentageLabel = util::makeLabel(
        badge, QString(), {.size = 11, .color = style::brandBlue(), .alignment = Qt::AlignCenter});
    platform::setFrame(m_percentageLabel, QRectF(0, 45, 80, 20));
}

void commissionCell::setCommissonCellDict(const QJsonObject &record)
{
    m_commissonCellDict = record;
    m_titleLabel->setText(broker::field(record, QStringLiteral("goods_name")));
    m_nameLabel->setText(QStringLiteral("客户名称:") + broker::field(record, QStringLiteral("username")));
    // In this cell the level, from user_grade, takes the third line at y 60, and the amount comes
    // fourth.
    m_hierarchyLabel->setText(QStringLiteral("客户层级:") +
                              broker::field(record, QStringLiteral("user_grade")));
    // The investment amount is shown as the server sends it, with no "元" appended, unlike the
    // expected commission.
    broker::setAmountLine(m_amountLabel, QStringLiteral("投资资金:"),
                          broker::field(record, QStringLiteral("investment_amount")));
    m_dateLabel->setText(QStringLiteral("下单时间:") + broker::field(record, QStringLiteral("order_time")));

    const QString money = broker::field(record, QStringLiteral("expected_money"));
    // Example: "12345.6" becomes "12345.6元", seven characters, and so gets 13 points; "88.5元" is
    // five characters and gets 15.
    const QString moneyText = money.isEmpty() ? QString() : money + QStringLiteral("元");
    m_pushMoneyLabel->setText(moneyText);
    // Long figures take the smaller font; every row sets its own, whatever the cell showed before.
    m_pushMoneyLabel->setFont(util::systemFont(moneyText.size() >= 7 ? 13 : 15));
    const QString ratio = broker::field(record, QStringLiteral("brokerage_ratio"));
    // Example: a ratio of "5" shows as "(5％)" with a full-width percent sign, and a blank ratio
    // shows nothing.
    m_percentageLabel->setText(ratio.isEmpty() ? QString() : QStringLiteral("(%1％)").arg(ratio));
}
