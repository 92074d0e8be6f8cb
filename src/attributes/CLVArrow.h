// Arrow heads at the ends of a path and shapes repeated along it: whether a head sits at the
// path's first point (front end), its last point (back end) and every inner vertex, which of the
// 35 standard forms is drawn or which custom shape replaces it, how large and sharp the head is,
// whose colours it takes, and whether the path is shortened under it (Relief) or the head moved
// beyond the end (Offset). Immutable and shared; CLVMutableArrow builds the next one.
//
// The geometry of the heads, the shortening of the line and the bounds are the arrow-head
// operations of model/path/ArrowHeads.h, which draw from these values.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "attributes/CLVAlongArrowShape.h"
#include "attributes/CLVArrowShape.h"
#include "foundation/UserDefaultSetting.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

class CLVGraphicStyle;

inline constexpr char kArrowFrontEndKey[] = "ArrowFrontEnd";
inline constexpr char kArrowBackEndKey[] = "ArrowBackEnd";
inline constexpr char kAlongArrowShapeKey[] = "AlongArrowShape";
inline constexpr char kStartArrowShapeKey[] = "StartArrowShape";
inline constexpr char kEndArrowShapeKey[] = "EndArrowShape";
inline constexpr char kRepeatAlongArrowShapeKey[] = "RepeatAlongArrowShape";
inline constexpr char kArrowArchiveVersionKey[] = "ArrowArchiveVersion";
// The user-defaults key of the arrow for new graphics.
inline constexpr char kArrowDefaultsKey[] = "Arrows.Calvorn";

inline constexpr std::int32_t kReferenceArrowOffset = 88734;
inline constexpr std::int32_t kReferenceArrowRelief = 88735;

// The standard head forms, by their stored codes.
enum ArrowForm : std::int32_t {
    kArrowFormSolid = 0, kArrowFormOpen, kArrowFormCurved, kArrowFormOpenCurved, kArrowFormPie, kArrowFormOpenPie,
    kArrowFormLine, kArrowFormBar, kArrowFormUpLine, kArrowFormDownLine, kArrowFormDot, kArrowFormOpenDot,
    kArrowFormOrigin, kArrowFormBullseye, kArrowFormSlash, kArrowFormBackSlash, kArrowFormX, kArrowFormSwept,
    kArrowFormOpenSwept, kArrowFormDiode, kArrowFormOpenDiode, kArrowFormDiodeLine, kArrowFormSweptDiode,
    kArrowFormOpenSweptDiode, kArrowFormSolidFeather, kArrowFormTailFeather, kArrowFormFeather,
    kArrowFormTailFeatherLines, kArrowFormBox, kArrowFormOpenBox, kArrowFormDatum, kArrowFormOpenDatum,
    kArrowFormIntegral, kArrowFormDiamond, kArrowFormOpenDiamond,
};
inline constexpr std::int32_t kArrowFormCount = 35;

// Where a head is put: the standard form alone (previews), the front end, the back end, an inner
// vertex.
enum class ArrowPosition : std::int32_t { Standard = 4432, Start = 4433, End = 4434, Vertex = 4436 };

class CLVArrow : public ArchivableAttribute {
public:
    // No heads, "Solid", size 8, pitch 160, Relief, the path's colours at a quarter of its width.
    CLVArrow();
    // The defaults, then every key present. Keeps the dictionary only while it is of the current
    // release ("ArrowArchiveVersion"): an older one is written afresh on the first archive.
    explicit CLVArrow(const PlistDictionary &propertyList);
    // Every setting; keeps the source's dictionary when it has one (a mutable source has none).
    CLVArrow(const CLVArrow &other);
    // Every setting of the source (shapes that are off too), carrying the given dictionary.
    CLVArrow(const CLVArrow &settings, PlistDictionary keptPropertyList);
    ~CLVArrow() override;

    [[nodiscard]] static const std::shared_ptr<const CLVArrow> &sharedDefaultDefault();
    // The style of heads that do not take the path's colours: a black 0.25 line over a pale
    // lavender fill, butt caps, miter joins (limit 10), the line in front.
    [[nodiscard]] static const std::shared_ptr<const CLVGraphicStyle> &defaultArrowStyle();

    [[nodiscard]] std::int32_t referenceArrow() const { return referenceArrow_; }
    [[nodiscard]] std::int32_t arrowForm() const { return form_; }
    [[nodiscard]] bool arrowAtFrontEnd() const { return frontEnd_; }
    [[nodiscard]] bool arrowAtBackEnd() const { return backEnd_; }
    [[nodiscard]] bool arrowForEachSegment() const { return forEachSegment_; }
    // The head's length in points, its pitch in degrees (the angle between the forward direction
    // at the tip and each barb), and its shift (Offset) or extra shortening (Relief) in points.
    [[nodiscard]] double arrowSize() const { return size_; }
    [[nodiscard]] double arrowPitchInDegrees() const { return pitch_; }
    [[nodiscard]] double arrowOffset() const { return offset_; }
    // With the path's colours, the heads' line is the path's width times this.
    [[nodiscard]] double arrowLineWidthFraction() const { return lineWidthFraction_; }
    [[nodiscard]] bool useCurveFillAndStrokeColor() const { return useCurveColors_; }
    // The heads' own style (also the miter limit with the path's colours); never null.
    [[nodiscard]] const std::shared_ptr<const CLVGraphicStyle> &arrowGraphicStyle() const { return style_; }
    [[nodiscard]] const std::optional<CLVArrowShape> &startArrowShape() const { return startShape_; }
    [[nodiscard]] const std::optional<CLVArrowShape> &endArrowShape() const { return endShape_; }
    [[nodiscard]] const std::optional<CLVAlongArrowShape> &alongArrowShape() const { return alongShape_; }
    // The unlocalised name of the form.
    [[nodiscard]] QString arrowFormName() const { return arrowFormName(form_, false); }

