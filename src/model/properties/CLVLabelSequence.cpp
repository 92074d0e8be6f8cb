#include "model/properties/CLVLabelSequence.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/RealPrintfFormat.h"

#include <algorithm>

namespace velloran {

QString CLVLabelSequence::labelFormatStr() const
{
    if (form_ == kLabelFormPrintf && formatStr_)
        return *formatStr_;
    return QStringLiteral("%.") + QString::number(precision_) + QChar(form_ == kLabelFormScientific ? u'e' : u'f');
}

QString CLVLabelSequence::formattedLabelValue(double value) const
{
    const int precision = int(std::clamp<std::int64_t>(precision_, 0, kRealPrintfMaxPrecision));
    return formatRealWithPrintfFormat(labelFormatStr(), value, precision);
}

std::optional<QString> CLVLabelSequence::formLabelTextName(std::int32_t form, bool localize)
{
    const auto named = [localize](const char *name) {
        const QString text = QString::fromLatin1(name);
        return localize ? clvLocalizedString(text) : text;
    };
    switch (form) {
    case kLabelFormFixed:
        return named("Fixed");
    case kLabelFormScientific:
        return named("Scientific");
    case kLabelFormPrintf:
        return QStringLiteral("printf");
    default:
        return std::nullopt;
    }
}

std::int32_t CLVLabelSequence::formLabelTextFromString(const QString &name, bool localize)
{
    for (std::int32_t form : {kLabelFormFixed, kLabelFormScientific, kLabelFormPrintf}) {
        if (formLabelTextName(form, localize) == name)
            return form;
    }
    return kLabelFormFixed;
}

QStringList CLVLabelSequence::formLabelTextNameStrings()
{
    static const QStringList names{*formLabelTextName(kLabelFormFixed, true),
                                   *formLabelTextName(kLabelFormScientific, true),
                                   *formLabelTextName(kLabelFormPrintf, true)};
    return names;
}

bool sameAttributedText(const AttributedText &a, const AttributedText &b)
{
    return a.text == b.text
        && std::equal(a.runs.begin(), a.runs.end(), b.runs.begin(), b.runs.end(), [](const TextRun &x, const TextRun &y) {
               return x.location == y.location && x.length == y.length && x.attributes == y.attributes;
           });
}

} // namespace velloran
