/*
 * Answers export requests with a file download or an error, one handler per route number. The
 * drawing, layer and graphic handlers check authorization, read the format and rendering values
 * from the request, and refuse bad input before they touch a document. Lookup and export then run
 * in a block handed to the main-thread gate, which fills locals of the handler, an ExportProduct
 * among them. Back outside the block, the handler turns these locals into the status and body. The
 * library route stops after authorization with a fixed answer.
 */
#include "api/ApiExportRoutes.h"

#include "api/ApiExports.h"
#include "api/ApiLookup.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"
#include "foundation/NumberText.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPagesSpec.h"
#include "platform/MainThreadGate.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace velloran {

namespace {

// What a main-thread block made for an export: the bytes and the name they are offered under.
struct ExportProduct {
    // Stays empty when the lookup or the export fails. Handlers test this and not the filename,
    // which may be set even though no data came.
    std::optional<QByteArray> data;
    QString filename;
};

// Returns false when the context has no gate or the gate itself returns false; handlers answer
// that with 500. The blocks capture handler locals by reference and the handlers read them right
// after this call, so a block must have finished by the time it returns.
bool runExportBlock(const ApiContext &context, const std::function<void()> &block)
{
    return context.mainThread && context.mainThread->runOnMainThreadAndWait(block);
}

ApiResponse drawingExportRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    const QString drawing = request.captures.value(0);
    const std::optional<ApiExportSpec> spec = request.captures.size() < 2 ? std::nullopt : apiExportSpecForFormat(request.captures.value(1));
    // Presence is kept apart from the value: without the parameter page is 0 and the whole drawing
    // is exported, while an explicit page=0 is refused with 400.
    const bool hasPage = request.query.contains(QStringLiteral("page"));
    const std::int64_t page = hasPage ? integerValueOfText(request.query.value(QStringLiteral("page"))) : 0;
    if (!spec)
        return apiPlainErrorResponse(400, apiUnsupportedExportFormatMessage());
    if (hasPage && page < 1)
        return apiJsonErrorResponse(400, QStringLiteral("\"page\" must be a page number, 1 or more"), QString(), context.wireLog);
    // These are the three types apiDrawingPageExportData accepts. Without this test a valid page
    // with svg would yield no data and be reported as a 404.
    if (hasPage && spec->fileType != FileTypeCode::PDF && spec->fileType != FileTypeCode::PNG && spec->fileType != FileTypeCode::JPEG)
        return apiJsonErrorResponse(400, QStringLiteral("\"page\" applies to pdf, png and jpg exports"), QString(), context.wireLog);
    const double dpi = apiRenderDPIFromRequest(request);
    const std::optional<ApiRenderOptions> options = apiRenderOptionsFromRequest(request);

    ExportProduct product;
    bool pastTheEnd = false;
    const bool ran = runExportBlock(context, [&] {
        CLVDocument *document = apiDocumentForUUID(context, drawing);
        if (!document)
            return;
        const QString name = apiSafeFilenameComponent(document->displayName());
        if (!hasPage) {
            product.data = apiDrawingExportData(*document, spec->fileType, dpi, options);
            product.filename = QStringLiteral("%1.%2").arg(name, spec->extension);
            return;
        }
        const CLVPagesSpec &pages = document->pagesSpec();
        // Page numbers start at 1 and run over the whole grid: with 3 pages across and 2 down, 6
        // is the largest number accepted and 7 sets the flag.
        if (page > pages.pagesAcross() * pages.pagesDown()) {
            pastTheEnd = true;
            return;
        }
        product.data = apiDrawingPageExportData(*document, Index(page), spec->fileType, dpi);
        product.filename = QStringLiteral("%1-page%2.%3").arg(name).arg(page).arg(spec->extension);
    });
    if (!ran)
        return apiJsonErrorResponse(500, QStringLiteral("Unexpected error"), QString(), context.wireLog);
    if (product.data)
        return apiResponseWithExportData(std::move(*product.data), spec->contentType, product.filename);
    // The flag is set only once the drawing has been found, so the 404 below is left for an
    // unknown drawing or an export that gave no data.
    if (pastTheEnd)
        return apiJsonErrorResponse(422, QStringLiteral("\"page\" is past the drawing's last page"), QString(), context.wireLog);
    return apiPlainErrorResponse(404, QStringLiteral("Drawing not found, or export failed"));
}

// Every other layer off and this one on (an Active layer stays Active) under "Show Others", for
// one export; the states and the mode come back when the guard leaves, on every path.
class SoloLayer {
public:
    // The mode is read in the initializer list, before the body changes it, and each layer's state
    // is recorded before it is altered. With states On, Off, Active and the second layer as the
    // solo, the export sees Off, On, Off, and the destructor puts On, Off, Active back.
    SoloLayer(CLVDocument &document, const CLVLayer &solo) : document_(document), mode_(document.layerSelect())
    {
        document.setLayerSelect(LayerSelectMode::ShowOthers);
        for (const std::shared_ptr<CLVLayer> &layer : document.layers()) {
            states_.emplace_back(layer, layer->layerState());
            if (layer.get() != &solo)
                layer->setLayerState(LayerState::Off);
            else if (layer->layerState() == LayerState::Off)
                layer->setLayerState(LayerState::On);
        }
    }
    ~SoloLayer()
    {
        for (const auto &[layer, state] : states_)
            layer->setLayerState(state);
        document_.setLayerSelect(mode_);
    }
    SoloLayer(const SoloLayer &) = delete;
    SoloLayer &operator=(const SoloLayer &) = delete;

private:
    CLVDocument &document_;
    LayerSelectMode mode_;
    std::vector<std::pair<std::shared_ptr<CLVLayer>, LayerState>> states_;
};

