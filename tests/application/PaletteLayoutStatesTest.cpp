// The palette states' layout form: the nested dictionary of layout files and of the hide-palettes
// command.
#include "model/document/CLVPanelStates.h"

#include "foundation/GeometryDictionaries.h"

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// Returns a reference and not a copy, so callers keep the layout in a named variable for as long
// as they read the entry.
const PlistDictionary &layoutPaletteEntry(const PlistDictionary &layout, const char *name)
{
    return layout.value(QString::fromLatin1(name)).toDictionary();
}

// Builds one palette's entry from key and value pairs, so that a test can hand in values of the
// wrong kind on purpose.
PlistDictionary layoutEntryOf(std::initializer_list<std::pair<const char *, PlistValue>> values)
{
    PlistDictionary entry;
    for (const auto &[key, value] : values)
        entry.insert(QLatin1String(key), value);
    return entry;
}

// Layout entries hold flags, numbers and form names as text, for example "YES" and "90".
PlistValue layoutTextValue(const char *text) { return PlistValue::string(QLatin1String(text)); }

} // namespace

TEST(PaletteLayoutStates, aFreshRecordWritesEveryPaletteWithOnlyTheMainToolsShownAndNoSharedLists)
{
    // The states object is a temporary, so the layout is kept as a value that outlives it.
    const PlistDictionary layout = CLVPanelStates().propertyListPalettesLayout();
    EXPECT_EQ(layout.count(), 41);
    EXPECT_FALSE(layout.contains(u"PanelControlSets"));
    EXPECT_FALSE(layout.contains(u"FineScales"));
    const PlistDictionary &tools = layoutPaletteEntry(layout, "ToolsMain");
    EXPECT_EQ(tools.value(u"Visible").toString(), u"YES");
    EXPECT_EQ(tools.value(u"Order").toString(), u"-1");
    // A size the palette does not hold is left out rather than written as 0; MatchTrait below does
    // have sizes and writes them.
    EXPECT_FALSE(tools.contains(u"Height"));
    const PlistDictionary &match = layoutPaletteEntry(layout, "MatchTrait");
    EXPECT_DOUBLE_EQ(plistDoubleValue(match.value(u"Height")), 460);
    EXPECT_DOUBLE_EQ(plistDoubleValue(match.value(u"Width")), 320);
    // A hidden palette has no order, except the three written always.
    EXPECT_FALSE(layoutPaletteEntry(layout, "Shadow").contains(u"Order"));
    // Scale and Selection are hidden here, yet they write -1, the order that stands for none.
    EXPECT_EQ(layoutPaletteEntry(layout, "Scale").value(u"Order").toString(), u"-1");
    EXPECT_EQ(layoutPaletteEntry(layout, "Selection").value(u"Order").toString(), u"-1");
    // Forms by name; the free-transform palette under the style palette's key name.
    EXPECT_EQ(layoutPaletteEntry(layout, "Shadow").value(u"shadowPanelForm").toString(), u"Normal");
    EXPECT_EQ(layoutPaletteEntry(layout, "FreeTransform").value(u"stylePanelForm").toString(), u"Normal");
    EXPECT_EQ(layoutPaletteEntry(layout, "Transfer").value(u"transferInspecting").toString(), u"Automatic");
    // An exception to the text form: the number of sides is stored as an integer, and the
    // comparison checks the kind as well as the value.
    EXPECT_EQ(layoutPaletteEntry(layout, "ToolsStellate").value(u"NumberOfSides"), PlistValue::integer(5));
    const PlistDictionary &spell = layoutPaletteEntry(layout, "Spell");
    EXPECT_EQ(spell.count(), 2);
}

