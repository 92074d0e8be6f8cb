/*
 * Recodes text when its font changes between ordinary fonts and those that put symbols on the
 * keyboard codes. complyTextWithFont() edits a TextStorage: it compares the range with the new
 * font's coverage and, when a unit is missing, has mapString() make the new text. mapString()
 * takes the text from the previous font's coding back to keyboard codes, then into the receiver's,
 * by table for Symbol and Zapf and by a block shift for other fonts. Every mapping swaps one
 * UTF-16 unit for one, so lengths and indexes hold from step to step.
 */
#include "text/fonts/SymbolFontMapping.h"

#include "text/layout/TextStorage.h"

#include <QFont>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <map>

namespace velloran {

namespace {

// The Symbol encoding from 0x20 to 0xFE; 0 where it defines no character.
constexpr std::array<char16_t, 0xFF - 0x20> kSymbolEncoding = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
    0,      0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD,
};

// Greek back to the letter keys (small gamma and small omega have no entry).
const std::map<char16_t, char16_t> &symbolBackMapping()
{
    // Narrower than the forward encoding: U+2200, which the double quote turns into, has no entry
    // here and stays as it is on the way back. U+03D2 goes back to g, although the encoding
    // reaches it from 0xA1.
    static const std::map<char16_t, char16_t> table{
        {0x0391, 'A'}, {0x0392, 'B'}, {0x0393, 'G'}, {0x0394, 'D'}, {0x0395, 'E'}, {0x0396, 'Z'}, {0x0397, 'H'},
        {0x0398, 'Q'}, {0x0399, 'I'}, {0x039A, 'K'}, {0x039B, 'L'}, {0x039C, 'M'}, {0x039D, 'N'}, {0x039E, 'X'},
        {0x039F, 'O'}, {0x03A0, 'P'}, {0x03A1, 'R'}, {0x03A3, 'S'}, {0x03A4, 'T'}, {0x03A5, 'U'}, {0x03A6, 'F'},
        {0x03A7, 'C'}, {0x03A8, 'Y'}, {0x03A9, 'W'}, {0x03B1, 'a'}, {0x03B2, 'b'}, {0x03B4, 'd'}, {0x03B5, 'e'},
        {0x03B6, 'z'}, {0x03B7, 'h'}, {0x03B8, 'q'}, {0x03B9, 'i'}, {0x03BA, 'k'}, {0x03BB, 'l'}, {0x03BC, 'm'},
        {0x03BD, 'n'}, {0x03BE, 'x'}, {0x03BF, 'o'}, {0x03C0, 'p'}, {0x03C1, 'r'}, {0x03C2, 'V'}, {0x03C3, 's'},
        {0x03C4, 't'}, {0x03C5, 'u'}, {0x03C6, 'j'}, {0x03C7, 'c'}, {0x03C8, 'y'}, {0x03D1, 'J'}, {0x03D2, 'g'},
        {0x03D5, 'f'}, {0x03D6, 'v'},
    };
    return table;
}

// Keyboard codes to dingbats: the program's own pairing.
const std::map<char16_t, char16_t> &zapfMapping()
{
    // Codes without an entry, such as 0x2D to 0x2F, pass through unchanged. Several codes share a
    // dingbat, so a text taken there and back can come out with a different code.
    static const std::map<char16_t, char16_t> table{
        {0x21, 0x275E}, {0x22, 0x2720}, {0x23, 0x2703}, {0x24, 0x2704}, {0x25, 0x260E}, {0x26, 0x273E}, {0x27, 0x2766},
        {0x28, 0x261B}, {0x29, 0x2708}, {0x2A, 0x2707}, {0x2B, 0x2716}, {0x2C, 0x261E}, {0x30, 0x27BC}, {0x31, 0x27BD},
        {0x32, 0x2713}, {0x33, 0x2714}, {0x34, 0x2715}, {0x35, 0x2716}, {0x36, 0x2717}, {0x37, 0x2718}, {0x38, 0x2719},
        {0x39, 0x2710}, {0x3A, 0x270D}, {0x3B, 0x271F}, {0x41, 0x272F}, {0x42, 0x2722}, {0x43, 0x271B}, {0x44, 0x2724},
        {0x45, 0x271C}, {0x46, 0x271A}, {0x47, 0x2725}, {0x48, 0x272D}, {0x49, 0x2730}, {0x4A, 0x272A}, {0x4B, 0x272B},
        {0x4C, 0x272C}, {0x4D, 0x272F}, {0x4E, 0x272E}, {0x4F, 0x272C}, {0x50, 0x2730}, {0x51, 0x274B}, {0x52, 0x273F},
        {0x53, 0x2743}, {0x54, 0x2737}, {0x55, 0x2739}, {0x56, 0x274B}, {0x57, 0x2749}, {0x58, 0x2738}, {0x59, 0x2746},
        {0x5A, 0x274A}, {0x60, 0x2731}, {0x61, 0x2742}, {0x62, 0x2746}, {0x63, 0x2749}, {0x64, 0x274B}, {0x65, 0x273F},
        {0x66, 0x2746}, {0x67, 0x273C}, {0x68, 0x2733}, {0x69, 0x273E}, {0x6A, 0x2734}, {0x6B, 0x2738}, {0x6C, 0x2739},
        {0x6D, 0x274D}, {0x6E, 0x25A0}, {0x6F, 0x274F}, {0x70, 0x2750}, {0x71, 0x2751}, {0x72, 0x2752}, {0x73, 0x25B2},
        {0x74, 0x25BC}, {0x75, 0x25C6}, {0x76, 0x2725}, {0x77, 0x25D7}, {0x78, 0x2758}, {0x79, 0x2759}, {0x7A, 0x275A},
        {0x7E, 0x275E},
    };
    return table;
}

// Its inverse: where several codes give one dingbat, the lowest code goes back, except the two
// the pairing sends back to their later code.
const std::map<char16_t, char16_t> &zapfBackMapping()
{
    static const std::map<char16_t, char16_t> table = [] {
        std::map<char16_t, char16_t> inverse;
        // The map runs in ascending code order and emplace() leaves an existing key alone, so the
        // lowest code wins: U+2716 comes from 0x2B and 0x35 and goes back to 0x2B.
        for (const auto &[code, dingbat] : zapfMapping())
            inverse.emplace(dingbat, code);
        // Assignment overwrites what the loop stored; without these two lines U+275E would go back
        // to 0x21 and U+273E to 0x26.
        inverse[0x275E] = 0x7E;
        inverse[0x273E] = 0x69;
        return inverse;
    }();
    return table;
}

CLVRange symbolMappingRange(const QString &buffer, CLVRange range)
{
    return rangeClippedTo(range, buffer.size());
}

// Looks each unit up once by its old value, so a result is never mapped a second time. Units the
// table lacks stay, which lets mixed text pass through.
void symbolMapThrough(QString &buffer, CLVRange range, const std::map<char16_t, char16_t> &table)
{
    const CLVRange cut = symbolMappingRange(buffer, range);
    for (Index i = cut.location; i < cut.end(); ++i) {
        const auto found = table.find(buffer[i].unicode());
        if (found != table.end())
            buffer[i] = QChar(found->second);
    }
}

// Printable ASCII alone, 0x20 to 0x7E, is a run of 95 and qualifies; a run of 64 does not.
constexpr Index kBaseBlockShortestRun = 65;
constexpr char32_t kBaseBlockLastCode = 0xFFFE;

} // namespace

