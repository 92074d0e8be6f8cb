// The annotation palette's actions and the ways it applies an edited annotation.
#include "ui/palettes/annotate/CLVAnnotatePanel.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/roles/PathRole.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "model/path/AnnotationTextCommands.h"
#include "model/path/CLVBezier.h"
#include "platform/UndoManager.h"
#include "ui/palettes/shadow/CLVShadowPanel.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace velloran {

namespace {

// Typed text holds no control characters (a Return or Tab is refused).
bool isItACleanAttributedString(const QString &text)
{
    // An empty text passes this test, so deleting everything is accepted and takeTypedText can
    // then hide the annotation.
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The text with the characters that differ from `typed` replaced: the unchanged start and end
// keep their attributes, the new characters take those of the character before them (the
// fallback's at the start of an empty text).
AttributedText retypedText(const AttributedText &old, const QString &typed,
                           const std::shared_ptr<const TextRunAttributes> &fallback)
{
    // The edit is found by comparison, as one changed stretch between a common start and a common
    // end. From "abcd" to "abXYd" head is 2 and tail is 1, so removed is 1 ("c") and inserted is 2
    // ("XY").
    const QString &before = old.text;
    qsizetype head = 0;
    while (head < before.size() && head < typed.size() && before[head] == typed[head])
        ++head;
    qsizetype tail = 0;
    // The tail may only use what the head has left, or repeated letters would be counted twice.
    // From "aa" to "aaa" the head is 2 and the tail stays 0, which gives removed 0 and inserted 1,
    // not a negative count.
    while (tail < before.size() - head && tail < typed.size() - head &&
           before[before.size() - 1 - tail] == typed[typed.size() - 1 - tail])
        ++tail;
    const Index removed = before.size() - head - tail;
    const Index inserted = typed.size() - head - tail;
    std::shared_ptr<const TextRunAttributes> typing;
    for (const TextRun &run : old.runs) {
        // For an edit at the very start there is no character before it, so the run of the old
        // first character is used.
        const Index at = head > 0 ? head - 1 : 0;
        if (at >= run.location && at < run.location + run.length)
            typing = run.attributes;
    }
    // With an empty old text there is no run to cover the position, and the fallback supplies the
    // attributes.
    if (!typing)
        typing = fallback;
    AttributedText answer;
    answer.text = typed;
    const auto append = [&answer](Index location, Index length, const std::shared_ptr<const TextRunAttributes> &attributes) {
        // The loops below pass every run without testing where it lies; a run wholly outside the
        // kept part comes out with zero or negative length and is dropped here. Adjoining pieces
        // that share the same attributes object are merged, so repeated typing does not split the
        // text into ever more runs.
        if (length <= 0)
            return;
        if (!answer.runs.empty() && answer.runs.back().attributes == attributes &&
            answer.runs.back().location + answer.runs.back().length == location) {
            answer.runs.back().length += length;
            return;
        }
        answer.runs.push_back({location, length, attributes});
    };
    // The runs must be appended in text order: kept start, new characters, kept end. The merging
    // looks only at the last run.
    for (const TextRun &run : old.runs) {
        const Index from = run.location, to = run.location + run.length;
        append(from, std::min<Index>(to, head) - from, run.attributes);
    }
    append(head, inserted, typing);
    for (const TextRun &run : old.runs) {
        // Kept end characters move by inserted minus removed. In the "abcd" to "abXYd" case the
        // "d" was at 3 and lands at 3 - 1 + 2 = 4.
        const Index from = std::max<Index>(run.location, head + removed), to = run.location + run.length;
        append(from - removed + inserted, to - from, run.attributes);
    }
    return answer;
}

} // namespace

// Annotations of different classes do not replace each other: the null answer makes
// applyAnnotateToBezier leave the path as it was.
std::unique_ptr<CLVAnnotation> CLVAnnotatePanel::annotationForPath(const CLVAnnotation &applied,
                                                                   const CLVAnnotation &old) const
{
    if (applied.archiveClassName() != old.archiveClassName())
        return nullptr;
    return applied.copyAnnotation();
}

void CLVAnnotatePanel::applyAnnotateToBezier(const CLVAnnotation &annotation, AnnotateChangeLevel level, CLVBezier &path)
{
    // A path without an annotation borrows the shown one as its old state. That copy is then what
    // annotationForPath compares against and what undo installs.
    const CLVAnnotation *held = path.annotation();
    const CLVAnnotation *shown = held ? held : panelTarget();
    if (!shown)
        return;
    // The copy is taken before anything is installed and is shared with the undo step, which needs
    // it long after the path has dropped the original. The returns above and below come before the
    // registration, so a path that is passed over leaves no undo step.
    std::shared_ptr<CLVAnnotation> old(shown->copyAnnotation());
    std::unique_ptr<CLVAnnotation> made = annotationForPath(annotation, *old);
    if (!made)
        return;
    // The step belongs to the path's drawing, whichever drawing the palette inspects when it is
    // undone.
    CLVDocument *document = path.graphicDocument();
    // Undoing calls this same method with the old annotation, which registers the opposite step
    // and so provides redo. The path is held weakly, so the undo stack does not keep a deleted
    // path alive.
    if (UndoManager *undo = document ? &document->undoManager() : undoManager()) {
        const std::weak_ptr<CLVGraphic> weak = path.weak_from_this();
        undo->registerUndo(&path, [this, old, level, weak] {
            if (auto *again = pathGraphicOf(weak.lock().get()))
                applyAnnotateToBezier(*old, level, *again);
        });
    }
    // The area is invalidated while the path still carries its old annotation; the rectangle of
    // the new one is added at the end. Without the first call the old text could stay on the
    // canvas.
    GraphicViewHost *view = path.graphicView();
    if (view)
        view->invalidateGraphic(path);
    path.willChange();
    path.setAnnotation(std::move(made));
    path.invalidateBounds();
    // The parameter `made` has been moved from, so the installed object is fetched again from the
    // path. It has to be prepared there, on the path and with its layer's colour modification,
    // before didChange announces it.
    CLVAnnotation &installed = *path.annotation();
    const CLVLayer *layer = path.graphicLayer();
    const CLVColorModification *colorModification = layer ? layer->layerColorMod().get() : nullptr;
    switch (level) {
    case AnnotateChangeLevel::Rebuild:
        installed.rebuildAnnotationForPath(path, colorModification);
        break;
    case AnnotateChangeLevel::Draw:
        installed.drawAnnotationForPath(path, colorModification, 1);
        break;
    default:
        installed.buildAnnotationForPath(path, colorModification);
        break;
    }
    path.didChange();
    if (view)
        view->setNeedsDisplayInRect(installed.enclosingRect());
}

bool CLVAnnotatePanel::applyAnnotateToPathOf(const CLVAnnotation &annotation, CLVBezier &path, CLVDocument &document)
{
    if (!path.acceptsAnnotation())
        return false;
    // The palette looks at the target drawing only for this call, because applyAnnotateToBezier
    // may ask panelTarget and undoManager, which depend on the palette. The previous document is
    // held by a shared pointer until it is put back.
    const std::shared_ptr<CLVDocument> previous = inspectingDocument();
    setInspectingDocument(document.shared_from_this());
    applyAnnotateToBezier(*annotation.copyAnnotation(), AnnotateChangeLevel::Build, path);
    path.setBezPathForDrawingValid(false);
    setInspectingDocument(previous);
    CLVShadowPanel::sharedPanelController().requestSync();
    requestSync();
    return true;
}

// There are three outcomes: each path among the processed graphics gets its own copy; with no
// graphics at all the default annotation changes; with graphics but no path among them nothing is
// changed and the palette just synchronises, which puts the controls back.
void CLVAnnotatePanel::applyAnnotate(const CLVAnnotation &annotation, AnnotateChangeLevel level)
{
    const GraphicList graphics = graphicsForProcessing();
    bool any = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (auto *path = pathGraphicOf(graphic.get())) {
            applyAnnotateToBezier(annotation, level, *path);
            path->setBezPathForDrawingValid(false);
            any = true;
        }
    }
    if (any) {
        CLVShadowPanel::sharedPanelController().requestSync();
    } else if (graphics.empty()) {
        loadAppliedDefault(annotation);
    }
    requestSync();
}

