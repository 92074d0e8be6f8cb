/*
 * Answers what drawing code asks of the theme: the installed host speaks first, and fixed
 * constants and the application's named colour table stand in for it. An index is turned into a
 * colour name, the name into a colour for the window's state, and a colour the table lacks into
 * light grey. UserInterfaceTheme holds one borrowed host pointer, tested for null on each call, so
 * the same reader code works with and without a theme. The handle settings follow the same pattern
 * through the document's services.
 */
#include "model/hosts/UserInterfaceThemeHost.h"

#include "model/hosts/DocumentServices.h"
#include "model/hosts/GroupDrawingHosts.h"

#include <QString>

#include <cmath>

namespace velloran {

namespace {

// Opaque, so that a mark whose index or name has no colour still shows.
constexpr GraphicsColor kThemeFallbackLightGray{2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 1};
constexpr GraphicsColor kThemeFallbackAccent{0.0, 0.4, 0.9, 1};

constexpr GraphicsColor kThemeFallbackWhite{1, 1, 1, 1};
// The inactive form of a colour that has no "_Not_Main" entry.
constexpr double kThemeNotMainTowardsWhite = 0.4;
constexpr double kOutlineTowardsAccent = 0.25;

// Bounds the numbers that uiSize passes on to the host: 0 to 5.
constexpr int kLargestThemeSizeNumber = 5;

// The named colour that stands for a theme index until a theme is installed; none for others.
const char *themeIndexFallbackName(Index index)
{
    // An index without a case, such as kThemeGraphicHandleColor, gives null, and color then
    // answers light grey.
    switch (index) {
    case kThemeLayersBackgroundColor:
        return "CLV_Layers_Background";
    case kThemeAttributeBarColor:
        return "CLV_Attribute_Bar";
    case kThemeAttributeButtonsColor:
        return "CLV_Attribute_Buttons";
    case kThemeSeparatorColor:
        return "CLV_Separator_Color";
    case kThemeOrthogonalVertexColor:
        return "CLV_Orthogonal_Vertex";
    case kThemeOrthogonalRadiusKnobColor:
        return "CLV_Orthogonal_Radius_Knob";
    case kThemeConnectorLockedOnColor:
        return "CLV_Connector_Locked_On";
    case kThemeConnectorNotLockedOnColor:
        return "CLV_Connector_Not_Locked_On";
    case kThemeWallEndHandlesColor:
        return "CLV_Wall_End_Handles";
    case kThemeGenericSnapColor:
        return "CLV_Generic_Snap";
    case kThemeSnapOnPathColor:
        return "CLV_Snap_On_Path";
    case kThemeSnapIntersectionColor:
        return "CLV_Snap_Intersection";
    case kThemeSnapGuideReferenceColor:
        return "CLV_Snap_Guide_Reference";
    case kThemeSnapVertexColor:
        return "CLV_Snap_Vertex";
    case kThemeSnapGuidelineColor:
        return "CLV_Snap_Guideline";
    case kThemeSnapBoundsColor:
        return "CLV_Snap_Bounds";
    case kThemeSnapIntraVertexColor:
        return "CLV_Snap_Intra-vertex";
    case kThemeSnapOrientColor:
        return "CLV_Snap_Orient";
    case kThemeSnapDrawingColor:
        return "CLV_Snap_Drawing";
    default:
        return nullptr;
    }
}

// The named colour for the window's state: its "_Not_Main" entry, else the main colour washed
// towards white; none when the table has neither.
std::optional<GraphicsColor> namedColorForWindow(const QString &name, bool windowIsMain)
{
    // The inactive entry is looked up first, since a colour made for that state wins over one
    // computed from the main colour.
    if (!windowIsMain) {
        if (std::optional<GraphicsColor> inactive = appNamedColor(name + QStringLiteral("_Not_Main")))
            return inactive;
    }
    std::optional<GraphicsColor> color = appNamedColor(name);
    // A component of 0.5 becomes 0.5 + (1 - 0.5) * 0.4 = 0.7. Alpha is mixed too, so a translucent
    // colour also grows more opaque.
    if (color && !windowIsMain)
        return blendedColorWithFraction(*color, kThemeNotMainTowardsWhite, kThemeFallbackWhite);
    return color;
}

} // namespace

GraphicsColor UserInterfaceTheme::color(Index index, bool windowIsMain) const
{
    // The host's answer is final: the named table is not asked when a host is set.
    if (host_)
        return host_->uiColor(index, windowIsMain);
    if (const char *name = themeIndexFallbackName(index))
        return namedColorForWindow(QString::fromLatin1(name), windowIsMain).value_or(kThemeFallbackLightGray);
    return kThemeFallbackLightGray;
}

GraphicsColor UserInterfaceTheme::controlAccentColor() const
{
    return host_ ? host_->controlAccentColor() : kThemeFallbackAccent;
}

GraphicsColor UserInterfaceTheme::attributeBarButtonOutlineColor(bool windowIsMain) const
{
    // A host may decline with none; the named colour below then serves, as it does without a host.
    if (host_) {
        if (std::optional<GraphicsColor> outline = host_->attributeBarButtonOutlineColor(windowIsMain))
            return *outline;
    }
    const GraphicsColor outline =
        namedColorForWindow(QStringLiteral("CLV_Attribute_Button_Outline"), windowIsMain).value_or(kThemeFallbackLightGray);
    // Grey 2/3 with the fallback accent gives red 0.5, green 0.6 and blue 0.725. With a host set
    // the accent is the host's, even when the outline came from the table.
    return windowIsMain ? blendedColorWithFraction(outline, kOutlineTowardsAccent, controlAccentColor()) : outline;
}

std::optional<GraphicsColor> UserInterfaceTheme::ownNamedColor(QStringView name) const
{
    return host_ ? host_->namedColor(name) : std::nullopt;
}

std::optional<GraphicsColor> UserInterfaceTheme::namedColor(QStringView name) const
{
    // The theme's own entry hides one of the same name in the application's table.
    if (std::optional<GraphicsColor> color = ownNamedColor(name))
        return color;
    return appNamedColor(name);
}

double UserInterfaceTheme::uiSize(int sizeNumber) const
{
    // Numbers outside the range stop here, so the host is never asked about them.
    if (sizeNumber < 0 || sizeNumber > kLargestThemeSizeNumber || !host_)
        return 1;
    const UserInterfaceThemeSizeRole *sizes = host_->asUserInterfaceThemeSizeRole();
    if (!sizes)
        return 1;
    const std::optional<double> factor = sizes->uiSizeFactor(sizeNumber);
    // A NaN or infinite factor would spread into every size multiplied by it, so it counts as no
    // factor.
    return factor && std::isfinite(*factor) ? *factor : 1;
}

std::optional<QIcon> UserInterfaceTheme::ownToolbarIcon(QStringView name, int toolButtonState) const
{
    return host_ ? host_->toolbarIconNamed(name, toolButtonState) : std::nullopt;
}

const UserInterfaceStatics &interfaceStaticsOf(const DocumentServices &services)
{
    // Static, so that the returned reference stays valid after the call; callers without settings
    // share this one object.
    static const UserInterfaceStatics factory;
    return services.interfaceStatics ? *services.interfaceStatics : factory;
}

GraphicsColor blendedColorWithFraction(const GraphicsColor &color, double fraction, const GraphicsColor &other)
{
    // Fraction 0 gives color and 1 gives other. The fraction is not clamped: a value outside 0 to
    // 1 runs past the two colours.
    const auto mix = [fraction](double a, double b) { return a + (b - a) * fraction; };
    return {mix(color.red, other.red), mix(color.green, other.green), mix(color.blue, other.blue),
            mix(color.alpha, other.alpha)};
}

} // namespace velloran
