// "--print FILE": the print program, made as main() makes it, prints each drawing without a
// window through the installed printing services and quits; a drawing that does not print makes
// the run fail.
#include "ProgramServices.h"

#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPrintInfo.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A drawing whose print job saves into the file at outputPath.
QString drawingPrintingInto(const QTemporaryDir &folder, const QString &name, const QString &outputPath)
{
    CLVDocument document;
    auto layer = std::make_shared<CLVLayer>();
    document.setLayers({layer});
    layer->setLayerLoaded(true);
    document.setDocLoadPhase(kDocLoadPhaseLoaded);
    CLVPrintInfo printInfo = document.clvPrintInfo();
    printInfo.setPrintJobDisposition(QString::fromLatin1(kPrintSaveJob));
    printInfo.setPrintSavePath(outputPath);
    document.setCLVPrintInfo(printInfo);
    const QString path = folder.filePath(name);
    CLVError error;
    EXPECT_TRUE(document.writeSafelyToURL(path, typeNameForFileType(FileTypeCode::NativeXML), &error))
        << error.description().toStdString();
    return path;
}

int runPrintProgram(const QStringList &files)
{
    PrintProgram printing(QStringList{QStringLiteral("velloran"), QStringLiteral("--print")} + files);
    return printing.run(*qobject_cast<QApplication *>(QCoreApplication::instance()));
}

TEST(PrintProgram, printsEachDrawingIntoItsSaveJobAndQuits)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
    const QString drawing = drawingPrintingInto(folder, QStringLiteral("plan.vlodoc"), pdf);
    EXPECT_EQ(runPrintProgram({drawing}), 0);
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.readAll().startsWith("%PDF-"));
}

TEST(PrintProgram, aDrawingThatDoesNotPrintFailsTheRunAndTheOthersStillPrint)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("good.pdf"));
    const QString bad = drawingPrintingInto(folder, QStringLiteral("bad.vlodoc"), folder.filePath(QStringLiteral("no-folder/x.pdf")));
    const QString good = drawingPrintingInto(folder, QStringLiteral("good.vlodoc"), pdf);
    EXPECT_EQ(runPrintProgram({bad, good}), 1);
    EXPECT_TRUE(QFile::exists(pdf));
}

} // namespace
} // namespace velloran
