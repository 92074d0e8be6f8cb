// The window-shade icon in a palette's top-right corner: a tall strip whose zones, counted from
// its bottom, roll the palette to its levels. A click in a zone toggles that level (a palette
// below its unfurl height opens fully); the context menu moves straight to a level. Below the
// zones, and anywhere along the window's right margin, a Ctrl-click rolls the palette up to the
// click. While the settings window holds the palette, the icon takes no clicks and has no menu.
//
// Its picture shows the level (long, medium or short) and is grey unless the palette's window is
// active or the pointer is over it.
#pragma once

#include <QLabel>

class QMenu;

namespace velloran {

class CLVPanel;

class CLVRollupView final : public QLabel {
public:
    enum class Length { Long, Medium, Short };

    // Heights above the icon's bottom where the zones start: above kFormSwitchBorder a palette
    // with two forms switches form (one-form palettes furl), then furl, roll up and shorten.
    static constexpr int kFormSwitchBorder = 61;
    static constexpr int kMinBorder = 53;
    static constexpr int kMidBorder = 44;
    static constexpr int kMaxBorder = 35;
    // The strip along the window's right edge where a Ctrl-click rolls the palette up to it.
    static constexpr int kRollupControlWidth = 10;
    static constexpr int kIconWidth = 12;
    static constexpr int kIconHeight = 70;

    CLVRollupView(CLVPanel &panel, QWidget *window);

    // The picture wanted for the palette's height, and whether it is shown grey.
    [[nodiscard]] Length rollupLength() const;
    [[nodiscard]] Length shownLength() const { return shownLength_; }
    [[nodiscard]] bool shownGrey() const { return shownGrey_; }
    void syncRollupImage();
    // The window-shade menu: Furl, Roll Up, Shorten and Unfurl with the current one checked, then
    // the palette's control-set entries when it has control sets.
    [[nodiscard]] QMenu *rollupMenu(QWidget *parent);
    // A click at a height above the icon's bottom, with or without Ctrl held.
    void clickAtHeight(int heightAboveBottom, bool controlHeld, int windowY);

    [[nodiscard]] static QString rollupToolTip();
    [[nodiscard]] static QPixmap lengthPixmap(Length length, bool grey);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showLength(Length length, bool grey);
    void placeInWindow();

    CLVPanel &panel_;
    Length shownLength_ = Length::Long;
    bool shownGrey_ = true;
    bool pointerInside_ = false;
};

} // namespace velloran
