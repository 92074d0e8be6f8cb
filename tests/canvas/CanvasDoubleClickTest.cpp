// The canvas's double click, step by step: the attribute bar band, a text made on empty canvas,
// an open path's end, a link, text put into a shape, and the graphic the first click deselected.
#include "CanvasTestFixture.h"

#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/context/CanvasEvent.h"
#include "canvas/doubleclick/CanvasDoubleClick.h"
#include "canvas/context/CanvasBeep.h"
#include "foundation/PlatformUtilities.h"
#include "geometry/PathQueries.h"
#include "model/document/CLVPanelStates.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/roles/GraphicUrlRole.h"
#include "platform/EventTracking.h"
#include "text/area/CLVTextArea.h"

#include <gtest/gtest.h>

#include <vector>

namespace velloran::test {
namespace {

// Stands in for the canvas's command sender: an action is only noted by name, never carried out. A
// test can therefore read which command a double click chose, while the document stays as the
// click itself left it.
class RecordingCanvasCommands : public CanvasCommandSender {
public:
    void sendCanvasCommand(const QString &action) override { actions.push_back(action); }
    std::vector<QString> actions;
};

// Counts the requests to refresh the pages panel. The count moves only while this host is
// installed as documentServices.application, which the fixture's constructor sees to.
class PagesSyncRecordingHost : public DocumentApplicationHost {
public:
    void syncPagesPanel() override { ++pagesSyncs; }
    int pagesSyncs = 0;
};

// A shape that takes inserted text, and one with a link.
class DoubleClickTextShape : public CanvasTestRect {
public:
    bool acceptsTextInsert() const override { return true; }
};
// Inherits the link role beside the test rectangle, so roleFor must be overridden for the role to
// be found. CanvasTestRect's own answer is passed along with the request, so the roles it already
// plays are not lost from view.
class DoubleClickLinkedShape : public CanvasTestRect, public GraphicUrlRole {
public:
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<GraphicUrlRole>(this, role, CanvasTestRect::roleFor(role)); }
    QString graphicURL() const override { return QStringLiteral("https://example.org/plan"); }
};

// Wires a canvas to recorders for commands, links, beeps and pages panel refreshes. The beeper,
// the application host and the panel preferences are shared beyond one fixture, so the destructor
// puts them back and no test inherits another's settings.
struct DoubleClickFixture : CanvasFixture {
    // The base class is built before the members below, so the link callback may only capture the
    // pointer here. Its list does not exist until the base constructor has returned, and no link
    // may be opened before then.
    DoubleClickFixture() : CanvasFixture(recordingLinks(this))
    {
        view->clipboardState().setCommandSender(&commands);
        documentServices.application = &application;
        // Keeps the beeper being replaced, for the destructor to reinstall. The new one captures
        // this and must not outlive the fixture.
        previousBeeper = setCanvasBeeper([this] { ++beeps; });
    }
    ~DoubleClickFixture()
    {
        setCanvasBeeper(previousBeeper);
        documentServices.application = nullptr;
        // Empty values undo whatever setPreferences stored in the shared panel states.
        CLVPanelStates::shared().takeValues({});
    }

    // The canvas's links open into the fixture's list.
    static CanvasServices recordingLinks(DoubleClickFixture *fixture)
    {
        CanvasServices services;
        services.links = [fixture](const QUrl &url) {
            fixture->opened.push_back(url.toString());
            // Reports the link as opened, so no browser is started by a test.
            return true;
        };
        return services;
    }

