#pragma once

#include <QString>

class QLabel;

namespace kit {

// A figure with the part before its first "." in the large size and the rest, from the ".", in the small
// one; a figure without "." wholly large. The label's own font takes the small size. The text is shown as
// given (escaped, never read as markup): each screen says what stands for a figure it has not got.
void showSplitFigure(QLabel *label, const QString &figure, int largeSize, int smallSize);

} // namespace kit
