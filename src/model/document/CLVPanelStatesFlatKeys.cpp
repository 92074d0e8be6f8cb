// Each palette's window state in the stored palette states: one flat key per field, spelt as
// the stored dictionaries of every earlier version spell them (misspellings included).
#include "model/document/CLVPanelStates.h"

#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velloran {

namespace {

// Converts the palettes' window states to and from a flat dictionary in which each palette's
// fields sit under their own full key names. A constant table pairs each palette with its keys,
// and the writer and the reader both walk that table, so a key spelt there serves both directions.
// The window states themselves belong to CLVPanelStates and are reached by palette name through
// paletteState. Fields that only one palette has are handled by name in a branch at the end of
// each loop. The small helpers turn numbers and flags into text on the way out and accept several
// value types on the way in.
struct FlatPaletteKeys {
    const char *layoutName;
    const char *form;    // nullptr: one form
    const char *visible;
    const char *topLeft;
    const char *height;  // nullptr: no stored height
    const char *order;   // nullptr: no stored order
    const char *tab;     // nullptr: no tabs
    bool orderAlways;    // the order is written also while the palette is hidden
};

// Row order does not matter, because the state is looked up by name, but each layoutName must also
// be a name in the palette layout table: both loops dereference the result of paletteState without
// a null test. Key names cannot be built from a common prefix. Selection, for example, mixes
// "selectionToolPanelVisible" with "selectionPanelWindowOrder", and changing one letter of a key
// makes the values already stored under it unreadable.
constexpr FlatPaletteKeys kFlatPaletteKeys[] = {
    {"Typography", nullptr, "TypographyVisible", "TypographyTopLeft", nullptr, "TypographyWindowOrder", nullptr, false},
    {"Font", nullptr, "FontPanelVisible", "FontPanelTopLeft", nullptr, "fontPanelWindowOrder", nullptr, false},
    {"ColorPicker", nullptr, "ColorPanelVisible", "ColorPanelTopLeft", nullptr, "colorPanelWindowOrder", "colorPanelTabViewIndex", false},
    {"PageLayout", nullptr, "PagesPanelVisible", "PagesPanelTopLeft", "PagesPanelHeight", "PagesPanelWindowOrder", nullptr, false},
    {"Morph", nullptr, "morphPanelVisible", "morphPanelTopLeft", nullptr, "morphPanelWindowOrder", nullptr, false},
    {"Tab", "tabPanelForm", "tabPanelVisible", "tabPanelTopLeft", "tabPanelHeight", "tabPanelWindowOrder", nullptr, false},
    {"Paragraph", "paragraphPanelForm", "paragraphPanelVisible", "paragraphPanelTopLeft", "paragraphPanelHeight",
     "paragraphPanelWindowOrder", nullptr, false},
    {"Grid", nullptr, "gridPanelVisible", "gridPanelTopLeft", "gridPanelHeight", "gridPanelWindowOrder",
     "gridPanelTabViewIndex", false},
    {"GInspector", nullptr, "gInspectorPanelVisible", "gInspectorPanelTopLeft", "gInspectorHPaneleight",
     "gInspectorPanelWindowOrder", nullptr, false},
    {"Ruler", nullptr, "rulerPanelVisible", "rulerPanelTopLeft", "rulerPanelHeight", "rulerPanelWindowOrder", nullptr, false},
    {"MatchTrait", nullptr, "matchTraitPanelVisible", "matchTraitPanelTopLeft", "matchTraitPanelHeight",
     "matchTraitPanelWindowOrder", nullptr, false},
    {"Connector", nullptr, "connectorsPanelVisible", "connectorsPanelTopLeft", "connectorsPanelHeight",
     "connectorPanelWindowOrder", nullptr, false},
    {"Scale", nullptr, "scalePanelVisible", "scalePanelTopLeft", "scalePanelHeight", "scalePanelWindowOrder", nullptr, true},
    {"FineScale", nullptr, "fineScalePanelVisible", "fineScalePanelTopLeft", "fineScalePanelHeight",
     "fineScalePanelWindowOrder", nullptr, true},
    {"ColorAndStyle", "stylePanelForm", "stylePanelVisible", "stylePanelTopLeft", "stylePanelHeight",
     "stylePanelWindowOrder", nullptr, false},
    {"FreeTransform", "freeTransformPanelForm", "freeTransformPanelVisible", "freeTransformPanelTopLeft",
     "freeTransformPanelHeight", "freeTransformPanelWindowOrder", nullptr, false},
    {"Pattern", nullptr, "patternPanelVisible", "patternPanelTopLeft", "patternPanelHeight", "patternPanelWindowOrder",
     nullptr, false},
    {"Brush", nullptr, "brushPanelVisible", "brushPanelTopLeft", "brushPanelHeight", "brushPanelWindowOrder", nullptr, false},
    {"Hatch", nullptr, "hatchPanelVisible", "hatchPanelTopLeft", "hatchPanelHeight", "hatchPanelWindowOrder",
     "hatchPanelTabViewIndex", false},
    {"GradientFill", "gradientFillPanelForm", "gradientFillPanelVisible", "gradientFillPanelTopLeft",
     "gradientFillPanelHeight", "gradientFillPanelWindowOrder", "gradientFillPanelTabViewIndex", false},
    {"Walls", "wallsPanelForm", "wallsPanelVisible", "wallsPanelTopLeft", "wallsPanelHeight", "wallsPanelWindowOrder",
     "wallsPanelTabView", false},
    {"Dashes", "dashesPanelForm", "dashesPanelVisible", "dashesPanelTopLeft", "dashesPanelHeight",
     "dashesPanelWindowOrder", nullptr, false},
    {"CrossOver", "crossOverPanelForm", "crossOverPanelVisible", "crossOverPanelTopLeft", "crossOverPanelHeight",
     "crossOverPanelWindowOrder", nullptr, false},
    {"Transfer", "transferPanelForm", "transferPanelVisible", "transferPanelTopLeft", "transferPanelHeight",
     "transferPanelWindowOrder", "transferTabview", false},
    {"Arrow", "arrowPanelForm", "arrowPanelVisible", "arrowPanelTopLeft", "arrowPanelHeight", "qrrowPanelWindowOrder",
     "arrowPanelTabView", false},
    {"GridRef", "gridRefPanelForm", "gridRefPanelVisible", "gridRefPanelTopLeft", "gridRefPanelHeight",
     "gridRefPanelWindowOrder", nullptr, false},
    {"Annotation", nullptr, "annotatePanelVisible", "annotatePanelTopLeft", "annotatePanelHeight",
     "annotatePanelWindowOrder", nullptr, false},
    {"Dimension", nullptr, "dimensionPanelVisible", "dimensionPanelTopLeft", "dimensionPanelHeight",
     "dimensionPanelWindowOrder", "dimensionPanelTabView", false},
    {"Selection", nullptr, "selectionToolPanelVisible", "selectionToolPanelTopLeft", nullptr,
     "selectionPanelWindowOrder", nullptr, true},
    {"ToolsMain", nullptr, "toolsPanelVisible", "toolsPanelTopLeft", nullptr, "toolPanelWindowOrder", nullptr, false},
    {"Zoom", nullptr, "zoomPanelVisible", "zoomPanelTopLeft", nullptr, "zoomPanelWindowOrder", nullptr, false},
    {"Arrange", nullptr, "arrangePanelVisible", "arrangePanelTopLeft", nullptr, "arrangePanelWindowOrder",
     "arrangePanelTabIndex", false},
    {"Spell", nullptr, "spellingPanelVisible", "spellingPanelTopLeft", nullptr, nullptr, nullptr, false},
    {"PageSetup", nullptr, "printInfoPanelVisible", "printInfoPanelTopLeft", "printInfoPanelHeight",
     "printInfoPanelWindowOrder", nullptr, false},
    {"Shadow", "shadowPanelForm", "shadowPanelVisible", "shadowPanelTopLeft", "shadowPanelHeight",
     "shadowPanelWindowOrder", "shadowPanelTabView", false},
    {"Tablet", nullptr, "tabletPanelVisible", "tabletPanelTopLeft", "tabletPanelHeight", "tabletPanelWindowOrder",
     nullptr, false},
    {"ToolsCharting", nullptr, "chartPanelVisible", "chartPanelTopLeft", nullptr, "chartPanelWindowOrder", nullptr, false},
    {"ToolsMath", nullptr, "mathPanelVisible", "mathPanelTopLeft", nullptr, "mathPanelWindowOrder", nullptr, false},
    {"ToolsStellate", nullptr, "stellatePanelVisible", "stellatePanelTopLeft", nullptr, "stellatePanelWindowOrder",
     nullptr, false},
    {"Blend", nullptr, "blendPanelVisible", "blendPanelTopLeft", "blendPanelHeight", "blendsPanelWindowOrder", nullptr,
     false},
    {"ToolsTechnical", nullptr, "techPanelVisible", "techPanelTopLeft", nullptr, "techPanelWindowOrder", nullptr, false},
};

// These keys belong to one palette each, so they stay out of the table. The writer and the reader
// each choose them by layoutName in matching branches, and a new key of this sort needs a branch
// in both.
constexpr char kFlatMatchTraitWidthKey[] = "matchTraitPanelWidth";
constexpr char kFlatFontPanelSizeKey[] = "FontPanelSize";
constexpr char kFlatMorphDisclosuresKey[] = "morphPanelDisclosures";
constexpr char kFlatTransferInspectingKey[] = "transferInspecting";
constexpr char kFlatStellateSidesKey[] = "stellatePanelSides";

QString flatKey(const char *key) { return QString::fromLatin1(key); }

// Compares the characters, not the pointers, so a literal at the call site matches the table's own
// copy of the name.
bool flatNameIs(const FlatPaletteKeys &keys, const char *name) { return qstrcmp(keys.layoutName, name) == 0; }

// The font and colour panels' places are worth keeping only while they are shown.
bool flatTopLeftOnlyWhenVisible(const FlatPaletteKeys &keys)
{
    // For these two palettes the writer leaves the top-left key out while the palette is hidden. A
    // later read then finds no key and leaves the record's place as it was.
    return flatNameIs(keys, "Font") || flatNameIs(keys, "ColorPicker");
}

// The integer at the start of the text, as a stored number has always been read: white space
// skipped, a sign, the digits up to the first other character; 0 when there are none. Values
// beyond the range saturate.
std::int64_t flatIntegerValue(const PlistValue &value)
{
    // Numbers and booleans are answered directly and only text goes on to the parser below. Other
    // types, such as a dictionary or an array, count as 0.
    switch (value.type()) {
    case PlistValue::Type::Integer:
        return value.toInteger();
    case PlistValue::Type::Real: {
        const double real = value.toReal();
        // Only NaN differs from itself. It has no integer value, so it becomes 0.
        if (!(real == real))
            return 0;
        // Converting a double outside the target's range to an integer is undefined in C++, so
        // large values are cut off before the cast. The bound lies a little under the true maximum
        // of about 9.223e18, so a real of 9.21e18 already gives the maximum. In between, the cast
        // drops the fraction: 3.9 gives 3 and -3.9 gives -3.
        if (real >= 9.2e18)
            return std::numeric_limits<std::int64_t>::max();
        if (real <= -9.2e18)
            return std::numeric_limits<std::int64_t>::min();
        return std::int64_t(real);
    }
    case PlistValue::Type::Boolean:
        return value.toBoolean() ? 1 : 0;
    case PlistValue::Type::String:
        break;
    default:
        return 0;
    }
    const QString text = value.toString();
    qsizetype i = 0;
    // Leading white space is passed over, then at most one sign is taken. "  -12 pt" gives -12,
    // "+7" gives 7, and "pt 12" gives 0 because no digit follows the white space.
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    std::uint64_t magnitude = 0;
    // The negative side reaches one further than the positive: 2^63 is a valid magnitude for a
    // negative number, while a positive one ends at 2^63 - 1.
    const std::uint64_t limit = negative ? std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1
                                         : std::uint64_t(std::numeric_limits<std::int64_t>::max());
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        magnitude = magnitude * 10 + std::uint64_t(text.at(i).unicode() - u'0');
        if (magnitude >= limit) {
            magnitude = limit;
            // Skip the remaining digits: the value has saturated.
            while (i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9')
                ++i;
            break;
        }
    }
    // A magnitude of 2^63 does not fit in a positive int64, so it cannot be cast first and negated
    // afterwards. It is returned as the minimum directly.
    if (negative)
        return magnitude == limit ? std::numeric_limits<std::int64_t>::min() : -std::int64_t(magnitude);
    return std::int64_t(magnitude);
}

std::int32_t flatInt32Value(const PlistValue &value)
{
    // Clamps rather than truncating the high bits, which could turn a large number into an
    // unrelated one: 3000000000 becomes 2147483647, not a negative value.
    const std::int64_t number = flatIntegerValue(value);
    return std::int32_t(std::clamp<std::int64_t>(number, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

double flatRealValue(const PlistValue &value)
{
    // Infinity and NaN become 0, so a stored height or width cannot put a non-finite number into
    // the window state. The writer then leaves a height or width of 0 out again.
    const double number = plistDoubleValue(value);
    return std::isfinite(number) ? number : 0;
}

// Flags are stored as text, not as plist booleans. readPaletteKeys shows a palette only for the
// exact text "YES", so the two must change together.
PlistValue flatFlag(bool flag) { return PlistValue::string(flag ? QStringLiteral("YES") : QStringLiteral("NO")); }

// Whole numbers are stored as decimal text, which flatIntegerValue parses when they are read back.
PlistValue flatDecimal(std::int64_t number) { return PlistValue::string(QString::number(number)); }

// Fixed notation with six decimals: 460 is stored as "460.000000", and anything finer than a
// millionth is rounded away.
PlistValue flatReal(double number) { return PlistValue::string(QString::asprintf("%f", number)); }

} // namespace

// The stored form of a palette-state number (decimal text or a number) and of a boolean.
std::int64_t panelStatesIntegerValue(const PlistValue &value) { return flatIntegerValue(value); }

// Updates the given dictionary in place instead of building a new one. Keys that belong to no
// palette here are left alone, so the caller can pass a dictionary that already holds other
// entries. Only keys that may be left out need removing first; the others are overwritten on each
// pass.
void CLVPanelStates::writePaletteKeys(PlistDictionary &states) const
{
    for (const FlatPaletteKeys &keys : kFlatPaletteKeys) {
        // The dereference relies on the name being in the layout table and on paletteStates_
        // having been filled, which the constructor does.
        const PaletteWindowState &state = *paletteState(QLatin1String(keys.layoutName));
        // Keys written only under a condition must not outlive a loaded value that no longer
        // meets it.
        for (const char *conditional : {keys.height, keys.order, keys.topLeft})
            if (conditional)
                states.remove(flatKey(conditional));
        states.insert(flatKey(keys.visible), flatFlag(state.visible));
        // The top-left key was removed above, so a hidden Font or ColorPicker ends up without one,
        // even if the dictionary came in with it.
        if (!flatTopLeftOnlyWhenVisible(keys) || state.visible)
            states.insert(flatKey(keys.topLeft), plistFromPoint(state.topLeft, ArchiveWriting{}));
        // A height of 0 is expressed by having no key. On reading, a missing key leaves the
        // record's height as it is; it does not set it to 0.
        if (keys.height && state.height != 0)
            states.insert(flatKey(keys.height), flatReal(state.height));
        // A hidden palette normally has no stored order. Scale, FineScale and Selection set
        // orderAlways, so theirs is written whether they are shown or not.
        if (keys.order && (state.visible || keys.orderAlways))
            states.insert(flatKey(keys.order), flatDecimal(state.order));
        // 9799 is the only form written as "Mini"; every other value is written as "Normal" and
        // comes back as 9798.
        if (keys.form)
            states.insert(flatKey(keys.form), PlistValue::string(state.form == 9799 ? QStringLiteral("Mini")
                                                                                    : QStringLiteral("Normal")));
        if (keys.tab)
            states.insert(flatKey(keys.tab), flatDecimal(state.tab));
        if (flatNameIs(keys, "MatchTrait")) {
            // The width follows the same rule as the height: remove first, then write only if it
            // is not 0, so that an old width does not stay behind.
            states.remove(flatKey(kFlatMatchTraitWidthKey));
            if (state.width != 0)
                states.insert(flatKey(kFlatMatchTraitWidthKey), flatReal(state.width));
        } else if (flatNameIs(keys, "Font")) {
            states.remove(flatKey(kFlatFontPanelSizeKey));
            // The font panel's size is kept only while it is shown and only if both sides exceed
            // 5. A size of 300 by 5 is not stored, and the earlier removal means that no older
            // size remains in its place.
            if (state.visible && state.size.width > 5 && state.size.height > 5)
                states.insert(flatKey(kFlatFontPanelSizeKey), plistFromSize(state.size, ArchiveWriting{}));
        } else if (flatNameIs(keys, "Morph")) {
            states.insert(flatKey(kFlatMorphDisclosuresKey), flatDecimal(state.disclosures));
        } else if (flatNameIs(keys, "Transfer")) {
            // The text goes out as it stands. Limiting it to the known modes happens in
            // readPaletteKeys.
            states.insert(flatKey(kFlatTransferInspectingKey), PlistValue::string(state.inspecting));
        } else if (flatNameIs(keys, "ToolsStellate")) {
            // Unlike the other numbers here, the sides are stored as a plist integer and not as
            // text. The reader accepts both, since flatInt32Value handles either type.
            states.insert(flatKey(kFlatStellateSidesKey), PlistValue::integer(state.sides));
        }
    }
}

// Applies the stored keys on top of the current state. A missing key changes nothing, so defaults
// or values from an earlier load stay in place for it. Reading a partial dictionary is therefore
// allowed, but it does not reset a palette.
void CLVPanelStates::readPaletteKeys(const PlistDictionary &states)
{
    const auto present = [&states](const char *key) -> const PlistValue * {
        // A null key marks a field that this palette does not store. Treating it like a missing
        // value lets the loop below ask for optional keys without testing each one first.
        if (!key)
            return nullptr;
        const PlistValue &value = states.value(flatKey(key));
        return value.isNone() ? nullptr : &value;
    };
    for (const FlatPaletteKeys &keys : kFlatPaletteKeys) {
        PaletteWindowState &state = *paletteState(QLatin1String(keys.layoutName));
        // If the key is there, only the text "YES" shows the palette. "NO", "yes" and values that
        // are not text all hide it.
        if (const PlistValue *visible = present(keys.visible))
            state.visible = visible->isString() && visible->toString() == u"YES";
        // A place that is not a dictionary is damage, not a place: the record keeps its own.
        if (const PlistValue *point = present(keys.topLeft); point && point->isDictionary())
            state.topLeft = pointFromPlist(point->toDictionary());
        if (const PlistValue *height = present(keys.height))
            state.height = flatRealValue(*height);
        // The order is taken as stored, within 32 bits, whether or not the palette is visible. No
        // key is written for most hidden palettes, and those keep the order already in the record.
        if (const PlistValue *order = present(keys.order))
            state.order = flatInt32Value(*order);
        // Only the text "Mini" selects 9799. Any other value present, text or not, gives 9798.
        if (const PlistValue *form = present(keys.form))
            state.form = form->isString() && form->toString() == u"Mini" ? 9799 : 9798;
        if (const PlistValue *tab = present(keys.tab))
            state.tab = flatInt32Value(*tab);
        if (flatNameIs(keys, "MatchTrait")) {
            if (const PlistValue *width = present(kFlatMatchTraitWidthKey))
                state.width = flatRealValue(*width);
        } else if (flatNameIs(keys, "Font")) {
            // As with the place, a size that is not a dictionary is ignored and the record keeps
            // its own.
            if (const PlistValue *size = present(kFlatFontPanelSizeKey); size && size->isDictionary())
                state.size = sizeFromPlist(size->toDictionary());
        } else if (flatNameIs(keys, "Morph")) {
            if (const PlistValue *disclosures = present(kFlatMorphDisclosuresKey))
                state.disclosures = flatInt32Value(*disclosures);
        } else if (flatNameIs(keys, "Transfer")) {
            // Any text but the names of the other two modes is the automatic mode.
            if (const PlistValue *inspecting = present(kFlatTransferInspectingKey)) {
                // A value that is not text becomes an empty string here, matches neither name and
                // so falls to "Automatic".
                const QString name = inspecting->isString() ? inspecting->toString() : QString();
                state.inspecting = name == u"Libraries" || name == u"Drawings" ? name : QStringLiteral("Automatic");
            }
        } else if (flatNameIs(keys, "ToolsStellate")) {
            if (const PlistValue *sides = present(kFlatStellateSidesKey))
                state.sides = flatInt32Value(*sides);
        }
    }
}

} // namespace velloran
