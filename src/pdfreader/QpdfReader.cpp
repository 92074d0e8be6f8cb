// The PDF reader module: qpdf behind PdfReaderModule.h. See README.md.
#include "platform/PdfReaderModule.h"

#include "QpdfPageTreeRepair_p.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFLogger.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace {

using velloran::PdfReaderDocument;
using velloran::PdfReaderLibrary;
using velloran::PdfReaderObject;
using velloran::PdfReaderObjectPtr;
using velloran::PdfReaderPage;
using velloran::PdfStreamData;
using velloran::PdfStreamDataStatus;
using velloran::PdfValueType;

// Holds one PDF in qpdf and hands out its parts as PdfReaderObjects. Each of those keeps a
// shared_ptr to the document, taken with shared_from_this, so a document has to be owned by a
// shared_ptr, and it lives until its last object is gone.
class QpdfDocument final : public PdfReaderDocument, public std::enable_shared_from_this<QpdfDocument> {
public:
    QpdfDocument()
    {
        // Nothing qpdf notices is printed: warnings are kept for the caller.
        auto logger = QPDFLogger::create();
        logger->setInfo(logger->discard());
        logger->setWarn(logger->discard());
        logger->setError(logger->discard());
        qpdf.setLogger(logger);
        qpdf.setSuppressWarnings(true);
    }

    // An object of this document for a handle (null for an uninitialised one).
    PdfReaderObjectPtr objectFor(QPDFObjectHandle handle);

    int pageCount() override;
    PdfReaderPage page(int index) override;
    PdfReaderObjectPtr parseObject(QByteArrayView text) override;
    PdfReaderObjectPtr newStream(const PdfReaderObject *dictionary, const QByteArray &rawData) override;
    void releaseStream(const PdfReaderObject *stream) override;
    // A stream of our own made for a moment (to decode): its object replaced by null, so that
    // qpdf, which keeps every object it made until it closes, lets its data go.
    void dropObject(const QPDFObjectHandle &handle)
    {
        // Nothing may be thrown from here: streamData calls this from a destructor, where an
        // escaping exception would end the program.
        try {
            if (handle.isIndirect())
                qpdf.replaceObject(handle.getObjGen(), QPDFObjectHandle::newNull());
        } catch (const std::exception &) {
        }
    }
    PdfReaderObjectPtr newInteger(std::int64_t value) override { return made([&] { return QPDFObjectHandle::newInteger(value); }); }
    // At most six decimals are written and trailing zeros are trimmed: 0.5 stays 0.5, while
    // 0.0000001 becomes zero.
    PdfReaderObjectPtr newReal(double value) override { return made([&] { return QPDFObjectHandle::newReal(value, 6, true); }); }
    PdfReaderObjectPtr newBoolean(bool value) override { return made([&] { return QPDFObjectHandle::newBool(value); }); }
    // Callers give names without the slash that qpdf keeps in front: Type becomes /Type.
    // QpdfObject::name takes it off again.
    PdfReaderObjectPtr newName(QByteArrayView name) override
    {
        return made([&] { return QPDFObjectHandle::newName("/" + std::string(name.data(), std::size_t(name.size()))); });
    }
    // The length is passed along, so a string holding zero bytes is kept whole.
    PdfReaderObjectPtr newString(QByteArrayView bytes) override
    {
        return made([&] { return QPDFObjectHandle::newString(std::string(bytes.data(), std::size_t(bytes.size()))); });
    }

    // qpdf empties its own list when asked for it, so calling this again appends only what has
    // come up since.
    void collectWarnings() override
    {
        try {
            for (const QPDFExc &w : qpdf.getWarnings())
                warnings.append(QString::fromStdString(w.what()));
        } catch (const std::exception &) {
        }
    }

