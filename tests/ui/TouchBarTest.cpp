// The touch bar as a model: the bar chosen by the selection, the items' states, the sliders, the
// style actions through a recording style palette, text colour undo and the bar dropped when a
// graphic changes.
#include "ui/touchbar/TouchBarController.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "model/document/windowstate/WindowStateNames.h"
#include "text/area/CLVTextArea.h"
#include "ui/touchbar/TouchBarHosts.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The style palette's touch-bar actions, recorded.
class RecordingTouchBarStylePalette : public TouchBarStylePalette {
public:
    RecordingTouchBarStylePalette() = default;
    RecordingTouchBarStylePalette(const RecordingTouchBarStylePalette &) = delete;
    RecordingTouchBarStylePalette &operator=(const RecordingTouchBarStylePalette &) = delete;

    bool isLoadedAndVisible() const override { return false; }
    // The style itself is dropped and just the method's name is kept, so a test can tell that a
    // target was sent but not which one.
    void setPanelTarget(const std::shared_ptr<const CLVGraphicStyle> &) override { calls.push_back(QStringLiteral("setPanelTarget")); }
    void setInspectingDocument(CLVDocument *) override { calls.push_back(QStringLiteral("setInspectingDocument")); }
    void fillColorWellAction(const Color &) override { calls.push_back(QStringLiteral("fillColorWellAction")); }
    void lineColorWellAction(const Color &) override { calls.push_back(QStringLiteral("lineColorWellAction")); }
    // The number goes through QString's default number format, so a width of 7 is recorded as
    // "setLineWidthWithNumber 7" without decimals. The slider test compares that exact text.
    void setLineWidthWithNumber(double points) override { calls.push_back(QStringLiteral("setLineWidthWithNumber %1").arg(points)); }
    // Unlike the other actions, this one can also change a graphic. The call is recorded first, so
    // it shows up whether or not a target is set; with a null target nothing else happens.
    void capStyleTouchBarAction(LineCap cap) override
    {
        // The cap is recorded by its enumerator's number, which is why pressing the butt cap is
        // expected as "capStyle 0". Renumbering the enumeration changes the expected text.
        calls.push_back(QStringLiteral("capStyle %1").arg(int(cap)));
        if (target) {
            // The graphic holds its style as a shared constant object, so the change is made on a
            // mutable copy and the whole style is swapped in. Width, colours and the rest come
            // along from the old one.
            CLVMutableGraphicStyle style(*target->graphicStyle());
            style.setLineCapStyle(cap);
            target->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
        }
    }
    void joinStyleTouchBarAction(LineJoin join) override { calls.push_back(QStringLiteral("joinStyle %1").arg(int(join))); }
    void setFill(bool flag) override { calls.push_back(QStringLiteral("setFill %1").arg(flag)); }
    void setLine(bool flag) override { calls.push_back(QStringLiteral("setLine %1").arg(flag)); }

    // Calls in the order they arrived, newest last. Tests that read back() must have triggered an
    // action first, since the list starts empty.
    QStringList calls;
    // The graphic the cap is applied to, as the real palette would apply it to its target.
    std::shared_ptr<CLVGraphic> target;
};

// A group that holds text: it records each text colour it is given, with its undo flag.
class TextColourRecordingGroup : public CLVGroup {
public:
    // Answering with the text group's kind gets this plain group a bar with text colour, without
    // any real text inside it.
    QString preferredTouchBar() const override { return QString::fromLatin1(kTextGroupTouchBarKind); }
    // The colour is ignored and the undo flag is appended, so the vector shows both how many
    // colours arrived and which of them asked for undo.
    void touchBarSetTextColor(const GraphicsColor &, bool withUndo) override { undoFlags.push_back(withUndo); }
    std::vector<bool> undoFlags;
};

// The application's side, recorded: its images, its cursor settings and its saved state.
class RecordingTouchBarApplication : public TouchBarApplicationHost {
public:
    RecordingTouchBarApplication() = default;
    RecordingTouchBarApplication(const RecordingTouchBarApplication &) = delete;
    RecordingTouchBarApplication &operator=(const RecordingTouchBarApplication &) = delete;

