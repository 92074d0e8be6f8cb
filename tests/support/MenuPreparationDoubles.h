// Doubles of what the application's menu validation and preparation ask: a canvas that records
// the preparations it is asked for and answers set questions, a drawing document, the main
// window's controller and the application host. For the tests of src/ui/menus/.
#pragma once

#include "ui/menus/validation/MenuCanvas.h"
#include "ui/menus/validation/MenuPreparationHosts.h"

#include "model/graphic/CLVGraphic.h"

#include <QAction>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace velloran::test {

// These doubles form the chain that menu code walks: the application host hands out a window
// controller, which hands out a canvas and a document. The test links them through raw pointers
// that start null and own nothing, so each linked object must outlive its use. Answers are read
// from public fields at every call, so a test can change the state between two validations. What
// the code under test asks for is left behind in call lists and counters, which are not reset
// here.
class RecordingMenuCanvas final : public MenuCanvas {
public:
    // Each preparation only appends its own name, so the list keeps both order and repeats: two
    // runs of the same preparation leave two entries.
    void prepareMenus() override { calls << QStringLiteral("prepareMenus"); }
    void prepareMenusPutOff() override { calls << QStringLiteral("prepareMenusPutOff"); }
    void prepareValidateText() override { calls << QStringLiteral("prepareValidateText"); }
    void prepareParagraphAlignCheckMarks() override { calls << QStringLiteral("prepareParagraphAlignCheckMarks"); }
    void prepareBoldAndItalicCheckMarks() override { calls << QStringLiteral("prepareBoldAndItalicCheckMarks"); }
    void prepareSelectAllMenu() override { calls << QStringLiteral("prepareSelectAllMenu"); }
    void prepareGridCheckMarks() override { calls << QStringLiteral("prepareGridCheckMarks"); }
    void prepareLockCheckMarks() override { calls << QStringLiteral("prepareLockCheckMarks"); }
    void prepareGroupEditCheckmarks() override { calls << QStringLiteral("prepareGroupEditCheckmarks"); }
    void preparePaletteToFrontSubmenu() override { calls << QStringLiteral("preparePaletteToFrontSubmenu"); }
    void prepareDrawersMenus() override { calls << QStringLiteral("prepareDrawersMenus"); }
    void prepareFreeTransformOnOffMenu() override { calls << QStringLiteral("prepareFreeTransformOnOffMenu"); }
    void prepareImagesMenu() override { calls << QStringLiteral("prepareImagesMenu"); }
    void prepareInteractiveCheckMarks() override { calls << QStringLiteral("prepareInteractiveCheckMarks"); }
    void prepareCloakCheckmarks() override { calls << QStringLiteral("prepareCloakCheckmarks"); }
    void prepareCloakLayerVerticesSubmenu() override { calls << QStringLiteral("prepareCloakLayerVerticesSubmenu"); }
    void prepareCloakLayerGuidelinesSubmenu() override
    {
        calls << QStringLiteral("prepareCloakLayerGuidelinesSubmenu");
    }
    void prepareOutlineLayersSubmenu() override { calls << QStringLiteral("prepareOutlineLayersSubmenu"); }

    [[nodiscard]] std::size_t selectedGraphicCount() const override
    {
        // A non-zero selectionCount wins over the real selection. With selectionCount 5000 and no
        // graphics the answer is 5000, while firstSelectedGraphic still returns null; with 0 and
        // two graphics it is 2.
        return selectionCount ? selectionCount : selection.size();
    }
    [[nodiscard]] std::shared_ptr<CLVGraphic> firstSelectedGraphic() const override
    {
        // The check comes first because front() on an empty vector is undefined.
        return selection.empty() ? nullptr : selection.front();
    }
    [[nodiscard]] bool textValidateMenuItem(QAction *item) override
    {
        // Calling an empty std::function throws, so without a validator the answer is simply
        // false.
        return textValidator && textValidator(item);
    }
    // The graphic passed in is ignored here and in the three questions below: one flag answers for
    // every graphic, whichever is selected.
    [[nodiscard]] bool graphicCanGoInteractive(const CLVGraphic &) const override { return canGoInteractive; }
    [[nodiscard]] bool interactiveCanGoScale(const CLVGraphic &) const override { return canGoScale; }
    [[nodiscard]] bool graphicCanGoInteractiveFreeTransform(const CLVGraphic &) const override
    {
        return canGoFreeTransform;
    }
    [[nodiscard]] bool graphicCanGoInteractivePivot(const CLVGraphic &) const override { return canGoPivot; }

