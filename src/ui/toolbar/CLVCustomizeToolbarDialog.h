// "Customize Toolbar": the allowed items in their order with their images and palette labels, the
// toolbar's items, and the display and size modes. Items are dragged (or added with the buttons)
// into the toolbar, moved within it and taken out with Remove; an item that may not repeat is
// refused a second place. "Use Default Set" puts the default toolbar back. Every change is written at
// once, and every drawing window follows it.
#pragma once

#include "foundation/LiveObjects.h"
#include "ui/toolbar/DocumentToolbarController.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

namespace velloran {

class CLVToolbar;

class CLVCustomizeToolbarDialog : public QDialog {
public:
    static constexpr char kTitle[] = "Customize Toolbar";

    explicit CLVCustomizeToolbarDialog(DocumentToolbarController &controller, QWidget *parent = nullptr);
    ~CLVCustomizeToolbarDialog() override;

    [[nodiscard]] QListWidget *allowedList() const { return allowedList_; }
    [[nodiscard]] QListWidget *toolbarList() const { return toolbarList_; }
    [[nodiscard]] QComboBox *displayModeBox() const { return displayMode_; }
    [[nodiscard]] QCheckBox *smallSizeBox() const { return smallSize_; }
    [[nodiscard]] QPushButton *addButton() const { return add_; }
    [[nodiscard]] QPushButton *removeButton() const { return remove_; }
    [[nodiscard]] QPushButton *moveUpButton() const { return moveUp_; }
    [[nodiscard]] QPushButton *moveDownButton() const { return moveDown_; }
    [[nodiscard]] QPushButton *defaultSetButton() const { return defaultSet_; }

    // Inserts the identifier at the index (the end when out of range); refused for an identifier
    // already there that may not repeat, and for one that is not allowed.
    bool insertItem(const QString &identifier, int index);
    void removeItemAt(int index);
    void moveItem(int from, int to);
    void useDefaultSet();

private:
    void fillAllowedList();
    void showConfiguration(const DocumentToolbarConfiguration &configuration);
    [[nodiscard]] QStringList toolbarIdentifiers() const;
    // Keeps the duplicate rule over the list as it stands, then saves it.
    void saveToolbarList();
    void saveModes();

    QPointer<DocumentToolbarController> controller_;
    QListWidget *allowedList_;
    QListWidget *toolbarList_;
    QComboBox *displayMode_;
    QCheckBox *smallSize_;
    QPushButton *add_;
    QPushButton *remove_;
    QPushButton *moveUp_;
    QPushButton *moveDown_;
    QPushButton *defaultSet_;
    // The allowed items' palette labels, images and whether they may repeat.
    QHash<QString, bool> duplicable_;
    bool showing_ = false;
    LiveObjects<CLVCustomizeToolbarDialog>::Entry live_{this};
};

// Opens the dialog for the toolbar's window (one at a time per toolbar).
CLVCustomizeToolbarDialog *openCustomizeToolbarDialog(CLVToolbar &toolbar);

} // namespace velloran
