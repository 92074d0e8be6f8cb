// The arrows palette's custom-shape pages over a small drawing: the page edits and their undo
// steps, flips, pastes with and without the line-end adjustment, the custom check boxes, standard
// heads as outlines, the repeat along, named shapes on the along and working pages, and the
// outline history as the working page shows it.
#include "../arrowspalette/ArrowPanelFixture.h"
#include "ArrowShapesFixture.h"

#include "attributes/CLVGraphicStyle.h"
#include "ui/palettes/arrows/ArrowShapePages.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/palettes/arrows/NamedArrowMenus.h"
#include "ui/palettes/arrows/NamedArrows.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTabWidget>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Wraps an outline as a shape without a name and switches it on, the state in which a page's
// custom check box is checked.
CLVArrowShape shapeOn(const BezierPath &outline)
{
    CLVArrowShape shape(outline, QString(), false);
    shape.setOnArrowShape(true);
    return shape;
}

// The back end on with a custom end shape of kind 0 and a start shape of kind 1, both on.
std::shared_ptr<const CLVArrow> customEnds()
{
    // The front end is left off although the start shape is on. Tests rely on this: a front end
    // that is on later was switched on by the step under test.
    return arrowWith([](CLVMutableArrow &arrow) {
        arrow.setArrowAtBackEnd(true);
        arrow.setEndArrowShape(shapeOn(triangle(0)));
        arrow.setStartArrowShape(shapeOn(triangle(1)));
    });
}

// The same outline in the same place, up to the precision shapes are stored at.
bool sameOutline(const std::optional<BezierPath> &a, const BezierPath &b)
{
    // A missing outline equals nothing, so callers can pass an optional result straight in. The
    // four edges of the bounds are compared as well, so an outline of the same form that sits
    // elsewhere fails whatever the match says.
    if (!a || !CLVArrowShape(*a, {}, false).matchesArrowShapePath(b))
        return false;
    const Rect ra = a->bounds();
    const Rect rb = b.bounds();
    return std::abs(ra.minX() - rb.minX()) < 1e-3 && std::abs(ra.minY() - rb.minY()) < 1e-3
           && std::abs(ra.maxX() - rb.maxX()) < 1e-3 && std::abs(ra.maxY() - rb.maxY()) < 1e-3;
}

// Base classes are built in the order they are named and destroyed in reverse, so the data folder
// part is there before the palette part and outlasts it.
class ArrowShapeEditsTest : protected OwnDataFolder, public PaletteOverDrawing<CLVArrowPanel, CLVArrow> {
protected:
    ArrowShapeEditsTest() : PaletteOverDrawing(kArrowDefaultsKey, setUserDefault<CLVArrow>) {}

    // Gives each caller a new path as the sole selection. Arrows are shared and const, so an edit
    // gives the path another arrow; a test must ask for path->arrow() again after a step and not
    // hold on to the earlier one.
    std::shared_ptr<CLVBezier> selectedPath(std::shared_ptr<const CLVArrow> arrow)
    {
        auto path = addPath(std::move(arrow));
        showSelection({path});
        return path;
    }
    void onPage(int page)
    {
        // The tab change leaves updates waiting in the sync manager. Flushing runs them now, so
        // the next step starts from a palette that already shows the page.
        palette->selectShapeViewTab(page);
        syncManager().flush();
    }
    // The newest entry is the last in the history. An empty history gives no outline, which
    // sameOutline takes as a mismatch.
    [[nodiscard]] std::optional<BezierPath> newestHistoryOutline() const
    {
        const std::vector<CLVArrowShape> &history = palette->historyCustomShapes();
        if (history.empty())
            return std::nullopt;
        return history.back().arrowShapePath();
    }
};

