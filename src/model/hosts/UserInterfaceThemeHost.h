// What graphics, canvases, windows and palettes ask of the user-interface theme when they draw
// handles, marks, bars and icons: colours by theme index, colour resources by name, the system
// accent colour, the size factors and the icons of the theme's style. Each reader is handed the
// theme through its own services (DocumentServices::theme, CanvasServices::theme,
// WindowServices::theme, CLVPanelServices::theme) as a UserInterfaceTheme; one made with no
// theme is the factory theme, which answers the fallbacks documented below.
//
// Main thread only, like all drawing.
#pragma once

#include "platform/GraphicsContextColor.h"
#include "platform/Types.h"

#include <QIcon>
#include <QImage>
#include <QStringView>

#include <optional>

namespace velloran {

struct DocumentServices;

// Theme colour indexes that graphics draw with.
inline constexpr Index kThemeGraphicHandleColor = 6;
inline constexpr Index kThemeGraphicHandleHighlightColor = 7;
// The handles of orthogonal connectors and paths: a vertex, and a corner's radius knob.
inline constexpr Index kThemeOrthogonalVertexColor = 8;       // "CLV_Orthogonal_Vertex"
inline constexpr Index kThemeOrthogonalRadiusKnobColor = 9;   // "CLV_Orthogonal_Radius_Knob"
// The control handles of the dimension graphics (their standoff, witness and size knobs).
inline constexpr Index kThemeControlHandleColor = kThemeOrthogonalRadiusKnobColor;
// The second control handle of a smooth path vertex.
inline constexpr Index kThemeSmoothControlHandleColor = 11;
// Handles that stand for no point of the path: a report dimension's loose end and its standoff
// and arm knobs.
inline constexpr Index kThemeVirtualHandleColor = 15;
// A connector's end on a connection point, and one attached to nothing.
inline constexpr Index kThemeConnectorLockedOnColor = 19;     // "CLV_Connector_Locked_On"
inline constexpr Index kThemeConnectorNotLockedOnColor = 20;  // "CLV_Connector_Not_Locked_On"
// The handles at the corners of a wall's ends; without a theme its named colour.
inline constexpr Index kThemeWallEndHandlesColor = 18;        // "CLV_Wall_End_Handles"
// Handle and indicator colours of the group family. Each has a default in the application's
// named colour table under the quoted name, and under the name with "_NotMain" for windows that
// are not main.
// The snap marks: the dot of a snapped vertex, on a path, at a crossing; the guide's reference
// circle, vertex triangle, line, bounds brackets and own-point lines; the orientation symbol and
// the drawing's page lines. Without a theme each reads its named colour.
inline constexpr Index kThemeGenericSnapColor = 23;           // "CLV_Generic_Snap"
inline constexpr Index kThemeSnapOnPathColor = 24;            // "CLV_Snap_On_Path"
inline constexpr Index kThemeSnapIntersectionColor = 25;      // "CLV_Snap_Intersection"
inline constexpr Index kThemeSnapGuideReferenceColor = 26;    // "CLV_Snap_Guide_Reference"
inline constexpr Index kThemeSnapVertexColor = 27;            // "CLV_Snap_Vertex"
inline constexpr Index kThemeSnapGuidelineColor = 28;         // "CLV_Snap_Guideline"
inline constexpr Index kThemeSnapBoundsColor = 29;            // "CLV_Snap_Bounds"
inline constexpr Index kThemeSnapIntraVertexColor = 30;       // "CLV_Snap_Intra-vertex"
inline constexpr Index kThemeSnapOrientColor = 31;            // "CLV_Snap_Orient"
inline constexpr Index kThemeSnapDrawingColor = 32;           // "CLV_Snap_Drawing"
inline constexpr Index kThemeGroupIndicatorColor = 43;        // "CLV_Group_Indicator"
inline constexpr Index kThemeJoinIndicatorColor = 46;         // "CLV_Join_Indicator"
inline constexpr Index kThemeInteractiveIndicatorColor = 47;  // "CLV_Interactive_Indicator"
inline constexpr Index kThemeFreeTransformColor = 48;         // "CLV_Free_Transform"
inline constexpr Index kThemePivotTransformColor = 49;        // "CLV_Pivot_Transform"
inline constexpr Index kThemeBlendIndicatorColor = 50;        // "CLV_Blend_Indicator"
inline constexpr Index kThemeBindGroupIndicatorColor = 51;    // "CLV_Bind_Group_Indicator"
inline constexpr Index kThemeHandleOutlineColor = 56;         // "CLV_Handle_Outline"
inline constexpr Index kThemeFreezeInteractiveColor = 59;     // "CLV_Freeze_Interactive"
// The window's bars and drawers. Until a theme is installed these answer their named colour
// (with "_Not_Main" for a window that is not main, or the colour 0.4 of the way to white when
// the table has no such form).
inline constexpr Index kThemeLayersBackgroundColor = 2;       // "CLV_Layers_Background"
inline constexpr Index kThemeAttributeBarColor = 57;          // "CLV_Attribute_Bar"
inline constexpr Index kThemeAttributeButtonsColor = 58;      // "CLV_Attribute_Buttons"
inline constexpr Index kThemeSeparatorColor = 60;             // "CLV_Separator_Color"

// The theme's handle shapes ("HandleShape": "Square", "Round"). Selection handles are square
// exactly when the shape is kSquareHandleShape, unless the graphic is delete-locked, which
// swaps the shape so that the lock shows. Centre locks and selected-node marks take the shape
// opposite the handles: round exactly under kSquareHandleShape, so that they stand out.
inline constexpr int kSquareHandleShape = 8832;
inline constexpr int kRoundHandleShape = 8833;

class UserInterfaceThemeSizeRole;

// The user-interface theme behind a UserInterfaceTheme: CLVUserInterfaceTheme
// (src/application), which the window program hands every struct of services through the
// delegate's current theme. Programs without a window keep the factory theme.
class UserInterfaceThemeHost {
public:
    virtual ~UserInterfaceThemeHost() = default;

