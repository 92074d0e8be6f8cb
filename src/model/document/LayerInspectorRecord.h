// A layer as the graphic inspector and the layers drawer use it as a whole: its record in the
// inspector's tree, its thumbnail, the mapping of all its colours to another colour space as
// one undoable step, and the clean-up of single-element free transforms.
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class CLVLayer;

// "CLV_GName" (the translated "Paper" for the paper layer), "CLV_GTag" the UUID or "NA",
// "CLV_GType" "Layer", "GProperty_1" "Graphics: n", "GProperty_2" the state's name.
[[nodiscard]] PlistDictionary layerGProperties(const CLVLayer &layer);
// The same one at a time, but "GProperty_1" is "n graphics"; none for other keys.
[[nodiscard]] std::optional<QString> layerGPropertyForKey(const CLVLayer &layer, const QString &key);
// The front graphic first: index i is the graphic at count - 1 - i; none beyond the count.
[[nodiscard]] std::shared_ptr<CLVGraphic> layerGPropertyChildAtIndex(const CLVLayer &layer, Index index);
// Renaming from the inspector: nothing for the current name; otherwise the document's check
// (which explains a refusal in the window) decides. Answers whether the name was taken.
bool layerChangeName(CLVLayer &layer, const QString &name);

// The thumbnail into the current graphics context: the page background, then the layer's
// graphics fitted into 90 % of the rectangle. Without graphics (or without a document) the
// background alone.
void drawLayerGRecordInRect(CLVLayer &layer, const Rect &rect);

// Every colour of the layer's graphics (and the paper layer's page background and grids)
// converted to the space, as one undoable step "Map Layer Color Space".
void mapLayerToColorSpace(CLVLayer &layer, CLVSupportedColorSpace space);

// Free-transform groups of one element become that element; the layer's list is replaced only
// when something was replaced.
void cleanSingleElementFreeTransforms(CLVLayer &layer);

} // namespace velloran
