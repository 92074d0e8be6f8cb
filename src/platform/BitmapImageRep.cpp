/*
 * Holds bitmap samples in one block shared by copies of the rep and converts them to and from
 * QImage. Construction ends in makeAnimated, which checks the sizes, settles the colour tag and
 * fills the block; from then on only the cache of drawn images in it is written, under a mutex.
 * Methods that change a duration, a tag or the row order build a new block, while choosing another
 * frame shares the old one. A rep without a block is the null rep, and the accessors answer it
 * with zeros, defaults or empty data.
 */
#include "platform/BitmapImageRep.h"

#include "platform/DeviceCMYK.h"

#include <QColorSpace>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace velloran {

// Copies of a rep, and reps that differ only in their current frame, point at the same Shared, so
// a write to any member but the cache would show through all of them.
struct BitmapImageRep::Shared {
    int width = 0;
    int height = 0;
    BitmapLayout layout = BitmapLayout::RGBA32;
    int bitsPerSample = 8;
    qsizetype bytesPerRow = 0;
    BitmapColorTag tag = BitmapColorTag::SRGB;
    QByteArray iccProfile;
    std::vector<BitmapFrame> frames;
    // The drawn form of each frame, made on first use.
    mutable std::mutex drawnMutex;
    // Runs parallel to frames, sized once in makeAnimated and indexed by the same frame number. A
    // null image marks a frame not drawn yet.
    mutable std::vector<QImage> drawn;
};

// Layouts not named here count as RGB, so a new grey or CMYK layout needs its own case; both the
// tag correction in makeAnimated and the colour space choice in toQImage depend on the answer.
BitmapColorModel colorModelOfLayout(BitmapLayout layout)
{
    switch (layout) {
    case BitmapLayout::Gray8:
    case BitmapLayout::GrayAlpha16: return BitmapColorModel::Gray;
    case BitmapLayout::CMYK32:
    case BitmapLayout::CMYKA40: return BitmapColorModel::CMYK;
    default: return BitmapColorModel::RGB;
    }
}

// Counts stored samples, padding included, whatever their width: RGBX32 gives 4 although its
// fourth sample carries no colour. The layout names describe 8-bit samples, so at 16 bits per
// sample an RGB24 pixel takes 3 * 2 = 6 bytes.
int samplesPerPixelOfLayout(BitmapLayout layout)
{
    switch (layout) {
    case BitmapLayout::Gray8: return 1;
    case BitmapLayout::GrayAlpha16: return 2;
    case BitmapLayout::RGB24: return 3;
    case BitmapLayout::RGBX32:
    case BitmapLayout::RGBA32:
    case BitmapLayout::CMYK32: return 4;
    case BitmapLayout::CMYKA40: return 5;
    }
    return 4;
}

// RGBX32 is left out because its fourth sample is filler; toQImage then writes full opacity
// instead of reading it.
bool layoutHasAlpha(BitmapLayout layout)
{
    return layout == BitmapLayout::GrayAlpha16 || layout == BitmapLayout::RGBA32 || layout == BitmapLayout::CMYKA40;
}

// Wraps the samples as a single frame of zero duration, so still images pass the same checks as
// animated ones.
std::optional<BitmapImageRep> BitmapImageRep::make(int width, int height, BitmapLayout layout, int bitsPerSample,
                                                   qsizetype bytesPerRow, QByteArray samples, BitmapColorTag tag,
                                                   QByteArray iccProfile)
{
    std::vector<BitmapFrame> frames;
    frames.push_back({std::move(samples), 0});
    return makeAnimated(width, height, layout, bitsPerSample, bytesPerRow, std::move(frames), tag,
                        std::move(iccProfile));
}

