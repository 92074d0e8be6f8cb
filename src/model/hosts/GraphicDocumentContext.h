// What a graphic and a group ask of the drawing they lie in, without seeing the document: the
// services and controller it was given, its undo manager, its layers and which of them show, the
// tags and identities it keeps unique, its pages and its grid pair.
//
// Implemented by: CLVDocument (model/document/CLVDocument.h), the drawing every graphic belongs
// to. A graphic holds its document by name only (CLVGraphic::graphicDocument) and reaches this
// side of it through documentContextOf, which the document room defines. Code above the model
// that needs no more of a document than this side reaches it the same way, without its header.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"
#include "platform/UndoManager.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class CLVLayer;
class DocumentControllerHost;
class DocumentGridPair;
struct DocumentServices;

class GraphicDocumentContext {
public:
    using LayerList = std::vector<std::shared_ptr<CLVLayer>>;

    virtual ~GraphicDocumentContext() = default;

    [[nodiscard]] virtual const DocumentServices &services() const = 0;
    [[nodiscard]] virtual DocumentControllerHost *graphicController() const = 0;
    [[nodiscard]] virtual UndoManager &undoManager() = 0;
    [[nodiscard]] virtual const LayerList &layers() const = 0;
    [[nodiscard]] virtual Index indexForLayer(const CLVLayer *layer) const = 0;
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> graphicsForAllInstanciatedLayersIncludeGuides(
        bool includeGuides) const = 0;
    [[nodiscard]] virtual bool visibleLoadedLayer(const CLVLayer *layer) const = 0;
    [[nodiscard]] virtual bool graphicVisible(CLVGraphic &graphic) const = 0;
    virtual void insertGraphic(const std::shared_ptr<CLVGraphic> &graphic, Index index) = 0;
    // The group mode in effect for the drawing's groups: as the services read it, otherwise the
    // application-wide mode every new drawing starts from.
    [[nodiscard]] virtual std::int32_t drawingGroupEdit() const = 0;

    virtual void createTagForGraphic(CLVGraphic &graphic) = 0;
    virtual void setTagStringForGraphic(CLVGraphic &graphic, std::uint32_t tag, const QString &tagString) = 0;
    [[nodiscard]] virtual CLVGraphic *graphicWithTagString(QStringView tagString) const = 0;
    [[nodiscard]] virtual bool uuidInUse(const QString &uuid, const void *except) const = 0;

    [[nodiscard]] virtual DocumentGridPair *gridPair() const = 0;
    [[nodiscard]] virtual Rect boundsOfDrawing() = 0;
    [[nodiscard]] virtual Rect boundsOfPage(Index index) = 0;
    [[nodiscard]] virtual Index pageNumberOfPoint(Point point) = 0;

protected:
    GraphicDocumentContext() = default;
    GraphicDocumentContext(const GraphicDocumentContext &) = default;
    GraphicDocumentContext &operator=(const GraphicDocumentContext &) = default;
};

// The drawing side of a document; none for none.
[[nodiscard]] GraphicDocumentContext *documentContextOf(CLVDocument *document);
[[nodiscard]] const GraphicDocumentContext *documentContextOf(const CLVDocument *document);
[[nodiscard]] GraphicDocumentContext &documentContextOf(CLVDocument &document);
[[nodiscard]] const GraphicDocumentContext &documentContextOf(const CLVDocument &document);

} // namespace velloran
