// The boundary between the PDF import's reader classes (formats/pdf/reader/) and qpdf, which
// parses the file and decodes its streams: a module of its own (src/pdfreader/), opened at the
// first PDF read, so that qpdf and what it pulls in (the TLS and big-number libraries among them)
// stay out of the runs that read none, the converter's included.
//
// The module links Qt and qpdf only, none of our libraries (two copies of their singletons would
// drift apart), so everything here is inline or pure virtual, and only Qt and standard types
// cross. No exception crosses either: the module catches what qpdf throws and answers nothing,
// keeping the reason among the document's warnings. The module exports one C function,
// kPdfReaderEntryName, of type PdfReaderEntry; given the interface version it was built with, it
// answers its library, else null (a module of another build). The library lives as long as the
// process.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

enum class PdfValueType { Null, Boolean, Integer, Real, Name, String, Array, Dictionary, Stream, Other };

// What decoding a stream's data gave.
enum class PdfStreamDataStatus {
    Decoded,      // the bytes are the decoded data
    Dct,          // the bytes are JPEG data, every filter before "DCTDecode" decoded
    Fax,          // the bytes are CCITT fax data, every filter before "CCITTFaxDecode" decoded
    Unsupported,  // JPX, JBIG2, a fax or JPEG filter before others, or an unknown one: no bytes
    OverLimit,    // more bytes than the caller's limit: no bytes, the budget keeps what was read
    BudgetSpent,  // the document's decode budget is spent: no bytes, and no stream decodes again
    Failed,       // the data is damaged: no bytes
};

struct PdfStreamData {
    PdfStreamDataStatus status = PdfStreamDataStatus::Failed;
    QByteArray bytes;
    [[nodiscard]] bool ok() const
    {
        return status == PdfStreamDataStatus::Decoded || status == PdfStreamDataStatus::Dct;
    }
};

class PdfReaderDocument;
class PdfReaderObject;
using PdfReaderObjectPtr = std::shared_ptr<const PdfReaderObject>;

// One object of a document: it keeps its document alive. Indirect references are followed where
// they are read; a missing key, an index past the end or a reference to nothing gives null.
class PdfReaderObject {
public:
    virtual ~PdfReaderObject() = default;
    [[nodiscard]] virtual PdfValueType type() const = 0;
    [[nodiscard]] virtual std::optional<double> number() const = 0;  // integers and finite reals
    [[nodiscard]] virtual std::optional<bool> boolean() const = 0;
    [[nodiscard]] virtual std::optional<QByteArray> name() const = 0;    // without the solidus
    [[nodiscard]] virtual std::optional<QByteArray> string() const = 0;  // the bytes as written
    [[nodiscard]] virtual int count() const = 0;
    [[nodiscard]] virtual PdfReaderObjectPtr at(int index) const = 0;
    // Of a dictionary, or of a stream's dictionary.
    [[nodiscard]] virtual PdfReaderObjectPtr value(const char *key) const = 0;
    [[nodiscard]] virtual bool hasKey(const char *key) const = 0;
    [[nodiscard]] virtual QList<QByteArray> keys() const = 0;
    [[nodiscard]] virtual PdfReaderObjectPtr streamDictionary() const = 0;
    // Through every filter but a final "DCTDecode", counted against the document's budget.
    [[nodiscard]] virtual PdfStreamData streamData(std::int64_t maxBytes) const = 0;
    // Object and generation number of an indirect object; none for a direct one.
    [[nodiscard]] virtual std::optional<std::int64_t> objectKey() const = 0;
    [[nodiscard]] virtual const std::shared_ptr<PdfReaderDocument> &document() const = 0;
};

// One page's objects and boxes, as the page tree gives them (inherited attributes pushed down).
struct PdfReaderPage {
    PdfReaderObjectPtr dictionary;
    PdfReaderObjectPtr resources;
    PdfReaderObjectPtr contents;
    QRectF mediaBox;
    QRectF cropBox;  // empty when the page has none
    std::optional<std::int64_t> rotate;
};

// One open document. Not to be used from two threads at once. The budget and the warnings are
// plain data that both sides read and write: the module counts decoded bytes and adds what qpdf
// warns of, the reader sets the budget and takes the warnings.
class PdfReaderDocument {
public:
    virtual ~PdfReaderDocument() = default;
    [[nodiscard]] virtual int pageCount() = 0;
    // A default page outside the document.
    [[nodiscard]] virtual PdfReaderPage page(int index) = 0;
    // Each of these answers null, with a warning, when qpdf refuses.
    [[nodiscard]] virtual PdfReaderObjectPtr parseObject(QByteArrayView text) = 0;
    // The dictionary's keys but /Length are copied when it is a dictionary of this document.
    [[nodiscard]] virtual PdfReaderObjectPtr newStream(const PdfReaderObject *dictionary, const QByteArray &rawData) = 0;
    // A stream newStream made, given back once it is read: its data freed now rather than when
    // the document closes, the object null from then on (in every handle to it). Any other
    // object is left as it is.
    virtual void releaseStream(const PdfReaderObject *stream) = 0;
    [[nodiscard]] virtual PdfReaderObjectPtr newInteger(std::int64_t value) = 0;
    [[nodiscard]] virtual PdfReaderObjectPtr newReal(double value) = 0;
    [[nodiscard]] virtual PdfReaderObjectPtr newBoolean(bool value) = 0;
    [[nodiscard]] virtual PdfReaderObjectPtr newName(QByteArrayView name) = 0;  // without the solidus
    [[nodiscard]] virtual PdfReaderObjectPtr newString(QByteArrayView bytes) = 0;
    // Moves qpdf's warnings so far into warnings.
    virtual void collectWarnings() = 0;

    void warn(const QString &text) { warnings.append(text); }

    std::int64_t budget = -1;  // below 0: none
    std::int64_t decoded = 0;
    std::int64_t madeStreamBytes = 0;  // the data of the streams newStream made and still holds
    bool budgetSpent = false;
    QStringList warnings;
};

class PdfReaderLibrary {
public:
    // None when the bytes are no PDF qpdf reads, or need a password. Any thread.
    [[nodiscard]] virtual std::shared_ptr<PdfReaderDocument> open(const QByteArray &bytes) = 0;
    // A document without pages, for objects made from text.
    [[nodiscard]] virtual std::shared_ptr<PdfReaderDocument> empty() = 0;
    // Bytes whose page tree leads to no page while page objects are there (a file cut short
    // where its tree stood) written again with a tree of those pages, in the order of their
    // objects (a linearized file's first page first), each without a media box given its crop
    // box; empty when there is nothing to mend or the bytes are no PDF qpdf reads, with
    // needsPassword set when they need a password. Any thread.
    [[nodiscard]] virtual QByteArray repairedPageTree(const QByteArray &bytes, bool *needsPassword) = 0;

protected:
    ~PdfReaderLibrary() = default;
};

// Raised whenever a change of the classes above would break a module built before it.
inline constexpr int kPdfReaderInterfaceVersion = 4;
inline constexpr char kPdfReaderEntryName[] = "velloran_pdf_reader_library";
using PdfReaderEntry = PdfReaderLibrary *(*)(int interfaceVersion);

// The program's side (platform library; the module never calls it): the module's library,
// opened the first time any thread asks, from the folders the PDF pages module is looked for in;
// null when it cannot be found or opened, with why saying so.
[[nodiscard]] PdfReaderLibrary *pdfReaderLibrary(QString *why = nullptr);

} // namespace velloran
