// Draws the pictures with text that the sandbox serves: a logo for each bank of the seed, the fallback logo
// of a card whose bank is unknown, and the broker programme's picture. Writes them into sandbox/pictures/
// with logos.json (the name and colour each bank's logo was drawn from, so that the sandbox serves a logo
// only while its seed still describes that bank so) and pictures.cmake (the list the sandbox's build compiles
// in).
//
// Text needs fonts, and fonts need the GUI application: drawing here, ahead of time, keeps the sandbox on
// Qt Core and Network alone. Run it again after the seed's banks change, and commit what it wrote.
//
//   qelux-draw-sandbox-pictures [SEED [OUT_DIR]]

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace {

// The fallback logo's look: a card of a bank the seed does not name.
const QString kFallbackText = QStringLiteral("银行卡");
const QColor kFallbackColour(0x55, 0x66, 0x77);

QFont font(int pixelSize, bool bold)
{
    QFont f;
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The largest pixel size up to `largest` at which the text fits the width.
QFont fitted(const QString &text, int width, int largest, bool bold)
{
    for (int size = largest; size > 8; --size) {
        const QFont f = font(size, bold);
        if (QFontMetrics(f).horizontalAdvance(text) <= width)
            return f;
    }
    return font(8, bold);
}

// A bank's logo: its short name in white on its own colour, 220 x 80 pixels (a 110 x 40 point slot).
QImage bankLogo(const QString &shortName, const QColor &colour)
{
    QImage image(220, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(2, 2, 216, 76), 12, 12);
    painter.fillPath(card, colour);
    // The emblem: the name's first character in a white ring, as banks mark their cards.
    const QRectF ring(12, 14, 52, 52);
    painter.setPen(QPen(Qt::white, 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
    painter.setFont(font(28, true));
    painter.drawText(ring, Qt::AlignCenter, shortName.left(1));
    painter.setFont(fitted(shortName, 140, 32, true));
    painter.drawText(QRectF(72, 0, 142, 80), Qt::AlignVCenter | Qt::AlignLeft, shortName);
    painter.end();
    return image;
}

// The broker programme's picture above its "join" button: its title and what it offers, 640 x 1008 pixels.
QImage programme(const QString &title, const QString &subtitle)
{
    QImage image(640, 1008, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor(0x1f, 0x6f, 0xd8));
    sky.setColorAt(1, QColor(0x5c, 0xb8, 0xf5));
    painter.fillRect(image.rect(), sky);

    painter.setPen(Qt::white);
    painter.setFont(fitted(title, 560, 80, true));
    painter.drawText(QRectF(40, 110, 560, 120), Qt::AlignCenter, title);
    painter.setFont(fitted(subtitle, 560, 34, false));
    painter.drawText(QRectF(40, 240, 560, 60), Qt::AlignCenter, subtitle);

    // Three steps of the programme on white cards; the lowest 220 pixels stay free for the join button.
    const QStringList steps{QStringLiteral("① 申请成为经纪人"), QStringLiteral("② 邀请好友注册投资"),
                            QStringLiteral("③ 按月结算佣金")};
    for (int i = 0; i < steps.size(); ++i) {
        const QRectF card(80, 360 + i * 130, 480, 100);
        QPainterPath path;
        path.addRoundedRect(card, 20, 20);
        painter.fillPath(path, QColor(255, 255, 255, 235));
        painter.setPen(QColor(0x1f, 0x6f, 0xd8));
        painter.setFont(fitted(steps.at(i), 420, 36, true));
        painter.drawText(card, Qt::AlignCenter, steps.at(i));
    }
    painter.end();
    return image;
}

bool save(const QImage &image, const QDir &out, const QString &name, QStringList *written)
{
    const QString path = out.filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "draw-sandbox-pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    *written << name;
    return true;
}

bool writeText(const QDir &out, const QString &name, const QByteArray &text)
{
    QSaveFile file(out.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text);
    return file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString seedPath = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QELUX_SANDBOX_SEED);
    const QString target =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(QELUX_SANDBOX_PICTURES_DIR);

    QFile seedFile(seedPath);
    if (!seedFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "draw-sandbox-pictures: cannot read %s\n", qPrintable(seedPath));
        return 1;
    }
    const QJsonObject seed = QJsonDocument::fromJson(seedFile.readAll()).object();
    QDir out(target);
    if (!out.exists() && !QDir().mkpath(target)) {
        std::fprintf(stderr, "draw-sandbox-pictures: cannot create %s\n", qPrintable(target));
        return 1;
    }

    QStringList written;
    // Each bank's logo under its code, with the name and the colour text it was drawn from.
    QJsonObject logos;
    bool ok = true;
    for (const QJsonValue &value : seed.value(QStringLiteral("banks")).toArray()) {
        const QJsonObject bank = value.toObject();
        const QString code = bank.value(QStringLiteral("code")).toString();
        if (code.isEmpty() || code == QLatin1String("card"))
            continue;
        const QString shortName = bank.value(QStringLiteral("short_name")).toString();
        const QString text = shortName.isEmpty() ? bank.value(QStringLiteral("name")).toString() : shortName;
        const QString colourText = bank.value(QStringLiteral("colour")).toString();
        const QColor colour(colourText);
        ok = save(bankLogo(text, colour.isValid() ? colour : kFallbackColour), out,
                  QStringLiteral("bank-%1.png").arg(code), &written) &&
             ok;
        logos.insert(code,
                     QJsonObject{{QStringLiteral("text"), text}, {QStringLiteral("colour"), colourText}});
    }
    ok = save(bankLogo(kFallbackText, kFallbackColour), out, QStringLiteral("bank-card.png"), &written) && ok;
    ok = save(programme(QStringLiteral("经纪人计划"), QStringLiteral("邀请好友一起投资，共享佣金收益")), out,
              QStringLiteral("ecoman.png"), &written) &&
         ok;

    written.sort();
    QByteArray list = "# Written by tools/draw-sandbox-pictures: the pictures compiled into the sandbox.\n"
                      "set(QELUX_SANDBOX_PICTURE_FILES\n    logos.json\n";
    for (const QString &name : std::as_const(written))
        list += "    " + name.toUtf8() + '\n';
    list += ")\n";
    if (!writeText(out, QStringLiteral("logos.json"), QJsonDocument(logos).toJson()) ||
        !writeText(out, QStringLiteral("pictures.cmake"), list)) {
        std::fprintf(stderr, "draw-sandbox-pictures: cannot write the lists\n");
        return 1;
    }
    std::printf("draw-sandbox-pictures: %d pictures in %s\n", int(written.size()), qPrintable(out.path()));
    return ok ? 0 : 1;
}