// Only "Symbol" is compared with case, so "symbol" is Generic, while "ITCZapfDingbats" is Zapf.
SymbolFontKind symbolFontKindOfName(const QString &name)
{
    if (name == QLatin1String("Symbol"))
        return SymbolFontKind::Symbol;
    if (name.startsWith(QLatin1String("zapf"), Qt::CaseInsensitive) || name.startsWith(QLatin1String("itczapf"), Qt::CaseInsensitive))
        return SymbolFontKind::Zapf;
    return SymbolFontKind::Generic;
}

bool isSymbolFontFamily(const QString &family)
{
    return symbolFontKindOfName(family) != SymbolFontKind::Generic;
}

void toSymbolMapCharacters(QString &buffer, CLVRange range)
{
    const CLVRange cut = symbolMappingRange(buffer, range);
    // The 8-bit step: a range that Latin-1 cannot hold is left alone.
    for (Index i = cut.location; i < cut.end(); ++i) {
        // The whole range is tested before the first write, so it is recoded entirely or not at
        // all.
        if (buffer[i].unicode() > 0xFF)
            return;
    }
    for (Index i = cut.location; i < cut.end(); ++i) {
        const char16_t byte = buffer[i].unicode();
        // The bounds keep the index within the table's 223 entries. For example, a is 0x61, index
        // 65, which holds U+03B1; a 0 entry leaves the unit as it was.
        if (byte >= 0x20 && byte < 0xFF && kSymbolEncoding[byte - 0x20] != 0)
            buffer[i] = QChar(kSymbolEncoding[byte - 0x20]);
    }
}

