/*
 * Turns one file path into one print job: the file name picks the type, the type picks the reader,
 * and the loaded drawing prints itself.
 */
#include "ui/printing/PrintDrawingFile.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/document/CLVPrintOperation.h"

namespace velloran {

bool printDrawingFileWithoutWindow(const DocumentServices &services, const QString &path, const PlistDictionary &settings,
                                   CLVError *error)
{
    const QString typeName = typeNameForFileType(fileTypeForFileName(path));
    const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        services, path, typeName,
        [&services](const QString &readPath, const QString &readType) {
            return CLVDocument::readLayersWithServices(services, readPath, readType);
        },
        error);
    // The loader was handed the error itself, so nothing is added here.
    if (!document)
        return false;
    const bool printed = document->facelessPrint(settings);
    // facelessPrint answers only yes or no, so the error for a failed print is made here.
    if (!printed)
        setFirstError(error, printOperationError());
    return printed;
}

} // namespace velloran
