/*
 * Gives a colour an optional identity, a catalog name pair or a pattern tile, on top of plain
 * components. The factories first compute components that stand in for the identity, then attach a
 * heap-allocated, reference-counted record that copies of the colour can share; the accessors read
 * that record and answer empty or null for the other kinds. The process-wide catalog sits in one
 * mutex-guarded slot, and looking up a name takes a snapshot of it before asking for the colour.
 */
#include "attributes/Color.h"
#include "attributes/ColorCatalog.h"
#include "attributes/ImageColorSpace.h"

#include <QColorSpace>
#include <QImage>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

namespace velloran {

// The count starts at 1 for the creator, and each factory hands that first reference to adopt
// without a further retain. Kind, names and tile are filled in before the adopt call and not
// changed here afterwards, so sharing needs no lock beyond the atomic count.
struct ColorIdentity {
    mutable std::atomic<int> references{1};
    ColorKind kind = ColorKind::Component;
    QString catalogName;
    QString colorName;
    QImage tile;
    // The decoded samples, when the tile was decoded (CMYK tiles keep their inks here).
    BitmapImageRep tileBitmap;
};

namespace {

std::mutex &colorCatalogMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<ColorCatalog> &colorCatalogSlot()
{
    static std::shared_ptr<ColorCatalog> catalog;
    return catalog;
}

// The mean colour of a tile in sRGB, weighted by alpha, and its mean alpha.
Color meanColorOfTile(const QImage &tile)
{
    // Returns before the pixel loop, since a null image has no pixels to average; the answer is
    // fully transparent black.
    if (tile.isNull())
        return Color::srgb(0, 0, 0, 0);
    QImage pixels = tile;
    if (pixels.colorSpace().isValid() && pixels.colorSpace() != QColorSpace(QColorSpace::SRgb))
        pixels = pixels.convertedToColorSpace(QColorSpace(QColorSpace::SRgb));
    // ARGB32 is not premultiplied, so the loop must multiply by alpha itself; a premultiplied
    // format would weight the colour twice.
    pixels = pixels.convertToFormat(QImage::Format_ARGB32);
    double red = 0, green = 0, blue = 0, alpha = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const double a = qAlpha(row[x]);
            red += qRed(row[x]) * a;
            green += qGreen(row[x]) * a;
            blue += qBlue(row[x]) * a;
            alpha += a;
        }
    }
    // Colour is divided by the alpha sum, alpha by the pixel count. One opaque red and one clear
    // pixel give red 65025 / 255 / 255 = 1 and alpha 255 / 2 / 255 = 0.5, so clear pixels thin the
    // colour without darkening it.
    const double count = double(pixels.width()) * double(pixels.height());
    if (alpha <= 0)
        return Color::srgb(0, 0, 0, 0);
    return Color::srgb(red / alpha / 255, green / alpha / 255, blue / alpha / 255, alpha / count / 255);
}

} // namespace

void ColorIdentityRef::retain(const ColorIdentity *identity)
{
    identity->references.fetch_add(1, std::memory_order_relaxed);
}

void ColorIdentityRef::release(const ColorIdentity *identity)
{
    // fetch_sub answers the count before the subtraction, so 1 means this was the last reference.
    // The acquire-release order makes what other threads did with the record visible before it is
    // deleted.
    if (identity->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete identity;
}

bool ColorIdentityRef::sameIdentity(const ColorIdentity &a, const ColorIdentity &b)
{
    if (a.kind != b.kind)
        return false;
    if (a.kind == ColorKind::Catalog)
        return a.catalogName == b.catalogName && a.colorName == b.colorName;
    return imagesAreEqual(a.tile, b.tile);
}

Color Color::catalog(const QString &catalogName, const QString &colorName, const Color &components)
{
    // Starts from the bare components and brings them to the default RGB space; when the
    // conversion gives nothing, the components stay in their own space. An empty catalog or colour
    // name yields this plain colour with no identity attached.
    Color color = components.componentColor();
    if (const auto converted = colorConvertedToSupportedColorSpace(color, defaultRGBColorSpace()))
        color = *converted;
    if (catalogName.isEmpty() || colorName.isEmpty())
        return color;
    auto *identity = new ColorIdentity;
    identity->kind = ColorKind::Catalog;
    identity->catalogName = catalogName;
    identity->colorName = colorName;
    color.identity = ColorIdentityRef::adopt(identity);
    return color;
}

Color Color::pattern(const QImage &tile)
{
    Color color = meanColorOfTile(tile);
    auto *identity = new ColorIdentity;
    identity->kind = ColorKind::Pattern;
    identity->tile = tile;
    color.identity = ColorIdentityRef::adopt(identity);
    return color;
}

Color Color::pattern(const BitmapImageRep &tile)
{
    // The picture serves the mean colour and patternImage, while the bitmap is kept beside it so
    // that patternBitmap can hand back the original samples.
    const QImage picture = tile.toQImage();
    Color color = meanColorOfTile(picture);
    auto *identity = new ColorIdentity;
    identity->kind = ColorKind::Pattern;
    identity->tile = picture;
    identity->tileBitmap = tile;
    color.identity = ColorIdentityRef::adopt(identity);
    return color;
}

ColorKind Color::kind() const
{
    return identity.get() ? identity.get()->kind : ColorKind::Component;
}

QString Color::catalogName() const
{
    return isCatalog() ? identity.get()->catalogName : QString();
}

QString Color::catalogColorName() const
{
    return isCatalog() ? identity.get()->colorName : QString();
}

const QImage *Color::patternImage() const
{
    // The pointer leads into the shared identity record, so it is valid only while some colour
    // still holds that record.
    return isPattern() ? &identity.get()->tile : nullptr;
}

const BitmapImageRep *Color::patternBitmap() const
{
    return isPattern() && !identity.get()->tileBitmap.isNull() ? &identity.get()->tileBitmap : nullptr;
}

void setColorCatalog(std::shared_ptr<ColorCatalog> catalog)
{
    const std::lock_guard lock(colorCatalogMutex());
    colorCatalogSlot() = std::move(catalog);
}

std::shared_ptr<ColorCatalog> installedColorCatalog()
{
    // Returns a shared pointer copied under the lock, so a caller can go on using its catalog even
    // if setColorCatalog replaces it meanwhile.
    const std::lock_guard lock(colorCatalogMutex());
    return colorCatalogSlot();
}

bool hasColorCatalog()
{
    return installedColorCatalog() != nullptr;
}

std::optional<Color> catalogColorNamed(const QString &catalogName, const QString &colorName)
{
    if (catalogName.isEmpty() || colorName.isEmpty())
        return std::nullopt;
    // The lookup runs on the snapshot after the mutex has been released, so a slow catalog does
    // not block other threads.
    const std::shared_ptr<const ColorCatalog> catalog = installedColorCatalog();
    if (!catalog)
        return std::nullopt;
    const std::optional<Color> found = catalog->catalogColor(catalogName, colorName);
    if (!found)
        return std::nullopt;
    return Color::catalog(catalogName, colorName, *found);
}

} // namespace velloran
