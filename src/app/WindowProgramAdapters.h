// The small adapters the window program's recipe (ProgramServices.cpp) hands the libraries: the
// delegate's settings and the palettes' values, as the libraries' interfaces ask for them.
#pragma once

#include "formats/pdf/CLVPDFCaptureState.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/StellateSidesHost.h"
#include "model/shapes/ShapeApplicationSettings.h"
#include "platform/Geometry.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace velloran {

class CLVAppDelegate;
class CLVDocument;
class CLVGraphic;
class DocumentApplicationHost;

// New stellates take the count of the stellate tools palette, made when first asked.
class StellateSidesFromPalette final : public StellateSidesHost {
public:
    [[nodiscard]] Index panelStellateSides() const override;
};

// Rectangles, squares, ovals and circles are drawn as the stored creation mode says
// ("CircleAndSquareCreate" of the application states, read at launch); lines report as
// "LineReport" says.
class ShapeSettingsFromDelegate final : public ShapeApplicationSettings {
public:
    explicit ShapeSettingsFromDelegate(CLVAppDelegate &delegate) : delegate_(delegate) {}
    [[nodiscard]] std::int32_t circleAndSquareCreate() const override;
    [[nodiscard]] std::int32_t lineReport() const override;
    // The details drawer's line report pop-up: the application's, remembered by its unlocalised name.
    bool recordLineReport(std::int32_t code) const override;

private:
    CLVAppDelegate &delegate_;
};

// A group edits as its drawing's own group-edit setting says.
[[nodiscard]] std::int32_t documentOwnGroupEdit(const CLVDocument &document);
// What groups ask of the drawing they are in while they draw.
[[nodiscard]] GroupDrawingFunctions windowGroupDrawingFunctions();
// A point as the drawing shows it: the scale position of the graphic's layer.
[[nodiscard]] std::optional<std::pair<QString, QString>> graphicPositionTexts(const CLVGraphic &graphic, Point point);
// How Ungroup PDF and Convert to Vector Graphic capture a placed page at the moment: the
// delegate's text combining, base font and font maps, and the application's working colour space.
[[nodiscard]] PdfCaptureSettings pdfCaptureSettingsOf(const CLVAppDelegate &delegate, const DocumentApplicationHost &application);

} // namespace velloran