    // The settings as boxed values, for the palettes' routine that applies one setting to many
    // graphics by name: flags as the numbers 1 and 0, the form by its localised name.
    [[nodiscard]] PlistValue useCurveFillAndStrokeColorParameter() const { return PlistValue::integer(useCurveColors_); }
    [[nodiscard]] PlistValue arrowFormParameter() const { return PlistValue::string(arrowFormName(form_, true)); }
    [[nodiscard]] PlistValue arrowAtFrontEndParameter() const { return PlistValue::integer(frontEnd_); }
    [[nodiscard]] PlistValue arrowAtBackEndParameter() const { return PlistValue::integer(backEnd_); }
    [[nodiscard]] PlistValue arrowForEachSegmentParameter() const { return PlistValue::integer(forEachSegment_); }
    [[nodiscard]] PlistValue arrowSizeParameter() const { return PlistValue::real(size_); }
    [[nodiscard]] PlistValue arrowLineWidthFractionParameter() const { return PlistValue::real(lineWidthFraction_); }
    [[nodiscard]] PlistValue arrowPitchInDegreesParameter() const { return PlistValue::real(pitch_); }
    [[nodiscard]] PlistValue arrowOffsetParameter() const { return PlistValue::real(offset_); }

    // A head at either end, or a shape along the path that is on and repeats at a positive
    // interval.
    [[nodiscard]] bool arrowWillDraw() const;
    [[nodiscard]] bool arrowIsOn() const { return arrowWillDraw(); }
    // The along shape, when it is on.
    [[nodiscard]] const CLVAlongArrowShape *activeAlongShape() const;
    // The custom shape that replaces the standard head at a position, when it is on.
    [[nodiscard]] const CLVArrowShape *activeShapeAt(ArrowPosition position) const;
    // Solid forms fill with the path's colours, open ones do not; with the arrow's own style both
    // fill when the style does; line forms never.
    [[nodiscard]] bool arrowHasFill() const;

    // Form names, compared without regard to case ("Bulls eye" also names "Bullseye"); a text
    // that names no form gives "Solid". A code outside 0-34 has no name.
    [[nodiscard]] static QString arrowFormName(std::int32_t code, bool localize);
    [[nodiscard]] static std::int32_t arrowFormFromString(QStringView text, bool localize);
    // The names in menu order, and the short list of the compact menus; localised.
    [[nodiscard]] static const QStringList &arrowFormNameStrings();
    [[nodiscard]] static const QStringList &arrowFormNameStringsShort();
    // "Offset" and "Relief"; compared exactly, any other text giving Offset.
    [[nodiscard]] static QString referenceArrowName(std::int32_t code, bool localize);
    [[nodiscard]] static std::int32_t referenceArrowFromString(QStringView text, bool localize);

    // The visible head only: form, ends and reference; with an end on, sizes within 0.01 and
    // pitches within 0.01 degree.
    [[nodiscard]] bool isEqualToArrow(const CLVArrow &other) const;
    // 1 for a form other than Solid, 2 for the back end, 4 for the front end, 8 above size 8.
    [[nodiscard]] int hashIndex() const override;
    // Equal heads, flags and offsets; the same colours (fractions or styles); shapes that are on
    // match, a missing and an off shape counting alike.
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other) const override;
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const override;

protected:
    struct NoKeptPropertyList {};
    CLVArrow(const CLVArrow &other, NoKeptPropertyList);
    void readPropertyList(const PlistDictionary &propertyList);

    std::int32_t referenceArrow_ = kReferenceArrowRelief;
    std::int32_t form_ = kArrowFormSolid;
    bool frontEnd_ = false;
    bool backEnd_ = false;
    bool forEachSegment_ = false;
    double size_ = 8.0;
    double pitch_ = 160.0;
    bool useCurveColors_ = true;
    double offset_ = 0.0;
    double lineWidthFraction_ = 0.25;
    std::shared_ptr<const CLVGraphicStyle> style_;
    std::optional<CLVArrowShape> startShape_;
    std::optional<CLVArrowShape> endShape_;
    std::optional<CLVAlongArrowShape> alongShape_;
};

// The arrow for new graphics: the dictionary stored under "Arrows.Calvorn", else the factory
// default; read once and kept. Safe from the loading threads.
[[nodiscard]] std::shared_ptr<const CLVArrow> userDefaultArrow();
template <>
void setUserDefault<CLVArrow>(std::shared_ptr<const CLVArrow> arrow);

} // namespace velloran
