// The pivot group: the pivot and its moves keeping the drawing still, the angle, modes, the
// Shift and refused pivot drags, the nested drag through an outer group, outside transforms that
// bake the rotation in, cutting, snapping on its outline, "PivotRef", and its handles by pixels.
#include "InteractiveTestFixture.h"

#include "foundation/CLVError.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVGridRef.h"
#include "model/group/CLVPivotInteractive.h"
#include "platform/GraphicsContext.h"
#include "support/FakeGridPair.h"
#include "support/FakeUserInterfaceTheme.h"
#include "support/PathRoleDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace velloran {
namespace {

using test::expectRectNear;
using test::InteractiveFixture;
using test::outlinePointOf;
using test::TestBoxGraphic;

// The fixture stores this colour under the pivot entry of the theme and isBlueAt looks for the
// same constant. A blue pixel therefore means that a handle was painted there with the theme's
// colour.
constexpr GraphicsColor kPivotBlue{0, 0, 1, 1};

// A class that answers to the path kind's name without being registered.
const CLVGraphicClass &pathKindClass()
{
    // Function-local static, because the class of CuttableBox keeps its address as superclass and
    // has to find it there for as long as the program runs.
    static const CLVGraphicClass bezier{.name = kCLVBezierClassName, .superclass = &CLVGraphic::staticGraphicClass()};
    return bezier;
}

// A path member whose cut gives one piece: a copy of itself as it is when cut.
class CuttableBox : public TestBoxGraphic, public KnifeTargetRole {
public:
    // The path role comes from a separate double held as a member, the knife role from the box
    // itself, and other roles from TestBoxGraphic. CuttingUsesATurnedCopy leans on this: a group
    // around such a box yields a piece, while the same group around a rectangleMember() yields
    // none.
    GraphicRole *roleFor(RoleId id) override
    {
        if (id == PathRole::kRoleId)
            return roleAs<PathRole>(&pathRole);
        return id == RoleId::KnifeTarget ? roleAs<KnifeTargetRole>(this) : TestBoxGraphic::roleFor(id);
    }
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "TestCuttableBox",
                                                  .superclass = &pathKindClass(),
                                                  .make = makeGraphicOfKind<CuttableBox>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    // The knife is ignored. The copy freezes the box at the moment of the cut, so its position
    // tells the test which turn the group had applied to the graphic that it cut.
    GraphicList cutWithKnife(CLVGraphic &) override { return {copyWithZone()}; }
    // shared_from_this needs a box that a shared_ptr already owns, so make these boxes through
    // boxOfKind and not on the stack.
    GraphicList addVertexWithInsertPicker(CLVGraphic &) override { return {shared_from_this()}; }
    bool acceptsKnife() override { return true; }
    bool acceptsKnifeCutPair() const override { return false; }
    test::PathRoleDouble pathRole;
};

// A member that offers an open outline of five elements to snapping.
class OpenOutlineBox : public TestBoxGraphic, public SnapPointsRole {
public:
    GraphicRole *roleFor(RoleId id) override
    {
        return id == RoleId::SnapPoints ? roleAs<SnapPointsRole>(this) : TestBoxGraphic::roleFor(id);
    }
    // With no snapping points of its own, the box leaves the outline below as the one thing it
    // offers for snapping.
    Index nSnappingPoints() const override { return 0; }
    Point snappingPointAtIndex(Index) const override { return {}; }
    std::optional<BezierPath> bezPathForSnapping() const override
    {
        // One move and four lines, ten units apart and never closed: five vertices, four segments
        // and two free ends. The counts, type codes and the midpoint expected in
        // SnappingOnAnOpenOutlineOfFiveElements all follow from these numbers, so change them
        // together.
        BezierPath path;
        path.moveTo({0, 0});
        path.lineTo({10, 0});
        path.lineTo({20, 0});
        path.lineTo({30, 0});
        path.lineTo({40, 0});
        return path;
    }
};

class AlertingController : public test::FakeDocumentController {
public:
    using FakeDocumentController::FakeDocumentController;
    // Keeps the code instead of showing anything. The list is never cleared, so a test that drags
    // twice reads a running total. The cast lets codes be compared with plain integers.
    void presentError(const CLVError &error) override { errors.push_back(std::int64_t(error.code())); }
    std::vector<std::int64_t> errors;
};

class PivotGroupTest : public InteractiveFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first so that the controller and the theme installed here are the
        // ones left in place when the test body starts.
        InteractiveFixture::SetUp();
        document.setGraphicController(&alerting);
        alerting.halfHandleWidth = 4;
        alerting.grid = &grid;
        theme.colors[kThemePivotTransformColor] = kPivotBlue;
        services.theme = theme.handle();
    }

    QImage drawHandles(CLVPivotInteractive &group) { return drawHandlesOf(group, 200); }
    static bool isBlueAt(const QImage &image, Point point) { return isColorNear(image, point, kPivotBlue); }

    // Declared before the controller that points to it, so it is destroyed after that controller.
    test::FakeGridPair grid;
    AlertingController alerting{&document, &view};
    test::FakeUserInterfaceTheme theme;
};

