// The sheet of a drawing window that lists the words ignored for its drawing, one a line, and
// lets the user add, remove and edit them. The words belong to the window's spelling handler,
// which keeps them with the drawing.
#pragma once

#include "ui/context/WindowRoles.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CanvasContext;
class CLVSpellingHandler;

class CLVIgnoreSpellWords final : public QDialog, public IgnoredWordsRole {
public:
    CLVIgnoreSpellWords(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas);

    void runIgnoreSpellWordSheet() override;
    void cleanControllerTriad() override;

    void okIgnoreWordsAction();
    void clearAllIgnoreWordsAction();
    void clearSelectionIgnoreWordsAction();
    void addWordTextFieldAction();
    void loadIgnoreSpellWordsList();

    [[nodiscard]] QPlainTextEdit *ignoredWordsView() const { return ignoredWordsView_; }
    [[nodiscard]] QLineEdit *addWordTextField() const { return addWordTextField_; }

private:
    [[nodiscard]] CLVSpellingHandler *spellingHandler() const;
    void syncIgnoreSpellWordsList();
    void listEdited();

    CLVDocumentController *controller_;
    QPlainTextEdit *ignoredWordsView_;
    QLineEdit *addWordTextField_;
    QPushButton *okButton_;
    QPushButton *clearAllButton_;
    QPushButton *clearSelectionButton_;
    bool loading_ = false;
};

} // namespace velloran
