// A region that a layout manager lays text into, line by line. For each line the layout manager
// proposes a rectangle (the container's width at the line's y, the line's height) and the
// container answers the part of it that text may use, plus, when the free part of the line is
// interrupted, a remaining rectangle on the same line for the next fragment. A zero answer
// means that no more text fits: the layout goes on in the layout manager's next container.
//
// This base answers the proposed rectangle cut to the container's rectangle; subclasses answer
// arbitrary shapes. Coordinates are the container's own: origin at its top-left, y down.
#pragma once

#include "model/archive/CLVParagraph.h"
#include "platform/Geometry.h"

namespace velloran {

class TextLayoutManager;

// The extent of a container that is not meant to limit its text.
inline constexpr double kLargeTextContainerExtent = 10000000.0;

class TextContainer {
public:
    explicit TextContainer(Size size = {kLargeTextContainerExtent, kLargeTextContainerExtent});
    virtual ~TextContainer();
    TextContainer(const TextContainer &) = delete;
    TextContainer &operator=(const TextContainer &) = delete;

    [[nodiscard]] Size containerSize() const { return size_; }
    // Negative or non-finite extents count as 0.
    void setContainerSize(Size size);
    // Space kept free at both ends of every line fragment; not negative.
    [[nodiscard]] double lineFragmentPadding() const { return padding_; }
    void setLineFragmentPadding(double padding);
    // Whether the container follows the width or height of the view that shows it.
    [[nodiscard]] bool widthTracksTextView() const { return widthTracks_; }
    void setWidthTracksTextView(bool flag) { widthTracks_ = flag; }
    [[nodiscard]] bool heightTracksTextView() const { return heightTracks_; }
    void setHeightTracksTextView(bool flag) { heightTracks_ = flag; }

    // The layout manager that holds the container; none when it is on its own.
    [[nodiscard]] TextLayoutManager *layoutManager() const { return layoutManager_; }

    // The part of the proposed line the text may use, and in *remaining the rest of the line
    // for a further fragment (the zero rectangle when there is none). The zero rectangle when
    // nothing fits from here on.
    [[nodiscard]] virtual Rect lineFragmentRectForProposedRect(const Rect &proposed, Rect *remaining);

protected:
    // The base answer: the proposed rectangle cut to the container's width; zero when its
    // bottom passes the container's or nothing of its width is left.
    [[nodiscard]] Rect containerLineFragmentRect(const Rect &proposed) const;
    // Tells the layout manager that the container's answers changed.
    void invalidateContainerLayout();

private:
    friend class TextLayoutManager;
    Size size_;
    double padding_ = kDefaultLineFragmentPadding;
    bool widthTracks_ = false;
    bool heightTracks_ = false;
    TextLayoutManager *layoutManager_ = nullptr;
};

} // namespace velloran
