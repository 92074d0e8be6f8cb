// CLVEditTextView: the canvas's field editor, the in-place editor of one text area at a time.
// It is no widget: it holds its own copy of the area's text (the edit storage), the selection,
// the typing attributes and an input method's marked text, lays the text out with the same
// layout manager and container code as drawn text, and answers caret and selection geometry.
// The canvas paints it over the area, at the canvas's zoom and under the area's rotation, and
// routes keys, input-method events and mouse events to it while a session runs.
//
// Every change of the text reaches the area at once: the area's tab hooks run first, then the
// area's undoable contents swap registers the change as one step of the document's undo manager,
// so the area's contents always match the editor's and an undo after the session still restores
// the text. The editor keeps no history of its own.
//
// Geometry is in document coordinates of the unturned box: the frame is the area's box, and the
// text lies at the frame's origin (the container's line padding inside it). Main thread only.
#pragma once

#include "foundation/TextPasteboardTypes.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRange.h"
#include "platform/Geometry.h"
#include "platform/GraphicsContextColor.h"
#include "text/editing/EditTextMenuItem.h"
#include "text/editing/TextCaseChange.h"

#include <QString>
#include <QTimer>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QInputMethodEvent;
class QFont;
class QMimeData;

namespace velloran {

class CLVGraphic;
class CLVTextArea;
class GraphicsContext;
class TextContainer;
class TextLayoutManager;
class TextStorage;
struct TextServices;
class UndoManager;

// The delay after the last keystroke before the palettes that wait for typing to stop resync.
inline constexpr int kTypingHoldOffMilliseconds = 850;
inline constexpr char kChangeTypingFontActionName[] = "Change Typing Font";
inline constexpr char kChangeTextActionName[] = "Change Text";
inline constexpr char kPasteTextActionName[] = "Paste Text";
inline constexpr char kDeleteTextActionName[] = "Delete Text";
inline constexpr char kTypingActionName[] = "Typing";
// How long after an undo or redo has put the text back the selection follows it.
inline constexpr int kSneakBackMilliseconds = 150;

class CLVEditTextView {
public:
    CLVEditTextView();
    ~CLVEditTextView();
    CLVEditTextView(const CLVEditTextView &) = delete;
    CLVEditTextView &operator=(const CLVEditTextView &) = delete;

    // --- the edited text ------------------------------------------------------------------------
    // The storage being edited; attached to the layout manager. None between sessions.
    [[nodiscard]] TextStorage *editTextStorage() const { return storage_.get(); }
    void setEditTextStorage(std::unique_ptr<TextStorage> storage);
    [[nodiscard]] QString string() const;
    [[nodiscard]] AttributedText attributedText() const;
    // The whole text replaced from outside (an undo, the area's own commands); the selection
    // becomes the range cut to the new text. Nothing is re-laid out when the text is the same.
    void replaceAllText(const AttributedText &text, CLVRange selection);

    // The area being edited; none between sessions.
    [[nodiscard]] CLVTextArea *delegate() const;
    void setDelegate(const std::shared_ptr<CLVTextArea> &area);
    // The services of the canvas that shows the area being edited (textServicesOf); none between
    // sessions.
    [[nodiscard]] const TextServices &textServices() const;

    // --- layout -----------------------------------------------------------------------------------
    [[nodiscard]] TextLayoutManager &layoutManager() { return *layoutManager_; }
    [[nodiscard]] TextContainer &textContainer() { return *container_; }
    [[nodiscard]] const Rect &frame() const { return frame_; }
    void setFrame(const Rect &frame);
    // Whether the container follows the text rather than the frame's width.
    [[nodiscard]] bool horizontallyResizable() const { return horizontallyResizable_; }
    void setHorizontallyResizable(bool flag);
    [[nodiscard]] Size minSize() const { return minSize_; }
    void setMinSize(Size size) { minSize_ = size; }
    [[nodiscard]] Size maxSize() const { return maxSize_; }
    void setMaxSize(Size size) { maxSize_ = size; }
    // The glyphs of the whole text are laid out again.
    void invalidateLayout();
    // The height the text takes, padding included.
    [[nodiscard]] double usedHeight();

