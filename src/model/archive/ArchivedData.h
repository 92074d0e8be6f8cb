// The bytes and decoded picture of an image graphic, shared through the archive store so that
// graphics showing the same picture write its bytes once per file and share one archive again
// after loading.
#pragma once

#include "model/archive/ArchiveStoreTarget.h"
#include "model/archive/CLVDrawingVersion.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace velloran {

inline constexpr char kCLVDataArchiveClassName[] = "CLVDataArchive";
inline constexpr char kArchiveDataKey[] = "ArchiveData";
// Where an archive's bytes came from (kept in memory only).
inline constexpr char kDataArchiveTypeDataImage[] = "DataImage";
// The other two are kImagePNGDataArchiveKey and kImageArchiveDataArchiveKey.

// Images within this many points in width and height may hold the same pixels.
inline constexpr double kDataArchiveSizeTolerance = 1.0;

class CLVDataArchive : public CLVArchiveStoreTargetO {
public:
    CLVDataArchive() = default;
    // An empty archive for a null image; the given bytes when there are any, else PNG made from
    // the image. None when no bytes can be made.
    [[nodiscard]] static std::optional<CLVDataArchive> withImage(const QImage &image,
                                                                 const std::optional<QByteArray> &data = {});
    // The archive of a stored dictionary; none when "ArchiveData" is not bytes or cannot be
    // decoded to an image. An empty archive when the key is missing.
    [[nodiscard]] static std::optional<CLVDataArchive> withImmutablePropertyList(const PlistDictionary &stored);

    [[nodiscard]] const std::optional<QByteArray> &archiveData() const { return data_; }
    [[nodiscard]] const QImage &archiveImage() const { return image_; }
    [[nodiscard]] const QString &archiveDataTypeKey() const { return typeKey_; }

    [[nodiscard]] int hashIndex() const override;
    static constexpr ArchiveTargetKind kArchiveTargetKind = ArchiveTargetKind::Data;
    [[nodiscard]] ArchiveTargetKind archiveTargetKind() const override { return kArchiveTargetKind; }
    [[nodiscard]] bool targetMatches(const CLVArchiveStoreTargetO &candidate) const override;
    [[nodiscard]] QString archiveClassName() const override;
    [[nodiscard]] std::shared_ptr<const CLVArchiveStoreTargetO> archiveCopy() const override;

    // Makes the bytes of an image that has none. With a store: the index text of the stored
    // dictionary (an equal one's when there is one); without: the dictionary. An empty
    // dictionary, not stored, when there is nothing to write.
    [[nodiscard]] PlistValue propertyListRepresentation();
    void loadPropertyListRepresentation(const PlistValue &written);

private:
    std::optional<QByteArray> data_;
    QImage image_;
    QString typeKey_;
};

// PNG bytes of the image (not interlaced); empty when it cannot be encoded.
[[nodiscard]] QByteArray pngDataOfImage(const QImage &image);

} // namespace velloran