void fromSymbolMapCharacters(QString &buffer, CLVRange range)
{
    symbolMapThrough(buffer, range, symbolBackMapping());
}

void toZapfMapCharacters(QString &buffer, CLVRange range)
{
    symbolMapThrough(buffer, range, zapfMapping());
}

void fromZapfMapCharacters(QString &buffer, CLVRange range)
{
    symbolMapThrough(buffer, range, zapfBackMapping());
}

void CharacterCoverage::insertRange(char16_t first, char16_t last)
{
    // The counter is wider than char16_t on purpose: a 16-bit one would wrap after 0xFFFF and the
    // loop would never end when last is 0xFFFF. Nothing is inserted when first is above last.
    for (char32_t unit = first; unit <= last; ++unit)
        covered_[unit] = true;
}

// Asks the font about each unit in turn, some 63,000 lookups, so take the set once and pass it on
// rather than calling this per character. A font that yields no valid raw font gives an empty set.
CharacterCoverage fontCoveredCharacters(const QFont &font)
{
    CharacterCoverage coverage;
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return coverage;
    for (char32_t unit = 1; unit <= 0xFFFF; ++unit) {
        // Half of a surrogate pair is no character by itself, so it is never a member;
        // complyTextWithFont() therefore counts a range holding such a pair as not fully covered.
        if (QChar::isSurrogate(unit))
            continue;
        if (raw.supportsCharacter(unit))
            coverage.insert(char16_t(unit));
    }
    return coverage;
}

std::optional<CLVRange> locateBaseRange(const CharacterCoverage &set)
{
    Index start = -1;
    for (char32_t code = 1; code <= kBaseBlockLastCode; ++code) {
        const bool member = set.contains(char16_t(code));
        if (member && start < 0)
            start = Index(code);
        // A run is measured at the first code after it. Members 0x20 to 0x7E open at 32 and close
        // at 127, giving {32, 95}. A shorter run is dropped and the search goes on.
        if (!member && start >= 0) {
            const Index length = Index(code) - start;
            if (length >= kBaseBlockShortestRun)
                return CLVRange{start, length};
            start = -1;
        }
    }
    // A run still open reaches 0xFFFE and does not count.
    return std::nullopt;
}

// Works on two cases. A receiver whose block starts above 31 gets low codes moved up into that
// block, without a look at the previous font; one whose block starts at 31 or below gets codes
// from the previous font's block moved down. Without a usable block the buffer stays unchanged.
void mapGenericCharacters(QString &buffer, CLVRange range, const CharacterCoverage &receiverSet,
                          const CharacterCoverage &previousSet)
{
    const std::optional<CLVRange> receiverBlock = locateBaseRange(receiverSet);
    if (!receiverBlock)
        return;
    const CLVRange cut = symbolMappingRange(buffer, range);
    const Index ns = receiverBlock->location;
    const Index nl = receiverBlock->length;
    if (ns <= 31) {
        const std::optional<CLVRange> previousBlock = locateBaseRange(previousSet);
        if (!previousBlock)
            return;
        const Index os = previousBlock->location;
        const Index ol = previousBlock->length;
        // Lines the end of a short block up with 127. With a previous block of 95 codes from
        // 0xF020, k is 32, and 0xF041 becomes 0x41 - 0x20 + 32 - 0 = 0x41, the letter A.
        const Index k = ol <= 128 ? 127 - ol : 0;
        for (Index i = cut.location; i < cut.end(); ++i) {
            const Index v = buffer[i].unicode();
            if (os < v && v < os + ol)
                buffer[i] = QChar(char16_t(v - os + k));
        }
        return;
    }
    // Codes from m up are left alone. For a block of 95 from 0xF020, m is 127 and k is 32, so A
    // (0x41) becomes 0xF041. For a block of 256 from 0xF000, k is 0 and A again becomes 0xF041. A
    // block of 95 from 0x20 changes nothing.
    const Index m = nl <= 128 ? 127 : nl;
    const Index k = nl <= 128 ? 127 - nl : 0;
    for (Index i = cut.location; i < cut.end(); ++i) {
        const Index v = buffer[i].unicode();
        if (v < m)
            buffer[i] = QChar(char16_t(v + ns - k));
    }
}

