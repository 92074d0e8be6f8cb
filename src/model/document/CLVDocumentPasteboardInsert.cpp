// Graphics of another drawing dropped or pasted into this one, and BMP pictures placed as images.
#include "model/document/CLVDocument.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "model/document/InsertFileSheet.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/layer/CLVLayer.h"

#include <cmath>

namespace velloran {

namespace {

// One reader serves all documents. It is created empty on first use, and until setBMPImageReader
// fills it no BMP picture can be placed.
CLVDocument::BMPImageReader &installedBMPImageReader()
{
    static CLVDocument::BMPImageReader reader;
    return reader;
}

// The "CanvasMargin" of the drawing's "CLVPagesSpec"; none when either is missing.
std::optional<double> insertedCanvasMargin(const PlistDictionary &dictionary)
{
    const PlistValue &pages = dictionary.value(QString::fromLatin1(kPagesSpecDocumentKey));
    if (!pages.isDictionary())
        return std::nullopt;
    const PlistValue &margin = pages.toDictionary().value(QStringLiteral("CanvasMargin"));
    // The margin may be stored as text or as a number; a value of another type counts as missing.
    if (margin.isString())
        return doubleValueOfText(margin.toString());
    if (margin.type() == PlistValue::Type::Real || margin.type() == PlistValue::Type::Integer)
        return margin.toReal();
    return std::nullopt;
}

} // namespace

InsertFileAlert insertFileAlert()
{
    const auto text = [](const char *key) { return clvLocalizedString(QString::fromUtf8(key)); };
    return {text(kInsertFileMessage), text(kInsertFileInformative),
            {text("Additional Layers"), text("Active Layer"), text("Cancel")}};
}

void CLVDocument::loadFileGraphicsWithDict(const PlistDictionary &dictionary)
{
    CLVError error;
    const LayerList layers = layersFromDocumentDictionary(dictionary, &error);
    if (layers.empty())
        return;
    const std::optional<double> theirs = insertedCanvasMargin(dictionary);
    // The difference keeps graphics at the same distance from the page corner: with a margin of 50
    // here and 20 there, they move by 30 on both axes. Without a stored margin nothing moves.
    double delta = theirs ? pagesSpec_.canvasMargin() - *theirs : 0;
    // A margin read from text need not be finite, and moving by such a value would ruin the
    // position of each graphic.
    if (!std::isfinite(delta))
        delta = 0;
    loadFileGraphicsWithLayers(layers, delta);
}

// A single layer goes straight into the active one; the user is asked only when there are several.
void CLVDocument::loadFileGraphicsWithLayers(const LayerList &layers, double canvasMarginDelta)
{
    if (layers.size() == 1)
        addGraphicsToActiveFromLayer(*layers.front(), canvasMarginDelta);
    else if (!layers.empty())
        loadMultiLayers(layers, canvasMarginDelta);
}

void CLVDocument::loadMultiLayers(const LayerList &layers, double canvasMarginDelta)
{
    auto *sheet = controller_ ? controller_->asInsertFileSheetRole() : nullptr;
    if (!sheet)
        return;
    // The answer may come after the document is gone, so the token is tested before anything else
    // touches it. The list of layers is captured by value because the caller's may no longer exist
    // by then. An answer other than the two handled changes nothing.
    const std::weak_ptr<int> alive = lifeToken_;
    sheet->runInsertFileSheet(insertFileAlert(), [this, alive, layers, canvasMarginDelta](int button) {
        if (alive.expired())
            return;
        if (button == int(InsertFileAnswer::AdditionalLayers)) {
            addLayers(layers);
            setLayerSelect(LayerSelectMode::ShowOthers);
        } else if (button == int(InsertFileAnswer::ActiveLayer)) {
            addToActiveTheseLayers(layers, canvasMarginDelta);
        }
    });
}

void CLVDocument::addToActiveTheseLayers(const LayerList &layers, double canvasMarginDelta)
{
    // Layers are taken from last to first, and those neither on nor active contribute nothing.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const LayerState state = (*layer)->layerState();
        if (state == LayerState::On || state == LayerState::Active)
            addGraphicsToActiveFromLayer(**layer, canvasMarginDelta);
    }
}

void CLVDocument::addGraphicsToActiveFromLayer(CLVLayer &layer, double canvasMarginDelta)
{
    // The layer is the other drawing's and leaves with nothing: each graphic is taken out of it
    // before it enters the active layer, so that no graphic stands in two layers.
    const GraphicList graphics = layer.graphics();
    // The list copied above keeps the graphics alive while they are removed. Removing from the end
    // leaves the remaining indexes valid, and an empty layer starts at -1, so the loop does not
    // run.
    for (Index i = Index(graphics.size()) - 1; i >= 0; --i)
        (void)layer.removeGraphicAtIndex(i);
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        // Bounds are made valid before the move, and the graphic is told of the move before it
        // joins the active layer, so it enters at its final position.
        graphic->makeBoundsValid();
        graphic->moveBy(canvasMarginDelta, canvasMarginDelta);
        graphic->didMoveWithVector(canvasMarginDelta, canvasMarginDelta);
        addGraphic(graphic);
    }
}

// False means the drawing is unchanged: no reader is installed, the data is empty or the reader
// produced no image.
bool CLVDocument::loadBMPWithData(const QByteArray &data)
{
    const BMPImageReader &reader = installedBMPImageReader();
    if (!reader || data.isEmpty())
        return false;
    const std::shared_ptr<CLVGraphic> image = reader(data, *this);
    if (!image)
        return false;
    addGraphic(image);
    // This switches the whole active layer to points, including for graphics already in it.
    if (activeLayer_)
        activeLayer_->clvScale().setUnits(CLVUnits::points());
    return true;
}

void CLVDocument::setBMPImageReader(BMPImageReader reader)
{
    installedBMPImageReader() = std::move(reader);
}

} // namespace velloran
