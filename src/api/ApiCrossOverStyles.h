// The crossover styles as the automation interface names them: 13 rows in a fixed order, each a
// wire name, its group and family, the style code written for it, further names accepted for it
// and the codes that read back as it (the jumper, code 1, reads back as "Hop (Round)"). Also the
// catalogue clients choose from, with the position and direction names.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <optional>

namespace velloran {

// The code for a wire name or one of its aliases, in any case; none for an unknown name.
[[nodiscard]] std::optional<int> apiCrossOverStyleForName(const QString &name);
// The wire name of the first row that reads the code back; none when no row does.
[[nodiscard]] std::optional<QString> apiCrossOverNameForStyle(int code);
// {"crossoverStyles": [{"name", "group", "family", "aliases"}...], "positions", "directions"}.
[[nodiscard]] PlistDictionary apiCrossOverCatalog();

} // namespace velloran
