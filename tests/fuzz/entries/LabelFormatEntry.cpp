// Label formats as the user or a file gives them: any text, any value and any precision through
// the printf format check and the formatter, directly and through a printf label sequence. The
// first 8 bytes are the value, the next the precision (as a signed byte), the rest the format in
// UTF-8. A refused format must give exactly the fixed form of the limited precision; an accepted
// one text no longer than its literal part and two numbers of the largest width and precision.
#include "FuzzEntries.h"

#include "foundation/RealPrintfFormat.h"
#include "model/properties/CLVLabelSequence.h"

#include <algorithm>
#include <cstring>

namespace velloran::fuzz {

int fuzzLabelFormat(const std::uint8_t *data, std::size_t size)
{
    double value = 0;
    std::memcpy(&value, data, std::min(size, sizeof value));
    const std::size_t afterValue = std::min(size, sizeof value);
    const int precision = afterValue < size ? int(static_cast<std::int8_t>(data[afterValue])) : 2;
    const std::size_t formatStart = std::min(size, afterValue + 1);
    const QString format = QString::fromUtf8(reinterpret_cast<const char *>(data) + formatStart, qsizetype(size - formatStart));
    const char *bytes = reinterpret_cast<const char *>(data);

    const QString written = formatRealWithPrintfFormat(format, value, precision);
    if (!isRealPrintfFormat(format)) {
        if (written != QString::number(value, 'f', std::clamp(precision, 0, kRealPrintfMaxPrecision)))
            fuzzFailure("a refused format did not give the fixed form", bytes, size);
    } else {
        // The double's longest fixed form (309 digits and a sign) with the largest precision and width.
        const qsizetype longest = format.toUtf8().size() + 2 * kRealPrintfMaxDigits + 320;
        if (written.isEmpty() || written.toUtf8().size() > longest)
            fuzzFailure("an accepted format wrote no number or too much", bytes, size);
    }

    CLVLabelSequence sequence;
    sequence.setPrecisionLabelSequence(precision);
    sequence.setFormLabelText(kLabelFormPrintf);
    sequence.setFormatStr(format);
    if (sequence.formattedLabelValue(value) != written)
        fuzzFailure("the label sequence wrote the value otherwise", bytes, size);
    return 0;
}

} // namespace velloran::fuzz
