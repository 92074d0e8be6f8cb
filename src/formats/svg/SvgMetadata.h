// The "metadata" element every SVG file carries: a small RDF description of the file as a still
// image (format "image/svg+xml", an empty title). The "dc", "cc" and "rdf" namespaces are declared
// on the "svg" element by the document writer.
#pragma once

#include "foundation/CLVXMLElement.h"

#include <memory>

namespace velloran {

[[nodiscard]] std::shared_ptr<CLVXMLElement> svgMetadataElement();

} // namespace velloran
