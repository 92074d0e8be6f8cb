// The transform sheet on a host double: every change applied at once and named, Cancel and Done,
// Clear and the ranges it recomputes, Flip, skews, the scale entry's floor and the along control.
#include "ui/palettes/transform/CLVTransformPanel.h"

#include "foundation/CLVAngleFormat.h"
#include "foundation/PlaneGeometry.h"
#include "model/document/CLVFineScale.h"
#include "platform/UndoManager.h"
#include "ui/palettes/transform/TransformSheetHost.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/CLVPanel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace velloran {
namespace {

// Keeps one transform, applies each one it receives as an undo step of its own, shows lengths in
// points (or millimetres) and angles in degrees.
class RecordingTransformHost final : public TransformSheetHost {
public:
    RecordingTransformHost()
    {
        // Grouping by hand lets several changes made in one test, with no return to the event
        // loop, stay separate undo steps.
        undo.setGroupsByEvent(false);
        fineScale.setUnitsFineScale(CLVUnits::points());
        fineScale.setPrecisionFineScale(1);
        // Sync comes last, once units and precision are both set, so a length of 12 points reads
        // 12.0 from the start.
        fineScale.syncFormatters();
    }

    // The old value is copied into the undo closure before current is overwritten. Undoing writes
    // current directly instead of coming back through here, so applied counts only what was sent
    // to the host and does not grow on undo.
    void applyTransform(const AffineTransform &transform) override
    {
        applied.push_back(transform);
        const AffineTransform old = current;
        undo.beginUndoGrouping();
        undo.registerUndo(this, [this, old] { current = old; });
        current = transform;
        // With nameInsideStep set the group stays open, so a name given after this call still
        // belongs to this step. endStep has to follow before the next change, or the next group
        // nests inside this one.
        if (!nameInsideStep)
            undo.endUndoGrouping();
    }
    UndoManager *transformUndoManager() override { return &undo; }
    const CLVAngleFormat &fineScaleAngleFormat() const override { return fineScale.angleFormat(); }
    // Transforms hold their lengths in points. With the host set to millimetres, 72 points come
    // out as 25.4; scaleFromTargetUnits is the way back for values entered in the sheet.
    double scaleToTargetUnits(double points) const override
    {
        return fineScale.unitsFineScale().convertDoubleFromUnits(points, CLVUnits::points());
    }
    double scaleFromTargetUnits(double value) const override
    {
        return fineScale.unitsFineScale().convertDoubleToUnits(value, CLVUnits::points());
    }
    const NumberFormatter &panelTargetFormatter() const override { return fineScale.precisionFormatter(); }
    const NumberFormatter &panelTargetPercentFormatter() const override { return fineScale.percentFormatter(); }
    const NumberFormatter &panelTargetAngleFormatter() const override { return fineScale.angleFormatter(); }
    QWidget *transformSheetWindow() override { return &window; }

    // The palette names the step after the change, inside the user's event: close it then.
    void endStep()
    {
        // The level check lets a test call this after an action that opened no group, where there
        // is nothing to close.
        if (nameInsideStep && undo.groupingLevel() > 0)
            undo.endUndoGrouping();
    }

    UndoManager undo;
    CLVFineScale fineScale;
    QWidget window;
    AffineTransform current;
    std::vector<AffineTransform> applied;
    bool nameInsideStep = false;
};

class TransformPanelTest : public ::testing::Test {
protected:
    // The host is set before any test body runs, because a sheet without one beeps and applies
    // nothing. The window is shown first since the sheet opens as its child.
    void SetUp() override
    {
        host.window.resize(300, 200);
        host.window.show();
        sheet.setHostPanel(&host);
    }

    // Host and sheet get the same starting transform here because running applies nothing, so the
    // host would not learn it from the sheet. Limits and the along flag are set before the sheet
    // runs, which is when the slider ranges are built from them.
    void run(const AffineTransform &transform, bool fine = false, bool along = true)
    {
        host.current = transform;
        sheet.setTransformTransform(transform);
        sheet.setFineSliderLimits(fine);
        sheet.setEnableAlong(along);
        sheet.runTransformPanel();
    }
    // Selecting everything first makes the keys replace the shown text instead of adding to it,
    // and Return commits the entry as a user would.
    void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    static void expectRange(const CLVDoubleSlider *slider, double minimum, double maximum)
    {
        EXPECT_NEAR(slider->minDoubleValue(), minimum, 1e-9);
        EXPECT_NEAR(slider->maxDoubleValue(), maximum, 1e-9);
    }

