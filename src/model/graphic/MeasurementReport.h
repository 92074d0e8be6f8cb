// Measurement reports: the values a graphic reports to dimensions and the details drawer, each
// a report-information object with the value in document points, the prefix it is shown with
// and what it measures. Report kinds name the groups of values a graphic can be asked for.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>

namespace velloran {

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

// What one report value measures.
enum class ReportValueKind {
    XValue,
    YValue,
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

class CLVReportInfo {
public:
    [[nodiscard]] static CLVReportInfo reportWithXValue(double value)
    {
        return {value, ReportValueKind::XValue, QStringLiteral("X")};
    }
    [[nodiscard]] static CLVReportInfo reportWithYValue(double value)
    {
        return {value, ReportValueKind::YValue, QStringLiteral("Y")};
    }
    [[nodiscard]] static CLVReportInfo reportWithWidth(double value)
    {
        return {value, ReportValueKind::Width, QStringLiteral("W")};
    }
    [[nodiscard]] static CLVReportInfo reportWithHeight(double value)
    {
        return {value, ReportValueKind::Height, QStringLiteral("H")};
    }
    [[nodiscard]] static CLVReportInfo reportWithCenterX(double value)
    {
        return {value, ReportValueKind::CenterX, QStringLiteral("CX")};
    }
    [[nodiscard]] static CLVReportInfo reportWithCenterY(double value)
    {
        return {value, ReportValueKind::CenterY, QStringLiteral("CY")};
    }
    [[nodiscard]] static CLVReportInfo reportWithPairX(double value)
    {
        return {value, ReportValueKind::PairX, QStringLiteral("X")};
    }
    [[nodiscard]] static CLVReportInfo reportWithPairY(double value)
    {
        return {value, ReportValueKind::PairY, QStringLiteral("Y")};
    }
    [[nodiscard]] static CLVReportInfo reportWithArea(double value)
    {
        return {value, ReportValueKind::Area, QStringLiteral("Area")};
    }
    [[nodiscard]] static CLVReportInfo reportWithPerimeter(double value)
    {
        return {value, ReportValueKind::Perimeter, QStringLiteral("Perimeter")};
    }

    [[nodiscard]] static CLVReportInfo reportWithLength(double value)
    {
        return {value, ReportValueKind::Length, QStringLiteral("L")};
    }
    [[nodiscard]] static CLVReportInfo reportWithDeltaX(double value)
    {
        return {value, ReportValueKind::DeltaX, QStringLiteral("dX")};
    }
    [[nodiscard]] static CLVReportInfo reportWithDeltaY(double value)
    {
        return {value, ReportValueKind::DeltaY, QStringLiteral("dY")};
    }
    // Shown without units.
    [[nodiscard]] static CLVReportInfo reportWithSlope(double value)
    {
        return {value, ReportValueKind::Slope, QStringLiteral("m")};
    }
    [[nodiscard]] static CLVReportInfo reportWithContro1X(double value)
    {
        return {value, ReportValueKind::Control1X, QStringLiteral("c1X")};
    }
    [[nodiscard]] static CLVReportInfo reportWithContro1Y(double value)
    {
        return {value, ReportValueKind::Control1Y, QStringLiteral("c1Y")};
    }
    [[nodiscard]] static CLVReportInfo reportWithControl2X(double value)
    {
        return {value, ReportValueKind::Control2X, QStringLiteral("c2X")};
    }
    [[nodiscard]] static CLVReportInfo reportWithControl2Y(double value)
    {
        return {value, ReportValueKind::Control2Y, QStringLiteral("c2Y")};
    }
    [[nodiscard]] static CLVReportInfo reportWithRadius(double value)
    {
        return {value, ReportValueKind::Radius, QStringLiteral("R")};
    }
    [[nodiscard]] static CLVReportInfo reportWithMinorRadius(double value)
    {
        return {value, ReportValueKind::MinorRadius, QStringLiteral("r")};
    }
    [[nodiscard]] static CLVReportInfo reportWithDiameter(double value)
    {
        return {value, ReportValueKind::Diameter, QStringLiteral("D")};
    }
    [[nodiscard]] static CLVReportInfo reportWithMinorDiameter(double value)
    {
        return {value, ReportValueKind::MinorDiameter, QStringLiteral("d")};
    }

    [[nodiscard]] double value() const { return value_; }
    [[nodiscard]] ReportValueKind kind() const { return kind_; }
    [[nodiscard]] const QString &prefix() const { return prefix_; }

    // --- the record the measurement-text formatter writes (model/dimensions/CLVDimension.h) ---
    // A length of no value, without prefix or suffix, measured along no axis.
    [[nodiscard]] static CLVReportInfo reportWithDimensionReport(std::int32_t report, double value)
    {
        CLVReportInfo info(value, ReportValueKind::Length, QString());
        info.dimensionReport_ = report;
        return info;
    }
    // The report kind (kReportLength to kReportRadians) the formatter writes the value as.
    [[nodiscard]] std::int32_t dimensionReport() const { return dimensionReport_; }
    void setDimensionReport(std::int32_t report) { dimensionReport_ = report; }
    void setReportValue(double value) { value_ = value; }
    // 882 a length, 883 an x position, 884 a y position.
    [[nodiscard]] std::int32_t reportAxis() const { return reportAxis_; }
    void setReportAxis(std::int32_t axis) { reportAxis_ = axis; }
    [[nodiscard]] const QString &suffix() const { return suffix_; }
    void setSuffix(QString suffix) { suffix_ = std::move(suffix); }
    // Slopes are ratios: they are written without unit text.
    [[nodiscard]] bool hasUnits() const { return dimensionReport_ != kReportSlope && kind_ != ReportValueKind::Slope; }

private:
    CLVReportInfo(double value, ReportValueKind kind, QString prefix)
        : value_(value), kind_(kind), prefix_(std::move(prefix))
    {
    }

    double value_;
    ReportValueKind kind_;
    QString prefix_;
    QString suffix_;
    std::int32_t dimensionReport_ = kReportLength;
    std::int32_t reportAxis_ = kReportAxisLength;
};

} // namespace velloran
