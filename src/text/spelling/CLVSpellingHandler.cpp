/*
 * Runs a resumable spelling and grammar check over a list of graphics' texts and marks each issue
 * it finds. A command gathers the texts with collectStrings; a walk then advances by one issue per
 * call, while markAllMisspellings goes through the whole list in one call. Both share
 * graphicCheckIndex_ as the cursor: currentGraphic, currentText and the marking methods all read
 * it, and -1 means that no walk is in progress. Ranges count characters in the current text, so
 * currentGraphic has to refresh that text before a range is judged against its length. Found
 * ranges must be stored in the members before the inform methods run, because those take them from
 * there.
 */
#include "text/spelling/CLVSpellingHandler.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/roles/TextEditingRole.h"
#include "platform/UndoManager.h"
#include "text/editing/HighlightDrawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace velloran {

namespace {

// The text commands of a graphic of the walk; none once it takes them no more.
TextEditingRole *spellingText(CLVGraphic &graphic)
{
    return graphic.role<TextEditingRole>();
}

// The text the walk checks in the graphic; empty for a graphic without text.
QString spellingTextTarget(CLVGraphic &graphic)
{
    // Ranges found in this text are later marked and replaced through spellingText, so both ways
    // into the graphic have to refer to the same characters.
    const TextEditingRole *text = textTargetRole(graphic);
    return text ? text->textTarget() : QString();
}

// Extents up to this size count as zero when deciding whether a graphic has any area worth
// showing.
constexpr double kSpellingFocusMinimumExtent = 1e-6;

QString spellingLocalized(const char *text)
{
    return clvLocalizedString(QString::fromUtf8(text));
}

bool spellingGraphicInDrawing(const std::shared_ptr<CLVGraphic> &graphic, const CLVDocument *document)
{
    return graphic && document && graphic->graphicDocument() == document;
}

QString ignoredWordsStoredKey()
{
    return QString::fromLatin1(kIgnoredSpellingWordsKey);
}

} // namespace

CLVSpellingHandler::CLVSpellingHandler(CLVDocument *document, GraphicViewHost *view, SpellingHandlerHost *host,
                                       TextSpellChecker *checker, TextGrammarChecker *grammar)
    : document_(document), view_(view), host_(host), checker_(checker), grammar_(grammar),
      alive_(std::make_shared<CLVSpellingHandler *>(this))
{
    // The tag keeps this handler's ignored words apart from those of other handlers using the same
    // checker. Stored entries that are not strings are skipped, and a missing or malformed value
    // gives an empty list.
    if (checker_) {
        spellTag_ = checker_->uniqueSpellDocumentTag();
        // The words the drawing was saved with.
        if (document_) {
            const PlistValue &stored = document_->storedDocumentValue(ignoredWordsStoredKey());
            QStringList words;
            if (stored.isArray()) {
                for (const PlistValue &word : stored.toArray()) {
                    if (word.isString())
                        words.append(word.toString());
                }
            }
            checker_->setIgnoredWords(words, spellTag_);
        }
    }
}

// A callback that has already locked alive_ keeps the shared cell alive beyond this destructor, so
// the cell is nulled first and the callback sees that the handler is gone. The checker is used
// here too and must therefore outlive the handler.
CLVSpellingHandler::~CLVSpellingHandler()
{
    *alive_ = nullptr;
    if (checker_)
        checker_->closeSpellDocumentWithTag(spellTag_);
}

// The checker and the tag are kept, since the destructor still has to close the tag. Emptying the
// list and setting the index to -1 ends any walk, so later commands find no text and no document
// to work on.
void CLVSpellingHandler::cleanControllerTriad()
{
    document_ = nullptr;
    view_ = nullptr;
    host_ = nullptr;
    texts_.clear();
    graphicCheckIndex_ = -1;
}

// --- texts ----------------------------------------------------------------------------------------

std::vector<std::shared_ptr<CLVGraphic>> CLVSpellingHandler::scopeGraphics(bool wholeDocument) const
{
    // With the document forgotten both scopes are empty. The whole-document scope leaves guides
    // out, while the selection is whatever the host reports at the moment of the call.
    if (!document_)
        return {};
    if (wholeDocument)
        return document_->graphicsForSelectionCheckIncludeGuides(false);
    return host_ ? host_->selectedGraphicsForSpelling() : std::vector<std::shared_ptr<CLVGraphic>>{};
}

bool CLVSpellingHandler::anyTextInGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    return std::any_of(graphics.begin(), graphics.end(), [](const std::shared_ptr<CLVGraphic> &graphic) {
        return graphic && !spellingTextTarget(*graphic).isEmpty();
    });
}

bool CLVSpellingHandler::anyTextInSelections() const
{
    return anyTextInGraphics(scopeGraphics(false));
}

