// velloran-pdf-worker: the process in which poppler parses and draws the program's placed PDF
// pages (platform/PdfPagesWorker.h starts it, platform/PdfPagesWorkerServer.h serves). It talks
// over the socket it is given as its standard input; its standard output and error stay the
// terminal's, so that nothing a library prints can be taken for an answer.
#include "FontConfigurationRelease.h"

#include "platform/PdfPagesWorkerServer.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    // Pages are drawn into pictures, never onto a screen; the fonts come from fontconfig.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int status = velloran::runPdfPagesWorker(0, 0);
    // A worker whose pages had no text read no configuration; it reads none as it ends.
    velloran::releaseFontConfiguration();
    return status;
}
