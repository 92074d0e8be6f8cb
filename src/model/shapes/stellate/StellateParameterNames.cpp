/*
 * Supplies the names, row tables and stored-number reading that the radial kinds' parameters rest
 * on. Each name function hands back a reference to one string, so a table row can hold the
 * function itself and no text is looked up until a row is shown. The table helpers work on copies:
 * they join or blank rows without touching the table they were given. Reading a number either
 * yields a finite value or nothing, which leaves the caller's field alone.
 */
#include "model/shapes/stellate/StellateParameterNames.h"

#include "foundation/GeometryDictionaries.h"
#include "foundation/LocalizedStrings.h"

#include <cmath>

namespace velloran {

// The function-local static is initialised once, even with several threads, and lives until the
// program ends, so the returned reference stays good. The text must be a literal because
// QStringLiteral takes nothing else.
#define VELLORAN_STELLATE_NAME(function, text)                                  \
    const QString &function()                                                    \
    {                                                                            \
        static const QString name = clvLocalizedString(QStringLiteral(text));    \
        return name;                                                             \
    }

VELLORAN_STELLATE_NAME(stellateAngle1Name, "Angle 1")
VELLORAN_STELLATE_NAME(stellateAngle2Name, "Angle 2")
VELLORAN_STELLATE_NAME(stellateAngle3Name, "Angle 3")
VELLORAN_STELLATE_NAME(stellateAngle4Name, "Angle 4")
VELLORAN_STELLATE_NAME(stellateRadius1Name, "Radius 1")
VELLORAN_STELLATE_NAME(stellateRadius2Name, "Radius 2")
VELLORAN_STELLATE_NAME(stellateRadius3Name, "Radius 3")
VELLORAN_STELLATE_NAME(stellateRadius4Name, "Radius 4")
VELLORAN_STELLATE_NAME(stellateRiseName, "Rise")
VELLORAN_STELLATE_NAME(stellateFallName, "Fall")
VELLORAN_STELLATE_NAME(stellateRectWidthName, "Rect Width")
VELLORAN_STELLATE_NAME(stellateRectCornerName, "Rect Corner")
VELLORAN_STELLATE_NAME(stellateFocusAngleName, "Focus Angle")
VELLORAN_STELLATE_NAME(stellateFocusRadiusName, "Focus Radius")

#undef VELLORAN_STELLATE_NAME

const QString &stellateStaggerName()
{
    static const QString name = QStringLiteral("Stagger");
    return name;
}

std::vector<StellateParameter> stellateParametersAfter(std::span<const StellateParameter> inherited,
                                                     std::initializer_list<StellateParameter> own)
{
    std::vector<StellateParameter> rows(inherited.begin(), inherited.end());
    // A kind's own rows come after the inherited ones, so the inherited order is kept at the front
    // of the table.
    rows.insert(rows.end(), own.begin(), own.end());
    return rows;
}

std::vector<StellateParameter> stellateParametersUnshown(std::span<const StellateParameter> rows)
{
    std::vector<StellateParameter> unshown(rows.begin(), rows.end());
    // Just the name is cleared; key, accessors and scale stay, so the row can still be stored and
    // read.
    for (StellateParameter &row : unshown)
        row.name = nullptr;
    return unshown;
}

std::optional<double> stellateStoredNumber(const PlistDictionary &propertyList, const char *key)
{
    const PlistValue &value = propertyList.value(QString::fromLatin1(key));
    if (value.isNone())
        return std::nullopt;
    double number = 0;
    if (value.isString()) {
        bool ok = false;
        // Text must be a number from end to end once trimmed: " 12.5 " gives 12.5, while "12.5pt"
        // fails and yields none.
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        number = plistDoubleValue(value);
    }
    // Qt parses "inf" and "nan" as numbers without an error, so the finite test has to come after
    // the parsing.
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

} // namespace velloran
