/*
 * Drives the countdown that verificationcode::startCountdown runs on a CustomButton, for each
 * style in turn. The time is moved with UiDriver::advance rather than waited out. Each row checks
 * the first and last labels and that the button stays disabled while counting. It then checks the
 * closing label and font size once the count ends, and that the shared keeper object is released
 * at that point. A second case deletes the button before the end and expects the keeper to be
 * released all the same.
 */
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "core/util/Fonts.h"
#include "ui/common/CustomButton.h"
#include "ui/common/VerificationCode.h"

using testsupport::UiDriver;

// Registering the style type lets QTest::addColumn and QFETCH carry it through QVariant.
Q_DECLARE_METATYPE(verificationcode::CountdownStyle)

class tst_VerificationCode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsDownInItsStyle_data()
    {
        QTest::addColumn<verificationcode::CountdownStyle>("style");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("endFontSize");
        QTest::newRow("registration and forgotten password")
            << verificationcode::accountStyle() << QStringLiteral("已发送 60S") << QStringLiteral("已发送 1S")
            << QStringLiteral("发送验证码") << 15;
        QTest::newRow("trading-password reset")
            << verificationcode::tradingPasswordResetStyle() << QStringLiteral("已发送60秒")
            << QStringLiteral("已发送1秒") << QStringLiteral("重新发送验证码") << 12;
    }

    void countsDownInItsStyle()
    {
        QFETCH(verificationcode::CountdownStyle, style);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, end);
        QFETCH(int, endFontSize);
        CustomButton button;
        button.setText(QStringLiteral("获取验证码"));
        button.setTitleFont(util::systemFont(15));
        // The weak_ptr only watches the keeper. Moving the shared_ptr into startCountdown leaves
        // the countdown as its only owner, so expiry shows when the countdown lets go.
        auto keeper = std::make_shared<QObject>();
        std::weak_ptr<QObject> kept = keeper;

        verificationcode::startCountdown(std::move(keeper), &button, 60, style);
        QCOMPARE(button.text(), first);
        QVERIFY(!button.isEnabled());
        // After 59 of the 60 seconds, one second is left on the label.
        UiDriver::advance(59000);
        QCOMPARE(button.text(), last);
        QVERIFY(!button.isEnabled());
        QVERIFY(!kept.expired());
        // The last second ends the count: the label, the enabled state and the font all switch
        // here.
        UiDriver::advance(1000);
        QCOMPARE(button.text(), end);
        QVERIFY(button.isEnabled());
        QCOMPARE(button.font().pixelSize(), endFontSize);
        // The screen it held goes with the end.
        QVERIFY(kept.expired());
        // More time changes nothing once the count has stopped.
        UiDriver::advance(3000);
        QCOMPARE(button.text(), end);
    }

    void aButtonGoneBeforeTheEndIsLeftAlone()
    {
        auto *button = new CustomButton;
        auto keeper = std::make_shared<QObject>();
        std::weak_ptr<QObject> kept = keeper;
        verificationcode::startCountdown(std::move(keeper), button, 5, verificationcode::accountStyle());
        // The button goes at once, well before its 5-second count ends; after 10 seconds the
        // keeper must still have been released.
        delete button;
        UiDriver::advance(10000);
        QVERIFY(kept.expired());
    }
};

QELUX_TEST_MAIN(tst_VerificationCode)
#include "tst_VerificationCode.moc"
