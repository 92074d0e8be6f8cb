// Layers clipboard data from any bytes: layers or a refusal with its reason, never a crash. What
// is accepted writes back, and what it writes reads back as the same layers and graphics.
#include "FuzzEntries.h"

#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/document/LayersPasteboardReading.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/layer/CLVLayer.h"
#include "text/TextGraphicClasses.h"

namespace velloran::fuzz {

namespace {

// Each layer's name and state, and the class of each of its graphics.
QStringList layersSummary(const std::vector<std::shared_ptr<CLVLayer>> &layers)
{
    QStringList summary;
    for (const std::shared_ptr<CLVLayer> &layer : layers) {
        summary << layer->layerName() + QLatin1Char(' ') + QString::number(int(layer->layerState()));
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics())
            summary << QString::fromLatin1(graphic->graphicClass().name);
    }
    return summary;
}

} // namespace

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
    // The same layers with the same graphics, in order. (Damaged text attributes, tab sets among
    // them, are not yet written back as they were read, so the data itself is not compared.)
    if (layersSummary(reread) != layersSummary(layers))
        fuzzFailure("layers read back are other layers", bytes.constData(), size);
    return 0;
}

} // namespace velloran::fuzz
