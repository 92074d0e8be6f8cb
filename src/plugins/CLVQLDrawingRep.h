// The reader of one saved drawing for the thumbnailer and the preview page: it reads the file
// itself (never the drawing), finds the document dictionary in it and the preview picture the
// program stored there when it saved the drawing: a PDF under "AAA_CLVQuicklookData" or a bitmap
// under "BBB_CLVQuicklookData".
//
// Two routines read: the preview page's tries the forms in turn whatever the extension (the
// legacy archive for ".vlodata", then the property list, then JSON), the thumbnail's lets the
// extension alone choose the form and types the picture by its leading bytes. Files of fewer
// than 101 bytes, or larger than the document readers take, are not read. Nothing is reported:
// what could not be had is left empty, and the callers draw what they can. Each read makes its
// own representation and shares nothing.
#pragma once

#include "model/archive/FileTypes.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class PdfImageRep;

// The file-name extensions of the three drawing forms.
inline constexpr char kCLDrawExtension[] = "vlodoc";
inline constexpr char kCLDataExtension[] = "vlodata";
inline constexpr char kCLVJSONExtension[] = "vlojson";

// The icons of the preview page's facts column.
inline constexpr char kCLDrawDataIconName[] = "CLDrawDataQL";
inline constexpr char kCLDrawFileIconName[] = "CLDrawFileQL";

// Files shorter than this are not read.
inline constexpr qint64 kQLMinimumFileBytes = 101;

class CLVQLDrawingRep {
public:
    enum class PictureKey { None, Pdf, Bitmap };

    // The preview page's reading (the generator's fallback chain), with the picture made: a PDF
    // representation from a PDF, a bitmap from a bitmap.
    [[nodiscard]] static CLVQLDrawingRep readForPreview(const QString &path);
    // The thumbnail's reading (by extension alone), with the picture typed by its leading bytes.
    [[nodiscard]] static CLVQLDrawingRep readForThumbnail(const QString &path);

    [[nodiscard]] const QString &url() const { return url_; }
    [[nodiscard]] const std::optional<PlistDictionary> &documentDictionary() const { return dictionary_; }
    // The stored picture's bytes (urlPDFData, urlImageData), and the key they were found under.
    [[nodiscard]] const std::optional<QByteArray> &quicklookData() const { return quicklookData_; }
    [[nodiscard]] PictureKey pictureKey() const { return pictureKey_; }
    // The preview page's: the icon name, the localised form of the file, or empty.
    [[nodiscard]] const QString &fileIconName() const { return fileIconName_; }
    [[nodiscard]] const QString &fileTypeString() const { return fileTypeString_; }
    // The thumbnail's: the stored picture's type by its leading bytes; Unrecognized until known.
    [[nodiscard]] FileTypeCode previewFileType() const { return previewFileType_; }

    // The preview page's picture: a PDF representation, or a bitmap (never both).
    [[nodiscard]] const std::shared_ptr<const PdfImageRep> &pdfRep() const { return pdfRep_; }
    [[nodiscard]] const QImage &bitmapRep() const { return bitmapRep_; }
    // The picture's size in points (a PDF's first page, a bitmap's pixels); zero without one.
    [[nodiscard]] QSizeF thumbnailSize() const;

private:
    CLVQLDrawingRep() = default;
    void takeQuicklookData();

    QString url_;
    std::optional<PlistDictionary> dictionary_;
    std::optional<QByteArray> quicklookData_;
    PictureKey pictureKey_ = PictureKey::None;
    QString fileIconName_;
    QString fileTypeString_;
    FileTypeCode previewFileType_ = FileTypeCode::Unrecognized;
    std::shared_ptr<const PdfImageRep> pdfRep_;
    QImage bitmapRep_;
};

// The type of a stored picture by its leading bytes as the thumbnail takes it: unrecognised for
// 8 bytes or fewer; a typedstream signature counts as a PDF under the PDF key and as a JPEG under
// the bitmap key.
[[nodiscard]] FileTypeCode quicklookPictureType(const QByteArray &data, CLVQLDrawingRep::PictureKey key);

} // namespace velloran
