// Measurement reports: the values a graphic reports to dimensions and the details drawer, each
// a report-information object with the value in document points, the prefix it is shown with
// and what it measures. Report kinds name the groups of values a graphic can be asked for.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>

namespace velloran {

class BezierPath;

// Report kinds, shared with the dimension graphics (538 to 555). Every graphic supports the
// bounds, centre, pair, area and perimeter kinds; shapes add the others they can measure.
inline constexpr std::int32_t kReportAuto = 538;
inline constexpr std::int32_t kReportFree = 539;
inline constexpr std::int32_t kReportLength = 540;
inline constexpr std::int32_t kReportPositionAndSize = 541;
inline constexpr std::int32_t kReportPosition = 542;
inline constexpr std::int32_t kReportBezier = 543;
inline constexpr std::int32_t kReportRadius = 544;
inline constexpr std::int32_t kReportDeltaX = 545;
inline constexpr std::int32_t kReportDeltaY = 546;
inline constexpr std::int32_t kReportDeltaXY = 547;
inline constexpr std::int32_t kReportSlope = 548;
inline constexpr std::int32_t kReportDiameter = 549;
inline constexpr std::int32_t kReportCenter = 550;
inline constexpr std::int32_t kReportPair = 551;
inline constexpr std::int32_t kReportArea = 552;
inline constexpr std::int32_t kReportPerimeter = 553;
inline constexpr std::int32_t kReportDegrees = 554;
inline constexpr std::int32_t kReportRadians = 555;
// What a reported length is measured along: itself, or an x or y position from the scale's origin.
inline constexpr std::int32_t kReportAxisLength = 882;
inline constexpr std::int32_t kReportAxisX = 883;
inline constexpr std::int32_t kReportAxisY = 884;

// The name of a report kind ("Auto" to "Radians"), localised when asked; empty outside 538-555.
[[nodiscard]] QString dimensionReportName(std::int32_t kind, bool localize);
// Every kind's localised name in the order the dimension menus list them: Auto, Free, Position,
// Radius, Length, Bounds, Bezier, the deltas, Slope, Diameter, Center, (x,y), Perimeter, Area,
// Degrees, Radians. Built once.
[[nodiscard]] const QStringList &dimensionReportNameStrings();

// Which constructor made a report value (what it measures); Value for a bare value.
enum class ReportValueKind {
    Value,
    AngleDegrees,
    AngleRadians,
    XValue,
    YValue,
    XFree,
    YFree,
    Width,
    Height,
    CenterX,
    CenterY,
    PairX,
    PairY,
    Area,
    Perimeter,
    Length,
    DeltaX,
    DeltaY,
    Slope,
    Control1X,
    Control1Y,
    Control2X,
    Control2Y,
    Radius,
    MinorRadius,
    Diameter,
    MinorDiameter,
};

// One measured quantity: the value in canvas units (points, square points, or an angle or a
// ratio), the label written before it and the text after it, the report kind that says how the
// value is formatted, and whether it is a length or an x or y position.
class CLVReportInfo {
public:
    // Value 0, kind 0, a length, no prefix or suffix.
    CLVReportInfo() = default;

