// The transform-and-morph settings that graphics follow when a command scales them: whether line
// widths and dash patterns scale with the graphic and by which factors. The transform-morph panel
// fills one from its controls; commands pass it to CLVGraphic::applyMorphMethod.
#pragma once

#include "attributes/MorphMethodScaling.h"
#include "platform/Geometry.h"

namespace velloran {

class CLVTransMorphMethod final : public MorphMethodScaling {
public:
    // Scales nothing, by the factor 1 both ways.
    CLVTransMorphMethod() = default;
    CLVTransMorphMethod(bool scaleLineWidth, bool scaleDashes, Size scaleFactor)
        : scaleLineWidth_(scaleLineWidth), scaleDashes_(scaleDashes), scaleFactor_(scaleFactor)
    {
    }

    [[nodiscard]] bool scaleLineWidthMorphMethod() const override { return scaleLineWidth_; }
    void setScaleLineWidthMorphMethod(bool flag) { scaleLineWidth_ = flag; }
    [[nodiscard]] bool scaleDashesMorphMethod() const override { return scaleDashes_; }
    void setScaleDashesMorphMethod(bool flag) { scaleDashes_ = flag; }
    // Width: the horizontal factor, height: the vertical one.
    [[nodiscard]] Size scaleFactorMorphMethod() const override { return scaleFactor_; }
    void setScaleFactorMorphMethod(Size factor) { scaleFactor_ = factor; }

private:
    bool scaleLineWidth_ = false;
    bool scaleDashes_ = false;
    Size scaleFactor_{1, 1};
};

} // namespace velloran
