#include "model/colorlists/CLVPatternColorList.h"

#include "model/archive/ApplicationSupportFiles.h"
#include "model/colorlists/CLVColorList.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
    void SetUp() override
    {
        forgetRegisteredPatternColorLists();
        QDir(applicationSupportFolderPath() + QStringLiteral("/ColorLists")).removeRecursively();
    }
    void TearDown() override { forgetRegisteredPatternColorLists(); }
};

TEST_F(PatternColorListsTest, ShippedListsHoldTwoColourPatternsAndColourTexturesAndAreSaved)
{
    const std::shared_ptr<const CLVPatternColorList> patterns = nuPatternToolbarColorList();
    ASSERT_EQ(patterns->name(), QStringLiteral("Toolbar.vlodoc"));
    ASSERT_EQ(patterns->count(), 48);
    EXPECT_EQ(patterns->allKeys().constFirst(), QStringLiteral("Paper"));
    for (const QString &key : patterns->allKeys()) {
        SCOPED_TRACE(key.toStdString());
        const QImage tile = patterns->patternImageWithKey(key)->convertToFormat(QImage::Format_Grayscale8);
        ASSERT_EQ(tile.size(), QSize(8, 8));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int grey = qGray(tile.pixel(x, y));
                EXPECT_TRUE(grey == 0 || grey == 255);
            }
        }
    }
    const std::shared_ptr<const CLVPatternColorList> textures = nuTextureToolbarColorList();
    ASSERT_EQ(textures->count(), 14);
    EXPECT_EQ(textures->patternImageWithKey(QStringLiteral("Brick"))->size(), QSize(32, 32));
    EXPECT_EQ(nuPatternToolbarColorList(), patterns);

    // The saved copy reads back the same.
    forgetRegisteredPatternColorLists();
    const std::shared_ptr<const CLVPatternColorList> saved = savedPatternColorListNamed(QStringLiteral("ToolbarTextures.vlodoc"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->allKeys(), textures->allKeys());
    EXPECT_EQ(saved->patternImageWithKey(QStringLiteral("Wood"))->convertToFormat(QImage::Format_RGB32),
              textures->patternImageWithKey(QStringLiteral("Wood"))->convertToFormat(QImage::Format_RGB32));
}

TEST_F(PatternColorListsTest, PropertyListsThatAreNoPatternListAreRefused)
{
    QImage tile(2, 2, QImage::Format_Grayscale8);
    tile.fill(Qt::black);
    const PlistValue png = PlistValue::data(patternListTestPng(tile));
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
    QImage huge(kPatternColorListMaximumTileSide + 1, 1, QImage::Format_Grayscale8);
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
        EXPECT_FALSE(CLVPatternColorList::fromPropertyList(row.value, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    const std::optional<CLVPatternColorList> good = CLVPatternColorList::fromPropertyList(listWith(array({key}), array({png})));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->patternImageWithKey(QStringLiteral("A"))->size(), QSize(2, 2));
}

TEST_F(PatternColorListsTest, ResourceFolderKeepsOnlyTheLinesWithAReadableTileInside)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage tile(8, 8, QImage::Format_Grayscale8);
    tile.fill(Qt::white);
    tile.save(folder.filePath(QStringLiteral("good.png")));
    QFile(folder.filePath(QStringLiteral("text.png"))).open(QIODevice::WriteOnly);
    QFile index(folder.filePath(QStringLiteral("index.txt")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("good.png Good One\n"
                "missing.png Missing\n"
                "text.png Not An Image\n"
                "../good.png Outside\n"
                "good.png\n"
                "\n"
                "good.png Good One\n"
                "good.png Second\n");
    index.close();
    QString error;
    const CLVPatternColorList list = CLVPatternColorList::fromResourceFolder(QStringLiteral("L"), folder.path(), &error);
    EXPECT_EQ(list.allKeys(), (QStringList{"Good One", "Second"}));
    EXPECT_FALSE(error.isEmpty());

    error.clear();
    EXPECT_EQ(CLVPatternColorList::fromResourceFolder(QStringLiteral("L"), folder.filePath(QStringLiteral("none")), &error).count(), 0);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace velloran
