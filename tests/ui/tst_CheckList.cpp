// The check list on its own: the first failing check in the list's order is the one the user hears of, and
// only it puts its field right.
#include "support/TestMain.h"

#include "ui/common/CheckList.h"

#include <QStringList>
#include <QTest>

class tst_CheckList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives whether each of the three checks passes and the one message the user should
    // hear. An empty message means no check fails.
    void theFirstFailureSpeaks_data()
    {
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::addColumn<bool>("third");
        QTest::addColumn<QString>("heard");
        QTest::newRow("all pass") << true << true << true << QString();
        // With all three failing, only the first speaks, so later failures are neither shown nor
        // put right.
        QTest::newRow("the first fails") << false << false << false << QStringLiteral("one");
        QTest::newRow("the second fails") << true << false << false << QStringLiteral("two");
        QTest::newRow("only the last fails") << true << true << false << QStringLiteral("three");
    }

    void theFirstFailureSpeaks()
    {
        QFETCH(bool, first);
        QFETCH(bool, second);
        QFETCH(bool, third);
        QFETCH(QString, heard);
        QStringList shown;
        QStringList putRight;
        // fix(name) builds a closure that records name, so putRight shows which fix ran.
        auto fix = [&putRight](const QString &name) { return [&putRight, name] { putRight << name; }; };
        // The second check has no fix, so when it is the first failure a message is shown but
        // nothing is put right.
        const bool passed = kit::checksPass({{first, QStringLiteral("one"), fix(QStringLiteral("one"))},
                                             {second, QStringLiteral("two")},
                                             {third, QStringLiteral("three"), fix(QStringLiteral("three"))}},
                                            [&shown](const QString &message) { shown << message; });
        // checksPass returns true exactly when no message is heard, and it shows at most one
        // message.
        QCOMPARE(passed, heard.isEmpty());
        QCOMPARE(shown, heard.isEmpty() ? QStringList() : QStringList{heard});
        // Only checks one and three carry a fix, so putRight holds the heard name for those two
        // and stays empty otherwise.
        const bool fixes = heard == QLatin1String("one") || heard == QLatin1String("three");
        QCOMPARE(putRight, fixes ? QStringList{heard} : QStringList());
    }

    // judgeNum accepts exactly six ASCII digits, and the first row shows that a leading zero is
    // fine.
    void judgeNum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sixDigits");
        QTest::newRow("six digits") << "012345" << true;
        QTest::newRow("five digits") << "12345" << false;
        QTest::newRow("seven digits") << "1234567" << false;
        // A trailing line break counts as a seventh character, so the text fails.
        QTest::newRow("a trailing line break") << "123456\n" << false;
        QTest::newRow("full-width digits") << QStringLiteral("１２３４５６") << false;
        QTest::newRow("a letter") << "12345a" << false;
    }

    void judgeNum()
    {
        QFETCH(QString, text);
        // QTEST compares the result with the sixDigits column of the current row.
        QTEST(kit::judgeNum(text), "sixDigits");
    }
};

QELUX_TEST_MAIN(tst_CheckList)
#include "tst_CheckList.moc"
