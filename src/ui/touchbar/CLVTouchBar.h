// CLVTouchBar: the touch bar that a drawing window offers, built as records (TouchBarRecords.h).
// With nothing selected it offers drawing-wide commands (full screen, extended cursor, zoom,
// duplicate, drawers, exports); with a selection, zoom to the selection, interactive rotation,
// fill and outline colours and toggles, line width, join and cap, and for text a text colour.
// The bar follows the touch-bar kind that the selected graphics prefer.
//
// Items are made on first request and kept across bars, except those that depend on the
// selection (the colour pickers, the fill and outline groups and their buttons), which every new
// bar makes again. The actions act on the document through the shared style palette, the
// window's touch-bar controller or the graphics themselves.
#pragma once

#include "ui/touchbar/TouchBarRecords.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CanvasContext;
class CLVGraphic;
class TouchBarController;
class TouchBarStylePalette;

// The kinds that graphics report (preferredTouchBar) and the two of mixed selections.
inline constexpr char kRotateSelectOneTouchBarKind[] = "com.velloran.rotate.select.one.touchbarID";
inline constexpr char kTextRotateTouchBarKind[] = "com.velloran.text.rotate.touchbarID";
inline constexpr char kAnnotationBezierTouchBarKind[] = "com.velloran.annotation.bezier.touchbarID";
inline constexpr char kTextGroupTouchBarKind[] = "com.velloran.text.group.touchbarID";
inline constexpr char kSelectMultipleTouchBarKind[] = "com.velloran.selectMultiple.touchbarID";
inline constexpr char kSelectMultipleTextTouchBarKind[] = "com.velloran.selectMultiple.text.touchbarID";

class CLVTouchBar {
public:
    // Keeps the window's touch-bar controller, controller, document and canvas (none owned).
    CLVTouchBar(TouchBarController &owner, CLVDocumentController *controller, CLVDocument *document, CanvasContext *view);
    ~CLVTouchBar();
    CLVTouchBar(const CLVTouchBar &) = delete;
    CLVTouchBar &operator=(const CLVTouchBar &) = delete;

    void cleanControllerTriad();

    // A new bar for the selection; none without document, canvas or controller, or for a kind
    // that has no bar.
    [[nodiscard]] std::optional<CLVTouchBarBar> clvMakeTouchBar();
    // The item of a full identifier, made or refreshed; none for an unknown identifier, a
    // missing image or a missing part.
    const CLVTouchBarItem *makeItemForIdentifier(const QString &identifier);

    [[nodiscard]] bool textColorUndoTrigger() const { return textColorUndoTrigger_; }
    // The identifier of the popover that is open; empty when none is.
    [[nodiscard]] const QString &openPopover() const { return openPopover_; }

    // --- actions ---------------------------------------------------------------------------------
    void textColorTouchBarAction(const std::optional<Color> &color);
    void squareLineCapAction();
    void roundLineCapAction();
    void buttLineCapAction();
    void miterLineJoinAction();
    void roundLineJoinAction();
    void bevelLineJoinAction();
    void openLineWidthSliderAction();
    void lineWidthInteractiveSliderTouchBarAction(double width);
    void closeLineWidthSliderAction();
    void toggleDrawsFillTouchBarAction();
    void toggleDrawsLineTouchBarAction();
    void openRotateSliderAction();
    void rotateInteractiveSliderTouchBarAction(double radians);
    void closeRotateSliderAction();
    void toggleRCursorReadoutModeAction();
    void toggleReticleModeAction();
    void toggleCursorModeAction();
    void openZoomSliderAction();
    void zoomInteractiveSliderTouchBarAction(double percent);
    void closeZoomSliderAction();
    // The fill and outline pickers' colours go to the window's controller.
    void fillColorPickerAction(const Color &color);
    void strokeColorPickerAction(const Color &color);

    // Points the hidden palette at the selected path, so that it applies to the right graphic.
    void prepStylePanel(TouchBarStylePalette &palette);

private:
    [[nodiscard]] bool hasTriad() const { return document_ && view_ && controller_; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> selectedGraphic() const;
    void releaseSelectionItems();
    CLVTouchBarItem *makeItem(const QString &rest);
    void refreshItem(const QString &rest, CLVTouchBarItem &item);
    void setLineCap(int cap);
    void setLineJoin(int join);
    void setButtonStates(const char *const rests[3], int on);

    TouchBarController &owner_;
    CLVDocumentController *controller_;
    CLVDocument *document_;
    CanvasContext *view_;
    QHash<QString, std::shared_ptr<CLVTouchBarItem>> items_;
    std::weak_ptr<CLVGraphic> selectedGraphicWeak_;
    std::optional<double> xZoomCenter_;
    std::optional<double> yZoomCenter_;
    double initialZoom_ = 100;
    bool textColorUndoTrigger_ = false;
    QString openPopover_;
};

} // namespace velloran