    // An image exists unless a test lists it in missingImages, so with the empty default the bar
    // finds them all.
    bool hasImageNamed(const QString &name) const override { return !missingImages.contains(name); }
    bool mainWindowIsDrawingInFullScreen() const override { return false; }
    bool clipboardOffersNewFromClipboard() const override { return false; }
    bool loadCursorSettings() override { return true; }
    bool cursorReadoutOn() const override { return readout; }
    void setCursorReadoutOn(bool on) override { readout = on; }
    int extendedCursorKind() const override { return cursorKind; }
    void setExtendedCursorKind(int kind) override { cursorKind = kind; }
    // The dictionary is built from cursorKind at the time of the call. After the reticle has
    // flipped the kind from 0 to 1 it carries 1, and it has no other entry, so anything more found
    // in the stored defaults was added by the bar's side.
    PlistDictionary cursorSettingsPropertyList() const override
    {
        PlistDictionary properties;
        properties.insert(QStringLiteral("ExtendedCursorKind"), PlistValue::integer(cursorKind));
        return properties;
    }
    void setCursorSettingsDefaultProperties(const PlistDictionary &properties) override { defaults = properties; }
    void recordApplicationState(const QString &key, const PlistValue &value) override { states.insert(key, value); }
    void reloadCursorSettings() override { ++reloads; }

    QStringList missingImages;
    bool readout = false;
    int cursorKind = 0;
    PlistDictionary defaults;
    PlistDictionary states;
    int reloads = 0;
};

// Builds a rectangle 40 wide and 30 high that draws both line and fill. The line width feeds the
// slider test, and the gradient decides whether the fill picker is live or disabled.
std::shared_ptr<CLVGraphic> touchBarRectangle(double lineWidth, GradientFillType gradient = GradientFillType::None)
{
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->setHiddenBounds(Rect(10, 10, 40, 30));
    rectangle->setHiddenBoundsValid(true);
    // The cap and join are left at the style's own defaults; the cap test relies on that default
    // being square.
    CLVMutableGraphicStyle style;
    style.setLineWidth(lineWidth);
    style.setDrawsLine(true);
    style.setDrawsFill(true);
    rectangle->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    // With None no gradient object is set at all, so the plain rectangle keeps the state a new one
    // has.
    if (gradient != GradientFillType::None) {
        CLVMutableGradientFill fill;
        fill.setGradientFillType(gradient);
        rectangle->setGradientFill(std::make_shared<const CLVGradientFill>(fill));
    }
    return rectangle;
}

// Ties one document, its controller and the touch bar together for each test. A test changes the
// selection, makes a bar, then asks that bar for items or sends it actions, and reads the outcome
// from the document or from the two recorders.
class TouchBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = controller.documentView();
    }
    // Runs before the members are destroyed, so the controller is taken apart while the document,
    // the palette and the application still exist.
    void TearDown() override { controller.cleanControllerTriad(); }

    // Hands the same graphic back, so a test can create it, put it in the document and keep it in
    // one statement.
    std::shared_ptr<CLVGraphic> add(std::shared_ptr<CLVGraphic> graphic)
    {
        document->addGraphic(graphic);
        return graphic;
    }
    // Asks the current bar for an item by the last part of its identifier. A bar must have been
    // made before, because clvTouchBar() is dereferenced without a check. A missing item fails the
    // test but lets it run on with an empty item.
    const CLVTouchBarItem &item(const char *rest)
    {
        const CLVTouchBarItem *made = touchBars.clvTouchBar()->makeItemForIdentifier(touchBarIdentifier(rest));
        EXPECT_NE(made, nullptr) << rest;
        // Static, because the function returns a reference that has to stay valid after it ends.
        static const CLVTouchBarItem none;
        return made ? *made : none;
    }

    // The member order matters: the controller takes a bare pointer to the document, and the bar
    // refers to the controller and both recorders. Members are destroyed in reverse, so the bar
    // goes first and this reference to the document last.
    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    CLVDocumentController controller{document.get()};
    CLVDocumentView *view = nullptr;
    RecordingTouchBarStylePalette palette;
    RecordingTouchBarApplication application;
    // The window's bar, handed the palette and the application as a window hands its own.
    TouchBarController touchBars{controller, TouchBarServices{&palette, &application}};
};

