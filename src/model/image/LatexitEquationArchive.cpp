/*
 * Turns a keyed archive into equation records: the root array is walked in order, and each member
 * gives a record or is passed over. The record comes first from the annotation in the member's
 * PDF, and the archive's own texts are consulted only for what that leaves unset.
 */
#include "model/image/LatexitEquationArchive.h"

#include "platform/KeyedUnarchiver.h"

namespace velloran {

namespace {

constexpr char16_t kArchiveRootKey[] = u"root";
constexpr char16_t kEquationPdfKey[] = u"pdfData";
constexpr char16_t kEquationSourceKey[] = u"sourceText";
constexpr char16_t kEquationPreambleKey[] = u"preamble";
// The plain string inside an archived styled string.
constexpr char16_t kStyledStringKey[] = u"NSString";

// A string member: plain, or the text of a styled string.
std::optional<QString> archivedEquationText(const KeyedUnarchiver &archive, const PlistValue &object)
{
    // The plain form is tried first; only when that gives nothing is the object taken for a styled
    // string and its inner text read.
    if (std::optional<QString> text = archive.decodeString(object))
        return text;
    return archive.decodeString(archive.decode(object, kStyledStringKey));
}

std::optional<LatexitEquation> archivedEquation(const KeyedUnarchiver &archive, const PlistValue &object)
{
    if (!archive.isKindOf(object, QString::fromLatin1(kLatexitEquationClassName)))
        return std::nullopt;
    const std::optional<QByteArray> pdf = archive.decodeData(archive.decode(object, kEquationPdfKey));
    // Without PDF bytes the member is dropped, even if it has a source text.
    if (!pdf || pdf->isEmpty())
        return std::nullopt;
    // The PDF's own annotation is the fuller record; the archive's fields fill its gaps.
    LatexitEquation equation = LatexitEquation::withAnnotatedPDFData(*pdf).value_or(LatexitEquation());
    // Needed in both cases: reading the annotation does not store the data, and an empty record
    // has none.
    equation.setPDFData(*pdf);
    // Tests for none, not for emptiness: an empty preamble found in the annotation is kept.
    if (!equation.sourceText())
        equation.setSourceText(archivedEquationText(archive, archive.decode(object, kEquationSourceKey)));
    if (!equation.preamble())
        equation.setPreamble(archivedEquationText(archive, archive.decode(object, kEquationPreambleKey)));
    return equation;
}

} // namespace

std::vector<LatexitEquation> latexitEquationsFromArchiveData(const QByteArray &data)
{
    std::vector<LatexitEquation> equations;
    const std::optional<KeyedUnarchiver> archive = KeyedUnarchiver::fromData(data);
    if (!archive)
        return equations;
    const std::optional<std::vector<const PlistValue *>> members = archive->decodeArray(archive->topObject(kArchiveRootKey));
    if (!members)
        return equations;
    for (const PlistValue *member : *members) {
        // Counts the equations accepted, so members passed over do not use up the limit.
        if (equations.size() == kMostArchivedEquations)
            break;
        if (std::optional<LatexitEquation> equation = archivedEquation(*archive, *member))
            equations.push_back(std::move(*equation));
    }
    return equations;
}

} // namespace velloran
