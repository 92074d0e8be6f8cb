// Writes the XML form straight from the value tree in one pass, in exactly the layout our files
// have always had: the standard declaration and document type, one element a line indented by
// tabs, keys in order, empty containers as <dict/> and <array/>, only '<', '>', '&' and the
// carriage return escaped (characters XML cannot hold become U+FFFD, see text()),
// integers in decimal, reals in the shortest "%.17g" text ("0.0" for either zero, "nan",
// "+infinity", "-infinity"), dates as Y-MM-DDTHH:MM:SSZ in whole seconds (a year below 1000
// without leading zeros), and data in base64 lines whose indentation stops at eight tabs, each
// line as long as 76 columns of eight-column tabs allow.
//
// The text is gathered in a buffer that goes to the sink whenever it holds a chunk, at the start
// of a value, so that a file of any size passes through a buffer of about one chunk. Large arrays
// of containers (a drawing's graphics) are written in pieces on several threads, a few pieces
// ahead of the one going to the sink.
#include "platform/ByteSink.h"
#include "platform/PlistCodec_p.h"
#include "platform/PlistStream.h"

#include "platform/WorkerThreads.h"

#include <QScopeGuard>
#include <QStringEncoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <span>
#include <string>

namespace velloran {

namespace {

constexpr std::string_view kPlistXmlProlog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                             "<plist version=\"1.0\">\n";
constexpr std::string_view kPlistXmlEpilog = "</plist>\n";
constexpr std::int64_t kPlistXmlSecondsFrom1970To2001 = 978307200;

// The civil date of a day counted from 1970-01-01 (proleptic Gregorian).
void plistCivilFromDays(std::int64_t days, std::int64_t *year, unsigned *month, unsigned *day)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = unsigned(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    *day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    *month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    *year = std::int64_t(yearOfEra) + era * 400 + (*month <= 2);
}

class PlistXmlWriter {
public:
    PlistXmlWriter(int maxDepth, std::uint64_t maxBytes, ByteSink &sink)
        : encoder_(QStringEncoder::Utf8, QStringConverter::Flag::Stateless)
        , maxDepth_(maxDepth)
        , maxBytes_(maxBytes)
        , sink_(sink)
        , chunk_(std::max<std::size_t>(1, sink.chunkBytes()))
    {
    }

    bool write(const PlistStreamedValue &root, QString *error);

private:
    // A writer of one piece of a large array for `parent`: it keeps all its text, writes no
    // large array in pieces of its own, and never touches the sink.
    struct PieceOf {
        const PlistXmlWriter &parent;
    };
    explicit PlistXmlWriter(PieceOf piece)
        : encoder_(QStringEncoder::Utf8, QStringConverter::Flag::Stateless)
        , maxDepth_(piece.parent.maxDepth_)
        , maxBytes_(piece.parent.maxBytes_)
        , sink_(piece.parent.sink_)
        , chunk_(std::numeric_limits<std::size_t>::max())
        , inPieces_(false)
    {
    }
    struct ArrayPiece;
    bool piecesArray(std::span<const PlistValue> values, int depth);
    bool writePiece(std::span<const PlistValue> values, int depth, ArrayPiece &piece) const;
    bool commitPiece(const ArrayPiece &piece);

    bool value(const PlistValue &value, int depth);
    bool streamed(const PlistStreamedValue &item, int depth);
    bool streamedArray(PlistElementSource &source, int depth);
    // Checks every value makes before it writes anything.
    bool startValue(int depth);
    template<typename WriteValue>
    bool entry(const QString &key, int depth, WriteValue writeValue);
    bool text(std::string_view tag, const QString &text, int depth);
    void data(const QByteArray &bytes, int depth);
    bool date(const QDateTime &when, int depth);
    void real(double number, int depth);
    void indent(int depth) { out_.append(std::size_t(depth), '\t'); }
    void element(std::string_view tag, std::string_view content, int depth)
    {
        indent(depth);
        out_ += '<';
        out_ += tag;
        out_ += '>';
        out_ += content;
        out_ += "</";
        out_ += tag;
        out_ += ">\n";
    }
    bool fail(const QString &reason)
    {
        if (error_.isEmpty())
            error_ = reason;
        return false;
    }
    [[nodiscard]] std::uint64_t size() const { return written_ + out_.size(); }
    bool flush()
    {
        written_ += out_.size();
        const bool taken = sink_.write(out_.data(), out_.size());
        out_.clear();
        return taken || fail(QStringLiteral("The property list could not be written out."));
    }

