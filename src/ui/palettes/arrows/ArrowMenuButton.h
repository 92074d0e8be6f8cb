// A palette pop-up button whose QMenu is built by its owner, lazily: the owner's willPopUp runs
// before the menu first shows (and each time after), so that nothing is built for a pop-up the
// user never opens. Choosing an item (from a submenu too) checks it, shows its text as the face
// and tells itemChosen. Items without a check mark (submenu holders, separators) are never shown
// as chosen. Typing while the menu is open moves to the first item whose title starts with what
// was typed (a pause of a second starts afresh), as a list pop-up lets one type a choice.
#pragma once

#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>

#include <functional>

class QAction;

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
    // A submenu of the menu takes typing as the menu does.
    void typeAheadIn(QMenu &submenu) { submenu.installEventFilter(this); }
    // Pictures of the items and of the face shown at that size (points), not squeezed into the
    // style's small icon square: a preview of a head drawn wide stays as wide in the menu.
    void setItemIconSize(QSize size);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFace();
    // Moves the open menu to the item the word typed into it so far starts (the keys typed less
    // than a second apart, with no moving key between them); false when the key types nothing.
    bool typeAhead(QMenu &menu, const QString &typed);

    QMenu *menu_;
    int selected_ = -1;
    QString typed_;
    // The menu the word in typed_ was typed into; only compared, never followed.
    const QMenu *typedInto_ = nullptr;
    QElapsedTimer lastTyped_;
    std::function<void()> willPopUp_;
    std::function<void(QAction &)> itemChosen_;
};

} // namespace velloran
