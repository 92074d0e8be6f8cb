// Edit > Duplicate and the array duplicates on the selection: where the copies land, what ends
// selected, that one undo takes a whole command back, the bounds on array counts and the morphs.
#include "CanvasTestFixture.h"

#include "canvas/arrange/CanvasMorph.h"
#include "canvas/duplicate/DuplicateCommands.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace velloran {
namespace {

// The constructor installs a beeper that counts in this fixture and keeps the previous one. The
// lambda holds the fixture's address, so the destructor has to put the old beeper back before that
// address goes stale.
struct DuplicateCommandsFixture : test::CanvasFixture {
    DuplicateCommandsFixture() { previousBeeper = setCanvasBeeper([this] { ++beeps; }); }
    ~DuplicateCommandsFixture() { setCanvasBeeper(previousBeeper); }

    // Adds a rectangle to the active layer with undo registration off, so one undo() in a test
    // takes back the command under test and not the setup. The bounds are invalidated after the
    // geometry is set and before the graphic joins the layer.
    std::shared_ptr<CLVRectangle> addRectangle(Rect rect)
    {
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->bezCreateWithRect(rect);
        rectangle->invalidateBounds();
        document->undoManager().disableUndoRegistration();
        add(rectangle, document->activeLayer());
        document->undoManager().enableUndoRegistration();
        return rectangle;
    }
    std::size_t paperCount() const { return document->layers().front()->graphics().size(); }
    // Reading the name also ends the running step, so this is more than a getter: the tests call
    // it before undo(), which then has a closed step to take back.
    QString stepName() { endStep(); return document->undoManager().undoActionName(); }

