// The arrange tools (align, distribute, flip, send), one table by button tag 1000 to 1021: each
// tool's identifier, icon name, flip code and the canvas command it runs. The Arrange
// palette's buttons, the arrange tools a library or the Arrange palette drags onto a canvas
// (canvas/clipboard/ArrangeToolDrops.h) and the tools' names (ArrangeToolMenuNames.h) all read
// it. A tool is enabled by its own rule over the selection (two for align, three for distribute,
// the flip and reverse-path rules, the send rules of the canvas) and runs as the canvas's command,
// so its undo step is the command's own. Installed by WindowProgram (src/app/ProgramServices.cpp).
#pragma once

#include "canvas/clipboard/ArrangeToolDrops.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <span>

namespace velloran {

inline constexpr int kFirstArrangeToolTag = 1000;
inline constexpr int kLastArrangeToolTag = 1021;

struct ArrangeTool {
    int tag;
    // As stored in tool sets ("DistributLeftEdges" lacks its "e").
    const char *identifier;
    const char *imageName;
    // The canvas command.
    const char *action;
    // The flip code of a flip tool; 0 for the others.
    int flipSpec;
};

// The tool of the tag; none outside 1000-1021.
[[nodiscard]] const ArrangeTool *arrangeToolWithTag(int tag);
// Enabled for the canvas's selection.
[[nodiscard]] bool arrangeToolEnabledForSelection(int tag, const CanvasContext &canvas);
// Enabled for these graphics (those under a drop point): only the flip and send tools.
[[nodiscard]] bool arrangeToolEnabledForGraphics(int tag, const CanvasContext &canvas,
                                                 const CanvasArrangeTools::GraphicList &graphics);
// Reverse Path: the first selected graphic can be reversed, or more than 200 are selected, or any can.
[[nodiscard]] bool arrangeReversePathRule(std::span<const std::shared_ptr<CLVGraphic>> selection);
// Each of the first ten selected graphics (fewer when fewer are selected) accepts the flip.
[[nodiscard]] bool arrangeFlipRule(std::span<const std::shared_ptr<CLVGraphic>> selection, int flipSpec);
// Runs the tool's command on the canvas through its window's commands; false when there is none.
bool arrangeToolActionWithTag(int tag, CanvasContext &canvas);
// What an Arrange palette button's drag carries under "com.calvorn.tools.arrange": a binary
// property list {"ToolTag": the tag as decimal text, "ToolIcon": PNG bytes}; none for a tag
// outside the tools.
[[nodiscard]] std::optional<QByteArray> toolDataWithButtonTag(int tag, const QImage &icon);

class ArrangeToolActions final : public CanvasArrangeTools {
public:
    [[nodiscard]] bool arrangeToolEnableWithTag(int tag, CanvasContext &canvas) override;
    [[nodiscard]] bool arrangeToolEnableWithTag(int tag, CanvasContext &canvas, const GraphicList &graphics) override;
    // With a selection the tool acts on it; without one on the graphics under the point, which
    // become the selection; with none there nothing happens.
    void dropArrangeToolActionWithTag(int tag, CanvasContext &canvas, Point point) override;
};

} // namespace velloran