    // The host must stay declared before the sheet. Running makes the sheet a child of
    // host.window, and a Qt parent deletes the children it still has. Members are destroyed in
    // reverse order, so the sheet leaves its parent before the window goes.
    RecordingTransformHost host;
    CLVTransformPanel sheet{nullptr, [this] { ++beeps; }};
    int beeps = 0;
};

TEST_F(TransformPanelTest, runningOpensWindowModalOnTheHostWindowAndShowsTheTransform)
{
    // The entries are m11, m12, m21, m22, tX, tY. The diagonal shows as percentages, 1.5 as 150,
    // and the skews as angles, so an m12 of tan 30° puts its slider at 30. The translation fills
    // along and offset.
    run({1, std::tan(M_PI / 6), 0, 1.5, 12, -3});
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.parentWidget(), &host.window);
    EXPECT_EQ(sheet.windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet.objectName(), QStringLiteral("CLVTransformPanel"));
    EXPECT_EQ(sheet.alongTransformTextField()->text(), QStringLiteral("12.0"));
    EXPECT_EQ(sheet.offTransformTextField()->text(), QStringLiteral("-3.0"));
    EXPECT_EQ(sheet.m11TransformTextField()->text(), QStringLiteral("100%"));
    EXPECT_EQ(sheet.m22TransformTextField()->text(), QStringLiteral("150%"));
    EXPECT_NEAR(sheet.m12TransformSlider()->doubleValue(), 30, 1e-9);
    EXPECT_NEAR(sheet.m22TransformSlider()->doubleValue(), 150, 1e-9);
    EXPECT_TRUE(host.applied.empty()) << "running applies nothing";

    // Lengths show in the host's units.
    host.fineScale.setUnitsFineScale(CLVUnits::mm());
    host.fineScale.syncFormatters();
    // Changing the host's units does not reach the open sheet by itself in this test; the sync
    // makes it read them again. The 12 points then show as about 4.23 mm.
    sheet.syncTransformPanel();
    EXPECT_NEAR(sheet.alongTransformSlider()->doubleValue(), 12 * 25.4 / 72, 1e-9);
}

