// The document's services to its window and commands: the undoable swaps, menu validation, the
// version browser, fitting to the graphics and the group-edit change.
#include "geometry/CLVBezSegment.h"
#include "model/document/CLVDocument.h"
#include "model/document/undo/DocumentSwaps.h"
#include "model/hosts/SwapRoles.h"
#include "model/path/PathSwaps.h"

#include "BezierTestSupport.h"
#include "DocumentTestSupport.h"
#include "support/RoleAnswers.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using namespace test;

// A window controller whose canvas may be creating a graphic.
class ServiceController : public CountingDocumentController {
public:
    using CountingDocumentController::CountingDocumentController;
    // Answers with the pointer a test has set. Null, the initial value, means that no graphic is
    // being created.
    [[nodiscard]] CLVGraphic *creatingGraphic() const override { return creating; }
    // This and setRulerOn only count their calls, so a test can see what the document asked of its
    // window without having one.
    void setDocumentViewZoom() override { ++zoomsApplied; }
    void setRulerOn() override { ++rulersOn; }
    CLVGraphic *creating = nullptr;
    int zoomsApplied = 0;
    int rulersOn = 0;
};

// An arc that records its angles and rebuilds.
class RecordingArc : public CLVGraphic, public ArcRole {
public:
    // The arc role is answered by this class. The answer of CLVGraphic is passed along for the
    // other roles, so the graphic keeps those it already had.
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<ArcRole>(this, role, CLVGraphic::roleFor(role)); }
    [[nodiscard]] double startAngleArc() const override { return start; }
    [[nodiscard]] double endAngleArc() const override { return end; }
    void setStartAngleArc(double radians) override { start = radians; }
    void setEndAngleArc(double radians) override { end = radians; }
    void bezCreate() override { ++rebuilds; }
    // The initial angles matter: the first swap in the arc test passes exactly 0.5 and 2.0.
    double start = 0.5;
    double end = 2.0;
    int rebuilds = 0;
};

// A document with a fake window attached. The controller is given pointers to the document and the
// view, so it is declared after both and destroyed before them.
struct SwapDocument {
    SwapDocument()
    {
        // Grouping by event is turned off because the tests run no event loop. Undo groups are
        // opened and closed by step instead.
        document.undoManager().setGroupsByEvent(false);
        document.setGraphicController(&controller);
    }
    // Members are destroyed in reverse order, the controller first. Detaching it here keeps the
    // document from holding a pointer to a controller that is already gone.
    ~SwapDocument() { document.setGraphicController(nullptr); }
    // Runs the action inside one undo group, so a single undo takes back whatever it registered.
    // An action that registers nothing leaves nothing to undo, which the group-edit test relies
    // on.
    void step(const std::function<void()> &action)
    {
        document.undoManager().beginUndoGrouping();
        action();
        document.undoManager().endUndoGrouping();
    }
    CLVDocument document;
    FakeViewHost view;
    ServiceController controller{&document, &view};
};

TEST(DocumentSwaps, pathSwapUndoesAndRedoesRedisplayingBeforeAndAfter)
{
    SwapDocument fixture;
    auto path = bezierWithPath("M0 0 L100 0 L100 100");
    const BezierPath oldPath = path->bezPath();
    const BezierPath newPath = bezierTestPath("M0 0 L10 0");
    EXPECT_FALSE(fixture.document.isDocumentEdited_patch());
    // The new path comes before the old one. The old path is passed in by the caller and is what
    // the undo puts back.
    fixture.step([&] { swapWithUndoCLVBezier(fixture.document, path, newPath, oldPath); });
    EXPECT_EQ(path->bezPath(), newPath);
    EXPECT_EQ(fixture.view.invalidatedGraphics.size(), 2u);
    EXPECT_EQ(fixture.controller.detailsDrawerSyncs, 1);
    EXPECT_TRUE(fixture.document.isDocumentEdited_patch());
    ASSERT_TRUE(fixture.document.undoManager().undo());
    EXPECT_EQ(path->bezPath(), oldPath);
    // A swap redisplays the path twice, before and after the change: two after the first swap,
    // four after the undo. The details drawer is synced once per swap, which makes three after the
    // redo.
    EXPECT_EQ(fixture.view.invalidatedGraphics.size(), 4u);
    // Undoing the only change makes the document unedited again; the edited state follows the undo
    // history.
    EXPECT_FALSE(fixture.document.isDocumentEdited_patch());
    ASSERT_TRUE(fixture.document.undoManager().redo());
    EXPECT_EQ(path->bezPath(), newPath);
    EXPECT_EQ(fixture.controller.detailsDrawerSyncs, 3);
}

