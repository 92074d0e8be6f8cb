// Document-wide operations that every layer passes on to its graphics, in the document's
// layer order.
#pragma once

#include <memory>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVFontConversionRecord;

// Free-transform groups of one element become that element (after a DXF drawing is placed).
void documentCleanSingleElementFreeTransforms(CLVDocument &document);
// The font-conversion information of the graphics that have any, each distinct one once.
void documentLoadFontConversionInfo(const CLVDocument &document,
                                    std::vector<std::shared_ptr<const CLVFontConversionRecord>> &records);
// Every text graphic fits its box to its text.
void documentFitTextBox(CLVDocument &document);
// Joins image tiles in every layer.
void documentImageTilingCheck(CLVDocument &document);

} // namespace velloran
