// Which release wrote the drawing being read, and the image compatibility questions that
// follow from it: some releases stored image bounds that must be honoured, some stored bitmaps
// upside down. The document makes one from its version stamps and keeps it while it loads;
// layer-building threads only read it.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace velloran {

// Image data keys whose bitmaps some releases stored flipped.
inline constexpr char kImagePNGDataArchiveKey[] = "ImagePNGDataArchive";
inline constexpr char kImageArchiveDataArchiveKey[] = "ImageArchiveDataArchive";
inline constexpr char kImageDataKey[] = "Image";

// Bits of versionFlags.
inline constexpr std::uint32_t kDrawingVersionFromOldKey = 1;
inline constexpr std::uint32_t kDrawingVersionFromNewKey = 2;
inline constexpr std::uint32_t kDrawingVersionDocumentMo = 0x10;
inline constexpr std::uint32_t kDrawingVersionDocumentRe = 4;
inline constexpr std::uint32_t kDrawingVersionDocumentNo = 8;

class CLVDrawingVersion {
public:
    // The document dictionary's application version text, document version text and the
    // version text of older releases, each none when absent.
    CLVDrawingVersion(const std::optional<QString> &newVersion, const std::optional<QString> &newDocumentVersion,
                      const std::optional<QString> &oldVersionStr);

    [[nodiscard]] std::uint32_t versionFlags() const { return versionFlags_; }
    // Major, minor and patch number; 0 where absent.
    [[nodiscard]] const std::array<std::uint32_t, 3> &versionBytes() const { return versionBytes_; }

    // Release 8.3.1 exactly stored image bounds that must be honoured.
    [[nodiscard]] bool shouldHonorImageBounds() const;
    // Whether the bitmap stored under that key (none: no key) must be flipped vertically, given
    // the flip text stored beside it (none when absent).
    [[nodiscard]] bool shouldFlipWithKey(const std::optional<QString> &key, const std::optional<QString> &imageFlip) const;
    // Whether a release before this program wrote the drawing: its version text does not name
    // the program (this program stamps "(Velloran x)" beside the format's release). Those releases
    // placed the pages of an opened PDF with a vertical flip that their drawing undid.
    [[nodiscard]] bool isFromOlderRelease() const { return olderRelease_; }

private:
    std::uint32_t versionFlags_ = 0;
    std::array<std::uint32_t, 3> versionBytes_{};
    bool olderRelease_ = true;
};

} // namespace velloran
