// Measurement reports: the values a graphic reports to dimensions and the details drawer, each
// a report-information object with the value in document points, the prefix it is shown with
// and what it measures. Report kinds name the groups of values a graphic can be asked for.
#pragma once

#include <QString>

#include <cstdint>
#include <utility>

namespace velloran {

// The report kind that lets the graphic choose what it reports.
inline constexpr std::int32_t kReportAuto = 538;
// Report kinds that every graphic supports.
inline constexpr std::int32_t kReportPositionAndSize = 541;
inline constexpr std::int32_t kReportCenter = 550;
inline constexpr std::int32_t kReportPair = 551;
inline constexpr std::int32_t kReportArea = 552;
inline constexpr std::int32_t kReportPerimeter = 553;
// The radius of a rounded corner, reported by shapes that have one.
inline constexpr std::int32_t kReportRadius = 544;
// The vertex and its two arms of a path of curves.
inline constexpr std::int32_t kReportBezier = 543;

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
    Radius,
    Length,
    Slope,
    DeltaX,
    DeltaY,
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

    [[nodiscard]] static CLVReportInfo reportWithRadius(double value)
    {
        return {value, ReportValueKind::Radius, QStringLiteral("R")};
    }

    [[nodiscard]] static CLVReportInfo reportWithLength(double value)
    {
        return {value, ReportValueKind::Length, QStringLiteral("L")};
    }
    // A slope is shown without units.
    [[nodiscard]] static CLVReportInfo reportWithSlope(double value)
    {
        return {value, ReportValueKind::Slope, QStringLiteral("m")};
    }
    [[nodiscard]] static CLVReportInfo reportWithDeltaX(double value)
    {
        return {value, ReportValueKind::DeltaX, QStringLiteral("dX")};
    }
    [[nodiscard]] static CLVReportInfo reportWithDeltaY(double value)
    {
        return {value, ReportValueKind::DeltaY, QStringLiteral("dY")};
    }

    [[nodiscard]] double value() const { return value_; }
    [[nodiscard]] ReportValueKind kind() const { return kind_; }
    [[nodiscard]] const QString &prefix() const { return prefix_; }

private:
    CLVReportInfo(double value, ReportValueKind kind, QString prefix)
        : value_(value), kind_(kind), prefix_(std::move(prefix))
    {
    }

    double value_;
    ReportValueKind kind_;
    QString prefix_;
};

} // namespace velloran
