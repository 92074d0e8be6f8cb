// Writing the drawing by type, saving it safely, and the questions asked before printing or
// exporting (highlights in text, text boxes).

#include "model/document/CLVDocument.h"

#include "foundation/CLVError.h"
#include "model/document/FileTypeWriting.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "model/roles/TextEditingRole.h"
#include "model/roles/HighlightsRole.h"

#include <QFileInfo>

namespace velloran {

namespace {

// The extension of the file's last path component; a hidden file's leading dot starts none.
QString documentFileExtension(const QString &location)
{
    const QString name = QFileInfo(location).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.mid(dot + 1) : QString();
}

} // namespace

DocumentWriteRequest CLVDocument::writeRequestOfType(const QString &typeName)
{
    checkPaperLayer();
    DocumentWriteRequest request;
    request.code = fileTypeForTypeName(typeName, documentFileExtension(writingURL_.isEmpty() ? fileURL() : writingURL_));
    request.typeName = typeName;
    request.documentDictionary = [this](FileTypeCode type) { return documentDictionaryForDocumentIncludeLayers(true, type); };
    request.streamedDocumentDictionary = [this](FileTypeCode type) { return streamedDocumentDictionary(type); };
    request.docFileSize = docFileSize();
    request.document = this;
    request.exportWriter = exportWriter_;
    return request;
}

std::optional<FileWrapper> CLVDocument::fileWrapperOfType(const QString &typeName, CLVError *error)
{
    return fileWrapperForRequest(writeRequestOfType(typeName), error);
}

// The native forms and streamed exports go straight into the file; the others are made whole,
// then written.
bool CLVDocument::writeSafelyToURL(const QString &path, const QString &typeName, CLVError *error)
{
    // Save As writes before the document takes the new name; the file must record its own.
    struct WritingPath {
        QString &slot;
        ~WritingPath() { slot.clear(); }
    } const writing{writingURL_};
    writingURL_ = path;
    DocumentWriteRequest request = writeRequestOfType(typeName);
    if (isNativeFileType(request.code))
        return writeNativeDocumentAtomically(request, path, error);
    // Exports whose writer streams them go into the file as they are made.
    if (request.exportWriter && request.exportWriter->streamsExportType(request.code))
        return writeStreamedExportAtomically(request, path, error);
    // Exports that write files of their own (linked pictures, pattern tiles) put them beside this one.
    request.destinationPath = path;
    const std::optional<FileWrapper> wrapper = fileWrapperForRequest(request, error);
    if (!wrapper)
        return false;
    return writeFileWrapperAtomically(*wrapper, path, error);
}

bool CLVDocument::anyHighlights() const
{
    return anyVisibleGraphicAnswers([](const CLVGraphic &graphic) { return graphicHasHighlights(graphic); });
}

bool CLVDocument::anySpellingHighlights() const
{
    std::vector<CLVLayer *> visible;
    loadVisibleLayers(&visible);
    for (const CLVLayer *layer : visible) {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
            const auto *text = graphic->role<TextEditingRole>();
            if (text && text->anySpellingHighlights())
                return true;
        }
    }
    return false;
}

bool CLVDocument::anyVisibleGraphicAnswers(const std::function<bool(const CLVGraphic &)> &question) const
{
    std::vector<CLVLayer *> visible;
    loadVisibleLayers(&visible);
    for (const CLVLayer *layer : visible) {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
            if (question(*graphic))
                return true;
        }
    }
    return false;
}

void CLVDocument::checkTextBounds()
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphicsForAllInstanciatedLayersIncludeGuides(false))
        graphic->checkTextBounds();
}

} // namespace velloran
