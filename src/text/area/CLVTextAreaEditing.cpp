// A text area's side of in-place editing: starting a session in the view's field editor, the
// box following the text while it is typed, the context menu, the normal and the silent end,
// and the spelling marks made after a session.
#include "model/hosts/DocumentServices.h"
#include "text/area/CLVTextArea.h"

#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/NotificationCenter.h"
#include "text/area/TextEditingHost.h"
#include "text/kinds/CenterTextLayout.h"
#include "text/editing/CLVEditTextView.h"
#include "text/editing/HighlightDrawing.h"
#include "text/editing/TextSpellChecker.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextStorage.h"

#include <algorithm>

namespace velloran {

namespace {

// Hands the field editor back at the end of a session: the view keeps its spelling switches, the
// editor forgets this area and its text, and the view edits nothing. Answers the height the
// edited text used.
double releaseFieldEditor(TextEditingHost &host, CLVEditTextView &editor)
{
    host.recordSpellingSwitches(editor.continuousSpellCheckingEnabled(), editor.grammarCheckingEnabled());
    const double editorHeight = editor.usedHeight();
    editor.setSelectionObserver({});
    editor.setDelegate(nullptr);
    editor.setSelectedRange({0, 0});
    editor.setEditTextStorage(nullptr);
    editor.setRestoreBackgroundColor(std::nullopt);
    host.setTextEditingGraphic(nullptr);
    return editorHeight;
}

// Text drawn smaller than this by its combined transforms is edited at full size.
constexpr double kEditReducedScale = 0.95;
// The editor grows across only while the box is no wider than its minimum by more than this.
constexpr double kEditGrowAcrossSlack = 1;
constexpr double kEditUnconstrainedWidth = 1000000;

void postTextViewSelectionDidChange(GraphicViewHost *view)
{
    NotificationCenter::defaultCenter().postNotificationName(
        QString::fromLatin1(kGraphicViewSelectionDidChangeNotification), view);
}

} // namespace

CLVEditTextView *CLVTextArea::activeFieldEditor() const
{
    TextEditingHost *host = textEditingHost(graphicView());
    CLVEditTextView *editor = host ? host->fieldEditor() : nullptr;
    return editor && editor->delegate() == this ? editor : nullptr;
}

void CLVTextArea::startEditingWithEvent(const QMouseEvent *, GraphicViewHost *view)
{
    // A Qt event carries no canvas point; callers that know the click use startEditingAtPoint.
    startEditingAtPoint(std::nullopt, view);
}

void CLVTextArea::startEditingAtPoint(std::optional<Point> click, GraphicViewHost *view)
{
    TextEditingHost *host = textEditingHost(view);
    if (!host)
        return;
    if (isCenterText())
        centerTextForEditing(*this);
    CLVEditTextView *current = host->fieldEditor();
    const CLVGraphic *editing = host->textEditingGraphic();
    // The canvas may name the area its editing graphic just before asking it to start.
    if ((editing && editing != this) || (current && current->delegate()))
        return;
    CLVEditTextView *editor = host->editTextViewForTextArea(*this);
    if (!editor)
        return;

    const Size most = maxSize();
    const Size least = minSize();
    const Rect hidden = hiddenBounds();
    host->pauseTextTapeTool();

    editor->setEditTextStorage(std::make_unique<TextStorage>(contents_));
    editor->setDefaultParagraphStyle(baseTextAttributes() ? baseTextAttributes()->paragraphStyle : std::nullopt);
    // This area is the editor's delegate: its own pointer, typed as what it is.
    editor->setDelegate(std::static_pointer_cast<CLVTextArea>(shared_from_this()));
    editor->setContinuousSpellCheckingEnabled(host->checkSpellingAsYouType());
    editor->setAutomaticSpellingCorrectionEnabled(host->correctSpellingAutomatically());
    editor->setGrammarCheckingEnabled(host->checkGrammar());
    view->setNeedsDisplayInRect(drawingBounds());
    if (!host->checkSpellingAsYouType())
        clearAllHighlights();

    editor->textContainer().setWidthTracksTextView(false);
    editor->textContainer().setLineFragmentPadding(lineFragmentPadding_);
    // Reduced text is edited at full size; its transforms come back at the end.
    if (combinedTransforms_ && combinedTransforms_->m11 < kEditReducedScale) {
        holdWhileEditingTransforms_ = combinedTransforms_;
        combinedTransforms_.reset();
    }
    editor->setHorizontallyResizable(hidden.size.width <= least.width + kEditGrowAcrossSlack);
    editor->setMinSize(least);
    editor->setMaxSize(most);
    editor->textContainer().setHeightTracksTextView(false);
    editor->setFrame(layoutBounds());

    host->setTextEditingGraphic(shared_from_this());
    editor->selectAll();
    didChange();
    initiateFontWithTextView(*editor);

    std::weak_ptr<CLVGraphic> weak = weak_from_this();
    editor->setSelectionObserver([weak] {
        if (const auto graphic = weak.lock())
            static_cast<CLVTextArea &>(*graphic).editingTextViewSelectionChanged();
    });
    if (click)
        editor->mouseDown(*click, false, 1);
    setRangeInspected(false);
    postTextViewSelectionDidChange(view);
}

void CLVTextArea::initiateFontWithTextView(CLVEditTextView &editor)
{
    std::shared_ptr<const TextRunAttributes> attributes;
    if (!contents_.runs.empty())
        attributes = contents_.runs.front().attributes;
    if (!attributes)
        attributes = emptyTextAttributes_;
    if (!attributes) {
        auto made = std::make_shared<TextRunAttributes>(*defaultTextAttributesForDocument(graphicDocument()));
        const CLVTabs tabs = CLVTabs::make();
        ParagraphStyle style = made->paragraphStyle.value_or(ParagraphStyle{});
        tabs.loadToParagraphStyle(style);
        made->paragraphStyle = style;
        attributes = made;
        tabs_ = std::vector<CLVTabs>{tabs};
    }
    editor.setTypingAttributes(std::move(attributes));
    setRangeInspected(false);
}

void CLVTextArea::textDidChange(CLVEditTextView &editor)
{
    TextEditingHost *host = textEditingHost(graphicView());
    if (!host || host->textEditingGraphic() != this || host->fieldEditor() != &editor)
        return;
    if (const std::shared_ptr<CLVGraphic> shape = containingGraphic(); shape && isCenterText()) {
        // Centred in its shape, the box grows and shrinks about the shape's middle as lines come
        // and go, and the editor moves with it.
        GraphicViewHost *view = graphicView();
        if (view)
            view->setNeedsDisplayInRect(drawingBounds());
        (void)centerTextBoundsForEditedText(*this, editor.attributedText(), shape->hiddenBounds());
        editor.setFrame(layoutBounds());
        if (view)
            view->setNeedsDisplayInRect(drawingBounds());
        setRangeInspected(false);
        clearEffects();
        return;
    }
    const Rect hidden = hiddenBounds();
    const bool across = editor.horizontallyResizable();
    const Size needed = requiredSize(across ? kEditUnconstrainedWidth : hidden.size.width);
    if (needed.width > hidden.size.width || needed.height > hidden.size.height) {
        Rect grown = hidden;
        if (across && needed.width > hidden.size.width)
            grown.size.width = std::min(needed.width, std::max(editor.maxSize().width, hidden.size.width));
        if (needed.height > hidden.size.height)
            grown.size.height = std::min(needed.height, std::max(editor.maxSize().height, hidden.size.height));
        if (grown != hidden) {
            setBoundsTextArea(grown);
            editor.setFrame(layoutBounds());
        }
    }
    setRangeInspected(false);
    clearEffects();
}

std::vector<EditTextMenuItem> CLVTextArea::textViewMenu(std::vector<EditTextMenuItem> editorMenu)
{
    TextEditingHost *host = textEditingHost(graphicView());
    if (!host || !host->textEditingGraphic())
        return editorMenu;
    std::vector<EditTextMenuItem> merged = host->editTextContextMenuItems(*this);
    merged.push_back(EditTextMenuItem::makeSeparator());
    merged.insert(merged.end(), std::make_move_iterator(editorMenu.begin()), std::make_move_iterator(editorMenu.end()));
    return merged;
}

void CLVTextArea::editingTextViewSelectionChanged()
{
    setRangeInspected(false);
    CLVEditTextView *editor = activeFieldEditor();
    if (!editor)
        return;
    inspectingCharIndex_ = editor->selectRangeWithLimit(contents_.text.size()).location;
    GraphicViewHost *view = graphicView();
    if (view && tabsOnScreen())
        view->setNeedsDisplayInRect(tabMarkersRect());
    if (view)
        view->prepareMenus();
    if (TextEditingHost *host = textEditingHost(view); host && host->typographyPaletteVisible())
        host->selectionChangedTextView(*editor);
}

void CLVTextArea::endEditingInView(GraphicViewHost *view)
{
    TextEditingHost *host = textEditingHost(view);
    CLVEditTextView *editor = host ? host->fieldEditor() : nullptr;
    if (!editor || editor->delegate() != this)
        return;
    const Rect hidden = hiddenBounds();
    editor->unmarkText();
    const AttributedText text = editor->attributedText();
    setCLVContentsWithAttributedString(text);
    if (text.text.isEmpty())
        setEmptyTextAttributes(editor->typingAttributes());
    view->setNeedsDisplayInRect(drawingBounds());
    if (holdWhileEditingTransforms_) {
        combinedTransforms_ = holdWhileEditingTransforms_;
        holdWhileEditingTransforms_.reset();
    }
    const double editorHeight = releaseFieldEditor(*host, *editor);
    setRangeInspected(false);
    if (host->typographyPaletteVisible())
        host->updateTypographyPaletteWithSelectedGraphics();

    // Text that flows on into a linked area leaves the box as it is.
    if (editorHeight > hidden.size.height && !moveLock() && !reflowApplies()) {
        const Rect box = hiddenBounds();
        setHiddenBounds({box.origin, {box.size.width, editorHeight}});
        invalidateBounds();
    }
    view->setNeedsDisplayInRect(drawingBounds());
    didChange();
    setNeedsReflow(true);
    reflowText();
    if (sizeToFitUponEditComplete()) {
        setTextAreaSize();
        setSizeToFitUponEditComplete(false);
    }
    host->resumeTextTapeTool();
    postTextViewSelectionDidChange(view);
    if (host->checkSpellingAsYouType())
        markSpellingAndGrammar();
}

void CLVTextArea::killEditingInView(GraphicViewHost *view)
{
    TextEditingHost *host = textEditingHost(view);
    CLVEditTextView *editor = host ? host->fieldEditor() : nullptr;
    if (!editor || editor->delegate() != this)
        return;
    const Rect hidden = hiddenBounds();
    editor->unmarkText();
    setCLVContents(editor->attributedText());
    if (holdWhileEditingTransforms_) {
        combinedTransforms_ = holdWhileEditingTransforms_;
        holdWhileEditingTransforms_.reset();
    }
    const double editorHeight = releaseFieldEditor(*host, *editor);
    setRangeInspected(false);
    if (editorHeight > hidden.size.height) {
        const Rect box = hiddenBounds();
        setHiddenBounds({box.origin, {box.size.width, editorHeight}});
    }
}

void CLVTextArea::markSpellingAndGrammar()
{
    if (!highlightRanges_)
        highlightRanges_.emplace();
    highlightRanges_->removeAllRanges();
    TextEditingHost *host = textEditingHost(graphicView());
    TextSpellChecker *checker = host ? host->textSpellChecker() : nullptr;
    const QString &text = contents_.text;
    if (!checker || text.isEmpty())
        return;
    Index position = 0;
    // Every word found lies further on, so the walk ends within the text's length.
    for (Index guard = 0; position < text.size() && guard <= text.size(); ++guard) {
        const CLVRange word = checker->checkSpellingOfString(text, position);
        if (word.location == kNotFound || word.length <= 0 || word.location < position || word.end() > text.size())
            break;
        addHighlightRange(makeSpellingHighlightFromRange(word, documentServices().theme));
        position = word.end();
    }
}

} // namespace velloran
