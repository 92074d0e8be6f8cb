// Reading both forms and writing the XML form through libplist 2.2 (its binary writer takes
// time quadratic in the object count, so PlistBinaryWriter.cpp writes that form), and the care
// its interface needs:
// - Its functions return nothing and fail by leaving the out-pointer null.
// - Lengths are 32-bit: larger input is refused, and output that could exceed 4 GiB is refused
//   before it is written rather than truncated.
// - Its XML parser reads reals with the C library in the thread's locale, and recurses without
//   limit; both readers accept malformed input quietly. The XML text and the binary object graph
//   are therefore checked first (PlistXmlCheck.cpp, PlistBinaryCheck.cpp), and libplist runs
//   under the C locale.
// - Integers are kept as 64-bit patterns and written signed, so negative values round-trip as
//   they are.
// - Dates are seconds since 2001 in a double, but its accessors pass them as 32-bit seconds and
//   a microsecond part without sign: that loses the sign between -1 and 0 seconds and cannot
//   express dates before 1933 or after 2068. Those dates go through a one-object binary plist,
//   which carries the double exactly.
// - UID values (keyed archives) have no place in this tree; they are refused with an error
//   rather than read as integers that would be written back as something else.
#include "platform/PropertyList.h"

#include <QHash>
#include <QStringEncoder>

#include <plist/plist.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <locale.h>
#include <string>
#include <string_view>

namespace velloran {

// Defined in PlistXmlCheck.cpp, PlistBinaryCheck.cpp and PlistBinaryWriter.cpp.
bool plistCheckXml(std::string_view text, int maxDepth, QString *error);
bool plistCheckBinary(std::string_view bytes, int maxDepth, QString *error);
QByteArray plistWriteBinary(const PlistValue &value, int maxDepth, std::uint64_t maxBytes, QString *error);
bool plistDateSeconds(const QDateTime &when, bool wholeSeconds, double *secondsSince2001, QString *error);

namespace {

// Deeper than any document needs, shallow enough for every recursion over the tree.
constexpr int kPlistMaxDepth = 512;
constexpr std::uint64_t kPlistMaxBytes = std::numeric_limits<std::uint32_t>::max();
constexpr std::int64_t kPlistMSecsFrom1970To2001 = 978307200000;
// Years 0 to 9999 (proleptic Gregorian, UTC), the years the XML form can write.
constexpr double kPlistFirstSecondFrom1970 = -62167219200.0;
constexpr double kPlistEndSecondFrom1970 = 253402300800.0;
// Strings up to this length are shared between equal values of one read.
constexpr std::size_t kPlistInternLength = 32;
constexpr std::size_t kPlistInternCount = 16384;

struct PlistNodeFree {
    void operator()(void *node) const { plist_free(node); }
};
using PlistNodeOwner = std::unique_ptr<void, PlistNodeFree>;

// libplist formats and parses reals through the C library; the thread's locale must not
// change a decimal point into a comma.
class PlistCLocaleScope {
public:
    PlistCLocaleScope()
    {
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        if (cLocale)
            previous_ = uselocale(cLocale);
    }
    ~PlistCLocaleScope()
    {
        if (previous_)
            uselocale(previous_);
    }
    PlistCLocaleScope(const PlistCLocaleScope &) = delete;
    PlistCLocaleScope &operator=(const PlistCLocaleScope &) = delete;

private:
    locale_t previous_ = locale_t(nullptr);
};

void plistPutBigEndian(unsigned char *out, std::uint64_t value, int size)
{
    for (int i = size - 1; i >= 0; --i) {
        out[i] = static_cast<unsigned char>(value);
        value >>= 8;
    }
}

// A date node holding exactly these seconds since 2001, made by reading a one-object binary
// plist: the only way past the 32-bit accessors.
plist_t plistExactDateNode(double seconds)
{
    unsigned char bytes[8 + 9 + 1 + 32] = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0x33};
    std::uint64_t bits = 0;
    std::memcpy(&bits, &seconds, sizeof bits);
    plistPutBigEndian(bytes + 9, bits, 8);
    bytes[17] = 8; // offset table: object 0 at offset 8
    unsigned char *trailer = bytes + 18;
    trailer[6] = 1; // offset size
    trailer[7] = 1; // reference size
    plistPutBigEndian(trailer + 8, 1, 8); // object count
    plistPutBigEndian(trailer + 16, 0, 8); // top object
    plistPutBigEndian(trailer + 24, 17, 8); // offset table offset
    plist_t node = nullptr;
    plist_from_bin(reinterpret_cast<const char *>(bytes), sizeof bytes, &node);
    return node;
}

// The exact seconds of a date node, read back from its binary form.
bool plistExactDateSeconds(plist_t node, double *seconds)
{
    PlistNodeOwner copy(plist_copy(node));
    char *bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(copy.get(), &bytes, &length);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    const bool ok = p && length >= 17 && p[8] == 0x33;
    if (ok) {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = (bits << 8) | p[9 + i];
        std::memcpy(seconds, &bits, sizeof bits);
    }
    if (bytes)
        plist_to_bin_free(bytes);
    return ok;
}

// ---- Reading: a libplist tree into a value tree

class PlistTreeReader {
public:
    PlistValue read(plist_t root) { return value(root, 0); }
    const QString &error() const { return error_; }

private:
    PlistValue value(plist_t node, int depth);
    PlistValue dictionary(plist_t node, int depth);
    PlistValue array(plist_t node, int depth);
    PlistValue date(plist_t node);
    QString text(const char *utf8, std::size_t length);
    PlistValue fail(const QString &reason)
    {
        if (error_.isEmpty())
            error_ = reason;
        return {};
    }

