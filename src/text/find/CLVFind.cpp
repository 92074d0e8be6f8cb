/*
 * Searches the text of a drawing's graphics, marks or selects what it finds, and replaces it. A
 * command reads the options from the host, rebuilds the list of graphics, walks it forwards or
 * backwards to a match and hands that on for highlighting or replacing. The place of the search is
 * shared by the commands: graphicFindIndex_ is the graphic in the list, currentStringFindIndex_
 * the position in its text, and lastFoundRange_ the match that replacing and searching backwards
 * start from. A graphic index of kNotFound means that no search is in progress.
 */
#include "text/find/CLVFind.h"

#include "model/document/CLVDocument.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/roles/TextEditingRole.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"

#include <algorithm>

namespace velloran {

namespace {

// The characters that may stand either side of a whole word.
bool findWordBoundary(QChar c)
{
    static constexpr char16_t kBoundaries[] = {u'\t', u'\n', u'\r', u' ', u'!', u'"', u',', u'.', u'?', 0x201C, 0x2019};
    return std::find(std::begin(kBoundaries), std::end(kBoundaries), c.unicode()) != std::end(kBoundaries);
}

void findHistoryAdd(QStringList &history, const QString &entry)
{
    if (entry.isEmpty())
        return;
    // Taking the entry out first keeps it from appearing twice: adding "a" to {"b", "a"} gives
    // {"a", "b"}, newest first.
    history.removeAll(entry);
    history.prepend(entry);
}

} // namespace

CLVFind::CLVFind(CLVDocument *document, GraphicViewHost *view, FindSheetHost *host)
    : document_(document), view_(view), host_(host)
{
}

// Lets go of the document, view and host and ends the search. Later calls meet null pointers and
// an empty list, which the methods test for before they use them.
void CLVFind::cleanControllerTriad()
{
    document_ = nullptr;
    view_ = nullptr;
    host_ = nullptr;
    findGraphics_.clear();
    graphicFindIndex_ = currentStringFindIndex_ = kNotFound;
}

// --- the search list ------------------------------------------------------------------------------

std::vector<std::shared_ptr<CLVGraphic>> CLVFind::candidates(const FindOptions &options) const
{
    if (options.scope == FindScope::Selection)
        return host_ ? host_->selectedGraphicsForFind() : std::vector<std::shared_ptr<CLVGraphic>>{};
    return document_ ? document_->graphicsForSelectionCheckIncludeGuides(false) : std::vector<std::shared_ptr<CLVGraphic>>{};
}

bool CLVFind::takesPart(const CLVGraphic &graphic, const FindOptions &options)
{
    if (!textTargetRole(graphic))
        return false;
    // A selected graphic is searched whatever kind of text it holds; the split into text areas and
    // annotations counts only for the wider scopes.
    if (options.scope == FindScope::Selection)
        return true;
    const bool textScope = options.scope == FindScope::All || options.scope == FindScope::Text;
    const bool annotationScope = options.scope == FindScope::All || options.scope == FindScope::Annotation;
    return graphic.role<TextAreaRole>() ? textScope : annotationScope;
}

bool CLVFind::anythingToSearch() const
{
    if (!host_)
        return false;
    // Read into a local, not options_, so that asking does not disturb a search in progress.
    const FindOptions options = host_->findOptions();
    const std::vector<std::shared_ptr<CLVGraphic>> graphics = candidates(options);
    return std::any_of(graphics.begin(), graphics.end(),
                       [&](const std::shared_ptr<CLVGraphic> &graphic) { return graphic && takesPart(*graphic, options); });
}

// Rebuilds the list of graphics to search from the current options. With reset, or when no search
// is in progress, the place goes back to the start of the first graphic; otherwise the search
// stays with the graphic it was in, even if that now has another index.
void CLVFind::syncFindStringsReset(bool reset)
{
    // The graphic the search stands in, so that the search goes on in it, or after the place
    // it held when it has left the drawing since the last step.
    std::shared_ptr<CLVGraphic> current;
    if (!reset && graphicFindIndex_ != kNotFound && graphicFindIndex_ < Index(findGraphics_.size()))
        current = findGraphics_[std::size_t(graphicFindIndex_)].lock();
    findGraphics_.clear();
    if (host_)
        options_ = host_->findOptions();
    if (reset || graphicFindIndex_ == kNotFound) {
        graphicFindIndex_ = 0;
        currentStringFindIndex_ = 0;
    }
    std::vector<std::shared_ptr<CLVGraphic>> graphics = candidates(options_);
    // Only the order of the graphics is turned round; inside each text the search still runs in
    // the direction of the command.
    if (options_.searchBackwards)
        std::reverse(graphics.begin(), graphics.end());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic && takesPart(*graphic, options_))
            findGraphics_.push_back(graphic);
    }
    if (!current)
        return;
    const auto at = std::find_if(findGraphics_.begin(), findGraphics_.end(),
                                 [&](const std::weak_ptr<CLVGraphic> &graphic) { return graphic.lock() == current; });
    if (at != findGraphics_.end()) {
        // With the search in B of A, B, C (index 1), a new graphic in front moves the index to 2,
        // and the position inside B's text is kept.
        graphicFindIndex_ = Index(at - findGraphics_.begin());
    } else {
        // The list closed up over it: the graphic now at its index is the next one.
        currentStringFindIndex_ = 0;
        lastFoundRange_ = kNotFoundRange;
    }
}

