// The text commands of a real drawing window's canvas on the text being edited in place: the
// colour panel's choice through the responder chain, the font panel's, kerning, unscript and the
// baseline items, the highlight presets and the menu of the font's characters; refused or left
// alone outside a session.
#include "DocumentWindowFixture.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"
#include "platform/UndoManager.h"

#include "support/FakeTextServices.h"
#include "support/FixedWordSpellChecker.h"
#include "support/TestFonts.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/editing/CLVEditTextView.h"
#include "text/layout/TextStorage.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/panels/CLVColorPanel.h"
#include "ui/panels/SharedColorPanel.h"
#include "ui/panels/SharedFontPanel.h"
#include "ui/panels/TextPalettes.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/document/textstyle/DocumentTextStyle.h"
#include "text/attributes/NewTextStyle.h"
#include "ui/panels/CurrentTextStyle.h"
#include "ui/menus/MainMenu.h"
#include "ui/responder/ResponderChain.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"

#include <QAction>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

struct EditorCommandsWindow {
    // The canvas gets the services given (the text palettes of a shown font panel, for one).
    explicit EditorCommandsWindow(const CanvasServices &canvasServices = {}) : fixture({}, 2, canvasServices)
    {
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = dejaVuSans(12);
        attributes->foreColor = Color::gray(0);
        area->setCLVContents({QStringLiteral("E = mc2"), {TextRun{0, 7, attributes}}});
        area->setHiddenBounds(box);
        fixture.document->undoManager().disableUndoRegistration();
        fixture.document->addGraphic(area);
        fixture.document->undoManager().enableUndoRegistration();
        ResponderChain::shared().setProvider([this] {
            return std::vector<ActionResponder *>{fixture.window->canvasCommands()};
        });
    }
    ~EditorCommandsWindow() { ResponderChain::shared().setProvider({}); }

    void startEditing()
    {
        CLVDocumentView &view = *fixture.view;
        view.selection().selectGraphic(area);
        const Point inside = view.canvasGeometry().documentToDevice({box.midX(), box.midY()});
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(int(inside.x), int(inside.y)));
        ASSERT_EQ(view.selection().editingGraphic(), area);
        ASSERT_NE(view.textEditing().fieldEditor(), nullptr);
    }
    [[nodiscard]] CLVEditTextView &editor() const { return *fixture.view->textEditing().fieldEditor(); }
    [[nodiscard]] const TextRunAttributes &at(Index index) const
    {
        return *editor().editTextStorage()->attributesAtIndex(index);
    }
    [[nodiscard]] QString lastStep() const
    {
        fixture.document->undoManager().closeEventGroup();
        return fixture.document->undoManager().undoActionName();
    }
    [[nodiscard]] bool enabled(const char *action) const
    {
        return fixture.window->canvasCommands()->commandEnabled(QString::fromLatin1(action));
    }
    void send(const char *action, QObject *sender = nullptr) const
    {
        ASSERT_TRUE(ResponderChain::shared().sendAction(QString::fromLatin1(action), sender)) << action;
    }

    DocumentWindowFixture fixture;
    std::shared_ptr<CLVTextArea> area = std::make_shared<CLVTextArea>();
    Rect box{{300, 320}, {200, 60}};
};

