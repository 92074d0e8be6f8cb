// What a group asks, while it draws itself, its shadow and its handles, of services built above
// the graphic core: the path kinds' drawing paths, the canvas's knob visibility, the theme's
// size factors and named colours, the document's highlighters and the shadow's separation into
// graphics. Kinds and hosts take the roles beside their main class (the drawing path is asked with
// role<DrawingPathRole>(), the knob visibility with GraphicViewHost::asKnobVisibilityRole, the
// sizes with UserInterfaceThemeHost::asUserInterfaceThemeSizeRole);
// the subsystems install the functions at start-up. Until then the documented fallbacks below
// hold. Main thread only.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContextColor.h"
#include "platform/Types.h"

#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class CLVShadow;

// A path graphic: the path it draws, which can be missing (a path not yet built). Taken by the
// path kinds, joins and the group's shadow outline; asked with role<DrawingPathRole>().
class DrawingPathRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::DrawingPath;
    [[nodiscard]] virtual std::optional<BezierPath> bezPathForDrawing() = 0;

protected:
    ~DrawingPathRole() = default;
};

// The canvas: whether the user has hidden the knobs of the selection.
class KnobVisibilityRole {
public:
    [[nodiscard]] virtual bool knobsHidden() const = 0;

protected:
    ~KnobVisibilityRole() = default;
};

// The user-interface theme's size factors, by size number 0 to 5 ("Handles", "Page Break",
// "Canvas Border", "Group Border", "Bezier Control Line", "Tool Button"). Taken by
// CLVUserInterfaceTheme (src/application).
class UserInterfaceThemeSizeRole {
public:
    // The factor for the number; none when the theme has no factor for it.
    [[nodiscard]] virtual std::optional<double> uiSizeFactor(int sizeNumber) const = 0;

protected:
    ~UserInterfaceThemeSizeRole() = default;
};

// A named colour resource of the application's named-colour table ("CLVNamedColors.plist"
// among the resources, colour text "r g b a" in sRGB), which the factory theme answers; none when
// the table lacks it. A reader handed a theme asks it first (UserInterfaceTheme::namedColor).
[[nodiscard]] std::optional<GraphicsColor> appNamedColor(QStringView name);
// The names of the application's named-colour table, sorted; each answers appNamedColor.
[[nodiscard]] QStringList appNamedColorNames();

// What groups ask of the drawing they are in while they draw; a document's services hold them
// (DocumentServices::groupDrawing).
struct GroupDrawingFunctions {
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;
    // Whether the document's highlighters are on. Unset: off.
    std::function<bool(const CLVDocument &)> highlightersOn;
    // The shadow of a path graphic as new graphics standing for it; none when it cannot be
    // separated. Unset: none.
    std::function<std::optional<GraphicList>(const CLVShadow &, CLVGraphic &outline)> separateShadowFromBezier;
};

} // namespace velloran
