// Replacing the whole text of a text kind that the program writes (a stamp, a version string):
// the new text takes the attributes of the old first character, or the area's base attributes
// when it had none.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"

#include <QString>

namespace velloran {

class CLVTextArea;

[[nodiscard]] AttributedText textKeepingFirstAttributes(const CLVTextArea &area, const QString &text);

} // namespace velloran
