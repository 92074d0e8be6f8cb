// The stored palette states: one flat dictionary with every palette's keys, the interface
// options by name, and the values earlier builds wrote.
#include "model/document/CLVPanelStates.h"

#include "foundation/GeometryDictionaries.h"

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// Most of the record is stored as text, numbers and flags included: a window order is "-1" and a
// flag is "YES" or "NO". An expectation of an integer or boolean object would therefore not equal
// the stored value, except under the few keys checked as integers below.
PlistValue storedText(const char *text) { return PlistValue::string(QString::fromLatin1(text)); }

// Builds the point with the same helper and default settings for stored input and for expected
// output, so the tests compare whole point dictionaries without depending on their inner keys.
PlistDictionary storedPoint(double x, double y) { return plistFromPoint({x, y}, ArchiveWriting{}); }

// Loads into a newly constructed record, so whatever the stored dictionary leaves out, or holds in
// a form that cannot be read, shows up as the factory value.
CLVPanelStates recordFrom(const PlistDictionary &stored)
{
    CLVPanelStates states;
    states.loadPropertyListRepresentation(stored);
    return states;
}

} // namespace

TEST(PanelStatesPropertyList, aFreshRecordWritesTheFactoryKeys)
{
    const PlistDictionary fresh = CLVPanelStates().propertyListRepresentation();
    // These keys are written only when there is something to say: empty lists, unset places and
    // zero heights leave no key at all. The style palette is hidden in a fresh record, so its
    // window order is missing too.
    for (const char *absent : {"PanelControlSets", "PanelDividerSlots", "FineScales", "ColorListPath",
                               "LibButtonsIconPath", "RigidGroups", "PaletteLayoutInformation", "stylePanelHeight",
                               "stylePanelWindowOrder", "FontPanelTopLeft", "ColorPanelTopLeft", "FontPanelSize"}) {
        SCOPED_TRACE(absent);
        EXPECT_FALSE(fresh.contains(QString::fromLatin1(absent)));
    }
    // The texts are compared exactly, so the number format counts: heights and widths carry six
    // decimals, while orders, tabs and counters are plain integers.
    const std::pair<const char *, const char *> texts[] = {
        {"GroupEdit", "Fixed"},           {"MoveImage", "Live Graphic"},      {"PositionNewDrawings", "Top Left"},
        {"NewDrawings", "Default"},       {"PerformAtDoubleClick", "Text"},   {"PreferCenteredText", "YES"},
        {"toolsPanelVisible", "YES"},     {"toolPanelWindowOrder", "-1"},     {"scalePanelWindowOrder", "-1"},
        {"fineScalePanelWindowOrder", "-1"}, {"selectionPanelWindowOrder", "-1"}, {"stylePanelVisible", "NO"},
        {"stylePanelForm", "Normal"},     {"matchTraitPanelHeight", "460.000000"},
        {"matchTraitPanelWidth", "320.000000"}, {"transferInspecting", "Automatic"}, {"arrangePanelTabIndex", "0"},
        {"NLaunches", "0"},               {"NextGraphicID", "0"},             {"OpaqueCopy", "NO"},
        {"SnapVertices", "NO"},           {"SnapGuidelines", "NO"},           {"SoftSnap", "NO"},
        {"SnapDrawing", "NO"},
    };
    for (const auto &[key, text] : texts) {
        SCOPED_TRACE(key);
        EXPECT_EQ(fresh.value(QString::fromLatin1(key)), storedText(text));
    }
    // An empty ReferenceGraphics is still written, as an empty array, unlike the lists checked for
    // absence above. The sides are one of the values held as an integer object and not as text.
    EXPECT_EQ(fresh.value(u"ReferenceGraphics"), PlistValue(PlistArray()));
    EXPECT_EQ(fresh.value(u"stellatePanelSides"), PlistValue::integer(5));
    EXPECT_TRUE(fresh.value(u"gInspectorPanelTopLeft").isDictionary());
    EXPECT_TRUE(fresh.value(u"spellingPanelTopLeft").isDictionary());
    // "Default" by the first of its two codes: the one the name reads back as.
    EXPECT_EQ(CLVPanelStates().newDrawings(), 0);
}

