// The library placement groups: the pending slot shared by both classes, the item's first size
// (5 % of the visible canvas), the corner put under the press, the drag's steps, and the creation
// frame drawn while the drag runs.
#include "BezierTestSupport.h"
#include "GroupTestFixture.h"

#include "model/group/CLVLibCreateGraphic.h"
#include "platform/GraphicsContext.h"
#include "support/ThemedDocument.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace velloran {
namespace {

// A canvas showing 1000 x 800 points.
class PlacementCanvas : public test::FakeViewHost {
public:
    // The placement's size limit follows from this rectangle: 5 % of 1000 x 800 is 50 x 40, the
    // box that the expected rectangles below are worked out from.
    Rect documentVisibleRect() const override { return {0, 0, 1000, 800}; }
};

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
    // The call names CLVGraphic, so it passes over the TestBoxGraphic level. The four numbers go
    // in as x, y, width, height, and the loader below reads them back by that order.
    PlistDictionary propertyListWith(const ArchiveWriting &writing) override
    {
        PlistDictionary dictionary = CLVGraphic::propertyListWith(writing);
        PlistArray numbers;
        for (const double v : {box.origin.x, box.origin.y, box.width(), box.height()})
            numbers.append(PlistValue::real(v));
        dictionary.insert(QStringLiteral("PlacementBox"), PlistValue(numbers));
        return dictionary;
    }
    // A dictionary without exactly four numbers leaves the box as it was. The bounds are
    // invalidated last, after the box has its new value, because they follow from it.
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
    // The kind is registered before its dictionary is handed out, since a placement has to build
    // its copy from the dictionary alone. Registering runs on each call, so it has to bear being
    // repeated.
    registerGraphicClass(PlacementItem::staticGraphicClass());
    return test::boxOfKind<PlacementItem>(rect)->propertyListRepresentation();
}

// The library palette's slot the placements take their item from.
class LibPlacementTest : public ::testing::Test {
protected:

    // Scaling leaves small floating-point remainders, so each number is rounded to a thousandth
    // before tests compare rectangles for equality.
    static Rect roundedBounds(CLVGraphic &graphic)
    {
        const Rect b = graphic.hiddenBounds();
        auto r = [](double v) { return std::round(v * 1000) / 1000; };
        return {r(b.origin.x), r(b.origin.y), r(b.width()), r(b.height())};
    }

    // The placement's steps: the press, the points of the drag (the last the release's), the
    // release's verdict; `during` runs before the release, as the canvas repaints while the drag
    // goes on.
    bool place(CLVGraphic &group, Point press, const std::vector<Point> &points,
               const std::function<void()> &during = {})
    {
        // The press only opens the drag; its state lives here and is handed to each later step.
        // The last argument returns points unchanged, so the group sees exactly the points the
        // test gives.
        CLVGraphic::DragCreation state
            = group.beginDragCreation(document, &canvas, press, canvas.documentVisibleRect(), [](Point p) { return p; });
        for (const Point point : points)
            group.dragCreationTo(state, point);
        if (during)
            during();
        return group.endDragCreation();
    }

    PlacementCanvas canvas;
    LibraryPlacementSlot slot;
    // The drawing the placements are made in; none unless a test gives one.
    CLVDocument *document = nullptr;
};

TEST_F(LibPlacementTest, aClickPlacesTheItemAtFivePercentOfTheVisibleCanvas)
{
    // Both sides shrink by the smaller of the two ratios to 50 x 40. For 200 x 100 these are 0.25
    // and 0.4, giving 50 x 25; for 100 x 200 they are 0.5 and 0.2, giving 20 x 40. A width of 51
    // is only 2 % over 50, so that item stays as it is.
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
        slot.pending = libraryItem(row.item);
        std::shared_ptr<CLVGroup> group;
        if (row.uniform)
            group = CLVLibCreateUniformGraphic::makeForPlacement(slot);
        else
            group = CLVLibCreateGraphic::makeForPlacement(slot);
        ASSERT_EQ(group->memberCount(), 1);
        // The uniform row presses elsewhere because its far corner goes under the press: a 50 x 25
        // box that ends at (250, 175) starts at (225 - 25, 150).
        const Point press = row.uniform ? Point{250, 175} : Point{300, 200};
        // The only drag point is the press itself, so no movement adds to the size and the first
        // size is what gets measured.
        EXPECT_TRUE(place(*group, press, {press}));
        EXPECT_EQ(roundedBounds(*group), row.placed);
    }
}

TEST_F(LibPlacementTest, aTinyItemIsNotScaled)
{
    auto tiny = test::TestBoxGraphic::make({0, 0, 0.0005, 0.0005});
    LibPlacement::applySize({50, 40}, *tiny);
    EXPECT_TRUE(tiny->transforms.empty());
    // The flat box has no height to form a ratio from, so the factor is 50 / 100 = 0.5. Its centre
    // stays at x = 50, which puts the box from 25 to 75.
    auto large = test::TestBoxGraphic::make({0, 0, 100, 0});
    LibPlacement::applySize({50, 40}, *large);
    EXPECT_EQ(large->hiddenBounds(), Rect(25, 0, 50, 0)) << "only the width counts, about the centre";
}

