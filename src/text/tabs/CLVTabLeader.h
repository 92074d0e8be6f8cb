// The line drawn across the white space a tab opens: a solid or dotted line, in the text's
// colour or one of its own that may alternate from line to line. One leader belongs to one tab
// stop and is written only inside that stop's dictionary, and only when it is on.
#pragma once

#include "attributes/Color.h"
#include "platform/Geometry.h"
#include "foundation/NumberText.h"
#include "platform/PropertyList.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

class CLVArchiveStore;
class CLVArrow;
class CLVColorModification;
class CLVDashPattern;
class GraphicsContext;

enum TabLeaderType : std::int32_t {
    kTabLeaderSolid = 9080,
    kTabLeaderDots = 9081,
};

inline constexpr double kDefaultLeaderWeight = 1.0 / 12.0;
inline constexpr double kDefaultLeaderArrowHeightFraction = 0.75;
// Thinner leaders are drawn (and kept) at this weight.
inline constexpr double kMinimumLeaderWeight = 0.015;
// A row of dots ends after this many, however long the tab.
inline constexpr int kMaxLeaderDots = 10000;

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
    // Shared with the archive store like every arrow.
    [[nodiscard]] const std::shared_ptr<const CLVArrow> &arrowLeader() const { return arrowLeader_; }
    void setArrowLeader(std::shared_ptr<const CLVArrow> arrow) { arrowLeader_ = std::move(arrow); }
    [[nodiscard]] double arrowHeightFractLeader() const { return arrowHeightFractLeader_; }
    void setArrowHeightFractLeader(double fraction) { arrowHeightFractLeader_ = fraction; }

    // The unlocalised stored name of 9080 or 9081; an empty text for other codes.
    [[nodiscard]] static QString nameFromTypeLeader(std::int32_t type);
    // Dots for "Dots", solid for any other text.
    [[nodiscard]] static std::int32_t typeLeaderFromName(QStringView name);
    // The same, localised when asked; the localised names of solid and dots, in that order.
    [[nodiscard]] static QString nameFromTypeLeader(std::int32_t type, bool localize);
    [[nodiscard]] static std::int32_t typeLeaderFromName(QStringView name, bool localize);
    [[nodiscard]] static const QStringList &allNamesTypeLeader();

    // A layer's colour-space conversion: None while the colour comes from the text; else the
    // code of the own colour (with the alternate one when alternate colours are on). The two
    // dictionaries are the own and the alternate colour, black standing in for a missing one;
    // taking them back needs exactly two and replaces only colours the leader has.
    [[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace() const;
    [[nodiscard]] PlistArray mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace space) const;
    [[nodiscard]] PlistArray unmappedColorDictionaries() const;
    void mapWithColorDictionaries(const PlistArray &dictionaries);

    // On flags, then type, weight and shift, dash patterns, arrows, then the colours as far as
    // they are used.
    [[nodiscard]] bool isEqualToTabLeader(const CLVTabLeader &other) const;

    [[nodiscard]] PlistDictionary propertyListRepresentationWithArichiveStore(CLVArchiveStore *store,
                                                                          const ArchiveWriting &writing) const;
    // At the default precision, away from any layer (settings, copies, the palettes).
    [[nodiscard]] PlistDictionary propertyListRepresentationWithArichiveStore(CLVArchiveStore *store) const
    {
        return propertyListRepresentationWithArichiveStore(store, ArchiveWriting{});
    }
    // Numbers that are not finite keep their values: they would reach the drawing of the line.
    void loadPropertyListRepresentation(const PlistDictionary &stored, const CLVArchiveStore *store);

    // Draws the leader across a tab's rectangle of a laid-out line (document coordinates, y down):
    // textColor is the text's colour, baselineDecent the depth of the baseline above the
    // rectangle's bottom, and lineAlternate flips from line to line. Drawing keeps two changes: a
    // weight below the minimum is raised to it, and a missing own or alternate colour that is
    // needed becomes black or light grey. A rectangle that is empty or not finite draws nothing.
    void drawLeaderLineInRect(GraphicsContext &context, const Rect &rect, const Color &textColor,
                              double baselineDecent, bool lineAlternate, const CLVColorModification *colorModification);
    // Fills round dots of diameter k along the line from `from` to `to`, one every 2k, starting
    // at from.x; nothing when to.x does not exceed from.x.
    static void drawDotsFrom(GraphicsContext &context, Point from, Point to, double diameter);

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
    std::shared_ptr<const CLVArrow> arrowLeader_;
    double arrowHeightFractLeader_ = kDefaultLeaderArrowHeightFraction;
};

} // namespace velloran
