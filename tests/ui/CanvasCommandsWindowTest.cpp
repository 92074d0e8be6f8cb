// The canvas's commands by name, in a drawing window made as the application makes it: a double
// click on an open path's end closes it, a double click on a shape puts text into it (which,
// left empty, leaves the shape again), a quick key runs its command, the bucket fill started by
// one fills and goes back to the arrow, and a user tool palette's bucket and Clear Color cells
// start the fill and instant alpha as the palette's own starts.
#include "DocumentWindowFixture.h"

#include "application/CLVAppDelegate.h"
#include "application/usertools/CLVUserTools.h"
#include "canvas/abstractfill/CanvasAbstractFill.h"
#include "canvas/context/CanvasBeep.h"
#include "model/document/CLVPanelStates.h"
#include "model/image/CLVImage.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVRectangle.h"
#include "support/FakeMainWindows.h"
#include "support/PathFixtures.h"
#include "support/widgets/RecordingCanvasServices.h"
#include "text/area/CLVTextArea.h"
#include "ui/context/MenuItemFields.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/repeat/RepeatEnablingAnswers.h"
#include "ui/menus/validation/MenuCanvas.h"
#include "ui/palettes/tools/CLVSelectionTools.h"
#include "ui/palettes/tools/CLVToolPanel.h"
#include "ui/palettes/usertools/CLVUserToolsPanel.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/toolbar/ToolbarCanvasTarget.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/zoom/CLVZoomPanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace velloran::test {
namespace {

// Joins the drawing window to recording application services and sets the shared panel states so
// that a double click puts plain text into a shape. Tests read what the canvas reported from
// services and what it drew from paper().
struct CanvasCommandsFixture : DocumentWindowFixture {
    explicit CanvasCommandsFixture(const WindowServices &windowServices = {})
        : DocumentWindowFixture({}, 2, {}, windowServices)
    {
        // The window gets a plain pointer to a member of this struct. Members declared here are
        // destroyed before the base that owns the window, so the destructor has to take the
        // pointer back first.
        window->setCanvasApplicationServices(&services);
        CLVPanelStates::GrabbedValues values;
        values.performAtDoubleClick = kPerformTextAtDoubleClick;
        values.preferCenteredText = false;
        // The panel states are shared by the whole process; the values set here would reach the
        // next test if the destructor did not put default ones back.
        CLVPanelStates::shared().takeValues(values);
    }
    ~CanvasCommandsFixture()
    {
        window->setCanvasApplicationServices(nullptr);
        CLVPanelStates::shared().takeValues({});
    }

    // Adds a graphic without an undo step, so the step a test checks is the command's own. The
    // same pointer comes back with its own type, which lets a caller create and add in one
    // expression.
    template <class Kind>
    std::shared_ptr<Kind> addQuietly(std::shared_ptr<Kind> graphic)
    {
        document->undoManager().disableUndoRegistration();
        document->addGraphic(graphic);
        document->undoManager().enableUndoRegistration();
        return graphic;
    }
    // Rounds to the nearest pixel, since Qt's mouse functions take whole points; a cast alone
    // would cut 99.7 to 99 and could miss a small target such as a path's end.
    [[nodiscard]] QPoint viewportPoint(Point documentPoint) const
    {
        const Point device = view->canvasGeometry().documentToDevice(documentPoint);
        return {int(std::lround(device.x)), int(std::lround(device.y))};
    }
    // The order is back to front: after Send To Front a graphic has the last index. Graphics on
    // other layers are not found here.
    [[nodiscard]] const CLVGraphic::GraphicList &paper() const { return document->layers()[0]->graphics(); }
    // Compares pointers, so a copy with the same content counts as another graphic. kNotFound is
    // how the tests tell that a graphic has left the first layer.
    [[nodiscard]] Index indexOnPaper(const CLVGraphic *graphic) const
    {
        const auto &graphics = paper();
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            if (graphics[i].get() == graphic)
                return Index(i);
        }
        return kNotFound;
    }

    RecordingCanvasServices services;
};

