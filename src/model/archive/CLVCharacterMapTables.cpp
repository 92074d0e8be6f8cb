// The built-in character maps. Each table lists font code and Unicode value in hexadecimal; a
// range "A-B C-D" maps the codes one to one onto the values, and a code range followed by FFFD
// maps each of its codes to the replacement character. Codes not listed pass through.
#include "model/archive/CLVCharacterMap.h"

#include <QStringList>

namespace velloran {

namespace {

// Expands compact text tables into the three built-in character maps and appends those maps to a
// set. Each build function first stamps name, version and mask through startBuiltIn, then hands
// its table to fillFromTable, which splits it into entries, reads both halves with tableRange and
// adds one map entry per font code. The tables are parsed anew on each build, and no state is kept
// between calls. Adjacent literals join into one string, so each line but the last must end in ",
// " or two entries would run together.
constexpr char kSymbolTable[] =
    "22 2200, 27 220D, 2A 2217, 40 2245, 41-42 0391-0392, 43 03A7, 44-45 0394-0395, 46 03A6, 47 0393, "
    "48 0397, 49 0399, 4A 03D1, 4B-4E 039A-039D, 4F-50 039F-03A0, 51 0398, 52 03A1, 53-54 03A3-03A4, "
    "56 03C2, 57 03A9, 58 039E, 59 03A8, 5A 0396, 5C 2234, 5E 22A5, 61-62 03B1-03B2, 63 03C7, "
    "64-65 03B4-03B5, 66 03C6, 67 03B3, 68 03B7, 69 03B9, 6A 03D5, 6B-6E 03BA-03BD, 6F-70 03BF-03C0, "
    "71 03B8, 72 03C1, 73-75 03C3-03C5, 76 03D6, 77 03C9, 78 03BE, 79 03C8, 7A 03B6, 7E 223C, A0 20AC, "
    "A1 03D2, A2 2032, A3 2264, A4 2044, A5 221E, A7 2663, A8 2666, A9 2665, AA 2660, AB 2194, "
    "AC-AF 2190-2193, B2 2033, B3 2265, B5 221D, B6 2202, B7 2219, B9 2260, BC 2026, BD 23D0, BE 23AF, "
    "BF 21B5, C0 2135, C1 2111, C2 211C, C3 2118, C4 2297, C5 2295, C6 2205, C7-C8 2229-222A, C9 2283, "
    "CA 2287, CB 2284, CC 2282, CD 2286, CE-CF 2208-2209, D0 2220, D1 2207, D4 2122, D5 220F, D6 221A, "
    "D7 22C5, D9-DA 2227-2228, DB 21D4, DD-DF 21D1-21D3, E0 25CA, E1 2329, E3 00A9, E4 2122, E5 2211, "
    "E6-E8 239B-239D, E9-EB 23A1-23A3, EC-ED 23A7-23A8, EF 23AA, F0 F8FF, F1 232A, F2 222B, F3 2320, "
    "F4 23AE, F5 2321, F6-F8 239E-23A0, F9-FB 23A4-23A6, FC-FE 23AB-23AD";

// These codes lie above FF, so this map is built with mask 0; with FF00 none of them would ever be
// looked up.
constexpr char kMathematicaTable[] =
    "F02C 221A, F048 0028, F04C 0029, F050 3016, F054 3017, F058 27E8, F05C 27E9, F060 2308, F064 23A0, "
    "F070 2309, F074 230B, F07D 22BC, F080 22BD, F094 005C, F09E-F09F 2A05-2A06, F0A0 27EE, F0A4 27EF, "
    "F0A8-F0A9 222E-222F, F0AA 2233, F0AB 2232, F0AD 2A04, F0B0 27EC, F0B4 27ED, F0C0 2A5D, F0C3 0045, "
    "F0C6 1D6AB, F0C9 2296, F0DE 2228, F0E0 222B, F0E2 2211, F0E4 220F, F0E6 222A, F0E8 2229, F0EA FFFD, "
    "F0EC 2227, F0F0 FFFD, F3D1 2224, F400 2244, F42B 22E0, F42D 22E1, F431 2A75, F4A0 2A2F, F4A1 21A6, "
    "F51F 29F4, F520 25A1, F522 2192, F523 21D2, F749-F74A 213C-213D, F74B-F74F 2145-2149, F7DA 1D554";

// Several codes may share a value, as 6A and 6B do. Values above FFFF, such as 1F453 for code 24,
// take two UTF-16 units in a QString.
constexpr char kWingdingsTable[] =
    "21 270F, 22 2702, 23 2701, 24 1F453, 25 1F514, 26 1F4D6, 27 FFFD, 28 260E, 29 2706, 2A 2709, "
    "2B FFFD, 2C-2F 1F4EA-1F4ED, 30-31 1F4C1-1F4C2, 32 1F4C4, 33-35 FFFD, 36 231B, 37 2328, 38-39 FFFD, "
    "3A 1F4BB, 3B FFFD, 3C 1F4BE, 3D FFFD, 3E 2707, 3F 270D, 40 FFFD, 41 270C, 42-44 1F44C-1F44E, "
    "45 261C, 46 261E, 47 261D, 48 261F, 49 270B, 4A 263A, 4B 1F610, 4C 2639, 4D 1F483, 4E 2620, "
    "4F 2690, 50 1F6A9, 51 2708, 52 263C, 53 1F4A7, 54 2744, 55 FFFD, 56 271E, 57 FFFD, 58-59 2720-2721, "
    "5A 262A, 5B 262F, 5C 0950, 5D 2638, 5E-69 2648-2653, 6A 0026, 6B 0026, 6C 25CF, 6D 274D, "
    "6E-6F 25A0-25A1, 70 FFFD, 71-72 2751-2752, 73 2B27, 74 29EB, 75 25C6, 76 2756, 77 2B25, 78 2327, "
    "79 2353, 7A 2318, 7B 2740, 7C 273F, 7D-7E 275D-275E, 7F 25AF, 80 24EA, 81-8A 2460-2469, 8B 24FF, "
    "8C-95 2776-277F, 96-9D FFFD, 9E 00B7, 9F 2022, A0 25AA, A1 25CB, A2 2B55, A3 FFFD, A4 25C9, "
    "A5 25CE, A6 FFFD, A7 25AA, A8 25FB, A9 FFFD, AA 2726, AB 2605, AC 2736, AD 2734, AE 2739, AF 2735, "
    "B0 FFFD, B1 2316, B2 27E1, B3 2311, B4 FFFD, B5 272A, B6 2730, B7-C2 1F550-1F55B, C3-C8 FFFD, "
    "CA-CB FFFD, CD-D4 FFFD, D5 232B, D6 2326, D7 FFFD, D8 27A2, D9-DB FFFD, DC 27B2, DD-E7 FFFD, "
    "E8 2794, E9-EE FFFD, EF 21E6, F0 21E8, F1 21E7, F2 21E9, F3 2B04, F4 21F3, F5-F6 2B00-2B01, "
    "F7 2B03, F8 2B02, F9 25AD, FA 25AB, FB 2717, FC 2713, FD 2612, FE 2611, FF FFFD";

// Reads "41-42" as {0x41, 0x42} and a lone "22" as {0x22, 0x22}, so callers can treat both forms
// as inclusive ranges. Text that is not hexadecimal yields 0 without any report.
std::pair<std::uint32_t, std::uint32_t> tableRange(const QString &text)
{
    const qsizetype dash = text.indexOf(u'-');
    if (dash < 0) {
        const std::uint32_t value = text.toUInt(nullptr, 16);
        return {value, value};
    }
    return {text.left(dash).toUInt(nullptr, 16), text.mid(dash + 1).toUInt(nullptr, 16)};
}

void fillFromTable(CLVCharacterMap &map, const char *table)
{
    // The separator is matched exactly, comma and one space; each entry must then hold one space
    // between codes and value, since both parts are read below without a check.
    const QStringList entries = QString::fromLatin1(table).split(QStringLiteral(", "));
    for (const QString &entry : entries) {
        const QStringList parts = entry.split(u' ');
        const auto [firstCode, lastCode] = tableRange(parts.at(0));
        const auto [firstValue, lastValue] = tableRange(parts.at(1));
        // One value for a code range (the replacement character) maps every code to it.
        const bool oneValue = firstValue == lastValue;
        // "2C-2F 1F4EA-1F4ED" gives code 2E the value 1F4EA + 2 = 1F4EC, while "33-35 FFFD" gives
        // FFFD three times. The end of a value range only tells these cases apart, so both ranges
        // must have the same length. The 32-bit counter is narrowed only when an entry is added.
        for (std::uint32_t code = firstCode; code <= lastCode; ++code)
            map.addMapChar(std::uint16_t(code), oneValue ? firstValue : firstValue + (code - firstCode));
    }
}

// Leaves existing entries alone, which is why the build functions expect an empty map.
void startBuiltIn(CLVCharacterMap &map, const char *name, std::uint64_t version, std::uint16_t mask)
{
    map.setNameCharacterMap(QString::fromLatin1(name));
    // The store replaces a saved built-in only when its version is below this one, so a changed
    // table reaches existing character maps files only if its version constant is raised too.
    map.setVersionCharacterMap(version);
    map.setMapRangeMask(mask);
}

} // namespace

void CLVCharacterMap::buildSymbolCharacterMap(CLVCharacterMap &map)
{
    // Mask FF00 keeps units above FF, such as a 2200 that is already Unicode, from being looked
    // up.
    startBuiltIn(map, kSymbolCharacterMapName, kSymbolCharacterMapVersion, 0xFF00);
    fillFromTable(map, kSymbolTable);
}

void CLVCharacterMap::buildMathematicaCharacterMap(CLVCharacterMap &map)
{
    startBuiltIn(map, kMathematicaCharacterMapName, kMathematicaCharacterMapVersion, 0);
    fillFromTable(map, kMathematicaTable);
}

void CLVCharacterMap::buildWingdingsCharacterMap(CLVCharacterMap &map)
{
    startBuiltIn(map, kWingdingsCharacterMapName, kWingdingsCharacterMapVersion, 0xFF00);
    fillFromTable(map, kWingdingsTable);
}

// Does not look for maps already present: a second call on the same set would append duplicates,
// and a search by name would still find the earlier ones. A new built-in must be added here and to
// the store's renewal list, which loading uses.
void CLVCharacterMapSet::addBuiltInCharacterMaps(CLVCharacterMapSet &set)
{
    CLVCharacterMap symbol;
    CLVCharacterMap::buildSymbolCharacterMap(symbol);
    set.addCharMap(std::move(symbol));
    CLVCharacterMap mathematica;
    CLVCharacterMap::buildMathematicaCharacterMap(mathematica);
    set.addCharMap(std::move(mathematica));
    CLVCharacterMap wingdings;
    CLVCharacterMap::buildWingdingsCharacterMap(wingdings);
    set.addCharMap(std::move(wingdings));
}

} // namespace velloran
