// The options of one transform-and-morph step: an optional translation, scaling and rotation
// and, for a scaling, which drawn attributes follow it (line widths, dash patterns, arrow heads,
// text, path annotations) and how text areas and annotations respond. A plain settings object:
// never written to a document, a file or the user defaults.
//
// The transform-morph panel edits one; the canvas's attribute scaling hands it to each selected
// graphic (CLVGraphic::applyMorphMethod), which reads it through MorphMethodScaling; library
// elements keep one to scale their icons with their line widths.
#pragma once

#include "attributes/MorphMethodScaling.h"
#include "platform/Geometry.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velloran {

struct AttributedText;

class CLVTransMorphMethod final : public MorphMethodScaling {
public:
    // How a text area responds to a scaling; the same codes travel on CLVAffineTrans.
    enum TextMorph : std::int32_t { kTextMorphBox = 0, kTextMorphStretch = 1, kTextMorphFont = 2, kTextMorphWidth = 3 };
    // How a path annotation responds.
    enum AnnotationMorph : std::int32_t { kAnnotationMorphFont = 0, kAnnotationMorphMetrics = 1, kAnnotationMorphBoth = 2 };

    // The defaults: no step on; every attribute follows a scaling; text stretches; annotations
    // scale both ways; uniform, by 1.
    CLVTransMorphMethod() = default;
    // A scaling of line widths and dashes only, as the attribute-scaling commands ask.
    CLVTransMorphMethod(bool scaleLineWidth, bool scaleDashes, Size scaleFactor)
        : scaleLineWidth_(scaleLineWidth), scaleDashes_(scaleDashes), scaleArrows_(false), scaleText_(false),
          scaleAnnotation_(false), scale_(true), scaleFactor_(scaleFactor)
    {
    }

    [[nodiscard]] bool rotateMorphMethod() const { return rotate_; }
    void setRotateMorphMethod(bool on) { rotate_ = on; }
    [[nodiscard]] double rotateDegreesMorphMethod() const { return rotateDegrees_; }
    void setRotateDegreesMorphMethod(double degrees) { rotateDegrees_ = degrees; }
    [[nodiscard]] bool translateMorphMethod() const { return translate_; }
    void setTranslateMorphMethod(bool on) { translate_ = on; }
    [[nodiscard]] Point translateVectorMorphMethod() const { return translateVector_; }
    void setTranslateVectorMorphMethod(Point vector) { translateVector_ = vector; }
    [[nodiscard]] bool scaleLineWidthMorphMethod() const override { return scaleLineWidth_; }
    void setScaleLineWidthMorphMethod(bool on) { scaleLineWidth_ = on; }
    [[nodiscard]] bool scaleDashesMorphMethod() const override { return scaleDashes_; }
    void setScaleDashesMorphMethod(bool on) { scaleDashes_ = on; }
    [[nodiscard]] bool scaleArrowsMorphMethod() const override { return scaleArrows_; }
    void setScaleArrowsMorphMethod(bool on) { scaleArrows_ = on; }
    [[nodiscard]] bool scaleTextMorphMethod() const { return scaleText_; }
    void setScaleTextMorphMethod(bool on) { scaleText_ = on; }
    [[nodiscard]] std::int32_t textMorphMethod() const { return textMorph_; }
    void setTextMorphMethod(std::int32_t code) { textMorph_ = code; }
    [[nodiscard]] int annotationMorphMethod() const override { return annotationMorph_; }
    void setAnnotationMorphMethod(std::int32_t code) { annotationMorph_ = code; }
    [[nodiscard]] bool scaleAnnotationMorphMethod() const override { return scaleAnnotation_; }
    void setScaleAnnotationMorphMethod(bool on) { scaleAnnotation_ = on; }
    [[nodiscard]] bool scaleMorphMethod() const { return scale_; }
    void setScaleMorphMethod(bool on) { scale_ = on; }
    [[nodiscard]] bool uniformMorphMethod() const { return uniform_; }
    void setUniformMorphMethod(bool on) { uniform_ = on; }
    // Width: the horizontal factor, height: the vertical one; 1 is 100 %.
    [[nodiscard]] Size scaleFactorMorphMethod() const override { return scaleFactor_; }
    void setScaleFactorMorphMethod(Size factor) { scaleFactor_ = factor; }
    [[nodiscard]] double uniformFactorMorphMethod() const { return scaleFactor_.width; }

