/*
 * Holds the fixed catalogue of touch bar items and finds a row by its identifier without the
 * common prefix. Rows refer to one another by such identifiers, not by position, so their order
 * does not matter to the lookup. A group or popover names its members, and a member may have
 * members of its own, so whoever expands one looks each name up here again. The actions are stored
 * as names beside a target kind; nothing in this code calls them.
 */
#include "ui/touchbar/TouchBarItemTable.h"

namespace velloran {

namespace {

using K = TouchBarItemKind;
using T = TouchBarTargetKind;

// A member name has to match another row's first column letter for letter. The spelling varies
// between "touchbarID" and "touchBarID", and "draws.fill.button.touchBarID" is the plain button
// while "draws.fill.button.touchBarItemID" is the group that holds it, so a changed identifier
// must be changed in the member lists too. Groups have a null action and a null image; sliders,
// colour pickers and the segmented control have an action but no image. Member lists shorter than
// three end in null pointers, and popovers name the close button before the slider.
constexpr TouchBarItemRow kTouchBarItemRows[] = {
    {"drawing.fullscreen.touchbarID", K::SegmentedControl, nullptr, T::AppDelegate, "clvToggleFullScreenTouchBar:", "Enter Full Screen", {}},
    {"drawing.ToggleTabBar.touchbarID", K::Button, "CLVToggleTabBar", T::AppDelegate, "clvToggleTabBarAction:", "Toggle Tab Bar", {}},
    {"drawing.DuplicateDrawing.touchbarID", K::Button, "CLVDuplicateDrawingTouchBar", T::Document, "duplicateDocument:", "Duplicate Drawing", {}},
    {"drawing.Layers.touchbarID", K::Button, "CLVLayersTouchBar", T::WindowController, "openLayersDrawer:", "Layers Inspector", {}},
    {"drawing.GraphicDetails.touchbarID", K::Button, "CLVDetailsTouchBar", T::WindowController, "openGDetailsDrawer:", "Graphic Details", {}},
    {"drawing.dxf.export.touchbarID", K::Button, "CLVDXFExportTouchBar", T::Document, "exportDXF:", "DXF Export", {}},
    {"drawing.jpg.export.touchbarID", K::Button, "CLVJPGExportTouchBar", T::Document, "exportJPG:", "JPG Export", {}},
    {"drawing.pdf.export.touchbarID", K::Button, "CLVPDFExportTouchBar", T::Document, "exportPDF:", "PDF Export", {}},
    {"drawing.png.export.touchbarID", K::Button, "CLVPNGExportTouchBar", T::Document, "exportPNG:", "PNG Export", {}},
    {"drawing.svg.export.touchbarID", K::Button, "CLVSVGExportTouchBar", T::Document, "exportSVG:", "SVG Export", {}},
    {"drawing.tif.export.touchbarID", K::Button, "CLVTIFExportTouchBar", T::Document, "exportTIF:", "TIF Export", {}},
    {"drawing.newFromClipboard.touchBarID", K::OnOffButton, "CLVNewFromClipBoardTouchBar", T::AppDelegate, "clvNewFromClipboard:", "New From Clipboard", {}},
    {"drawing.zoom.touchbarID", K::Popover, "CLVZoomInteractiveTouchBar", T::TouchBar, "openZoomSliderAction:", "Zoom Interactive",
     {"drawing.zoom.close.slider.touchBarID", "drawing.zoom.slider.touchBarID"}},
    {"drawing.zoom.close.slider.touchBarID", K::Button, "CLVCloseTouchBar", T::TouchBar, "closeZoomSliderAction:", "Close", {}},
    {"drawing.zoom.slider.touchBarID", K::Slider, nullptr, T::TouchBar, "zoomInteractiveSliderTouchBarAction:", "Zoom", {}},
    {"drawing.cursor.full.touchBarID", K::OnOffButton, "CLVCursorTouchBar", T::TouchBar, "toggleCursorModeAction:", "Full Screen Cursor", {}},
    {"drawing.reticle.touchBarID", K::OnOffButton, "CLVReticleTouchBar", T::TouchBar, "toggleReticleModeAction:", "Reticle Cursor", {}},
    {"drawing.cursor.readout.touchBarID", K::OnOffButton, "CLVCursorReadoutTouchBar", T::TouchBar, "toggleRCursorReadoutModeAction:", "Cursor Readout", {}},
    {"drawing.cursor.group.touchBarID", K::Group, nullptr, T::TouchBar, nullptr, "Extended Cursor",
     {"drawing.cursor.full.touchBarID", "drawing.reticle.touchBarID", "drawing.cursor.readout.touchBarID"}},
    {"selectOne.zoomSelection.touchbarID", K::Button, "CLVZoomSelectionTouchBar", T::AppDelegate, "zoomGraphicAction:", "Zoom Selection", {}},
    {"selectOne.rotateSelection.touchbarID", K::Popover, "CLVRotateSelectionTouchBar", T::TouchBar, "openRotateSliderAction:", "Rotate Interactive",
     {"selectOne.rotate.close.slider.touchBarID", "selectOne.rotate.slider.touchBarID"}},
    {"selectOne.rotate.close.slider.touchBarID", K::Button, "CLVCloseTouchBar", T::TouchBar, "closeRotateSliderAction:", "Close", {}},
    {"selectOne.rotate.slider.touchBarID", K::Slider, nullptr, T::TouchBar, "rotateInteractiveSliderTouchBarAction:", "Rotate", {}},
    {"selectOne.stroke.colorPicker.touchBarID", K::ColorPicker, nullptr, T::WindowController, "lineColorWellAction:", "Outline Color", {}},
    {"selectOne.fill.colorPicker.touchBarID", K::ColorPicker, nullptr, T::WindowController, "fillColorWellAction:", "Fill Color", {}},
    {"selectOne.text.colorPicker.touchBarID", K::ColorPicker, nullptr, T::TouchBar, "textColorTouchBarAction:", "Text Color", {}},
    {"draws.fill.button.touchBarID", K::Button, "CLVDrawsFillYesTouchBar", T::TouchBar, "toggleDrawsFillTouchBarAction:", "Draws Fill", {}},
    {"draws.line.button.touchBarID", K::Button, "CLVDrawsLineYesTouchBar", T::TouchBar, "toggleDrawsLineTouchBarAction:", "Draws Outline", {}},
    {"draws.fill.button.touchBarItemID", K::Group, nullptr, T::TouchBar, nullptr, "Fill",
     {"draws.fill.button.touchBarID", "selectOne.fill.colorPicker.touchBarID"}},
    {"draws.line.button.touchBarItemID", K::Group, nullptr, T::TouchBar, nullptr, "Outline",
     {"draws.line.button.touchBarID", "selectOne.stroke.colorPicker.touchBarID", "lineWidth.touchbarID"}},
    {"lineWidth.touchbarID", K::Popover, "CLVLineWidthTouchBar@2x", T::TouchBar, "openLineWidthSliderAction:", "Line Width",
     {"lineWidth.close.slider.touchBarID", "lineWidth.slider.touchBarID"}},
    {"lineWidth.close.slider.touchBarID", K::Button, "CLVCloseTouchBar", T::TouchBar, "closeLineWidthSliderAction:", "Close", {}},
    {"lineWidth.slider.touchBarID", K::Slider, nullptr, T::TouchBar, "lineWidthInteractiveSliderTouchBarAction:", "Line Width", {}},
    {"linejoin.group.touchBarID", K::Group, nullptr, T::TouchBar, nullptr, "Line Join",
     {"miter.linejoin.touchBarID", "round.linejoin.touchBarID", "bevel.linejoin.touchBarID"}},
    {"miter.linejoin.touchBarID", K::OnOffButton, "CLVMiterLineJoinTouchBar", T::TouchBar, "miterLineJoinAction:", "Miter", {}},
    {"round.linejoin.touchBarID", K::OnOffButton, "CLVRoundLineJoinTouchBar", T::TouchBar, "roundLineJoinAction:", "Round", {}},
    {"bevel.linejoin.touchBarID", K::OnOffButton, "CLVBevelLineJoinTouchBar", T::TouchBar, "bevelLineJoinAction:", "Bevel", {}},
    {"linecap.group.touchBarID", K::Group, nullptr, T::TouchBar, nullptr, "Line Cap",
     {"square.linecap.touchBarID", "round.linecap.touchBarID", "butt.linecap.touchBarID"}},
    {"square.linecap.touchBarID", K::OnOffButton, "CLVSquareLineCapTouchBar", T::TouchBar, "squareLineCapAction:", "Square", {}},
    {"round.linecap.touchBarID", K::OnOffButton, "CLVRoundLineCapTouchBar", T::TouchBar, "roundLineCapAction:", "Round", {}},
    {"butt.linecap.touchBarID", K::OnOffButton, "CLVButtLineCapTouchBar", T::TouchBar, "buttLineCapAction:", "Butt", {}},
};

} // namespace

// Expects the identifier without "com.velloran.": "lineWidth.touchbarID" finds its popover row,
// while the same text with the prefix finds nothing. The row returned lies in static storage, so
// callers may keep the pointer and must not delete it.
const TouchBarItemRow *touchBarItemRow(QStringView rest)
{
    // A plain scan from the top, so if two rows had the same identifier the first would hide the
    // second. For example, "draws.line.button.touchBarItemID" gives a group whose last member,
    // "lineWidth.touchbarID", is a popover that a second call resolves into
    // "lineWidth.close.slider.touchBarID" and "lineWidth.slider.touchBarID".
    for (const TouchBarItemRow &row : kTouchBarItemRows) {
        // The comparison is exact and respects case. Wrapping the row's text as Latin-1 compares
        // it in place, without building a QString for each row.
        if (rest == QLatin1String(row.rest))
            return &row;
    }
    // Callers have to test for this null before they read a row.
    return nullptr;
}

} // namespace velloran
