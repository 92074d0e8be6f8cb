// The environment every test executable runs in: a home and XDG folders of its own, so that no
// test reads or writes the user's settings; the resources and fixture folders; and the offscreen
// platform unless VELLORAN_TEST_QPA names another (the X11 runs of the canvas tests under Xvfb).
#pragma once

#include <QTemporaryDir>

namespace velloran::test {

// Sets the variables up; the folders live as long as xdgRoot. False when no folder could be made.
[[nodiscard]] bool prepareTestEnvironment(QTemporaryDir &xdgRoot);

} // namespace velloran::test
