/*
 * Builds the records that describe one measured number each: the value, its kind, a code for the
 * sort of quantity, an axis code, and the text to show before and sometimes after it. The
 * factories store the value as given and differ only in codes and text. Several kinds share the
 * same codes, so the kind is what tells them apart. Prefixes are made when the record is built, so
 * a later change of language does not alter an existing record.
 */
#include "model/graphic/MeasurementReport.h"

#include "foundation/LocalizedStrings.h"
#include "platform/BezierPath.h"

#include <cmath>

namespace velloran {
namespace {

// The plain prefix, or the key's translation and a colon while localisation is on.
QString reportKeyedPrefix(const char *plain, const char *key)
{
    // The plain text brings its own colon and space, while the key has none and gets them after
    // translation. A new caller must keep to this, or the separator is doubled or lost.
    if (!localizationEnabled())
        return QString::fromLatin1(plain);
    return clvLocalizedString(QString::fromLatin1(key)) + QStringLiteral(": ");
}

// A word passed through the translation, then a colon and a space.
QString reportWordPrefix(const char *word)
{
    // There is no separate plain form here: the word itself is the lookup key, and
    // localizationEnabled is not consulted at this point.
    return clvLocalizedString(QString::fromLatin1(word)) + QStringLiteral(": ");
}

// The last point of an element is where it ends; in a curve the control points come before it. The
// origin is answered for an element without points, as back() on an empty span is undefined.
Point reportElementEnd(const BezierPath &path, Index index)
{
    const std::span<const Point> points = path.elementPoints(index);
    return points.empty() ? Point{} : points.back();
}

} // namespace

// The initialisers are matched by position, so the order of value, kind, quantity code, axis code
// and texts must follow the struct's declaration. This kind has no prefix.
CLVReportInfo CLVReportInfo::reportWithValue(double value)
{
    return {value, ReportValueKind::Value, kReportPosition, kReportAxisLength, QString()};
}

CLVReportInfo CLVReportInfo::reportWithAngleDegrees(double value)
{
    return {value, ReportValueKind::AngleDegrees, kReportDegrees, kReportAxisLength, QString()};
}

// No conversion takes place: the radian code tells readers of the record how to take the number,
// just as the degree code does above.
CLVReportInfo CLVReportInfo::reportWithAngleRadians(double value)
{
    return {value, ReportValueKind::AngleRadians, kReportRadians, kReportAxisLength, QString()};
}

CLVReportInfo CLVReportInfo::reportWithContro1X(double value)
{
    return {value, ReportValueKind::Control1X, kReportPosition, kReportAxisX, reportKeyedPrefix("c1X: ", "c1X_control_1_X")};
}

CLVReportInfo CLVReportInfo::reportWithContro1Y(double value)
{
    return {value, ReportValueKind::Control1Y, kReportPosition, kReportAxisY, reportKeyedPrefix("c1Y: ", "c1Y_control_1_Y")};
}

CLVReportInfo CLVReportInfo::reportWithControl2X(double value)
{
    return {value, ReportValueKind::Control2X, kReportPosition, kReportAxisX, reportKeyedPrefix("c2X: ", "c2X_control_2_X")};
}

CLVReportInfo CLVReportInfo::reportWithControl2Y(double value)
{
    return {value, ReportValueKind::Control2Y, kReportPosition, kReportAxisY, reportKeyedPrefix("c2Y: ", "c2Y_control_2_Y")};
}

CLVReportInfo CLVReportInfo::reportWithCenterX(double value)
{
    return {value, ReportValueKind::CenterX, kReportCenter, kReportAxisX, reportKeyedPrefix("cX: ", "cX_center_X")};
}

CLVReportInfo CLVReportInfo::reportWithCenterY(double value)
{
    return {value, ReportValueKind::CenterY, kReportCenter, kReportAxisY, reportKeyedPrefix("cY: ", "cY_center_Y")};
}

// The two halves of a coordinate pair are separate records: this one brings the opening bracket
// and the comma, reportWithPairY the closing bracket. They read as a pair only when shown in that
// order.
CLVReportInfo CLVReportInfo::reportWithPairX(double value)
{
    return {value, ReportValueKind::PairX, kReportCenter, kReportAxisX, QStringLiteral("("), QStringLiteral(",")};
}

CLVReportInfo CLVReportInfo::reportWithPairY(double value)
{
    return {value, ReportValueKind::PairY, kReportCenter, kReportAxisY, QString(), QStringLiteral(")")};
}

// The "d" is added outside the translation, so only the axis letter is looked up.
CLVReportInfo CLVReportInfo::reportWithDeltaX(double value)
{
    return {value, ReportValueKind::DeltaX, kReportDeltaX, kReportAxisLength,
            QStringLiteral("d") + reportWordPrefix("X")};
}

CLVReportInfo CLVReportInfo::reportWithDeltaY(double value)
{
    return {value, ReportValueKind::DeltaY, kReportDeltaY, kReportAxisLength,
            QStringLiteral("d") + reportWordPrefix("Y")};
}

CLVReportInfo CLVReportInfo::reportWithSlope(double value)
{
    return {value, ReportValueKind::Slope, kReportSlope, kReportAxisLength, QStringLiteral("m: ")};
}

// Only the letter is translated, the brackets and colon being fixed: an unchanged "x" gives "(x):
// ". The codes are those of reportWithXValue, with a kind of its own.
CLVReportInfo CLVReportInfo::reportWithXFree(double value)
{
    return {value, ReportValueKind::XFree, kReportPosition, kReportAxisX,
            QStringLiteral("(") + clvLocalizedString(QStringLiteral("x")) + QStringLiteral("): ")};
}

CLVReportInfo CLVReportInfo::reportWithYFree(double value)
{
    return {value, ReportValueKind::YFree, kReportPosition, kReportAxisY,
            QStringLiteral("(") + clvLocalizedString(QStringLiteral("y")) + QStringLiteral("): ")};
}

CLVReportInfo CLVReportInfo::reportWithArea(double value)
{
    return {value, ReportValueKind::Area, kReportArea, kReportAxisLength, reportWordPrefix("Area")};
}

CLVReportInfo CLVReportInfo::reportWithXValue(double value)
{
    return {value, ReportValueKind::XValue, kReportPosition, kReportAxisX, reportWordPrefix("X")};
}

CLVReportInfo CLVReportInfo::reportWithYValue(double value)
{
    return {value, ReportValueKind::YValue, kReportPosition, kReportAxisY, reportWordPrefix("Y")};
}

// Width and height use the length axis code, not the X and Y codes, which the position, control
// point, centre and pair kinds take.
CLVReportInfo CLVReportInfo::reportWithWidth(double value)
{
    return {value, ReportValueKind::Width, kReportLength, kReportAxisLength, reportWordPrefix("W")};
}

CLVReportInfo CLVReportInfo::reportWithHeight(double value)
{
    return {value, ReportValueKind::Height, kReportLength, kReportAxisLength, reportWordPrefix("H")};
}

// This key and the minor diameter's differ only in the case of the first letter, so that case must
// be kept. Their plain prefixes are the same, which leaves the kind as the only difference while
// localisation is off.
CLVReportInfo CLVReportInfo::reportWithDiameter(double value)
{
    return {value, ReportValueKind::Diameter, kReportDiameter, kReportAxisLength, reportKeyedPrefix("d: ", "D_iameter")};
}

CLVReportInfo CLVReportInfo::reportWithMinorDiameter(double value)
{
    return {value, ReportValueKind::MinorDiameter, kReportDiameter, kReportAxisLength,
            reportKeyedPrefix("d: ", "d_iameter")};
}

CLVReportInfo CLVReportInfo::reportWithRadius(double value)
{
    return {value, ReportValueKind::Radius, kReportRadius, kReportAxisLength, reportKeyedPrefix("R: ", "R_adius")};
}

// Unlike the diameters, the two radii also differ in their plain text: "R: " for the radius and
// "r: " here.
CLVReportInfo CLVReportInfo::reportWithMinorRadius(double value)
{
    return {value, ReportValueKind::MinorRadius, kReportRadius, kReportAxisLength, reportKeyedPrefix("r: ", "r_adius")};
}

CLVReportInfo CLVReportInfo::reportWithLength(double value)
{
    return {value, ReportValueKind::Length, kReportLength, kReportAxisLength, reportKeyedPrefix("L: ", "L_ength")};
}

// Takes the same length codes as reportWithLength; the kind and the prefix set it apart.
CLVReportInfo CLVReportInfo::reportWithPerimeter(double value)
{
    return {value, ReportValueKind::Perimeter, kReportLength, kReportAxisLength, reportKeyedPrefix("P: ", "P_erimeter")};
}

// Measures the straight distance between the end of the first element and the end of the last, not
// the way along the path: a path from (0, 0) through (3, 0) to (3, 4) reports 5, not 7. A null
// path, or one with fewer than two elements, gives a default record instead of a length of 0.
CLVReportInfo CLVReportInfo::reportLengthWithPath(const BezierPath *path)
{
    if (!path || path->elementCount() <= 1)
        return CLVReportInfo();
    const Point first = reportElementEnd(*path, 0);
    const Point last = reportElementEnd(*path, path->elementCount() - 1);
    return reportWithLength(std::hypot(last.x - first.x, last.y - first.y));
}

} // namespace velloran