bool CLVSpellingHandler::anyTextInDocument() const
{
    return anyTextInGraphics(scopeGraphics(true));
}

// Ends the walk and zeroes the counts. recheckHanging_ is deliberately outside this reset: the
// Check Again answer gathers the texts through here and relies on the flag surviving until that
// walk ends.
void CLVSpellingHandler::clearStringsMemory()
{
    texts_.clear();
    graphicCheckIndex_ = -1;
    currentStringSpellCheckIndex_ = -1;
    currentStringGrammarCheckIndex_ = -1;
    anyFound_ = false;
    misspelledWordRange_ = {0, 0};
    grammarDetails_.clear();
    nextDetailDictIndex_ = -1;
    issuesFound_ = wordsChecked_ = wordsTotal_ = 0;
    syncSpellingAccessoryView();
}

// Starts a new list in the order of the given graphics, leaving out null entries and those without
// text. With at least one text the cursor stands at the start of the first; with none it stays at
// -1, so walkInProgress() tells a caller whether there is anything to check.
void CLVSpellingHandler::collectStrings(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    clearStringsMemory();
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic || !textTargetRole(*graphic))
            continue;
        QString text = spellingTextTarget(*graphic);
        if (text.isEmpty())
            continue;
        if (checker_)
            wordsTotal_ += checker_->countWordsInString(text);
        // The list stores the graphic as a weak pointer, so a pending walk does not keep a deleted
        // graphic alive.
        texts_.push_back({graphic, std::move(text)});
    }
    if (!texts_.empty()) {
        graphicCheckIndex_ = 0;
        currentStringSpellCheckIndex_ = 0;
        currentStringGrammarCheckIndex_ = 0;
        misspelledWordRange_ = {0, 0};
        grammarWordRange_ = {0, 0};
        stepBackGraphicCheckIndex_ = -1;
        stepBackStringCheckIndex_ = 0;
        anyFound_ = false;
    }
    syncSpellingAccessoryView();
}

// The scope comes from checkingAllInDocument_, so a command has to set that flag before calling
// this.
void CLVSpellingHandler::syncSpellingStrings()
{
    collectStrings(scopeGraphics(checkingAllInDocument_));
}

// Returns null for an index outside the list, a destroyed graphic, one that belongs to another
// document or none, and one that no longer has a text target. Its stored text is emptied in the
// last three cases, so currentText() then has length 0 and loops over it stop.
std::shared_ptr<CLVGraphic> CLVSpellingHandler::currentGraphic()
{
    if (graphicCheckIndex_ < 0 || graphicCheckIndex_ >= Index(texts_.size()))
        return nullptr;
    CheckedText &entry = texts_[std::size_t(graphicCheckIndex_)];
    std::shared_ptr<CLVGraphic> graphic = entry.graphic.lock();
    if (!spellingGraphicInDrawing(graphic, document_) || !textTargetRole(*graphic)) {
        entry.text.clear();
        return nullptr;
    }
    // The user may have typed since the last step.
    entry.text = spellingTextTarget(*graphic);
    return graphic;
}

// The reference points into texts_: a later currentGraphic() changes the text behind it, and
// collecting or clearing the list makes it invalid. The static empty string gives the out-of-range
// case something that outlives the call.
const QString &CLVSpellingHandler::currentText() const
{
    static const QString kNoText;
    if (graphicCheckIndex_ < 0 || graphicCheckIndex_ >= Index(texts_.size()))
        return kNoText;
    return texts_[std::size_t(graphicCheckIndex_)].text;
}

// --- marks ----------------------------------------------------------------------------------------

// The marks show what the check found; they are no change to the drawing, so they leave its
// change mark alone (a later save keeps them with the text).
void CLVSpellingHandler::markedGraphicChanged(CLVGraphic &graphic)
{
    if (view_)
        view_->invalidateGraphic(graphic);
}

// Marks misspelledWordRange_, which the caller must have set. The issue is counted even when the
// graphic can no longer be marked.
void CLVSpellingHandler::informTargetOfMisspelling()
{
    ++issuesFound_;
    if (std::shared_ptr<CLVGraphic> graphic = currentGraphic()) {
        if (TextEditingRole *text = spellingText(*graphic))
            text->addHighlightRange(makeSpellingHighlightFromRange(misspelledWordRange_, graphic->documentServices().theme));
        markedGraphicChanged(*graphic);
    }
}

// Detail ranges count from the start of the sentence, so the sentence's location is added: with
// grammarWordRange_ at 40, a detail {6, 3} is marked as {46, 3}. The whole sentence adds one
// issue, however many details it has.
void CLVSpellingHandler::informTargetOfGrammarIssue(const std::vector<GrammarDetail> &details)
{
    ++issuesFound_;
    if (std::shared_ptr<CLVGraphic> graphic = currentGraphic()) {
        if (TextEditingRole *text = spellingText(*graphic))
            for (const GrammarDetail &detail : details)
                text->addHighlightRange(
                    makeGrammarHighlightFromRange({detail.range.location + grammarWordRange_.location, detail.range.length}, graphic->documentServices().theme));
        markedGraphicChanged(*graphic);
    }
}

