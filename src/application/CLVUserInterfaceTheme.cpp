// The theme's colours and sizes, the built-in themes, equality and what the drawing code asks
// through UserInterfaceThemeHost.
#include "application/CLVUserInterfaceTheme.h"

#include "application/SystemAccentColor.h"

#include <cmath>

namespace velloran {

namespace {

using ThemeEntryPtr = std::shared_ptr<const CLVUserInterfaceTheme::Entry>;

constexpr Color kThemeLightGray = Color::srgb(2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0);
constexpr Color kThemeOutlineGray = Color::srgb(0.5, 0.5, 0.5);
constexpr double kNotMainTowardsWhite = 0.4;
constexpr double kSizeTolerance = 0.001;
constexpr double kBuiltInHandleSize = 1.5;
constexpr int kToolButtonSide = 42;
constexpr int kToolButtonSpacingSide = 8;
constexpr int kToolButtonBorderSide = 12;

// Converts the colour once and keeps both forms together, so drawing needs no conversion. Each
// call makes a distinct entry, and that identity matters: the not-main lookups compare entry
// pointers, not colours, to tell whether a slot still holds its built-in entry.
ThemeEntryPtr makeThemeEntry(const Color &color)
{
    return std::make_shared<const CLVUserInterfaceTheme::Entry>(CLVUserInterfaceTheme::Entry{color, graphicsColorFromColor(color)});
}

Color srgbColorOf(const GraphicsColor &color)
{
    return Color::srgb(color.red, color.green, color.blue, color.alpha);
}

// The catalogue colour of the name as a component colour; none when the table lacks it.
std::optional<Color> catalogThemeColor(const QString &name)
{
    const std::optional<GraphicsColor> color = appNamedColor(name);
    if (!color)
        return std::nullopt;
    return srgbColorOf(*color);
}

// The not-main form of a catalogue colour. The table spells the suffix two ways; both are names of
// its own and never stored.
std::optional<Color> catalogNotMainThemeColor(const QString &name)
{
    if (std::optional<Color> color = catalogThemeColor(name + QStringLiteral("_Not_Main")))
        return color;
    return catalogThemeColor(name + QStringLiteral("_NotMain"));
}

// The three themes share these arrays rather than each holding its own. That is workable because
// the arrays are const and the setters replace a theme's array instead of writing into it.
struct BuiltInThemes {
    std::shared_ptr<const CLVUserInterfaceTheme::ColorArray> colors;
    std::shared_ptr<const CLVUserInterfaceTheme::ColorArray> notMainColors;
    std::shared_ptr<const CLVUserInterfaceTheme::SizeBlob> unitSizes;
    CLVUserInterfaceTheme bigSur;
    CLVUserInterfaceTheme tahoe;
    CLVUserInterfaceTheme sierra;
};

// Needs the colour arrays and unit sizes of the parts to be filled already; the theme members are
// not read.
CLVUserInterfaceTheme makeBuiltInTheme(const BuiltInThemes &parts, const char *name, UserInterfaceIconTheme icons)
{
    CLVUserInterfaceTheme theme;
    theme.setUserInterfaceThemeColors(parts.colors);
    theme.setNotMainThemeColors(parts.notMainColors);
    theme.setUserInterfaceThemeSizes(parts.unitSizes);
    // Gives this theme its own size array, so the shared unit sizes stay at 1.0 throughout.
    theme.setSize(kBuiltInHandleSize, int(UserInterfaceSize::Handles));
    theme.setThemeName(QString::fromLatin1(name));
    theme.setIconTheme(std::int32_t(icons));
    return theme;
}

// Made once, on the first request for any built-in theme or reference value.
const BuiltInThemes &buildBuiltInUserInterfaceThemes()
{
    // Nothing run in here may ask for a built-in theme or a reference value, since that would
    // enter this initialisation again while it is still under way, which C++ leaves undefined.
    static const BuiltInThemes themes = [] {
        BuiltInThemes made;
        const ThemeEntryPtr black = makeThemeEntry(Color::srgb(0, 0, 0));
        CLVUserInterfaceTheme::ColorArray colors(std::size_t(CLVUserInterfaceTheme::kColorCount), black);
        CLVUserInterfaceTheme::ColorArray notMain = colors;
        for (Index index = 0; index < CLVUserInterfaceTheme::kColorCount; ++index) {
            const QString name = *CLVUserInterfaceTheme::catalogNameOfUserInterfaceColor(index);
            const std::optional<Color> main = catalogThemeColor(name);
            // A name the catalogue lacks keeps the shared black entry in both arrays, so every
            // slot holds an entry and can be read without a null check.
            if (!main)
                continue;
            colors[std::size_t(index)] = makeThemeEntry(*main);
            const std::optional<Color> inactive = catalogNotMainThemeColor(name);
            // Without a not-main form the slot shares the main entry, so that colour looks the
            // same in an inactive window.
            notMain[std::size_t(index)] = inactive ? makeThemeEntry(*inactive) : colors[std::size_t(index)];
        }
        made.colors = std::make_shared<const CLVUserInterfaceTheme::ColorArray>(std::move(colors));
        made.notMainColors = std::make_shared<const CLVUserInterfaceTheme::ColorArray>(std::move(notMain));
        made.unitSizes = std::make_shared<const CLVUserInterfaceTheme::SizeBlob>(std::size_t(CLVUserInterfaceTheme::kSizeCount), 1.0);
        made.bigSur = makeBuiltInTheme(made, kBigSurThemeName, UserInterfaceIconTheme::Highlight);
        made.tahoe = makeBuiltInTheme(made, kTahoeThemeName, UserInterfaceIconTheme::Monochrome);
        made.sierra = makeBuiltInTheme(made, kSierraThemeName, UserInterfaceIconTheme::Color);
        return made;
    }();
    return themes;
}

GraphicsColor towardsWhite(const GraphicsColor &color)
{
    return blendedColorWithFraction(color, kNotMainTowardsWhite, kWhiteGraphicsColor);
}

// Rounds to the nearest whole number, halves upward: a side of 42 at scale 0.75 is 31.5 and gives
// 32.
int roundedToolButtonSide(int side, double scale)
{
    return int(std::floor(side * scale + 0.5));
}

} // namespace

const CLVUserInterfaceTheme &CLVUserInterfaceTheme::bigSurUserInterfaceTheme()
{
    return buildBuiltInUserInterfaceThemes().bigSur;
}

const CLVUserInterfaceTheme &CLVUserInterfaceTheme::tahoeUserInterfaceTheme()
{
    return buildBuiltInUserInterfaceThemes().tahoe;
}

const CLVUserInterfaceTheme &CLVUserInterfaceTheme::sierraUserInterfaceTheme()
{
    return buildBuiltInUserInterfaceThemes().sierra;
}

// Any of the three built-in themes would serve here, as they all hold the same colour arrays.
const std::shared_ptr<const CLVUserInterfaceTheme::ColorArray> &CLVUserInterfaceTheme::referenceColors()
{
    return buildBuiltInUserInterfaceThemes().bigSur.userInterfaceThemeColors();
}

const std::shared_ptr<const CLVUserInterfaceTheme::ColorArray> &CLVUserInterfaceTheme::referenceNotMainColors()
{
    return buildBuiltInUserInterfaceThemes().bigSur.notMainThemeColors();
}

// Taken from the unit sizes and not from a built-in theme, because those themes carry a handle
// size of 1.5 where the reference has 1.0.
const std::shared_ptr<const CLVUserInterfaceTheme::SizeBlob> &CLVUserInterfaceTheme::referenceSizes()
{
    return buildBuiltInUserInterfaceThemes().unitSizes;
}

Color CLVUserInterfaceTheme::uiColor(Index index) const
{
    if (!colors_ || index < 0 || index >= Index(colors_->size()))
        return Color::srgb(0, 0, 0);
    return (*colors_)[std::size_t(index)]->color;
}

Color CLVUserInterfaceTheme::uiColorWindowIsMain(Index index, bool windowIsMain) const
{
    if (windowIsMain)
        return uiColor(index);
    if (!notMainColors_ || index < 0 || index >= Index(notMainColors_->size()))
        return kThemeLightGray;
    // The prepared not-main colour fits only a slot that still holds the built-in entry. A slot
    // changed by setColor has a new entry, even if the colour is the same, and its inactive colour
    // is blended from the theme's own colour towards white.
    const std::shared_ptr<const ColorArray> &reference = referenceColors();
    if (colors_ && index < Index(colors_->size()) && index < Index(reference->size())
        && (*colors_)[std::size_t(index)] == (*reference)[std::size_t(index)])
        return (*notMainColors_)[std::size_t(index)]->color;
    return srgbColorOf(towardsWhite(graphicsColorFromColor(uiColor(index))));
}

// Makes the same choice as uiColorWindowIsMain but answers the drawn form; a change to the rule in
// one has to be made in the other, or the two will disagree about the same slot.
GraphicsColor CLVUserInterfaceTheme::uiColor(Index index, bool windowIsMain) const
{
    // The drawing code asks at every redraw: plain indexing into the entries' drawn forms.
    const bool inMain = colors_ && index >= 0 && index < Index(colors_->size());
    if (windowIsMain)
        return inMain ? (*colors_)[std::size_t(index)]->drawn : kBlackGraphicsColor;
    if (!notMainColors_ || index < 0 || index >= Index(notMainColors_->size()))
        return graphicsColorFromColor(kThemeLightGray);
    const std::shared_ptr<const ColorArray> &reference = referenceColors();
    if (inMain && index < Index(reference->size()) && (*colors_)[std::size_t(index)] == (*reference)[std::size_t(index)])
        return (*notMainColors_)[std::size_t(index)]->drawn;
    // A slot the main colours do not cover is treated as black and then blended, matching what
    // uiColor(index) answers for it.
    return towardsWhite(inMain ? (*colors_)[std::size_t(index)]->drawn : kBlackGraphicsColor);
}

// An index out of range or a theme without sizes gives 1, which leaves a measure unchanged when
// used as a factor.
double CLVUserInterfaceTheme::uiSize(int index) const
{
    if (!sizes_ || index < 0 || index >= kSizeCount || index >= int(sizes_->size()))
        return 1;
    return (*sizes_)[std::size_t(index)];
}

std::optional<double> CLVUserInterfaceTheme::uiSizeFactor(int sizeNumber) const
{
    return uiSize(sizeNumber);
}

void CLVUserInterfaceTheme::setColor(const Color &color, Index index)
{
    if (!colors_ || index < 0 || index >= Index(colors_->size()))
        return;
    // Copies the array, changes one slot and swaps the array in, so themes sharing the old one
    // keep their colours. The not-main array is left alone; the lookups notice the new entry
    // instead. Each call copies the whole array of entry pointers.
    ColorArray changed = *colors_;
    changed[std::size_t(index)] = makeThemeEntry(color);
    colors_ = std::make_shared<const ColorArray>(std::move(changed));
}

// Replaces the array as setColor does. The size is stored unchecked, so a NaN gets in and later
// makes the theme unequal even to a copy of itself.
void CLVUserInterfaceTheme::setSize(double size, int index)
{
    if (!sizes_ || index < 0 || index >= kSizeCount || index >= int(sizes_->size()))
        return;
    SizeBlob changed = *sizes_;
    changed[std::size_t(index)] = size;
    sizes_ = std::make_shared<const SizeBlob>(std::move(changed));
}

QSize CLVUserInterfaceTheme::toolButtonSize() const
{
    const int side = roundedToolButtonSide(kToolButtonSide, toolButtonScale());
    return {side, side};
}

QSize CLVUserInterfaceTheme::toolButtonIntercellSpacing() const
{
    const int side = roundedToolButtonSide(kToolButtonSpacingSide, toolButtonScale());
    return {side, side};
}

QSize CLVUserInterfaceTheme::toolButtonPaletteBorder() const
{
    const int side = roundedToolButtonSide(kToolButtonBorderSide, toolButtonScale());
    return {side, side};
}

// The icon theme decides first: monochrome and colour icons get the same outline whether or not
// the window is main. For the others an inactive window gets grey, and a main one gets the
// accent-matched tint for highlight icons or the plain accent colour for any remaining icon theme
// number.
Color CLVUserInterfaceTheme::attributeBarButtonOutlineColorWindowIsMain(bool windowIsMain) const
{
    if (iconTheme_ == std::int32_t(UserInterfaceIconTheme::Monochrome))
        return kThemeOutlineGray;
    if (iconTheme_ == std::int32_t(UserInterfaceIconTheme::Color))
        return systemSeparatorColor();
    if (!windowIsMain)
        return kThemeOutlineGray;
    return iconTheme_ == std::int32_t(UserInterfaceIconTheme::Highlight) ? accentMatchedTintColor() : systemAccentColor();
}

std::optional<GraphicsColor> CLVUserInterfaceTheme::attributeBarButtonOutlineColor(bool windowIsMain) const
{
    return graphicsColorFromColor(attributeBarButtonOutlineColorWindowIsMain(windowIsMain));
}

// Looks only in the application's catalogue, so the answer does not depend on this theme's own
// colours.
std::optional<GraphicsColor> CLVUserInterfaceTheme::namedColor(QStringView name) const
{
    return appNamedColor(name);
}

GraphicsColor CLVUserInterfaceTheme::controlAccentColor() const
{
    return graphicsColorFromColor(systemAccentColor());
}

// Theme names and not-main colours are not compared, so themes with different names can be equal.
bool CLVUserInterfaceTheme::isEqualToTheme(const CLVUserInterfaceTheme &other) const
{
    if (handleShape_ != other.handleShape_ || outlineHandles_ != other.outlineHandles_ || iconTheme_ != other.iconTheme_)
        return false;
    // Themes sharing one array skip the colour walk, and within the walk a shared entry skips the
    // colour comparison. A theme without colours never equals one that has an array, even an empty
    // one.
    if (colors_ != other.colors_) {
        if (!colors_ || !other.colors_ || colors_->size() != other.colors_->size())
            return false;
        for (std::size_t i = 0; i < colors_->size(); ++i) {
            const ThemeEntryPtr &a = (*colors_)[i];
            const ThemeEntryPtr &b = (*other.colors_)[i];
            if (a != b && !colorsAreEqual(a->color, b->color))
                return false;
        }
    }
    // Missing sizes count as none, so a theme without a size array matches one whose array is
    // empty.
    const std::size_t sizeCount = sizes_ ? sizes_->size() : 0;
    if (sizeCount != (other.sizes_ ? other.sizes_->size() : 0))
        return false;
    // Sizes 1.5 and 1.5005 count as equal, 1.5 and 1.502 do not. Because of the tolerance, two
    // themes that each equal a third may still differ from each other.
    for (std::size_t i = 0; i < sizeCount; ++i) {
        // Not "within" by subtraction alone: NaN sizes differ from everything.
        if (!(std::fabs((*sizes_)[i] - (*other.sizes_)[i]) <= kSizeTolerance))
            return false;
    }
    return true;
}

} // namespace velloran