// Reads the text anew at each step, since it can be edited between two searches. A graphic that is
// gone, or belongs to another document by now, gives empty text, which the walks pass over.
QString CLVFind::freshText(Index index) const
{
    if (index < 0 || index >= Index(findGraphics_.size()))
        return {};
    const std::shared_ptr<CLVGraphic> graphic = findGraphics_[std::size_t(index)].lock();
    if (!graphic || graphic->graphicDocument() != document_)
        return {};
    const TextEditingRole *text = textTargetRole(*graphic);
    return text ? text->textTarget() : QString();
}

// Gives the range back when it may count as a match, or kNotFoundRange when whole words are asked
// for and it is not one. For "cat", {2, 3} in "a cat." passes, with a space before and a full stop
// after; {0, 3} in "cats" fails on the "s".
CLVRange CLVFind::qualifyFindForString(const QString &text, CLVRange range) const
{
    if (!options_.entireWords || range.location == kNotFound || range.length <= 0)
        return range;
    const bool startOk = range.location == 0 || findWordBoundary(text[range.location - 1]);
    const bool endOk = range.end() >= text.size() || findWordBoundary(text[range.end()]);
    return startOk && endOk ? range : kNotFoundRange;
}

// --- searching ------------------------------------------------------------------------------------

std::optional<CLVFind::FoundMatch> CLVFind::performForwardFindToIndex(Index limit)
{
    const Qt::CaseSensitivity cs = options_.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString &needle = options_.findText;
    const Index end = std::min<Index>(limit, Index(findGraphics_.size()));
    while (!needle.isEmpty() && graphicFindIndex_ != kNotFound && graphicFindIndex_ < end) {
        const QString text = freshText(graphicFindIndex_);
        // Also passes over graphics with empty text, where position 0 is already the end.
        if (currentStringFindIndex_ == kNotFound || currentStringFindIndex_ >= text.size()) {
            ++graphicFindIndex_;
            currentStringFindIndex_ = 0;
            continue;
        }
        const Index at = text.indexOf(needle, currentStringFindIndex_, cs);
        if (at < 0) {
            lastFoundRange_ = kNotFoundRange;
            ++graphicFindIndex_;
            currentStringFindIndex_ = 0;
            continue;
        }
        const CLVRange match{at, needle.size()};
        if (qualifyFindForString(text, match).location == kNotFound) {
            // With "cat" in "cats cat", the match at 0 is refused, the search goes on at 4 and the
            // word at 5 is found.
            currentStringFindIndex_ = match.end() + 1;
            continue;
        }
        lastFoundRange_ = match;
        // Matches do not overlap: "aa" in "aaaa" is found at 0 and then at 2.
        currentStringFindIndex_ = match.end();
        FoundMatch found{findGraphics_[std::size_t(graphicFindIndex_)].lock(), CLVHighlightRange::withRange(match)};
        if (host_)
            found.highlight.highlightColor = host_->findHighlightColor();
        if (view_ && found.graphic)
            view_->invalidateGraphic(*found.graphic);
        return found;
    }
    // Only running off the whole list ends the search; stopping at a smaller limit leaves the
    // place for the caller to settle.
    if (graphicFindIndex_ != kNotFound && graphicFindIndex_ >= Index(findGraphics_.size())) {
        graphicFindIndex_ = kNotFound;
        currentStringFindIndex_ = kNotFound;
    }
    return std::nullopt;
}