// Gives nullopt for sizes that are not positive, sample widths other than 8 or 16, an empty frame
// list, rows too short for their pixels, or a frame with too few bytes. Later code relies on this
// and indexes rows and frames without checking again.
std::optional<BitmapImageRep> BitmapImageRep::makeAnimated(int width, int height, BitmapLayout layout,
                                                           int bitsPerSample, qsizetype bytesPerRow,
                                                           std::vector<BitmapFrame> frames, BitmapColorTag tag,
                                                           QByteArray iccProfile)
{
    if (width <= 0 || height <= 0 || (bitsPerSample != 8 && bitsPerSample != 16) || frames.empty())
        return std::nullopt;
    const qsizetype packed = qsizetype(width) * samplesPerPixelOfLayout(layout) * (bitsPerSample / 8);
    if (packed / width != qsizetype(samplesPerPixelOfLayout(layout)) * (bitsPerSample / 8))
        return std::nullopt;
    // Zero asks for rows without padding: 10 pixels of RGB24 at 8 bits give 10 * 3 * 1 = 30 bytes.
    // A larger value, such as 32, is kept and leaves 2 unused bytes at the end of each row.
    if (bytesPerRow == 0)
        bytesPerRow = packed;
    if (bytesPerRow < packed)
        return std::nullopt;
    const qsizetype needed = bytesPerRow * height;
    if (needed / height != bytesPerRow)
        return std::nullopt;
    // Every frame shares one geometry, so each must hold height full rows, the last row's padding
    // included. Extra bytes at the end are accepted.
    for (const BitmapFrame &frame : frames) {
        if (frame.samples.size() < needed)
            return std::nullopt;
    }
    // The tag names a space of the layout's model, unless it is a foreign one.
    if (tag != BitmapColorTag::Other) {
        // So a Gray8 bitmap passed with SRGB ends up tagged Gray, and an RGBA32 one passed with
        // DeviceCMYK ends up CalibratedRGB.
        if (colorModelOfLayout(layout) == BitmapColorModel::Gray)
            tag = BitmapColorTag::Gray;
        else if (colorModelOfLayout(layout) == BitmapColorModel::CMYK)
            tag = BitmapColorTag::DeviceCMYK;
        else if (tag == BitmapColorTag::Gray || tag == BitmapColorTag::DeviceCMYK)
            tag = BitmapColorTag::CalibratedRGB;
    }
    auto shared = std::make_shared<Shared>();
    shared->width = width;
    shared->height = height;
    shared->layout = layout;
    shared->bitsPerSample = bitsPerSample;
    shared->bytesPerRow = bytesPerRow;
    shared->tag = tag;
    shared->iccProfile = std::move(iccProfile);
    shared->frames = std::move(frames);
    shared->drawn.resize(shared->frames.size());
    return BitmapImageRep(std::move(shared), 0);
}

namespace {

// Only the primaries are looked at, so spaces that share them but differ in transfer curve get the
// same tag. fromQImage also stores the ICC profile, which toQImage prefers to the tag, and the
// difference survives there. A missing space becomes CalibratedRGB, which toQImage leaves without
// a colour space again.
BitmapColorTag tagOfColorSpace(const QColorSpace &space, bool grey)
{
    if (grey)
        return BitmapColorTag::Gray;
    if (!space.isValid())
        return BitmapColorTag::CalibratedRGB;
    switch (space.primaries()) {
    case QColorSpace::Primaries::SRgb: return BitmapColorTag::SRGB;
    case QColorSpace::Primaries::DciP3D65: return BitmapColorTag::DisplayP3;
    case QColorSpace::Primaries::AdobeRgb: return BitmapColorTag::AdobeRGB1998;
    default: return BitmapColorTag::CalibratedRGB;
    }
}

} // namespace

// Each format is brought to the nearest layout with unpremultiplied samples; formats without a
// case go through RGBA8888. A null image, or a conversion that fails, gives the null rep.
BitmapImageRep BitmapImageRep::fromQImage(const QImage &image)
{
    if (image.isNull())
        return {};
    const QColorSpace space = image.colorSpace();
    QImage pixels;
    BitmapLayout layout = BitmapLayout::RGBA32;
    int bits = 8;
    switch (image.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        pixels = image.convertToFormat(QImage::Format_Grayscale8);
        layout = BitmapLayout::Gray8;
        break;
    case QImage::Format_Grayscale16:
        pixels = image;
        // Gray8 names the channel arrangement only; bits makes these 16-bit grey samples.
        layout = BitmapLayout::Gray8;
        bits = 16;
        break;
    case QImage::Format_RGB888:
        pixels = image;
        layout = BitmapLayout::RGB24;
        break;
    case QImage::Format_RGB32:
    case QImage::Format_RGBX8888:
        pixels = image.convertToFormat(QImage::Format_RGBX8888);
        layout = BitmapLayout::RGBX32;
        break;
    // No 16-bit case picks RGBX32: opaque 64-bit pixels are stored as RGBA32, with their alpha at
    // full.
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        pixels = image.convertToFormat(QImage::Format_RGBA64);
        bits = 16;
        break;
    case QImage::Format_Indexed8:
        // A palette image stays grey only if its whole palette is grey and has no transparency,
        // since Gray8 has no room for alpha.
        pixels = image.allGray() && !image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_Grayscale8)
                                                            : image.convertToFormat(QImage::Format_RGBA8888);
        layout = pixels.format() == QImage::Format_Grayscale8 ? BitmapLayout::Gray8 : BitmapLayout::RGBA32;
        break;
    default:
        pixels = image.convertToFormat(QImage::Format_RGBA8888);
        break;
    }
    if (pixels.isNull())
        return {};
    // Copies the bytes, as pixels is gone after the return. QImage pads its rows to 4 bytes, so
    // the line length must go along: 5 pixels of RGB888 take 15 bytes in a row of 16.
    QByteArray samples(reinterpret_cast<const char *>(pixels.constBits()), pixels.sizeInBytes());
    const bool grey = colorModelOfLayout(layout) == BitmapColorModel::Gray;
    std::optional<BitmapImageRep> made = make(pixels.width(), pixels.height(), layout, bits, pixels.bytesPerLine(),
                                              std::move(samples), tagOfColorSpace(space, grey),
                                              space.isValid() && !grey ? space.iccProfile() : QByteArray());
    return made.value_or(BitmapImageRep());
}