    QStringEncoder encoder_;
    int maxDepth_;
    std::uint64_t maxBytes_;
    ByteSink &sink_;
    std::size_t chunk_;
    std::string out_;
    std::uint64_t written_ = 0;
    QString error_;
    // Whether large arrays of containers are written in pieces on several threads.
    bool inPieces_ = true;
    // The size at the last start of a value whose size was checked (see commitPiece).
    std::uint64_t checkedSize_ = 0;
};

// Arrays of at least this many elements and kPlistXmlPiecesFromValues values in all are written
// in pieces on several threads, each piece into a text of its own, the texts written out in
// order: the same bytes as one thread's. Smaller ones would spend more on starting threads than
// they save. A piece holds at most kPlistXmlPieceElements elements, and at most two pieces per
// thread are made ahead of the one being written out, so that only a few pieces stand in memory.
constexpr std::size_t kPlistXmlPiecesFromElements = 32;
constexpr std::size_t kPlistXmlPiecesFromValues = 16384;
constexpr std::size_t kPlistXmlPieceElements = 256;
constexpr std::size_t kPlistXmlPiecesPerThread = 8;
constexpr std::size_t kPlistXmlPiecesAheadPerThread = 2;

// Counts the values in the tree of `value` into `count`, up to `enough`, no deeper than the
// writer goes.
void plistXmlCountValues(const PlistValue &value, int depth, std::size_t enough, std::size_t &count)
{
    ++count;
    if (depth > kPlistMaxDepth)
        return;
    if (value.isDictionary()) {
        for (const auto &[key, child] : value.toDictionary()) {
            if (count >= enough)
                return;
            plistXmlCountValues(child, depth + 1, enough, count);
        }
    } else if (value.isArray()) {
        for (const PlistValue &child : value.toArray()) {
            if (count >= enough)
                return;
            plistXmlCountValues(child, depth + 1, enough, count);
        }
    }
}

// Whether the array holds enough to be written in pieces; looks at no more values than that.
bool plistXmlWorthPieces(const PlistArray &array)
{
    std::size_t count = 0;
    for (const PlistValue &child : array) {
        if (count >= kPlistXmlPiecesFromValues)
            break;
        plistXmlCountValues(child, 0, kPlistXmlPiecesFromValues, count);
    }
    return count >= kPlistXmlPiecesFromValues;
}

struct PlistXmlWriter::ArrayPiece {
    std::string text;
    QString error;
    std::uint64_t checkedSize = 0;
    std::exception_ptr thrown;
    bool done = false;
    bool ok = false;
};

// NUL characters cannot be stored. ASCII goes straight into the output, escaped as it goes;
// runs of other characters are encoded to UTF-8 as a whole (so that a surrogate pair stays
// together).
//
// Only characters XML allows are written, so that every XML reader reads the file back: a
// carriage return is written as "&#13;" (a raw one would come back as a line feed), and every
// other character XML cannot hold (the C0 controls but tab and line feed, U+FFFE and U+FFFF)
// is written, as an unpaired surrogate is below, as a reference to a private-use character
// (U+10E000 + its low byte) that our reader takes back: written as U+FFFD, two keys differing
// only there would merge, and a key would sort elsewhere once read back.
//
// An unpaired surrogate (a binary property list may hold one) is no character at all: UTF-8
// cannot encode it and XML refuses even a reference to it, so a file holding one either way
// would not read anywhere. Written as U+FFFD, keys that differ only there would become one key
// and lose a value, and the key would sort elsewhere once read back. So U+D800 + n is written
// as the reference "&#x10D800;" + n to a private-use character of the last plane, which our
// reader takes back as the surrogate: the tree reads back as it was written, and other readers
// see a valid file whose keys stay as distinct as they were. Raw private-use characters are
// written and read as they always were; only the reference form is taken back.
bool PlistXmlWriter::text(std::string_view tag, const QString &text, int depth)
{
    // constData, not utf16: utf16 copies a string made from a literal into the string object
    // itself, which must not happen to a tree that other threads may be writing at once.
    const char16_t *from = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = from + text.size();
    if (std::find(from, end, u'\0') != end)
        return fail(QStringLiteral("A string holds a NUL character, which property lists cannot store."));
    const auto plainAscii = [](char16_t c) {
        return c < 0x80 && c != '<' && c != '>' && c != '&' && (c >= 0x20 || c == '\t' || c == '\n');
    };
    indent(depth);
    out_ += '<';
    out_ += tag;
    out_ += '>';
    while (from < end) {
        const char16_t *run = from;
        while (from < end && plainAscii(*from))
            ++from;
        if (from > run) {
            const std::size_t at = out_.size();
            out_.resize(at + std::size_t(from - run));
            std::copy(run, from, out_.begin() + std::ptrdiff_t(at));
        }
        if (from == end)
            break;
        if (*from < 0x80 || *from >= 0xFFFE) {
            switch (*from) {
            case '<': out_ += "&lt;"; break;
            case '>': out_ += "&gt;"; break;
            case '&': out_ += "&amp;"; break;
            case '\r': out_ += "&#13;"; break;
            default: {
                char reference[16];
                const unsigned escaped = kPlistUnheldCharacterEscapeFirst + (*from & 0xFFu);
                out_.append(reference, std::size_t(std::snprintf(reference, sizeof reference, "&#x%X;", escaped)));
                break;
            }
            }
            ++from;
            continue;
        }
        // Pairs are stepped over whole, so a trail met here has no lead.
        const auto loneSurrogate = [&](const char16_t *at) {
            return *at >= 0xD800 && *at <= 0xDFFF && !(*at <= 0xDBFF && at + 1 < end && at[1] >= 0xDC00 && at[1] <= 0xDFFF);
        };
        if (loneSurrogate(from)) {
            char reference[16];
            const unsigned escaped = kPlistLoneSurrogateEscapeFirst + (*from - 0xD800u);
            const int length = std::snprintf(reference, sizeof reference, "&#x%X;", escaped);
            out_.append(reference, std::size_t(length));
            ++from;
            continue;
        }
        run = from;
        while (from < end && *from >= 0x80 && *from < 0xFFFE) {
            if (*from >= 0xD800 && *from <= 0xDFFF) {
                if (loneSurrogate(from))
                    break;
                ++from; // the lead of a pair; its trail follows
            }
            ++from;
        }
        const std::size_t at = out_.size();
        out_.resize(at + std::size_t(encoder_.requiredSpace(from - run)));
        char *written = encoder_.appendToBuffer(out_.data() + at, QStringView(run, from));
        out_.resize(std::size_t(written - out_.data()));
    }
    out_ += "</";
    out_ += tag;
    out_ += ">\n";
    return true;
}

void PlistXmlWriter::data(const QByteArray &bytes, int depth)
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    indent(depth);
    out_ += "<data>\n";
    const int lineIndent = std::min(depth, 8);
    const qsizetype perLine = ((76 - lineIndent * 8) >> 2) * 3;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    for (qsizetype at = 0; at < bytes.size(); at += perLine) {
        indent(lineIndent);
        const qsizetype count = std::min(perLine, bytes.size() - at);
        for (qsizetype i = 0; i < count; i += 3) {
            const unsigned b0 = p[at + i];
            const unsigned b1 = i + 1 < count ? p[at + i + 1] : 0;
            const unsigned b2 = i + 2 < count ? p[at + i + 2] : 0;
            out_ += alphabet[b0 >> 2];
            out_ += alphabet[((b0 & 3) << 4) | (b1 >> 4)];
            out_ += i + 1 < count ? alphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=';
            out_ += i + 2 < count ? alphabet[b2 & 63] : '=';
        }
        out_ += '\n';
    }
    indent(depth);
    out_ += "</data>\n";
}

bool PlistXmlWriter::date(const QDateTime &when, int depth)
{
    double seconds = 0;
    if (!plistDateSeconds(when, true, &seconds, &error_))
        return false;
    const std::int64_t from1970 = std::int64_t(seconds) + kPlistXmlSecondsFrom1970To2001;
    const std::int64_t days = (from1970 >= 0 ? from1970 : from1970 - 86399) / 86400;
    const std::int64_t inDay = from1970 - days * 86400;
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    plistCivilFromDays(days, &year, &month, &day);
    char text[40];
    const int length = std::snprintf(text, sizeof text, "%lld-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<long long>(year), month, day,
                                     static_cast<long long>(inDay / 3600), static_cast<long long>(inDay / 60 % 60),
                                     static_cast<long long>(inDay % 60));
    element("date", std::string_view(text, std::size_t(length)), depth);
    return true;
}

void PlistXmlWriter::real(double number, int depth)
{
    char text[64];
    std::string_view content;
    if (std::isnan(number)) {
        content = "nan";
    } else if (std::isinf(number)) {
        content = number > 0 ? "+infinity" : "-infinity";
    } else if (number == 0) {
        content = "0.0";
    } else {
        const auto result = std::to_chars(text, text + sizeof text, number, std::chars_format::general, 17);
        content = std::string_view(text, std::size_t(result.ptr - text));
    }
    element("real", content, depth);
}

bool PlistXmlWriter::startValue(int depth)
{
    if (depth > maxDepth_)
        return fail(QStringLiteral("The property list is nested deeper than %1 levels.").arg(maxDepth_));
    checkedSize_ = size();
    if (checkedSize_ > maxBytes_)
        return fail(QStringLiteral("The property list would be larger than 4 GiB."));
    return out_.size() < chunk_ || flush();
}

// A key and its value, a fault of the value reported before one of its key.
template<typename WriteValue>
bool PlistXmlWriter::entry(const QString &key, int depth, WriteValue writeValue)
{
    const std::size_t keyAt = out_.size();
    if (text("key", key, depth))
        return writeValue();
    out_.resize(keyAt);
    QString keyError;
    std::swap(keyError, error_);
    if (!writeValue())
        return false;
    error_ = keyError;
    return false;
}

bool PlistXmlWriter::value(const PlistValue &value, int depth)
{
    if (!startValue(depth))
        return false;
    switch (value.type()) {
    case PlistValue::Type::None:
        return fail(QStringLiteral("A property list cannot hold a none value."));
    case PlistValue::Type::Dictionary: {
        const PlistDictionary &dictionary = value.toDictionary();
        indent(depth);
        if (dictionary.isEmpty()) {
            out_ += "<dict/>\n";
            return true;
        }
        out_ += "<dict>\n";
        for (const auto &[key, child] : dictionary) {
            if (!entry(key, depth + 1, [&, &child = child] { return this->value(child, depth + 1); }))
                return false;
        }
        indent(depth);
        out_ += "</dict>\n";
        return true;
    }
    case PlistValue::Type::Array: {
        const PlistArray &array = value.toArray();
        indent(depth);
        if (array.isEmpty()) {
            out_ += "<array/>\n";
            return true;
        }
        out_ += "<array>\n";
        if (inPieces_ && std::size_t(array.count()) >= kPlistXmlPiecesFromElements && plistXmlWorthPieces(array)) {
            if (!piecesArray(array.values(), depth + 1))
                return false;
            indent(depth);
            out_ += "</array>\n";
            return true;
        }
        for (const PlistValue &child : array) {
            if (!this->value(child, depth + 1))
                return false;
        }
        indent(depth);
        out_ += "</array>\n";
        return true;
    }
    case PlistValue::Type::String:
        return text("string", value.toString(), depth);
    case PlistValue::Type::Integer: {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value.toInteger());
        element("integer", std::string_view(digits, std::size_t(result.ptr - digits)), depth);
        return true;
    }
    case PlistValue::Type::Real:
        real(value.toReal(), depth);
        return true;
    case PlistValue::Type::Boolean:
        indent(depth);
        out_ += value.toBoolean() ? "<true/>\n" : "<false/>\n";
        return true;
    case PlistValue::Type::Date:
        return date(value.toDate(), depth);
    case PlistValue::Type::Data:
        data(value.toData(), depth);
        return true;
    }
    return fail(QStringLiteral("A value of unknown kind cannot be written."));
}