TEST_F(TouchBarTest, TheSelectionChoosesTheBar)
{
    // Nothing has been added or selected yet, so this is the bar for the bare drawing: 6 items
    // shown by default, out of 14 the user may choose from.
    std::optional<CLVTouchBarBar> bar = touchBars.makeTouchBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->customizationIdentifier, QStringLiteral("drawingTouchbarCustomizationID"));
    EXPECT_EQ(bar->defaultItems.size(), 6);
    EXPECT_EQ(bar->allowedItems.size(), 14);

    const auto first = add(std::make_shared<CLVTextArea>());
    const auto second = add(std::make_shared<CLVTextArea>());
    const auto rectangle = add(touchBarRectangle(1));
    struct Case {
        const char *name;
        std::vector<std::shared_ptr<CLVGraphic>> selection;
        const char *customization;
        // Whether the text colour picker is expected as the first default item, and below it
        // whether the new bar is expected to be ready to register undo for the first text colour.
        bool textColourFirst;
        bool undoTrigger;
    };
    // The rows cover three outcomes. A single rectangle gets the bar for one graphic, graphics of
    // one text kind keep that kind's bar, and a mix containing text falls back to the text group's
    // bar.
    const Case cases[] = {
        {"one rectangle", {rectangle}, "selectOneTouchbarCustomizationID", false, false},
        {"two text areas share their kind", {first, second}, kTextRotateTouchBarKind, true, true},
        {"text and a rectangle", {first, rectangle}, kTextGroupTouchBarKind, true, true},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // Cleared first so that a row is not judged with the graphics of the row before still
        // selected.
        canvasContextOf(*view).selection().clearSelection();
        canvasContextOf(*view).selection().selectGraphics(row.selection);
        // The choice is made when a bar is made, so a new one is needed after the selection has
        // changed.
        bar = touchBars.makeTouchBar();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->customizationIdentifier, QString::fromLatin1(row.customization));
        // The comparison is checked against a flag rather than with a plain equality, so the
        // rectangle's row also proves that the picker is not in first place.
        EXPECT_EQ(bar->defaultItems.constFirst() == touchBarIdentifier("selectOne.text.colorPicker.touchBarID"), row.textColourFirst);
        EXPECT_EQ(touchBars.clvTouchBar()->textColorUndoTrigger(), row.undoTrigger);
    }
}

TEST_F(TouchBarTest, AGradientFillReplacesTheFillPickerWithADisabledButton)
{
    const auto shaded = add(touchBarRectangle(1, GradientFillType::Horizontal));
    canvasContextOf(*view).selection().selectGraphic(shaded);
    ASSERT_TRUE(touchBars.makeTouchBar());
    // The group is asked for first, and making it makes its two members as well; the check on the
    // fill picker below depends on that order.
    const CLVTouchBarItem &group = item("draws.fill.button.touchBarItemID");
    EXPECT_EQ(group.members.size(), 2);
    const CLVTouchBarItem &drawsFill = item("draws.fill.button.touchBarID");
    EXPECT_FALSE(drawsFill.enabled);
    EXPECT_EQ(drawsFill.imageName, QStringLiteral("CLVDrawsFillNoTouchBar"));
    // The picker was made with the group: asked again in this bar, there is none. A new bar makes
    // it again, here as the disabled button.
    EXPECT_EQ(touchBars.clvTouchBar()->makeItemForIdentifier(touchBarIdentifier("selectOne.fill.colorPicker.touchBarID")), nullptr);
    ASSERT_TRUE(touchBars.makeTouchBar());
    // The same identifier gives a button here and a colour picker for the plain rectangle further
    // down, so the kind of an item follows the selected graphic and not its name.
    const CLVTouchBarItem &picker = item("selectOne.fill.colorPicker.touchBarID");
    EXPECT_EQ(picker.kind, TouchBarItemKind::Button);
    EXPECT_FALSE(picker.enabled);

    const auto plain = add(touchBarRectangle(1));
    // The shaded rectangle has to leave the selection, otherwise the next bar would be made for
    // two graphics instead of the plain one.
    canvasContextOf(*view).selection().clearSelection();
    canvasContextOf(*view).selection().selectGraphic(plain);
    ASSERT_TRUE(touchBars.makeTouchBar());
    const CLVTouchBarItem &live = item("selectOne.fill.colorPicker.touchBarID");
    EXPECT_EQ(live.kind, TouchBarItemKind::ColorPicker);
    EXPECT_EQ(item("draws.fill.button.touchBarID").imageName, QStringLiteral("CLVDrawsFillYesTouchBar"));
}

