// Styled text built run by run for the text-attribute tests; the alert presenter that records the
// beeps and warnings the text commands give is in support/FakeTextServices.h.
#pragma once

#include "TextDrawingFixtures.h"

#include "support/FakeTextServices.h"

#include <QStringList>

#include <functional>

namespace velloran::test {

// One run of DejaVu Sans text: its characters and a change of its attributes.
struct TextRunSpec {
    QString text;
    double pointSize = 12;
    std::function<void(TextRunAttributes &)> edit;
};

inline QFont boldDejaVuSans(double pointSize)
{
    QFont font = dejaVuSans(pointSize);
    font.setWeight(QFont::Bold);
    return font;
}

inline AttributedText dejaVuRuns(const std::vector<TextRunSpec> &specs)
{
    AttributedText text;
    for (const TextRunSpec &spec : specs) {
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = dejaVuSans(spec.pointSize);
        if (spec.edit)
            spec.edit(*attributes);
        text.runs.push_back({text.text.size(), spec.text.size(), attributes});
        text.text += spec.text;
    }
    return text;
}

// The attributes of the character at the index.
inline const TextRunAttributes &textAttributesAt(const AttributedText &text, Index index)
{
    for (const TextRun &run : text.runs)
        if (index >= run.location && index < run.location + run.length)
            return *run.attributes;
    static const TextRunAttributes none;
    return none;
}

} // namespace velloran::test
