#include "ui/printing/PrintDrawingFile.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "model/document/CLVDocument.h"
#include "model/document/FileTypes.h"
#include "ui/printing/PrintOperationRunnerQt.h"

namespace velloran {

bool printDrawingFileWithoutWindow(const QString &path, const PlistDictionary &settings, CLVError *error)
{
    const QString typeName = typeNameForFileType(fileTypeForFileName(path));
    const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        path, typeName, &CLVDocument::readLayersWithDocumentReaders, error);
    if (!document)
        return false;
    PrintOperationRunnerQt ownRunner;
    const bool borrowRunner = printOperationRunner() == nullptr;
    if (borrowRunner)
        setPrintOperationRunner(&ownRunner);
    const bool printed = document->facelessPrint(settings);
    if (borrowRunner)
        setPrintOperationRunner(nullptr);
    if (!printed)
        setFirstError(error, printOperationError());
    return printed;
}

} // namespace velloran
