// The placed PDF pages of a drawing gathered before a save or a copy, so that the pages of one
// file are written once (model/archive/SharedPdfDataWriting.h).
#include "model/document/CLVDocument.h"

#include "model/archive/SharedPdfDataWriting.h"
#include "model/document/CLVSharedData.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/hosts/SwapRoles.h"
#include "model/layer/CLVLayer.h"
#include "model/roles/PdfImagesRole.h"

namespace velloran {

std::shared_ptr<SharedPdfDataWriting> CLVDocument::sharedPdfDataWriting(const GraphicList *graphics)
{
    GraphicList pages;
    if (graphics) {
        for (const std::shared_ptr<CLVGraphic> &graphic : *graphics) {
            if (auto *holder = roleOf<PdfImagesRole>(graphic.get()))
                holder->loadPDFImages(pages);
        }
    } else {
    }
    auto writing = std::make_shared<SharedPdfDataWriting>();
    if (!graphics) {
        for (const std::shared_ptr<CLVLayer> &layer : layers_) {
            if (layer->layerLoaded()) {
                layer->loadPDFImages(pages);
            } else if (const std::optional<PlistDictionary> stored = layerDictionaryForLayer(layer.get())) {
                // The converter writes the layers it read without making their graphics.
                writing->addStoredPages(PlistValue(*stored));
            }
        }
    }
    for (const std::shared_ptr<CLVGraphic> &page : pages) {
        if (const auto *pdf = roleOf<PdfPageRole>(page.get()))
            writing->addPage(pdf->pdfPageBytes(), page->graphicTagString());
    }
    writing->finish();
    return writing;
}

PlistArray sharedPdfDataRecords(const SharedPdfDataWriting &writing)
{
    PlistArray records;
    for (const SharedPdfDataWriting::Record &record : writing.records()) {
        const CLVSharedData shared(record.data, record.tag, record.subscribers);
        records.append(PlistValue(sharedDataPropertyList(shared)));
    }
    return records;
}

} // namespace velloran
