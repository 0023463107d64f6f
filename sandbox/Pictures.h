#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

// The pictures the sandbox serves, drawn as PNG so that a person trying the client recognises what each one
// stands for. Drawing text needs the GUI application (its fonts), which the sandbox's program starts
// offscreen.
namespace sandbox::pictures {

// A bank's logo: its short name in white on its own colour, 220 x 80 pixels (a 110 x 40 point slot).
QByteArray bankLogo(const QString &shortName, const QColor &colour);
// The broker programme's picture above its "join" button: its title and what it offers, 640 x 1008 pixels.
QByteArray programme(const QString &title, const QString &subtitle);
// Any other name (adverts, share pictures): a banner in a colour of its own name.
QByteArray banner(const QString &name);

} // namespace sandbox::pictures
