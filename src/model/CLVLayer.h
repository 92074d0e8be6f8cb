// A layer of a document: an ordered list of graphics (index 0 at the back), its state, its lock
// and snapping cloaks, and the drawing scale through which its graphics report coordinates.
// The layer owns its graphics and keeps their layer, index and document references current:
// it sets them on insertion and clears them on removal and when it goes away.
#pragma once

#include "model/CLVScale.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVArchiveStore;
class CLVDocument;
class CLVDrawingVersion;
class CLVError;
class CLVGraphic;

enum class LayerState : int { On = 1, Off = 2, Active = 3 };

class CLVLayer {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    CLVLayer();
    // Graphics that outlive the layer (held by undo records or the pasteboard) forget it.
    ~CLVLayer();
    CLVLayer(const CLVLayer &) = delete;
    CLVLayer &operator=(const CLVLayer &) = delete;

    // Set by the document on insertion, cleared on removal.
    [[nodiscard]] CLVDocument *layerDocument() const { return document_; }
    void setLayerDocument(CLVDocument *document);

    [[nodiscard]] LayerState layerState() const { return state_; }
    void setLayerState(LayerState state) { state_ = state; }
    // Locks every graphic of the layer against moving and resizing.
    [[nodiscard]] bool layerLock() const { return layerLock_; }
    void setLayerLock(bool flag) { layerLock_ = flag; }
    [[nodiscard]] bool verticesLayerCloak() const { return verticesLayerCloak_; }
    void setVerticesLayerCloak(bool flag) { verticesLayerCloak_ = flag; }
    [[nodiscard]] bool guidelinesLayerCloakIsOn() const { return guidelinesLayerCloak_; }
    void setGuidelinesLayerCloak(bool flag) { guidelinesLayerCloak_ = flag; }

    [[nodiscard]] CLVScale &clvScale() { return scale_; }
    [[nodiscard]] const CLVScale &clvScale() const { return scale_; }
    // A canvas coordinate as a coordinate from the scale's origin along its axes.
    [[nodiscard]] double xNativePositionFromXScreenPosition(double x) const;
    [[nodiscard]] double yNativePositionFromYScreenPosition(double y) const;
    // A length in points in the drawing's units.
    [[nodiscard]] double docLengthFromNativeLength(double length) const;

    [[nodiscard]] const GraphicList &graphics() const { return graphics_; }
    // Inserts at the index (clamped to the list) and gives the graphic this layer, its index and
    // the layer's document; the graphics after it move up one.
    void insertGraphic(std::shared_ptr<CLVGraphic> graphic, Index index);
    // Takes the graphic out and clears its layer, index and document; none for a bad index.
    std::shared_ptr<CLVGraphic> removeGraphicAtIndex(Index index);

    // Makes each dictionary a graphic through the class factory, leaves out those that fail
    // verification, and appends the others with their document, layer and index. Stops at the
    // first read error, which it leaves in *error. Runs on a loading thread.
    bool loadLayerGraphicsFromDictionaries(const PlistArray &dictionaries, CLVArchiveStore *archiveStore,
                                           const CLVDrawingVersion *drawingVersion, CLVError *error);

    // Widens a running extent by every graphic's geometric bounds.
    void limitsMax(Point *max, Point *min);
    void buildDisplayGraphicsCount();
    [[nodiscard]] Index displayGraphicsCount() const { return displayGraphicsCount_; }

private:
    void renumberGraphicsFrom(Index index);

    CLVDocument *document_ = nullptr;
    LayerState state_ = LayerState::On;
    bool layerLock_ = false;
    bool verticesLayerCloak_ = false;
    bool guidelinesLayerCloak_ = false;
    CLVScale scale_;
    GraphicList graphics_;
    Index displayGraphicsCount_ = 0;
};

} // namespace velloran
