/*
 * Checks the two built-in toolbar lists, one of two-colour patterns and one of colour textures,
 * and the reading of such lists from property lists. The first test asks for the built-in lists,
 * which also saves them to disk, then starts a new run and compares the saved textures with the
 * originals. The second feeds the reader dictionaries that are each wrong in one way, followed by
 * a correct one. Both start without a saved Colors folder.
 */
#include "model/colorlists/ToolbarPatternColorLists.h"

#include "model/archive/ApplicationSupportFiles.h"
#include "model/colorlists/CLVColorList.h"
#include "support/FreshColorListsOfTheRun.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QByteArray patternListTestPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class PatternColorListsTest : public ::testing::Test {
protected:
    test::FreshColorListsOfTheRun colorLists;
    void SetUp() override
    {
        // With the folder gone, the file found later must have been written by this test.
        QDir(applicationSupportFolderPath() + QStringLiteral("/Colors")).removeRecursively();
    }
};

TEST_F(PatternColorListsTest, ToolbarListsHoldTwoColourPatternsAndColourTexturesAndAreSaved)
{
    const std::shared_ptr<const CLVColorList> patterns = nuPatternToolbarColorList();
    ASSERT_EQ(patterns->name(), QStringLiteral("Toolbar.vlodoc"));
    ASSERT_EQ(patterns->count(), 108);
    EXPECT_EQ(patterns->allKeys().constFirst(), QStringLiteral("Toolbar_02"));
    for (const QString &key : patterns->allKeys()) {
        SCOPED_TRACE(key.toStdString());
        // Converted to grey so that each pixel is one brightness value; a two-colour tile may then
        // hold only 0 and 255.
        const QImage tile = patterns->patternImageWithKey(key)->convertToFormat(QImage::Format_Grayscale8);
        ASSERT_EQ(tile.size(), QSize(8, 8));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int grey = qGray(tile.pixel(x, y));
                EXPECT_TRUE(grey == 0 || grey == 255);
            }
        }
    }
    const std::shared_ptr<const CLVColorList> textures = nuTextureToolbarColorList();
    ASSERT_EQ(textures->count(), 33);
    EXPECT_EQ(textures->patternImageWithKey(QStringLiteral("Bamboo"))->size(), QSize(32, 32));
    // Compares the pointers: a second request must return the same shared list and not build
    // another.
    EXPECT_EQ(nuPatternToolbarColorList(), patterns);
    EXPECT_TRUE(QFile::exists(applicationSupportFolderPath() + QStringLiteral("/Colors/Toolbar.clr")));

    // The saved copy reads back the same.
    colorLists.nextRun();
    // After nextRun the list is fetched by name, so the copy compared is the saved one and not the
    // object still held in textures.
    const std::shared_ptr<const CLVColorList> saved = savedColorListNamed(QStringLiteral("ToolbarTextures.vlodoc"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->allKeys(), textures->allKeys());
    // QImage's comparison takes the pixel format into account, so both sides are brought to one
    // format and only the colours can differ.
    EXPECT_EQ(saved->patternImageWithKey(QStringLiteral("Cork"))->convertToFormat(QImage::Format_RGB32),
              textures->patternImageWithKey(QStringLiteral("Cork"))->convertToFormat(QImage::Format_RGB32));
}

TEST_F(PatternColorListsTest, PropertyListsThatAreNoPatternListAreRefused)
{
    QImage tile(2, 2, QImage::Format_Grayscale8);
    tile.fill(Qt::black);
    const PlistValue png = PlistValue::data(patternListTestPng(tile));
    // Supplies the name and all three entries every time, so a row fails because of the keys or
    // tiles it passes and not because an entry is absent.
    auto listWith = [](PlistArray keys, PlistArray tiles) {
        PlistDictionary dictionary;
        dictionary.insert(QStringLiteral("ColorListName"), PlistValue::string(QStringLiteral("L")));
        dictionary.insert(QStringLiteral("ColorListKeys"), keys);
        dictionary.insert(QStringLiteral("ColorListPatterns"), tiles);
        return PlistValue(dictionary);
    };
    auto array = [](std::initializer_list<PlistValue> values) {
        PlistArray result;
        for (const PlistValue &value : values)
            result.append(value);
        return result;
    };
    const PlistValue key = PlistValue::string(QStringLiteral("A"));
    // One pixel wider than the limit and a single pixel high, so the width alone gets it refused.
    QImage huge(kColorListMaximumTileSide + 1, 1, QImage::Format_Grayscale8);
    huge.fill(Qt::white);
    struct Case {
        const char *name;
        PlistValue value;
    };
    const Case cases[] = {
        {"not a dictionary", PlistValue::string(QStringLiteral("list"))},
        {"no tiles", listWith(array({key}), {})},
        {"more keys than tiles", listWith(array({key, PlistValue::string(QStringLiteral("B"))}), array({png}))},
        {"a tile that is text", listWith(array({key}), array({PlistValue::string(QStringLiteral("png"))}))},
        {"a tile that is no image", listWith(array({key}), array({PlistValue::data("not an image at all")}))},
        {"a tile too large", listWith(array({key}), array({PlistValue::data(patternListTestPng(huge))}))},
        {"a repeated key", listWith(array({key, key}), array({png, png}))},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        QString error;
        EXPECT_FALSE(CLVColorList::fromPropertyList(row.value, &error));
        // A refusal has to come with a reason; an empty result alone is not enough.
        EXPECT_FALSE(error.isEmpty());
    }
    // The counterpart to the table: the same builder with one key and one valid tile is accepted,
    // so the refusals above come from each row's own defect.
    const std::optional<CLVColorList> good = CLVColorList::fromPropertyList(listWith(array({key}), array({png})));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->patternImageWithKey(QStringLiteral("A"))->size(), QSize(2, 2));
}

} // namespace
} // namespace velloran
