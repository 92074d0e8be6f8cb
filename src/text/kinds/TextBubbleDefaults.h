// The properties a new speech bubble starts from: the user's default bubble when the application
// keeps one, else the factory bubble ("Enter Text" on yellow, a 2-point line with round caps and
// joins, the tip on the bottom edge 0.3 across, 25 degrees from the normal). The application
// installs the source of the user's bubble (src/app/ProgramServices.cpp); headless programs keep
// the factory one.
#pragma once

#include "platform/PropertyList.h"

#include <functional>
#include <optional>

namespace velloran {

[[nodiscard]] PlistDictionary factoryTxtBubblesProperties();
// The user's bubble, else the factory one; class, identity and bounds left out.
[[nodiscard]] PlistDictionary defaultTxtBubbleProperties();
// Where the user's bubble comes from; none restores the factory bubble.
void setTxtBubbleDefaultsSource(std::function<std::optional<PlistDictionary>()> source);

// Puts the bubble kinds into the registry of graphic classes.
void registerTextBubbleClasses();

} // namespace velloran