TEST_F(ArrowShapeEditsTest, eachPageEditChangesItsPageShapeAsOneNamedUndoStep)
{
    // Each row names the undo step, the page to show, the edit and what must hold afterwards. The
    // names are compared exactly, so a changed menu text has to be changed here too.
    const struct {
        const char *undoName;
        int page;
        std::function<void(CLVArrowPanel &)> edit;
        std::function<void(const CLVArrow &)> check;
    } edits[] = {
        {"Edit Custom Arrow Shape", kArrowShapePageEnd,
         [](CLVArrowPanel &p) { p.updateCustomPath(triangle(4, 2)); },
         [](const CLVArrow &a) {
             EXPECT_TRUE(sameOutline(a.endArrowShape()->arrowShapePath(), triangle(4, 2)));
             EXPECT_TRUE(a.endArrowShape()->onArrowShape());
         }},
        {"Change Custom Arrow Reference", kArrowShapePageStart,
         [](CLVArrowPanel &p) { p.updateReferencePoint({-1, 0.5}); },
         [](const CLVArrow &a) { EXPECT_EQ(a.startArrowShape()->referenceVector(), (Point{-1, 0.5})); }},
        {"Flip Custom Arrow Shape", kArrowShapePageEnd,
         [](CLVArrowPanel &p) { p.flipCustomArrowShapeByDegrees(180); },
         [](const CLVArrow &a) {
             // The transform is optional, so it is asserted before use. A half turn has the cosine
             // of 180 degrees, -1, as its m11.
             ASSERT_TRUE(a.endArrowShape()->arrowShapeTransform());
             EXPECT_NEAR(a.endArrowShape()->arrowShapeTransform()->m11, -1, 1e-9);
         }},
        {"Paste Start Arrow Shape", kArrowShapePageStart,
         [](CLVArrowPanel &p) { p.applyArrowShapePath(triangle(5)); },
         [](const CLVArrow &a) {
             EXPECT_TRUE(sameOutline(a.startArrowShape()->arrowShapePath(), triangle(5)));
             EXPECT_TRUE(a.arrowAtFrontEnd()) << "a pasted start shape shows";
         }},
        {"Paste Along Arrow Shape", kArrowShapePageAlong,
         [](CLVArrowPanel &p) { p.applyArrowShapePath(triangle(5)); },
         [](const CLVArrow &a) { EXPECT_TRUE(a.activeAlongShape()); }},
        {"Change Custom Arrow Shape", kArrowShapePageWorking,
         [](CLVArrowPanel &p) {
             // On the working page the new outline touches no arrow until the apply action puts it
             // along the path. Both calls run inside one user step and must undo as one.
             p.updateCustomPath(triangle(6));
             p.applyAlongAction();
         },
         [](const CLVArrow &a) {
             ASSERT_TRUE(a.activeAlongShape());
             EXPECT_TRUE(sameOutline(a.alongArrowShape()->arrowShapePath(), triangle(6)));
         }},
    };
    for (const auto &e : edits) {
        SCOPED_TRACE(e.undoName);
        // A new path for each row keeps one row's edit out of the next one's starting state.
        auto path = selectedPath(customEnds());
        // Property lists are compared by value, so the undone arrow may be another object as long
        // as it holds the same data.
        const PlistDictionary before = path->arrow()->propertyListRepresentation();
        onPage(e.page);
        userStep([&] { e.edit(*palette); });
        e.check(*path->arrow());
        EXPECT_EQ(undo().undoActionName(), QString::fromLatin1(e.undoName));
        undo().undo();
        EXPECT_EQ(path->arrow()->propertyListRepresentation(), before) << "one step undoes the edit";
    }
    // This depends on the last row of the table, which starts on the working page and applies
    // along the path. A row added after it would change the selected page.
    EXPECT_EQ(palette->selectedShapeViewTab(), kArrowShapePageAlong) << "an apply button shows the page it applied to";
}