    int beeps = 0;
    std::function<void()> previousBeeper;
};

TEST(DuplicateCommands, duplicateCopiesAboveTheUpperSourceAndItsTextAndSelectsOnlyTheCopies)
{
    DuplicateCommandsFixture fixture;
    const std::size_t before = fixture.paperCount();
    fixture.view->selection().selectGraphics({fixture.top, fixture.shape});
    // Read before the command runs: the copies go in above this index and the checks below count
    // from it.
    const Index textIndex = fixture.text->graphicLayerIndex();

    duplicateWithOffset(canvasContextOf(*fixture.view));

    const auto &graphics = fixture.document->activeLayer()->graphics();
    ASSERT_EQ(graphics.size(), before + 3) << "the shape's linked text travels with it";
    const auto selected = fixture.view->selection().orderedSelectedGraphics();
    ASSERT_EQ(selected.size(), 3U);
    EXPECT_FALSE(fixture.top->selected());
    EXPECT_FALSE(fixture.shape->selected());
    // The copies come right above the shape's text, in the sources' order.
    EXPECT_EQ(graphics[std::size_t(textIndex + 1)]->hiddenBounds().origin, (Point{120, 120}));
    // The offset is (20, 20): top at (100, 100) gives (120, 120), and the second source, at (160,
    // 200), gives (180, 220).
    EXPECT_EQ(graphics[std::size_t(textIndex + 2)]->hiddenBounds().origin, (Point{180, 220}));
    for (const auto &copy : selected) {
        EXPECT_NE(copy, fixture.top);
        EXPECT_NE(copy->graphicTagString(), fixture.top->graphicTagString());
        EXPECT_NE(copy->graphicTagString(), fixture.shape->graphicTagString());
    }
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Duplicate"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.paperCount(), before);
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
}

// An empty selection must leave the drawing untouched. A copy in place has the source's exact
// bounds and sits one index above it, so the count and the index tell the two apart.
TEST(DuplicateCommands, duplicateInPlaceAndOnAnEmptySelection)
{
    DuplicateCommandsFixture fixture;
    const std::size_t before = fixture.paperCount();
    duplicateInPlace(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.paperCount(), before) << "nothing selected, nothing copied";

    fixture.view->selection().selectGraphics({fixture.middle});
    duplicateInPlace(canvasContextOf(*fixture.view));
    ASSERT_EQ(fixture.paperCount(), before + 1);
    ASSERT_EQ(fixture.view->selection().orderedSelectedGraphics().size(), 1U);
    const auto copy = fixture.view->selection().orderedSelectedGraphics().front();
    EXPECT_EQ(copy->hiddenBounds(), fixture.middle->hiddenBounds());
    EXPECT_EQ(copy->graphicLayerIndex(), fixture.middle->graphicLayerIndex() + 1);
}

// Copies go to the layer of their own source, not to the active one: paper and ink each gain one,
// and paper stays active through the undo too.
TEST(DuplicateCommands, aSelectionOnTwoLayersIsCopiedIntoEachLayerAndTheActiveLayerStays)
{
    DuplicateCommandsFixture fixture;
    CLVDocument &document = *fixture.document;
    auto ink = std::make_shared<CLVLayer>();
    ink->setLayerName(QStringLiteral("Ink"));
    ink->setLayerState(LayerState::On);
    ink->setLayerLoaded(true);
    // The new layer and its rectangle stay off the undo stack, so the one undo() below takes back
    // just the duplicate.
    document.undoManager().disableUndoRegistration();
    document.addLayer(ink);
    CLVLayer *paper = document.activeLayer();
    // addGraphic() is given no layer, so ink is made active while it takes the rectangle. Paper is
    // put back before the command runs, because the test checks that the active layer stays.
    document.setActiveLayer(ink.get());
    auto onInk = std::make_shared<CLVRectangle>();
    onInk->bezCreateWithRect(Rect(50, 50, 10, 10));
    onInk->invalidateBounds();
    document.addGraphic(onInk);
    document.setActiveLayer(paper);
    document.setLayerSelect(LayerSelectMode::SelectAll);
    document.undoManager().enableUndoRegistration();
    const std::size_t paperBefore = paper->graphics().size();

    fixture.view->selection().selectGraphics({fixture.top, onInk});
    duplicateWithOffset(canvasContextOf(*fixture.view));

    EXPECT_EQ(paper->graphics().size(), paperBefore + 1);
    ASSERT_EQ(ink->graphics().size(), 2U);
    EXPECT_EQ(ink->graphics()[1]->hiddenBounds().origin, (Point{70, 70}));
    EXPECT_EQ(document.activeLayer(), paper);
    EXPECT_EQ(fixture.view->selection().selectedGraphics().size(), 2U);
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Duplicate"));
    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_EQ(paper->graphics().size(), paperBefore);
    EXPECT_EQ(ink->graphics().size(), 1U);
    EXPECT_EQ(document.activeLayer(), paper);
}

// With ownLayers set, paper and guides each gain one copy. With SelectAll both copies go to the
// active paper layer, which gains two while guides gains none.
TEST(DuplicateCommands, theDragDuplicateCopiesIntoEachOwnLayerOnlyWhereOtherLayersAreSelectable)
{
    // The guides layer lies below the active one, so the modes that select below it.
    struct Case { LayerSelectMode mode; bool ownLayers; };
    const Case cases[] = {
        {LayerSelectMode::SelectOthers, true}, {LayerSelectMode::SelectBelow, true},
        {LayerSelectMode::SelectAllBelow, true}, {LayerSelectMode::SelectAll, false},
    };
    for (const Case &c : cases) {
        DuplicateCommandsFixture fixture;
        CLVDocument &document = *fixture.document;
        CLVLayer *paper = document.activeLayer();
        CLVLayer *guides = document.layers()[1].get();
        document.setLayerSelect(c.mode);
        const std::size_t paperBefore = paper->graphics().size();
        const std::size_t guidesBefore = guides->graphics().size();
        fixture.view->selection().selectGraphics({fixture.top, fixture.guideLine});
        fixture.view->gestures().duplicateDragWithEvent();
        EXPECT_EQ(document.activeLayer(), paper) << int(c.mode);
        EXPECT_EQ(guides->graphics().size(), guidesBefore + (c.ownLayers ? 1 : 0)) << int(c.mode);
        EXPECT_EQ(paper->graphics().size(), paperBefore + (c.ownLayers ? 1 : 2)) << int(c.mode);
        EXPECT_FALSE(fixture.top->selected()) << int(c.mode);
        EXPECT_EQ(fixture.view->selection().selectedGraphics().size(), 2U) << int(c.mode);
        EXPECT_EQ(fixture.stepName(), QStringLiteral("Drag Duplicate")) << int(c.mode);
        ASSERT_TRUE(document.undoManager().undo()) << int(c.mode);
        EXPECT_EQ(paper->graphics().size(), paperBefore) << int(c.mode);
        EXPECT_EQ(guides->graphics().size(), guidesBefore) << int(c.mode);
    }
}

// Three columns 50 apart and two rows 40 apart make six cells. The cell at column 0, row 0 is the
// source's own, which leaves five copies at (100 + 50c, 100 + 40r), for example (200, 140) for c =
// 2 and r = 1.
TEST(DuplicateCommands, aRectangularArrayMakesOneBatchPerCellButTheSourcesOwn)
{
    DuplicateCommandsFixture fixture;
    const std::size_t before = fixture.paperCount();
    fixture.view->selection().selectGraphics({fixture.top});
    ASSERT_TRUE(performArrayDup(canvasContextOf(*fixture.view), 3, 50, 2, 40));
    ASSERT_EQ(fixture.paperCount(), before + 5);
    std::set<std::pair<double, double>> origins;
    for (const auto &copy : fixture.view->selection().selectedGraphics())
        origins.insert({copy->hiddenBounds().minX(), copy->hiddenBounds().minY()});
    const std::set<std::pair<double, double>> expected{{150, 100}, {200, 100}, {100, 140}, {150, 140}, {200, 140}};
    EXPECT_EQ(origins, expected);
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Duplicate Array"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.paperCount(), before);
}

// A count of zero is accepted: nothing is copied, the selection ends empty, and the command
// returns true and names a step. Too many new graphics are refused: false comes back, and the
// drawing and the selection stay.
TEST(DuplicateCommands, arrayCountsOfNothingNameTheStepAndTooManyNewGraphicsAreRefusedWithTheirCount)
{
    DuplicateCommandsFixture fixture;
    const std::size_t before = fixture.paperCount();
    fixture.view->selection().selectGraphics({fixture.top});
    fixture.makeHistory();
    ASSERT_TRUE(performArrayDup(canvasContextOf(*fixture.view), 3, 50, 0, 40));
    EXPECT_EQ(fixture.paperCount(), before);
    EXPECT_TRUE(fixture.view->selection().selectedGraphics().empty());
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Duplicate Array"));

    // The bound counts new graphics, copies times the selection: 10,001 copies of one graphic
    // are made, 33,334 of three are not.
    fixture.view->selection().selectGraphics({fixture.top});
    ASSERT_TRUE(performLinearDup(canvasContextOf(*fixture.view), 10001, {0, 0}, 1, 0));
    EXPECT_EQ(fixture.paperCount(), before + 10001);
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Duplicate Linear"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    ASSERT_EQ(fixture.paperCount(), before);

    struct Case { const char *what; std::vector<std::shared_ptr<CLVGraphic>> selection; std::function<bool()> run; const char *count; };
    const std::vector<std::shared_ptr<CLVGraphic>> one{fixture.top};
    const std::vector<std::shared_ptr<CLVGraphic>> three{fixture.top, fixture.middle, fixture.bottom};
    // The first array leaves out the source's cell: 1000 x 1000 - 1 = 999,999. The second
    // multiplies two counts of 2 x 10^9 to 4 x 10^18, far past 32 bits but inside a signed 64-bit
    // number. A linear run multiplies by the selection: 33,334 x 3 = 100,002.
    const Case cases[] = {
        {"array", one, [&] { return performArrayDup(canvasContextOf(*fixture.view), 1000, 1, 1000, 1); }, "999999"},
        {"array columns", one, [&] { return performArrayDup(canvasContextOf(*fixture.view), 2000000000LL, 1, 2000000000LL, 1); }, "4000000000000000000"},
        {"polar", one, [&] { return performPolarDup(canvasContextOf(*fixture.view), 100001, 10, 0, 10, {0, 0}, false, false); }, "100001"},
        {"linear of three", three, [&] { return performLinearDup(canvasContextOf(*fixture.view), 33334, {1, 1}, 1, 0); }, "100002"},
    };
    for (const Case &c : cases) {
        fixture.view->selection().clearSelection();
        fixture.view->selection().selectGraphics(c.selection);
        EXPECT_FALSE(c.run()) << c.what;
        EXPECT_EQ(fixture.paperCount(), before) << c.what;
        EXPECT_EQ(fixture.view->selection().selectedGraphics().size(), c.selection.size()) << c.what;
        // The alert is still a child of the window after run() has returned, so it can be read
        // here. It is deleted at the end of each pass so that findChild() cannot hand the next
        // case an old one.
        QMessageBox *alert = fixture.controller->window()->findChild<QMessageBox *>();
        ASSERT_NE(alert, nullptr) << c.what;
        QString text = alert->informativeText();
        // The count may be printed with group separators. Commas, no-break spaces and spaces are
        // taken out, so 100,002 and 100 002 both match the plain digits.
        text.remove(QLatin1Char(',')).remove(QChar(0xA0)).remove(QLatin1Char(' '));
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.count))) << c.what << ": " << alert->informativeText().toStdString();
        delete alert;
    }
}

