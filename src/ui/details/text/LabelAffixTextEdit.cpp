/*
 * Stores an index into attributes_ as a user property of each character's format, so that Qt's own
 * editing carries a run's attributes along with the text. setAttributedText fills the table and
 * the document together; attributedText walks the document's fragments and looks each index up
 * again. Both fall back to typingAttributes_ where no attributes are given. The loading_ flag
 * keeps the change action quiet while text is being set.
 */
#include "ui/details/text/LabelAffixTextEdit.h"

#include "model/properties/CLVLabelSequence.h"
#include "text/editing/EditRichText.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

namespace velloran {

namespace {

// The char-format property that holds a character's index into the field's attributes.
constexpr int kAffixAttributesProperty = QTextFormat::UserProperty + 71;

// The run's look at the field's own size, with the index of its attributes.
QTextCharFormat affixFormat(const TextRunAttributes &attributes, int index)
{
    QTextCharFormat format = richFormatOfAttributes(attributes);
    format.clearProperty(QTextFormat::FontPointSize);
    format.setProperty(kAffixAttributesProperty, index);
    return format;
}

} // namespace

LabelAffixTextEdit::LabelAffixTextEdit(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // textChanged also fires for the clear and the inserts of setAttributedText, hence the
    // loading_ test; without it a page load would come back as a user's edit.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!loading_ && changeAction_)
            changeAction_(attributedText());
    });
}

// Compares pointers, not contents: two equal but separate attribute objects get two indexes, which
// keeps their runs apart.
int LabelAffixTextEdit::attributesIndex(const std::shared_ptr<const TextRunAttributes> &attributes)
{
    for (std::size_t index = 0; index < attributes_.size(); ++index) {
        if (attributes_[index] == attributes)
            return int(index);
    }
    attributes_.push_back(attributes);
    return int(attributes_.size()) - 1;
}

void LabelAffixTextEdit::setAttributedText(const AttributedText &text)
{
    if (sameAttributedText(text, attributedText()))
        return;
    loading_ = true;
    attributes_.clear();
    clear();
    QTextCursor cursor(document());
    for (const TextRun &run : text.runs) {
        // A run reaching past the text is cut to it: location 2 and length 10 in a text of 5
        // characters give end 5, a piece of 3.
        const Index end = std::min<Index>(run.location + run.length, text.text.size());
        if (run.location < 0 || run.location >= end)
            continue;
        const std::shared_ptr<const TextRunAttributes> attributes = run.attributes ? run.attributes : typingAttributes_;
        // A line break would make a second line: a label's text is one line.
        QString piece = text.text.mid(run.location, end - run.location);
        piece.replace(u'\n', u' ').replace(u'\r', u' ').replace(QChar(QChar::LineSeparator), u' ').replace(QChar(QChar::ParagraphSeparator), u' ');
        cursor.insertText(piece, affixFormat(*attributes, attributesIndex(attributes)));
    }
    // Set after the loop, since runs without attributes take the earlier value there; a text with
    // no runs leaves it as it was.
    if (!text.runs.empty() && text.runs.back().attributes)
        typingAttributes_ = text.runs.back().attributes;
    loading_ = false;
}

AttributedText LabelAffixTextEdit::attributedText() const
{
    AttributedText text;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            if (!piece.isValid() || piece.length() == 0)
                continue;
            const QVariant index = piece.charFormat().property(kAffixAttributesProperty);
            const int at = index.isValid() ? index.toInt() : -1;
            const std::shared_ptr<const TextRunAttributes> attributes =
                at >= 0 && std::size_t(at) < attributes_.size() ? attributes_[std::size_t(at)] : typingAttributes_;
            const Index location = text.text.size();
            text.text += piece.text();
            // Neighbouring pieces with the same attributes pointer join: pieces of 2 and 3
            // characters from 0 become one run at 0 of length 5.
            if (!text.runs.empty() && text.runs.back().attributes == attributes)
                text.runs.back().length += piece.length();
            else
                text.runs.push_back(TextRun{location, piece.length(), attributes});
        }
    }
    return text;
}

QSize LabelAffixTextEdit::sizeHint() const
{
    // One line of text plus frame and document margin above and below: a font height of 16, frame
    // 1 and margin 4 give 16 + 2 * 5 = 26.
    const int height = fontMetrics().height() + 2 * (frameWidth() + int(document()->documentMargin()));
    return {QTextEdit::sizeHint().width(), height};
}

QSize LabelAffixTextEdit::minimumSizeHint() const
{
    return {QTextEdit::minimumSizeHint().width(), sizeHint().height()};
}

void LabelAffixTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Ignoring the event passes Return on to the parent widget.
        event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void LabelAffixTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    QString text = source->text();
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    // Inserted without a format, the text takes the cursor's, and with it the attributes index
    // there.
    textCursor().insertText(text);
}

} // namespace velloran
