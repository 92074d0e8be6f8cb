/*
 * Walks the runs of an accepted text with a running end position, so that a gap, an overlap, an
 * empty run or a run without attributes aborts.
 */
#include "AttributedTextChecks.h"

namespace velloran::fuzz {

void checkArchivedTextAnswer(const std::optional<AttributedText> &text, const QString &error, const QByteArray &bytes)
{
    const auto size = std::size_t(bytes.size());
    if (!text) {
        if (error.isEmpty())
            fuzzFailure("a refusal without its reason", bytes.constData(), size);
        return;
    }
    Index next = 0;
    for (const TextRun &run : text->runs) {
        if (run.location != next || run.length <= 0 || !run.attributes)
            fuzzFailure("runs that do not cover the text", bytes.constData(), size);
        next += run.length;
    }
    // Empty text passes with no runs; three characters without runs leave the position at 0 and
    // fail.
    if (next != text->text.size() && !(text->runs.empty() && text->text.isEmpty()))
        fuzzFailure("runs that do not cover the text", bytes.constData(), size);
}

} // namespace velloran::fuzz
