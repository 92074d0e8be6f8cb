// The details drawer in a drawing window with arcs added as a drawing holds them, the
// application's arc report kept in memory, and doubles of the kinds still to come registered
// under their class names: pies and spirals (arcs with a spiral's turns and parameters) and math
// shapes (rotated rectangles with a function's variables).
#pragma once

#include "detailspolygons/DetailsPolygonFixture.h"
#include "support/FakeSettingsDefaults.h"

#include "foundation/Angles.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicKind.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/arcs/CLVArc.h"
#include "ui/details/DetailsPageRoles.h"

#include <QCheckBox>
#include <QComboBox>

#include <algorithm>
#include <map>

namespace velloran::test {

class PieDouble : public CLVArc {
public:
    // The record is a function-local static: it is built on first use, after the superclass record
    // it points to, and its address stays the same for the life of the program.
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CLVPie",
                                                  .superclass = &CLVArc::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<PieDouble>,
                                                  .menuNameKey = "Pie",
                                                  .detailsPage = "Pie"};
        return graphicClass;
    }
    // Without this override the object would answer with the arc's record and get the arc's page.
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

// A spiral's numbers beside an arc's: every parameter a plain stored value, the ratios (174,
// 176, 178) limited to 0..1 by the spiral's own check.
class SpiralDouble : public CLVArc, public SpiralDetailsRole {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CLVSpiral",
                                                  .superclass = &CLVArc::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<SpiralDouble>,
                                                  .menuNameKey = "Spiral"};
        return graphicClass;
    }
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    // Answers for the spiral's role itself and passes other ids to the arc, so the roles an arc
    // already has keep working on a spiral.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == SpiralDetailsRole::kRoleId ? roleAs<SpiralDetailsRole>(this) : CLVArc::roleFor(id);
    }
    [[nodiscard]] double turns() const override { return turns_; }
    void setTurns(double turns) override { turns_ = turns; }
    [[nodiscard]] double stopTurn() const override { return stop_; }
    void setStopTurn(double turn) override { stop_ = turn; }
    // Looks the key up without inserting it; a selection with no stored value, such as 176 at the
    // start, reads as 0.
    [[nodiscard]] double valueWithParameter(std::int32_t selection) const override
    {
        const auto found = parameters_.find(selection);
        return found == parameters_.end() ? 0 : found->second;
    }
    // Returns the limited value and stores nothing: 3 for selection 174 gives 1, while 64 for 173
    // comes back as it is.
    [[nodiscard]] double verifyValue(double value, std::int32_t selection) const override
    {
        const bool ratio = selection == 174 || selection == 176 || selection == 178;
        return ratio ? std::clamp(value, 0.0, 1.0) : value;
    }
    // Stores what it is given without a check, so the limits hold only if the caller goes through
    // verifyValue first.
    void setValue(double value, std::int32_t selection) override { parameters_[selection] = value; }
    // The outline is a plain arc's; the turns and the parameters have no part in it.
    void bezCreate() override { CLVArc::bezCreate(); }

private:
    double turns_ = 3;
    double stop_ = 0;
    // Starting values the tests count on: a length of 40, a ratio of 0.25, an angle of 90 in
    // degrees and 8 segments.
    std::map<std::int32_t, double> parameters_{{173, 40}, {174, 0.25}, {179, 90}, {180, 8}};
};

// A function in a turned rectangle with one variable.
class MathShapeDouble : public CLVRotatedRect, public MathShapeDetailsRole {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CLVMathRotRect",
                                                  .superclass = &CLVRotatedRect::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<MathShapeDouble>,
                                                  .menuNameKey = "Sine Wave"};
        return graphicClass;
    }
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == MathShapeDetailsRole::kRoleId ? roleAs<MathShapeDetailsRole>(this) : CLVRotatedRect::roleFor(id);
    }
    // The qualified names in these four are needed: an unqualified call would come back to the
    // same override without end.
    [[nodiscard]] Point centerRotatedRect() const override { return CLVRotatedRect::centerRotatedRect(); }
    [[nodiscard]] double widthRotatedRect() const override { return CLVRotatedRect::widthRotatedRect(); }
    [[nodiscard]] double heightRotatedRect() const override { return CLVRotatedRect::heightRotatedRect(); }
    [[nodiscard]] double angleRotatedRect() const override { return CLVRotatedRect::angleRotatedRect(); }
    [[nodiscard]] Index cubicSegments() const override { return 24; }
    // Makes the page show the 24 segments in a disabled field.
    [[nodiscard]] bool acceptsCubicSegmentsInput() const override { return false; }
    [[nodiscard]] std::optional<QString> titleVariable1() const override { return QStringLiteral("Cycles"); }
    // No title means no second variable; the page then shows "NA".
    [[nodiscard]] std::optional<QString> titleVariable2() const override { return std::nullopt; }
    [[nodiscard]] double mathVariable1() const override { return 2.5; }
    // Deliberately not 0, so a page that showed the value of a missing variable would be told
    // apart from one that shows zero.
    [[nodiscard]] double mathVariable2() const override { return 7; }
    [[nodiscard]] NumberFormatter variable1Formatter() const override { return {QStringLiteral("###0.00"), false}; }
    [[nodiscard]] NumberFormatter variable2Formatter() const override { return {QStringLiteral("###0.0"), false}; }
};