TEST_F(LibPlacementTest, aStoredPlainGroupLoadsIntoThePlainClassAndIsWrappedByTheUniformOne)
{
    CLVGroup stored;
    stored.groupAddGraphics({test::boxOfKind<PlacementItem>({0, 0, 10, 10}), test::boxOfKind<PlacementItem>({20, 0, 10, 10})});
    slot.pending = stored.propertyListRepresentation();

    auto plain = CLVLibCreateGraphic::makeForPlacement(slot);
    EXPECT_EQ(plain->memberCount(), 2) << "the stored group's members, not a group inside a group";
    // This relies on the plain class having left the item in the slot. Taken in the other order,
    // the uniform class would empty it first and the plain group would get nothing.
    auto uniform = CLVLibCreateUniformGraphic::makeForPlacement(slot);
    ASSERT_EQ(uniform->memberCount(), 1);
    EXPECT_TRUE(CLVGroup::isPlainGroup(*uniform->groupArray().front()));
}

TEST_F(LibPlacementTest, thePlainClassKeepsTheSlotAndTheUniformClassEmptiesIt)
{
    slot.pending = libraryItem({0, 0, 200, 100});
    auto first = CLVLibCreateGraphic::makeForPlacement(slot);
    auto second = CLVLibCreateGraphic::makeForPlacement(slot);
    EXPECT_EQ(first->memberCount(), 1);
    EXPECT_EQ(second->memberCount(), 1);
    // Each placement builds its own graphic from the stored dictionary, so changing one placed
    // item leaves the other alone.
    EXPECT_NE(first->groupArray().front(), second->groupArray().front());

    auto third = CLVLibCreateUniformGraphic::makeForPlacement(slot);
    auto fourth = CLVLibCreateUniformGraphic::makeForPlacement(slot);
    EXPECT_EQ(third->memberCount(), 1);
    EXPECT_EQ(fourth->memberCount(), 0);
    EXPECT_FALSE(slot.pending);
    EXPECT_FALSE(place(*fourth, {10, 10}, {{10, 10}})) << "an empty group has no size";
}

TEST_F(LibPlacementTest, aPlacementClassInsideTheItemDoesNotTakeTheItemAgain)
{
    // The item is itself a placement class, so building it creates a second placement object in
    // the middle of the first one's work. That inner object must not reach for the slot as well.
    CLVLibCreateUniformGraphic nested;
    PlistDictionary dictionary = nested.propertyListRepresentation();
    slot.pending = dictionary;
    auto group = CLVLibCreateGraphic::makeForPlacement(slot);
    EXPECT_EQ(group->memberCount(), 1);
    EXPECT_EQ(slot.pending, dictionary) << "the plain class puts the item back";
}

TEST_F(LibPlacementTest, theDragResizesAtKnobEight)
{
    slot.pending = libraryItem({0, 0, 200, 100});
    auto group = CLVLibCreateGraphic::makeForPlacement(slot);
    // The first size puts the far corner at (350, 225). The pointer ends (200, 100) away from the
    // press, so the corner ends at (550, 325) and the box measures 250 x 125. Adding both points'
    // full distances from the press would overshoot.
    EXPECT_TRUE(place(*group, {300, 200}, {{400, 250}, {500, 300}}));
    // The far corner follows the pointer's moves from the press, not the pointer itself.
    EXPECT_EQ(roundedBounds(*group), Rect(300, 200, 250, 125));
}

TEST_F(LibPlacementTest, theCreationFrameShowsOnlyWhileTheDragRuns)
{
    // Declared before the group, the drawing outlives it. The indicator colour is pure blue, so a
    // blue pixel below can be traced to it.
    test::ThemedDocument drawing;
    drawing.theme.colors[kThemeGroupIndicatorColor] = {0, 0, 1, 1};
    document = &drawing.document;
    slot.pending = libraryItem({0, 0, 200, 100});
    auto group = CLVLibCreateGraphic::makeForPlacement(slot);
    // The same drawing code runs once during the drag and once after it, so a difference between
    // the images comes from the group's state. The image starts transparent at scale 1: a pixel's
    // alpha is what was drawn, and pixel positions equal canvas points.
    auto frameImage = [&] {
        QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        group->drawHandlesInView(&canvas);
        return image;
    };
    QImage during;
    ASSERT_TRUE(place(*group, {10, 10}, {{10, 10}}, [&] { during = frameImage(); }));
    // The item lies at (10, 10, 50, 25): filled in the handle colour at alpha 0.15.
    const QRgb inside = during.pixel(30, 20);
    // 0.15 of 255 is 38.25, and the tolerance of 2 takes up rounding to whole alpha steps.
    EXPECT_NEAR(qAlpha(inside), 0.15 * 255, 2);
    EXPECT_GT(qBlue(inside), 0);
    EXPECT_EQ(qAlpha(during.pixel(100, 70)), 0);
    EXPECT_NE(qAlpha(frameImage().pixel(30, 20)), qAlpha(inside)) << "after the drag the group shows its own handles";
}

} // namespace
} // namespace velloran