    QString error_;
    // Keys repeat in every graphic, and so do short values: share their text.
    QHash<QByteArray, QString> interned_;
    // One scratch list of dictionary entries per depth, reused from dictionary to dictionary;
    // a deque, so that growing it for deeper levels leaves the lists in use where they are.
    std::deque<std::vector<PlistDictionary::Entry>> scratch_;
};

QString PlistTreeReader::text(const char *utf8, std::size_t length)
{
    if (length > kPlistInternLength)
        return QString::fromUtf8(utf8, qsizetype(length));
    const QByteArray key = QByteArray::fromRawData(utf8, qsizetype(length));
    if (const auto it = interned_.constFind(key); it != interned_.constEnd())
        return *it;
    QString result = QString::fromUtf8(key);
    if (std::size_t(interned_.size()) < kPlistInternCount)
        interned_.insert(QByteArray(utf8, qsizetype(length)), result);
    return result;
}

PlistValue PlistTreeReader::value(plist_t node, int depth)
{
    if (depth > kPlistMaxDepth)
        return fail(QStringLiteral("The property list is nested deeper than %1 levels.").arg(kPlistMaxDepth));
    switch (plist_get_node_type(node)) {
    case PLIST_DICT:
        return dictionary(node, depth);
    case PLIST_ARRAY:
        return array(node, depth);
    case PLIST_STRING: {
        std::uint64_t length = 0;
        const char *utf8 = plist_get_string_ptr(node, &length);
        return PlistValue::string(text(utf8 ? utf8 : "", utf8 ? std::size_t(length) : 0));
    }
    case PLIST_UINT: {
        // The checks have kept every integer within 64 signed bits.
        std::uint64_t bits = 0;
        plist_get_uint_val(node, &bits);
        return PlistValue::integer(static_cast<std::int64_t>(bits));
    }
    case PLIST_REAL: {
        double number = 0;
        plist_get_real_val(node, &number);
        return PlistValue::real(number);
    }
    case PLIST_BOOLEAN: {
        std::uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return PlistValue::boolean(flag != 0);
    }
    case PLIST_DATE:
        return date(node);
    case PLIST_DATA: {
        std::uint64_t length = 0;
        const char *bytes = plist_get_data_ptr(node, &length);
        return PlistValue::data(QByteArray(bytes, qsizetype(length)));
    }
    case PLIST_UID:
        return fail(QStringLiteral("The property list holds a UID value; keyed archives are not supported."));
    default:
        return fail(QStringLiteral("The property list holds a value of unknown kind."));
    }
}

PlistValue PlistTreeReader::dictionary(plist_t node, int depth)
{
    if (scratch_.size() <= std::size_t(depth))
        scratch_.resize(std::size_t(depth) + 1);
    auto &entries = scratch_[std::size_t(depth)];
    entries.clear();
    entries.reserve(plist_dict_get_size(node));

    plist_dict_iter it = nullptr;
    plist_dict_new_iter(node, &it);
    bool sorted = true;
    while (it && error_.isEmpty()) {
        char *key = nullptr;
        plist_t child = nullptr;
        plist_dict_next_item(node, it, &key, &child);
        if (!child) {
            std::free(key);
            break;
        }
        QString name = key ? text(key, std::strlen(key)) : QString();
        std::free(key);
        // The checks keep every libplist tree within the depth cap, so this recursion is bounded.
        PlistValue childValue = value(child, depth + 1);
        sorted = sorted && (entries.empty() || entries.back().first < name);
        entries.emplace_back(std::move(name), std::move(childValue));
    }
    std::free(it);
    if (!error_.isEmpty())
        return {};

    // Files from elsewhere may list keys in any order; the last of equal keys wins.
    if (!sorted)
        std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    PlistDictionary result;
    result.reserve(Index(entries.size()));
    for (auto &entry : entries)
        result.insert(entry.first, std::move(entry.second));
    entries.clear();
    return PlistValue(std::move(result));
}

PlistValue PlistTreeReader::array(plist_t node, int depth)
{
    PlistArray result;
    result.reserve(plist_array_get_size(node));
    plist_array_iter it = nullptr;
    plist_array_new_iter(node, &it);
    while (it && error_.isEmpty()) {
        plist_t child = nullptr;
        plist_array_next_item(node, it, &child);
        if (!child)
            break;
        result.append(value(child, depth + 1));
    }
    std::free(it);
    if (!error_.isEmpty())
        return {};
    return PlistValue(std::move(result));
}

PlistValue PlistTreeReader::date(plist_t node)
{
    std::int32_t seconds = 0;
    std::int32_t micros = 0;
    plist_get_date_val(node, &seconds, &micros);
    double exact = 0;
    if (seconds != 0 && seconds != std::numeric_limits<std::int32_t>::min()) {
        // The sign of the whole seconds is the sign of the date.
        const std::int64_t total = std::int64_t(seconds) * 1000000 + (seconds < 0 ? -micros : micros);
        exact = double(total) / 1e6;
    } else if (!plistExactDateSeconds(node, &exact)) {
        return fail(QStringLiteral("The property list holds an unreadable date."));
    }
    const double from1970 = exact + double(kPlistMSecsFrom1970To2001 / 1000);
    if (!(from1970 >= kPlistFirstSecondFrom1970 && from1970 < kPlistEndSecondFrom1970))
        return fail(QStringLiteral("The property list holds a date outside the years 0 to 9999."));
    return PlistValue::date(QDateTime::fromMSecsSinceEpoch(std::llround(from1970 * 1000), Qt::UTC));
}

// ---- Writing the XML form: a value tree into a libplist tree

class PlistXmlTreeWriter {
public:
    PlistXmlTreeWriter()
        : encoder_(QStringEncoder::Utf8, QStringConverter::Flag::Stateless)
    {
    }

