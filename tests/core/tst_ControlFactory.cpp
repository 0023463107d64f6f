/*
 * Checks the text fields and labels that util's control factory builds: geometry, placeholder,
 * echo mode, frame, font size, input method hints and the keyboardType property. Data-driven slots
 * type or paste strings into a field of each keyboard type and compare what it keeps, so the
 * filtering of number and decimal pads is pinned down character by character, and pasting must
 * agree with typing. typeText feeds a field as real input arrives, with key events for ASCII and
 * input method commits for the rest. The label slots check that an alignment naming only a side
 * gains vertical centring.
 */
#include "support/TestMain.h"

#include "core/util/ControlFactory.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// Types as the desktop does: ASCII through key events, the rest as an input method commits it.
void typeText(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        // A line break is the return key, a tab the tab key: neither types a character.
        if (c == QLatin1Char('\n')) {
            // Return and Tab are sent as keys so the field handles them as a line edit would, and
            // no row expects either to appear in the text.
            QTest::keyClick(field, Qt::Key_Return);
        } else if (c == QLatin1Char('\t')) {
            QTest::keyClick(field, Qt::Key_Tab);
        } else if (c.unicode() < 128) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            // Other characters have no key to click; the commit carries the text, so a pad field
            // must also reject a full-width digit that arrives this way.
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(field, &commit);
        }
    }
}

} // namespace

