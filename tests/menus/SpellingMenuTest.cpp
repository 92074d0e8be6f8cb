// The Spelling submenu's application side: the panel toggled, its closing heard, the options
// toggled and the accessory band kept under the panel's content.
#include "support/FakeOneShotScheduler.h"
#include "support/MenuPreparationRig.h"

#include "application/CLVAppDelegate.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "ui/menus/validation/SpellingMenu.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::MenuPreparationRig;

// Actions sent down the responder chain reach SpellingMenu, which either opens and closes the
// panel or turns a typing switch in the rig's fields and marks its menu item. The panel here
// counts the calls and keeps the frames it is given, so resizing can be checked as plain geometry.
// While the panel is shown, SpellingMenu is its observer, and it lets go again when the panel
// closes. The last case also records the switches through a delegate and reads them back with new
// delegates over the same settings store.
class FakeSpellingPanel final : public SpellingPanel {
public:
    void showInFront() override { ++shown; }
    void close() override { ++closed; }
    [[nodiscard]] double frameHeight() const override { return height; }
    [[nodiscard]] QRectF contentFrame() const override { return content; }
    void setContentFrame(const QRectF &frame) override { content = frame; }
    [[nodiscard]] QSizeF accessorySize() const override { return accessory.size(); }
    void setAccessoryFrame(const QRectF &frame) override { accessory = frame; }
    void setObserver(SpellingPanelObserver *newObserver) override { observer = newObserver; }

    int shown = 0;
    int closed = 0;
    double height = 400;
    QRectF content{0, 0, 300, 378};
    QRectF accessory{0, 0, 120, 100};
    SpellingPanelObserver *observer = nullptr;
};

TEST(SpellingMenu, ThePanelTogglesAndItsClosingIsHeard)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    FakeSpellingPanel panel;
    SpellingMenu spelling(*rig.validation, &panel);
    registerSpellingMenuActions(rig.appResponder, spelling);

    ASSERT_TRUE(rig.chain.sendAction(QStringLiteral("showSpellingPanel:"), nullptr));
    EXPECT_EQ(panel.shown, 1);
    EXPECT_TRUE(spelling.showingSpellingPanel());
    // Observing begins with showing; without it a closing by the user would go unheard and the
    // mark would stay.
    EXPECT_EQ(panel.observer, &spelling);
    EXPECT_TRUE(rig.checked(9420009));

    // The user closes the panel.
    panel.observer->spellPanelWillClose();
    EXPECT_FALSE(spelling.showingSpellingPanel());
    EXPECT_EQ(panel.observer, nullptr);
    EXPECT_FALSE(rig.checked(9420009));

    spelling.showSpellingPanel();
    spelling.showSpellingPanel();
    EXPECT_EQ(panel.shown, 2);
    // One close for two closings: the user's was just heard, while the second of the two calls
    // above closed the panel itself.
    EXPECT_EQ(panel.closed, 1);
    EXPECT_EQ(panel.observer, nullptr);
    EXPECT_FALSE(rig.checked(9420009));

    // Without a panel the command does nothing.
    SpellingMenu panelless(*rig.validation);
    panelless.showSpellingPanel();
    EXPECT_FALSE(panelless.showingSpellingPanel());
}

TEST(SpellingMenu, OptionsToggleTheirMarksAndSyncTheAnnotationPalette)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    SpellingMenu spelling(*rig.validation);
    registerSpellingMenuActions(rig.appResponder, spelling);
    rig.chain.sendAction(QStringLiteral("toggleGrammarCheckingAction:"), nullptr);
    EXPECT_TRUE(rig.fields.checkGrammar);
    EXPECT_TRUE(rig.checked(9420008));
    EXPECT_EQ(rig.host.annotationSyncRequests, 1);
    // Grammar checking asks for a sync but does not flush it; checking as you type, below, does
    // both.
    EXPECT_EQ(rig.host.syncFlushes, 0);
    rig.chain.sendAction(QStringLiteral("toggleContinuousSpellChecking:"), nullptr);
    EXPECT_TRUE(rig.fields.checkSpellingAsYouType);
    EXPECT_TRUE(rig.checked(9420005));
    EXPECT_EQ(rig.host.annotationSyncRequests, 2);
    EXPECT_EQ(rig.host.syncFlushes, 1);
    rig.chain.sendAction(QStringLiteral("toggleContinuousSpellChecking:"), nullptr);
    // The same action turns the switch back, so the mark has to follow in both directions.
    EXPECT_FALSE(rig.checked(9420005));

    // Editing > Correct Spelling Automatically is the Text menu's item of its own.
    rig.chain.sendAction(QStringLiteral("toggleAutomaticSpellingCorrection:"), nullptr);
    EXPECT_TRUE(rig.fields.correctSpellingAutomatically);
    // This mark is on an item outside the Spelling submenu's range of tags.
    EXPECT_TRUE(rig.checked(418007));
    rig.chain.sendAction(QStringLiteral("toggleAutomaticSpellingCorrection:"), nullptr);
    EXPECT_FALSE(rig.fields.correctSpellingAutomatically);
    EXPECT_FALSE(rig.checked(418007));
}

