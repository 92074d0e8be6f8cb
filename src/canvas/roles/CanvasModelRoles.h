// The canvas's answers to what the model and the callers that hold only the document ask of it:
// the insertion primitives' on-screen lists and deselection, whether knobs are hidden, and the
// automation interface's commands on graphics it names (insert, transform, convert for a
// rotation, delete, duplicate, place a library element, put a text into a shape or free it, the
// structural commands). Each runs the canvas's own command over the canvas's context, so that a
// graphic changed from outside changes exactly as it would under the user's hand. Also the
// replacement of one graphic by another in its layer, which the commands share.
//
// The view owns one for its life and hands it out as each role: GraphicViewHost's
// asInsertionViewRole and asKnobVisibilityRole, the window controller's graphicCommands() and the
// others.
#pragma once

#include "model/hosts/CanvasStructureRole.h"
#include "model/hosts/ContainedTextRole.h"
#include "model/hosts/GraphicCommandRole.h"
#include "model/hosts/GraphicDuplicationRole.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/GraphicPlacementRole.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/SnapCanvasRole.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CanvasContext;
class CanvasOnScreenLists;
class CLVAffineTrans;
class CLVGraphic;
class CLVLayer;
struct AttributedText;

// What the roles need of the canvas beyond its context: the paste of library elements, which
// still takes the view. Implemented over the view in the root (CanvasViewRolesHost in
// CanvasViewModelHosts.h).
class CanvasModelRolesHost {
public:
    // The graphics of the dictionary pasted on the paste point (clipboard/CanvasClipboardCommands.h).
    virtual bool pasteGraphicsOfDictionary(const PlistDictionary &dictionary) = 0;

protected:
    ~CanvasModelRolesHost() = default;
};

class CanvasModelRoles final : public InsertionViewRole,
                               public KnobVisibilityRole,
                               public GraphicCommandRole,
                               public GraphicDuplicationRole,
                               public GraphicPlacementRole,
                               public ContainedTextRole,
                               public CanvasStructureRole,
                               public SnapCanvasRole {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    CanvasModelRoles(CanvasContext &canvas, CanvasOnScreenLists &onScreen, CanvasModelRolesHost &host);
    CanvasModelRoles(const CanvasModelRoles &) = delete;
    CanvasModelRoles &operator=(const CanvasModelRoles &) = delete;

    // --- replacing graphics ---------------------------------------------------------------------
    // The new graphic takes the old one's place, UUID and selection in its layer (made active for
    // the change, the layer states restored on undo), with a copy of the old one's contained text.
    void replaceGraphic(const std::shared_ptr<CLVGraphic> &oldGraphic, const std::shared_ptr<CLVGraphic> &newGraphic);
    // The text takes the graphic as the one it lives in, and the graphic the text.
    void linkIDSForGraphic(const std::shared_ptr<CLVGraphic> &graphic, const std::shared_ptr<CLVGraphic> &text);

    // --- InsertionViewRole ----------------------------------------------------------------------
    void addOnScreenGraphic(CLVGraphic &graphic) override;
    void deselectGraphic(CLVGraphic &graphic) override;
    void deselectLeavingGraphics(const GraphicList &graphics) override;

    // --- KnobVisibilityRole ---------------------------------------------------------------------
    [[nodiscard]] bool knobsHidden() const override;

    // --- GraphicCommandRole: the commands of canvas/duplicate and the others -----------------------
    void insertGraphicsAtKeyIndex(const GraphicList &graphics, Index keyIndex, CLVLayer *layer = nullptr) override;
    void morphGraphicWithTransform(const std::shared_ptr<CLVGraphic> &graphic, const CLVAffineTrans &transform,
                                   std::optional<Point> pivot) override;
    std::shared_ptr<CLVGraphic> convertGraphicForRotation(const std::shared_ptr<CLVGraphic> &graphic) override;
    void deleteTopLevelGraphic(const std::shared_ptr<CLVGraphic> &graphic) override;
    [[nodiscard]] GraphicList selectionCopy() const override;
    void replaceSelection(const GraphicList &graphics) override;

    // --- GraphicDuplicationRole: one copy right above the graphic ----------------------------------
    std::shared_ptr<CLVGraphic> duplicateGraphicAbove(const std::shared_ptr<CLVGraphic> &graphic, CLVLayer &layer, Index index,
                                                      Point offset) override;

    // --- GraphicPlacementRole: library elements placed on the paste point, cascading ------------------
    bool addGraphicsWithArrayOfPropertyLists(const PlistDictionary &dictionary) override;

    // --- ContainedTextRole ----------------------------------------------------------------------
    std::shared_ptr<CLVGraphic> insertContainedText(const std::shared_ptr<CLVGraphic> &graphic, const AttributedText &contents,
                                                    bool centred) override;
    std::shared_ptr<CLVGraphic> disconnectContainedText(const std::shared_ptr<CLVGraphic> &graphic,
                                                        const std::shared_ptr<CLVGraphic> &text) override;

    // --- CanvasStructureRole ----------------------------------------------------------------------
    void structureSelectOnly(const GraphicList &graphics) override;
    [[nodiscard]] GraphicList structureOrderedSelection() const override;
    void structureGroup() override;
    void structureUngroup() override;
    [[nodiscard]] bool structureCanCombine(bool difference) const override;
    void structureCombine(bool keepInsideA, bool keepInsideB) override;
    void structureFlip(int flipSpec) override;

    // --- SnapCanvasRole ---------------------------------------------------------------------------
    [[nodiscard]] const GraphicList &onScreenVertexGraphics() override;
    [[nodiscard]] const GraphicList &onScreenGuidelineGraphics() override;
    [[nodiscard]] const GraphicList &onScreenVisibleGraphics() override;
    [[nodiscard]] CLVSnap *snapMarker(SnapObjectKind kind) override;
    void clearSnaps() override;
    [[nodiscard]] Rect visibleSnapRect() const override;
    void snapMarksChanged() override;

private:
    CanvasContext &canvas_;
    CanvasOnScreenLists &onScreen_;
    CanvasModelRolesHost &host_;
};

} // namespace velloran
