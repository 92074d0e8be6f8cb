// The line drawn across the white space a tab opens: a solid or dotted line, in the text's
// colour or one of its own that may alternate from line to line. One leader belongs to one tab
// stop and is written only inside that stop's dictionary, and only when it is on.
#pragma once

#include "attributes/Color.h"
#include "platform/PropertyList.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

class CLVArchiveStore;
class CLVDashPattern;

enum TabLeaderType : std::int32_t {
    kTabLeaderSolid = 9080,
    kTabLeaderDots = 9081,
};

inline constexpr double kDefaultLeaderWeight = 1.0 / 12.0;
inline constexpr double kDefaultLeaderArrowHeightFraction = 0.75;

class CLVTabLeader {
public:
    CLVTabLeader();

    [[nodiscard]] bool onLeader() const { return onLeader_; }
    void setOnLeader(bool flag) { onLeader_ = flag; }
    [[nodiscard]] std::int32_t typeLeader() const { return typeLeader_; }
    void setTypeLeader(std::int32_t type) { typeLeader_ = type; }
    // The line's height above the baseline as a part of the room above it.
    [[nodiscard]] double shiftLeader() const { return shiftLeader_; }
    void setShiftLeader(double shift) { shiftLeader_ = shift; }
    // The line width as a part of the line height.
    [[nodiscard]] double weightLeader() const { return weightLeader_; }
    void setWeightLeader(double weight) { weightLeader_ = weight; }
    [[nodiscard]] bool colorFromTextLeader() const { return colorFromTextLeader_; }
    void setColorFromTextLeader(bool flag) { colorFromTextLeader_ = flag; }
    [[nodiscard]] const std::optional<Color> &colorLeader() const { return colorLeader_; }
    void setColorLeader(std::optional<Color> color) { colorLeader_ = color; }
    [[nodiscard]] bool useAlternateColorLeader() const { return useAlternateColorLeader_; }
    void setUseAlternateColorLeader(bool flag) { useAlternateColorLeader_ = flag; }
    [[nodiscard]] const std::optional<Color> &alternateColorLeader() const { return alternateColorLeader_; }
    void setAlternateColorLeader(std::optional<Color> color) { alternateColorLeader_ = color; }
    [[nodiscard]] const std::shared_ptr<const CLVDashPattern> &dashPatternLeader() const { return dashPatternLeader_; }
    void setDashPatternLeader(std::shared_ptr<const CLVDashPattern> pattern) { dashPatternLeader_ = std::move(pattern); }
    // No arrow class exists yet: an arrow read from a file is kept as its dictionary and written
    // back as it was, so that saving loses nothing.
    [[nodiscard]] const std::optional<PlistDictionary> &arrowLeaderDictionary() const { return arrowLeader_; }
    void setArrowLeaderDictionary(std::optional<PlistDictionary> arrow) { arrowLeader_ = std::move(arrow); }
    [[nodiscard]] double arrowHeightFractLeader() const { return arrowHeightFractLeader_; }
    void setArrowHeightFractLeader(double fraction) { arrowHeightFractLeader_ = fraction; }

    // The unlocalised stored name of 9080 or 9081; an empty text for other codes.
    [[nodiscard]] static QString nameFromTypeLeader(std::int32_t type);
    // Dots for "Dots", solid for any other text.
    [[nodiscard]] static std::int32_t typeLeaderFromName(QStringView name);

    // On flags, then type, weight and shift, dash patterns, arrows, then the colours as far as
    // they are used.
    [[nodiscard]] bool isEqualToTabLeader(const CLVTabLeader &other) const;

    [[nodiscard]] PlistDictionary propertyListRepresentationWithArichiveStore(CLVArchiveStore *store) const;
    // Numbers that are not finite keep their values: they would reach the drawing of the line.
    void loadPropertyListRepresentation(const PlistDictionary &stored, const CLVArchiveStore *store);

private:
    bool onLeader_ = false;
    std::int32_t typeLeader_ = kTabLeaderSolid;
    double shiftLeader_ = 0;
    double weightLeader_ = kDefaultLeaderWeight;
    bool colorFromTextLeader_ = true;
    std::optional<Color> colorLeader_;
    bool useAlternateColorLeader_ = false;
    std::optional<Color> alternateColorLeader_;
    std::shared_ptr<const CLVDashPattern> dashPatternLeader_;
    std::optional<PlistDictionary> arrowLeader_;
    double arrowHeightFractLeader_ = kDefaultLeaderArrowHeightFraction;
};

} // namespace velloran
