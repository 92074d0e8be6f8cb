/*
 * Draws pattern tiles from an image name alone, keeping no state between calls. builtInPatternTile
 * takes the part before the first underscore to pick a painter: black and white motifs, mirrored
 * bit tiles or coloured textures. A hash of the whole name supplies the variation: a motif's
 * weight, a tile's bits, or a texture's colour and grain. A change to the hash, the noise or the
 * order of its draws therefore changes the pixels of existing names.
 */
#include "model/colorlists/BuiltInPatternTiles.h"

#include <QColor>
#include <QPainter>

#include <array>
#include <cstdint>

namespace velloran {

namespace {

constexpr int kBitTileSide = 8;
constexpr int kColorTileSide = 32;

// A stable hash of the name (the same on every platform and Qt version): tiles must not change
// between runs, since drawings keep them.
std::uint32_t tileNameHash(const QString &text)
{
    // Takes UTF-16 code units one by one and wraps modulo 2^32, which unsigned arithmetic defines.
    std::uint32_t hash = 2166136261u;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

// A small deterministic generator for the textures' grain.
struct TileNoise {
    std::uint32_t state;
    // Gives 0 to range - 1; range is the divisor, so it must be above zero. The high half of the
    // state is used because the low bits of such a generator repeat after short cycles.
    int next(int range)
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(range));
    }
};

QImage blankBitTile()
{
    QImage tile(kBitTileSide, kBitTileSide, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::white);
    return tile;
}

void setBlack(QImage &tile, int x, int y)
{
    // The double remainder wraps negative coordinates too: for x = -1, -1 % 8 is -1, and adding 8
    // gives column 7.
    tile.setPixel(((x % kBitTileSide) + kBitTileSide) % kBitTileSide, ((y % kBitTileSide) + kBitTileSide) % kBitTileSide,
                  qRgb(0, 0, 0));
}

// The geometric motifs; weight 0 to 3 chooses thickness or spacing.
QImage geometricTile(const QString &family, int weight)
{
    QImage tile = blankBitTile();
    // Both spacings divide the tile side, so a motif spaced by step carries on across neighbouring
    // tiles.
    const int step = weight % 2 == 0 ? 4 : 8;
    for (int y = 0; y < kBitTileSide; ++y) {
        for (int x = 0; x < kBitTileSide; ++x) {
            bool black = false;
            // Lines shows the use of weight: 0 and 2 draw rows 2 and 4 apart, 1 and 3 draw columns
            // 2 and 4 apart. Dot compares two conditions, so odd weights invert it to a white dot
            // on black.
            if (family == QLatin1String("Blocks"))
                black = y % 4 == 0 || (x + (y / 4) * (2 + weight)) % 8 == 0;
            else if (family == QLatin1String("Checker"))
                black = ((x / (1 + weight % 2 * 3)) + (y / (1 + weight % 2 * 3))) % 2 == 0 && (weight < 2 || (x + y) % 2 == 0);
            else if (family == QLatin1String("Cross"))
                black = (x + y) % step == 0 || (x - y + 8) % step == 0 || (weight == 3 && x % 4 == 0);
            else if (family == QLatin1String("Dot"))
                black = (weight % 2 == 0) == (x % step == 0 && y % step == 0);
            else if (family == QLatin1String("Lines"))
                black = weight % 2 == 0 ? y % (2 + weight) == 0 : x % (1 + weight) == 0;
            else if (family == QLatin1String("Ripples"))
                black = y % 4 == (x < 4 ? x : 7 - x) % 4 && (weight == 0 || x % (1 + weight % 3) == 0 || weight == 2);
            else if (family == QLatin1String("Slants"))
                black = (x + y) % step < 1 + weight / 2;
            else if (family == QLatin1String("Squares"))
                black = x % step == 0 || y % step == 0 || (weight == 3 && x % step == step / 2 && y % step == step / 2);
            if (black)
                setBlack(tile, x, y);
        }
    }
    return tile;
}

// Eight of the nine bits of the hash fill a quarter; the quarter is mirrored across both axes.
QImage heritageTile(const QString &name)
{
    QImage tile = blankBitTile();
    std::uint32_t bits = tileNameHash(name);
    for (int y = 0; y < kBitTileSide / 2; ++y) {
        for (int x = 0; x < kBitTileSide / 2; ++x) {
            // The low sixteen bits are used: x = 1, y = 2 reads bit 9 and, when it is set,
            // blackens (1, 2), (6, 2), (1, 5) and (6, 5).
            if ((bits >> (y * 4 + x)) & 1u) {
                setBlack(tile, x, y);
                setBlack(tile, kBitTileSide - 1 - x, y);
                setBlack(tile, x, kBitTileSide - 1 - y);
                setBlack(tile, kBitTileSide - 1 - x, kBitTileSide - 1 - y);
            }
        }
    }
    return tile;
}

QColor textureBaseColor(const QString &family, std::uint32_t hash)
{
    // At most 59, which keeps the sums below within 255. A Brick hash of 95 gives shade 35, so hue
    // 5, saturation 185 and value 175.
    const int shade = static_cast<int>(hash % 60);
    if (family == QLatin1String("Brick"))
        return QColor::fromHsv(static_cast<int>(hash % 30), 150 + shade, 140 + shade);
    if (family == QLatin1String("Metal"))
        return QColor::fromHsv(200 + static_cast<int>(hash % 40), 20 + shade / 2, 150 + shade);
    if (family == QLatin1String("Shimmer"))
        return QColor::fromHsv(static_cast<int>(hash % 360), 160, 170 + shade);
    if (family == QLatin1String("Stone"))
        return QColor::fromHsv(30 + static_cast<int>(hash % 30), 20 + shade / 3, 120 + shade);
    if (family == QLatin1String("Wood"))
        return QColor::fromHsv(20 + static_cast<int>(hash % 20), 140 + shade, 110 + shade);
    return QColor::fromHsv(static_cast<int>(hash % 360), 80 + shade, 120 + shade);
}

// A colour tile: the family's base colour, a grain of noise, and the family's structure (mortar
// lines of bricks, rings of wood, bands of shimmer).
QImage colorTile(const QString &family, const QString &name)
{
    const std::uint32_t hash = tileNameHash(name);
    const QColor base = textureBaseColor(family, hash);
    QImage tile(kColorTileSide, kColorTileSide, QImage::Format_ARGB32_Premultiplied);
    TileNoise noise{hash};
    for (int y = 0; y < kColorTileSide; ++y) {
        for (int x = 0; x < kColorTileSide; ++x) {
            // The grain runs from 88 to 111, where 100 leaves the base colour unchanged; a
            // family's structure replaces it. Stone draws a second number per pixel, so reordering
            // the draws alters its tiles.
            int lighten = 100 + noise.next(24) - 12;
            // Upright joints move by 8 in every other course of bricks: at y = 1 they stand at x =
            // 0 and 16, at y = 9 at x = 8 and 24.
            if (family == QLatin1String("Brick") && (y % 8 == 0 || (x + (y / 8) % 2 * 8) % 16 == 0))
                lighten = 170;
            else if (family == QLatin1String("Wood") && (x + y / 4 + static_cast<int>(hash % 5)) % 6 == 0)
                lighten = 75;
            else if (family == QLatin1String("Shimmer") && (x + y) % 8 < 2)
                lighten = 130;
            else if (family == QLatin1String("Metal") && y % 4 == 0)
                lighten = 115;
            else if (family == QLatin1String("Stone") && noise.next(9) == 0)
                lighten = 70;
            tile.setPixel(x, y, base.lighter(lighten).rgb());
        }
    }
    return tile;
}

bool isOneOf(const QString &family, std::initializer_list<const char *> families)
{
    for (const char *candidate : families) {
        if (family == QLatin1String(candidate))
            return true;
    }
    return false;
}

} // namespace

QImage builtInPatternTile(const QString &imageName)
{
    const qsizetype underscore = imageName.indexOf(u'_');
    // Both parts must hold something: "Dot" (index -1), "_1" and "Dot_" are refused.
    if (underscore <= 0 || underscore == imageName.size() - 1)
        return {};
    const QString family = imageName.left(underscore);
    // The weight is hashed from the full name, not read from the variant, so two variants can give
    // the same tile.
    if (isOneOf(family, {"Blocks", "Checker", "Cross", "Dot", "Lines", "Ripples", "Slants", "Squares"}))
        return geometricTile(family, static_cast<int>(tileNameHash(imageName) % 4));
    if (isOneOf(family, {"Brick", "Metal", "Shimmer", "Stone", "Texture", "Wood"}))
        return colorTile(family, imageName);
    if (isOneOf(family, {"ClarisDraw", "MacDrawII"}))
        return heritageTile(imageName);
    // "AW_Paper_07" passes Paper as the family but hashes the whole name, so the number varies
    // colour and grain. "AW_Wood_01" gets the structure of Wood.
    if (family == QLatin1String("AW"))
        return colorTile(imageName.section(u'_', 1, 1), imageName);
    return {};
}

} // namespace velloran
