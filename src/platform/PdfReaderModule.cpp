#include "platform/PdfReaderModule.h"

#include "platform/PdfImageRep.h"
#include "platform/SharedLibrary.h"

#include <QDir>
#include <QFileInfo>

#include <mutex>

namespace velloran {

namespace {

PdfReaderLibrary *loadPdfReaderLibrary(QString *why)
{
    const QString name = QStringLiteral(VELLORAN_PDF_READER_MODULE);
    // The same folders as the PDF pages module's: the two are built and installed side by side.
    const QStringList folders = PdfImageRep::pdfPagesModuleFolders();
    *why = QStringLiteral("the module %1 is in none of the folders %2").arg(name, folders.join(QStringLiteral(", ")));
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (!QFileInfo(path).isFile())
            continue;
        // A module that fails is left open, as SharedLibrary leaves every library.
        SharedLibrary module(path);
        PdfReaderEntry entry = nullptr;
        if (!module.isLoaded() || !module.resolve(entry, kPdfReaderEntryName)) {
            *why = module.errorString();
            continue;
        }
        if (PdfReaderLibrary *library = entry(kPdfReaderInterfaceVersion))
            return library;
        *why = QStringLiteral("the module %1 was built for another version of the program").arg(path);
    }
    return nullptr;
}

} // namespace

PdfReaderLibrary *pdfReaderLibrary(QString *why)
{
    static std::once_flag once;
    static PdfReaderLibrary *library = nullptr;
    static QString failure;
    std::call_once(once, [] { library = loadPdfReaderLibrary(&failure); });
    if (!library && why)
        *why = failure;
    return library;
}

} // namespace velloran
