#pragma once

#include <QStringList>
#include <QTest>

namespace testsupport {

// The phones the screens are drawn for: the smallest, the commonest, the largest.
inline const QStringList kPhones{QStringLiteral("320x480"), QStringLiteral("320x568"),
                                 QStringLiteral("414x736")};

// A test run once a phone screen: the column "device", a row a screen profile, tagged with the profile
// ("320x480") as ScreenTest::useDevice and the gallery's picture names take it. The smallest and the
// largest phone unless the test names others.
inline void addDeviceRows(const QStringList &devices = {QStringLiteral("320x480"), QStringLiteral("414x736")})
{
    QTest::addColumn<QString>("device");
    for (const QString &device : devices)
        QTest::newRow(qPrintable(device)) << device;
}

} // namespace testsupport