    // Members are destroyed in reverse order, so qpdf goes while these bytes still stand. They
    // must not change while the document is open, as qpdf reads objects from them when they are
    // first needed.
    QByteArray bytes;  // qpdf reads the file from here, never copying it: declared before qpdf
    QPDF qpdf;
    // Filled by newStream and consulted by releaseStream, so that only streams made there can be
    // released. The sizes let madeStreamBytes be reduced by what was added for each.
    std::unordered_map<int, std::int64_t> madeStreams;  // object number: data bytes

private:
    // Runs one of qpdf's makers and wraps what it returns. An exception becomes a warning and a
    // null pointer, so callers of the new... methods and of parseObject see no throw from qpdf.
    template <typename Make>
    PdfReaderObjectPtr made(Make make)
    {
        try {
            return objectFor(make());
        } catch (const std::exception &e) {
            warn(QString::fromUtf8(e.what()));
            return nullptr;
        }
    }
};

// Collects decoded bytes, counting them against the document's budget and the caller's limit;
// past either it throws, which ends the decoding at once (qpdf turns the throw into a failed
// decode), so a stream that inflates without end costs no more than the limit.
class CappedBuffer final : public Pipeline {
public:
    // The null next pipeline makes this the end of qpdf's decoding chain: data stops here.
    CappedBuffer(PdfReaderDocument &document, std::int64_t maxBytes)
        : Pipeline("velloran capped buffer", nullptr), m_document(document), m_maxBytes(maxBytes)
    {
    }

    void write(unsigned char const *data, size_t len) override
    {
        const auto n = std::int64_t(len);
        // A negative budget means none. With a budget of 1000 and 900 already decoded, a chunk of
        // 100 still fits; one of 200 would make 1100, so it is dropped whole, decoded is set to
        // 1000 and budgetSpent stays set for later streams. This test comes before the stream's
        // own limit, so a chunk past both counts as a spent budget.
        if (m_document.budget >= 0 && m_document.decoded + n > m_document.budget) {
            m_document.decoded = m_document.budget;
            m_document.budgetSpent = true;
            throw std::length_error("decode budget spent");
        }
        // A negative limit means none. The chunk that would pass the limit is neither kept nor
        // counted against the budget, though the chunks before it stay counted.
        if (m_maxBytes >= 0 && std::int64_t(m_bytes.size()) + n > m_maxBytes) {
            m_overLimit = true;
            throw std::length_error("stream over its limit");
        }
        m_document.decoded += n;
        m_bytes.append(reinterpret_cast<const char *>(data), qsizetype(len));
    }
    // Each chunk is stored as it arrives, so nothing is left to flush.
    void finish() override {}

    QByteArray m_bytes;
    bool m_overLimit = false;

private:
    PdfReaderDocument &m_document;
    std::int64_t m_maxBytes;
};

// Matches a filter by its full name or its short form; abbreviation is null for filters looked up
// by full name only. Anything that is not a name matches nothing.
bool isFilter(QPDFObjectHandle filter, const char *full, const char *abbreviation)
{
    if (!filter.isName())
        return false;
    const std::string name = filter.getName();
    return name == std::string("/") + full || (abbreviation && name == std::string("/") + abbreviation);
}

// One qpdf handle together with the document it belongs to. qpdf may look up a referenced object
// only when it is asked about, and that can throw on a damaged file, so the reading methods turn
// exceptions into an empty answer.
class QpdfObject final : public PdfReaderObject {
public:
    QpdfObject(std::shared_ptr<PdfReaderDocument> document, QPDFObjectHandle handle)
        : m_document(std::move(document)), m_handle(std::move(handle))
    {
    }

    QPDFObjectHandle handle() const { return m_handle; }
    // The cast holds because QpdfDocument::objectFor, which makes these objects, passes its own
    // document.
    QpdfDocument &qpdfDocument() const { return static_cast<QpdfDocument &>(*m_document); }

