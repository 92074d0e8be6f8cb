/*
 * Carries out the Spelling commands by changing the shared application fields, then having the
 * validation refresh the menus from them. Typing options are also handed to the recorder, if one
 * is set, while the panel's shown state is not. The panel is observed while it is shown, which
 * lets the menu notice a close it did not ask for and reopen the accessory band after a resize.
 * registerSpellingMenuActions connects the command names to these methods.
 */
#include "ui/menus/validation/SpellingMenu.h"

#include "application/AppDelegateFields.h"
#include "application/ApplicationStateKeys.h"
#include "platform/PropertyList.h"
#include "ui/context/ActionResponder.h"
#include "ui/menus/validation/AppMenuValidation.h"
#include "ui/menus/validation/MenuPreparationHosts.h"

namespace velloran {

std::optional<SpellingPanelBand> spellingPanelBand(double frameHeight, const QRectF &contentFrame,
                                                   const QSizeF &accessorySize)
{
    // This test makes the adjustment settle. With a frame of 400 and content of 378 the gap is 22,
    // so the content becomes 222 high from y = 156; the gap is then 178 and the next resize
    // changes nothing.
    if (frameHeight - contentFrame.height() >= kSpellingAccessoryBand)
        return std::nullopt;
    SpellingPanelBand band;
    band.contentFrame = QRectF(contentFrame.x(), kSpellingAccessoryBand, contentFrame.width(),
                               contentFrame.height() - kSpellingAccessoryBand);
    // Centred across the content's width at the bottom: an accessory 200 wide under content 300
    // wide starts at x = 50.
    band.accessoryFrame = QRectF(contentFrame.width() / 2 - accessorySize.width() / 2, 0, accessorySize.width(),
                                 accessorySize.height());
    return band;
}

SpellingMenu::SpellingMenu(AppMenuValidation &validation, SpellingPanel *panel)
    : validation_(validation)
    , panel_(panel)
{
}

SpellingMenu::~SpellingMenu()
{
    // The observer is attached while the panel is shown, so that is when it must be taken off,
    // before this object goes away.
    if (panel_ && showingSpellingPanel())
        panel_->setObserver(nullptr);
}

void SpellingMenu::setSpellingPanel(SpellingPanel *panel)
{
    // The old panel must be released while the flag still describes it; the flag is reset
    // afterwards, so the new panel counts as hidden. The old one is not told to close.
    if (panel_ && showingSpellingPanel())
        panel_->setObserver(nullptr);
    panel_ = panel;
    validation_.fields().showingSpellingPanel = false;
    validation_.prepareTextSpellingMenus();
}

bool SpellingMenu::showingSpellingPanel() const
{
    return validation_.fields().showingSpellingPanel;
}

void SpellingMenu::showSpellingPanel()
{
    if (!panel_)
        return;
    AppDelegateFields &fields = validation_.fields();
    if (fields.showingSpellingPanel) {
        fields.showingSpellingPanel = false;
        // Stop hearing the panel first: closing it would otherwise report back.
        panel_->setObserver(nullptr);
        panel_->close();
    } else {
        fields.showingSpellingPanel = true;
        panel_->showInFront();
        panel_->setObserver(this);
    }
    validation_.prepareTextSpellingMenus();
}

void SpellingMenu::spellPanelWillClose()
{
    // Reached when the panel closes other than through showSpellingPanel, which detaches the
    // observer first. Clearing the flag makes the next command show the panel instead of closing
    // it again.
    validation_.fields().showingSpellingPanel = false;
    if (panel_)
        panel_->setObserver(nullptr);
    validation_.prepareTextSpellingMenus();
}

void SpellingMenu::spellPanelDidResize()
{
    if (!panel_)
        return;
    const std::optional<SpellingPanelBand> band =
        spellingPanelBand(panel_->frameHeight(), panel_->contentFrame(), panel_->accessorySize());
    if (!band)
        return;
    panel_->setContentFrame(band->contentFrame);
    panel_->setAccessoryFrame(band->accessoryFrame);
}

void SpellingMenu::toggleGrammarChecking()
{
    AppDelegateFields &fields = validation_.fields();
    fields.checkGrammar = !fields.checkGrammar;
    // Recorded after the flip, so that the new value is the one kept.
    record(kCheckGrammarKey, fields.checkGrammar);
    validation_.prepareTextSpellingMenus();
    validation_.host().requestAnnotationPanelSync();
}

void SpellingMenu::toggleContinuousSpellChecking()
{
    AppDelegateFields &fields = validation_.fields();
    fields.checkSpellingAsYouType = !fields.checkSpellingAsYouType;
    record(kCheckSpellingWhileTypingKey, fields.checkSpellingAsYouType);
    validation_.host().requestAnnotationPanelSync();
    validation_.prepareTextSpellingMenus();
    // Flushed within this command, after the request above, whereas toggleGrammarChecking requests
    // the sync and leaves it deferred.
    validation_.host().flushDeferredPanelSyncs();
}

void SpellingMenu::toggleAutomaticSpellingCorrection()
{
    toggleSwitch(validation_.fields().correctSpellingAutomatically, kCorrectSpellingAutomaticallyKey);
}

void SpellingMenu::toggleSmartQuotes()
{
    toggleSwitch(validation_.fields().smartQuotes, kSmartQuotesKey);
}

void SpellingMenu::toggleSmartDashes()
{
    toggleSwitch(validation_.fields().smartDashes, kSmartDashesKey);
}

void SpellingMenu::toggleTextReplacement()
{
    toggleSwitch(validation_.fields().textReplacement, kTextReplacementKey);
}

// The reference points into the shared fields, so the flip is in place before the menus and the
// substitutions panel are refreshed from them. Callers must pass the key that belongs to the same
// field.
void SpellingMenu::toggleSwitch(bool &on, const char *key)
{
    on = !on;
    record(key, on);
    validation_.prepareTextSpellingMenus();
    if (substitutions_)
        substitutions_->showSwitches();
}

void SpellingMenu::showSubstitutionsPanel()
{
    if (substitutions_) {
        // Brought up to date before it comes to the front, so that it does not appear with old
        // switches.
        substitutions_->showSwitches();
        substitutions_->showInFront();
    }
}

void SpellingMenu::record(const char *key, bool on) const
{
    // Without a recorder the switch still changes for this run. The value is written as the text
    // YES or NO, not as a boolean.
    if (recorder_)
        recorder_(PlistValue::string(on ? QStringLiteral("YES") : QStringLiteral("NO")), QString::fromLatin1(key));
}

// The actions hold the menu by reference, so it must outlive their use in the table. The sender
// passed to them is ignored.
void registerSpellingMenuActions(ActionTable &appResponder, SpellingMenu &menu)
{
    appResponder.addAction(QStringLiteral("toggleAutomaticSpellingCorrection:"),
                           [&menu](QObject *) { menu.toggleAutomaticSpellingCorrection(); });
    appResponder.addAction(QStringLiteral("showSpellingPanel:"), [&menu](QObject *) { menu.showSpellingPanel(); });
    appResponder.addAction(QStringLiteral("toggleGrammarCheckingAction:"),
                           [&menu](QObject *) { menu.toggleGrammarChecking(); });
    appResponder.addAction(QStringLiteral("toggleContinuousSpellChecking:"),
                           [&menu](QObject *) { menu.toggleContinuousSpellChecking(); });
    appResponder.addAction(QStringLiteral("toggleAutomaticQuoteSubstitution:"),
                           [&menu](QObject *) { menu.toggleSmartQuotes(); });
    appResponder.addAction(QStringLiteral("toggleAutomaticDashSubstitution:"),
                           [&menu](QObject *) { menu.toggleSmartDashes(); });
    appResponder.addAction(QStringLiteral("toggleAutomaticTextReplacement:"),
                           [&menu](QObject *) { menu.toggleTextReplacement(); });
    appResponder.addAction(QStringLiteral("orderFrontSubstitutionsPanel:"),
                           [&menu](QObject *) { menu.showSubstitutionsPanel(); });
}

} // namespace velloran
