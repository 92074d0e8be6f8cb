// The attribute bar of one drawing window: a strip 26 points high across the top of the window's
// content, above the canvas, showing one of nine attribute views chosen by the selection
// (AttributeViewChoice.h). The window owns the controller; the controller keeps the nine views,
// children of the window's content widget, only the current one shown.
//
// While the bar is on it follows "GraphicViewSelectionDidChange" (from the canvas or its
// drawing), "GraphicAttributeDidChange" and "GraphicPaintingOrderDidChange" (from the drawing)
// and resynchronises at once; commands that change attributes outside those notices call
// syncAttributesBar themselves. A view builds its controls when it is first shown, once.
//
// The converter makes no window and so no bar. Main thread only.
#pragma once

#include "foundation/PanelSync.h"
#include "platform/Types.h"
#include "ui/attributebar/AttributeViewChoice.h"
#include "ui/attributebar/CLVAttributeView.h"
#include "ui/context/ControllerTriadMember.h"

#include <QPointer>

#include <array>

class QWidget;

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CanvasContext;

class CLVAttributeViewController : public SyncTarget, public ControllerTriadMember {
public:
    static constexpr TriadMemberKind kTriadKind = TriadMemberKind::AttributeBar;

    // The bar's height in points; the window takes it off the canvas's height while the bar is on.
    [[nodiscard]] static constexpr double heightAttributesBar() { return 26.0; }

    // The views are made here, hidden, as children of the container (the canvas's scroll view's
    // parent), and told the window's triad. The current view starts as the drawing view, shown
    // once the bar is turned on.
    CLVAttributeViewController(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas,
                               QWidget *container);
    ~CLVAttributeViewController() override;

    [[nodiscard]] CLVAttributeView *attributeView() const { return current_; }
    void setAttributeView(CLVAttributeView *view) { current_ = view; }
    [[nodiscard]] CLVAttributeView *attributeViewOfKind(AttributeViewKind kind) const;

    [[nodiscard]] bool attributesBarVisible() const { return visible_; }
    // On: observes the selection and the attributes and installs the view for the selection.
    // Off: stops observing and takes the view away.
    void setAttributesBarVisible(bool flag);
    // Chooses, installs and resynchronises the view for the selection; only while the bar is on.
    void syncAttributesBar() override;
    // The current view across the container's top, the bar's height; then its groups are fitted.
    void resizeAttributeView();
    void invalidateAttributeView();
    // Passed to every view, in the order of the views.
    void setWindowIsMain(bool flag);
    [[nodiscard]] Index returnNumberSelectedGraphics() const;
    // Ends observing, drops the window's triad and takes the view away.
    void cleanControllerTriad() override;

    // How many times the bar has read the selection since the window was made.
    [[nodiscard]] int syncCount() const { return syncCount_; }
    // Whether the current view shows in the window.
    [[nodiscard]] bool attributeViewInstalled() const;

protected:
    [[nodiscard]] ControllerTriadMember *memberAs(TriadMemberKind kind) override
    {
        return kind == kTriadKind ? this : ControllerTriadMember::memberAs(kind);
    }

private:
    void observe();
    void stopObserving();
    void removeCurrentView();

    CLVDocumentController *graphicController_;
    CLVDocument *graphicDocument_;
    CanvasContext *canvas_;
    QPointer<QWidget> container_;
    // Text, Bezier, line, rectangle shape, rectangle, image, align, drawing, dimension.
    std::array<QPointer<CLVAttributeView>, kAttributeViewKindCount> views_;
    QPointer<CLVAttributeView> current_;
    bool visible_ = false;
    bool observing_ = false;
    int syncCount_ = 0;
};

} // namespace velloran
