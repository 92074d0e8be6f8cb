// The application as the documents see it: the settings a new drawing copies come from the
// application delegate, and a closed document goes to the launch sequence's delayed release.
// The window program hands one to its documents (DocumentServices::application); the converter
// and the thumbnailer, which open drawings without an application, hand none.
#pragma once

#include "model/hosts/DocumentApplicationHost.h"

#include <functional>

namespace velloran {

class AppLifecycle;
class ApplicationTextStyle;
class CLVAppDelegate;

class AppDocumentApplicationHost final : public DocumentApplicationHost {
public:
    // All three must outlive the host.
    AppDocumentApplicationHost(CLVAppDelegate &delegate, AppLifecycle &lifecycle, const ApplicationTextStyle &textStyle);

    [[nodiscard]] std::int32_t groupEdit() const override;
    [[nodiscard]] std::int32_t gDetailsDrawerEdgePreference() const override;
    [[nodiscard]] std::int32_t layersDrawerEdgePreference() const override;
    [[nodiscard]] std::int32_t pinGridRefPosition() const override;
    [[nodiscard]] std::int32_t cursorMode() const override;
    [[nodiscard]] bool opaqueCopy() const override;
    [[nodiscard]] const CLVProperties *masterProperties() const override;
    [[nodiscard]] const CLVNumerate *defaultNumerate() const override;
    [[nodiscard]] const CLVTimeFormat *defaultTimeFormat() const override;
    [[nodiscard]] const CLVDisplayDetails *defaultDisplayDetails() const override;
    [[nodiscard]] std::optional<QFont> appBaseFont() const override;
    // The application default text style in force.
    [[nodiscard]] std::optional<PlistDictionary> defaultTextStyle() const override;
    // The screens and open windows that new drawings are placed by; none until installed.
    [[nodiscard]] const WindowPlacementHost *windowPlacement() const override { return placement_; }
    // Not owned; must outlive the host (or be replaced by none first).
    void setWindowPlacement(const WindowPlacementHost *placement) { placement_ = placement; }
    // The document is kept alive for the delayed release. Its window controller belongs to the
    // window that closed, which keeps it until its own release.
    void detachPalettesFromDocument(CLVDocument *document) override;
    void hangDeallocatingDocument(std::shared_ptr<CLVDocument> document, DocumentControllerHost *controller) override;
    // The palettes live above this layer: the program hands over how the style palette syncs.
    void setStylePanelSync(std::function<void()> sync) { stylePanelSync_ = std::move(sync); }
    void syncStylePanel() override
    {
        if (stylePanelSync_)
            stylePanelSync_();
    }
    // The text page's inner tab, under "TextInitialGDetailsTab".
    [[nodiscard]] std::optional<QString> textInitialGDetailsTab() const override;
    void setTextInitialGDetailsTab(const QString &identifier) override;
    // The grid palette's deferred sync, handed over the same way.
    void setGridPanelSync(std::function<void()> sync) { gridPanelSync_ = std::move(sync); }
    void syncGridPanel() override
    {
        if (gridPanelSync_)
            gridPanelSync_();
    }
    // The free transform palette's deferred sync, handed over the same way.
    void setFreeTransformPanelSync(std::function<void()> sync) { freeTransformPanelSync_ = std::move(sync); }
    void syncFreeTransformPanel() override
    {
        if (freeTransformPanelSync_)
            freeTransformPanelSync_();
    }
    // The label text page's remembered tab, in the delegate's fields and application states.
    [[nodiscard]] std::optional<QString> lblTextInitialGDetailsTab() const override;
    void setLblTextInitialGDetailsTab(const QString &identifier) override;

private:
    CLVAppDelegate &delegate_;
    AppLifecycle &lifecycle_;
    const ApplicationTextStyle &textStyle_;
    const WindowPlacementHost *placement_ = nullptr;
    std::function<void()> stylePanelSync_;
    std::function<void()> gridPanelSync_;
    std::function<void()> freeTransformPanelSync_;
};

} // namespace velloran