// Finds the mark by misspelledWordRange_, so it has to run before a replacement changes the text
// or that range.
void CLVSpellingHandler::clearCurrentSpellingHighlight()
{
    if (std::shared_ptr<CLVGraphic> graphic = currentGraphic()) {
        if (TextEditingRole *text = spellingText(*graphic))
            text->clearSpellSelectedRange(misspelledWordRange_);
        markedGraphicChanged(*graphic);
    }
}

// The host clears the marks of the whole drawing, not just those of the graphics now in the list.
void CLVSpellingHandler::clearAllMissspellingHighlights()
{
    if (host_)
        host_->clearAllDrawingHighlights();
}

namespace {

// The share of the window a graphic brought into view may fill, as Zoom to Selection fills it.
constexpr double kSpellingShownShare = 0.95;

// Centres the rectangle in the window at the zoom the user chose when it fits there, else zooms
// out as far as it must; never zooms in, so the word stays at the size the user reads.
void spellingShowRectInWindow(CLVDocument &document, const Rect &rect)
{
    // Without a visible area, or with a rectangle that is not finite, the view stays as it is,
    // since no usable zoom or centre could be worked out.
    const DocumentControllerHost *controller = document.graphicController();
    const std::optional<Rect> clip = controller ? controller->clipViewBounds() : std::nullopt;
    if (!clip || !std::isfinite(rect.width()) || !std::isfinite(rect.height()))
        return;
    // At 200 percent a rectangle of 300 by 100 takes 600 by 200. In a clip of 800 by 600 the
    // limits are 760 and 570, so it fits and only the centre moves. A width of 500 would take 1000
    // and needs zoomToSize.
    const double scale = document.zoomPercent() / 100;
    if (rect.width() * scale <= kSpellingShownShare * clip->width() && rect.height() * scale <= kSpellingShownShare * clip->height())
        document.setZoomPercent(document.zoomPercent(), rect.midX(), rect.midY());
    else
        document.zoomToSize(rect.width(), rect.height(), rect.midX(), rect.midY());
}

} // namespace

// Shows the bounds of the whole graphic, not of the word inside it.
void CLVSpellingHandler::focusGraphicViewOnMisspelling()
{
    std::shared_ptr<CLVGraphic> graphic = currentGraphic();
    if (!graphic || !document_)
        return;
    const Rect bounds = graphic->hiddenBounds();
    // Both extents must be negligible for the graphic to be skipped; a flat one that still has a
    // width or a height is shown.
    if (std::fabs(bounds.size.width) <= kSpellingFocusMinimumExtent && std::fabs(bounds.size.height) <= kSpellingFocusMinimumExtent)
        return;
    // The view the user had comes back when the check ends.
    if (!viewBeforeCheck_) {
        // Only the first move of a check stores the view. Storing it again on later steps would
        // replace the user's zoom and centre with those set by the walk itself.
        const DocumentControllerHost *controller = document_->graphicController();
        viewBeforeCheck_ = SpellingViewBefore{document_->zoomPercent(),
                                              controller ? controller->currentScreenCenter() : document_->zoomCenter()};
    }
    spellingShowRectInWindow(*document_, bounds);
}

void CLVSpellingHandler::giveViewBack()
{
    // The exchange empties the stored view as it is read, so a second call does nothing and the
    // next check stores the user's view afresh.
    const std::optional<SpellingViewBefore> before = std::exchange(viewBeforeCheck_, std::nullopt);
    if (before && document_)
        document_->setZoomPercent(before->zoomPercent, before->center.x, before->center.y);
}

void CLVSpellingHandler::syncSpellingAccessoryView()
{
    if (host_ && host_->spellingPanelVisible())
        host_->syncSpellingAccessoryView(issuesFound_, wordsChecked_, wordsTotal_);
}

// A negative count means the number is not known, and it makes the sum -1 until the memory is
// cleared. Counts of 12, -1 and 5 therefore give 12, -1 and -1, not a sum that looks exact.
void CLVSpellingHandler::addWordsChecked(Index count)
{
    if (count < 0 || wordsChecked_ < 0)
        wordsChecked_ = -1;
    else
        wordsChecked_ += count;
}