    // --- selection ------------------------------------------------------------------------------
    [[nodiscard]] CLVRange selectedRange() const { return selection_; }
    // Dropped while the area draws through the editor's layout.
    void setSelectedRange(CLVRange range);
    // The range when it lies within the text, else an empty selection at the end.
    void callSetSelectedRange(CLVRange range);
    // The range that text commands apply to: {0, 0} for a limit of 0; else the selection cut to
    // the limit, its location limit - 1 when it lay at or past the limit.
    [[nodiscard]] CLVRange selectRangeWithLimit(Index limit) const;
    // Called after every change of the selection.
    void setSelectionObserver(std::function<void()> observer) { selectionObserver_ = std::move(observer); }
    // Tells the observer as a selection change does, for changes of the selected text's
    // attributes that the text palettes show.
    void selectionDidChange()
    {
        if (selectionObserver_)
            selectionObserver_();
    }
    void selectAll();

    // --- typing attributes ----------------------------------------------------------------------
    [[nodiscard]] const std::shared_ptr<const TextRunAttributes> &typingAttributes() const { return typingAttributes_; }
    void setTypingAttributes(std::shared_ptr<const TextRunAttributes> attributes);
    // Undoably, as "Change Typing Font".
    void swapWithUndoTypingAttributes(std::shared_ptr<const TextRunAttributes> newAttributes,
                                      std::shared_ptr<const TextRunAttributes> oldAttributes);
    [[nodiscard]] const std::optional<ParagraphStyle> &defaultParagraphStyle() const { return defaultParagraphStyle_; }
    void setDefaultParagraphStyle(std::optional<ParagraphStyle> style) { defaultParagraphStyle_ = std::move(style); }

    // --- editing commands -----------------------------------------------------------------------
    // Typed or committed text: a line feed typed with Shift is a line break; palettes hold
    // their updates off until typing stops.
    void insertText(const QString &text, bool shiftHeld = false);
    // The insertion core: the selection is replaced by the text (plain text takes the typing
    // attributes), after the area's hooks, as one undoable change of the area's contents.
    void ourInsertText(const AttributedText &text);
    void ourInsertString(const QString &text);
    void insertNewline();
    void insertLineBreak();
    void insertTab();
    // The deletions and the paragraph separator share one procedure: the area's tab and overline
    // records follow the change, the change is one undo step "Delete Text" that puts the
    // selection back, and a new line that makes the text taller than it stood grows the area's
    // box by the difference as part of the same step.
    void deleteBackward();
    void deleteForward();
    // To the end of the line the caret is on; at a line's end, its separator.
    void deleteToEndOfLine();
    // Back to the start of the word before the caret, with the spaces between.
    void deleteWordBackward();
    // Return: a new paragraph at the selection.
    void insertParagraphSeparator();
    // The text changed by the editor's own commands (deletions): the area takes it as one step
    // named "Change Text".
    void didChangeText(const AttributedText &oldText);
    // Undoably replaces the area's contents and the editor's text, then selects the range.
    // Nothing without a delegate.
    void swapWithUndoTextNewContents(const AttributedText &newContents, const AttributedText &oldContents,
                                     CLVRange selection);
    [[nodiscard]] bool holdOffUpdatesWhileTyping() const { return typingTimer_.isActive(); }
    // Registers, on the document's undo manager, the selection to bring back when the change just
    // made is undone (`oldRange`) and redone (`newRange`). Each undo or redo puts the selection
    // back a short while later, once the undo manager has restored the text: a newer restore
    // replaces a pending one. Nothing when the area being edited has changed meanwhile.
    void undoSetSelectedRange(CLVRange oldRange, CLVRange newRange);
    [[nodiscard]] bool sneakBackPending() const { return sneakBackTimer_.isActive(); }
    void setSneakBackInterval(int milliseconds) { sneakBackTimer_.setInterval(milliseconds); }
    void setTypingHoldOffInterval(int milliseconds) { typingTimer_.setInterval(milliseconds); }

