// The shadow a graphic casts: whether it is on, how it is made (a vector shadow built from
// shrinking copies of the outline, or a blurred bitmap shadow), its colour, how far and in which
// direction it falls, and for vector shadows its growth, soft edge and an optional free matrix
// about a pivot point. Immutable and shared; CLVMutableShadow builds the next one.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "attributes/Color.h"
#include "foundation/UserDefaultSetting.h"
#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

struct GraphicsShadow;

enum class ShadowMethod : std::int32_t { Vector = 1021, Bitmap = 1022 };

// Stored keys of the shadow dictionary.
inline constexpr char kShadowMethodKey[] = "ShadowMethod";
inline constexpr char kShadowPivotRadiusFractionKey[] = "ShadowPivotRadiusFraction";
inline constexpr char kShadowPivotAngleKey[] = "ShadowPivotAngle";
inline constexpr char kShadowLinewidthOverlapKey[] = "ShadowLinewidthOverlap";
inline constexpr char kShadowOnKey[] = "ShadowOn";
inline constexpr char kShadowAffineMatrixOnKey[] = "ShadowAffineMatrixOn";
inline constexpr char kShadowColorStringKey[] = "ShadowColorString";
inline constexpr char kShadowTransformKey[] = "ShadowTransform";
inline constexpr char kShadowBlurRadiusKey[] = "ShadowBlurRadius";
inline constexpr char kShadowHeightKey[] = "ShadowHeight";
inline constexpr char kShadowAngleKey[] = "ShadowAngle";
inline constexpr char kBloomFractionKey[] = "BloomFraction";
inline constexpr char kEdgeFractionKey[] = "EdgeFraction";
inline constexpr char kShadowColorKey[] = "ShadowColor";       // older colour entry, read only
inline constexpr char kShadowUseImageKey[] = "ShadowUseImage"; // older method flag, read only
// The user-defaults key of the shadow for new graphics.
inline constexpr char kShadowDefaultsKey[] = "Shadow.Calvorn";

// Tolerances of the archive-store equality and of shadowMatches.
inline constexpr double kShadowLengthTolerance = 0.001;
inline constexpr double kShadowMatrixTolerance = 0.0001;
// applyTransform leaves shadows with a shorter drop or a smaller angle alone.
inline constexpr double kShadowMinimumDrop = 0.00001;
inline constexpr double kShadowMinimumAngleDegrees = 0.01;
// The largest blur radius scaleBitmapShadow gives.
inline constexpr double kShadowMaximumScaledBlur = 900.0;

// "Vector" and "Bitmap", localised when asked; a null string for other codes. Any text but the
// Bitmap name reads as Vector.
[[nodiscard]] QString shadowMethodName(ShadowMethod method, bool localize);
[[nodiscard]] ShadowMethod shadowMethodFromString(QStringView name, bool localize);
// The localised names in the palette pop-up's order: "Bitmap", then "Vector".
[[nodiscard]] const QStringList &shadowMethodNameStrings();
// Blur radii and both offset components within 1e-4, and equal colours.
[[nodiscard]] bool bitmapShadowMatchesShadow(const GraphicsShadow &a, const GraphicsShadow &b);

class CLVShadow : public ArchivableAttribute {
public:
    // Off, bitmap, the default shadow colour, blur 6, drop 12 at 315 degrees, bloom 1.1, edge
    // 0.85, matrix off, pivot 0.1 at 225 degrees, line-width overlap 1, identity matrix.
    CLVShadow();
    CLVShadow(const CLVShadow &other);
    // Reads over an empty shadow, not the factory one: a missing number reads as 0 and a
    // missing flag as off (the method falls back to Vector, or Bitmap for the older
    // "ShadowUseImage"; the colour to the default shadow colour; the bloom to the factory 1.1,
    // as 0 would shrink a vector shadow to a point). Keeps the dictionary.
    // Values of the wrong kind and not-a-number read as missing.
    explicit CLVShadow(const PlistDictionary &propertyList);
    ~CLVShadow() override;

