// The document of one library file: it owns the library model and the read that fills it.
//
// Reading: the file's bytes become the library dictionary on the document's own operation queue
// (very high priority), and the library is built from that dictionary there too; the main thread
// takes it the first time it is asked for (clvLib), or polls readFinished() so as not to wait. Writing: the library dictionary in the form the document's type
// names (binary property list, XML property list, JSON), put in place atomically.
//
// A titled library saves itself in place two seconds after its last change (one coalescing
// timer), and when it closes, when its content then differs from what its file holds: a file
// is never written for a change that changed nothing (the palette placed or fitted by the
// program, a change undone). A failed write is reported once and the changes are kept. A file
// that did not read (corrupt, truncated, the wrong form) opens as an empty library under the
// file's name, and is never written over: readFailed() holds, autosave skips it, and a save to
// its own file is refused so that the user gives a new name.
//
// Main thread only; the read and the build on the queue touch nothing the main thread holds.
#pragma once

#include "foundation/CLVError.h"
#include "library/CLVLib.h"
#include "library/LibraryPaletteHost.h"
#include "model/archive/FileTypes.h"

#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace velloran {

class CLVDocDataPacket;
class DocOperationQueue;
class LibraryBuildOperation;

class CLVLibDocument {
public:
    // A new library of the type (the JSON library for new-library commands), stamped now.
    explicit CLVLibDocument(FileTypeCode type = FileTypeCode::LibraryJSON);
    // Saves a titled library with unsaved changes first (see close()).
    ~CLVLibDocument();
    CLVLibDocument(const CLVLibDocument &) = delete;
    CLVLibDocument &operator=(const CLVLibDocument &) = delete;

    // The library types: the three library codes.
    [[nodiscard]] static bool isLibraryType(FileTypeCode type);
    // The bytes the JSON writer is given before it starts: 2,097,152, or 1.2 times the size of the
    // file last read when that is larger.
    [[nodiscard]] static qint64 jsonBufferBytes(std::uint64_t docFileSize);

    // --- reading ------------------------------------------------------------------------------
    // Starts the read of the file (its type from the file name's extension); false, with the
    // reason, for a type that is no library's. Whether the bytes read is known once clvLib() or
    // documentReadError() is asked.
    bool readFromURL(const QString &path, CLVError *error = nullptr);
    // Whether the read started last has finished and built its library (or found that the file
    // gives none), so that asking for it blocks no more; true when nothing is being read.
    [[nodiscard]] bool readFinished() const;
    // The read's error, once the read has finished; a null error when it read or nothing was read.
    [[nodiscard]] CLVError documentReadError();
    // The file was read and did not give a library: the document must never be written over it.
    [[nodiscard]] bool readFailed();

    // The library, built from the finished read the first time it is asked for.
    [[nodiscard]] CLVLib &clvLib();
    // The library taken out of the document, which keeps a new empty one: the library menus
    // keep the libraries they read and let their documents go.
    [[nodiscard]] std::unique_ptr<CLVLib> takeClvLib();

    // --- the file -----------------------------------------------------------------------------
    [[nodiscard]] const QString &fileURL() const { return fileURL_; }
    [[nodiscard]] FileTypeCode fileType() const { return fileType_; }
    [[nodiscard]] QString fileTypeName() const { return typeNameForFileType(fileType_); }
    [[nodiscard]] bool isUntitled() const { return fileURL_.isEmpty(); }
    // The title shown: the file name without its extension, "Untitled" for a new library.
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] std::uint64_t docFileSize() const { return docFileSize_; }

    // --- changes and saving -------------------------------------------------------------------
    // Whether a change was made since the last read or save; what it changed may have come back.
    [[nodiscard]] bool isDocumentEdited() const { return edited_; }
    // Whether saving would change the file: edited, and the library's content (its dictionary
    // without the time stamps and the path) differs from what the file was read or last saved
    // as. When it does not, the document is no longer edited. A new library or one whose file did
    // not read has changes to save whenever it is edited.
    [[nodiscard]] bool hasChangesToSave();
    // Every change to the library: sets its change stamp, marks the document edited and (re)starts
    // the autosave of a titled library.
    void updateChangeCount();
    [[nodiscard]] bool autosavePending() const { return autosaveTimer_.isActive(); }
    // The bytes of the library file in the type's form, the save stamp set; none with the
    // catalogue's archive-preparation error when they cannot be made.
    [[nodiscard]] std::optional<QByteArray> fileWrapperOfType(FileTypeCode type, CLVError *error);
    // Writes the library to the path in the type's form, atomically; on success the document
    // takes that file and type and is no longer edited. Refuses the file that did not read.
    bool saveToURL(const QString &path, FileTypeCode type, CLVError *error = nullptr);
    // The save in place of a titled library; false when there is nothing it may write over.
    bool saveDocument(CLVError *error = nullptr);
    // Whether Save must ask for a name: untitled, or the file did not read.
    [[nodiscard]] bool saveNeedsNewName();
    // Reads the file again, whole, and then shows it in place of the library (revertWithRead).
    bool revertToSaved(CLVError *error = nullptr);
    // Takes the library another document read from this one's file in place of its own, no
    // longer edited, and has the palette show it. A read that failed changes nothing: the user's
    // library stays, and *error says why. Waits for the read when it has not finished.
    bool revertWithRead(CLVLibDocument &read, CLVError *error = nullptr);
    // Saves a titled, edited library that read (its write failure reported), and stops the timer.
    void close();

    // --- the palette --------------------------------------------------------------------------
    // Makes the document's palette with the factory, once; nothing without a factory.
    void makeWindowControllers(const LibraryPaletteFactory &factory);
    // Shows the palette, when the document has one.
    void showWindows();
    [[nodiscard]] LibraryPaletteHost *libraryPalette() const { return palette_.get(); }

    // Told, once per failing run of saves, why an autosave or a save at close failed.
    void setSaveFailureHandler(std::function<void(const CLVError &)> handler) { saveFailure_ = std::move(handler); }

private:
    void buildFromPacket();
    void autosave();
    // The library's dictionary with its save stamp set now, and its bytes in the type's form.
    [[nodiscard]] PlistDictionary savedDictionary();
    [[nodiscard]] std::optional<QByteArray> bytesOfDictionary(const PlistDictionary &dictionary, FileTypeCode type,
                                                              CLVError *error) const;
    void setFileURL(const QString &path, FileTypeCode type);

    FileTypeCode fileType_;
    QString fileURL_;
    std::unique_ptr<CLVLib> lib_;
    std::unique_ptr<DocOperationQueue> queue_;
    std::unique_ptr<CLVDocDataPacket> packet_;
    // Builds the library from the packet's dictionary on the queue, after the read.
    std::shared_ptr<LibraryBuildOperation> build_;
    // The content of the library as its file was read or last written: a file is written only
    // when the library's content differs from it.
    std::optional<PlistDictionary> savedContent_;
    CLVError readError_;
    bool readFailed_ = false;
    std::uint64_t docFileSize_ = 0;
    bool edited_ = false;
    bool failureReported_ = false;
    QTimer autosaveTimer_;
    std::function<void(const CLVError &)> saveFailure_;
    // Last: it goes first, while the library it shows still lives.
    std::unique_ptr<LibraryPaletteHost> palette_;
};

} // namespace velloran
