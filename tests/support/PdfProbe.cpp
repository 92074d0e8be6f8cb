/*
 * Examines PDF bytes for tests in two ways: through the external programs pdfinfo and pdftoppm,
 * and by unpacking the compressed streams in memory with zlib. For the programs, the bytes are
 * written to a temporary folder that lasts for one call, and the tool's text or picture is read
 * back before the folder goes. A failed write or run comes back as nullopt or a null image, so
 * tests should ask pdfToolsAvailable first to tell a missing tool from a bad PDF. The stream
 * reader needs neither tool nor file.
 */
#include "support/PdfProbe.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <zlib.h>

namespace velloran::test {

namespace {

// Runs the tool and answers its standard output; none when it fails or takes over a minute.
std::optional<QByteArray> runPdfTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // A tool that cannot be started also ends here, since the wait then fails. If the minute runs
    // out, the QProcess destructor kills the program on return.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

std::optional<QString> writePdfFile(const QTemporaryDir &folder, const QByteArray &pdf)
{
    const QString path = folder.filePath(QStringLiteral("probe.pdf"));
    QFile file(path);
    // A short write counts as failure. The file is closed when this function returns, so the bytes
    // are flushed before a tool opens the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return std::nullopt;
    return path;
}

} // namespace

bool pdfToolsAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

std::optional<PdfFacts> pdfFacts(const QByteArray &pdf)
{
    QTemporaryDir folder;
    const std::optional<QString> path = writePdfFile(folder, pdf);
    if (!path)
        return std::nullopt;
    const std::optional<QByteArray> summary = runPdfTool(QStringLiteral("pdfinfo"), {*path});
    if (!summary)
        return std::nullopt;
    PdfFacts facts;
    for (const QString &line : QString::fromUtf8(*summary).split(QLatin1Char('\n'))) {
        // Everything after the first colon is kept, so "Title: Plan: East" gives "Plan: East".
        const QString value = line.section(QLatin1Char(':'), 1).trimmed();
        if (line.startsWith(QLatin1String("Pages:")))
            facts.pages = value.toInt();
        else if (line.startsWith(QLatin1String("Creator:")))
            facts.creator = value;
        else if (line.startsWith(QLatin1String("Title:")))
            facts.title = value;
    }
    if (facts.pages < 1)
        return facts;
    // Given a page range, pdfinfo prints a size line for each page; without one it reports only a
    // single size. The count from the first run is therefore needed before this one.
    const std::optional<QByteArray> sizes = runPdfTool(
        QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                    QString::number(facts.pages), *path});
    if (!sizes)
        return std::nullopt;
    // A line such as "Page    2 size: 595.28 x 841.89 pts (A4)" yields 595.28 and 841.89. The
    // multiline option lets ^ match at each line and not just at the start of the output.
    static const QRegularExpression pageSize(QStringLiteral("^Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts"),
                                             QRegularExpression::MultilineOption);
    auto match = pageSize.globalMatch(QString::fromUtf8(*sizes));
    while (match.hasNext()) {
        const QRegularExpressionMatch found = match.next();
        facts.pageSizes.emplace_back(found.captured(1).toDouble(), found.captured(2).toDouble());
    }
    return facts;
}

QImage pdfPageImage(const QByteArray &pdf, int page)
{
    QTemporaryDir folder;
    const std::optional<QString> path = writePdfFile(folder, pdf);
    if (!path)
        return {};
    const QString prefix = folder.filePath(QStringLiteral("page"));
    // At 72 dots per inch one pixel is one point, so a 612 x 792 point page gives a 612 x 792
    // image. The singlefile option keeps the page number out of the name, which makes "page.png"
    // predictable.
    if (!runPdfTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                                 QStringLiteral("-singlefile"), QStringLiteral("-f"),
                                                 QString::number(page), QStringLiteral("-l"), QString::number(page),
                                                 *path, prefix}))
        return {};
    return QImage(prefix + QStringLiteral(".png"));
}

QByteArray pdfReadableText(const QByteArray &pdf)
{
    QByteArray text = pdf;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        // "endstream" also ends in the searched word, so a match preceded by "end" closes a stream
        // and does not open one.
        if (at >= 3 && pdf.mid(at - 3, 3) == "end")
            continue;
        z_stream inflater{};
        if (inflateInit(&inflater) != Z_OK)
            continue;
        inflater.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(pdf.constData() + at + 7));
        // The input runs to the end of the file because the stream's length is not looked up; zlib
        // stops by itself at the end of the compressed data.
        inflater.avail_in = uInt(pdf.size() - at - 7);
        QByteArray piece(1 << 16, '\0');
        QByteArray inflated;
        int result = Z_OK;
        // Each pass yields up to 65536 bytes, so 200000 bytes take four passes. Data that is not
        // zlib-compressed, or is cut short, ends the loop with an error code.
        while (result == Z_OK) {
            inflater.next_out = reinterpret_cast<Bytef *>(piece.data());
            inflater.avail_out = uInt(piece.size());
            result = inflate(&inflater, Z_NO_FLUSH);
            inflated.append(piece.constData(), piece.size() - qsizetype(inflater.avail_out));
        }
        inflateEnd(&inflater);
        // Only streams unpacked to their end are added. Others remain present in their raw form,
        // since text began as a copy of the whole PDF.
        if (result == Z_STREAM_END)
            text += "\n" + inflated;
    }
    return text;
}

} // namespace velloran::test
