// Text > Editing > Show Substitutions: a small window of the typing switches (Smart Quotes, Smart
// Dashes, Text Replacement with its shortcuts, Correct Spelling Automatically). A box the user
// ticks goes through the menu's toggle, so the menu's marks and the settings follow; the window
// is made the first time it is shown.
#pragma once

#include "ui/menus/validation/SpellingMenu.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;

namespace velloran {

struct AppDelegateFields;

class SubstitutionsWindow final : public SubstitutionsPanel {
public:
    // The fields and the menu must outlive the window.
    SubstitutionsWindow(AppDelegateFields &fields, SpellingMenu &menu);
    ~SubstitutionsWindow() override;

    void showInFront() override;
    void showSwitches() override;

    // The window once shown; null before.
    [[nodiscard]] QWidget *window() const { return window_; }

private:
    void build();

    AppDelegateFields &fields_;
    SpellingMenu &menu_;
    QPointer<QWidget> window_;
    QCheckBox *quotes_ = nullptr;
    QCheckBox *dashes_ = nullptr;
    QCheckBox *replacement_ = nullptr;
    QCheckBox *correction_ = nullptr;
};

} // namespace velloran