    // Owned by the caller; null with an error when the value cannot be written.
    plist_t write(const PlistValue &value) { return node(value, 0); }
    const QString &error() const { return error_; }

private:
    plist_t node(const PlistValue &value, int depth);
    plist_t date(const QDateTime &when);
    const char *utf8(const QString &text);
    bool account(std::uint64_t bytes);
    plist_t fail(const QString &reason)
    {
        if (error_.isEmpty())
            error_ = reason;
        return nullptr;
    }

    QStringEncoder encoder_;
    std::string buffer_;
    std::uint64_t bound_ = 256; // declaration, document type and the plist element
    QString error_;
};

// Keeps an upper bound of the text's size, so that nothing is written that libplist's 32-bit
// length would truncate.
bool PlistXmlTreeWriter::account(std::uint64_t bytes)
{
    bound_ += bytes;
    if (bound_ > kPlistMaxBytes) {
        fail(QStringLiteral("The property list would be larger than 4 GiB."));
        return false;
    }
    return true;
}

// NUL-terminated UTF-8 in a reused buffer; null when the text holds a NUL character, which
// libplist's C strings cannot carry.
const char *PlistXmlTreeWriter::utf8(const QString &text)
{
    buffer_.resize(std::size_t(encoder_.requiredSpace(text.size())) + 1);
    char *end = encoder_.appendToBuffer(buffer_.data(), text);
    *end = '\0';
    const std::size_t length = std::size_t(end - buffer_.data());
    if (std::memchr(buffer_.data(), 0, length)) {
        fail(QStringLiteral("A string holds a NUL character, which property lists cannot store."));
        return nullptr;
    }
    // An escaped character takes at most six bytes ("&quot;").
    if (!account(6 * std::uint64_t(length)))
        return nullptr;
    return buffer_.data();
}

plist_t PlistXmlTreeWriter::node(const PlistValue &value, int depth)
{
    if (depth > kPlistMaxDepth)
        return fail(QStringLiteral("The property list is nested deeper than %1 levels.").arg(kPlistMaxDepth));
    // Indentation, the tags around the value and a line end.
    if (!account(std::uint64_t(depth) + 24))
        return nullptr;
    switch (value.type()) {
    case PlistValue::Type::None:
        return fail(QStringLiteral("A property list cannot hold a none value."));
    case PlistValue::Type::Dictionary: {
        PlistNodeOwner result(plist_new_dict());
        for (const auto &[key, child] : value.toDictionary()) {
            PlistNodeOwner childNode(node(child, depth + 1));
            const char *name = childNode && account(std::uint64_t(depth) + 12) ? utf8(key) : nullptr;
            if (!name)
                return nullptr;
            plist_dict_set_item(result.get(), name, childNode.release());
        }
        return result.release();
    }
    case PlistValue::Type::Array: {
        PlistNodeOwner result(plist_new_array());
        for (const PlistValue &child : value.toArray()) {
            plist_t childNode = node(child, depth + 1);
            if (!childNode)
                return nullptr;
            plist_array_append_item(result.get(), childNode);
        }
        return result.release();
    }
    case PlistValue::Type::String: {
        const char *text = utf8(value.toString());
        return text ? plist_new_string(text) : nullptr;
    }
    case PlistValue::Type::Integer:
        // Stored as the same 64 bits; libplist writes them back as a signed number.
        return plist_new_uint(static_cast<std::uint64_t>(value.toInteger()));
    case PlistValue::Type::Real:
        return plist_new_real(value.toReal());
    case PlistValue::Type::Boolean:
        return plist_new_bool(value.toBoolean() ? 1 : 0);
    case PlistValue::Type::Date:
        return date(value.toDate());
    case PlistValue::Type::Data: {
        const QByteArray bytes = value.toData();
        // Base64 in indented lines of at least twelve characters stays under three bytes a byte.
        if (!account(3 * std::uint64_t(bytes.size())))
            return nullptr;
        return plist_new_data(bytes.constData(), std::uint64_t(bytes.size()));
    }
    }
    return fail(QStringLiteral("A value of unknown kind cannot be written."));
}

plist_t PlistXmlTreeWriter::date(const QDateTime &when)
{
    double seconds = 0;
    if (!plistDateSeconds(when, true, &seconds, &error_))
        return nullptr;
    if (seconds > std::numeric_limits<std::int32_t>::min() && seconds <= std::numeric_limits<std::int32_t>::max())
        return plist_new_date(std::int32_t(seconds), 0);
    plist_t exact = plistExactDateNode(seconds);
    return exact ? exact : fail(QStringLiteral("The date could not be written."));
}

} // namespace

