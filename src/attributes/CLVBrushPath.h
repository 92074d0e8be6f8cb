// The outlines a brush lays along a path. A brush path is one closed or open outline, drawn in a
// frame 100 units long, with the settings it was made from when it was made from settings (its
// source spec: a width profile, or an outline given as nodes). A brush paths set names the
// outlines a brush holds. Both are values; CLVBrush keeps them in its dictionary, and
// CLVMutableBrush (CLVMutableBrush.h) puts a set into a brush. The automation interface makes
// them (api/ApiBrushSpec.h).
#pragma once

#include "platform/BezierPath.h"
#include "platform/PropertyList.h"

#include <QString>

#include <optional>
#include <vector>

namespace velloran {

// The length of the frame an outline is drawn in, from t = 0 to t = 1.
inline constexpr double kBrushPathFrameLength = 100;
// A width profile is sampled at least and at most this many times.
inline constexpr int kBrushPathFewestSamples = 8;
inline constexpr int kBrushPathMostSamples = 512;

class CLVBrushPath {
public:
    // The closed outline of a width profile: samples {"t", "widthScale"} (t from 0 to 1 in
    // increasing order, a missing scale 1), each side half the base width times the scale,
    // sampled `density` times within 8 to 512. Keeps {"type": "profile", "strokeWidthBase",
    // "widthProfile", "density" (the samples taken)} as its source spec.
    CLVBrushPath(const PlistArray &widthProfile, double strokeWidthBase, std::int64_t density);
    // An outline as given, with the settings it was made from (or none).
    CLVBrushPath(BezierPath path, std::optional<PlistDictionary> sourceSpec);
    // From its stored dictionary; a missing or damaged outline reads as an empty path.
    explicit CLVBrushPath(const PlistDictionary &propertyList);

    [[nodiscard]] const BezierPath &path() const { return path_; }
    [[nodiscard]] const std::optional<PlistDictionary> &sourceSpec() const { return sourceSpec_; }
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;

private:
    BezierPath path_;
    std::optional<PlistDictionary> sourceSpec_;
};

class CLVBrushPaths {
public:
    CLVBrushPaths(std::vector<CLVBrushPath> paths, QString name);
    // From its stored dictionary; entries that are no dictionaries are passed over.
    explicit CLVBrushPaths(const PlistDictionary &propertyList);

    [[nodiscard]] const std::vector<CLVBrushPath> &paths() const { return paths_; }
    [[nodiscard]] const QString &name() const { return name_; }
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;

private:
    std::vector<CLVBrushPath> paths_;
    QString name_;
};

} // namespace velloran