    // --- attribute commands (CLVEditTextViewCommands.cpp) ------------------------------------------
    // Each changes the selected runs as one undo step named after it, or with no selection only
    // the typing attributes ("Change Typing Font").
    // Script level 1 (superscript) or -1 (subscript); text that was not yet scripted shrinks by
    // 2 points once.
    void scriptWithInt(int level);
    void superscript() { scriptWithInt(1); }
    void subscript() { scriptWithInt(-1); }
    // Back to the baseline: the script and the baseline offset go; scripted text grows 2 points.
    void unscript();
    // One point up (positive) or down (negative); an offset stepped back to about 0 goes.
    void stepBaseline(int step);
    // Upper case, lower case or capitals over the selection, or the word at the caret, as one undo
    // step named after the menu item; the changed text stays selected. Nothing without a word.
    void changeCase(TextCaseChange change);
    // On with a colour: that background; on without: white where a run has none; off: none. The
    // step takes the name given.
    void changeBackground(bool on, const std::optional<Color> &color,
                          const char *actionName = "Change Text Background Color");
    // Whether the selection's first character, or the text typed next at an insertion point,
    // has a background that shows (a transparent one does not).
    [[nodiscard]] bool selectionHighlighted() const;
    // The attributes of the selection's first character, or of the text typed next at an
    // insertion point.
    [[nodiscard]] std::shared_ptr<const TextRunAttributes> selectionAttributes() const;
    // The ligatures of the selection (or of the text typed next): 0 none, 1 the font's usual
    // ones, 2 all; one undo step named after the menu item.
    void changeLigature(std::int64_t ligature, const char *actionName);
    // The family of the selected text (recoding for symbol families), or of the typing font.
    void changeInputFontFamily(const QString &family);
    // The font panel's font on the selection as "Change Selected Text Font": characters it
    // cannot show keep their font, with a warning, unless the font is a symbol family, which
    // recodes them; with no selection the typing font changes. The panel is told either way.
    void changeFont(const QFont &font);
    // The colour panel's colour as the selected text's colour ("Change Text"), or the typing
    // colour with no selection.
    void changeColor(const Color &color);
    // The kerning commands: the area changes the selected text (or the typing attributes) and
    // registers the undo step.
    void tightenKerning();
    void loosenKerning();
    void useStandardKerning();
    void turnOffKerning();

    // --- caret movement ----------------------------------------------------------------------------
    // With `extend` the selection grows or shrinks from its anchor.
    void moveLeft(bool extend);
    void moveRight(bool extend);
    void moveUp(bool extend);
    void moveDown(bool extend);
    void moveToBeginningOfLine(bool extend);
    void moveToEndOfLine(bool extend);
    void moveToBeginningOfParagraph(bool extend);
    void moveToEndOfParagraph(bool extend);
    // The two characters around the caret change places (the last two at a line's end); no undo
    // step of its own beyond the text change.
    void transpose();
    // A key as the canvas's event adapter gives it (function-key characters, 127 backspace,
    // 0xF728 forward delete, 13 return) with the designed modifier flags; whether it was taken.
    bool keyDown(const QString &characters, std::uint64_t modifierFlags);

    // --- mouse (document points) ---------------------------------------------------------------------
    // The character boundary nearest the point.
    [[nodiscard]] Index characterIndexForPoint(Point point);
    // A press places the caret (with `extend` the selection reaches it); a double click selects
    // the word.
    void mouseDown(Point point, bool extend, int clickCount);
    void mouseDragged(Point point);

    // --- input methods --------------------------------------------------------------------------
    [[nodiscard]] bool hasMarkedText() const { return markedRange_.length > 0; }
    [[nodiscard]] CLVRange markedRange() const { return markedRange_; }
    // The composition shows in the text at the selection, underlined; it is not part of the
    // area's text until committed.
    void setMarkedText(const QString &text);
    void unmarkText();
    void inputMethodEvent(const QInputMethodEvent &event);
    // The caret rectangle in document points, the surrounding text, the cursor and anchor.
    [[nodiscard]] QVariant inputMethodQuery(int query);

