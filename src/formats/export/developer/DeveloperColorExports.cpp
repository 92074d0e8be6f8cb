// The colour exports: the desktop palette's table for the appearance the desktop reports (Qt
// cannot switch appearance, so the other one's table is left out, as is a list the desktop does
// not have), the accent tables merged into the file already there, the interface's named colours,
// and the program's own colour lists.
#include "formats/export/developer/DeveloperExportFiles.h"
#include "formats/export/developer/DeveloperExports.h"

#include "attributes/Color.h"
#include "attributes/ColorListKeys.h"
#include "attributes/ColorPropertyList.h"
#include "formats/export/ExportColorTables.h"
#include "formats/svg/in/SvgColors.h"
#include "foundation/JsonReader.h"
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/DXFColorList.h"
#include "model/hosts/GroupDrawingHosts.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QPalette>

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

// Bytes reserved for the JSON text before it is made: 1 MiB here and 2 MiB for the accent file.
// They save reallocations and are no limit.
constexpr qsizetype kDeveloperColorFileHint = 1 << 20;
constexpr qsizetype kDeveloperAccentFileHint = 2 << 20;
// Becomes part of the file name: json82_ColorTables_COLORS.bin.
constexpr int kDeveloperColorTablesFileNumber = 82;
// The accent export reads this file back before writing it, so with another name the tables
// gathered so far would no longer be found.
constexpr char kDeveloperAccentFileName[] = "json83_ColorTablesAccents_COLORS.bin";
constexpr char kDeveloperThemeFileName[] = "VLO_UITheme.json";
// Below this saturation an accent reads as grey: Graphite.
constexpr double kDeveloperAccentGreySaturation = 0.15;

struct DeveloperAccentHue {
    // Numbered as developerAccentName takes it, so 4 is Blue. Graphite (-1) has no hue and is told
    // by saturation instead.
    int code;
    double hue;
};
// The hue (degrees) each coloured accent stands for.
constexpr std::array<DeveloperAccentHue, 7> kDeveloperAccentHues{{
    {0, 0}, {1, 30}, {2, 55}, {3, 120}, {4, 211}, {5, 280}, {6, 330},
}};

QString developerAppearanceLabel(bool dark)
{
    return dark ? QStringLiteral("Dark") : QStringLiteral("Light");
}

// Gives a dictionary with the key as its single member, or an empty one when the colour has no
// property list form. Callers must test for the empty one.
PlistValue developerColorEntry(const QString &key, const Color &color)
{
    PlistDictionary entry;
    if (std::optional<PlistDictionary> dictionary = propertyListFromColor(color); dictionary && !dictionary->isEmpty())
        entry.insert(key, PlistValue(std::move(*dictionary)));
    return PlistValue(std::move(entry));
}

// The entry builder of the program's own lists: RGB components taken as sRGB unchanged, any
// other colour converted to sRGB.
std::optional<Color> developerListEntryColor(const Color &color)
{
    const Color components = color.componentColor();
    if (components.model() == ColorModel::RGB)
        return Color::srgb(components.components[0], components.components[1], components.components[2], components.alpha);
    return colorConvertedToSupportedColorSpace(components, CLVSupportedColorSpace::SRGB);
}

PlistDictionary developerColorTable(const QString &tableName, const QString &sourceList, const QString &appearance, PlistArray colors)
{
    PlistDictionary table;
    table.insert(QStringLiteral("TableName"), PlistValue::string(tableName));
    table.insert(QStringLiteral("SourceList"), PlistValue::string(sourceList));
    table.insert(QStringLiteral("Appearance"), PlistValue::string(appearance));
    table.insert(QStringLiteral("Colors"), PlistValue(std::move(colors)));
    return table;
}

// Leaves the key out both when there is no colour and when the colour gives an empty entry, so no
// empty objects reach a table.
void developerAppendIfColored(PlistArray &colors, const QString &key, const std::optional<Color> &color)
{
    if (!color)
        return;
    PlistValue entry = developerColorEntry(key, *color);
    if (!entry.toDictionary().isEmpty())
        colors.append(std::move(entry));
}

