// One segment of a CLVSegmentedControl: a light object, not a widget, that the control lays out,
// draws and hands its clicks to. The base draws nothing and is (0, 0) big; the image button, the
// check box and the up/down stepper derive from it (CLVSegmentedCellKinds.h).
//
// The pressed flag is only recorded and reported; the enabled flag changes the drawing (an image
// segment that is not enabled is drawn faded), and the control hands no click to a cell that is
// not enabled. Coordinates are the control's, Qt's (y grows downwards).
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <functional>

class QPainter;
class QPalette;

namespace velloran {

class UserInterfaceTheme;

// What a segment does when it is clicked; sent with no argument.
using SegmentAction = std::function<void()>;

class CLVSegmentedCell {
public:
    // The flag bits of segmentedCellFlags().
    enum Flag : std::uint32_t { Enabled = 1, Selected = 2, Pressed = 4, WindowIsMain = 8 };

    explicit CLVSegmentedCell(SegmentAction action = {}) : action_(std::move(action)) {}
    virtual ~CLVSegmentedCell() = default;
    CLVSegmentedCell(const CLVSegmentedCell &) = delete;
    CLVSegmentedCell &operator=(const CLVSegmentedCell &) = delete;

    [[nodiscard]] virtual QSizeF contentSize() const { return {0, 0}; }
    // Whether a control holding only this cell still draws its group frame.
    [[nodiscard]] virtual bool wantsGroupFrame() const { return false; }
    // Stores the frame; the kinds build their outlines for it.
    virtual void layoutWithFrame(const QRectF &frame) { frame_ = frame; }
    // The theme is the one of the control's window.
    virtual void drawCell(QPainter &painter, const QPalette &palette, const UserInterfaceTheme &theme) const
    {
        (void)painter;
        (void)palette;
        (void)theme;
    }
    // A click at the point (in the control); the base performs the action.
    virtual void performActionInFrame(QPointF point)
    {
        (void)point;
        performAction();
    }
    virtual void performAction();
    // Clears the flags, the action and the frame: the cell does nothing from now on.
    virtual void cleanAndDeactivate();
    // The cell's tool-tip text; none for most kinds.
    [[nodiscard]] virtual QString description() const { return {}; }

    void setTarget(SegmentAction action) { action_ = std::move(action); }
    [[nodiscard]] bool hasAction() const { return bool(action_); }
    [[nodiscard]] const QRectF &frame() const { return frame_; }
    [[nodiscard]] std::uint32_t segmentedCellFlags() const { return flags_; }

    void setSelected(bool flag) { setFlag(Selected, flag); }
    [[nodiscard]] bool selected() const { return flags_ & Selected; }
    void setEnabled(bool flag) { setFlag(Enabled, flag); }
    [[nodiscard]] bool enabled() const { return flags_ & Enabled; }
    void setWindowIsMain(bool flag) { setFlag(WindowIsMain, flag); }
    [[nodiscard]] bool windowIsMain() const { return flags_ & WindowIsMain; }
    void setPressed(bool flag) { setFlag(Pressed, flag); }
    [[nodiscard]] bool pressed() const { return flags_ & Pressed; }

private:
    void setFlag(Flag flag, bool on) { flags_ = on ? (flags_ | flag) : (flags_ & ~std::uint32_t(flag)); }

    std::uint32_t flags_ = 0;
    SegmentAction action_;
    QRectF frame_;
};

} // namespace velloran
