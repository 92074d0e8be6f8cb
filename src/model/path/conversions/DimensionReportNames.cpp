// The names of the report kinds, as the dimension graphics and the details drawer list them.
#include "model/graphic/MeasurementReport.h"

#include "platform/Bundle.h"

#include <array>

namespace velloran {

namespace {

constexpr std::array<const char *, 18> kDimensionReportKindNames = {
    "Auto", "Free", "Length", "Bounds", "Position", "Bezier", "Radius", "Delta X", "Delta Y",
    "Delta X-Y", "Slope", "Diameter", "Center", "(x,y)", "Area", "Perimeter", "Degrees", "Radians",
};

} // namespace

QString dimensionReportName(std::int32_t kind, bool localize)
{
    if (kind < kReportAuto || kind > kReportRadians)
        return {};
    const QString name = QString::fromLatin1(kDimensionReportKindNames[static_cast<std::size_t>(kind - kReportAuto)]);
    return localize ? Bundle::main().localizedString(name) : name;
}

} // namespace velloran