// The words are counted whether or not a misspelling comes back. In a text of 10 characters an
// answer {8, 4} ends at 12 and is turned into kNotFoundRange. The location is not compared with
// start, so a caller that loops has to make sure itself that it moves forward.
CLVRange CLVSpellingHandler::checkCurrentSpellingFrom(Index start)
{
    if (!checker_)
        return kNotFoundRange;
    const QString &text = currentText();
    const SpellingCheckResult result = checker_->checkSpellingInDocument(text, start, spellTag_);
    addWordsChecked(result.wordCount);
    // A checker's answer outside the text counts as none.
    if (result.misspelled.location == kNotFound || result.misspelled.length <= 0 || result.misspelled.end() > text.size())
        return kNotFoundRange;
    return result.misspelled;
}

// --- the walk -------------------------------------------------------------------------------------

void CLVSpellingHandler::bumpToNextGraphic()
{
    ++graphicCheckIndex_;
    currentStringSpellCheckIndex_ = 0;
    if (host_ && host_->checkGrammar())
        currentStringGrammarCheckIndex_ = 0;
    if (graphicCheckIndex_ >= Index(texts_.size())) {
        graphicCheckIndex_ = -1;
        currentStringSpellCheckIndex_ = -1;
        misspelledWordRange_ = {0, 0};
        grammarWordRange_ = {0, 0};
        reportWalkEnd();
    }
}

// After Check Again the flag is still set if nothing new was found. The host is then only told
// that the check is done, which keeps the same alert from coming up over and over.
void CLVSpellingHandler::reportWalkEnd()
{
    if (recheckHanging_) {
        recheckHanging_ = false;
        if (host_)
            host_->spellingCheckDone(
                spellingLocalized(anyFound_ ? kSpellCheckCompleteMessage : kSpellCheckNoIssuesMessage));
        return;
    }
    showSpellingDoneWithMessage(spellingLocalized(anyFound_ ? kSpellCheckCompleteMessage : kSpellCheckNoIssuesMessage));
}

// Goes on to the next misspelling when advance is true; otherwise it repeats the search from the
// position that alertUserCorrectedWordSameAsBadWord kept. It returns at the first word found and
// leaves the cursor there for the next call. When the host wants grammar checked, the combined
// walk takes over.
void CLVSpellingHandler::runSpellingCheckAdvance(bool advance)
{
    if (host_ && host_->checkGrammar()) {
        runSpellingAndGrammarCheckAdvance(advance);
        return;
    }
    if (host_)
        host_->setAnySpellHighlightsPossible(true);
    // A finished walk cannot be advanced, but it can be taken up again at a kept position, if
    // there is one.
    if (graphicCheckIndex_ < 0) {
        if (advance || stepBackGraphicCheckIndex_ < 0)
            return;
        graphicCheckIndex_ = stepBackGraphicCheckIndex_;
        currentStringSpellCheckIndex_ = stepBackStringCheckIndex_;
    } else if (advance) {
        // The search resumes behind the last word: {4, 3} gives 7. If changeSpelling put in a
        // correction of 5 characters the range is {4, 5} and the search starts at 9, so the
        // correction itself is not checked. A new walk has {0, 0} and starts at 0.
        currentStringSpellCheckIndex_ = misspelledWordRange_.end();
    } else {
        graphicCheckIndex_ = stepBackGraphicCheckIndex_;
        currentStringSpellCheckIndex_ = stepBackStringCheckIndex_;
    }
    if (graphicCheckIndex_ < 0)
        return;
    misspelledWordRange_.length = 0;
    // Each pass checks one graphic or moves past it; the list bounds the walk.
    while (graphicCheckIndex_ >= 0) {
        const std::shared_ptr<CLVGraphic> graphic = currentGraphic();
        // The user may have shortened the text below the kept index, which counts as having
        // reached its end.
        if (!graphic || currentStringSpellCheckIndex_ >= currentText().size()) {
            bumpToNextGraphic();
            continue;
        }
        const CLVRange found = checkCurrentSpellingFrom(currentStringSpellCheckIndex_);
        syncSpellingAccessoryView();
        if (found.location == kNotFound) {
            bumpToNextGraphic();
            continue;
        }
        misspelledWordRange_ = found;
        informTargetOfMisspelling();
        syncSpellingAccessoryView();
        // The view moves to the word first, so that the panel is put beside it where it now shows.
        focusGraphicViewOnMisspelling();
        // The word is cut from currentText(), which the marking calls above have just refreshed.
        if (host_)
            host_->updateSpellingPanelWithMisspelledWord(currentText().mid(found.location, found.length));
        anyFound_ = true;
        // Something was found, so this is no longer an empty recheck and the end of the walk may
        // show its alert again.
        recheckHanging_ = false;
        return;
    }
}

