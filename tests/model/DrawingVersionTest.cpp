/*
 * Builds version objects from up to three optional texts and checks what they derive from them.
 * The first text supplies the release numbers and the third stands in when it is absent, while the
 * second can add a document flag. The numbers and flags are checked first, then the image
 * decisions that depend on the numbers, so a mistake in reading a version also shows up in the
 * later tests.
 */
#include "model/archive/CLVDrawingVersion.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using Numbers = std::array<std::uint32_t, 3>;

// Fills only the first text, so the numbers can come from nowhere else.
CLVDrawingVersion release(const char *version)
{
    return CLVDrawingVersion(QString::fromUtf8(version), std::nullopt, std::nullopt);
}

// Keeps an absent value apart from a text: nullptr in a table row becomes nullopt, not an empty
// string.
std::optional<QString> opt(const char *text)
{
    return text ? std::optional(QString::fromLatin1(text)) : std::nullopt;
}

TEST(DrawingVersion, readsReleaseNumbers)
{
    // Words around the numbers are skipped and a fourth number is dropped. A number too big for 32
    // bits stops at 4294967295 instead of wrapping, and the numbers after it are still read.
    const struct {
        const char *text;
        Numbers numbers;
    } rows[] = {
        {"11.1.0", {11, 1, 0}},
        {"Velloran v8.3.1 (final)", {8, 3, 1}},
        {"8.3.1.4", {8, 3, 1}},
        {"8", {0, 0, 0}}, // one character: not read
        {"no digits", {0, 0, 0}},
        {"99999999999999.1.2", {4294967295u, 1, 2}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(release(row.text).versionBytes(), row.numbers);
    }
    // The temporary QByteArray lives until the end of the full expression, so the pointer stays
    // valid while release() builds its QString.
    EXPECT_EQ(release(QByteArray(300, '7').constData()).versionBytes(), (Numbers{0, 0, 0})); // too long to read
    EXPECT_EQ(CLVDrawingVersion(std::nullopt, std::nullopt, QString("7.2.5")).versionBytes(), (Numbers{7, 2, 5}));
    // With both texts present the first wins, and its missing third number counts as 0.
    EXPECT_EQ(CLVDrawingVersion(QString("9.0"), std::nullopt, QString("7.2.5")).versionBytes(), (Numbers{9, 0, 0}));
}

TEST(DrawingVersion, flagsTellWhichKeysWereRead)
{
    EXPECT_EQ(CLVDrawingVersion(std::nullopt, QString("Modern"), QString("7.0")).versionFlags(), kDrawingVersionFromOldKey);
    EXPECT_EQ(CLVDrawingVersion(QString("9.0"), std::nullopt, std::nullopt).versionFlags(), kDrawingVersionFromNewKey);
    // The text holds both "Re" and "Mo", but only the Re bit may be set.
    EXPECT_EQ(CLVDrawingVersion(QString("9.0"), QString("x Record Mo"), std::nullopt).versionFlags(),
              kDrawingVersionFromNewKey | kDrawingVersionDocumentRe);
    EXPECT_EQ(CLVDrawingVersion(QString("9.0"), QString("Normal"), std::nullopt).versionFlags(),
              kDrawingVersionFromNewKey | kDrawingVersionDocumentNo);
    EXPECT_EQ(CLVDrawingVersion(QString("9.0"), QString("Mo"), std::nullopt).versionFlags(),
              kDrawingVersionFromNewKey | kDrawingVersionDocumentMo);
}

TEST(DrawingVersion, imageBoundsOnlyFor831)
{
    // The releases on either side answer no, so this is an exact match and not a minimum version.
    EXPECT_TRUE(release("8.3.1").shouldHonorImageBounds());
    EXPECT_FALSE(release("8.3.0").shouldHonorImageBounds());
    EXPECT_FALSE(release("8.3.2").shouldHonorImageBounds());
}

TEST(DrawingVersion, flipRules)
{
    // For the archive key the release decides whether the flip text counts: 8.7.1 flips even with
    // "NO", 8.7.2 follows the text, and 8.7.5 does not flip even with "YES". For kImageDataKey at
    // 8.8.0 the text works in reverse, and only "YES" prevents the flip.
    const struct {
        const char *version;
        const char *key;
        const char *flip;
        bool answer;
    } rows[] = {
        {"8.7.2", nullptr, "YES", false},
        {"7.0.0", kImagePNGDataArchiveKey, nullptr, true},
        {"9.0.0", kImagePNGDataArchiveKey, nullptr, false},
        {"8", kImagePNGDataArchiveKey, nullptr, false},
        {"8.7.2", kImageArchiveDataArchiveKey, "YES", true},
        {"8.7.2", kImageArchiveDataArchiveKey, "NO", false},
        {"8.7.1", kImageArchiveDataArchiveKey, "NO", true},
        {"8.7.5", kImageArchiveDataArchiveKey, "YES", false},
        {"8.7.5", kImageArchiveDataArchiveKey, "NO", false},
        {"8.7.2", kImageArchiveDataArchiveKey, nullptr, false},
        {"6.1.0", kImageArchiveDataArchiveKey, "YES", true},
        {"7.1.0", kImageArchiveDataArchiveKey, "NO", true},
        {"8.5.0", kImageArchiveDataArchiveKey, "NO", true},
        {"9.0.0", kImageArchiveDataArchiveKey, "NO", false},
        {"8.8.0", kImageDataKey, nullptr, true},
        {"8.8.0", kImageDataKey, "NO", true},
        {"8.8.0", kImageDataKey, "YES", false},
        {"8.6.9", kImageDataKey, nullptr, false},
        {"8.8.0", "ImageOther", nullptr, false},
    };
    for (const auto &row : rows) {
        // A null pointer must not be appended to a std::string, so absent values are replaced by a
        // word.
        SCOPED_TRACE(std::string(row.version) + " " + (row.key ? row.key : "(none)") + " " + (row.flip ? row.flip : "(none)"));
        EXPECT_EQ(release(row.version).shouldFlipWithKey(opt(row.key), opt(row.flip)), row.answer);
    }
}

} // namespace
} // namespace velloran