    PdfValueType type() const override
    {
        try {
            QPDFObjectHandle &h = m_handle;
            if (h.isNull())
                return PdfValueType::Null;
            if (h.isBool())
                return PdfValueType::Boolean;
            if (h.isInteger())
                return PdfValueType::Integer;
            if (h.isReal())
                return PdfValueType::Real;
            if (h.isName())
                return PdfValueType::Name;
            if (h.isString())
                return PdfValueType::String;
            if (h.isArray())
                return PdfValueType::Array;
            if (h.isStream())
                return PdfValueType::Stream;
            if (h.isDictionary())
                return PdfValueType::Dictionary;
        } catch (const std::exception &) {
            // A reference qpdf cannot resolve: read as nothing.
            return PdfValueType::Null;
        }
        return PdfValueType::Other;
    }

    // Integers and reals both come back as a double, so an integer beyond 2^53 may lose its last
    // digits.
    std::optional<double> number() const override
    {
        try {
            if (m_handle.isInteger())
                return double(m_handle.getIntValue());
            if (m_handle.isReal()) {
                const double v = m_handle.getNumericValue();
                // The first comparison fails for NaN, the other two for the infinities, so a
                // caller gets a finite number or nothing.
                if (v == v && v <= std::numeric_limits<double>::max() && v >= -std::numeric_limits<double>::max())
                    return v;
            }
        } catch (const std::exception &) {
        }
        return std::nullopt;
    }

    std::optional<bool> boolean() const override
    {
        try {
            if (m_handle.isBool())
                return m_handle.getBoolValue();
        } catch (const std::exception &) {
        }
        return std::nullopt;
    }

    std::optional<QByteArray> name() const override
    {
        try {
            if (m_handle.isName()) {
                const std::string n = m_handle.getName();
                // Drops the leading slash: /Helvetica gives Helvetica. The test for an empty name
                // keeps size() - 1 from wrapping around.
                return QByteArray(n.data() + (n.empty() ? 0 : 1), qsizetype(n.empty() ? 0 : n.size() - 1));
            }
        } catch (const std::exception &) {
        }
        return std::nullopt;
    }

    // The string's bytes as they are, with no conversion from PDF's text encodings.
    std::optional<QByteArray> string() const override
    {
        try {
            if (m_handle.isString()) {
                const std::string s = m_handle.getStringValue();
                return QByteArray(s.data(), qsizetype(s.size()));
            }
        } catch (const std::exception &) {
        }
        return std::nullopt;
    }

    // Only arrays are counted: 0 stands for an empty array as well as for a dictionary or any
    // other type.
    int count() const override
    {
        try {
            if (m_handle.isArray())
                return m_handle.getArrayNItems();
        } catch (const std::exception &) {
        }
        return 0;
    }

    PdfReaderObjectPtr at(int index) const override
    {
        try {
            // In an array of three, index 2 is read and index 3 gives a null pointer. An element
            // that is itself null gives an object of type Null instead, so the two can be told
            // apart.
            if (m_handle.isArray() && index >= 0 && index < m_handle.getArrayNItems())
                return qpdfDocument().objectFor(m_handle.getArrayItem(index));
        } catch (const std::exception &) {
        }
        return nullptr;
    }

    // Reads from a dictionary or from a stream's dictionary. A missing key gives an object of type
    // Null, as qpdf returns a null object for it; a null pointer means that there is no dictionary
    // here or that reading failed.
    PdfReaderObjectPtr value(const char *key) const override
    {
        try {
            QPDFObjectHandle h = dictionaryHandle();
            if (h.isDictionary())
                return qpdfDocument().objectFor(h.getKey(std::string("/") + key));
        } catch (const std::exception &) {
        }
        return nullptr;
    }

    // qpdf counts a key whose value is null as absent, so this is false for it.
    bool hasKey(const char *key) const override
    {
        try {
            QPDFObjectHandle h = dictionaryHandle();
            if (h.isDictionary())
                return h.hasKey(std::string("/") + key);
        } catch (const std::exception &) {
        }
        return false;
    }

