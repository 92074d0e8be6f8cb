// The rules a layer name must pass, each with the reason the user is shown when it fails.
#pragma once

#include <QString>

#include <optional>
#include <span>

namespace velloran {

// The reason, localised, that the first failing rule gives; none when the name may be taken:
// not empty, not starting with white space, no illegal character (unassigned, non-character or
// lone surrogate), no "--" (which numbers copies of layers), no control or format character,
// none of the existing names, not "Guides" or "Paper" as written or translated.
[[nodiscard]] std::optional<QString> layerNameRefusal(const QString &name, std::span<const QString> existingNames);

// The informative text of the "Invalid Layer Name" alert.
[[nodiscard]] QString invalidLayerNameText(const QString &name, const QString &reason);

inline constexpr char kInvalidLayerNameTitle[] = "Invalid Layer Name";

} // namespace velloran
