// CLVJPGImage: the image graphic of a JPEG picture. It keeps the JPEG bytes themselves as its
// image data, so that a drawing stores the compressed picture rather than one encoded anew (and
// the SVG writer writes those bytes, a "jpg" file), and it remembers the colour space the picture
// was converted to.
//
// Converting it to another colour space records that space's code and takes the converted pixels
// as the picture and the bytes stored (the JPEG bytes are then gone); converting it to the space
// the picture already has changes nothing and records nothing. A stored picture that carries a
// recorded code with its JPEG bytes (older drawings) is shown converted on reading and keeps the
// bytes.
//
// Stored with the image graphic's keys plus "ModifiedColorSpace", the code's stored key
// (attributes/SupportedColorSpaceNames.h), written only while a code with a name is recorded and
// read before the picture, so that the picture read is shown converted.
#pragma once

#include "model/image/CLVImage.h"

namespace velloran {

class CLVJPGImage : public CLVImage {
public:
    CLVJPGImage() = default;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] bool keepsJpegBytes() const override { return true; }
    // The localised name of the kind, "JPEG Image".
    [[nodiscard]] static QString typeNameForMenu();

    // The supported code the picture is shown converted to; None for none.
    [[nodiscard]] CLVSupportedColorSpace modifiedColorSpace() const { return modifiedColorSpace_; }
    void setModifiedColorSpace(CLVSupportedColorSpace space) { modifiedColorSpace_ = space; }

    // A record of fewer than two entries, or one naming the space the picture already has,
    // changes nothing; any other records its space and converts as every image does.
    void mapWithColorDictionaries(const AttributeList &attributes) override;
    // New bytes through the document's undoable swap, shown converted to the recorded space.
    void buildImageWithNewData(const QByteArray &data) override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

    // A JPEG picture has one frame.
    [[nodiscard]] bool acceptsAnimate() const override { return false; }

private:
    // The picture converted to the recorded space, the bytes kept as they are.
    void showInRecordedColorSpace();

    CLVSupportedColorSpace modifiedColorSpace_ = CLVSupportedColorSpace::None;
};

} // namespace velloran
