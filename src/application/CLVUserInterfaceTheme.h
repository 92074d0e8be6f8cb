// A user-interface theme: how the program's own chrome and on-canvas editing aids look. It holds
// 61 colours by colour index (the colours of tool buttons, drawers, selection handles, control
// points, snapping marks, group outlines, page breaks, guides and the attribute bar), six size
// factors by size index, whether handles are outlined, their shape, and the style of the tool
// icons. Everything that draws chrome asks the current theme (CLVAppDelegate::appUserInterfaceTheme)
// through UserInterfaceThemeHost, which this class answers.
//
// A value: copies are cheap and share their colour array and size blob until one side changes
// (setColor and setSize build a changed copy and install it). Three built-in themes exist, made
// once per process from the named-colour table ("CLVNamedColors.plist"): "Big Sur" (icon style
// Highlight), "Tahoe" (Monochrome) and "Sierra" (Color); they differ only in name and icon style.
//
// Windows that are not main: a colour never changed from the built-in themes (still the very
// entry the built-in themes hold, compared by identity, not by value) answers the built-in
// not-main colour; a changed colour answers itself 0.4 of the way to white. A theme owns no
// not-main colours of its own: they always come from the built-in themes.
//
// The theme dictionary (the application-state entry "UserInterfaceTheme", the theme files):
//   "ThemeName"                 the name (left out when none)
//   "OutlineHandls"             "YES" or "NO"
//   "HandleShape"               "Square" or "Round"
//   "IconTheme"                 "Highlight", "Monochrome" or "Color"
//   "UserInterfaceThemeSizes"   six {"ThemeElementName": size name, "ThemeElementSize": number}
//   "UserInterfaceThemeColors"  the colours that differ from "Big Sur"'s, each a colour
//                               dictionary with "ThemeElementName" added (absent when none differ)
// Reading starts from the reference colours and six sizes of 1; a size read is held to the range
// the theme sheet offers (0 to 16; "Tool Button" 0.5 to 1.5), a value that is no number reads as
// 1. Wrong types anywhere read as absent.
//
// Main thread only (the built-in themes are made on first use there).
#pragma once

#include "attributes/Color.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QIcon>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

// The icon styles ("IconTheme"), by their stored codes.
enum class UserInterfaceIconTheme : std::int32_t { Highlight = 0, Monochrome = 1, Color = 2 };

// The size indexes.
enum class UserInterfaceSize : std::int32_t {
    Handles = 0,
    PageBreak = 1,
    CanvasBorder = 2,
    GroupBorder = 3,
    BezierControlLine = 4,
    ToolButton = 5,
};

// Stored keys of the theme dictionary.
inline constexpr char kThemeNameKey[] = "ThemeName";
inline constexpr char kThemeOutlineHandlesKey[] = "OutlineHandls";
inline constexpr char kThemeHandleShapeKey[] = "HandleShape";
inline constexpr char kThemeIconThemeKey[] = "IconTheme";
inline constexpr char kThemeSizesKey[] = "UserInterfaceThemeSizes";
inline constexpr char kThemeColorsKey[] = "UserInterfaceThemeColors";
inline constexpr char kThemeElementNameKey[] = "ThemeElementName";
inline constexpr char kThemeElementSizeKey[] = "ThemeElementSize";

// The application-state entry that holds the current theme's dictionary.
inline constexpr char kUserInterfaceThemeStateKey[] = "UserInterfaceTheme";

// The built-in themes' names.
inline constexpr char kBigSurThemeName[] = "Big Sur";
inline constexpr char kTahoeThemeName[] = "Tahoe";
inline constexpr char kSierraThemeName[] = "Sierra";

class CLVUserInterfaceTheme final : public UserInterfaceThemeHost, public UserInterfaceThemeSizeRole {
public:
    static constexpr Index kColorCount = 61;
    static constexpr int kSizeCount = 6;
    // The ranges of the theme sheet's size fields, to which stored sizes are held when read.
    static constexpr double kSmallestSize = 0;
    static constexpr double kLargestSize = 16;
    static constexpr double kSmallestToolButtonSize = 0.5;
    static constexpr double kLargestToolButtonSize = 1.5;

    // One colour of a theme: the colour and the form drawing takes. Shared by the themes that
    // hold it; whether a theme still holds the built-in colour is whether it holds the very entry.
    struct Entry {
        Color color;
        GraphicsColor drawn;
    };
    using ColorArray = std::vector<std::shared_ptr<const Entry>>;
    using SizeBlob = std::vector<double>;

