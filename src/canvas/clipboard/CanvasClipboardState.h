// What the canvas keeps for the clipboard and for drags over it: the kinds of data it takes, the
// handler its drops go to, the cascade of repeated pastes, the question asked before a very large
// picture goes in, the clipboard items it still owes data to, and where its double click sends
// commands by name. The view owns one for its life and reaches its drags to it; the commands
// reach it through CanvasContext::clipboardState().
#pragma once

#include <QStringList>
#include <Qt>

#include <cstdint>
#include <functional>
#include <memory>

class QDropEvent;
class QWidget;

namespace velloran {

class CanvasCommandSender;
class CanvasContext;
class CanvasDropHandler;
class CanvasPendingPasteboards;
class CLVPasteMemory;

class CanvasClipboardState {
public:
    // Asks about a picture above the large-image limit: 0 insert it, 1 down-sample it, 2 cancel.
    using LargeImageQuestion = std::function<int(std::uint64_t bytes)>;

    explicit CanvasClipboardState(CanvasContext &canvas);
    ~CanvasClipboardState();
    CanvasClipboardState(const CanvasClipboardState &) = delete;
    CanvasClipboardState &operator=(const CanvasClipboardState &) = delete;

    // The MIME formats the canvas takes in drops; a drag that offers none of them is refused.
    [[nodiscard]] const QStringList &dragTypesAllowed() const;
    // Where the double click sends the canvas's commands by name; not owned. Without one they
    // do nothing.
    void setCommandSender(CanvasCommandSender *sender) { commandSender_ = sender; }
    [[nodiscard]] CanvasCommandSender *commandSender() const { return commandSender_; }
    // The clipboard's handler of drops; not owned. Without one every drag is refused.
    void setDropHandler(CanvasDropHandler *handler) { dropHandler_ = handler; }
    // The cascade of repeated pastes; made with the canvas, none after forget().
    [[nodiscard]] CLVPasteMemory *pasteMemory() const { return pasteMemory_.get(); }
    void setPasteMemory(std::unique_ptr<CLVPasteMemory> memory);
    // None (the default): the warning alert over the window.
    void setLargeImageQuestion(LargeImageQuestion question) { largeImageQuestion_ = std::move(question); }
    [[nodiscard]] const LargeImageQuestion &largeImageQuestion() const { return largeImageQuestion_; }
    // The clipboard items this canvas still owes promised data to.
    [[nodiscard]] CanvasPendingPasteboards &pendingPasteboards() const { return *pendingPasteboards_; }

    // The operation a drag over the canvas widget would have: refused without a drawing or a drop
    // handler, for data of no kind the canvas takes, and for a drag out of this canvas (or of
    // layers out of its window); else what the drop handler says.
    [[nodiscard]] Qt::DropAction dragOperationFor(const QDropEvent &event, const QWidget &canvasWidget) const;
    // Whether such a drag may drop anywhere on the canvas: a drawing, a drop handler, a kind the
    // canvas takes, and not out of this canvas.
    [[nodiscard]] bool dragMayDrop(const QDropEvent &event, const QWidget &canvasWidget) const;
    // A drag entering or moving over the canvas widget is accepted with its operation or ignored.
    // A drag of a kind the canvas takes that enters where it cannot drop (a colour or a dimension
    // over empty canvas) is still let in, with no operation, so that its moves keep coming and it
    // drops on the graphic it reaches.
    void dragMove(QDropEvent &event, const QWidget &canvasWidget) const;
    // The drop, performed by the drop handler at its document point; ignored when refused.
    void drop(QDropEvent &event, const QWidget &canvasWidget) const;

    // The canvas lets go of its drawing: the paste memory goes.
    void forget();

private:
    CanvasContext &canvas_;
    CanvasDropHandler *dropHandler_ = nullptr;
    CanvasCommandSender *commandSender_ = nullptr;
    std::unique_ptr<CLVPasteMemory> pasteMemory_;
    std::unique_ptr<CanvasPendingPasteboards> pendingPasteboards_;
    LargeImageQuestion largeImageQuestion_;
};

} // namespace velloran
