/*
 * Builds replacement text in another case, run by run, and finds the word around a caret. Both
 * rest on Qt's word boundaries, where only a boundary marked as the start of an item begins a
 * word. The input text is left alone: the caller gets a new attributed text, or a range.
 */
#include "text/editing/TextCaseChange.h"

#include "text/attributes/TextAttributeRuns.h"

#include <QTextBoundaryFinder>

#include <vector>

namespace velloran {

namespace {

// Which characters of the text begin a word.
std::vector<bool> caseWordStarts(const QString &text)
{
    // One entry more than there are characters, because the finder also stops at the boundary
    // after the last one.
    std::vector<bool> starts(std::size_t(text.size()) + 1, false);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    // Position 0 is looked at before the first move, since toNextBoundary would skip it; the
    // finder returns -1 past the end, which stops the loop.
    for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary()) {
        if (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
            starts[std::size_t(at)] = true;
    }
    return starts;
}

// The run's characters in capitals at word starts and lower case elsewhere, a whole character
// (both halves of a surrogate pair) at a time.
QString capitalizedPiece(const QString &text, Index from, Index to, const std::vector<bool> &wordStarts)
{
    QString piece;
    piece.reserve(to - from);
    for (Index at = from; at < to;) {
        const Index width = (text[at].isHighSurrogate() && at + 1 < to && text[at + 1].isLowSurrogate()) ? 2 : 1;
        const QString character = text.mid(at, width);
        // The word starts are those of the whole text, so a range or run that begins inside a word
        // gets lower case there, not a capital.
        piece += wordStarts[std::size_t(at)] ? character.toUpper() : character.toLower();
        at += width;
    }
    return piece;
}

} // namespace

AttributedText textWithCaseChanged(const AttributedText &text, CLVRange range, TextCaseChange change)
{
    range = rangeClippedTo(range, text.text.size());
    AttributedText changed;
    const std::vector<bool> wordStarts = change == TextCaseChange::Capitalize ? caseWordStarts(text.text) : std::vector<bool>{};
    for (const TextAttributeRun &run : attributeRunsInRange(text, range.location, range.length)) {
        const Index from = run.range.location;
        const Index to = run.range.location + run.range.length;
        QString piece;
        switch (change) {
        case TextCaseChange::Upper:
            piece = text.text.mid(from, to - from).toUpper();
            break;
        case TextCaseChange::Lower:
            piece = text.text.mid(from, to - from).toLower();
            break;
        case TextCaseChange::Capitalize:
            piece = capitalizedPiece(text.text, from, to, wordStarts);
            break;
        }
        // The run's place is taken before its piece is appended. A run "straße" (6) becomes
        // "STRASSE" (7), so the next run starts at 7.
        changed.runs.push_back({changed.text.size(), piece.size(), run.attributes});
        changed.text += piece;
    }
    return changed;
}

CLVRange wordRangeAround(const QString &text, Index index)
{
    if (index < 0 || index > text.size())
        return {index, 0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    // The word that starts at or before the index and reaches it.
    finder.setPosition(index);
    // In "ab cd", index 1 steps back to 0 and gives {0, 2}; index 3 is itself a start and gives
    // {3, 2}.
    const Index start = finder.isAtBoundary() ? index : finder.toPreviousBoundary();
    if (start >= 0) {
        finder.setPosition(start);
        if (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem) {
            const Index end = finder.toNextBoundary();
            if (end > index)
                return {start, end - start};
        }
    }
    // A caret just after a word's end still names that word.
    finder.setPosition(index);
    // In "ab cd", index 2 is a boundary that starts no word but ends one, so the step back to 0
    // gives {0, 2}.
    if (index > 0 && finder.isAtBoundary() && (finder.boundaryReasons() & QTextBoundaryFinder::EndOfItem)) {
        const Index wordStart = finder.toPreviousBoundary();
        if (wordStart >= 0)
            return {wordStart, index - wordStart};
    }
    return {index, 0};
}

} // namespace velloran
