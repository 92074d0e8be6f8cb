#include "text/spelling/SpellingWords.h"

#include <algorithm>

namespace velloran {

namespace {

bool spellingApostrophe(QChar c)
{
    return c == QChar(0x27) || c == QChar(0x2019);
}

} // namespace

CLVRange nextSpellingWord(const QString &text, Index from)
{
    const Index length = text.size();
    // The code point at an index and its length in units; a lone surrogate is one unit of nothing.
    const auto unitAt = [&](Index at, Index *units) {
        const QChar c = text[at];
        if (c.isHighSurrogate() && at + 1 < length && text[at + 1].isLowSurrogate()) {
            *units = 2;
            return QChar::surrogateToUcs4(c, text[at + 1]);
        }
        *units = 1;
        return char32_t(c.unicode());
    };
    const auto wordUnit = [](char32_t c) { return QChar::isLetterOrNumber(c) || QChar::isMark(c); };
    Index at = std::max<Index>(0, from);
    Index units = 1;
    // A word the index falls inside starts at the index: the walk goes on after the previous
    // word's end, so this never splits a word it has not seen.
    while (at < length && !wordUnit(unitAt(at, &units)))
        at += units;
    if (at >= length)
        return kNotFoundRange;
    const Index start = at;
    while (at < length) {
        if (wordUnit(unitAt(at, &units))) {
            at += units;
            continue;
        }
        Index next = 1;
        if (spellingApostrophe(text[at]) && at + 1 < length && wordUnit(unitAt(at + 1, &next))) {
            at += 1 + next;
            continue;
        }
        break;
    }
    return {start, at - start};
}

Index countSpellingWords(const QString &text, Index from)
{
    Index count = 0;
    for (CLVRange word = nextSpellingWord(text, from); word.location != kNotFound; word = nextSpellingWord(text, word.end()))
        ++count;
    return count;
}

bool isUsableSpellingWord(const QString &word)
{
    if (word.isEmpty())
        return false;
    return std::none_of(word.begin(), word.end(), [](QChar c) { return c.isSpace() || c.isMark() || c == QChar(0x2028) || c == QChar(0x2029); });
}

} // namespace velloran