TEST(CanvasCommandsWindow, aDoubleClickOnAnOpenPathsEndClosesItAsOneStep)
{
    CanvasCommandsFixture fixture;
    auto path = std::make_shared<CLVPath>();
    // Three points with an open end at (400, 380), the point double clicked below. The closing
    // line back to (300, 300) stays inside the box of the three, which is why the bounds are
    // expected to be unchanged.
    path->setBezPath(polylinePath({{300, 300}, {400, 300}, {400, 380}}));
    path->invalidateBounds();
    fixture.addQuietly(path);
    const Index index = fixture.indexOnPaper(path.get());
    fixture.view->selection().selectGraphic(path);

    QTest::mouseDClick(fixture.view->viewport(), Qt::LeftButton, {}, fixture.viewportPoint({400, 380}));

    // Closing does not change the path in place. Another graphic takes its index and the
    // selection, and undo swaps the two back at that same index.
    EXPECT_EQ(fixture.indexOnPaper(path.get()), kNotFound);
    ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1u);
    const std::shared_ptr<CLVGraphic> closed = fixture.view->selection().selectedGraphics().front();
    EXPECT_EQ(fixture.indexOnPaper(closed.get()), index);
    EXPECT_FALSE(closed->acceptsConvertToClosed());
    ASSERT_TRUE(closed->bezPath().has_value());
    EXPECT_EQ(closed->hiddenBounds(), path->hiddenBounds());
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Convert"));

    fixture.document->undoManager().closeEventGroup();
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.indexOnPaper(path.get()), index);
    EXPECT_EQ(fixture.indexOnPaper(closed.get()), kNotFound);
}

