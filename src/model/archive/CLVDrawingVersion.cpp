#include "model/archive/CLVDrawingVersion.h"

#include <QByteArray>

#include <limits>

namespace velloran {

namespace {

// Version texts are only read when their UTF-8 form fits this many bytes with a terminator.
constexpr qsizetype kVersionTextMaxBytes = 256;
constexpr qsizetype kVersionTextMinLength = 2;

// The UTF-8 form of a version text that may be read; none for a text too short or too long.
std::optional<QByteArray> readableVersionText(const std::optional<QString> &text)
{
    if (!text || text->size() < kVersionTextMinLength)
        return std::nullopt;
    QByteArray bytes = text->toUtf8();
    if (bytes.size() >= kVersionTextMaxBytes)
        return std::nullopt;
    return bytes;
}

// Digits from the first one on, "." between the numbers; every other character is skipped.
// A number too large for 32 bits stays at the largest value rather than wrapping round.
std::array<std::uint32_t, 3> versionNumbers(const QByteArray &bytes)
{
    std::array<std::uint32_t, 3> numbers{};
    qsizetype at = 0;
    while (at < bytes.size() && !(bytes[at] >= '0' && bytes[at] <= '9'))
        ++at;
    std::size_t current = 0;
    for (; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c >= '0' && c <= '9') {
            const std::uint64_t next = std::uint64_t{numbers[current]} * 10 + static_cast<std::uint64_t>(c - '0');
            numbers[current] = static_cast<std::uint32_t>(std::min<std::uint64_t>(next, std::numeric_limits<std::uint32_t>::max()));
        } else if (c == '.') {
            if (current + 1 == numbers.size())
                break;
            ++current;
        }
    }
    return numbers;
}

std::uint32_t documentVersionFlag(const QByteArray &bytes)
{
    for (qsizetype at = 0; at + 1 < bytes.size(); ++at) {
        const char first = bytes[at];
        const char second = bytes[at + 1];
        if (first == 'M' && second == 'o')
            return kDrawingVersionDocumentMo;
        if (first == 'R' && second == 'e')
            return kDrawingVersionDocumentRe;
        if (first == 'N' && second == 'o')
            return kDrawingVersionDocumentNo;
    }
    return 0;
}

// The flip text that release stored for bitmaps that must be flipped under the archive key;
// none when that release never stored such bitmaps flipped.
const char *expectedArchiveFlipText(const std::array<std::uint32_t, 3> &version)
{
    const auto [major, minor, patch] = version;
    if (major == 6)
        return "YES";
    if (major == 7)
        return "NO";
    if (major != 8)
        return nullptr;
    if (minor != 7)
        return "NO";
    if (patch <= 1)
        return "NO";
    if (patch <= 3)
        return "YES";
    return nullptr;
}

} // namespace

CLVDrawingVersion::CLVDrawingVersion(const std::optional<QString> &newVersion,
                                     const std::optional<QString> &newDocumentVersion,
                                     const std::optional<QString> &oldVersionStr)
{
    if (std::optional<QByteArray> bytes = readableVersionText(newVersion ? newVersion : oldVersionStr))
        versionBytes_ = versionNumbers(*bytes);
    olderRelease_ = !newVersion || !newVersion->contains(QLatin1String("(Velloran "));
    if (newVersion) {
        versionFlags_ = kDrawingVersionFromNewKey;
        if (std::optional<QByteArray> bytes = readableVersionText(newDocumentVersion))
            versionFlags_ |= documentVersionFlag(*bytes);
    } else {
        versionFlags_ = kDrawingVersionFromOldKey;
    }
}

bool CLVDrawingVersion::shouldHonorImageBounds() const
{
    return versionBytes_ == std::array<std::uint32_t, 3>{8, 3, 1};
}

bool CLVDrawingVersion::shouldFlipWithKey(const std::optional<QString> &key, const std::optional<QString> &imageFlip) const
{
    if (!key)
        return false;
    const std::uint32_t major = versionBytes_[0];
    const std::uint32_t minor = versionBytes_[1];
    if (*key == QLatin1String(kImagePNGDataArchiveKey))
        return major >= 6 && major <= 8;
    if (*key == QLatin1String(kImageArchiveDataArchiveKey)) {
        if (!imageFlip)
            return false;
        const char *expected = expectedArchiveFlipText(versionBytes_);
        return expected && *imageFlip == QLatin1String(expected);
    }
    if (*key == QLatin1String(kImageDataKey)) {
        if (major != 8 || minor < 7)
            return false;
        return !imageFlip || *imageFlip == QLatin1String("NO");
    }
    return false;
}

} // namespace velloran
