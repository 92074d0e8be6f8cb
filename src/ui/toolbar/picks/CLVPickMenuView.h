// The common base of the toolbar's pick palettes (colour, gradient, pattern, texture): the
// nothing check box that turns the picked fill off, the "Other" button, the palette's rounded
// frame, a grid of colour boxes taken from a named colour list with the shadow behind it and the
// current key outlined, the key under a point of that grid, and the sideways placement of the
// palette inside its drawing window.
//
// The view is the palette's popup window itself. Its coordinates grow upwards (the geometry of
// every palette is laid out that way), so painting runs through a transform that flips y, and
// mouse points are turned the same way before a palette sees them. The base draws nothing by
// itself: a palette overrides drawPickView and its geometry.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;
class QPushButton;

namespace velloran {
class SharedToolbarPalette;
}

namespace velloran {

class CLVPickMenuView : public QWidget {
public:
    // No nothing box is drawn while its rectangle starts at or left of x = 0.
    static constexpr double kNoNothingPickX = -300;

    // The widget is the drawing window's content area, which the palette stays inside; the
    // palette's own button sends its action to the application's toolbar target (none: the
    // target's stand-in, as in a window without the program).
    explicit CLVPickMenuView(QWidget *documentWindow, SharedToolbarPalette *application = nullptr);
    ~CLVPickMenuView() override;

    [[nodiscard]] bool nothingPick_allow() const { return nothingPickAllow_; }
    void setNothingPick_allow(bool allow) { nothingPickAllow_ = allow; }
    [[nodiscard]] bool nothingPick() const { return nothingPick_; }
    void setNothingPick(bool nothing) { nothingPick_ = nothing; }
    [[nodiscard]] const Rect &nothingPickRect() const { return nothingPickRect_; }

    // --- geometry a palette overrides (view coordinates, y upwards) ---------------------------
    [[nodiscard]] virtual Point pickPaletteButtonPoint() const { return kZeroPoint; }
    [[nodiscard]] virtual Size individualColorBoxSize() const { return {10, 10}; }
    // Columns used to turn a point into a key.
    [[nodiscard]] virtual Index nColorsAcross() const { return 0; }
    [[nodiscard]] virtual Index numberColorBoxesAcross() const { return 1; }
    [[nodiscard]] virtual Index numberColorBoxesDown() const { return 1; }
    [[nodiscard]] virtual Size colorPickImageSize() const { return kZeroSize; }
    [[nodiscard]] virtual Size viewWithShadowSize() const { return kZeroSize; }
    // The list that pickColorWithPoint reads; empty for none.
    [[nodiscard]] virtual QString colorListName() const { return {}; }
    [[nodiscard]] virtual double shadowWidth() const { return 4; }
    virtual void initNothingPickRect() { nothingPickRect_.origin.x = kNoNothingPickX; }

    // Allows the nothing choice and makes the "Other" button at pickPaletteButtonPoint. A
    // palette calls it once its frame is set, with the command the button sends: a button whose
    // palette is not part of this version is disabled and its tool tip says so.
    void initPickPaletteButton(const QString &paletteAction = QString());
    // The button's frame; the zero rectangle without a button.
    [[nodiscard]] Rect pickPaletteButtonRect() const;
    [[nodiscard]] QPushButton *pickPaletteButton() const { return pickPaletteButton_; }
    // The bounds inset by the shadow width: the visible palette.
    [[nodiscard]] Rect activeRect() const;
    [[nodiscard]] Rect viewBounds() const;

    // The proposed frame (screen coordinates) moved sideways into the content area (screen
    // coordinates) of the drawing window: a frame that reaches past the right edge ends there, a
    // frame left of the left edge (or too wide for the area) starts one point right of it.
    [[nodiscard]] static QRectF adjustPositionForContentArea(const QRectF &contentArea, QRectF proposed);
    // The same for the view's drawing window; the frame as proposed without a window.
    [[nodiscard]] QRectF adjustPositionForWindow(const QRectF &proposed) const;
    [[nodiscard]] QWidget *documentWindow() const { return documentWindow_; }

    // --- drawing (the painter's y grows upwards) ----------------------------------------------
    void menuBackgroundDraw(QPainter &painter) const;
    void drawPickBoxShadowWithRect(QPainter &painter, const Rect &rect) const;
    void drawNothingPickBox(QPainter &painter) const;
    void drawPickColorsAtPoint(QPainter &painter, Point point, const QString &colorListName, const QString &matchColorKey) const;

    // The key of the colour box under the point of a grid rectangle: the list's first key for a
    // point past the last key, empty for a list without keys or none of the name.
    [[nodiscard]] QString pickColorWithPoint(Point point, const Rect &gridRect) const;

    // Qt's widget point in the view's own coordinates, and back.
    [[nodiscard]] Point viewPointFromWidget(const QPointF &widgetPoint) const;
    [[nodiscard]] QRectF widgetRectFromView(const Rect &rect) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    // The button takes no mouse events, so the view shows its tool tip.
    bool event(QEvent *event) override;
    // The palette's own drawing; the painter's y grows upwards from the bottom edge.
    virtual void drawPickView(QPainter &painter) { Q_UNUSED(painter); }

    // What the palette's own button sends its action to.
    [[nodiscard]] SharedToolbarPalette &applicationTarget() const;

    Rect nothingPickRect_;

private:
    bool nothingPickAllow_ = false;
    bool nothingPick_ = false;
    QPushButton *pickPaletteButton_ = nullptr;
    QPointer<QWidget> documentWindow_;
    QPointer<SharedToolbarPalette> application_;
};

} // namespace velloran
