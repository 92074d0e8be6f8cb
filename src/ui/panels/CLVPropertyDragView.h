// The library drag icon in a palette's top-right corner: dragging it carries the palette's
// attributes (its panel target) under the palette's drag type, for dropping into a user
// library. It takes drags only while an open library window accepts them, or, for a palette
// whose settings drop onto graphics (CLVPanel::propertyDragReachesGraphics), always; otherwise
// its tool tip says that a library window is needed.
//
// Its picture is dark while the palette's window is active (or the pointer is over it) and a
// drag can start, lighter otherwise, and white when none can.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QPointer>

#include <functional>

class QDrag;

namespace velloran {

class CLVPanel;

// A press becomes a drag after the pointer moves farther than this or leaves the icon.
inline constexpr int kPropertyDragDistance = 5;
// Posted when a library window starts or stops taking dragged settings.
inline constexpr char kLibraryDropAcceptanceDidChange[] = "LibPaletteDidChangeDropAcceptanceCapability";
// The icon's distance from the window's right edge.
inline constexpr int kPropertyDragViewRightInset = 32;

class CLVPropertyDragView final : public QLabel {
public:
    enum class Look { Dark, Light, White };

    // Made as the window's child, in its top-right corner; follows the window's size.
    CLVPropertyDragView(CLVPanel &panel, QWidget *window);
    ~CLVPropertyDragView() override;

    [[nodiscard]] bool libraryAcceptingPropertyDragIsAvailable() const { return libraryAvailable_; }
    // Whether a press can start a drag: a library takes it, or the settings drop onto graphics.
    [[nodiscard]] bool propertyDragIsAvailable() const { return dragAvailable_; }
    [[nodiscard]] Look shownLook() const { return shownLook_; }
    // The looks of the active and the inactive icon, by whether a drag can start.
    [[nodiscard]] Look propertyDragLook() const { return dragAvailable_ ? Look::Dark : Look::Light; }
    [[nodiscard]] Look grayPropertyDragLook() const { return dragAvailable_ ? Look::Light : Look::White; }
    // Asks again whether a library takes drags, sets the tool tip and shows the wanted look.
    void syncRollupImage();
    // The library state changed (or the palette was shown): ask again and show the inactive look.
    void libAcceptPropertyDragChange();

    [[nodiscard]] static QString shortToolTip();
    [[nodiscard]] static QString longToolTip();
    // The tip of a palette whose settings also drop onto graphics.
    [[nodiscard]] static QString graphicsToolTip();
    [[nodiscard]] static QPixmap lookPixmap(Look look);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showLook(Look look);
    void placeInWindow();
    void startDrag();
    // Asks the palette again whether a library takes drags; sets the tool tip.
    void askLibraryAvailable();

    CLVPanel &panel_;
    bool libraryAvailable_ = false;
    bool dragAvailable_ = false;
    bool pointerInside_ = false;
    Look shownLook_ = Look::White;
    // The press, in the icon's coordinates, while a drag may start.
    bool pressed_ = false;
    QPoint pressPoint_;
};

} // namespace velloran
