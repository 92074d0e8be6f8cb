// The text bubble settings sheet: a preview of the bubble new speech bubbles start from (a
// graphic dropped on it lends its look), its fill and line switches, their colours, the line-
// weight pop-up (listed in a fine scale whose units it switches) and the dash pop-up; the text's font, size, colour and the text pop-up (traits, size
// steps, kerning, Copy Font and Paste Font); and OK, Cancel, Help and Restore Factory.
// Window-modal on the front drawing window, which owns it (the menu item beeps without one).
// The edits and the storing are TxtBubblesPrefEditor's; the sheet shows the preview and
// forwards the controls.
//
// Made at first use by the application menu's "Text Bubble Settings..." (src/app/ProgramServices.cpp).
#pragma once

#include "foundation/PlatformUtilities.h"
#include "text/TextServices.h"
#include "ui/preferences/TxtBubblesPrefEditor.h"
#include "ui/preferences/TxtBubblesPrefView.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QToolButton;

namespace velloran {

class TxtBubblesPrefSheet : public QDialog {
public:
    // The text services are those of the drawing window it shows on: a font the preview text
    // cannot take everywhere is warned of through their alerts.
    // Its help button shows the guide through the help pages (the drawing window's).
    TxtBubblesPrefSheet(TxtBubblesDefaultsStore &store, TextServices textServices, QWidget *parent = nullptr,
                        HelpPageHandler helpPages = {});
    ~TxtBubblesPrefSheet() override;

    // Loads the preview from the held set and shows the sheet on the window.
    void runTxtBubblesSheet(QWidget *window);
    // Shows the preview bubble in the controls and redraws it.
    void syncTxtBubblesSheet();
    [[nodiscard]] TxtBubblesPrefEditor &editor() { return editor_; }

    void okTxtBubblesAction();
    void cancelTxtBubblesAction();
    void restoreFactoryTxtBubblesAction();
    void helpTxtBubblesAction();
    void reject() override;

    // The dash pop-up: "Solid", "Dash", then one item per named dash with its sample.
    void buildDashActionMenu();
    // The line-weight pop-up: the weights in its fine scale's units, "Other", then "Inches",
    // "mm" and "Points".
    void buildLineWeightActionMenu();
    // The font, size and text pop-ups for the first character's attributes.
    void buidTextMenusTxtBubble();
    // The text pop-up's item of that name: "bold", "italic", "underline", "bigger", "smaller",
    // "regular", "kernLoosen", "kernTighten", "kernOff", "kernDefault", "copyFont", "pasteFont".
    [[nodiscard]] QAction *textItem(const QString &name) const;

    TxtBubblesPrefView *previewView = nullptr;
    QCheckBox *fillCheckBox = nullptr;
    QCheckBox *strokeCheckBox = nullptr;
    QPushButton *fillColorButton = nullptr;
    QPushButton *strokeColorButton = nullptr;
    QComboBox *lineWeightPopup = nullptr;
    QComboBox *dashPopup = nullptr;
    QComboBox *fontPopup = nullptr;
    QComboBox *sizePopup = nullptr;
    QToolButton *textPopup = nullptr;
    QPushButton *textColorButton = nullptr;
    QPushButton *helpButton = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *restoreFactoryButton = nullptr;

private:
    void chooseColor(bool fill);
    void chooseTextColor();
    void dashItemChosen(int index);
    void syncDashesTxtBubble();
    void syncLineWeightTxtBubbles();
    void lineWeightItemChosen(int index);
    void buildTextActionMenu();
    // A text edit of the preview, then the text pop-ups rebuilt when asked and the sheet synced.
    void editPreviewText(const std::function<bool(AttributedText &)> &edit, bool rebuildMenus = true);

    TxtBubblesPrefEditor editor_;
    const TextServices textServices_;
    const HelpPageHandler helpPages_;
    bool syncing_ = false;
};

} // namespace velloran
