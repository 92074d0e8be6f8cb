// The settings window on a delegate of its own: showing and hiding with the palettes it closes,
// the options it stores, the copy and paste order, borrowing a palette and every way of giving it
// back, the sheets, and damaged stored settings.
#include "application/CLVAppDelegate.h"
#include "application/CLVCopyPastePref.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/palettes/hatch/CLVHatchPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/preferences/CLVHijackedBackdropView.h"
#include "ui/preferences/CLVPreferencesPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Sheets that only count what was opened.
class CountingSheets final : public SettingsWindowSheets {
public:
    // Says yes for every sheet, so no button is off for want of one. The damaged-settings test
    // passes no sheets and sees the opposite.
    [[nodiscard]] bool hasSettingsSheet(SettingsSheet) const override { return true; }
    void openSettingsSheet(SettingsSheet sheet, SettingsWindowHost &host) override
    {
        opened.push_back(sheet);
        // Keeps the window the host hands out, so that a test can compare it with the panel's own.
        // It is not owned here, and stays null until a sheet is opened.
        window = host.settingsWindow();
    }
    std::vector<SettingsSheet> opened;
    QWidget *window = nullptr;
};

// Answers the window's alert with the button of that title.
void answerAlert(QWidget *window, const QString &button)
{
    // The alert must already be open as a descendant of the window. A failed ASSERT or FAIL leaves
    // only this helper: the calling test carries on with the alert unanswered.
    QMessageBox *box = window->findChild<QMessageBox *>();
    ASSERT_NE(box, nullptr);
    for (QAbstractButton *candidate : box->buttons()) {
        if (candidate->text() == button) {
            // Only deferred deletions are delivered after the click, so the answer has to take
            // effect within the click itself for the callers' next checks to hold.
            candidate->click();
            // The box deletes itself once closed: gone before the next alert is looked for.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return;
        }
    }
    FAIL() << "no button " << button.toStdString();
}

// Read anew on each call, so a check made after an action sees what that action stored. The same
// goes for appStates().
PlistDictionary panelStates()
{
    return UserDefaults::standard().dictionaryValue(u"PanelStates.Calvorn");
}

PlistDictionary appStates()
{
    return UserDefaults::standard().dictionaryValue(u"ApplicationStates.Calvorn");
}

class SettingsWindow : public ::testing::Test {
protected:
    SettingsWindow()
    {
        UserDefaults::standard().removeAllValues();
        CLVStylePanel::sharedPanelController().restoreFactoryDefaults();
    }
    ~SettingsWindow() override
    {
        // The two controllers are of different classes, and the braced list needs one element
        // type, hence the casts to the base.
        for (CLVPanel *palette : {static_cast<CLVPanel *>(&CLVStylePanel::sharedPanelController()),
                                  static_cast<CLVPanel *>(&CLVHatchPanel::sharedPanelController())}) {
            // Asked first so that cleaning up does not call window() on a palette the test never
            // loaded.
            if (palette->windowHasLoaded())
                palette->window()->hide();
        }
        UserDefaults::standard().removeAllValues();
    }

    // Hands out plain pointers to members and callbacks that capture this, so the fixture must
    // outlive the panel that receives them.
    PreferencesPanelServices services()
    {
        PreferencesPanelServices made;
        made.delegate = &delegate;
        made.sheets = &sheets;
        // The automation sheet has a callback of its own and does not pass through sheets, so it
        // is counted apart from sheets.opened.
        made.runAutomationSheet = [this](QWidget *) { ++automationRuns; };
        made.showingChanged = [this](bool showing) { menuSaysHide = showing; };
        return made;
    }
    QToolButton *button(std::uint32_t code) { return panel->defaultButton(code); }

    test::FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate{UserDefaults::standard(), scheduler};
    CountingSheets sheets;
    int automationRuns = 0;
    bool menuSaysHide = false;
    // Declared last on purpose: services() points at the delegate and the sheets, which must be
    // built before the panel and destroyed after it.
    std::unique_ptr<CLVPreferencesPanel> panel = std::make_unique<CLVPreferencesPanel>(services());
};