// Fills every palette and the conditional lists, writes the record, loads the result and writes it
// again. The final comparison is between the two dictionaries, so the spot checks before it are
// what show that the values set here reach the first one.
TEST(PanelStatesPropertyList, aFullRecordReadsBackAsItself)
{
    CLVPanelStates full;
    for (const CLVPanelStates::PaletteLayoutEntry &entry : CLVPanelStates::paletteLayoutEntries()) {
        CLVPanelStates::PaletteWindowState &state = *full.paletteState(QLatin1String(entry.name));
        // The entry's index, taken as its distance from the start of the table; this needs the
        // loop variable to be a reference into the table itself. It gives each palette its own
        // place, height, width and order, so values stored under another palette's key would not
        // go unnoticed.
        const auto n = double(&entry - CLVPanelStates::paletteLayoutEntries().data());
        state.visible = true;
        state.topLeft = {10 + n, 700 - n};
        state.height = 100 + n;
        state.width = 200 + n;
        state.order = std::int32_t(n);
        state.form = 9799;
        state.tab = 1;
        state.disclosures = 3;
        state.size = {300, 240};
        state.sides = 7;
        state.inspecting = QStringLiteral("Drawings");
    }
    // The content is of no importance, but it must not be empty: empty control sets, divider slots
    // and fine scales leave out their keys and would not be tested by the round trip.
    PlistDictionary set;
    set.insert(QStringLiteral("PanelName"), storedText("Shadow"));
    full.panelControlSets().append(set);
    full.panelDividerSlots().append(set);
    full.panelFineScales().insert(QStringLiteral("Shadow"), set);
    full.setLibButtonsIconPath(QStringLiteral("/icons/a.png"));
    full.setGroupEdit(822);
    const PlistDictionary written = full.propertyListRepresentation();
    // The palette at index 13 was given the height 100 + 13. Moving entries within the layout
    // table changes the index and with it this expected number.
    EXPECT_EQ(written.value(u"gInspectorHPaneleight"), storedText("113.000000"));
    // Parts of a size are written without padding decimals, so the width is "300" here, where a
    // palette height of the same value would be "300.000000".
    EXPECT_EQ(written.value(u"FontPanelSize").toDictionary().value(u"W"), storedText("300"));
    EXPECT_EQ(written.value(u"GroupEdit"), storedText("Solid"));

    const PlistDictionary again = recordFrom(written).propertyListRepresentation();
    EXPECT_EQ(again, written);
}