// Reports one issue per call, a misspelling or a grammar detail, whichever is due first. Spelling
// and grammar have separate positions in the same text, and the graphic is left only when neither
// has anything more to report in it.
void CLVSpellingHandler::runSpellingAndGrammarCheckAdvance(bool advance)
{
    if (host_)
        host_->setAnySpellHighlightsPossible(true);
    if (!advance && stepBackGraphicCheckIndex_ >= 0) {
        graphicCheckIndex_ = stepBackGraphicCheckIndex_;
        currentStringSpellCheckIndex_ = stepBackStringCheckIndex_;
    }
    while (graphicCheckIndex_ >= 0) {
        // The details of a sentence were all marked when it was found, so these steps only show
        // the next one in the panel. With three details, the following two calls show indexes 1
        // and 2; the call after that reaches 3, drops the list and lets grammar go on behind the
        // sentence.
        if (nextDetailDictIndex_ >= 0) {
            ++nextDetailDictIndex_;
            if (nextDetailDictIndex_ < Index(grammarDetails_.size())) {
                if (host_)
                    host_->updateSpellingPanelWithGrammarString(currentText().mid(grammarWordRange_.location, grammarWordRange_.length),
                                                                grammarDetails_[std::size_t(nextDetailDictIndex_)]);
                return;
            }
            grammarDetails_.clear();
            nextDetailDictIndex_ = -1;
            currentStringGrammarCheckIndex_ = grammarWordRange_.end();
        } else if (currentStringGrammarCheckIndex_ < 0) {
            currentStringGrammarCheckIndex_ = 0;
        }
        // This call has to come before the length is read, because it is what brings currentText()
        // up to date.
        const std::shared_ptr<CLVGraphic> graphic = currentGraphic();
        const Index length = currentText().size();
        // After a grammar issue misspelledWordRange_ is kNotFoundRange, so spelling starts from
        // the index kept then. After a misspelling it starts behind that word.
        Index spellStart = currentStringSpellCheckIndex_;
        if (advance && misspelledWordRange_.location != kNotFound && misspelledWordRange_.length > 0)
            spellStart = misspelledWordRange_.end();
        else if (!advance)
            spellStart = stepBackStringCheckIndex_;
        // Stepping back applies to the first pass only; the passes after it go forward as usual.
        advance = true;
        if (!graphic || (spellStart >= length && currentStringGrammarCheckIndex_ >= length)) {
            bumpToNextGraphic();
            continue;
        }
        std::vector<GrammarDetail> details;
        CLVRange sentence = kNotFoundRange;
        if (grammar_ && currentStringGrammarCheckIndex_ < length)
            sentence = grammar_->checkGrammarOfString(currentText(), currentStringGrammarCheckIndex_, details);
        // An answer outside the text counts as none. Moving the grammar index to the end keeps the
        // checker from being asked again about this text.
        if (sentence.location == kNotFound || sentence.end() > length) {
            sentence = kNotFoundRange;
            currentStringGrammarCheckIndex_ = length;
        }
        currentStringSpellCheckIndex_ = spellStart;
        CLVRange misspelled = kNotFoundRange;
        if (spellStart < length)
            misspelled = checkCurrentSpellingFrom(spellStart);
        // Spelling is finished for this text, so the next step goes on with grammar alone.
        if (misspelled.location == kNotFound)
            currentStringSpellCheckIndex_ = length;
        if (misspelled.location == kNotFound && sentence.location == kNotFound) {
            misspelledWordRange_ = {0, 0};
            bumpToNextGraphic();
            syncSpellingAccessoryView();
            continue;
        }
        anyFound_ = true;
        recheckHanging_ = false;
        if (misspelled.location != kNotFound && sentence.location != kNotFound) {
            // With a sentence {0, 20}, a word at 5 is reported first; the grammar index has not
            // moved, so a later step finds the sentence again. Once the next word lies at 30 the
            // sentence is reported, and the word is the one put off. Issues in a sentence's words
            // thus come before those of its grammar.
            if (misspelled.location < sentence.end())
                sentence = kNotFoundRange; // found again later
            else
                misspelled = kNotFoundRange;
        }
        if (misspelled.location != kNotFound) {
            misspelledWordRange_ = misspelled;
            informTargetOfMisspelling();
            syncSpellingAccessoryView();
            focusGraphicViewOnMisspelling();
            if (host_)
                host_->updateSpellingPanelWithMisspelledWord(currentText().mid(misspelled.location, misspelled.length));
            return;
        }
        // The misspelling is dropped; spelling goes on from the same index next time.
        misspelledWordRange_ = kNotFoundRange;
        // Both members must be set before marking, since the detail ranges are counted from
        // grammarWordRange_ there. Index 0 tells the next call that the first detail has already
        // been shown.
        grammarWordRange_ = sentence;
        grammarDetails_ = details;
        nextDetailDictIndex_ = 0;
        informTargetOfGrammarIssue(grammarDetails_);
        syncSpellingAccessoryView();
        focusGraphicViewOnMisspelling();
        if (host_ && !grammarDetails_.empty())
            host_->updateSpellingPanelWithGrammarString(currentText().mid(sentence.location, sentence.length), grammarDetails_.front());
        return;
    }
}

