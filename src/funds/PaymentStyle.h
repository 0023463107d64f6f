#pragma once

#include "platform/View.h"

#include <QColor>

// Colours of the payment panels, the card binding and its pages.
namespace paymentstyle {

// Captions, messages and the cancel buttons.
inline QColor grey()
{
    return platform::rgba(0.37, 0.37, 0.37);
}

// Placeholders, rules between the buttons, hotline.
inline QColor lightGrey()
{
    return platform::rgba(0.74, 0.74, 0.74);
}

} // namespace paymentstyle
