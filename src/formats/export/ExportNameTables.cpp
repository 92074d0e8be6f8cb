// The name tables of the export options: code and unlocalised title of every enumerated option.
#include "formats/export/CLVExport.h"

#include "attributes/SupportedColorSpaceNames.h"
#include "foundation/LocalizedStrings.h"
#include "model/colorlists/CLVColorList.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <span>

namespace velloran {

namespace {

// One option value. The title is both the text shown and the key for its translation, and reading
// a name back compares against it, so rewording a title makes the old wording fall through to the
// fallback. Titles are read as Latin-1.
struct ExportTitleRow {
    std::int64_t code;
    const char *title;
};

// The array sizes are written out: a surplus row doesn't compile, but a size larger than the rows
// leaves a last row with code 0 and no title, which an empty name would then match.
constexpr std::array<ExportTitleRow, 4> kExportContentRows = {{
    {0, "Selected Graphics"}, {1, "Just Graphics"}, {2, "Full Drawing Area"}, {3, "Individual Layers"}}};
constexpr std::array<ExportTitleRow, 6> kExportBackgroundRows = {{{0, "No (White) Background"},
                                                                  {1, "No (Black) Background"},
                                                                  {2, "White Background"},
                                                                  {3, "Black Background"},
                                                                  {4, "Color Background"},
                                                                  {5, "Color & Grid"}}};
constexpr std::array<ExportTitleRow, 3> kPdfPaginationRows = {
    {{9982, "Single Page"}, {9983, "Multiple Pages"}, {9984, "Layers as Pages"}}};
constexpr std::array<ExportTitleRow, 5> kImageInterpolationRows = {
    {{0, "Automatic"}, {1, "None"}, {2, "Low"}, {3, "High"}, {4, "Medium"}}};
// Codes 0 to 7 are reduced from the picture itself, 8 to 10 are built-in lists, and 11 stands for
// a list that is found by its own name (CLVExport::gifColorListWithBitmapImageRep).
constexpr std::array<ExportTitleRow, 12> kExportColorTableRows = {{{0, "Black & White"},
                                                                  {1, "4 Best"},
                                                                  {2, "8 Best"},
                                                                  {3, "16 Best"},
                                                                  {4, "32 Best"},
                                                                  {5, "64 Best"},
                                                                  {6, "128 Best"},
                                                                  {7, "256 Best"},
                                                                  {8, "Websafe"},
                                                                  {9, "CSSKeyword"},
                                                                  {10, "Windows Default"},
                                                                  {11, "List"}}};
constexpr std::array<ExportTitleRow, 3> kTransparentColorRows = {{{0, "Dont Use"}, {1, "Automatic"}, {2, "List"}}};
// The codes match the KeynoteMapping values in ExportKeynote.cpp, which choose how slides are
// made.
constexpr std::array<ExportTitleRow, 3> kKeynoteMappingRows = {
    {{0, "One Slide"}, {1, "Layers to Slides"}, {2, "Pages to Slides"}}};
// Codes 0 and 2 share the title "RGBA", so a plain search by title would end at 0;
// exportColorSpaceFromName starts at 1 for that reason. Codes 10 to 12 have no row and are named
// in nameFromExportColorSpace.
constexpr std::array<ExportTitleRow, 10> kExportColorSpaceRows = {{{0, "RGBA"},
                                                                  {1, "RGB"},
                                                                  {2, "RGBA"},
                                                                  {3, "CMYK"},
                                                                  {4, "CMYKA"},
                                                                  {5, "Gray"},
                                                                  {6, "GrayA"},
                                                                  {7, "Black Mask"},
                                                                  {8, "White Mask"},
                                                                  {9, "Alpha Mask"}}};
constexpr std::array<ExportTitleRow, 7> kImageAlphaRows = {{{0, "None"},
                                                           {1, "Last"},
                                                           {2, "First"},
                                                           {3, "Premultiply Last"},
                                                           {4, "Premultiply first"},
                                                           {5, "None Skip Last"},
                                                           {6, "None Skip First"}}};
constexpr std::array<ExportTitleRow, 5> kBitsPerColorRows = {
    {{0, "1"}, {1, "5"}, {2, "8"}, {3, "16"}, {4, "32 (floating point))"}}};
constexpr std::array<ExportTitleRow, 6> kStringEncodingRows = {{{1, "Western ASCII"},
                                                               {4, "Unicode (UTF8)"},
                                                               {8, "Japanese"},
                                                               {12, "Western (Windows Latin 1)"},
                                                               {15, "Western (Windows Latin 2)"},
                                                               {30, "Western (Mac OS Roman)"}}};
constexpr std::array<ExportTitleRow, 4> kDxfLayersRows = {{{9823, "Active"}, {9824, "Visible"}, {9825, "On"}, {9826, "All"}}};
constexpr std::array<ExportTitleRow, 6> kSvgProfileRows = {{{8873, "SVG 1.0"},
                                                           {8874, "SVG 1.1"},
                                                           {8875, "SVG Tiny 1.1"},
                                                           {8876, "SVG Tiny 1.1+"},
                                                           {8877, "SVG Basic 1.1"},
                                                           {8878, "SVG Tiny 1.2"}}};
constexpr std::array<ExportTitleRow, 2> kSvgFontRows = {{{7389, "SVG"}, {7390, "Outline"}}};
constexpr std::array<ExportTitleRow, 7> kSvgGlyphRows = {{{77321, "System Font"},
                                                         {77322, "Only Glyphs Used"},
                                                         {77323, "Common English"},
                                                         {77324, "Common English & Glyphs Used"},
                                                         {77325, "Common Roman"},
                                                         {77326, "Common Roman and Glyphs Used"},
                                                         {77327, "All (file size may be large)"}}};
constexpr std::array<ExportTitleRow, 6> kDxfRevisionRows = {{{98367, "AutoCAD R12/LT2"},
                                                            {98368, "AutoCAD 2000/LT2000"},
                                                            {98369, "AutoCad 2004/LT2004"},
                                                            {98370, "AutoCad 2007/LT2007"},
                                                            {98371, "AutoCADLT 2010"},
                                                            {98372, "AutoCADLT 2013"}}};
// Searches by code, not by position, since many tables don't start at 0 or aren't in code order.
// An unknown code gives an empty string.
QString exportTitle(std::span<const ExportTitleRow> rows, std::int64_t code, bool localize)
{
    for (const ExportTitleRow &row : rows) {
        if (row.code == code) {
            const QString title = QString::fromLatin1(row.title);
            return localize ? clvLocalizedString(title) : title;
        }
    }
    return {};
}

// The inverse of exportTitle. The localize flag must be the one the title was made with: a
// translated title read with false matches no row, unless both wordings agree, and gives the
// fallback. The comparison is exact, case included, and the first matching row wins.
std::int64_t exportCode(std::span<const ExportTitleRow> rows, const QString &title, bool localize, std::int64_t fallback)
{
    for (const ExportTitleRow &row : rows) {
        const QString text = QString::fromLatin1(row.title);
        if (title == (localize ? clvLocalizedString(text) : text))
            return row.code;
    }
    return fallback;
}

// The titles follow the order of the codes given, which sets the order of the choices. A code
// without a row would add an empty title, not shorten the list.
QStringList exportTitles(std::span<const ExportTitleRow> rows, std::initializer_list<std::int64_t> codes, bool localize)
{
    QStringList list;
    for (std::int64_t code : codes)
        list.append(exportTitle(rows, code, localize));
    return list;
}

// The colour lists the application offers: the built-in lists and every list saved in the lists
// folder, each name once.
QStringList availableColorListNames()
{
    // The two built-in names come first and stay even when there is no lists folder.
    QStringList names{QString::fromLatin1(kDefaultToolbarColorListName), QString::fromLatin1(kWebSafeColorListName)};
    const QString folder = colorListFolderPath();
    if (!folder.isEmpty()) {
        const QString pattern = QStringLiteral("*.") + QLatin1String(kColorListFileExtension);
        const QFileInfoList files = QDir(folder).entryInfoList({pattern}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo &file : files) {
            // Only the last suffix is dropped, so a file named "a.b" plus the extension is listed
            // as "a.b". A saved list with a built-in name isn't added again. The dot test also
            // covers systems where a leading dot doesn't hide a file.
            if (!names.contains(file.completeBaseName()) && !file.fileName().startsWith(QLatin1Char('.')))
                names.append(file.completeBaseName());
        }
    }
    return names;
}

} // namespace

QString imageAlphaString(std::int32_t code, bool localize)
{
    return exportTitle(kImageAlphaRows, code, localize);
}

// An unknown title gives 0, "None".
std::int32_t imageAlphaFromString(const QString &title, bool localize)
{
    return std::int32_t(exportCode(kImageAlphaRows, title, localize, 0));
}

// Offers fewer choices than the table has: codes 1 and 2, "Last" and "First", are left out, though
// both functions above still translate them. Like the other static lists here, it is translated at
// the first call and then kept, so a later change of language doesn't reach it.
QStringList imageAlphaStrings()
{
    static const QStringList list = exportTitles(kImageAlphaRows, {0, 3, 4, 5, 6}, true);
    return list;
}

QString bitsPerColorString(std::int32_t code)
{
    return exportTitle(kBitsPerColorRows, code, false);
}

// Gives the code, not the number of bits: "16" returns 3. An unknown title returns 0, the code of
// "1".
std::int32_t bitsPerColorFromString(const QString &title)
{
    return std::int32_t(exportCode(kBitsPerColorRows, title, false, 0));
}

// The two depths offered, spelled exactly as rows 2 and 3 of the table so that
// bitsPerColorFromString finds them.
QStringList bitsPerColorStrings()
{
    return {QStringLiteral("8"), QStringLiteral("16")};
}

QString svgProfileString(std::int32_t code)
{
    return exportTitle(kSvgProfileRows, code, false);
}

// An unknown title gives 8874, "SVG 1.1", which is the second row and not the first.
std::int32_t svgProfileFromTitle(const QString &title)
{
    return std::int32_t(exportCode(kSvgProfileRows, title, false, 8874));
}

QStringList svgProfileStrings()
{
    static const QStringList list = exportTitles(kSvgProfileRows, {8873, 8874, 8875, 8876, 8877, 8878}, false);
    return list;
}

QString svgFontModeString(std::int32_t code, bool localize)
{
    return exportTitle(kSvgFontRows, code, localize);
}

// An unknown title gives 7389, "SVG".
std::int32_t svgFontModeFromTitle(const QString &title, bool localize)
{
    return std::int32_t(exportCode(kSvgFontRows, title, localize, 7389));
}

// These titles are translated, so a choice taken from this list has to be read back with localize
// set to true.
QStringList svgFontModeStrings()
{
    static const QStringList list = exportTitles(kSvgFontRows, {7389, 7390}, true);
    return list;
}

QString svgGlyphSetString(std::int32_t code, bool localize)
{
    return exportTitle(kSvgGlyphRows, code, localize);
}

// An unknown title gives 77321, "System Font".
std::int32_t svgGlyphSetFromTitle(const QString &title, bool localize)
{
    return std::int32_t(exportCode(kSvgGlyphRows, title, localize, 77321));
}

QStringList svgGlyphSetStrings()
{
    static const QStringList list = exportTitles(kSvgGlyphRows, {77321, 77322, 77323, 77324, 77325, 77326, 77327}, true);
    return list;
}

QString dxfExportRevisionString(std::int32_t code)
{
    return exportTitle(kDxfRevisionRows, code, false);
}

// Titles of revisions are compared untranslated, as dxfExportRevisionStrings lists them. An
// unknown one gives 98371, "AutoCADLT 2010", not the last revision in the table.
std::int32_t dxfExportRevisionFromString(const QString &title)
{
    return std::int32_t(exportCode(kDxfRevisionRows, title, false, 98371));
}

QStringList dxfExportRevisionStrings()
{
    static const QStringList list = exportTitles(kDxfRevisionRows, {98367, 98368, 98369, 98370, 98371, 98372}, false);
    return list;
}

QStringList CLVExport::exportContentNames()
{
    static const QStringList list = exportTitles(kExportContentRows, {0, 1, 2, 3}, true);
    return list;
}

QString CLVExport::exportContentNameFromType(std::int32_t code, bool localize)
{
    return exportTitle(kExportContentRows, code, localize);
}

// An unknown title gives 1, "Just Graphics".
std::int32_t CLVExport::exportContentTypeFromName(const QString &title, bool localize)
{
    return std::int32_t(exportCode(kExportContentRows, title, localize, 1));
}

QStringList CLVExport::exportBackgroundNames()
{
    // Code 1 is listed before code 0, so a position in this list isn't a code: the first entry is
    // "No (Black) Background", code 1. Convert through exportBackgroundTypeFromName.
    static const QStringList list = exportTitles(kExportBackgroundRows, {1, 0, 2, 3, 4, 5}, true);
    return list;
}

QString CLVExport::exportBackgroundNameFromType(std::int32_t code, bool localize)
{
    return exportTitle(kExportBackgroundRows, code, localize);
}

// The fallback, 1, is also the first entry of exportBackgroundNames.
std::int32_t CLVExport::exportBackgroundTypeFromName(const QString &title, bool localize)
{
    return std::int32_t(exportCode(kExportBackgroundRows, title, localize, 1));
}

QStringList CLVExport::pdfPaginationNames()
{
    static const QStringList list = exportTitles(kPdfPaginationRows, {9982, 9983, 9984}, true);
    return list;
}

QString CLVExport::nameFromPDFPagination(std::int32_t code, bool localize)
{
    return exportTitle(kPdfPaginationRows, code, localize);
}

// An unknown title gives 9982, "Single Page".
std::int32_t CLVExport::pdfPaginationFromName(const QString &title, bool localize)
{
    return std::int32_t(exportCode(kPdfPaginationRows, title, localize, 9982));
}

QStringList CLVExport::imageInterpolationNames()
{
    // Code 4, "Medium", isn't offered here, but the two functions below still know it.
    static const QStringList list = exportTitles(kImageInterpolationRows, {0, 1, 2, 3}, true);
    return list;
}

QString CLVExport::nameFromImageInterpolation(std::uint64_t code, bool localize)
{
    // The bound is tested on the unsigned value, before the cast could turn a huge code into a
    // negative one.
    return code > 4 ? QString() : exportTitle(kImageInterpolationRows, std::int64_t(code), localize);
}

// An unknown title gives 1, "None", and not 0, "Automatic".
std::uint64_t CLVExport::imageInterpolationFromName(const QString &title, bool localize)
{
    return std::uint64_t(exportCode(kImageInterpolationRows, title, localize, 1));
}

QStringList CLVExport::exportColorTableNames()
{
    // The list names are gathered once: lists saved later appear in the next run.
    static const QStringList list = [] {
        // Only these first eight entries stand at the position of their code. "CSSKeyword" follows
        // at position 8 with code 9, then "Websafe" at position 9 with code 8.
        QStringList names = exportTitles(kExportColorTableRows, {0, 1, 2, 3, 4, 5, 6, 7}, true);
        // The keyword table keeps its technical name in every language.
        names.append(QStringLiteral("CSSKeyword"));
        names.append(exportTitle(kExportColorTableRows, 8, true));
        names.append(exportTitle(kExportColorTableRows, 10, true));
        // These names have no rows of their own: exportColorTableFromName turns a name it doesn't
        // know into 11, and the list is then found by the name kept in the options.
        names.append(availableColorListNames());
        return names;
    }();
    return list;
}

// Code 9 ignores the localize flag, in step with the fixed entry in exportColorTableNames.
QString CLVExport::nameFromExportColorTable(std::int32_t code, bool localize)
{
    return exportTitle(kExportColorTableRows, code, localize && code != 9);
}

std::int32_t CLVExport::exportColorTableFromName(const QString &title, bool localize)
{
    // Tested ahead of the table, because with localize set the table would be searched for a
    // translation of this name, which the list never shows.
    if (title == QLatin1String("CSSKeyword"))
        return 9;
    // The fallback carries meaning here: a title outside the table is taken as the name of a
    // colour list, code 11. The code doesn't hold that name, so the caller has to keep it as well.
    return std::int32_t(exportCode(kExportColorTableRows, title, localize, 11));
}

// The list's colours follow the two fixed choices, so the colour at place k of the list stands at
// position k + 2. Without a list only the fixed choices remain. Not kept between calls, since the
// colours depend on the list passed in.
QStringList CLVExport::exportTransparentColorNamesWithColorList(const CLVColorList *list)
{
    QStringList names = exportTitles(kTransparentColorRows, {0, 1}, true);
    if (list) {
        for (const QString &key : list->allKeys())
            names.append(clvLocalizedString(key));
    }
    return names;
}

QString CLVExport::nameFromExportTransparentColor(std::int32_t code, bool localize)
{
    return exportTitle(kTransparentColorRows, code, localize);
}

// A colour's name isn't in the table and so gives 2, the same code as "List"; which colour was
// meant has to be kept apart from the code.
std::int32_t CLVExport::exportTransparentColorFromName(const QString &title, bool localize)
{
    return std::int32_t(exportCode(kTransparentColorRows, title, localize, 2));
}

QStringList CLVExport::keynoteExportMappingNames()
{
    static const QStringList list = exportTitles(kKeynoteMappingRows, {0, 1, 2}, true);
    return list;
}

QString CLVExport::nameFromKeynoteExportMapping(std::int32_t code, bool localize)
{
    return exportTitle(kKeynoteMappingRows, code, localize);
}

// An unknown title gives 0, "One Slide".
std::int32_t CLVExport::keynoteExportMappingFromName(const QString &title, bool localize)
{
    return std::int32_t(exportCode(kKeynoteMappingRows, title, localize, 0));
}

QStringList CLVExport::tiffColorSpaceNames()
{
    // Starts at code 1, so that "RGBA" appears once; the entry at position i has code i + 1.
    static const QStringList list = exportTitles(kExportColorSpaceRows, {1, 2, 3, 4, 5, 6, 7, 8, 9}, true);
    return list;
}

QStringList CLVExport::pngColorSpaceNames()
{
    using Space = CLVSupportedColorSpace;
    // Taken from the colour space names and not from the table, so these entries have no codes by
    // position.
    static const QStringList list{supportedColorSpaceDisplayName(Space::Gray), supportedColorSpaceDisplayName(Space::DisplayP3),
                                  supportedColorSpaceDisplayName(Space::AdobeRGB1998), supportedColorSpaceDisplayName(Space::SRGB)};
    return list;
}

// Codes 10, 11 and 12 map to the values 5, 6 and 7 of CLVSupportedColorSpace, so renumbering that
// enumeration would change the names given here.
QString CLVExport::nameFromExportColorSpace(std::int32_t code, bool localize)
{
    // The wide spaces go by their profiles' names, the same in every language.
    if (code >= 10 && code <= 12)
        return supportedColorSpaceDisplayName(static_cast<CLVSupportedColorSpace>(code - 5));
    return exportTitle(kExportColorSpaceRows, code, localize);
}

std::int32_t CLVExport::exportColorSpaceFromName(const QString &title, bool localize)
{
    // Asks nameFromExportColorSpace for each code, so the table's titles and the profile names are
    // both recognised. Starting at 1 makes "RGBA" give 2 and not 0.
    for (std::int32_t code = 1; code <= 12; ++code) {
        if (title == nameFromExportColorSpace(code, localize))
            return code;
    }
    // An unknown title counts as "RGBA" too.
    return 2;
}

QStringList CLVExport::csvStringEncodingNames()
{
    // Begins with code 30, the one csvStringEncodingFromName falls back to. Codes 8 and 15 are
    // offered for DXF only.
    static const QStringList list = exportTitles(kStringEncodingRows, {30, 1, 4, 12}, true);
    return list;
}

QStringList CLVExport::dxfStringEncodingNames()
{
    static const QStringList list = exportTitles(kStringEncodingRows, {1, 8, 12, 15}, true);
    return list;
}

QString CLVExport::nameFromCSVStringEncoding(std::uint64_t code, bool localize)
{
    // 30 is the highest code in the table; anything above it gives an empty string before the cast
    // to a signed number.
    return code > 30 ? QString() : exportTitle(kStringEncodingRows, std::int64_t(code), localize);
}

// Searches the whole shared table, so it also reads the titles that only dxfStringEncodingNames
// offers.
std::uint64_t CLVExport::csvStringEncodingFromName(const QString &title, bool localize)
{
    return std::uint64_t(exportCode(kStringEncodingRows, title, localize, 30));
}

QStringList CLVExport::dxfExportLayersNames()
{
    static const QStringList list = exportTitles(kDxfLayersRows, {9823, 9824, 9825, 9826}, true);
    return list;
}

QString CLVExport::nameFromDXFExportLayers(std::int32_t code, bool localize)
{
    return exportTitle(kDxfLayersRows, code, localize);
}

// An unknown title gives 9826, "All", whereas an unknown code in CLVExportData::exportLayers gives
// no layers at all.
std::int32_t CLVExport::dxfExportLayersFromName(const QString &title, bool localize)
{
    return std::int32_t(exportCode(kDxfLayersRows, title, localize, 9826));
}

} // namespace velloran