TEST(EditorTextCommandsWindow, thePanelsAndTheTextMenuReachTheSelectionBeingEdited)
{
    EditorCommandsWindow window;
    for (const char *action : {"unscriptText:", "baselineUpAction:", "tightenKerning:"})
        EXPECT_FALSE(window.enabled(action)) << action << " without a session";
    EXPECT_TRUE(window.enabled("changeFont:")) << "with nothing selected the font panel sets the font for new text";
    window.startEditing();
    CLVEditTextView &editor = window.editor();
    editor.setSelectedRange({4, 2});
    for (const char *action : {"unscriptText:", "baselineUpAction:", "baselineDownAction:", "tightenKerning:",
                               "loosenKerning:", "turnOffKerning:", "changeFont:", "changeColor:"})
        EXPECT_TRUE(window.enabled(action)) << action;
    // The font's own kerning: nothing to reset to it yet, and "Kerning On" is checked.
    EXPECT_FALSE(window.enabled("useStandardKerning:"));
    QAction kerningOn;
    setMenuItemAction(&kerningOn, QStringLiteral("turnOffKerning:"));
    EXPECT_TRUE(window.fixture.window->canvasCommands()->validateMenuItem(&kerningOn));
    EXPECT_TRUE(kerningOn.isChecked());

    // A colour chosen in the application's colour panel colours the selected characters.
    sharedColorPanel().setCurrentColor(QColor(255, 0, 0));
    EXPECT_EQ(window.at(4).foreColor, Color::srgb(1, 0, 0, 1));
    EXPECT_EQ(window.at(6).foreColor, Color::gray(0));
    EXPECT_EQ(window.lastStep(), QStringLiteral("Change Text"));
    EXPECT_EQ(window.area->clvAttributedContents().runs.size(), 3u);

    // The font panel sends itself with its font.
    QFontDialog fonts;
    fonts.setCurrentFont(dejaVuSans(20));
    window.send("changeFont:", &fonts);
    EXPECT_EQ(window.at(4).font->pointSizeF(), 20);
    EXPECT_EQ(window.at(0).font->pointSizeF(), 12);
    EXPECT_EQ(window.lastStep(), QStringLiteral("Change Selected Text Font"));

    window.send("baselineUpAction:");
    EXPECT_EQ(window.at(4).baseline, 1);
    EXPECT_EQ(window.lastStep(), QStringLiteral("Raise Text Baseline"));
    window.send("superscriptText:");
    window.send("unscriptText:");
    EXPECT_EQ(window.at(4).baseline, 0);
    EXPECT_EQ(window.at(4).superscript, 0);
    EXPECT_EQ(window.lastStep(), QStringLiteral("Unscript"));

    window.send("loosenKerning:");
    ASSERT_TRUE(textKern(window.at(4)));
    EXPECT_GT(*textKern(window.at(4)), 0);
    EXPECT_EQ(window.lastStep(), QStringLiteral("Loosen Kerning"));
    EXPECT_TRUE(window.enabled("useStandardKerning:"));

    // A highlight preset colours the background of the selected characters only.
    QAction yellow;
    setMenuItemTag(&yellow, 424029);
    window.send("textHighlightPresetAction:", &yellow);
    EXPECT_EQ(window.at(4).backColor, Color::srgb(1, 1, 0, 1));
    EXPECT_FALSE(window.at(0).backColor);
    EXPECT_EQ(window.lastStep(), QStringLiteral("Change Text Background Color"));
    QAction none;
    setMenuItemTag(&none, 424027);
    window.send("textHighlightPresetAction:", &none);
    EXPECT_FALSE(window.at(4).backColor);

    // Each was its own step: undo walks them back to the text as it was.
    for (int step = 0; step < 8; ++step)
        window.fixture.document->undoManager().undo();
    EXPECT_EQ(window.at(4).foreColor, Color::gray(0));
    EXPECT_EQ(window.at(4).font->pointSizeF(), 12);
    EXPECT_EQ(window.area->clvAttributedContents().runs.size(), 1u);
}

QAction *characterItemTitled(const QMenu &menu, const QString &title)
{
    for (QAction *action : menu.actions()) {
        if (action->text() == title)
            return action;
        if (action->menu())
            if (QAction *found = characterItemTitled(*action->menu(), title))
                return found;
    }
    return nullptr;
}

TEST(EditorTextCommandsWindow, kerningReachesASelectedTextThatIsNotBeingEdited)
{
    EditorCommandsWindow window;
    window.fixture.view->selection().selectGraphic(window.area);
    for (const char *action : {"tightenKerning:", "loosenKerning:", "turnOffKerning:"})
        EXPECT_TRUE(window.enabled(action)) << action;
    EXPECT_FALSE(window.enabled("useStandardKerning:"));
    window.send("tightenKerning:");
    const AttributedText &contents = window.area->clvAttributedContents();
    ASSERT_EQ(contents.runs.size(), 1u);
    EXPECT_EQ(textKern(*contents.runs.front().attributes), -0.125);
    EXPECT_EQ(window.lastStep(), QStringLiteral("Tighten Kerning"));
    EXPECT_TRUE(window.enabled("useStandardKerning:"));
    window.fixture.document->undoManager().undo();
    EXPECT_FALSE(textKern(*window.area->clvAttributedContents().runs.front().attributes));
}