// Four copies on a circle of radius 100 about (0, 0), from 0 degrees in steps of 90. The copy's
// centre lands on the circle, wherever the source stood: 0 degrees gives (100, 0) and 90 gives (0,
// 100).
TEST(DuplicateCommands, polarCopiesLandOnTheCircle)
{
    DuplicateCommandsFixture fixture;
    const auto box = fixture.addRectangle(Rect(300, 300, 20, 10));
    fixture.view->selection().selectGraphics({box});
    ASSERT_TRUE(performPolarDup(canvasContextOf(*fixture.view), 4, 100, 0, 90, {0, 0}, false, false));
    const auto copies = fixture.view->selection().orderedSelectedGraphics();
    ASSERT_EQ(copies.size(), 4U);
    const Point expected[] = {{100, 0}, {0, 100}, {-100, 0}, {0, -100}};
    std::vector<Point> centres;
    for (const auto &copy : copies)
        centres.push_back(copy->nativeCenterGraphic());
    // Each expected centre is looked for among all copies, so their order is free. The tolerance
    // allows for sines and cosines that are not exact in floating point.
    for (const Point want : expected) {
        const bool found = std::any_of(centres.begin(), centres.end(), [want](Point p) {
            return std::abs(p.x - want.x) < 1e-6 && std::abs(p.y - want.y) < 1e-6;
        });
        EXPECT_TRUE(found) << want.x << ", " << want.y;
    }
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Duplicate Polar"));
}

