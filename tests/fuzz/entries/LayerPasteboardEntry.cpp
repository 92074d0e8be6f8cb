// Layers clipboard data from any bytes: layers or a refusal with its reason, never a crash. What
// is accepted writes back, and what it writes reads back to the same data.
#include "FuzzEntries.h"

#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "text/TextGraphicClasses.h"

namespace velloran::fuzz {

int fuzzLayerPasteboard(const std::uint8_t *data, std::size_t size)
{
    static const bool textClasses = (registerTextGraphicClasses(), true);
    (void)textClasses;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    CLVDocument document;
    CLVError error;
    const std::vector<std::shared_ptr<CLVLayer>> layers = layersFromPasteboardData(document, bytes, &error);
    if (layers.empty())
        return 0;
    if (!error.isNull())
        fuzzFailure("layers read with an error", bytes.constData(), size);
    const QByteArray written = layersPasteboardData(layers);
    CLVError again;
    const std::vector<std::shared_ptr<CLVLayer>> reread = layersFromPasteboardData(document, written, &again);
    if (!again.isNull() || reread.size() != layers.size())
        fuzzFailure("accepted layers do not read back from what they write", bytes.constData(), size);
    if (plistFromData(layersPasteboardData(reread)) != plistFromData(written))
        fuzzFailure("layers read back write other data", bytes.constData(), size);
    return 0;
}

} // namespace velloran::fuzz
