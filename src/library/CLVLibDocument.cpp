#include "library/CLVLibDocument.h"

#include "foundation/ErrorCatalogue.h"
#include "foundation/JsonWriter.h"
#include "foundation/DrawingReadBudget.h"
#include "model/document/CLVDocDataPacket.h"
#include "model/document/CLVDocDictOperation.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocFileWrapper.h"
#include "model/document/DocOperationQueue.h"
#include "platform/AtomicFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <utility>

namespace velloran {

namespace {

constexpr int kAutosaveDelayMilliseconds = 2000;
constexpr qint64 kJSONBufferBytes = 2097152;
// The largest library file read: what the automation interface accepts in a body.
constexpr std::uint64_t kLibraryFileLimit = 64ULL * 1024 * 1024;

// What the library holds, as the file writes it, without the keys that change with every write or
// with the file's place: two libraries with the same content give equal dictionaries.
PlistDictionary libraryContent(PlistDictionary dictionary)
{
    for (const char *key : {"CLVCreateTimeStamp", "CLVChangeTimeStamp", "CLVSaveTimeStamp", "FilePath"})
        dictionary.remove(QString::fromLatin1(key));
    return dictionary;
}

CLVError unreadLibraryError(const QString &path, const CLVError &why)
{
    const QString name = QFileInfo(path).fileName();
    QString reason = why.description();
    if (reason.isEmpty())
        reason = libraryStructureError().description();
    return CLVError(why.isNull() ? CLVErrorCode(46) : why.code(),
                    QCoreApplication::translate("Library", "The library \"%1\" could not be read. %2").arg(name, reason),
                    QCoreApplication::translate("Library", "It was opened empty and will not be written over: "
                                                           "save it under a new name to keep what you add."));
}

} // namespace

// What the build of a library read gives: the library (none only when the build was cancelled
// before it ran), what it reads as, and whether and why the file did not give one.
struct LibraryBuilt {
    std::unique_ptr<CLVLib> lib;
    std::optional<PlistDictionary> savedContent;
    CLVError error;
    bool failed = false;
    std::uint64_t fileSize = 0;
};

// The library made from the file's dictionary on the document's queue, once the read has
// finished, so that a large library keeps no window waiting: the elements held to the read
// budget, the model built and what it reads as written. It touches no object of the document's
// and, like a drawing's layer loads, posts nothing and registers no undo.
class LibraryBuildOperation final : public DocOperation {
public:
    LibraryBuildOperation(std::shared_ptr<CLVDocDictOperation> read, FileTypeCode type, QString path)
        : read_(std::move(read)), type_(type), path_(std::move(path))
    {
    }

