// The spelling panel's accessory and a drawing window's spelling handler and ignored-words
// sheet, driven as the user drives them on a real window over a document with a text area,
// with hunspell's en_US dictionary.
#include "canvas/CLVDocumentController.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/layer/CLVLayer.h"
#include "text/area/CLVTextArea.h"
#include "text/spelling/CLVSpellingHandler.h"
#include "support/FakeMainWindows.h"
#include "text/spelling/HunspellSpellChecker.h"
#include "ui/text/CLVIgnoreSpellWords.h"
#include "ui/text/CLVSpellAccy.h"
#include "ui/text/CLVSpellingPanel.h"
#include "ui/text/SpellingHandlerMember.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace velloran {
namespace {

// Exercises spelling from the accessory's counters up to a whole drawing window. In the accessory
// a negative count means unknown and shows as dashes, while zero is a real count. The window tests
// share a fixture whose document holds one text with one made-up word; they call the handler's
// actions or the sheet's methods and read the outcome from the text's highlights, the zoom and the
// words stored in the document. Tests that need a check to find something skip themselves when the
// en_US dictionary is not installed.
TEST(SpellAccy, countsShowAsNumbersAndUnknownAsDashes)
{
    CLVSpellAccy accessory(nullptr);
    accessory.setIssuesFound(3);
    accessory.setWordsChecked(-1);
    accessory.setWordsTotal(0);
    EXPECT_EQ(accessory.issuesFoundText(), QStringLiteral("3"));
    EXPECT_EQ(accessory.wordsCheckedText(), QStringLiteral("----"));
    EXPECT_EQ(accessory.wordsTotalText(), QStringLiteral("0"));
}

// The checker and the document are declared before the controller and so outlive it. The two raw
// pointers are borrowed from the window and are valid only as long as it is.
struct SpellingWindow {
    QTemporaryDir home;
    std::unique_ptr<HunspellSpellChecker> checker;
    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    std::shared_ptr<CLVTextArea> area = std::make_shared<CLVTextArea>();
    std::unique_ptr<CLVDocumentController> controller;
    SpellingHandlerMember *spelling = nullptr;
    CLVIgnoreSpellWords *ignored = nullptr;