    // --- geometry of the caret and selection ------------------------------------------------------
    [[nodiscard]] Rect caretRect();
    [[nodiscard]] std::vector<Rect> selectionRects();

    // --- caret blink ------------------------------------------------------------------------------
    // Whether the caret shows now. It shows after every change of the text or the selection, then
    // goes off and on every blink interval while a session runs; an interval of 0 or less keeps it
    // on. The interval starts as half the platform's cursor flash time.
    [[nodiscard]] bool caretBlinkOn() const { return caretBlinkOn_; }
    [[nodiscard]] bool caretBlinking() const { return caretTimer_.isActive(); }
    [[nodiscard]] int caretBlinkInterval() const { return caretBlinkInterval_; }
    void setCaretBlinkInterval(int milliseconds);

    // --- clipboard and menu -------------------------------------------------------------------------
    // The selection as plain text and rich data, with the tab and paragraph settings of the area
    // there; none when there is nothing to write.
    [[nodiscard]] std::unique_ptr<QMimeData> copyMimeData() const;
    void copy();
    void cut();
    void paste();
    // Rich text on the clipboard is pasted with its attributes; rich text in a font that cannot
    // show its characters goes in through the insertion core as typed text would.
    void pasteMimeData(const QMimeData &data);
    // The desktop's text services: the editor offers its selection as plain text and as styled
    // text (the HTML it copies) and takes a service's result in place of the selection.
    [[nodiscard]] bool validRequestorForSendType(const QString &sendType, const QString &returnType) const;
    // The selection written as the first of the types asked for that the editor writes; false
    // for an empty selection or no such type.
    [[nodiscard]] bool writeSelectionToPasteboard(QMimeData &data, const QStringList &types) const;
    // The selection replaced by the styled or else the plain text of the data (NULs removed), as
    // one undo step "Delete Text"; false when the data holds neither.
    bool readSelectionFromPasteboard(const QMimeData &data);
    // Cut, Copy, Paste, a separator and Select All.
    [[nodiscard]] std::vector<EditTextMenuItem> defaultMenu();

    // --- drawing ----------------------------------------------------------------------------------
    // The selection, the text, the marked text's underline, the area's spelling marks, tab
    // leaders and overlines, and the caret when `caretOn`; into the current context, in
    // document coordinates of the unturned box. The caret shows only while it blinks on.
    void drawWithRect(const Rect &rect, bool caretOn);
    [[nodiscard]] bool holdOffWhileDrawing() const { return holdOffWhileDrawing_; }
    void setHoldOffWhileDrawing(bool flag) { holdOffWhileDrawing_ = flag; }
    [[nodiscard]] const std::optional<GraphicsColor> &backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<GraphicsColor> color) { backgroundColor_ = color; }
    [[nodiscard]] const std::optional<GraphicsColor> &restoreBackgroundColor() const { return restoreBackgroundColor_; }
    void setRestoreBackgroundColor(std::optional<GraphicsColor> color) { restoreBackgroundColor_ = color; }
    [[nodiscard]] const GraphicsColor &borderColor() const { return borderColor_; }
    void setBorderColor(const GraphicsColor &color) { borderColor_ = color; }
    // The overflow check after a change: while the text does not fit the area's box the
    // background is tinted (towards red when the area may not move), and put back once it fits.
    void checkViewHeight();