TEST_F(TouchBarTest, SlidersTakeTheirRangesFromTheGraphicAndTheZoom)
{
    const auto line = add(touchBarRectangle(3));
    canvasContextOf(*view).selection().selectGraphic(line);
    ASSERT_TRUE(touchBars.makeTouchBar());
    CLVTouchBar &bar = *touchBars.clvTouchBar();
    // The slider's values are read after its popover has opened. For a width of 3 they are 0.5 to
    // 18, which is a sixth and six times the width.
    bar.openLineWidthSliderAction();
    const CLVTouchBarItem &width = item("lineWidth.slider.touchBarID");
    EXPECT_DOUBLE_EQ(width.sliderMinimum, 0.5);
    EXPECT_DOUBLE_EQ(width.sliderMaximum, 18);
    EXPECT_DOUBLE_EQ(width.sliderValue, 3);
    bar.lineWidthInteractiveSliderTouchBarAction(7);
    EXPECT_EQ(palette.calls.back(), QStringLiteral("setLineWidthWithNumber 7"));

    // The zoom is set before the slider opens because the range follows it: at 150 percent the
    // slider runs from 75, the half, to 300, the double.
    document->setZoomPercent(150, std::nullopt, std::nullopt, false);
    // Empties the history, so that canUndo() being false further down shows that moving the zoom
    // slider registered nothing.
    document->undoManager().removeAllActions();
    bar.openZoomSliderAction();
    const CLVTouchBarItem &zoom = item("drawing.zoom.slider.touchBarID");
    EXPECT_DOUBLE_EQ(zoom.sliderMinimum, 75);
    EXPECT_DOUBLE_EQ(zoom.sliderMaximum, 300);
    bar.zoomInteractiveSliderTouchBarAction(220);
    EXPECT_DOUBLE_EQ(document->zoomPercent(), 220);
    EXPECT_FALSE(document->undoManager().canUndo());
    bar.closeZoomSliderAction();
    EXPECT_TRUE(bar.openPopover().isEmpty());
}

TEST_F(TouchBarTest, CapAndJoinButtonsFollowTheChoice)
{
    const auto line = add(touchBarRectangle(2));
    canvasContextOf(*view).selection().selectGraphic(line);
    ASSERT_TRUE(touchBars.makeTouchBar());
    // The starting point has to be square. If the style already had a butt cap, pressing the butt
    // button would send nothing and the checks below would fail for the wrong reason.
    ASSERT_EQ(line->graphicStyle()->lineCapStyle(), LineCap::Square);
    EXPECT_EQ(item("square.linecap.touchBarID").state, 1);
    item("linecap.group.touchBarID");
    // From here the recorder changes the line as well as noting the call. Without a target the
    // line would stay square and the butt button could not show as chosen.
    palette.target = line;
    touchBars.clvTouchBar()->buttLineCapAction();
    EXPECT_EQ(palette.calls.back(), QStringLiteral("capStyle 0"));
    // Looks anywhere in the list, since what matters is that the palette was given its target, not
    // how many calls lie around it.
    EXPECT_TRUE(palette.calls.contains(QStringLiteral("setPanelTarget")));
    EXPECT_EQ(item("butt.linecap.touchBarID").state, 1);
    EXPECT_EQ(item("round.linecap.touchBarID").state, 0);
    EXPECT_EQ(item("square.linecap.touchBarID").state, 0);
    // The cap the style already has: nothing is sent.
    palette.calls.clear();
    touchBars.clvTouchBar()->buttLineCapAction();
    EXPECT_TRUE(palette.calls.isEmpty());
}

