#pragma once

#include <QLabel>
#include <QList>
#include <QPair>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>

namespace testsupport {

// The (text, pixel size) runs of a rich-text label, one a fragment of its text.
inline QList<QPair<QString, int>> runsOf(const QLabel *label)
{
    QTextDocument document;
    document.setHtml(label->text());
    QList<QPair<QString, int>> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            runs << qMakePair(it.fragment().text(), it.fragment().charFormat().font().pixelSize());
    }
    return runs;
}

} // namespace testsupport