    // Waits for the build, then hands its result over (once).
    LibraryBuilt takeBuilt()
    {
        waitUntilFinished();
        return std::move(built_);
    }

protected:
    void main() override
    {
        read_->waitUntilFinished();
        const std::optional<PlistDictionary> dictionary = read_->docDict();
        const CLVError error = read_->docDictionaryError();
        built_.fileSize = read_->docFileSize();
        auto lib = std::make_unique<CLVLib>();
        lib->setFileTypeLib(type_);
        // What the elements build is held to the budget a drawing of the file's size has, before
        // any is built: a refused element refuses the library, which then opens empty.
        CLVError tooLarge;
        const bool fitsBudget = !dictionary
            || CLVLib::storedElementsFitReadBudget(*dictionary, *CLVDocument::readBudgetForFileBytes(built_.fileSize),
                                                   &tooLarge);
        // A dictionary that is no library's (a drawing, some settings) is refused as a file that
        // did not read, so that it is never written over with the empty library it would give.
        const bool isLibrary = dictionary && fitsBudget && CLVLib::isLibraryDictionary(*dictionary)
                               && lib->loadPropertyListRepresentation(*dictionary);
        if (isLibrary) {
            // What the library read as, not the file's own bytes: a file another release wrote
            // gives other bytes, which stay until the library really changes.
            built_.savedContent = libraryContent(lib->propertyListRepresentation());
        } else {
            if (dictionary)
                lib = std::make_unique<CLVLib>();
            built_.failed = true;
            built_.error = unreadLibraryError(path_, !fitsBudget ? tooLarge : dictionary ? libraryStructureError() : error);
        }
        // The folder, title and type follow the file.
        const QFileInfo info(path_);
        lib->setPathLib(info.absolutePath());
        lib->setTitleLib(info.completeBaseName());
        lib->setFileTypeLib(fileTypeForExtension(info.suffix()));
        built_.lib = std::move(lib);
    }

private:
    std::shared_ptr<CLVDocDictOperation> read_;
    FileTypeCode type_;
    QString path_;
    LibraryBuilt built_;
};

CLVLibDocument::CLVLibDocument(FileTypeCode type) : fileType_(type), lib_(std::make_unique<CLVLib>())
{
    lib_->setFileTypeLib(type);
    lib_->setCreateTimeStamp(QDateTime::currentDateTimeUtc());
    autosaveTimer_.setSingleShot(true);
    autosaveTimer_.setInterval(kAutosaveDelayMilliseconds);
    QObject::connect(&autosaveTimer_, &QTimer::timeout, [this] { autosave(); });
}

CLVLibDocument::~CLVLibDocument()
{
    close();
}

bool CLVLibDocument::isLibraryType(FileTypeCode type)
{
    return type == FileTypeCode::LibraryBinary || type == FileTypeCode::LibraryText || type == FileTypeCode::LibraryJSON;
}

qint64 CLVLibDocument::jsonBufferBytes(std::uint64_t docFileSize)
{
    if (docFileSize <= std::uint64_t(kJSONBufferBytes))
        return kJSONBufferBytes;
    return qint64(1.2 * double(docFileSize));
}

// --- reading ----------------------------------------------------------------------------------------

bool CLVLibDocument::readFromURL(const QString &path, CLVError *error)
{
    const FileTypeCode type = fileTypeForFileName(path);
    if (!isLibraryType(type)) {
        if (error)
            *error = drawingReadFileTypeError();
        return false;
    }
    if (!queue_)
        queue_ = std::make_unique<DocOperationQueue>();
    packet_ = CLVDocDataPacket::make(type, DocFileWrapper::withPath(path, kLibraryFileLimit), path, QueuePriority::VeryHigh,
                                     queue_.get(), 0, 0);
    if (!packet_) {
        if (error)
            *error = drawingReadFileTypeError();
        return false;
    }
    readError_ = CLVError();
    readFailed_ = false;
    setFileURL(path, type);
    build_ = std::make_shared<LibraryBuildOperation>(packet_->docDictOperation(), type, path);
    build_->setQueuePriority(QueuePriority::VeryHigh);
    queue_->addOperation(build_);
    return true;
}

void CLVLibDocument::buildFromPacket()
{
    if (!packet_)
        return;
    // Waits for the read and the build to finish.
    LibraryBuilt built = build_->takeBuilt();
    build_.reset();
    packet_.reset();
    // Only a build cancelled before it ran gives no library; that read did not finish.
    if (!built.lib) {
        built.lib = std::make_unique<CLVLib>();
        built.failed = true;
        built.error = unreadLibraryError(fileURL_, CLVError());
    }
    docFileSize_ = built.fileSize;
    savedContent_ = std::move(built.savedContent);
    readFailed_ = built.failed;
    readError_ = built.error;
    lib_ = std::move(built.lib);
}

bool CLVLibDocument::readFinished() const
{
    return !build_ || build_->isFinished();
}

CLVLib &CLVLibDocument::clvLib()
{
    buildFromPacket();
    return *lib_;
}

std::unique_ptr<CLVLib> CLVLibDocument::takeClvLib()
{
    buildFromPacket();
    std::unique_ptr<CLVLib> taken = std::move(lib_);
    lib_ = std::make_unique<CLVLib>();
    lib_->setFileTypeLib(fileType_);
    return taken;
}

CLVError CLVLibDocument::documentReadError()
{
    buildFromPacket();
    return readError_;
}

bool CLVLibDocument::readFailed()
{
    buildFromPacket();
    return readFailed_;
}

// --- the file -----------------------------------------------------------------------------------------

QString CLVLibDocument::displayName() const
{
    if (fileURL_.isEmpty())
        return QCoreApplication::translate("Library", "Untitled");
    return QFileInfo(fileURL_).completeBaseName();
}

void CLVLibDocument::setFileURL(const QString &path, FileTypeCode type)
{
    fileURL_ = path;
    fileType_ = type;
    if (lib_ && !packet_) {
        const QFileInfo info(path);
        lib_->setPathLib(info.absolutePath());
        lib_->setTitleLib(info.completeBaseName());
        lib_->setFileTypeLib(fileTypeForExtension(info.suffix()));
    }
}

// --- changes and saving ---------------------------------------------------------------------------------

void CLVLibDocument::updateChangeCount()
{
    clvLib().setChangeTimeStamp(QDateTime::currentDateTimeUtc());
    edited_ = true;
    if (!isUntitled() && !readFailed_)
        autosaveTimer_.start();
}

std::optional<QByteArray> CLVLibDocument::fileWrapperOfType(FileTypeCode type, CLVError *error)
{
    return bytesOfDictionary(savedDictionary(), type, error);
}

PlistDictionary CLVLibDocument::savedDictionary()
{
    CLVLib &lib = clvLib();
    lib.setSaveTimeStamp(QDateTime::currentDateTimeUtc());
    return lib.propertyListRepresentation();
}

std::optional<QByteArray> CLVLibDocument::bytesOfDictionary(const PlistDictionary &dictionary, FileTypeCode type,
                                                            CLVError *error) const
{
    switch (type) {
    case FileTypeCode::LibraryJSON: {
        QByteArray data;
        data.resize(jsonBufferBytes(docFileSize_));
        if (!jsonDataWithDictionary(dictionary, data, nullptr)) {
            if (error)
                *error = drawingArchivePreparationError();
            return std::nullopt;
        }
        return data;
    }
    case FileTypeCode::LibraryText:
    case FileTypeCode::LibraryBinary: {
        QString reason;
        QByteArray data = plistToData(PlistValue(dictionary),
                                      type == FileTypeCode::LibraryText ? PlistFormat::Xml : PlistFormat::Binary, &reason);
        if (data.isEmpty()) {
            if (error)
                *error = drawingArchivePreparationError();
            return std::nullopt;
        }
        return data;
    }
    default:
        return std::nullopt;
    }
}

bool CLVLibDocument::saveToURL(const QString &path, FileTypeCode type, CLVError *error)
{
    // The file that did not read keeps what it holds: what the user can recover from it.
    if (readFailed() && QFileInfo(path).absoluteFilePath() == QFileInfo(fileURL_).absoluteFilePath()) {
        if (error)
            *error = readError_;
        return false;
    }
    const PlistDictionary dictionary = savedDictionary();
    const std::optional<QByteArray> bytes = bytesOfDictionary(dictionary, type, error);
    if (!bytes)
        return false;
    QString reason;
    if (!writeFileAtomically(path, *bytes, &reason)) {
        if (error)
            *error = fileSaveErrorWithReason(reason);
        return false;
    }
    readFailed_ = false;
    readError_ = CLVError();
    savedContent_ = libraryContent(dictionary);
    docFileSize_ = std::uint64_t(bytes->size());
    setFileURL(path, type);
    edited_ = false;
    failureReported_ = false;
    autosaveTimer_.stop();
    return true;
}

bool CLVLibDocument::saveNeedsNewName()
{
    return isUntitled() || readFailed();
}

bool CLVLibDocument::saveDocument(CLVError *error)
{
    if (saveNeedsNewName()) {
        if (error)
            *error = readFailed_ ? readError_ : fileSaveError();
        return false;
    }
    return saveToURL(fileURL_, fileType_, error);
}

bool CLVLibDocument::hasChangesToSave()
{
    if (!edited_)
        return false;
    if (isUntitled() || readFailed() || !savedContent_)
        return true;
    // A frame the program set, a layout it fitted again, a change undone by hand: the file
    // already holds all of it, and is left as it is.
    if (libraryContent(clvLib().propertyListRepresentation()) != *savedContent_)
        return true;
    edited_ = false;
    return false;
}

void CLVLibDocument::autosave()
{
    if (saveNeedsNewName() || !hasChangesToSave())
        return;
    CLVError error;
    if (saveDocument(&error))
        return;
    // Said once; the changes stay, and the next change tries again.
    if (!failureReported_ && saveFailure_)
        saveFailure_(error);
    failureReported_ = true;
}

bool CLVLibDocument::revertToSaved(CLVError *error)
{
    if (isUntitled())
        return false;
    CLVLibDocument read(fileType_);
    if (!read.readFromURL(fileURL_, error))
        return false;
    return revertWithRead(read, error);
}

bool CLVLibDocument::revertWithRead(CLVLibDocument &read, CLVError *error)
{
    if (isUntitled() || &read == this)
        return false;
    // What the user has stays until the file has given a library to take its place.
    if (read.readFailed()) {
        if (error)
            *error = read.documentReadError();
        return false;
    }
    buildFromPacket();
    autosaveTimer_.stop();
    lib_ = std::exchange(read.lib_, std::make_unique<CLVLib>());
    savedContent_ = std::move(read.savedContent_);
    docFileSize_ = read.docFileSize_;
    readFailed_ = false;
    readError_ = CLVError();
    edited_ = false;
    failureReported_ = false;
    if (palette_)
        palette_->refreshAfterRevert();
    return true;
}

void CLVLibDocument::close()
{
    autosaveTimer_.stop();
    autosave();
    if (queue_)
        queue_->waitUntilAllOperationsAreFinished();
    // The palette goes with the document; it lets go of the library before it is deleted.
    if (palette_) {
        palette_->libraryDocumentClosing();
        palette_.reset();
    }
}

// --- the palette ------------------------------------------------------------------------------------

void CLVLibDocument::makeWindowControllers(const LibraryPaletteFactory &factory)
{
    if (palette_ || !factory)
        return;
    palette_ = factory(*this);
}

void CLVLibDocument::showWindows()
{
    if (palette_)
        palette_->showLibraryPalette();
}

} // namespace velloran
