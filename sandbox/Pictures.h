#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The pictures the sandbox serves, as PNG, so that a person trying the client recognises what each one
// stands for. Those with text (the banks' logos, the broker programme) were drawn ahead of time by
// tools/draw-sandbox-pictures, since text needs fonts and fonts need Qt's GUI; banners hold no text and are
// made here.
namespace sandbox::pictures {

// A bank's logo, 220 x 80 pixels (a 110 x 40 point slot): its short name in white on its own colour, for the
// banks the pictures were drawn for; a plain card's logo for a bank the seed does not name (an empty object)
// or names or colours otherwise.
QByteArray bankLogo(const QString &code, const QJsonObject &bank);
// The broker programme's picture above its "join" button: its title and what it offers, 640 x 1008 pixels.
QByteArray programme();
// Any other name (adverts, share pictures): a banner in a colour of its own name, 640 x 300 pixels.
QByteArray banner(const QString &name);

} // namespace sandbox::pictures
