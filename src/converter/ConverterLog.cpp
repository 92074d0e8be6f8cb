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

void logRefusal(const QString &input, const QString &reason)
{
    // One line, whatever the reason holds.
    QString text = reason.simplified();
    converterLog(QStringLiteral("%1: not converted, nothing written: %2").arg(input, text));
}

void logDroppedSvgFeatures(const QStringList &features)
{
    for (const QString &feature : features)
        converterLog(QStringLiteral("SVG feature not imported: %1").arg(feature));
}

QString refusalReason(const CLVError &error)
{
    if (error.isNull())
        return QStringLiteral("The conversion failed.");
    QString text = error.description().trimmed();
    const QString reason = error.failureReason().trimmed();
    if (!reason.isEmpty() && reason != text)
        text = text.isEmpty() ? reason : text + QStringLiteral(" (") + reason + QLatin1Char(')');
    // A DXF file's fault is found only by its line, which the suggestion names.
    if (error.code() == CLVErrorCode::DXFParse && !error.recoverySuggestion().trimmed().isEmpty())
        text += QLatin1Char(' ') + error.recoverySuggestion().trimmed();
    return text;
}

void setConverterLogSink(ConverterLogSink sink) { converterLogSinkSlot() = std::move(sink); }

} // namespace velloran