TEST(DocumentSwaps, anArcSwapWithItsOwnAnglesStillRegisters)
{
    SwapDocument fixture;
    auto arc = std::make_shared<RecordingArc>();
    // The angles equal those the arc already has, yet the swap is not skipped: it can be undone
    // and the arc is rebuilt once.
    fixture.step([&] { swapWithUndoCLVArc(fixture.document, arc, 0.5, 2.0); });
    EXPECT_TRUE(fixture.document.undoManager().canUndo());
    EXPECT_EQ(arc->rebuilds, 1);
    fixture.step([&] { swapWithUndoCLVArc(fixture.document, arc, 1.0, 3.0); });
    ASSERT_TRUE(fixture.document.undoManager().undo());
    EXPECT_EQ(arc->start, 0.5);
    EXPECT_EQ(arc->end, 2.0);
    ASSERT_TRUE(fixture.document.undoManager().redo());
    EXPECT_EQ(arc->start, 1.0);
    EXPECT_EQ(arc->end, 3.0);
}

TEST(DocumentSwaps, segmentSwapUndoAndRedoRestoreThePathExactly)
{
    // Lines, a cubic and a quadratic in two subpaths, the second closed; each segment in turn,
    // the closing one too, is replaced by a cubic of other points, then undone and redone. The
    // jump that starts at the close-path keeps the path's own move-to.
    const char *const source = "M0 0 L100 0 C120 10 130 40 100 100 Q50 120 0 100 M200 0 L300 0 L300 50 Z";
    const BezierPath original = bezierTestPath(source);
    const Index count = original.elementCount();
    // A segment is named by the element it starts from and runs to the next one, so the last
    // element starts none and the loop stops one short of the count.
    for (Index index = 0; index + 1 < count; ++index) {
        SCOPED_TRACE(index);
        // A new document and path for each segment, so neither the undo history nor an earlier
        // replacement carries over.
        SwapDocument fixture;
        auto path = bezierWithPath(source);
        auto oldSegment = std::make_shared<const CLVBezSegment>(original, index);
        // Both segments start from the original path at the same index. Only this one is altered,
        // in its control points and its end; for index 0 it then runs from (0, 0) to (11, 12)
        // instead of to (100, 0).
        auto newSegment = std::make_shared<CLVBezSegment>(original, index);
        newSegment->setControl1({7, 8});
        newSegment->setControl2({9, 10});
        newSegment->setEnd({11, 12});
        // Marks the segment as a cubic whatever it was before, so lines and the quadratic change
        // their kind too. The undo must therefore bring back the element type as well as the
        // points.
        newSegment->setCubicSeg(true);
        fixture.step([&] { swapWithUndoCLVBezSeg(fixture.document, path, newSegment, oldSegment, index); });
        const BezierPath swapped = path->bezPath();
        // The swapped path must equal the original exactly when the segment starts at a
        // close-path, and must differ from it otherwise.
        EXPECT_EQ(swapped == original, original.elementAt(index) == PathElement::ClosePath);
        EXPECT_EQ(swapped.elementCount(), count);
        ASSERT_TRUE(fixture.document.undoManager().undo());
        EXPECT_EQ(path->bezPath(), original);
        ASSERT_TRUE(fixture.document.undoManager().redo());
        EXPECT_EQ(path->bezPath(), swapped);
        // The second undo shows that the redo registered its own way back and that nothing drifts
        // over repeated rounds.
        ASSERT_TRUE(fixture.document.undoManager().undo());
        EXPECT_EQ(path->bezPath(), original);
    }
}

