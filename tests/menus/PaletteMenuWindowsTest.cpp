// The palette, about, font, zoom and help commands of the application responder, on real
// windows under the offscreen platform.
#include "application/CLVAppDelegate.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "support/widgets/RegisteredTestPalettes.h"
#include "ui/about/CLVAbout.h"
#include "ui/help/CLVHelpBrowser.h"
#include "ui/menus/palettes/PaletteMenuActions.h"
#include "ui/palettes/gradient/CLVGFMini.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"
#include "ui/context/ActionResponder.h"
#include "ui/panels/CLVWindowController.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/zoom/CLVZoomPanel.h"

#include <QApplication>
#include <QDialog>
#include <QFontDialog>
#include <QLabel>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::FakeOneShotScheduler;
using test::RegisteredTestPalette;
using test::RegisteredTestPalettes;

// Gives the context only the delegate, the font set-up and the about text. No drawing window is
// supplied, so the commands here run as they do with no drawing open.
struct PaletteWindowsRig {
    PaletteWindowsRig()
    {
        PaletteMenuContext context;
        context.delegate = &delegate;
        context.setupFontPanel = [this] { ++fontPanelSetUps; };
        // Copies the information at the moment of the call, so a test can fill in aboutInfo after
        // the rig is built and the command still sees it.
        context.aboutInfo = [this] { return aboutInfo; };
        registerPaletteMenuActions(responder, std::move(context));
    }
    void send(const char *action)
    {
        ASSERT_TRUE(responder.respondsToAction(QString::fromLatin1(action))) << action;
        responder.performAction(QString::fromLatin1(action), nullptr);
    }
    // The loaded check comes first, so window() is not called on a controller whose window has not
    // been loaded.
    static bool shows(CLVWindowController &palette) { return palette.windowHasLoaded() && palette.window()->isVisible(); }

    UserDefaults defaults{QStringLiteral("PaletteMenuWindowsTest")};
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate{defaults, scheduler};
    ActionTable responder;
    int fontPanelSetUps = 0;
    AboutInfo aboutInfo;
};

TEST(PaletteMenuWindows, ShowCommandsToggleTheRegisteredPalette)
{
    PaletteWindowsRig rig;
    // Registers a test palette under the class name the command looks for, so the toggle can be
    // tested without the real panel.
    RegisteredTestPalette &blend = RegisteredTestPalettes::shared("CLVBlendPanel", "BlendMenuTest", 0, Qt::red, false);
    rig.send("showBlendAction:");
    EXPECT_TRUE(PaletteWindowsRig::shows(blend));
    rig.send("showBlendAction:");
    EXPECT_FALSE(PaletteWindowsRig::shows(blend));

    // Palettes of two forms are found in the form the delegate keeps; focus never hides.
    CLVWindowController &full = CLVGradientFillPanel::sharedPanelController();
    CLVWindowController &compact = CLVGFMini::sharedPanelController();
    // Selects the compact form for this test. The commands look the form up when they run, so
    // setting the field after the rig is built is enough.
    rig.delegate.fields().gradientFillPanelForm = 9799;
    rig.send("focusGradientFillAction:");
    EXPECT_TRUE(PaletteWindowsRig::shows(compact));
    // Sent twice on purpose: a toggle would hide the palette the second time, whereas focus has to
    // leave it visible.
    rig.send("focusGradientFillAction:");
    EXPECT_TRUE(PaletteWindowsRig::shows(compact));
    EXPECT_FALSE(PaletteWindowsRig::shows(full));
    // The palette is visible after the focus commands, so the show command hides it. This shows
    // that both commands work on the same window.
    rig.send("showGradientFillAction:");
    EXPECT_FALSE(PaletteWindowsRig::shows(compact));
}