TEST_F(PivotGroupTest, PivotFractionsAndModes)
{
    // The member covers 100 by 20 from the origin and the fractions count from its centre. Zero is
    // (50, 10), and 0.5 across is 50 + 0.5 * 100 = 100, the right edge. With -0.5 the pivot lands
    // on the left edge.
    auto group = wrap<CLVPivotInteractive>(rectangleMember());
    EXPECT_EQ(group->pivotRefAcrossFract(), 0);
    EXPECT_EQ(group->pivotRefDownFract(), 0);
    EXPECT_EQ(group->pivotPoint(), (Point{50, 10}));
    group->setPivotRefAcrossFract(0.5);
    EXPECT_EQ(group->pivotPoint(), (Point{100, 10}));
    group->setPivotRefAcrossFract(-0.5);
    EXPECT_EQ(group->pivotPoint(), (Point{0, 10}));

    // Whatever mode is asked for, the setter leaves the group Solid. The mode name is streamed so
    // that a failure tells which value got through.
    for (const std::int32_t mode : {kGroupEditFree, kGroupEditRigid, kGroupEditSolid, kGroupEditUndetermined}) {
        group->setGroupEdit(mode);
        EXPECT_EQ(group->groupEdit(), kGroupEditSolid) << mode;
    }
    // The mode in effect has its own setter, and determineGroupEdit reports what that one was
    // given, even though setGroupEdit has just left Solid behind.
    group->setGroupEditInEffect(kGroupEditFixed);
    EXPECT_EQ(group->determineGroupEdit(), kGroupEditFixed);
    EXPECT_TRUE(group->acceptsMarkCenter());
    EXPECT_EQ(group->preferredTouchBar(), QStringLiteral("com.velloran.rotate.select.one.touchbarID"));
}

TEST_F(PivotGroupTest, MovingThePivotOfATurnedGroupKeepsTheDrawingStill)
{
    auto member = rectangleMember();
    auto group = wrap<CLVPivotInteractive>(member);
    group->setPivotAngle(0.6);
    const Rect before = group->hiddenBounds();
    // The bounds alone could stay equal if the drawing were mirrored or turned by a half turn, so
    // one outline point is followed as well.
    const Point corner = outlinePointOf(*group, 4);

    // applyPivotRef counts from the top left corner, while pivotRefAcrossFract counts from the
    // centre: 0.2 here reads back as 0.2 - 0.5 = -0.3. Changing the centre of a rotation would
    // shift a turned drawing, so the group has to move its members to make up for it.
    group->applyPivotRef(0.2, 0.9);
    expectRectNear(group->hiddenBounds(), before, 1e-9);
    const Point cornerAfter = outlinePointOf(*group, 4);
    EXPECT_NEAR(cornerAfter.x, corner.x, 1e-9);
    EXPECT_NEAR(cornerAfter.y, corner.y, 1e-9);
    // The members moved under the pivot.
    EXPECT_NE(member->box.origin, (Point{0, 0}));
    EXPECT_NEAR(group->pivotRefAcrossFract(), -0.3, 1e-12);

    // The same angle, or that angle a whole turn on, changes nothing.
    for (const double angle : {0.6, 0.6 + 2 * std::numbers::pi}) {
        // 0.6 + 2π must read back as 0.6, so the group reduces whole turns instead of storing the
        // sum.
        group->setPivotAngle(angle);
        expectRectNear(group->hiddenBounds(), before, 1e-9);
        EXPECT_NEAR(group->rotationRadians(), 0.6, 1e-9);
    }
}

