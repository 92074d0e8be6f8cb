// What a canvas asks of the program, as recording fakes that a test hands to the canvases it makes
// (CanvasServices in src/canvas/context): the attribute drops, the arrange tools, a returned PDF's
// placement, the transfers, the gradient adjuster's knob, the palettes that take dragged graphics
// and the menu hold-off. services() gives them all as one struct; a test that wants a real
// palette object in a slot fills that member of the answer itself.
#pragma once

#include "canvas/CLVDocumentView.h"
#include "canvas/clipboard/ArrangeToolDrops.h"
#include "canvas/clipboard/CanvasAttributeDrops.h"
#include "canvas/clipboard/CanvasServicesRequestor.h"
#include "canvas/clipboard/TransferApplication.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/hosts/GradientAdjusterHost.h"
#include "platform/Geometry.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace velloran::test {

// Records which attribute was dropped and what the canvas had selected when it came.
class RecordingAttributeDrops : public CanvasAttributeDropHost {
public:
    void applyDroppedPattern(CLVDocumentView &view, const std::shared_ptr<const CLVPattern> &pattern) override
    {
        record(view, pattern ? "pattern" : "no pattern");
    }
    void applyDroppedHatch(CLVDocumentView &view, const std::shared_ptr<const CLVHatch> &) override { record(view, "hatch"); }
    void applyDroppedFillColor(CLVDocumentView &view, const Color &color) override
    {
        record(view, "colour");
        colour = color;
    }
    void applyDroppedDimension(CLVDocumentView &view, const std::shared_ptr<const CLVDimensionAnnotation> &dropped) override
    {
        record(view, "dimension");
        dimension = dropped;
    }
    void applyDroppedBrush(CLVDocumentView &view, const std::shared_ptr<const CLVBrush> &dropped) override
    {
        record(view, "brush");
        brush = dropped;
    }
    void record(CLVDocumentView &view, const char *what)
    {
        applied << QString::fromLatin1(what);
        selectedCount = view.selection().orderedSelectedGraphics().size();
        selected = selectedCount ? view.selection().orderedSelectedGraphics().front() : nullptr;
    }
    QStringList applied;
    std::size_t selectedCount = 0;
    std::shared_ptr<CLVGraphic> selected;
    std::optional<Color> colour;
    std::shared_ptr<const CLVDimensionAnnotation> dimension;
    std::shared_ptr<const CLVBrush> brush;
};

// Takes every tool on the graphics it is offered; on the selection only when told to.
struct RecordingArrangeTools : CanvasArrangeTools {
    bool arrangeToolEnableWithTag(int tag, CanvasContext &canvas) override
    {
        (void)tag;
        return enableSelection && !canvas.selection().selectedGraphics().empty();
    }
    bool arrangeToolEnableWithTag(int tag, CanvasContext &, const GraphicList &graphics) override
    {
        checkedTag = tag;
        checkedCount = graphics.size();
        return true;
    }
    void dropArrangeToolActionWithTag(int tag, CanvasContext &, Point point) override
    {
        droppedTag = tag;
        droppedAt = point;
    }
    bool enableSelection = false;
    int checkedTag = 0;
    std::size_t checkedCount = 0;
    int droppedTag = 0;
    Point droppedAt;
};

// Places every PDF it is handed, as pages or as one equation, and records it.
struct RecordingPdfPlacement : ServicesPdfPlacementHost {
    bool buildMultiPagePDFWithData(CLVDocumentView &, const QByteArray &data, Point point) override
    {
        placed.push_back({QStringLiteral("pages"), data, point});
        return true;
    }
    bool buildLatexitPDFWithData(CLVDocumentView &, const QByteArray &data, Point point) override
    {
        placed.push_back({QStringLiteral("equation"), data, point});
        return true;
    }
    struct Placed {
        QString how;
        QByteArray data;
        Point point;
    };
    std::vector<Placed> placed;
};

// Counts the transfers the canvas hands over and the selection each one came with.
struct RecordingTransferProperties : TransferPropertiesHost {
    void applyTransferFromGraphic(CLVDocumentView &view, const CLVGraphic &) override
    {
        ++transfers;
        selectedCount = view.selection().selectedGraphics().size();
    }
    int transfers = 0;
    std::size_t selectedCount = 0;
};

// One gradient knob at a point.
class FakeGradientAdjuster : public GradientAdjusterHost {
public:
    Index knobUnderPoint(const CLVGradientFill &, CLVGraphic &, Point point) override
    {
        return pointsNear(point, knobPoint, 3) ? knob : 0;
    }
    void drawOnScreenAdjusterToGraphic(const CLVGradientFill &, CLVGraphic &) override { ++draws; }
    Index resizeByMovingKnob(Index knob, Point &, std::uint64_t, CLVGraphic &) override { return knob; }
    Point cursorPointForKnob(Index, CLVGraphic &) override { return knobPoint; }

    Point knobPoint;
    Index knob = kGradientAdjustKnob;
    int draws = 0;
};

struct FakeCanvasServices {
    RecordingAttributeDrops attributeDrops;
    RecordingArrangeTools arrangeTools;
    RecordingPdfPlacement pdfPlacement;
    RecordingTransferProperties transferProperties;
    FakeGradientAdjuster gradientAdjuster;
    // The screen area of a palette that takes dragged graphics; none while empty.
    QRect dropPaletteArea;
    bool menusHeldOff = false;

    // Every fake in its slot; the fakes must outlive the canvases given the answer.
    [[nodiscard]] CanvasServices services()
    {
        CanvasServices services;
        services.attributeDrops = &attributeDrops;
        services.transferProperties = &transferProperties;
        services.arrangeTools = &arrangeTools;
        services.pdfPlacement = &pdfPlacement;
        services.pointerOverDropPalette = [this](QPoint global) { return dropPaletteArea.contains(global); };
        services.gradientAdjuster = &gradientAdjuster;
        services.menuHeldOff = [this] { return menusHeldOff; };
        return services;
    }
};

} // namespace velloran::test
