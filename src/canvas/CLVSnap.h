// CLVSnap: the base of the canvas's snap objects, which find what a dragged point snaps to (the
// drawing, a vertex, a horizontal or vertical guide, an orientation, a list of moving graphics)
// and show it as feedback on the canvas. Each canvas view makes each kind once, on first use,
// through the snapping's CanvasSnapFactory; the kinds themselves come with the snapping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CLVDocumentView;

class CLVSnap {
public:
    virtual ~CLVSnap() = default;

    // Whether the feedback is shown; draws it on the canvas while it paints.
    [[nodiscard]] virtual bool showSnap() const = 0;
    virtual void drawSnap() = 0;
    // Turns the feedback on or off.
    virtual void snapSnap(bool flag) = 0;
    // Whether the object watches the mouse for guides while no tool drags.
    [[nodiscard]] virtual bool watchingSnap() const = 0;
    virtual void setWatchingSnap(bool flag) = 0;
};

enum class SnapObjectKind : std::uint8_t {
    Drawing,
    Vertex,
    HorizontalGuide,
    VerticalGuide,
    Orient,
    List,
};
inline constexpr std::size_t kSnapObjectKindCount = 6;

class CanvasSnapFactory {
public:
    virtual ~CanvasSnapFactory() = default;

    // A snap object of the kind for the window's controller, its document and its canvas; none
    // when the kind cannot be made.
    [[nodiscard]] virtual std::unique_ptr<CLVSnap> makeSnap(SnapObjectKind kind, CLVDocumentController &controller,
                                                            CLVDocument &document, CLVDocumentView &view) = 0;
};

} // namespace velloran
