// The names of the report kinds, as the dimension graphics and the details drawer list them.
#include "model/graphic/MeasurementReport.h"

#include "platform/Bundle.h"

#include <array>

namespace velloran {

namespace {

// Indexed by kind minus kReportAuto, so the entries must stay in the numeric order of the kinds,
// not in the menus' order below.
constexpr std::array<const char *, 18> kDimensionReportKindNames = {
    "Auto", "Free", "Length", "Bounds", "Position", "Bezier", "Radius", "Delta X", "Delta Y",
    "Delta X-Y", "Slope", "Diameter", "Center", "(x,y)", "Area", "Perimeter", "Degrees", "Radians",
};

// The menus' order of the kinds.
constexpr std::array<std::int32_t, 18> kDimensionReportMenuOrder = {
    kReportAuto,    kReportFree,    kReportPosition, kReportRadius,   kReportLength,    kReportPositionAndSize,
    kReportBezier,  kReportDeltaX,  kReportDeltaY,   kReportDeltaXY,  kReportSlope,     kReportDiameter,
    kReportCenter,  kReportPair,    kReportPerimeter, kReportArea,    kReportDegrees,   kReportRadians,
};

} // namespace

// The list is built and localized once, at the first call, and the returned reference stays valid
// afterwards. Its positions follow the menu order, so a row must be mapped through
// kDimensionReportMenuOrder to get its kind.
const QStringList &dimensionReportNameStrings()
{
    static const QStringList names = [] {
        QStringList list;
        for (const std::int32_t kind : kDimensionReportMenuOrder)
            list.append(dimensionReportName(kind, true));
        return list;
    }();
    return names;
}

QString dimensionReportName(std::int32_t kind, bool localize)
{
    // This check keeps the array index below within 0 to 17; a kind outside the range gets an
    // empty name.
    if (kind < kReportAuto || kind > kReportRadians)
        return {};
    const QString name = QString::fromLatin1(kDimensionReportKindNames[static_cast<std::size_t>(kind - kReportAuto)]);
    return localize ? Bundle::main().localizedString(name) : name;
}

} // namespace velloran