// --- marking all ----------------------------------------------------------------------------------

void CLVSpellingHandler::markAllMisspellings()
{
    anyFound_ = false;
    if (host_)
        host_->setAnySpellHighlightsPossible(true);
    syncSpellingStrings();
    if (host_ && host_->checkGrammar() && grammar_) {
        // The member itself is the loop variable, because currentGraphic, currentText and the
        // inform methods find their text through it.
        for (graphicCheckIndex_ = 0; graphicCheckIndex_ < Index(texts_.size()); ++graphicCheckIndex_) {
            if (!currentGraphic())
                continue;
            const Index length = currentText().size();
            for (Index start = 0; start < length;) {
                std::vector<GrammarDetail> details;
                const CLVRange sentence = grammar_->checkGrammarOfString(currentText(), start, details);
                // A sentence that starts before the asked position would send the loop backwards,
                // so it ends the checking of this text, as does one reaching past the end.
                if (sentence.location == kNotFound || sentence.location < start || sentence.end() > length)
                    break;
                grammarWordRange_ = sentence;
                informTargetOfGrammarIssue(details);
                anyFound_ = true;
                recheckHanging_ = false;
                // An empty sentence gives no reliable step forward, so it ends the loop as the end
                // of the text does.
                if (sentence.end() >= length || sentence.length <= 0)
                    break;
                start = sentence.end();
            }
        }
        // Collecting the texts again zeroes the issue count and anyFound_, so the grammar results
        // are carried over by hand and the spelling pass adds to them.
        const Index found = issuesFound_;
        const bool anyGrammar = anyFound_;
        syncSpellingStrings();
        issuesFound_ = found;
        anyFound_ = anyGrammar;
    }
    for (graphicCheckIndex_ = 0; graphicCheckIndex_ < Index(texts_.size()); ++graphicCheckIndex_) {
        if (!currentGraphic())
            continue;
        for (Index start = 0; start < currentText().size();) {
            const CLVRange found = checkCurrentSpellingFrom(start);
            syncSpellingAccessoryView();
            // checkCurrentSpellingFrom returns only ranges with a length above 0, so with a
            // location not before start each round moves forward: from 8, a word {12, 4} gives 16.
            if (found.location == kNotFound || found.location < start)
                break;
            misspelledWordRange_ = found;
            informTargetOfMisspelling();
            anyFound_ = true;
            recheckHanging_ = false;
            start = found.end();
        }
    }
    // Marking all leaves no walk behind: with -1, walkInProgress() is false and a following Find
    // Next starts from the beginning.
    graphicCheckIndex_ = -1;
    currentStringSpellCheckIndex_ = -1;
    syncSpellingAccessoryView();
    if (!host_)
        return;
    host_->spellingCheckDone(spellingLocalized(anyFound_ ? kSpellCheckCompleteMessage : kSpellCheckNoIssuesMessage));
    if (anyFound_)
        return;
    host_->setWordFieldStringValue(QString());
    // The alert may be answered after the handler is destroyed, so the callback holds a weak
    // pointer and checks it before touching any member.
    const std::weak_ptr<CLVSpellingHandler *> alive = alive_;
    host_->showSpellingAlert({spellingLocalized(kSpellCheckCompleteMessage), spellingLocalized(kSpellCheckNoIssuesMessage),
                              {spellingLocalized("OK")}},
                             [alive](int) {
                                 const std::shared_ptr<CLVSpellingHandler *> handler = alive.lock();
                                 if (!handler || !*handler)
                                     return;
                                 CLVSpellingHandler &self = **handler;
                                 if (self.host_ && !self.host_->showingSpellingPanel())
                                     self.host_->closeSpellingPanel();
                                 self.recheckHanging_ = false;
                             });
}

// --- commands -------------------------------------------------------------------------------------

void CLVSpellingHandler::checkSpelling(SpellingSender sender)
{
    // Find Next continues a walk in progress. Otherwise it starts one on the selection, or on the
    // whole drawing if the selection has no text, and beeps if there is none there either.
    if (sender == SpellingSender::SpellChecker) {
        if (!walkInProgress()) {
            collectStrings(scopeGraphics(false));
            if (texts_.empty()) {
                checkingAllInDocument_ = true;
                collectStrings(scopeGraphics(true));
            }
            if (texts_.empty()) {
                if (host_)
                    host_->beep();
                return;
            }
            graphicCheckIndex_ = 0;
            currentStringSpellCheckIndex_ = 0;
            misspelledWordRange_ = {0, 0};
            stepBackGraphicCheckIndex_ = -1;
            stepBackStringCheckIndex_ = 0;
        }
        runSpellingCheckAdvance(true);
        return;
    }
    // A menu item marks the whole selection even in the middle of a walk. Other senders do so only
    // when no walk is in progress; else they move it on by one issue.
    if (sender == SpellingSender::MenuItem || !walkInProgress()) {
        checkingAllInDocument_ = false;
        clearAllMissspellingHighlights();
        markAllMisspellings();
        return;
    }
    runSpellingCheckAdvance(true);
    if (!walkInProgress() && checkingAllInDocument_)
        showSpellingDoneWithMessage(spellingLocalized(kSpellCheckCompleteMessage));
}