    // The factory shadow (off), read back from its own dictionary once and shared.
    [[nodiscard]] static const std::shared_ptr<const CLVShadow> &sharedDefaultDefault();
    // Black at alpha 0.7, in Display P3 when that is the default RGB space, else in sRGB.
    [[nodiscard]] static Color defaultShadowColor();

    [[nodiscard]] bool shadowOn() const { return shadowOn_; }
    [[nodiscard]] ShadowMethod shadowMethod() const { return shadowMethod_; }
    [[nodiscard]] const std::optional<Color> &shadowColor() const { return shadowColor_; }
    [[nodiscard]] double shadowBlurRadius() const { return shadowBlurRadius_; }
    // The length of the offset (the palette's shadow height).
    [[nodiscard]] double shadowDrop() const { return shadowDrop_; }
    [[nodiscard]] double shadowAngleDegrees() const { return shadowAngleDegrees_; }
    [[nodiscard]] double bloomFraction() const { return bloomFraction_; }
    [[nodiscard]] double edgeFraction() const { return edgeFraction_; }
    [[nodiscard]] bool shadowAffineMatrixOn() const { return shadowAffineMatrixOn_; }
    [[nodiscard]] double shadowPivotRadiusFraction() const { return shadowPivotRadiusFraction_; }
    [[nodiscard]] double shadowPivotAngleDegrees() const { return shadowPivotAngleDegrees_; }
    [[nodiscard]] double shadowLinewidthOverlap() const { return shadowLinewidthOverlap_; }
    [[nodiscard]] const AffineTransform &shadowTransformStruct() const { return shadowTransformStruct_; }
    // The blur radius put aside while a bitmap shadow is scaled for export; 0 when none.
    [[nodiscard]] double holdBlurRadius() const { return holdBlurRadius_; }

    // On, vector, and the matrix flag set.
    [[nodiscard]] bool shadowAffineMatrixActive() const;
    [[nodiscard]] bool shadowCanSeparateEffects() const { return shadowMethod_ == ShadowMethod::Vector; }
    // (drop cos t, drop sin t) with t = -(angle in radians) wrapped into [0, 2 pi): with the
    // defaults (8.485, 8.485), pointing down the page.
    [[nodiscard]] Point shadowShift() const;
    // The transform that maps a graphic with centre c and radius r onto its vector shadow: with
    // useBloom, scaling by the bloom fraction about c; then the shift; then, when the matrix is
    // active, the matrix about the pivot c + pivot fraction x r x (cos a, sin a), a = -(pivot
    // angle in radians).
    // The drawing context's shadow for this value: its blur radius, its colour (the default
    // shadow colour when it has none) and the shift as offset. The context's y grows downwards as
    // the shift's does, so the offset is the shift itself.
    [[nodiscard]] GraphicsShadow bitmapShadow() const;
    [[nodiscard]] AffineTransform transformForVectorShadowWithGraphicCenter(Point center, double radius,
                                                                            bool useBloom) const;

