// Rich text pasted or dropped from another program: the RTF reader. What it accepts keeps the
// promise of every styled-text reader, and the rich text the program offers in its place (its
// own writer's) reads back to the same characters, as a copy pasted again must; a paragraph
// break of any kind (a carriage return, a line feed, a paragraph separator) is written as RTF's
// one paragraph mark and so reads back as a line feed.
#include "AttributedTextChecks.h"
#include "FuzzEntries.h"

#include "text/layout/RtfReader.h"
#include "text/layout/RtfWriter.h"

namespace velloran::fuzz {

namespace {

QString withParagraphBreaksAsLineFeeds(QString text)
{
    for (QChar &c : text)
        if (c == u'\r' || c == QChar::ParagraphSeparator)
            c = u'\n';
    return text;
}

} // namespace

int fuzzRtf(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<RtfDocument> read = rtfDocumentFromData(bytes);
    if (!read)
        return 0;
    checkArchivedTextAnswer(read->text, QString(), bytes);
    const std::optional<RtfDocument> again = rtfDocumentFromData(rtfDataFromAttributedText(read->text));
    if (!again || again->text.text != withParagraphBreaksAsLineFeeds(read->text.text))
        fuzzFailure("rich text written again does not read back to its characters", bytes);
    return 0;
}

} // namespace velloran::fuzz
