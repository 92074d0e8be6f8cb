// A small bitmap tile repeated over a graphic's outline, either in place of the fill (the fill
// flag) or over it (the overlay flag), shifted by whole tile pixels (the phase), with the names
// of the pattern colour list and colour it was taken from. Immutable and shared;
// CLVMutablePattern builds the next one.
//
// The tile keeps the bytes it was read from and writes them back unchanged until it is edited,
// so a tile in a format this build cannot decode still travels through a document intact.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "attributes/Color.h"
#include "foundation/UserDefaultSetting.h"
#include "platform/Geometry.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

class BezierPath;
class DrawingReadBudget;
class GraphicsContext;

// Stored keys of the pattern dictionary.
inline constexpr char kPNGImagePatternKey[] = "PNG_ImagePattern"; // image file data of any format
inline constexpr char kImagePatternKey[] = "ImagePattern";         // older typedstream image, read only
inline constexpr char kPatternFillKey[] = "PatternFill";
inline constexpr char kPatternOverlayKey[] = "PatternOverlay";
inline constexpr char kXPhaseStartKey[] = "XPhaseStart";
inline constexpr char kYPhaseStartKey[] = "YPhaseStart";
inline constexpr char kPatternDisplayKey[] = "PatternDisplay";
inline constexpr char kPatternColorListKey[] = "PatternColorList";
inline constexpr char kPatternColorNameKey[] = "PatternColorName";
// The user-defaults key of the pattern for new graphics.
inline constexpr char kGraphicPatternDefaultsKey[] = "GraphicPattern.Calvorn";
// Tiles larger than this in either direction are not decoded (their bytes are still kept).
inline constexpr int kPatternMaximumTileSide = 4096;

// How a graphic is flipped or turned; the codes of the flip operations.
// The turns are by +90 and -90 degrees in the canvas's angle convention (from its x axis towards
// its y axis, which points down the page).
enum class PatternFlip : std::int32_t { Horizontal = 1, Vertical = 2, TurnPlus90 = 3, TurnMinus90 = 4, Both = 5 };

class CmykBitmap;

// The tile: the decoded image (null when there is none or it could not be decoded) and the bytes
// it came from (empty for a tile made in memory). A CMYK tile keeps its samples in `cmyk`, and
// `image` is their RGB conversion, for drawing only.
struct PatternImage {
    QImage image;
    QByteArray data;
    std::shared_ptr<const CmykBitmap> cmyk = {};

    [[nodiscard]] bool isEmpty() const { return image.isNull() && data.isEmpty(); }
    // Same object, or the same format, pixel size and pixel bytes; undecoded tiles compare by
    // their bytes.
    [[nodiscard]] bool isEqualTo(const PatternImage &other) const;
    // The bytes to store: the bytes read, or TIFF data of an image made in memory.
    [[nodiscard]] QByteArray storedData() const;
};

class CLVPattern : public ArchivableAttribute {
public:
    // The default tile, both flags off, phases 0, no names.
    CLVPattern();
    CLVPattern(const CLVPattern &other);
    // A missing image gives the default tile. The older "ImagePattern" form (a legacy archive of
    // an image) comes first; when it does not decode, "PNG_ImagePattern" gives the tile, and with
    // neither the pattern has none. Keeps the dictionary, except that a pattern read from the
    // older form keeps its current form instead. With a budget, each tile's decoded size is
    // taken from it before the tile is decoded; a tile it refuses is not decoded (its bytes are
    // kept) and the budget is left spent, for the reader to refuse what it was reading.
    explicit CLVPattern(const PlistDictionary &propertyList, DrawingReadBudget *budget = nullptr);
    ~CLVPattern() override;

    [[nodiscard]] static const std::shared_ptr<const CLVPattern> &sharedDefaultDefault();
    // Takes from the budget what reading the dictionary's tiles would decode, decoding nothing;
    // false when the budget refuses it.
    [[nodiscard]] static bool chargeStoredTiles(const PlistDictionary &propertyList, DrawingReadBudget &budget);
    // An 8 x 8 tile of diagonal grey lines, made once.
    [[nodiscard]] static const PatternImage &defaultImage();

    [[nodiscard]] const PatternImage &imagePattern() const { return image_; }
    [[nodiscard]] bool patternFill() const { return fill_; }
    [[nodiscard]] bool patternOverlay() const { return overlay_; }
    // Fill or overlay: the graphic shows the pattern.
    [[nodiscard]] bool patternIsOn() const { return fill_ || overlay_; }
    [[nodiscard]] std::uint64_t xPhaseStart() const { return xPhase_; }
    [[nodiscard]] std::uint64_t yPhaseStart() const { return yPhase_; }
    [[nodiscard]] const QString &patternColorList() const { return colorList_; }
    [[nodiscard]] const QString &patternColorName() const { return colorName_; }
    // The tile's size in pixels (points at 72 dpi); zero without a decoded image.
    [[nodiscard]] Size imageSizePattern() const;
    // A number no other pattern made in this process carries, not even one made later at the
    // address of a freed one: what per-pattern memories (the focus pixel) know a pattern by.
    // A copy gets its own; assignment keeps the target's, as an edit in place keeps the pattern.
    [[nodiscard]] std::uint64_t patternIdentity() const { return identity_.value; }

