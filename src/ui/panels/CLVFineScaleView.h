// The fine-scale icon in a palette's top-right corner, left of the window-shade icon: it names the
// units the palette's lengths show (inch, millimetre or point) and shows a lock while the fine
// scale is locked. A click steps to the next units (inches, millimetres, points, then inches
// again) and tells the observers with "FineScaleChangeNotify"; the context menu sets units, the
// length, percent and angle decimals, degrees or radians, and the lock.
//
// Units outside the three show the unlocked point picture and a click leaves them alone. While the
// palette is held by the settings window a click does nothing.
//
// Made by CLVPanel::installFineScaleView as the window's child; the palette reaches it through
// FineScaleViewRole.
#pragma once

#include "ui/panels/CLVPanel.h"

#include <QLabel>

class QMenu;

namespace velloran {

// Posted by a palette's fine-scale view (object: the palette) when a click changed its units.
inline constexpr char kFineScaleChangeNotification[] = "FineScaleChangeNotify";

class CLVFineScaleView final : public QLabel, public FineScaleViewRole {
public:
    static constexpr int kIconWidth = 14;
    static constexpr int kIconHeight = 14;
    // The icon's distance from the window's right edge, clear of the window-shade icon.
    static constexpr int kRightInset = 17;

    CLVFineScaleView(CLVPanel &panel, QWidget *window);
    ~CLVFineScaleView() override;

    // The picture for the fine scale, dark while the window is active or the pointer is over it;
    // the tool tip for the units.
    void invalidate() override;
    // A left click: the next allowed units, recorded and posted; nothing while hijacked.
    void click();
    // The context menu, built anew each time.
    [[nodiscard]] QMenu *fineScaleMenu(QWidget *parent);

    // The picture shown: units index of the picture (1, 8 or 12), locked, light.
    [[nodiscard]] int shownUnits() const { return shownUnits_; }
    [[nodiscard]] bool shownLocked() const { return shownLocked_; }
    [[nodiscard]] bool shownLight() const { return shownLight_; }

    // The picture's units for a fine scale's units: inches, millimetres and points their own,
    // every other the points picture (never locked).
    [[nodiscard]] static int pictureUnits(int unitsIndex);
    [[nodiscard]] static QPixmap unitsPixmap(int pictureUnits, bool locked, bool light);
    // The tool tip naming the units for the three allowed units, the general one otherwise.
    [[nodiscard]] static QString toolTipWithUnits(const CLVUnits &units);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPicture(bool light);
    void placeInWindow();
    // Records the palette states and redraws, as every menu choice ends.
    void finishMenuChange();

    CLVPanel &panel_;
    int shownUnits_ = 0;
    bool shownLocked_ = false;
    bool shownLight_ = true;
    bool pointerInside_ = false;
};

} // namespace velloran
