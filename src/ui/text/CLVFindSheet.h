// The find-and-replace sheet of a drawing window: its controls (scope, what to do with a match,
// find and replace texts with their history steppers, the four option boxes) and buttons, shown
// window-modal over the drawing. The window's Find menu reaches it as the FindSheetRole; the
// searching itself is CLVFind's, which lives as long as the window so that Find Next goes on
// after the sheet has closed.
#pragma once

#include "text/find/CLVFind.h"
#include "ui/context/WindowRoles.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CanvasContext;

class CLVFindSheet final : public QDialog, public FindSheetRole, public FindSheetHost {
public:
    CLVFindSheet(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas);
    ~CLVFindSheet() override;

    [[nodiscard]] CLVFind &find() { return *find_; }

    // FindSheetRole
    void runFindSheet() override;
    void findNext() override { find_->findNext(); }
    void findPrevious() override { find_->findPrevious(); }
    void findClearHighlights() override { find_->findClearHighlights(); }
    void replaceMenuAction() override { find_->replaceMenuAction(); }
    void replaceAndFindNextMenuAction() override { find_->replaceAndFindNextMenuAction(); }
    void replaceAndFindPreviousMenuAction() override { find_->replaceAndFindPreviousMenuAction(); }
    void replaceAllMenuAction() override { find_->replaceAllMenuAction(); }
    [[nodiscard]] bool findNextPossible() const override { return find_->findNextPossible(); }
    [[nodiscard]] bool findPreviousPossible() const override { return find_->findPreviousPossible(); }
    [[nodiscard]] bool replacePossible() const override { return find_->replacePossible(); }
    [[nodiscard]] bool replaceAllPossible() const override { return find_->replaceAllPossible(); }
    void cleanControllerTriad() override;

    // FindSheetHost
    [[nodiscard]] FindOptions findOptions() const override;
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> selectedGraphicsForFind() const override;
    void selectOnlyGraphic(const std::shared_ptr<CLVGraphic> &graphic) override;
    void setAnyFindHighlightsPossible(bool flag) override;
    void clearAllDrawingHighlights() override;
    [[nodiscard]] Color findHighlightColor() const override;
    void beep() override;

    // The controls, for the window's tests and the end-to-end check.
    [[nodiscard]] QLineEdit *findTextField() const { return findText_; }
    [[nodiscard]] QLineEdit *replaceTextField() const { return replaceText_; }
    [[nodiscard]] QComboBox *scopePopUp() const { return scope_; }
    [[nodiscard]] QComboBox *completionPopUp() const { return completion_; }
    [[nodiscard]] QCheckBox *backwardsBox() const { return backwards_; }
    [[nodiscard]] QCheckBox *entireWordsBox() const { return entireWords_; }
    [[nodiscard]] QCheckBox *caseSensitiveBox() const { return caseSensitive_; }
    [[nodiscard]] QCheckBox *wrapAroundBox() const { return wrapAround_; }

    // The buttons: each does its work, then the sheet ends.
    void findButtonAction();
    void nextButtonAction();
    void previousButtonAction();
    void findAllButtonAction();
    void replaceButtonAction();
    void replaceAllButtonAction();
    void dontFindAction();

private:
    void prepareFindSheet();
    void stepperChanged(QSpinBox *stepper, QLineEdit *field, bool findHistory);

    CLVDocumentController *controller_;
    CanvasContext *canvas_;
    std::unique_ptr<CLVFind> find_;
    QComboBox *scope_;
    QComboBox *completion_;
    QLineEdit *findText_;
    QLineEdit *replaceText_;
    QSpinBox *findStepper_;
    QSpinBox *replaceStepper_;
    QCheckBox *backwards_;
    QCheckBox *entireWords_;
    QCheckBox *caseSensitive_;
    QCheckBox *wrapAround_;
    bool steppingHistory_ = false;
};

} // namespace velloran
