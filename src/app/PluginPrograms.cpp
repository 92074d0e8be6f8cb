// The desktop's plug-in programs without the drawing window: the preview page (in a small window
// of its own, or written to a file) and the search metadata. Both read the file afresh and build
// no drawing.
#include "FontConfigurationRelease.h"
#include "PreviewWindow.h"
#include "ProgramStart.h"

#include "application/LaunchOptions.h"
#include "plugins/CLVQLDrawingRep.h"
#include "plugins/DrawingMetadata.h"
#include "plugins/PreviewPage.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>

#include <cstdio>
#include <cstring>

#include <dlfcn.h>

namespace velloran {

namespace {

constexpr int kPluginProgramFailed = 2;

int pluginProgramFailure(const QString &message)
{
    std::fprintf(stderr, "velloran: %s\n", message.toLocal8Bit().constData());
    return kPluginProgramFailed;
}

// Whether the X display answers, asked before Qt is started on it (Qt's X platform aborts the
// process on one that does not). libxcb is opened for the question rather than linked, so that the
// program without a window still links none of X; without it, Qt is left to find out.
bool previewDisplayAnswers(const QString &display)
{
    void *xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!xcb)
        return true;
    using Connect = void *(*)(const char *, int *);
    using HasError = int (*)(void *);
    using Disconnect = void (*)(void *);
    const auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    bool answers = true;
    if (connect && hasError && disconnect) {
        const QByteArray name = display.toLocal8Bit();
        void *connection = connect(name.constData(), nullptr);
        answers = connection && hasError(connection) == 0;
        // A failed connection is still an object to free.
        if (connection)
            disconnect(connection);
    }
    dlclose(xcb);
    return answers;
}

} // namespace

int runPreviewProgram(int argc, char **argv)
{
    const bool toFile = argc == 5 && std::strcmp(argv[3], "--output") == 0;
    if (argc != 3 && !toFile) {
        std::fputs("usage: velloran --preview FILE [--output OUT.png|OUT.pdf]\n", stderr);
        return kPluginProgramFailed;
    }
    const QString input = QString::fromLocal8Bit(argv[2]);
    if (!toFile && !windowSystemNamed(argc, argv, &processEnvironmentValue))
        return pluginProgramFailure(QString::fromLatin1(kNoDisplayMessage));
    if (!toFile) {
        const std::optional<QString> display = x11DisplayToReach(argc, argv, &processEnvironmentValue);
        if (display && !previewDisplayAnswers(*display))
            return pluginProgramFailure(unreachableDisplayMessage(*display));
    }
    if (toFile)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int applicationArgc = 1;
    QGuiApplication application(applicationArgc, argv);
    const QFileInfo info(input);
    if (!info.isFile() || !info.isReadable())
        return pluginProgramFailure(QStringLiteral("%1 is no readable file").arg(input));
    const CLVQLDrawingRep rep = CLVQLDrawingRep::readForPreview(input);
    const PreviewPage page(rep);
    int status = 0;
    if (toFile) {
        QString reason;
        if (!page.writeToFile(QString::fromLocal8Bit(argv[4]), &reason))
            status = pluginProgramFailure(reason);
    } else {
        PreviewWindow window(page);
        window.setTitle(QStringLiteral("%1 - Velloran Preview").arg(info.fileName()));
        window.show();
        status = QGuiApplication::exec();
    }
    releaseFontConfiguration();
    return status;
}

int runMetadataProgram(int argc, char **argv)
{
    const bool html = argc == 4 && std::strcmp(argv[2], "--html") == 0;
    if (argc != 3 && !html) {
        std::fputs("usage: velloran --metadata [--html] FILE\n", stderr);
        return kPluginProgramFailed;
    }
    const QString input = QString::fromLocal8Bit(argv[argc - 1]);
    if (input.startsWith(QLatin1Char('-')) && !QFileInfo::exists(input)) {
        std::fputs("usage: velloran --metadata [--html] FILE\n", stderr);
        return kPluginProgramFailed;
    }
    // Decoding styled text asks for its fonts, which needs the application object, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int applicationArgc = 1;
    QGuiApplication application(applicationArgc, argv);
    QJsonObject attributes;
    const bool read = metadataForFile(input, contentTypeForFileName(input), attributes);
    if (read) {
        const QByteArray out = html ? metadataHtmlPage(attributes) : QJsonDocument(attributes).toJson(QJsonDocument::Indented);
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    }
    releaseFontConfiguration();
    return read ? 0 : 1;
}

} // namespace velloran