TEST_F(TransformPanelTest, cancelAfterSeveralChangesAppliesTheFirstTransformAsOneMoreStep)
{
    const AffineTransform start{1, 0, 0, 1, 4, 2};
    run(start);
    sheet.flipTransformAction();
    type(sheet.offTransformTextField(), QStringLiteral("9"));
    type(sheet.scaleTransformTextField(), QStringLiteral("250"));
    ASSERT_EQ(host.applied.size(), 3u);
    // The flip turns m11 into -1 and the 250 % entry multiplies that by 2.5, so the sign of the
    // flip survives a later change of scale.
    EXPECT_NEAR(host.current.m11, -2.5, 1e-9);
    EXPECT_EQ(host.current.tY, 9);
    EXPECT_EQ(sheet.transformTransform(), host.current) << "each change becomes the edited transform";

    QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(host.current, start);
    ASSERT_EQ(host.applied.size(), 4u);
    // Cancel gives up the kept copy once it has applied it, so a second Cancel has nothing to
    // restore.
    EXPECT_FALSE(sheet.holdForCancelTransform());
    host.undo.undo();
    EXPECT_NEAR(host.current.m11, -2.5, 1e-9) << "the cancel is a step of its own";

    // Done keeps what was applied; a later Cancel without a kept copy applies nothing.
    run(start);
    sheet.flipTransformAction();
    QTest::mouseClick(sheet.doneButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(host.current.m11, -1);
    // The count shows it: four applies up to the first Cancel, one for this flip, and none for a
    // Cancel after Done has closed the sheet.
    sheet.cancelTransformPanelAction();
    EXPECT_EQ(host.applied.size(), 5u);
}

TEST_F(TransformPanelTest, escapeCancels)
{
    run(AffineTransform::identity());
    // The transform has to differ from the start before Escape is pressed, or the comparison below
    // would hold even if the key did nothing.
    sheet.m22TransformAction(300);
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(host.current, AffineTransform::identity());
}

TEST_F(TransformPanelTest, eachChangeNamesItsStepAndOnlyClearRecomputesTheRanges)
{
    host.nameInsideStep = true;
    AffineTransform big = AffineTransform::scaling(4, 4);
    big.tX = 100;
    // Scale 4 and an along value of 100 give ranges unlike those of the identity, so a range that
    // was recomputed too early shows up in the loop below.
    run(big);
    expectRange(sheet.scaleTransformSlider(), 50, 1000);
    expectRange(sheet.alongTransformSlider(), 70, 130);

    struct Step {
        const char *name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"Change Arrow Size", [&] { sheet.scaleTransformAction(300); }},
        {"Change Arrow Rotation", [&] { sheet.rotateTransformAction(20); }},
        {"Change Arrow Along", [&] { sheet.alongTransformAction(110); }},
        {"Change Arrow Offset", [&] { sheet.offTransformAction(-5); }},
        {"Change Arrow m11", [&] { sheet.m11TransformAction(50); }},
        {"Change Arrow m12", [&] { sheet.m12TransformAction(10); }},
        {"Change Arrow m21", [&] { sheet.m21TransformAction(-10); }},
        {"Change Arrow m22", [&] { sheet.m22TransformAction(70); }},
        {"Flip Arrow", [&] { sheet.flipTransformAction(); }},
    };
    // The steps build on each other. Moving along to 110 would give 80 to 140 if the range were
    // recomputed, so finding 70 to 130 after it proves that the old range was kept. The name is
    // read only after endStep has closed the group.
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        host.endStep();
        EXPECT_EQ(host.undo.undoActionName(), QString::fromLatin1(step.name));
        expectRange(sheet.scaleTransformSlider(), 50, 1000);
        expectRange(sheet.alongTransformSlider(), 70, 130);
    }
    EXPECT_EQ(host.current.tX, 110);
    EXPECT_EQ(host.current.tY, -5);

    sheet.clearTransformAction();
    host.endStep();
    EXPECT_EQ(host.undo.undoActionName(), QStringLiteral("Change Clear Arrow Transform"));
    EXPECT_EQ(host.current, AffineTransform::identity());
    expectRange(sheet.scaleTransformSlider(), 1, 150);
    expectRange(sheet.rotateTransformSlider(), -90, 90);
    expectRange(sheet.alongTransformSlider(), -30, 30);
    expectRange(sheet.offTransformSlider(), -30, 30);
    expectRange(sheet.m11TransformSlider(), -300, 300);
    expectRange(sheet.m22TransformSlider(), -300, 300);
    expectRange(sheet.m12TransformSlider(), -30, 30);
    expectRange(sheet.m21TransformSlider(), -30, 30);
    EXPECT_EQ(sheet.scaleTransformTextField()->text(), QStringLiteral("100.000"));

    // Rescale recomputes around the current values and applies nothing.
    sheet.alongTransformAction(50);
    // The count is taken after the along change, so it isolates the button. Rescaling centres the
    // range on 50, giving 20 to 80.
    const std::size_t applied = host.applied.size();
    QTest::mouseClick(sheet.rescaleButton(), Qt::LeftButton);
    expectRange(sheet.alongTransformSlider(), 20, 80);
    EXPECT_EQ(host.applied.size(), applied);
}

TEST_F(TransformPanelTest, flipTwiceRestoresTheTransform)
{
    AffineTransform start = AffineTransform::scaling(1.5, 0.5);
    // The rotation makes all four linear entries nonzero, so a flip that changed the sign of m12
    // would be seen. Negation is exact in floating point, which is why the comparisons need no
    // tolerance.
    start.rotateByDegrees(35);
    run(start);
    QTest::mouseClick(sheet.flipButton(), Qt::LeftButton);
    EXPECT_EQ(host.current.m11, -start.m11);
    EXPECT_EQ(host.current.m12, start.m12);
    EXPECT_EQ(host.current.m22, start.m22);
    QTest::mouseClick(sheet.flipButton(), Qt::LeftButton);
    EXPECT_EQ(host.current, start);
}

TEST_F(TransformPanelTest, aSkewOfFortyFiveDegreesSetsItsEntryToOne)
{
    run(AffineTransform::identity());
    type(sheet.m12TransformTextField(), QStringLiteral("45"));
    // The field takes degrees and the matrix holds their tangent, so 45 becomes 1 up to rounding.
    // The other skew must stay exactly 0.
    EXPECT_NEAR(host.current.m12, 1, 1e-12);
    EXPECT_EQ(host.current.m21, 0);
    type(sheet.m21TransformTextField(), QStringLiteral("-45"));
    EXPECT_NEAR(host.current.m21, -1, 1e-12);
    EXPECT_EQ(sheet.m12TransformTextField()->text(), QStringLiteral("45.0"));
}

