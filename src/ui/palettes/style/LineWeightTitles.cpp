/*
 * Chooses a ready-made list of line-weight titles by unit. Inches and millimetres have lists of
 * their own, and other units share the one for points.
 */
#include "ui/palettes/style/LineWeightTitles.h"

#include "foundation/CLVUnits.h"

namespace velloran {

// The lists are built on the first call and live until the program ends, so the returned reference
// may be kept. Millimetres have twelve titles and the other two lists eleven, so an item's index
// does not carry over from one unit to another; use its text.
const QStringList &lineWeightMenuTitles(const CLVUnits &units)
{
    static const QStringList inches{QStringLiteral(".005"), QStringLiteral(".010"), QStringLiteral(".015"),
                                    QStringLiteral(".020"), QStringLiteral(".025"), QStringLiteral(".050"),
                                    QStringLiteral(".075"), QStringLiteral(".100"), QStringLiteral(".125"),
                                    QStringLiteral(".140"), QStringLiteral(".200")};
    static const QStringList millimetres{QStringLiteral("0.10"), QStringLiteral("0.20"), QStringLiteral("0.35"),
                                         QStringLiteral("0.50"), QStringLiteral("0.75"), QStringLiteral("1.00"),
                                         QStringLiteral("1.25"), QStringLiteral("1.50"), QStringLiteral("1.75"),
                                         QStringLiteral("2.00"), QStringLiteral("3.00"), QStringLiteral("5.00")};
    static const QStringList points{QStringLiteral("0.25"), QStringLiteral("0.50"), QStringLiteral("1.0"),
                                    QStringLiteral("1.25"), QStringLiteral("1.50"), QStringLiteral("2.0"),
                                    QStringLiteral("3.0"),  QStringLiteral("4.0"),  QStringLiteral("5.0"),
                                    QStringLiteral("7.5"),  QStringLiteral("10.0")};
    if (units.units() == kUnitsInches)
        return inches;
    if (units.units() == kUnitsMillimeters)
        return millimetres;
    // For other units the numbers are still points and are not converted.
    return points;
}

} // namespace velloran
