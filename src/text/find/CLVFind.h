// Find and replace over the text of a drawing's graphics: text areas and their kinds, and the
// text that paths and other graphics carry as annotations. Each drawing window has one, made
// with the window and kept for its life, so Find Next and Find Previous go on from where the
// last search stopped. A match is marked as a highlight range on the graphic that holds it and
// may select, centre, focus or zoom to that graphic; replacements go through the graphics' own
// undoable replace.
//
// The search list is rebuilt at every command, so edits made between two commands are seen: a
// graphic gone from the drawing or a text shortened since the last step moves the search on or
// ends it, never reads past a text's end.
#pragma once

#include "attributes/Color.h"
#include "model/archive/CLVRangeArray.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class GraphicViewHost;

enum class FindScope { All, Text, Annotation, Selection };
enum class FindCompletion { Highlight, Select, Center, Focus, Zoom };

// The sheet's controls, as a search reads them.
struct FindOptions {
    FindScope scope = FindScope::All;
    FindCompletion completion = FindCompletion::Highlight;
    bool searchBackwards = false;
    bool entireWords = false;
    bool caseSensitive = false;
    bool wrapAround = false;
    QString findText;
    QString replaceText;
};

inline constexpr char kFindReplaceActionName[] = "Find-Replace";
inline constexpr char kReplaceAllActionName[] = "Replace All";

// What the search asks of its window. Implemented by the find sheet (src/ui/text/CLVFindSheet).
class FindSheetHost {
public:
    virtual ~FindSheetHost() = default;
    [[nodiscard]] virtual FindOptions findOptions() const = 0;
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> selectedGraphicsForFind() const = 0;
    // The canvas's selection becomes the graphic alone.
    virtual void selectOnlyGraphic(const std::shared_ptr<CLVGraphic> &graphic) = 0;
    virtual void setAnyFindHighlightsPossible(bool flag) = 0;
    // Every highlight of every graphic goes and the canvas's find and spelling flags go off.
    virtual void clearAllDrawingHighlights() = 0;
    [[nodiscard]] virtual Color findHighlightColor() const = 0;
    virtual void beep() = 0;
};

class CLVFind {
public:
    CLVFind(CLVDocument *document, GraphicViewHost *view, FindSheetHost *host);
    void cleanControllerTriad();

    // --- commands -------------------------------------------------------------------------------
    void findButtonAction();
    void findNext();
    void findPrevious();
    void nextButtonAction();
    void previousButtonAction();
    void findAllMenuAction();
    void replaceMenuAction();
    void replaceAllMenuAction();
    void replaceAndFindNextMenuAction();
    void replaceAndFindPreviousMenuAction();
    void findClearHighlights();
    // The two texts go into the histories (the sheet's Don't Find).
    void grabFindText();

    [[nodiscard]] bool findNextPossible() const { return !findHistory_.isEmpty(); }
    [[nodiscard]] bool findPreviousPossible() const { return !findHistory_.isEmpty(); }
    [[nodiscard]] bool replacePossible() const { return !replaceHistory_.isEmpty(); }
    [[nodiscard]] bool replaceAllPossible() const { return !replaceHistory_.isEmpty(); }
    [[nodiscard]] bool anythingToSearch() const;
    [[nodiscard]] bool searchInProgress() const { return graphicFindIndex_ != kNotFound; }

    // Newest first, without duplicates.
    [[nodiscard]] const QStringList &findHistory() const { return findHistory_; }
    [[nodiscard]] const QStringList &replaceHistory() const { return replaceHistory_; }
    // The history index a stepper's value shows: below 0 the oldest, at or past the count the
    // newest; none for an empty history.
    [[nodiscard]] static std::optional<Index> historyIndexForStepperValue(const QStringList &history, Index value);

    [[nodiscard]] CLVRange lastFoundRange() const { return lastFoundRange_; }
    [[nodiscard]] Index graphicFindIndex() const { return graphicFindIndex_; }

private:
    struct FoundMatch {
        std::shared_ptr<CLVGraphic> graphic;
        CLVHighlightRange highlight;
    };

    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> candidates(const FindOptions &options) const;
    [[nodiscard]] static bool takesPart(const CLVGraphic &graphic, const FindOptions &options);
    void syncFindStringsReset(bool reset);
    // The current graphic's text, taken afresh; empty for a graphic gone from the drawing.
    [[nodiscard]] QString freshText(Index index) const;
    [[nodiscard]] CLVRange qualifyFindForString(const QString &text, CLVRange range) const;
    [[nodiscard]] std::optional<FoundMatch> performForwardFindToIndex(Index limit);
    [[nodiscard]] std::optional<FoundMatch> performReverseFindToIndex(Index lower);
    void completeWithMatch(const std::optional<FoundMatch> &match);
    void startSearchHighlights();
    // The common start of Find Next and Find Previous; false (with a beep) with no search going.
    [[nodiscard]] bool continueSearch();
    void replaceAllMatches(const std::vector<FoundMatch> &matches, const QString &replacement);

    CLVDocument *document_;
    GraphicViewHost *view_;
    FindSheetHost *host_;
    FindOptions options_;
    QStringList findHistory_;
    QStringList replaceHistory_;
    std::vector<std::weak_ptr<CLVGraphic>> findGraphics_;
    Index graphicFindIndex_ = kNotFound;
    Index currentStringFindIndex_ = kNotFound;
    CLVRange lastFoundRange_ = kNotFoundRange;
};

} // namespace velloran