    SpellingWindow()
    {
        const std::optional<HunspellDictionary> dictionary =
            hunspellDictionaryForLocale(QStringLiteral("en_US"), installedHunspellDictionaries());
        // The checker is made even when no dictionary was found; hasDictionary then tells the
        // tests to skip. Learned words go to a file in the temporary directory, away from the
        // user's own.
        checker = std::make_unique<HunspellSpellChecker>(dictionary, home.filePath(QStringLiteral("learned.dic")));
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerName(QStringLiteral("Paper"));
        layer->setLayerState(LayerState::Active);
        layer->setLayerLoaded(true);
        document->setLayers({layer});
        document->setActiveLayer(layer.get());
        area->setCLVContentsWithString(QStringLiteral("the zorblat sat"));
        area->setHiddenBounds({{100, 100}, {200, 40}});
        document->addGraphic(area);
        // The window's canvas carries the checker to its spelling handler and field editor.
        CanvasServices services;
        // The services carry a plain pointer, so the fixture has to keep the checker alive for as
        // long as the window uses it.
        services.text.spellChecker = checker.get();
        controller = makeDrawingWindow(*document, {}, nullptr, {}, services);
        CLVDocumentWindow *window = documentWindowOf(*controller);
        // A missing member or one of another type gives null here, which is why the tests assert
        // these pointers before using them.
        spelling = dynamic_cast<SpellingHandlerMember *>(window->triadMember(TriadRole::Spelling));
        ignored = dynamic_cast<CLVIgnoreSpellWords *>(window->triadMember(TriadRole::IgnoredWords));
        controller->window()->resize(900, 700);
        controller->window()->show();
        (void)QTest::qWaitForWindowExposed(controller->window());
    }
    // The controller is taken down in the destructor's body, while the document, the text and the
    // checker still exist; the members are destroyed only afterwards.
    ~SpellingWindow()
    {
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }
    // Reads what the document stores, not the handler's list, so that a test can check that the
    // two agree. With nothing stored the result is empty.
    [[nodiscard]] QStringList storedIgnoredWords() const
    {
        QStringList words;
        for (const PlistValue &word : document->storedDocumentValue(QString::fromLatin1(kIgnoredSpellingWordsKey)).toArray())
            words.append(word.toString());
        return words;
    }
};

TEST(WindowSpelling, checkDocumentNowMarksTheDrawingsMisspellings)
{
    SpellingWindow window;
    ASSERT_TRUE(window.spelling && window.ignored);
    if (!window.checker->hasDictionary())
        GTEST_SKIP() << "no en_US dictionary";
    EXPECT_TRUE(window.spelling->anyTextInDocument());
    EXPECT_FALSE(window.spelling->anyTextInSelections());
    // Clears the edited state left by building the document, so the later check sees only what the
    // spelling action did.
    window.document->markDocumentSaved();
    window.spelling->performSpellingAction(QStringLiteral("checkSpellingDocumentAction:"));
    const std::vector<CLVHighlightRange> marks = window.area->textHighlightRanges();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_FALSE(window.document->isDocumentEdited()) << "marking what the check found changes no drawing";
    // "the " takes four characters, so the word starts at 4, and "zorblat" is 7 long.
    EXPECT_EQ(marks[0].range, (CLVRange{4, 7}));
    EXPECT_EQ(marks[0].highlightType, kHighlightTypeSpelling);
    window.spelling->performSpellingAction(QStringLiteral("spellClearHighlights:"));
    EXPECT_TRUE(window.area->textHighlightRanges().empty());
}

TEST(WindowSpelling, theCheckShowsTheWordAtTheUsersZoomWhereItFitsAndGivesTheZoomBack)
{
    SpellingWindow window;
    ASSERT_TRUE(window.spelling);
    if (!window.checker->hasDictionary())
        GTEST_SKIP() << "no en_US dictionary";
    CLVDocument &document = *window.document;
    CLVSpellingHandler &handler = window.spelling->handler();
    const auto centre = [&] { return window.controller->currentScreenCenter(); };
    // The text wholly inside what the window shows.
    const auto shown = [&] {
        const std::optional<Rect> clip = window.controller->clipViewBounds();
        // Without a clip view nothing counts as shown, so the check fails instead of passing by
        // accident.
        if (!clip)
            return false;
        // Dividing the clip's size by the scale gives the part of the drawing in view. At 800%
        // even the window's full 900 pixels cover only 112.5 units, less than the text's width of
        // 200, so that row has to zoom out.
        const double scale = document.zoomPercent() / 100;
        const Point middle = centre();
        const Rect visible{{middle.x - clip->width() / scale / 2, middle.y - clip->height() / scale / 2},
                           {clip->width() / scale, clip->height() / scale}};
        return rectContainsRect(visible, window.area->hiddenBounds());
    };
    const struct Row {
        const char *name;
        double zoom;
        bool zoomKept;
    } rows[] = {{"the text fits: the zoom stays", 100, true}, {"too large: zoomed out only so far", 800, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        document.setZoomPercent(row.zoom, 700.0, 500.0);
        QApplication::processEvents();
        handler.checkSpelling(SpellingSender::SpellChecker);
        QApplication::processEvents();
        // The zoom checks below mean nothing unless the check stopped at a word, so the test ends
        // here if none is marked.
        ASSERT_FALSE(window.area->textHighlightRanges().empty()) << "the word is marked";
        if (row.zoomKept)
            EXPECT_DOUBLE_EQ(document.zoomPercent(), row.zoom);
        else
            EXPECT_LT(document.zoomPercent(), row.zoom);
        EXPECT_GT(document.zoomPercent(), 50) << "never zoomed in past what it needs, nor far out";
        EXPECT_TRUE(shown()) << "the word's text is in view";
        // The check ends: the zoom the user had comes back.
        handler.resetSpellingStates();
        QApplication::processEvents();
        // Both rows use one window, so each has to give its zoom back before the next starts.
        EXPECT_DOUBLE_EQ(document.zoomPercent(), row.zoom);
    }
}

TEST(WindowSpelling, theIgnoredWordsSheetAddsRemovesAndEditsTheDrawingsWords)
{
    SpellingWindow window;
    ASSERT_TRUE(window.spelling && window.ignored);
    CLVIgnoreSpellWords &sheet = *window.ignored;
    sheet.runIgnoreSpellWordSheet();
    // The sheet may not be visible as soon as the call returns, so the test waits up to five
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&sheet] { return sheet.isVisible(); }, 5000));

    sheet.addWordTextField()->setText(QStringLiteral("zorblat"));
    sheet.addWordTextFieldAction();
    sheet.addWordTextField()->setText(QStringLiteral("two words"));
    sheet.addWordTextFieldAction();
    // An entry with a space is refused: it stays in the field, and neither the handler's list nor
    // the stored one takes it.
    EXPECT_EQ(sheet.addWordTextField()->text(), QStringLiteral("two words"));
    EXPECT_EQ(window.spelling->handler().ignoredSpellingWords(), QStringList{QStringLiteral("zorblat")});
    EXPECT_EQ(window.storedIgnoredWords(), QStringList{QStringLiteral("zorblat")});
    // Each word in the view ends with a newline, the last one too.
    EXPECT_EQ(sheet.ignoredWordsView()->toPlainText(), QStringLiteral("zorblat\n"));

    // Edited by hand into two lines, the words come back sorted.
    sheet.ignoredWordsView()->setPlainText(QStringLiteral("beta\nalpha"));
    EXPECT_EQ(window.spelling->handler().ignoredSpellingWords(), (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));
    sheet.loadIgnoreSpellWordsList();
    EXPECT_EQ(sheet.ignoredWordsView()->toPlainText(), QStringLiteral("alpha\nbeta\n"));
    // Emptied by hand, the list keeps its words.
    sheet.ignoredWordsView()->setPlainText(QString());
    EXPECT_EQ(window.spelling->handler().ignoredSpellingWords().size(), 2);

    sheet.clearAllIgnoreWordsAction();
    // Clearing by the action empties both the handler's list and the stored one, unlike emptying
    // the text by hand.
    EXPECT_TRUE(window.spelling->handler().ignoredSpellingWords().isEmpty());
    EXPECT_TRUE(window.storedIgnoredWords().isEmpty());
    sheet.okIgnoreWordsAction();
    EXPECT_FALSE(sheet.isVisible());
}

TEST(WindowSpelling, thePanelReachesTheMainWindowsHandlerUntilAWindowSetsItselfItsTarget)
{
    SpellingWindow window;
    ASSERT_TRUE(window.spelling);
    test::FakeMainWindows windows;
    CLVSpellingPanel panel(nullptr, &windows);
    EXPECT_EQ(panel.target(), nullptr) << "no drawing window in front";
    // The same panel answered null just before, so the target is looked up when asked for and not
    // fixed when the panel is made.
    windows.setMain(window.controller.get());
    EXPECT_EQ(panel.target(), window.spelling);
    // Without the windows, only a target set reaches a handler.
    CLVSpellingPanel alone(nullptr);
    EXPECT_EQ(alone.target(), nullptr);
    alone.setTarget(window.spelling);
    EXPECT_EQ(alone.target(), window.spelling);
}

} // namespace
} // namespace velloran
