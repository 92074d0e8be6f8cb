// CLVWallSpec: the settings of a wall that are not its centre line: the thickness of the band, the
// shape of the four corners where its two faces end and the shape preferred where two walls join,
// how the faces join at its ends and inner nodes, the miter limit, whether it joins touching walls
// by itself, whether each end is joined now with the points where its faces meet the other wall,
// the line of the wall that dimensions measure, and the proportions of the doors, windows and bay
// windows cut into it. A copyable value; a wall graphic owns one (CLVWallPath). Drawing doors and
// windows comes with the wall tools; their settings are read and written already, so that a
// drawing keeps them.
//
// Stored inside the wall's dictionary under "WallSpecification", codes by their archive names.
// Through an archive store, equal settings (targetMatches) are stored once: each wall writes the
// shared index beside its own corner shapes, joined flags and match points. Entries this version
// does not know are kept and written back with the shared settings.
#pragma once

#include "model/archive/ArchiveStoreTarget.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QStringList>

#include <array>

#include <cstdint>
#include <optional>

namespace velloran {

// Posted with a wall's drawing as its object when the wall's settings changed (an edit, a handle
// drag, a join, an undo or redo of one), so that what shows the settings shows them anew.
inline constexpr char kWallSpecDidChangeNotification[] = "WallSpecDidChange";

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
// The line dimensions measure: the centre line, or the centre line moved half the thickness
// towards the left face (outside) or the right face (inside).
inline constexpr std::uint32_t kWallDimensionCenter = 88276;
inline constexpr std::uint32_t kWallDimensionOutside = 88277;
inline constexpr std::uint32_t kWallDimensionInside = 88278;

inline constexpr char kCLVWallSpecClassName[] = "CLVWallSpec";
// The user-defaults key of the settings new walls start from.
inline constexpr char kWallSpecDefaultsKey[] = "WallSpec.Calvorn";

class CLVGraphicStyle;

class CLVWallSpec : public CLVArchiveStoreTargetO {
public:
    // The factory settings: 4 points thick, miter limit 4, mating on, bevel joins, extended
    // corners and corner preference, both ends free, dimensions on the centre line; panes and
    // door leaves half the wall thick, 0.15 of the length solid at each end of an opening, bay
    // windows 1.5 half thicknesses out with sides of 0.2 of the opening, door leaves at 45
    // degrees swinging 90, hinged on the left face.
    CLVWallSpec() = default;
    // The settings a new wall starts with: a copy of the shared default for new walls, cleared
    // of its joins (clearWallSpecMates).
    [[nodiscard]] static CLVWallSpec newWallSpec();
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
    [[nodiscard]] std::uint32_t wallCornerPreference() const { return values_.cornerPreference; }
    void setWallCornerPreference(std::uint32_t shape) { values_.cornerPreference = shape; }

    [[nodiscard]] std::uint32_t wallDimension() const { return values_.dimension; }
    void setWallDimension(std::uint32_t dimension) { values_.dimension = dimension; }
    // A pane or door leaf's thickness as a fraction of the wall's.
    [[nodiscard]] double windowThicknessFraction() const { return values_.windowThicknessFraction; }
    void setWindowThicknessFraction(double fraction) { values_.windowThicknessFraction = fraction; }
    // The solid wall at each end of an opening: this fraction of the length plus half the thickness.
    [[nodiscard]] double windowApproachFraction() const { return values_.windowApproachFraction; }
    void setWindowApproachFraction(double fraction) { values_.windowApproachFraction = fraction; }
    // How far a bay window stands out, in half thicknesses.
    [[nodiscard]] double bayWindowOutFraction() const { return values_.bayWindowOutFraction; }
    void setBayWindowOutFraction(double fraction) { values_.bayWindowOutFraction = fraction; }
    // The part of the opening each slanted side of a bay window takes along the wall.
    [[nodiscard]] double bayWindowAlongFraction() const { return values_.bayWindowAlongFraction; }
    void setBayWindowAlongFraction(double fraction) { values_.bayWindowAlongFraction = fraction; }
    [[nodiscard]] double doorAngleDegrees() const { return values_.doorAngleDegrees; }
    void setDoorAngleDegrees(double degrees) { values_.doorAngleDegrees = degrees; }
    [[nodiscard]] double doorArcDegrees() const { return values_.doorArcDegrees; }
    void setDoorArcDegrees(double degrees) { values_.doorArcDegrees = degrees; }
    [[nodiscard]] bool doorHingeRight() const { return values_.doorHingeRight; }
    void setDoorHingeRight(bool flag) { values_.doorHingeRight = flag; }

    // Both ends free: the joined flags off and every joined corner shape back to its free form
    // (Joined Relief to Relief, Joined Bevel to Miter, Joined Round to Round, Joined Miter to
    // Extend; Joint Relief stays).
    void clearWallSpecMates();
    // Both joined flags off; the corner shapes stay.
    void deleteConnections()
    {
        values_.startMated = false;
        values_.endMated = false;
    }
    // The look of a path made into a wall: its line width as the thickness, its line join as the
    // three joins (miter, round, bevel) and its line cap as the four corners (Butt, Round,
    // Extend).
    void loadWallAttributesWithGraphicStyle(const CLVGraphicStyle &style);