    [[nodiscard]] static CLVReportInfo reportWithValue(double value);
    [[nodiscard]] static CLVReportInfo reportWithAngleDegrees(double value);
    [[nodiscard]] static CLVReportInfo reportWithAngleRadians(double value);
    // The digit 1 in the two first-control names is part of their stored spelling.
    [[nodiscard]] static CLVReportInfo reportWithContro1X(double value);
    [[nodiscard]] static CLVReportInfo reportWithContro1Y(double value);
    [[nodiscard]] static CLVReportInfo reportWithControl2X(double value);
    [[nodiscard]] static CLVReportInfo reportWithControl2Y(double value);
    [[nodiscard]] static CLVReportInfo reportWithCenterX(double value);
    [[nodiscard]] static CLVReportInfo reportWithCenterY(double value);
    // "(x," then "y)": a pair reads as one point.
    [[nodiscard]] static CLVReportInfo reportWithPairX(double value);
    [[nodiscard]] static CLVReportInfo reportWithPairY(double value);
    [[nodiscard]] static CLVReportInfo reportWithDeltaX(double value);
    [[nodiscard]] static CLVReportInfo reportWithDeltaY(double value);
    // A bare ratio: written without units.
    [[nodiscard]] static CLVReportInfo reportWithSlope(double value);
    [[nodiscard]] static CLVReportInfo reportWithXFree(double value);
    [[nodiscard]] static CLVReportInfo reportWithYFree(double value);
    [[nodiscard]] static CLVReportInfo reportWithArea(double value);
    [[nodiscard]] static CLVReportInfo reportWithXValue(double value);
    [[nodiscard]] static CLVReportInfo reportWithYValue(double value);
    [[nodiscard]] static CLVReportInfo reportWithWidth(double value);
    [[nodiscard]] static CLVReportInfo reportWithHeight(double value);
    [[nodiscard]] static CLVReportInfo reportWithDiameter(double value);
    [[nodiscard]] static CLVReportInfo reportWithMinorDiameter(double value);
    [[nodiscard]] static CLVReportInfo reportWithRadius(double value);
    [[nodiscard]] static CLVReportInfo reportWithMinorRadius(double value);
    [[nodiscard]] static CLVReportInfo reportWithLength(double value);
    [[nodiscard]] static CLVReportInfo reportWithPerimeter(double value);
    // The chord from the path's first to its last element point as a length; a default info
    // for a path of at most one element.
    [[nodiscard]] static CLVReportInfo reportLengthWithPath(const BezierPath *path);
    // A bare value of the report kind, as the formatter's callers hand it one.
    [[nodiscard]] static CLVReportInfo reportWithDimensionReport(std::int32_t report, double value)
    {
        CLVReportInfo info = reportWithValue(value);
        info.dimensionReport_ = report;
        return info;
    }

    [[nodiscard]] double reportValue() const { return value_; }
    void setReportValue(double value) { value_ = value; }
    [[nodiscard]] const QString &reportPrefix() const { return prefix_; }
    void setReportPrefix(QString prefix) { prefix_ = std::move(prefix); }
    [[nodiscard]] const QString &reportSuffix() const { return suffix_; }
    void setReportSuffix(QString suffix) { suffix_ = std::move(suffix); }
    // The report kind (kReportLength to kReportRadians) the formatter writes the value as.
    [[nodiscard]] std::int32_t dimensionReport() const { return dimensionReport_; }
    void setDimensionReport(std::int32_t report) { dimensionReport_ = report; }
    // 882 a length, 883 an x position, 884 a y position.
    [[nodiscard]] std::int32_t reportAxis() const { return reportAxis_; }
    void setReportAxis(std::int32_t axis) { reportAxis_ = axis; }
    // Only a slope is written without unit text.
    [[nodiscard]] bool hasUnits() const { return dimensionReport_ != kReportSlope; }

    // Shorter names the measuring code reads.
    [[nodiscard]] double value() const { return value_; }
    [[nodiscard]] ReportValueKind kind() const { return kind_; }
    [[nodiscard]] const QString &prefix() const { return prefix_; }
    [[nodiscard]] const QString &suffix() const { return suffix_; }
    void setSuffix(QString suffix) { suffix_ = std::move(suffix); }

private:
    CLVReportInfo(double value, ReportValueKind kind, std::int32_t report, std::int32_t axis, QString prefix,
                  QString suffix = QString())
        : value_(value), kind_(kind), prefix_(std::move(prefix)), suffix_(std::move(suffix)), dimensionReport_(report),
          reportAxis_(axis)
    {
    }

    double value_ = 0;
    ReportValueKind kind_ = ReportValueKind::Value;
    QString prefix_;
    QString suffix_;
    std::int32_t dimensionReport_ = 0;
    std::int32_t reportAxis_ = kReportAxisLength;
};

} // namespace velloran