QString mapString(const QString &text, CLVRange range, const MappingFont &receiver, const CharacterCoverage *coveredSet,
                  const std::optional<MappingFont> &previous)
{
    QString buffer = text;
    const CLVRange cut = rangeClippedTo(range, text.size());
    // Decoding must come before encoding, since the receiver's tables are keyed by keyboard codes.
    // From Symbol to Zapf, alpha goes back to a (0x61) and then becomes U+2742.
    if (previous) {
        switch (symbolFontKindOfName(previous->name)) {
        case SymbolFontKind::Symbol:
            fromSymbolMapCharacters(buffer, cut);
            break;
        case SymbolFontKind::Zapf:
            fromZapfMapCharacters(buffer, cut);
            break;
        case SymbolFontKind::Generic:
            break;
        }
        switch (symbolFontKindOfName(receiver.name)) {
        case SymbolFontKind::Symbol:
            toSymbolMapCharacters(buffer, cut);
            break;
        case SymbolFontKind::Zapf:
            toZapfMapCharacters(buffer, cut);
            break;
        case SymbolFontKind::Generic: {
            const CharacterCoverage *set = coveredSet ? coveredSet : receiver.coverage;
            // The shift needs both coverages; when either is null the text keeps the codes it has
            // after the first switch.
            if (set && previous->coverage)
                mapGenericCharacters(buffer, cut, *set, *previous->coverage);
            break;
        }
        }
    }
    // The buffer is a copy of the whole text so that cut's indexes apply to it, but only the cut
    // part is returned.
    return buffer.mid(cut.location, cut.length);
}

bool fontCoversAnyCharacters(const QFont &font, const QString &text, CLVRange range)
{
    const CLVRange cut = rangeClippedTo(range, text.size());
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return false;
    for (Index i = cut.location; i < cut.end(); ++i) {
        // One covered unit is enough, so the walk stops at the first hit.
        if (raw.supportsCharacter(text[i]))
            return true;
    }
    return false;
}

void complyTextWithFont(const QFont &font, TextStorage &storage, CLVRange range)
{
    const QString text = storage.string();
    const CLVRange cut = rangeClippedTo(range, text.size());
    if (text.isEmpty() || cut.length == 0)
        return;
    // These two sets are locals that MappingFont only points to, so they must outlive the
    // mapString() call.
    const CharacterCoverage receiverCoverage = fontCoveredCharacters(font);
    bool coveredAll = true;
    for (Index i = cut.location; i < cut.end() && coveredAll; ++i)
        coveredAll = receiverCoverage.contains(text[i].unicode());
    if (coveredAll)
        return;
    // Read before the text is replaced, while the index still refers to the old run. The
    // attributes are copied because the run's own object is shared and const.
    const std::shared_ptr<const TextRunAttributes> first = storage.attributesAtIndex(cut.location);
    TextRunAttributes attributes = first ? *first : TextRunAttributes();
    // A run without a font counts as already being in the new font, so for Symbol its keyboard
    // codes still become Greek letters.
    const QFont previousFont = attributes.font ? *attributes.font : font;
    const CharacterCoverage previousCoverage = fontCoveredCharacters(previousFont);
    const QString recoded = mapString(text, cut, {font.family(), &receiverCoverage}, &receiverCoverage,
                                      MappingFont{previousFont.family(), &previousCoverage});
    attributes.font = font;
    // The range takes the attributes of its first run, with the font.
    storage.replaceCharacters(cut, recoded);
    // Set after the replacement, over the length of the new text.
    storage.setAttributes({cut.location, recoded.size()}, std::make_shared<const TextRunAttributes>(std::move(attributes)));
}

} // namespace velloran
