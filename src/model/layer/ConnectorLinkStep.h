// The lookups of one link step: after a drawing is read (or graphics are restored) every
// connector end finds the graphic its stored tag string names, first in its own layer and then
// anywhere in the drawing. A drawing of ten thousand connectors would read its layer once per
// end; the step reads each layer once, and the whole drawing once at most, into indexes by tag
// string that it keeps while it runs.
#pragma once

#include "model/graphic/CLVGraphic.h"

#include <QString>

#include <optional>
#include <unordered_map>

namespace velloran {

class CLVDocument;
class CLVLayer;

// The graphics of a list and their groups' members, by tag string; where two share one, the
// first in painting order.
class GraphicTagStringIndex {
public:
    explicit GraphicTagStringIndex(const CLVGraphic::GraphicList &graphics);
    [[nodiscard]] CLVGraphic *graphicWithTagString(QStringView tagString) const;

private:
    std::unordered_map<QString, CLVGraphic *> byTagString_;
};

class ConnectorLinkStep {
public:
    explicit ConnectorLinkStep(const CLVDocument *document) : document_(document) {}

    // The graphic with the tag string in the layer, else in the layers of the document; none for
    // an empty tag string or a tag nobody holds.
    [[nodiscard]] CLVGraphic *graphicWithTagString(const CLVLayer &layer, QStringView tagString);

private:
    const CLVDocument *document_ = nullptr;
    const CLVLayer *indexedLayer_ = nullptr;
    std::optional<GraphicTagStringIndex> layerIndex_;
    std::optional<GraphicTagStringIndex> documentIndex_;
};

} // namespace velloran
