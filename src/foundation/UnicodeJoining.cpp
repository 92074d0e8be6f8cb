#include "foundation/UnicodeJoining.h"

#include <QChar>

namespace velloran {

namespace {

bool joinsOnPreviousSide(UnicodeJoiningType type)
{
    return type == UnicodeJoiningType::Right || type == UnicodeJoiningType::Dual
        || type == UnicodeJoiningType::JoinCausing;
}

bool joinsOnNextSide(UnicodeJoiningType type)
{
    return type == UnicodeJoiningType::Left || type == UnicodeJoiningType::Dual
        || type == UnicodeJoiningType::JoinCausing;
}

// The code point that starts at index (a surrogate pair read whole).
char32_t codePointAt(QStringView text, qsizetype index)
{
    const QChar unit = text[index];
    if (unit.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(unit, text[index + 1]);
    return unit.unicode();
}

// The code point that ends just before end.
char32_t codePointBefore(QStringView text, qsizetype end, qsizetype *start)
{
    qsizetype index = end - 1;
    if (text[index].isLowSurrogate() && index > 0 && text[index - 1].isHighSurrogate())
        --index;
    *start = index;
    return codePointAt(text, index);
}

// The joining type of the nearest character before index that is not a mark; non-joining at the
// start of the text.
UnicodeJoiningType previousJoiningType(QStringView text, qsizetype index)
{
    while (index > 0) {
        const UnicodeJoiningType type = unicodeJoiningType(codePointBefore(text, index, &index));
        if (type != UnicodeJoiningType::Transparent)
            return type;
    }
    return UnicodeJoiningType::NonJoining;
}

// The joining type of the nearest character from index on that is not a mark.
UnicodeJoiningType nextJoiningType(QStringView text, qsizetype index)
{
    while (index < text.size()) {
        const char32_t code = codePointAt(text, index);
        const UnicodeJoiningType type = unicodeJoiningType(code);
        if (type != UnicodeJoiningType::Transparent)
            return type;
        index += QChar::requiresSurrogates(code) ? 2 : 1;
    }
    return UnicodeJoiningType::NonJoining;
}

} // namespace

PositionalForm positionalFormOf(QStringView text, qsizetype first, qsizetype last)
{
    // The run's own first and last letters, marks inside it skipped.
    const QStringView run = text.sliced(first, last - first);
    const UnicodeJoiningType firstType = nextJoiningType(run, 0);
    const UnicodeJoiningType lastType = previousJoiningType(run, run.size());
    const bool joinsPrevious = joinsOnPreviousSide(firstType) && joinsOnNextSide(previousJoiningType(text, first));
    const bool joinsNext = joinsOnNextSide(lastType) && joinsOnPreviousSide(nextJoiningType(text, last));
    if (joinsPrevious && joinsNext)
        return PositionalForm::Medial;
    if (joinsPrevious)
        return PositionalForm::Terminal;
    return joinsNext ? PositionalForm::Initial : PositionalForm::Isolated;
}

} // namespace velloran
