// Whether an X display answers: Qt's X platform aborts the whole process when it cannot connect,
// so the program tries the display itself before it makes its application object.
#pragma once

#include <QString>

namespace velloran {

// Connects to the display (with its authorisation, as Qt would) and disconnects at once.
[[nodiscard]] bool x11DisplayAnswers(const QString &display);

} // namespace velloran
