// The properties a new speech bubble starts from: the user's default bubble when the drawing's
// program keeps one (DocumentServices::txtBubbleDefaults, filled by the window program), else the
// factory bubble ("Enter Text" on yellow, a 2-point line with round caps and joins, the tip on the
// bottom edge 0.3 across, 25 degrees from the normal). Headless programs, and a bubble made
// outside a drawing, keep the factory one.
#pragma once

#include "platform/PropertyList.h"

namespace velloran {

struct DocumentServices;

[[nodiscard]] PlistDictionary factoryTxtBubblesProperties();
// The user's bubble of the services, else the factory one; class, identity and bounds left out.
[[nodiscard]] PlistDictionary defaultTxtBubbleProperties(const DocumentServices &services);

// Puts the bubble kinds into the registry of graphic classes.
void registerTextBubbleClasses();

} // namespace velloran
