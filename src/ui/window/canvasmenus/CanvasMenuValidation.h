// The canvas's validation of menu and toolbar items, by tag. An item's tag names its menu and
// its rule: above 8,999,999 always enabled; from 7,000,000 on it needs a selection (and is
// disabled without one before its menu is asked); otherwise the menu named by the
// hundred-thousands digit of its last six digits decides, from the selection and from the menu
// state the canvas prepared last (its flags word). A tag no rule names is enabled, and so is an
// item without a tag. Validation reads; it never changes the drawing.
//
// Used by the window's command table (ui/window/CanvasCommands) for every item whose action the
// canvas implements, and by the toolbar's canvas target.
#pragma once

class QAction;

namespace velloran {

class CLVDocumentView;

class CanvasMenuValidation {
public:
    explicit CanvasMenuValidation(CLVDocumentView &view) : view_(view) {}

    [[nodiscard]] bool validateMenuItem(const QAction *item) const;
    [[nodiscard]] bool validateTag(int tag) const;

    // Each menu's rules, by the tag's last six digits.
    [[nodiscard]] bool editValidateTag(int tag) const;
    [[nodiscard]] bool textValidateTag(int tag) const;
    [[nodiscard]] bool formatValidateTag(int tag) const;
    [[nodiscard]] bool toolsValidateTag(int tag) const;
    [[nodiscard]] bool viewValidateTag(int tag) const;
    [[nodiscard]] bool windowsValidateTag(int tag) const;

private:
    CLVDocumentView &view_;
};

} // namespace velloran