// Each row puts one stored value under one key, loads the record and checks what is written back.
// Decoding is thus seen through the writer, and a value that cannot be read shows as the text of
// its fallback.
TEST(PanelStatesPropertyList, storedValuesDecodeAsTheEncodingsSay)
{
    struct Row {
        const char *name;
        const char *key;
        PlistValue stored;
        // What the record writes back under the key.
        PlistValue written;
    };
    // An expected PlistValue() means that the key is absent from the written record. Flags are
    // true only for the exact text "YES", so both "yes" and a boolean object end as "NO". The
    // count 8589934592 is 2 to the power of 33, which would be lost in a 32-bit integer.
    const Row rows[] = {
        {"a number with trailing text", "stylePanelWindowOrder", storedText(" 12abc"), storedText("12")},
        {"text that is no number reads 0", "shadowPanelTabView", storedText("three"), storedText("0")},
        {"a bad height reads 0 and is not written", "stylePanelHeight", storedText("tall"), PlistValue()},
        {"a lower-case yes is NO", "stylePanelVisible", storedText("yes"), storedText("NO")},
        {"a boolean object is NO", "OpaqueCopy", PlistValue::boolean(true), storedText("NO")},
        {"an unknown form is Normal", "dashesPanelForm", storedText("Tiny"), storedText("Normal")},
        {"Mini", "dashesPanelForm", storedText("Mini"), storedText("Mini")},
        {"option by name", "MoveImage", storedText("Dashed Rectangle"), storedText("Dashed Rectangle")},
        {"option by an earlier build's code", "MoveImage", storedText("2"), storedText("Dashed Rectangle")},
        {"unknown option name", "MoveImage", storedText("Sparkles"), storedText("Live Graphic")},
        {"Default never reads as 6", "NewDrawings", storedText("Default"), storedText("Default")},
        {"an earlier build's new-drawings 6", "NewDrawings", storedText("6"), storedText("Default")},
        {"unknown position", "PositionNewDrawings", storedText("Middle"), storedText("Top Left")},
        {"double click: only Nothing is nothing", "PerformAtDoubleClick", storedText("Nothing"), storedText("Nothing")},
        {"double click: anything else is text", "PerformAtDoubleClick", storedText("Nada"), storedText("Text")},
        {"transfer mode", "transferInspecting", storedText("Libraries"), storedText("Libraries")},
        {"unknown transfer mode", "transferInspecting", storedText("Both"), storedText("Automatic")},
        {"sides as text", "stellatePanelSides", storedText("9"), PlistValue::integer(9)},
        {"count beyond 32 bits", "NGraphicsCreated", storedText("8589934592"), storedText("8589934592")},
        {"a point that is no dictionary keeps the place", "stylePanelTopLeft", storedText("10 20"),
         PlistValue(CLVPanelStates().propertyListRepresentation().value(u"stylePanelTopLeft"))},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PlistDictionary stored;
        stored.insert(QLatin1String(row.key), row.stored);
        // Orders are written only for shown palettes.
        stored.insert(QStringLiteral("stylePanelVisible"), storedText("YES"));
        // Inserting under an existing key replaces its value, so the YES just stored has
        // overwritten the value under test in the row about this very key. It is put back here;
        // without this the row would test "YES" instead of "yes".
        if (qstrcmp(row.key, "stylePanelVisible") == 0)
            stored.insert(QLatin1String(row.key), row.stored);
        const PlistDictionary written = recordFrom(stored).propertyListRepresentation();
        EXPECT_EQ(written.value(QString::fromLatin1(row.key)), row.written);
    }
}

// Checks two kinds of stored keys: an old group setting that is folded into the current one, and
// keys without a meaning to this record, which must survive loading and saving unchanged so that
// the settings behind them are not lost.
TEST(PanelStatesPropertyList, groupsOfOlderRecordsAndKeysOfOtherPalettesComeBack)
{
    PlistDictionary stored;
    stored.insert(QStringLiteral("GroupEdit"), storedText("Free"));
    // Together the two group keys must read as code 821. That code is written as "Fixed" under
    // GroupEdit alone, so neither the name "Free" nor the RigidGroups key appears in the saved
    // record again.
    stored.insert(QStringLiteral("RigidGroups"), storedText("YES"));
    // Palettes this build has no window for, and a key it does not know.
    stored.insert(QStringLiteral("wallsPanelTopLeft"), storedPoint(321, 123));
    stored.insert(QStringLiteral("wallsPanelTabView"), storedText("2"));
    stored.insert(QStringLiteral("futurePanelVisible"), storedText("YES"));
    // A fresh record does not write this key, but a loaded one has to hand it back.
    stored.insert(QStringLiteral("ColorListPath"), storedText("/lists/a.clr"));
    const CLVPanelStates states = recordFrom(stored);
    EXPECT_EQ(states.groupEdit(), 821);
    const PlistDictionary written = states.propertyListRepresentation();
    EXPECT_FALSE(written.contains(u"RigidGroups"));
    EXPECT_EQ(written.value(u"GroupEdit"), storedText("Fixed"));
    EXPECT_EQ(written.value(u"wallsPanelTopLeft"), PlistValue(storedPoint(321, 123)));
    EXPECT_EQ(written.value(u"wallsPanelTabView"), storedText("2"));
    EXPECT_EQ(written.value(u"futurePanelVisible"), storedText("YES"));
    EXPECT_EQ(written.value(u"ColorListPath"), storedText("/lists/a.clr"));
}