void CLVSpellingHandler::showGuessPanel(SpellingSender sender)
{
    if (host_)
        host_->pullupSpellingPanel();
    checkSpelling(sender);
}

void CLVSpellingHandler::spellingSelectionAction()
{
    clearAllMissspellingHighlights();
    checkingAllInDocument_ = false;
    if (host_)
        host_->pullupSpellingPanel();
    // The texts are gathered only after the scope flag is set, and the old marks are gone before
    // new ones are added.
    syncSpellingStrings();
    runSpellingCheckAdvance(true);
    // If the walk has just run through without an issue, its own report normally left
    // recheckHanging_ set and anyFound_ false, and this call then adds no second alert. If there
    // was no text, the walk reported nothing and this call does it.
    if (!walkInProgress())
        showSpellingDoneWithMessage(spellingLocalized(kSpellCheckCompleteMessage));
}

void CLVSpellingHandler::spellingDocumentAction()
{
    clearAllMissspellingHighlights();
    checkingAllInDocument_ = true;
    if (host_)
        host_->pullupSpellingPanel();
    syncSpellingStrings();
    runSpellingCheckAdvance(true);
    if (!walkInProgress())
        showSpellingDoneWithMessage(spellingLocalized(kSpellCheckNoIssuesMessage));
}

void CLVSpellingHandler::checkSpellingDocumentAction()
{
    checkingAllInDocument_ = true;
    clearAllMissspellingHighlights();
    markAllMisspellings();
}

void CLVSpellingHandler::spellClearHighlights()
{
    clearAllMissspellingHighlights();
    clearStringsMemory();
}

// Gives the user's zoom and centre back and ends the walk, but leaves the marks on the drawing;
// spellClearHighlights removes those.
void CLVSpellingHandler::resetSpellingStates()
{
    giveViewBack();
    clearStringsMemory();
    syncSpellingAccessoryView();
    if (host_)
        host_->setWordFieldStringValue(QString());
}

// Replaces the word or grammar detail the walk stands at, without moving on to the next issue;
// that takes another checkSpelling. It does nothing outside a walk.
void CLVSpellingHandler::changeSpelling(const QString &correction)
{
    if (!walkInProgress())
        return;
    recheckHanging_ = false;
    std::shared_ptr<CLVGraphic> graphic = currentGraphic();
    if (!graphic) {
        // The graphic left the drawing since the last step: the walk goes on after it.
        misspelledWordRange_ = {0, 0};
        return;
    }
    const Index length = currentText().size();
    CLVRange target;
    if (nextDetailDictIndex_ >= 0 && nextDetailDictIndex_ < Index(grammarDetails_.size())) {
        const CLVRange detail = grammarDetails_[std::size_t(nextDetailDictIndex_)].range;
        // A sentence at 20 with a detail {3, 4} gives the target {23, 4} in the text. The length
        // test guards against a text that was shortened since the sentence was found.
        target = {detail.location + grammarWordRange_.location, detail.length};
        if (target.end() > length)
            return;
        if (TextEditingRole *text = spellingText(*graphic))
            text->clearSpellSelectedRange(target);
    } else {
        target = misspelledWordRange_;
        // A text shortened since the step no longer holds the word.
        if (target.location == kNotFound || target.end() > length || target.length <= 0)
            return;
        // Putting in the same word would change nothing, so the user is asked first and the text,
        // its mark and the undo name are left alone.
        if (correction == currentText().mid(target.location, target.length)) {
            alertUserCorrectedWordSameAsBadWord(correction);
            return;
        }
        clearCurrentSpellingHighlight();
    }
    if (TextEditingRole *text = spellingText(*graphic))
        text->replaceWithString(correction, target);
    // The next search starts at the end of this range, so it has to cover the new word: {10, 7}
    // replaced by 3 characters becomes {10, 3} and the search goes on at 13, not at 17.
    if (target == misspelledWordRange_)
        misspelledWordRange_.length = correction.size();
    texts_[std::size_t(graphicCheckIndex_)].text = spellingTextTarget(*graphic);
    if (view_)
        view_->invalidateGraphic(*graphic);
    if (document_)
        document_->undoManager().setActionName(spellingLocalized(kChangeSpellingActionName));
}

