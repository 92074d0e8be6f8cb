// The fillet sheet on a drawing window: what it shows for each kind, the radius read in the
// layer's units, the fillet and the chamfer each remembered across a switch of kind, and OK
// adding to the recent fillets and filleting the selection.
#include "DocumentWindowFixture.h"

#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "canvas/context/CanvasBeep.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/fillet/CLVFilletPanel.h"
#include "ui/menus/fillets/RecentFillets.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Members are built in the order they are declared, and later ones lean on earlier ones: the
// delegate on `defaults`, `recent` on the delegate. `panel` comes last, so it is destroyed before
// the history it was given. The base class supplies the window controller, the document and
// `rects`.
struct FilletSheetFixture : DocumentWindowFixture {
    FilletSheetFixture()
    {
        panel.setRecentFillets(&recent);
        panel.setActionGraphics({rects.front()});
    }
    // This body runs before any member or the base class is destroyed, so the panel is cleaned up
    // while its controller, document and history are still alive.
    ~FilletSheetFixture() { panel.cleanControllerTriad(); }

    void enterRadius(const QString &text)
    {
        // QLineEdit::setText raises neither textEdited nor editingFinished, so the field's action
        // is called by hand to have the text read.
        panel.radiusFilletText()->setText(text);
        panel.radiusFilletTextFieldAction();
    }

    UserDefaults defaults{QStringLiteral("FilletSheetTest")};
    // The value itself means nothing; the initializer runs for its side effect. Declared between
    // `defaults` and `delegate`, it removes what an earlier run stored under the key before the
    // delegate is built.
    bool stateForgotten = [this] {
        defaults.removeValue(QLatin1String(kApplicationStatesKey));
        return true;
    }();
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate{defaults, scheduler};
    RecentFilletCommands recent{delegate};
    CLVFilletPanel panel{controller.get(), document.get(), controller->canvasContext()};
};

TEST(FilletSheet, opensWindowModalWithANewFilletOfRadius18AndShowsEachKind)
{
    FilletSheetFixture fixture;
    fixture.panel.runFilletSheet();
    QDialog *sheet = fixture.panel.sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), fixture.controller->window());
    ASSERT_TRUE(fixture.panel.panelFillet());
    EXPECT_DOUBLE_EQ(fixture.panel.panelFillet()->radiusFillet(), 18.0);
    EXPECT_EQ(fixture.panel.okFilletButton()->text(), QStringLiteral("Fillet"));
    EXPECT_TRUE(fixture.panel.filetRadiusLabel()->text().startsWith(QStringLiteral("Radius")));
    EXPECT_TRUE(fixture.panel.addCirclesFilletCheckbox()->isEnabled());
    fixture.panel.addCirclesFilletAction();
    EXPECT_TRUE(fixture.panel.panelFillet()->addCircles());
    fixture.panel.cancelFilletction();
    EXPECT_FALSE(sheet->isVisible());

    // A chamfer made from the fillet adds no circles, and the box is off and disabled.
    fixture.panel.runChamferSheet();
    // Type 1 is the chamfer and type 0 the fillet, as the next test checks on switching back.
    EXPECT_EQ(fixture.panel.panelFillet()->filletType(), 1);
    EXPECT_FALSE(fixture.panel.panelFillet()->addCircles());
    EXPECT_EQ(fixture.panel.okFilletButton()->text(), QStringLiteral("Chamfer"));
    EXPECT_TRUE(fixture.panel.filetRadiusLabel()->text().startsWith(QStringLiteral("Length")));
    EXPECT_FALSE(fixture.panel.addCirclesFilletCheckbox()->isEnabled());
    EXPECT_FALSE(fixture.panel.addCirclesFilletCheckbox()->isChecked());
    fixture.panel.cancelFilletction();
    // The frame is kept for the next run.
    EXPECT_FALSE(UserDefaults::standard().stringValue(QString::fromLatin1(kFilletPanelFrameKey)).isEmpty());
}

TEST(FilletSheet, eachKindKeepsItsRadiusAcrossASwitchAndSmallChangesKeepTheFillet)
{
    FilletSheetFixture fixture;
    fixture.panel.runFilletSheet();
    fixture.enterRadius(QStringLiteral("12 pts"));
    EXPECT_DOUBLE_EQ(fixture.panel.panelFillet()->radiusFillet(), 12.0);
    // Within 0.005 the fillet stays as it is.
    fixture.enterRadius(QStringLiteral("12.004 pts"));
    // 12.004 is 0.004 away from 12, under the limit, so the exact 12.0 is still there and not the
    // typed value.
    EXPECT_DOUBLE_EQ(fixture.panel.panelFillet()->radiusFillet(), 12.0);
    fixture.panel.cancelFilletction();

    fixture.panel.runChamferSheet();
    // No chamfer remembered yet: the fillet's radius, as a chamfer.
    EXPECT_DOUBLE_EQ(fixture.panel.panelFillet()->radiusFillet(), 12.0);
    fixture.enterRadius(QStringLiteral("5 pts"));
    fixture.panel.cancelFilletction();

    fixture.panel.runFilletSheet();
    EXPECT_EQ(fixture.panel.panelFillet()->filletType(), 0);
    // Each kind returns with its own radius: the 12 typed as a fillet here, the 5 typed as a
    // chamfer below. Cancel closes the sheet without losing either.
    EXPECT_DOUBLE_EQ(fixture.panel.panelFillet()->radiusFillet(), 12.0);
    fixture.panel.cancelFilletction();
    fixture.panel.runChamferSheet();
    EXPECT_DOUBLE_EQ(fixture.panel.panelFillet()->radiusFillet(), 5.0);
    fixture.panel.cancelFilletction();

    // Another window's sheet starts from what the sheets remembered.
    CLVFilletPanel other(fixture.controller.get(), fixture.document.get(), fixture.controller->canvasContext());
    // No radius is typed into this second panel, so the 12 below can come only from what the first
    // one left behind.
    other.setRecentFillets(&fixture.recent);
    other.setActionGraphics({fixture.rects.front()});
    other.runFilletSheet();
    EXPECT_DOUBLE_EQ(other.panelFillet()->radiusFillet(), 12.0);
    other.cancelFilletction();
    // The fixture's destructor cleans only its own panel, so this one is cleaned before it goes
    // out of scope.
    other.cleanControllerTriad();
}

TEST(FilletSheet, okAddsToTheRecentFilletsWhenAskedAndWithoutGraphicsTheSheetBeeps)
{
    FilletSheetFixture fixture;
    fixture.panel.runFilletSheet();
    ASSERT_TRUE(fixture.panel.addToMenuFilletCheckbox()->isEnabled());
    fixture.panel.addToMenuFilletAction();
    fixture.enterRadius(QStringLiteral("9 pts"));
    fixture.panel.okFilletAction();
    EXPECT_FALSE(fixture.panel.sheet()->isVisible());
    // This is an ASSERT because front() on an empty history would be undefined.
    ASSERT_EQ(fixture.recent.filletHistory().size(), 1u);
    EXPECT_DOUBLE_EQ(fixture.recent.filletHistory().front().radiusFillet(), 9.0);

    int beeps = 0;
    // The new beeper captures a local by reference, so the previous one must be put back before
    // `beeps` goes out of scope. Only EXPECTs stand in between, since a failing ASSERT would
    // return early and skip that.
    const std::function<void()> previous = setCanvasBeeper([&beeps] { ++beeps; });
    fixture.panel.setActionGraphics({});
    fixture.panel.runFilletSheet();
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(fixture.panel.sheet()->isVisible());
    setCanvasBeeper(previous);
}

} // namespace
} // namespace velloran::test