    // The panel's disclosure of its sections.
    [[nodiscard]] bool scaleDisclosed() const { return scaleDisclosed_; }
    void setScaleDisclosed(bool open) { scaleDisclosed_ = open; }
    [[nodiscard]] bool augmentationDisclosed() const { return augmentationDisclosed_; }
    void setAugmentationDisclosed(bool open) { augmentationDisclosed_ = open; }
    [[nodiscard]] bool rotateDisclosed() const { return rotateDisclosed_; }
    void setRotateDisclosed(bool open) { rotateDisclosed_ = open; }
    [[nodiscard]] bool translateDisclosed() const { return translateDisclosed_; }
    void setTranslateDisclosed(bool open) { translateDisclosed_ = open; }
    [[nodiscard]] bool textScalingDisclosed() const { return textScalingDisclosed_; }
    void setTextScalingDisclosed(bool open) { textScalingDisclosed_ = open; }

    // The step that undoes this one: reciprocal factors (1 for a factor at or below
    // minimumScaleValue), the rotation negated into [0, 360), the vector negated.
    [[nodiscard]] CLVTransMorphMethod inverseMorphMethod() const;
    // Scales every font of the text in place by uniformFactorMorphMethod: the new size is
    // floor(u x trunc(t) + 0.5) for a run of t points; a run without a font starts from 12-point
    // "Avenir" (or what the font system substitutes). False for empty text.
    bool scaleTextFontSizeWithString(AttributedText &text) const;

    // 0.0001 as a single-precision constant, a little below 0.0001.
    [[nodiscard]] static double minimumScaleValue() { return double(0.0001f); }
    // "Box", "Stretch", "Font", "Width" for 0 to 3; none otherwise.
    [[nodiscard]] static std::optional<QString> nameWithTextMorphMethod(std::int32_t code, bool localize);
    // The code of the name; 1 (Stretch) for any other text.
    [[nodiscard]] static std::int32_t textMorphMethodWithName(const QString &name, bool localize);
    [[nodiscard]] static const QStringList &namesTextMorphMethod();
    // "Font", "Metrics", "Both" for 0 to 2; none otherwise.
    [[nodiscard]] static std::optional<QString> nameWithAnnotationMorphMethod(std::int32_t code, bool localize);
    // 0 or 1 by name; 2 (Both) for every other text.
    [[nodiscard]] static std::int32_t annotationMorphMethodWithName(const QString &name, bool localize);
    [[nodiscard]] static const QStringList &namesAnnotationMorphMethod();

private:
    bool rotate_ = false;
    double rotateDegrees_ = 0;
    bool translate_ = false;
    Point translateVector_{0, 0};
    bool scaleLineWidth_ = true;
    bool scaleDashes_ = true;
    bool scaleArrows_ = true;
    bool scaleText_ = true;
    std::int32_t textMorph_ = kTextMorphStretch;
    std::int32_t annotationMorph_ = kAnnotationMorphBoth;
    bool scaleAnnotation_ = true;
    bool scale_ = false;
    bool uniform_ = true;
    Size scaleFactor_{1, 1};
    bool scaleDisclosed_ = false;
    bool augmentationDisclosed_ = false;
    bool rotateDisclosed_ = false;
    bool translateDisclosed_ = false;
    bool textScalingDisclosed_ = false;
};

// Scales every font of the text by the factor, as scaleTextFontSizeWithString does; for the
// kinds that scale text of their own (path annotations).
bool scaleTextFontSizes(AttributedText &text, double factor);

} // namespace velloran