TEST_F(PivotGroupTest, ShiftPutsThePivotOnQuartersWithoutSnapping)
{
    auto group = wrap<CLVPivotInteractive>(rectangleMember());
    grid.gridSpacing = 7;
    // Across, 11 / 100 = 0.11 is nearest to quarter 0. Down, -2.6 / 20 = -0.13 lies just past the
    // halfway mark of -0.125 and goes to -0.25. The vector is passed by reference and comes back
    // as the move really made, (0, -0.25 * 20) = (0, -5).
    Point vector{11, -2.6};
    group->resizeByMovingKnob(CLVPivotInteractive::kPivotKnob, vector, CLVGraphic::kShiftModifierFlag);
    EXPECT_NEAR(group->pivotRefAcrossFract(), 0, 1e-12);
    EXPECT_NEAR(group->pivotRefDownFract(), -0.25, 1e-12);
    // A Shift drag must not consult the grid at all. An empty call list proves more than the final
    // position, which could match by chance.
    EXPECT_TRUE(grid.calls.empty());
    EXPECT_EQ(vector, (Point{0, -5}));

    // Without Shift the grid snaps the drag from the pivot.
    Point snapped{11, 0};
    group->resizeByMovingKnob(CLVPivotInteractive::kPivotKnob, snapped, 0);
    ASSERT_EQ(grid.calls.size(), 1u);
    EXPECT_NEAR(group->pivotPoint().x, 63, 1e-9);
}

TEST_F(PivotGroupTest, APivotDragOnATooSmallGroupIsRefusedWithOneAlert)
{
    // The group is only 0.3 wide, and the pivot's place is kept as a fraction of that width. The
    // drag is turned down whole: the vector is zeroed in both directions, although the height of
    // 20 would be enough.
    auto group = wrap<CLVPivotInteractive>(TestBoxGraphic::make({0, 0, 0.3, 20}));
    const Point pivot = group->pivotPoint();
    // Opens the drag and re-arms the alert. The three moves that follow are all refused but add a
    // single error between them, so a user isn't told again at each mouse move.
    group->beginPivotDrag();
    for (int move = 0; move < 3; ++move) {
        Point vector{5, 5};
        group->resizeByMovingKnob(CLVPivotInteractive::kPivotKnob, vector, CLVGraphic::kShiftModifierFlag);
        EXPECT_EQ(vector, (Point{0, 0}));
    }
    EXPECT_EQ(group->pivotPoint(), pivot);
    ASSERT_EQ(alerting.errors.size(), 1u);
    EXPECT_EQ(alerting.errors.front(), 3);
    // The next drag may tell again.
    group->beginPivotDrag();
    Point vector{5, 5};
    group->resizeByMovingKnob(CLVPivotInteractive::kPivotKnob, vector, CLVGraphic::kShiftModifierFlag);
    EXPECT_EQ(alerting.errors.size(), 2u);
}