    // The theme's colour at the index; for a window that is not main, its inactive form.
    [[nodiscard]] virtual GraphicsColor uiColor(Index index, bool windowIsMain) const = 0;
    // A colour resource of the application by name; none when there is no such colour.
    [[nodiscard]] virtual std::optional<GraphicsColor> namedColor(QStringView name) const = 0;
    // The desktop's accent colour for controls.
    [[nodiscard]] virtual GraphicsColor controlAccentColor() const = 0;
    // The theme's handle sizes (GroupDrawingHosts.h); none for a theme that keeps factor 1.
    [[nodiscard]] virtual const UserInterfaceThemeSizeRole *asUserInterfaceThemeSizeRole() const { return nullptr; }

    // --- the attribute bar's icons and outlines ---
    // The icon image of the theme's icon style for the name, drawn for a selected or unselected
    // button; none where the theme has no image of its own, and the caller draws the plain one.
    [[nodiscard]] virtual std::optional<QImage> iconImageNamed(QStringView name, bool selected) const
    {
        (void)name;
        (void)selected;
        return std::nullopt;
    }
    // The outline of the bar's buttons; none leaves the named colour's answer
    // (UserInterfaceTheme::attributeBarButtonOutlineColor).
    [[nodiscard]] virtual std::optional<GraphicsColor> attributeBarButtonOutlineColor(bool windowIsMain) const
    {
        (void)windowIsMain;
        return std::nullopt;
    }