bool PlistXmlWriter::writePiece(std::span<const PlistValue> values, int depth, ArrayPiece &piece) const
{
    PlistXmlWriter writer(PieceOf{*this});
    writer.out_ = std::move(piece.text);
    writer.out_.clear();
    bool ok = true;
    for (const PlistValue &child : values) {
        if (!(ok = writer.value(child, depth)))
            break;
    }
    piece.text = std::move(writer.out_);
    piece.error = writer.error_;
    piece.checkedSize = writer.checkedSize_;
    return ok;
}

// The piece's text after what is written, or its failure as one thread would have met it: a file
// grown past the limit is met at the start of a value, before any later fault.
bool PlistXmlWriter::commitPiece(const ArrayPiece &piece)
{
    if (piece.thrown)
        std::rethrow_exception(piece.thrown);
    const std::uint64_t before = size();
    if (before > maxBytes_ || (!piece.ok && before + piece.checkedSize > maxBytes_))
        return fail(QStringLiteral("The property list would be larger than 4 GiB."));
    if (!piece.ok)
        return fail(piece.error);
    out_ += piece.text;
    return out_.size() < chunk_ || flush();
}

// The elements, each at depth, written by helper threads and this one, and written out by this
// one in order as they are done.
bool PlistXmlWriter::piecesArray(std::span<const PlistValue> values, int depth)
{
    const int threads = workerThreadCount(values.size());
    const std::size_t perPiece =
        std::clamp<std::size_t>(values.size() / (std::size_t(threads) * kPlistXmlPiecesPerThread), 1, kPlistXmlPieceElements);
    std::vector<ArrayPiece> pieces((values.size() + perPiece - 1) / perPiece);
    const std::size_t ahead = std::size_t(threads) * kPlistXmlPiecesAheadPerThread;
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t taken = 0;
    std::size_t committed = 0;
    bool stop = false;
    // The texts of pieces written out, kept for the next pieces: a few buffers of the size of a
    // piece serve the whole array.
    std::vector<std::string> spareTexts;
    const auto write = [&](std::unique_lock<std::mutex> &lock, std::size_t at) {
        ArrayPiece made;
        if (!spareTexts.empty()) {
            made.text = std::move(spareTexts.back());
            spareTexts.pop_back();
        }
        lock.unlock();
        try {
            made.ok = writePiece(values.subspan(at * perPiece, std::min(perPiece, values.size() - at * perPiece)), depth, made);
        } catch (...) {
            made.thrown = std::current_exception();
        }
        made.done = true;
        lock.lock();
        pieces[at] = std::move(made);
        changed.notify_all();
    };
    const auto canTake = [&] { return taken < pieces.size() && taken < committed + ahead; };
    const auto helper = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stop || taken >= pieces.size() || canTake(); });
            if (stop || taken >= pieces.size())
                return;
            write(lock, taken++);
        }
    };
    bool ok = true;
    const auto own = [&] {
        std::unique_lock lock(mutex);
        // However this thread leaves, the helpers stop taking pieces.
        const auto stopHelpers = qScopeGuard([&] {
            if (!lock.owns_lock())
                lock.lock();
            stop = true;
            changed.notify_all();
        });
        while (committed < pieces.size()) {
            if (pieces[committed].done) {
                ArrayPiece piece = std::move(pieces[committed]);
                ++committed;
                changed.notify_all();
                lock.unlock();
                ok = commitPiece(piece);
                lock.lock();
                if (!ok)
                    return;
                spareTexts.push_back(std::move(piece.text));
            } else if (canTake()) {
                // This thread helps while the piece it waits for is being made.
                write(lock, taken++);
            } else {
                changed.wait(lock);
            }
        }
    };
    runBesideHelpers(threads - 1, helper, own);
    return ok;
}

