// CLVWallSpec: the settings of a wall that are not its centre line: the thickness of the band, the
// shape of the four corners where its two faces end, how the faces join at its ends and inner
// nodes, the miter limit, whether it joins touching walls by itself, and whether each end is
// joined now with the points where its faces meet the other wall. A copyable value; a wall
// graphic owns one (CLVWallPath). Door, window and dimension settings come with the wall tools.
//
// Stored inside the wall's dictionary under "WallSpecification", codes by their archive names.
// Through an archive store, equal settings (targetMatches) are stored once: each wall writes the
// shared index beside its own corner shapes, joined flags and match points.
#pragma once

#include "model/archive/ArchiveStoreTarget.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <cstdint>
#include <optional>

namespace velloran {

// Corner shapes of a face's end.
inline constexpr std::uint32_t kWallCornerRelief = 66225;
inline constexpr std::uint32_t kWallCornerOpen = 66226;
inline constexpr std::uint32_t kWallCornerExtend = 66227;
inline constexpr std::uint32_t kWallCornerMiter = 66228;
inline constexpr std::uint32_t kWallCornerRound = 66229;
inline constexpr std::uint32_t kWallCornerButt = 66230;
// Set while the end is joined to another wall; the joined forms meet the other wall's face at
// the match points.
inline constexpr std::uint32_t kWallCornerJointRelief = 66231;
inline constexpr std::uint32_t kWallCornerJoinedRelief = 66232;
inline constexpr std::uint32_t kWallCornerJoinedBevel = 66233;
inline constexpr std::uint32_t kWallCornerJoinedRound = 66234;
inline constexpr std::uint32_t kWallCornerJoinedMiter = 66235;
// Drawn where the wall carries an arrow at that end.
inline constexpr std::uint32_t kWallCornerOpenArrow = 66236;
inline constexpr std::uint32_t kWallCornerSweptArrow = 66237;
inline constexpr std::uint32_t kWallCornerDotArrow = 66238;
// Joins of the faces.
inline constexpr std::uint32_t kWallJoinBevel = 76220;
inline constexpr std::uint32_t kWallJoinRound = 76221;
inline constexpr std::uint32_t kWallJoinMiter = 76222;

inline constexpr char kCLVWallSpecClassName[] = "CLVWallSpec";

class CLVWallSpec : public CLVArchiveStoreTargetO {
public:
    // The factory settings: 4 points thick, miter limit 4, mating on, bevel joins, extended
    // corners, both ends free.
    CLVWallSpec() = default;
    // Copies the settings only: the archive store in use stays with the original.
    CLVWallSpec(const CLVWallSpec &other) : CLVArchiveStoreTargetO(), values_(other.values_) {}
    CLVWallSpec &operator=(const CLVWallSpec &other)
    {
        values_ = other.values_;
        return *this;
    }

    [[nodiscard]] double wallThickness() const { return values_.wallThickness; }
    void setWallThickness(double thickness) { values_.wallThickness = thickness; }
    [[nodiscard]] double miterLimit() const { return values_.miterLimit; }
    void setMiterLimit(double limit) { values_.miterLimit = limit; }
    [[nodiscard]] bool autoMate() const { return values_.autoMate; }
    void setAutoMate(bool flag) { values_.autoMate = flag; }

    [[nodiscard]] std::uint32_t startWallJoinStyle() const { return values_.startJoin; }
    void setStartWallJoinStyle(std::uint32_t style) { values_.startJoin = style; }
    [[nodiscard]] std::uint32_t endWallJoinStyle() const { return values_.endJoin; }
    void setEndWallJoinStyle(std::uint32_t style) { values_.endJoin = style; }
    [[nodiscard]] std::uint32_t nodesWallJoinStyle() const { return values_.nodesJoin; }
    void setNodesWallJoinStyle(std::uint32_t style) { values_.nodesJoin = style; }

    [[nodiscard]] std::uint32_t startLeftWallCornerShape() const { return values_.startLeft; }
    void setStartLeftWallCornerShape(std::uint32_t shape) { values_.startLeft = shape; }
    [[nodiscard]] std::uint32_t startRightWallCornerShape() const { return values_.startRight; }
    void setStartRightWallCornerShape(std::uint32_t shape) { values_.startRight = shape; }
    [[nodiscard]] std::uint32_t endLeftWallCornerShape() const { return values_.endLeft; }
    void setEndLeftWallCornerShape(std::uint32_t shape) { values_.endLeft = shape; }
    [[nodiscard]] std::uint32_t endRightWallCornerShape() const { return values_.endRight; }
    void setEndRightWallCornerShape(std::uint32_t shape) { values_.endRight = shape; }

