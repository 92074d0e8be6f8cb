/*
 * Decides, without touching the text, what a typed character should turn into. The switches are
 * tried in a fixed order, replacement table, dashes, then quotes, and the first that applies gives
 * the range to replace and its new text.
 */
#include "text/editing/TextSubstitutions.h"

#include <algorithm>

namespace velloran {

namespace {

constexpr TextReplacementEntry kReplacements[] = {
    {u"(c)", u"\u00a9"},
    {u"(r)", u"\u00ae"},
    {u"(tm)", u"\u2122"},
};

// A quote typed after these (or at the start) opens.
bool opensQuoteAfter(QChar previous)
{
    static const QString openers = QStringLiteral("([{<\u2018\u201c-\u2013\u2014/");
    return previous.isSpace() || openers.contains(previous);
}

} // namespace

std::span<const TextReplacementEntry> textReplacementTable()
{
    return kReplacements;
}

std::optional<TextSubstitution> typedSubstitution(const QString &text, CLVRange selection, QChar typed,
                                                  const TextSubstitutionSwitches &switches)
{
    const Index length = text.size();
    if (selection.location < 0 || selection.location > length || selection.length < 0)
        return std::nullopt;
    // A selection that runs past the end is cut to the text, while a start outside the text has
    // already been refused.
    selection.length = std::min(selection.length, length - selection.location);
    const Index at = selection.location;
    const QChar previous = at > 0 ? text.at(at - 1) : QChar();

    if (switches.textReplacement) {
        for (const TextReplacementEntry &entry : kReplacements) {
            const QString shortcut = QString::fromUtf16(entry.shortcut);
            if (shortcut.back() != typed)
                continue;
            // The last character is still being typed, so only the ones before it are looked for
            // in the text, case included.
            const Index before = shortcut.size() - 1;
            if (at < before || QStringView(text).mid(at - before, before) != QStringView(shortcut).first(before))
                continue;
            // The shortcut stands alone: at the start or after a space.
            if (at - before > 0 && !text.at(at - before - 1).isSpace())
                continue;
            // For "a (c" with the caret at 4 and ")" typed, `before` is 2, the space at 1 lets the
            // shortcut stand, and {2, 2} gives way to the symbol.
            return TextSubstitution{{at - before, before + selection.length}, QString::fromUtf16(entry.replacement)};
        }
    }
    // In "a-" with the caret at 2, the hyphen at 1 is replaced and the typed one is never
    // inserted.
    if (switches.smartDashes && typed == u'-' && previous == u'-' && selection.length == 0)
        return TextSubstitution{{at - 1, 1}, QString(QChar(0x2014))};
    if (switches.smartQuotes && (typed == u'"' || typed == u'\'')) {
        const bool opening = at == 0 || opensQuoteAfter(previous);
        const char16_t quote = typed == u'"' ? (opening ? 0x201c : 0x201d) : (opening ? 0x2018 : 0x2019);
        return TextSubstitution{selection, QString(QChar(quote))};
    }
    return std::nullopt;
}

} // namespace velloran
