// The spelling check's test pieces: the fixture dictionaries, a drawing of text areas in a
// document with a canvas double, and a window double that records what the handler shows.
#pragma once

#include "TextDrawingFixtures.h"

#include "support/FakeViewHost.h"
#include "support/TestData.h"
#include "model/document/CLVDocument.h"
#include "text/area/CLVTextArea.h"
#include "text/spelling/CLVSpellingHandler.h"
#include "text/spelling/HunspellSpellChecker.h"

#include <QTemporaryDir>

#include <memory>

namespace velloran::test {

// Gives spelling tests three parts to wire together: the paths of a fixture dictionary, a host
// that records calls, and a document filled with stacked text areas. A test sets the host's
// selection and grammar flag before it runs the handler, then reads what the host recorded. The
// host reaches the areas through a plain pointer to the fixture's list, so that list has to
// outlive its use. An area taken out of the document stays alive, because the list shares its
// ownership.
inline HunspellDictionary fixtureDictionary(const char *language = "vx_TEST")
{
    const QString base = testDataPath(QStringLiteral("spelling/") + QString::fromLatin1(language));
    return {QString::fromLatin1(language), base + QStringLiteral(".aff"), base + QStringLiteral(".dic")};
}

class RecordingSpellingHost : public SpellingHandlerHost {
public:
    std::vector<std::shared_ptr<CLVGraphic>> selectedGraphicsForSpelling() const override { return selection; }
    void setAnySpellHighlightsPossible(bool flag) override { spellHighlights = flag; }
    // Needs `drawing` to be set first. It goes through that list rather than the document, so an
    // area already removed from the document is cleared too, and a graphic without a text role is
    // passed over.
    void clearAllDrawingHighlights() override
    {
        ++clears;
        for (const std::shared_ptr<CLVGraphic> &graphic : *drawing)
            if (TextEditingRole *text = graphic->role<TextEditingRole>())
                text->clearAllHighlights();
    }
    bool checkGrammar() const override { return grammar; }
    bool spellingPanelVisible() const override { return true; }
    bool showingSpellingPanel() const override { return true; }
    void pullupSpellingPanel() override {}
    void closeSpellingPanel() override {}
    void updateSpellingPanelWithMisspelledWord(const QString &word) override { shown.append(word); }
    void updateSpellingPanelWithGrammarString(const QString &sentence, const GrammarDetail &detail) override
    {
        shown.append(sentence + QStringLiteral(" / ") + detail.description);
    }
    void setWordFieldStringValue(const QString &word) override { wordField = word; }
    void syncSpellingAccessoryView(Index issues, Index checked, Index total) override { counts = {issues, checked, total}; }
    // Returns at once without an answer. A test plays the user by calling `answer` later; a second
    // alert overwrites that callback, while `alerts` keeps both.
    void showSpellingAlert(const SpellingAlert &alert, std::function<void(int)> done) override
    {
        alerts.push_back(alert);
        answer = std::move(done);
    }
    void beep() override { ++beeps; }
    void spellingCheckDone(const QString &message) override { done.append(message); }

    const std::vector<std::shared_ptr<CLVGraphic>> *drawing = nullptr;
    std::vector<std::shared_ptr<CLVGraphic>> selection;
    bool grammar = false;
    bool spellHighlights = false;
    int clears = 0;
    int beeps = 0;
    QStringList shown;
    QStringList done;
    QString wordField;
    std::array<Index, 3> counts{};
    std::vector<SpellingAlert> alerts;
    std::function<void(int)> answer;
};

// Text areas in one layer of a document, with a canvas double.
struct TextDrawingFixture {
    CLVDocument document;
    FakeViewHost view;
    std::vector<std::shared_ptr<CLVGraphic>> areas;

    explicit TextDrawingFixture(const QStringList &texts)
    {
        double y = 0;
        for (const QString &text : texts) {
            auto area = std::make_shared<CLVTextArea>();
            area->setCLVContents(dejaVuText(text, 12, Color::gray(0)));
            // Areas are 40 high and start 50 apart, at 0, 50, 100, so neighbours do not overlap.
            area->setHiddenBounds({0, y, 300, 40});
            y += 50;
            document.addGraphic(area);
            areas.push_back(area);
        }
        // Empties the undo stack, so a test's own steps are the first ones on it.
        document.undoManager().removeAllActions();
    }
    // The cast holds because the constructor puts nothing but CLVTextArea in the list; `at` throws
    // on an index past its end.
    [[nodiscard]] CLVTextArea &area(std::size_t index) const { return static_cast<CLVTextArea &>(*areas.at(index)); }
    [[nodiscard]] std::vector<CLVHighlightRange> marks(std::size_t index) const { return area(index).textHighlightRanges(); }
};

} // namespace velloran::test
