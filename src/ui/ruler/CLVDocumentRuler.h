// The rulers of one drawing window: the style in force for the window, and, while the rulers are
// on, the horizontal, vertical and corner views with the tick stepper. It places the views beside
// the canvas, ties a linked grid's spacing to the labels, forwards refreshes and tells the views
// why they redraw. The window's layout turns it on and off and leaves room for it.
#pragma once

#include "model/guides/GuideLineRulerMaker.h"
#include "model/ruler/CLVRulerStyle.h"
#include "model/ruler/RulerLayout.h"
#include "platform/NotificationCenter.h"
#include "ui/context/WindowRoles.h"
#include "ui/ruler/CLVCornerRulerView.h"
#include "ui/ruler/CLVHorizRulerView.h"
#include "ui/ruler/CLVTickStepper.h"
#include "ui/ruler/CLVVertRulerView.h"

#include <QMetaObject>
#include <QPointer>

#include <vector>

class QAbstractScrollArea;

namespace velloran {

class CanvasContext;
class CLVGraphic;
class CLVLayer;

class CLVDocumentRuler : public DocumentRulerRole {
public:
    static constexpr TriadMemberKind kTriadKind = TriadMemberKind::DrawnRuler;
    // The guides pulled out of the rulers are made and moved by `guides` (not owned; it outlives
    // the ruler): the guide lines' own maker unless a test hands its own.
    CLVDocumentRuler(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas,
                     RulerGuideMaker &guides = guideLineRulerMaker());
    ~CLVDocumentRuler() override;
    CLVDocumentRuler(const CLVDocumentRuler &) = delete;
    CLVDocumentRuler &operator=(const CLVDocumentRuler &) = delete;

    [[nodiscard]] CLVDocumentController *graphicController() const { return controller_; }
    [[nodiscard]] CLVDocument *graphicDocument() const { return document_; }
    // The canvas's context and the canvas as a widget while the ruler holds them; none after
    // the window's clean-up.
    [[nodiscard]] CanvasContext *canvasContext() const;
    [[nodiscard]] QAbstractScrollArea *canvasWidget() const;
    [[nodiscard]] CLVHorizRulerView *horizRulerView() const { return horizontal_; }
    [[nodiscard]] CLVVertRulerView *vertRulerView() const { return vertical_; }
    [[nodiscard]] CLVCornerRulerView *cornerRulerView() const { return corner_; }
    [[nodiscard]] CLVTickStepper *tickStepper() const { return stepper_; }
    [[nodiscard]] RulerGuideMaker &guideMaker() const { return guides_; }
    [[nodiscard]] CLVRulerStyle &rulerStyle() { return style_; }
    [[nodiscard]] const CLVRulerStyle &rulerStyle() const { return style_; }
    // Redraws nothing: callers refresh or rebuild. The document keeps the new style to save.
    void setRulerStyle(const CLVRulerStyle &style);
    // The document holds the style it read until this window's ruler takes it, and is given
    // the style again whenever it changes here, so that a save writes what the rulers show.
    void loadDocumentRulerStyle();
    void storeRulerStyleInDocument() const;
    [[nodiscard]] bool isRulerOn() const { return !horizontal_.isNull(); }

    // --- the window's role ---
    void setRulerOn(bool flag) override;
    [[nodiscard]] double widthVerticalRuler() const override { return style_.widthVerticalRuler(); }
    [[nodiscard]] double heightHorizontalRuler() const override { return style_.heightHorizontalRuler(); }
    void refreshRulers() override;
    void invalidateGraphicRulers() override;
    void hostWindowDidResize() override;
    void updateMarkersForGraphic(CLVGraphic &graphic) override;
    void clearRulerStyleEditing() override;
    void reloadRulerStyle() override;
    void cleanControllerTriad() override;
    [[nodiscard]] ControllerTriadMember *memberAs(TriadMemberKind kind) override
    {
        return kind == kTriadKind ? this : DocumentRulerRole::memberAs(kind);
    }

    // The rectangles in the scroll view's coordinates.
    [[nodiscard]] RulerRects rulerRects() const;
    void tickStepperAction(int value);
    void softUpdateRulers();
    void softUpdateRulerTextColor();
    void setShouldLiveResizeOptimize(bool flag);

    // --- the grid linked to the rulers ---
    [[nodiscard]] double majorSpacingForGrid() const;
    void linkGrid();
    [[nodiscard]] bool gridsLinkedAndOn() const;
    void checkGrids();

    // --- markers of the selected graphics ---
    void loadMarkersForGraphic(CLVGraphic &graphic);
    void updateMarkersForGraphics(const std::vector<CLVGraphic *> &graphics);
    void updateTickleMarkersForGraphic(CLVGraphic &graphic);
    void clearMarkersForGraphic(const CLVGraphic *graphic);
    void clearMarkersForGraphics(const std::vector<CLVGraphic *> &graphics);
    void clearAllMarkers();
    // The canvas's selection changed: graphics no longer selected lose their markers, selected
    // ones get theirs.
    void selectionDidChange();

    [[nodiscard]] RulerUpdateCause rulerUpdateCause() const;
    [[nodiscard]] CLVLayer *activeLayer() const;

private:
    void placeRulerViews();
    void setupTickStepper();
    void observeScrolling();
    void stopObserving();
    void removeRulerViews();

    CLVDocumentController *controller_;
    CLVDocument *document_;
    CanvasContext *canvas_;
    RulerGuideMaker &guides_;
    CLVRulerStyle style_;
    // Children of the canvas's parent: guarded, since the window may delete them first.
    QPointer<CLVHorizRulerView> horizontal_;
    QPointer<CLVVertRulerView> vertical_;
    QPointer<CLVCornerRulerView> corner_;
    QPointer<CLVTickStepper> stepper_;
    ObserverToken scaleObserver_{};
    ObserverToken selectionObserver_{};
    ObserverToken graphicObserver_{};
    std::vector<QMetaObject::Connection> scrollConnections_;
};

} // namespace velloran