// The dictionary with the streamed array put where its key sorts.
bool PlistXmlWriter::streamed(const PlistStreamedValue &item, int depth)
{
    if (!item.source)
        return value(item.value, depth);
    if (!startValue(depth))
        return false;
    if (!item.value.isDictionary() || item.value.toDictionary().contains(item.streamedKey))
        return fail(QStringLiteral("A streamed array must be a new entry of a dictionary."));
    indent(depth);
    out_ += "<dict>\n";
    bool streamedDone = false;
    const auto streamedEntry = [&] {
        streamedDone = true;
        return entry(item.streamedKey, depth + 1, [&] { return streamedArray(*item.source, depth + 1); });
    };
    for (const auto &[key, child] : item.value.toDictionary()) {
        if (!streamedDone && QStringView(item.streamedKey).compare(key, Qt::CaseSensitive) < 0 && !streamedEntry())
            return false;
        if (!entry(key, depth + 1, [&, &child = child] { return this->value(child, depth + 1); }))
            return false;
    }
    if (!streamedDone && !streamedEntry())
        return false;
    indent(depth);
    out_ += "</dict>\n";
    return true;
}

bool PlistXmlWriter::streamedArray(PlistElementSource &source, int depth)
{
    if (!startValue(depth))
        return false;
    indent(depth);
    const Index count = source.count();
    if (count <= 0) {
        out_ += "<array/>\n";
        return true;
    }
    out_ += "<array>\n";
    for (Index i = 0; i < count; ++i) {
        if (!streamed(source.element(i), depth + 1))
            return false;
    }
    indent(depth);
    out_ += "</array>\n";
    return true;
}

bool PlistXmlWriter::write(const PlistStreamedValue &root, QString *error)
{
    out_.reserve(std::min<std::size_t>(chunk_, kByteSinkChunkBytes) + 4096);
    out_ += kPlistXmlProlog;
    if (streamed(root, 0) && size() + kPlistXmlEpilog.size() > maxBytes_)
        fail(QStringLiteral("The property list would be larger than 4 GiB."));
    if (error_.isEmpty()) {
        out_ += kPlistXmlEpilog;
        flush();
    }
    if (!error_.isEmpty()) {
        if (error)
            *error = error_;
        return false;
    }
    return true;
}

} // namespace

bool plistWriteXml(const PlistValue &value, int maxDepth, std::uint64_t maxBytes, ByteSink &sink, QString *error)
{
    return PlistXmlWriter(maxDepth, maxBytes, sink).write(PlistStreamedValue{value, {}, nullptr}, error);
}

bool plistWriteXmlStreamed(const PlistStreamedValue &root, int maxDepth, std::uint64_t maxBytes, ByteSink &sink, QString *error)
{
    return PlistXmlWriter(maxDepth, maxBytes, sink).write(root, error);
}

} // namespace velloran
