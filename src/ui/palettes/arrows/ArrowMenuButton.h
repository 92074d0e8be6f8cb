// A palette pop-up button whose QMenu is built by its owner, lazily: the owner's willPopUp runs
// before the menu first shows (and each time after), so that nothing is built for a pop-up the
// user never opens. Choosing an item (from a submenu too) checks it, shows its text as the face
// and tells itemChosen. Items without a check mark (submenu holders, separators) are never shown
// as chosen.
#pragma once

#include <QPushButton>

#include <functional>

class QAction;
class QMenu;

namespace velloran {

class ArrowMenuButton : public QPushButton {
public:
    explicit ArrowMenuButton(QWidget *parent = nullptr);
    ~ArrowMenuButton() override;

    [[nodiscard]] QMenu *popupMenu() const { return menu_; }
    [[nodiscard]] int count() const;
    [[nodiscard]] QAction *itemAt(int index) const;
    // The index of the first item (not a separator) of that text; -1.
    [[nodiscard]] int findText(const QString &title) const;
    void clear();

    // The face: the chosen item's text, or the title last shown without an item.
    [[nodiscard]] QString currentText() const;
    [[nodiscard]] int currentIndex() const { return selected_; }
    // Chooses the item at index (-1 or out of range: none) without telling itemChosen.
    void setCurrentIndex(int index);
    // Chooses the item of that title; without one (the menu not built yet) only the face shows it.
    void setCurrentText(const QString &title);

    void setWillPopUp(std::function<void()> willPopUp) { willPopUp_ = std::move(willPopUp); }
    void setItemChosen(std::function<void(QAction &)> chosen) { itemChosen_ = std::move(chosen); }
    // Chooses the item as the user would (the tests' road).
    void chooseItem(QAction &item);

private:
    void showFace();

    QMenu *menu_;
    int selected_ = -1;
    std::function<void()> willPopUp_;
    std::function<void(QAction &)> itemChosen_;
};

} // namespace velloran
