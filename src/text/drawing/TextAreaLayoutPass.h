// One layout pass on a canvas's shared layout: the container is told whose text it lays out and
// takes its size, the storage is attached to the layout manager; when the pass ends, whatever
// happens, the storage is detached and the container released, so that a pass leaves nothing
// behind. Passes nest: a pass opened while another runs on the same view (a text shadow drawn
// while its area's text is laid out) puts the outer pass's host, size and storage back when it
// ends, and the outer text is laid out again on its next question.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

// The text of an area is laid out this much wider than its box, so that a line that exactly
// fills the box is not broken by rounding.
inline constexpr double kTextLayoutWidthSlack = 0.3;

class CLVDrawTextView;
class CLVTextContainer;
class TextContainerHost;
class TextLayoutManager;
class TextStorage;

class TextAreaLayoutPass {
public:
    // With `flowAround` the container gathers the graphics the text flows around first.
    TextAreaLayoutPass(CLVDrawTextView &view, TextContainerHost &host, TextStorage &storage, Size containerSize,
                       bool flowAround = false);
    ~TextAreaLayoutPass();
    TextAreaLayoutPass(const TextAreaLayoutPass &) = delete;
    TextAreaLayoutPass &operator=(const TextAreaLayoutPass &) = delete;

    [[nodiscard]] TextLayoutManager &layoutManager();
    [[nodiscard]] CLVTextContainer &container();
    // The container's size changes within the pass (the layout is redone on the next question).
    void setContainerSize(Size size);

private:
    void loadPass();

    CLVDrawTextView *view_ = nullptr;
    TextAreaLayoutPass *outer_ = nullptr;
    TextContainerHost *host_;
    TextStorage *storage_;
    Size size_;
    bool flowAround_;
};

} // namespace velloran
