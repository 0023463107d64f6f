// The order summary box in its two modes: the yield and settlement date of the order confirmation, the
// amount to pay of the payment verification.
#include "support/TestMain.h"

#include "ui/common/EnsureView.h"

#include "platform/View.h"

#include <QLabel>
#include <QTextDocument>

namespace {

// Reads a label's rich text as the plain text a person sees, so markup and entities play no part
// in the comparisons.
QString plain(const QLabel *label)
{
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// A label counts as coloured when its markup carries this blue. Only the colour text is looked
// for, not which part it applies to.
bool coloured(const QLabel *label)
{
    return label->text().contains(QStringLiteral("#3896ef"));
}

} // namespace

class tst_EnsureView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutOfTheBox()
    {
        // A fresh box with the given frame. The labels inside it are placed in the box's own
        // coordinates.
        EnsureView box(QRectF(0, 64, 320, 68));
        QCOMPARE(platform::frame(&box), QRectF(0, 64, 320, 68));
        QCOMPARE(platform::frame(box.projectName()), QRectF(15, 0, 290, 34));
        QCOMPARE(platform::frame(box.profitLabel()), QRectF(15, 34, 160, 34));
        QCOMPARE(platform::frame(box.dateLabel()), QRectF(140, 34, 180, 34));
        // A new box starts outside summary mode.
        QVERIFY(!box.isFirst());
    }

    void summaryMode_data()
    {
        QTest::addColumn<QString>("profit");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("profitText");
        QTest::addColumn<bool>("profitColoured");
        QTest::newRow("yield and date") << "8.5"
                                        << "2016-01-05"
                                        << "年化收益：8.5%" << true;
        // A blank yield still shows the fixed prefix and the percent sign, but without the colour.
        QTest::newRow("blank yield") << ""
                                     << ""
                                     << "年化收益：%" << false;
        // Markup in the yield comes out literally in the plain text, so it is shown as text and
        // not applied.
        QTest::newRow("markup in the yield") << "<b>9</b>"
                                             << "x"
                                             << "年化收益：<b>9</b>%" << true;
    }

    void summaryMode()
    {
        QFETCH(QString, profit);
        QFETCH(QString, date);
        QFETCH(QString, profitText);
        QFETCH(bool, profitColoured);
        EnsureView box(QRectF(0, 64, 320, 68));
        // The pay amount is set before summary mode is switched on, yet the pay label must stay
        // empty.
        box.setPayNumber(QStringLiteral("1000"));
        box.setIsFirst(true);
        box.projectName()->setText(QStringLiteral("稳盈宝"));
        box.setProfitNumber(profit);
        box.setDateNumber(date);
        QCOMPARE(plain(box.profitLabel()), profitText);
        QCOMPARE(coloured(box.profitLabel()), profitColoured);
        // The date follows its prefix exactly as given and is never coloured.
        QCOMPARE(plain(box.dateLabel()), QStringLiteral("结息日：") + date);
        QVERIFY(!coloured(box.dateLabel()));
        QVERIFY(box.payLabel()->text().isEmpty());
    }

    void paymentMode_data()
    {
        QTest::addColumn<QString>("pay");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("payColoured");
        QTest::newRow("whole amount") << "1000"
                                      << "支付金额（元） 1000.00" << true;
        // A blank amount shows 0.00 without colour, while text that is not a number also shows
        // 0.00 but keeps the colour.
        QTest::newRow("blank") << ""
                               << "支付金额（元） 0.00" << false;
        QTest::newRow("after a voucher") << "990.5"
                                         << "支付金额（元） 990.50" << true;
        // A unit after the figure is dropped, and the amount shows with two decimals.
        QTest::newRow("unit after the figure") << "1000.00元"
                                               << "支付金额（元） 1000.00" << true;
        QTest::newRow("not a number") << "abc"
                                      << "支付金额（元） 0.00" << true;
        // Shown from the exact value: a million and one cent stays that, not a round million.
        QTest::newRow("a million and a cent") << "1000000.01"
                                              << "支付金额（元） 1000000.01" << true;
        // Where a double no longer tells one cent from the next.
        QTest::newRow("ninety trillion and 93 fen") << "90071992547409.93"
                                                    << "支付金额（元） 90071992547409.93" << true;
    }

    void paymentMode()
    {
        QFETCH(QString, pay);
        QFETCH(QString, shown);
        QFETCH(bool, payColoured);
        EnsureView box(QRectF(0, 64, 320, 68));
        box.setProfitNumber(QStringLiteral("8.5"));
        box.setDateNumber(QStringLiteral("2016-01-05"));
        // Switching summary mode on and then off must clear the yield and date set before.
        box.setIsFirst(true);
        box.setIsFirst(false);
        box.setPayNumber(pay);
        // The amount always shows with two decimals after its fixed prefix, so "990.5" becomes
        // 990.50.
        QCOMPARE(plain(box.payLabel()), shown);
        QCOMPARE(coloured(box.payLabel()), payColoured);
        QVERIFY(box.profitLabel()->text().isEmpty());
        QVERIFY(box.dateLabel()->text().isEmpty());
    }
};

QELUX_TEST_MAIN(tst_EnsureView)
#include "tst_EnsureView.moc"
