// One of the zoom strip's pop-up buttons: it shows the title of its menu's item tagged 29 (the
// item shown as selected), draws its own rounded frame, right-side line and disclosure arrow in
// the strip's named colours, and opens its menu when pressed. A QComboBox cannot hold the
// submenus of the layers pop-up, hence a tool button with a menu.
#pragma once

#include <QPainterPath>
#include <QToolButton>

#include <optional>

class QMenu;

namespace velloran {

class CLVPopupZoomMenuButton : public QToolButton {
public:
    explicit CLVPopupZoomMenuButton(QWidget *parent = nullptr);

    // The pop-up's menu, owned by the button.
    [[nodiscard]] QMenu *popupMenu() const { return menu_; }
    // The item tagged 29 in the menu and its submenus; none when no item is.
    [[nodiscard]] QAction *selectedItem() const;
    // Shows the item tagged 29's title (and its colour, for a marked title).
    void syncTitle();

    void setWindowIsMain(bool flag);
    [[nodiscard]] bool windowIsMain() const { return windowIsMain_; }
    // Drops the frame and right-side paths: the next paint builds all three again.
    void cleanAndDeactivate();
    [[nodiscard]] bool pathsBuilt() const { return framePath_.has_value(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildPaths();

    QMenu *menu_;
    bool windowIsMain_ = false;
    std::optional<QPainterPath> framePath_;
    std::optional<QPainterPath> rightSidePath_;
    QPainterPath discloseArrowPath_;
};

// The strip's named colours, in their main-window form or with "_Not_Main".
[[nodiscard]] QColor zoomStripNamedColor(const QString &name, bool windowIsMain);

} // namespace velloran