class tst_ControlFactory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortTextField()
    {
        QWidget row;
        // No keyboard type is passed, so the field takes the default keyboard checked below.
        QLineEdit *field =
            util::textFieldWithFrame(&row, QRectF(80, 0, 200, 44), QStringLiteral("请输入手机号"), false);
        QCOMPARE(field->parentWidget(), &row);
        QCOMPARE(field->geometry(), QRect(80, 0, 200, 44));
        QVERIFY(field->text().isEmpty());
        QCOMPARE(field->placeholderText(), QStringLiteral("请输入手机号"));
        QCOMPARE(field->echoMode(), QLineEdit::Normal);
        QVERIFY(!field->hasFrame());
        QCOMPARE(field->property("keyboardType").toInt(), int(util::KeyboardTypeDefault));
        // Even the default keyboard turns off prediction and auto-capitalisation but allows any
        // character.
        QVERIFY(field->inputMethodHints() & Qt::ImhNoPredictiveText);
        QVERIFY(field->inputMethodHints() & Qt::ImhNoAutoUppercase);
        QVERIFY(!(field->inputMethodHints() & Qt::ImhDigitsOnly));
        QCOMPARE(field->font().pixelSize(), 15);
    }

    void secureNumberFieldNeverHasABorder()
    {
        // With no parent the field belongs to the test, which deletes it at the end.
        QLineEdit *field = util::textFieldWithFrame(nullptr, QRectF(0, 0, 100, 30), "密码", true,
                                                    util::KeyboardTypeNumberPad, 3);
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QVERIFY(!field->hasFrame());
        // A number pad asks the input method for digits only, and the secure flag does not remove
        // that hint.
        QVERIFY(field->inputMethodHints() & Qt::ImhDigitsOnly);
        delete field;
    }

    // The desktop's keyboard has every key: a pad field takes only what its pad could type.
    void padsTakeWhatTheirKeysType_data()
    {
        QTest::addColumn<int>("keyboardType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("number pad, a phone number") << int(util::KeyboardTypeNumberPad) << "13800138000"
                                                    << "13800138000";
        // Letters, the minus, the point, the blank, the plus and the full-width six are all
        // dropped: a number pad keeps only ASCII digits.
        QTest::newRow("number pad, letters, signs and blanks")
            << int(util::KeyboardTypeNumberPad) << "1a3-8.0 +６"
            << "1380";
        // A second point is dropped, but the digits after it are kept, giving 12.50.
        QTest::newRow("decimal pad, one point") << int(util::KeyboardTypeDecimalPad) << "12.5.0"
                                                << "12.50";
        QTest::newRow("decimal pad, letters and signs") << int(util::KeyboardTypeDecimalPad) << "-1e5,0"
                                                        << "150";
        QTest::newRow("default keyboard, anything") << int(util::KeyboardTypeDefault) << "ab-1.2 验证"
                                                    << "ab-1.2 验证";
    }

    void padsTakeWhatTheirKeysType()
    {
        QFETCH(int, keyboardType);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QWidget row;
        QLineEdit *field =
            util::textFieldWithFrame(&row, QRectF(0, 0, 200, 44), QString(), false, keyboardType);
        // Characters go in one at a time, so the filter sees the text grow one character at a
        // time.
        typeText(field, typed);
        QCOMPARE(field->text(), kept);
    }

    // A paste puts in what typing the same characters would: a pad keeps the digits of a number as people
    // copy it, the default keyboard everything but line breaks; nothing is cut.
    void aPasteIsTypedAsItsKeysWouldBe_data()
    {
        QTest::addColumn<int>("keyboardType");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        // The plus, the blanks and the dashes go, and all 13 digits stay.
        QTest::newRow("number pad, a number as written")
            << int(util::KeyboardTypeNumberPad) << "+86 138-0013-8000"
            << "8613800138000";
        // The currency sign, the thousands comma, the blank and the trailing character go; all
        // three decimals stay.
        QTest::newRow("decimal pad, an amount as written")
            << int(util::KeyboardTypeDecimalPad) << "¥1,000.505 元"
            << "1000.505";
        // As in typing, the first point is kept and the later one dropped, with the 3 after it
        // kept.
        QTest::newRow("decimal pad, a second point") << int(util::KeyboardTypeDecimalPad) << "1.2.3"
                                                     << "1.23";
        QTest::newRow("default keyboard, two lines") << int(util::KeyboardTypeDefault) << "上海市\n浦东 1号\t"
                                                     << "上海市浦东 1号";
    }

    void aPasteIsTypedAsItsKeysWouldBe()
    {
        QFETCH(int, keyboardType);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QWidget row;
        QLineEdit *field =
            util::textFieldWithFrame(&row, QRectF(0, 0, 200, 44), QString(), false, keyboardType);
        // Ctrl+V inserts the whole clipboard in one change, so the filter must sort a full string
        // at once rather than one character at a time.
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), kept);
        // Typed key by key, the same.
        field->clear();
        // Return and Tab arrive as keys here, and a line edit does not turn them into text, which
        // matches what the paste dropped.
        typeText(field, pasted);
        QCOMPARE(field->text(), kept);
    }

    // Forms switch a field to a pad when it begins editing, and back.
    void switchingTheKeyboardType()
    {
        QWidget row;
        QLineEdit *field = util::textFieldWithFrame(&row, QRectF(0, 0, 200, 44), QString(), false,
                                                    util::KeyboardTypeDefault);
        // The switch updates the property and the hints and, as the letter dropped next shows,
        // puts a filter on the field.
        util::setKeyboardType(field, util::KeyboardTypeNumberPad);
        QCOMPARE(field->property("keyboardType").toInt(), int(util::KeyboardTypeNumberPad));
        QVERIFY(field->inputMethodHints() & Qt::ImhDigitsOnly);
        QTest::keyClicks(field, QStringLiteral("1x2"));
        QCOMPARE(field->text(), QStringLiteral("12"));

        // Switching back removes the validator but keeps the text already typed, so 12 stays and
        // ab is appended.
        util::setKeyboardType(field, util::KeyboardTypeDefault);
        QVERIFY(!(field->inputMethodHints() & Qt::ImhDigitsOnly));
        QVERIFY(field->inputMethodHints() & Qt::ImhNoAutoUppercase);
        QVERIFY(!field->validator());
        QTest::keyClicks(field, QStringLiteral("ab"));
        QCOMPARE(field->text(), QStringLiteral("12ab"));
    }

    void label()
    {
        QWidget row;
        QLabel *label =
            util::labelWithFrame(&row, QRectF(10, 0, 70, 44), QStringLiteral("手机号"), Qt::AlignLeft);
        QCOMPARE(label->text(), QStringLiteral("手机号"));
        QCOMPARE(label->geometry(), QRect(10, 0, 70, 44));
        // An alignment naming only the left side gains vertical centring.
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(label->font().pixelSize(), 15);
    }

    // A style that names only the side keeps the text in the middle of its height; one that names the top
    // keeps it there.
    void labelAlignment_data()
    {
        QTest::addColumn<Qt::Alignment>("asked");
        QTest::addColumn<Qt::Alignment>("drawn");
        // An empty alignment leaves the style's own default in place, which draws on the left and
        // centred vertically.
        QTest::newRow("default") << Qt::Alignment() << (Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("right") << Qt::Alignment(Qt::AlignRight) << (Qt::AlignRight | Qt::AlignVCenter);
        // AlignCenter already includes vertical centring, so it is drawn as asked.
        QTest::newRow("centre") << Qt::Alignment(Qt::AlignCenter) << Qt::Alignment(Qt::AlignCenter);
        QTest::newRow("top left") << (Qt::AlignLeft | Qt::AlignTop) << (Qt::AlignLeft | Qt::AlignTop);
    }

    void labelAlignment()
    {
        QFETCH(Qt::Alignment, asked);
        QFETCH(Qt::Alignment, drawn);
        QWidget row;
        util::LabelStyle style;
        // A zero alignment would be an explicit value; skipping it tests the default that
        // LabelStyle starts with.
        if (asked)
            style.alignment = asked;
        QCOMPARE(util::makeLabel(&row, QStringLiteral("余额"), style)->alignment(), drawn);
    }
};

QELUX_TEST_MAIN(tst_ControlFactory)

#include "tst_ControlFactory.moc"