// Finds the nearest match before the current place, in graphics down to and including `lower`.
// Where there is a last match, the search starts from its beginning, not from
// currentStringFindIndex_, so the same match is not found again.
std::optional<CLVFind::FoundMatch> CLVFind::performReverseFindToIndex(Index lower)
{
    const Qt::CaseSensitivity cs = options_.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString &needle = options_.findText;
    const Index count = Index(findGraphics_.size());
    // Every pass finds a match, moves before the one it rejected or moves to an earlier graphic;
    // the one step from the first graphic round to the last is taken at most once.
    bool wrappedToLast = false;
    while (!needle.isEmpty() && count > 0 && graphicFindIndex_ != kNotFound && graphicFindIndex_ >= lower) {
        // The list may have become shorter since the last step; the search then starts at the end
        // of the last graphic.
        if (graphicFindIndex_ >= count) {
            graphicFindIndex_ = count - 1;
            currentStringFindIndex_ = kNotFound;
        }
        QString text = freshText(graphicFindIndex_);
        if (lastFoundRange_.location != kNotFound) {
            if (lastFoundRange_.location == 0) {
                if (graphicFindIndex_ == 0) {
                    if (wrappedToLast)
                        break;
                    wrappedToLast = true;
                    graphicFindIndex_ = count - 1;
                } else {
                    --graphicFindIndex_;
                }
                lastFoundRange_ = kNotFoundRange;
                text = freshText(graphicFindIndex_);
                currentStringFindIndex_ = text.size();
                if (graphicFindIndex_ < lower)
                    break;
            } else {
                currentStringFindIndex_ = lastFoundRange_.location;
            }
        }
        if (currentStringFindIndex_ == kNotFound || currentStringFindIndex_ > text.size())
            currentStringFindIndex_ = text.size();
        // The match must end at or before the position. In "cat cat", position 7 finds 4; the next
        // call looks at the first 4 characters and finds 0. A position smaller than the search
        // text's length leaves no room for a match.
        const Index at = currentStringFindIndex_ >= needle.size()
                             ? QStringView(text).left(currentStringFindIndex_).lastIndexOf(needle, -1, cs)
                             : -1;
        if (at >= 0) {
            const CLVRange match{at, needle.size()};
            if (qualifyFindForString(text, match).location != kNotFound) {
                lastFoundRange_ = match;
                currentStringFindIndex_ = at;
                FoundMatch found{findGraphics_[std::size_t(graphicFindIndex_)].lock(), CLVHighlightRange::withRange(match)};
                if (host_)
                    found.highlight.highlightColor = host_->findHighlightColor();
                if (view_ && found.graphic)
                    view_->invalidateGraphic(*found.graphic);
                return found;
            }
            // Without this the next pass would go back to the start of the last match, meet the
            // refused one again and never end.
            lastFoundRange_ = kNotFoundRange;
            currentStringFindIndex_ = at;
            continue;
        }
        if (graphicFindIndex_ == 0) {
            graphicFindIndex_ = kNotFound;
            currentStringFindIndex_ = kNotFound;
            break;
        }
        --graphicFindIndex_;
        lastFoundRange_ = kNotFoundRange;
        currentStringFindIndex_ = freshText(graphicFindIndex_).size();
    }
    return std::nullopt;
}

// Shows the outcome of a search: a beep when there is none, otherwise a highlight and, unless the
// options ask for the highlight alone, the graphic selected and brought into view as they say.
void CLVFind::completeWithMatch(const std::optional<FoundMatch> &match)
{
    if (!match || !match->graphic) {
        if (host_)
            host_->beep();
        return;
    }
    if (TextEditingRole *text = match->graphic->role<TextEditingRole>())
        text->addHighlightRange(match->highlight);
    if (view_)
        view_->invalidateGraphic(*match->graphic);
    if (options_.completion == FindCompletion::Highlight || !host_)
        return;
    // Must come before the document calls below, which work on the selected graphics.
    host_->selectOnlyGraphic(match->graphic);
    if (!document_)
        return;
    switch (options_.completion) {
    case FindCompletion::Center:
        document_->centerSelectedGraphics();
        break;
    case FindCompletion::Focus:
        document_->focusSelectedGraphics();
        break;
    case FindCompletion::Zoom:
        document_->zoomSelectedGraphics();
        break;
    default:
        break;
    }
}

