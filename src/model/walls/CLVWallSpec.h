// CLVWallSpec: the settings of a wall that are not its centre line: the thickness of the band, the
// shape of the four corners where its two faces end, how the faces join at its ends and inner
// nodes, the miter limit and whether it joins touching walls by itself. A plain copyable value;
// a wall graphic owns one (CLVWallPath). Only what conduits need is kept here: door, window,
// dimension and mate settings come with the wall tools.
//
// Stored inside the wall's dictionary under "WallSpecification", codes by their archive names.
#pragma once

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
// Joins of the faces.
inline constexpr std::uint32_t kWallJoinBevel = 76220;
inline constexpr std::uint32_t kWallJoinRound = 76221;
inline constexpr std::uint32_t kWallJoinMiter = 76222;

class CLVWallSpec {
public:
    // The factory settings: 4 points thick, miter limit 4, mating on, bevel joins, extended corners.
    CLVWallSpec() = default;

    [[nodiscard]] double wallThickness() const { return wallThickness_; }
    void setWallThickness(double thickness) { wallThickness_ = thickness; }
    [[nodiscard]] double miterLimit() const { return miterLimit_; }
    void setMiterLimit(double limit) { miterLimit_ = limit; }
    [[nodiscard]] bool autoMate() const { return autoMate_; }
    void setAutoMate(bool flag) { autoMate_ = flag; }

    [[nodiscard]] std::uint32_t startWallJoinStyle() const { return startJoin_; }
    void setStartWallJoinStyle(std::uint32_t style) { startJoin_ = style; }
    [[nodiscard]] std::uint32_t endWallJoinStyle() const { return endJoin_; }
    void setEndWallJoinStyle(std::uint32_t style) { endJoin_ = style; }
    [[nodiscard]] std::uint32_t nodesWallJoinStyle() const { return nodesJoin_; }
    void setNodesWallJoinStyle(std::uint32_t style) { nodesJoin_ = style; }

    [[nodiscard]] std::uint32_t startLeftWallCornerShape() const { return startLeft_; }
    void setStartLeftWallCornerShape(std::uint32_t shape) { startLeft_ = shape; }
    [[nodiscard]] std::uint32_t startRightWallCornerShape() const { return startRight_; }
    void setStartRightWallCornerShape(std::uint32_t shape) { startRight_ = shape; }
    [[nodiscard]] std::uint32_t endLeftWallCornerShape() const { return endLeft_; }
    void setEndLeftWallCornerShape(std::uint32_t shape) { endLeft_ = shape; }
    [[nodiscard]] std::uint32_t endRightWallCornerShape() const { return endRight_; }
    void setEndRightWallCornerShape(std::uint32_t shape) { endRight_ = shape; }

    // The names documents store: "Half Back", "Open", "Half Forward", "Folded", "Round", "Closed"
    // for corners, "Bevel", "Round", "Miter" for joins; none outside those codes.
    [[nodiscard]] static std::optional<QString> cornerShapeArchiveName(std::uint32_t shape);
    [[nodiscard]] static std::optional<QString> joinStyleArchiveName(std::uint32_t style);
    // Reading a stored name: "Bevel" is an old name of the miter corner; an unknown corner reads
    // Open, an unknown join Bevel.
    [[nodiscard]] static std::uint32_t cornerShapeFromArchiveName(QStringView name);
    [[nodiscard]] static std::uint32_t joinStyleFromArchiveName(QStringView name);

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Keys that are missing keep their values; numbers that do not read as finite are skipped.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

    friend bool operator==(const CLVWallSpec &, const CLVWallSpec &) = default;

private:
    double wallThickness_ = 4;
    double miterLimit_ = 4;
    bool autoMate_ = true;
    std::uint32_t startJoin_ = kWallJoinBevel;
    std::uint32_t endJoin_ = kWallJoinBevel;
    std::uint32_t nodesJoin_ = kWallJoinBevel;
    std::uint32_t startLeft_ = kWallCornerExtend;
    std::uint32_t endLeft_ = kWallCornerExtend;
    std::uint32_t startRight_ = kWallCornerExtend;
    std::uint32_t endRight_ = kWallCornerExtend;
};

} // namespace velloran
