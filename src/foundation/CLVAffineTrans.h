// The affine transform that graphics carry and that every transforming operation hands to them:
// the platform transform with a few facts its maker declares about it, and an analysis that tells
// a graphic what kind of change it describes, so that a pure translation is applied as a move, a
// right-angle turn exactly, and only skews and free rotations need the general conversion.
#pragma once

#include "platform/AffineTransform.h"

#include <cstdint>

namespace velloran {

// Bits of CLVAffineTrans::transformProperties(). 0x2000 is never set.
enum TransformProperty : std::uint32_t {
    kTransformPropertyValid = 0x0001,
    kTransformPropertyIdentity = 0x0002,
    kTransformPropertyMovesOrigin = 0x0004,
    kTransformPropertyTranslatesX = 0x0008,
    kTransformPropertyTranslatesY = 0x0010,
    kTransformPropertyRotates = 0x0020,
    kTransformPropertyScales = 0x0040,
    kTransformPropertyScalesUnevenly = 0x0080,
    kTransformPropertyScalesEvenly = 0x0100,
    kTransformPropertyRightAngle = 0x0200,
    kTransformPropertyQuarterTurn = 0x0400,
    kTransformPropertyThreeQuarterTurn = 0x0800,
    kTransformPropertyHalfTurn = 0x1000,
    kTransformPropertySkews = 0x4000,
    kTransformPropertyPureTranslation = 0x8000,
};

// How a text area follows a transform; the codes of the transform-morph settings.
enum class TextMorphMethod : std::int32_t { Box = 0, Stretch = 1, Font = 2, Width = 3 };

class CLVAffineTrans : public AffineTransform {
public:
    // The identity, nothing declared, text following by stretching.
    CLVAffineTrans() = default;
    // A plain transform declares nothing; its text morph method is Box.
    explicit CLVAffineTrans(const AffineTransform &plain);
    // Copies (and copy construction) keep the declared facts and the text morph method.

    // Takes the matrix; the translation, rotation and scaling declarations are dropped, the pivot
    // declaration and the text morph method stay.
    void loadFromTransform(const AffineTransform &plain);
    // Takes the matrix, the declarations and the text morph method.
    void loadFromTransform(const CLVAffineTrans &source);
    // Back to the identity with nothing declared and text following by stretching.
    void cleanTransform();

    // Facts declared by the code that builds the transform; never inferred from the matrix.
    [[nodiscard]] bool pureTranslation() const { return pureTranslation_; }
    void setPureTranslation(bool value) { pureTranslation_ = value; }
    [[nodiscard]] bool pureRotation() const { return pureRotation_; }
    void setPureRotation(bool value) { pureRotation_ = value; }
    [[nodiscard]] bool pureScaling() const { return pureScaling_; }
    void setPureScaling(bool value) { pureScaling_ = value; }
    [[nodiscard]] bool purePivotRotation() const { return purePivotRotation_; }
    void setPurePivotRotation(bool value) { purePivotRotation_ = value; }
    [[nodiscard]] TextMorphMethod textMorphMethod() const { return textMorphMethod_; }
    void setTextMorphMethod(TextMorphMethod method) { textMorphMethod_ = method; }
    // The "Font" morph scales font sizes exactly rather than to whole points of at least 1: a
    // drawing scaled onto its pages keeps its texts in proportion to its lines.
    [[nodiscard]] bool exactFontSizes() const { return exactFontSizes_; }
    void setExactFontSizes(bool value) { exactFontSizes_ = value; }

    // Every coefficient differs by less than the transform tolerance; no transform counts as six
    // zeros.
    [[nodiscard]] bool transformsMatch(const AffineTransform *other) const;
    // Differs from the identity by more than the transform tolerance somewhere.
    [[nodiscard]] bool transformIsNonUnity() const;
    // The determinant exceeds the transform tolerance in magnitude.
    [[nodiscard]] bool canInvert() const;
    // Width and height times the lengths of the images of the unit x and y vectors.
    [[nodiscard]] Size boundsTransform(Size size) const;
    // The length times the mean scale factor over four directions.
    [[nodiscard]] double transformScalar(double length) const;

    // The kind of change, as TransformProperty bits; 0 for a degenerate transform.
    [[nodiscard]] std::uint32_t transformProperties() const;
    // Coarse analysis. Each output is written when given. A right-angle turn or a mirror of x is
    // reported as an orthogonal flip, and through `rotation` when no flip output is given. On a
    // skew the flip output is left unwritten.
    void transformHasSkew(bool *skew, bool *rotation, bool *asymmetricScaling, bool *orthogonalFlip) const;
    // The effect on a unit segment at the pivot: its displacement, its new length and direction
    // (degrees in (-180, 180]), and the length of the image of the unit y vector.
    void effectOfTransformXScale(double *xScale, double *yScale, double *rotationDegrees, double *xTranslation,
                                 double *yTranslation, Point pivot) const;

    friend bool operator==(const CLVAffineTrans &, const CLVAffineTrans &) = default;

private:
    bool pureTranslation_ = false;
    bool pureRotation_ = false;
    bool pureScaling_ = false;
    TextMorphMethod textMorphMethod_ = TextMorphMethod::Stretch;
    bool purePivotRotation_ = false;
    bool exactFontSizes_ = false;
};

} // namespace velloran
