// The names the details drawer shows beside the radial shapes' own parameters. Each is made once,
// localised, the first time it is asked for; "Stagger" is a term of the trade and stays as it is.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <optional>

namespace velloran {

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
