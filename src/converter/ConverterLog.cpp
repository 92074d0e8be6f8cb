#include "converter/ConverterLog.h"

#include <cstdio>

namespace velloran {

namespace {

ConverterLogSink &converterLogSinkSlot()
{
    static ConverterLogSink sink;
    return sink;
}

} // namespace

void converterLog(const QString &line)
{
    if (const ConverterLogSink &sink = converterLogSinkSlot()) {
        sink(line);
        return;
    }
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void setConverterLogSink(ConverterLogSink sink) { converterLogSinkSlot() = std::move(sink); }

} // namespace velloran
