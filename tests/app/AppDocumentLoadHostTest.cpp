// A drawing read while the program launches asks the program's load host: a launch that prints
// reads only the drawings it prints, so that nothing else reopens behind the print.
#include "ProgramServices.h"

#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocFileWrapper.h"
#include "model/document/FileTypes.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

CLVErrorCode launchReadError(const QString &path)
{
    CLVDocument document;
    document.setFileURL(path);
    CLVError error;
    (void)document.readFromFileWrapper(DocFileWrapper::withContents("{}"), typeNameForFileType(FileTypeCode::NativeJSON), &error);
    return error.code();
}

TEST(LaunchLoadCheck, aLaunchThatPrintsReadsOnlyTheDrawingsItPrints)
{
    // The files to print must exist to be taken from the arguments.
    QTemporaryDir folder;
    const QString printed = QFileInfo(folder.filePath(QStringLiteral("printed.vlojson"))).absoluteFilePath();
    const QString other = QFileInfo(folder.filePath(QStringLiteral("other.vlojson"))).absoluteFilePath();
    for (const QString &path : {printed, other}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    {
        WindowProgram program(QStringList{QStringLiteral("velloran"), QStringLiteral("--print"), printed});
        EXPECT_EQ(launchReadError(other), CLVErrorCode::DrawingReadAbort);
        EXPECT_NE(launchReadError(printed), CLVErrorCode::DrawingReadAbort);
    }
    {
        WindowProgram program(QStringList{QStringLiteral("velloran")});
        EXPECT_NE(launchReadError(other), CLVErrorCode::DrawingReadAbort);
    }
}

} // namespace
} // namespace velloran