    QList<QByteArray> keys() const override
    {
        // The names come without their slash and sorted, since qpdf returns them as a set; their
        // order in the file is not kept.
        QList<QByteArray> out;
        try {
            QPDFObjectHandle h = dictionaryHandle();
            if (h.isDictionary()) {
                for (const std::string &k : h.getKeys())
                    out.append(QByteArray(k.data() + 1, qsizetype(k.size() - 1)));
            }
        } catch (const std::exception &) {
        }
        return out;
    }

    PdfReaderObjectPtr streamDictionary() const override
    {
        try {
            if (m_handle.isStream())
                return qpdfDocument().objectFor(m_handle.getDict());
        } catch (const std::exception &) {
        }
        return nullptr;
    }

    PdfStreamData streamData(std::int64_t maxBytes) const override;

    std::optional<std::int64_t> objectKey() const override
    {
        // A direct object has number 0 and so no key. Otherwise the number sits above 16 bits of
        // generation: object 12, generation 0 gives 786432, and generation 1 gives 786433.
        const QPDFObjGen og = m_handle.getObjGen();
        if (og.getObj() <= 0)
            return std::nullopt;
        return (std::int64_t(og.getObj()) << 16) | std::int64_t(og.getGen() & 0xffff);
    }

    const std::shared_ptr<PdfReaderDocument> &document() const override { return m_document; }

private:
    // A stream's dictionary, or the object itself.
    QPDFObjectHandle dictionaryHandle() const { return m_handle.isStream() ? m_handle.getDict() : m_handle; }

    std::shared_ptr<PdfReaderDocument> m_document;
    // qpdf's reading methods are not const, though they change nothing a caller sees.
    mutable QPDFObjectHandle m_handle;
};

