/*
 * A table row for one buyer record. setDict keeps the record and fills three labels, and
 * layoutSubviews splits the cell's width into equal thirds for them. dayOf turns an order time
 * into its day and falls back to the text as it was sent.
 */
#include "RecordCell.h"

#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "ui/common/Style.h"

#include "platform/View.h"

#include <QLabel>

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

RecordCell::RecordCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    const QColor grey = style::darkGrey();
    m_memberLabel = util::makeLabel(contentView(), QString(), {.color = grey, .alignment = Qt::AlignCenter});
    m_moneyLabel = util::makeLabel(contentView(), QString(),
                                   {.color = style::brandBlue(), .alignment = Qt::AlignCenter});
    m_dateLabel = util::makeLabel(contentView(), QString(), {.color = grey, .alignment = Qt::AlignCenter});
}

QString RecordCell::dayOf(const QString &ctime)
{
    const CMManager &manager = CMManager::sharedCMManager();
    const QString trimmed = ctime.trimmed();
    // Only a time that reads back to itself is converted: anything else would show as 1970-01-01.
    const qint64 seconds = manager.changeCommonTimeToTimestamp(trimmed, kTimeFormat);
    // An empty or blank time is returned as it was sent, untrimmed. A time that passes the check
    // is formatted again with only the day pattern.
    if (trimmed.isEmpty() || manager.changeTimestampToCommonTime(seconds, kTimeFormat) != trimmed)
        return ctime;
    return manager.changeTimestampToCommonTime(seconds, kDayFormat);
}

void RecordCell::setDict(const QJsonObject &record)
{
    m_dict = record;
    const CMManager &manager = CMManager::sharedCMManager();
    const QString phone = json::text(record, QStringLiteral("phone"));
    // A blank phone leaves the member column empty instead of passing it to phoneStr.
    m_memberLabel->setText(manager.isBlankString(phone) ? QString() : manager.phoneStr(phone));
    m_moneyLabel->setText(json::text(record, QStringLiteral("buy_money")));
    m_dateLabel->setText(dayOf(json::text(record, QStringLiteral("ctime"))));
}

void RecordCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const double w = width();
    const double h = height();
    // With a width of 360, each label is 120 wide, at x 0, 120 and 240, and as tall as the cell.
    platform::setFrame(m_memberLabel, QRectF(0, 0, w / 3, h));
    platform::setFrame(m_moneyLabel, QRectF(w / 3, 0, w / 3, h));
    platform::setFrame(m_dateLabel, QRectF(2 * w / 3, 0, w / 3, h));
}
