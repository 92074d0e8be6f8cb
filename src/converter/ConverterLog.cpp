/*
 * Builds each diagnostic as a single text and passes it through line(), which alone chooses
 * between the sink and the standard error stream; refusalReason() turns an error into reason text.
 */
#include "converter/ConverterLog.h"

#include <cstdio>

namespace velloran {

void ConverterLog::line(const QString &text) const
{
    // A sink gets the text without the line break, which is added only for the stream.
    if (sink_) {
        sink_(text);
        return;
    }
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void ConverterLog::refusal(const QString &input, const QString &reason) const
{
    // One line, whatever the reason holds.
    QString text = reason.simplified();
    line(QStringLiteral("%1: not converted, nothing written: %2").arg(input, text));
}

void ConverterLog::partialResult(const QString &input, const QString &reason) const
{
    line(QStringLiteral("%1: written in part: %2").arg(input, reason.simplified()));
}

void ConverterLog::droppedSvgFeatures(const QStringList &features) const
{
    for (const QString &feature : features)
        line(QStringLiteral("SVG feature not imported: %1").arg(feature));
}

QString refusalReason(const CLVError &error)
{
    // A null error still yields a sentence, so the reason is not left blank.
    if (error.isNull())
        return QStringLiteral("The conversion failed.");
    QString text = error.description().trimmed();
    const QString reason = error.failureReason().trimmed();
    // Description "Cannot open" with reason "No access" gives "Cannot open (No access)"; a reason
    // equal to the description is not repeated, and without a description it stands alone.
    if (!reason.isEmpty() && reason != text)
        text = text.isEmpty() ? reason : text + QStringLiteral(" (") + reason + QLatin1Char(')');
    // A DXF file's fault is found only by its line, which the suggestion names.
    if (error.code() == CLVErrorCode::DXFParse && !error.recoverySuggestion().trimmed().isEmpty())
        text += QLatin1Char(' ') + error.recoverySuggestion().trimmed();
    return text;
}

} // namespace velloran
