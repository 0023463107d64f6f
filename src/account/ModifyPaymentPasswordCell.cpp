/*
 * Builds the menu row from the settings row with a fixed layout whose line is light grey (234 of
 * 255).
 */
#include "ModifyPaymentPasswordCell.h"

#include "platform/Screen.h"
#include "platform/View.h"

ModifyPaymentPasswordCell::ModifyPaymentPasswordCell()
    : SetTableViewCell(Layout{0, 35, platform::rgba(234.0 / 255, 234.0 / 255, 234.0 / 255)})
{}
