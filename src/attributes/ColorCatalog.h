// Catalog colours (a colour list's name and a key of it) are resolved by a lookup that the colour
// lists install at start-up; attributes know no list themselves. Readers of colour dictionaries
// and of archived colours both resolve through catalogColorNamed, so they agree.
#pragma once

#include "attributes/Color.h"

#include <QString>

#include <functional>
#include <optional>

namespace velloran {

// The colour of the key in the named list; none when there is no such list or key. Called from
// loading threads as well as the main thread.
using ColorCatalogFunction = std::function<std::optional<Color>(const QString &catalogName, const QString &colorName)>;

// A fact of the process, like the registry of the colour lists it looks in: installed once by
// the programs' shared set-up before any document is read (installColorListCatalog,
// model/colorlists) and kept for the process's life; an empty function uninstalls it (tests of
// the attributes alone, which have no colour lists).
void setColorCatalogFunction(ColorCatalogFunction function);
[[nodiscard]] bool hasColorCatalogFunction();
// The catalog colour of the names (Color::catalog of the list's colour); none without a lookup,
// for an empty name, or when the catalog has no such colour.
[[nodiscard]] std::optional<Color> catalogColorNamed(const QString &catalogName, const QString &colorName);

} // namespace velloran
