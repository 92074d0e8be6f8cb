// The spelling check of one drawing window. It walks the texts of the selected graphics or of
// the whole drawing (text areas, groups, annotated paths: whatever has a text target), asks the
// spelling and grammar checkers about each, marks what they find as highlight ranges on the
// graphics, steers the canvas to the graphic concerned and feeds the spelling panel and its
// counts. The step-by-step walk follows the panel's Find Next; markAllMisspellings marks every
// issue in one pass. Words ignored for the drawing are kept under the handler's spell document
// tag and in the document's stored settings, so they are saved with it.
//
// The user may edit between two steps: each step takes the graphic's text afresh, and a
// graphic that left the drawing is passed over, so a walk never reads past a text's end.
#pragma once

#include "model/archive/CLVRange.h"
#include "platform/Geometry.h"
#include "text/editing/TextSpellChecker.h"
#include "text/spelling/SpellingHandlerHost.h"
#include "text/spelling/TextGrammarChecker.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class GraphicViewHost;

inline constexpr char kSpellCheckCompleteMessage[] = "Spell Check Complete";
inline constexpr char kSpellCheckNoIssuesMessage[] = "Selection spell check complete, no issues found.";
inline constexpr char kChangeSpellingActionName[] = "Change Spelling";

// Who sent checkSpelling: the panel's Find Next, a menu item, or a toolbar item or button.
enum class SpellingSender { SpellChecker, MenuItem, Other };

class CLVSpellingHandler {
public:
    CLVSpellingHandler(CLVDocument *document, GraphicViewHost *view, SpellingHandlerHost *host, TextSpellChecker *checker,
                       TextGrammarChecker *grammar);
    ~CLVSpellingHandler();
    CLVSpellingHandler(const CLVSpellingHandler &) = delete;
    CLVSpellingHandler &operator=(const CLVSpellingHandler &) = delete;

    // The window is closing: the handler forgets its document, canvas and window.
    void cleanControllerTriad();

    // --- commands -------------------------------------------------------------------------------
    void checkSpelling(SpellingSender sender);
    void showGuessPanel(SpellingSender sender);
    void changeSpelling(const QString &correction);
    void ignoreSpelling(const QString &word);
    void spellingSelectionAction();
    void spellingDocumentAction();
    void checkSpellingDocumentAction();
    void spellClearHighlights();
    void resetSpellingStates();
    void markAllMisspellings();
    void setCheckingAllInDocument(bool flag) { checkingAllInDocument_ = flag; }

    // --- words ignored for the drawing ----------------------------------------------------------
    [[nodiscard]] QStringList ignoredSpellingWords() const;
    // Sorted, given to the checker and kept in the document's stored settings.
    void setIgnoredSpellingWords(const QStringList &words);

    [[nodiscard]] bool anyTextInSelections() const;
    [[nodiscard]] bool anyTextInDocument() const;

    // --- state, for the panel and tests ---------------------------------------------------------
    [[nodiscard]] bool walkInProgress() const { return graphicCheckIndex_ >= 0; }
    [[nodiscard]] Index graphicCheckIndex() const { return graphicCheckIndex_; }
    [[nodiscard]] CLVRange misspelledWordRange() const { return misspelledWordRange_; }
    // The graphic whose text the walk is at; none outside a walk or once it left the drawing.
    [[nodiscard]] std::shared_ptr<CLVGraphic> graphicInCheck() { return currentGraphic(); }
    [[nodiscard]] Index issuesFound() const { return issuesFound_; }
    [[nodiscard]] Index wordsChecked() const { return wordsChecked_; }
    [[nodiscard]] Index wordsTotal() const { return wordsTotal_; }
    [[nodiscard]] SpellDocumentTag spellTag() const { return spellTag_; }
    [[nodiscard]] TextSpellChecker *spellChecker() const { return checker_; }
    [[nodiscard]] CLVDocument *document() const { return document_; }
    [[nodiscard]] GraphicViewHost *view() const { return view_; }

private:
    struct CheckedText {
        std::weak_ptr<CLVGraphic> graphic;
        QString text;
    };

    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> scopeGraphics(bool wholeDocument) const;
    [[nodiscard]] static bool anyTextInGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics);
    void clearStringsMemory();
    void collectStrings(const std::vector<std::shared_ptr<CLVGraphic>> &graphics);
    void syncSpellingStrings();
    // The graphic at the walk's index while it is still in the drawing, with its text taken
    // afresh; null otherwise.
    [[nodiscard]] std::shared_ptr<CLVGraphic> currentGraphic();
    [[nodiscard]] const QString &currentText() const;
    void bumpToNextGraphic();
    void reportWalkEnd();
    void runSpellingCheckAdvance(bool advance);
    void runSpellingAndGrammarCheckAdvance(bool advance);
    // One spelling check of the current text from the index; adds to the checked count.
    [[nodiscard]] CLVRange checkCurrentSpellingFrom(Index start);
    void informTargetOfMisspelling();
    void informTargetOfGrammarIssue(const std::vector<GrammarDetail> &details);
    void clearCurrentSpellingHighlight();
    void clearAllMissspellingHighlights();
    // Brings the graphic of the word into view (Document::showRectInWindow), first keeping the
    // zoom and centre the user had; giveViewBack restores them as the check ends.
    void focusGraphicViewOnMisspelling();
    void giveViewBack();
    void markedGraphicChanged(CLVGraphic &graphic);
    void showSpellingDoneWithMessage(const QString &message);
    void alertUserCorrectedWordSameAsBadWord(const QString &word);
    void syncSpellingAccessoryView();
    void addWordsChecked(Index count);

    CLVDocument *document_;
    GraphicViewHost *view_;
    SpellingHandlerHost *host_;
    TextSpellChecker *checker_;
    TextGrammarChecker *grammar_;

    std::vector<CheckedText> texts_;
    Index graphicCheckIndex_ = -1;
    Index currentStringSpellCheckIndex_ = 0;
    CLVRange misspelledWordRange_{0, 0};
    Index currentStringGrammarCheckIndex_ = 0;
    CLVRange grammarWordRange_{0, 0};
    std::vector<GrammarDetail> grammarDetails_;
    Index stepBackGraphicCheckIndex_ = -1;
    Index stepBackStringCheckIndex_ = 0;
    bool checkingAllInDocument_ = false;
    bool anyFound_ = false;
    Index issuesFound_ = 0;
    Index wordsChecked_ = 0;
    Index wordsTotal_ = 0;
    Index nextDetailDictIndex_ = -1;
    bool recheckHanging_ = false;
    struct SpellingViewBefore {
        double zoomPercent = 100;
        Point center;
    };
    std::optional<SpellingViewBefore> viewBeforeCheck_;
    SpellDocumentTag spellTag_ = kNoSpellDocumentTag;
    // Alerts answered after the handler is gone do nothing.
    std::shared_ptr<CLVSpellingHandler *> alive_;
};

} // namespace velloran
