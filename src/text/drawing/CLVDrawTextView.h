// CLVDrawTextView: the canvas's one shared text layout. It holds a layout manager with one
// shaped text container, and every text area of the canvas borrows both for one measurement or
// drawing at a time (TextAreaLayoutPass), so that a drawing of thousands of text areas keeps no
// layout machinery of its own. It is a plain object, not a widget: an off-screen canvas owns one
// as well. Main thread only.
#pragma once

#include <memory>

namespace velloran {

class CLVTextContainer;
class TextAreaLayoutPass;
class TextLayoutManager;

class CLVDrawTextView {
public:
    CLVDrawTextView();
    ~CLVDrawTextView();
    CLVDrawTextView(const CLVDrawTextView &) = delete;
    CLVDrawTextView &operator=(const CLVDrawTextView &) = delete;

    [[nodiscard]] TextLayoutManager &layoutManager() { return *layoutManager_; }
    [[nodiscard]] CLVTextContainer &textContainer() { return *container_; }
    // A pass is attached.
    [[nodiscard]] bool passInProgress() const { return currentPass_ != nullptr; }

private:
    friend class TextAreaLayoutPass;
    std::unique_ptr<TextLayoutManager> layoutManager_;
    std::shared_ptr<CLVTextContainer> container_;
    TextAreaLayoutPass *currentPass_ = nullptr;
};

} // namespace velloran
