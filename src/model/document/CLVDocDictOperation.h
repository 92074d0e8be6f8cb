// Reader operations: each turns one file into a document dictionary (or a library dictionary)
// on the document's operation queue.
//
// CLVDocDictOperation reads the three native drawing forms (XML and binary property lists, JSON)
// and is the base of every other reader; CLVLibOperation reads library files. Readers of foreign
// formats (bitmaps, PDF, SVG, DXF) subclass the base and are found through DocReaderRegistry.h.
//
// Readers never throw to their caller: a failure is a recorded error, or no dictionary at all.
// Only the first error is kept unless a reader replaces it on purpose. The results may be read
// once the operation reports finished; cancel() may come from the main thread at any time.
#pragma once

#include "foundation/CLVError.h"
#include "model/document/DocFileWrapper.h"
#include "model/document/DocOperationQueue.h"
#include "model/archive/FileTypes.h"
#include "platform/PropertyList.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVBoundsAnalysis;
class CLVFontMapSet;
class CLVLayer;

// The environment variable that lowers the memory limit of the native reader, in megabytes.
inline constexpr char kDocMemoryLimitVariable[] = "CLV_DOC_MEMORY_LIMIT_MB";

// The memory the native reader may plan for: the machine's physical memory, or the megabytes of
// kDocMemoryLimitVariable when that holds an integer above 0 (saturating, never overflowing);
// never more than the process's address-space limit, when it has one.
[[nodiscard]] std::uint64_t docMemoryLimitBytes();
// The most bytes a drawing file may hold to be read at all: a third of the document memory limit,
// since reading builds the text, its tree and the drawing from it.
[[nodiscard]] std::uint64_t maximumDocumentFileBytes();
// The most bytes of drawing text a read takes when they do not stand in a file of known size
// (compressed SVG inflated, standard input), whatever the memory: of the order of the largest
// picture a drawing may decode.
inline constexpr std::uint64_t kMaximumDrawingTextBytes = std::uint64_t{1} << 30;
// The most bytes compressed SVG of compressedBytes may inflate to: what the read budget of a file
// of that size covers (DrawingReadBudget.h), never more than kMaximumDrawingTextBytes nor than a
// drawing file may hold.
[[nodiscard]] std::uint64_t svgInflateLimitBytes(std::uint64_t compressedBytes);
// The most bytes standard input may bring: what a drawing file may hold, never more than
// kMaximumDrawingTextBytes.
[[nodiscard]] std::uint64_t maximumStandardInputBytes();
// The SVG text of compressed SVG, inflated into one buffer reserved at the limit; none with the
// error in *error when the data is corrupt or truncated, inflates beyond svgInflateLimitBytes, or
// the memory for it cannot be had.
[[nodiscard]] std::optional<QByteArray> inflateCompressedSvg(QByteArrayView compressed, CLVError *error);
// The refusal of a read for which the system would not give the memory.
[[nodiscard]] CLVError readOutOfMemoryError();

class CLVDocDictOperation : public DocOperation {
public:
    CLVDocDictOperation(FileTypeCode fileType, DocFileWrapper fileWrapper, QString fileURL,
                        std::uint64_t applicationPresentationOptions);
    ~CLVDocDictOperation() override;

    [[nodiscard]] FileTypeCode opFileType() const { return fileType_; }
    [[nodiscard]] std::uint64_t applicationPresentationOptions() const { return presentationOptions_; }
    [[nodiscard]] std::optional<PlistDictionary> docDict() const;
    [[nodiscard]] QString opFileURL() const;
    [[nodiscard]] CLVError docDictionaryError() const;
    // The file's size in bytes: as read, else the wrapper's size attribute, else the size of the
    // regular, readable file at the URL (a path longer than 10 characters); 0 when unknown.
    [[nodiscard]] std::uint64_t docFileSize();
    // The DXF reader's analysis of the imported graphics; none from every other reader.
    [[nodiscard]] virtual std::shared_ptr<CLVBoundsAnalysis> dxfBoundsAnalysis() const;
    // The font map set a reader of foreign drawings looked fonts up in (and may have recorded
    // names in); none from a reader that asked none.
    [[nodiscard]] virtual std::shared_ptr<CLVFontMapSet> fontMapSetRead() const;

