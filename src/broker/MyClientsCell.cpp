/*
 * One client row, laid out in four columns whose sizes follow the screen width. setClientCellDict
 * fills the labels from a record and picks the button's title, colours and tappability from the
 * record's state fields. A tap first checks the card-binding flag, then hands the stored record to
 * the block that the list screen set. The cell starts in the untappable "已邀请" look until a record
 * arrives.
 */
#include "MyClientsCell.h"

#include "BrokerStyle.h"

#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/Screen.h"

#include <QLabel>

namespace {

// An empty or missing field shows as a single space rather than an empty string.
QString shown(const QJsonObject &record, const QString &key)
{
    const QString text = json::text(record, key);
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

MyClientsCell::MyClientsCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    createUI();
}

void MyClientsCell::createUI()
{
    const double w = platform::Screen::main().width();
    const bool narrow = broker::isNarrowRetina();
    // Example at width 320: name spans 0 to 80, phone 60 to 160 on narrow screens (70 to 170
    // otherwise), time 160 to 240, and button 255 to 305. The phone column reaches 20 points wider
    // than a quarter, over the name column.
    m_nameLabel = util::makeLabel(this, QString(),
                                  {.size = 13, .color = style::darkGrey(), .alignment = Qt::AlignCenter});
    platform::setFrame(m_nameLabel, QRectF(0, 0, w / 4, 50));
    m_phoneLabel = util::makeLabel(this, QString(),
                                   {.size = 13, .color = style::darkGrey(), .alignment = Qt::AlignCenter});
    platform::setFrame(m_phoneLabel, QRectF(w / 4 - (narrow ? 20 : 10), 0, w / 4 + 20, 50));
    m_hierarchyLabel = util::makeLabel(
        this, QString(), {.size = 13, .color = style::darkGrey(), .alignment = Qt::AlignCenter});
    platform::setFrame(m_hierarchyLabel, QRectF(w / 2, 0, w / 4, 50));

    m_agentInviteBtn = new CustomButton(this);
    m_agentInviteBtn->setObjectName(QStringLiteral("agentInviteBtn"));
    // Narrow screens get a 14-point title so the 50-point-wide button still fits it.
    m_agentInviteBtn->setTitleFont(util::systemFont(narrow ? 14 : 15));
    m_agentInviteBtn->setAttribute(Qt::WA_StyledBackground);
    platform::setFrame(m_agentInviteBtn, QRectF(3 * w / 4 + 15, 10, w / 4 - 30, 30));
    connect(m_agentInviteBtn, &QAbstractButton::clicked, this, &MyClientsCell::agentInviteBtnClick);
    setButton(QStringLiteral("已邀请"), false);

    auto *line = new QLabel(this);
    line->setPixmap(imageNamed(QStringLiteral("agentCellLine")));
    line->setScaledContents(true);
    // The separator sits at y 51, just under the 50-high labels, inset 20 on each side.
    platform::setFrame(line, QRectF(20, 51, w - 40, 1));
}

void MyClientsCell::setButton(const QString &title, bool invites)
{
    m_agentInviteBtn->setText(title);
    // Only an invite-able state gets the blue fill with a white title and accepts taps. Every
    // other state gets white with dark grey and ignores taps.
    const QColor background = invites ? style::brandBlue() : QColor(Qt::white);
    m_agentInviteBtn->setTitleColor(invites ? QColor(Qt::white) : style::darkGrey());
    m_agentInviteBtn->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 3px;").arg(background.name(QColor::HexRgb)));
    platform::setUserInteractionEnabled(m_agentInviteBtn, invites);
    // Repaints at once, because a reused cell changes only its style here.
    m_agentInviteBtn->update();
}

void MyClientsCell::setClientCellDict(const QJsonObject &record)
{
    m_clientCellDict = record;
    m_nameLabel->setText(shown(record, QStringLiteral("username")));
    m_phoneLabel->setText(shown(record, QStringLiteral("phone")));
    // A time of day after the date goes on a second line: the column holds a date, not both.
    QString time = shown(record, QStringLiteral("ctime"));
    // A space strictly inside the value becomes a line break. With a space at index 0, or at the
    // last index, the value stays on one line. The single-space placeholder from shown() is an
    // example: its space is at index 0.
    const qsizetype space = time.indexOf(QLatin1Char(' '));
    const bool twoLines = space > 0 && space < time.size() - 1;
    if (twoLines)
        time[space] = QLatin1Char('\n');
    // Wrapping is turned on only for the two-line case, so a long value with no inner space is not
    // broken.
    m_hierarchyLabel->setWordWrap(twoLines);
    m_hierarchyLabel->setText(time);

    const CMManager &manager = CMManager::sharedCMManager();
    const QJsonValue ecoman = record.value(QStringLiteral("is_ecoman"));
    const QJsonValue invitation = record.value(QStringLiteral("is_invitaiton"));
    // A state the record does not tell takes no taps: it reads like an invitation already made.
    if (manager.isBlankString(ecoman)) {
        setButton(QStringLiteral("已邀请"), false);
        return;
    }
    if (json::integer(ecoman) != 0) {
        setButton(QStringLiteral("已加入"), false);
        return;
    }
    if (manager.isBlankString(invitation)) {
        setButton(QStringLiteral("已邀请"), false);
        return;
    }
    switch (json::integer(invitation)) {
    case 0:
        setButton(QStringLiteral("邀请"), true);
        break;
    case 1:
        setButton(QStringLiteral("已邀请"), false);
        break;
    case 2:
    case 3:
        setButton(QStringLiteral("审核中"), false);
        break;
    default:
        setButton(QStringLiteral("未通过"), false);
        break;
    }
}

void MyClientsCell::agentInviteBtnClick()
{
    // A record whose "is_tiecard" reads as 0 gets only the tip, and the block is not called.
    if (json::integer(m_clientCellDict, QStringLiteral("is_tiecard")) == 0) {
        kit::showTip(QStringLiteral("该用户未绑卡，无法邀请加入经纪人"));
        return;
    }
    // With no block set, a tap that passes the card check does nothing.
    if (m_block)
        m_block(m_clientCellDict);
}