    // Grey for grey tiles; for colour tiles the code of the image's colour space (Display P3,
    // Adobe RGB (1998), sRGB), the default RGB code when it names none; None without an image.
    [[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace() const;
    // A new pattern whose tile is in the colour space of a code 2-7 (CMYK tiles with alpha for
    // CMYK; from CMYK the component formulas); none when no conversion is made: codes None and
    // Various, no decoded tile, or a tile already in that space.
    [[nodiscard]] std::shared_ptr<const CLVPattern> mapToColorSpace(CLVSupportedColorSpace space) const;
    // The samples of a CMYK tile; null for every other tile.
    [[nodiscard]] const CmykBitmap *cmykTile() const { return image_.cmyk.get(); }
    // A new pattern whose tile is flipped or turned; flags, phases and names kept.
    [[nodiscard]] std::shared_ptr<const CLVPattern> flipWithFlipSpec(PatternFlip flip) const;

    // Paints the tile over the path, clipped to it, in the context (see PatternFillDrawing.cpp):
    // light grey when the tile cannot be drawn. Main thread only.
    void fillPatternWithPath(GraphicsContext &context, const BezierPath &path) const;
    // The phase the drawing uses: each phase as stored, or 0 when it is not inside the tile.
    [[nodiscard]] Point drawnPhase() const;

    // (1 when wider than high) + (2 from 9 pixels wide) + (4 from 17 pixels wide) + (8 overlay).
    [[nodiscard]] int hashIndex() const override;
    // Two switched-off patterns match whatever they hold; otherwise flags, phases and tiles must
    // be equal. Names are not compared.
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other) const override;
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const override;

protected:
    // Assignment is for the mutable subclass, whose values change.
    CLVPattern &operator=(const CLVPattern &) = default;
    struct NoKeptPropertyList {};
    CLVPattern(const CLVPattern &other, NoKeptPropertyList);
    // Where readPropertyList took the tile from: the default tile, the older archived image, the
    // image data, or nowhere (an older image that did not decode, with no image data beside it).
    enum class PatternTileSource : std::uint8_t { Default, OlderArchive, ImageData, None };
    PatternTileSource readPropertyList(const PlistDictionary &propertyList, DrawingReadBudget *budget = nullptr);

    PatternImage image_;
    bool fill_ = false;
    bool overlay_ = false;
    std::uint64_t xPhase_ = 0;
    std::uint64_t yPhase_ = 0;
    QString colorList_;
    QString colorName_;

private:
    struct Identity {
        Identity() : value(next()) {}
        Identity(const Identity &) : value(next()) {}
        Identity &operator=(const Identity &) { return *this; }
        static std::uint64_t next();
        std::uint64_t value;
    };
    Identity identity_;
};

class CLVMutablePattern : public CLVPattern {
public:
    CLVMutablePattern();
    explicit CLVMutablePattern(const CLVPattern &other);
    CLVMutablePattern(const CLVMutablePattern &other);
    explicit CLVMutablePattern(const PlistDictionary &propertyList);
    CLVMutablePattern &operator=(const CLVMutablePattern &other) = default;

    // A tile made in memory (stored as TIFF).
    void setImagePattern(QImage image) { image_ = {std::move(image), {}}; }
    void setImagePattern(PatternImage image) { image_ = std::move(image); }
    // A CMYK tile made in memory (stored as CMYK TIFF), drawn through its RGB conversion.
    void setImagePattern(CmykBitmap bitmap);
    void setPatternFill(bool flag) { fill_ = flag; }
    void setPatternOverlay(bool flag) { overlay_ = flag; }
    void setXPhaseStart(std::uint64_t phase) { xPhase_ = phase; }
    void setYPhaseStart(std::uint64_t phase) { yPhase_ = phase; }
    void setPatternColorList(QString name) { colorList_ = std::move(name); }
    void setPatternColorName(QString name) { colorName_ = std::move(name); }
};

// The pattern for new graphics: the dictionary stored under "GraphicPattern.Calvorn", else the
// factory default; read on the first request (on the main thread at start-up) and kept.
[[nodiscard]] std::shared_ptr<const CLVPattern> userDefaultPattern();
template <>
void setUserDefault<CLVPattern>(std::shared_ptr<const CLVPattern> pattern);
// "PatternFill" and "PatternOverlay" set to "NO".
void setPatternOffInPropertyList(PlistDictionary &propertyList);

} // namespace velloran
