// The backdrop behind the settings window's toolbar: a rounded frame around the buttons and, on
// each palette's button, the marks of its state flags (DefaultsItems.h): a rounded outline for a
// palette of the chosen group, a line near the lower edge for a stored default and a shorter one
// above it for a changed default, in the desktop's accent colour.
//
// The marks' geometry was laid out with y growing upward; it is turned into the widget's
// y-down coordinates once, in defaultsMarkGeometry, and drawn from there.
#pragma once

#include <QRectF>
#include <QLineF>
#include <QWidget>

#include <array>
#include <cstdint>

namespace velloran {

// Where the three marks of a button lie, in the widget's coordinates.
struct DefaultsMarkGeometry {
    QRectF groupOutline; // corner radius 8, line width 1
    QLineF storedLine;   // line width 1.5, round caps
    QLineF changedLine;  // line width 1.5, round caps
};
[[nodiscard]] DefaultsMarkGeometry defaultsMarkGeometry(const QRectF &button);

class CLVPrefPanelBackdropView : public QWidget {
public:
    explicit CLVPrefPanelBackdropView(QWidget *parent = nullptr);

    // The smallest rectangle holding every button, in this view's coordinates.
    void setButtonsRect(const QRectF &rect) { buttonsRect_ = rect; }
    [[nodiscard]] QRectF buttonsRect() const { return buttonsRect_; }
    // The window became (NO) or stopped being (YES) the active one: the frame's colours follow.
    void setWindowIsMain(bool flag);
    [[nodiscard]] bool windowIsMainBit() const { return (options_ & 1U) != 0; }
    // The item flags and the buttons' rectangles (empty: no marks), by item index.
    void setItemFlags(const std::array<std::uint32_t, 27> &flags) { flags_ = flags; }
    [[nodiscard]] const std::array<std::uint32_t, 27> &itemFlags() const { return flags_; }
    void setItemRect(int index, const QRectF &rect);
    [[nodiscard]] QRectF itemRect(int index) const;
    // Redraws the buttons' rectangle grown by 4 on every side.
    void invalidateButtonRect();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF buttonsRect_;
    std::uint64_t options_ = 0;
    std::array<std::uint32_t, 27> flags_{};
    std::array<QRectF, 27> rects_{};
};

} // namespace velloran
