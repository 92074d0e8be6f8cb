// The text bubble settings' preview: the editor's bubble drawn in its own flipped points, kept
// clear of the top edge, with the label "Text Bubble" (or "Text" where that is too wide) written
// across it in the look of the bubble's first character; and the place a graphic copied or dragged from a drawing is dropped to become the model for new
// bubbles. A drop offers the program's copy data ("com.calvorn.velloran.copy", a binary
// property list, or its JSON form); its first graphic goes to the editor with the drop's archive
// store. A drag that starts from the view itself is refused.
//
// Made by TxtBubblesPrefSheet, which is told through the drop callback to show the new preview.
#pragma once

#include <QWidget>

#include <functional>

class QFont;
class QMimeData;
class QPainter;

namespace velloran {

class TxtBubblesPrefEditor;

class TxtBubblesPrefView : public QWidget {
public:
    TxtBubblesPrefView(TxtBubblesPrefEditor &editor, QWidget *parent);

    // Called after a drop reached the editor.
    void setDropCallback(std::function<void()> callback) { dropped_ = std::move(callback); }
    // Whether the data is a drop the view takes: the copy data under either name.
    [[nodiscard]] static bool offersTxtBubblesDrop(const QMimeData &data);
    // Reads the drop and hands its first graphic to the editor; false (nothing changed) when the
    // data holds no readable graphics list.
    bool concludeDragOperation(const QMimeData &data);
    // The label the preview shows for that font and bubble width.
    [[nodiscard]] static QString txtBubblesPreviewLabel(const QFont &font, double bubbleWidth);

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void drawMasterDefaultTextBubble(QPainter &painter);

    TxtBubblesPrefEditor &editor_;
    std::function<void()> dropped_;
};

} // namespace velloran