TEST_F(PivotGroupTest, ANestedDragKeepsBothPivotsStill)
{
    auto inner = wrap<CLVPivotInteractive>(TestBoxGraphic::make({20, 30, 60, 20}));
    // Set before the turn, this puts the inner pivot off centre at (20 + 0.2 * 60, 30 + 0.7 * 20)
    // = (32, 44). A drag that fell back to the centre would then be noticed.
    inner->applyPivotRef(0.2, 0.7);
    inner->setPivotAngle(0.2);
    auto outer = std::make_shared<CLVPivotInteractive>();
    outer->groupAddGraphic(inner);
    outer->groupAddGraphic(TestBoxGraphic::make({0, 0, 10, 10}));
    outer->setGraphicDocument(&document);
    outer->setPivotAngle(0.4);
    // Switched on so that the check at the end can tell a restored switch from one that was merely
    // left off.
    grid.snapToGrid = true;

    // Each pivot group has 19 knobs. The outer group's own come first and the nested group's
    // follow: 19 + 19 = 38.
    EXPECT_EQ(outer->numberNestedPivotKnobs(), 38);
    const Point outerPivot = outer->pivotPoint();
    // Asked through the outer group, the nested pivot comes back with the outer turn included. It
    // can thus be compared before and after the drag, even if the members inside are moved to
    // compensate.
    const Point innerPivot = outer->getNestedPivotForKnob(CLVPivotInteractive::kPivotKnob);
    const double innerAngle = inner->rotationRadians();
    // The inner group's corner arrow 10, numbered after the outer group's own 19.
    Point vector{-3, 8};
    EXPECT_TRUE(outer->resizePivotKnob(19 + 10, vector, 0));
    EXPECT_NE(inner->rotationRadians(), innerAngle);
    const Point outerAfter = outer->pivotPoint();
    const Point innerAfter = outer->getNestedPivotForKnob(CLVPivotInteractive::kPivotKnob);
    EXPECT_NEAR(outerAfter.x, outerPivot.x, 1e-6);
    EXPECT_NEAR(outerAfter.y, outerPivot.y, 1e-6);
    EXPECT_NEAR(innerAfter.x, innerPivot.x, 1e-6);
    EXPECT_NEAR(innerAfter.y, innerPivot.y, 1e-6);
    // The snap switches were cleared for the drag and came back.
    EXPECT_GE(grid.snapStateClears, 1);
    // Clears and restores have to pair up; an extra clear would leave the user's snapping off
    // after the drag.
    EXPECT_EQ(grid.snapStateClears, grid.snapStateRestores);
    EXPECT_TRUE(grid.snapToGrid);

    // A plain group passes the nested pivots on; a free-transform group hides them.
    auto plain = std::make_shared<CLVGroup>();
    plain->groupAddGraphic(wrap<CLVPivotInteractive>(rectangleMember(), false));
    EXPECT_EQ(plain->numberNestedPivotKnobs(), 19);
    auto free = std::make_shared<CLVFreeTransformInteractive>();
    free->groupAddGraphic(wrap<CLVPivotInteractive>(rectangleMember(), false));
    EXPECT_FALSE(free->anyNestedPivots());
    EXPECT_EQ(free->numberNestedPivotKnobs(), 0);
}

TEST_F(PivotGroupTest, AnOutsideFlipBakesTheRotationIn)
{
    auto member = rectangleMember();
    auto group = wrap<CLVPivotInteractive>(member);
    // The pivot goes to (25, 10), away from the centre. With a centred pivot the later check could
    // not tell a carried pivot from one that was reset.
    group->applyPivotRef(0.25, 0.5);
    group->setPivotAngle(std::numbers::pi / 2);
    const Rect shown = group->hiddenBounds();
    const Point pivot = group->pivotPoint();
    // Flipping about the centre of the shown bounds leaves those bounds where they are, so shown
    // can serve as the expected rectangle afterwards too.
    const CLVAffineTrans flip = CLVGraphic::flipTransformWithFlipSpec(1, shown.center());
    group->transformGraphicAndGradientFill(flip);

    // The rotation moves from the group's transform into the member, and the group's own transform
    // ends as identity. If both kept it, the turn would show twice.
    EXPECT_FALSE(transformIsNotIdentity(*group->graphicTransform()));
    // The member now holds the turn and the flip: the same place as the group showed.
    expectRectNear(member->box, shown, 1e-9);
    expectRectNear(group->hiddenBounds(), shown, 1e-9);
    const Point image = flip.transformPoint(pivot);
    EXPECT_NEAR(group->pivotPoint().x, image.x, 1e-9);
    EXPECT_NEAR(group->pivotPoint().y, image.y, 1e-9);
    // The qualified call bypasses any override and reads the grid reference stored by the base
    // class. The pivot has to be saved there as a user-defined position to survive the bake.
    ASSERT_TRUE(group->CLVGraphic::gridRef());
    EXPECT_EQ(group->CLVGraphic::gridRef()->gridRefPosition(), GridRefPosition::UserDefined);
}

