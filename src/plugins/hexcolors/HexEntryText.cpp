/*
 * Reads typed colour text by hand, character by character, and builds the read-out from a format
 * chosen by the number of characters. The functions keep no state between calls, so they can be
 * used in any order. textAsksForColorName looks only at how the text begins, while readCssEntry
 * searches all of it, so the two do not exclude each other: "navy rgb(1,2,3)" asks for a name and
 * is also taken as a code.
 */
#include "plugins/hexcolors/HexEntryText.h"

#include "foundation/LocalizedStrings.h"
#include "plugins/hexcolors/CLVCodeSnippet.h"
#include "plugins/hexcolors/CLVHexColorSpec.h"

#include <initializer_list>
#include <vector>

namespace velloran {

namespace {

constexpr int kCssLargestDigits = 3;
constexpr std::uint64_t kCssComponentLimit = 256;

bool isCssNumberEnd(QChar c) { return c == u' ' || c == u',' || c == u')'; }

// The localised format filled only when it asks for the same values as the key's own, so that
// no table can make the read-out read past them.
QString fillReadout(const char *key, std::initializer_list<unsigned long long> values)
{
    std::vector<SnippetValue> filled;
    for (unsigned long long value : values)
        filled.push_back({false, 0, static_cast<long long>(value)});
    const QString own = QString::fromLatin1(key);
    const QString localized = fillSnippetFormat(clvLocalizedString(own), filled);
    return localized.isNull() ? fillSnippetFormat(own, filled) : localized;
}

} // namespace

CssEntry readCssEntry(const QString &text)
{
    CssEntry entry;
    if (text.size() < 4)
        return entry;
    const qsizetype open = text.indexOf(QLatin1String("rgb("), 0, Qt::CaseInsensitive);
    if (open < 0)
        return entry;
    entry.kind = CssEntryKind::Error;
    qsizetype at = open + 4;
    for (std::size_t n = 0; n < 3; ++n) {
        while (at < text.size() && (text[at] == u' ' || text[at] == u','))
            ++at;
        std::uint64_t value = 0;
        int digits = 0;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
            // The count is tested before the digit is added, so value stays at 999 or less and
            // cannot overflow. A fourth digit is an error even when the number is small, as in
            // "0255".
            if (++digits > kCssLargestDigits)
                return entry;
            value = value * 10 + std::uint64_t(text[at].unicode() - u'0');
            ++at;
        }
        if (digits == 0 || value >= kCssComponentLimit)
            return entry;
        if (at < text.size()) {
            if (!isCssNumberEnd(text[at]))
                return entry;
            if (text[at] == u')' && n < 2)
                return entry;
        } else if (n < 2) {
            return entry;
        }
        // Numbers are stored as they pass, so an Error entry can be partly filled: "rgb(1,2)"
        // comes back with 1, 0, 0. Check kind before using the components.
        entry.components[n] = value;
    }
    entry.kind = CssEntryKind::Taken;
    return entry;
}

QStringList colorNamesMatching(const QStringList &keys, const QString &typed)
{
    QStringList matches;
    if (typed.isEmpty())
        return matches;
    for (const QString &key : keys) {
        if (key.startsWith(typed, Qt::CaseInsensitive))
            matches << key;
    }
    return matches;
}

bool textAsksForColorName(const QString &text)
{
    if (text.isEmpty())
        return false;
    return !(text.size() >= 4 && text.startsWith(QLatin1String("rgb("), Qt::CaseInsensitive));
}

QString hexEntryReadout(const QString &typed, HexManagedColorSpace managed)
{
    // One sign at most is removed: "##12" leaves "#12", which counts as three characters below.
    const QString digits = typed.startsWith(u'#') ? typed.mid(1) : typed;
    CLVHexColorSpec spec(managed);
    spec.setWithString(digits);
    const auto n = static_cast<unsigned long long>(digits.size());
    const auto r = static_cast<unsigned long long>(spec.redHexComp());
    const auto g = static_cast<unsigned long long>(spec.greenHexComp());
    const auto b = static_cast<unsigned long long>(spec.blueHexComp());
    // The case follows the count of characters left, and each format must ask for exactly as many
    // values as its list holds.
    switch (n) {
    case 0: return fillReadout("R:---  G:---  B:---", {});
    case 1: return fillReadout("%lu: R:%03lu* G:--- B:---", {n, r});
    case 2: return fillReadout("%lu: R:%3lu G:--- B:---", {n, r});
    case 3: return fillReadout("%lu: R:%3lu G:%03lu* B:---", {n, r, g});
    case 4: return fillReadout("%lu: R:%3lu G:%3lu B:---", {n, r, g});
    case 5: return fillReadout("%lu: R:%3lu G:%3lu B:%03lu*", {n, r, g, b});
    case 6: return fillReadout("%lu: R:%3lu G:%3lu B:%3lu", {n, r, g, b});
    default: return fillReadout("%lu: Error", {n});
    }
}

} // namespace velloran
