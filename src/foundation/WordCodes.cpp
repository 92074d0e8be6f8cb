/*
 * Turns stored number codes into words and back, and adds or strips the no-colour marker on colour
 * keys. Each word group is an English table indexed by its code's distance from the group's first
 * code, so the tables and the enum must keep the same order. Reading and writing both go through
 * one lookup, so a word reads back only under the same localize setting that wrote it.
 */
#include "foundation/WordCodes.h"

#include "foundation/LocalizedStrings.h"

namespace velloran {

namespace {

// Indexed by code - kWordStart and code - kWordInterval.
constexpr const char *kStartCenterEndWords[] = {"Start", "Center", "End"};
constexpr const char *kIntervalCountWords[] = {"Interval", "Count"};

// The English word doubles as the key of the localised lookup.
QString fixedWord(const char *english, bool localize)
{
    const QString word = QString::fromLatin1(english);
    return localize ? clvLocalizedString(word) : word;
}

} // namespace

QString stringFromStartCenterEnd(std::int64_t code, bool localize)
{
    // Keeps the table index within 0 to 2: 98223 gives 98223 - 98221 = 2, "End".
    if (code < kWordStart || code > kWordEnd)
        return {};
    return fixedWord(kStartCenterEndWords[code - kWordStart], localize);
}

std::int64_t startCenterEndFromString(const QString &text, bool localize)
{
    if (text == fixedWord(kStartCenterEndWords[1], localize))
        return kWordCenter;
    if (text == fixedWord(kStartCenterEndWords[2], localize))
        return kWordEnd;
    return kWordStart;
}

const QStringList &startCenterEndStrings()
{
    // Localised at the first call; later calls return the same list with that wording.
    static const QStringList words{fixedWord(kStartCenterEndWords[0], true), fixedWord(kStartCenterEndWords[1], true),
                                   fixedWord(kStartCenterEndWords[2], true)};
    return words;
}

QString stringFromIntervalCount(std::int64_t code, bool localize)
{
    if (code < kWordInterval || code > kWordCount)
        return {};
    return fixedWord(kIntervalCountWords[code - kWordInterval], localize);
}

std::int64_t intervalCountFromString(const QString &text, bool localize)
{
    return text == fixedWord(kIntervalCountWords[1], localize) ? kWordCount : kWordInterval;
}

const QStringList &intervalCountStrings()
{
    static const QStringList words{fixedWord(kIntervalCountWords[0], true), fixedWord(kIntervalCountWords[1], true)};
    return words;
}

QString nothingColorKey(const QString &colorKey)
{
    if (colorKey.isEmpty())
        return {};
    return colorKey + QLatin1String(kNothingColorMarker);
}

QString keyWithoutNothingMarker(const QString &key)
{
    const QLatin1String marker(kNothingColorMarker);
    // A key that is only the marker has no colour key in front of it, so it gives an empty result
    // too.
    if (key.size() <= marker.size() || !key.contains(marker))
        return {};
    return key.left(key.size() - marker.size());
}

} // namespace velloran
