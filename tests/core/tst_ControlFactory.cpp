#include "support/TestMain.h"

#include "core/util/ControlFactory.h"

#include <QLabel>
#include <QLineEdit>

class tst_ControlFactory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortTextField()
    {
        QWidget row;
        QLineEdit *field =
            util::textFieldWithFrame(&row, QRectF(80, 0, 200, 44), QStringLiteral("请输入手机号"), false);
        QCOMPARE(field->parentWidget(), &row);
        QCOMPARE(field->geometry(), QRect(80, 0, 200, 44));
        QVERIFY(field->text().isEmpty());
        QCOMPARE(field->placeholderText(), QStringLiteral("请输入手机号"));
        QCOMPARE(field->echoMode(), QLineEdit::Normal);
        QVERIFY(!field->hasFrame());
        QCOMPARE(field->property("keyboardType").toInt(), int(util::KeyboardTypeDefault));
        QVERIFY(field->inputMethodHints() & Qt::ImhNoPredictiveText);
        QVERIFY(field->inputMethodHints() & Qt::ImhNoAutoUppercase);
        QVERIFY(!(field->inputMethodHints() & Qt::ImhDigitsOnly));
        QCOMPARE(field->font().pixelSize(), 15);
    }

    void secureNumberFieldNeverHasABorder()
    {
        QLineEdit *field = util::textFieldWithFrame(nullptr, QRectF(0, 0, 100, 30), "密码", true,
                                                    util::KeyboardTypeNumberPad, 3);
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QVERIFY(!field->hasFrame());
        QVERIFY(field->inputMethodHints() & Qt::ImhDigitsOnly);
        delete field;
    }

    void label()
    {
        QWidget row;
        QLabel *label =
            util::labelWithFrame(&row, QRectF(10, 0, 70, 44), QStringLiteral("手机号"), Qt::AlignLeft);
        QCOMPARE(label->text(), QStringLiteral("手机号"));
        QCOMPARE(label->geometry(), QRect(10, 0, 70, 44));
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(label->font().pixelSize(), 15);
    }
};

QELUX_TEST_MAIN(tst_ControlFactory)

#include "tst_ControlFactory.moc"
