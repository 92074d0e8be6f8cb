// Fakes for document tests: a window controller that counts what the document asked of it, a
// grid pair with the guides-layer switches, an application host that records the delayed
// releases, a background load that records its cancellation; and a four-layer document.
#pragma once

#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/DocumentLoadControl.h"
#include "model/layer/CLVLayer.h"
#include "support/FakeDocumentGridPair.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeViewHost.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace velloran::test {

class CountingDocumentController : public FakeDocumentController {
public:
    using FakeDocumentController::FakeDocumentController;

    void killEditing() override { ++killedEditing; }
    void providePasteboardPendingData() override { ++pasteboardProvided; }
    void clearSelection() override { ++selectionsCleared; }
    void refreshViewMenuAction() override { ++viewMenuRefreshes; }
    void syncLayersMenu() override { ++layersMenuSyncs; }
    void syncLayersDrawer() override { ++layersDrawerSyncs; }
    [[nodiscard]] bool isRulerOn() const override { return rulerOn; }
    void invalidateGraphicRulers() override { ++rulerInvalidations; }
    void shutDown() override { ++shutDowns; }
    void cleanControllerTriad() override { ++triadsCleaned; }
    void documentDeallocating() override { ++deallocatingCalls; }

    int killedEditing = 0;
    int pasteboardProvided = 0;
    int selectionsCleared = 0;
    int viewMenuRefreshes = 0;
    int layersMenuSyncs = 0;
    int layersDrawerSyncs = 0;
    bool rulerOn = false;
    int rulerInvalidations = 0;
    int shutDowns = 0;
    int triadsCleaned = 0;
    int deallocatingCalls = 0;
};

// An application, and the services of the documents made under it (declare it before them).
class FakeApplicationHost : public DocumentApplicationHost {
public:
    FakeApplicationHost() { services.application = this; }

    [[nodiscard]] std::int32_t groupEdit() const override { return 2; }
    [[nodiscard]] std::int32_t cursorMode() const override { return 3; }
    [[nodiscard]] std::int32_t pinGridRefPosition() const override { return 4; }
    void syncScalePanel() override { ++scalePanelSyncs; }
    void syncGridPanel() override { ++gridPanelSyncs; }
    void detachPalettesFromDocument(CLVDocument *document) override { detached.push_back(document); }
    void hangDeallocatingDocument(std::shared_ptr<CLVDocument> document, DocumentControllerHost *controller) override
    {
        held.push_back(std::move(document));
        heldControllers.push_back(controller);
    }

    int scalePanelSyncs = 0;
    int gridPanelSyncs = 0;
    std::vector<CLVDocument *> detached;
    std::vector<std::shared_ptr<CLVDocument>> held;
    std::vector<DocumentControllerHost *> heldControllers;
    FakeDocumentServices services;
};

class FakeLoadControl : public DocumentLoadControl {
public:
    [[nodiscard]] bool loadTimerRunning() const override { return timerRunning; }
    void invalidateLoadTimer() override { timerRunning = false; }
    void cancelDataOperations() override { ++cancels; }
    void releaseLoadObjects() override { ++releases; }

    bool timerRunning = false;
    int cancels = 0;
    int releases = 0;
};

inline std::shared_ptr<CLVLayer> namedLayer(const QString &name, LayerState state = LayerState::On)
{
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerName(name);
    layer->setLayerState(state);
    layer->setLayerLoaded(true);
    return layer;
}

// One graphic per layer, its tag string the layer's name, so that graphic lists name layers.
inline void giveEachLayerAMarkedGraphic(const CLVDocument &document)
{
    for (const std::shared_ptr<CLVLayer> &layer : document.layers()) {
        auto graphic = std::make_shared<CLVGraphic>();
        graphic->setGraphicTagString(layer->layerName());
        layer->insertGraphic(graphic, 0);
    }
}

inline QStringList tagStrings(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    QStringList tags;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        tags.append(graphic->graphicTagString());
    return tags;
}

inline QStringList layerNames(const std::vector<CLVLayer *> &layers)
{
    QStringList names;
    for (const CLVLayer *layer : layers)
        names.append(layer->layerName());
    return names;
}

inline QStringList layerNames(const CLVDocument::LayerList &layers)
{
    QStringList names;
    for (const std::shared_ptr<CLVLayer> &layer : layers)
        names.append(layer->layerName());
    return names;
}

// Top (On), Paper (Active), Hidden (Off), Bottom (On), each with one marked graphic, shown in a
// counting window, fully loaded, undo grouped by hand.
struct FourLayerDocument {
    // A document of these services (of no program by default).
    explicit FourLayerDocument(const DocumentServices &services = DocumentServices::none())
        : document(std::make_shared<CLVDocument>(services))
    {
        document->setLayers({namedLayer(QStringLiteral("Top")), namedLayer(QStringLiteral("Paper"), LayerState::Active),
                             namedLayer(QStringLiteral("Hidden"), LayerState::Off),
                             namedLayer(QStringLiteral("Bottom"))});
        giveEachLayerAMarkedGraphic(*document);
        document->setGraphicController(&controller);
        document->setGridPair(&grid);
        document->setDocLoadPhase(kDocLoadPhaseLoaded);
        document->undoManager().setGroupsByEvent(false);
    }
    ~FourLayerDocument() { document->setGraphicController(nullptr); }

    [[nodiscard]] CLVLayer *layer(Index index) const { return document->layers()[std::size_t(index)].get(); }

    FakeViewHost view;
    FakeDocumentGridPair grid;
    std::shared_ptr<CLVDocument> document;
    CountingDocumentController controller{document.get(), &view};
};

} // namespace velloran::test