TEST_F(ArrowShapeEditsTest, anEditedOutlineBringsTheReferencePointBackInsideIt)
{
    auto path = selectedPath(arrowWith([](CLVMutableArrow &arrow) {
        CLVArrowShape shape = shapeOn(triangle(9));
        // The point lies at x = -9, eight units beyond the left edge of the outline that replaces
        // this one, so keeping it unchanged would put it outside.
        shape.setReferenceVector({-9, 1.5});
        arrow.setArrowAtBackEnd(true);
        arrow.setEndArrowShape(shape);
    }));
    onPage(kArrowShapePageEnd);
    userStep([&] { palette->updateCustomPath(triangle(0)); });
    const Point vector = path->arrow()->endArrowShape()->referenceVector();
    EXPECT_GE(vector.x, -1) << "the new outline reaches only to x = -1";
    EXPECT_LE(vector.y, 2);
}

TEST_F(ArrowShapeEditsTest, flipsTurnTheShapeTransformAndTwoFlipsTurnItBack)
{
    // For a turn by an angle, m11 is its cosine and m12 is its sine up to the sign: 90 degrees
    // gives 0 and 1. The pairs add up to 360 degrees and must end at 1 and 0.
    const struct {
        std::vector<double> degrees;
        double m11, m12;
    } turns[] = {
        {{180, 180}, 1, 0},
        {{90}, 0, 1},
        {{270}, 0, -1},
        {{90, 270}, 1, 0},
    };
    for (const auto &t : turns) {
        auto path = selectedPath(customEnds());
        onPage(kArrowShapePageEnd);
        // Each flip is a step of its own, so the second one has to build on the transform the
        // first one stored: 90 and then 270 gives the identity, not 270.
        for (double degrees : t.degrees)
            userStep([&] { palette->flipCustomArrowShapeByDegrees(degrees); });
        // A turn back to the identity is kept as no transform.
        const AffineTransform turned =
            path->arrow()->endArrowShape()->arrowShapeTransform().value_or(AffineTransform::identity());
        EXPECT_NEAR(turned.m11, t.m11, 1e-9);
        // Only the size of m12 is compared, because its sign depends on which way the turn goes.
        // The product below settles the rest: a quarter turn has m12 and m21 of opposite sign,
        // giving -1, while a mirror that swaps the axes gives +1.
        EXPECT_NEAR(std::abs(turned.m12), std::abs(t.m12), 1e-9);
        EXPECT_NEAR(turned.m12 * turned.m21, -t.m12 * t.m12, 1e-9) << "a rotation, not a mirror";
    }
    // The working page has no shape to turn.
    auto path = selectedPath(customEnds());
    const PlistDictionary before = path->arrow()->propertyListRepresentation();
    onPage(kArrowShapePageWorking);
    userStep([&] { palette->flipCustomArrowShapeByDegrees(180); });
    EXPECT_EQ(path->arrow()->propertyListRepresentation(), before);
}

TEST_F(ArrowShapeEditsTest, aPasteAdjustsTheOffsetToARoundLineEndOnlyAtTheEnds)
{
    // The shared default style is copied before it is changed, so other tests that use the default
    // still see its own cap and width.
    CLVMutableGraphicStyle round(*CLVGraphicStyle::sharedDefaultDefault());
    round.setLineCapStyle(LineCap::Round);
    round.setLineWidth(4);
    const auto offsetArrow = arrowWith([](CLVMutableArrow &arrow) {
        arrow.setReferenceArrow(kReferenceArrowOffset);
        arrow.setArrowAtBackEnd(true);
    });
    const struct {
        int page;
        double offset;
    } pastes[] = {{kArrowShapePageStart, 0.51 * 4}, {kArrowShapePageEnd, 0.51 * 4}, {kArrowShapePageAlong, 0}};
    for (const auto &p : pastes) {
        auto path = addPath(offsetArrow);
        // The style is set before the path is selected, so the palette finds the round cap when it
        // reads the selection.
        path->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(round));
        showSelection({path});
        onPage(p.page);
        userStep([&] { palette->applyArrowShapePath(triangle(3)); });
        EXPECT_DOUBLE_EQ(path->arrow()->arrowOffset(), p.offset) << "page " << p.page;
    }
}