// Seconds since 2001 of a date that both forms can hold; the XML form keeps whole seconds,
// the second the moment falls in.
bool plistDateSeconds(const QDateTime &when, bool wholeSeconds, double *secondsSince2001, QString *error)
{
    if (!when.isValid()) {
        *error = QStringLiteral("An invalid date cannot be written.");
        return false;
    }
    std::int64_t msecs = when.toMSecsSinceEpoch();
    if (!(double(msecs) / 1000 >= kPlistFirstSecondFrom1970 && double(msecs) / 1000 < kPlistEndSecondFrom1970)) {
        *error = QStringLiteral("A date outside the years 0 to 9999 cannot be written.");
        return false;
    }
    msecs -= kPlistMSecsFrom1970To2001;
    if (wholeSeconds)
        msecs = (msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000)) * 1000;
    *secondsSince2001 = double(msecs) / 1000;
    return true;
}

PlistValue plistFromData(const QByteArray &bytes, PlistFormat *format, QString *error)
{
    auto failure = [error](const QString &reason) {
        if (error)
            *error = reason;
        return PlistValue();
    };
    if (std::uint64_t(bytes.size()) > kPlistMaxBytes)
        return failure(QStringLiteral("The property list is larger than 4 GiB."));
    std::string_view text(bytes.constData(), std::size_t(bytes.size()));
    const bool binary = text.starts_with("bplist");
    if (!binary && text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    QString reason;
    if (binary ? !plistCheckBinary(text, kPlistMaxDepth, &reason) : !plistCheckXml(text, kPlistMaxDepth, &reason))
        return failure(reason);

    plist_t root = nullptr;
    {
        PlistCLocaleScope cLocale;
        if (binary)
            plist_from_bin(text.data(), std::uint32_t(text.size()), &root);
        else
            plist_from_xml(text.data(), std::uint32_t(text.size()), &root);
    }
    const PlistNodeOwner owner(root);
    if (!root)
        return failure(binary ? QStringLiteral("The binary property list could not be read.")
                              : QStringLiteral("The XML property list could not be read."));
    PlistTreeReader reader;
    PlistValue value = reader.read(root);
    if (!reader.error().isEmpty())
        return failure(reader.error());
    if (format)
        *format = binary ? PlistFormat::Binary : PlistFormat::Xml;
    return value;
}

QByteArray plistToData(const PlistValue &value, PlistFormat format, QString *error)
{
    if (format == PlistFormat::Binary)
        return plistWriteBinary(value, kPlistMaxDepth, kPlistMaxBytes, error);
    PlistXmlTreeWriter writer;
    const PlistNodeOwner root(writer.write(value));
    if (!root) {
        if (error)
            *error = writer.error();
        return {};
    }
    char *bytes = nullptr;
    std::uint32_t length = 0;
    {
        PlistCLocaleScope cLocale;
        plist_to_xml(root.get(), &bytes, &length);
    }
    if (!bytes) {
        if (error)
            *error = QStringLiteral("The property list could not be written.");
        return {};
    }
    QByteArray result(bytes, qsizetype(length));
    plist_to_xml_free(bytes);
    return result;
}

} // namespace velloran