TEST_F(SettingsWindow, theMenuCommandTogglesItAndItsPalettesComeBack)
{
    QWidget *hatch = CLVHatchPanel::sharedPanelController().window();
    // Has to show before the first command. Otherwise there would be no palette to close, and none
    // to bring back.
    hatch->show();
    panel->showCLVPreferencesAction();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(menuSaysHide) << "the item reads Hide Settings";
    EXPECT_EQ(panel->window()->objectName(), QStringLiteral("CLVPreferences"));
    EXPECT_FALSE(hatch->isVisible()) << "palettes that showed are closed";
    panel->showCLVPreferencesAction();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(menuSaysHide);
    EXPECT_TRUE(hatch->isVisible()) << "and come back";
    EXPECT_TRUE(button(0x42000104)->isEnabled()) << "the Brush button borrows the brushes palette";
    EXPECT_FALSE(button(0x42000104)->toolTip().contains(paletteNotInThisVersionReason()));
}

// The window is sized to its buttons' pictures, not to the long texts the group buttons carry as
// tool tips: it fits a small screen.
TEST_F(SettingsWindow, itIsSizedToItsPicturesAndFitsASmallScreen)
{
    panel->showWindow();
    EXPECT_LT(panel->window()->width(), 1000);
    EXPECT_LT(panel->window()->height(), 760);
}

TEST_F(SettingsWindow, optionsAreStoredByTheirUnlocalisedTitles)
{
    panel->showWindow();
    // Picks the entry with that title. Choosing from code does not send the combo box's activated
    // signal, so the action is called by hand.
    panel->newDrawingsPopup->setCurrentText(QStringLiteral("Full Screen"));
    panel->newDrawingsAction();
    // The delegate holds the option as a number, 2 for "Full Screen", while the defaults hold the
    // title.
    EXPECT_EQ(delegate.fields().newDrawings, 2);
    EXPECT_EQ(panelStates().value(u"NewDrawings").toString(), QStringLiteral("Full Screen"));
    panel->positionNewWindowsAction(QStringLiteral("Bottom Left"));
    EXPECT_EQ(panelStates().value(u"PositionNewDrawings").toString(), QStringLiteral("Bottom Left"));
    const QList<QAction *> positions = panel->positionSubmenu->actions();
    // An ASSERT, because the checks below index into the list.
    ASSERT_EQ(positions.size(), 3);
    EXPECT_TRUE(positions[2]->isChecked());
    EXPECT_FALSE(positions[0]->isChecked());
    panel->windowTabsPopup->setCurrentText(QStringLiteral("Disallowed"));
    panel->windowsTabbingModeAction();
    EXPECT_EQ(appStates().value(u"CLVWindowTabbingMode").toString(), QStringLiteral("Disallowed"));
    // With no drawing open, "Current" and its Set button are off.
    EXPECT_FALSE(panel->newDrawingsSetButton->isEnabled());
}

TEST_F(SettingsWindow, toolTipDelayIsConfirmedAndBelowTwoMeansTheSystems)
{
    panel->showWindow();
    struct Case {
        int typed;
        const char *stored;
        std::int64_t milliseconds;
    } cases[] = {{3, "3", 3000}, {1, nullptr, 0}};
    // The cases run in order on one window. The second starts with "3" stored, so it shows that
    // typing 1 removes the stored delay rather than just not writing one.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        panel->toolTipSecondsText->setValue(c.typed);
        panel->toolTipTextAction();
        answerAlert(panel->window(), QStringLiteral("Change Tool Tip Delay"));
        const PlistValue stored = appStates().value(u"ToolTipDelay");
        if (c.stored)
            EXPECT_EQ(stored.toString(), QString::fromLatin1(c.stored));
        else
            EXPECT_TRUE(stored.isNone());
        // Seconds become milliseconds here, 3 giving 3000. An absent value also reads as 0, so
        // this check does not tell the two apart.
        EXPECT_EQ(UserDefaults::standard().integerValue(u"NSInitialToolTipDelay"), c.milliseconds);
    }
    panel->toolTipSecondsText->setValue(9);
    panel->toolTipTextAction();
    answerAlert(panel->window(), QStringLiteral("Cancel"));
    // The delay held at this point is the system's, left by the second case, so the field goes
    // from 9 back to 0.
    EXPECT_EQ(panel->toolTipSecondsText->value(), 0) << "a cancelled delay shows the held one";
}

