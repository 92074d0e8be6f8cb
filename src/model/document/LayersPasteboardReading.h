// Reading the layers clipboard data (layersPasteboardData, model/layer/CLVLayer.h) back for a
// drawing.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVError;
class CLVLayer;

// The layers held by layers clipboard data, read for the document (not yet in it) within the
// budget of pasted data of its size (DrawingReadBudget.h). Data above kLayersPasteboardDataLimit
// is refused before it is parsed. Data that is no property list, no dictionary or asks to build
// too much gives none and sets *error to "The layers on the clipboard cannot be read" with the
// reason; data that holds an empty list gives none and no error.
inline constexpr std::uint64_t kLayersPasteboardDataLimit = std::uint64_t{512} << 20;
[[nodiscard]] std::vector<std::shared_ptr<CLVLayer>> layersFromPasteboardData(CLVDocument &document, const QByteArray &data,
                                                                              CLVError *error);

} // namespace velloran
