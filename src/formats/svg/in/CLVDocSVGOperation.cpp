#include "formats/svg/in/CLVDocSVGOperation.h"

#include "foundation/ErrorCatalogue.h"

#include <QDir>
#include <QFileInfo>

#include <new>

namespace velloran {

namespace {

// The one SVG file of a package folder; none when it holds none or several.
std::optional<QString> svgFileInPackage(const QString &folder)
{
    const QStringList entries = QDir(folder).entryList({QStringLiteral("*.svg"), QStringLiteral("*.SVG"), QStringLiteral("*.Svg")},
                                                       QDir::Files | QDir::Hidden);
    if (entries.size() != 1)
        return std::nullopt;
    return QDir(folder).filePath(entries.front());
}

} // namespace

CLVDocSVGOperation::CLVDocSVGOperation(const DocReaderRequest &request, SvgImportSettings settings)
    : CLVDocDictOperation(request.fileType, request.fileWrapper, request.fileURL, request.applicationPresentationOptions),
      settings_(std::move(settings))
{
    settings_.fileURL = request.fileURL;
    settings_.nextGraphicTag = request.nextGraphicTag;
    settings_.imageTiling = request.imageTiling;
    // The layers are handed over as built; the list is written only for readers of the dictionary.
    settings_.layersInDictionary = false;
}

void CLVDocSVGOperation::main()
{
    if (hasDocDict())
        return;
    // A read the system denies memory (an address-space limit, a machine already full) is refused
    // with that reason; the user's other drawings are untouched.
    try {
        readDrawing();
    } catch (const std::bad_alloc &) {
        replaceError(readOutOfMemoryError());
    }
}

void CLVDocSVGOperation::readDrawing()
{
    std::optional<QByteArray> contents;
    const DocFileWrapper wrapper = fileWrapper();
    if (wrapper.isDirectory()) {
        const std::optional<QString> svgPath = svgFileInPackage(opFileURL());
        if (!svgPath)
            return;
        DocFileWrapper inner = DocFileWrapper::withPath(*svgPath, maximumDocumentFileBytes());
        contents = inner.takeRegularFileContents();
        if (!contents) {
            recordUnreadFileError(inner);
            return;
        }
        settings_.fileURL = *svgPath;
    } else if (opFileType() == FileTypeCode::IntaglioPackage) {
        recordError(intaglioFlatFileError(QFileInfo(opFileURL()).completeBaseName()));
        return;
    } else {
        contents = takeRegularFileContents();
        if (!contents) {
            recordUnreadFileError(wrapper);
            return;
        }
    }
    setDocFileSize(std::uint64_t(contents->size()));
    if (opFileType() == FileTypeCode::CompressedSVG) {
        CLVError failure;
        std::optional<QByteArray> inflated = inflateCompressedSvg(*contents, &failure);
        if (!inflated) {
            recordError(failure);
            return;
        }
        contents = std::move(inflated);
    }
    SvgImportOutcome outcome = importSvgDrawing(*contents, settings_);
    contents.reset();
    // Only the program's own set is written back: a set read by its name (the converter, the
    // thumbnailer) stays as its file has it.
    if (settings_.fontMapSet)
        fontMapSetRead_ = outcome.fontMapSet;
    if (!outcome.ok) {
        recordError(svgImportFailureWithLine(outcome.error, outcome.lineNumber));
        return;
    }
    setBuiltDrawing(std::move(outcome.documentDictionary), std::move(outcome.layers));
    // The drawing still opens; the window tells the user only one page of the PDF shows.
    if (outcome.multiPagePDF)
        recordCatalogueError(setMultiPagePDFNotice);
    // Likewise it opens without what the reader left out, and the window says which.
    if (!outcome.droppedFeatures.empty()) {
        QStringList features;
        for (const std::string &feature : outcome.droppedFeatures)
            features.append(QString::fromStdString(feature));
        recordCatalogueError(setSVGDroppedFeaturesNotice, features);
    }
}

std::shared_ptr<CLVFontMapSet> CLVDocSVGOperation::fontMapSetRead() const
{
    return fontMapSetRead_;
}

void registerSvgDocReaders(SvgReadSettingsSource settings)
{
    for (const FileTypeCode code : {FileTypeCode::SVG, FileTypeCode::CompressedSVG, FileTypeCode::IntaglioPackage}) {
        if (!settings) {
            registerDocReaderFactory(code, {});
            continue;
        }
        registerDocReaderFactory(code, [settings](const DocReaderRequest &request) -> std::shared_ptr<CLVDocDictOperation> {
            SvgImportSettings read = settings();
            read.makeFontConversionRecords = request.makeFontConversionRecords;
            return std::make_shared<CLVDocSVGOperation>(request, std::move(read));
        });
    }
}

} // namespace velloran