TEST(CanvasCommandsWindow, aDoubleClickOnAShapePutsTextIntoItAndEditsIt)
{
    struct Row {
        const char *name;
        bool centred;
        const char *undoName;
    };
    const Row rows[] = {{"plain", false, "Insert Text"}, {"centred", true, "Insert Center Text"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CanvasCommandsFixture fixture;
        // The fixture's constructor has already set the plain preference, so the row's value has
        // to be given after it.
        CLVPanelStates::GrabbedValues values;
        values.performAtDoubleClick = kPerformTextAtDoubleClick;
        values.preferCenteredText = row.centred;
        CLVPanelStates::shared().takeValues(values);
        auto shape = std::make_shared<CLVRectangle>();
        shape->bezCreateWithRect({{300, 300}, {160, 100}});
        shape->invalidateBounds();
        fixture.addQuietly(shape);
        fixture.view->selection().selectGraphic(shape);

        QTest::mouseDClick(fixture.view->viewport(), Qt::LeftButton, {}, fixture.viewportPoint({380, 350}));

        const std::shared_ptr<CLVGraphic> text = shape->textContained();
        ASSERT_NE(text, nullptr);
        // Both rows must pass this cast. They are told apart further down, where a cast to
        // CLVCenterText succeeds for the centred row and gives null for the plain one.
        const auto *area = dynamic_cast<const CLVTextArea *>(text.get());
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(dynamic_cast<const CLVCenterText *>(text.get()) != nullptr, row.centred);
        EXPECT_EQ(area->containingGraphic(), shape);
        EXPECT_EQ(fixture.indexOnPaper(text.get()), fixture.indexOnPaper(shape.get()) + 1);
        EXPECT_EQ(fixture.view->selection().editingGraphic(), text);
        EXPECT_EQ(fixture.services.centred, std::vector<bool>{row.centred});
        EXPECT_EQ(fixture.document->undoManager().undoActionName(), QString::fromLatin1(row.undoName));

        // Left empty, the text leaves the drawing and the shape lets go of it.
        fixture.view->selection().endEditing();
        EXPECT_EQ(fixture.indexOnPaper(text.get()), kNotFound);
        EXPECT_EQ(shape->textContained(), nullptr);
    }
}

TEST(CanvasCommandsWindow, aSelectedFreeTextMovesIntoTheSelectedShapeAndUndoFreesItAgain)
{
    CanvasCommandsFixture fixture;
    auto shape = std::make_shared<CLVRectangle>();
    shape->bezCreateWithRect({{300, 300}, {160, 100}});
    shape->invalidateBounds();
    fixture.addQuietly(shape);
    auto label = std::make_shared<CLVTextArea>();
    label->setHiddenBounds({{500, 300}, {80, 30}});
    label->setHiddenBoundsValid(true);
    AttributedText text;
    text.text = QStringLiteral("Label");
    label->setClvAttributedContents(text);
    fixture.addQuietly(label);
    fixture.view->selection().selectGraphic(label);
    fixture.view->selection().selectGraphic(shape);

    fixture.window->canvasCommands()->sendCanvasCommand(QString::fromLatin1(kInsertTextMenuAction));

    const std::shared_ptr<CLVGraphic> inside = shape->textContained();
    ASSERT_NE(inside, nullptr);
    // The text is carried over into a new graphic inside the shape and the label leaves the
    // drawing, so the check compares contents and not pointers. Undo must bring back the label
    // itself.
    ASSERT_NE(inside, label);
    EXPECT_EQ(static_cast<const CLVTextArea &>(*inside).clvContents(), QStringLiteral("Label"));
    EXPECT_EQ(fixture.indexOnPaper(inside.get()), fixture.indexOnPaper(shape.get()) + 1);
    EXPECT_EQ(fixture.indexOnPaper(label.get()), kNotFound);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Insert Text"));

    fixture.document->undoManager().closeEventGroup();
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_NE(fixture.indexOnPaper(label.get()), kNotFound);
    EXPECT_EQ(fixture.indexOnPaper(inside.get()), kNotFound);
    EXPECT_EQ(shape->textContained(), nullptr);
}

TEST(CanvasCommandsWindow, textPutIntoAShapeOnAnotherLayerKeepsTheActiveLayerThroughUndoAndRedo)
{
    CanvasCommandsFixture fixture;
    CLVLayer *paper = fixture.document->activeLayer();
    auto notes = std::make_shared<CLVLayer>();
    notes->setLayerName(QStringLiteral("Notes"));
    notes->setLayerLoaded(true);
    CLVDocument::LayerList layers = fixture.document->layers();
    layers.push_back(notes);
    fixture.document->setLayers(layers);
    fixture.document->setLayerSelect(LayerSelectMode::SelectAll);
    auto shape = std::make_shared<CLVRectangle>();
    shape->bezCreateWithRect({{300, 300}, {160, 100}});
    shape->invalidateBounds();
    fixture.addQuietly(shape);
    // The shape has to land on the first layer before the active layer is changed, as a graphic is
    // added to the layer active at that time.
    ASSERT_EQ(shape->graphicLayer(), paper);
    fixture.document->setActiveLayer(notes.get());
    fixture.view->selection().selectGraphic(shape);

    fixture.window->canvasCommands()->sendCanvasCommand(QString::fromLatin1(kInsertTextMenuAction));
    const std::shared_ptr<CLVGraphic> inside = shape->textContained();
    ASSERT_NE(inside, nullptr);
    // Typed text keeps the area when editing ends.
    AttributedText typed;
    typed.text = QStringLiteral("Valve");
    static_cast<CLVTextArea &>(*inside).setClvAttributedContents(typed);
    fixture.view->selection().endEditing();
    // The text belongs to its shape's layer and not to the active one. A command that switched
    // layers to add it would have to switch back, and undo and redo are checked for the same slip
    // below.
    EXPECT_EQ(inside->graphicLayer(), paper);
    EXPECT_TRUE(notes->graphics().empty());
    EXPECT_EQ(fixture.document->activeLayer(), notes.get());

    UndoManager &undo = fixture.document->undoManager();
    undo.closeEventGroup();
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(fixture.indexOnPaper(inside.get()), kNotFound);
    EXPECT_EQ(fixture.document->activeLayer(), notes.get());
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(fixture.indexOnPaper(inside.get()), fixture.indexOnPaper(shape.get()) + 1);
    EXPECT_TRUE(notes->graphics().empty());
    EXPECT_EQ(fixture.document->activeLayer(), notes.get());
}

TEST(CanvasCommandsWindow, aQuickKeyStartsTheBucketFillWhichFillsAndGoesBackToTheArrow)
{
    CanvasCommandsFixture fixture;
    // The rectangles overlap from 350 to 400 across and from 330 to 380 down. The click at (320,
    // 320) lies in the first one outside that overlap, so it falls in a region bounded by both
    // outlines.
    for (const Rect &r : {Rect{300, 300, 100, 80}, Rect{350, 330, 100, 80}}) {
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->bezCreateWithRect(r);
        rectangle->invalidateBounds();
        fixture.addQuietly(rectangle);
    }
    QuickKeyTool bucket;
    bucket.quickKey = u'b';
    bucket.actionUserTool = QStringLiteral("AbstractFill");
    fixture.services.keys = {bucket};
    CLVSelectionTools &selectionTools = CLVSelectionTools::sharedSelectionToolPanelController();
    fixture.controller->window()->activateWindow();
    fixture.view->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    const std::size_t before = fixture.paper().size();

    QTest::keyClick(fixture.view, Qt::Key_B);

    ASSERT_TRUE(fixture.view->abstractFillActive());
    EXPECT_EQ(selectionTools.selectionTool(), kBucketFillSelectionTool);
    EXPECT_EQ(fixture.services.messages.size(), 1u);
    // Started by a quick key, the fill is reported for Repeat once. The same action started from a
    // user tool cell further down reports none.
    EXPECT_EQ(fixture.services.repeats, 1);

    CanvasAbstractFill *fill = CanvasAbstractFill::pendingAbstractFill();
    ASSERT_NE(fill, nullptr);
    // The fill's map is waited for, so the click finds it ready and the result doesn't depend on
    // timing.
    fill->waitForMap();
    QTest::mouseClick(fixture.view->viewport(), Qt::LeftButton, {}, fixture.viewportPoint({320, 320}));

    EXPECT_FALSE(fixture.view->abstractFillActive());
    EXPECT_EQ(fixture.paper().size(), before + 1);
    EXPECT_NE(selectionTools.selectionTool(), kBucketFillSelectionTool);
    EXPECT_GE(fixture.services.closes, 1);
}

// A user tool palette of one cell running the action on the fixture's drawing, the main one.
struct OneUserTool {
    // Builds the set as a property list, the form CLVUserTools reads, with one column and one row,
    // so the single tool sits in cell (0, 0). The fixture must outlive this object, because the
    // fake main windows keep a pointer to its controller.
    OneUserTool(CanvasCommandsFixture &fixture, const char *action)
    {
        windows.controllers = {fixture.controller.get()};
        windows.setMain(fixture.controller.get());
        CLVPanelServices services;
        services.mainWindows = &windows;
        PlistDictionary tool;
        tool.insert(QStringLiteral("Action"), PlistValue::string(QString::fromLatin1(action)));
        PlistArray tools;
        tools.append(PlistValue(tool));
        PlistDictionary set;
        set.insert(QStringLiteral("NameUserTools"), PlistValue::string(QStringLiteral("One")));
        set.insert(QStringLiteral("NAcrossUserTools"), PlistValue::string(QStringLiteral("1")));
        set.insert(QStringLiteral("NDownUserTools"), PlistValue::string(QStringLiteral("1")));
        set.insert(QStringLiteral("UserToolsArray"), PlistValue(tools));
        palette = std::make_unique<CLVUserToolsPanelWindowController>(CLVUserTools::fromPropertyList(set),
                                                                      CLVUserToolsPanelWindowController::Hooks{}, services);
        palette->showWindow();
    }
    // Declared before the palette, so it is destroyed after it; the palette's services point here.
    FakeMainWindows windows;
    std::unique_ptr<CLVUserToolsPanelWindowController> palette;
};

TEST(CanvasCommandsWindow, aUserToolsBucketCellStartsTheFillOnTheSelectionUnrepeated)
{
    CanvasCommandsFixture fixture;
    OneUserTool one(fixture, "AbstractFill");
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect({{300, 300}, {100, 80}});
    fixture.addQuietly(rectangle);
    fixture.view->selection().selectGraphic(rectangle);
    one.palette->toolMatrix()->performClick(0, 0);
    ASSERT_TRUE(fixture.view->abstractFillActive());
    EXPECT_EQ(CLVSelectionTools::sharedSelectionToolPanelController().selectionTool(), kBucketFillSelectionTool);
    EXPECT_EQ(fixture.view->selection().selectedGraphics().size(), 1u) << "the selection stays";
    EXPECT_EQ(fixture.services.repeats, 0);
    // The pending fill is reached through a static call, not through this fixture, so it is
    // aborted here to keep it from lasting into the next test.
    if (CanvasAbstractFill *fill = CanvasAbstractFill::pendingAbstractFill())
        fill->abortAbstractFill();
}

TEST(CanvasCommandsWindow, aUserToolsClearColorCellStartsInstantAlphaUnrepeatedOrSendsTheToolsBackToTheArrow)
{
    CanvasCommandsFixture fixture;
    OneUserTool one(fixture, "ClearColor");
    CLVUserToolsPanelWindowController &palette = *one.palette;
    CLVToolPanel &main = CLVToolPanel::sharedCLVToolPanel();
    // The tool panel is shared and outlives the fixture. The window is connected to it for this
    // test and let go at the end, so later tests start without it.
    fixture.window->setToolPalette(&main);
    (void)main.window();
    CLVSelectionTools &selectionTools = CLVSelectionTools::sharedSelectionToolPanelController();

    // Only a rectangle selected, the rectangle tool chosen: nothing to clear, back to the arrow.
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect({{300, 300}, {100, 80}});
    fixture.addQuietly(rectangle);
    fixture.view->selection().selectGraphic(rectangle);
    main.toolMatrix()->performClick(4, 1);
    ASSERT_NE(main.currentGraphicClass(), nullptr);
    palette.toolMatrix()->performClick(0, 0);
    EXPECT_EQ(main.currentGraphicClass(), nullptr);
    EXPECT_EQ(main.toolMatrix()->selectedCell(),
              std::make_pair(CLVToolPanel::rowOfTool(kArrowActionTool), CLVToolPanel::columnOfTool(kArrowActionTool)));
    EXPECT_NE(selectionTools.selectionTool(), kInstantAlphaSelectionTool);
    EXPECT_TRUE(fixture.services.messages.empty());

    // A picture selected: the mode starts on it with its message, and Repeat is not offered.
    QImage picture(20, 10, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled, so white makes the picture the same
    // on each run.
    picture.fill(Qt::white);
    const std::shared_ptr<CLVImage> image = fixture.addQuietly(CLVImage::imageGraphicWithImage(picture, {500, 300}));
    fixture.view->selection().clearSelection();
    // The rectangle is selected before the picture, so the command has to find the picture in a
    // mixed selection and not just take the first graphic.
    fixture.view->selection().selectGraphic(rectangle);
    fixture.view->selection().selectGraphic(image);
    palette.toolMatrix()->performClick(0, 0);
    EXPECT_EQ(selectionTools.selectionTool(), kInstantAlphaSelectionTool);
    EXPECT_EQ(fixture.services.messages.size(), 1u);
    EXPECT_TRUE(fixture.services.commandRepeats.empty());
    // (-1, -1) means no cell is selected: the user tool's cell does not stay down while the mode
    // runs.
    EXPECT_EQ(palette.toolMatrix()->selectedCell(), std::make_pair(-1, -1));

    // A click beside the picture leaves the mode; the tools go back to what they were.
    QTest::mouseClick(fixture.view->viewport(), Qt::LeftButton, {}, fixture.viewportPoint({700, 600}));
    // The first click lies well away from the picture and ends the mode; this one, close to the
    // point the picture was placed at, must not start it again.
    QTest::mouseClick(fixture.view->viewport(), Qt::LeftButton, {}, fixture.viewportPoint({505, 305}));
    EXPECT_NE(selectionTools.selectionTool(), kInstantAlphaSelectionTool);
    fixture.window->setToolPalette(nullptr);
}

TEST(CanvasCommandsWindow, aCommandNobodyImplementsBeepsAndIsNotPerformed)
{
    CanvasCommandsFixture fixture;
    int beeps = 0;
    // The counter is a local captured by reference, so the earlier beeper has to be put back
    // before the test returns; a beep afterwards would write to a dead variable.
    const std::function<void()> previousBeeper = setCanvasBeeper([&beeps] { ++beeps; });
    CanvasCommands *commands = fixture.window->canvasCommands();
    ASSERT_NE(commands, nullptr);
    EXPECT_FALSE(commands->sendCommand({CanvasCommandTarget::FirstResponder, QStringLiteral("noSuchCanvasCommand:"), false}));
    EXPECT_FALSE(commands->sendCommand({CanvasCommandTarget::ZoomPalette, QStringLiteral("zoomNowhere:"), false}));
    EXPECT_EQ(beeps, 2);
    // A known command counts as sent even though this test has selected nothing for it to close;
    // the result tells whether the name was found, not whether the drawing changed.
    EXPECT_TRUE(commands->sendCommand({CanvasCommandTarget::FirstResponder, QStringLiteral("convertToClosed:"), false}));
    EXPECT_EQ(beeps, 2);
    setCanvasBeeper(previousBeeper);
}

TEST(CanvasCommandsWindow, theSelectionCommandsRunValidateAndOfferRepeatThroughTheTable)
{
    CanvasCommandsFixture fixture;
    CanvasCommands *commands = fixture.window->canvasCommands();
    ASSERT_NE(commands, nullptr);
    const QString sendToFront = QStringLiteral("sendToFront:");
    // The enabler is asked like an action too, and writes its answer into the object passed as the
    // sender.
    const QString enabler = QStringLiteral("sendFrontMenuActionEnabled:");
    ASSERT_TRUE(commands->respondsToAction(sendToFront));
    ASSERT_TRUE(commands->respondsToAction(enabler));
    // Nothing selected: no move; the front graphic selected: still none.
    EXPECT_FALSE(commands->commandEnabled(sendToFront));
    fixture.view->selection().selectGraphic(fixture.rects[2]);
    fixture.view->prepareMenus();
    EXPECT_FALSE(commands->commandEnabled(sendToFront));
    RepeatEnablingAnswers answers;
    commands->performAction(enabler, &answers);
    EXPECT_FALSE(repeatEnablingAnswer(answers));

    fixture.view->selection().clearSelection();
    fixture.view->selection().selectGraphic(fixture.rects[0]);
    // The Send items read the menu state as the last preparation left it.
    EXPECT_FALSE(commands->commandEnabled(sendToFront));
    fixture.view->prepareMenus();
    ASSERT_TRUE(commands->commandEnabled(sendToFront));
    RepeatEnablingAnswers again;
    commands->performAction(enabler, &again);
    EXPECT_TRUE(repeatEnablingAnswer(again));
    commands->performAction(sendToFront, nullptr);
    EXPECT_EQ(fixture.indexOnPaper(fixture.rects[0].get()), Index(fixture.paper().size()) - 1);
    // What is recorded for Repeat is three strings in order: the action to run, the action that
    // tells whether it can run, and the title to show.
    ASSERT_EQ(fixture.services.commandRepeats.size(), 1u);
    EXPECT_EQ(fixture.services.commandRepeats[0][0], sendToFront);
    EXPECT_EQ(fixture.services.commandRepeats[0][1], enabler);
    EXPECT_EQ(fixture.services.commandRepeats[0][2], QStringLiteral("Send To Front"));

    // The toolbar's Delete runs through the same table and is disabled by the same rule.
    CLVToolbarItem item(QStringLiteral("DeleteToolbarItemIdentifier"));
    item.setActionName(QStringLiteral("delete:"));
    item.setTag(7307000);
    ToolbarCanvasTarget *target = toolbarCanvasTarget(&canvasContextOf(*fixture.view));
    ASSERT_NE(target, nullptr);
    // The graphic sent to the front is still selected, which is what enables Delete here; once it
    // is deleted nothing is left selected and the same question gets a no.
    EXPECT_TRUE(target->validateToolbarItem(item));
    const std::size_t before = fixture.paper().size();
    target->performToolbarAction(item.actionName(), &item);
    EXPECT_EQ(fixture.paper().size(), before - 1);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Delete"));
    EXPECT_FALSE(target->validateToolbarItem(item));
}

TEST(CanvasCommandsWindow, deleteUnderTheNodeToolDeletesNodesNeverWholeGraphics)
{
    CanvasCommandsFixture fixture;
    // The main palette is shared, so the tool chosen here is set back to 0 before the second
    // delete.
    auto *tools = dynamic_cast<CLVToolPanel *>(toolPaletteAtIndex(kMainToolPaletteIndex));
    ASSERT_NE(tools, nullptr);
    int beeps = 0;
    const std::function<void()> previousBeeper = setCanvasBeeper([&beeps] { ++beeps; });
    fixture.view->selection().selectGraphic(fixture.rects[1]);
    const std::size_t before = fixture.paper().size();
    constexpr int kNodeTool = 6;
    tools->setToolPaletteTool(kNodeTool);
    // The same command is run twice on the same selection, so the tool alone decides the outcome:
    // with the node tool the count stays, with tool 0 it drops by one.
    fixture.window->canvasCommands()->performAction(QStringLiteral("delete:"), nullptr);
    tools->setToolPaletteTool(0);
    // No node selected: nothing to delete, and no beep.
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(fixture.paper().size(), before);
    fixture.window->canvasCommands()->performAction(QStringLiteral("delete:"), nullptr);
    EXPECT_EQ(fixture.paper().size(), before - 1);
    setCanvasBeeper(previousBeeper);
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

TEST(CanvasCommandsWindow, aZoomStepMultipliesTheZoomUpToTheGreatestAndIgnoresBadFactors)
{
    CanvasCommandsFixture fixture;
    CanvasCommands *commands = fixture.window->canvasCommands();
    ASSERT_NE(commands, nullptr);
    CLVDocument &document = *fixture.document;
    document.setZoomPercent(100);
    // The factor multiplies the present zoom: 100 * 2 = 200, then 200 * 0.5 = 100, so a step in
    // and the matching step out cancel.
    commands->postZoomDelta(2.0, {10, 10});
    EXPECT_DOUBLE_EQ(document.zoomPercent(), 200);
    commands->postZoomDelta(0.5, {10, 10});
    EXPECT_DOUBLE_EQ(document.zoomPercent(), 100);
    // The bad factors are tried at 100 percent, well below the cap, so an infinity that was capped
    // and not ignored would show. NaN needs care of its own, since comparisons with it are false
    // and it can slip past a range check.
    for (const double bad : {0.0, -2.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        commands->postZoomDelta(bad, {});
        EXPECT_DOUBLE_EQ(document.zoomPercent(), 100) << bad;
    }
    // Capped at the greatest zoom; once within one percent of it, a step in does nothing and a
    // step out still works.
    document.setZoomPercent(CLVZoomPanel::kMaxZoom - 10);
    // Twice ten less than the greatest zoom would overshoot, so the result is cut to the greatest
    // zoom itself.
    commands->postZoomDelta(2.0, {});
    EXPECT_DOUBLE_EQ(document.zoomPercent(), CLVZoomPanel::kMaxZoom);
    commands->postZoomDelta(1.0, {});
    EXPECT_DOUBLE_EQ(document.zoomPercent(), CLVZoomPanel::kMaxZoom);
    commands->postZoomDelta(0.5, {});
    EXPECT_DOUBLE_EQ(document.zoomPercent(), CLVZoomPanel::kMaxZoom / 2);
}

TEST(CanvasCommandsWindow, allowLinkFollowsTheFirstLinkableTextOrTogglesTheApplicationsFlag)
{
    CanvasCommandsFixture fixture;
    CanvasCommands *commands = fixture.window->canvasCommands();
    ASSERT_NE(commands, nullptr);
    const QString allowLink = QStringLiteral("allowTextlinkMenuAction:");
    auto first = fixture.addQuietly(std::make_shared<CLVTextArea>());
    auto second = fixture.addQuietly(std::make_shared<CLVTextArea>());
    // The two texts start with different flags, false and true. Turning over each one's own flag
    // would give true and false; turning over the first and copying the result gives true for
    // both.
    second->setAllowTextLink(true);
    UndoManager &undo = fixture.document->undoManager();

    // The rectangle takes no links; the first text decides: both now allow links.
    fixture.view->selection().selectGraphic(fixture.rects[0]);
    fixture.view->selection().selectGraphic(first);
    fixture.view->selection().selectGraphic(second);
    commands->performAction(allowLink, nullptr);
    EXPECT_TRUE(first->allowTextLink());
    EXPECT_TRUE(second->allowTextLink());
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Change Allow Link"));
    EXPECT_EQ(fixture.services.recordedAllowLink, std::vector<bool>{true});
    undo.closeEventGroup();
    ASSERT_TRUE(undo.undo());
    // Undo gives each text its own earlier value back, false for the first and true for the
    // second, and not one common value.
    EXPECT_FALSE(first->allowTextLink());
    EXPECT_TRUE(second->allowTextLink());

    // Nothing that takes links: nothing changes, "NO" is recorded.
    fixture.view->selection().clearSelection();
    fixture.view->selection().selectGraphic(fixture.rects[0]);
    commands->performAction(allowLink, nullptr);
    EXPECT_EQ(fixture.services.recordedAllowLink.back(), false);

    // Nothing selected: the application's flag for new text, with undo.
    fixture.view->selection().clearSelection();
    // The group is closed so the change of the application's flag becomes a step of its own and is
    // undone by itself.
    undo.closeEventGroup();
    commands->performAction(allowLink, nullptr);
    EXPECT_TRUE(fixture.services.allowLink);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Change Allow Link"));
    undo.closeEventGroup();
    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(fixture.services.allowLink);
}


TEST(CanvasCommandsWindow, flowAroundWithNothingSelectedTogglesTheSettingForNewTextAndTheMarkShowsIt)
{
    // A small menu with just the two items this test reads. The test looks them up by tag and
    // never by title, as the title of the second one changes.
    const QByteArray json = R"({"menus": [{"title": "Text", "tag": 400000, "items": [
        {"title": "Flow Around", "tag": 404011, "action": "flowAroundAction:"},
        {"title": "Allow Link", "tag": 424000, "action": "allowTextlinkMenuAction:"}]}]})";
    QString error;
    const std::unique_ptr<MainMenu> menu = MainMenu::fromJson(json, &error);
    ASSERT_TRUE(menu) << error.toStdString();
    // The menu is made before the fixture and so outlives it; the window services call back for it
    // through a lambda that captures the pointer by reference.
    CanvasCommandsFixture fixture(windowServicesWithMainMenu([&menu]() -> MainMenuItems * { return menu.get(); }));
    CanvasCommands *commands = fixture.window->canvasCommands();
    ASSERT_NE(commands, nullptr);
    UndoManager &undo = fixture.document->undoManager();
    undo.closeEventGroup();
    // The state before the action is kept and compared, so the check doesn't assume that a new
    // window starts with an empty undo stack.
    const bool couldUndo = undo.canUndo();
    ASSERT_TRUE(commands->validateItem(QStringLiteral("flowAroundAction:"), 404011));
    commands->performAction(QStringLiteral("flowAroundAction:"), nullptr);
    EXPECT_TRUE(fixture.services.flows);
    // A setting, not a change of the drawing: nothing to undo.
    undo.closeEventGroup();
    EXPECT_EQ(undo.canUndo(), couldUndo);
    // The marks follow the setting when they are prepared, so the call is made again after each of
    // the two actions.
    commands->menuCanvas().prepareParagraphAlignCheckMarks();
    EXPECT_EQ(menuItemState(menu->itemWithTag(404011)), MenuItemState::On);
    EXPECT_EQ(menuItemTitle(menu->itemWithTag(424000)), QStringLiteral("Text Links"));
    commands->performAction(QStringLiteral("flowAroundAction:"), nullptr);
    EXPECT_FALSE(fixture.services.flows);
    commands->menuCanvas().prepareParagraphAlignCheckMarks();
    EXPECT_EQ(menuItemState(menu->itemWithTag(404011)), MenuItemState::Off);
}

