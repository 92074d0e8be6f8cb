// The default text style by font scope, and the target style of the text a text command would
// change: the graphic being created or the first selected, its first character, the edited
// range or the typing attributes at an insertion point.
#include "DocumentTestSupport.h"

#include "model/archive/ArchivedTextAttributes.h"
#include "model/document/textstyle/DocumentTextStyle.h"
#include "model/hosts/TextStyleLoading.h"
#include "model/hosts/CLVTextTarget.h"
#include "support/FakeDocumentServices.h"
#include "support/PlistTestValues.h"
#include "support/RoleAnswers.h"
#include "support/TextEditingDouble.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using namespace test;

// Styles told apart by their one favourite family.
PlistDictionary textStyleNamed(const QString &name)
{
    // The list holds this one name and textStyleNameOf reads item 0 back, so a name survives the
    // trip through a style unchanged.
    PlistArray favorites;
    favorites.append(PlistValue::string(name));
    PlistDictionary style;
    style.insert(key("FontFavorites"), PlistValue(std::move(favorites)));
    return style;
}

// Takes the plain literals of the tables, such as "app". The bytes are read as Latin-1, so names
// given here have to stay within it.
PlistDictionary textStyleNamed(const char *name)
{
    return textStyleNamed(QString::fromLatin1(name));
}

// Expects a style made by textStyleNamed: the first favourite is read without checking that the
// list has one.
QString textStyleNameOf(const PlistDictionary &style)
{
    return style.value(key("FontFavorites")).toArray().at(0).toString();
}

QString textStyleNameOf(const CLVTextStylePtr &style)
{
    return style ? textStyleNameOf(style->propertyListRepresentation()) : QStringLiteral("<none>");
}

// Supplies the last fallback. An expected "app" therefore means that neither the document nor its
// layer decided the style.
class StyledApplication : public FakeApplicationHost {
public:
    std::optional<PlistDictionary> defaultTextStyle() const override { return textStyleNamed("app"); }
};

// A text graphic double whose text is given.
class StyledText : public CLVGraphic, public CLVTextTarget, public test::TextEditingDouble {
public:
    GraphicRole *roleFor(RoleId role) override
    {
        // The base graphic's answer is worked out first and passed to the CLVTextTarget lookup,
        // whose result goes on to the text editing double.
        return answerTextEditing(this, role, test::answerRoles<CLVTextTarget>(this, role, CLVGraphic::roleFor(role)));
    }
    explicit StyledText(QString text) { contents.text = std::move(text); }
    bool hasTextTarget() const override { return true; }
    // The contents are present even when the text is empty, so an empty text and a graphic without
    // text remain two separate cases.
    std::optional<AttributedText> textContents() const override { return contents; }
    void loadAttributedStrings(AttributedStringList &, bool) override {}
    AttributedText contents;
};

// The canvas side: what is being created, edited and selected, and the edit view's state.
class TextStyleController : public CountingDocumentController {
public:
    using CountingDocumentController::CountingDocumentController;
    // The overrides hand back the public fields below, so a test sets the canvas state by plain
    // assignment.
    CLVGraphic *creatingGraphic() const override { return creating; }
    CLVGraphic *editingGraphic() const override { return editing; }
    std::vector<CLVGraphic *> orderedSelectedGraphics() const override { return selected; }
    TextRange editTextSelectedRange() const override { return range; }
    std::optional<PlistDictionary> editTextTypingAttributes() const override { return typing; }

    // These pointers are borrowed: the graphics belong to the test and must live as long as the
    // document may ask for them.
    CLVGraphic *creating = nullptr;
    CLVGraphic *editing = nullptr;
    std::vector<CLVGraphic *> selected;
    // A location of kNotFound means no selected range, unlike {2, 0}, which is an insertion point
    // after the second character.
    TextRange range{kNotFound, 0};
    std::optional<PlistDictionary> typing;
};

