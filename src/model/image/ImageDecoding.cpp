#include "model/image/ImageDecoding.h"

#include <QBuffer>
#include <QImageIOHandler>
#include <QImageReader>

namespace velloran {

namespace {

enum FlipCode { kFlipAcross = 1, kFlipUpDown = 2, kTurnClockwise = 3, kTurnAnticlockwise = 4, kFlipBoth = 5 };

// Qt names the recorded orientations by what undoes them; these are the stored numbers.
int orientationOfTransformation(QImageIOHandler::Transformations transformation)
{
    switch (int(transformation)) {
    case QImageIOHandler::TransformationMirror: return 2;
    case QImageIOHandler::TransformationRotate180: return 3;
    case QImageIOHandler::TransformationFlip: return 4;
    case QImageIOHandler::TransformationFlipAndRotate90: return 7;
    case QImageIOHandler::TransformationRotate90: return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90: return 5;
    case QImageIOHandler::TransformationRotate270: return 8;
    default: return 1;
    }
}

} // namespace

QImage flippedImage(const QImage &image, int flipCode)
{
    if (image.isNull())
        return image;
    switch (flipCode) {
    case kFlipAcross: return image.mirrored(true, false);
    case kFlipUpDown: return image.mirrored(false, true);
    case kFlipBoth: return image.mirrored(true, true);
    case kTurnClockwise: return image.transformed(QTransform().rotate(90));
    case kTurnAnticlockwise: return image.transformed(QTransform().rotate(-90));
    default: return image;
    }
}

std::vector<int> flipCodesForOrientation(int orientation)
{
    // Row 0 of the stored picture is, in order: the top (1, 2), the bottom (3, 4), the left
    // side (5, 6) or the right side (7, 8) of the upright picture; even numbers are mirrored.
    switch (orientation) {
    case 2: return {kFlipAcross};
    case 3: return {kFlipBoth};
    case 4: return {kFlipUpDown};
    case 5: return {kTurnClockwise, kFlipAcross};
    case 6: return {kTurnClockwise};
    case 7: return {kTurnClockwise, kFlipUpDown};
    case 8: return {kTurnAnticlockwise};
    default: return {};
    }
}

int imageOrientationOfData(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return 1;
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    // The orientation is known once the header has been read.
    if (!reader.canRead() || !reader.size().isValid())
        return 1;
    return orientationOfTransformation(reader.transformation());
}

std::optional<QImage> imageWithData(const QByteArray &data)
{
    if (data.isEmpty() || data.size() > kImageMaximumEncodedBytes)
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    reader.setAllocationLimit(kImageAllocationLimitMegabytes);
    // The recorded orientation is known once the header has been read, and before the pixels.
    if (!reader.size().isValid())
        return std::nullopt;
    const int orientation = orientationOfTransformation(reader.transformation());
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    for (int code : flipCodesForOrientation(orientation))
        image = flippedImage(image, code);
    if (image.isNull())
        return std::nullopt;
    return image;
}

bool dataIsJpeg(const QByteArray &data)
{
    return data.size() >= 3 && quint8(data[0]) == 0xFF && quint8(data[1]) == 0xD8 && quint8(data[2]) == 0xFF;
}

} // namespace velloran