// The second argument is the answer suggested for the item. Save ignores it and follows the edited
// state: false for true while unedited, true for false once edited. Print keeps the suggestion.
// While a graphic is being created, both are refused.
TEST(DocumentServices, saveFollowsTheEditedTestAndCreationDisablesEverything)
{
    SwapDocument fixture;
    EXPECT_FALSE(fixture.document.validateMenuItem(QStringLiteral("Save"), true));
    EXPECT_TRUE(fixture.document.validateMenuItem(QStringLiteral("Print…"), true));
    // Used only to make the document edited: the change registers an undo, and that enables Save.
    fixture.step([&] { fixture.document.changeGroupEdit(820); });
    EXPECT_TRUE(fixture.document.validateMenuItem(QStringLiteral("Save"), false));
    CLVGraphic creating;
    fixture.controller.creating = &creating;
    EXPECT_FALSE(fixture.document.validateMenuItem(QStringLiteral("Save"), true));
    EXPECT_FALSE(fixture.document.validateMenuItem(QStringLiteral("Print…"), true));
}

TEST(DocumentServices, groupEditChangesOnlyWhenDifferent)
{
    SwapDocument fixture;
    // Sets the starting value without registering an undo, so a later canUndo can only be due to
    // changeGroupEdit.
    fixture.document.setGroupEdit(821);
    fixture.step([&] { fixture.document.changeGroupEdit(821); });
    EXPECT_FALSE(fixture.document.undoManager().canUndo());
    fixture.step([&] { fixture.document.changeGroupEdit(819); });
    // The total of one covers both calls, so the call with an equal value refreshed nothing.
    EXPECT_EQ(fixture.controller.viewMenuRefreshes, 1);
    ASSERT_TRUE(fixture.document.undoManager().undo());
    EXPECT_EQ(fixture.document.groupEdit(), 821);
}

TEST(DocumentServices, versionBrowserLeftWithoutEnteringOnceAndTwice)
{
    SwapDocument fixture;
    // Leaving without having entered has no saved state to restore, so neither the rulers nor the
    // attributes bar are touched.
    fixture.document.didExitVersionBroswer();
    EXPECT_EQ(fixture.controller.rulersOn, 0);
    EXPECT_TRUE(fixture.document.pagesSpec().displayAttributesBar());

    fixture.document.willEnterVersionBroswer();
    EXPECT_FALSE(fixture.document.pagesSpec().displayAttributesBar());
    fixture.document.didExitVersionBroswer();
    EXPECT_TRUE(fixture.document.pagesSpec().displayAttributesBar());
    const int rulers = fixture.controller.rulersOn;
    // The saved state is kept after the first exit, so a second exit restores it again. It makes
    // as many ruler calls as the first, hence twice the count.
    fixture.document.didExitVersionBroswer();
    EXPECT_TRUE(fixture.document.pagesSpec().displayAttributesBar());
    EXPECT_EQ(fixture.controller.rulersOn, 2 * rulers);
    EXPECT_TRUE(fixture.document.revertRestoreDict().has_value());
}

// With no graphics there is nothing to fit to. The paper size stays zero, but the drawing must
// still count one page across, not none. It also runs without a window controller attached.
TEST(DocumentServices, fittingAnEmptyDrawing)
{
    CLVDocument document;
    document.sizeToFitContent();
    EXPECT_EQ(document.clvPrintInfo().cachedPaperSize(), Size());
    EXPECT_EQ(document.clvPrintInfo().orientation(), 0);
    EXPECT_EQ(document.pagesSpec().pagesAcross(), 1);
}

} // namespace
} // namespace velloran
