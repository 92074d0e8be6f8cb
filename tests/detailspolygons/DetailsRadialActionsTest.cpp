// The radial pages' field actions typed as the user types them: an equilateral polygon's count,
// radius, side, centre and start angle, and (through doubles of the kinds still to come) a star's
// points and inside radius, a cross star's points and method and a stellate's named parameter.
// Each change is one named step that undo takes back exactly; refused and unchanged entries make
// no step.
#include "detailspolygons/DetailsPolygonFixture.h"

#include "canvas/CLVDocumentController.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"
#include "ui/details/DetailsPageRoles.h"

#include <QComboBox>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran::test {
namespace {

// The stars to come, as the drawer sees them: an equilateral polygon's numbers under another
// class name, with the star's own rules.
// The stellates' common class, under which the other stellates take their page.
const CLVGraphicClass &stellateBaseClass()
{
    static const CLVGraphicClass graphicClass{.name = "CLVStellate",
                                              .superclass = &CLVPolygon::staticGraphicClass(),
                                              .detailsPage = "Stellate",
                                              .detailsPageForSubclasses = true};
    return graphicClass;
}

template <const char *Name, const char *Page, bool OtherStellate = false>
class StellateDouble : public CLVEquilateralPolygon, public CrossStarMethodRole {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = Name,
                                                  .superclass = OtherStellate ? &stellateBaseClass()
                                                                              : &CLVPolygon::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<StellateDouble>,
                                                  .detailsPage = Page};
        return graphicClass;
    }
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        if (id == CrossStarMethodRole::kRoleId)
            return roleAs<CrossStarMethodRole>(this);
        return CLVEquilateralPolygon::roleFor(id);
    }
    [[nodiscard]] bool acceptsInsideRadius() const override { return true; }
    // A star given fewer than 5 points gets 4.
    void setSidesStellate(Index sides) override { CLVEquilateralPolygon::setSidesStellate(std::max<Index>(sides, 4)); }
    // Cross stars "Across" take even counts only, the other methods any.
    [[nodiscard]] Index allowedNSidesForRequestedNSides(Index requested) const override
    {
        return method_ == kCrossStarAcross && requested % 2 ? requested + 1 : requested;
    }
    [[nodiscard]] Index stepNSidesStellate(Index step) const override
    {
        const Index by = method_ == kCrossStarAcross ? 2 : 1;
        return sidesStellate() + (step > 0 ? by : -by);
    }
    [[nodiscard]] std::int32_t methodCrossStar() const override { return method_; }
    void setMethodCrossStar(std::int32_t method) override { method_ = method; }
    // One parameter, a fraction limited to 0..1.
    [[nodiscard]] QStringList stellateParameterNameStrings() const override { return {"Bend", "Twist"}; }
    [[nodiscard]] bool acceptsParameter(const QString &name) const override { return name == "Bend"; }
    [[nodiscard]] double valueWithParameter(const QString &) const override { return bend_; }
    [[nodiscard]] double verifyValue(double value, const QString &) const override { return std::clamp(value, 0.0, 1.0); }
    void setValue(double value, const QString &) override { bend_ = value; }

private:
    std::int32_t method_ = kCrossStarThirds;
    double bend_ = 0.5;
};

constexpr char kStarName[] = "CLVStar";
constexpr char kCrossStarName[] = "CLVCrossStar";
constexpr char kStellateName[] = "CLVFocusStar";
// The pages the doubles name, as the kinds they stand in for do.
constexpr char kStarPage[] = "Star";
constexpr char kCrossStarPage[] = "CrossStar";
using StarDouble = StellateDouble<kStarName, kStarPage>;
using CrossStarDouble = StellateDouble<kCrossStarName, kCrossStarPage>;
using OtherStellateDouble = StellateDouble<kStellateName, nullptr, true>;

