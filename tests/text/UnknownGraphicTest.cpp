// Graphics of classes this program does not know, read through the graphic factory: the message
// each shows, the least width of its box, and the dictionary written back entry for entry, also
// after a move and from a copy. And the version string's text.
#include "model/graphic/CLVGraphic.h"
#include "text/TextGraphicClasses.h"
#include "text/kinds/CLVUnknownGraphic.h"
#include "text/kinds/CLVVersionString.h"

#include "support/TestFonts.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

PlistDictionary unknownTestDictionary(const std::optional<QString> &className)
{
    PlistDictionary dictionary;
    if (className)
        dictionary.insert(QStringLiteral("Class"), PlistValue::string(*className));
    dictionary.insert(QStringLiteral("Bounds"), PlistValue::string(QStringLiteral("{{20, 30}, {40, 10}}")));
    dictionary.insert(QStringLiteral("FutureKey"), PlistValue::integer(42));
    PlistArray nested;
    nested.append(PlistValue::string(QStringLiteral("kept")));
    dictionary.insert(QStringLiteral("FutureList"), PlistValue(nested));
    return dictionary;
}

std::shared_ptr<CLVUnknownGraphic> readUnknown(const PlistDictionary &dictionary)
{
    registerTextGraphicClasses();
    return std::dynamic_pointer_cast<CLVUnknownGraphic>(
        CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(dictionary), nullptr, nullptr));
}

TEST(UnknownGraphic, showsWhatItStandsForAndWritesBackWhatItRead)
{
    struct Case {
        std::optional<QString> className;
        QString message;
    };
    const QString pict = QStringLiteral(
        "PICT graphic format no longer supported. Check the Velloran web site for a legacy version of Velloran.");
    const QString tail = QStringLiteral(" is present in this file, but is not understood by this version of Velloran.  "
                                        "The file was probably created by a newer version, or perhaps another "
                                        "software application.");
    const std::vector<Case> cases{
        {QStringLiteral("CLVHologram"), QStringLiteral("CLVHologram") + tail},
        {QStringLiteral("PiCt"), pict},
        {QStringLiteral("pict"), pict},
        {std::nullopt, QStringLiteral("Unknown Graphic Type.") + tail},
    };
    for (const Case &c : cases) {
        const PlistDictionary original = unknownTestDictionary(c.className);
        const std::shared_ptr<CLVUnknownGraphic> unknown = readUnknown(original);
        ASSERT_TRUE(unknown) << c.message.toStdString();
        EXPECT_EQ(unknown->clvContents(), c.message);
        EXPECT_EQ(unknown->propertyListRepresentation(), original);

        // Drawn, it is at least 200 wide and as high as its message needs.
        (void)unknown->generateVisibleBounds();
        const Rect bounds = unknown->hiddenBounds();
        EXPECT_EQ(bounds.origin, (Point{20, 30}));
        EXPECT_DOUBLE_EQ(bounds.width(), CLVUnknownGraphic::kUnknownGraphicMinimumWidth);
        EXPECT_GE(bounds.height(), unknown->requiredSize(bounds.width()).height);

        unknown->moveBoundsWithVector(15, 5);
        EXPECT_EQ(unknown->propertyListRepresentation(), original);
        EXPECT_EQ(unknown->copyWithZone()->propertyListRepresentation(), original);
    }
    EXPECT_TRUE(CLVUnknownGraphic().propertyListRepresentation().isEmpty());
    EXPECT_EQ(graphicClassNamed(u"CLVUnknownGraphic"), nullptr);
}

TEST(UnknownGraphic, aVersionStringAnswersOneWordWithABlank)
{
    registerTextGraphicClasses();
    ASSERT_EQ(graphicClassNamed(u"CLVVersionString"), &CLVVersionString::staticGraphicClass());
    CLVVersionString version;
    auto bold = std::make_shared<TextRunAttributes>();
    bold->font = test::dejaVuSans(18);
    auto plain = std::make_shared<TextRunAttributes>();
    plain->font = test::dejaVuSans(9);
    version.setCLVContents({QStringLiteral("v1"), {{0, 1, bold}, {1, 1, plain}}});
    version.setVersionStr(QStringLiteral("1.2"));
    EXPECT_EQ(version.clvContents(), QStringLiteral("1.2"));
    EXPECT_EQ(version.versionStr(), QStringLiteral("1.2 "));
    ASSERT_EQ(version.clvAttributedContents().runs.size(), 1u);
    EXPECT_EQ(version.clvAttributedContents().runs.front().attributes, std::shared_ptr<const TextRunAttributes>(bold));

    version.setVersionStr(QStringLiteral("Version 1.2"));
    EXPECT_EQ(version.versionStr(), QStringLiteral("Version 1.2"));
    EXPECT_EQ(version.graphicClass().typeNameForMenu(), QStringLiteral("Version String"));
}

TEST(UnknownGraphic, aVersionStringReadBackAsItWasWrittenKeepsItsTextAndBox)
{
    // A drawing stores versionStr and gives it back through setVersionStr when read: a text of
    // one word goes out with a blank, which must not come back as part of the text (the box
    // grew by the blank, 29.06 to 32.88 points wide, at the second read).
    registerTextGraphicClasses();
    struct Row {
        const char *name;
        QString text;
    };
    const Row rows[] = {
        {"one word", QStringLiteral("1.2")},
        {"two words", QStringLiteral("Version 1.2")},
        {"a word and two blanks", QStringLiteral("1.2  ")},
        {"nothing", QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVVersionString version;
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = test::dejaVuSans(12);
        version.setCLVContents({QStringLiteral("old"), {{0, 3, attributes}}});
        version.setVersionStr(row.text);
        const QString written = version.versionStr();
        const Rect box = version.hiddenBounds();
        for (int read = 0; read < 2; ++read) {
            version.setVersionStr(version.versionStr());
            EXPECT_EQ(version.clvContents(), row.text);
            EXPECT_EQ(version.versionStr(), written);
            EXPECT_EQ(version.hiddenBounds(), box);
        }
    }
}

} // namespace
} // namespace velloran
