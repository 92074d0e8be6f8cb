// Arrow heads at the ends of a path and shapes repeated along it. This build keeps the arrow's
// dictionary and answers whether it draws; the heads themselves are not drawn yet and add no
// bounds.
#pragma once

#include "attributes/CLVArrowShape.h"
#include "attributes/KeptPropertyListAttribute.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

inline constexpr char kArrowFrontEndKey[] = "ArrowFrontEnd";
inline constexpr char kArrowBackEndKey[] = "ArrowBackEnd";
inline constexpr char kAlongArrowShapeKey[] = "AlongArrowShape";
inline constexpr char kStartArrowShapeKey[] = "StartArrowShape";
inline constexpr char kEndArrowShapeKey[] = "EndArrowShape";
inline constexpr char kRepeatAlongArrowShapeKey[] = "RepeatAlongArrowShape";
// The user-defaults key of the arrow for new graphics.
inline constexpr char kArrowDefaultsKey[] = "Arrows.Calvorn";

class CLVArrow : public KeptPropertyListAttribute {
public:
    // No heads and no shape along the path.
    CLVArrow();
    explicit CLVArrow(const PlistDictionary &propertyList);

    [[nodiscard]] static const std::shared_ptr<const CLVArrow> &sharedDefaultDefault();

    [[nodiscard]] bool arrowAtFrontEnd() const { return flagForKey(kArrowFrontEndKey); }
    [[nodiscard]] bool arrowAtBackEnd() const { return flagForKey(kArrowBackEndKey); }
    // A head at either end, or a shape along the path that repeats at a positive interval (an
    // along shape is stored only while it is on).
    [[nodiscard]] bool arrowWillDraw() const;
    [[nodiscard]] bool arrowIsOn() const { return arrowWillDraw(); }

    // The values the SVG writer reads, from the stored dictionary with their factory defaults.
    [[nodiscard]] bool arrowForEachSegment() const { return flagForKey("ArrowForEachSegment"); }
    // The heads take the path's colours (YES when absent); otherwise the arrow's own style.
    [[nodiscard]] bool useCurveFillAndStrokeColor() const;
    // The head's length in points (8 when absent) and its pitch in degrees (160 when absent).
    [[nodiscard]] double arrowSize() const;
    [[nodiscard]] double arrowPitchInDegrees() const;
    // The unlocalised form name ("Solid" when absent).
    [[nodiscard]] QString arrowFormName() const;
    // Whether the form's head is a filled outline rather than open strokes.
    [[nodiscard]] bool arrowHasFill() const;
    // The stored dictionary of the arrow's own style; none when the heads take the path's.
    [[nodiscard]] std::optional<PlistDictionary> arrowGraphicStyleDictionary() const;
    // The custom heads stored with the arrow ("StartArrowShape", "EndArrowShape"); none when
    // absent. CLVMutableArrow writes them.
    [[nodiscard]] std::optional<CLVArrowShape> startArrowShape() const;
    [[nodiscard]] std::optional<CLVArrowShape> endArrowShape() const;
};

// The arrow for new graphics: the dictionary stored under "Arrows.Calvorn", else the factory
// default; read once and kept. Safe from the loading threads.
[[nodiscard]] std::shared_ptr<const CLVArrow> userDefaultArrow();
void setUserDefaultArrow(std::shared_ptr<const CLVArrow> arrow);

} // namespace velloran