int BitmapImageRep::pixelsWide() const { return d_ ? d_->width : 0; }
int BitmapImageRep::pixelsHigh() const { return d_ ? d_->height : 0; }
BitmapLayout BitmapImageRep::layout() const { return d_ ? d_->layout : BitmapLayout::RGBA32; }
int BitmapImageRep::bitsPerSample() const { return d_ ? d_->bitsPerSample : 0; }
qsizetype BitmapImageRep::bytesPerRow() const { return d_ ? d_->bytesPerRow : 0; }

// The static empty array lets the null rep return a reference too. Otherwise the reference points
// into the shared block and is good only while some rep keeps that block alive.
const QByteArray &BitmapImageRep::samples() const
{
    static const QByteArray none;
    return d_ ? d_->frames[std::size_t(frame_)].samples : none;
}

// y is not checked and must lie in 0 to pixelsHigh() - 1. The row belongs to the current frame,
// and bytes past the packed pixels are padding.
const std::uint8_t *BitmapImageRep::row(int y) const
{
    return reinterpret_cast<const std::uint8_t *>(samples().constData()) + qsizetype(y) * bytesPerRow();
}

BitmapColorTag BitmapImageRep::colorTag() const { return d_ ? d_->tag : BitmapColorTag::SRGB; }

const QByteArray &BitmapImageRep::iccProfile() const
{
    static const QByteArray none;
    return d_ ? d_->iccProfile : none;
}

int BitmapImageRep::frameCount() const { return d_ ? int(d_->frames.size()) : 0; }
int BitmapImageRep::currentFrame() const { return frame_; }

double BitmapImageRep::frameDuration(int frame) const
{
    if (!d_ || frame < 0 || frame >= frameCount())
        return 0;
    return d_->frames[std::size_t(frame)].durationSeconds;
}

// Shares the block, samples and drawn images included. Out-of-range numbers are clamped: with 3
// frames, 7 selects frame 2 and -1 selects frame 0. The upper bound is never negative, because
// makeAnimated refuses an empty frame list.
BitmapImageRep BitmapImageRep::withCurrentFrame(int frame) const
{
    if (!d_)
        return {};
    return BitmapImageRep(d_, std::clamp(frame, 0, frameCount() - 1));
}

// Takes the current frame alone, so the result has one frame with a duration of zero. Rows move
// whole with their padding: at height 3, row 0 goes to row 2 and row 1 stays.
std::optional<BitmapImageRep> BitmapImageRep::flippedRows() const
{
    if (!d_)
        return std::nullopt;
    const qsizetype stride = d_->bytesPerRow;
    QByteArray flipped(stride * d_->height, Qt::Uninitialized);
    if (flipped.size() != stride * d_->height)
        return std::nullopt;
    const char *from = samples().constData();
    for (int y = 0; y < d_->height; ++y)
        std::memcpy(flipped.data() + qsizetype(d_->height - 1 - y) * stride, from + qsizetype(y) * stride, stride);
    return make(d_->width, d_->height, d_->layout, d_->bitsPerSample, stride, std::move(flipped), d_->tag,
                d_->iccProfile);
}