TEST_F(TransformPanelTest, aScaleEntryOfZeroGivesOnePercent)
{
    run(AffineTransform::scaling(3, 3));
    type(sheet.scaleTransformTextField(), QStringLiteral("0"));
    EXPECT_NEAR(host.current.m11, 0.01, 1e-12);
    EXPECT_NEAR(host.current.m22, 0.01, 1e-12);
    // From there a typed scale is taken as it is, not in small steps.
    type(sheet.scaleTransformTextField(), QStringLiteral("200"));
    // The transform now stands at the 1 % floor. A 5 % step from there would give only 0.0105, so
    // reaching 2 shows that the floor itself counts as large enough to scale from directly.
    EXPECT_NEAR(host.current.m11, 2, 1e-9);
}

TEST_F(TransformPanelTest, theFineRangesOfScaleTwoAndANegativeAlongValue)
{
    AffineTransform start = AffineTransform::scaling(2, 2);
    start.tX = -12;
    run(start, true);
    // Fine limits leave 10 % on either side of 200 and 5 on either side of the along value. For
    // -12 the minimum is -17, so the ends keep their order for negative values too.
    expectRange(sheet.scaleTransformSlider(), 180, 220);
    expectRange(sheet.alongTransformSlider(), -17, -7);
    EXPECT_NEAR(sheet.alongTransformSlider()->doubleValue(), -12, 1e-9) << "the slider shows the value";
    // The fine ranges leave the host's percent form on the scale field.
    EXPECT_EQ(sheet.scaleTransformTextField()->text(), QStringLiteral("200%"));

    run(start, false);
    expectRange(sheet.scaleTransformSlider(), 50, 500);
    EXPECT_EQ(sheet.scaleTransformTextField()->text(), QStringLiteral("200.000"));
}

TEST_F(TransformPanelTest, withAlongDisabledTheAlongControlShowsZeroAndRefuses)
{
    run(AffineTransform::translation(25, 0), false, false);
    EXPECT_EQ(sheet.alongTransformTextField()->text(), QStringLiteral("0.0"));
    EXPECT_EQ(sheet.alongTransformSlider()->doubleValue(), 0);
    EXPECT_FALSE(sheet.alongTransformSlider()->isEnabled());
    EXPECT_FALSE(sheet.alongTransformTextField()->isEnabled());
    // The refusal has two parts: nothing reaches the host, and the beep callback runs once.
    sheet.alongTransformAction(5);
    EXPECT_TRUE(host.applied.empty());
    EXPECT_EQ(beeps, 1);
    // Other changes keep the along value the transform has.
    sheet.rotateTransformAction(90);
    // The disabled control shows 0 while the transform holds 25. An edit that rebuilt the
    // translation from the controls would lose the 25 here.
    EXPECT_EQ(host.current.tX, 25);
}

TEST_F(TransformPanelTest, aRotationLeavesAlongAndOffsetAsTheyWere)
{
    run({1, 0, 0, 1, 6, -8});
    type(sheet.rotateTransformTextField(), QStringLiteral("60"));
    // The angle is read back from the matrix because the sheet stores no separate rotation in the
    // transform. The translation is compared exactly, as a rotation must leave it alone and not
    // swing it around the origin.
    EXPECT_NEAR(transformScalesAndRotation(host.current).rotationDegrees, 60, 1e-9);
    EXPECT_EQ(host.current.tX, 6);
    EXPECT_EQ(host.current.tY, -8);
    EXPECT_EQ(sheet.alongTransformTextField()->text(), QStringLiteral("6.0"));
    EXPECT_EQ(sheet.rotateTransformTextField()->text(), QStringLiteral("60.0"));
}

TEST_F(TransformPanelTest, withoutAHostNothingIsAppliedAndTheSheetBeeps)
{
    CLVTransformPanel lonely(nullptr, [this] { ++beeps; });
    // This sheet never receives a host. Each refused action beeps once, and its own transform
    // stays at the identity, so a refused edit leaves no trace in the sheet either.
    lonely.flipTransformAction();
    lonely.scaleTransformAction(50);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(lonely.transformTransform(), AffineTransform::identity());
}

} // namespace
} // namespace velloran
