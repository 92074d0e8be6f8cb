// The palette-layout side of the palette states: each palette's window state, read from and
// written to the nested layout dictionary that layout files and the hide-palettes command use.
#include "model/document/CLVPanelStates.h"

#include "foundation/GeometryDictionaries.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cstdint>

namespace velloran {

namespace {

using Kind = CLVPanelStates::PaletteLayoutKind;
using Entry = CLVPanelStates::PaletteLayoutEntry;

// Each row gives the name, form key, tab key, whether a height is stored, the kind, the default
// origin and whether that origin is absolute. A null key means that the palette has no such field.
// The row index is also the index into paletteStates_, so both must have the same length and order
// at run time. The array size is explicit: a row too many does not compile, but a row too few
// leaves an entry with a null name.
constexpr std::array<Entry, 41> kPaletteLayoutTable{{
    {"Annotation", nullptr, nullptr, true, Kind::Palette, {637, 271}, false},
    {"Arrow", "arrowPanelForm", "TabView", true, Kind::Palette, {630, 280}, false},
    {"GridRef", "gridRefPanelForm", nullptr, true, Kind::Palette, {603, 384}, false},
    {"Blend", nullptr, nullptr, true, Kind::Palette, {583, 500}, false},
    {"MatchTrait", nullptr, nullptr, true, Kind::Match, {600, 160}, false},
    {"Connector", nullptr, nullptr, true, Kind::Palette, {508, 235}, false},
    {"Dashes", "dashesPanelForm", nullptr, true, Kind::Palette, {580, 354}, false},
    {"CrossOver", "crossOverPanelForm", nullptr, true, Kind::Palette, {620, 354}, false},
    {"Transfer", "transferPanelForm", "transferTabview", true, Kind::Palette, {620, 312}, false},
    {"Walls", "wallsPanelForm", "TabView", true, Kind::Palette, {610, 261}, false},
    {"Dimension", nullptr, "TabView", true, Kind::Palette, {588, 280}, false},
    {"GradientFill", "gradientFillPanelForm", "TabView", true, Kind::Palette, {659, 323}, false},
    {"Grid", nullptr, "TabView", true, Kind::Palette, {583, 384}, false},
    {"GInspector", nullptr, nullptr, true, Kind::Palette, {453, 384}, false},
    {"Tab", "tabPanelForm", nullptr, true, Kind::Palette, {503, 700}, false},
    {"Morph", nullptr, nullptr, false, Kind::Morph, {523, 342}, false},
    {"Paragraph", "paragraphPanelForm", nullptr, true, Kind::Palette, {583, 332}, false},
    {"Pattern", nullptr, nullptr, true, Kind::Palette, {623, 381}, false},
    {"Brush", nullptr, nullptr, true, Kind::Palette, {623, 381}, false},
    {"Hatch", nullptr, "TabView", true, Kind::Palette, {643, 371}, false},
    {"PageLayout", nullptr, nullptr, true, Kind::Palette, {581, 500}, false},
    {"Ruler", nullptr, nullptr, true, Kind::Palette, {583, 352}, false},
    {"Shadow", "shadowPanelForm", "TabView", true, Kind::Palette, {627, 286}, false},
    {"Tablet", nullptr, nullptr, true, Kind::Palette, {637, 258}, false},
    {"Scale", nullptr, nullptr, true, Kind::Palette, {603, 379}, false},
    {"FineScale", nullptr, nullptr, true, Kind::Palette, {603, 321}, false},
    {"ColorAndStyle", "stylePanelForm", nullptr, true, Kind::Palette, {583, 360}, false},
    // The free-transform palette stores its form under the colour-and-style palette's key name,
    // inside its own dictionary; files in the wild rely on it.
    {"FreeTransform", "stylePanelForm", nullptr, true, Kind::Palette, {483, 204}, false},
    {"PageSetup", nullptr, nullptr, true, Kind::Palette, {637, 275}, false},
    {"Selection", nullptr, nullptr, false, Kind::Tool, {719, 198}, false},
    {"Zoom", nullptr, nullptr, false, Kind::Tool, {608, 184}, false},
    {"Arrange", nullptr, "TabView", false, Kind::Tool, {628, 139}, false},
    {"ToolsTechnical", nullptr, nullptr, false, Kind::Tool, {720, 252}, false},
    {"ToolsMain", nullptr, nullptr, false, Kind::Tool, {10, 624}, false},
    {"ToolsMath", nullptr, nullptr, false, Kind::Tool, {718, 461}, false},
    {"ToolsStellate", nullptr, nullptr, false, Kind::Tool, {736, 285}, false},
    {"ToolsCharting", nullptr, nullptr, false, Kind::Tool, {710, 555}, false},
    {"Font", nullptr, nullptr, false, Kind::Font, {0, 0}, true},
    {"ColorPicker", nullptr, "TabView", false, Kind::Color, {550, 40}, true},
    {"Typography", nullptr, nullptr, false, Kind::Palette, {640, 80}, true},
    {"Spell", nullptr, nullptr, false, Kind::NotApplied, {0, 0}, true},
}};

// The all-hidden layout names the palettes in this order.
constexpr std::array<const char *, 37> kHiddenLayoutNames{
    "Annotation", "Arrow",     "GridRef",   "Blend",         "ColorAndStyle", "ColorPicker",  "MatchTrait",
    "Connector",  "Dashes",    "CrossOver", "Transfer",      "Walls",         "Paragraph",    "Tab",
    "Dimension",  "Font",      "Typography", "GradientFill", "Grid",          "PageSetup",    "PageLayout",
    "Pattern",    "Brush",     "Hatch",     "Ruler",         "Scale",         "Selection",    "Shadow",
    "Spell",      "Tablet",    "ToolsMain", "ToolsCharting", "ToolsMath",     "ToolsStellate", "ToolsTechnical",
    "Zoom",       "Arrange"};

// The keys from here to the disclosures key are used inside a palette's own dictionary, so short
// names such as "Height" can recur from palette to palette without clashing.
constexpr char kLayoutVisibleKey[] = "Visible";
constexpr char kLayoutTopLeftKey[] = "TopLeft";
constexpr char kLayoutHeightKey[] = "Height";
constexpr char kLayoutWidthKey[] = "Width";
constexpr char kLayoutOrderKey[] = "Order";
constexpr char kLayoutSizeKey[] = "Size";
constexpr char kLayoutSidesKey[] = "NumberOfSides";
constexpr char kLayoutInspectingKey[] = "transferInspecting";
constexpr char kLayoutDisclosuresKey[] = "morphPanelDisclosures";
// This key and the next two sit at the top level of the layout, beside the palette names, and hold
// data that belongs to no single palette.
constexpr char kLayoutControlSetsKey[] = "PanelControlSets";
constexpr char kLayoutDividerSlotsKey[] = "PanelDividerSlots";
// Differs by one letter from the palette name "FineScale", which is a key at the same level of the
// layout. Mixing them up would put one dictionary in the place of the other.
constexpr char kLayoutFineScalesKey[] = "FineScales";

bool layoutEntryIs(const Entry &entry, const char *name) { return qstrcmp(entry.name, name) == 0; }

// The palettes whose order is written even while they are hidden.
bool layoutOrderAlwaysWritten(const Entry &entry)
{
    // These are the same three palettes that have orderAlways set in the flat key table. A change
    // here needs the same change there if both stored forms are to agree.
    return layoutEntryIs(entry, "Scale") || layoutEntryIs(entry, "FineScale") || layoutEntryIs(entry, "Selection");
}

QString layoutKey(const char *key) { return QString::fromLatin1(key); }

PlistValue layoutText(QString text) { return PlistValue::string(std::move(text)); }

// Decimal text, or a number written by another tool; none for anything else.
std::optional<std::int64_t> layoutInteger(const PlistValue &value)
{
    if (value.type() == PlistValue::Type::Integer)
        return value.toInteger();
    if (value.type() == PlistValue::Type::Real)
        return std::int64_t(value.toReal());
    if (!value.isString())
        return std::nullopt;
    // The whole text must be a number once outer white space is trimmed: " 12 " gives 12, while
    // "12pt" and empty text give no value. This is stricter than panelStatesIntegerValue, which
    // reads "12pt" as 12.
    bool ok = false;
    const std::int64_t number = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

std::optional<double> layoutReal(const PlistValue &value)
{
    // Having no value is kept apart from 0, so that the caller can leave a height or width
    // unchanged when the key is missing or has another type.
    if (value.isString() || value.type() == PlistValue::Type::Integer || value.type() == PlistValue::Type::Real)
        return plistDoubleValue(value);
    return std::nullopt;
}

// Writes one palette's state over a dictionary that may already hold entries from an earlier load.
// Keys not handled here pass through untouched.
void writeLayoutState(const Entry &entry, const CLVPanelStates::PaletteWindowState &state, PlistDictionary &out)
{
    // Conditional keys of an earlier load must not outlive the values that no longer write them.
    out.remove(layoutKey(kLayoutHeightKey));
    out.remove(layoutKey(kLayoutWidthKey));
    out.remove(layoutKey(kLayoutOrderKey));
    out.insert(layoutKey(kLayoutVisibleKey), layoutText(state.visible ? QStringLiteral("YES") : QStringLiteral("NO")));
    out.insert(layoutKey(kLayoutTopLeftKey), plistFromPoint(state.topLeft, ArchiveWriting{}));
    // Spell stores only its visibility and place. The return comes after the removals, so a
    // height, width or order from an earlier load is still dropped.
    if (layoutEntryIs(entry, "Spell"))
        return;
    // 0 is not written, and the reader then keeps the height it already has. Otherwise the text
    // has six decimals, so 460 becomes "460.000000".
    if (entry.hasHeight && state.height != 0)
        out.insert(layoutKey(kLayoutHeightKey), layoutText(QString::asprintf("%f", state.height)));
    if (entry.kind == Kind::Match && state.width != 0)
        out.insert(layoutKey(kLayoutWidthKey), layoutText(QString::asprintf("%f", state.width)));
    // A hidden palette normally gets no order. When such a layout is loaded,
    // loadPropertyListPalettesLayout sets the order of a hidden palette to -1 anyway, Spell
    // excepted.
    if (state.visible || layoutOrderAlwaysWritten(entry))
        out.insert(layoutKey(kLayoutOrderKey), layoutText(QString::number(state.order)));
    // The key name comes from the table because it differs between palettes; the value is "Mini"
    // for 9799 and "Normal" for anything else.
    if (entry.formKey)
        out.insert(layoutKey(entry.formKey), layoutText(state.form == 9799 ? QStringLiteral("Mini") : QStringLiteral("Normal")));
    if (entry.tabKey)
        out.insert(layoutKey(entry.tabKey), layoutText(QString::number(state.tab)));
    if (layoutEntryIs(entry, "Transfer"))
        out.insert(layoutKey(kLayoutInspectingKey), layoutText(state.inspecting));
    if (entry.kind == Kind::Morph)
        out.insert(layoutKey(kLayoutDisclosuresKey), layoutText(QString::number(state.disclosures)));
    // The font panel's size is written here whatever its visibility and dimensions, whereas
    // writePaletteKeys stores it only for a shown panel with both sides above 5.
    if (entry.kind == Kind::Font)
        out.insert(layoutKey(kLayoutSizeKey), plistFromSize(state.size, ArchiveWriting{}));
    // Stored as a plist integer, unlike the other numbers in this dictionary, which are text.
    // layoutInteger reads both.
    if (layoutEntryIs(entry, "ToolsStellate"))
        out.insert(layoutKey(kLayoutSidesKey), PlistValue::integer(state.sides));
}

// Changes only the fields for which the dictionary has a value of a usable type. A dictionary
// holding nothing but Visible leaves place, size, form and tab as they were.
void readLayoutState(const Entry &entry, const PlistDictionary &in, CLVPanelStates::PaletteWindowState &state)
{
    // Text other than "YES" hides the palette, but a value that is not text is ignored here, while
    // readPaletteKeys takes such a value as hidden.
    if (const PlistValue &visible = in.value(layoutKey(kLayoutVisibleKey)); visible.isString())
        state.visible = visible.toString() == u"YES";
    if (const PlistValue &point = in.value(layoutKey(kLayoutTopLeftKey)); point.isDictionary())
        state.topLeft = pointFromPlist(point.toDictionary());
    // The kind is tested as well as the type, so a Size entry in another palette's dictionary has
    // no effect on its state.
    if (const PlistValue &size = in.value(layoutKey(kLayoutSizeKey)); size.isDictionary() && entry.kind == Kind::Font)
        state.size = sizeFromPlist(size.toDictionary());
    if (auto height = layoutReal(in.value(layoutKey(kLayoutHeightKey))); height && entry.hasHeight)
        state.height = *height;
    if (auto width = layoutReal(in.value(layoutKey(kLayoutWidthKey))); width && entry.kind == Kind::Match)
        state.width = *width;
    // -1 is the order of a palette outside the stacking, so lower numbers are raised to it: "-7"
    // gives -1. Large ones stop at the 32-bit maximum.
    if (auto order = layoutInteger(in.value(layoutKey(kLayoutOrderKey))))
        state.order = std::int32_t(std::clamp<std::int64_t>(*order, -1, INT32_MAX));
    // The test for null comes first because a palette without tabs has no key to look up.
    if (entry.tabKey) {
        if (auto tab = layoutInteger(in.value(layoutKey(entry.tabKey))))
            state.tab = *tab;
    }
    if (entry.formKey) {
        // Any form name but "Mini" reads as the full form.
        if (const PlistValue &form = in.value(layoutKey(entry.formKey)); form.isString())
            state.form = form.toString() == u"Mini" ? 9799 : 9798;
    }
    if (entry.kind == Kind::Morph) {
        if (auto disclosures = layoutInteger(in.value(layoutKey(kLayoutDisclosuresKey))))
            state.disclosures = *disclosures;
    }
    if (layoutEntryIs(entry, "ToolsStellate")) {
        if (auto sides = layoutInteger(in.value(layoutKey(kLayoutSidesKey))))
            state.sides = *sides;
    }
    if (layoutEntryIs(entry, "Transfer")) {
        // Any text is accepted as it stands. readPaletteKeys is narrower and turns names it does
        // not know into "Automatic".
        if (const PlistValue &inspecting = in.value(layoutKey(kLayoutInspectingKey)); inspecting.isString())
            state.inspecting = inspecting.toString();
    }
}

} // namespace

// The states must be filled at construction, because paletteState indexes paletteStates_ by table
// row without checking its size.
CLVPanelStates::CLVPanelStates() { initPaletteStates(); }

// The span refers to a constant table with static lifetime, so it stays valid without any
// CLVPanelStates object.
std::span<const CLVPanelStates::PaletteLayoutEntry> CLVPanelStates::paletteLayoutEntries() { return kPaletteLayoutTable; }

// A linear search for the exact name, case included, with null for an unknown one. The result
// points into the table itself and not to a copy; paletteState depends on that to work out the row
// index.
const CLVPanelStates::PaletteLayoutEntry *CLVPanelStates::paletteLayoutEntry(QAnyStringView name)
{
    for (const Entry &entry : kPaletteLayoutTable) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

namespace {

// A screen-relative default puts the top edge of a window of the nominal height 75 points below
// the top of the main screen's visible area. Origins are stored with y counted upwards from the
// bottom of the main screen; without a screen that top is 0.
double storedVisibleTop()
{
    // There may be no application object or no screen, for instance when the code runs without a
    // user interface. Both cases fall through to 0.
    if (qGuiApp) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect frame = screen->geometry();
            // Qt counts y downwards, so the distance from the screen's bottom edge up to the top
            // of the available area is bottom minus available top. For a screen at y 0 that is
            // 1080 high with 25 reserved at the top, this gives 1080 - 25 = 1055.
            return double(frame.y() + frame.height() - screen->availableGeometry().y());
        }
    }
    return 0;
}

} // namespace

Point CLVPanelStates::windowOriginForLayoutEntry(const PaletteLayoutEntry &entry)
{
    // No origin is worked out for absolute entries or for the Match kind; they get a default
    // Point. initPaletteStates differs: it takes the table's point for absolute entries and
    // applies the screen formula to MatchTrait too.
    if (entry.absoluteOrigin || entry.kind == Kind::Match)
        return {};
    // With a visible top of 1055, Annotation's {637, 271} becomes {637, 1055 - 271 - 75} = {637,
    // 709}. Without a screen the top is 0 and the y value turns negative.
    return {entry.defaultOrigin.x, storedVisibleTop() - entry.defaultOrigin.y - 75};
}

// Puts every palette back to its default, discarding what was loaded or changed in paletteStates_.
// The entries in keptPaletteEntries_ are not touched.
void CLVPanelStates::initPaletteStates()
{
    const double top = storedVisibleTop();
    // One state per table row, in the same order. The other methods count on this when they use a
    // row index for both.
    paletteStates_.assign(kPaletteLayoutTable.size(), PaletteWindowState{});
    for (std::size_t i = 0; i < kPaletteLayoutTable.size(); ++i) {
        const Entry &entry = kPaletteLayoutTable[i];
        PaletteWindowState &state = paletteStates_[i];
        // Absolute origins are used as they stand, so Typography starts at {640, 80} on any
        // screen. The others are placed relative to the top of the visible area, which is read
        // once before the loop.
        state.topLeft = entry.absoluteOrigin ? entry.defaultOrigin
                                              : Point{entry.defaultOrigin.x, top - entry.defaultOrigin.y - 75};
        if (layoutEntryIs(entry, "ToolsMain"))
            state.visible = true;
        if (entry.kind == Kind::Match) {
            // MatchTrait starts with a size of its own. As neither value is 0, both are written
            // out even if the palette was never resized.
            state.height = 460;
            state.width = 320;
        }
    }
}

CLVPanelStates::PaletteWindowState *CLVPanelStates::paletteState(QAnyStringView name)
{
    const Entry *entry = paletteLayoutEntry(name);
    // The distance from the start of the table is the row index: "Arrow" is the second row and
    // gives index 1. An unknown name gives null, which callers must expect unless the name is
    // known to be in the table.
    return entry ? &paletteStates_[std::size_t(entry - kPaletteLayoutTable.data())] : nullptr;
}

const CLVPanelStates::PaletteWindowState *CLVPanelStates::paletteState(QAnyStringView name) const
{
    // Shares the lookup with the other overload. That one only computes an address, so removing
    // const here modifies nothing, and the result is const again for the caller.
    return const_cast<CLVPanelStates *>(this)->paletteState(name);
}

// Builds a complete layout with an entry for each palette in the table, hidden ones included. The
// three shared collections are added only if they hold something.
PlistDictionary CLVPanelStates::propertyListPalettesLayout() const
{
    PlistDictionary layout;
    if (!allPanelControlSets_.isEmpty())
        layout.insert(layoutKey(kLayoutControlSetsKey), allPanelControlSets_);
    if (!panelDividerSlotDicts_.isEmpty())
        layout.insert(layoutKey(kLayoutDividerSlotsKey), panelDividerSlotDicts_);
    if (!panelFineScales_.isEmpty())
        layout.insert(layoutKey(kLayoutFineScalesKey), panelFineScales_);
    for (std::size_t i = 0; i < kPaletteLayoutTable.size(); ++i) {
        const Entry &entry = kPaletteLayoutTable[i];
        // Starts from the entry kept at the last load, so that keys this code does not know
        // survive a load followed by a write. The current state is then written over it.
        PlistDictionary palette = keptPaletteEntries_.value(layoutKey(entry.name)).toDictionary();
        writeLayoutState(entry, paletteStates_[i], palette);
        layout.insert(layoutKey(entry.name), palette);
    }
    return layout;
}

// Merges a layout into the current state. Shared collections of the wrong type and palettes
// without a dictionary are skipped and keep what they had, so a layout naming only a few palettes
// affects only those.
void CLVPanelStates::loadPropertyListPalettesLayout(const PlistDictionary &layout)
{
    if (const PlistValue &sets = layout.value(layoutKey(kLayoutControlSetsKey)); sets.isArray())
        allPanelControlSets_ = sets.toArray();
    if (const PlistValue &slots = layout.value(layoutKey(kLayoutDividerSlotsKey)); slots.isArray())
        panelDividerSlotDicts_ = slots.toArray();
    if (const PlistValue &scales = layout.value(layoutKey(kLayoutFineScalesKey)); scales.isDictionary())
        panelFineScales_ = scales.toDictionary();
    for (std::size_t i = 0; i < kPaletteLayoutTable.size(); ++i) {
        const Entry &entry = kPaletteLayoutTable[i];
        const PlistValue &stored = layout.value(layoutKey(entry.name));
        if (!stored.isDictionary())
            continue;
        // The entry is kept exactly as stored, before it is interpreted, for
        // propertyListPalettesLayout to start from.
        keptPaletteEntries_.insert(layoutKey(entry.name), stored);
        PaletteWindowState &state = paletteStates_[i];
        // Must run before the visibility test that follows, which needs the newly read flag. An
        // entry with Visible "NO" and Order "4" first gets order 4 and then ends with -1.
        readLayoutState(entry, stored.toDictionary(), state);
        // A hidden palette has no place in the stacking, whatever the file says.
        if (!state.visible && !layoutEntryIs(entry, "Spell"))
            state.order = -1;
    }
}

const PlistDictionary &CLVPanelStates::dictionaryWithPalettesHidden()
{
    // Built on the first call and shared by all later ones. Callers get a reference to the one
    // constant dictionary, which lives until the program ends.
    static const PlistDictionary hidden = [] {
        // The entry holds only Visible, so loading this layout hides a palette without moving or
        // resizing it. Its order also becomes -1, except for Spell.
        PlistDictionary hiddenEntry;
        hiddenEntry.insert(layoutKey(kLayoutVisibleKey), layoutText(QStringLiteral("NO")));
        PlistDictionary layout;
        for (const char *name : kHiddenLayoutNames)
            layout.insert(layoutKey(name), hiddenEntry);
        return layout;
    }();
    return hidden;
}

} // namespace velloran