// The canvas answers a trackpad pinch as the user's settings say: the window hands the view the
// settings of its application services, and without them the factory ones leave gestures off.
TEST(CanvasCommandsWindow, aPinchZoomsTheDrawingOnlyWhenTheUsersTrackpadSettingsTurnGesturesOn)
{
    CanvasCommandsFixture fixture;
    QWidget *viewport = fixture.view->viewport();
    const QPointF local(150, 150);
    // A pinch is sent as a begin, one zoom and an end. The amount matters for the zoom alone, so
    // the other two carry 0.
    const auto pinch = [&](double value) {
        for (const auto &[type, amount] : {std::pair{Qt::BeginNativeGesture, 0.0}, std::pair{Qt::ZoomNativeGesture, value},
                                           std::pair{Qt::EndNativeGesture, 0.0}}) {
            QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, local, local,
                                      viewport->mapToGlobal(local), amount, QPointF());
            // sendEvent delivers at once and leaves the event with the caller, so one on the stack
            // is fine and the zoom can be checked as soon as pinch returns.
            QCoreApplication::sendEvent(viewport, &event);
        }
    };
    const double start = fixture.document->zoomPercent();
    pinch(0.1);
    EXPECT_EQ(fixture.document->zoomPercent(), start) << "the factory settings answer no gesture";

    fixture.services.trackpad.gesturesOnTrackpad = true;
    // The services are set again after the flag has changed, because that is when the window
    // passes the trackpad settings to the view.
    fixture.window->setCanvasApplicationServices(&fixture.services);
    pinch(0.1);
    EXPECT_GT(fixture.document->zoomPercent(), start);
}


// The canvas's gestures read the application's preferences through the delegate the window's
// services hand over: holding Option records the alternate drag select there, which the
// selection tools then read for the next rubber band.
TEST(CanvasCommandsWindow, theGesturesReachTheApplicationsPreferencesThroughTheServicesDelegate)
{
    CanvasCommandsFixture fixture;
    CLVAppDelegate delegate;
    fixture.services.delegate = &delegate;
    // Set again so the window sees the delegate, which was added after the fixture first handed
    // the services over.
    fixture.window->setCanvasApplicationServices(&fixture.services);
    // The modifiers are those in force after the event: Alt is down once it is pressed and no
    // modifier is left once it is released.
    QKeyEvent option(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(fixture.view, &option);
    EXPECT_TRUE(delegate.fields().alternateDragSelect);
    QKeyEvent released(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(fixture.view, &released);
    EXPECT_FALSE(delegate.fields().alternateDragSelect);
}

} // namespace
} // namespace velloran::test
