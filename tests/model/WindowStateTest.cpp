// The window-state dictionary: its value class, the states of new drawings on given screens, and
// the document's side (a save with and without a window, a new window, applying a state).
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/FileTypeWriting.h"
#include "model/document/windowstate/DocumentWindowState.h"
#include "model/document/windowstate/NewDrawingWindowState.h"
#include "model/document/windowstate/WindowStateNames.h"
#include "model/layer/LayerSelectModeNames.h"

#include "DocumentTestSupport.h"
#include "WindowStateTestSupport.h"
#include "support/PlistTestValues.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using namespace test;

// Entries are compared in their stored text form, so a test fixes the exact spelling, such as "NO"
// or "100.000000". That an entry is absent is checked with contains() instead.
QString windowStateEntry(const PlistDictionary &state, const char *name) { return state.value(key(name)).toString(); }

Rect storedFrameOf(const PlistDictionary &state) { return rectFromString(windowStateEntry(state, kWindowFrameKey)); }

TEST(WindowStateNames, cursorModesSpecifiersAndEdges)
{
    // Codes on either side of the range 0 to 3 fall back to the name of mode 0, so a damaged code
    // still gives a name that can be stored.
    EXPECT_EQ(nameFromCursorMode(7, false), "Nothing");
    EXPECT_EQ(nameFromCursorMode(-1, true), "Nothing");
    EXPECT_EQ(nameFromCursorMode(2, false), "Ruler Edge");
    EXPECT_EQ(cursorModeFromName("To Ruler", false), 3);
    EXPECT_EQ(cursorModeFromName("Nothing", false), 0);
    // An unknown name reads as 0, the same answer as for "Nothing", so the result alone does not
    // tell the two apart.
    EXPECT_EQ(cursorModeFromName("nothing at all", false), 0);
    EXPECT_EQ(allCursorModeNames().size(), 4);
    EXPECT_EQ(graphicSpecifierFromString("UUID", false), 2);
    EXPECT_EQ(graphicSpecifierFromString("Index", false), 0);
    EXPECT_EQ(graphicSpecifierFromString("Serial", false), 0);
    // The two directions differ: an unknown name falls back to 0, while an unknown code gives an
    // empty name rather than "Index".
    EXPECT_TRUE(graphicSpecifierName(3, false).isEmpty());
}

TEST(DocumentWindowState, defaultStateWritesTheDesignedEntries)
{
    const PlistDictionary state = defaultWindowState(0, 0, 0, 100, {10, 20, 300, 400}).toDictionary();
    EXPECT_EQ(windowStateEntry(state, kGraphicDetailsOpenKey), "NO");
    EXPECT_FALSE(state.contains(key(kGraphicDetailsEdgeKey)));
    EXPECT_EQ(windowStateEntry(state, kLayerOpenKey), "NO");
    EXPECT_EQ(windowStateEntry(state, kZoomPercentKey), "100.000000");
    EXPECT_EQ(windowStateEntry(state, kGraphicSpecifierKey), "Index");
    EXPECT_EQ(windowStateEntry(state, kCursorModeKey), "Nothing");
    EXPECT_EQ(windowStateEntry(state, "LayerSelect"), "Active Only");
    EXPECT_EQ(windowStateEntry(state, kLayerActiveAboveKey), "NO");
    EXPECT_EQ(windowStateEntry(state, kDrawersOnMainViewKey), "YES");
    // The centre is not worked out from the frame: the middle of {10, 20, 300, 400} would be {160,
    // 220}.
    EXPECT_EQ(windowStateEntry(state, kDocCenterKey), "{300, 300}");
    EXPECT_EQ(storedFrameOf(state), Rect(10, 20, 300, 400));

    // The code 2 names "UUID", so the 7 is the one without a name, and the specifier entry is
    // dropped instead of being written empty.
    const PlistDictionary open = defaultWindowState(2, 2, 7, 50, {}).toDictionary();
    EXPECT_EQ(windowStateEntry(open, kGraphicDetailsEdgeKey), "2");
    EXPECT_EQ(windowStateEntry(open, kLayerDrawerEdgeKey), "0");
    EXPECT_FALSE(open.contains(key(kGraphicSpecifierKey)));
}

