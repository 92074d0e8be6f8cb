/*
 * Keeps the exact double in value_ and uses QSlider's integer position only for display and for
 * the user's moves, with settingValue_ telling the two directions apart.
 */
#include "ui/panels/CLVDoubleSlider.h"

#include <algorithm>
#include <cmath>

namespace velloran {

CLVDoubleSlider::CLVDoubleSlider(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    setRange(0, kDoubleSliderSteps);
    connect(this, &QSlider::valueChanged, this, [this](int step) {
        if (settingValue_)
            return;
        value_ = minimum_ + (maximum_ - minimum_) * double(step) / kDoubleSliderSteps;
        if (moveHandler_)
            moveHandler_(value_);
    });
}

void CLVDoubleSlider::setDoubleRange(double minimum, double maximum)
{
    minimum_ = std::isfinite(minimum) ? minimum : 0;
    // A reversed range collapses to its minimum.
    maximum_ = std::isfinite(maximum) && maximum > minimum_ ? maximum : minimum_;
    setDoubleValue(value_);
}

double CLVDoubleSlider::doubleValue() const
{
    // value_ itself may lie outside the range, so widening the range later brings it back.
    return std::clamp(value_, minimum_, maximum_);
}

int CLVDoubleSlider::stepOfValue(double value) const
{
    if (maximum_ <= minimum_)
        return 0;
    const double fraction = (std::clamp(value, minimum_, maximum_) - minimum_) / (maximum_ - minimum_);
    // For 0.25 to 25, the value 5 is fraction 0.1919 and step 1919.
    return int(std::lround(fraction * kDoubleSliderSteps));
}

void CLVDoubleSlider::setDoubleValue(double value)
{
    value_ = std::isfinite(value) ? value : minimum_;
    settingValue_ = true;
    setValue(stepOfValue(value_));
    settingValue_ = false;
}

} // namespace velloran
