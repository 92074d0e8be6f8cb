// Catalog colours (a colour list's name and a key of it) are resolved by a catalog that the
// programs install at start-up, the colour lists of the run; attributes know no list themselves. Readers of colour dictionaries
// and of archived colours both resolve through catalogColorNamed, so they agree.
#pragma once

#include "attributes/Color.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velloran {

// What catalog colours are looked up in: the colour of the key in the named list; none when there
// is no such list or key. Called from loading threads as well as the main thread.
class ColorCatalog {
public:
    virtual ~ColorCatalog() = default;
    [[nodiscard]] virtual std::optional<Color> catalogColor(const QString &catalogName, const QString &colorName) const = 0;
};

using ColorCatalogFunction = std::function<std::optional<Color>(const QString &catalogName, const QString &colorName)>;

// A catalog answered by a function: what the attributes' own tests and benchmarks look in.
class FunctionColorCatalog final : public ColorCatalog {
public:
    explicit FunctionColorCatalog(ColorCatalogFunction function) : function_(std::move(function)) {}
    [[nodiscard]] std::optional<Color> catalogColor(const QString &catalogName, const QString &colorName) const override
    {
        return function_ ? function_(catalogName, colorName) : std::nullopt;
    }

private:
    ColorCatalogFunction function_;
};

// A fact of the process, like the colour lists of the run it looks in: the programs install the
// run's colour lists (model/colorlists/ColorListsOfTheRun.h) before any document is read and keep
// them for the process's life; none uninstalls it (tests of the attributes alone, which have no
// colour lists). The catalog installed is shared with the lookups under way on other threads.
void setColorCatalog(std::shared_ptr<ColorCatalog> catalog);
[[nodiscard]] std::shared_ptr<ColorCatalog> installedColorCatalog();
[[nodiscard]] bool hasColorCatalog();
// The catalog colour of the names (Color::catalog of the list's colour); none without a lookup,
// for an empty name, or when the catalog has no such colour.
[[nodiscard]] std::optional<Color> catalogColorNamed(const QString &catalogName, const QString &colorName);

} // namespace velloran