TEST_F(ArrowShapeEditsTest, aPasteOnTheWorkingPageIsRecordedAndAnUnsoundOutlineIsRefused)
{
    auto path = selectedPath(customEnds());
    const PlistDictionary before = path->arrow()->propertyListRepresentation();
    onPage(kArrowShapePageWorking);
    userStep([&] { palette->applyArrowShapePath(triangle(7)); });
    EXPECT_TRUE(sameOutline(palette->customPath(), triangle(7)));
    // The paste goes to the history as well as to the working outline, unlike a vertex drag on the
    // same page, which is not recorded.
    EXPECT_TRUE(sameOutline(newestHistoryOutline(), triangle(7)));
    EXPECT_EQ(path->arrow()->propertyListRepresentation(), before) << "the working page changes no arrow";

    // One coordinate that is not a number spoils an otherwise good triangle, and the single point
    // below has no segment to draw. They stand for two different reasons to refuse an outline.
    BezierPath unsound = triangle(2);
    unsound.lineTo({std::numeric_limits<double>::quiet_NaN(), 1});
    BezierPath single;
    single.moveTo({0, 0});
    for (const BezierPath &refused : {unsound, single}) {
        // Both kinds of page are tried because they store a paste in different places: the end
        // page in the arrow, the working page in the palette and its history.
        for (int page : {kArrowShapePageEnd, kArrowShapePageWorking}) {
            onPage(page);
            userStep([&] { palette->applyArrowShapePath(refused); });
            EXPECT_EQ(path->arrow()->propertyListRepresentation(), before);
            EXPECT_TRUE(sameOutline(palette->customPath(), triangle(7)));
        }
    }
    // The one entry is the good paste from the start of the test; the four refused ones added
    // none.
    EXPECT_EQ(palette->historyCustomShapes().size(), 1U);
}

