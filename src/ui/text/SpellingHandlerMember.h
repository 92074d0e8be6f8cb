// The spelling handler of one drawing window: the window's SpellingHandlerRole, holding the
// CLVSpellingHandler that does the work and answering what it asks of the window (the canvas,
// the highlights, the program's spelling panel, alerts as sheets). Made by the window with its
// controller, document and canvas.
#pragma once

#include "text/spelling/CLVSpellingHandler.h"
#include "text/spelling/SpellingHandlerHost.h"
#include "ui/context/WindowRoles.h"

#include <memory>

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CanvasContext;

class SpellingHandlerMember final : public SpellingHandlerRole, public SpellingHandlerHost {
public:
    static constexpr TriadMemberKind kTriadKind = TriadMemberKind::SpellingHandlerMember;
    SpellingHandlerMember(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas);
    ~SpellingHandlerMember() override;

    [[nodiscard]] CLVSpellingHandler &handler() { return *handler_; }
    [[nodiscard]] CLVDocumentController *controller() const { return controller_; }

    // SpellingHandlerRole
    void performSpellingAction(const QString &action) override;
    [[nodiscard]] bool anyTextInDocument() const override;
    [[nodiscard]] bool anyTextInSelections() const override;
    void cleanControllerTriad() override;
    [[nodiscard]] ControllerTriadMember *memberAs(TriadMemberKind kind) override
    {
        return kind == kTriadKind ? this : SpellingHandlerRole::memberAs(kind);
    }

    // SpellingHandlerHost
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> selectedGraphicsForSpelling() const override;
    void setAnySpellHighlightsPossible(bool flag) override;
    void clearAllDrawingHighlights() override;
    [[nodiscard]] bool checkGrammar() const override;
    [[nodiscard]] bool spellingPanelVisible() const override;
    [[nodiscard]] bool showingSpellingPanel() const override;
    void pullupSpellingPanel() override;
    void closeSpellingPanel() override;
    void updateSpellingPanelWithMisspelledWord(const QString &word) override;
    void updateSpellingPanelWithGrammarString(const QString &sentence, const GrammarDetail &detail) override;
    void setWordFieldStringValue(const QString &word) override;
    void syncSpellingAccessoryView(Index issuesFound, Index wordsChecked, Index wordsTotal) override;
    void showSpellingAlert(const SpellingAlert &alert, std::function<void(int)> done) override;
    void spellingCheckDone(const QString &message) override;
    void beep() override;

    // Runs the window's ignored-words sheet.
    void showIgnoredSpellings();

private:
    // The word the panel shows is brought into the canvas's sight, and the panel moved aside
    // when it covers it.
    void keepWordInSight();

    CLVDocumentController *controller_;
    CanvasContext *canvas_;
    NoGrammarChecker grammar_;
    std::unique_ptr<CLVSpellingHandler> handler_;
};

} // namespace velloran
