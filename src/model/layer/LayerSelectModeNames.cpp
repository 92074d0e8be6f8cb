/*
 * Translates between layer-select modes and their names through one table, whose order must follow
 * the enum's values because both directions compute one from the other.
 */
#include "model/layer/LayerSelectModeNames.h"

#include "foundation/LocalizedStrings.h"

#include <array>

namespace velloran {

namespace {

// Index i names mode i + 1.
constexpr std::array<const char *, 13> kLayerSelectModeNames = {
    "Active Only",    "Show Others",      "Show All",       "Select Others",    "Select All",
    "Show Above",     "Select Above",     "Show Below",     "Select Below",     "Show All Above",
    "Select All Above", "Show All Below", "Select All Below",
};

QString layerSelectModeNameAt(std::size_t index, bool localize)
{
    const QString name = QString::fromLatin1(kLayerSelectModeNames[index]);
    return localize ? clvLocalizedString(name) : name;
}

} // namespace

QString layerSelectModeName(LayerSelectMode mode, bool localize)
{
    // A cast can put any 32-bit value in the enum, so the range is checked before indexing: 13
    // reads index 12, the last name, while 0 and 14 give an empty string.
    const auto code = std::int32_t(mode);
    if (code < 1 || code > std::int32_t(kLayerSelectModeNames.size()))
        return {};
    return layerSelectModeNameAt(std::size_t(code - 1), localize);
}

// Matches the whole name, case included.
LayerSelectMode layerSelectModeFromName(const QString &name, bool localize)
{
    for (std::size_t i = 0; i < kLayerSelectModeNames.size(); ++i) {
        if (layerSelectModeNameAt(i, localize) == name)
            return LayerSelectMode(std::int32_t(i + 1));
    }
    return LayerSelectMode::Unrecognised;
}

} // namespace velloran