ApiResponse layerExportRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    const bool complete = request.captures.size() >= 3;
    // The format is the third capture here, after drawing and layer. A shorter path gives no spec
    // and so the same 400 as an unknown format.
    const std::optional<ApiExportSpec> spec = complete ? apiExportSpecForFormat(request.captures.value(2)) : std::nullopt;
    if (!spec)
        return apiPlainErrorResponse(400, apiUnsupportedExportFormatMessage());
    const QString drawing = request.captures.value(0);
    const QString layerUUID = request.captures.value(1);
    const double dpi = apiRenderDPIFromRequest(request);
    const std::optional<ApiRenderOptions> options = apiRenderOptionsFromRequest(request);

    ExportProduct product;
    const bool ran = runExportBlock(context, [&] {
        CLVDocument *document = apiDocumentForUUID(context, drawing);
        // A missing drawing and a missing layer both leave the product empty, and so share one 404
        // with a failed export.
        CLVLayer *layer = document ? apiLayerForUUID(*document, layerUUID) : nullptr;
        if (!layer)
            return;
        product.filename = QStringLiteral("%1-%2.%3")
                               .arg(apiSafeFilenameComponent(document->displayName()), apiSafeFilenameComponent(layer->layerName()),
                                    spec->extension);
        // The native form is the whole drawing with every layer as it stands.
        std::optional<SoloLayer> solo;
        // The guard sits in an optional declared outside this test so that it lives to the end of
        // the block; the layers are still switched when the export below runs.
        if (spec->fileType != FileTypeCode::NativeJSON)
            solo.emplace(*document, *layer);
        product.data = apiDrawingExportData(*document, spec->fileType, dpi, options);
    });
    if (!ran)
        return apiJsonErrorResponse(500, QStringLiteral("Unexpected error"), QString(), context.wireLog);
    if (!product.data)
        return apiPlainErrorResponse(404, QStringLiteral("Drawing or layer not found, or export failed"));
    return apiResponseWithExportData(std::move(*product.data), spec->contentType, product.filename);
}

ApiResponse graphicExportRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    const bool complete = request.captures.size() >= 4;
    const std::optional<ApiExportSpec> spec = complete ? apiExportSpecForFormat(request.captures.value(3)) : std::nullopt;
    if (!spec)
        return apiPlainErrorResponse(400, apiUnsupportedExportFormatMessage());
    const QStringList chain = apiSplitChain(request.captures.value(2));
    if (chain.isEmpty() || std::any_of(chain.begin(), chain.end(), [](const QString &segment) { return segment.isEmpty(); }))
        return apiPlainErrorResponse(400, QStringLiteral("Missing graphic UUID in path"));
    const QString drawing = request.captures.value(0);
    const QString layerUUID = request.captures.value(1);
    const double dpi = apiRenderDPIFromRequest(request);
    const std::optional<ApiRenderOptions> options = apiRenderOptionsFromRequest(request);

    ExportProduct product;
    ApiOutcome lookup;
    const bool ran = runExportBlock(context, [&] {
        const std::optional<ApiGraphicHit> hit = apiResolveGraphic(context, drawing, layerUUID, chain, lookup);
        if (!hit)
            return;
        CLVGraphic &graphic = *hit->graphic;
        // Found by its UUID or its name, so it has one of them.
        const QString label = graphic.nameGraphic() ? *graphic.nameGraphic() : graphic.graphicUUID().value_or(QString());
        product.filename = QStringLiteral("%1-%2.%3")
                               .arg(apiSafeFilenameComponent(hit->document->displayName()), apiSafeFilenameComponent(label),
                                    spec->extension);
        product.data = apiGraphicExportData(graphic, *hit->document, spec->fileType, dpi, options);
    });
    if (!ran)
        return apiJsonErrorResponse(500, QStringLiteral("Unexpected error"), QString(), context.wireLog);
    // A 409 keeps the message of the lookup, while other lookup errors are folded into one 404
    // text. What remains after both tests is a graphic that was found but gave no data, hence a
    // 500 and not the 404 of the other routes.
    if (lookup.status == 409)
        return apiPlainErrorResponse(409, lookup.message);
    if (lookup.status != 0)
        return apiPlainErrorResponse(404, QStringLiteral("Graphic not found at the given UUID chain"));
    if (!product.data)
        return apiPlainErrorResponse(500, QStringLiteral("Export failed"));
    return apiResponseWithExportData(std::move(*product.data), spec->contentType, product.filename);
}

ApiResponse libraryExportRoute(const ApiRequest &request, const ApiContext &context)
{
    // Authorization comes first even here, so a caller without it gets the unauthorized answer and
    // not the 501.
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    return apiPlainErrorResponse(501, QStringLiteral("Library export is deferred to a future release"));
}

} // namespace

ApiHandler apiExportRouteHandler(int number)
{
    switch (number) {
    case 101:
        return drawingExportRoute;
    case 102:
        return layerExportRoute;
    case 103:
        return graphicExportRoute;
    case 104:
        return libraryExportRoute;
    default:
        return {};
    }
}

} // namespace velloran
