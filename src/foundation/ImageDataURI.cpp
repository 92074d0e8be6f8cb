/*
 * Writes image bytes as a base64 "data:" URI and reads such a URI back into a QImage. Both
 * directions size their buffer from a length helper first, run the codec into it, and then cut it
 * to the count the codec reports.
 */
#include "foundation/ImageDataURI.h"

#include "foundation/Base64.h"

namespace velloran {

namespace {

constexpr Index kDataURILineLength = 76;

} // namespace

QByteArray base64EncodeWithImageData(const QByteArray &imageBytes, const QString &imageType)
{
    if (imageBytes.isEmpty())
        return {};
    const QByteArray header = "data:image/" + imageType.toUtf8() + ";base64,";
    QByteArray text(header.size() + clvBase64EncodedLength(imageBytes.size(), kDataURILineLength), Qt::Uninitialized);
    std::copy(header.begin(), header.end(), text.begin());
    const Index written = clvBase64Encode(imageBytes, std::span<char>(text.data() + header.size(), text.size() - header.size()),
                                          kDataURILineLength);
    text.truncate(header.size() + written);
    return text;
}

QImage base64Image(QStringView text, QByteArray &scratch)
{
    if (text.size() < 16 || !text.startsWith(QLatin1String("data:image/")))
        return {};
    // One more than the text, for the closing NUL; the view taken below leaves that byte out.
    scratch.resize(text.size() + 1);
    char *ascii = scratch.data();
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return {};
        *ascii++ = char(c.unicode());
    }
    *ascii = '\0';
    const QByteArrayView uri(scratch.constData(), text.size());
    const QByteArrayView marker("base64,");
    // The search takes the first marker wherever it stands, so parameters before it pass, as in
    // "data:image/svg+xml;charset=utf-8;base64,".
    const Index markerAt = uri.indexOf(marker);
    if (markerAt < 0)
        return {};
    const QByteArrayView payload = uri.sliced(markerAt + marker.size());
    QByteArray bytes(clvBase64DecodedCapacity(payload.size()), Qt::Uninitialized);
    Index count = 0;
    if (!clvBase64Decode(payload, std::span(reinterpret_cast<std::uint8_t *>(bytes.data()), bytes.size()), count))
        return {};
    // The capacity is an upper bound; without the cut, unwritten bytes would reach the image
    // decoder.
    bytes.truncate(count);
    // The image stand-in decodes every format that Qt's image plug-ins read, without a flip.
    return QImage::fromData(bytes);
}

} // namespace velloran
