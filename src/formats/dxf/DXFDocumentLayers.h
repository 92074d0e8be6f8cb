// A crosslinked DXF drawing as document layers: one CLVLayer per layer record, holding the
// graphics its entities build in file order, with the file's GROUP objects rebuilt as nested
// groups within a layer, then every entity's associations established once.
//
// The layer made from the last record comes first. A drawing of exactly one record opens as the
// active "Paper" layer alone; otherwise the paper layer follows the file's layers unless a record
// is named "Paper". Names compare exactly, letter case included: an entity whose layer name
// differs from a record's only in case is not on that record's layer, and a second record of a
// name already made is passed over.
//
// Runs on the load operation's thread, under the read's DXFGraphicBuild (tags and the bound on
// the graphics' memory); the layers belong to no document yet.
#pragma once

#include "platform/Types.h"

#include <functional>
#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVGroup;
class CLVLayer;
class DXFDrawing;
class DXFEntity;
class DXFGroupObject;
class DXFLayer;
struct DXFGroupItem;

// The layers of the records: each record's layer with the graphics of the entities on it (an
// insert contributes the part of its block on that layer, whatever its own layer) and the groups
// all of whose members lie on it, each group Fixed and standing where its first member stood.
// Groups with members on several layers are not rebuilt. tableRecords counts the records that
// came from the LAYER table (the first ones): a drawing of exactly one opens as "Paper" alone,
// while a record made for a name only entities use keeps its name. Once the layers are made, each entity
// establishes its associations with the drawing once. Stops building, with what was built, once
// the build's bound on the graphics' memory is passed. With a release, an entity kept compactly
// (a build-only read's) is let go through it, by its index among the entities, as soon as its
// layer has asked it for its graphic, when nothing asks for it again: the drawing has no
// groups and no entity that establishes associations.
[[nodiscard]] std::vector<std::shared_ptr<CLVLayer>> dxfDocumentLayers(DXFDrawing &drawing,
                                                                      const std::vector<DXFLayer *> &records,
                                                                      std::size_t tableRecords,
                                                                      const std::vector<DXFEntity *> &entities,
                                                                      const std::vector<DXFGroupObject *> &groups,
                                                                      const std::function<void(std::size_t)> &release = {});

// Moves the graphics of the items out of the layer into the group, each nested list into a new
// group of its own (given the layer), depth first in order; nested lists past
// kDXFMaximumGroupNesting levels add their graphics to the group at that level. Answers the layer
// position of the first graphic met, measured before any left the layer; kNotFound when none
// was met.
Index loadNestedCLVGraphics(CLVGroup &group, CLVLayer &layer, const std::vector<DXFGroupItem> &items);

} // namespace velloran
