// plistFromData and plistToData: the checks first, then our own readers and writers.
//
// Every text is checked before it is read (PlistXmlCheck.cpp, PlistBinaryCheck.cpp): malformed,
// truncated and hostile input is refused there with a message that says what is wrong, so the
// readers (PlistXmlReader.cpp, PlistBinaryReader.cpp) read a structure they can trust and only
// add the few failures of their own. Both readers build the tree within a memory budget in
// proportion to the text (PlistTreeBuilder.cpp). The writers (PlistXmlWriter.cpp,
// PlistBinaryWriter.cpp) make one pass over the tree, handing their output to a sink chunk by
// chunk (a file being saved, or bytes in memory); files are limited to 4 GiB, the largest
// size the 32-bit lengths of other readers take.
//
// UID values (keyed archives) have no place in this tree; plistFromData refuses them with an
// error rather than read them as integers that would be written back as something else. The
// keyed-archive reader asks for them as the XML form spells them (plistFromArchiveData).
#include "platform/ByteSink.h"
#include "platform/PlistCodec_p.h"

#include <QStringDecoder>

namespace velloran {

namespace {

constexpr std::int64_t kPlistMSecsFrom1970To2001 = 978307200000;
// Years 0 to 9999 (proleptic Gregorian, UTC), the years the XML form can write.
constexpr double kPlistFirstSecondFrom1970 = -62167219200.0;
constexpr double kPlistEndSecondFrom1970 = 253402300800.0;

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

namespace {

PlistValue plistFromDataReadingUids(const QByteArray &bytes, PlistFormat *format, QString *error, bool uids)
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
    // The XML form in UTF-16 begins with its byte-order mark; it is read as the same text in UTF-8.
    QByteArray fromUtf16;
    if (!binary && (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))) {
        QStringDecoder decoder(text.starts_with("\xFF") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        const QString decoded = decoder(QByteArrayView(bytes).sliced(2));
        if (decoder.hasError() || bytes.size() % 2 != 0)
            return failure(QStringLiteral("Malformed XML property list: the UTF-16 text is cut short or holds a "
                                          "broken character."));
        fromUtf16 = decoded.toUtf8();
        text = std::string_view(fromUtf16.constData(), std::size_t(fromUtf16.size()));
    } else if (!binary && text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    QString reason;
    if (binary ? !plistCheckBinary(text, kPlistMaxDepth, &reason, uids) : !plistCheckXml(text, kPlistMaxDepth, &reason))
        return failure(reason);
    PlistValue value = binary ? plistReadBinary(text, &reason, uids) : plistReadXml(text, &reason);
    if (value.isNone())
        return failure(reason);
    if (format)
        *format = binary ? PlistFormat::Binary : PlistFormat::Xml;
    return value;
}

} // namespace

PlistValue plistFromData(const QByteArray &bytes, PlistFormat *format, QString *error)
{
    return plistFromDataReadingUids(bytes, format, error, false);
}

PlistValue plistFromArchiveData(const QByteArray &bytes, PlistFormat *format, QString *error)
{
    return plistFromDataReadingUids(bytes, format, error, true);
}

bool plistWrite(const PlistValue &value, PlistFormat format, ByteSink &sink, QString *error)
{
    if (format == PlistFormat::Binary)
        return plistWriteBinary(value, kPlistMaxDepth, kPlistMaxBytes, sink, error);
    return plistWriteXml(value, kPlistMaxDepth, kPlistMaxBytes, sink, error);
}

QByteArray plistToData(const PlistValue &value, PlistFormat format, QString *error)
{
    ByteArraySink sink;
    if (!plistWrite(value, format, sink, error))
        return {};
    return sink.takeBytes();
}

} // namespace velloran
