// The names the automation interface gives layers and graphics: the acceptable layer name (the
// wanted one, or with uniquify "Plan-2" up to "Plan-999"), the final graphic name (unique among
// the drawing's top-level graphics, names compared with their case), and renaming either as an
// undoable step that the calling route names; and duplicating a graphic in place. Main thread,
// inside a route's undo group.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class CLVLayer;

// The wanted name when the drawing accepts it as a layer name; else with uniquify the first of
// "wanted-2" … "wanted-999" it accepts; none otherwise (a name breaking a rule other than being
// taken is never made acceptable).
[[nodiscard]] std::optional<QString> apiAcceptableLayerName(const QString &wanted, CLVDocument &document, bool uniquify);
// Renames the layer; the undo renames it back (and its redo renames it again).
void apiSetLayerName(const QString &name, CLVLayer &layer, CLVDocument &document);

// The name to give a graphic: the wanted one when no other top-level graphic has it, else with
// uniquify the numbered form; none for an empty wish, and none with *conflict set for a taken
// name without uniquify. The excluded graphic's own name is no conflict.
[[nodiscard]] std::optional<QString> apiFinalGraphicName(const QString &wanted, const CLVDocument &document,
                                                         const CLVGraphic *excluding, bool uniquify, bool *conflict);
// Names the graphic (none removes the name); the undo restores the name it had, or none.
void apiSetGraphicName(const std::optional<QString> &name, CLVGraphic &graphic, CLVDocument &document);

// A copy of the graphic right above it in the layer (index is the graphic's place there), with a
// new UUID and the name the insertion makes unique, moved by the offset unless it is (0, 0) or
// the copy has a move lock. The canvas makes the copy: a drawing without one gives none.
[[nodiscard]] std::shared_ptr<CLVGraphic> apiDuplicateGraphic(const std::shared_ptr<CLVGraphic> &graphic, CLVLayer &layer,
                                                              Index index, Point offset, CLVDocument &document);

} // namespace velloran
