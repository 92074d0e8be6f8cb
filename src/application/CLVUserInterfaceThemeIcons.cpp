// The themed icons: the variant of the theme's icon style, tinted toward the desktop accent at
// paint time under the Highlight style; the accent-matched tint.
#include "application/CLVUserInterfaceTheme.h"

#include "application/SystemAccentColor.h"
#include "model/graphic/CLVColorModification.h"
#include "model/image/CLVImageColorModification.h"
#include "platform/Bundle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <cmath>

namespace velloran {

namespace {

// Finds icon images in the bundle by name and icon style, and under Highlight wraps them in an
// icon engine that tints them while painting. The QString form of iconImageNamed makes the choice;
// the toolbar and image forms call it and turn a null icon into no value. The engine asks for the
// accent at each paint and stores no tinted image, so its drawing follows the desktop. Buttons
// that are off take their tint from accentMatchedTintColor, which looks the accent up in a small
// table.
constexpr double kIconTintWhenOn = 0.65;
constexpr double kIconTintWhenOff = 0.12;
constexpr int kIconFallbackPixels = 32;

// The image of the name among the bundle's icons; null when there is none.
QIcon bundledThemeIcon(const QString &name)
{
    const QString path = Bundle::main().pathForResource(QStringLiteral("icons/") + name, QStringLiteral("png"));
    // The null icon is what callers test for before trying the next variant.
    return path.isEmpty() ? QIcon() : QIcon(path);
}

QIcon themeIconVariant(const QString &name, const char *suffix)
{
    return bundledThemeIcon(QStringLiteral("%1-%2").arg(name, QLatin1String(suffix)));
}

QSize largestIconSize(const QIcon &icon)
{
    // A default QSize is -1 by -1, whose product is 1, so a size must cover more than one pixel to
    // be taken. When none is, the result is 32 by 32.
    QSize largest;
    for (const QSize &size : icon.availableSizes()) {
        if (size.width() * size.height() > largest.width() * largest.height())
            largest = size;
    }
    return largest.isEmpty() ? QSize(kIconFallbackPixels, kIconFallbackPixels) : largest;
}

// Draws a variant tinted toward the accent: the accent itself for a button that is on, the
// accent-matched tint otherwise. The accent is read as it paints, so a change of the desktop's
// accent shows at the next repaint.
class TintedThemeIconEngine final : public QIconEngine {
public:
    TintedThemeIconEngine(QIcon variant, bool on) : variant_(std::move(variant)), on_(on) {}

    // Mode and state are ignored: whether the button is on was fixed when the engine was made, and
    // a disabled icon is drawn like an enabled one.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        // Asking for pixels at the device's ratio keeps the icon sharp on dense displays.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
        const QImage image = tintedImage(rect.size(), ratio);
        const double height = image.deviceIndependentSize().height();
        // A null image has height 0 and ends here, before the division below.
        if (!(height > 1.0))
            return;
        // Scaled uniformly by the destination's height, from its top-left corner.
        const double scale = rect.height() / height;
        painter->save();
        painter->translate(rect.topLeft());
        painter->scale(scale, scale);
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter->setOpacity(1);
        painter->drawImage(QPointF(0, 0), image);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, and the tinted icon doesn't cover them all.
        canvas.fill(Qt::transparent);
        {
            // The inner block ends the painter before the canvas is converted; an image must not
            // be read while it is still being painted on.
            QPainter painter(&canvas);
            paint(&painter, QRect(QPoint(), size), mode, state);
        }
        return QPixmap::fromImage(canvas);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // Sizes come from the untinted variant, since tinting is not meant to affect layout.
        return variant_.actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return variant_.availableSizes(mode, state);
    }

    // QIcon clones the engine when a shared icon must detach, and owns the result.
    QIconEngine *clone() const override { return new TintedThemeIconEngine(variant_, on_); }
    QString key() const override { return QStringLiteral("TintedThemeIconEngine"); }

private:
    [[nodiscard]] QImage tintedImage(const QSize &size, qreal ratio) const
    {
        QImage image = variant_.pixmap(size, ratio).toImage();
        if (image.isNull())
            return image;
        CLVColorModification tint;
        tint.setOnColorMod(true);
        tint.setOpacityColorMod(1);
        tint.setTintFractionColorMod(on_ ? kIconTintWhenOn : kIconTintWhenOff);
        tint.setTintColorColorMod(on_ ? systemAccentColor() : accentMatchedTintColor());
        return applyColorModification(image, tint);
    }