void CLVAnnotatePanel::applyAnnotateParameter(const CLVAnnotation &edited, const std::function<void(CLVAnnotation &)> &change,
                                              AnnotateChangeLevel level, bool showSetting)
{
    // With no graphic the call still goes to applyAnnotate, which is how a setting changed without
    // a selection reaches the default annotation.
    const GraphicList graphics = graphicsForProcessing();
    if (graphics.size() < 2) {
        applyAnnotate(edited, level);
        return;
    }
    {
        // The hold-off lasts for the inner block only, so that the palette does not synchronise
        // after every path. It must have ended before the requests at the bottom are made.
        FullHoldOff holdOff(*this);
        const auto applyTo = [&](const std::shared_ptr<CLVGraphic> &graphic) {
            auto *path = pathGraphicOf(graphic.get());
            const CLVAnnotation *own = path ? path->annotation() : nullptr;
            // A path without an annotation is skipped here, not given one, unlike in
            // applyAnnotate.
            if (!own || !(showSetting ? own->hasTextTarget() : own->annotationInUse()))
                return;
            // The change runs on a copy of the path's own annotation. If the position is set to
            // 50, a path with angle 30 and another with angle 90 both get position 50 and keep
            // their angles.
            const std::unique_ptr<CLVAnnotation> changed = own->copyAnnotation();
            change(*changed);
            applyAnnotateToBezier(*changed, level, *path);
        };
        // A group passes the change to the annotated graphics inside it.
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            CLVGraphic::GraphicList members;
            graphic->expandedAllGraphics(members);
            for (const std::shared_ptr<CLVGraphic> &member : members)
                applyTo(member);
        }
    }
    CLVShadowPanel::sharedPanelController().requestSync();
    requestSync();
}