TEST(DuplicateCommands, linearCopiesIgnoreTinyRotationsAndGrowTheirScale)
{
    DuplicateCommandsFixture fixture;
    const auto box = fixture.addRectangle(Rect(300, 300, 40, 20));
    fixture.view->selection().selectGraphics({box});
    ASSERT_TRUE(performLinearDup(canvasContextOf(*fixture.view), 2, {10, 0}, 1, 0.4));
    for (const auto &copy : fixture.view->selection().selectedGraphics()) {
        EXPECT_TRUE(copy->isKindOfClassNamed("CLVRectangle")) << "a 0.4 degree turn is none";
        // A real turn of 0.4 degrees would show in the bounds: 40 cos 0.4 + 20 sin 0.4 is about
        // 40.14, not 40.
        EXPECT_DOUBLE_EQ(copy->hiddenBounds().width(), 40);
        EXPECT_DOUBLE_EQ(copy->hiddenBounds().height(), 20);
    }

    fixture.view->selection().selectGraphics({box});
    fixture.view->selection().clearSelection();
    fixture.view->selection().selectGraphics({box});
    // Scale and turn build up from copy to copy: copy n is scaled by 0.5 to the power n and turned
    // by 10n degrees, so copy 3 has 0.125 and 30 degrees.
    ASSERT_TRUE(performLinearDup(canvasContextOf(*fixture.view), 3, {0, 0}, 0.5, 10));
    const auto copies = fixture.view->selection().orderedSelectedGraphics();
    ASSERT_EQ(copies.size(), 3U);
    // The third copy: turned by 30 degrees and scaled by 0.125 about the box's centre.
    const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
    // The third copy is known by its size: 0.125 x (40 x 0.866 + 20 x 0.5) is about 5.58 wide, and
    // it is about 4.67 high. The first two are about 21.4 and 11.1 wide, so they cannot match.
    bool found = false;
    for (const auto &copy : copies) {
        const Rect b = copy->hiddenBounds();
        if (std::abs(b.width() - 0.125 * (40 * c30 + 20 * s30)) < 1e-3 && std::abs(b.height() - 0.125 * (40 * s30 + 20 * c30)) < 1e-3) {
            found = true;
            // (320, 310) is the centre of the box: 300 + 40 / 2 and 300 + 20 / 2. With a zero
            // offset the copies shrink and turn in place.
            EXPECT_NEAR(b.midX(), 320, 1e-6);
            EXPECT_NEAR(b.midY(), 310, 1e-6);
        }
    }
    EXPECT_TRUE(found);
}

