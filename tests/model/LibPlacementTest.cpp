// The library placement groups: the pending slot shared by both classes, the item's first size
// (5 % of the visible canvas), the corner put under the press, the scripted drag with its tape and
// cursor marks, and the creation frame drawn while the drag runs.
#include "BezierTestSupport.h"
#include "GroupTestFixture.h"

#include "model/group/CLVLibCreateGraphic.h"
#include "platform/EventTracking.h"
#include "platform/GraphicsContext.h"
#include "support/FakeUserInterfaceTheme.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>

namespace velloran {
namespace {

// A canvas showing 1000 x 800 points whose drag comes from a script; before each event it runs
// the test's repaint, as the real canvas repaints while the drag goes on.
class PlacementCanvas : public test::FakeViewHost {
public:
    class Source : public MouseTrackingSource {
    public:
        explicit Source(PlacementCanvas &canvas) : canvas_(canvas) {}
        std::optional<TrackedMouseEvent> nextEvent() override
        {
            if (canvas_.duringDrag)
                canvas_.duringDrag();
            if (canvas_.script.empty())
                return std::nullopt;
            TrackedMouseEvent event = canvas_.script.front();
            canvas_.script.pop_front();
            return event;
        }

    private:
        PlacementCanvas &canvas_;
    };

    std::unique_ptr<MouseTrackingSource> beginMouseTracking() override { return std::make_unique<Source>(*this); }
    Rect documentVisibleRect() const override { return {0, 0, 1000, 800}; }
    bool showCursorTape() const override { return true; }
    void loadCursorTapePoint(Point point) override { tapePoints.push_back(point); }
    void checkAndUpdateCursor(int slot, Point point) override { cursorUpdates.push_back({slot, point}); }
    void clearCursor(int slot) override { cursorClears.push_back(slot); }

    void drag(Point point) { script.push_back({TrackedMouseEventType::LeftMouseDragged, point, 0}); }
    void mouseUp(Point point) { script.push_back({TrackedMouseEventType::LeftMouseUp, point, 0}); }

    std::deque<TrackedMouseEvent> script;
    std::function<void()> duringDrag;
    std::vector<Point> tapePoints;
    std::vector<std::pair<int, Point>> cursorUpdates;
    std::vector<int> cursorClears;
};

TrackedMouseEvent placementPress(Point point)
{
    return {TrackedMouseEventType::LeftMouseDragged, point, 0};
}

// A library item: a box that keeps its rectangle in its dictionary, so that the copy the
// placement makes has the item's size.
class PlacementItem : public test::TestBoxGraphic {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "TestPlacementItem",
                                                  .superclass = &test::TestBoxGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<PlacementItem>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    PlistDictionary propertyListRepresentation() override
    {
        PlistDictionary dictionary = CLVGraphic::propertyListRepresentation();
        PlistArray numbers;
        for (const double v : {box.origin.x, box.origin.y, box.width(), box.height()})
            numbers.append(PlistValue::real(v));
        dictionary.insert(QStringLiteral("PlacementBox"), PlistValue(numbers));
        return dictionary;
    }
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override
    {
        CLVGraphic::loadPropertyListRepresentation(propertyList);
        const PlistArray &numbers = propertyList.value(u"PlacementBox").toArray();
        if (numbers.count() == 4)
            box = {numbers.at(0).toReal(), numbers.at(1).toReal(), numbers.at(2).toReal(), numbers.at(3).toReal()};
        invalidateBounds();
    }
};

PlistDictionary libraryItem(const Rect &rect)
{
    registerGraphicClass(PlacementItem::staticGraphicClass());
    return test::boxOfKind<PlacementItem>(rect)->propertyListRepresentation();
}

// Empties the shared slot however the test ends.
class LibPlacementTest : public ::testing::Test {
protected:
    ~LibPlacementTest() override { LibPlacement::setCreatingLibGraphic(std::nullopt); }

    static Rect roundedBounds(CLVGraphic &graphic)
    {
        const Rect b = graphic.hiddenBounds();
        auto r = [](double v) { return std::round(v * 1000) / 1000; };
        return {r(b.origin.x), r(b.origin.y), r(b.width()), r(b.height())};
    }