    // Starts from fresh GrabbedValues, so each call replaces the whole set: a preference not named
    // here falls back to its default rather than keeping an earlier value.
    static void setPreferences(int performAtDoubleClick, bool centred)
    {
        CLVPanelStates::GrabbedValues values;
        values.performAtDoubleClick = performAtDoubleClick;
        values.preferCenteredText = centred;
        CLVPanelStates::shared().takeValues(values);
    }
    // Where the canvas takes a click at the document point to be.
    [[nodiscard]] Point clickedPoint(Point at) const
    {
        return view->convertPointFromWindow(view->canvasGeometry().documentToDevice(at));
    }
    // A second click at the document point.
    bool doubleClick(Point at, std::uint64_t flags = 0)
    {
        CanvasEvent event;
        event.type = CanvasEventType::LeftMouseDown;
        event.locationInWindow = view->canvasGeometry().documentToDevice(at);
        event.modifierFlags = flags;
        event.clickCount = 2;
        return handleDoubleClickWithEvent(view->canvasContext(), event);
    }
    // Adds a graphic without leaving an undo step for it. Registration is switched off and on as a
    // pair around the add, and the concrete type is handed back so tests can go on using its own
    // methods.
    template <class Kind>
    std::shared_ptr<Kind> placeQuietly(std::shared_ptr<Kind> graphic)
    {
        document->undoManager().disableUndoRegistration();
        document->addGraphic(graphic);
        document->undoManager().enableUndoRegistration();
        return graphic;
    }
    // Edits a copy of the pages spec, which takes effect only once it is set on the document
    // again.
    void hideAttributeBar(bool rulers)
    {
        CLVPagesSpec pages = document->pagesSpec();
        pages.setDisplayAttributesBar(false);
        pages.setDisplayRulers(rulers);
        document->setPagesSpec(pages);
    }

