// One bitmap as a file gave it: its pixel size, one of seven pixel layouts, 8 or 16 bits a
// sample, the bytes of each row (rows may be padded), which colour space its samples are in (and
// the ICC profile when the file carried one), and its frames. Qt images hold neither CMYK nor grey
// with alpha, and turn 16-bit grey with alpha or CMYK into RGB on reading; this value keeps what
// the file holds so that pixel operations, colour-space mapping and TIFF output see the samples
// themselves. It is drawn through a picture made from it (attributes/images/BitmapDrawnForm.h).
//
// The layouts keep alpha last and never premultiplied; 16-bit samples are words in the machine's
// byte order. Row 0 is the top row and the first in memory.
//
// Immutable and cheap to copy: the samples are shared. Safe to pass between threads.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

// Named by their size at 8 bits a sample.
enum class BitmapLayout : std::int8_t {
    Gray8,       // white
    GrayAlpha16, // white, alpha
    RGB24,       // red, green, blue
    RGBX32,      // red, green, blue, a pad sample
    RGBA32,      // red, green, blue, alpha
    CMYK32,      // cyan, magenta, yellow, black
    CMYKA40,     // cyan, magenta, yellow, black, alpha
};

enum class BitmapColorModel : std::int8_t { Gray, RGB, CMYK };

// Which space the samples are in.
enum class BitmapColorTag : std::int8_t {
    Gray,          // device or calibrated grey
    GenericRGB,    // the generic RGB of older documents
    SRGB,
    DisplayP3,
    AdobeRGB1998,
    CalibratedRGB, // RGB that names no space (or one by a profile we do not know): drawn as sRGB
    DeviceCMYK,
    Other,         // a space of another model than the layout's; the ICC bytes say which
};

[[nodiscard]] BitmapColorModel colorModelOfLayout(BitmapLayout layout);
// Samples a pixel, the pad sample of RGBX32 included.
[[nodiscard]] int samplesPerPixelOfLayout(BitmapLayout layout);
[[nodiscard]] bool layoutHasAlpha(BitmapLayout layout);

// One frame of an animated bitmap: its samples (laid out as the bitmap says) and how long it shows.
struct BitmapFrame {
    QByteArray samples;
    double durationSeconds = 0;
};

class BitmapImageRep {
public:
    // The null bitmap: no pixels.
    BitmapImageRep() = default;

    // A bitmap over samples as stored: rows of bytesPerRow bytes (0: packed rows), each at least
    // width × bytes a pixel. None for a side of 0 or less, bits other than 8 or 16, a row too
    // short for its pixels, or fewer sample bytes than rows × bytes a row.
    [[nodiscard]] static std::optional<BitmapImageRep> make(int width, int height, BitmapLayout layout,
                                                            int bitsPerSample, qsizetype bytesPerRow,
                                                            QByteArray samples,
                                                            BitmapColorTag tag = BitmapColorTag::SRGB,
                                                            QByteArray iccProfile = {});
    // An animated bitmap: every frame's samples as make() asks, the first frame current.
    [[nodiscard]] static std::optional<BitmapImageRep> makeAnimated(int width, int height, BitmapLayout layout,
                                                                    int bitsPerSample, qsizetype bytesPerRow,
                                                                    std::vector<BitmapFrame> frames,
                                                                    BitmapColorTag tag = BitmapColorTag::SRGB,
                                                                    QByteArray iccProfile = {});
    // The samples of a Qt picture: grey as Gray8 (16-bit grey at 16 bits), RGB without alpha as
    // RGB24 or RGBX32, everything else as RGBA32 unpremultiplied (64-bit formats at 16 bits),
    // tagged with the picture's colour space; the null bitmap for a null picture.
    [[nodiscard]] static BitmapImageRep fromQImage(const QImage &image);

