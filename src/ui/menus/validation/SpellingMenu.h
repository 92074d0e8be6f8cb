// The Text menu's Spelling submenu on the application's side: the spelling panel shown and
// hidden, the check-as-you-type and grammar options toggled, and the 156-point band kept at the
// bottom of the panel for the spelling accessory. The panel itself is the text subsystem's own
// window, reached through SpellingPanel; without one, showing it does nothing.
//
// Panel geometry is in the panel's own coordinates with the origin at the bottom left, so the
// band is the strip from y = 0 to y = 156.
#pragma once

#include "ui/context/SpellingPanel.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

namespace velloran {

class ActionTable;
class AppMenuValidation;
class PlistValue;

// Keeps one application setting for the next launch: the value ("YES" or "NO") under its key.
using SpellingStateRecorder = std::function<void(const PlistValue &value, const QString &key)>;

// Text > Editing > Show Substitutions: the window of the typing switches. It shows them as the
// fields hold them, and sends a switch the user turns back through the menu's toggles.
class SubstitutionsPanel {
public:
    virtual ~SubstitutionsPanel() = default;
    virtual void showInFront() = 0;
    // The switches changed elsewhere (a menu item): shown again as the fields hold them.
    virtual void showSwitches() = 0;
};

// The height kept free under the panel's content for the accessory.
inline constexpr double kSpellingAccessoryBand = 156;

struct SpellingPanelBand {
    QRectF contentFrame;
    QRectF accessoryFrame;
};

// The frames that open the band; none when the panel is already that much taller than its
// content.
[[nodiscard]] std::optional<SpellingPanelBand> spellingPanelBand(double frameHeight, const QRectF &contentFrame,
                                                                 const QSizeF &accessorySize);

class SpellingMenu final : public SpellingPanelObserver {
public:
    // The validation must outlive the menu, and the panel (when given) too.
    explicit SpellingMenu(AppMenuValidation &validation, SpellingPanel *panel = nullptr);
    ~SpellingMenu() override;
    SpellingMenu(const SpellingMenu &) = delete;
    SpellingMenu &operator=(const SpellingMenu &) = delete;

    void setSpellingPanel(SpellingPanel *panel);
    // Each switch the user turns is kept through it, so that the next launch starts as this one
    // was left.
    void setStateRecorder(SpellingStateRecorder recorder) { recorder_ = std::move(recorder); }

    // Shows the panel when hidden, closes it when shown; then refreshes the check marks.
    void showSpellingPanel();
    [[nodiscard]] bool showingSpellingPanel() const;
    void toggleGrammarChecking();
    void toggleContinuousSpellChecking();
    // Correct Spelling Automatically; texts edited from then on follow it.
    void toggleAutomaticSpellingCorrection();
    // Smart Quotes, Smart Dashes and Text Replacement: the next typed key follows them.
    void toggleSmartQuotes();
    void toggleSmartDashes();
    void toggleTextReplacement();
    // Show Substitutions: the panel in front; nothing without one.
    void showSubstitutionsPanel();
    void setSubstitutionsPanel(SubstitutionsPanel *panel) { substitutions_ = panel; }

    void spellPanelDidResize() override;
    void spellPanelWillClose() override;

private:
    void record(const char *key, bool on) const;
    void toggleSwitch(bool &on, const char *key);

    AppMenuValidation &validation_;
    SpellingPanel *panel_ = nullptr;
    SpellingStateRecorder recorder_;
    SubstitutionsPanel *substitutions_ = nullptr;
};

// Registers "showSpellingPanel:", "toggleGrammarCheckingAction:",
// "toggleContinuousSpellChecking:", "toggleAutomaticSpellingCorrection:",
// "toggleAutomaticQuoteSubstitution:", "toggleAutomaticDashSubstitution:",
// "toggleAutomaticTextReplacement:" and "orderFrontSubstitutionsPanel:" on the application
// responder.
void registerSpellingMenuActions(ActionTable &appResponder, SpellingMenu &menu);

} // namespace velloran
