/*
 * Small helpers that the broker rows share: a check for the screen's pixel mode, rich text for an
 * amount line, a bordered card, and a blank-aware field reader.
 */
#include "BrokerStyle.h"

#include "core/util/CMManager.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"

#include <QLabel>

namespace broker {

bool isNarrowRetina()
{
    const QSize mode = platform::Screen::main().pixelMode();
    // Only exact portrait pixel modes match, so a landscape 960 x 640 mode counts as wide.
    return mode == QSize(640, 960) || mode == QSize(640, 1136);
}

void setAmountLine(QLabel *label, const QString &prefix, const QString &value)
{
    // For example, "12.50:pending" gives blue "12.50" and rest ":pending", so the colon stays out
    // of the blue. Each piece is escaped on its own, so markup in the data shows as text.
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    const QString blue = colon < 0 ? value : value.left(colon);
    const QString rest = colon < 0 ? QString() : value.mid(colon);
    label->setTextFormat(Qt::RichText);
    label->setText(prefix.toHtmlEscaped() +
                   QStringLiteral("<span style=\"color:%1\">%2</span>")
                       .arg(style::brandBlue().name(QColor::HexRgb), blue.toHtmlEscaped()) +
                   rest.toHtmlEscaped());
}

QWidget *makeCard(QWidget *row)
{
    auto *card = new QWidget(row);
    card->setObjectName(QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#card { background: white; border: 1px solid %1; border-radius: 3px; }")
            .arg(style::lightGrey().name(QColor::HexRgb)));
    // The width comes from the screen, not from the row it sits in.
    platform::setFrame(card, QRectF(10, 10, platform::Screen::main().width() - 20, 140));
    return card;
}

QString field(const QJsonObject &record, const QString &key)
{
    const QJsonValue value = record.value(key);
    // A value that CMManager calls blank gives an empty string and does not reach json::text.
    return CMManager::sharedCMManager().isBlankString(value) ? QString() : json::text(value);
}

} // namespace broker