    // Plain initialisation: no colours, no sizes, no name, outlined round handles, icon style 0.
    CLVUserInterfaceTheme() = default;
    CLVUserInterfaceTheme(const CLVUserInterfaceTheme &) = default;
    CLVUserInterfaceTheme &operator=(const CLVUserInterfaceTheme &) = default;
    ~CLVUserInterfaceTheme() override = default;

    // --- the built-in themes (callers copy them before changing anything) ----------------------
    [[nodiscard]] static const CLVUserInterfaceTheme &bigSurUserInterfaceTheme();
    [[nodiscard]] static const CLVUserInterfaceTheme &tahoeUserInterfaceTheme();
    [[nodiscard]] static const CLVUserInterfaceTheme &sierraUserInterfaceTheme();
    // The colours theme dictionaries are written against and read from ("Big Sur"'s), its
    // not-main colours, and six sizes of 1.
    [[nodiscard]] static const std::shared_ptr<const ColorArray> &referenceColors();
    [[nodiscard]] static const std::shared_ptr<const ColorArray> &referenceNotMainColors();
    [[nodiscard]] static const std::shared_ptr<const SizeBlob> &referenceSizes();

    // --- properties ------------------------------------------------------------------------
    [[nodiscard]] const std::shared_ptr<const ColorArray> &userInterfaceThemeColors() const { return colors_; }
    void setUserInterfaceThemeColors(std::shared_ptr<const ColorArray> colors) { colors_ = std::move(colors); }
    [[nodiscard]] const std::shared_ptr<const ColorArray> &notMainThemeColors() const { return notMainColors_; }
    void setNotMainThemeColors(std::shared_ptr<const ColorArray> colors) { notMainColors_ = std::move(colors); }
    [[nodiscard]] const std::shared_ptr<const SizeBlob> &userInterfaceThemeSizes() const { return sizes_; }
    void setUserInterfaceThemeSizes(std::shared_ptr<const SizeBlob> sizes) { sizes_ = std::move(sizes); }
    [[nodiscard]] const std::optional<QString> &themeName() const { return name_; }
    void setThemeName(std::optional<QString> name) { name_ = std::move(name); }
    [[nodiscard]] bool outlineHandles() const { return outlineHandles_; }
    void setOutlineHandles(bool flag) { outlineHandles_ = flag; }
    // kSquareHandleShape or kRoundHandleShape; 0 where a stored name was unknown.
    [[nodiscard]] std::int32_t handleShape() const { return handleShape_; }
    void setHandleShape(std::int32_t shape) { handleShape_ = shape; }
    [[nodiscard]] std::int32_t iconTheme() const { return iconTheme_; }
    void setIconTheme(std::int32_t theme) { iconTheme_ = theme; }

    // --- colours and sizes -------------------------------------------------------------------
    // The main colour at the index; black past the array or without one.
    [[nodiscard]] Color uiColor(Index index) const;
    // The colour for a main window or another (the not-main rule above); light grey for a
    // window that is not main past the not-main array or without one.
    [[nodiscard]] Color uiColorWindowIsMain(Index index, bool windowIsMain) const;
    // The size at the index; 1 past index 5, without a blob or with one too short.
    [[nodiscard]] double uiSize(int index) const;
    // Each installs a changed copy; nothing past the array or the blob, or without one.
    void setColor(const Color &color, Index index);
    void setSize(double size, int index);

    // --- tool buttons ------------------------------------------------------------------------
    [[nodiscard]] double toolButtonScale() const { return uiSize(int(UserInterfaceSize::ToolButton)); }
    // Sides of floor(42 × scale + 0.5), floor(8 × scale + 0.5), floor(12 × scale + 0.5).
    [[nodiscard]] QSize toolButtonSize() const;
    [[nodiscard]] QSize toolButtonIntercellSpacing() const;
    [[nodiscard]] QSize toolButtonPaletteBorder() const;

    // The outline of the attribute bar's buttons: grey under Monochrome, the desktop's separator
    // colour under Color; otherwise grey for a window that is not main, and for the main window
    // the accent-matched tint (Highlight) or the desktop accent (any other code).
    [[nodiscard]] Color attributeBarButtonOutlineColorWindowIsMain(bool windowIsMain) const;

    // The themed icon of the image name for the tool-button state (bit 0: the button is on):
    // "NAME-Monochrome" under Monochrome, "NAME-Color" under Color, else "NAME-Highlight" or
    // "NAME-Monochrome" tinted toward the accent when painted (0.65 of the way when on, 0.12
    // when off); the plain "NAME" where the variant is missing. A null icon when none exists.
    [[nodiscard]] QIcon iconImageNamed(const QString &name, int toolButtonState) const;

