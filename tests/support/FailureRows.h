#pragma once

#include <QString>
#include <QTest>

namespace testsupport {

// The rows of a table over cases that each load something, once for each way the load fails: no answer
// came, or the server refused it. Each row carries its case (in the column named, of a type declared a
// metatype, with a name) and whether the load was refused ("refused").
template<class Case, class Cases> void addFailureRows(const char *column, const Cases &cases)
{
    QTest::addColumn<Case>(column);
    QTest::addColumn<bool>("refused");
    for (const Case &c : cases) {
        QTest::newRow(qPrintable(c.name + QStringLiteral(", no answer"))) << c << false;
        QTest::newRow(qPrintable(c.name + QStringLiteral(", refused"))) << c << true;
    }
}

} // namespace testsupport
