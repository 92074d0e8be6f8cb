// The zoom palette ("Zoom Tools"): a floating tool palette with eight zoom tools and a zoom
// percent field, acting on the drawing of the main window. Two tools are modes (zoom by
// dragging a rectangle, interactive zoom) that the canvas carries out on its next mouse-down.
// One shared palette, shown without taking the keyboard. Its two modes take part in the one-tool
// rule of the tool palettes (ToolPaletteRoster.h), and the canvas asks them (CanvasZoomPalette).
#pragma once

#include "canvas/tracking/CanvasGestureServices.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/ToolPaletteRoster.h"

#include <QPointer>

class QLabel;
class QLineEdit;

namespace velloran {

class CLVDocument;

class CLVZoomPanel : public CLVToolController, public ZoomToolChoice, public CanvasZoomPalette {
public:
    static constexpr double kMinZoom = 1;
    static constexpr double kMaxZoom = 48000;

    static CLVZoomPanel &sharedZoomPanel();
    // The shared palette exists, has made its window and shows it.
    [[nodiscard]] static bool sharedPanelVisible();
    // Closes the shared palette when it shows, else shows it.
    static void toggleSharedZoomPanel();

    explicit CLVZoomPanel(CLVPanelServices services = {});
    ~CLVZoomPanel() override;

    [[nodiscard]] CLVToolMatrix *toolMatrix() const override;
    [[nodiscard]] QString panelName() const override { return QStringLiteral("Zoom Tools"); }
    [[nodiscard]] QString panelNameForMenu() const override;
    [[nodiscard]] QString identifierActionToolAtRow(int row, int column) const override;
    // Without a class: whether the action names one of the palette's tools, and its cell.
    [[nodiscard]] bool toolControllerHasClass(const CLVGraphicClass *graphicClass, const QString &action, int *row,
                                              int *column) override;

    // The main window's drawing; none without a drawing window.
    [[nodiscard]] CLVDocument *documentZoomPaletteController() const;
    [[nodiscard]] double zoomPercent() const;
    // Kept between 1 and 48000 %; a change of 0.001 or less does nothing.
    void setZoomPercent(double percent);

    void zoomInAction();
    void zoomOutAction();
    void zoom100Action();
    void zoomSelAction();
    void zoomDocAction();
    void zoomCalibrateAction();
    void zoomDragAction();
    void zoomInteractiveAction();
    void zoomPercentTextFieldAction(const QString &text);

    [[nodiscard]] bool zoomDrag() const override { return zoomDrag_; }
    void setZoomDrag(bool flag) override { zoomDrag_ = flag; }
    [[nodiscard]] bool zoomInteractive() const override { return zoomInteractive_; }
    void setZoomInteractive(bool flag) { zoomInteractive_ = flag; }
    void clearZoomButtons() override;

    // Refreshes the cells, the field and the modes for the main window's drawing.
    void updateFieldsZoomPaletteController();
    void setupAllZoomPaletteControllerEnable(bool enable, double zoom);
    void selectionChanged();
    [[nodiscard]] QLineEdit *zoomPercentTextField() const;

    void showWindow() override;

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;

private:
    // Toggles a mode; turning one on chooses it as the one tool of all the palettes.
    void toggleMode(int row, int column, bool &flag);

    QPointer<CLVToolMatrix> matrix_;
    QPointer<QLineEdit> field_;
    QPointer<QLabel> title_;
    bool zoomDrag_ = false;
    bool zoomInteractive_ = false;
    int trackerListener_ = 0;
};

} // namespace velloran