// Loads a record whose palette states sit in one nested dictionary and expects them under the flat
// keys, with the nested key gone after the next save.
TEST(PanelStatesPropertyList, theNestedStatesOfEarlierBuildsBecomeFlatKeys)
{
    CLVPanelStates earlier;
    CLVPanelStates::PaletteWindowState &style = *earlier.paletteState(u"ColorAndStyle");
    style.visible = true;
    style.topLeft = {40, 50};
    style.order = 1;
    PlistDictionary stored;
    // The nested form is produced by the class itself, so this checks that its writer and its
    // reader agree without spelling out the inner layout.
    stored.insert(QStringLiteral("PaletteLayoutInformation"), earlier.propertyListPalettesLayout());
    stored.insert(QStringLiteral("MoveImage"), storedText("3"));
    const PlistDictionary written = recordFrom(stored).propertyListRepresentation();
    EXPECT_FALSE(written.contains(u"PaletteLayoutInformation"));
    EXPECT_EQ(written.value(u"stylePanelVisible"), storedText("YES"));
    EXPECT_EQ(written.value(u"stylePanelTopLeft"), PlistValue(storedPoint(40, 50)));
    // The order is written because the palette was made visible above; for a hidden palette the
    // key would be left out.
    EXPECT_EQ(written.value(u"stylePanelWindowOrder"), storedText("1"));
    EXPECT_EQ(written.value(u"MoveImage"), storedText("Image & Rectangle"));
}

// A loaded record hands back keys it does not know, so it matters that keys it does know are not
// handed back from the loaded dictionary once their condition has gone.
TEST(PanelStatesPropertyList, conditionalKeysOfALoadedRecordGoWhenTheirValuesDo)
{
    PlistDictionary stored;
    stored.insert(QStringLiteral("stylePanelVisible"), storedText("YES"));
    stored.insert(QStringLiteral("stylePanelWindowOrder"), storedText("0"));
    stored.insert(QStringLiteral("stylePanelHeight"), storedText("80"));
    PlistArray sets;
    sets.append(storedText("x"));
    stored.insert(QStringLiteral("PanelControlSets"), sets);
    CLVPanelStates states = recordFrom(stored);
    CLVPanelStates::PaletteWindowState &style = *states.paletteState(u"ColorAndStyle");
    // Each of these three changes removes the condition for one key: a hidden palette has no
    // order, a height of 0 is not written, and an empty list of control sets is left out.
    style.visible = false;
    style.height = 0;
    states.panelControlSets() = PlistArray();
    const PlistDictionary written = states.propertyListRepresentation();
    EXPECT_FALSE(written.contains(u"stylePanelWindowOrder"));
    EXPECT_FALSE(written.contains(u"stylePanelHeight"));
    EXPECT_FALSE(written.contains(u"PanelControlSets"));
}

TEST(PanelStatesPropertyList, optionNamesAndCodes)
{
    // Codes 0 and 6 share the name "Default". Reading the name has to settle on one of them and
    // gives 0, so a stored 6 becomes 0 after a round trip by name.
    EXPECT_EQ(CLVPanelStates::nuDrawingsName(6, false), QStringLiteral("Default"));
    EXPECT_EQ(CLVPanelStates::nuDrawingsFromString(QStringLiteral("Default"), false), 0);
    EXPECT_EQ(CLVPanelStates::nuDrawingsFromString(QStringLiteral("Current"), false), 5);
    EXPECT_EQ(CLVPanelStates::nuDrawingsNameStrings().size(), 6);
    EXPECT_EQ(CLVPanelStates::positionNewDrawingsName(8834, false), QStringLiteral("Bottom Left"));
    // A code without a name gives no value at all, and not an empty string, which lets the writer
    // fall back to the number, as the end of this test shows.
    EXPECT_EQ(CLVPanelStates::positionNewDrawingsName(9000, false), std::nullopt);
    EXPECT_EQ(CLVPanelStates::moveImageName(0, false), QStringLiteral("Full Image"));
    EXPECT_EQ(CLVPanelStates::moveImageNameStrings().size(), 7);
    EXPECT_EQ(CLVPanelStates::performAtDoubleClickNameStrings(),
              (QStringList{QStringLiteral("Nothing"), QStringLiteral("Text")}));
    // A code without a name keeps its number in the stored record.
    PlistDictionary stored;
    // Numeric text is taken as a code even when it has no name, whereas a word that is no option
    // name, such as "Middle" in the table above, falls back to "Top Left".
    stored.insert(QStringLiteral("PositionNewDrawings"), storedText("9000"));
    EXPECT_EQ(recordFrom(stored).propertyListRepresentation().value(u"PositionNewDrawings"), storedText("9000"));
}