    RecordingCanvasCommands commands;
    PagesSyncRecordingHost application;
    std::function<void()> previousBeeper;
    int beeps = 0;
    std::vector<QString> opened;
};

TEST(CanvasDoubleClick, theTopBandBringsBackAHiddenAttributeBarAndNothingElse)
{
    struct Row {
        const char *name;
        bool hidden;
        bool rulers;
        double y;
        bool barComesBack;
    };
    const Row rows[] = {
        {"hidden, in the 14-point band", true, false, 10, true},
        {"hidden, below the band", true, false, 20, false},
        {"hidden, rulers widen the band", true, true, 30, true},
        {"hidden, never 40 points down", true, true, 40, false},
        {"shown", false, false, 10, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DoubleClickFixture fixture;
        // With the text preference on, a click below the band could make a text and spoil the
        // unchanged graphics count.
        DoubleClickFixture::setPreferences(kPerformNothingAtDoubleClick, true);
        if (row.hidden)
            fixture.hideAttributeBar(row.rulers);
        const Index graphicsBefore = static_cast<Index>(fixture.document->graphicsForActiveLayer().size());
        // Nothing is selected, so every row's click counts as taken.
        EXPECT_TRUE(fixture.doubleClick({300, row.y}));
        // A bar that was never hidden must still be showing, though its row has barComesBack
        // false: that flag also stands for the expected panel refresh, which happens only when the
        // bar returns.
        EXPECT_EQ(fixture.document->pagesSpec().displayAttributesBar(), row.hidden ? row.barComesBack : true);
        EXPECT_EQ(fixture.application.pagesSyncs, row.barComesBack ? 1 : 0);
        EXPECT_EQ(static_cast<Index>(fixture.document->graphicsForActiveLayer().size()), graphicsBefore);
    }
}

TEST(CanvasDoubleClick, emptyCanvasWithNothingSelectedMakesATextOnlyWithTheTextPreference)
{
    DoubleClickFixture fixture;
    DoubleClickFixture::setPreferences(kPerformNothingAtDoubleClick, true);
    const std::size_t before = fixture.document->graphicsForActiveLayer().size();
    EXPECT_TRUE(fixture.doubleClick({300, 250}));
    EXPECT_EQ(fixture.document->graphicsForActiveLayer().size(), before);

    DoubleClickFixture::setPreferences(kPerformTextAtDoubleClick, true);
    const Rect visible = fixture.view->documentVisibleRect();
    // The three places try the width rule, 0.7 of the room to the right edge held between 40 and
    // 200. With 20 points left, 14 is raised to 40; with 100 left, 70 stands; from x = 50 the
    // limit of 200 applies once about 286 points are free.
    for (const double x : {visible.maxX() - 20, visible.maxX() - 100, 50.0}) {
        SCOPED_TRACE(x);
        // The previous round leaves its text selected and in editing. Without this the next click
        // would no longer meet an empty selection, and no new text would be due.
        fixture.view->selection().endEditing();
        fixture.view->selection().clearSelection();
        ASSERT_TRUE(fixture.doubleClick({x, 250}));
        const auto area = std::dynamic_pointer_cast<CLVTextArea>(fixture.view->selection().editingGraphic());
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->selected());
        const Rect bounds = area->hiddenBounds();
        const Point clicked = fixture.clickedPoint({x, 250});
        EXPECT_EQ(bounds.origin, clicked);
        EXPECT_EQ(bounds.height(), 40);
        EXPECT_DOUBLE_EQ(bounds.width(), std::clamp(0.7 * (visible.maxX() - clicked.x), 40.0, 200.0));
    }
    // The last round's text is still being edited, so editing ends before the fixture is torn
    // down.
    fixture.view->selection().endEditing();
}

// Joins the points with straight sides and leaves the path open, which the end handling depends
// on. The points go directly into the bezier path, so the bounds are generated once all are in.
std::shared_ptr<CLVBezier> doubleClickTestPath(std::initializer_list<Point> points)
{
    auto path = std::make_shared<CLVBezier>();
    bool first = true;
    for (const Point point : points) {
        if (first)
            path->bezPath().moveTo(point);
        else
            path->bezPath().lineTo(point);
        first = false;
    }
    path->generateAllBounds();
    return path;
}

TEST(CanvasDoubleClick, aSelectedOpenPathsEndClosesOrWithModifiersTrimsAndExtends)
{
    struct Row {
        const char *name;
        std::uint64_t flags;
        bool closes;
        Point end;
    };
    // The last side runs from (350, 180) to (300, 200); a line at x = 320 crosses it, one at
    // x = 270 lies ahead of its end.
    const Row rows[] = {
        {"plain", 0, true, {300, 200}},
        {"Command extends to the line ahead", kCommandKeyModifierFlag, false, {270, 212}},
        {"Option trims back to the crossing", kOptionKeyModifierFlag, false, {320, 192}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DoubleClickFixture fixture;
        auto path = fixture.placeQuietly(doubleClickTestPath({{300, 140}, {350, 180}, {300, 200}}));
        // This line also meets the first side, at (320, 156). The expected end of (320, 192) thus
        // shows that trimming stops at the crossing on the last side: 180 + 30 * 0.4 = 192.
        fixture.placeQuietly(doubleClickTestPath({{320, 150}, {320, 230}}));
        // The last side drops 0.4 for each point it moves left, so 30 points past its end it
        // reaches 200 + 30 * 0.4 = 212, within this line's span of 170 to 260.
        fixture.placeQuietly(doubleClickTestPath({{270, 170}, {270, 260}}));
        fixture.view->selection().selectGraphic(path);
        fixture.view->selection().selectGraphic(fixture.top);
        ASSERT_TRUE(fixture.doubleClick({300, 200}, row.flags));
        // Two were selected: the path alone is now.
        ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1u);
        EXPECT_EQ(fixture.view->selection().selectedGraphics().front(), path);
        // Closing is handed over as a command, which the recorder does not run, so the plain row's
        // end point stays at (300, 200). Trimming and extending change the path directly and send
        // nothing.
        if (row.closes) {
            ASSERT_EQ(fixture.commands.actions.size(), 1u);
            EXPECT_EQ(fixture.commands.actions.front(), QString::fromLatin1(kConvertToClosedAction));
        } else {
            EXPECT_TRUE(fixture.commands.actions.empty());
        }
        const Point end = endPoint(path->path());
        EXPECT_NEAR(end.x, row.end.x, 1e-6);
        EXPECT_NEAR(end.y, row.end.y, 1e-6);
    }
}

TEST(CanvasDoubleClick, aLinkOpensAndTheClickGoesOnAsAnOrdinaryClick)
{
    DoubleClickFixture fixture;
    fixture.placeQuietly(makeCanvasGraphic<DoubleClickLinkedShape>({{300, 200}, {40, 40}}));
    // Another graphic holds the selection, so the link is found from what lies under the click.
    fixture.view->selection().selectGraphic(fixture.top);
    EXPECT_FALSE(fixture.doubleClick({320, 220}));
    ASSERT_EQ(fixture.opened.size(), 1u);
    EXPECT_EQ(fixture.opened.front(), QStringLiteral("https://example.org/plan"));
}

TEST(CanvasDoubleClick, aPathOpensTheLinkItsAnnotationHolds)
{
    DoubleClickFixture fixture;
    auto path = std::make_shared<CLVBezier>();
    // The click at (350, 200) lands midway along this side, away from both ends, so it is not
    // taken for a click on an open path's end.
    path->bezPath().moveTo({300, 200});
    path->bezPath().lineTo({400, 200});
    auto annotation = std::make_unique<CLVAnnotation>();
    // Words stand on both sides of the link, so the test also shows that only the link is cut out
    // of the annotation's text.
    const QString text = QStringLiteral("plan at https://example.org/site here");
    annotation->setAnnotateText(AttributedText{text, {}});
    annotation->setAnnotationShowMode(kAnnotationShowShow);
    path->setAnnotation(std::move(annotation));
    fixture.placeQuietly(path);
    fixture.view->selection().selectGraphic(path);
    EXPECT_FALSE(fixture.doubleClick({350, 200}));
    ASSERT_EQ(fixture.opened.size(), 1u);
    EXPECT_EQ(fixture.opened.front(), QStringLiteral("https://example.org/site"));
}

TEST(CanvasDoubleClick, aShapeThatTakesTextGetsPlainOrCentredTextByThePreferences)
{
    struct Row {
        const char *name;
        int perform;
        bool centred;
        // Null means that no command is expected and that the selection stays as it was, although
        // the click still counts as taken.
        const char *action;
    };
    const Row rows[] = {
        {"centred", kPerformTextAtDoubleClick, true, kInsertCenteredTextMenuAction},
        {"plain", kPerformTextAtDoubleClick, false, kInsertTextMenuAction},
        {"preference Nothing", kPerformNothingAtDoubleClick, true, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DoubleClickFixture fixture;
        DoubleClickFixture::setPreferences(row.perform, row.centred);
        auto shape = fixture.placeQuietly(makeCanvasGraphic<DoubleClickTextShape>({{300, 200}, {40, 40}}));
        fixture.view->selection().selectGraphic(fixture.top);
        EXPECT_TRUE(fixture.doubleClick({320, 220}));
        if (row.action) {
            ASSERT_EQ(fixture.commands.actions.size(), 1u);
            EXPECT_EQ(fixture.commands.actions.front(), QString::fromLatin1(row.action));
            // The selection held another graphic: the shape takes its place.
            EXPECT_TRUE(shape->selected());
            EXPECT_FALSE(fixture.top->selected());
        } else {
            EXPECT_TRUE(fixture.commands.actions.empty());
            EXPECT_TRUE(fixture.top->selected());
        }
    }
}

TEST(CanvasDoubleClick, theGraphicTheFirstClickDeselectedIsActedOn)
{
    DoubleClickFixture fixture;
    DoubleClickFixture::setPreferences(kPerformTextAtDoubleClick, true);
    auto shape = fixture.placeQuietly(makeCanvasGraphic<DoubleClickTextShape>({{300, 200}, {40, 40}}));
    const std::size_t before = fixture.document->graphicsForActiveLayer().size();
    // Nothing is selected, but the first click has just deselected the shape: no new text.
    fixture.view->selection().setLastClearedSelection(shape);
    EXPECT_TRUE(fixture.doubleClick({320, 220}));
    EXPECT_EQ(fixture.document->graphicsForActiveLayer().size(), before);
    ASSERT_EQ(fixture.commands.actions.size(), 1u);
    EXPECT_EQ(fixture.commands.actions.front(), QString::fromLatin1(kInsertCenteredTextMenuAction));
}

TEST(CanvasDoubleClick, emptyCanvasWithASelectionIsLeftToTheTool)
{
    DoubleClickFixture fixture;
    fixture.view->selection().selectGraphic(fixture.top);
    // The same empty canvas gives true when nothing is selected. Here fixture.top is selected, so
    // the click is passed on and no command is sent.
    EXPECT_FALSE(fixture.doubleClick({350, 20 + 250}));
    EXPECT_TRUE(fixture.commands.actions.empty());
}

} // namespace
} // namespace velloran::test
