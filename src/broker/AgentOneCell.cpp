/*
 * Builds the broker home's first row: a left-aligned withdrawal button over the left third, a
 * divider image at the third, and an icon with a share caption under a transparent share button.
 * Each tap goes to the unowned delegate and is dropped while none is set.
 */
#include "AgentOneCell.h"

#include "BrokerStyle.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"

#include <QLabel>

AgentOneCell::AgentOneCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    createUI();
}

void AgentOneCell::createUI()
{
    const double w = platform::Screen::main().width();
    QWidget *content = contentView();

    auto *withdraw = new CustomButton(content);
    withdraw->setObjectName(QStringLiteral("withDrowButton"));
    withdraw->setText(QStringLiteral("立即提现"));
    withdraw->setTitleFont(util::systemFont(13));
    withdraw->setTitleColor(style::darkGrey());
    withdraw->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    platform::setFrame(withdraw, QRectF(25, 0, w / 3 - 1, 50));
    connect(withdraw, &QAbstractButton::clicked, this, &AgentOneCell::withDrowButtonClick);

    auto *divider = new QLabel(content);
    platform::setFrame(divider, QRectF(w / 3, 8, 1, 34));
    divider->setPixmap(imageNamed(QStringLiteral("agentCellLine")));
    divider->setScaledContents(true);

    const double iconLeft = w / 3 + 40;
    auto *icon = new QLabel(content);
    platform::setFrame(icon, QRectF(iconLeft, 20, 15, 13));
    icon->setPixmap(imageNamed(QStringLiteral("agentJx")));
    icon->setScaledContents(true);

    QLabel *label = util::makeLabel(content, QString(),
                                    {.size = 13, .color = platform::rgba(0, 150.0 / 255, 237.0 / 255)});
    label->setText(QStringLiteral(" 这靠谱,分享去"));
    platform::setFrame(label, QRectF(iconLeft + 15, 16, w / 2, 20));

    auto *share = new CustomButton(content);
    share->setObjectName(QStringLiteral("shareButton"));
    // The transparent share button spans both the icon and the caption and is added last, so a tap
    // on either reaches it.
    platform::setFrame(share, QRectF(iconLeft, 10, 15 + w / 2, 30));
    connect(share, &QAbstractButton::clicked, this, &AgentOneCell::shareButtonClick);
}

void AgentOneCell::withDrowButtonClick()
{
    // With no delegate set, a tap does nothing.
    if (m_delegate)
        m_delegate->agent();
}

void AgentOneCell::shareButtonClick()
{
    if (m_delegate)
        m_delegate->agentShare();
}