TEST(DocumentWindowState, readsAndWritesBackWhatItDoesNotKnow)
{
    PlistDictionary stored;
    stored.insert(key(kWindowLocationKey), text("40 85 900 700 0 0 1280 1000"));
    stored.insert(key(kWindowFrameKey), text("{{40, 85}, {900, 700.25}}"));
    // An unknown mode name here, and below a zoom stored as an integer where text is expected:
    // both must leave their fields empty rather than take a default.
    stored.insert(key("LayerSelect"), text("Show Sideways"));
    stored.insert(key(kZoomPercentKey), PlistValue::integer(5));
    stored.insert(key("SomethingLater"), text("kept"));
    stored.insert(key(kOutlineDrawingKey), text("YES"));
    const DocumentWindowState state = DocumentWindowState::fromDictionary(stored);
    EXPECT_FALSE(state.layerSelect);
    EXPECT_FALSE(state.zoomPercent);
    EXPECT_EQ(state.outlineDrawing, true);
    // Comparing the whole dictionary shows that the two entries that could not be read come back
    // as they were, that the unknown key survives and that no default entries are added.
    EXPECT_EQ(state.toDictionary(), stored);
}

TEST(DocumentWindowState, zoomCentreAndFractionRules)
{
    struct Row {
        const char *name;
        const char *zoom;
        const char *centre;
        std::optional<double> zoomTaken;
        std::optional<Point> centreTaken;
    };
    // A zoom of 47999 passes and 48000 does not, nor do 0 and -5. A centre is refused as soon as
    // one coordinate is 0, but negative coordinates are taken. Rows two to four refuse one of the
    // two and take the other, so the two entries are judged separately.
    const Row rows[] = {
        {"zero zoom and a centre on an axis", "0", "{0, 250}", std::nullopt, std::nullopt},
        {"the upper zoom limit", "48000", "{10, 250}", std::nullopt, Point{10, 250}},
        {"just below the limit", "47999", "{10, 0}", 47999.0, std::nullopt},
        {"a negative zoom", "-5", "{-3, -4}", std::nullopt, Point{-3, -4}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PlistDictionary stored;
        stored.insert(key(kZoomPercentKey), text(row.zoom));
        stored.insert(key(kDocCenterKey), text(row.centre));
        CLVDocument document;
        // Start values that no row stores, so a refused entry shows as 123 or {1, 1}. They have to
        // be set before the dictionary is applied.
        document.setZoomPercent(123.0);
        document.setZoomCenter({1, 1});
        document.setZoomAndCenterFromDict(stored);
        EXPECT_EQ(document.zoomPercent(), row.zoomTaken.value_or(123.0));
        EXPECT_EQ(document.zoomCenter(), row.centreTaken.value_or(Point{1, 1}));
    }

    DocumentWindowState state;
    // A fraction of 1.05 is left out of the dictionary, while 1.2 is written, and in the short
    // form, unlike the zoom with its six decimals.
    state.outlineLinewidthFraction = 1.05;
    EXPECT_FALSE(state.toDictionary().contains(key(kOutlineLinewidthFractionKey)));
    state.outlineLinewidthFraction = 1.2;
    EXPECT_EQ(windowStateEntry(state.toDictionary(), kOutlineLinewidthFractionKey), "1.2");
}

TEST(NewDrawingWindowState, screensOfThreeWidths)
{
    struct Row {
        const char *name;
        double width;
        double fullScreenWidth;
        double zoom;
    };
    // The window keeps 4 points free on each side, so the width is the screen's less 8 (1280 gives
    // 1272) and the height of 700 gives 692. The zoom depends on the screen's width.
    const Row rows[] = {{"1280 wide", 1280, 1272, 350}, {"1024 wide", 1024, 1016, 250}, {"800 wide", 800, 792, 175}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FixedWindowPlacement placement;
        placement.screens = {{0, 0, row.width, 700}};
        placement.mode = std::int32_t(NewDrawingsMode::FullScreen);
        const PlistDictionary full = newDrawingWindowState(nullptr, placement);
        EXPECT_EQ(storedFrameOf(full), Rect(4, 4, row.fullScreenWidth, 692));
        EXPECT_EQ(windowStateEntry(full, kZoomPercentKey), windowStateZoomText(row.zoom));
    }

    FixedWindowPlacement oneScreen;
    oneScreen.screens = {{0, 0, 1280, 800}};
    // There is no second screen, so the mode falls back to the only one. The frame leaves 10 free
    // at the left, 30 at the right (10 + 1240 = 1250 of 1280) and 5 above and below.
    oneScreen.mode = std::int32_t(NewDrawingsMode::SecondScreen);
    const PlistDictionary second = newDrawingWindowState(nullptr, oneScreen);
    EXPECT_EQ(storedFrameOf(second), Rect(10, 5, 1240, 790));
    EXPECT_EQ(windowStateEntry(second, kZoomPercentKey), windowStateZoomText(350));
}

TEST(NewDrawingWindowState, cascadeAndOtherPreferences)
{
    FixedWindowPlacement placement;
    placement.screens = {{0, 0, 1280, 1000}};
    // With y upwards, the window's top is at 436 + 550 = 986, 14 below the top of the 1000 high
    // screen.
    EXPECT_EQ(storedFrameOf(newDrawingWindowState(nullptr, placement)), Rect(108, 436, 435, 550));

    CLVDocument front;
    CLVDocument opening;
    placement.open = {{&opening, Rect(0, 0, 10, 10)}, {&front, Rect(900, 100, 400, 400)}};
    // The drawing being opened does not count; the front window is near the right and bottom.
    EXPECT_EQ(storedFrameOf(cascadedWindowState(&opening, placement).toDictionary()), Rect(850, 0, 435, 550));
    placement.open = {{&front, std::nullopt}};
    EXPECT_EQ(storedFrameOf(cascadedWindowState(nullptr, placement).toDictionary()), Rect(50, -500, 435, 550));

    // Cleared so that the fallback to the cascade further down has no window to step away from and
    // gives 108, 436 again.
    placement.open.clear();
    placement.mode = std::int32_t(NewDrawingsMode::Wide);
    const PlistDictionary wide = newDrawingWindowState(nullptr, placement);
    // The top is at 85 + 900 = 985, 15 below the screen's top, and 1280 - (40 + 980) = 260 points
    // stay free at the right.
    EXPECT_EQ(storedFrameOf(wide), Rect(40, 85, 980, 900));
    EXPECT_EQ(windowStateEntry(wide, kGraphicDetailsOpenKey), "YES");

    // In this mode the stored name decides, so "Full Screen" gives that mode's frame, 1280 - 8 by
    // 1000 - 8. Once the stored name is reset, the choice falls back to the cascade.
    placement.mode = std::int32_t(NewDrawingsMode::FromPanelStates);
    placement.stored = QStringLiteral("Full Screen");
    EXPECT_EQ(storedFrameOf(newDrawingWindowState(nullptr, placement)), Rect(4, 4, 1272, 992));
    placement.stored.reset();
    EXPECT_EQ(storedFrameOf(newDrawingWindowState(nullptr, placement)), Rect(108, 436, 435, 550));

    placement.mode = std::int32_t(NewDrawingsMode::Current);
    PlistDictionary current;
    current.insert(key(kWindowFrameKey), text("{{1, 2}, {3, 4}}"));
    placement.current = current;
    // The current state is returned whole: a dictionary holding just a frame gets no default
    // entries added.
    EXPECT_EQ(newDrawingWindowState(nullptr, placement), current);
}

TEST(NewDrawingWindowState, multiLayerSettingsNeedTwoLayers)
{
    PlistDictionary state = defaultWindowState(0, 0, 0, 100, {}).toDictionary();
    const PlistDictionary before = state;
    // One layer must leave the dictionary untouched; the change starts at two.
    setMultiLayerWindowState(state, 1);
    EXPECT_EQ(state, before);
    setMultiLayerWindowState(state, 2);
    EXPECT_EQ(windowStateEntry(state, "LayerSelect"), "Show Others");
    EXPECT_EQ(windowStateEntry(state, kLayerOpenKey), "YES");
    EXPECT_EQ(windowStateEntry(state, "IndependentLayers"), "NO");
    EXPECT_EQ(windowStateEntry(state, "GroupEdit"), "Fixed");
    EXPECT_TRUE(windowStateLayerOpen(state));
    EXPECT_FALSE(windowStateGraphicDetailsOpen(state));
}

// A window controller with a window, its drawers and a frame that the document may set.
class WindowedController : public CountingDocumentController {
public:
    using CountingDocumentController::CountingDocumentController;
    [[nodiscard]] bool hasWindow() const override { return true; }
    [[nodiscard]] QString windowSavedFrameText() const override { return QStringLiteral("10 20 600 500 0 0 1280 1000"); }
    [[nodiscard]] bool showsDocument() const override { return true; }
    [[nodiscard]] Point currentScreenCenter() const override { return {410, 320.5}; }
    [[nodiscard]] std::int64_t layersDrawerEdge() const override { return 2; }
    // Records frames instead of moving anything, so the load test can tell a refused frame from an
    // applied one by the count.
    void setWindowFrame(const Rect &frame) override { framesSet.push_back(frame); }
    std::vector<Rect> framesSet;
};

// Shared by the save, load and choice tests. It has a window location but no kWindowFrameKey
// entry, which matters: the load test adds a frame, and the choice test removes the location.
PlistDictionary storedDrawingWindowState()
{
    PlistDictionary stored;
    stored.insert(key(kWindowLocationKey), text("300 200 700 600 0 0 1920 1080"));
    stored.insert(key(kZoomPercentKey), text("250.000000"));
    stored.insert(key(kDocCenterKey), text("{500, 400}"));
    stored.insert(key(kLayerOpenKey), text("YES"));
    stored.insert(key(kLayerDrawerEdgeKey), text("2"));
    stored.insert(key(kCursorModeKey), text("To Ruler"));
    stored.insert(key(kOutlineDrawingKey), text("YES"));
    stored.insert(key(kOutlineLinewidthFractionKey), text("2.5"));
    stored.insert(key("LayerSelect"), text("Show All"));
    return stored;
}

TEST(DocumentWindowStateSave, withoutAWindowTheStoredStateIsKept)
{
    CLVDocument document;
    document.setStoredDocumentValue(key(kWindowStateKey), storedDrawingWindowState());
    document.setLayerSelect(LayerSelectMode::SelectAll);
    document.setFileURL(QStringLiteral("/tmp/plan.vlr"));
    const PlistDictionary saved = document.documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeJSON)
                                      .value(key(kWindowStateKey))
                                      .toDictionary();
    // Without a window, the layer select mode, the active-above entry and the file name come from
    // the document. The rest must stay as stored: the zoom is still 250 although it was not
    // applied to the document.
    PlistDictionary expected = storedDrawingWindowState();
    expected.insert(key("LayerSelect"), text("Select All"));
    expected.insert(key(kLayerActiveAboveKey), text("NO"));
    expected.insert(key(kDocumentFileNameKey), text("/tmp/plan.vlr"));
    EXPECT_EQ(saved, expected);
}