struct RadialActions : ::testing::Test, DetailsPolygonFixture {
    template <class Kind = CLVEquilateralPolygon>
    std::shared_ptr<Kind> addRadial(Index sides)
    {
        auto shape = std::make_shared<Kind>();
        shape->setSidesStellate(sides);
        shape->setCenterStellate({200, 150});
        shape->setRadiusStellate(50);
        shape->bezCreate();
        shape->invalidateBounds();
        addQuietly(shape);
        select({shape});
        // The selection's own step is not the field's.
        undoManager().removeAllActions();
        return shape;
    }
    [[nodiscard]] UndoManager &undoManager() const { return document->undoManager(); }
    [[nodiscard]] bool madeAStep()
    {
        undoManager().closeEventGroup();
        return undoManager().canUndo();
    }
    void stepUp(const char *stepperName)
    {
        auto *stepper = drawer().detailsTabView()->findChild<QSpinBox *>(QString::fromLatin1(stepperName));
        ASSERT_NE(stepper, nullptr) << stepperName;
        stepper->stepUp();
    }
};

// What the radial shape is, all of it, to compare before and after an undo.
struct RadialState {
    Index sides;
    Point center;
    double radius;
    double insideRadius;
    double startAngle;
    Rect bounds;
    bool operator==(const RadialState &) const = default;
};

RadialState stateOf(CLVEquilateralPolygon &shape)
{
    return {shape.sidesStellate(), shape.centerStellate(), shape.radiusStellate(), shape.insideRadiusStellate(),
            shape.startAngleStellate(), shape.hiddenBounds()};
}

