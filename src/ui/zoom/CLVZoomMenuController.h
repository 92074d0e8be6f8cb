// The controller of one drawing window's zoom strip: it places the strip (under a drawer on the
// left, else beside the horizontal scroll bar, or nowhere with overlay scroll bars), rebuilds its
// pop-ups when the zoom, the selection or the layers change, and performs their actions. None of
// the layer actions registers undo.
#pragma once

#include "ui/context/ControllerTriadMember.h"

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CanvasContext;
class CLVZoomMenuView;

class CLVZoomMenuController : public ControllerTriadMember {
public:
    static constexpr TriadMemberKind kTriadKind = TriadMemberKind::ZoomMenu;

    CLVZoomMenuController(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas);
    ~CLVZoomMenuController() override;

    [[nodiscard]] CLVZoomMenuView *zoomMenuView() const;
    [[nodiscard]] CLVDocument *graphicDocument() const { return document_; }
    [[nodiscard]] double currentZoomPercent() const;
    // NO with fewer than two layers; else YES in the modes that select on other layers.
    [[nodiscard]] bool watchingSelection() const;
    void cleanControllerTriad() override;

    // Places the strip in the window's content (`content`) for the width of the drawers on the
    // left (0 for none).
    void resizeZoomMenuView(QWidget *content, double leftDrawersWidth);
    void invalidateZoomMenuView();
    void setWindowIsMain(bool flag);
    void syncLayersMenu();
    void zoomChanged();
    // The zoom palette calibrated the window's drawing to the zoom: the strip shows it as the
    // calibrated zoom from now on.
    void recordCalibration(double zoom);

    // --- actions ---
    void straightPercentZoomAction(const QString &title);
    void zoomCalibrateAction();
    void zoomToolsZoomAction();
    // The zoom palette's commands of the pop-up: the whole drawing (1127), the selection (1128),
    // the drag zoom (1129).
    void zoomPaletteAction(int code);
    void layerSelectMenuAction(const QString &title);
    void setActiveLayer(const QString &name);
    void layerOnMenuAction(const QString &name);
    void layerOffMenuAction(const QString &name);
    void nothingLayerMenuAction();

    // Set by the window: whether its layers drawer is open, opening it, adding a layer.
    std::function<bool()> layersDrawerOpen;
    std::function<void()> openLayersDrawer;
    std::function<void()> layerAddButton;
    // Set by the window: runs the layers drawer's deferred sync, which rebuilds the layers pop-up.
    std::function<void()> syncLayersDrawer;

protected:
    [[nodiscard]] ControllerTriadMember *memberAs(TriadMemberKind kind) override
    {
        return kind == kTriadKind ? this : ControllerTriadMember::memberAs(kind);
    }

private:
    CLVDocumentController *controller_;
    CLVDocument *document_;
    CanvasContext *canvas_;
    QPointer<CLVZoomMenuView> zoomMenuView_;
};

} // namespace velloran
