// A hatch fills a graphic with one or more families of parallel lines (CLVHatchPath), anchored
// at a point of the graphic's bounds, the drawing or the page, turned by the hatch angle and
// scaled by the hatch scale when drawn. Immutable and shared; CLVMutableHatch builds the next one.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "attributes/CLVHatchPath.h"
#include "attributes/GridRefPositions.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

// Which rectangle anchors the lines.
enum class HatchSeed : std::int32_t { Drawing = 87623, Bounds = 87624, Page = 87625 };
// The snap-angle codes of the palette's angle controls (stored by name: "None", "90", "60",
// "45", "30", "15", "10", "1").
enum class HatchSnapAngle : std::int32_t { None = 0, A90 = 1, A60 = 2, A45 = 3, A30 = 4, A15 = 5, A10 = 6, A1 = 7 };

using HatchPaths = std::vector<std::shared_ptr<const CLVHatchPath>>;

// Stored keys of the hatch dictionary.
inline constexpr char kSnapAngleHatchKey[] = "SnapAngleHatch";
inline constexpr char kNameHatchKey[] = "NameHatch";
inline constexpr char kOnHatchKey[] = "OnHatch";
inline constexpr char kSeedHatchKey[] = "SeedHatch";
inline constexpr char kGridRefPositionHatchKey[] = "GridRefPositionHatch";
inline constexpr char kAngleHatchRadiansKey[] = "AngleHatchRadians";
inline constexpr char kScaleHatchKey[] = "ScaleHatch";
inline constexpr char kPathsHatchKey[] = "PathsHatch";
inline constexpr char kDoubleHatchKey[] = "DoubleHatch";
// The user-defaults key of the hatch for new graphics.
inline constexpr char kHatchDefaultsKey[] = "Hatch.Calvorn";
// A stored hatch reads at most this many families.
inline constexpr int kHatchMaximumPathCount = 256;

// "Drawing", "Bounds", "Page", localised when asked; a null string for other codes. Unknown
// text reads as Bounds.
[[nodiscard]] QString seedHatchName(HatchSeed seed, bool localize);
[[nodiscard]] HatchSeed seedHatchFromString(QStringView name, bool localize);
// The snap-angle names; a null string for other codes. Unknown text reads as A15.
[[nodiscard]] QString snapAngleHatchName(HatchSnapAngle code);
[[nodiscard]] HatchSnapAngle snapAngleHatchFromString(QStringView name);

class CLVHatch : public ArchivableAttribute {
public:
    // Off, single, anchored at the top left of the graphic's bounds, scale 1, angle pi / 4, snap
    // 15 degrees, one family: the default hatch path.
    CLVHatch();
    CLVHatch(const CLVHatch &other);
    // Missing keys read as the factory values; a missing "PathsHatch" gives the default family,
    // an empty one no family. Values of the wrong kind and not-a-number read as missing. Keeps
    // the dictionary.
    explicit CLVHatch(const PlistDictionary &propertyList);
    ~CLVHatch() override;

    [[nodiscard]] static const std::shared_ptr<const CLVHatch> &sharedDefaultDefault();

    [[nodiscard]] const QString &nameHatch() const { return name_; }
    [[nodiscard]] bool onHatch() const { return on_; }
    [[nodiscard]] bool doubleHatch() const { return double_; }
    [[nodiscard]] HatchSeed seedHatch() const { return seed_; }
    [[nodiscard]] GridRefPosition gridRefPositionHatch() const { return position_; }
    [[nodiscard]] double scaleHatch() const { return scale_; }
    [[nodiscard]] double angleHatch() const { return angle_; }
    [[nodiscard]] HatchSnapAngle snapAngleHatch() const { return snapAngle_; }
    [[nodiscard]] const HatchPaths &pathsHatch() const { return paths_; }

    // The families with the hatch scale applied to their vectors and dashes, or as they are when
    // the scale is within 0.01 of 1 or not above 0.002.
    [[nodiscard]] HatchPaths scaleHatchToDraw() const;

    // Over the families, ignoring None: their shared code, Various when two differ.
    [[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace() const;
    // A hatch whose family colours are converted to the code; the receiver when no family changes.
    [[nodiscard]] std::shared_ptr<const CLVHatch> mapToColorSpace(CLVSupportedColorSpace space) const;

    // The loose equality that finds named hatches (names, snap angles and colours not compared).
    [[nodiscard]] bool matchesHatch(const CLVHatch &other) const;

    // Bits 0-1 from the family count (2 families 1, 3 or more 3); from the first family, 4 when
    // |offset x| > |offset y| and 8 when it is dashed.
    [[nodiscard]] int hashIndex() const override;
    // Flags, seed and position equal, scales within 0.002, angles within 0.005, and matching
    // families in order.
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other) const override;
    [[nodiscard]] PlistDictionary propertyListRepresentation() const override;

protected:
    // Assignment is for the mutable subclass, whose values change.
    CLVHatch &operator=(const CLVHatch &) = default;
    struct NoKeptPropertyList {};
    CLVHatch(const CLVHatch &other, NoKeptPropertyList);
    // `mutableReader`: a missing or empty "PathsHatch" keeps the current families.
    void readPropertyList(const PlistDictionary &propertyList, bool mutableReader);

    QString name_;
    bool on_ = false;
    bool double_ = false;
    HatchSeed seed_ = HatchSeed::Bounds;
    GridRefPosition position_ = GridRefPosition::TopLeft;
    double scale_ = 1.0;
    double angle_;
    HatchSnapAngle snapAngle_ = HatchSnapAngle::A15;
    HatchPaths paths_;
};

class CLVMutableHatch : public CLVHatch {
public:
    CLVMutableHatch();
    explicit CLVMutableHatch(const CLVHatch &other);
    CLVMutableHatch(const CLVMutableHatch &other);
    // As the immutable reader, but a missing or empty "PathsHatch" keeps the default family.
    explicit CLVMutableHatch(const PlistDictionary &propertyList);
    CLVMutableHatch &operator=(const CLVMutableHatch &other) = default;

    void setNameHatch(QString name) { name_ = std::move(name); }
    void setOnHatch(bool flag) { on_ = flag; }
    void setDoubleHatch(bool flag) { double_ = flag; }
    void setSeedHatch(HatchSeed seed) { seed_ = seed; }
    void setGridRefPositionHatch(GridRefPosition position) { position_ = position; }
    void setScaleHatch(double scale) { scale_ = scale; }
    void setAngleHatch(double radians) { angle_ = radians; }
    void setSnapAngleHatch(HatchSnapAngle code) { snapAngle_ = code; }
    void setPathsHatch(HatchPaths paths) { paths_ = std::move(paths); }

    // The hatch angle plus the given angle, wrapped into [0, 2 pi).
    void rollForDouble(double radians);
    // Every family's seed and offset vectors and dashes multiplied by the factor.
    void applyScale(double factor);
    // Folds the hatch angle into the families' angles (wrapped) and sets it to 0, when it is
    // above 0.001 in magnitude; the vectors are not turned.
    void normalizeAngleForExport();
};

// The hatch for new graphics: the dictionary stored under "Hatch.Calvorn", else the factory
// default; read on the first request (on the main thread at start-up) and kept.
[[nodiscard]] std::shared_ptr<const CLVHatch> defaultHatch();
void setDefaultHatch(std::shared_ptr<const CLVHatch> hatch);
// "OnHatch" set to "NO".
void setHatchOffInPropertyList(PlistDictionary &propertyList);

} // namespace velloran