TEST_F(SettingsWindow, copyOrdersMoveTheOthersAndRefuseOutOfRange)
{
    panel->showWindow();
    const CLVCopyPastePref &pref = delegate.clvCopyPastePref();
    // Lists the orders by form number: 0 TIFF, 1 PDF, 2 rich text, 3 plain text. These are the
    // numbers passed as the second argument below. It reads through the reference, so each call
    // gives the present state.
    auto orders = [&pref] {
        return std::array<std::int64_t, 4>{pref.tiffCopeePasteSpec().orderCopy, pref.pdfCopeePasteSpec().orderCopy,
                                           pref.richTextCopeePasteSpec().orderCopy, pref.plainTextCopeePasteSpec().orderCopy};
    };
    ASSERT_EQ(orders(), (std::array<std::int64_t, 4>{2, 1, 4, 5}));
    // TIFF goes from 2 to 1, so PDF, which held 1, moves up to 2. Rich and plain text lie outside
    // that span and keep 4 and 5.
    panel->updateCopyOrder(1, 0);
    EXPECT_EQ(orders(), (std::array<std::int64_t, 4>{1, 2, 4, 5}));
    // PDF goes from 2 to 5, so the orders above 2 and up to 5 each drop by one: rich text from 4
    // to 3, plain text from 5 to 4. TIFF at 1 is not touched.
    panel->updateCopyOrder(5, 1);
    EXPECT_EQ(orders(), (std::array<std::int64_t, 4>{1, 5, 3, 4}));
    for (int refused : {10, 0}) {
        panel->updateCopyOrder(refused, 2);
        EXPECT_EQ(orders(), (std::array<std::int64_t, 4>{1, 5, 3, 4})) << refused;
    }
    EXPECT_EQ(panel->copyOrderText[1]->value(), 5);
    EXPECT_TRUE(appStates().value(u"DefaultCopyPastePref.Calvorn").isDictionary());
    // Asks for all four forms to be off, which would leave nothing to write. The outcome is that
    // TIFF, form 0, is on, both in the preference and on its button.
    for (int form = 0; form < 4; ++form)
        panel->setCopyInclude(false, form);
    EXPECT_TRUE(pref.tiffCopeePasteSpec().includeCopy) << "one form is always written on copy";
    EXPECT_TRUE(panel->copyIncludeButton[0]->isChecked());
}

TEST_F(SettingsWindow, aLargeResolutionIsConfirmedAndCut)
{
    panel->showWindow();
    CLVCopyPastePref &pref = delegate.clvCopyPastePref();
    panel->copyDPIText->setValue(300);
    // 300 is taken at once: no alert is answered before the check.
    panel->copyDPITextAction();
    EXPECT_EQ(pref.copyDPI(), 300);
    panel->copyDPIText->setValue(5000);
    panel->copyDPITextAction();
    // Looked up here to read its text, which names the cut value 1500 and not the typed 5000.
    // answerAlert() deletes the box, so the pointer must not be used after that call.
    QMessageBox *box = panel->window()->findChild<QMessageBox *>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Large DPI (1500)"));
    answerAlert(panel->window(), QStringLiteral("Cancel"));
    EXPECT_EQ(pref.copyDPI(), 300);
    // Cancel puts the held value back in the field as well, so the refused 5000 does not stay on
    // show.
    EXPECT_EQ(panel->copyDPIText->value(), 300);
    panel->copyDPIText->setValue(5000);
    panel->copyDPITextAction();
    answerAlert(panel->window(), QStringLiteral("OK"));
    EXPECT_EQ(pref.copyDPI(), 1500);
}