TEST_F(TouchBarTest, TwoTextColourChangesAfterOneBarMakeOneUndoStep)
{
    // Kept under its own type, because add() hands back the base type, which has no undoFlags.
    auto group = std::make_shared<TextColourRecordingGroup>();
    add(group);
    canvasContextOf(*view).selection().selectGraphic(group);
    // Making the bar arms the undo trigger. The first colour uses it up and the second finds it
    // spent, which gives the flags true, then false.
    ASSERT_TRUE(touchBars.makeTouchBar());
    touchBars.clvTouchBar()->textColorTouchBarAction(Color::srgb(1, 0, 0));
    touchBars.clvTouchBar()->textColorTouchBarAction(Color::srgb(0, 1, 0));
    EXPECT_EQ(group->undoFlags, (std::vector<bool>{true, false}));
    // A colourless sender changes nothing.
    touchBars.clvTouchBar()->textColorTouchBarAction(std::nullopt);
    EXPECT_EQ(group->undoFlags.size(), 2u);
}

TEST_F(TouchBarTest, ATextAreaTakesThePickersColourInOneUndoStep)
{
    auto area = std::make_shared<CLVTextArea>();
    area->setHiddenBounds(Rect(10, 10, 200, 40));
    // The text gives the contents a run whose colour the checks below can read through
    // runs.front().
    area->setCLVContentsWithString(QStringLiteral("Hello"));
    add(area);
    canvasContextOf(*view).selection().selectGraphic(area);
    UndoManager &undo = document->undoManager();
    // Closing the open group first moves the setup's own changes into the history, and clearing
    // the history then drops them. What can be undone later comes from the picker alone.
    undo.closeEventGroup();
    undo.removeAllActions();
    ASSERT_TRUE(touchBars.makeTouchBar());
    // A CMYK colour on purpose: comparing with it shows that the text keeps the components it was
    // given instead of an sRGB version of them.
    const Color cyan = Color::cmyk(1, 0, 0, 0);
    touchBars.clvTouchBar()->textColorTouchBarAction(Color::srgb(1, 0, 0));
    touchBars.clvTouchBar()->textColorTouchBarAction(cyan);
    EXPECT_EQ(area->clvAttributedContents().runs.front().attributes->foreColor, cyan) << "in the picker's own space";
    // Both colours were sent within one event group. Closing it here turns them into one finished
    // step that can be named and undone.
    undo.closeEventGroup();
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Change Text Color"));
    ASSERT_TRUE(undo.undo());
    // With the history cleared beforehand, nothing may be left after one undo; a second step would
    // mean that the two colours had been registered apart.
    EXPECT_FALSE(undo.canUndo());
    EXPECT_NE(area->clvAttributedContents().runs.front().attributes->foreColor, cyan);
    EXPECT_NE(area->clvAttributedContents().runs.front().attributes->foreColor, Color::srgb(1, 0, 0));
}

TEST_F(TouchBarTest, AGraphicChangeDropsTheBarExceptUnderAHoldOff)
{
    // Unlike makeTouchBar(), this asks for the window's bar and leaves one in place, which
    // hasTouchBar() then reports.
    ASSERT_TRUE(touchBars.touchBar());
    EXPECT_TRUE(touchBars.hasTouchBar());
    // While the hold-off is pushed, the notification must leave the bar alone. The push needs its
    // matching pop, after which the very same notification drops the bar.
    controller.pushHoldOffSync(HoldOffLevel::Attributes);
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification), document.get());
    EXPECT_TRUE(touchBars.hasTouchBar());
    controller.popHoldOffSync();
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification), document.get());
    EXPECT_FALSE(touchBars.hasTouchBar());
    // Asked again, the window gets a new bar.
    EXPECT_TRUE(touchBars.touchBar());
}

