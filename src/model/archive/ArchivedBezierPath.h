// A Bezier path written through the archive store in a placement-free form, so that one
// outline repeated at many places and sizes is stored once and each use writes only the
// placement that maps the stored outline back into place.
//
// Scaled form (method 1): the points mapped into the unit square by the box of all points; the
// box is the placement. Normalised form (method 2): moved, scaled and turned so that the two
// farthest-apart end points among the first ten elements lie 200 units apart on the positive
// x axis; the six numbers of that transform are the placement.
#pragma once

#include "model/archive/ArchiveStoreTarget.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <optional>

namespace velloran {

inline constexpr char kCLVBezPathArchiveClassName[] = "CLVBezPathArchive";
inline constexpr char kArchivedPathDataKey[] = "CLVScaledPath";
inline constexpr char kArchivedPathScaleRectKey[] = "CLVScaleRect";
inline constexpr char kArchivedPathNormalizeTransformKey[] = "CLVNormalizeTransform";

// Points of two stored outlines closer than this in x and in y are the same point.
inline constexpr double kArchivedPathPointTolerance = 0.001;
// End points this close count as one: such a path has no direction to normalise by.
inline constexpr double kArchivedPathNormalizeMinDistance = 0.0001;
// The distance the normalised form puts between its two anchor points.
inline constexpr double kArchivedPathNormalizedLength = 200.0;
// A box this narrow or low cannot be scaled to the unit square.
inline constexpr double kArchivedPathMinScaleSide = 0.01;
// The most digits path data is ever written with.
inline constexpr int kArchivedPathMaxDigits = 14;

enum class BezPathArchiveMethod : std::int32_t { AsGiven = 0, Scaled = 1, Normalized = 2 };

class CLVBezPathArchive : public CLVArchiveStoreTargetO {
public:
    CLVBezPathArchive() = default;
    // Method 0, holding a copy of the path.
    explicit CLVBezPathArchive(const BezierPath &path);
    // Method 2 when the path can be normalised; else method 0 without a path.
    [[nodiscard]] static CLVBezPathArchive makeNormalized(const BezierPath &path);

    // Turns a method-0 archive into the scaled form when it can be scaled; answers the method.
    BezPathArchiveMethod bezPathArchiveMethod_Apply();
    [[nodiscard]] BezPathArchiveMethod bezPathArchiveMethod() const { return method_; }
    [[nodiscard]] const std::optional<BezierPath> &bezierPath() const { return path_; }
    void setBezierPath(std::optional<BezierPath> path) { path_ = std::move(path); }
    [[nodiscard]] const std::optional<AffineTransform> &normalizeTransform() const { return normalizeTransform_; }
    [[nodiscard]] const Rect &scaleRect() const { return scaleRect_; }
    // Replaces the stored-form path by the placed path.
    void unNormalizeBezierPath();

    [[nodiscard]] int hashIndex() const override;
    static constexpr ArchiveTargetKind kArchiveTargetKind = ArchiveTargetKind::BezierPath;
    [[nodiscard]] ArchiveTargetKind archiveTargetKind() const override { return kArchiveTargetKind; }
    [[nodiscard]] bool targetMatches(const CLVArchiveStoreTargetO &candidate) const override;
    // The element kinds, the compared form and the first points of the compared path.
    [[nodiscard]] bool addArchiveMatchKey(ArchiveMatchKey &key) const override;
    [[nodiscard]] bool hasDynamicContent() const override { return true; }
    void addDynamicProperties(PlistDictionary &propertyList, const ArchiveWriting &writing) override;
    [[nodiscard]] QString archiveClassName() const override;
    [[nodiscard]] std::shared_ptr<const CLVArchiveStoreTargetO> archiveCopy() const override;

    // The index text's reply dictionary with a store, the whole dictionary without one.
    [[nodiscard]] PlistValue propertyListRepresentation(const ArchiveWriting &writing);
    void loadPropertyListRepresentation(const PlistValue &written);

private:
    std::optional<BezierPath> path_;
    std::optional<AffineTransform> normalizeTransform_;
    Rect scaleRect_;
    BezPathArchiveMethod method_ = BezPathArchiveMethod::AsGiven;
};

// SVG path data of the path with numbers at that many significant digits (M, L, C, Q, Z with single spaces);
// none when a point is not finite.
[[nodiscard]] std::optional<QString> archivedPathData(const BezierPath &path, int digits);

} // namespace velloran
