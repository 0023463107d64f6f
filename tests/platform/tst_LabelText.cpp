// Labels draw as the phone's do: one line; a text that does not fit its frame ends in "…" inside the frame,
// whatever its alignment, never drawn over the label beside it. A label that wraps keeps wrapping. What is
// checked is what the label paints.
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "platform/View.h"
#include "platform/Window.h"

#include <QLabel>

using testsupport::UiDriver;

namespace {

const QString kLong = QStringLiteral("稳健收益精选理财计划第十二期A款");
constexpr QChar kEllipsis(0x2026);

} // namespace

class tst_LabelText : public QObject
{
    Q_OBJECT

    std::unique_ptr<platform::Window> m_window;

    QLabel *label(const QString &text, const QRectF &frame, Qt::Alignment alignment)
    {
        auto *label = new QLabel(m_window.get());
        label->setText(text);
        QFont font = label->font();
        font.setPixelSize(15);
        label->setFont(font);
        label->setAlignment(alignment | Qt::AlignVCenter);
        platform::setFrame(label, frame);
        label->show();
        return label;
    }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<platform::Window>();
        m_window->makeKeyAndVisible();
    }
    void cleanup() { m_window.reset(); }

    void textThatDoesNotFitEndsWithinItsFrame_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::newRow("left") << int(Qt::AlignLeft);
        QTest::newRow("centre") << int(Qt::AlignHCenter);
        QTest::newRow("right") << int(Qt::AlignRight);
    }
    void textThatDoesNotFitEndsWithinItsFrame()
    {
        QFETCH(int, alignment);
        QLabel *name = label(kLong, QRectF(10, 100, 120, 20), Qt::Alignment(alignment));
        QLabel *neighbour = label(QStringLiteral("8.5%"), QRectF(130, 100, 60, 20), Qt::AlignLeft);
        const UiDriver::DrawnText drawn = UiDriver::drawnText(name);
        QVERIFY2(drawn.text.endsWith(kEllipsis), qPrintable(drawn.text));
        QVERIFY2(kLong.startsWith(drawn.text.chopped(1)), qPrintable(drawn.text));
        QVERIFY(drawn.text.size() > 3);
        // Inside its own frame, where the neighbour's text never is.
        QVERIFY2(drawn.box.left() >= -0.5 && drawn.box.right() <= name->width() + 0.5,
                 qPrintable(QStringLiteral("%1..%2 of %3")
                                .arg(drawn.box.left())
                                .arg(drawn.box.right())
                                .arg(name->width())));
        QCOMPARE(UiDriver::drawnText(neighbour).text, QStringLiteral("8.5%"));
        QVERIFY2(UiDriver::cutTexts(m_window.get()).isEmpty(),
                 qPrintable(UiDriver::cutTexts(m_window.get()).join(QStringLiteral("; "))));
        // The label keeps its whole text.
        QCOMPARE(name->text(), kLong);
    }

    void textThatFitsIsDrawnWhole()
    {
        QLabel *name = label(QStringLiteral("稳盈宝"), QRectF(10, 100, 120, 20), Qt::AlignRight);
        QCOMPARE(UiDriver::drawnText(name).text, QStringLiteral("稳盈宝"));
        name->setFixedWidth(qCeil(QFontMetricsF(name->font()).horizontalAdvance(kLong)) + 1);
        name->setText(kLong);
        QCOMPARE(UiDriver::drawnText(name).text, kLong);
    }

    // One line: what follows a line break is left out, and the "…" says so.
    void lineBreakShowsOneLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two short lines")
            << QStringLiteral("系统通知\n维护时间") << QStringLiteral("系统通知…");
        QTest::newRow("carriage return") << QStringLiteral("系统通知\r\n维护") << QStringLiteral("系统通知…");
        QTest::newRow("long first line") << (kLong + QStringLiteral("\n第二行")) << QString();
    }
    void lineBreakShowsOneLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QLabel *title = label(text, QRectF(10, 100, 140, 40), Qt::AlignLeft);
        const UiDriver::DrawnText drawn = UiDriver::drawnText(title);
        QVERIFY2(!drawn.text.contains(QLatin1Char('\n')), qPrintable(drawn.text));
        QVERIFY2(drawn.text.endsWith(kEllipsis), qPrintable(drawn.text));
        if (!shown.isEmpty())
            QCOMPARE(drawn.text, shown);
        QVERIFY(drawn.box.right() <= title->width() + 0.5);
    }

    // A label made to wrap wraps, every character drawn.
    void wrappingLabelKeepsWrapping()
    {
        QLabel *note = label(kLong + kLong, QRectF(10, 100, 120, 100), Qt::AlignLeft);
        note->setWordWrap(true);
        const UiDriver::DrawnText drawn = UiDriver::drawnText(note);
        QVERIFY2(drawn.text.contains(QLatin1Char('\n')), qPrintable(drawn.text));
        QCOMPARE(QString(drawn.text).remove(QLatin1Char('\n')), kLong + kLong);
    }
};

QELUX_TEST_MAIN(tst_LabelText)
#include "tst_LabelText.moc"
