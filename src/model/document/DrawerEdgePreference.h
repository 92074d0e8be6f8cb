// Where a drawing window opens its layers and details drawers: 9332 "Auto" (the side with more
// room, the factory choice), 9333 "Left", 9334 "Right". Stored by the unlocalised names.
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

namespace velloran {

inline constexpr std::int32_t kDrawerEdgeAuto = 9332;
inline constexpr std::int32_t kDrawerEdgeLeft = 9333;
inline constexpr std::int32_t kDrawerEdgeRight = 9334;

// The name of an edge code, localised when asked; "Auto" for any other code.
[[nodiscard]] QString nameWithDrawerEdgePreference(std::int32_t edge, bool localize);
// "Left" and "Right" (localised names when asked) give their codes; any other text "Auto".
[[nodiscard]] std::int32_t drawerEdgePreferenceWithName(QStringView name, bool localize);

} // namespace velloran
