// PDF pasted, dropped or returned by a service: each page becomes a placed PDF image
// (CLVPDFImage), page n on the drawing's page tile n, numbered across or down first as the
// drawing's pages say (a PDF page larger than a tile takes as many tiles as it covers, so that no
// page lies over another); a PDF that carries a typeset equation's annotation becomes one equation
// picture centred on the point, keeping the equation so that its source can be edited again.
// Bytes poppler cannot read change nothing. Above the large-picture limit the user is asked
// first, as for pictures; a PDF has nothing to down-sample, so either answer but Cancel inserts it.
//
// CanvasPdfPlacement is the ServicesPdfPlacementHost that app/ProgramServices.cpp installs.
#pragma once

#include "canvas/clipboard/CanvasServicesRequestor.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QByteArray>

#include <memory>

class QMimeData;

namespace velloran {

class CLVDocument;
class CLVDocumentView;
class CLVPDFImage;
class LatexitEquation;

// Every page, the first page's top-left corner at the point, selected; false, nothing changed,
// when the data is no PDF with a page or the user cancelled. The caller names the step.
bool buildMultiPagePDFWithData(CLVDocumentView &view, const QByteArray &data, Point point);
// Page 0 centred on the point, selected; none when it cannot be read or the user cancelled.
std::shared_ptr<CLVPDFImage> buildLatexitPDFWithData(CLVDocumentView &view, const QByteArray &data, Point point);
// buildLatexitPDFWithData, the picture keeping the equation.
bool placeLatexEquation(CLVDocumentView &view, const QByteArray &data, Point point, LatexitEquation equation);
// The data as an equation picture when it carries an equation's annotation, else as pages.
bool placePdfData(CLVDocumentView &view, const QByteArray &data, Point point);
// Each equation of the equation editor's own kind as its own picture centred on the point,
// keeping its equation; false, nothing changed, when the kind holds no readable equation.
bool pasteLatexitWithPasteboard(CLVDocumentView &view, const QMimeData &data, Point point);

class CanvasPdfPlacement final : public ServicesPdfPlacementHost {
public:
    bool buildMultiPagePDFWithData(CLVDocumentView &view, const QByteArray &data, Point point) override;
    bool buildLatexitPDFWithData(CLVDocumentView &view, const QByteArray &data, Point point) override;
};

} // namespace velloran
