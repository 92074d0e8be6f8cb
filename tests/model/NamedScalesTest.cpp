/*
 * Exercises the store of named scales through the file at namedScalesFilePath(), checking what its
 * functions return and also the bytes left on disk. The fixture deletes that file before and after
 * each test, so a test starts from an empty store and passes nothing on. One test goes through
 * saving, lookup and removal; the other two write the file by hand, to check that a binary list is
 * read and that damaged content is refused.
 */
#include "model/layer/NamedScales.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

class NamedScalesStore : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(namedScalesFilePath()); }
    void TearDown() override { QFile::remove(namedScalesFilePath()); }

    static CLVScale scaleWithFactor(double factor)
    {
        CLVScale scale;
        scale.setScaleScale(factor);
        return scale;
    }
    // A file that cannot be opened gives an empty array, the same as an empty file.
    static QByteArray fileBytes()
    {
        QFile file(namedScalesFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(NamedScalesStore, SavesSortsFindsAndRemoves)
{
    ASSERT_FALSE(namedScalesFilePath().isEmpty());
    EXPECT_TRUE(namedScaleNames().isEmpty());
    EXPECT_TRUE(saveNamedScale(scaleWithFactor(48), QStringLiteral("beta")));
    EXPECT_TRUE(saveNamedScale(scaleWithFactor(96), QStringLiteral("Alpha")));
    // Saving under a name in use adds to the list instead of replacing, so 48 and 12 both stand
    // under "beta" and lookup returns the earlier one, 48.
    EXPECT_TRUE(saveNamedScale(scaleWithFactor(12), QStringLiteral("beta"))); // a second entry
    EXPECT_TRUE(saveNamedScale(scaleWithFactor(5), QString()));              // nothing saved
    EXPECT_EQ(namedScaleNames(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("beta")}));
    EXPECT_TRUE(fileBytes().startsWith("<?xml"));

    ASSERT_TRUE(namedScale(QStringLiteral("beta")));
    EXPECT_DOUBLE_EQ(namedScale(QStringLiteral("beta"))->scaleScale(), 48);
    // Matching goes by the scale and returns its name: 96 was saved as "Alpha", and 7 was never
    // saved.
    EXPECT_EQ(namedScaleMatching(scaleWithFactor(96)), QStringLiteral("Alpha"));
    EXPECT_FALSE(namedScaleMatching(scaleWithFactor(7)));

    // The first entry of a name goes; the last entry takes the file with it.
    EXPECT_TRUE(removeNamedScale(QStringLiteral("beta")));
    EXPECT_DOUBLE_EQ(namedScale(QStringLiteral("beta"))->scaleScale(), 12);
    CLVError error;
    // An unknown name returns false but leaves the error null, unlike the failed read in the last
    // test.
    EXPECT_FALSE(removeNamedScale(QStringLiteral("gamma"), &error));
    EXPECT_TRUE(error.isNull());
    EXPECT_TRUE(removeNamedScale(QStringLiteral("beta")));
    EXPECT_TRUE(removeNamedScale(QStringLiteral("Alpha")));
    EXPECT_FALSE(QFileInfo::exists(namedScalesFilePath()));
}

TEST_F(NamedScalesStore, ReadsTheBinaryForm)
{
    PlistDictionary entry = scaleWithFactor(24).propertyListRepresentation();
    entry.insert(QString::fromLatin1(kNamedScaleNameKey), PlistValue::string(QStringLiteral("Site")));
    PlistArray entries;
    entries.append(PlistValue(entry));
    // No save has run in this test, so the folder may not exist yet.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(namedScalesFilePath()).path()));
    QFile file(namedScalesFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(plistToData(PlistValue(entries), PlistFormat::Binary));
    // Closing flushes the buffered bytes before the store opens the file.
    file.close();
    EXPECT_EQ(namedScaleNames(), QStringList{QStringLiteral("Site")});
    EXPECT_DOUBLE_EQ(namedScale(QStringLiteral("Site"))->scaleScale(), 24);
}

TEST_F(NamedScalesStore, AnUnreadableFileIsLeftAsItIs)
{
    // The first is cut off inside the XML; the second is complete, but its root is a string where
    // the store keeps an array.
    const QList<QByteArray> damaged{QByteArray("<?xml version=\"1.0\"?><plist><array><dict>"),
                                    QByteArray("<plist version=\"1.0\"><string>Scales</string></plist>")};
    for (const QByteArray &bytes : damaged) {
        SCOPED_TRACE(bytes.constData());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(namedScalesFilePath()).path()));
        QFile file(namedScalesFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        EXPECT_TRUE(namedScaleNames().isEmpty());
        CLVError error;
        EXPECT_FALSE(saveNamedScale(scaleWithFactor(48), QStringLiteral("Plan"), &error));
        EXPECT_FALSE(error.isNull());
        CLVError removeError;
        EXPECT_FALSE(removeNamedScale(QStringLiteral("Plan"), &removeError));
        EXPECT_FALSE(removeError.isNull());
        EXPECT_EQ(fileBytes(), bytes);
    }
}

} // namespace
