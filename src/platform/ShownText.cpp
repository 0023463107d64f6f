#include "ShownText.h"

namespace platform {

namespace {

bool isHiddenMark(char32_t c)
{
    // C0 and C1 controls, and the marks, embeddings, overrides and isolates of the bidirectional algorithm.
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x200e || c == 0x200f ||
           (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString shownText(const QString &text, int maxChars, int maxLines)
{
    QString out;
    out.reserve(qMin(text.size(), qsizetype(maxChars)));
    int lines = 1;
    bool cut = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            width = 2;
        } else if (QChar::isSurrogate(c)) {
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue;
        if (c == '\r' || c == 0x2028 || c == 0x2029)
            c = '\n';
        else if (c == '\t')
            c = ' ';
        if (c != '\n' && isHiddenMark(c))
            continue;
        if (out.size() + width > maxChars || (c == '\n' && maxLines >= 0 && lines == maxLines)) {
            cut = true;
            break;
        }
        if (c == '\n')
            ++lines;
        if (width == 2) {
            out += text.at(i);
            out += text.at(++i);
        } else {
            out += QChar(c);
        }
    }
    if (cut) {
        // The ellipsis counts in the length, so that a text shown once is shown the same way again.
        while (!out.isEmpty() &&
               (out.size() > maxChars - 1 || out.back().isSpace() || out.back().isHighSurrogate()))
            out.chop(1);
        out += QStringLiteral("…");
    }
    return out;
}

} // namespace platform