    // --- settings the session reads and records ---------------------------------------------------
    [[nodiscard]] bool continuousSpellCheckingEnabled() const { return continuousSpelling_; }
    void setContinuousSpellCheckingEnabled(bool flag) { continuousSpelling_ = flag; }
    // Correct Spelling Automatically: a misspelled word is replaced by the checker's first guess
    // as the user ends it (SpellingAutoCorrection.h), in the same step as the key that ended it.
    [[nodiscard]] bool automaticSpellingCorrectionEnabled() const { return autoCorrection_; }
    void setAutomaticSpellingCorrectionEnabled(bool flag) { autoCorrection_ = flag; }
    [[nodiscard]] bool grammarCheckingEnabled() const { return grammarChecking_; }
    void setGrammarCheckingEnabled(bool flag) { grammarChecking_ = flag; }
    // Asked to repaint after every change; the canvas installs its redraw of the editor.
    void setNeedsDisplayHandler(std::function<void()> handler) { needsDisplay_ = std::move(handler); }
    void setNeedsDisplay();

private:
    [[nodiscard]] UndoManager *undoManager() const;
    // What inserted text takes: the typing attributes, else those of the character before the
    // selection.
    [[nodiscard]] std::shared_ptr<const TextRunAttributes> insertionAttributes() const;
    [[nodiscard]] AttributedText plainAttributedText(const QString &text) const;
    void replaceSelectionWith(const AttributedText &inserted, CLVRange replaced);
    void deleteRange(CLVRange range);
    // The shared frame of the deletions and the paragraph separator around the change itself.
    void runDeletionCommand(const std::function<void()> &change);
    // The height the editor covers: its frame, or the text where it runs past the frame.
    [[nodiscard]] double coveredHeight();
    void moveCaretTo(Index index, bool extend);
    void changeSelection(CLVRange range, Index anchor);
    void takeTypingAttributesFromSelection();
    [[nodiscard]] CLVRange lineRangeAt(Index index);
    [[nodiscard]] Index lineStartOf(Index index);
    [[nodiscard]] Index lineEndOf(Index index);
    [[nodiscard]] Index verticalNeighbour(Index index, int direction);
    void updateContainerSize();
    void restartCaretBlink();
    void caretBlinkTick();
    void sneakBackSelection();
    // Rebuilds the selected runs with changed attributes (the steps of the attribute commands);
    // false when the selection holds no run.
    bool changeSelectedRuns(const std::function<void(TextRunAttributes &)> &change,
                            const std::function<void(TextStorage &, CLVRange)> &afterwards, const char *actionName);
    void changeTypingAttributes(const std::function<void(TextRunAttributes &)> &change);

    std::unique_ptr<TextLayoutManager> layoutManager_;
    std::shared_ptr<TextContainer> container_;
    std::unique_ptr<TextStorage> storage_;
    std::weak_ptr<CLVTextArea> delegate_;
    Rect frame_;
    bool horizontallyResizable_ = false;
    Size minSize_;
    Size maxSize_;
    CLVRange selection_;
    Index anchor_ = 0;
    CLVRange markedRange_;
    std::shared_ptr<const TextRunAttributes> typingAttributes_;
    std::optional<ParagraphStyle> defaultParagraphStyle_;
    std::function<void()> selectionObserver_;
    std::function<void()> needsDisplay_;
    QTimer typingTimer_;
    QTimer caretTimer_;
    int caretBlinkInterval_ = 0;
    bool caretBlinkOn_ = true;
    QTimer sneakBackTimer_;
    CLVRange sneakBackRange_;
    bool holdOffWhileDrawing_ = false;
    bool continuousSpelling_ = false;
    bool grammarChecking_ = false;
    bool autoCorrection_ = false;
    std::optional<GraphicsColor> backgroundColor_;
    std::optional<GraphicsColor> restoreBackgroundColor_;
    GraphicsColor borderColor_{0.45, 0.6, 0.9, 1};
    // Lives as long as the editor: undo records made by it check that it is still there.
    std::shared_ptr<int> aliveToken_ = std::make_shared<int>(0);
    bool typedWithinHoldOff_ = false;
    // Counts the changes of the text, so that a command that changed nothing records nothing.
    std::uint64_t textChanges_ = 0;
};

// The typing rules of the insertion core. An accent left by a dead key, or a letter typed before
// its accented form (some input methods send the base letter first), is replaced by the accented
// letter typed right after it; only for one character typed at an empty selection after a
// character.
[[nodiscard]] bool accentReplacesPreviousCharacter(const QString &text, CLVRange selection, QChar typed);
// A space typed at the end of the text right after a space that follows a word, or the ". " an
// input method sends for it there, ends the sentence.
[[nodiscard]] bool fullStopAfterWord(const QString &text, CLVRange selection, const QString &typed);

} // namespace velloran
