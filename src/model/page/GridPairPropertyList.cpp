/*
 * Builds the property list of a drawing's two grids and its snap settings by laying the document's
 * stored values over built-in defaults. Each request starts from a fresh set of defaults, so a
 * stored key wins and an absent one keeps its default. A document without a stored grid dictionary
 * gets the defaults alone.
 */
#include "model/page/GridPairPropertyList.h"

#include "attributes/ColorPropertyList.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/page/CLVPrintInfoStoredValues_p.h"

namespace velloran {

namespace {

constexpr char kMajorGridKey[] = "MajorGrid";
constexpr char kMinorGridKey[] = "MinorGrid";
constexpr double kPointsPerInch = 72.0;

// One spacing serves both axes, and the five flags start out false.
PlistDictionary gridPropertyList(const Color &color, double spacing, double printLineWidth)
{
    PlistDictionary grid;
    // GridRGB is left out when the colour gives no property list or an empty one, so readers
    // cannot count on the key.
    if (std::optional<PlistDictionary> colorList = propertyListFromColor(color); colorList && !colorList->isEmpty())
        grid.insert(QStringLiteral("GridRGB"), *colorList);
    grid.insert(QStringLiteral("GridSpacingX"), storedNumber(spacing));
    grid.insert(QStringLiteral("GridSpacingY"), storedNumber(spacing));
    for (const char *flag : {"ShowsGrid", "PrintsGrid", "SnapsToGrid", "LinkGridToRulers", "GridAboveGraphics"})
        grid.insert(QString::fromLatin1(flag), storedFlag(false));
    grid.insert(QStringLiteral("PrintLineWidth"), storedNumber(printLineWidth));
    return grid;
}

// The stored keys over the base, one level down for the two grids.
void layOver(PlistDictionary &base, const PlistDictionary &stored)
{
    for (const auto &[key, value] : stored) {
        const bool isGrid = key == QLatin1String(kMajorGridKey) || key == QLatin1String(kMinorGridKey);
        // Two dictionaries merge key by key: a stored MajorGrid holding only PrintLineWidth keeps
        // the default spacing of 72. In all other cases the stored value replaces the base value
        // whole, and keys unknown to the defaults are added.
        if (isGrid && value.isDictionary() && base.value(key).isDictionary()) {
            PlistDictionary grid = base.value(key).toDictionary();
            for (const auto &[gridKey, gridValue] : value.toDictionary())
                grid.insert(gridKey, gridValue);
            base.insert(key, std::move(grid));
        } else {
            base.insert(key, value);
        }
    }
}

} // namespace

PlistDictionary factoryGridPairPropertyList()
{
    PlistDictionary pair;
    // The minor grid uses a quarter of this, 72 / 4 = 18, so every fourth minor line falls on a
    // major one.
    const double major = kPointsPerInch;
    pair.insert(QString::fromLatin1(kMajorGridKey),
                gridPropertyList(Color::rgb(CLVSupportedColorSpace::DisplayP3, 140.0 / 255, 182.0 / 255, 1.0, 0.6), major, 1.0));
    pair.insert(QString::fromLatin1(kMinorGridKey),
                gridPropertyList(Color::rgb(CLVSupportedColorSpace::DisplayP3, 190.0 / 255, 218.0 / 255, 223.0 / 255), major / 4, 0.5));
    pair.insert(QStringLiteral("SnapEnds"), storedFlag(false));
    pair.insert(QStringLiteral("SnapGuidelines"), storedFlag(false));
    pair.insert(QStringLiteral("SoftSnap"), storedFlag(true));
    pair.insert(QStringLiteral("DynamicSnapGrid"), storedFlag(true));
    pair.insert(QStringLiteral("SnapDrawing"), storedFlag(false));
    pair.insert(QStringLiteral("SnapRadiusGrid"), storedNumber(3.0));
    pair.insert(QStringLiteral("GuidesLayer"), storedFlag(false));
    pair.insert(QStringLiteral("SnapSound"), PlistValue::string(clvLocalizedString(QStringLiteral("None"))));
    return pair;
}

PlistDictionary gridPairPropertyList(const CLVDocument &document)
{
    PlistDictionary pair = factoryGridPairPropertyList();
    const PlistValue &stored = document.storedDocumentValue(QString::fromLatin1(kGridsKey));
    if (stored.isDictionary())
        layOver(pair, stored.toDictionary());
    return pair;
}

} // namespace velloran
