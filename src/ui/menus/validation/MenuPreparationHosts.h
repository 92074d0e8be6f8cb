// What the application's menu validation and preparation ask of their neighbours: the drawing
// document and window controller of the main window, and the application's windows, palettes,
// clipboard, Repeat and menu keys. Each is a small interface the program implements over the
// real objects and tests implement as doubles; the base answers are those of a program where
// that neighbour has not landed (no palettes, no Repeat, titles set without recording).
//
// Implemented by: the program's start-up wiring; tests' doubles.
#pragma once

#include <QRect>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class QAction;

namespace velloran {

class CLVDocument;
class MenuCanvas;

// The drawing document of the main window, as far as the menus read it.
class MenuDrawingDocument {
public:
    virtual ~MenuDrawingDocument() = default;
    [[nodiscard]] virtual std::int32_t groupEdit() const = 0;
    [[nodiscard]] virtual bool outlineDrawing() const = 0;
    [[nodiscard]] virtual double outlineLinewidthFraction() const = 0;
    [[nodiscard]] virtual std::size_t layerCount() const = 0;
    [[nodiscard]] virtual bool shuttingDown() const = 0;
};

// The menus' reading of a real drawing document; the document must outlive it.
class CLVDocumentMenuQueries final : public MenuDrawingDocument {
public:
    explicit CLVDocumentMenuQueries(const CLVDocument &document) : document_(document) {}
    [[nodiscard]] std::int32_t groupEdit() const override;
    [[nodiscard]] bool outlineDrawing() const override;
    [[nodiscard]] double outlineLinewidthFraction() const override;
    [[nodiscard]] std::size_t layerCount() const override;
    [[nodiscard]] bool shuttingDown() const override;

private:
    const CLVDocument &document_;
};

// The window controller of the main window when it is a drawing window's controller.
class MenuWindowController {
public:
    virtual ~MenuWindowController() = default;
    // Whether the controller is a plain drawing-window controller, not one of its kinds (the
    // library and version browsers); only a plain one is the "main drawing window".
    [[nodiscard]] virtual bool isPlainDocumentController() const { return true; }
    // The canvas and the document; none while the window has none.
    [[nodiscard]] virtual MenuCanvas *canvas() const = 0;
    [[nodiscard]] virtual MenuDrawingDocument *document() const = 0;
    [[nodiscard]] virtual bool hasToolbar() const { return false; }
    [[nodiscard]] virtual bool toolbarVisible() const { return false; }
    [[nodiscard]] virtual bool hasAttributeBar() const { return false; }
    [[nodiscard]] virtual bool attributesBarVisible() const { return false; }
};

class MenuApplicationHost {
public:
    virtual ~MenuApplicationHost() = default;

    // Whether some open document is a drawing.
    [[nodiscard]] virtual bool drawingDocumentIsOpen() const = 0;
    // The main window's controller when it is a kind of drawing-window controller; none
    // otherwise (no window, a palette, the help browser).
    [[nodiscard]] virtual MenuWindowController *mainWindowController() const = 0;

    // The frames of the open palette windows, front to back.
    [[nodiscard]] virtual std::vector<QRect> paletteFrames() const { return {}; }
    // Whether the clipboard offers a type that New from Clipboard reads.
    [[nodiscard]] virtual bool clipboardOffersReadableType() const { return false; }
    // Whether the Repeat command can act now.
    [[nodiscard]] virtual bool repeatEnabled() const { return false; }
    // The selection-tools palette's selection tool (0 to 8) and select action (0 to 2).
    [[nodiscard]] virtual std::int32_t selectionTool() const { return 0; }
    [[nodiscard]] virtual std::int32_t selectAction() const { return 0; }
    virtual void prepareUserToolsMenu() {}

    // Retitles an item whose title differs, recording the change in the menu-key sets so that
    // the user's key equivalents stay attached; the base only retitles.
    virtual void setRecordedMenuItemTitle(QAction *item, const QString &title, QAction *parentItem);

    // The launch clean-up's steps beyond the menus: the font panel's set-up, and capturing the
    // factory menu keys, merging the user's and applying them.
    virtual void setupFontPanel() {}
    virtual void loadAndApplyFactoryMenuKeys() {}

    // The annotation palette's deferred sync, requested and flushed.
    virtual void requestAnnotationPanelSync() {}
    virtual void flushDeferredPanelSyncs() {}
};

} // namespace velloran