TEST_F(PivotGroupTest, CuttingUsesATurnedCopy)
{
    auto knife = TestBoxGraphic::make({0, 0, 1, 1});
    // Two cases give no pieces: a group of two members, though each could be cut alone, and a
    // single member without the knife role.
    auto two = std::make_shared<CLVPivotInteractive>();
    two->groupAddGraphic(test::boxOfKind<CuttableBox>({0, 0, 10, 10}));
    two->groupAddGraphic(test::boxOfKind<CuttableBox>({20, 0, 10, 10}));
    EXPECT_TRUE(two->cutWithKnife(*knife).empty());
    EXPECT_TRUE(wrap<CLVPivotInteractive>(rectangleMember(), false)->cutWithKnife(*knife).empty());

    auto member = test::boxOfKind<CuttableBox>({0, 0, 100, 20});
    auto group = wrap<CLVPivotInteractive>(member, false);
    group->setPivotAngle(std::numbers::pi / 2);
    // Repeated cuts must give the same piece, so no turn may pile up from one attempt to the next.
    // A box of 100 by 20 turned by 90 degrees about (50, 10) becomes 20 by 100, with its corner at
    // (50 - 10, 10 - 50) = (40, -40).
    for (int attempt = 0; attempt < 3; ++attempt) {
        const CLVGraphic::GraphicList pieces = group->cutWithKnife(*knife);
        ASSERT_EQ(pieces.size(), 1u);
        expectRectNear(static_cast<TestBoxGraphic &>(*pieces.front()).box, {40, -40, 20, 100}, 1e-9);
    }
    // The turn went into a copy; the real member has neither moved nor received a transform.
    EXPECT_EQ(member->box, (Rect{0, 0, 100, 20}));
    EXPECT_TRUE(member->transforms.empty());
}

TEST_F(PivotGroupTest, SnappingOnAnOpenOutlineOfFiveElements)
{
    auto group = wrap<CLVPivotInteractive>(test::boxOfKind<OpenOutlineBox>({0, 0, 40, 1}), false);
    // Index 0 is the pivot and the five outline elements follow, so index i stands for element i -
    // 1. Index 3 is therefore the vertex (20, 0).
    EXPECT_EQ(group->guidelinePoints(), 6);
    // The pivot answers 2, an inner vertex 3 and a free end of the open outline 8.
    const Index expected[] = {2, 8, 3, 3, 3, 8};
    for (Index i = 0; i < 6; ++i)
        EXPECT_EQ(group->snapFoundWithIndex(i), expected[i]) << i;
    EXPECT_EQ(group->guideLinePointWithIndex(0, nullptr), group->pivotPoint());
    EXPECT_EQ(group->guideLinePointWithIndex(3, nullptr), (Point{20, 0}));
    EXPECT_EQ(group->nSnappingLines(), 4);
    // Five elements make four lines, 0 to 3. The odd start values show that an index past the end
    // leaves both points untouched.
    Point a{-1, -1};
    Point b{-1, -1};
    group->snappingLineAtIndex(4, &a, &b);
    EXPECT_EQ(a, (Point{-1, -1}));
    group->snappingLineAtIndex(3, &a, &b);
    EXPECT_EQ(a, (Point{30, 0}));
    EXPECT_EQ(b, (Point{40, 0}));
    Point found;
    // The winner is (15, 0), the middle of the segment from (10, 0) to (20, 0), at √2. The closest
    // spot on that line would be (14, 0) at distance 1, but it is no candidate.
    EXPECT_DOUBLE_EQ(group->bestDistanceFromPoint({14, 1}, &found, {}, nullptr), std::hypot(1.0, 1.0));
    EXPECT_EQ(found, (Point{15, 0}));
    // A group passed as the last argument is left out of the search, so it can't snap to itself.
    EXPECT_EQ(group->bestDistanceFromPoint({14, 1}, &found, {}, group.get()), kNoCandidateDistance);
}

