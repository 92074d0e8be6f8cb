#include "AttributedTextChecks.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace velloran::fuzz {

void ensureFontApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_text";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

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
    if (next != text->text.size() && !(text->runs.empty() && text->text.isEmpty()))
        fuzzFailure("runs that do not cover the text", bytes.constData(), size);
}

} // namespace velloran::fuzz
