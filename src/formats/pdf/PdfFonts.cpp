#include "formats/pdf/PdfFonts.h"

#include "formats/dxf/DXFFont.h"

namespace velloran {

namespace {

// A six-letter subset tag and its plus sign.
constexpr qsizetype kPdfSubsetTagLength = 7;
constexpr qsizetype kPdfSubsetPlusIndex = 6;
// A name shorter than this has no second candidate.
constexpr qsizetype kPdfShortestTaggedName = 8;
// The fifth candidate needs at least this many characters.
constexpr qsizetype kPdfShortestIdentityName = 13;

// The part before the first separator; without it when it comes first; none without one.
std::optional<QString> pdfBeforeSeparator(const QString &name, QChar separator)
{
    const qsizetype at = name.indexOf(separator);
    if (at < 0)
        return std::nullopt;
    return at == 0 ? name.mid(1) : name.left(at);
}

} // namespace

PdfFontCandidates pdfFontCandidates(const QString &name)
{
    PdfFontCandidates candidates;
    candidates.full = name;
    if (name.size() < kPdfShortestTaggedName)
        return candidates;
    const QString s = name.mid(kPdfSubsetTagLength);
    candidates.trimmed = s;
    candidates.beforeComma = pdfBeforeSeparator(s, u',');
    candidates.beforeDash = pdfBeforeSeparator(s, u'-');
    if (s.size() >= kPdfShortestIdentityName) {
        const qsizetype at = s.indexOf(QStringLiteral("-Identity-H"), 0, Qt::CaseInsensitive);
        if (at >= 0)
            candidates.beforeIdentity = s.left(at);
    }
    return candidates;
}

bool pdfFontNameIsInstalled(const QString &name)
{
    return dxfInstalledFontNamed(name, 12.0).has_value();
}

std::optional<PdfInstalledCandidate> pdfInstalledFontCandidate(const PdfFontCandidates &candidates,
                                                                const PdfFontInstalledTest &installed)
{
    const std::optional<QString> inOrder[] = {candidates.full, candidates.trimmed, candidates.beforeComma,
                                              candidates.beforeDash, candidates.beforeIdentity};
    for (int step = 0; step < 5; ++step) {
        if (inOrder[step] && !inOrder[step]->isEmpty() && installed(*inOrder[step]))
            return PdfInstalledCandidate{*inOrder[step], step};
    }
    return std::nullopt;
}

std::optional<QFont> pdfInstalledFont(const QString &name, double size)
{
    return dxfInstalledFontNamed(name, size);
}

std::optional<std::uint32_t> pdfNamedEncoding(const QByteArray &name)
{
    if (name.compare("MacRomanEncoding", Qt::CaseInsensitive) == 0)
        return 30;
    if (name.compare("WinAnsiEncoding", Qt::CaseInsensitive) == 0)
        return 12;
    if (name.compare("ShiftJISStringEncoding", Qt::CaseInsensitive) == 0)
        return 8;
    return std::nullopt;
}

QString pdfFontMapKey(const QString &baseName)
{
    if (baseName.size() >= kPdfSubsetTagLength && baseName.at(kPdfSubsetPlusIndex) == u'+')
        return baseName.mid(kPdfSubsetTagLength);
    return baseName;
}

} // namespace velloran
