/*
 * Lays out one client-trade card in the constructor and fills its labels later from a record. The
 * corner tag follows isImage. Because cells are reused, each setter overwrites every label it
 * touches.
 */
#include "clientsDealingCell.h"

#include "BrokerStyle.h"

#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/JsonReaders.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"

#include <QLabel>

clientsDealingCell::clientsDealingCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    createUI();
}

void clientsDealingCell::createUI()
{
    const double w = platform::Screen::main().width();
    // Every label and the tag are children of the card widget that broker::makeCard returns, not
    // of the cell.
    QWidget *card = broker::makeCard(this);

    m_titleLabel = util::makeLabel(card, QString(), {.size = 15, .color = style::darkGrey()});
    // The title takes three quarters of the inner width: on a 375-point screen, (375 − 20) × 3 / 4
    // = 266.25.
    platform::setFrame(m_titleLabel, QRectF(10, 10, (w - 20) * 3 / 4, 20));
    m_nameLabel = util::makeLabel(card, QString(), {.size = 13, .color = style::lightGrey()});
    platform::setFrame(m_nameLabel, QRectF(10, 35, (w - 20) / 2, 20));
    m_amountLabel = util::makeLabel(card, QString(), {.size = 13, .color = style::lightGrey()});
    platform::setFrame(m_amountLabel, QRectF(10, 60, (w - 20) / 2, 20));
    m_hierarchyLabel = util::makeLabel(card, QString(), {.size = 13, .color = style::lightGrey()});
    platform::setFrame(m_hierarchyLabel, QRectF(10, 85, (w - 20) / 2, 20));
    m_dateLabel = util::makeLabel(card, QString(), {.size = 13, .color = style::lightGrey()});
    platform::setFrame(m_dateLabel, QRectF(10, 110, w - 40, 20));

    m_clientImageView = new QLabel(card);
    m_clientImageView->setObjectName(QStringLiteral("clientImageView"));
    m_clientImageView->setScaledContents(true);
    // The tag sits in the card's top-right corner as a 60-point square. On a 375-point screen it
    // starts at x 295.
    platform::setFrame(m_clientImageView, QRectF(w - 80, 0, 60, 60));
    // A new cell shows the accruing tag until the list says otherwise.
    setIsImage(false);
}

void clientsDealingCell::setIsImage(bool isImage)
{
    m_isImage = isImage;
    m_clientImageView->setPixmap(
        imageNamed(isImage ? QStringLiteral("clientBq01") : QStringLiteral("clientBq")));
}

void clientsDealingCell::setClientCellDataDict(const QJsonObject &record)
{
    m_clientCellDataDict = record;
    m_titleLabel->setText(broker::field(record, QStringLiteral("goods_name")));
    m_nameLabel->setText(QStringLiteral("客户名称:") + broker::field(record, QStringLiteral("username")));
    // hierarchyLabel, the fourth line at y 85, carries the settlement date from end_time in this
    // cell.
    m_hierarchyLabel->setText(QStringLiteral("结息日期:") +
                              broker::field(record, QStringLiteral("end_time")));
    const QString money = broker::field(record, QStringLiteral("buy_money"));
    broker::setAmountLine(m_amountLabel, QStringLiteral("投资资金:"),
                          money.isEmpty() ? QString() : money + QStringLiteral("元"));
    m_dateLabel->setText(QStringLiteral("下单时间:") + broker::field(record, QStringLiteral("ctime")));
}
