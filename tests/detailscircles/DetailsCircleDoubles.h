// The kinds still to come that the circle and corner pages edit, as the drawer sees them: the
// modified circles (cog, key, flat and double flat circles), a brace and a bounded chart shape,
// registered under their class names and answering the drawer's roles with plain stored values.
#pragma once

#include "detailspolygons/DetailsPolygonFixture.h"

#include "model/graphic/CLVGraphicClass.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/details/DetailsPageRoles.h"

#include <QSpinBox>

#include <cmath>
#include <numbers>

namespace velloran::test {

// Supplies class records, shapes with openly stored numbers, and a fixture that puts them in front
// of the drawer. The fixture registers the records when it is constructed; a test then passes a
// shape to addSelected, the drawer reaches its numbers through roleFor, and field actions write
// them back through the role's setters. Those setters apply no limits and redraw nothing, so
// clamping, wrapping and rebuilding seen in a test come from the code that called them. Tests read
// the public members directly, and madeAStep relies on the undo stack having been emptied by
// addSelected.
inline const CLVGraphicClass &modifiedCircleBaseClass()
{
    // A function-local static in an inline function is a single object for the whole program,
    // built on first use. Subclass records can therefore keep its address. It names no details
    // page, unlike the four kinds derived from it.
    static const CLVGraphicClass graphicClass{.name = "CLVModifiedCircle", .superclass = &CLVPath::staticGraphicClass()};
    return graphicClass;
}
inline const CLVGraphicClass &cogCircleClass()
{
    static const CLVGraphicClass graphicClass{.name = "CLVCogCircle", .superclass = &modifiedCircleBaseClass(), .detailsPage = "Cog"};
    return graphicClass;
}
inline const CLVGraphicClass &keyCircleClass()
{
    // Descends from the cog, so isKindOf is true for both key and cog. Code that tells them apart
    // has to ask for the key first.
    static const CLVGraphicClass graphicClass{.name = "CLVKeyCircle", .superclass = &cogCircleClass(), .detailsPage = "Cog"};
    return graphicClass;
}
inline const CLVGraphicClass &flatCircleClass()
{
    static const CLVGraphicClass graphicClass{.name = "CLVFlatCircle", .superclass = &modifiedCircleBaseClass(), .detailsPage = "FlatCircle"};
    return graphicClass;
}
inline const CLVGraphicClass &doubleFlatCircleClass()
{
    // Descends from the flat circle and shares its page, so a test for the flat kind also matches
    // this one.
    static const CLVGraphicClass graphicClass{.name = "CLVDoubleFlatCircle", .superclass = &flatCircleClass(), .detailsPage = "FlatCircle"};
    return graphicClass;
}

// Every number of every modified circle, to compare before and after an undo.
struct ModifiedCircleState {
    // The lengths differ from one another, so a field wired to the wrong number shows a wrong
    // value. Both smaller radii lie under the main 50, so no limit applies until a test types a
    // larger one.
    Point center{200, 150};
    double mainRadius = 50;
    double secondRadius = 30;
    bool majorArc = false;
    // Angles are in radians: 0.25 is about 14.3 degrees and the end angle 5.5 about 315.1.
    double startAngle = 0.25;
    double endAngle = 5.5;
    double flatAngle = 0.5;
    double sideTwoRadius = 40;
    // Compares each member exactly. A number added to the struct joins the comparison by itself.
    bool operator==(const ModifiedCircleState &) const = default;
};

// A circle of the main radius drawn as a 32-gon about the centre; moving it moves the centre.
class ModifiedCircleDouble final : public CLVPath, public ModifiedCircleDetailsRole {
public:
    // Keeps a reference to the class record, so the record must outlive the shape; the static
    // records above do.
    explicit ModifiedCircleDouble(const CLVGraphicClass &graphicClass)
        : class_(graphicClass)
    {
        // The default values of the state and the counter are set before this body runs, so the
        // outline is drawn from valid numbers and the count becomes 1.
        bezCreate();
    }
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return class_; }
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        // All the modified kinds answer this role, the plain base kind included; any other role is
        // left to the path.
        return id == ModifiedCircleDetailsRole::kRoleId ? roleAs<ModifiedCircleDetailsRole>(this) : CLVPath::roleFor(id);
    }
    // Open to tests, which may set numbers before selecting the shape. Writing here does not
    // redraw the outline.
    ModifiedCircleState state;
    int rebuilds = 0;

    // Asks for subclasses before their superclasses: a double flat circle is also a flat one and
    // would be reported as Flat if that test came first. Whatever matches none of the three tests,
    // a plain modified circle included, is reported as Cog.
    [[nodiscard]] ModifiedCircleForm modifiedCircleForm() const override
    {
        if (class_.isKindOf(keyCircleClass()))
            return ModifiedCircleForm::Key;
        if (class_.isKindOf(doubleFlatCircleClass()))
            return ModifiedCircleForm::DoubleFlat;
        return class_.isKindOf(flatCircleClass()) ? ModifiedCircleForm::Flat : ModifiedCircleForm::Cog;
    }
    // The role offers no setter for the centre here; it changes through moveBy, which also carries
    // the outline.
    [[nodiscard]] Point centerModifiedCircle() const override { return state.center; }
    [[nodiscard]] double mainRadiusModifiedCircle() const override { return state.mainRadius; }
    void setMainRadiusModifiedCircle(double radius) override { state.mainRadius = radius; }
    [[nodiscard]] double secondRadiusModifiedCircle() const override { return state.secondRadius; }
    // Stores what it is given. When a typed tip radius of 80 ends as 50, the limit was applied
    // before this call.
    void setSecondRadiusModifiedCircle(double radius) override { state.secondRadius = radius; }
    [[nodiscard]] bool majorArcModifiedCircle() const override { return state.majorArc; }
    void setMajorArcModifiedCircle(bool majorArc) override { state.majorArc = majorArc; }
    [[nodiscard]] double startAngleModifiedCircle() const override { return state.startAngle; }
    void setStartAngleModifiedCircle(double radians) override { state.startAngle = radians; }
    [[nodiscard]] double endAngleModifiedCircle() const override { return state.endAngle; }
    void setEndAngleModifiedCircle(double radians) override { state.endAngle = radians; }
    [[nodiscard]] double flatAngleModifiedCircle() const override { return state.flatAngle; }
    void setFlatAngleModifiedCircle(double radians) override { state.flatAngle = radians; }
    [[nodiscard]] double secondRadiusDoubleFlatCircle() const override { return state.sideTwoRadius; }
    void setSecondRadiusDoubleFlatCircle(double radius) override { state.sideTwoRadius = radius; }
    void bezCreate() override
    {
        // Counts every redraw, the constructor's included, so a test saves the count and looks for
        // an increase.
        ++rebuilds;
        BezierPath outline;
        constexpr int kCorners = 32;
        for (int corner = 0; corner < kCorners; ++corner) {
            // Corners are 11.25 degrees apart. With the default numbers, corner 8 is a quarter
            // turn and lands at about (200, 200).
            const double angle = 2 * std::numbers::pi * corner / kCorners;
            const Point point{state.center.x + state.mainRadius * std::cos(angle),
                              state.center.y + state.mainRadius * std::sin(angle)};
            // The first point has to open the subpath; the others extend it. Closing the path
            // joins corner 31 to corner 0, so the start is not repeated.
            corner == 0 ? outline.moveTo(point) : outline.lineTo(point);
        }
        outline.closePath();
        setBezPath(std::move(outline));
        // The bounds belong to the path just replaced and must be worked out again.
        invalidateBounds();
    }
    void moveBy(double dx, double dy) override
    {
        CLVPath::moveBy(dx, dy);
        // The stored centre has to follow the path. Otherwise the next bezCreate would draw the
        // circle back at its old place.
        state.center.x += dx;
        state.center.y += dy;
    }

