// A slider whose range and value are doubles, as the palettes' sliders are (0.25 to 25 points,
// percentages, angles): QSlider holds integers, so the range is mapped onto a fine integer scale
// of kDoubleSliderSteps steps. Setting the value from code calls nothing; a move by the user goes
// to the move handler with the double value.
#pragma once

#include <QSlider>

#include <functional>

namespace velloran {

class CLVDoubleSlider final : public QSlider {
public:
    static constexpr int kDoubleSliderSteps = 10000;
    using MoveHandler = std::function<void(double value)>;

    explicit CLVDoubleSlider(QWidget *parent = nullptr);

    [[nodiscard]] double minDoubleValue() const { return minimum_; }
    [[nodiscard]] double maxDoubleValue() const { return maximum_; }
    // A range whose ends are equal or not finite keeps the value at the minimum.
    void setDoubleRange(double minimum, double maximum);
    void setMinDoubleValue(double minimum) { setDoubleRange(minimum, maximum_); }
    void setMaxDoubleValue(double maximum) { setDoubleRange(minimum_, maximum); }
    // The value, limited to the range.
    [[nodiscard]] double doubleValue() const;
    void setDoubleValue(double value);
    void setMoveHandler(MoveHandler handler) { moveHandler_ = std::move(handler); }

private:
    [[nodiscard]] int stepOfValue(double value) const;

    double minimum_ = 0;
    double maximum_ = 1;
    // The value last set, kept exactly while the user does not move the knob.
    double value_ = 0;
    bool settingValue_ = false;
    MoveHandler moveHandler_;
};

} // namespace velloran