TEST(DocumentWindowStateSave, withAWindowTheStateDescribesIt)
{
    CLVDocument document;
    FakeViewHost view;
    WindowedController controller(&document, &view);
    controller.layersDrawer = true;
    document.setGraphicController(&controller);
    document.setZoomPercent(150.0);
    document.setCursorMode(1);
    document.setLayersDrawerEdgePreference(9333);
    const PlistDictionary state = document.docWindowConfiguratonDictionary();
    // Locals are destroyed in reverse order, so the controller goes before the document. Detaching
    // it first keeps the document from holding a pointer to a destroyed object.
    document.setGraphicController(nullptr);
    EXPECT_EQ(windowStateEntry(state, kWindowLocationKey), "10 20 600 500 0 0 1280 1000");
    EXPECT_EQ(windowStateEntry(state, kDocCenterKey), "{410, 320.5}");
    EXPECT_EQ(windowStateEntry(state, kZoomPercentKey), "150.000000");
    EXPECT_EQ(windowStateEntry(state, kLayerOpenKey), "YES");
    EXPECT_EQ(windowStateEntry(state, kLayerDrawerEdgeKey), "2");
    EXPECT_EQ(windowStateEntry(state, kGraphicDetailsOpenKey), "NO");
    EXPECT_EQ(windowStateEntry(state, kCursorModeKey), "Full Screen");
    EXPECT_EQ(windowStateEntry(state, kWindowLayersDrawerEdgePreferenceKey), "Left");
    // The document's factory preference 0 is no code: it reads back as Auto.
    EXPECT_EQ(windowStateEntry(state, kWindowGDetailsDrawerEdgePreferenceKey), "Auto");
    EXPECT_FALSE(state.contains(key(kOutlineLinewidthFractionKey)));
}