TEST_F(PivotGroupTest, PivotRefIsWrittenAndRead)
{
    auto group = wrap<CLVPivotInteractive>(rectangleMember(), false);
    group->applyPivotRef(0.25, 0.75);
    const PlistDictionary stored = group->propertyListRepresentation();
    ASSERT_TRUE(stored.value(QString::fromLatin1(kPivotRefKey)).isDictionary());

    auto read = std::dynamic_pointer_cast<CLVPivotInteractive>(
        CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(stored), nullptr, nullptr));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->determineGroupEdit(), kGroupEditFixed);
    EXPECT_NEAR(read->pivotRefAcrossFract(), -0.25, 1e-12);
    EXPECT_NEAR(read->pivotRefDownFract(), 0.25, 1e-12);

    struct Case {
        const char *name;
        std::optional<PlistValue> value;
    };
    // A well-formed dictionary with a NaN inside: the position name is valid, and only the number
    // can make the reader fall back to the centre.
    PlistDictionary notANumber;
    notANumber.insert(QString::fromLatin1(kGridRefPositionKey), PlistValue::string(QStringLiteral("User Defined")));
    notANumber.insert(QString::fromLatin1(kGridRefXKey), PlistValue::real(std::numeric_limits<double>::quiet_NaN()));
    const Case cases[] = {
        {"missing", std::nullopt},
        {"a number", PlistValue::integer(4)},
        {"an index without a store", PlistValue::string(QStringLiteral("12"))},
        {"fractions that are not numbers", PlistValue(notANumber)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh copy of the good dictionary. The group must still load
        // each time; a bad pivot costs only the pivot, which returns to the centre.
        PlistDictionary damaged = stored;
        damaged.remove(QString::fromLatin1(kPivotRefKey));
        if (c.value)
            damaged.insert(QString::fromLatin1(kPivotRefKey), *c.value);
        auto centred = std::dynamic_pointer_cast<CLVPivotInteractive>(
            CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(damaged), nullptr, nullptr));
        ASSERT_TRUE(centred);
        EXPECT_EQ(centred->pivotRefAcrossFract(), 0);
        EXPECT_EQ(centred->pivotRefDownFract(), 0);
    }
}

TEST_F(PivotGroupTest, HandlesByPixels)
{
    auto group = wrap<CLVPivotInteractive>(TestBoxGraphic::make({60, 90, 80, 20}));
    group->setPivotAngle(0.3);
    // Hit testing finds no knob until the handles have been drawn once. The same point gives
    // kPivotKnob after the drawing below, so draw first in any test that asks for knobs.
    EXPECT_EQ(group->knobUnderPoint(group->pivotPoint()), kNoKnob);
    QImage image = drawHandles(*group);
    // The first arrow hollow, the others solid, the pentagon at the pivot.
    EXPECT_FALSE(isBlueAt(image, group->skewHandleRect(0).center()));
    for (Index slot = 1; slot < 4; ++slot)
        EXPECT_TRUE(isBlueAt(image, group->skewHandleRect(slot).center())) << slot;
    EXPECT_TRUE(isBlueAt(image, group->pivotPoint()));
    EXPECT_EQ(group->knobUnderPoint(group->pivotPoint()), CLVPivotInteractive::kPivotKnob);
    // The arrow in slot n has knob number 9 + n, so slot 2 answers 11, and knob 9 sits on outline
    // point 0.
    EXPECT_EQ(group->knobUnderPoint(group->skewHandleRect(2).center()), 11);
    EXPECT_EQ(group->pointForKnob(9), outlinePointOf(*group, 0));

    // With the pivot above the members, the frame detours through it between the first two tips.
    group->applyPivotRef(0.5, -0.6);
    image = drawHandles(*group);
    const BezierPath &frame = group->selectionOutline();
    ASSERT_GE(frame.elementCount(), 3);
    const Point detour = frame.elementPoints(1).back();
    EXPECT_NEAR(detour.x, group->pivotPoint().x, 1e-9);
    EXPECT_NEAR(detour.y, group->pivotPoint().y, 1e-9);
    EXPECT_TRUE(isBlueAt(image, group->pivotPoint()));

    // In Solid mode the nested handles are neither drawn nor hit.
    auto outer = std::make_shared<CLVPivotInteractive>();
    outer->groupAddGraphic(wrap<CLVPivotInteractive>(TestBoxGraphic::make({60, 90, 80, 20})));
    outer->setGraphicDocument(&document);
    (void)drawHandles(*outer);
    auto *nested = static_cast<CLVPivotInteractive *>(outer->groupArray().front().get());
    EXPECT_EQ(outer->knobUnderPoint(nested->pivotPoint()),
              CLVPivotInteractive::kPivotKnob); // the outer pivot sits on the nested one
    // Moves the outer pivot to the top left corner, uncovering the nested one. Where both
    // coincide, the outer group's knob wins.
    outer->applyPivotRef(0, 0);
    (void)drawHandles(*outer);
    EXPECT_EQ(outer->knobUnderPoint(nested->pivotPoint()), 19 + CLVPivotInteractive::kPivotKnob);
    outer->setGroupEditInEffect(kGroupEditSolid);
    EXPECT_EQ(outer->knobUnderPoint(nested->pivotPoint()), kNoKnob);
}

} // namespace
} // namespace velloran