TEST_F(RadialActions, eachValueFieldMakesOneNamedStepThatUndoRestoresExactly)
{
    const double smallest = controller->graphicHalfHandleWidth() / 2;
    const struct {
        const char *field;
        QString typed;
        const char *stepName;
        std::function<bool(const CLVEquilateralPolygon &)> changed;
    } rows[] = {
        {"epRadiusTextField", typedLength(72), "Change Radial Size",
         [](const CLVEquilateralPolygon &p) { return std::abs(p.radiusStellate() - 72) < 1e-9; }},
        {"epRadiusTextField", "0", "Change Radial Size",
         [smallest](const CLVEquilateralPolygon &p) { return p.radiusStellate() == smallest; }},
        {"epSideTextField", typedLength(60), "Change Side Length",
         [](const CLVEquilateralPolygon &p) { return std::abs(p.sideLengthEPoly() - 60) < 1e-9; }},
        {"epSideTextField", "0", "Change Side Length",
         [smallest](const CLVEquilateralPolygon &p) { return std::abs(p.radiusStellate() - smallest) < 1e-9; }},
        {"epXCenterTextField", typedAcross(260), "Change X Center Equilateral Polygon",
         [](const CLVEquilateralPolygon &p) { return std::abs(p.centerStellate().x - 260) < 1e-9 && p.centerStellate().y == 150; }},
        {"epYCenterTextField", typedDown(90), "Change Y Center Equilateral Polygon",
         [](const CLVEquilateralPolygon &p) { return std::abs(p.centerStellate().y - 90) < 1e-9 && p.centerStellate().x == 200; }},
        {"epStartAngleTextField", "30", "Change Reference Angle",
         [this](const CLVEquilateralPolygon &p) {
             const double typed = document->displayDetails().angleFormat().angleWithValue(30, layer().clvScale().plusDown());
             return std::abs(p.startAngleStellate() - typed) < 1e-9;
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.field + std::string(" ") + row.typed.toStdString());
        const auto polygon = addRadial(6);
        const RadialState before = stateOf(*polygon);
        type(row.field, row.typed);
        EXPECT_TRUE(row.changed(*polygon));
        // The outline follows the numbers.
        EXPECT_NE(polygon->hiddenBounds(), before.bounds);
        EXPECT_EQ(undoManager().undoActionName(), row.stepName);
        undo();
        EXPECT_EQ(stateOf(*polygon), before);
    }
}

TEST_F(RadialActions, anEntryWithinTheToleranceMakesNoStepAndShowsThePresentValue)
{
    const auto polygon = addRadial(6);
    const QString shown = field("epStartAngleTextField")->text();
    const double tolerance = layer().clvScale().inputChangeLimitRadians();
    const double typed = document->displayDetails().angleFormat().valueWithAngle(polygon->startAngleStellate() + tolerance / 2,
                                                                               layer().clvScale().plusDown());
    type("epStartAngleTextField", QString::number(typed, 'f', 12));
    EXPECT_FALSE(madeAStep());
    EXPECT_EQ(field("epStartAngleTextField")->text(), shown);
    // An entry whose value overflows is no value.
    type("epRadiusTextField", "1e300*1e300");
    EXPECT_FALSE(madeAStep());
    EXPECT_EQ(polygon->radiusStellate(), 50);
}

TEST_F(RadialActions, theCountStepsToTheNextAllowedCountAndRefusesWhatTheShapeCannotTake)
{
    const auto polygon = addRadial(6);
    stepUp("epNSidesStepper");
    EXPECT_EQ(polygon->sidesStellate(), 7);
    EXPECT_EQ(polygon->path().elementCount(), 9); // a move, six lines, the close and its move
    EXPECT_EQ(undoManager().undoActionName(), "Change Number of Sides");
    // The next load lets the stepper reach one more.
    auto *stepper = drawer().detailsTabView()->findChild<QSpinBox *>("epNSidesStepper");
    EXPECT_EQ(stepper->maximum(), 8);
    undo();
    EXPECT_EQ(polygon->sidesStellate(), 6);
    EXPECT_EQ(polygon->path().elementCount(), 8);
    undoManager().removeAllActions();

    const struct {
        const char *typed;
        Index sides;
        const char *shown;
    } refused[] = {
        {"6", 6, "6"},          // the present count
        {"2", 6, "6"},          // below what a polygon can have
        {"20000", 6, "6"},      // beyond what any drawing needs
        {"1e300*1e300", 6, "6"}, // no number at all
    };
    for (const auto &row : refused) {
        SCOPED_TRACE(row.typed);
        type("epNSidesTextField", QString::fromLatin1(row.typed));
        EXPECT_FALSE(madeAStep());
        EXPECT_EQ(polygon->sidesStellate(), row.sides);
        EXPECT_EQ(field("epNSidesTextField")->text(), row.shown);
    }
    type("epNSidesTextField", "12");
    EXPECT_EQ(polygon->sidesStellate(), 12);
    EXPECT_TRUE(madeAStep());
}

TEST_F(RadialActions, aStarTakesItsPointsAsTypedAndItsInsideRadius)
{
    registerGraphicClass(StarDouble::staticGraphicClass());
    const auto star = addRadial<StarDouble>(5);
    EXPECT_EQ(drawer().selectedTabViewItemIdentifier(), "Star");
    type("starNPointsTextField", "9");
    EXPECT_EQ(star->sidesStellate(), 9);
    EXPECT_EQ(undoManager().undoActionName(), "Change Number of Star Points");
    undo();
    EXPECT_EQ(star->sidesStellate(), 5);
    // Fewer than 5 points make a four-pointed star.
    type("starNPointsTextField", "3");
    EXPECT_EQ(star->sidesStellate(), 4);
    type("starInsideRadiusTextField", typedLength(12));
    EXPECT_NEAR(star->insideRadiusStellate(), 12, 1e-9);
    EXPECT_EQ(undoManager().undoActionName(), "Change Star Inner Radius");
}

TEST_F(RadialActions, aCrossStarMethodBringsItsCountToAnAllowedOneInTheSameStep)
{
    registerGraphicClass(CrossStarDouble::staticGraphicClass());
    const auto crossStar = addRadial<CrossStarDouble>(7);
    EXPECT_EQ(drawer().selectedTabViewItemIdentifier(), "CrossStar");
    auto *method = drawer().detailsTabView()->findChild<QComboBox *>("crossStarMethodPopup");
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->currentText(), "Thirds");
    method->setCurrentIndex(method->findText("Across"));
    Q_EMIT method->textActivated("Across");
    undoManager().closeEventGroup();
    EXPECT_EQ(crossStar->methodCrossStar(), kCrossStarAcross);
    EXPECT_EQ(crossStar->sidesStellate(), 8);
    EXPECT_EQ(undoManager().undoActionName(), "Change Cross Star Method");
    // Stepping goes by the method's own sequence; a typed count snaps to it.
    stepUp("crossStarNPointsStepper");
    undoManager().closeEventGroup();
    EXPECT_EQ(crossStar->sidesStellate(), 10);
    type("crossStarNPointsTextField", "13");
    EXPECT_EQ(crossStar->sidesStellate(), 14);
    undo();
    EXPECT_EQ(crossStar->sidesStellate(), 10);
    undo();
    EXPECT_EQ(crossStar->sidesStellate(), 8);
    // Undo takes the whole step back, the count the method moved too.
    undo();
    EXPECT_EQ(crossStar->methodCrossStar(), kCrossStarThirds);
    EXPECT_EQ(crossStar->sidesStellate(), 7);
    document->undoManager().redo();
    EXPECT_EQ(crossStar->methodCrossStar(), kCrossStarAcross);
    EXPECT_EQ(crossStar->sidesStellate(), 8);
}

