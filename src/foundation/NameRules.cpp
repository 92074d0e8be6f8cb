#include "foundation/NameRules.h"

#include "foundation/LocalizedStrings.h"
#include "platform/Types.h"

#include <QSet>
#include <QStringView>

#include <optional>

namespace velloran {

namespace {

bool failNameCheck(QString *reason, const char *englishReason)
{
    if (reason)
        *reason = clvLocalizedString(QString::fromLatin1(englishReason));
    return false;
}

// Code points that are unassigned, non-characters or broken surrogates: text that no keyboard
// produces and that file systems and other programs may reject.
bool hasIllegalCharacter(QStringView text)
{
    for (Index i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1]);
            ++i;
        } else if (c.isSurrogate()) {
            return true;
        }
        if (QChar::isNonCharacter(code) || QChar::category(code) == QChar::Other_NotAssigned)
            return true;
    }
    return false;
}

bool hasControlCharacter(QStringView text)
{
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            return true;
    }
    return false;
}

// Numbers past this have no numbered form (the widest is seven digits with its leading zero).
constexpr long kLargestNameNumber = 999999;

QString nextNumberedName(const QString &candidate)
{
    const Index length = candidate.size();
    if (length <= 1 || !candidate.back().isDigit())
        return candidate + QStringLiteral("_01");
    // The digit run at the end; the first two characters always stay in the stem.
    Index runStart = length;
    while (runStart > 2 && candidate[runStart - 1].isDigit())
        --runStart;
    long number = 0;
    for (Index i = runStart; i < length && number <= kLargestNameNumber; ++i)
        number = number * 10 + candidate[i].digitValue();
    QString stem = candidate.left(runStart);
    if (!stem.endsWith(QLatin1Char('_')))
        stem += QLatin1Char('_');
    if (number >= kLargestNameNumber)
        return candidate + QStringLiteral("_01");
    // One leading zero more than the number needs: 1 -> "01", 10 -> "010".
    return stem + QLatin1Char('0') + QString::number(number + 1);
}

} // namespace

bool validateName(const QString &name, QString *reason)
{
    if (name.isEmpty())
        return failNameCheck(reason, "no name was entered.");
    if (name.front().isSpace())
        return failNameCheck(reason, " names cannot begin with white space.");
    if (hasIllegalCharacter(name))
        return failNameCheck(reason, "an illegal character was used in the name.");
    if (hasControlCharacter(name))
        return failNameCheck(reason, "a control character was used in the name.");
    return true;
}

QString uniqueName(const QString &desired, const QStringList &inUse, const QString &alternative)
{
    QString candidate = desired;
    bool alternativeTried = alternative.isEmpty();
    // A drawing of thousands of numbered names would be searched once per candidate: the names
    // are looked up in a set instead, made on the first miss.
    std::optional<QSet<QString>> names;
    const auto taken = [&](const QString &name) {
        if (!names) {
            if (!inUse.contains(name))
                return false;
            names.emplace(inUse.begin(), inUse.end());
            return true;
        }
        return names->contains(name);
    };
    // Every candidate differs from the ones before it, so each failed one is a distinct entry of
    // the list: the search ends after at most inUse.size() + 2 candidates.
    for (Index attempt = 0; attempt <= inUse.size() + 2; ++attempt) {
        if (!taken(candidate))
            return candidate;
        if (!alternativeTried) {
            candidate = alternative;
            alternativeTried = true;
        } else {
            candidate = nextNumberedName(candidate);
        }
    }
    return candidate;
}

void removeDuplicateStrings(QStringList &strings)
{
    QSet<QString> seen;
    seen.reserve(strings.size());
    strings.removeIf([&seen](const QString &s) {
        if (seen.contains(s))
            return true;
        seen.insert(s);
        return false;
    });
}

bool isPlistFileName(const QString &fileName)
{
    return fileName.size() > 6 && !fileName.startsWith(QLatin1Char('.'))
        && fileName.endsWith(QStringLiteral(".plist"), Qt::CaseInsensitive);
}

} // namespace velloran
