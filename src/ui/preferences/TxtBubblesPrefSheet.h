// The text bubble settings sheet: a preview of the bubble new speech bubbles start from, its
// fill and line switches, their colours and the line width, and OK, Cancel and Restore Factory.
// Window-modal on the front drawing window, which owns it (the menu item beeps without one).
// The edits and the storing are TxtBubblesPrefEditor's; the sheet shows the preview and
// forwards the controls.
//
// Made at first use by the application menu's "Text Bubble Settings..." (src/app/ProgramServices.cpp).
#pragma once

#include "ui/preferences/TxtBubblesPrefEditor.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QPushButton;

namespace velloran {

class TxtBubblesPrefSheet : public QDialog {
public:
    explicit TxtBubblesPrefSheet(TxtBubblesDefaultsStore &store, QWidget *parent = nullptr);
    ~TxtBubblesPrefSheet() override;

    // Loads the preview from the held set and shows the sheet on the window.
    void runTxtBubblesSheet(QWidget *window);
    // Shows the preview bubble in the controls and redraws it.
    void syncTxtBubblesSheet();
    [[nodiscard]] TxtBubblesPrefEditor &editor() { return editor_; }

    void okTxtBubblesAction();
    void cancelTxtBubblesAction();
    void restoreFactoryTxtBubblesAction();
    void reject() override;

    QWidget *previewView = nullptr;
    QCheckBox *fillCheckBox = nullptr;
    QCheckBox *strokeCheckBox = nullptr;
    QPushButton *fillColorButton = nullptr;
    QPushButton *strokeColorButton = nullptr;
    QDoubleSpinBox *lineWidthField = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *restoreFactoryButton = nullptr;

private:
    void chooseColor(bool fill);

    TxtBubblesPrefEditor editor_;
    bool syncing_ = false;
};

} // namespace velloran
