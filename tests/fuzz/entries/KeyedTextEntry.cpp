// Keyed archives of styled text, as older drawings store a text area's "KeyedText".
#include "FuzzEntries.h"

#include "model/archive/KeyedAttributedText.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace velloran::fuzz {

namespace {

// Fonts need a GUI application; the replay test has one, a fuzzer makes its own, offscreen.
void ensureKeyedTextApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_keyed_text";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

} // namespace

int fuzzKeyedText(const std::uint8_t *data, std::size_t size)
{
    ensureKeyedTextApplication();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::optional<AttributedText> text = attributedTextFromKeyedArchive(bytes, &error);
    if (!text) {
        if (error.isEmpty())
            fuzzFailure("a refusal without its reason", bytes.constData(), size);
        return 0;
    }
    // The runs must cover the text in order, as every reader of the contents assumes.
    Index next = 0;
    for (const TextRun &run : text->runs) {
        if (run.location != next || run.length <= 0 || !run.attributes)
            fuzzFailure("runs that do not cover the text", bytes.constData(), size);
        next += run.length;
    }
    if (next != text->text.size() && !(text->runs.empty() && text->text.isEmpty()))
        fuzzFailure("runs that do not cover the text", bytes.constData(), size);
    return 0;
}

} // namespace velloran::fuzz
