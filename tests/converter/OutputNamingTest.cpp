#include "converter/OutputNaming.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace velloran;

namespace {

TEST(ConverterOutputNaming, NamesAndFolders)
{
    EXPECT_EQ(inputStem(QStringLiteral("d/plan.v2.vlodoc")), QStringLiteral("plan.v2"));
    EXPECT_EQ(inputStem(QStringLiteral("d/.hidden")), QStringLiteral(".hidden"));
    EXPECT_EQ(outputFolderForInput(QStringLiteral("d/a.vlodoc"), QString()), QStringLiteral("d"));
    EXPECT_EQ(outputFolderForInput(QStringLiteral("d/a.vlodoc"), QStringLiteral("out")), QStringLiteral("out"));
    EXPECT_EQ(outputFileName(QStringLiteral("a"), FileTypeCode::NativeBinary), QStringLiteral("a.vlodata"));
    EXPECT_EQ(outputFolderForInput(QStringLiteral("a.vlodoc"), QString()), QString());
    EXPECT_EQ(outputPathInFolder(QString(), QStringLiteral("a.vlojson")), QStringLiteral("a.vlojson"));
    EXPECT_EQ(flatOutputPath(QStringLiteral("d/a.vlojson")), QStringLiteral("d/a_flat.vlojson"));
    EXPECT_EQ(flatOutputPath(QStringLiteral("a.vlojson")), QStringLiteral("a_flat.vlojson"));
}

TEST(ConverterOutputNaming, CollisionsNumberFromStem001)
{
    const FileTypeCode xml = FileTypeCode::NativeXML;
    EXPECT_EQ(unusedOutputStem(QStringLiteral("a"), xml, {QStringLiteral("a.vlodoc")}), QStringLiteral("a_001"));
    EXPECT_EQ(unusedOutputStem(QStringLiteral("a"), xml, {QStringLiteral("a.vlodoc"), QStringLiteral("a_001.vlodoc")}),
              QStringLiteral("a_02"));
    // Only files of the output type take a stem; a one-letter extension never counts.
    EXPECT_EQ(unusedOutputStem(QStringLiteral("a"), xml, {QStringLiteral("a.vlodata"), QStringLiteral("a_001.x")}),
              QStringLiteral("a"));
    // The binary type's extension.
    EXPECT_EQ(unusedOutputStem(QStringLiteral("a"), FileTypeCode::NativeBinary, {QStringLiteral("a.vlodata")}),
              QStringLiteral("a_001"));
}

TEST(ConverterOutputNaming, ListingAndAtomicWrites)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("b.vlodoc"));
    CLVError error;
    ASSERT_TRUE(writeOutputFileAtomically(path, "one", &error));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("a.vlodoc")));
    EXPECT_EQ(folderEntryNames(folder.path(), &error), (QStringList{QStringLiteral("a.vlodoc"), QStringLiteral("b.vlodoc")}));
    // A folder in the way: the write fails, with the save error.
    EXPECT_FALSE(writeOutputFileAtomically(folder.filePath(QStringLiteral("a.vlodoc")), "two", &error));
    EXPECT_EQ(error.code(), CLVErrorCode::FileSave);

    CLVError listError;
    EXPECT_EQ(folderEntryNames(folder.filePath(QStringLiteral("missing")), &listError), std::nullopt);
    EXPECT_FALSE(listError.isNull());
    CLVError readError;
    EXPECT_EQ(readInputFile(folder.filePath(QStringLiteral("missing")), &readError), std::nullopt);
    EXPECT_FALSE(readError.isNull());
}

} // namespace