// An application with one 1280 x 1000 screen.
class OneScreenApplication : public FakeApplicationHost {
public:
    OneScreenApplication() { placement.screens = {{0, 0, 1280, 1000}}; }
    // Hands out the address of a member, so the application has to outlive the documents that use
    // it; the test below declares it first, so it is destroyed last.
    [[nodiscard]] const WindowPlacementHost *windowPlacement() const override { return &placement; }
    FixedWindowPlacement placement;
};

TEST(DocumentWindowStateLoad, appliesTheSettingsAndRefusesImpossibleFrames)
{
    OneScreenApplication application;
    CLVDocument document(application.services);
    FakeViewHost view;
    WindowedController controller(&document, &view);
    document.setGraphicController(&controller);
    PlistDictionary stored = storedDrawingWindowState();
    stored.insert(key(kWindowLayersDrawerEdgePreferenceKey), text("Sideways"));
    // The state now has a location of 300 200 700 600 as well as this frame. The one call recorded
    // below carries this frame, so the frame entry decides.
    stored.insert(key(kWindowFrameKey), text("{{10, 20}, {600, 500}}"));
    document.loadDocWindowConfigurationFromDictionary(stored);
    EXPECT_EQ(document.cursorMode(), 3);
    EXPECT_TRUE(document.outlineDrawing());
    EXPECT_EQ(document.outlineLinewidthFraction(), 2.5);
    EXPECT_EQ(document.layerSelect(), LayerSelectMode::ShowAll);
    EXPECT_EQ(document.layerDrawerEdge(), 2u);
    EXPECT_EQ(document.layersDrawerEdgePreference(), 9332);
    ASSERT_EQ(controller.framesSet.size(), 1u);
    EXPECT_EQ(controller.framesSet.front(), Rect(10, 20, 600, 500));

    // On the 1280 x 1000 screen these frames are far too wide, too high, of negative width and of
    // zero width. The count stays at 1, from the frame applied before.
    for (const char *frame : {"{{0, 0}, {1e300, 500}}", "{{0, 0}, {600, 5000}}", "{{0, 0}, {-600, 500}}", "{{0, 0}, {0, 500}}"}) {
        SCOPED_TRACE(frame);
        PlistDictionary bad;
        bad.insert(key(kWindowFrameKey), text(frame));
        document.loadDocWindowConfigurationFromDictionary(bad);
        EXPECT_EQ(controller.framesSet.size(), 1u);
    }
    document.setGraphicController(nullptr);
}