TEST_F(TouchBarTest, TheCursorToggleTurnsTheDocumentsCursorModeAndItsButtons)
{
    // Set before the bar is made, so that the missing image is known when the export item is asked
    // for.
    application.missingImages = {QStringLiteral("CLVPDFExportTouchBar")};
    ASSERT_TRUE(touchBars.makeTouchBar());
    // An item whose image is missing is not made.
    EXPECT_EQ(touchBars.clvTouchBar()->makeItemForIdentifier(touchBarIdentifier("drawing.pdf.export.touchbarID")), nullptr);
    ASSERT_EQ(document->cursorMode(), 0);
    ASSERT_NE(touchBars.clvTouchBar()->makeItemForIdentifier(touchBarIdentifier("drawing.cursor.group.touchBarID")), nullptr);
    // With cursor mode 0 the reticle has nothing to act on and is disabled; the toggle to mode 1
    // below enables the same item.
    EXPECT_FALSE(item("drawing.reticle.touchBarID").enabled);
    touchBars.clvTouchBar()->toggleCursorModeAction();
    EXPECT_EQ(document->cursorMode(), 1);
    EXPECT_EQ(item("drawing.cursor.full.touchBarID").state, 1);
    EXPECT_TRUE(item("drawing.reticle.touchBarID").enabled);
    // The saved state holds the mode's name rather than its number, so it is compared with what
    // nameFromCursorMode gives for mode 1.
    EXPECT_EQ(application.states.value(QStringLiteral("CursorMode")), PlistValue::string(nameFromCursorMode(1, false)));

    // The reticle flips the extended cursor kind and stores the settings as the defaults.
    touchBars.clvTouchBar()->toggleReticleModeAction();
    EXPECT_EQ(application.cursorKind, 1);
    EXPECT_EQ(item("drawing.reticle.touchBarID").state, 1);
    // The recorder's property list has no such entry, so it was added on the way to the defaults.
    // The next check expects the same completed dictionary in the saved state.
    EXPECT_EQ(application.defaults.value(QStringLiteral("UseCursorSettings.calvorn")), PlistValue::string(QStringLiteral("YES")));
    EXPECT_EQ(application.states.value(QStringLiteral("CursorSettingsDefaults.Calvorn")), PlistValue(application.defaults));
    EXPECT_EQ(application.reloads, 1);
    touchBars.clvTouchBar()->toggleRCursorReadoutModeAction();
    EXPECT_TRUE(application.readout);
    EXPECT_EQ(item("drawing.cursor.readout.touchBarID").state, 1);
}

TEST_F(TouchBarTest, TheRotationSliderIsOneUndoStepBackToTheOpeningAngle)
{
    auto text = std::make_shared<CLVTextArea>();
    // Set before the slider opens: this is the angle the slider starts from and the one undo has
    // to return to.
    text->setRotateRadiansText(0.5);
    add(text);
    canvasContextOf(*view).selection().clearSelection();
    canvasContextOf(*view).selection().selectGraphic(text);
    ASSERT_TRUE(touchBars.makeTouchBar());
    UndoManager &undo = document->undoManager();
    // Grouping by event is turned off so that the explicit begin and end below decide what belongs
    // to one step.
    undo.setGroupsByEvent(false);
    undo.removeAllActions();
    CLVTouchBar &bar = *touchBars.clvTouchBar();

    undo.beginUndoGrouping();
    bar.openRotateSliderAction();
    const CLVTouchBarItem &slider = item("selectOne.rotate.slider.touchBarID");
    // A full turn in radians, two times pi.
    EXPECT_DOUBLE_EQ(slider.sliderMaximum, 6.283185307179586);
    EXPECT_DOUBLE_EQ(slider.sliderValue, 0.5);
    // Two moves, to 1 and then 2, stand for a drag. Undo has to skip the angle in between and land
    // on 0.5, and redo has to go straight to 2.
    bar.rotateInteractiveSliderTouchBarAction(1);
    bar.rotateInteractiveSliderTouchBarAction(2);
    bar.closeRotateSliderAction();
    undo.endUndoGrouping();
    EXPECT_DOUBLE_EQ(text->rotateRadiansText(), 2);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Change Angle"));

    ASSERT_TRUE(undo.undo());
    EXPECT_DOUBLE_EQ(text->rotateRadiansText(), 0.5);
    EXPECT_FALSE(undo.canUndo());
    ASSERT_TRUE(undo.redo());
    EXPECT_DOUBLE_EQ(text->rotateRadiansText(), 2);
}

} // namespace
} // namespace velloran