    QIcon variant_;
    bool on_;
};

// Red, green and blue from 0 to 1 in Display P3.
struct AccentTintRow {
    double reference[3];
    double answer[3];
};

// The desktop's accent colours and the tint each is answered with.
constexpr std::array<AccentTintRow, 8> kAccentTintRows{{
    {{0.541, 0.263, 0.573}, {0.910, 0.529, 0.224}},
    {{0.204, 0.471, 0.965}, {0.945, 0.733, 0.290}},
    {{0.894, 0.361, 0.612}, {0.475, 0.725, 0.341}},
    {{0.808, 0.282, 0.271}, {0.050, 0.640, 0.830}},
    {{0.910, 0.529, 0.224}, {0.204, 0.471, 0.965}},
    {{0.945, 0.733, 0.290}, {0.541, 0.263, 0.573}},
    {{0.475, 0.725, 0.341}, {0.808, 0.282, 0.271}},
    {{0.596, 0.596, 0.596}, {0.700, 0.100, 0.100}},
}};

} // namespace

QIcon CLVUserInterfaceTheme::iconImageNamed(const QString &name, int toolButtonState) const
{
    if (name.isEmpty())
        return {};
    // These two styles show the stored image untinted, whatever the button state.
    if (iconTheme_ == std::int32_t(UserInterfaceIconTheme::Monochrome) || iconTheme_ == std::int32_t(UserInterfaceIconTheme::Color)) {
        const QIcon variant = themeIconVariant(name, iconTheme_ == std::int32_t(UserInterfaceIconTheme::Monochrome) ? "Monochrome" : "Color");
        return variant.isNull() ? bundledThemeIcon(name) : variant;
    }
    // The plain image, unlike both variants tried here, is returned without a tint.
    QIcon variant = themeIconVariant(name, "Highlight");
    if (variant.isNull())
        variant = themeIconVariant(name, "Monochrome");
    if (variant.isNull())
        return bundledThemeIcon(name);
    // The icon takes ownership of the engine. Only bit 0 counts: state 3 is on, state 2 is off.
    QIcon tinted(new TintedThemeIconEngine(variant, (toolButtonState & 1) != 0));
    return tinted.isNull() ? bundledThemeIcon(name) : tinted;
}

std::optional<QIcon> CLVUserInterfaceTheme::toolbarIconNamed(QStringView name, int toolButtonState) const
{
    QIcon icon = iconImageNamed(name.toString(), toolButtonState);
    return icon.isNull() ? std::nullopt : std::optional<QIcon>(std::move(icon));
}

std::optional<QImage> CLVUserInterfaceTheme::iconImageNamed(QStringView name, bool selected) const
{
    // The QString and int arguments select the other overload; a view and a bool would call this
    // one again.
    const QIcon icon = iconImageNamed(name.toString(), selected ? 1 : 0);
    if (icon.isNull())
        return std::nullopt;
    // Rendering here fixes the accent in the pixels, so this image, unlike the icon, does not
    // follow a later accent change.
    QImage image = icon.pixmap(largestIconSize(icon)).toImage();
    return image.isNull() ? std::nullopt : std::optional<QImage>(std::move(image));
}

Color accentMatchedTintColor()
{
    const Color accent = systemAccentColor();
    // The distances below only mean something in the colour space of the table.
    const std::optional<Color> p3 = colorConvertedToSupportedColorSpace(accent, CLVSupportedColorSpace::DisplayP3);
    if (!p3)
        return accent;
    std::size_t nearest = 0;
    double nearestDistance = INFINITY;
    for (std::size_t i = 0; i < kAccentTintRows.size(); ++i) {
        const double *r = kAccentTintRows[i].reference;
        // An accent of (0.2, 0.5, 0.9) lies about 0.07 from the second row and 0.53 from the
        // first, so the answer is (0.945, 0.733, 0.290).
        const double distance = std::hypot(p3->components[0] - r[0], p3->components[1] - r[1], p3->components[2] - r[2]);
        // Strictly nearer: on a tie the earlier row stays.
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    const double *answer = kAccentTintRows[nearest].answer;
    // The answer is opaque whatever the accent's alpha.
    return Color::rgb(CLVSupportedColorSpace::DisplayP3, answer[0], answer[1], answer[2], 1);
}

} // namespace velloran