// The controls' actions all come through here. While synchronisation is held off nothing is
// applied, so values that the palette itself puts into its controls are not taken for edits by the
// user.
void CLVAnnotatePanel::changeAnnotation(const char *undoName, const std::function<void(CLVAnnotation &)> &change,
                                        bool showSetting, bool flush)
{
    CLVAnnotation *target = panelTarget();
    if (!target || holdoffSync())
        return;
    // The shown annotation is never edited in place: applyAnnotateToBezier copies it as the old
    // state, and that copy would already hold the new value, leaving undo nothing to restore.
    const std::unique_ptr<CLVAnnotation> edited = target->copyAnnotation();
    change(*edited);
    applyAnnotateParameter(*edited, change, AnnotateChangeLevel::Rebuild, showSetting);
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
    if (flush)
        syncManagerFlush();
}

void CLVAnnotatePanel::annotatePositionAction(double percent)
{
    changeAnnotation("Change Annotation Position", [percent](CLVAnnotation &a) { a.setAnnotatePosition(percent); }, false, true);
}

void CLVAnnotatePanel::annotateAngleAction(double degrees)
{
    changeAnnotation("Change Annotation Angle", [degrees](CLVAnnotation &a) { a.setAnnotateAngle(degrees); }, false, true);
}

void CLVAnnotatePanel::annotateWidthAction(double value)
{
    // The minimum is applied after the conversion from the drawing's units, so it is the same in
    // every unit: a value that converts to 12 points becomes 30, one that converts to 80 stays 80.
    const double width = std::max(kAnnotateMinimumWidth, scaleFromTargetUnits(value));
    changeAnnotation("Change Annotation Width", [width](CLVAnnotation &a) { a.setAnnotateWidth(width); }, false, true);
}

