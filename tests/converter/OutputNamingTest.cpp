/*
 * Pins down how a conversion names its output and how it puts it on disk. An input path gives a
 * stem and a folder, the stem is numbered when the folder already has that output file, and the
 * result is written so that a failure leaves the older file in place. Naming is tested on plain
 * strings and name lists, without touching the disk; listing, reading and writing use a temporary
 * folder.
 */
#include "converter/OutputNaming.h"
#include "platform/PropertyList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace velloran;

namespace {

// Just the last extension is cut, so "plan.v2.vlodoc" keeps "plan.v2", and a leading dot does not
// start an extension. A bare file name stays bare: no "./" is put before it.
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

// The first number has three digits and the next has two: a, then a_001, then a_02. Scripts that
// look for output by name depend on this exact form.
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
    // Folders are listed along with files, and a.vlodoc comes first although it was made second.
    EXPECT_EQ(folderEntryNames(folder.path(), &error), (QStringList{QStringLiteral("a.vlodoc"), QStringLiteral("b.vlodoc")}));
    // A folder in the way: the write fails, with the save error.
    EXPECT_FALSE(writeOutputFileAtomically(folder.filePath(QStringLiteral("a.vlodoc")), "two", &error));
    EXPECT_EQ(error.code(), CLVErrorCode::FileSave);

    CLVError listError;
    // A folder that cannot be listed gives no list at all, which callers can tell from an empty
    // one. A fresh error is used because the earlier one is already set by the failed write.
    EXPECT_EQ(folderEntryNames(folder.filePath(QStringLiteral("missing")), &listError), std::nullopt);
    EXPECT_FALSE(listError.isNull());
    CLVError readError;
    EXPECT_EQ(readInputFile(folder.filePath(QStringLiteral("missing")), &readError), std::nullopt);
    EXPECT_FALSE(readError.isNull());
}

// The drawing is written into the file as it is made: the same bytes as the whole text, and a
// dictionary that cannot be written leaves the older file as it was, with the given error.
TEST(ConverterOutputNaming, DrawingDictionaryWrittenIntoTheFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("c.vlodoc"));
    PlistDictionary drawing;
    drawing.insert(QStringLiteral("Name"), PlistValue::string(QStringLiteral("plan")));
    // This error is for a dictionary that cannot be turned into XML. It shares the FileSave code
    // with a failed write, so its description is what tells the two apart.
    const CLVError preparation(CLVErrorCode::FileSave, QStringLiteral("prepared"), QString(), QString());
    CLVError error;
    ASSERT_TRUE(writeOutputPlistAtomically(path, drawing, preparation, &error));
    EXPECT_EQ(readInputFile(path, &error), plistToData(PlistValue(drawing), PlistFormat::Xml));

    PlistDictionary unwritable = drawing;
    // XML has no way to hold a NUL character, so this entry makes the writer fail while the rest
    // of the drawing is fine.
    unwritable.insert(QStringLiteral("Nul"), PlistValue::string(QString(QChar(0))));
    CLVError refused;
    EXPECT_FALSE(writeOutputPlistAtomically(path, unwritable, preparation, &refused));
    EXPECT_EQ(refused.description(), QStringLiteral("prepared"));
    EXPECT_EQ(readInputFile(path, &error), plistToData(PlistValue(drawing), PlistFormat::Xml));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("c.vlodoc")}) << "no temporary left";

    // Here the dictionary is writable and the path is taken by a folder, so the error has to be
    // the file's own and not the prepared one.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("d.vlodoc")));
    CLVError blocked;
    EXPECT_FALSE(writeOutputPlistAtomically(folder.filePath(QStringLiteral("d.vlodoc")), drawing, preparation, &blocked));
    EXPECT_EQ(blocked.code(), CLVErrorCode::FileSave);
    EXPECT_NE(blocked.description(), QStringLiteral("prepared"));
}

} // namespace