// Every colour role of the application palette (active group), by the role's name.
PlistArray developerPaletteColors()
{
    PlistArray colors;
    const QPalette palette = QGuiApplication::palette();
    // The roles are taken from Qt's own enum description, so the set follows the Qt in use and
    // needs no list here.
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    for (int i = 0; i < roles.keyCount(); ++i) {
        const auto role = QPalette::ColorRole(roles.value(i));
        // These two names of the enum mark "no role" and the number of roles; neither is a colour
        // to export.
        if (role == QPalette::NoRole || role == QPalette::NColorRoles)
            continue;
        const QColor color = palette.color(QPalette::Active, role).toRgb();
        developerAppendIfColored(colors, QString::fromLatin1(roles.key(i)),
                        Color::srgb(color.redF(), color.greenF(), color.blueF(), color.alphaF()));
    }
    return colors;
}

// The dark flag and the accent only label the table: the colours are those of the current palette
// whatever is passed. With dark false and no accent naming, the name is System_Light_Blue and the
// accent argument is ignored; with dark true and accent "Pink" it is System_Dark_Pink.
PlistDictionary developerSystemTable(bool dark, const QString &accent, bool namedForAccent)
{
    const QString label = developerAppearanceLabel(dark);
    const QString name = namedForAccent ? QStringLiteral("System_%1_%2").arg(label, accent)
                                        : QStringLiteral("System_%1_Blue").arg(label);
    PlistDictionary table = developerColorTable(name, QStringLiteral("System"), label, developerPaletteColors());
    table.insert(QStringLiteral("Accent"), PlistValue::string(namedForAccent ? accent : QStringLiteral("Blue")));
    return table;
}

PlistArray developerNamedColorEntries()
{
    PlistArray colors;
    for (const QString &name : appNamedColorNames()) {
        if (const std::optional<GraphicsColor> color = appNamedColor(name))
            developerAppendIfColored(colors, name, Color::srgb(color->red, color->green, color->blue, color->alpha));
    }
    return colors;
}

// With `fromKey` the colour is worked out from the key's text, and the list supplies only the keys
// and their order. Without it, the list's stored colour is used. A null list gives an empty array.
PlistArray developerListColors(const CLVColorList *list, Color (*fromKey)(const QString &))
{
    PlistArray colors;
    if (!list)
        return colors;
    for (const QString &key : list->allKeys()) {
        const std::optional<Color> color = fromKey ? std::optional(fromKey(key)) : list->colorWithKey(key);
        if (color)
            developerAppendIfColored(colors, key, developerListEntryColor(*color));
    }
    return colors;
}

PlistArray developerSvgKeywordColors()
{
    PlistArray colors;
    for (const std::string_view name : svgKeywordColorNames()) {
        std::optional<Color> color;
        // Both the answer and the colour are tested, so a keyword accepted without a colour makes
        // no entry. The name is a view that need not end in a zero, so its length is passed along
        // with it.
        if (svgKeywordColor(name, color, nullptr, 1, CLVSupportedColorSpace::SRGB) && color)
            developerAppendIfColored(colors, QString::fromLatin1(name.data(), qsizetype(name.size())), developerListEntryColor(*color));
    }
    return colors;
}

PlistArray developerDxfColors()
{
    PlistArray colors;
    // Held in a local variable so the list stays alive for the whole loop.
    const std::shared_ptr<const CLVColorList> list = nuDXFColorList();
    if (!list)
        return colors;
    for (const QString &key : list->allKeys()) {
        // Unlike the other lists, these colours go straight to the conversion to sRGB, without
        // developerListEntryColor's shortcut of taking RGB components as they are.
        if (const std::optional<Color> color = list->colorWithKey(key))
            developerAppendIfColored(colors, key, colorConvertedToSupportedColorSpace(*color, CLVSupportedColorSpace::SRGB));
    }
    return colors;
}

