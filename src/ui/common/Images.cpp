#include "Images.h"

#include "platform/Log.h"

#include <QHash>
#include <QSet>

QPixmap imageNamed(const QString &name)
{
    static QHash<QString, QPixmap> cache;
    static QSet<QString> missing;
    if (name.isEmpty())
        return {};
    if (auto it = cache.constFind(name); it != cache.constEnd())
        return *it;
    QPixmap pixmap(QStringLiteral(":/images/") + name + QStringLiteral(".png"));
    if (pixmap.isNull()) {
        if (!missing.contains(name)) {
            missing.insert(name);
            qCWarning(lcQelux) << "no image named" << name;
        }
        return {};
    }
    pixmap.setDevicePixelRatio(2.0);
    cache.insert(name, pixmap);
    return pixmap;
}
