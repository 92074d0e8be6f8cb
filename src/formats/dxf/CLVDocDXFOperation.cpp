#include "formats/dxf/CLVDocDXFOperation.h"

#include "formats/dxf/DXFDrawing.h"
#include "foundation/DocumentDictionaryKeys.h"
#include "model/layer/CLVLayer.h"

#include <new>

namespace velloran {

CLVDocDXFOperation::CLVDocDXFOperation(const DocReaderRequest &request, DxfReadSettings settings)
    : CLVDocDictOperation(request.fileType, request.fileWrapper, request.fileURL, request.applicationPresentationOptions),
      settings_(settings)
{
}

void CLVDocDXFOperation::main()
{
    if (hasDocDict())
        return;
    // A read the system denies memory is refused with that reason; the user's other drawings are
    // untouched.
    try {
        readDrawing();
    } catch (const std::bad_alloc &) {
        replaceError(readOutOfMemoryError());
    }
}

void CLVDocDXFOperation::readDrawing()
{
    std::optional<QByteArray> contents = takeRegularFileContents();
    if (!contents) {
        recordUnreadFileError(fileWrapper());
        return;
    }
    setDocFileSize(std::uint64_t(contents->size()));
    DXFReadOptions options;
    options.initialEncoding = settings_.importEncoding;
    options.pairMemoryLimitBytes = settings_.pairMemoryLimitBytes;
    options.trueColorSpace = settings_.trueColorSpace;
    CLVError error;
    std::unique_ptr<DXFDrawing> drawing = DXFDrawing::read(*contents, 0, &error, kDXFReadRevision, options);
    contents.reset();
    if (!drawing) {
        recordError(error);
        return;
    }
    drawing->crosslinkDXFInformation();
    // The entities make no graphics yet: the drawing opens as its paper layer.
    PlistArray layers;
    layers.append(PlistValue(paperLayerDictionaryWithGraphics(PlistArray())));
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kLayersListKey), PlistValue(std::move(layers)));
    setDocDict(std::move(dictionary));
}

void registerDxfDocReader(DxfImportEncodingSource importEncoding)
{
    if (!importEncoding) {
        registerDocReaderFactory(FileTypeCode::DXF, {});
        return;
    }
    registerDocReaderFactory(FileTypeCode::DXF, [importEncoding](const DocReaderRequest &request) -> std::shared_ptr<CLVDocDictOperation> {
        DxfReadSettings settings;
        settings.importEncoding = importEncoding();
        settings.pairMemoryLimitBytes = docMemoryLimitBytes() / 3;
        settings.trueColorSpace = defaultRGBColorSpace();
        return std::make_shared<CLVDocDXFOperation>(request, settings);
    });
}

} // namespace velloran