// Uses the real registered palettes. Their controllers are shared and outlive the test, so each
// one is toggled twice, which checks both directions and leaves it hidden again.
TEST(PaletteMenuWindows, ThePalettesThatExistToggleAndFocus)
{
    PaletteWindowsRig rig;
    const struct {
        const char *toggle;
        const char *className;
    } palettes[] = {
        {"showCLVHatchAction:", "CLVHatchPanel"},
        {"showCLVScalePanelAction:", "CLVScalePanel"},
        {"showCLVPagesAction:", "CLVPagesPanel"},
        {"showRulerPanelAction:", "CLVRulerPanel"},
    };
    for (const auto &palette : palettes) {
        SCOPED_TRACE(palette.toggle);
        const PaletteRegistration *registration = registeredPalette(QLatin1String(palette.className));
        // The lookup returns a pointer that may be null. Stopping here keeps the next line from
        // following it and names the palette through the trace.
        ASSERT_TRUE(registration);
        CLVWindowController &controller = registration->sharedController();
        rig.send(palette.toggle);
        // This has to hold before window() is used. It also shows that the command built the
        // window and did not only find the controller.
        ASSERT_TRUE(controller.windowHasLoaded());
        EXPECT_TRUE(controller.window()->isVisible());
        rig.send(palette.toggle);
        EXPECT_FALSE(controller.window()->isVisible());
    }
    // The style palette in the delegate's full form: focus shows it and keeps it shown.
    rig.delegate.fields().stylePanelForm = 9798;
    // Looked up with the same form number that was just put in the delegate, so the test watches
    // the window the command is expected to choose.
    CLVWindowController &style = registeredLayoutPalette(QStringLiteral("ColorAndStyle"), 9798)->sharedController();
    rig.send("focusCLVStyleAction:");
    EXPECT_TRUE(style.window()->isVisible());
    rig.send("focusCLVStyleAction:");
    EXPECT_TRUE(style.window()->isVisible());
    rig.send("showCLVStyleAction:");
    EXPECT_FALSE(style.window()->isVisible());
}

// Covers a command whose palette has no registration: it has to return quietly and not create a
// window.
TEST(PaletteMenuWindows, APaletteThatIsNotBuiltMakesItsCommandDoNothing)
{
    PaletteWindowsRig rig;
    // The check means something only while no such palette is registered, so the test steps aside
    // instead of failing once there is one.
    if (registeredPalette(QStringLiteral("CLVBrushesPanel")))
        GTEST_SKIP() << "the brushes palette is built now";
    // Qt's list includes hidden windows too, so a palette that was created but not shown would
    // also make the comparison fail.
    const QWidgetList before = QApplication::topLevelWidgets();
    rig.send("showCLVBrushesAction:");
    EXPECT_EQ(QApplication::topLevelWidgets(), before);
}

// The sheet is a child dialog of the palette's window. Both the focus and the toggle command have
// to end it, but only the toggle may then hide the palette.
TEST(PaletteMenuWindows, ThePatternPaletteEndsItsSheetBeforeItCloses)
{
    PaletteWindowsRig rig;
    RegisteredTestPalette &pattern = RegisteredTestPalettes::shared("CLVPatternPanel", "PatternMenuTest", 0, Qt::green, false);
    rig.send("showCLVPatternAction:");
    ASSERT_TRUE(PaletteWindowsRig::shows(pattern));
    auto *sheet = new QDialog(pattern.window());
    sheet->setWindowModality(Qt::WindowModal);
    // open() returns at once, unlike exec(), so the test can go on and send commands while the
    // sheet is up.
    sheet->open();
    ASSERT_TRUE(sheet->isVisible());
    // Focusing a visible palette ends its sheet and keeps it shown.
    rig.send("focusCLVPatternAction:");
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
    EXPECT_TRUE(PaletteWindowsRig::shows(pattern));
    // Ending the sheet hid it without destroying it, so the same dialog can be opened again for
    // the second command.
    sheet->open();
    rig.send("showCLVPatternAction:");
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_FALSE(PaletteWindowsRig::shows(pattern));
    // The parent window belongs to a shared palette that lives on after the test. Deleting the
    // sheet here keeps it from staying attached to that window.
    delete sheet;
}