// The tables of an existing accent file that the new ones do not replace; none when the file is
// missing or does not read as the file this export writes (a "ColorTables" array of objects).
PlistArray developerKeptAccentTables(const QString &path, const QStringList &replaced)
{
    PlistArray kept;
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return kept;
    PlistDictionary existing;
    // Unreadable JSON counts as no file: the caller then writes its new table alone over it.
    if (!jsonDictionaryWithData(file.readAll(), existing))
        return kept;
    const PlistValue &tables = existing.value(QStringLiteral("ColorTables"));
    if (!tables.isArray())
        return kept;
    // Checked in a pass of its own before anything is copied, so one entry that is not an object
    // rejects the whole file instead of leaving part of its tables.
    for (const PlistValue &table : tables.toArray()) {
        if (!table.isDictionary())
            return {};
    }
    for (const PlistValue &table : tables.toArray()) {
        const PlistValue &name = table.toDictionary().value(QStringLiteral("TableName"));
        // A table without a text name cannot match a replaced one, so it is kept. With
        // System_Light_Blue and System_Light_Pink in the file and System_Light_Pink replaced, only
        // the first is kept.
        if (!name.isString() || !replaced.contains(name.toString()))
            kept.append(table);
    }
    return kept;
}

} // namespace

QString developerAccentName(int code)
{
    static const std::array<const char *, 8> kNames{"Graphite", "Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Pink"};
    // Codes run from -1 to 6 and the array from 0 to 7, hence the shift by one below: 4 reads
    // kNames[5], "Blue". The check must stay in step with the array's size.
    if (code < -1 || code > 6)
        return QStringLiteral("Blue");
    return QString::fromLatin1(kNames[std::size_t(code + 1)]);
}

// Finds the accent whose hue lies nearest to the colour's on the colour circle, after setting
// greyish colours apart as Graphite.
int developerAccentCodeForColor(const QColor &color)
{
    const QColor hsv = color.toHsv();
    // Qt gives a negative hue for a colour without one, such as pure grey; it must not reach the
    // distance calculation.
    if (hsv.hsvSaturationF() < kDeveloperAccentGreySaturation || hsv.hsvHueF() < 0)
        return -1;
    const double hue = hsv.hsvHueF() * 360.0;
    // The starting code never survives the loop: no two hues are more than 180 degrees apart, so
    // the first entry already beats 360.
    int best = 4;
    double bestDistance = 360;
    for (const DeveloperAccentHue &accent : kDeveloperAccentHues) {
        const double difference = std::fabs(hue - accent.hue);
        // Takes the shorter way round the circle. For hue 350 the difference from 0 is 350, so the
        // distance is 10, while 330 is 20 away: the answer is Red, not Pink.
        const double distance = std::min(difference, 360 - difference);
        // On a tie the earlier entry stays, so a hue exactly halfway between 0 and 30 counts as
        // Red.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = accent.code;
        }
    }
    return best;
}

// The accent the look reports comes first, then the palette's highlight colour. The palette is
// asked only while an application object exists; without one the answer is 4, Blue.
int developerAccentCode(const DeveloperDesktopLook &look)
{
    if (look.accent && look.accent->isValid())
        return developerAccentCodeForColor(*look.accent);
    if (QGuiApplication::instance())
        return developerAccentCodeForColor(QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight));
    return 4;
}