void CLVFind::grabFindText()
{
    if (host_)
        options_ = host_->findOptions();
    findHistoryAdd(findHistory_, options_.findText);
    findHistoryAdd(replaceHistory_, options_.replaceText);
}

// Wraps a stepper's value round the history: with three entries, -1 gives 2, 3 gives 0 and 1 stays
// 1. An empty history has no index to give.
std::optional<Index> CLVFind::historyIndexForStepperValue(const QStringList &history, Index value)
{
    if (history.isEmpty())
        return std::nullopt;
    if (value < 0)
        return history.size() - 1;
    if (value >= history.size())
        return 0;
    return value;
}

void CLVFind::startSearchHighlights()
{
    if (!host_)
        return;
    host_->clearAllDrawingHighlights();
    host_->setAnyFindHighlightsPossible(true);
}

// --- commands -------------------------------------------------------------------------------------

void CLVFind::findButtonAction()
{
    startSearchHighlights();
    grabFindText();
    syncFindStringsReset(true);
    // A match left from an earlier search must not serve as the starting point of Find Previous or
    // as the target of a replacement.
    lastFoundRange_ = kNotFoundRange;
    completeWithMatch(performForwardFindToIndex(Index(findGraphics_.size())));
}

bool CLVFind::continueSearch()
{
    // Find Next and Find Previous go on only from a search in progress.
    if (graphicFindIndex_ == kNotFound) {
        if (host_)
            host_->beep();
        return false;
    }
    // The options are read again, so a search text changed since the last step is used from the
    // same place on.
    grabFindText();
    syncFindStringsReset(false);
    startSearchHighlights();
    return graphicFindIndex_ != kNotFound;
}

void CLVFind::findNext()
{
    if (!continueSearch())
        return;
    const Index started = graphicFindIndex_;
    std::optional<FoundMatch> match = performForwardFindToIndex(Index(findGraphics_.size()));
    if (!match && options_.wrapAround) {
        graphicFindIndex_ = 0;
        currentStringFindIndex_ = 0;
        // The second pass includes the graphic the search started in, since the first began part
        // way through its text. Starting in graphic 1 of 0 to 2, the first pass covers the rest of
        // 1 and then 2, the second 0 and all of 1.
        match = performForwardFindToIndex(std::min<Index>(started + 1, Index(findGraphics_.size())));
        if (!match) {
            // Ends the search, so that the next findNext beeps instead of going round again.
            graphicFindIndex_ = kNotFound;
            currentStringFindIndex_ = kNotFound;
        }
    }
    completeWithMatch(match);
}

void CLVFind::findPrevious()
{
    if (!continueSearch())
        return;
    const Index started = graphicFindIndex_;
    std::optional<FoundMatch> match = performReverseFindToIndex(0);
    if (!match && options_.wrapAround && !findGraphics_.empty()) {
        graphicFindIndex_ = Index(findGraphics_.size()) - 1;
        lastFoundRange_ = kNotFoundRange;
        currentStringFindIndex_ = freshText(graphicFindIndex_).size();
        // The mirror of findNext: starting in graphic 1 of 0 to 2, the first pass covers the start
        // of 1 and then 0, the second 2 and all of 1.
        match = performReverseFindToIndex(std::min<Index>(started, graphicFindIndex_));
        if (!match) {
            graphicFindIndex_ = kNotFound;
            currentStringFindIndex_ = kNotFound;
        }
    }
    completeWithMatch(match);
}

void CLVFind::nextButtonAction()
{
    // Turns a place of kNotFound into the start of the list, so that findNext searches from there
    // instead of beeping.
    syncFindStringsReset(false);
    findNext();
}

void CLVFind::previousButtonAction()
{
    syncFindStringsReset(false);
    if (!findGraphics_.empty()) {
        graphicFindIndex_ = Index(findGraphics_.size()) - 1;
        lastFoundRange_ = kNotFoundRange;
        currentStringFindIndex_ = freshText(graphicFindIndex_).size();
    }
    findPrevious();
}