// A frame number out of range returns the rep unchanged. Otherwise a new block is built, so other
// reps keep the old duration and the new one starts with nothing drawn. The result is dereferenced
// unchecked because the geometry and samples already passed makeAnimated once.
BitmapImageRep BitmapImageRep::withFrameDuration(int frame, double seconds) const
{
    if (!d_ || frame < 0 || frame >= frameCount())
        return *this;
    std::vector<BitmapFrame> frames = d_->frames;
    frames[std::size_t(frame)].durationSeconds = seconds;
    return makeAnimated(d_->width, d_->height, d_->layout, d_->bitsPerSample, d_->bytesPerRow, std::move(frames),
                        d_->tag, d_->iccProfile)
        ->withCurrentFrame(frame_);
}

// Relabels the samples without converting them. The tag may still be corrected to fit the layout,
// and the new block's empty cache keeps images drawn under the old tag from being reused.
BitmapImageRep BitmapImageRep::withColorTag(BitmapColorTag tag, QByteArray iccProfile) const
{
    if (!d_)
        return {};
    return makeAnimated(d_->width, d_->height, d_->layout, d_->bitsPerSample, d_->bytesPerRow, d_->frames, tag,
                        std::move(iccProfile))
        ->withCurrentFrame(frame_);
}

namespace {

// samples is the step between pixels, 4 or 5; alpha, when present, is the fifth word, after the
// four inks.
void cmykRowToRgba(const std::uint16_t *from, std::uint16_t *to, int width, int samples, bool alpha)
{
    for (int x = 0; x < width; ++x, from += samples, to += 4) {
        deviceCMYKWordsToRGB(from, to);
        to[3] = alpha ? from[4] : std::uint16_t(65535);
    }
}

template <typename Sample>
void rgbxRowToRgba(const Sample *from, Sample *to, int width, int samples, bool alpha)
{
    constexpr Sample kFull = sizeof(Sample) == 1 ? 255 : 65535;
    for (int x = 0; x < width; ++x, from += samples, to += 4) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        to[3] = alpha ? from[3] : kFull;
    }
}

template <typename Sample>
void greyAlphaRowToRgba(const Sample *from, Sample *to, int width)
{
    for (int x = 0; x < width; ++x, from += 2, to += 4) {
        to[0] = to[1] = to[2] = from[0];
        to[3] = from[1];
    }
}

} // namespace

// Builds a new image of the current frame. CMYK is converted to RGB here, and only layouts of the
// RGB model receive a colour space.
QImage BitmapImageRep::toQImage() const
{
    if (!d_)
        return {};
    const int width = d_->width;
    const int height = d_->height;
    const bool wide = d_->bitsPerSample == 16;
    const BitmapLayout layout = d_->layout;
    const int samples = samplesPerPixelOfLayout(layout);
    const bool alpha = layoutHasAlpha(layout);
    const BitmapColorModel model = colorModelOfLayout(layout);
    // The formats Qt's own readers give: grey as grey, 8-bit colour as 32-bit words
    // (unpremultiplied with alpha), 16-bit colour as 64-bit pixels.
    QImage::Format format;
    if (layout == BitmapLayout::Gray8)
        format = wide ? QImage::Format_Grayscale16 : QImage::Format_Grayscale8;
    else if (wide)
        format = alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64;
    else
        format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    QImage image(width, height, format);
    if (image.isNull())
        return {};
    for (int y = 0; y < height; ++y) {
        const std::uint8_t *from = row(y);
        std::uint8_t *to = image.scanLine(y);
        if (layout == BitmapLayout::Gray8 || (wide && layout == BitmapLayout::RGBA32)) {
            // The sample order is the same on both sides, so rows are copied as they are. Only the
            // packed bytes are taken, since the two row lengths may differ.
            std::memcpy(to, from, std::size_t(qsizetype(width) * samples * (wide ? 2 : 1)));
            continue;
        }
        // 16-bit RGBA was copied above, so the colour layouts left for rgbxRowToRgba have no alpha
        // and it is told to write opaque pixels.
        if (wide) {
            const auto *f = reinterpret_cast<const std::uint16_t *>(from);
            auto *t = reinterpret_cast<std::uint16_t *>(to);
            if (model == BitmapColorModel::CMYK)
                cmykRowToRgba(f, t, width, samples, alpha);
            else if (layout == BitmapLayout::GrayAlpha16)
                greyAlphaRowToRgba(f, t, width);
            else
                rgbxRowToRgba(f, t, width, samples, false);
            continue;
        }
        auto *words = reinterpret_cast<QRgb *>(to);
        const std::uint8_t *p = from;
        switch (layout) {
        case BitmapLayout::GrayAlpha16:
            for (int x = 0; x < width; ++x, p += 2)
                words[x] = qRgba(p[0], p[0], p[0], p[1]);
            break;
        case BitmapLayout::RGB24:
        case BitmapLayout::RGBX32:
            for (int x = 0; x < width; ++x, p += samples)
                words[x] = qRgb(p[0], p[1], p[2]);
            break;
        case BitmapLayout::RGBA32:
            for (int x = 0; x < width; ++x, p += 4)
                words[x] = qRgba(p[0], p[1], p[2], p[3]);
            break;
        default: // CMYK as device CMYK shows
            for (int x = 0; x < width; ++x, p += samples) {
                std::uint8_t rgb[3];
                deviceCMYKBytesToRGB(p, rgb);
                words[x] = qRgba(rgb[0], rgb[1], rgb[2], alpha ? p[4] : 255);
            }
            break;
        }
    }
    if (colorModelOfLayout(layout) == BitmapColorModel::RGB) {
        // A stored profile takes precedence over the tag; if it cannot be read, the image stays
        // without a colour space. Setting the space labels the pixels and does not change their
        // values.
        if (!d_->iccProfile.isEmpty()) {
            const QColorSpace space = QColorSpace::fromIccProfile(d_->iccProfile);
            if (space.isValid())
                image.setColorSpace(space);
        } else {
            // Untagged samples stay untagged, as Qt's readers leave them.
            switch (d_->tag) {
            case BitmapColorTag::SRGB: image.setColorSpace(QColorSpace::SRgb); break;
            case BitmapColorTag::DisplayP3: image.setColorSpace(QColorSpace::DisplayP3); break;
            case BitmapColorTag::AdobeRGB1998: image.setColorSpace(QColorSpace::AdobeRgb); break;
            default: break;
            }
        }
    }
    return image;
}