    [[nodiscard]] bool startMated() const { return values_.startMated; }
    void setStartMated(bool flag) { values_.startMated = flag; }
    [[nodiscard]] bool endMated() const { return values_.endMated; }
    void setEndMated(bool flag) { values_.endMated = flag; }
    [[nodiscard]] Point startLeftWallMatchPoint() const { return values_.startLeftMatch; }
    void setStartLeftWallMatchPoint(Point point) { values_.startLeftMatch = point; }
    [[nodiscard]] Point endLeftWallMatchPoint() const { return values_.endLeftMatch; }
    void setEndLeftWallMatchPoint(Point point) { values_.endLeftMatch = point; }
    [[nodiscard]] Point endRightWallMatchPoint() const { return values_.endRightMatch; }
    void setEndRightWallMatchPoint(Point point) { values_.endRightMatch = point; }
    [[nodiscard]] Point startRightWallMatchPoint() const { return values_.startRightMatch; }
    void setStartRightWallMatchPoint(Point point) { values_.startRightMatch = point; }

    // The names documents store ("Half Back" ... "Dot Arrow" for corners, "Bevel", "Round",
    // "Miter" for joins); none outside those codes.
    [[nodiscard]] static std::optional<QString> cornerShapeArchiveName(std::uint32_t shape);
    [[nodiscard]] static std::optional<QString> joinStyleArchiveName(std::uint32_t style);
    // Reading a stored name: "Bevel" is an old name of the miter corner; an unknown corner reads
    // Open, an unknown join Bevel.
    [[nodiscard]] static std::uint32_t cornerShapeFromArchiveName(QStringView name);
    [[nodiscard]] static std::uint32_t joinStyleFromArchiveName(QStringView name);

    // Without an archive store: the whole dictionary. With one: the shared index with this
    // wall's own properties beside it (a reply dictionary).
    [[nodiscard]] PlistValue propertyListRepresentation();
    // Reads a dictionary or a reply (through the store set with setArchiveStoreRef). The corner
    // shapes and joined flags come from the wall's own entries before the shared ones, the match
    // points from its own only (an older "X"/"Y" dictionary before the point text). Keys that
    // are missing keep their values; numbers that do not read as finite are skipped.
    void loadPropertyListRepresentation(const PlistValue &written);

    // Equal for sharing: thickness within 0.0005, miter limit within 0.01, the same joins and
    // mating; the per-wall corner shapes, joined flags and match points are not compared.
    [[nodiscard]] bool targetMatches(const CLVArchiveStoreTargetO &candidate) const override;
    [[nodiscard]] bool hasDynamicContent() const override { return true; }
    // The joined flags, the match points away from the origin and the four corner shapes.
    void addDynamicProperties(PlistDictionary &propertyList) override;
    [[nodiscard]] QString archiveClassName() const override { return QString::fromLatin1(kCLVWallSpecClassName); }
    [[nodiscard]] std::shared_ptr<const CLVArchiveStoreTargetO> archiveCopy() const override;

    // Every setting equal (exact comparison).
    friend bool operator==(const CLVWallSpec &a, const CLVWallSpec &b) { return a.values_ == b.values_; }

private:
    struct Values {
        double wallThickness = 4;
        double miterLimit = 4;
        bool autoMate = true;
        std::uint32_t startJoin = kWallJoinBevel;
        std::uint32_t endJoin = kWallJoinBevel;
        std::uint32_t nodesJoin = kWallJoinBevel;
        std::uint32_t startLeft = kWallCornerExtend;
        std::uint32_t endLeft = kWallCornerExtend;
        std::uint32_t startRight = kWallCornerExtend;
        std::uint32_t endRight = kWallCornerExtend;
        bool startMated = false;
        bool endMated = false;
        Point startLeftMatch;
        Point endLeftMatch;
        Point endRightMatch;
        Point startRightMatch;

        friend bool operator==(const Values &, const Values &) = default;
    };

    // The settings that all walls sharing one stored dictionary have in common.
    [[nodiscard]] PlistDictionary sharedPropertyList() const;

    Values values_;
};

} // namespace velloran