// Highlights every match without selecting a graphic, and without a beep when there is none.
void CLVFind::findAllMenuAction()
{
    startSearchHighlights();
    grabFindText();
    syncFindStringsReset(true);
    lastFoundRange_ = kNotFoundRange;
    // Each match moves the position on; the texts bound the walk.
    while (std::optional<FoundMatch> match = performForwardFindToIndex(Index(findGraphics_.size()))) {
        if (TextEditingRole *text = match->graphic ? match->graphic->role<TextEditingRole>() : nullptr)
            text->addHighlightRange(match->highlight);
    }
}

void CLVFind::replaceMenuAction()
{
    if (findGraphics_.empty())
        return;
    // Brings in the current search text, which the test below compares with the last match: if it
    // has changed to another word, nothing is replaced.
    grabFindText();
    if (graphicFindIndex_ == kNotFound || graphicFindIndex_ >= Index(findGraphics_.size()) || replaceHistory_.isEmpty())
        return;
    const std::shared_ptr<CLVGraphic> graphic = findGraphics_[std::size_t(graphicFindIndex_)].lock();
    const QString text = freshText(graphicFindIndex_);
    // The text may have changed since the match: replace only a range that still holds it.
    if (!graphic || lastFoundRange_.location == kNotFound || lastFoundRange_.end() > text.size() ||
        text.mid(lastFoundRange_.location, lastFoundRange_.length).compare(options_.findText, options_.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) != 0)
        return;
    const QString &replacement = replaceHistory_.front();
    if (TextEditingRole *target = graphic->role<TextEditingRole>())
        target->replaceWithString(replacement, lastFoundRange_);
    // Going on after the new text keeps the search from finding a match inside it. With "cat" at 2
    // replaced by "cats", the position becomes 6 and the range {2, 4}, from whose start
    // findPrevious looks back.
    currentStringFindIndex_ = lastFoundRange_.location + replacement.size();
    lastFoundRange_ = {lastFoundRange_.location, replacement.size()};
    if (document_)
        document_->undoManager().setActionName(QString::fromLatin1(kFindReplaceActionName));
    if (host_)
        host_->clearAllDrawingHighlights();
}

void CLVFind::replaceAllMatches(const std::vector<FoundMatch> &matches, const QString &replacement)
{
    if (matches.empty() || !document_)
        return;
    UndoManager &undo = document_->undoManager();
    // One group makes all the replacements a single step to undo; it is named before it is closed.
    undo.beginUndoGrouping();
    // From the last match to the first, so that a replacement of another length leaves the
    // ranges still to do where they were.
    for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
        if (match->graphic && match->graphic->graphicDocument() == document_)
            if (TextEditingRole *text = match->graphic->role<TextEditingRole>())
                text->replaceWithString(replacement, match->highlight.range);
    }
    undo.setActionName(QString::fromLatin1(kReplaceAllActionName));
    undo.endUndoGrouping();
}

void CLVFind::replaceAllMenuAction()
{
    startSearchHighlights();
    grabFindText();
    syncFindStringsReset(true);
    lastFoundRange_ = kNotFoundRange;
    std::vector<FoundMatch> matches;
    // All matches are collected before any text changes, so new text is never searched: replacing
    // "a" with "aa" one by one could otherwise go on finding its own result.
    while (std::optional<FoundMatch> match = performForwardFindToIndex(Index(findGraphics_.size())))
        matches.push_back(*match);
    if (!replaceHistory_.isEmpty())
        replaceAllMatches(matches, replaceHistory_.front());
    if (host_)
        host_->clearAllDrawingHighlights();
}

void CLVFind::replaceAndFindNextMenuAction()
{
    // Replacing comes first, as it moves the place past the new text. The search goes on even if
    // nothing was replaced.
    replaceMenuAction();
    findNext();
}

void CLVFind::replaceAndFindPreviousMenuAction()
{
    replaceMenuAction();
    findPrevious();
}

void CLVFind::findClearHighlights()
{
    if (!host_)
        return;
    host_->clearAllDrawingHighlights();
    host_->setAnyFindHighlightsPossible(false);
}

} // namespace velloran