// Puts the window and the closed style palette at known, separate places, so that a borrow visibly
// moves the palette. The geometry is noted before any borrow, as the place it must return to.
class Borrowing : public SettingsWindow {
protected:
    Borrowing()
    {
        panel->showWindow();
        panel->window()->move(100, 100);
        style = &CLVStylePanel::sharedPanelController();
        styleWindow = style->window();
        styleWindow->move(600, 300);
        before = styleWindow->geometry();
    }
    void borrow() { button(0x4100010A)->click(); }
    // Checks what every way of giving back has in common: no palette held, no veil, the palette no
    // longer marked. Only whether it stays open differs; where it ends up is left to the caller.
    void expectGivenBack(bool staysOpen)
    {
        EXPECT_EQ(panel->hijackedPanel(), nullptr);
        EXPECT_EQ(panel->veil(), nullptr);
        EXPECT_FALSE(style->hijacked());
        EXPECT_EQ(styleWindow->isVisible(), staysOpen);
    }

    CLVStylePanel *style = nullptr;
    QWidget *styleWindow = nullptr;
    QRect before;
};

TEST_F(Borrowing, aPaletteButtonHoldsThePaletteOverTheWindowUnderAVeil)
{
    borrow();
    ASSERT_EQ(panel->hijackedPanel(), style);
    EXPECT_TRUE(style->hijacked());
    EXPECT_TRUE(styleWindow->isVisible());
    ASSERT_NE(panel->veil(), nullptr);
    EXPECT_TRUE(panel->veil()->isVisible());
    const QRect holder = panel->window()->frameGeometry();
    // With the window's frame top at 100, the palette's is at 228.
    EXPECT_EQ(styleWindow->frameGeometry().top(), holder.top() + 128);
    // Centres of whole-pixel rectangles are rounded, hence the small tolerance.
    EXPECT_NEAR(styleWindow->frameGeometry().center().x(), holder.center().x(), 2);
    // The window moves: the palette follows, still borrowed.
    panel->window()->move(140, 120);
    // Lets the move events arrive. The palette's own move here comes from following the window and
    // must not count as a drag, which would give it back.
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->hijackedPanel(), style);
    EXPECT_EQ(styleWindow->frameGeometry().top(), panel->window()->frameGeometry().top() + 128);
}

// Each block borrows afresh and must end with nothing held and the style palette closed, since the
// next block relies on that start.
TEST_F(Borrowing, eachWayOfGivingBack)
{
    // Another palette's button: the first returns to its place, closed as it was.
    borrow();
    button(0x4100010E)->click();
    EXPECT_EQ(panel->hijackedPanel(), &CLVHatchPanel::sharedPanelController());
    EXPECT_FALSE(styleWindow->isVisible());
    EXPECT_EQ(styleWindow->geometry(), before);
    // Gives the hatch palette back by hand, as the button above left it borrowed.
    panel->setHijackedPanel(nullptr);

    borrow();
    QTest::mouseClick(panel->veil(), Qt::LeftButton);
    expectGivenBack(false);
    EXPECT_EQ(styleWindow->geometry(), before);

    borrow();
    styleWindow->close();
    expectGivenBack(false);

    // Dragged by the user: given back, and it stays open.
    borrow();
    styleWindow->move(styleWindow->x() + 60, styleWindow->y() + 40);
    // The move shifts the palette against the window, unlike the following above, and is taken as
    // a drag once its events are handled.
    QCoreApplication::processEvents();
    expectGivenBack(true);
    // A palette given back by a drag stays open. It is closed here so that the next borrow starts
    // from a closed one and expectGivenBack(false) can hold.
    styleWindow->hide();

    // A sheet gives the palette back first; the automation sheet does not.
    borrow();
    panel->apiSettingsPreferencesAction();
    EXPECT_EQ(automationRuns, 1);
    EXPECT_EQ(panel->hijackedPanel(), style);
    panel->openSheet(SettingsSheet::Cursor);
    expectGivenBack(false);
    // Exactly one entry: the automation sheet opened just before did not come through here.
    EXPECT_EQ(sheets.opened, std::vector<SettingsSheet>{SettingsSheet::Cursor});
    EXPECT_EQ(sheets.window, panel->window());

    // Closing the window.
    borrow();
    panel->close();
    expectGivenBack(false);
}

