// The sheet the pattern palette's open button runs when it works on lists: the user picks a
// pattern list and one of its patterns, which is applied to the selection at once (one undo step
// per pick). Use keeps it, Cancel (or going to another window) applies the pattern held since the
// sheet opened as one more step, Browse ends the sheet keeping what was applied. The list pop-up
// also reads a colour-list file ("Read..."): a file the user chose is untrusted; one that does not
// read as a list of bounded tiles is refused with an alert and changes nothing.
#pragma once

#include "attributes/CLVPattern.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QComboBox;
class QFileDialog;
class QPushButton;

namespace velloran {

class CLVPatternPanel;
class SheetKeyWatch;

class CLVOpenPatternList : public QDialog {
public:
    CLVOpenPatternList(CLVPatternPanel &host, QWidget *parent);
    ~CLVOpenPatternList() override;

    void runOpenPatternList();
    void syncOpenPatternPanel();

    void listOpenPatternPopupAction();
    void patternOpenPatternPopupAction();
    void useOpenPatternAction();
    void cancelOpenPatternAction();
    void browseOpenPatternAction();
    void readListPatternMenuAction();
    // Reads the file as the "Read..." sheet does on confirmation.
    void readPatternListFile(const QString &path);

    void reject() override;

    [[nodiscard]] QComboBox *listPopup() const { return listPopup_; }
    [[nodiscard]] QComboBox *patternPopup() const { return patternPopup_; }
    [[nodiscard]] QPushButton *useButton() const { return useButton_; }
    [[nodiscard]] QPushButton *cancelButton() const { return cancelButton_; }
    [[nodiscard]] QPushButton *browseButton() const { return browseButton_; }

private:
    void buildListsPatternMenu();
    void buildOpenPatternsPatternMenu(const QString &listName);
    [[nodiscard]] QString chosenListName() const;
    void applyPattern(const std::shared_ptr<const CLVPattern> &pattern, const char *actionName);
    void sheetEnded();
    void showAlert(const QString &title, const QString &text);

    CLVPatternPanel &host_;
    std::shared_ptr<const CLVPattern> holdForCancelPattern_;
    QPointer<QFileDialog> openPanel_;
    QComboBox *listPopup_ = nullptr;
    QComboBox *patternPopup_ = nullptr;
    QPushButton *browseButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    QPushButton *useButton_ = nullptr;
    SheetKeyWatch *watch_ = nullptr;
    int readItem_ = -1;
};

} // namespace velloran