// After the checker has taken the word, its full list is read back and passed to
// setIgnoredSpellingWords, which keeps the document's stored words equal to the checker's.
void CLVSpellingHandler::ignoreSpelling(const QString &word)
{
    if (!walkInProgress() || word.isEmpty())
        return;
    clearCurrentSpellingHighlight();
    if (checker_)
        checker_->ignoreWord(word, spellTag_);
    setIgnoredSpellingWords(ignoredSpellingWords());
}

void CLVSpellingHandler::alertUserCorrectedWordSameAsBadWord(const QString &word)
{
    // The kept index is where the last search began, not where the word was found. Repeat Check
    // searches from there and so comes upon the same word again.
    stepBackGraphicCheckIndex_ = graphicCheckIndex_;
    stepBackStringCheckIndex_ = currentStringSpellCheckIndex_;
    if (!host_)
        return;
    const std::weak_ptr<CLVSpellingHandler *> alive = alive_;
    host_->showSpellingAlert(
        {spellingLocalized("Alert: Correcting With Same Spelling"),
         spellingLocalized("You have corrected ---%1--- with the same spelling? Is this OK, or should the spell check be "
                           "REPEATED?  You need to select a spelling from the list or click Ignore to accept a spelling.")
             .arg(word),
         {spellingLocalized("Repeat Check"), spellingLocalized("OK")}},
        [alive](int button) {
            const std::shared_ptr<CLVSpellingHandler *> handler = alive.lock();
            if (handler && *handler && button == 0)
                (*handler)->runSpellingCheckAdvance(false);
        });
}

// Gives the view back and tells the host before deciding on an alert, so both happen even when no
// alert follows.
void CLVSpellingHandler::showSpellingDoneWithMessage(const QString &message)
{
    giveViewBack();
    if (host_)
        host_->spellingCheckDone(message);
    // An alert for an empty check was already shown, so the flag is used up here and no further
    // one appears.
    if (recheckHanging_ && !anyFound_) {
        recheckHanging_ = false;
        return;
    }
    if (!host_)
        return;
    host_->setWordFieldStringValue(QString());
    // Set before the alert is shown, so that an answer given at once can still clear it.
    recheckHanging_ = true;
    const std::weak_ptr<CLVSpellingHandler *> alive = alive_;
    host_->showSpellingAlert({spellingLocalized(kSpellCheckCompleteMessage), message, {spellingLocalized("OK"), spellingLocalized("Check Again")}},
                             [alive](int button) {
                                 const std::shared_ptr<CLVSpellingHandler *> handler = alive.lock();
                                 if (!handler || !*handler)
                                     return;
                                 CLVSpellingHandler &self = **handler;
                                 if (!self.host_)
                                     return;
                                 // Check Again gathers the texts afresh in the same scope.
                                 // recheckHanging_ stays set here: finding an issue clears it, and
                                 // a walk without issues ends quietly in reportWalkEnd.
                                 if (button == 1) {
                                     self.clearAllMissspellingHighlights();
                                     self.syncSpellingStrings();
                                     self.host_->setWordFieldStringValue(QString());
                                     self.runSpellingCheckAdvance(true);
                                     if (!self.anyFound_ && !self.host_->showingSpellingPanel())
                                         self.host_->closeSpellingPanel();
                                     return;
                                 }
                                 if (!self.host_->showingSpellingPanel())
                                     self.host_->closeSpellingPanel();
                                 self.recheckHanging_ = false;
                             });
}

// --- ignored words --------------------------------------------------------------------------------

QStringList CLVSpellingHandler::ignoredSpellingWords() const
{
    return checker_ ? checker_->ignoredWordsInSpellDocumentWithTag(spellTag_) : QStringList();
}

void CLVSpellingHandler::setIgnoredSpellingWords(const QStringList &words)
{
    // Sorting makes the comparison with the stored value independent of order: words given as b, a
    // match a stored a, b, and the document is not marked as changed. Duplicates are kept.
    QStringList sorted = words;
    std::sort(sorted.begin(), sorted.end());
    if (checker_)
        checker_->setIgnoredWords(sorted, spellTag_);
    if (!document_)
        return;
    PlistArray stored;
    for (const QString &word : sorted)
        stored.append(PlistValue::string(word));
    // An empty list is stored as a default PlistValue rather than as an empty array.
    const PlistValue value = sorted.isEmpty() ? PlistValue() : PlistValue(std::move(stored));
    if (document_->storedDocumentValue(ignoredWordsStoredKey()) == value)
        return;
    document_->setStoredDocumentValue(ignoredWordsStoredKey(), value);
    document_->updateChangeCount();
}

} // namespace velloran