// Decodes a stream through a CappedBuffer, or decodes it only as far as its JPEG or fax data. The
// filters are examined first, so a chain that cannot be handled is turned down before anything is
// decoded or counted.
PdfStreamData QpdfObject::streamData(std::int64_t maxBytes) const
{
    PdfStreamData out;
    QpdfDocument &document = qpdfDocument();
    // Once the budget is spent, every later stream of the document is refused here without being
    // read.
    if (document.budgetSpent) {
        out.status = PdfStreamDataStatus::BudgetSpent;
        return out;
    }
    // Declared outside the try so that the handler can ask whether the limit was passed. It stays
    // empty until decoding starts, which is why the handler tests it first.
    std::optional<CappedBuffer> sink;
    try {
        QPDFObjectHandle &stream = m_handle;
        if (!stream.isStream())
            return out;
        QPDFObjectHandle dict = stream.getDict();
        QPDFObjectHandle filters = dict.getKey("/Filter");
        QPDFObjectHandle parms = dict.getKey("/DecodeParms");
        std::vector<QPDFObjectHandle> chain;
        // /Filter may be one name or an array of names. With neither, the chain stays empty and
        // the stream's bytes count as already decoded.
        if (filters.isArray())
            chain = filters.getArrayAsVector();
        else if (filters.isName())
            chain.push_back(filters);
        for (QPDFObjectHandle f : chain) {
            if (isFilter(f, "JPXDecode", nullptr) || isFilter(f, "JBIG2Decode", nullptr) || isFilter(f, "Crypt", nullptr)) {
                out.status = PdfStreamDataStatus::Unsupported;
                return out;
            }
        }
        // JPEG and fax data are kept as they are, for the program's own decoders.
        const bool fax = !chain.empty() && isFilter(chain.back(), "CCITTFaxDecode", "CCF");
        // Filters are listed in the order they are undone, so a JPEG compressed once more reads
        // [FlateDecode DCTDecode]: the last entry is DCTDecode, and only FlateDecode is to be
        // undone.
        const bool kept = fax || (!chain.empty() && isFilter(chain.back(), "DCTDecode", "DCT"));
        // A JPEG or fax filter before the last, as in [DCTDecode FlateDecode], would have to be
        // decoded here to reach the rest, so the stream is reported unsupported. Written as i + 1
        // < size, the test also holds for an empty chain, where size - 1 would wrap around.
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            if (isFilter(chain[i], "DCTDecode", "DCT") || isFilter(chain[i], "CCITTFaxDecode", "CCF")) {
                out.status = PdfStreamDataStatus::Unsupported;
                return out;
            }
        }

        QPDFObjectHandle source = stream;
        // The stream made to decode JPEG data's leading filters goes once read, whatever the
        // outcome, or every read of such an image would leave a copy of its data with qpdf.
        struct Dropped {
            QpdfDocument &document;
            // Points at source, which is declared before this guard and is therefore still alive
            // when the destructor runs. It stays null when no stream was made, so the document's
            // own stream is never dropped.
            QPDFObjectHandle *made = nullptr;
            ~Dropped()
            {
                if (made)
                    document.dropObject(*made);
            }
        } dropped{document};
        if (kept) {
            // JPEG data is kept as it is: decode only the filters before it, through a stream of
            // our own holding the raw data and the filters that lead up to the JPEG.
            std::shared_ptr<Buffer> raw = stream.getRawStreamData();
            // The new stream has a dictionary of its own, so the filters set below leave the
            // file's stream unchanged.
            source = QPDFObjectHandle::newStream(&document.qpdf, raw);
            dropped.made = &source;
            QPDFObjectHandle leading = QPDFObjectHandle::newArray();
            QPDFObjectHandle leadingParms = QPDFObjectHandle::newArray();
            for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
                leading.appendItem(chain[i]);
                // Parameters belong to filters by position. Where the array is shorter than the
                // chain, null fills the place, so that later entries do not shift to the wrong
                // filter.
                leadingParms.appendItem(parms.isArray() && int(i) < parms.getArrayNItems()
                                            ? parms.getArrayItem(int(i))
                                            : QPDFObjectHandle::newNull());
            }
            QPDFObjectHandle newDict = source.getDict();
            // For a stream whose only filter is DCTDecode nothing leads up to it: the new stream
            // stays without a filter, and its raw bytes pass through unchanged.
            if (leading.getArrayNItems() > 0) {
                newDict.replaceKey("/Filter", leading);
                newDict.replaceKey("/DecodeParms", leadingParms);
            }
        }

        sink.emplace(document, maxBytes);
        bool attempted = false;
        // At this level qpdf undoes the general filters, such as Flate and LZW, and RunLength, but
        // not DCT. It suppresses its warnings for this call. ok tells whether the data went
        // through, attempted whether qpdf applied the filters at all.
        const bool ok = source.pipeStreamData(&*sink, &attempted, 0, qpdf_dl_specialized, true, false);
        document.collectWarnings();
        // The buffer's throw also makes ok false, so both of its flags are looked at before the
        // general failure below; otherwise a stream that was merely too large would be reported as
        // Failed.
        if (document.budgetSpent) {
            out.status = PdfStreamDataStatus::BudgetSpent;
            return out;
        }
        if (sink->m_overLimit) {
            out.status = PdfStreamDataStatus::OverLimit;
            return out;
        }
        // For kept data the last filter does not count: [DCTDecode] needs no filtering,
        // [FlateDecode DCTDecode] does.
        const bool needsFiltering = kept ? chain.size() > 1 : !chain.empty();
        if (!ok || (needsFiltering && !attempted)) {
            // Filters qpdf does not know give the raw bytes: those are no decoded data.
            out.status = needsFiltering && !attempted ? PdfStreamDataStatus::Unsupported : PdfStreamDataStatus::Failed;
            return out;
        }
        // Fax and Dct tell the caller that the bytes are still encoded by the last filter; Decoded
        // means that no filter is left.
        out.status = fax ? PdfStreamDataStatus::Fax : kept ? PdfStreamDataStatus::Dct : PdfStreamDataStatus::Decoded;
        out.bytes = std::move(sink->m_bytes);
    } catch (const std::exception &e) {
        document.collectWarnings();
        document.warn(QString::fromUtf8(e.what()));
        // Starts from an empty result, so no partly decoded bytes go out with a failure. The cause
        // is then chosen in the same order as above: budget, limit, anything else.
        out = {};
        out.status = document.budgetSpent         ? PdfStreamDataStatus::BudgetSpent
                     : sink && sink->m_overLimit ? PdfStreamDataStatus::OverLimit
                                                 : PdfStreamDataStatus::Failed;
    }
    return out;
}

