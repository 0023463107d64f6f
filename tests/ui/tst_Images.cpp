#include "support/TestMain.h"

#include "ui/common/Images.h"

#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QTest>

// The images the screens name, read from what the build compiled in.
class tst_Images : public QObject
{
    Q_OBJECT

    static QImage premultiplied(const QImage &image)
    {
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

private Q_SLOTS:
    // The first frame's images are compiled in decoded, the others as PNG: both give the drawn picture's
    // pixels, at twice the screen's density.
    void imagesAreThePicturesDrawn_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"Loginbtn", "Homekuang", "Hometime", "Homeaq", "Homexx", "home1",
                                 "financial", "agent", "person", "back", "Homedian1", "Registerkuang"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void imagesAreThePicturesDrawn()
    {
        QFETCH(QString, name);
        QImage drawn(QStringLiteral(QELUX_RESOURCES_DIR "/") + name + QStringLiteral(".png"));
        QVERIFY(!drawn.isNull());
        drawn.setDevicePixelRatio(2.0);
        const QPixmap pixmap = imageNamed(name);
        QVERIFY(!pixmap.isNull());
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
        QCOMPARE(pixmap.size(), drawn.size());
        QCOMPARE(premultiplied(pixmap.toImage()), premultiplied(drawn));
        // Asked again, the same pixels come back.
        QCOMPARE(imageNamed(name).cacheKey(), pixmap.cacheKey());
    }

    void unknownNamesGiveNoImage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("unknown") << QStringLiteral("noSuchImage");
        QTest::newRow("path outside the images") << QStringLiteral("../../etc/passwd");
    }

    void unknownNamesGiveNoImage()
    {
        QFETCH(QString, name);
        if (!name.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no image named")));
        QVERIFY(imageNamed(name).isNull());
    }
};

QELUX_TEST_MAIN(tst_Images)
#include "tst_Images.moc"
