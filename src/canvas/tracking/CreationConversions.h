// The class a new path graphic becomes once drawn, by its exact class and the number of elements
// of its path (counted as the path value counts them: a curve is one element).
#pragma once

#include "platform/Types.h"

#include <QStringView>

#include <optional>

namespace velloran {

// The stored name of the class to become; none to keep the class.
[[nodiscard]] std::optional<QStringView> creationConversionClassName(QStringView className, Index elementCount);

} // namespace velloran
