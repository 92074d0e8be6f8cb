// The view bases of a drawing window: views that carry the window's controller, document and
// canvas, the last through its context (never owned; dropped by cleanControllerTriad) and whether that window is the main
// window. The attribute bar, the zoom strip and the drawers' background views derive from them.
// CLVSideBarView is the base of views that show the side-bar background.
#pragma once

#include <QWidget>

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CanvasContext;

class CLVWindowView : public QWidget {
public:
    using QWidget::QWidget;

    virtual void setController(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas);
    virtual void cleanControllerTriad();
    [[nodiscard]] CLVDocumentController *graphicController() const { return graphicController_; }
    [[nodiscard]] CLVDocument *graphicDocument() const { return graphicDocument_; }
    [[nodiscard]] CanvasContext *canvas() const { return canvas_; }
    [[nodiscard]] bool stillAlive() const { return graphicController_ && graphicDocument_ && canvas_; }

    virtual void setWindowIsMain(bool flag) { windowIsMain_ = flag; }
    [[nodiscard]] bool windowIsMain() const { return windowIsMain_; }

private:
    CLVDocument *graphicDocument_ = nullptr;
    CanvasContext *canvas_ = nullptr;
    CLVDocumentController *graphicController_ = nullptr;
    bool windowIsMain_ = false;
};

// Paints the interface theme's side-bar colour, where the original platform shows its side-bar
// material.
class CLVSideBarView : public CLVWindowView {
public:
    using CLVWindowView::CLVWindowView;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace velloran