// Makes a new wrapper at each call, so two reads of one object give different pointers; objectKey
// is what tells that an indirect object is the same.
PdfReaderObjectPtr QpdfDocument::objectFor(QPDFObjectHandle handle)
{
    if (!handle.isInitialized())
        return nullptr;
    return std::make_shared<QpdfObject>(shared_from_this(), std::move(handle));
}

// A PDF box names two opposite corners in any order: [612 792 0 0] becomes a rectangle from (0, 0)
// to (612, 792). The values stay in PDF space with y upward, so the rectangle's top() is the box's
// lower edge. Anything but four numbers gives an empty rectangle.
QRectF boxRect(QPDFObjectHandle box)
{
    try {
        if (!box.isRectangle())
            return {};
        const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
        return QRectF(QPointF(std::min(r.llx, r.urx), std::min(r.lly, r.ury)),
                      QPointF(std::max(r.llx, r.urx), std::max(r.lly, r.ury)));
    } catch (const std::exception &) {
        return {};
    }
}

// A page tree that qpdf cannot walk counts as no pages, with qpdf's warnings kept.
int QpdfDocument::pageCount()
{
    try {
        return int(qpdf.getAllPages().size());
    } catch (const std::exception &) {
        collectWarnings();
        return 0;
    }
}

PdfReaderPage QpdfDocument::page(int index)
{
    PdfReaderPage out;
    try {
        const std::vector<QPDFObjectHandle> &pages = qpdf.getAllPages();
        // An index outside the document gives an empty page and adds no warning.
        if (index < 0 || std::size_t(index) >= pages.size())
            return out;
        QPDFPageObjectHelper page(pages[std::size_t(index)]);
        out.dictionary = objectFor(page.getObjectHandle());
        // False asks qpdf not to copy resources that several pages share; copying them would
        // change the document merely by reading a page.
        QPDFObjectHandle resources = page.getAttribute("/Resources", false);
        if (resources.isDictionary())
            out.resources = objectFor(resources);
        // Passed on as the page has it, a stream or an array of streams, not joined. A page
        // without contents gives an object of type Null.
        out.contents = objectFor(page.getObjectHandle().getKey("/Contents"));
        out.mediaBox = boxRect(page.getMediaBox());
        // qpdf falls back to the media box when the page has no crop box.
        out.cropBox = boxRect(page.getCropBox());
        // The angle is passed on as written, neither reduced to a full turn nor rounded to a
        // quarter turn. Any other type leaves the default.
        QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
        if (rotate.isInteger())
            out.rotate = rotate.getIntValue();
    } catch (const std::exception &e) {
        // What was read before the exception stays in the page, so a page damaged in one entry may
        // still come back with the others.
        collectWarnings();
        warn(QString::fromUtf8(e.what()));
    }
    collectWarnings();
    return out;
}

PdfReaderObjectPtr QpdfDocument::parseObject(QByteArrayView text)
{
    // Parsing with this document as context lets references such as 12 0 R in the text lead to its
    // objects. Text that does not parse gives null and a warning.
    return made([&] { return QPDFObjectHandle::parse(&qpdf, std::string(text.data(), std::size_t(text.size()))); });
}