TEST(PaletteMenuWindows, TheZoomPaletteTogglesAndTakesTheZoomCommands)
{
    PaletteWindowsRig rig;
    // The zoom panel is shared and may already be showing. Reading its state first lets the test
    // check each toggle against it, and the second toggle puts it back.
    const bool shown = CLVZoomPanel::sharedPanelVisible();
    rig.send("showCLVZoomAction:");
    EXPECT_EQ(CLVZoomPanel::sharedPanelVisible(), !shown);
    rig.send("showCLVZoomAction:");
    EXPECT_EQ(CLVZoomPanel::sharedPanelVisible(), shown);

    CLVZoomPanel &zoom = CLVZoomPanel::sharedZoomPanel();
    // Clears any tool left on by earlier use of the shared panel. The same call after the checks
    // leaves it clear for whatever runs next.
    zoom.clearZoomButtons();
    rig.send("zoomDragAction:");
    EXPECT_TRUE(zoom.zoomDrag());
    // One tool at a time: interactive zoom ends the drag zoom.
    rig.send("zoomInteractiveAction:");
    EXPECT_TRUE(zoom.zoomInteractive());
    EXPECT_FALSE(zoom.zoomDrag());
    // Sending the command again switches the tool off, so it is a toggle as well as a choice
    // between tools.
    rig.send("zoomInteractiveAction:");
    EXPECT_FALSE(zoom.zoomInteractive());
    zoom.clearZoomButtons();
    // Without a drawing the zoom steps change nothing and fail nowhere.
    for (const char *action : {"zoomInAction:", "zoomOutAction:", "zoomGraphicAction:", "zoomDrawingAction:"})
        rig.send(action);
}

// The about and font commands toggle their windows, while the help command only shows its own.
// Each is therefore sent twice and the second result compared.
TEST(PaletteMenuWindows, AboutFontAndHelpWindows)
{
    PaletteWindowsRig rig;
    // Set before the command is sent, since the about text is asked for when the window is shown.
    rig.aboutInfo.version = QStringLiteral("9.8.7");
    rig.send("showCLVAboutAction:");
    CLVAbout &about = CLVAbout::sharedPanelController();
    EXPECT_TRUE(about.isVisible());
    EXPECT_TRUE(about.versionFieldText()->text().contains(QStringLiteral("9.8.7")));
    rig.send("showCLVAboutAction:");
    EXPECT_FALSE(about.isVisible());

    rig.send("toggleFontPanel:");
    // The command gives no handle to its dialog, so the test searches the application's top-level
    // widgets for a font dialog that is visible.
    QFontDialog *fonts = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QFontDialog *>(window); dialog && dialog->isVisible())
            fonts = dialog;
    }
    ASSERT_TRUE(fonts);
    // The panel has to leave the drawing usable while it is open, so it must not be modal.
    EXPECT_FALSE(fonts->isModal());
    // Showing the panel runs the set-up callback once. It is counted before the second toggle, so
    // hiding is not part of this check.
    EXPECT_EQ(rig.fontPanelSetUps, 1);
    rig.send("toggleFontPanel:");
    // The pointer is read again after the toggle, so the command has to hide the dialog and not
    // destroy it.
    EXPECT_FALSE(fonts->isVisible());

    CLVHelpBrowser &help = CLVHelpBrowser::sharedPanelController();
    // The browser is shared and could still be open. Closing it first makes sure that the
    // visibility checked below comes from the command.
    help.close();
    rig.send("openVLOHelpPages:");
    EXPECT_TRUE(help.isVisible());
    EXPECT_FALSE(help.helpFolderPath().isEmpty());
    rig.send("openVLOHelpPages:");
    // Still visible after a second send; a toggling command would have hidden it here.
    EXPECT_TRUE(help.isVisible());
    help.close();
}

} // namespace
} // namespace velloran