TEST_F(ArrowShapeEditsTest, aCustomCheckBoxOnTakesTheNearestOutlineThereIs)
{
    // The head of an arrow with default settings, which is what the palette falls back on when it
    // finds no outline elsewhere.
    const auto standardSolid = CLVArrowPanel::standardArrowOutline(*arrowWith([](CLVMutableArrow &) {}));
    // The rows go through the sources in turn. In the second one the end page could take triangle
    // 1 from the start shape, but the working outline, triangle 6, comes first. Without a working
    // outline, the start page takes the end shape and the along page takes the start shape.
    const struct {
        const char *name;
        int page;
        std::shared_ptr<const CLVArrow> arrow;
        std::optional<BezierPath> working;
        BezierPath expected;
    } cases[] = {
        {"nothing at hand: the standard head", kArrowShapePageEnd, arrowWith([](CLVMutableArrow &) {}), std::nullopt,
         standardSolid},
        {"the working outline first", kArrowShapePageEnd,
         arrowWith([](CLVMutableArrow &a) { a.setStartArrowShape(shapeOn(triangle(1))); }), triangle(6), triangle(6)},
        {"then the end shape for the start page", kArrowShapePageStart,
         arrowWith([](CLVMutableArrow &a) { a.setEndArrowShape(shapeOn(triangle(2))); }), std::nullopt, triangle(2)},
        {"then the start shape for the along page", kArrowShapePageAlong,
         arrowWith([](CLVMutableArrow &a) { a.setStartArrowShape(shapeOn(triangle(3))); }), std::nullopt, triangle(3)},
        {"a page's own outline stays", kArrowShapePageStart, customEnds(), triangle(6), triangle(1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto path = selectedPath(c.arrow);
        // The palette lives through all the rows, and earlier clicks may have left a working
        // outline. Setting it here, to none in three of the rows, stops one row from feeding the
        // next.
        palette->setCustomPath(c.working);
        onPage(c.page);
        QCheckBox *box = palette->shapePages()->customCheckbox(c.page);
        // Only the row with customEnds starts with the box checked. It is clicked off first, so
        // that the click under test switches the shape on in each row.
        if (box->isChecked())
            userStep([&] { box->click(); });
        userStep([&] { box->click(); });
        const CLVArrow &arrow = *path->arrow();
        const std::optional<CLVArrowShape> shape = palette->shapeForPage(c.page);
        ASSERT_TRUE(shape);
        EXPECT_TRUE(shape->onArrowShape());
        EXPECT_TRUE(sameOutline(shape->arrowShapePath(), c.expected));
        // A shape at an end is drawn only if that end is on, so switching the shape on must switch
        // its end on too. The along page has no such switch.
        if (c.page == kArrowShapePageEnd)
            EXPECT_TRUE(arrow.arrowAtBackEnd());
        if (c.page == kArrowShapePageStart)
            EXPECT_TRUE(arrow.arrowAtFrontEnd());
        EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Custom Arrow Shape"));
        EXPECT_TRUE(box->isChecked()) << "the box shows the shape on";
    }
}

TEST_F(ArrowShapeEditsTest, aCustomCheckBoxOffPutsTheOutlineInTheWorkingPageAndKeepsTheShapeOff)
{
    auto path = selectedPath(customEnds());
    onPage(kArrowShapePageEnd);
    // The outline ends up in three places: still in the arrow's shape, now switched off, in the
    // working page, and in the history. Switching the box off therefore loses no drawing.
    userStep([&] { palette->shapePages()->customCheckbox(kArrowShapePageEnd)->click(); });
    ASSERT_TRUE(path->arrow()->endArrowShape());
    EXPECT_FALSE(path->arrow()->endArrowShape()->onArrowShape());
    EXPECT_TRUE(sameOutline(path->arrow()->endArrowShape()->arrowShapePath(), triangle(0)));
    EXPECT_TRUE(sameOutline(palette->customPath(), triangle(0)));
    EXPECT_TRUE(sameOutline(newestHistoryOutline(), triangle(0)));

    // A page without a shape gets one that is off and empty; nothing goes to the history.
    onPage(kArrowShapePageAlong);
    // The action is called directly because the box is already off here, and a click would switch
    // it on.
    userStep([&] { palette->customAlongOnAction(false); });
    ASSERT_TRUE(path->arrow()->alongArrowShape());
    EXPECT_FALSE(path->arrow()->alongArrowShape()->onArrowShape());
    EXPECT_TRUE(path->arrow()->alongArrowShape()->arrowShapePath().isEmpty());
    // Still the single entry from the end shape above; an empty outline is not worth a place in
    // the history.
    EXPECT_EQ(palette->historyCustomShapes().size(), 1U);
}

TEST_F(ArrowShapeEditsTest, aStandardFormBecomesThePageOutlineOrTheWorkingOutline)
{
    const QString diamond = CLVArrow::arrowFormName(kArrowFormOpenDiamond, true);
    const BezierPath expected = CLVArrowPanel::standardArrowOutline(
        *arrowWith([](CLVMutableArrow &arrow) { arrow.setArrowForm(kArrowFormOpenDiamond); }));
    // These two checks guard the expected value itself. Were the diamond to come out empty or as
    // the default head, the comparisons further down would prove nothing about the chosen form.
    ASSERT_GT(expected.elementCount(), 2);
    EXPECT_NE(expected.bounds(), CLVArrowPanel::standardArrowOutline(*arrowWith([](CLVMutableArrow &) {})).bounds());
    // A head of the arrow's size (8) with its tip at (0, 0).
    const Rect head = expected.controlPointBounds();
    // The bounds must reach x = 0 within a hundredth. The longer side may lie between 4 and 16,
    // half and twice the arrow size, which leaves room for the proportions of the form.
    EXPECT_LE(head.minX(), 0.01);
    EXPECT_GE(head.maxX(), -0.01);
    EXPECT_GT(std::max(head.width(), head.height()), 4);
    EXPECT_LT(std::max(head.width(), head.height()), 16);

    auto path = selectedPath(arrowWith([](CLVMutableArrow &) {}));
    onPage(kArrowShapePageEnd);
    userStep([&] { palette->customArrowWithStandardArrow(diamond); });
    ASSERT_TRUE(path->arrow()->activeShapeAt(ArrowPosition::End));
    EXPECT_TRUE(sameOutline(path->arrow()->endArrowShape()->arrowShapePath(), expected));
    // The arrow began with no custom shape, so the step must both store the outline and turn on
    // the back end for it to show.
    EXPECT_TRUE(path->arrow()->arrowAtBackEnd());

    const PlistDictionary before = path->arrow()->propertyListRepresentation();
    onPage(kArrowShapePageWorking);
    userStep([&] { palette->customArrowWithStandardArrow(diamond); });
    EXPECT_TRUE(sameOutline(palette->customPath(), expected));
    EXPECT_TRUE(sameOutline(newestHistoryOutline(), expected));
    EXPECT_EQ(path->arrow()->propertyListRepresentation(), before);
}

TEST_F(ArrowShapeEditsTest, theRepeatTakesAnIntervalInThePaletteUnitsAndACountAsItIs)
{
    palette->fineScale().setUnitsFineScale(CLVUnits::mm());
    // The formatters are brought in line after the unit changes, so that the palette's fields work
    // in millimetres as well.
    palette->fineScale().syncFormatters();
    // Makes an arrow whose shape along the path uses the given method, so that the two cases below
    // differ in nothing else.
    const auto along = [](std::int32_t method) {
        return arrowWith([method](CLVMutableArrow &arrow) {
            CLVAlongArrowShape shape(shapeOn(triangle(2)));
            shape.setAlongSpecMethod(method);
            arrow.setAlongArrowShape(shape);
        });
    };
    auto interval = selectedPath(along(kAlongSpecInterval));
    userStep([&] { palette->repeatAlongAction(10); });
    // The palette value is in millimetres and the arrow stores points: 10 * 72 / 25.4 is about
    // 28.35.
    EXPECT_NEAR(interval->arrow()->alongArrowShape()->repeatAlongArrowShape(), 10 * 72 / 25.4, 1e-6);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Arrow Repeat"));

    auto count = selectedPath(along(kAlongSpecCount));
    userStep([&] { palette->repeatAlongAction(7); });
    // A count has no unit, so 7 stays 7; converted like a length it would become about 19.84. The
    // interval keeps its 45, which shows that the action wrote only the field its method uses.
    EXPECT_DOUBLE_EQ(count->arrow()->alongArrowShape()->countAlongArrowShape(), 7);
    EXPECT_DOUBLE_EQ(count->arrow()->alongArrowShape()->repeatAlongArrowShape(), 45);

    auto none = selectedPath(customEnds());
    const PlistDictionary before = none->arrow()->propertyListRepresentation();
    userStep([&] { palette->repeatAlongAction(7); });
    EXPECT_EQ(none->arrow()->propertyListRepresentation(), before) << "no along shape, nothing to repeat";
}

TEST_F(ArrowShapeEditsTest, aNamedShapeGoesAlongEvery45PointsAndOnTheWorkingPageIsOnlyLoaded)
{
    NamedArrows &named = palette->localNamedCustomArrows();
    // The local set is constructed before the shape is added, so that there is a set for the name
    // to go into.
    named.constructLocalNamedCustomArrows();
    ASSERT_TRUE(named.addShapeWithName(triangle(11), QStringLiteral("Barb")));
    auto path = selectedPath(arrowWith([](CLVMutableArrow &arrow) {
        // An interval of 0 can't space shapes along a path. Starting from it shows that applying a
        // named shape replaces it with 45 points.
        CLVAlongArrowShape zero;
        zero.setRepeatAlongArrowShape(0);
        arrow.setAlongArrowShape(zero);
    }));
    onPage(kArrowShapePageAlong);
    userStep([&] { palette->namedArrowMenus()->setNamedCustomShape(QStringLiteral("Barb")); });
    // This pointer belongs to the arrow the path holds now. It is read only before the next user
    // step, since an edit could replace that arrow.
    const CLVAlongArrowShape *along = path->arrow()->activeAlongShape();
    ASSERT_TRUE(along);
    EXPECT_DOUBLE_EQ(along->repeatAlongArrowShape(), 45);
    EXPECT_TRUE(sameOutline(along->arrowShapePath(), triangle(11)));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set Named Custom Arrow : Barb"));

    const PlistDictionary before = path->arrow()->propertyListRepresentation();
    onPage(kArrowShapePageWorking);
    userStep([&] { palette->namedArrowMenus()->setNamedCustomShape(QStringLiteral("Barb")); });
    EXPECT_EQ(path->arrow()->propertyListRepresentation(), before);
    EXPECT_TRUE(sameOutline(palette->customPath(), triangle(11)));
    ASSERT_FALSE(palette->historyCustomShapes().empty());
    EXPECT_EQ(palette->historyCustomShapes().back().arrowShapeName(), QStringLiteral("Barb"))
        << "the history names an outline of the named set by its name";
}

TEST_F(ArrowShapeEditsTest, theWorkingPageShowsTheHistoryAndItsStepperWalksIt)
{
    // Outlines of an earlier run.
    ArrowShapeHistory earlier;
    // The callback supplies a name for an outline, and here it gives none. The kinds are recorded
    // from 0 to 2, so triangle 2 is the newest and has index 2.
    for (int kind = 0; kind < 3; ++kind)
        ASSERT_TRUE(earlier.record(triangle(kind), [](const BezierPath &) { return QString(); }));
    // The file as the earlier run left it; the checks below compare against these bytes to show
    // that browsing and clearing do not write.
    const QByteArray stored = historyFileBytes();

    auto path = selectedPath(customEnds());
    QSpinBox *stepper = palette->shapePages()->historyStepper();
    // The history has not been read yet, so there is nothing to step through until the working
    // page is shown.
    EXPECT_FALSE(stepper->isEnabled());
    onPage(kArrowShapePageWorking);
    EXPECT_TRUE(sameOutline(palette->customPath(), triangle(2))) << "the newest outline is shown first";
    EXPECT_TRUE(stepper->isEnabled());
    EXPECT_EQ(stepper->value(), 2);

    // The stepper wraps at both ends: up from index 2, the last of three, leads to 0, and down
    // from 0 leads back to 2.
    userStep([&] { stepper->stepUp(); });
    EXPECT_EQ(palette->historyShapeIndex(), 0) << "past the newest comes the oldest";
    EXPECT_TRUE(sameOutline(palette->customPath(), triangle(0)));
    EXPECT_EQ(stepper->value(), 0);
    userStep([&] { stepper->stepDown(); });
    EXPECT_EQ(palette->historyShapeIndex(), 2);

    // Neither a step nor a vertex drag on the working page records anything.
    userStep([&] { palette->updateCustomPath(triangle(8)); });
    // The dragged outline, triangle 8, is the working outline now, but the history still has its
    // three entries in memory and on disk.
    EXPECT_EQ(palette->historyCustomShapes().size(), 3U);
    EXPECT_EQ(historyFileBytes(), stored);

    // Clearing empties the list the palette holds and leaves the file alone, so the stored
    // outlines can still be read from it.
    userStep([&] { palette->clearArrowShapeHistory(); });
    EXPECT_TRUE(palette->historyCustomShapes().empty());
    EXPECT_FALSE(stepper->isEnabled());
    EXPECT_EQ(historyFileBytes(), stored) << "clearing never writes";
}

TEST_F(ArrowShapeEditsTest, aRecordingBeforeTheWorkingPageWasShownKeepsTheEarlierHistory)
{
    ArrowShapeHistory earlier;
    // The recorded outline is of kind 0, the same as the end shape of customEnds. That is why the
    // first step below adds no second entry.
    ASSERT_TRUE(earlier.record(triangle(0), [](const BezierPath &) { return QString(); }));
    auto path = selectedPath(customEnds());
    onPage(kArrowShapePageEnd);
    userStep([&] { palette->customEndCustomAction(false); });
    // Reads the file itself, not the palette's list. Data that can't be read gives no value, which
    // the assertion below catches before the size is taken.
    const std::optional<std::vector<CLVArrowShape>> stored = arrowShapeHistoryFromData(historyFileBytes());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 1U) << "the end shape matches the earlier entry and moves it";
    // The start shape is of kind 1, which is not in the file yet, so this recording is added to
    // the earlier one and the count goes from 1 to 2.
    userStep([&] { palette->customStartCustomAction(false); });
    EXPECT_EQ(arrowShapeHistoryFromData(historyFileBytes())->size(), 2U);
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

TEST_F(ArrowShapeEditsTest, theRollUpHeightsFollowTheSelectedTab)
{
    // The heights are for the contents alone, without the title bar. On the shape tab the middle
    // and the full height are both 72, so rolling out fully shows no more there.
    const struct {
        int tab;
        double min, mid, max;
    } heights[] = {{0, 78, 175, 200}, {1, 42, 128, 225}, {kArrowPanelShapeTab, 42, 72, 72}};
    for (const auto &h : heights) {
        palette->setPanelTabSelection(h.tab);
        // The title bar is taken off each measured height, so the table holds whatever height the
        // bar has.
        const double bar = palette->titleBarHeight();
        EXPECT_DOUBLE_EQ(palette->rollupMinHeight() - bar, h.min) << "tab " << h.tab;
        EXPECT_DOUBLE_EQ(palette->rollupMidHeight() - bar, h.mid) << "tab " << h.tab;
        EXPECT_DOUBLE_EQ(palette->rollupMaxHeight() - bar, h.max) << "tab " << h.tab;
    }
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

TEST_F(ArrowShapeEditsTest, theEndPagesSwitchTheirEndsAsTheArrowTabDoes)
{
    auto path = selectedPath(customEnds());
    ArrowShapePages &pages = *palette->shapePages();
    // The start shape is on but its end is off, so the box must follow the arrow's end and not the
    // shape's own switch.
    EXPECT_FALSE(pages.endSwitchCheckbox(kArrowShapePageStart)->isChecked());
    EXPECT_TRUE(pages.endSwitchCheckbox(kArrowShapePageEnd)->isChecked());
    // A shape along the path belongs to neither end, so that page has no such box, and callers
    // must allow for null.
    EXPECT_EQ(pages.endSwitchCheckbox(kArrowShapePageAlong), nullptr);
    onPage(kArrowShapePageStart);
    userStep([&] { pages.endSwitchCheckbox(kArrowShapePageStart)->click(); });
    EXPECT_TRUE(path->arrow()->arrowAtFrontEnd());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Arrow At Start"));
    onPage(kArrowShapePageEnd);
    // This box starts out checked, so the click turns the end off, the opposite of the step before
    // it.
    userStep([&] { pages.endSwitchCheckbox(kArrowShapePageEnd)->click(); });
    EXPECT_FALSE(path->arrow()->arrowAtBackEnd());
    EXPECT_TRUE(path->arrow()->endArrowShape()->onArrowShape()) << "the shape stays; only its end is off";
    EXPECT_TRUE(palette->arrowAtStartCheckbox()->isChecked()) << "the arrow tab shows the same ends";
    EXPECT_FALSE(palette->arrowAtEndCheckbox()->isChecked());
}

} // namespace
} // namespace velloran::test