// Makes a stream from a copy of rawData and the entries of dictionary. The data is taken as
// already encoded by whatever /Filter the dictionary names; nothing is encoded here. A null
// dictionary, one of another document or an object of another type is passed over, and the stream
// is made without its entries.
PdfReaderObjectPtr QpdfDocument::newStream(const PdfReaderObject *dictionary, const QByteArray &rawData)
{
    return made([&] {
        QPDFObjectHandle stream
            = QPDFObjectHandle::newStream(&qpdf, std::string(rawData.constData(), std::size_t(rawData.size())));
        // Every object of this document is one of ours, so the cast holds once the document matches.
        if (dictionary && dictionary->document().get() == this && dictionary->type() == PdfValueType::Dictionary) {
            QPDFObjectHandle dict = static_cast<const QpdfObject *>(dictionary)->handle();
            QPDFObjectHandle target = stream.getDict();
            for (const std::string &key : dict.getKeys()) {
                // The new stream's length follows from its own data; the copied dictionary may
                // hold the length of other data.
                if (key != "/Length")
                    target.replaceKey(key, dict.getKey(key));
            }
        }
        if (stream.isIndirect()) {
            // Entered under the object number, which is how releaseStream finds the stream again.
            madeStreams[stream.getObjectID()] = rawData.size();
            madeStreamBytes += rawData.size();
        }
        return stream;
    });
}

void QpdfDocument::releaseStream(const PdfReaderObject *stream)
{
    // Checked before the cast below: an object of another document could carry the same number as
    // one of our streams.
    if (!stream || stream->document().get() != this || stream->type() != PdfValueType::Stream)
        return;
    const QPDFObjectHandle handle = static_cast<const QpdfObject *>(stream)->handle();
    const auto made = madeStreams.find(handle.getObjectID());
    // Streams read from the file are not in the map and are left alone. The entry is erased on
    // release, so a second call for the same stream ends here and does not reduce madeStreamBytes
    // twice.
    if (made == madeStreams.end())
        return;
    madeStreamBytes -= made->second;
    madeStreams.erase(made);
    // References to this object number lead to null from here on, so a stream is released only
    // when nothing in the document needs it any more.
    dropObject(handle);
}

class QpdfLibrary final : public PdfReaderLibrary {
public:
    std::shared_ptr<PdfReaderDocument> open(const QByteArray &bytes) override
    {
        try {
            auto document = std::make_shared<QpdfDocument>();
            // Stored in the document first, as qpdf keeps the pointer it is given on the next
            // line. No password is passed, so a file that needs one throws and gives a null
            // pointer.
            document->bytes = bytes;
            document->qpdf.processMemoryFile("PDF data", document->bytes.constData(), std::size_t(document->bytes.size()));
            // Every page holds the resources and boxes it inherits, so a page reads as one dictionary.
            QPDFPageDocumentHelper(document->qpdf).pushInheritedAttributesToPage();
            document->collectWarnings();
            return document;
        } catch (const std::exception &) {
            return nullptr;
        }
    }

    std::shared_ptr<PdfReaderDocument> empty() override
    {
        try {
            auto document = std::make_shared<QpdfDocument>();
            // Gives qpdf a minimal document without pages, so that objects and streams can be made
            // with no file behind them.
            document->qpdf.emptyPDF();
            return document;
        } catch (const std::exception &) {
            return nullptr;
        }
    }

    QByteArray repairedPageTree(const QByteArray &bytes, bool *needsPassword) override
    {
        // Qualified in full, since the bare name would find this method and call it without end.
        return velloran::pdfreader::repairedPageTree(bytes, needsPassword);
    }
};

} // namespace

// C linkage keeps the name unmangled and default visibility exports it, so the module can be
// looked up by name. A caller built for another interface version gets null instead of an object
// whose virtual functions may not match its own.
extern "C" __attribute__((visibility("default"))) PdfReaderLibrary *velloran_pdf_reader_library(int interfaceVersion)
{
    // Made at the first call and shared by all callers. It belongs to the module, so callers must
    // not delete it.
    static QpdfLibrary library;
    return interfaceVersion == velloran::kPdfReaderInterfaceVersion ? &library : nullptr;
}

// The entry is found by name at run time, where a wrong type or spelling would show only on
// loading; these two checks make either one fail the build.
static_assert(std::is_same_v<decltype(&velloran_pdf_reader_library), velloran::PdfReaderEntry>);
static_assert(std::string_view(velloran::kPdfReaderEntryName) == "velloran_pdf_reader_library");