    // --- the toolbar's and the tool palettes' icons, and the pick palettes ---
    // The icon of the name in the theme's style for the tool button state; none where the theme
    // has none, and the bundled icon ("icons/<name>.png") is shown.
    [[nodiscard]] virtual std::optional<QIcon> toolbarIconNamed(QStringView name, int toolButtonState) const
    {
        (void)name;
        (void)toolButtonState;
        return std::nullopt;
    }
    // The icon style of the pick palettes: 1 frames their chosen item in dark grey, any other in
    // the accent colour.
    [[nodiscard]] virtual int pickPaletteIconTheme() const { return 0; }
};

// The theme a reader draws with, as its services hand it: the program's theme when one is given,
// else the factory theme. The factory theme answers light grey for a colour index (or the named
// colour that stands for it, below), a plain blue accent, the application's named-colour table,
// size factors of 1, the bundled icons and the accent-framed pick palettes. A small value copied
// into the services that carry it; whoever gives a theme keeps it alive while its readers live.
class UserInterfaceTheme {
public:
    // The factory theme.
    UserInterfaceTheme() = default;
    explicit UserInterfaceTheme(const UserInterfaceThemeHost *host) : host_(host) {}

    // The theme given; none for the factory theme.
    [[nodiscard]] const UserInterfaceThemeHost *host() const { return host_; }
    [[nodiscard]] bool isFactory() const { return host_ == nullptr; }

    // The theme's colour at the index for a main window or another one; the factory theme's is
    // the index's named colour where it has one (with "_Not_Main", or 0.4 of the way to white,
    // for a window that is not main), else light grey.
    [[nodiscard]] GraphicsColor color(Index index, bool windowIsMain) const;
    // The accent colour of the theme, or a plain blue.
    [[nodiscard]] GraphicsColor controlAccentColor() const;
    // The outline of the attribute bar's buttons: the theme's, else "CLV_Attribute_Button_Outline"
    // (or its "_Not_Main" form), which in the main window leans a quarter of the way to the accent.
    [[nodiscard]] GraphicsColor attributeBarButtonOutlineColor(bool windowIsMain) const;
    // The theme's own colour resource by name; none from the factory theme, whose readers keep
    // the fallback they draw with.
    [[nodiscard]] std::optional<GraphicsColor> ownNamedColor(QStringView name) const;
    // The theme's colour resource by name, else the application's named-colour table
    // (appNamedColor); none when neither has it.
    [[nodiscard]] std::optional<GraphicsColor> namedColor(QStringView name) const;
    // The size factor for the size number 0 to 5 (GroupDrawingHosts.h): 1 for a number outside,
    // for the factory theme and where the theme has no factor for it.
    [[nodiscard]] double uiSize(int sizeNumber) const;
    // The theme's icon of the name for the tool button state; none for the factory theme and
    // where the theme has none, and the reader shows the bundled icon.
    [[nodiscard]] std::optional<QIcon> ownToolbarIcon(QStringView name, int toolButtonState) const;
    // The pick palettes' icon style (UserInterfaceThemeHost::pickPaletteIconTheme); 0 for the
    // factory theme.
    [[nodiscard]] int pickPaletteIconTheme() const { return host_ ? host_->pickPaletteIconTheme() : 0; }

private:
    const UserInterfaceThemeHost *host_ = nullptr;
};

// The handle settings cached from the theme (CLVAppDelegate::setUserInterfaceStatics). The
// factory settings, used while a document's services have none, are plain round handles.
struct UserInterfaceStatics {
    int handleShape = kRoundHandleShape;
    bool outlineHandles = false;
    // The colour that outlines handles when outlineHandles is on; white when none.
    std::optional<GraphicsColor> handleOutlineColor = std::nullopt;
};

// The handle settings a document's graphics draw with (DocumentServices::interfaceStatics); the
// factory settings, round handles without outline, while its services have none.
[[nodiscard]] const UserInterfaceStatics &interfaceStaticsOf(const DocumentServices &services);

// Mixes each component, alpha included, the fraction of the way from color to other.
[[nodiscard]] GraphicsColor blendedColorWithFraction(const GraphicsColor &color, double fraction,
                                                     const GraphicsColor &other);

} // namespace velloran