// A transform that is turned down must leave the bounds and the undo stack as they were, so the
// name of the earlier step still shows.
TEST(DuplicateCommands, aMorphTurnsTheSelectionAboutThePivotAndASingularOneDoesNothing)
{
    DuplicateCommandsFixture fixture;
    const auto box = fixture.addRectangle(Rect(100, 0, 20, 10));
    fixture.view->selection().selectGraphics({box});
    fixture.makeHistory();
    const QString before = fixture.document->undoManager().undoActionName();
    morphSelectedGraphicsWithTransform(fixture.view->canvasContext(), AffineTransform{0, 0, 0, 0, 0, 0}, Point{0, 0}, false);
    // This matrix has an inverse on paper, but its determinant is 0.02 x 0.02 = 0.0004, and it is
    // turned down like the all-zero one.
    morphSelectedGraphicsWithTransform(fixture.view->canvasContext(), AffineTransform{0.02, 0, 0, 0.02, 0, 0}, Point{0, 0}, false);
    EXPECT_EQ(box->hiddenBounds(), Rect(100, 0, 20, 10));
    EXPECT_EQ(fixture.stepName(), before);

    // The pivot (100, 0) is the box's origin and stays put, so doubling changes the size alone: 20
    // by 10 becomes 40 by 20. About (0, 0) the origin would move to (200, 0).
    morphSelectedGraphicsWithTransform(fixture.view->canvasContext(), AffineTransform::scaling(2, 2), Point{100, 0}, false);
    EXPECT_EQ(box->hiddenBounds(), Rect(100, 0, 40, 20));
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Transform"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(box->hiddenBounds(), Rect(100, 0, 20, 10));
    ASSERT_TRUE(fixture.document->undoManager().redo());
    EXPECT_EQ(box->hiddenBounds(), Rect(100, 0, 40, 20));
}

} // namespace
} // namespace velloran
