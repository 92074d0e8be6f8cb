/*
 * Answers questions about the settings toolbar's items from one constant table. A code is resolved
 * to its row first, and the functions that take a code build on that step; titles and target class
 * names go the other way, by a scan in table order that gives back the row's plain code. From the
 * row, the palette class leads to the palette registry and the defaults key leads to a panel
 * already made or to a stored value. Nothing is cached here, so state flags are worked out afresh
 * at each call and a caller must ask again after a default or a group changes.
 */
#include "ui/preferences/DefaultsItems.h"

#include "foundation/LocalizedStrings.h"
#include "platform/UserDefaults.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/CLVWindowController.h"
#include "ui/panels/layout/PaletteRegistry.h"

namespace velloran {

namespace {

// A row's position must equal the low five bits of its code, because the look-up indexes the table
// with them: 0x4100010A has index bits 0x0A and stands at position 10. A row inserted in the
// middle would therefore break the look-up of the rows after it. Unused texts are empty strings
// and not null, since their characters are read without a null test.
constexpr std::array<DefaultsItem, kDefaultsItemCount> kItems = {{
    {0x10000100, "Theme", "Toolbar-UITheme", "", "", "", ""},
    {0x10000101, "Cursor", "Toolbar-Cursor", "", "", "", ""},
    {0x10000102, "Touch Pad", "Toolbar-TouchPad", "", "", "", ""},
    {0x10000103, "Tablet", "Toolbar-Tablet", "CLVTabletPanel", "CLVTablet", "Tablet.Calvorn", ""},
    {0x42000104, "Brush", "Toolbar-BrushPalette", "CLVBrushesPanel", "CLVBrush", "Brush.Calvorn", ""},
    {0x20000105, "Page Setup", "Toolbar-PageSetup", "CLVPInfoPanel", "CLVPrintInfo", "PrintInfo.Calvorn", ""},
    {0x20000106, "Page Layout", "Toolbar-PageLayout", "CLVPagesPanel", "CLVPagesSpec", "PagesSpec.Calvorn", ""},
    {0x20000107, "Scale", "Toolbar-Scale", "CLVScalePanel", "CLVScale", "Scale.Calvorn", ""},
    {0x20000108, "Ruler", "Toolbar-Ruler", "CLVRulerPanel", "CLVRulerStyle", "RulerStyle.Calvorn", ""},
    {0x42000109, "Wall", "Toolbar-Wall", "CLVWallSpecPanel", "CLVWallSpec", "WallSpec.Calvorn", "Wall Parameters, thickness-ends-joints"},
    {0x4100010A, "Style", "Toolbar-Style", "CLVStylePanel", "CLVGraphicStyle", "GraphicStyle.Calvorn", "colors, line width, joins and ends"},
    {0x4100010B, "Gradient", "Toolbar-Gradient", "CLVGradientFillPanel", "CLVGradientFill", "GradientFill.Calvorn",
     "start-end colors, location, orientation, shape, model"},
    {0x4100010C, "Blends", "Toolbar-Blend", "CLVBlendPanel", "CLVBlendSpec", "Blend.Calvorn", ""},
    {0x4100010D, "Pattern", "Toolbar-Pattern", "CLVPatternPanel", "CLVPattern", "GraphicPattern.Calvorn", ""},
    {0x4100010E, "Hatch", "Toolbar-Hatch", "CLVHatchPanel", "CLVHatch", "Hatch.Calvorn", ""},
    {0x4200010F, "Dash", "Toolbar-Dash", "CLVDashesPanel", "CLVDashPattern", "DashPattern.Calvorn", "spacing, dots and dashes"},
    {0x42000110, "Arrow", "Toolbar-Arrow", "CLVArrowPanel", "CLVArrow", "Arrows.Calvorn", ""},
    {0x42000111, "Shadow", "Toolbar-Shadow", "CLVShadowPanel", "CLVShadow", "Shadow.Calvorn", "Shadow parameters"},
    {0x50000112, "Grids", "Toolbar-Grid", "CLVGridPanel", "CLVGridPair", "GridPair.Calvorn", ""},
    {0x20000113, "Align to Grid", "Toolbar-GridAlign", "CLVGridRefPanel", "CLVGridRef", "GridRef.Calvorn", ""},
    {0x44000114, "Text Bubble", "Toolbar-TextBubble", "", "", "", ""},
    {0x44000115, "Annotate", "Toolbar-Annotation", "CLVAnnotatePanel", "CLVAnnotation", "Annotation.Calvorn", ""},
    {0x4C000116, "Dimension", "Toolbar-Dimension", "CLVDimensionPanel", "CLVDimension", "Dimension.Calvorn", ""},
    {0x48000117, "Connector", "Toolbar-Connector", "CLVConnectorPanel", "CLVConnectorSpec", "ConnectorSpec.Calvorn",
     "Attach control for connecting lines"},
    {0x40000118, "Cross Over", "Toolbar-CrossOver", "CLVCrossOverPanel", "CLVCrossOver", "CrossOver.Calvorn", ""},
    {0x44000119, "Paragraph", "Toolbar-Paragraph", "CLVParagraphPanel", "CLVParagraph", "Paragraph.Calvorn", ""},
    {0x4400011A, "Tabs", "Toolbar-Tabs", "CLVTabPanel", "CLVTabs", "Tabs.Calvorn", ""},
}};

// The palette items in the order the look-ups by name compare them: the table's order.
bool isPaletteItem(const DefaultsItem &item)
{
    // The empty palette class is the one mark of a sheet item, so a row that opens a sheet must
    // leave it empty.
    return item.paletteClass[0] != '\0';
}

} // namespace

const std::array<DefaultsItem, kDefaultsItemCount> &defaultsItems()
{
    return kItems;
}

const DefaultsItem *defaultsItemOfCode(std::uint32_t code)
{
    const std::uint32_t index = code & kDefaultsItemIndexMask;
    // The mask lets through 0 to 31 while the table ends at 26, so 27 to 31 must be refused before
    // the array is indexed.
    if (code == 0 || index >= kItems.size())
        return nullptr;
    // Only the codes of the table: the flags aside, the rest of the code must be the item's.
    const DefaultsItem &item = kItems[index];
    // The flags are cleared before comparing, so a code with state still finds its row: 0x4105010A
    // becomes 0x4100010A, the Style item. A bare 0x10A also reaches row 10 but is refused, as its
    // top byte differs.
    return (code & ~kDefaultsItemFlagsMask) == item.code ? &item : nullptr;
}

QString defaultsItemName(std::uint32_t code, bool localize)
{
    const DefaultsItem *item = defaultsItemOfCode(code);
    if (!item)
        return {};
    const QString title = QString::fromLatin1(item->title);
    return localize ? clvLocalizedString(title) : title;
}

CLVPanel *defaultsItemPanel(std::uint32_t code)
{
    const DefaultsItem *item = defaultsItemOfCode(code);
    if (!item || !isPaletteItem(*item))
        return nullptr;
    // This goes through the palette's shared controller; code that merely inspects state uses
    // defaultsItemMadePanel instead.
    const PaletteRegistration *palette = registeredPalette(QString::fromLatin1(item->paletteClass));
    return palette ? palette->sharedController().as<CLVPanel>() : nullptr;
}

std::uint32_t defaultsItemFromName(const QString &title, bool localize)
{
    if (title.isEmpty())
        return 0;
    for (const DefaultsItem &item : kItems) {
        // The comparison is exact, case included, and should two localised titles coincide the
        // earlier row wins. A sheet title such as "Theme" gives 0.
        if (isPaletteItem(item) && defaultsItemName(item.code, localize) == title)
            return item.code;
    }
    return 0;
}

std::uint32_t defaultsItemFromTargetClassName(const QString &className)
{
    if (className.isEmpty())
        return 0;
    for (const DefaultsItem &item : kItems) {
        // A row whose palette is not registered is passed over and the scan goes on, so the answer
        // is a code for which the registry has an entry.
        if (isPaletteItem(item) && className == QLatin1String(item.targetClass)
            && registeredPalette(QString::fromLatin1(item.paletteClass)))
            return item.code;
    }
    return 0;
}

CLVPanel *defaultsItemMadePanel(std::uint32_t code)
{
    const DefaultsItem *item = defaultsItemOfCode(code);
    if (!item || !isPaletteItem(*item) || !registeredPalette(QString::fromLatin1(item->paletteClass)))
        return nullptr;
    const QString key = QString::fromLatin1(item->defaultsKey);
    // The row and the panel are tied by the user-defaults key alone. If the two spellings drift
    // apart, the panel counts as not made and its item can no longer be flagged as changed.
    for (CLVPanel *panel : CLVPanel::allParameterPanels()) {
        if (panel->userDefaultKey() == key)
            return panel;
    }
    return nullptr;
}

std::uint32_t defaultTargetWithFlags(std::uint32_t code, const QStringList &groupPaletteTitles, const UserDefaults &defaults)
{
    if (code == 0)
        return 0;
    // Old flags are dropped first, so a code that already carries state can be passed in again
    // without keeping stale bits. Wall, 0x42000109, comes out as 0x42070109 when it is in the
    // group, stored and changed.
    std::uint32_t answer = code & ~kDefaultsItemFlagsMask;
    const QString title = defaultsItemName(code, true);
    if (title.isEmpty())
        return answer;
    // This comes before the palette test, so a sheet item can carry the group flag too, though not
    // the other two.
    if (groupPaletteTitles.contains(title))
        answer |= kDefaultsItemInGroup;
    // The pointer needs no null test here: a non-empty title above means that the code has a row.
    const DefaultsItem *item = defaultsItemOfCode(code);
    if (!isPaletteItem(*item) || !registeredPalette(QString::fromLatin1(item->paletteClass)))
        return answer;
    CLVPanel *panel = defaultsItemMadePanel(code);
    // A stored value of another kind (a damaged file) counts as none stored.
    const PlistValue stored = defaults.value(QString::fromLatin1(item->defaultsKey));
    // What is stored decides the yardstick. With a dictionary the panel's default is compared with
    // that dictionary, even if it equals the factory default; without one it is compared with the
    // factory default, so an item can be changed without being stored.
    if (stored.isDictionary()) {
        answer |= kDefaultsItemStored;
        if (panel && !panel->defaultTargetMatches(stored.toDictionary()))
            answer |= kDefaultsItemChanged;
    } else if (panel && !panel->defaultTargetIsFactory()) {
        answer |= kDefaultsItemChanged;
    }
    return answer;
}

} // namespace velloran