TEST(EditorTextCommandsWindow, specialCharactersOffersTheFontsCharactersAtTheCaret)
{
    EditorCommandsWindow window;
    EXPECT_FALSE(window.enabled("orderFrontCharacterPalette:"));
    window.startEditing();
    window.editor().setSelectedRange({1, 0});
    ASSERT_TRUE(window.enabled("orderFrontCharacterPalette:"));
    window.send("orderFrontCharacterPalette:");
    auto *menu = window.fixture.view->viewport()->findChild<QMenu *>(QStringLiteral("CharacterMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
    // Opened at the caret, inside the text's box on the screen.
    const Point caret = window.fixture.view->canvasGeometry().documentToDevice(window.box.origin);
    const QPoint top = window.fixture.view->viewport()->mapFromGlobal(menu->pos());
    EXPECT_NEAR(top.x(), caret.x, 40);
    EXPECT_NEAR(top.y(), caret.y, 70);

    QAction *letterA = characterItemTitled(*menu, QStringLiteral("0x0041: A"));
    ASSERT_NE(letterA, nullptr);
    QAction *omega = characterItemTitled(*menu, QStringLiteral("0x03a9: \u03a9"));
    ASSERT_NE(omega, nullptr) << "the Greek block of the font";
    // Each pick is an event of its own, as the event loop closes them.
    UndoManager &undo = window.area->graphicDocument()->undoManager();
    letterA->trigger();
    undo.closeEventGroup();
    omega->trigger();
    EXPECT_EQ(window.editor().string(), QStringLiteral("EA\u03a9 = mc2"));
    EXPECT_EQ(window.area->clvAttributedContents().text, window.editor().string());
    EXPECT_EQ(window.editor().selectedRange(), (CLVRange{3, 0}));
    // Each character is one undo step of its own name.
    undo.closeEventGroup();
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Insert Unicode Character"));
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(window.area->clvAttributedContents().text, QStringLiteral("EA = mc2"));
    EXPECT_EQ(window.editor().string(), QStringLiteral("EA = mc2"));
    menu->close();
}

// Outside a session the application's font panel turns the underline or strike-out of every run
// of the selected text on or off, each run keeping its font; a font chosen there goes to every run.
TEST(EditorTextCommandsWindow, theFontPanelsLinesAndFontsReachASelectedTextThatIsNotBeingEdited)
{
    EditorCommandsWindow window;
    auto big = std::make_shared<TextRunAttributes>();
    big->font = dejaVuSans(24);
    big->foreColor = Color::gray(0);
    AttributedText text = window.area->clvAttributedContents();
    text.runs.front().length = 4;
    text.runs.push_back(TextRun{4, 3, big});
    window.area->setCLVContents(text);
    window.fixture.view->selection().selectGraphic(window.area);
    EXPECT_TRUE(window.enabled("changeFont:"));

    QFontDialog &fonts = sharedFontPanel();
    showFontQuietly(sharedFontPanel(), dejaVuSans(12));
    QFont underlined = fonts.currentFont();
    underlined.setUnderline(true);
    fonts.setCurrentFont(underlined);
    const AttributedText &changed = window.area->clvAttributedContents();
    ASSERT_EQ(changed.runs.size(), 2U);
    EXPECT_EQ(changed.runs[0].attributes->underline, 1);
    EXPECT_EQ(changed.runs[1].attributes->underline, 1);
    EXPECT_DOUBLE_EQ(changed.runs[0].attributes->font->pointSizeF(), 12);
    EXPECT_DOUBLE_EQ(changed.runs[1].attributes->font->pointSizeF(), 24);
    EXPECT_EQ(window.lastStep(), QStringLiteral("Change Text"));

    // Strike-out on as well: the underline stays.
    QFont struck = underlined;
    struck.setStrikeOut(true);
    fonts.setCurrentFont(struck);
    EXPECT_EQ(window.area->clvAttributedContents().runs[1].attributes->strike, 1);
    EXPECT_EQ(window.area->clvAttributedContents().runs[1].attributes->underline, 1);

    // Another size is a font: every run takes it and keeps its lines.
    QFont bigger = struck;
    bigger.setPointSizeF(30);
    fonts.setCurrentFont(bigger);
    for (const TextRun &run : window.area->clvAttributedContents().runs) {
        EXPECT_DOUBLE_EQ(run.attributes->font->pointSizeF(), 30);
        EXPECT_EQ(run.attributes->underline, 1);
    }
    EXPECT_EQ(window.lastStep(), QStringLiteral("Change Text"));
    window.fixture.document->undoManager().closeEventGroup();
    window.fixture.document->undoManager().undo();
    EXPECT_DOUBLE_EQ(window.area->clvAttributedContents().runs[1].attributes->font->pointSizeF(), 24);

    // Undo gives the lines back off, one step at a time.
    window.fixture.document->undoManager().closeEventGroup();
    window.fixture.document->undoManager().undo();
    window.fixture.document->undoManager().closeEventGroup();
    window.fixture.document->undoManager().undo();
    EXPECT_EQ(window.area->clvAttributedContents().runs[0].attributes->underline, 0);
    EXPECT_EQ(window.area->clvAttributedContents().runs[1].attributes->strike, 0);
    showFontQuietly(sharedFontPanel(), dejaVuSans(12));
}

// The application's style for new text, as the program hands it to drawings.
class ApplicationStyleHost final : public DocumentApplicationHost {
public:
    explicit ApplicationStyleHost(const ApplicationTextStyle &style) : style_(style) {}
    std::optional<PlistDictionary> defaultTextStyle() const override { return style_.form(); }

private:
    const ApplicationTextStyle &style_;
};

// The font panel, shown beside the drawing, and the text palettes that tell it the selection.
// The application's default text style is what the window's drawing is handed.
struct ShownFontPanel {
    ShownFontPanel() { panel.show(); }
    ~ShownFontPanel() { panel.hide(); }
    // The window's drawing asks the application above for its default text style. The window,
    // made after this, is gone before it.
    void handTo(FakeDocumentServices &services) { services.application = &application; }
    // A canvas whose text editing tells the palettes above of its selection.
    [[nodiscard]] CanvasServices canvasServices()
    {
        CanvasServices services;
        services.text.palettes = &palettes;
        services.text.applicationTextStyle = &newText.textStyle;
        return services;
    }
    // A choice made in the panel: its font with the change.
    template <typename Change>
    void choose(Change change)
    {
        QFont font = panel.currentFont();
        change(font);
        panel.setCurrentFont(font);
    }
    TextPalettes palettes;
    FakeApplicationTextStyle newText;
    ApplicationStyleHost application{newText.textStyle};
    QFontDialog &panel = sharedFontPanel();
};

QFont fontOfRun(const CLVTextArea &area, std::size_t run)
{
    return *area.clvAttributedContents().runs.at(run).attributes->font;
}

// The panel shows the font of the text selected now, so a choice made after another text was
// changed changes only what the user sees (no earlier Italic 24 rides along); with nothing selected
// it shows and sets the font new text takes, changing no graphic.
TEST(EditorTextCommandsWindow, theFontPanelShowsTheSelectedTextsFontAndWithNothingSelectedTheFontForNewText)
{
    ShownFontPanel fonts;
    EditorCommandsWindow window(fonts.canvasServices());
    fonts.handTo(window.fixture.documentServices);
    CLVDocumentView &view = *window.fixture.view;
    auto other = std::make_shared<CLVTextArea>();
    auto plain = std::make_shared<TextRunAttributes>();
    plain->font = dejaVuSans(12);
    other->setCLVContents({QStringLiteral("plain"), {TextRun{0, 5, plain}}});
    other->setHiddenBounds({{300, 420}, {200, 60}});
    window.fixture.document->addGraphic(other);

    view.selection().selectGraphic(window.area);
    EXPECT_EQ(fonts.panel.currentFont().pointSizeF(), 12);
    // A style and a size picked from the panel's lists, which name the style.
    fonts.choose([](QFont &font) { font = QFontDatabase::font(font.family(), QStringLiteral("Oblique"), 24); });
    ASSERT_TRUE(fontOfRun(*window.area, 0).italic());
    ASSERT_EQ(fontOfRun(*window.area, 0).pointSizeF(), 24);

    view.selection().clearSelection();
    view.selection().selectGraphic(other);
    EXPECT_FALSE(fonts.panel.currentFont().italic()) << "the panel still shows the earlier text's font";
    EXPECT_EQ(fonts.panel.currentFont().pointSizeF(), 12);
    fonts.choose([](QFont &font) { font = QFontDatabase::font(font.family(), QStringLiteral("Bold"), font.pointSizeF()); });
    EXPECT_TRUE(fontOfRun(*other, 0).bold());
    EXPECT_FALSE(fontOfRun(*other, 0).italic());
    EXPECT_EQ(fontOfRun(*other, 0).pointSizeF(), 12);

    // Nothing selected: the panel shows what new text takes, and a choice becomes it.
    view.selection().clearSelection();
    EXPECT_EQ(fonts.panel.currentFont().pointSizeF(), newTextFont(window.fixture.document.get()).pointSizeF());
    const QString step = window.lastStep();
    fonts.choose([](QFont &font) {
        font = dejaVuSans(18);
        font.setUnderline(true);
    });
    const QFont typedNext = *CLVTextArea::defaultTextAttributesForDocument(window.fixture.document.get())->font;
    EXPECT_EQ(typedNext.family(), dejaVuSansFamily());
    EXPECT_EQ(typedNext.pointSizeF(), 18);
    EXPECT_EQ(fonts.newText.textStyle.style()->underlineBits(), 1U) << "the underline is the style's line, not the font's";
    EXPECT_EQ(window.lastStep(), step) << "no graphic changed, so no undo step";
    EXPECT_EQ(fontOfRun(*other, 0).pointSizeF(), 12);

    // A family from the text menu's font list, with nothing selected, goes the same way.
    QObject named;
    named.setProperty("fontName", QStringLiteral("DejaVu Serif"));
    window.send("changeFontFamily:", &named);
    EXPECT_EQ(newTextFont(window.fixture.document.get()).family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(newTextFont(window.fixture.document.get()).pointSizeF(), 18);
    EXPECT_EQ(fonts.panel.currentFont().family(), QStringLiteral("DejaVu Serif"));
}

// With nothing selected the style that new text takes in the drawing changes: the drawing's own
// when its scope gives it one, else the application's.
TEST(EditorTextCommandsWindow, aFontForNewTextGoesToTheStyleTheDrawingsScopeGivesNewText)
{
    struct Row {
        const char *name;
        std::int32_t scope;
        bool drawingHasStyle;
        bool applicationChanges;
    };
    const Row rows[] = {
        {"App scope", kFontScopeApp, false, true},
        {"Drawing scope without a style of its own", kFontScopeDrawing, false, true},
        {"Drawing scope with its own style", kFontScopeDrawing, true, false},
        {"Layer scope over the drawing's style", kFontScopeLayer, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ShownFontPanel fonts;
        EditorCommandsWindow window(fonts.canvasServices());
        fonts.handTo(window.fixture.documentServices);
        CLVDocument &document = *window.fixture.document;
        document.setFontScope(row.scope);
        if (row.drawingHasStyle) {
            const std::int32_t scope = document.fontScope();
            document.setFontScope(kFontScopeDrawing);
            setDocumentDefaultTextStyle(document, std::make_shared<const CLVTextStyle>());
            document.setFontScope(scope);
        }
        // A size of its own for each row, so that each is a choice.
        const double size = 30 + double(&row - rows);
        fonts.choose([size](QFont &font) { font = dejaVuSans(size); });
        EXPECT_EQ(newTextFont(&document).pointSizeF(), size);
        const std::optional<QFont> application = fonts.newText.textStyle.style()->fontForNu();
        EXPECT_EQ(application && application->pointSizeF() == size, row.applicationChanges);
    }
}

// Ctrl+A and Ctrl+C while one of the font panel's boxes has the keyboard (the list beside a box
// takes its keys) act on the box's text, never on the drawing through Edit > Select All or Copy.
TEST(EditorTextCommandsWindow, selectAllInAFontPanelBoxSelectsTheBoxsText)
{
    QFontDialog &panel = sharedFontPanel();
    int boxes = 0;
    for (QLineEdit *box : panel.findChildren<QLineEdit *>()) {
        QWidget *keys = box->focusProxy();
        if (!keys || keys == box)
            continue;
        SCOPED_TRACE(box->text().toStdString());
        ++boxes;
        box->deselect();
        ASSERT_FALSE(box->text().isEmpty());
        // Asked as the shortcut map asks: nobody has taken the key yet.
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
        override.ignore();
        QCoreApplication::sendEvent(keys, &override);
        EXPECT_TRUE(override.isAccepted()) << "Edit > Select All would take the key";
        QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(box->selectedText(), box->text());
    }
    EXPECT_GE(boxes, 2) << "the family and style boxes";
}

TEST(EditorTextCommandsWindow, theColourPanelRecoloursSelectedTextOnlyWhileAPaletteHoldsSyncsOff)
{
    EditorCommandsWindow window;
    CLVDocumentView &view = *window.fixture.view;
    view.selection().selectGraphic(window.area);
    // A text area inside a shape's outline, and one drawn with a fill, keep their colour.
    auto filled = std::make_shared<CLVTextArea>();
    filled->setCLVContents(window.area->clvAttributedContents());
    filled->setHiddenBounds({{300, 420}, {200, 60}});
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsFill(true);
    filled->setGraphicStyle(style);
    window.fixture.document->addGraphic(filled);
    view.selection().selectGraphic(filled);
    const auto colourOf = [](const CLVTextArea &area) { return area.clvAttributedContents().runs.front().attributes->foreColor; };

    QColorDialog panel;
    panel.setCurrentColor(QColor(0, 0, 255));
    EXPECT_FALSE(window.enabled("changeColor:")) << "no session, no palette holding syncs off";
    window.fixture.window->canvasCommands()->performAction(QStringLiteral("changeColor:"), &panel);
    EXPECT_EQ(colourOf(*window.area), Color::gray(0));

    view.setHoldOffColorSync(true);
    EXPECT_TRUE(window.enabled("changeColor:"));
    window.send("changeColor:", &panel);
    EXPECT_EQ(colourOf(*window.area), Color::srgb(0, 0, 1, 1));
    EXPECT_EQ(colourOf(*filled), Color::gray(0));
    window.fixture.document->undoManager().closeEventGroup();
    ASSERT_TRUE(window.fixture.document->undoManager().undo());
    EXPECT_EQ(colourOf(*window.area), Color::gray(0));
    view.setHoldOffColorSync(false);
}

TEST(EditorTextCommandsWindow, caseChangesReachTheWordBeingEditedAndTheSelectedAreas)
{
    EditorCommandsWindow window;
    // The Editing items need a session; the Style items a selected text area.
    for (const char *action : {"uppercaseWord:", "lowercaseWord:", "capitalizeWord:", "uppercaseText:", "lowercaseText:"})
        EXPECT_FALSE(window.enabled(action)) << action << " with nothing selected";
    window.fixture.view->selection().selectGraphic(window.area);
    EXPECT_FALSE(window.enabled("uppercaseWord:"));
    EXPECT_TRUE(window.enabled("uppercaseText:"));

    // The whole area outside a session, one step for the selection.
    window.send("uppercaseText:");
    EXPECT_EQ(window.area->clvAttributedContents().text, QStringLiteral("E = MC2"));
    EXPECT_EQ(window.lastStep(), QStringLiteral("Make Upper Case"));

    // In a session, the word at the caret.
    window.startEditing();
    window.editor().setSelectedRange({5, 0});
    EXPECT_TRUE(window.enabled("capitalizeWord:"));
    window.send("lowercaseWord:");
    EXPECT_EQ(window.editor().string(), QStringLiteral("E = mc2"));
    EXPECT_EQ(window.lastStep(), QStringLiteral("Make Lower Case"));
    window.send("capitalizeWord:");
    EXPECT_EQ(window.editor().string(), QStringLiteral("E = Mc2"));
    EXPECT_EQ(window.area->clvAttributedContents().text, QStringLiteral("E = Mc2"));
}

// Text Outline draws the selected area's characters as outlines and Make Normal takes that away,
// each one named step; Make Normal is offered only for text that is not plain, and Edit Text
// starts the editing of the selected text and ends it again.
TEST(EditorTextCommandsWindow, textOutlineAndMakeNormalStylizeTheSelectedAreaAndEditTextEditsIt)
{
    EditorCommandsWindow window;
    CanvasCommands &commands = *window.fixture.window->canvasCommands();
    const auto strokeWidth = [&window] { return window.area->clvAttributedContents().runs.front().attributes->strokeWidth; };
    EXPECT_FALSE(commands.validateItem(QStringLiteral("outlineStylizeText:"), 612029)) << "nothing selected";
    EXPECT_FALSE(commands.validateItem(QStringLiteral("editTextAction:"), 401005)) << "nothing selected";
    window.fixture.view->selection().selectGraphic(window.area);
    EXPECT_TRUE(commands.validateItem(QStringLiteral("outlineStylizeText:"), 612029));
    EXPECT_FALSE(commands.validateItem(QStringLiteral("normalStylizeText:"), 412001)) << "plain black text is normal";

    window.send("outlineStylizeText:");
    EXPECT_DOUBLE_EQ(strokeWidth(), 3);
    EXPECT_EQ(window.lastStep(), QStringLiteral("Stylize Text: Outline"));
    EXPECT_TRUE(commands.validateItem(QStringLiteral("normalStylizeText:"), 412001));
    window.send("normalStylizeText:");
    EXPECT_DOUBLE_EQ(strokeWidth(), 0);
    EXPECT_EQ(window.lastStep(), QStringLiteral("Stylize Text: Normal"));
    EXPECT_FALSE(commands.validateItem(QStringLiteral("normalStylizeText:"), 412001));
    ASSERT_TRUE(window.fixture.document->undoManager().undo());
    EXPECT_DOUBLE_EQ(strokeWidth(), 3);

    EXPECT_TRUE(commands.validateItem(QStringLiteral("editTextAction:"), 401005));
    window.send("editTextAction:");
    EXPECT_EQ(window.fixture.view->selection().editingGraphic(), window.area);
    EXPECT_TRUE(commands.validateItem(QStringLiteral("editTextAction:"), 401005));
    window.send("editTextAction:");
    EXPECT_EQ(window.fixture.view->selection().editingGraphic(), nullptr);

    // The menu items send these commands; Unjoin All splits every selected path as Unjoin does.
    QString error;
    const std::unique_ptr<MainMenu> menu = MainMenu::fromBundle(&error);
    ASSERT_TRUE(menu) << error.toStdString();
    const std::pair<int, const char *> items[] = {{412001, "normalStylizeText:"}, {612029, "outlineStylizeText:"},
                                                  {401005, "editTextAction:"}, {612034, "convertToUnjoined:"}};
    for (const auto &[tag, action] : items) {
        const QAction *item = menu->itemWithTag(tag);
        ASSERT_NE(item, nullptr) << tag;
        EXPECT_EQ(menuItemAction(item), QString::fromLatin1(action)) << tag;
    }
}

// The program's spelling switches reach the text the canvas edits: with Correct Spelling
// Automatically on, a misspelled word typed on the canvas takes the checker's guess as it ends.
TEST(EditorTextCommandsWindow, theCanvasCorrectsAMisspelledWordWhileTheSwitchIsOn)
{
    FixedWordSpellChecker checker(QStringLiteral("Helo"));
    checker.guesses = {QStringLiteral("Hello")};
    bool correcting = true;
    CanvasServices services;
    services.text.spellChecker = &checker;
    services.text.correctSpellingAutomatically = [&correcting] { return correcting; };
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        correcting = on;
        EditorCommandsWindow window(services);
        window.startEditing();
        window.editor().setSelectedRange({7, 0});
        QTest::keyClicks(window.fixture.view->viewport(), QStringLiteral(" Helo "));
        EXPECT_EQ(window.editor().string(), on ? QStringLiteral("E = mc2 Hello ") : QStringLiteral("E = mc2 Helo "));
    }
}

} // namespace
} // namespace velloran::test