TEST(DocumentWindowStateChoice, importedDrawingsOpenWhereNewDrawingsOpen)
{
    CLVDocument fresh;
    EXPECT_TRUE(fresh.documentConfigDictionary().contains(key(kWindowFrameKey)));

    CLVDocument stored;
    stored.setStoredDocumentValue(key(kWindowStateKey), storedDrawingWindowState());
    EXPECT_EQ(stored.documentConfigDictionary(), storedDrawingWindowState());

    CLVDocument imported;
    PlistDictionary state = storedDrawingWindowState();
    state.remove(key(kWindowLocationKey));
    // Without a location and with this entry set to YES, the document chooses a frame itself. The
    // entry is gone from the result.
    state.insert(key(kWindowFrameSetKey), text("YES"));
    imported.setStoredDocumentValue(key(kWindowStateKey), state);
    const PlistDictionary chosen = imported.documentConfigDictionary();
    EXPECT_FALSE(chosen.contains(key(kWindowFrameSetKey)));
    // The y comes out as 0 - 564 because no screen was given: on the 1000 high screen above the
    // same rule gave 1000 - 564 = 436. Other stored settings, such as the cursor mode, are kept.
    EXPECT_EQ(storedFrameOf(chosen), Rect(108, -564, 435, 550));
    EXPECT_EQ(windowStateEntry(chosen, kCursorModeKey), "To Ruler");
}

} // namespace
} // namespace velloran
