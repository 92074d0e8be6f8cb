// The byte codecs on arbitrary input: gzip (inflated within a cap), base64 in both alphabets and
// image data URIs. What decodes must encode and decode back to the same bytes.
#include "FuzzEntries.h"

#include "foundation/Base64.h"
#include "foundation/Gzip.h"
#include "foundation/ImageDataURI.h"

#include <QImage>

#include <vector>

namespace velloran::fuzz {

namespace {

// Inflating past this is refused, as the readers of compressed files refuse it.
constexpr Index kFuzzGunzipLimit = Index(1) << 24;

// The buffer starts at the decoder's stated capacity and is cut to the count really written. A
// failed decode gives an empty array, so callers must look at ok, not at emptiness.
QByteArray base64Decoded(QByteArrayView text, bool json, bool *ok)
{
    QByteArray bytes(clvBase64DecodedCapacity(text.size()), Qt::Uninitialized);
    Index count = 0;
    const std::span<std::uint8_t> out(reinterpret_cast<std::uint8_t *>(bytes.data()), std::size_t(bytes.size()));
    *ok = json ? clvBase64DecodeJSON(text, out, count) : clvBase64Decode(text, out, count);
    bytes.truncate(*ok ? count : 0);
    return bytes;
}

} // namespace

int fuzzGzip(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::optional<QByteArray> inflated = gunzipData(bytes, kFuzzGunzipLimit, &error);
    if (!inflated) {
        if (error.isEmpty())
            fuzzFailure("a refusal without its reason", bytes.data(), size);
        return 0;
    }
    // Empty output ends here, so the round trip below runs only on at least one byte.
    if (inflated->isEmpty())
        return 0;
    const QByteArray again = gzipData(*inflated);
    // No limit is passed: the first inflation already held these bytes to 1 << 24, which is
    // 16,777,216.
    const std::optional<QByteArray> reinflated = gunzipData(again);
    if (!reinflated || *reinflated != *inflated)
        fuzzFailure("gzip did not give back what it was given", bytes.data(), size);
    return 0;
}

// Only the first alphabet makes the round trip; the JSON one is decoded and its result dropped.
int fuzzBase64(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    bool ok = false;
    const QByteArray decoded = base64Decoded(text, false, &ok);
    if (ok) {
        // This length sizes the buffer the encoder fills, so both calls must be given the same 76.
        QByteArray encoded(clvBase64EncodedLength(decoded.size(), 76), Qt::Uninitialized);
        const Index written = clvBase64Encode(decoded, std::span<char>(encoded.data(), std::size_t(encoded.size())), 76);
        encoded.truncate(written);
        bool reok = false;
        // The left side runs first and sets reok. If decoded is empty, a failed second decode
        // compares equal to it, and only reok shows the failure.
        if (base64Decoded(encoded, false, &reok) != decoded || !reok)
            fuzzFailure("base64 did not give back what it was given", text.data(), size);
    }
    (void)base64Decoded(text, true, &ok);
    return 0;
}

int fuzzDataURI(const std::uint8_t *data, std::size_t size)
{
    // Latin-1 turns each byte into one character, so no input is rejected or altered before
    // base64Image sees it.
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    // Declared before the image, so it is destroyed after it.
    QByteArray scratch;
    const QImage image = base64Image(text, scratch);
    (void)image.size();
    return 0;
}

} // namespace velloran::fuzz
