// Lays out one manual: reads a Markdown text and prints it as a PDF file of A4 pages with page
// numbers. Used by the build (CMakeLists.txt beside this file):
//
//     make_manual <text.md> <manual.pdf>
//
// The first line of the text ("# Title") is the PDF's title.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

namespace {

constexpr double kManualMarginMillimetres = 20;
// A text larger than this is not one of our manuals.
constexpr qint64 kLargestManualText = 1024 * 1024;

QString manualTitle(const QString &markdown)
{
    const QString firstLine = markdown.section(u'\n', 0, 0).trimmed();
    return firstLine.startsWith(u'#') ? firstLine.mid(1).trimmed() : firstLine;
}

int failWith(const char *what, const QString &detail)
{
    std::fprintf(stderr, "make_manual: %s: %s\n", what, qPrintable(detail));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3)
        return failWith("usage", QStringLiteral("make_manual <text.md> <manual.pdf>"));

    QFile source(arguments.at(1));
    if (!source.open(QIODevice::ReadOnly) || source.size() > kLargestManualText)
        return failWith("cannot read the text", arguments.at(1));
    const QString markdown = QString::fromUtf8(source.readAll());

    QPdfWriter writer(arguments.at(2));
    writer.setCreator(QStringLiteral("Velloran"));
    writer.setTitle(manualTitle(markdown));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kManualMarginMillimetres, kManualMarginMillimetres,
                                               kManualMarginMillimetres, kManualMarginMillimetres),
                                     QPageLayout::Millimeter));

    QTextDocument document;
    document.setMarkdown(markdown);
    // print() lays the text out on the writer's pages and numbers them.
    document.print(&writer);
    if (!QFile::exists(arguments.at(2)))
        return failWith("cannot write the manual", arguments.at(2));
    return 0;
}