    [[nodiscard]] bool isNull() const { return !d_; }
    [[nodiscard]] int pixelsWide() const;
    [[nodiscard]] int pixelsHigh() const;
    [[nodiscard]] BitmapLayout layout() const;
    [[nodiscard]] BitmapColorModel colorModel() const { return colorModelOfLayout(layout()); }
    [[nodiscard]] int samplesPerPixel() const { return samplesPerPixelOfLayout(layout()); }
    [[nodiscard]] bool hasAlpha() const { return layoutHasAlpha(layout()); }
    // 8 or 16 (0 for the null bitmap).
    [[nodiscard]] int bitsPerSample() const;
    [[nodiscard]] int bitsPerPixel() const { return samplesPerPixel() * bitsPerSample(); }
    [[nodiscard]] int bytesPerPixel() const { return bitsPerPixel() / 8; }
    [[nodiscard]] qsizetype bytesPerRow() const;
    // The current frame's samples; at least bytesPerRow × pixelsHigh bytes.
    [[nodiscard]] const QByteArray &samples() const;
    // Row y of the current frame (0 the top); the caller keeps y inside the bitmap.
    [[nodiscard]] const std::uint8_t *row(int y) const;
    [[nodiscard]] BitmapColorTag colorTag() const;
    // The profile the file embedded; empty when it had none.
    [[nodiscard]] const QByteArray &iccProfile() const;

    // Frames: 1 for a still bitmap (0 for the null bitmap).
    [[nodiscard]] int frameCount() const;
    [[nodiscard]] int currentFrame() const;
    // Seconds the frame shows (0 when the file said nothing, or outside the frames).
    [[nodiscard]] double frameDuration(int frame) const;
    // The same bitmap showing another frame (clamped to the frames).
    [[nodiscard]] BitmapImageRep withCurrentFrame(int frame) const;
    // A bitmap of the same samples whose frame shows for that long; itself outside the frames.
    [[nodiscard]] BitmapImageRep withFrameDuration(int frame, double seconds) const;

    // The current frame with its rows in reverse order; none when it cannot be copied.
    [[nodiscard]] std::optional<BitmapImageRep> flippedRows() const;
    // The same bitmap with another colour tag (and profile), samples untouched.
    [[nodiscard]] BitmapImageRep withColorTag(BitmapColorTag tag, QByteArray iccProfile = {}) const;

    // The current frame as a Qt picture of the same samples, with no colour conversion: grey as
    // grey, RGB as RGB (tagged with its colour space when Qt knows it), CMYK as device CMYK shows
    // (platform/DeviceCMYK.h), 16-bit samples in 16-bit formats; a null picture
    // for the null bitmap or when the picture cannot be allocated.
    [[nodiscard]] QImage toQImage() const;

    // The drawn form of the current frame: made once by `make` (the first caller's) and kept
    // with the samples, so that every copy of the bitmap shares it. Safe from any thread.
    [[nodiscard]] QImage cachedDrawnImage(const std::function<QImage(const BitmapImageRep &)> &make) const;

    // The same pixels: layout, bits, size and every row's pixel bytes (padding ignored), frame
    // by frame. Tags are not compared.
    [[nodiscard]] bool samePixels(const BitmapImageRep &other) const;
    // Whether both share one set of samples (a copy of the other).
    [[nodiscard]] bool sharesSamplesWith(const BitmapImageRep &other) const { return d_ && d_ == other.d_; }

private:
    struct Shared;
    explicit BitmapImageRep(std::shared_ptr<const Shared> d, int frame) : d_(std::move(d)), frame_(frame) {}
    std::shared_ptr<const Shared> d_;
    int frame_ = 0;
};

// The current frame's samples as raw bytes with their geometry, for the functions that work
// over raw pixels (the layout converters, the TIFF writer). Borrowed: valid while the bitmap's
// samples live. The null bitmap gives no bytes.
struct BitmapBufferView {
    const std::uint8_t *bytes = nullptr;
    qsizetype byteCount = 0;
    int pixelsWide = 0;
    int pixelsHigh = 0;
    qsizetype bytesPerRow = 0;
    int bitsPerSample = 8;
};
[[nodiscard]] BitmapBufferView bitmapBufferView(const BitmapImageRep &bitmap);

} // namespace velloran
