/*
 * Converts setting codes to words and back through constant tables that pair the two. Shared
 * helpers scan a table from the top to find the word of a code, the code of a word, or the whole
 * list of translated words; the public functions choose the table and what an unmatched code or
 * word gives. Words are compared in the form the localize flag selects, so a name should be read
 * back with the flag it was written with. The separator and drag-select functions at the end use
 * no table.
 */
#include "application/AppSettingNames.h"

#include "foundation/LocalizedStrings.h"

#include <span>

namespace velloran {

namespace {

// The word is both the unlocalised stored name and the lookup key of its translation. Changing one
// makes names already stored under the old word read back as the fallback.
struct AppSettingName {
    std::int32_t code;
    const char *name;
};

// In code order.
constexpr AppSettingName kArcReportTable[] = {
    {0, "Radius"}, {1, "Length"}, {2, "Angle"}, {3, "Median"}, {4, "Chord"},
};
constexpr AppSettingName kLineReportTable[] = {{0, "Polar"}, {1, "Center"}, {2, "Delta"}};
// In the order names are compared when read back: the fallback first.
constexpr AppSettingName kDistributeOrderTable[] = {
    {2478, "Nearest"}, {2481, "UpDown"}, {2482, "DownUp"}, {2479, "LeftRight"}, {2480, "RightLeft"},
};
constexpr AppSettingName kDistributeOrientTable[] = {
    {2378, "None"},           {2379, "Parallel"},        {2380, "AntiParallel"},
    {2381, "PerpendicularCCW"}, {2382, "PerpendicularCW"},
};

constexpr AppSettingName kCircleAndSquareCreateTable[] = {
    {kCircleAndSquareBoxCreate, "Box Create"}, {kCircleAndSquareCenterOutCreate, "Center Out Create"},
};
constexpr AppSettingName kWindowTabbingModeTable[] = {{0, "Automatic"}, {1, "Preferred"}, {2, "Disallowed"}};

QString appSettingWord(const char *word, bool localize)
{
    const QString plain = QString::fromLatin1(word);
    return localize ? clvLocalizedString(plain) : plain;
}

// Empty when the code is not in the table.
QString appSettingNameOfCode(std::span<const AppSettingName> table, std::int32_t code, bool localize)
{
    for (const AppSettingName &entry : table) {
        if (entry.code == code)
            return appSettingWord(entry.name, localize);
    }
    return {};
}

// The match is exact, case included: "chord" among the arc reports gives the fallback 0, not 4. If
// two words shared a translation, the earlier entry would win.
std::int32_t appSettingCodeOfName(std::span<const AppSettingName> table, const QString &name, bool localize,
                                  std::int32_t fallback)
{
    for (const AppSettingName &entry : table) {
        if (appSettingWord(entry.name, localize) == name)
            return entry.code;
    }
    return fallback;
}

// Keeps table order. Where the codes run from 0 without gaps, as for the arc, line and tabbing
// tables, a position in the list equals the code, so reordering such a table would break that.
QStringList appSettingLocalizedNames(std::span<const AppSettingName> table)
{
    QStringList names;
    for (const AppSettingName &entry : table)
        names.append(appSettingWord(entry.name, true));
    return names;
}

} // namespace

QString nameFromArcReport(std::int32_t code, bool localize)
{
    return appSettingNameOfCode(kArcReportTable, code, localize);
}

std::int32_t arcReportFromName(const QString &name, bool localize)
{
    return appSettingCodeOfName(kArcReportTable, name, localize, std::int32_t(CLVArcReport::Radius));
}

const QStringList &arcReportNames()
{
    // Filled by the first call and not rebuilt, so a later change of language would not alter the
    // list.
    static const QStringList names = appSettingLocalizedNames(kArcReportTable);
    return names;
}

QString nameFromLineReport(std::int32_t code, bool localize)
{
    return appSettingNameOfCode(kLineReportTable, code, localize);
}

std::int32_t lineReportFromName(const QString &name, bool localize)
{
    return appSettingCodeOfName(kLineReportTable, name, localize, std::int32_t(CLVLineReport::Polar));
}

const QStringList &lineReportNames()
{
    static const QStringList names = appSettingLocalizedNames(kLineReportTable);
    return names;
}

QString nameFromDistrubuteAlongOrder(std::int32_t code, bool localize)
{
    const QString name = appSettingNameOfCode(kDistributeOrderTable, code, localize);
    return name.isEmpty() ? appSettingWord("Nearest", localize) : name;
}

std::int32_t distributeAlongOrderFromName(const QString &name, bool localize)
{
    return appSettingCodeOfName(kDistributeOrderTable, name, localize, std::int32_t(CLVDistributeAlongOrder::Nearest));
}

QString nameFromDistrubuteAlongOrient(std::int32_t code, bool localize)
{
    // "None" is always the localised word, as the menus show it.
    if (code == std::int32_t(CLVDistributeAlongOrient::None))
        return appSettingWord("None", true);
    const QString name = appSettingNameOfCode(kDistributeOrientTable, code, localize);
    return name.isEmpty() ? appSettingWord("None", true) : name;
}

std::int32_t distributeAlongOrientFromName(const QString &name, bool localize)
{
    // The localised word is accepted even when localize is false, because the writing side stores
    // "None" localised whatever its flag. A "None" stored in another language matches nothing
    // below and still ends as 2378 through the fallback.
    if (name == appSettingWord("None", true))
        return std::int32_t(CLVDistributeAlongOrient::None);
    return appSettingCodeOfName(kDistributeOrientTable, name, localize, std::int32_t(CLVDistributeAlongOrient::None));
}

QString nameFromCircleAndSquareCreate(std::int32_t mode, bool localize)
{
    return appSettingNameOfCode(kCircleAndSquareCreateTable, mode, localize);
}

std::int32_t circleAndSquareCreateFromName(const QString &name, bool localize)
{
    // The fallback 0 is neither mode's code, so a caller can tell an unknown name from a real one.
    return appSettingCodeOfName(kCircleAndSquareCreateTable, name, localize, 0);
}

const QStringList &allNamesCircleAndSquareCreate()
{
    static const QStringList names = appSettingLocalizedNames(kCircleAndSquareCreateTable);
    return names;
}

QString nameFromWindowTabbingMode(std::int64_t mode, bool localize)
{
    // The range is checked before the code is narrowed to 32 bits; otherwise 4294967296 would
    // become 0 and be named "Automatic".
    if (mode < 0 || mode > 2)
        return {};
    return appSettingNameOfCode(kWindowTabbingModeTable, std::int32_t(mode), localize);
}

std::int64_t windowTabbingModeFromString(const QString &name, bool localize)
{
    return appSettingCodeOfName(kWindowTabbingModeTable, name, localize, 0);
}

const QStringList &windowTabbingModeNameStrings()
{
    static const QStringList names = appSettingLocalizedNames(kWindowTabbingModeTable);
    return names;
}

QString textTableSeparatorString(std::int32_t separator)
{
    switch (separator) {
    case kTextTableSeparatorComma:
        return QStringLiteral(",");
    case kTextTableSeparatorTab:
        return QStringLiteral("\t");
    case kTextTableSeparatorSpace:
        return QStringLiteral(" ");
    default:
        break;
    }
    // Reached by combinations and by 0. Space with comma (5) gives ", "; space with tab (6) gives
    // a tab and a space, and so does 7, where the comma is dropped. Comma with tab (3) and the
    // empty set (0) take the last return.
    if (separator & kTextTableSeparatorSpace)
        return (separator & kTextTableSeparatorTab) ? QStringLiteral("\t ") : QStringLiteral(", ");
    return QStringLiteral(",\t");
}

std::int32_t returnDragSelect(std::int32_t dragSelect, bool alternateDragSelect)
{
    if (!alternateDragSelect)
        return dragSelect;
    // Not reversible for modes above 1: 2 becomes 0, and inverting again gives 1. The caller has
    // to keep the original mode.
    return dragSelect == 0 ? 1 : 0;
}

} // namespace velloran