TEST_F(RadialActions, aStellateParameterIsLimitedByTheShapeAndAnotherChoiceOnlyShowsItsValue)
{
    registerGraphicClass(OtherStellateDouble::staticGraphicClass());
    const auto stellate = addRadial<OtherStellateDouble>(6);
    EXPECT_EQ(drawer().selectedTabViewItemIdentifier(), "Stellate");
    auto *popup = drawer().detailsTabView()->findChild<QComboBox *>("stellateParameterPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->currentText(), "Bend");
    EXPECT_EQ(field("stellateParameterValue")->text(), "0.50");
    type("stellateParameterValue", "3");
    EXPECT_EQ(stellate->valueWithParameter("Bend"), 1);
    EXPECT_EQ(undoManager().undoActionName(), "Change Star Parameter");
    type("stellateParameterValue", "1.0004");
    EXPECT_EQ(undoManager().undoActionName(), "Change Star Parameter");
    undo();
    EXPECT_EQ(stellate->valueWithParameter("Bend"), 0.5);
    EXPECT_FALSE(madeAStep());
    // A parameter the shape does not accept disables the pop-up; the field keeps the start angle.
    popup->setCurrentIndex(1);
    Q_EMIT popup->textActivated("Twist");
    EXPECT_EQ(popup->currentText(), "Bend");
}

TEST_F(RadialActions, parameterAndMethodStepsAreUndoneOnTheirOwnShapeWhateverIsSelected)
{
    registerGraphicClass(OtherStellateDouble::staticGraphicClass());
    registerGraphicClass(CrossStarDouble::staticGraphicClass());
    const auto edited = addRadial<OtherStellateDouble>(6);
    const auto crossStar = addRadial<CrossStarDouble>(7);
    // Another shape of the same kind is what the drawer shows when the steps are undone.
    const auto shown = addRadial<OtherStellateDouble>(6);
    shown->setValue(0.75, "Bend");
    select({edited});
    type("stellateParameterValue", "0.25");
    ASSERT_EQ(edited->valueWithParameter("Bend"), 0.25);
    select({crossStar});
    auto *method = drawer().detailsTabView()->findChild<QComboBox *>("crossStarMethodPopup");
    ASSERT_NE(method, nullptr);
    Q_EMIT method->textActivated("Across");
    ASSERT_EQ(crossStar->methodCrossStar(), kCrossStarAcross);
    select({shown});
    undo();
    EXPECT_EQ(crossStar->methodCrossStar(), kCrossStarThirds);
    EXPECT_EQ(crossStar->sidesStellate(), 7);
    // With nothing selected at all.
    select({});
    undo();
    EXPECT_EQ(edited->valueWithParameter("Bend"), 0.5);
    EXPECT_EQ(shown->valueWithParameter("Bend"), 0.75);
    document->undoManager().redo();
    EXPECT_EQ(edited->valueWithParameter("Bend"), 0.25);
    document->undoManager().redo();
    EXPECT_EQ(crossStar->methodCrossStar(), kCrossStarAcross);
    EXPECT_EQ(shown->valueWithParameter("Bend"), 0.75);
}

} // namespace
} // namespace velloran::test
