// An image read from a legacy typedstream archive: the bitmap and, when the reader decided the
// image should be written back in a particular file type, that type's file-name extension.
#pragma once

#include <QImage>
#include <QString>

namespace velloran {

class NSRUnarchiverCGimage {
public:
    explicit NSRUnarchiverCGimage(QImage image, QString imageType = {})
        : unarchiveCGImageRef_(std::move(image))
        , unarchiveImageType_(std::move(imageType))
    {
    }

    [[nodiscard]] const QImage &unarchiveCGImageRef() const { return unarchiveCGImageRef_; }
    // A file-name extension ("jpeg"), or a null string when the archive implies none.
    [[nodiscard]] const QString &unarchiveImageType() const { return unarchiveImageType_; }

    friend bool operator==(const NSRUnarchiverCGimage &a, const NSRUnarchiverCGimage &b) = default;

private:
    QImage unarchiveCGImageRef_;
    QString unarchiveImageType_;
};

} // namespace velloran
