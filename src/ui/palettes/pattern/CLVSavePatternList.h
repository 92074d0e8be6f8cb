// The sheet the pattern palette's save button runs when it works on lists: the pattern being
// edited is saved into a pattern list, and lists and their patterns are managed. The list pop-up
// offers every pattern list, then New..., Rename..., Duplicate..., Remove and Write...; the
// pattern pop-up the shown list's patterns, then New..., Rename... and Remove. Use saves the
// edited pattern over the chosen one; Cancel (or going to another window) applies the pattern held
// since the sheet opened. Every change to the edited pattern is one undo step of the palette; list
// files change at once and are not undone.
//
// The list "DXF_HATCHES" is read-only here: none of its patterns can be chosen, renamed, removed
// or saved over, none added, and it can be neither renamed nor removed. Names the user types
// become file names: one that cannot be, or that would replace another list's file, is refused
// with an alert; writes are atomic, so a failed save keeps the old list.
#pragma once

#include "attributes/CLVPattern.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QComboBox;
class QFileDialog;
class QMessageBox;
class QPushButton;

namespace velloran {

class CLVColorList;
class CLVPatternNameInput;
class CLVPatternPanel;
class SheetKeyWatch;

class CLVSavePatternList : public QDialog {
public:
    // The commands of the two pop-ups, by the items' data.
    enum class Command { None, NewList, RenameList, DuplicateList, RemoveList, WriteList, NewPattern, RenamePattern, RemovePattern };

    CLVSavePatternList(CLVPatternPanel &host, QWidget *parent);
    ~CLVSavePatternList() override;

    void runSavePatternList();
    void syncSavePatternPanel();
    void reject() override;

    void listSavePatternPopupAction();
    void patternSavePatternPopupAction();
    void useSavePatternAction();
    void cancelSavePatternAction() { reject(); }
    // A command of a pop-up: the name commands ask for the name first.
    void runCommand(Command command);

    // The commands with their name given, as the name prompt hands it over.
    void newListResponseAction(const QString &name);
    void renameListResponseAction(const QString &name);
    void duplicateListResponseAction(const QString &name);
    void newPatternResponseAction(const QString &name);
    void renamePatternResponseAction(const QString &name);
    // Removes the shown list's file, as the confirmation's Remove button does.
    void removeShownList();
    // Stores the edited pattern's list again and remembers the folder, as Write does on confirmation.
    void writeListToFolder(const QString &file);

    [[nodiscard]] QComboBox *listPopup() const { return listPopup_; }
    [[nodiscard]] QComboBox *patternPopup() const { return patternPopup_; }
    [[nodiscard]] QPushButton *useButton() const { return useButton_; }
    [[nodiscard]] QPushButton *cancelButton() const { return cancelButton_; }
    [[nodiscard]] CLVPatternNameInput *patternNameInput();
    [[nodiscard]] static Command commandOfItem(const QComboBox &popup, int index);

private:
    void buildListsPatternMenu();
    void buildSavePatternsPatternMenu(const QString &listName);
    [[nodiscard]] QString shownListName() const;
    [[nodiscard]] bool shownListIsReadOnly() const;
    void askName(const QString &prompt, const QString &initial, const QStringList &taken,
                 void (CLVSavePatternList::*response)(const QString &));
    // Applies a copy of the edited pattern with the change and names the step.
    void applyChanged(const std::function<void(CLVMutablePattern &)> &change, const char *actionName);
    // Stores a list the user named (a new name checked first); false after an alert.
    bool storeNewList(const CLVColorList &list);
    bool storeList(const CLVColorList &list);
    void confirmRemoveList();
    void writeListPatternMenuAction();
    void showAlert(const QString &text);
    void sheetEnded();

    CLVPatternPanel &host_;
    std::shared_ptr<const CLVPattern> holdForCancelPattern_;
    QPointer<CLVPatternNameInput> nameInput_;
    QPointer<QFileDialog> savePanel_;
    QPointer<QMessageBox> removeAlert_;
    QComboBox *listPopup_ = nullptr;
    QComboBox *patternPopup_ = nullptr;
    QPushButton *useButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    SheetKeyWatch *watch_ = nullptr;
};

} // namespace velloran