    // Equal outline flag, handle shape, icon style, colours (same entries, or equal colours) and
    // sizes within 0.001; names and not-main colours are not compared.
    [[nodiscard]] bool isEqualToTheme(const CLVUserInterfaceTheme &other) const;

    // The theme dictionary (above).
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Anything but a dictionary reads as an empty one.
    void loadPropertyListRepresentation(const PlistValue &value);

    // A text for diagnostics: name, flags, every colour and size, the icon style.
    [[nodiscard]] QString description() const;

    // --- names and codes (localize passes the English name through the translations) -------
    [[nodiscard]] static std::optional<QString> nameFromHandleShape(std::int32_t shape, bool localize);
    // 0 for an unknown name.
    [[nodiscard]] static std::int32_t handleShapeFromName(QStringView name, bool localize);
    [[nodiscard]] static const QStringList &allNamesHandleShape();
    [[nodiscard]] static std::optional<QString> nameFromIconTheme(std::int32_t theme, bool localize);
    [[nodiscard]] static std::int32_t iconThemeFromName(QStringView name, bool localize);
    [[nodiscard]] static const QStringList &allNamesIconTheme();
    // Index 6 names "  "; none past it.
    [[nodiscard]] static std::optional<QString> nameFromUserInterfaceSize(int index, bool localize);
    [[nodiscard]] static int userInterfaceSizeFromName(QStringView name, bool localize);
    [[nodiscard]] static const QStringList &allUserInterfaceSizes();
    // Index 61 names "  "; none past it.
    [[nodiscard]] static std::optional<QString> nameFromUserInterfaceColor(Index index, bool localize);
    // The 59 names the sheet lists (not 10 "Quadradic Bezier Control", not 14 "Quad Bezier
    // Control Line"); 0 for any other text.
    [[nodiscard]] static Index userInterfaceColorFromName(QStringView name, bool localize);
    // Those 59 names in the sheet's order.
    [[nodiscard]] static const QStringList &allNamesUserInterfaceColor();
    // The index of a stored English element name, among all 61 colours or six sizes, as the
    // theme dictionary is read; none for another text, whose entry is skipped (the sheet's
    // lookup above would file colours 10 and 14, and any damaged name, under index 0).
    [[nodiscard]] static std::optional<Index> storedColorIndexOfName(QStringView name);
    [[nodiscard]] static std::optional<int> storedSizeIndexOfName(QStringView name);
    // The catalogue name the built-in themes take colour index from ("CLV_Graphic_Handle"); none
    // past 60.
    [[nodiscard]] static std::optional<QString> catalogNameOfUserInterfaceColor(Index index);

    // --- UserInterfaceThemeHost ----------------------------------------------------------------
    [[nodiscard]] GraphicsColor uiColor(Index index, bool windowIsMain) const override;
    [[nodiscard]] std::optional<GraphicsColor> namedColor(QStringView name) const override;
    [[nodiscard]] GraphicsColor controlAccentColor() const override;
    [[nodiscard]] const UserInterfaceThemeSizeRole *asUserInterfaceThemeSizeRole() const override { return this; }
    [[nodiscard]] std::optional<QImage> iconImageNamed(QStringView name, bool selected) const override;
    [[nodiscard]] std::optional<GraphicsColor> attributeBarButtonOutlineColor(bool windowIsMain) const override;
    [[nodiscard]] std::optional<QIcon> toolbarIconNamed(QStringView name, int toolButtonState) const override;
    [[nodiscard]] int pickPaletteIconTheme() const override { return iconTheme_; }

    // --- UserInterfaceThemeSizeRole ------------------------------------------------------------
    [[nodiscard]] std::optional<double> uiSizeFactor(int sizeNumber) const override;

private:
    std::shared_ptr<const ColorArray> colors_;
    std::shared_ptr<const ColorArray> notMainColors_;
    std::shared_ptr<const SizeBlob> sizes_;
    std::optional<QString> name_;
    bool outlineHandles_ = true;
    std::int32_t handleShape_ = kRoundHandleShape;
    std::int32_t iconTheme_ = std::int32_t(UserInterfaceIconTheme::Highlight);
};

// The colour the in-place text editor leans toward: the desktop accent in Display P3, matched to
// the nearest of eight reference colours and answered as that one's partner; the accent itself
// when it cannot be converted.
[[nodiscard]] Color accentMatchedTintColor();

// The base name of a variant icon's name is iconBaseName (attributes/images/ToolIconData.h).

} // namespace velloran