void CLVAnnotatePanel::annotateSlideAction(double value)
{
    // The value is converted once, outside the lambda, because the same change may run on many
    // paths. No lower limit is set here, so a negative slide is passed on; shift and spacing work
    // the same way.
    const double slide = scaleFromTargetUnits(value);
    changeAnnotation("Change Annotation Slide", [slide](CLVAnnotation &a) { a.setAnnotateSlide(slide); }, false, true);
}

void CLVAnnotatePanel::annotateShiftAction(double value)
{
    const double shift = scaleFromTargetUnits(value);
    changeAnnotation("Change Annotation Shift", [shift](CLVAnnotation &a) { a.setAnnotateShift(shift); }, false, true);
}

void CLVAnnotatePanel::annotateSpacingAction(double value)
{
    const double spacing = scaleFromTargetUnits(value);
    changeAnnotation("Change Annotation Spacing", [spacing](CLVAnnotation &a) { a.setAnnotateSpacing(spacing); }, false, true);
}

void CLVAnnotatePanel::showAnnotatePopupAction(const QString &title)
{
    const std::int32_t mode = CLVAnnotation::annotationShowFromName(title, true);
    // Passing true for showSetting lets the change reach annotations that have a text target but
    // are not in use. Otherwise a hidden annotation in a multiple selection could not be shown
    // again.
    changeAnnotation("Change Show Annotation", [mode](CLVAnnotation &a) { a.setAnnotationShowMode(mode); }, true, false);
}

void CLVAnnotatePanel::annotationFormatPopupAction(const QString &title)
{
    const std::int32_t format = CLVAnnotation::annotationFormatFromString(title, true);
    changeAnnotation("Change Annotation Foramt", [format](CLVAnnotation &a) { a.setAnnotationFormat(format); }, false, false);
}

