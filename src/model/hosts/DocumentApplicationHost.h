// What a document asks of the application around it: the settings a new drawing copies, the
// palettes that follow the document, and the delayed release of closed documents. The
// application shell implements this and the window program hands it to its documents
// (DocumentServices::application); without one (tests, the converter) new documents take the
// factory values and closed documents are released at once. Main thread only.
#pragma once

#include "platform/PropertyList.h"

#include <QFont>

#include <cstdint>
#include <optional>
#include <memory>

namespace velloran {

class CLVDisplayDetails;
class CLVDocument;
class CLVNumerate;
class CLVProperties;
class CLVTimeFormat;
class DocumentControllerHost;
class WindowPlacementHost;

class DocumentApplicationHost {
public:
    virtual ~DocumentApplicationHost() = default;

    // Values copied into each new document.
    [[nodiscard]] virtual std::int32_t groupEdit() const { return 0; }
    [[nodiscard]] virtual std::int32_t gDetailsDrawerEdgePreference() const { return 0; }
    [[nodiscard]] virtual std::int32_t layersDrawerEdgePreference() const { return 0; }
    [[nodiscard]] virtual std::int32_t pinGridRefPosition() const { return 0; }
    [[nodiscard]] virtual std::int32_t cursorMode() const { return 0; }

    // The master properties, numbering and time format that new documents copy; none where the
    // application keeps none (new documents then take the factory values).
    [[nodiscard]] virtual const CLVProperties *masterProperties() const { return nullptr; }
    [[nodiscard]] virtual const CLVNumerate *defaultNumerate() const { return nullptr; }
    [[nodiscard]] virtual const CLVTimeFormat *defaultTimeFormat() const { return nullptr; }
    // The font of the application's base text style, which new numbering texts take; none for
    // the program's own default.
    [[nodiscard]] virtual std::optional<QFont> appBaseFont() const { return std::nullopt; }

    // The application's working colour space is Display P3 (else sRGB).
    [[nodiscard]] virtual bool workingColorSpaceIsDisplayP3() const { return false; }
    // The application's default text style for new text, in its stored form; none when the
    // application keeps none.
    [[nodiscard]] virtual std::optional<PlistDictionary> defaultTextStyle() const { return std::nullopt; }
    // Copies of graphics as PDF get an opaque white page.
    [[nodiscard]] virtual bool opaqueCopy() const { return false; }
    // Queues a deferred resync of the scale palette when its window shows; of the grid palette.
    virtual void syncScalePanel() {}
    virtual void syncGridPanel() {}
    // Queues a deferred resync of the free-transform palette when its window shows.
    virtual void syncFreeTransformPanel() {}
    // The style palette's deferred sync, while its window shows.
    virtual void syncStylePanel() {}
    // Deferred resyncs of the ruler palette, the print-settings palette and the pages palette.
    virtual void syncRulerPanel() {}
    virtual void syncPrintInfoPanel() {}
    virtual void syncPagesPanel() {}
    // The graphic inspector and every parameter palette stop inspecting the document.
    virtual void detachPalettesFromDocument(CLVDocument *document) { (void)document; }
    // The palette layout (the palette states' property list with the application's panel
    // order), and its restoration, which also orders the palettes; none without palettes.
    [[nodiscard]] virtual std::optional<PlistDictionary> palettesLayout() const { return std::nullopt; }
    virtual void restorePalettesLayout(const PlistDictionary &layout) { (void)layout; }
    // The screens, the new-drawing preference and the open windows; none without a display.
    [[nodiscard]] virtual const WindowPlacementHost *windowPlacement() const { return nullptr; }
    // Keeps the document (when given) and its window controller alive and releases them one at
    // a time, every 2 seconds.
    virtual void hangDeallocatingDocument(std::shared_ptr<CLVDocument> document, DocumentControllerHost *controller)
    {
        (void)document;
        (void)controller;
    }

    // --- display details ---
    // The display details new documents copy; none for the factory values.
    [[nodiscard]] virtual const CLVDisplayDetails *defaultDisplayDetails() const { return nullptr; }

    // --- the details drawer's text page: the inner tab it opens on ---
    // The identifier of the tab the user last chose ("sizeTextTab", ...); none when never chosen.
    [[nodiscard]] virtual std::optional<QString> textInitialGDetailsTab() const { return std::nullopt; }
    // Kept for the next launch in the application states.
    virtual void setTextInitialGDetailsTab(const QString &identifier) { (void)identifier; }

    // --- the details drawer's label text page: the inner tab it opens on ---
    // The identifier of the tab the user last chose ("labelLabelTextTab", ...); none when never
    // chosen. Kept for the next launch in the application states.
    [[nodiscard]] virtual std::optional<QString> lblTextInitialGDetailsTab() const { return std::nullopt; }
    virtual void setLblTextInitialGDetailsTab(const QString &identifier) { (void)identifier; }
};

} // namespace velloran
