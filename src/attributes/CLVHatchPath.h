// One family of parallel hatch lines: its dashes, the seed vector of its first line from the
// hatch's anchor, the offset vector from one line to the next (both in the hatch's own frame),
// its direction, colour, width and cap. Immutable and shared by hatches; CLVMutableHatchPath
// builds the next one.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/Color.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

namespace velloran {

// Stored keys of the hatch-path dictionary.
inline constexpr char kSeedVectorHatchPathKey[] = "SeedVectorHatchPath";
inline constexpr char kOffsetVectorHatchPathKey[] = "OffsetVectorHatchPath";
inline constexpr char kDashPatternHatchPathKey[] = "DashPatternHatchPath";
inline constexpr char kColorHatchPathKey[] = "ColorHatchPath";
inline constexpr char kAngleRadiansHatchPathKey[] = "AngleRadiansHatchPath";
inline constexpr char kLineWidthHatchPathKey[] = "LineWidthHatchPath";
inline constexpr char kLineCapStyleHatchPathKey[] = "LineCapStyleHatchPath";

class CLVHatchPath : public ArchivableAttribute {
public:
    // Dotted 4 on 4 off, seed (0, 0), offset (12, 12), angle 3 pi / 4, black, 1 point, square caps.
    CLVHatchPath();
    CLVHatchPath(const CLVHatchPath &other);
    // Missing keys read as zero vectors, angle 0, width 0, butt caps, no colour and a switched
    // off "Short" pattern of 4 and 4. Values of the wrong kind and not-a-number read as missing.
    // Keeps the dictionary.
    explicit CLVHatchPath(const PlistDictionary &propertyList);
    ~CLVHatchPath() override;

    [[nodiscard]] static const std::shared_ptr<const CLVHatchPath> &sharedDefaultDefault();

    [[nodiscard]] const std::shared_ptr<const CLVDashPattern> &dashPatternHatchPath() const { return dashPattern_; }
    [[nodiscard]] Point seedVectorHatchPath() const { return seedVector_; }
    [[nodiscard]] Point offsetVectorHatchPath() const { return offsetVector_; }
    [[nodiscard]] double angleHatchPath() const { return angle_; }
    [[nodiscard]] const std::optional<Color> &colorHatchPath() const { return color_; }
    [[nodiscard]] double linewidthHatchPath() const { return lineWidth_; }
    [[nodiscard]] LineCap lineCapStyleHatchPath() const { return lineCap_; }

    // The number and name forms the hatch palette's per-family controls use.
    [[nodiscard]] std::optional<PlistDictionary> colorHatchPathDictionary() const;
    [[nodiscard]] PlistValue linewidthHatchPathNumber() const { return PlistValue::real(lineWidth_); }
    [[nodiscard]] QString lineCapStyleHatchPathString() const;

    // The walk's spacing test for this family, given its offset turned by the hatch angle and
    // its line direction: neighbouring lines must lie at least 0.8 line widths apart along one
    // of the axes.
    [[nodiscard]] bool verifyWalkHatchPath(Point turnedOffset, double theta) const;

    [[nodiscard]] CLVSupportedColorSpace supportedColorSpace() const { return supportedColorSpaceOfColor(color_); }
    // A family equal but for its colour converted to the code.
    [[nodiscard]] std::shared_ptr<const CLVHatchPath> mapToColorSpace(CLVSupportedColorSpace space) const;

    // The loose equality that finds named hatches: vectors within 0.2, angles within 0.005,
    // widths within 0.02, dashes matching with their phase; colour and cap not compared.
    [[nodiscard]] bool matchesHatchPath(const CLVHatchPath &other) const;

    // (1 when dashed) + (2 when |offset x| > |offset y|) + (4 when |angle| > pi / 2) + (8 when
    // |seed x| > |seed y|).
    [[nodiscard]] int hashIndex() const override;
    // Vectors within 0.01, angles within 1e-5, widths within 0.02, equal caps, matching dashes
    // (any two switched-off patterns match) and equal colours.
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other) const override;
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const override;

protected:
    // Assignment is for the mutable subclass, whose values change.
    CLVHatchPath &operator=(const CLVHatchPath &) = default;
    struct NoKeptPropertyList {};
    CLVHatchPath(const CLVHatchPath &other, NoKeptPropertyList);
    void readPropertyList(const PlistDictionary &propertyList);

    std::shared_ptr<const CLVDashPattern> dashPattern_;
    Point seedVector_;
    Point offsetVector_{12, 12};
    double angle_;
    std::optional<Color> color_;
    double lineWidth_ = 1.0;
    LineCap lineCap_ = LineCap::Square;
};

class CLVMutableHatchPath : public CLVHatchPath {
public:
    CLVMutableHatchPath();
    explicit CLVMutableHatchPath(const CLVHatchPath &other);
    CLVMutableHatchPath(const CLVMutableHatchPath &other);
    explicit CLVMutableHatchPath(const PlistDictionary &propertyList);
    CLVMutableHatchPath &operator=(const CLVMutableHatchPath &other) = default;

    void setDashPatternHatchPath(std::shared_ptr<const CLVDashPattern> pattern);
    void setSeedVectorHatchPath(Point vector) { seedVector_ = vector; }
    void setOffsetVectorHatchPath(Point vector) { offsetVector_ = vector; }
    void setAngleHatchPath(double radians) { angle_ = radians; }
    void setColorHatchPath(std::optional<Color> color) { color_ = std::move(color); }
    void setLinewidthHatchPath(double width) { lineWidth_ = width; }
    void setLineCapStyleHatchPath(LineCap cap) { lineCap_ = cap; }
    // A value that is no colour dictionary leaves no colour.
    void setColorHatchPathDictionary(const PlistValue &dictionary);
    // A value that is no finite number changes nothing.
    void setLinewidthHatchPathNumber(const PlistValue &number);
    // A localised cap name; unknown text gives butt caps.
    void setLineCapStyleHatchPathString(QStringView name);
};

} // namespace velloran