    QStringList calls;
    // Shared ownership keeps the graphics alive as long as the canvas holds them.
    std::vector<std::shared_ptr<CLVGraphic>> selection;
    // A selection count without graphics (large selections); 0 counts the graphics.
    std::size_t selectionCount = 0;
    std::function<bool(QAction *)> textValidator;
    // All four abilities start refused, so a test that expects an interactive item to be enabled
    // turns on the one it needs.
    bool canGoInteractive = false;
    bool canGoScale = false;
    bool canGoFreeTransform = false;
    bool canGoPivot = false;
};

// Stands for an open document with one layer and outlining off until a test says otherwise. The
// fields are independent: changing linewidthFraction does not turn outlining on.
class FakeMenuDocument final : public MenuDrawingDocument {
public:
    [[nodiscard]] std::int32_t groupEdit() const override { return groupEditMode; }
    [[nodiscard]] bool outlineDrawing() const override { return outlining; }
    [[nodiscard]] double outlineLinewidthFraction() const override { return linewidthFraction; }
    [[nodiscard]] std::size_t layerCount() const override { return layers; }
    [[nodiscard]] bool shuttingDown() const override { return closing; }

    std::int32_t groupEditMode = 820;
    bool outlining = false;
    double linewidthFraction = 1;
    std::size_t layers = 1;
    bool closing = false;
};

class FakeMenuWindowController final : public MenuWindowController {
public:
    [[nodiscard]] bool isPlainDocumentController() const override { return plain; }
    [[nodiscard]] MenuCanvas *canvas() const override { return canvasOrNone; }
    [[nodiscard]] MenuDrawingDocument *document() const override { return documentOrNone; }
    [[nodiscard]] bool hasToolbar() const override { return toolbar; }
    [[nodiscard]] bool toolbarVisible() const override { return toolbarShown; }
    [[nodiscard]] bool hasAttributeBar() const override { return attributeBar; }
    [[nodiscard]] bool attributesBarVisible() const override { return attributeBarShown; }

    bool plain = true;
    // Null stands for a window without a canvas or without a document, and either can be missing
    // on its own.
    MenuCanvas *canvasOrNone = nullptr;
    MenuDrawingDocument *documentOrNone = nullptr;
    // Having a bar and showing it are separate answers, and nothing keeps them consistent:
    // clearing toolbar leaves toolbarShown true. At the start both bars exist, but only the
    // toolbar is shown.
    bool toolbar = true;
    bool toolbarShown = true;
    bool attributeBar = true;
    bool attributeBarShown = false;
};

// Starts as an application with no drawing open and no main window. Setting mainWindow does not
// change drawingOpen, so a test that wants an open drawing sets both.
class FakeMenuApplicationHost final : public MenuApplicationHost {
public:
    [[nodiscard]] bool drawingDocumentIsOpen() const override { return drawingOpen; }
    [[nodiscard]] MenuWindowController *mainWindowController() const override { return mainWindow; }
    [[nodiscard]] std::vector<QRect> paletteFrames() const override { return palettes; }
    [[nodiscard]] bool clipboardOffersReadableType() const override { return clipboardReadable; }
    [[nodiscard]] bool repeatEnabled() const override { return repeatPossible; }
    [[nodiscard]] std::int32_t selectionTool() const override { return tool; }
    [[nodiscard]] std::int32_t selectAction() const override { return action; }
    void prepareUserToolsMenu() override { ++userToolsPrepared; }
    void setRecordedMenuItemTitle(QAction *item, const QString &title, QAction *parentItem) override
    {
        // Title and parent are appended together, so the same index in both lists belongs to the
        // same call. The item itself is not recorded.
        recordedTitles << title;
        recordedParents.push_back(parentItem);
        // The base version still runs, so the double adds recording without replacing its
        // behaviour. The qualified name matters: a plain call would come back to this override and
        // never end.
        MenuApplicationHost::setRecordedMenuItemTitle(item, title, parentItem);
    }
    void setupFontPanel() override { ++fontPanelSetUps; }
    void loadAndApplyFactoryMenuKeys() override { ++menuKeyLoads; }
    void requestAnnotationPanelSync() override { ++annotationSyncRequests; }
    // Requests and flushes are counted apart; a flush does not bring annotationSyncRequests back
    // to 0.
    void flushDeferredPanelSyncs() override { ++syncFlushes; }

    bool drawingOpen = false;
    MenuWindowController *mainWindow = nullptr;
    std::vector<QRect> palettes;
    bool clipboardReadable = false;
    bool repeatPossible = false;
    std::int32_t tool = 0;
    std::int32_t action = 0;
    // Counters rather than flags, so a test can tell work done once from work done twice.
    int userToolsPrepared = 0;
    QStringList recordedTitles;
    // The pointers are not owned and are valid only while the menu's actions live; a null parent
    // is recorded as null.
    std::vector<QAction *> recordedParents;
    int fontPanelSetUps = 0;
    int menuKeyLoads = 0;
    int annotationSyncRequests = 0;
    int syncFlushes = 0;
};

} // namespace velloran::test
