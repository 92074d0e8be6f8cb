// Property lists written to a sink chunk by chunk: a sink that stops taking bytes stops the
// writer with an error of its own, and a fault of the value is still told as such.
#include "platform/AtomicFile.h"
#include "platform/PropertyList.h"
#include "support/RecordingByteSink.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace velloran;

namespace {

// About 100 KB in either form.
PlistValue streamedList(PlistValue last)
{
    PlistArray items;
    for (int i = 0; i < 5000; ++i)
        items.append(PlistValue::string(QStringLiteral("item number %1").arg(i)));
    items.append(std::move(last));
    PlistDictionary root;
    root.insert(QStringLiteral("Items"), items);
    return PlistValue(root);
}

QByteArray streamedFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList streamedFolderEntries(const QTemporaryDir &folder)
{
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(PlistStream, ASinkThatStopsTakingBytesStopsTheWriter)
{
    for (PlistFormat format : {PlistFormat::Xml, PlistFormat::Binary}) {
        SCOPED_TRACE(format == PlistFormat::Xml ? "XML" : "binary");
        test::RecordingByteSink full(4096, 20000);
        QString error;
        EXPECT_FALSE(plistWrite(streamedList(PlistValue::integer(1)), format, full, &error));
        EXPECT_TRUE(full.failed());
        EXPECT_EQ(error, QStringLiteral("The property list could not be written out."));
        EXPECT_LE(full.bytes.size(), 20000);

        // A none value deep in the list is the value's fault, told as plistToData tells it.
        test::RecordingByteSink roomy(4096);
        QString valueError;
        EXPECT_FALSE(plistWrite(streamedList(PlistValue()), format, roomy, &valueError));
        EXPECT_FALSE(roomy.failed());
        QString toDataError;
        EXPECT_TRUE(plistToData(streamedList(PlistValue()), format, &toDataError).isEmpty());
        EXPECT_EQ(valueError, toDataError);
        EXPECT_EQ(valueError, QStringLiteral("A property list cannot hold a none value."));
    }
}

TEST(PlistStream, AnAtomicFileReplacesTheOldFileOnlyWhenCommitted)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("values.plist"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    const PlistValue value = streamedList(PlistValue::boolean(true));

    // Written but not committed: the old file stays and nothing else is left.
    {
        AtomicFile file(path);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(plistWrite(value, PlistFormat::Binary, file));
    }
    EXPECT_EQ(streamedFileBytes(path), QByteArray("old contents"));
    EXPECT_EQ(streamedFolderEntries(folder), QStringList{QStringLiteral("values.plist")});

    // Started over, then committed: only what came after the restart is in the file.
    AtomicFile file(path);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("discarded", 9));
    ASSERT_TRUE(file.restart());
    ASSERT_TRUE(plistWrite(value, PlistFormat::Xml, file));
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(streamedFileBytes(path), plistToData(value, PlistFormat::Xml));
    EXPECT_EQ(streamedFolderEntries(folder), QStringList{QStringLiteral("values.plist")});
}

TEST(PlistStream, AnAtomicFileInAFolderThatCannotBeWrittenFails)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A plain file where the folder should be stops anyone, root included.
    const QString blocker = folder.filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    AtomicFile file(blocker + QStringLiteral("/values.plist"));
    EXPECT_FALSE(file.open());
    EXPECT_TRUE(file.failed());
    EXPECT_FALSE(file.write("x", 1));
    EXPECT_FALSE(file.restart());
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(streamedFolderEntries(folder), QStringList{QStringLiteral("blocker")});
}