std::optional<CLVRange> CLVAnnotatePanel::selectionOf(const CLVAnnotation &annotation)
{
    // The annotation is compared by address, so a copy with equal text does not count as the one
    // being edited.
    if (!windowHasLoaded() || !isPanelVisible() || !textView_ || panelTarget() != &annotation)
        return std::nullopt;
    const QTextCursor cursor = textView_->textCursor();
    if (!cursor.hasSelection())
        return std::nullopt;
    // Selecting from position 3 to 7 gives {3, 4}: a start and a length, whichever way the user
    // dragged.
    return CLVRange{cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

void installAnnotationPaletteSelection()
{
    // The palette is looked up each time a text command asks for the selection, not at
    // installation.
    setAnnotationSelectionSource(
        [](const CLVAnnotation &annotation) { return CLVAnnotatePanel::sharedPanelController().selectionOf(annotation); });
}

void CLVAnnotatePanel::beginTypingOnLeadPath()
{
    // Shown first: the palette then inspects the drawing whose path was double-clicked.
    showWindow(false);
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    auto *path = pathGraphicOf(lead.get());
    if (path && lead->acceptsAnnotation() && !(path->annotation() && path->annotation()->hasAnnotation())) {
        // An annotation that exists but has no text is copied, so its position, angle and other
        // settings survive; only text, format and show mode are replaced.
        const std::unique_ptr<CLVAnnotation> fresh =
            path->annotation() ? path->annotation()->copyAnnotation() : CLVAnnotation::makeAnnotation();
        fresh->setAnnotateText(withDefaultAttributes(clvLocalizedString(QString::fromLatin1(kAnnotateEnterText))));
        fresh->setAnnotationFormat(kAnnotationFormatContour);
        fresh->setAnnotationShowMode(kAnnotationShowShow);
        applyAnnotateToBezier(*fresh, AnnotateChangeLevel::Build, *path);
        if (UndoManager *undo = undoManager())
            undo->setActionName(clvLocalizedString(QStringLiteral("Change Annotation Text")));
    }
    // This runs in every case, so a double click on a path that already has text changes nothing
    // and just starts the typing.
    activateTextEditing();
}

const char *CLVAnnotatePanel::takeTypedText(CLVAnnotation &edited, const AttributedText &typed)
{
    // This is read before the new text goes in, since afterwards it would describe that text. From
    // "" to "a" the annotation is shown, from "a" to "ab" the mode is left alone, so a hidden one
    // stays hidden, and from "ab" to "" it is hidden.
    const bool hadText = edited.hasAnnotation();
    if (!typed.text.isEmpty() && !hadText)
        edited.setAnnotationShowMode(kAnnotationShowShow);
    edited.setAnnotateText(typed);
    if (typed.text.isEmpty())
        edited.setAnnotationShowMode(kAnnotationShowHide);
    return "Change Annotation Text";
}

void CLVAnnotatePanel::textDidChange(const QString &typed)
{
    CLVAnnotation *target = panelTarget();
    if (!target)
        return;
    const std::unique_ptr<CLVAnnotation> edited = target->copyAnnotation();
    if (!isItACleanAttributedString(typed)) {
        beep();
        // The synchronisation puts the annotation's text back into the view.
        requestSync();
        return;
    }
    const bool visible = isPanelVisible();
    UndoManager *undo = undoManager();
    const CLVRange zero{0, 0};
    // Undo selects again what was selected when the editing began.
    if (visible && undo) {
        // One selection step is registered before the text change and one after it. Undo runs them
        // backwards: the selection collapses to the start, the old text returns, then the old
        // selection is set. Redo ends with the selection that followed the typing.
        const CLVRange old = holdRange_;
        undo->registerUndo(this, [this, old, zero] { swapSelectedAnnotationRange(old, zero); });
    }
    // A single space is styled because the code reads the first run, and an empty text need not
    // have one.
    shownText_ = retypedText(shownText_, typed, withDefaultAttributes(QStringLiteral(" ")).runs.front().attributes);
    const char *undoName = takeTypedText(*edited, shownText_);
    justTyped_ = true;
    // Typed text takes the applyAnnotate way, so with several paths selected each of them is
    // offered the whole edited annotation, not the text alone.
    applyAnnotate(*edited, AnnotateChangeLevel::Rebuild);
    if (visible && undo) {
        const CLVRange after = textViewSelection();
        undo->registerUndo(this, [this, after, zero] { swapSelectedAnnotationRange(zero, after); });
    }
    if (undo)
        undo->setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
    // The flush must come before justTyped_ is cleared, so that a synchronisation caused by this
    // typing still finds the flag set.
    syncManagerFlush();
    justTyped_ = false;
}

CLVRange CLVAnnotatePanel::textViewSelection() const
{
    if (!textView_)
        return {0, 0};
    const QTextCursor cursor = textView_->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

void CLVAnnotatePanel::callSetSelectedRange(CLVRange range)
{
    if (!textView_)
        return;
    // Qt counts the closing paragraph separator as a character, so an empty document has a count
    // of 1 and a length of 0 here. With length 5, {3, 2} fits and {3, 4} becomes {5, 0}.
    const Index length = textView_->document()->characterCount() - 1;
    if (range.location == kNotFound || range.location < 0 || range.location + range.length > length)
        range = {length, 0};
    QTextCursor cursor = textView_->textCursor();
    // The first call sets the anchor and the second moves only the cursor; without KeepAnchor the
    // selection would collapse.
    cursor.setPosition(int(range.location));
    cursor.setPosition(int(range.location + range.length), QTextCursor::KeepAnchor);
    textView_->setTextCursor(cursor);
}

void CLVAnnotatePanel::swapSelectedAnnotationRange(CLVRange range, CLVRange previous)
{
    // Called from an undo, this registers the swapped pair for redo, and the other way round, so
    // the two ranges alternate for as long as the user steps back and forth.
    if (UndoManager *undo = undoManager())
        undo->registerUndo(this, [this, range, previous] { swapSelectedAnnotationRange(previous, range); });
    // The text the undo brings back reaches the view at the next synchronisation: the selection
    // is made again after it.
    pendingSelection_ = range;
    callSetSelectedRange(range);
    requestSync();
}

} // namespace velloran
