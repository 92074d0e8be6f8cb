// What the views, palettes and commands that edit a drawing ask of it, without the document's
// header: its active layer, graphics added to it and taken out of it, the graphics a click or a
// drag may reach, a graphic by its tag, and the display details every number is shown with.
//
// Implemented by: CLVDocument (model/document/CLVDocument.h). Reached through editContextOf,
// which the document defines beside itself.
#pragma once

#include "platform/Types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVDisplayDetails;
class CLVDocument;
class CLVGraphic;
class CLVLayer;

class DrawingEditContext {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;
    // A shape and the text it contains, shape first.
    using ConnectedGraphicPair = std::array<std::shared_ptr<CLVGraphic>, 2>;

    virtual ~DrawingEditContext() = default;

    [[nodiscard]] virtual CLVLayer *activeLayer() const = 0;
    virtual void setActiveLayer(CLVLayer *layer) = 0;
    [[nodiscard]] virtual CLVDisplayDetails &displayDetails() = 0;
    [[nodiscard]] virtual const CLVDisplayDetails &displayDetails() const = 0;

    virtual void addGraphic(const std::shared_ptr<CLVGraphic> &graphic) = 0;
    virtual void removeGraphic(const std::shared_ptr<CLVGraphic> &graphic) = 0;
    virtual void insertConnectedGraphicPair(const ConnectedGraphicPair &pair, Index index) = 0;
    virtual void removeConnectedGraphicPair(const ConnectedGraphicPair &pair) = 0;

    [[nodiscard]] virtual GraphicList graphicsForSelectionCheckIncludeGuides(bool includeGuides) const = 0;
    [[nodiscard]] virtual GraphicList graphicsForAllInstanciatedUnlockedLayersIncludeGuides(bool includeGuides) const = 0;
    [[nodiscard]] virtual CLVGraphic *graphicWithTag(std::uint32_t tag) const = 0;

protected:
    DrawingEditContext() = default;
    DrawingEditContext(const DrawingEditContext &) = default;
    DrawingEditContext &operator=(const DrawingEditContext &) = default;
};

// The editing side of a document; none for none.
[[nodiscard]] DrawingEditContext *editContextOf(CLVDocument *document);
[[nodiscard]] const DrawingEditContext *editContextOf(const CLVDocument *document);
[[nodiscard]] DrawingEditContext &editContextOf(CLVDocument &document);
[[nodiscard]] const DrawingEditContext &editContextOf(const CLVDocument &document);

} // namespace velloran
