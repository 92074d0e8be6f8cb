// CLVFillet: the settings of a fillet or chamfer (kind, radius, whether to mark the corner
// circles), as the fillet sheet edits them and the list of recent fillets keeps them in the user
// defaults, as a plain property-list dictionary:
//   "FilletType"  "Fillet" (0) or "Chamfer" (1); no key for any other type
//   "Radius"      number text at the default precision
//   "AddCircles"  "YES", written only when on
// Reading is forgiving: an unknown type reads as a fillet, anything but "YES" as off, text that
// is no number as 0, and a radius that is not finite keeps the default.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

enum class FilletType : std::int32_t { Fillet = 0, Chamfer = 1 };

inline constexpr double kFilletDefaultRadius = 18.0;
// Two settings whose radii differ by less than this are the same entry of the recent list.
inline constexpr double kFilletRadiusMatchTolerance = 0.1;

inline constexpr char kFilletTypeKey[] = "FilletType";
inline constexpr char kFilletRadiusKey[] = "Radius";
inline constexpr char kFilletAddCirclesKey[] = "AddCircles";

// "Fillet" for 0, "Chamfer" for 1, none otherwise; localised when asked.
[[nodiscard]] std::optional<QString> filletTypeName(std::int32_t type, bool localize);

class CLVFillet {
public:
    CLVFillet() = default;
    // Reads the dictionary over the defaults and keeps it, so that it writes back unchanged.
    explicit CLVFillet(const PlistDictionary &immutablePropertyList);
    virtual ~CLVFillet() = default;
    CLVFillet(const CLVFillet &) = default;
    CLVFillet &operator=(const CLVFillet &) = default;

    // initWithFillet: the three values, not the kept dictionary.
    [[nodiscard]] static CLVFillet filletWithFillet(const CLVFillet &other);

    [[nodiscard]] std::int32_t filletType() const { return type_; }
    [[nodiscard]] double radiusFillet() const { return radius_; }
    [[nodiscard]] bool addCircles() const { return addCircles_; }
    // Of the same class (mutable or not), same type and circles flag, radii less than 0.1 apart.
    [[nodiscard]] bool targetsMatch(const CLVFillet &other) const;
    // The kept dictionary, or one built from the values.
    [[nodiscard]] virtual PlistDictionary propertyListRepresentation() const;

protected:
    [[nodiscard]] PlistDictionary builtPropertyList() const;

    std::int32_t type_ = static_cast<std::int32_t>(FilletType::Fillet);
    double radius_ = kFilletDefaultRadius;
    bool addCircles_ = false;
    std::optional<PlistDictionary> immutablePropertyList_;
};

class CLVMutableFillet : public CLVFillet {
public:
    CLVMutableFillet() = default;
    explicit CLVMutableFillet(const CLVFillet &other) : CLVFillet(filletWithFillet(other)) {}

    void setFilletType(std::int32_t type) { type_ = type; }
    void setRadiusFillet(double radius) { radius_ = radius; }
    void setAddCircles(bool flag) { addCircles_ = flag; }
    // Always built afresh from the values.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const override { return builtPropertyList(); }
};

} // namespace velloran
