// What a canvas asks of the program around it: the palettes that take what is dropped on a graphic
// or dragged off the canvas, the arrange tools of the main menu, the gradient palette's on-screen
// adjuster, the blends' builder, a PDF returned by another program, and whether the application still holds the menus
// off. The program's composition root (src/app/ProgramServices.cpp) fills one and hands it to the
// drawing windows it makes; each canvas view keeps a copy from its construction, and its tools,
// sessions and commands read it through CanvasContext::services(). Tests build theirs from fakes
// (tests/support/FakeCanvasServices.h).
//
// Every member has a null object: a canvas made with CanvasServices{} (a test's, a window without
// the program) refuses the drops, draws no adjuster and holds no menu off, as the comment beside
// each member says. The pointers are not owned: whoever fills the struct keeps their objects alive
// for as long as the canvases it made live.
#pragma once

#include "model/hosts/UserInterfaceThemeHost.h"
#include "text/TextServices.h"

#include <QPoint>
#include <QString>
#include <QUrl>

#include <functional>

namespace velloran {

class BlendGroupBuilder;
class CanvasSnapFactory;
class CanvasArrangeTools;
class CanvasAttributeDropHost;
struct CLVCursorSettings;
class GradientAdjusterHost;
struct LibraryPlacementSlot;
class SelectionTransformPalette;
class ServicesPdfPlacementHost;
class TransferPropertiesHost;

// The last conversion made with a repeat offered (Object > Convert to a class), which Repeat makes
// again: one per program, since Repeat goes to whichever canvas is in front.
struct LastConversion {
    // The class converted to; empty until a conversion is made.
    QString className;
};

struct CanvasServices {
    // --- drag and drop (clipboard/) --------------------------------------------------------------
    // The palettes that apply a pattern, hatch or colour dropped on a graphic. Filled by the
    // window program (its palettes' drop handling). None: such drops are refused.
    CanvasAttributeDropHost *attributeDrops = nullptr;
    // The palettes that apply a transfer's attributes. Filled by the window program. None: a
    // properties-only transfer dropped or pasted changes nothing.
    TransferPropertiesHost *transferProperties = nullptr;
    // A library's arrange tool dragged onto the canvas runs here. Filled by the window program.
    // None: such drags are refused.
    CanvasArrangeTools *arrangeTools = nullptr;
    // A PDF another program returns for the selection, placed as pages or an equation. Filled by
    // the window program. None: the other kinds returned are tried.
    ServicesPdfPlacementHost *pdfPlacement = nullptr;
    // Whether a screen point lies over a palette's drop area that takes graphics dragged off the
    // canvas. Filled by the window program (the palettes' drag targets). None: no palette takes
    // them.
    std::function<bool(QPoint globalPosition)> pointerOverDropPalette;
    // The library palette's item chosen to be drawn onto the canvas like a tool, and how its
    // transfer rules apply (model/group/CLVLibCreateGraphic.h): the placing tools create it.
    // Filled by the window program. None: the placing tools create an empty placement.
    LibraryPlacementSlot *libraryPlacement = nullptr;

    // --- drawing and knobs (drawing/, hittest/, tools/) ------------------------------------------
    // The gradient fill's on-screen knobs: drawn, hit and dragged through it. Filled by the window
    // program. None: no adjuster is drawn and no gradient knob is ever under a point.
    GradientAdjusterHost *gradientAdjuster = nullptr;
    // The extended cursor's settings (model/properties/CLVCursorSettings.h): the application's
    // live ones, replaced in place when the cursor sheet stores new ones, so the next draw uses
    // them. Filled by the window program (the delegate's). Null: the factory pointer, size and
    // colours.
    const CLVCursorSettings *cursorSettings = nullptr;

    // The user-interface theme the canvas draws its page breaks, margins, separators and
    // overlays with (model/hosts/UserInterfaceThemeHost.h). Filled by the window program (the
    // delegate's current theme). Left the factory theme otherwise: the named-colour table and
    // size factors of 1. Tests hand in their fake theme.
    UserInterfaceTheme theme;
    // --- grouping (structure/) -------------------------------------------------------------------
    // Makes the blend of Blend (the blends' BlendGroupMaker). Filled by the window program. None:
    // Blend stays disabled.
    BlendGroupBuilder *blendGroups = nullptr;
    // --- commands (commands/) --------------------------------------------------------------------
    // What Repeat converts to again, shared by the program's canvases. Filled by the window
    // program. None: a conversion is not remembered and Repeat converts nothing.
    LastConversion *lastConversion = nullptr;

    // --- gestures (gestures/) --------------------------------------------------------------------
    // The transform palette that a pinch or a twist on a selection drives (the gestures that turn
    // and scale the whole selection). Filled by the window program. None: such a gesture goes on
    // recording and changes nothing.
    SelectionTransformPalette *selectionTransforms = nullptr;

    // --- snapping (snapping/) ----------------------------------------------------------------------
    // Makes the canvas's snap markers (snapping/GridSnapFactory). Filled by the window program.
    // None: no mark shows and the grid pair snaps to the grids only.
    CanvasSnapFactory *snapFactory = nullptr;

    // --- links (doubleclick/) ----------------------------------------------------------------------
    // Opens the link of a graphic double-clicked. Empty: the desktop's services, which the window
    // program keeps; tests hand one that records.
    std::function<bool(const QUrl &url)> links;

    // --- menus (menus/) --------------------------------------------------------------------------
    // Whether the application holds every menu preparation off (it is still launching). Filled by
    // the window program (the delegate's hold-off). None: nothing is held off.
    std::function<bool()> menuHeldOff;

    // --- text (editing/) -------------------------------------------------------------------------
    // What the canvas's text editing and the text areas it shows ask of the program: the text
    // palettes, the text commands' alerts, the settings of new text areas (text/TextServices.h,
    // each member with its own null object).
    TextServices text;

    // Whether the screen point is over a palette that takes dragged graphics.
    [[nodiscard]] bool pointerIsOverDropPalette(QPoint globalPosition) const
    {
        return pointerOverDropPalette && pointerOverDropPalette(globalPosition);
    }
    [[nodiscard]] bool menusHeldOff() const { return menuHeldOff && menuHeldOff(); }
};

} // namespace velloran
