// The program's version and the build identifier, both fixed when the build was configured
// (the generated file of cmake/BuildInfo.cpp.in). The identifier is the commit of the checkout
// it was built from, empty for a build from a tree that was no git checkout.
#pragma once

#include <QString>

namespace velloran {

[[nodiscard]] QString buildVersionString();
[[nodiscard]] QString buildIdentifierString();

} // namespace velloran
