/*
 * Tests a proposed layer name against a fixed order of rules and words the alert for a refused
 * one. The first rule that fails supplies the reason, so the order decides what the user reads
 * when a name breaks several. The reason is already translated when it is returned and can be
 * passed straight on to the alert text.
 */
#include "model/document/inspector/LayerNameRules.h"

#include "foundation/LocalizedStrings.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

namespace {

// The text is also what the translation is looked up by, so its wording and spaces must match the
// string tables.
QString layerNameReason(const char *reason) { return clvLocalizedString(QString::fromUtf8(reason)); }

// Unassigned code points, non-characters and surrogates that do not pair up.
bool layerNameHasIllegalCharacter(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar unit = name[i];
        char32_t code = unit.unicode();
        // A valid pair is judged as one code point and both units are passed over: D83D followed
        // by DE00 becomes U+1F600. A half left alone reaches the next branch.
        if (unit.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(unit, name[i + 1]);
            ++i;
        } else if (unit.isSurrogate()) {
            return true;
        }
        if (QChar::category(code) == QChar::Other_NotAssigned || QChar::isNonCharacter(code))
            return true;
    }
    return false;
}

bool layerNameHasControlCharacter(const QString &name)
{
    for (const QChar unit : name) {
        const QChar::Category category = unit.category();
        // Format characters include the invisible zero width joiner U+200D, so emoji joined by it
        // are refused as well.
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            return true;
    }
    return false;
}

bool layerNameReserved(const QString &name)
{
    for (const char *reserved : {kGuidesLayerName, kPaperLayerName}) {
        const QString plain = QString::fromLatin1(reserved);
        // The comparison is exact, so "guides" in lower case is not reserved.
        if (name == plain || name == clvLocalizedString(plain))
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> layerNameRefusal(const QString &name, std::span<const QString> existingNames)
{
    if (name.isEmpty())
        return layerNameReason("no name was entered.");
    // Reading the first character needs the empty name to have been turned away above.
    if (name.front().isSpace())
        return layerNameReason(" names cannot begin with white space.");
    if (layerNameHasIllegalCharacter(name))
        return layerNameReason("an illegal character was used in the name.");
    if (name.contains(QLatin1String("--")))
        return layerNameReason("-- is a unique identifier used when the application when duplicating layers.");
    if (layerNameHasControlCharacter(name))
        return layerNameReason("a control character was used in the name.");
    for (const QString &existing : existingNames) {
        if (existing == name)
            return layerNameReason("that name is already used.");
    }
    if (layerNameReserved(name))
        return layerNameReason("it is a reserved layer name.");
    return std::nullopt;
}

QString invalidLayerNameText(const QString &name, const QString &reason)
{
    // The translated format keeps its two object placeholders; number them in order so that a
    // name holding "%1" is not substituted again.
    QString format = clvLocalizedString(QStringLiteral("The file name ---%@--- is invalid because %@ "));
    const char *numbered[] = {"%1", "%2"};
    for (const char *placeholder : numbered) {
        // Each pass takes the first placeholder still left, so the first becomes the name and the
        // second the reason.
        const qsizetype at = format.indexOf(QLatin1String("%@"));
        if (at >= 0)
            format.replace(at, 2, QLatin1String(placeholder));
    }
    return format.arg(name, reason);
}

} // namespace velloran