TEST(SpellingMenu, ResizingKeepsTheAccessoryBandOnce)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    FakeSpellingPanel panel;
    SpellingMenu spelling(*rig.validation, &panel);
    // The frame is 400 high and the content 378, a difference of 22, so the band is still missing.
    // The content moves up by 156 and shrinks to 378 - 156 = 222. The accessory is centred below
    // it: (300 - 120) / 2 = 90.
    spelling.spellPanelDidResize();
    EXPECT_EQ(panel.content, QRectF(0, 156, 300, 222));
    EXPECT_EQ(panel.accessory, QRectF(90, 0, 120, 100));

    // Already 156 points taller than its content: not resized again.
    spelling.spellPanelDidResize();
    EXPECT_EQ(panel.content, QRectF(0, 156, 300, 222));
    // 400 - 244 is exactly 156, which counts as having the band; 400 - 245 is 155, one short, so a
    // band is given. The accessory is much smaller here, yet the threshold is the same.
    EXPECT_FALSE(spellingPanelBand(400, QRectF(0, 0, 300, 244), QSizeF(10, 10)).has_value());
    EXPECT_TRUE(spellingPanelBand(400, QRectF(0, 0, 300, 245), QSizeF(10, 10)).has_value());
}

// The switches the user turns carry their marks, are kept in the settings, and the next launch
// starts with them as they were left, an unstored switch staying off.
TEST(SpellingMenu, TheSwitchesAreMarkedAndKeptForTheNextLaunch)
{
    UserDefaults defaults(QStringLiteral("SpellingMenuSwitchesTest"));
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(defaults, scheduler);
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    SpellingMenu spelling(*rig.validation);
    // The assertion leaves just this function when it fails; the case itself goes on. The delegate
    // is captured by reference and is declared before spelling, so it lives longer.
    spelling.setStateRecorder([&delegate](const PlistValue &value, const QString &key) {
        ASSERT_TRUE(delegate.recordAppState(value, key));
    });
    registerSpellingMenuActions(rig.appResponder, spelling);

    // The order of the rows counts, because the loop below expects the switches up to the current
    // row to be on. The member pointer lets one row be read both from the rig's fields and from a
    // restarted delegate.
    const struct {
        const char *action;
        int tag;
        bool AppDelegateFields::*field;
    } switches[] = {
        {"toggleContinuousSpellChecking:", 9420005, &AppDelegateFields::checkSpellingAsYouType},
        {"toggleAutomaticSpellingCorrection:", 418007, &AppDelegateFields::correctSpellingAutomatically},
        {"toggleGrammarCheckingAction:", 9420008, &AppDelegateFields::checkGrammar},
        {"toggleAutomaticQuoteSubstitution:", 418001, &AppDelegateFields::smartQuotes},
        {"toggleAutomaticDashSubstitution:", 418002, &AppDelegateFields::smartDashes},
        {"toggleAutomaticTextReplacement:", 418004, &AppDelegateFields::textReplacement},
    };
    // Nothing passes from the running delegate except through the store, so a switch that was
    // turned but not recorded would come back off.
    const auto nextLaunch = [&defaults, &scheduler] {
        auto next = std::make_unique<CLVAppDelegate>(defaults, scheduler);
        next->restoreAppStates();
        return next;
    };
    for (std::size_t turned = 0; turned < std::size(switches); ++turned) {
        SCOPED_TRACE(switches[turned].action);
        ASSERT_TRUE(rig.chain.sendAction(QString::fromLatin1(switches[turned].action), nullptr));
        EXPECT_TRUE(rig.fields.*switches[turned].field);
        EXPECT_TRUE(rig.checked(switches[turned].tag));
        const std::unique_ptr<CLVAppDelegate> next = nextLaunch();
        // After the third turn, turned is 2: rows 0 to 2 must be on and rows 3 to 5 still off, so
        // a switch stored under another's key would be noticed.
        for (std::size_t index = 0; index < std::size(switches); ++index)
            EXPECT_EQ(next->fields().*switches[index].field, index <= turned) << switches[index].action;
    }
    // Turned off again: off at the next launch too.
    rig.chain.sendAction(QStringLiteral("toggleAutomaticQuoteSubstitution:"), nullptr);
    EXPECT_FALSE(rig.checked(418001));
    EXPECT_FALSE(nextLaunch()->fields().smartQuotes);
    // Turning the quotes off must leave the neighbouring switch as it was stored.
    EXPECT_TRUE(nextLaunch()->fields().smartDashes);
}

} // namespace
} // namespace velloran