bool exportDeveloperColorTables(const DeveloperExportFolders &folders, const DeveloperDesktopLook &look)
{
    // The order of the calls below is the order of the tables in the file. Only the named colours
    // are left out when empty; the other tables are written even with no colours.
    PlistArray tables;
    tables.append(PlistValue(developerSystemTable(look.dark, QString(), false)));
    // The interface's named colours have light values only: no "Dark" table.
    if (PlistArray named = developerNamedColorEntries(); named.count() > 0)
        tables.append(PlistValue(developerColorTable(QStringLiteral("UITheme_Light"), QStringLiteral("#$assets-mainBundleID"),
                                            QStringLiteral("Light"), std::move(named))));
    const QString any = QStringLiteral("Any");
    // The raw pointer is used only within this statement, until whose end a temporary owner of the
    // list lives. The same holds for the lists below.
    tables.append(PlistValue(developerColorTable(QStringLiteral("Velloran"), QStringLiteral("Velloran"), any,
                                        developerListColors(velloranHSBToolbarColorList().get(), &colorFromHSBKey))));
    tables.append(PlistValue(developerColorTable(QStringLiteral("VLO_WebSafe"), QStringLiteral("VLO_WebSafe"), any,
                                        developerListColors(webSafeColorList().get(), &colorFromWebSafeKey))));
    tables.append(PlistValue(developerColorTable(QStringLiteral("VLO_CSSKeyWord"), QStringLiteral("VLO_CSSKeyWord"), any,
                                        developerListColors(cssKeywordColorList().get(), nullptr))));
    tables.append(PlistValue(developerColorTable(QStringLiteral("SVGKeyword"), QStringLiteral("SVG Keyword"), any, developerSvgKeywordColors())));
    tables.append(PlistValue(developerColorTable(QStringLiteral("VLO_Windows16"), QStringLiteral("VLO_Windows16"), any,
                                        developerListColors(windows16ColorList().get(), nullptr))));
    tables.append(PlistValue(developerColorTable(QStringLiteral("DXF_ACI"), QStringLiteral("DXF.vlodoc"), any, developerDxfColors())));
    const QString path =
        QDir(folders.output).filePath(QStringLiteral("json%1_ColorTables_COLORS.bin").arg(kDeveloperColorTablesFileNumber));
    return writeDeveloperJson(developerColorTablesRoot(std::move(tables)), path, kDeveloperColorFileHint);
}

// Reads the accent file, swaps in the table for the current appearance and accent, and writes
// everything back, so runs under different accents build up one file. A light Blue run followed by
// a light Pink one leaves two tables; a second Blue run replaces the first Blue table and moves it
// to the end.
bool exportDeveloperAccentColorTables(const DeveloperExportFolders &folders, const DeveloperDesktopLook &look)
{
    const QString accent = developerAccentName(developerAccentCode(look));
    const PlistDictionary table = developerSystemTable(look.dark, accent, true);
    const QString path = QDir(folders.output).filePath(QLatin1String(kDeveloperAccentFileName));
    // Must come before the write, which replaces the very file read here.
    PlistArray tables = developerKeptAccentTables(path, {table.value(QStringLiteral("TableName")).toString()});
    tables.append(PlistValue(table));
    return writeDeveloperJson(developerColorTablesRoot(std::move(tables)), path, kDeveloperAccentFileHint);
}

bool exportDeveloperUITheme(const DeveloperExportFolders &folders)
{
    // Each name's "colors" entry as an asset catalogue's colour set holds it.
    PlistDictionary theme;
    for (const QString &name : appNamedColorNames()) {
        // A listed name that has no colour is skipped, so it is missing from the file altogether.
        const std::optional<GraphicsColor> color = appNamedColor(name);
        if (!color)
            continue;
        PlistDictionary components;
        // Components are text with three decimals, so 0.5 becomes "0.500". QString::number writes
        // a decimal point whatever the user's locale.
        components.insert(QStringLiteral("red"), PlistValue::string(QString::number(color->red, 'f', 3)));
        components.insert(QStringLiteral("green"), PlistValue::string(QString::number(color->green, 'f', 3)));
        components.insert(QStringLiteral("blue"), PlistValue::string(QString::number(color->blue, 'f', 3)));
        components.insert(QStringLiteral("alpha"), PlistValue::string(QString::number(color->alpha, 'f', 3)));
        PlistDictionary described;
        described.insert(QStringLiteral("color-space"), PlistValue::string(QStringLiteral("srgb")));
        described.insert(QStringLiteral("components"), PlistValue(std::move(components)));
        PlistDictionary entry;
        entry.insert(QStringLiteral("color"), PlistValue(std::move(described)));
        entry.insert(QStringLiteral("idiom"), PlistValue::string(QStringLiteral("universal")));
        PlistArray colors;
        // Each name gets an array of exactly one entry, since there is one value per name and no
        // dark variant.
        colors.append(PlistValue(std::move(entry)));
        theme.insert(name, PlistValue(std::move(colors)));
    }
    // The names sit at the top level here, without the root object that the colour-table files
    // have.
    return writeDeveloperJson(theme, QDir(folders.output).filePath(QLatin1String(kDeveloperThemeFileName)), kDeveloperColorFileHint);
}

} // namespace velloran