// A program whose text system's loaders are a double: the style's name records what it was
// loaded from.
struct RecordingLoaders : test::FakeDocumentServices {
    RecordingLoaders()
    {
        textStyleLoaders = TextStyleLoaders{
            .loadWithAttributes =
                [](const PlistDictionary &style, const PlistDictionary &attributes) {
                    // The base style's name comes first and the font from the typing attributes
                    // after it: "app" with Mono becomes "app+typing:Mono".
                    return textStyleNamed(textStyleNameOf(style) + "+typing:" + attributes.value(key("Font")).toString());
                },
            .loadWithAttributedString =
                [](const PlistDictionary &style, const AttributedText &text, CLVRange range) {
                    // The characters of the range go into the name: {1, 3} in "Hello" gives
                    // "app+text:ell". A call with an empty range would still leave "app+text:", so
                    // a bare "app" shows that this loader was not used.
                    return textStyleNamed(textStyleNameOf(style) + "+text:" + text.text.mid(range.location, range.length));
                },
        };
    }
};

TEST(DocumentTextStyle, defaultStyleFollowsTheScope)
{
    StyledApplication application;
    struct Row {
        const char *name;
        std::int32_t scope;
        bool documentStyle;
        bool layerStyle;
        const char *expected;
    };
    // Lookup goes from layer to document to application, starting at the scope chosen. The third
    // row has a layer style on purpose: the drawing scope must pass over it and end at the
    // application's.
    const Row rows[] = {
        {"app scope ignores both", kFontScopeApp, true, true, "app"},
        {"drawing scope takes the document's", kFontScopeDrawing, true, true, "document"},
        {"drawing scope without one falls to the app", kFontScopeDrawing, false, true, "app"},
        {"layer scope takes the layer's", kFontScopeLayer, true, true, "layer"},
        {"layer scope without a layer style takes the document's", kFontScopeLayer, true, false, "document"},
        {"layer scope with neither falls to the app", kFontScopeLayer, false, false, "app"},
        {"an unknown scope is the app's", 7, true, true, "app"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a new document, so no stored style reaches the next row.
        CLVDocument document(application.services);
        if (row.documentStyle)
            document.setStoredDocumentValue(key("DocTextStyle"), PlistValue(textStyleNamed("document")));
        if (row.layerStyle)
            document.activeLayer()->setDefaultTextStyle(textStyleNamed("layer"));
        document.setFontScope(row.scope);
        EXPECT_EQ(textStyleNameOf(documentDefaultTextStyle(document)), row.expected);
        // Presence depends on what is stored for the scope asked about, not on the document's
        // current scope: the first row works in app scope, yet both checks answer true.
        EXPECT_EQ(textStylePresentForFontScope(document, kFontScopeDrawing), row.documentStyle);
        EXPECT_EQ(textStylePresentForFontScope(document, kFontScopeLayer), row.layerStyle);
        // The application does supply a style here, but the app scope is still never reported as
        // having one.
        EXPECT_FALSE(textStylePresentForFontScope(document, kFontScopeApp));
    }
}

TEST(DocumentTextStyle, settingTheStyleWithAppScopeGoesToTheLayerAndIsIgnored)
{
    StyledApplication application;
    CLVDocument document(application.services);
    document.setFontScope(kFontScopeApp);
    setDocumentDefaultTextStyle(document, std::make_shared<const CLVTextStyle>(textStyleNamed("new")));
    // Guards the dereference on the next line.
    ASSERT_TRUE(document.activeLayer()->defaultTextStyle());
    EXPECT_EQ(textStyleNameOf(*document.activeLayer()->defaultTextStyle()), "new");
    EXPECT_TRUE(document.storedDocumentValue(key("DocTextStyle")).isNone());
    // Reading in app scope goes straight to the application, so the style just stored on the layer
    // shows up only after the scope changes to the layer's.
    EXPECT_EQ(textStyleNameOf(documentDefaultTextStyle(document)), "app");
    document.setFontScope(kFontScopeLayer);
    EXPECT_EQ(textStyleNameOf(documentDefaultTextStyle(document)), "new");

    // The drawing scope replaces the document's own, and none removes it.
    document.setFontScope(kFontScopeDrawing);
    setDocumentDefaultTextStyle(document, std::make_shared<const CLVTextStyle>(textStyleNamed("own")));
    EXPECT_EQ(textStyleNameOf(documentDefaultTextStyle(document)), "own");
    setDocumentDefaultTextStyle(document, nullptr);
    EXPECT_FALSE(textStylePresentForFontScope(document, kFontScopeDrawing));
    // The layer still holds "new" at this point; the drawing scope does not look there and falls
    // back to the application's style.
    EXPECT_EQ(textStyleNameOf(documentDefaultTextStyle(document)), "app");
}

TEST(DocumentTextStyle, withoutAnApplicationStyleTheDefaultIsTheFactoryStyle)
{
    // Without any services the lookup still ends in a style, equal to a default-constructed one,
    // and not in null.
    CLVDocument document;
    const CLVTextStylePtr style = documentDefaultTextStyle(document);
    ASSERT_TRUE(style);
    EXPECT_TRUE(*style == CLVTextStyle());
}

TEST(DocumentTextStyle, targetStyleComesFromTheTextACommandWouldChange)
{
    StyledApplication application;
    RecordingLoaders loaders;
    // The loaders are a set of services of their own, so the application has to be connected here
    // for the base style to be "app".
    loaders.application = &application;
    FakeViewHost view;
    CLVDocument document(loaders);
    TextStyleController controller{&document, &view};
    document.setGraphicController(&controller);
    StyledText empty{QString()};
    StyledText styled{QStringLiteral("Hello")};
    StyledText other{QStringLiteral("Other")};
    CLVGraphic plain;
    PlistDictionary typing;
    typing.insert(key("Font"), PlistValue::string(QStringLiteral("Mono")));

    struct Row {
        const char *name;
        CLVGraphic *creating;
        std::vector<CLVGraphic *> selected;
        bool editing;
        TextRange range;
        std::optional<PlistDictionary> typing;
        const char *expected;
    };
    const Row rows[] = {
        {"nothing selected", nullptr, {}, false, {kNotFound, 0}, std::nullopt, "app"},
        {"a graphic without text", nullptr, {&plain}, false, {kNotFound, 0}, std::nullopt, "app"},
        {"an empty text", nullptr, {&empty}, false, {kNotFound, 0}, std::nullopt, "app"},
        {"the first character when not editing", nullptr, {&styled, &other}, false, {kNotFound, 0}, std::nullopt,
         "app+text:H"},
        {"the graphic being created comes first", &other, {&styled}, false, {kNotFound, 0}, std::nullopt,
         "app+text:O"},
        {"the edited range", nullptr, {&styled}, true, {1, 3}, std::nullopt, "app+text:ell"},
        {"an insertion point takes the typing attributes", nullptr, {&styled}, true, {2, 0}, typing,
         "app+typing:Mono"},
        {"an insertion point without typing attributes", nullptr, {&styled}, true, {2, 0}, std::nullopt, "app"},
        {"no selected range with typing attributes", nullptr, {&styled}, true, {kNotFound, 0}, typing,
         "app+typing:Mono"},
        {"a range past the text is cut to it", nullptr, {&styled}, true, {3, 50}, std::nullopt, "app+text:lo"},
        {"a range wholly past the text", nullptr, {&styled}, true, {9, 2}, std::nullopt, "app"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Every row sets all five fields, so nothing is carried over from the row before.
        controller.creating = row.creating;
        controller.selected = row.selected;
        // The edited graphic is the one being created, or else the first selected. An editing row
        // must name at least one of them, because front() needs a non-empty list.
        controller.editing = row.editing ? (row.creating ? row.creating : row.selected.front()) : nullptr;
        controller.range = row.range;
        controller.typing = row.typing;
        EXPECT_EQ(textStyleNameOf(documentTargetTextStyle(document)), row.expected);
    }
    // The controller is declared after the document and is destroyed before it, so the document
    // must let go of it first.
    document.setGraphicController(nullptr);
}

TEST(DocumentTextStyle, withoutTheTextSystemTheTargetIsTheDefault)
{
    StyledApplication application;
    FakeViewHost view;
    CLVDocument document(application.services);
    TextStyleController controller{&document, &view};
    document.setGraphicController(&controller);
    StyledText styled{QStringLiteral("Hello")};
    controller.selected = {&styled};
    // With RecordingLoaders this selection would give "app+text:H"; with no loaders set, the
    // default style comes back as it is.
    EXPECT_EQ(textStyleNameOf(documentTargetTextStyle(document)), "app");
    document.setGraphicController(nullptr);
}

} // namespace
} // namespace velloran