private:
    const CLVGraphicClass &class_;
};

inline const CLVGraphicClass &braceClass()
{
    static const CLVGraphicClass graphicClass{.name = "CLVBrace", .superclass = &CLVRectangle::staticGraphicClass()};
    return graphicClass;
}
inline const CLVGraphicClass &boundedShapeClass()
{
    static const CLVGraphicClass graphicClass{.name = "CLVRectGraphic", .superclass = &CLVRectangle::staticGraphicClass()};
    return graphicClass;
}

// A brace and a bounded chart shape in one: which roles it answers follows its class.
class FramedShapeDouble final : public CLVRectangle, public BraceParametersRole, public BoundedShapeParametersRole {
public:
    explicit FramedShapeDouble(const CLVGraphicClass &graphicClass)
        : class_(graphicClass)
    {
    }
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return class_; }
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        // Compares addresses, which works because braceClass returns the same object each time.
        // The shape answers exactly one of the two parameter roles; a request for the other goes
        // on to the rectangle.
        const bool brace = &class_ == &braceClass();
        if (brace && id == BraceParametersRole::kRoleId)
            return roleAs<BraceParametersRole>(this);
        if (!brace && id == BoundedShapeParametersRole::kRoleId)
            return roleAs<BoundedShapeParametersRole>(this);
        return CLVRectangle::roleFor(id);
    }
    void bezCreateWithRect(const Rect &rect) override
    {
        // The constructor draws nothing, so the count stays 0 until a rectangle is given.
        ++rebuilds;
        CLVRectangle::bezCreateWithRect(rect);
    }
    int rebuilds = 0;
    std::int64_t current = 0;
    double parameters[3] = {0.1, 0.2, 0.3};
    double a = 0.25;
    double b = 0.75;
    bool hasB = true;

    [[nodiscard]] std::int64_t currentBraceParameter() const override { return current; }
    [[nodiscard]] double parameterValueWithIndex(std::int64_t index) const override
    {
        // An index outside 0 to 2 reads as 0, and the setter ignores it, so a wrong index cannot
        // touch memory beyond the array.
        return index >= 0 && index < 3 ? parameters[index] : 0;
    }
    [[nodiscard]] QString parameterNameWithIndex(std::int64_t index) const override
    {
        return QStringLiteral("P%1").arg(index);
    }
    void setParameterValueWithIndex(double value, std::int64_t index) override
    {
        if (index >= 0 && index < 3)
            parameters[index] = value;
    }
    // Keeps any index, even one out of range. The wrap from -1 to 2 that the tests see is
    // therefore the caller's work.
    void setCurrentBraceParameter(std::int64_t index) override { current = index; }
    [[nodiscard]] std::optional<QString> aParameterName() const override { return QStringLiteral("Depth"); }
    [[nodiscard]] std::optional<QString> bParameterName() const override
    {
        // An empty optional is how a shape says it has no second parameter. The setter for b still
        // stores a value in that case, so a test can tell whether the action held back.
        return hasB ? std::optional<QString>(QStringLiteral("Slope")) : std::nullopt;
    }
    [[nodiscard]] double aParameterValue() const override { return a; }
    [[nodiscard]] double bParameterValue() const override { return b; }
    void setAParameterValue(double value) override { a = value; }
    void setBParameterValue(double value) override { b = value; }

