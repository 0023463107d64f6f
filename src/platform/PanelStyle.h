#pragma once

#include <QColor>

// Shared look of the system panels (alerts, action sheets).
namespace platform::panel {

inline const QColor kDim(0, 0, 0, 102);
inline const QColor kButtonText(0, 122, 255);
inline const QColor kDestructiveText(255, 59, 48);
inline const QColor kSeparator(0, 0, 0, 46);
inline const QColor kPanelBackground(248, 248, 248);

} // namespace platform::panel
