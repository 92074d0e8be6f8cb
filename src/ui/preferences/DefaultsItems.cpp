#include "ui/preferences/DefaultsItems.h"

#include "foundation/LocalizedStrings.h"
#include "platform/UserDefaults.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/CLVWindowController.h"
#include "ui/panels/layout/PaletteRegistry.h"

namespace velloran {

namespace {

constexpr std::array<DefaultsItem, kDefaultsItemCount> kItems = {{
    {0x10000100, "Theme", "Toolbar-UITheme", "", "", ""},
    {0x10000101, "Cursor", "Toolbar-Cursor", "", "", ""},
    {0x10000102, "Touch Pad", "Toolbar-TouchPad", "", "", ""},
    {0x10000103, "Tablet", "Toolbar-Tablet", "CLVTabletPanel", "CLVTablet", ""},
    {0x42000104, "Brush", "Toolbar-BrushPalette", "CLVBrushesPanel", "CLVBrush", ""},
    {0x20000105, "Page Setup", "Toolbar-PageSetup", "CLVPInfoPanel", "CLVPrintInfo", ""},
    {0x20000106, "Page Layout", "Toolbar-PageLayout", "CLVPagesPanel", "CLVPagesSpec", ""},
    {0x20000107, "Scale", "Toolbar-Scale", "CLVScalePanel", "CLVScale", ""},
    {0x20000108, "Ruler", "Toolbar-Ruler", "CLVRulerPanel", "CLVRulerStyle", ""},
    {0x42000109, "Wall", "Toolbar-Wall", "CLVWallSpecPanel", "CLVWallSpec", "Wall Parameters, thickness-ends-joints"},
    {0x4100010A, "Style", "Toolbar-Style", "CLVStylePanel", "CLVGraphicStyle", "colors, line width, joins and ends"},
    {0x4100010B, "Gradient", "Toolbar-Gradient", "CLVGradientFillPanel", "CLVGradientFill",
     "start-end colors, location, orientation, shape, model"},
    {0x4100010C, "Blends", "Toolbar-Blend", "CLVBlendPanel", "CLVBlendSpec", ""},
    {0x4100010D, "Pattern", "Toolbar-Pattern", "CLVPatternPanel", "CLVPattern", ""},
    {0x4100010E, "Hatch", "Toolbar-Hatch", "CLVHatchPanel", "CLVHatch", ""},
    {0x4200010F, "Dash", "Toolbar-Dash", "CLVDashesPanel", "CLVDashPattern", "spacing, dots and dashes"},
    {0x42000110, "Arrow", "Toolbar-Arrow", "CLVArrowPanel", "CLVArrow", ""},
    {0x42000111, "Shadow", "Toolbar-Shadow", "CLVShadowPanel", "CLVShadow", "Shadow parameters"},
    {0x50000112, "Grids", "Toolbar-Grid", "CLVGridPanel", "CLVGridPair", ""},
    {0x20000113, "Align to Grid", "Toolbar-GridAlign", "CLVGridRefPanel", "CLVGridRef", ""},
    {0x44000114, "Text Bubble", "Toolbar-TextBubble", "", "", ""},
    {0x44000115, "Annotate", "Toolbar-Annotation", "CLVAnnotatePanel", "CLVAnnotation", ""},
    {0x4C000116, "Dimension", "Toolbar-Dimension", "CLVDimensionPanel", "CLVDimension", ""},
    {0x48000117, "Connector", "Toolbar-Connector", "CLVConnectorPanel", "CLVConnectorSpec",
     "Attach control for connecting lines"},
    {0x40000118, "Cross Over", "Toolbar-CrossOver", "CLVCrossOverPanel", "CLVCrossOver", ""},
    {0x44000119, "Paragraph", "Toolbar-Paragraph", "CLVParagraphPanel", "CLVParagraph", ""},
    {0x4400011A, "Tabs", "Toolbar-Tabs", "CLVTabPanel", "CLVTabs", ""},
}};

// The palette items in the order the look-ups by name compare them: the table's order.
bool isPaletteItem(const DefaultsItem &item)
{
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
    if (code == 0 || index >= kItems.size())
        return nullptr;
    // Only the codes of the table: the flags aside, the rest of the code must be the item's.
    const DefaultsItem &item = kItems[index];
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
    const PaletteRegistration *palette = registeredPalette(QString::fromLatin1(item->paletteClass));
    return palette ? palette->sharedController().as<CLVPanel>() : nullptr;
}

std::uint32_t defaultsItemFromName(const QString &title, bool localize)
{
    if (title.isEmpty())
        return 0;
    for (const DefaultsItem &item : kItems) {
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
        if (isPaletteItem(item) && className == QLatin1String(item.targetClass)
            && registeredPalette(QString::fromLatin1(item.paletteClass)))
            return item.code;
    }
    return 0;
}

std::uint32_t defaultTargetWithFlags(std::uint32_t code, const QStringList &groupPaletteTitles, const UserDefaults &defaults)
{
    if (code == 0)
        return 0;
    std::uint32_t answer = code & ~kDefaultsItemFlagsMask;
    const QString title = defaultsItemName(code, true);
    if (title.isEmpty())
        return answer;
    if (groupPaletteTitles.contains(title))
        answer |= kDefaultsItemInGroup;
    CLVPanel *panel = defaultsItemPanel(code);
    if (!panel)
        return answer;
    const QString key = panel->userDefaultKey();
    // A stored value of another kind (a damaged file) counts as none stored.
    const PlistValue stored = key.isEmpty() ? PlistValue() : defaults.value(key);
    if (stored.isDictionary()) {
        answer |= kDefaultsItemStored;
        if (!panel->defaultTargetMatches(stored.toDictionary()))
            answer |= kDefaultsItemChanged;
    } else if (!panel->defaultTargetIsFactory()) {
        answer |= kDefaultsItemChanged;
    }
    return answer;
}

} // namespace velloran
