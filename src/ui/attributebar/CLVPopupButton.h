// The attribute bar's pop-up button: a QToolButton whose QMenu opens at the press, drawn as a
// rounded button in the bar's face colour with an up-and-down arrow at its right end.
//
// Item 0 of the menu is the button's title. A pull-down button (the default) never lists it: its
// items are commands, and the title stays. A pop-up button lists every item, the chosen one
// checked, and shows the chosen item's text as its face. Items may be checkable and may hold
// submenus; the menu tells whoever set willPopUp just before it shows ("will pop up"), so that
// its items can be brought up to date, and itemChosen after the user chose one (from a submenu
// too).
#pragma once

#include <QPainterPath>
#include <QToolButton>

#include <functional>

class QMenu;

namespace velloran {

class CLVPopupButton : public QToolButton {
public:
    static constexpr double kArrowRightInset = 9.5;
    static constexpr double kFrameCornerRadius = 3;

    explicit CLVPopupButton(QWidget *parent = nullptr, bool pullsDown = true);
    ~CLVPopupButton() override;

    [[nodiscard]] QMenu *popupMenu() const { return menu_; }
    [[nodiscard]] bool pullsDown() const { return pullsDown_; }

    // --- items (item 0 is the title) ---
    QAction *addItemWithTitle(const QString &title);
    void addSeparator();
    // A new item holding the submenu; the submenu's choices reach itemChosen as well.
    QMenu *addSubmenu(const QString &title);
    void removeAllItems();
    [[nodiscard]] int numberOfItems() const;
    [[nodiscard]] QAction *itemAtIndex(int index) const;
    [[nodiscard]] int indexOfItemWithTitle(const QString &title) const;

    // --- the title and the chosen item ---
    // A pull-down button's item 0; for a pop-up button the text of the chosen item.
    [[nodiscard]] QString titleOfSelectedItem() const;
    // Pull-down: item 0's text. Pop-up: chooses the item of that title, none when there is none.
    void setTitle(const QString &title);
    [[nodiscard]] int indexOfSelectedItem() const { return selected_; }
    // Pop-up: checks the item and shows its text (-1 or out of range: none); pull-down: nothing.
    void selectItemAtIndex(int index);
    [[nodiscard]] QAction *selectedItem() const { return itemAtIndex(selected_); }

    void setWillPopUp(std::function<void()> willPopUp) { willPopUp_ = std::move(willPopUp); }
    void setItemChosen(std::function<void(QAction &)> chosen) { itemChosen_ = std::move(chosen); }

    // --- the bar's look ---
    // Whether the title is drawn disabled while the item it shows is disabled: for a pop-up whose
    // title item is itself a command (the distribute pop-up's spacing). Off by default: most
    // title items only name their menu.
    void setTitleShowsItemState(bool flag) { titleShowsItemState_ = flag; }
    [[nodiscard]] bool titleDrawnEnabled() const;
    void setWindowIsMain(bool flag);
    [[nodiscard]] bool windowIsMain() const { return windowIsMain_; }
    // Drops the outlines (remade at the next draw) and the callbacks.
    void cleanAndDeactivate();
    [[nodiscard]] const QPainterPath &framePath() const { return framePath_; }
    [[nodiscard]] const QPainterPath &discloseArrowPath() const { return discloseArrowPath_; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initializeWithView();
    void menuWillShow();
    void menuChose(QAction *action);

    QMenu *menu_;
    bool pullsDown_;
    int selected_ = -1;
    bool windowIsMain_ = true;
    bool titleShowsItemState_ = false;
    QPainterPath framePath_;
    QPainterPath discloseArrowPath_;
    std::function<void()> willPopUp_;
    std::function<void(QAction &)> itemChosen_;
};

} // namespace velloran