TEST_F(Borrowing, theStyleGroupIsMadeFromTheBorrowedPaletteAndMarked)
{
    borrow();
    // Stores the borrowed palette's values as its entry in the group "Print", and both pop-ups
    // move to the new entry.
    panel->addCurrentDashWithName(QStringLiteral("Print"));
    EXPECT_EQ(panel->defaultGroupPopup->currentText(), QStringLiteral("Print"));
    EXPECT_EQ(panel->classesDefaultsPopup->currentText(), QStringLiteral("Style"));
    // Index 10 is the Style item. Comparing the masked flags for equality also shows that the
    // stored flag is not yet set.
    EXPECT_EQ(panel->itemFlags()[10] & kDefaultsItemFlagsMask, kDefaultsItemInGroup);
    // Group restore permanent to factory with a palette borrowed: that palette alone takes its
    // current values (none selected: its default, stored as no button is behind it).
    panel->resetGroupDefaultAction();
    EXPECT_EQ(panel->itemFlags()[10] & kDefaultsItemFlagsMask, kDefaultsItemInGroup | kDefaultsItemStored);
    // Applying the group's entry for good stores it under the palette's key.
    UserDefaults::standard().removeValue(style->userDefaultKey());
    // The key was removed just before, so a dictionary found under it can only come from this
    // call.
    panel->setFromClass(QStringLiteral("Style"), 0x12);
    EXPECT_TRUE(UserDefaults::standard().value(style->userDefaultKey()).isDictionary());
    // "Print" has no Hatch entry, so there is nothing to apply and the hatch palette's key must
    // stay absent.
    panel->setFromClass(QStringLiteral("Hatch"), 0x21);
    EXPECT_TRUE(UserDefaults::standard().value(CLVHatchPanel::sharedPanelController().userDefaultKey()).isNone())
        << "a palette without an entry is not restored";
}

// Does not use the fixture, whose window is built before a test body can store anything. Here the
// damaged values go in first, then the delegate reads them, and the window is made last.
TEST(SettingsWindowDamaged, storedSettingsOfTheWrongKindsOpenTheWindowWithDefaults)
{
    UserDefaults &defaults = UserDefaults::standard();
    defaults.removeAllValues();
    defaults.setValue(QStringLiteral("Com_Calvorn_Preferences_Array"), PlistValue::real(1e300));
    defaults.setValue(QStringLiteral("Com_Calvorn_Preferences_SelectionsForClass"), PlistValue::string(QStringLiteral("x")));
    defaults.setValue(QStringLiteral("GraphicStyle.Calvorn"), PlistValue::integer(7));
    PlistDictionary states;
    states.insert(QStringLiteral("NewDrawings"), PlistValue(PlistArray()));
    states.insert(QStringLiteral("GroupEdit"), PlistValue::string(QStringLiteral("Sideways")));
    defaults.setValue(QStringLiteral("PanelStates.Calvorn"), PlistValue(states));
    PlistDictionary app;
    // Text that is no usable delay. The field must show 0, as it does when no delay is set.
    app.insert(QStringLiteral("ToolTipDelay"), PlistValue::string(QStringLiteral("nan")));
    app.insert(QStringLiteral("SVGPixelSize"), PlistValue::string(QStringLiteral("1e9 Pixels Per Inch")));
    defaults.setValue(QStringLiteral("ApplicationStates.Calvorn"), PlistValue(app));
    test::FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(defaults, scheduler);
    delegate.restorePanelStates();
    delegate.restoreAppStates();
    // Just the delegate is given. The sheets and the callbacks stay empty, and the window must
    // open without them.
    PreferencesPanelServices services;
    services.delegate = &delegate;
    CLVPreferencesPanel panel(std::move(services));
    panel.showWindow();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.defaultGroupPopup->currentText(), prefSetsNoneTitle());
    EXPECT_EQ(panel.newDrawingsPopup->currentText(), QStringLiteral("Default"));
    EXPECT_EQ(panel.svgPixelsPopup->currentIndex(), 0);
    EXPECT_EQ(panel.toolTipSecondsText->value(), 0);
    EXPECT_FALSE(panel.defaultButton(0x10000101)->isEnabled()) << "no sheets: the cursor button is off";
    // No fixture cleans up after this test. The checks above are all EXPECTs, so this line is
    // reached even when one of them fails.
    defaults.removeAllValues();
}

} // namespace
} // namespace velloran