    PlacementCanvas canvas;
};

TEST_F(LibPlacementTest, aClickPlacesTheItemAtFivePercentOfTheVisibleCanvas)
{
    struct Row {
        const char *name;
        Rect item;
        bool uniform;
        Rect placed;
    };
    const Row rows[] = {
        {"wide item, origin at the press", {0, 0, 200, 100}, false, {300, 200, 50, 25}},
        {"tall item, origin at the press", {0, 0, 100, 200}, false, {300, 200, 20, 40}},
        {"uniform: far corner at the press", {0, 0, 200, 100}, true, {200, 150, 50, 25}},
        {"within 5 % keeps its size", {0, 0, 51, 25.5}, false, {300, 200, 51, 25.5}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        LibPlacement::setCreatingLibGraphic(libraryItem(row.item));
        std::shared_ptr<CLVGroup> group;
        if (row.uniform)
            group = CLVLibCreateUniformGraphic::makeForPlacement();
        else
            group = CLVLibCreateGraphic::makeForPlacement();
        ASSERT_EQ(group->memberCount(), 1);
        canvas.mouseUp({300, 200});
        if (row.uniform)
            canvas.script.back().locationInWindow = {250, 175};
        const Point press = row.uniform ? Point{250, 175} : Point{300, 200};
        EXPECT_TRUE(group->createWithEvent(placementPress(press), &canvas));
        EXPECT_EQ(roundedBounds(*group), row.placed);
    }
}

TEST_F(LibPlacementTest, aTinyItemIsNotScaled)
{
    auto tiny = test::TestBoxGraphic::make({0, 0, 0.0005, 0.0005});
    LibPlacement::applySize({50, 40}, *tiny);
    EXPECT_TRUE(tiny->transforms.empty());
    auto large = test::TestBoxGraphic::make({0, 0, 100, 0});
    LibPlacement::applySize({50, 40}, *large);
    EXPECT_EQ(large->hiddenBounds(), Rect(25, 0, 50, 0)) << "only the width counts, about the centre";
}

TEST_F(LibPlacementTest, aStoredPlainGroupLoadsIntoThePlainClassAndIsWrappedByTheUniformOne)
{
    CLVGroup stored;
    stored.groupAddGraphics({test::boxOfKind<PlacementItem>({0, 0, 10, 10}), test::boxOfKind<PlacementItem>({20, 0, 10, 10})});
    LibPlacement::setCreatingLibGraphic(stored.propertyListRepresentation());

    auto plain = CLVLibCreateGraphic::makeForPlacement();
    EXPECT_EQ(plain->memberCount(), 2) << "the stored group's members, not a group inside a group";
    auto uniform = CLVLibCreateUniformGraphic::makeForPlacement();
    ASSERT_EQ(uniform->memberCount(), 1);
    EXPECT_TRUE(CLVGroup::isPlainGroup(*uniform->groupArray().front()));
}

TEST_F(LibPlacementTest, thePlainClassKeepsTheSlotAndTheUniformClassEmptiesIt)
{
    LibPlacement::setCreatingLibGraphic(libraryItem({0, 0, 200, 100}));
    auto first = CLVLibCreateGraphic::makeForPlacement();
    auto second = CLVLibCreateGraphic::makeForPlacement();
    EXPECT_EQ(first->memberCount(), 1);
    EXPECT_EQ(second->memberCount(), 1);
    EXPECT_NE(first->groupArray().front(), second->groupArray().front());

    auto third = CLVLibCreateUniformGraphic::makeForPlacement();
    auto fourth = CLVLibCreateUniformGraphic::makeForPlacement();
    EXPECT_EQ(third->memberCount(), 1);
    EXPECT_EQ(fourth->memberCount(), 0);
    EXPECT_FALSE(LibPlacement::creatingLibGraphic());
    canvas.mouseUp({10, 10});
    EXPECT_FALSE(fourth->createWithEvent(placementPress({10, 10}), &canvas)) << "an empty group has no size";
}

TEST_F(LibPlacementTest, aPlacementClassInsideTheItemDoesNotTakeTheItemAgain)
{
    CLVLibCreateUniformGraphic nested;
    PlistDictionary dictionary = nested.propertyListRepresentation();
    LibPlacement::setCreatingLibGraphic(dictionary);
    auto group = CLVLibCreateGraphic::makeForPlacement();
    EXPECT_EQ(group->memberCount(), 1);
    EXPECT_EQ(LibPlacement::creatingLibGraphic(), dictionary) << "the plain class puts the item back";
}

TEST_F(LibPlacementTest, theDragResizesAtKnobEightWithTheTapeAndTheCursorMarks)
{
    LibPlacement::setCreatingLibGraphic(libraryItem({0, 0, 200, 100}));
    auto group = CLVLibCreateGraphic::makeForPlacement();
    canvas.drag({400, 250});
    canvas.mouseUp({500, 300});
    EXPECT_TRUE(group->createWithEvent(placementPress({300, 200}), &canvas));
    // The far corner follows the pointer's moves from the press, not the pointer itself.
    EXPECT_EQ(roundedBounds(*group), Rect(300, 200, 250, 125));
    EXPECT_EQ(canvas.tapePoints, (std::vector<Point>{{400, 250}, {500, 300}}));
    ASSERT_GE(canvas.cursorUpdates.size(), 4u);
    EXPECT_EQ(canvas.cursorUpdates[2], (std::pair<int, Point>{0, {300, 200}}));
    EXPECT_EQ(canvas.cursorUpdates[1], (std::pair<int, Point>{1, {450, 275}}));
    EXPECT_EQ(canvas.cursorUpdates[3], (std::pair<int, Point>{1, {550, 325}}));
    EXPECT_EQ(canvas.cursorClears, (std::vector<int>{1}));
    EXPECT_FALSE(canvas.dirtyRects.empty());
}

TEST_F(LibPlacementTest, theCreationFrameShowsOnlyWhileTheDragRuns)
{
    test::FakeUserInterfaceTheme theme;
    theme.colors[kThemeGroupIndicatorColor] = {0, 0, 1, 1};
    LibPlacement::setCreatingLibGraphic(libraryItem({0, 0, 200, 100}));
    auto group = CLVLibCreateGraphic::makeForPlacement();
    auto frameImage = [&] {
        QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        group->drawHandlesInView(&canvas);
        return image;
    };
    QImage during;
    canvas.duringDrag = [&] { during = frameImage(); };
    canvas.mouseUp({10, 10});
    ASSERT_TRUE(group->createWithEvent(placementPress({10, 10}), &canvas));
    // The item lies at (10, 10, 50, 25): filled in the handle colour at alpha 0.15.
    const QRgb inside = during.pixel(30, 20);
    EXPECT_NEAR(qAlpha(inside), 0.15 * 255, 2);
    EXPECT_GT(qBlue(inside), 0);
    EXPECT_EQ(qAlpha(during.pixel(100, 70)), 0);
    EXPECT_NE(qAlpha(frameImage().pixel(30, 20)), qAlpha(inside)) << "after the drag the group shows its own handles";
}

} // namespace
} // namespace velloran