private:
    const CLVGraphicClass &class_;
};

// The drawer with a graphic selected alone, the selection's own step cleared.
struct DetailsCirclesFixture : DetailsPolygonFixture {
    // The kinds to come stand in the class registry under their names, as they will.
    DetailsCirclesFixture()
    {
        // GoogleTest constructs a fixture for each test, so this runs again every time with the
        // same static records.
        for (const CLVGraphicClass *graphicClass : {&modifiedCircleBaseClass(), &cogCircleClass(), &keyCircleClass(),
                                                    &flatCircleClass(), &doubleFlatCircleClass(), &braceClass(),
                                                    &boundedShapeClass()})
            registerGraphicClass(*graphicClass);
    }
    // Returns the shape with its own type, so a test can go on to read members that the drawer
    // does not see.
    template <class Graphic>
    std::shared_ptr<Graphic> addSelected(std::shared_ptr<Graphic> graphic)
    {
        graphic->invalidateBounds();
        addQuietly(graphic);
        select({graphic});
        // Has to come after the selection, which makes a step of its own. If that step stayed,
        // madeAStep would report true for an entry that did nothing.
        undoManager().removeAllActions();
        return graphic;
    }
    [[nodiscard]] UndoManager &undoManager() const { return document->undoManager(); }
    // Whether the last entry made an undo step.
    [[nodiscard]] bool madeAStep()
    {
        // Ends the open group first, so that changes still being collected count as a step.
        // Calling this therefore also separates later changes from earlier ones.
        undoManager().closeEventGroup();
        return undoManager().canUndo();
    }
    // The title of the page shown.
    [[nodiscard]] QString pageTitle() const
    {
        QWidget *page = drawer().detailsTabView()->currentWidget();
        // With no current page or no title label the result is an empty string, so a test fails on
        // the comparison instead of on a null pointer.
        auto *title = page ? page->findChild<QLabel *>(QStringLiteral("title")) : nullptr;
        return title ? title->text() : QString();
    }
    template <class Widget = QSpinBox>
    [[nodiscard]] Widget *control(const char *name) const
    {
        // Searches below the whole tab view, so it can also find controls on pages not shown at
        // the moment. The result is null if no child has both the name and the type.
        return drawer().detailsTabView()->findChild<Widget *>(QString::fromLatin1(name));
    }
};

} // namespace velloran::test