TEST(PaletteLayoutStates, aCapturedStateReadsBackWholeAndAHiddenPalettesOrderIsIgnored)
{
    CLVPanelStates written;
    // Refers into the record itself, so the assignments below change what is written out.
    CLVPanelStates::PaletteWindowState &shadow = *written.paletteState(u"Shadow");
    shadow.visible = true;
    shadow.topLeft = {120, 80};
    shadow.height = 150;
    shadow.order = 2;
    // Held as a number but written by name; the next test shows that "Mini" reads back as this
    // number.
    shadow.form = 9799;
    shadow.tab = 1;
    written.paletteState(u"Dashes")->order = 3; // hidden: not written
    PlistDictionary scale;
    scale.insert(QStringLiteral("Units"), layoutTextValue("mm"));
    written.panelFineScales().insert(QStringLiteral("Shadow"), scale);

    CLVPanelStates read;
    // Reads into a fresh record, so each value checked below must have travelled through the
    // layout.
    read.loadPropertyListPalettesLayout(written.propertyListPalettesLayout());
    const CLVPanelStates::PaletteWindowState &back = *read.paletteState(u"Shadow");
    EXPECT_TRUE(back.visible);
    EXPECT_EQ(back.topLeft, (Point{120, 80}));
    EXPECT_DOUBLE_EQ(back.height, 150);
    EXPECT_EQ(back.order, 2);
    EXPECT_EQ(back.form, 9799);
    EXPECT_EQ(back.tab, 1);
    // The order 3 was dropped on writing because the palette is hidden, so the default of -1
    // remains.
    EXPECT_EQ(read.paletteState(u"Dashes")->order, -1);
    EXPECT_EQ(read.panelFineScales(), written.panelFineScales());

    // A file that names an order for a hidden palette is not believed.
    PlistDictionary file;
    // Here the order is in the file itself, so this checks the reading side, where the check above
    // covered the writing side.
    file.insert(QStringLiteral("Hatch"), layoutEntryOf({{"Visible", layoutTextValue("NO")}, {"Order", layoutTextValue("0")}}));
    read.loadPropertyListPalettesLayout(file);
    EXPECT_EQ(read.paletteState(u"Hatch")->order, -1);
}

TEST(PaletteLayoutStates, valuesOfTheWrongKindAreIgnoredAndUnknownKeysSurviveASave)
{
    PlistDictionary layout;
    layout.insert(QStringLiteral("Arrow"),
                  layoutEntryOf({{"Visible", PlistValue::boolean(true)}, // not text: ignored
                                 {"TopLeft", layoutTextValue("10 20")},  // not a point: ignored
                                 {"Height", PlistValue(PlistDictionary())},
                                 {"arrowPanelForm", layoutTextValue("Mini")},
                                 {"ArrowFutureKey", layoutTextValue("kept")}}));
    layout.insert(QStringLiteral("Blend"), layoutEntryOf({{"Visible", layoutTextValue("YES")}, {"Height", layoutTextValue("90")}}));
    CLVPanelStates states;
    // Taken before loading, because the test has to show that the unreadable point left the
    // default position untouched.
    const Point origin = states.paletteState(u"Arrow")->topLeft;
    states.loadPropertyListPalettesLayout(layout);
    const CLVPanelStates::PaletteWindowState &arrow = *states.paletteState(u"Arrow");
    // Visibility must be the text "YES"; the boolean true is skipped and the palette keeps its
    // hidden default.
    EXPECT_FALSE(arrow.visible);
    EXPECT_EQ(arrow.topLeft, origin);
    EXPECT_DOUBLE_EQ(arrow.height, 0);
    // The bad values beside it do not spoil the entry: the valid form name is still read.
    EXPECT_EQ(arrow.form, 9799);

    // The entry is written back with its unknown key, and a height no longer held goes away.
    states.paletteState(u"Blend")->height = 0;
    const PlistDictionary saved = states.propertyListPalettesLayout();
    EXPECT_EQ(layoutPaletteEntry(saved, "Arrow").value(u"ArrowFutureKey").toString(), u"kept");
    EXPECT_FALSE(layoutPaletteEntry(saved, "Blend").contains(u"Height"));
    // An unknown name gives a null pointer, so the result may be dereferenced without a check just
    // for names known to exist.
    EXPECT_EQ(states.paletteState(u"Unknown"), nullptr);
}

TEST(PaletteLayoutStates, theAllHiddenLayoutHidesEveryNamedPalette)
{
    const PlistDictionary &hidden = CLVPanelStates::dictionaryWithPalettesHidden();
    // Fewer than the 41 entries of a full layout: some of those entries are not part of the hide
    // command.
    EXPECT_EQ(hidden.count(), 37);
    for (const auto &[name, entry] : hidden) {
        SCOPED_TRACE(name.toStdString());
        // Every name must be one the states know, or the entry would hide nothing.
        EXPECT_NE(CLVPanelStates::paletteLayoutEntry(name), nullptr);
        EXPECT_EQ(entry.toDictionary().value(u"Visible").toString(), u"NO");
        // With "Visible" as its one key, loading an entry leaves position, size and form alone.
        EXPECT_EQ(entry.toDictionary().count(), 1);
    }
    // The addresses are compared: the dictionary is shared between calls, not built anew, so the
    // reference stays usable.
    EXPECT_EQ(&hidden, &CLVPanelStates::dictionaryWithPalettesHidden());
    CLVPanelStates states;
    states.loadPropertyListPalettesLayout(hidden);
    // The main tools are the palette that a fresh record shows, so this is where hiding makes a
    // visible difference.
    EXPECT_FALSE(states.paletteState(u"ToolsMain")->visible);
}