    // What a stored wall held that this version does not read, written back as it was.
    [[nodiscard]] const PlistDictionary &unknownEntries() const { return values_.unknown; }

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

    // A code's name: the archive name documents store, or with localize the text menus show
    // (corner shapes: "Relief", "Open", "Extend", "Miter", "Round", "Butt", and "Miter" for
    // every joined and arrow shape); none outside the codes. The code of a name: corners tried
    // in the stored order, the first match winning ("Bevel" also reads as the miter corner,
    // anything else Open); joins Round, Miter, else Bevel. The name lists are the localised menu
    // texts in code order, built once.
    [[nodiscard]] static std::optional<QString> wallCornerShapeName(std::uint32_t shape, bool localize);
    [[nodiscard]] static std::uint32_t wallCornerShapeFromString(QStringView name, bool localize);
    [[nodiscard]] static const QStringList &wallCornerShapeNameStrings();
    [[nodiscard]] static std::optional<QString> wallMatchStyleName(std::uint32_t style, bool localize);
    [[nodiscard]] static std::uint32_t wallMatchStyleFromString(QStringView name, bool localize);
    [[nodiscard]] static const QStringList &wallMatchStyleNameStrings();
    // The names documents store ("Half Back" ... "Dot Arrow" for corners, "Bevel", "Round",
    // "Miter" for joins); none outside those codes.
    [[nodiscard]] static std::optional<QString> cornerShapeArchiveName(std::uint32_t shape);
    [[nodiscard]] static std::optional<QString> joinStyleArchiveName(std::uint32_t style);
    // Reading a stored name: "Bevel" is an old name of the miter corner; an unknown corner reads
    // Open, an unknown join Bevel.
    [[nodiscard]] static std::uint32_t cornerShapeFromArchiveName(QStringView name);
    [[nodiscard]] static std::uint32_t joinStyleFromArchiveName(QStringView name);
    // "Center", "Outside", "Inside"; an unknown name reads Center.
    [[nodiscard]] static std::optional<QString> wallDimensionArchiveName(std::uint32_t dimension);
    [[nodiscard]] static std::uint32_t wallDimensionFromArchiveName(QStringView name);
    // The dimension lines as the details drawer shows them: a code's name, localised when asked
    // (none for other codes); the code of a name (localised names when asked; Center when none
    // matches); the three localised names in code order, built once.
    [[nodiscard]] static std::optional<QString> wallDimensionName(std::uint32_t dimension, bool localize);
    [[nodiscard]] static std::uint32_t wallDimensionFromString(const QString &name, bool localize);
    [[nodiscard]] static const QStringList &wallDimensionNameStrings();

    // Without an archive store: the whole dictionary. With one: the shared index with this
    // wall's own properties beside it (a reply dictionary).
    [[nodiscard]] PlistValue propertyListRepresentation(const ArchiveWriting &writing);
    // Reads a dictionary or a reply (through the store set with setArchiveStoreRef). The corner
    // shapes and match points come from what the wall wrote itself (an older "X"/"Y" dictionary
    // before the point text), the joined flags from it before the stored ones; the rest from the
    // resolved dictionary, whose stored entries win over the reply's. Keys that are missing keep their values; numbers that
    // do not read as finite are skipped. The entries it does not know replace the kept unknown
    // ones.
    void loadPropertyListRepresentation(const PlistValue &written);

    // Equal for sharing: thickness within 0.0005, miter limit within 0.01, the four door and
    // window fractions within 0.005, door angle and arc within a degree, the same joins, mating,
    // corner preference, dimension line, hinge side and unknown entries; the per-wall corner
    // shapes, joined flags and match points are not compared.
    static constexpr ArchiveTargetKind kArchiveTargetKind = ArchiveTargetKind::WallSpec;
    [[nodiscard]] ArchiveTargetKind archiveTargetKind() const override { return kArchiveTargetKind; }
    [[nodiscard]] bool targetMatches(const CLVArchiveStoreTargetO &candidate) const override;
    [[nodiscard]] bool hasDynamicContent() const override { return true; }
    // The joined flags, the match points away from the origin and the four corner shapes.
    void addDynamicProperties(PlistDictionary &propertyList, const ArchiveWriting &writing) override;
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
        std::uint32_t cornerPreference = kWallCornerExtend;
        std::uint32_t dimension = kWallDimensionCenter;
        double windowThicknessFraction = 0.5;
        double windowApproachFraction = 0.15;
        double bayWindowOutFraction = 1.5;
        double bayWindowAlongFraction = 0.2;
        double doorAngleDegrees = 45;
        double doorArcDegrees = 90;
        bool doorHingeRight = false;
        bool startMated = false;
        bool endMated = false;
        Point startLeftMatch;
        Point endLeftMatch;
        Point endRightMatch;
        Point startRightMatch;
        PlistDictionary unknown;

        friend bool operator==(const Values &, const Values &) = default;
    };

    // The settings that all walls sharing one stored dictionary have in common.
    [[nodiscard]] PlistDictionary sharedPropertyList(const ArchiveWriting &writing) const;

    Values values_;
};

// The shared default new walls start from: the factory settings loaded once per process with the
// user defaults' "WallSpec.Calvorn" dictionary when there is one, cleared of joins. The walls
// palette replaces or rewrites it.
[[nodiscard]] CLVWallSpec &userDefaultWallSpec();

} // namespace velloran