    // None when the shadow is off or has no colour, else its colour's code.
    [[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace() const;
    // A copy whose colour is converted to the code (no colour when it cannot be).
    [[nodiscard]] std::shared_ptr<const CLVShadow> mapToColorSpace(CLVSupportedColorSpace space) const;

    // Compares with a stored shadow dictionary without reading it into a shadow (named shadows).
    [[nodiscard]] bool shadowMatches(const PlistDictionary &propertyList) const;

    // (1 for vector) + (2 when the drop exceeds 10) + (4 when the angle exceeds 270.5) + (8 when
    // a vector shadow's bloom exceeds 1.1 or a bitmap shadow's blur exceeds 6.1).
    [[nodiscard]] int hashIndex() const override;
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other) const override;
    // The method, angle, drop, colour and whether the matrix is on: what every match compares.
    [[nodiscard]] bool addArchiveMatchKey(ArchiveMatchKey &key) const override;
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const override;

protected:
    // Assignment is for the mutable subclass, whose values change.
    CLVShadow &operator=(const CLVShadow &) = default;
    struct NoKeptPropertyList {};
    CLVShadow(const CLVShadow &other, NoKeptPropertyList);
    // Reads the keys over the current values; `olderMethodFlag` lets "ShadowUseImage" choose
    // the method when "ShadowMethod" is missing.
    void readPropertyList(const PlistDictionary &propertyList, bool olderMethodFlag);

    bool shadowOn_ = false;
    ShadowMethod shadowMethod_ = ShadowMethod::Bitmap;
    std::optional<Color> shadowColor_;
    double shadowBlurRadius_ = 6.0;
    double shadowDrop_ = 12.0;
    double shadowAngleDegrees_ = 315.0;
    double bloomFraction_ = 1.1;
    double edgeFraction_ = 0.85;
    bool shadowAffineMatrixOn_ = false;
    double shadowPivotRadiusFraction_ = 0.1;
    double shadowPivotAngleDegrees_ = 225.0;
    double shadowLinewidthOverlap_ = 1.0;
    AffineTransform shadowTransformStruct_;
    double holdBlurRadius_ = 0;
};

class CLVMutableShadow : public CLVShadow {
public:
    CLVMutableShadow();
    explicit CLVMutableShadow(const CLVShadow &other);
    CLVMutableShadow(const CLVMutableShadow &other);
    // Reads over the factory values (a missing key keeps its factory value); keeps nothing.
    explicit CLVMutableShadow(const PlistDictionary &propertyList);
    CLVMutableShadow &operator=(const CLVMutableShadow &other) = default;

    // Plain assignments; the palette clamps.
    void setShadowOn(bool flag) { shadowOn_ = flag; }
    void setShadowMethod(ShadowMethod method) { shadowMethod_ = method; }
    void setShadowColor(std::optional<Color> color) { shadowColor_ = std::move(color); }
    void setShadowBlurRadius(double radius) { shadowBlurRadius_ = radius; }
    void setShadowDrop(double drop) { shadowDrop_ = drop; }
    void setShadowAngleDegrees(double degrees) { shadowAngleDegrees_ = degrees; }
    void setBloomFraction(double fraction) { bloomFraction_ = fraction; }
    void setEdgeFraction(double fraction) { edgeFraction_ = fraction; }
    void setShadowAffineMatrixOn(bool flag) { shadowAffineMatrixOn_ = flag; }
    void setShadowPivotRadiusFraction(double fraction) { shadowPivotRadiusFraction_ = fraction; }
    void setShadowPivotAngleDegrees(double degrees) { shadowPivotAngleDegrees_ = degrees; }
    void setShadowLinewidthOverlap(double overlap) { shadowLinewidthOverlap_ = overlap; }
    void setShadowTransformStruct(const AffineTransform &matrix) { shadowTransformStruct_ = matrix; }

    // Turns the offset with the transform (a translation cancels); shadows whose drop is not
    // above 1e-5 or whose angle is not above 0.01 degree are left alone.
    void applyTransform(const AffineTransform &transform);
    // For a bitmap shadow that is on: puts the blur aside, multiplies the drop by the scale and
    // makes the blur min(900, blur x scale^0.8). restoreBitmapShadow undoes it.
    void scaleBitmapShadow(double scale);
    void restoreBitmapShadow(double scale);
    // Takes a drawing context's shadow: drop and angle from its offset (the angle is the
    // direction of (dx, -dy), so that bitmapShadow gives the offset back), blur and colour; the
    // shadow is switched on and the method kept.
    void loadFromGraphicsShadow(const GraphicsShadow &shadow);
};

// The shadow for new graphics: the dictionary stored under "Shadow.Calvorn", else the factory
// default; read on the first request (on the main thread at start-up) and kept.
[[nodiscard]] std::shared_ptr<const CLVShadow> userDefaultShadow();
// The palette replaces the kept shadow; none makes the next request read the user defaults again.
template <>
void setUserDefault<CLVShadow>(std::shared_ptr<const CLVShadow> shadow);
// "ShadowOn" set to "NO".
void setShadowOffInPropertyList(PlistDictionary &propertyList);

} // namespace velloran