struct DetailsArcFixture : DetailsPolygonFixture {
    DetailsArcFixture()
    {
        // Lends out the address of a member of this fixture, which is why the destructor must take
        // it back.
        documentServices.settingsDefaults = &defaults;
        registerGraphicClass(PieDouble::staticGraphicClass());
        registerGraphicClass(SpiralDouble::staticGraphicClass());
        registerGraphicClass(MathShapeDouble::staticGraphicClass());
    }
    // Runs before the members are destroyed, so the base fixture's teardown cannot reach settings
    // that no longer exist.
    ~DetailsArcFixture() { documentServices.settingsDefaults = nullptr; }

    // An arc about (200, 150) of radius 50, from and to the angles in degrees, selected; the
    // selection's own step is gone.
    template <class Kind = CLVArc>
    std::shared_ptr<Kind> addArc(double startDegrees, double endDegrees, bool clockwise, Point axes = {1, 1},
                                 double orientationDegrees = 0)
    {
        // Kind may be any arc type that can be made without arguments; the setters used here are
        // the arc's own.
        auto arc = std::make_shared<Kind>();
        arc->setCenterArc({200, 150});
        arc->setRadiusArc(50);
        arc->setStartAngleArc(radiansFromDegrees(startDegrees));
        arc->setEndAngleArc(radiansFromDegrees(endDegrees));
        arc->setClockwiseArc(clockwise);
        arc->setAxesArc(axes);
        arc->setOrientationArc(radiansFromDegrees(orientationDegrees));
        // The outline is built from the numbers set above, so it comes after them; the bounds are
        // then invalidated so that they are worked out from the new outline.
        arc->bezCreate();
        arc->invalidateBounds();
        addQuietly(arc);
        select({arc});
        // Must stay last: adding and selecting come first, and a step they left would make
        // madeAStep true before the test had typed anything.
        undoManager().removeAllActions();
        return arc;
    }
    // Writes the setting directly, which makes no undo step, unlike choosing from the pop-up, and
    // so has to sync the drawer itself.
    void setArcReport(std::int32_t report)
    {
        defaults.arcReportCode = report;
        drawer().syncGDetailsDrawer();
    }
    [[nodiscard]] UndoManager &undoManager() const { return document->undoManager(); }
    // Closes the open group first so that a change still being gathered counts. It tells whether
    // the stack holds any step, so it means "the last entry made one" only if the stack was empty
    // before.
    [[nodiscard]] bool madeAStep()
    {
        undoManager().closeEventGroup();
        return undoManager().canUndo();
    }
    // Searches the whole tab view, not just the page shown, and gives null when no widget has both
    // this name and this type.
    template <class Widget>
    [[nodiscard]] Widget *control(const char *name) const
    {
        return drawer().detailsTabView()->findChild<Widget *>(QString::fromLatin1(name));
    }
    // What the user types for an angle in radians, through the drawing's angle format.
    [[nodiscard]] QString typedAngle(double radians) const
    {
        // The format needs the scale's direction as well as the angle, since the number shown for
        // an angle depends on it.
        return QString::number(document->displayDetails().angleFormat().valueWithAngle(radians, layer().clvScale().plusDown()),
                               'f', 12);
    }
    // Runs the fraction through the document's own report into a scratch field, so the expected
    // text follows the drawing's format and is not written out in the tests.
    [[nodiscard]] QString shownRatio(double fraction) const
    {
        DisplayReportField shown;
        document->displayDetails().reportRatio(&shown, fraction, layer());
        return shown.stringValue;
    }
    // Chooses a pop-up's item as a click does.
    void choose(const char *popupName, const QString &title)
    {
        auto *popup = control<QComboBox>(popupName);
        // On failure this leaves choose but not the test that called it.
        ASSERT_NE(popup, nullptr) << popupName;
        popup->setCurrentIndex(popup->findText(title));
        // Qt sends this signal for a user's choice but not for setCurrentIndex, so it is sent by
        // hand. It also goes out when the item was already current, which lets a test choose the
        // same item twice.
        Q_EMIT popup->textActivated(title);
    }

    // In memory, and new for each test, so a report set by one test does not reach the next.
    FakeSettingsDefaults defaults;
};

} // namespace velloran::test
