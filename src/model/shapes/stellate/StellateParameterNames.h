// The radial shapes' own parameters, as one table a kind: the name the details drawer shows beside
// each, the key it is stored under, and the field it reads and sets. The stellate base answers the
// drawer's questions and writes and reads the keys from a kind's table, so a kind only lists its
// rows. The names are made once, localised, the first time they are asked for; "Stagger" is a term
// of the trade and stays as it is.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace velloran {

class CLVStellate;

// One row of a kind's table. A row without a name is stored but not shown (the free stars' stagger,
// which only the stagger stars show); one without a key is shown but stored elsewhere (the start
// angle, a base key in degrees) or by another row.
struct StellateParameter {
    const QString &(*name)() = nullptr;
    const char *key = nullptr;
    double (*value)(const CLVStellate &) = nullptr;
    void (*setValue)(CLVStellate &, double) = nullptr;
    // The drawer shows the stored value times this ("Rect Corner" ten times its fraction).
    double shownScale = 1;
};

// The row of a double field of a kind, read and set as stored. Named inside the kind, so that
// its private fields may be named.
template <class Shape, double Shape::*Field>
[[nodiscard]] StellateParameter stellateField(const QString &(*name)(), const char *key, double shownScale = 1)
{
    return {name, key, [](const CLVStellate &shape) { return static_cast<const Shape &>(shape).*Field; },
            [](CLVStellate &shape, double value) { static_cast<Shape &>(shape).*Field = value; }, shownScale};
}

// A kind's table: its superclass's rows, then its own.
[[nodiscard]] std::vector<StellateParameter> stellateParametersAfter(std::span<const StellateParameter> inherited,
                                                                     std::initializer_list<StellateParameter> own);
// The same rows, none of them shown (a kind that stores all its ancestors' values but lists
// only its own names).
[[nodiscard]] std::vector<StellateParameter> stellateParametersUnshown(std::span<const StellateParameter> rows);

[[nodiscard]] const QString &stellateAngle1Name();
[[nodiscard]] const QString &stellateAngle2Name();
[[nodiscard]] const QString &stellateAngle3Name();
[[nodiscard]] const QString &stellateAngle4Name();
[[nodiscard]] const QString &stellateRadius1Name();
[[nodiscard]] const QString &stellateRadius2Name();
[[nodiscard]] const QString &stellateRadius3Name();
[[nodiscard]] const QString &stellateRadius4Name();
[[nodiscard]] const QString &stellateRiseName();
[[nodiscard]] const QString &stellateFallName();
[[nodiscard]] const QString &stellateRectWidthName();
[[nodiscard]] const QString &stellateRectCornerName();
[[nodiscard]] const QString &stellateFocusAngleName();
[[nodiscard]] const QString &stellateFocusRadiusName();
[[nodiscard]] const QString &stellateStaggerName();

// A stored fraction or angle of the radial shapes' own keys: a number, or text that is wholly a
// number; none when missing, not a number or not finite, so that the field keeps its value.
[[nodiscard]] std::optional<double> stellateStoredNumber(const PlistDictionary &propertyList, const char *key);

} // namespace velloran