// Returns the current frame's drawn image, calling make only if none is stored. The image is kept
// for every rep sharing the block, so a later call with a different make still gets the first
// result. The lock is held while make runs: make must not call this method on a rep of the same
// block, or it would deadlock.
QImage BitmapImageRep::cachedDrawnImage(const std::function<QImage(const BitmapImageRep &)> &make) const
{
    if (!d_)
        return {};
    std::lock_guard lock(d_->drawnMutex);
    QImage &slot = d_->drawn[std::size_t(frame_)];
    // A null result is not remembered, so the next call tries make again.
    if (slot.isNull())
        slot = make(*this);
    return slot;
}

// Compares the samples of all frames, whichever frame is current; tags, profiles and durations
// play no part. Two null reps are equal.
bool BitmapImageRep::samePixels(const BitmapImageRep &other) const
{
    if (!d_ || !other.d_)
        return !d_ && !other.d_;
    if (d_ == other.d_)
        return true;
    if (d_->width != other.d_->width || d_->height != other.d_->height || d_->layout != other.d_->layout ||
        d_->bitsPerSample != other.d_->bitsPerSample || d_->frames.size() != other.d_->frames.size())
        return false;
    // Leaves out row padding, so bitmaps with different row lengths can match: 10 RGB24 pixels at
    // 8 bits compare 30 bytes a row, whether rows are 30 or 32 bytes long.
    const std::size_t rowBytes = std::size_t(qsizetype(d_->width) * bytesPerPixel());
    for (std::size_t f = 0; f < d_->frames.size(); ++f) {
        const char *a = d_->frames[f].samples.constData();
        const char *b = other.d_->frames[f].samples.constData();
        for (int y = 0; y < d_->height; ++y) {
            if (std::memcmp(a + qsizetype(y) * d_->bytesPerRow, b + qsizetype(y) * other.d_->bytesPerRow, rowBytes) != 0)
                return false;
        }
    }
    return true;
}

// Describes the current frame without copying it: bytes points into the shared block, so a rep
// using that block must outlive the view. A null rep gives a default view. byteCount is the full
// size of the stored array and can exceed bytesPerRow * pixelsHigh.
BitmapBufferView bitmapBufferView(const BitmapImageRep &bitmap)
{
    BitmapBufferView view;
    if (bitmap.isNull())
        return view;
    view.bytes = reinterpret_cast<const std::uint8_t *>(bitmap.samples().constData());
    view.byteCount = bitmap.samples().size();
    view.pixelsWide = bitmap.pixelsWide();
    view.pixelsHigh = bitmap.pixelsHigh();
    view.bytesPerRow = bitmap.bytesPerRow();
    view.bitsPerSample = bitmap.bitsPerSample();
    return view;
}

} // namespace velloran
