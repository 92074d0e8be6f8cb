// A hatch fills a graphic with one or more families of parallel lines (CLVHatchPath), anchored
// at a point of the graphic's bounds, the drawing or the page, turned by the hatch angle and
// scaled by the hatch scale when drawn. Immutable and shared; CLVMutableHatch builds the next one.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "attributes/CLVHatchPath.h"
#include "attributes/GridRefPositions.h"
#include "foundation/UserDefaultSetting.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <cstdint>
#include <functional>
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
// The localised seed names in the pop-up's order: "Bounds", "Drawing", "Page".
[[nodiscard]] const QStringList &seedHatchNameStrings();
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

    // The number and name forms of the palette's controls.
    [[nodiscard]] PlistValue onHatchNumber() const { return PlistValue::integer(on_ ? 1 : 0); }
    [[nodiscard]] PlistValue doubleHatchNumber() const { return PlistValue::integer(double_ ? 1 : 0); }
    [[nodiscard]] PlistValue scaleHatchNumber() const { return PlistValue::real(scale_); }
    [[nodiscard]] PlistValue angleHatchNumber() const { return PlistValue::real(angle_); }
    [[nodiscard]] QString seeHatchName() const { return seedHatchName(seed_, true); }
    [[nodiscard]] QString gridRefPositionHatchName() const { return nameFromGridRefPosition(position_, true); }
    // Per family, in order: the localised cap names, the widths and the colour dictionaries.
    [[nodiscard]] QStringList capStylesHatch() const;
    [[nodiscard]] std::vector<PlistValue> widthsHatch() const;
    [[nodiscard]] std::vector<std::optional<PlistDictionary>> lineColorsHatch() const;

    // The walk's spacing test of every family at its turned offset; the last family's answer,
    // false when there is none. A hatch that fails it draws nothing.
    [[nodiscard]] bool verifyWalkHatch() const;
    // Whether the hatch turned by a quarter turn passes verifyWalkHatch. Kept once computed for
    // an immutable hatch; a mutable one answers afresh.
    [[nodiscard]] bool allowDouble() const;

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
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const override;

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

private:
    // The allowDouble answer: -1 until computed. A copy starts without it.
    struct AllowDoubleCache {
        mutable std::atomic<int> state{-1};
        AllowDoubleCache() = default;
        AllowDoubleCache(const AllowDoubleCache &) {}
        AllowDoubleCache &operator=(const AllowDoubleCache &)
        {
            state = -1;
            return *this;
        }
    };
    AllowDoubleCache allowDouble_;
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
    // The flag from the number's whole value, the value from its real one; other kinds change
    // nothing.
    void setOnHatchNumber(const PlistValue &number);
    void setDoubleHatchNumber(const PlistValue &number);
    void setScaleHatchNumber(const PlistValue &number);
    void setAngleHatchNumber(const PlistValue &number);
    void setSeedHatchWithName(QStringView name) { seed_ = seedHatchFromString(name, true); }
    void setGridRefPositionHatchWithName(QStringView name) { position_ = gridRefPositionFromName(name, true); }

    // Per-family setters: value i goes to family i; a shorter list gives its last value to the
    // remaining families; an empty list or a hatch without families changes nothing.
    void setCapStylesHatch(const QStringList &names);
    void setWidthsHatch(const std::vector<PlistValue> &widths);
    void setLineColorsHatch(const std::vector<std::optional<PlistDictionary>> &colors);

    // The hatch angle plus the given angle, wrapped into [0, 2 pi).
    void rollForDouble(double radians);
    // Every family's seed and offset vectors and dashes multiplied by the factor.
    void applyScale(double factor);
    // Folds the hatch angle into the families' angles (wrapped) and sets it to 0, when it is
    // above 0.001 in magnitude; the vectors are not turned.
    void normalizeAngleForExport();

    // Fixes the DXF reader applies to the families it builds, in place. The hatch scale is taken
    // out of lengths that already include it (it applies again when drawn).
    void dxfImportHatchScale(std::vector<CLVMutableHatchPath> &paths) const;
    // Vectors given in the drawing's orientation turned into the hatch's own frame.
    void dxfImportTransformVectors(std::vector<CLVMutableHatchPath> &paths) const;
    // Top and bottom corners swap, for drawings whose y axis runs upwards.
    void dxfYFlipFixRefPoint();
    // The corner of the rectangle near the point (tested Top Left, Top Right, Bottom Right,
    // Bottom Left), or Bottom Left when none is within 5 % of its width plus height.
    void setSeedRefWithRefPoint(Point point, const Rect &bounds);

    // The walk test, correcting failing families when allowed: each failure changes the
    // family's offset a little (or, later, turns the whole hatch by 15 degrees) and tests again,
    // at most 3 n + 3 times for n families over the whole correction. Reset starts the count
    // afresh.
    bool verifyWalkHatchAllowCorrect(bool allowCorrect, bool reset = true);
    [[nodiscard]] std::uint64_t verifyWalkSafetyTrapCounter() const { return verifyWalkSafetyTrapCounter_; }

private:
    void setValuesHatch(std::size_t valueCount, const std::function<void(CLVMutableHatchPath &, std::size_t)> &apply);
    bool correctFailingFamily(std::size_t index, std::size_t familyCount);

    std::uint64_t verifyWalkSafetyTrapCounter_ = 0;
};

// The hatch for new graphics: the dictionary stored under "Hatch.Calvorn", else the factory
// default; read on the first request (on the main thread at start-up) and kept.
[[nodiscard]] std::shared_ptr<const CLVHatch> defaultHatch();
template <>
void setUserDefault<CLVHatch>(std::shared_ptr<const CLVHatch> hatch);
// "OnHatch" set to "NO".
void setHatchOffInPropertyList(PlistDictionary &propertyList);

} // namespace velloran