    // The layers a reader built itself (see setBuiltDrawing), with the dictionary of the
    // drawing's settings, which then holds no layer list; none from a reader that made only a
    // dictionary, or once taken or asked for as a dictionary. A windowless read takes them as
    // they are, without writing them out and reading them back.
    struct BuiltDrawing {
        PlistDictionary settings;
        std::vector<std::shared_ptr<CLVLayer>> layers;
    };
    [[nodiscard]] std::optional<BuiltDrawing> takeBuiltDrawing();

    // Drops the error, the contents, the URL and the result, then cancels.
    void cancel() override;

protected:
    void main() override;

    // For subclasses, from main(): the contents to read (none after a cancel). The operation lets
    // go of them, so they are freed once the caller has parsed them rather than held while the
    // drawing is built.
    [[nodiscard]] std::optional<QByteArray> takeRegularFileContents();
    [[nodiscard]] DocFileWrapper fileWrapper() const;
    void setOpFileURL(const QString &url);
    void setDocFileSize(std::uint64_t size);
    // Stores the result unless the operation was cancelled meanwhile.
    void setDocDict(PlistDictionary dictionary);
    // Stores a drawing the reader built: its layers and the dictionary of its settings without a
    // layer list. docDict() adds the list, written from the layers, when first asked, so readers
    // of the dictionary see what setDocDict would have given them.
    void setBuiltDrawing(PlistDictionary settings, std::vector<std::shared_ptr<CLVLayer>> layers);
    [[nodiscard]] bool hasDocDict() const;
    // The first error wins.
    void recordError(const CLVError &error);
    // Why a file gave no bytes: too large for the memory limit, or the file-read error with the
    // reason the wrapper recorded (not a regular file, no permission...).
    void recordUnreadFileError(const DocFileWrapper &wrapper);
    // Replaces whatever was recorded.
    void replaceError(const CLVError &error);
    // Calls a catalogue filling form on a scratch error and records what it made.
    template <typename Filling, typename... Args>
    void recordCatalogueError(Filling filling, Args... args)
    {
        CLVError error;
        filling(&error, args...);
        recordError(error);
    }

private:
    const FileTypeCode fileType_;
    const std::uint64_t presentationOptions_;
    mutable std::mutex fieldsMutex_;
    DocFileWrapper fileWrapper_;
    QString fileURL_;
    // Mutable: docDict() writes the layer list of a built drawing the first time it is asked.
    mutable std::optional<PlistDictionary> docDict_;
    mutable std::vector<std::shared_ptr<CLVLayer>> builtLayers_;
    std::uint64_t docFileSize_ = 0;
    CLVError error_;
};

// Libraries of reusable graphics: the archive, property-list and JSON forms, without the memory
// limit or the version test of drawings.
class CLVLibOperation : public CLVDocDictOperation {
public:
    using CLVDocDictOperation::CLVDocDictOperation;

protected:
    void main() override;
};

// Whether a drawing stamped with this dictionary's document version can be read: yes without a
// stamp; else when it contains "2001 v0", starts with one of "J", "9", "7", "6", "5", "4", "3",
// or with "11".
[[nodiscard]] bool isReadableDocumentVersion(const PlistDictionary &documentDictionary);

// The dictionary a native file holds, parsed by its code (XML, binary or legacy archive, JSON;
// libraries alike). No dictionary and no error means the parse found nothing; a top level that
// is not a dictionary is reported as the new-version error.
[[nodiscard]] std::optional<PlistDictionary> parseNativeDictionary(FileTypeCode fileType, const QByteArray &data,
                                                                   CLVError *error);

} // namespace velloran
