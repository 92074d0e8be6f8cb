// The canvas's part of in-place text editing: the one field editor, made on first use, which it
// paints over the edited area under the area's rotation and to which it routes keys,
// input-method events and presses and drags inside the area while a session runs; the shared
// text layout that every text area of the canvas borrows to measure and draw; the tab markers'
// menu and the named dashes their leaders are offered in; and the double click that clears a
// text area's stretch or rotation or starts a session at the click.
//
// It is the text areas' editing and drawing host (TextEditingHost, TextDrawingHost), which the
// view hands out from asTextEditingHost() and asTextDrawingHost(). Works over the canvas context
// and a CanvasTextEditingHost; the canvas view owns one for its life, and tools and keys that
// start or feed a session reach it from the context's textEditing().
#pragma once

#include "canvas/editing/CanvasTextEditingHost.h"
#include "text/area/TextEditingHost.h"
#include "text/drawing/TextDrawingHost.h"

#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QInputMethodEvent;
class QKeyEvent;
class QWidget;

namespace velloran {

class CanvasContext;
class CLVDashPattern;
class CLVDrawTextView;
struct CanvasEvent;

class CanvasTextEditing final : public TextEditingHost, public TextDrawingHost {
public:
    CanvasTextEditing(CanvasContext &context, CanvasTextEditingHost &host);
    ~CanvasTextEditing() override;
    CanvasTextEditing(const CanvasTextEditing &) = delete;
    CanvasTextEditing &operator=(const CanvasTextEditing &) = delete;

    // --- TextEditingHost ---------------------------------------------------------------------
    [[nodiscard]] const CLVGraphic *textEditingGraphic() const override;
    [[nodiscard]] CLVRange fieldEditorSelection() const override;
    void setFieldEditorText(const AttributedText &text, CLVRange selection) override;
    // Through the text palettes of the canvas's services; none shows without them.
    [[nodiscard]] bool typographyPaletteVisible() const override;
    void updateTypographyPaletteWithSelectedGraphics() override;
    void selectionChangedTextView(CLVEditTextView &view) override;
    [[nodiscard]] CLVEditTextView *fieldEditor() override { return fieldEditor_.get(); }
    [[nodiscard]] CLVEditTextView *editTextViewForTextArea(CLVTextArea &area) override;
    void setTextEditingGraphic(const std::shared_ptr<CLVGraphic> &graphic) override;
    // The canvas's text items, from its menu presenter; none without one.
    [[nodiscard]] std::vector<EditTextMenuItem> editTextContextMenuItems(CLVTextArea &area) override;
    void pauseTextTapeTool() override;
    void resumeTextTapeTool() override;
    [[nodiscard]] TextSpellChecker *textSpellChecker() override;
    // The program's spelling switches (CanvasServices::text); off without them.
    [[nodiscard]] bool checkSpellingAsYouType() const override;
    [[nodiscard]] bool correctSpellingAutomatically() const override;
    // The canvas's (CanvasServices::text).
    [[nodiscard]] const TextServices &textServices() const override;

    // --- TextDrawingHost ---------------------------------------------------------------------
    [[nodiscard]] CLVDrawTextView *drawTextView() override { return drawTextView_.get(); }
    [[nodiscard]] Rect textCanvasBounds() const override;
    [[nodiscard]] const CLVGraphic *creatingTextGraphic() const override { return host_.creatingGraphic(); }

    // --- the session's input -----------------------------------------------------------------
    // Whether a session takes the key, the press or the drag (document point).
    bool fieldEditorKeyDown(const CanvasEvent &event);
    bool fieldEditorMouseDown(const CanvasEvent &event);
    bool fieldEditorMouseDragged(const CanvasEvent &event);
    // While text is edited, plain keys and the editing commands (Ctrl with A, C, X, V, Z) go to
    // the text rather than to the menus' shortcuts.
    [[nodiscard]] bool takesShortcut(const QKeyEvent &key) const;
    // The field editor takes the input method's composition; false while no session runs.
    bool inputMethodEvent(QInputMethodEvent &event);
    // The field editor's answer, with the caret in device pixels of the viewport, turned with its
    // area; none while no session runs.
    [[nodiscard]] std::optional<QVariant> inputMethodQuery(Qt::InputMethodQuery query) const;

    // The menu of the tab marker under the point (document points) of the text being edited,
    // while its markers show and take clicks (more than one character selected); none elsewhere,
    // where the context menu is the graphic's own.
    [[nodiscard]] std::vector<EditTextMenuItem> tabMarkerMenuItems(Point point);
    // The named dash patterns that tab leaders are offered in; the window hands them over.
    using NamedDashesProvider = std::function<std::vector<std::shared_ptr<const CLVDashPattern>>()>;
    void setNamedDashesProvider(NamedDashesProvider provider) { namedDashes_ = std::move(provider); }
    // The edited text over the graphics, turned with its area.
    void drawFieldEditor(const Rect &rect);
    // A double click on a text area or its handles: the stretch or rotation cleared, or a session
    // started with the caret at the click; whether it took the click.
    bool doubleClickTextWithEvent(const CanvasEvent &event);

    // The field editor's view, which the text subsystem builds; owned, and replaced or let go
    // (none) when the view lets go of its drawing.
    [[nodiscard]] QWidget *editTextView() const { return editTextView_; }
    void setEditTextView(QWidget *editTextView);

private:
    CanvasContext &context_;
    CanvasTextEditingHost &host_;
    QWidget *editTextView_ = nullptr;
    std::unique_ptr<CLVDrawTextView> drawTextView_;
    std::unique_ptr<CLVEditTextView> fieldEditor_;
    bool fieldEditorTracking_ = false;
    NamedDashesProvider namedDashes_;
};

} // namespace velloran
