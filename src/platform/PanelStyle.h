#pragma once

#include "View.h"

#include <QColor>
#include <QPushButton>
#include <QRectF>
#include <QString>

// Shared look of the system panels (alerts, action sheets, the full-screen picker and composer).
namespace platform::panel {

inline const QColor kDim(0, 0, 0, 102);
inline const QColor kButtonText(0, 122, 255);
inline const QColor kDestructiveText(255, 59, 48);
inline const QColor kSeparator(0, 0, 0, 46);
inline const QColor kPanelBackground(248, 248, 248);

// A text button of a full-screen panel's bar (cancel, send, choose), placed at `frame` in points.
inline QPushButton *barButton(QWidget *parent, const QString &title, const QRectF &frame)
{
    auto *button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; font-size: 16px; border: none; }").arg(kButtonText.name()));
    setFrame(button, frame);
    return button;
}

// A button of an alert or an action sheet: flat text over the panel, darkened while pressed.
inline QPushButton *textButton(const QString &title, const QColor &color, int fontSize, int height, bool bold,
                               QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(height);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; font-size: %2px; %3 "
                                         "background: transparent; }"
                                         "QPushButton:pressed { background: rgba(0,0,0,25); }")
                              .arg(color.name(), QString::number(fontSize),
                                   bold ? QStringLiteral("font-weight: 600;") : QString()));
    return button;
}

} // namespace platform::panel
