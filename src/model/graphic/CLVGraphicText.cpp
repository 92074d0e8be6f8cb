// The text commands as a graphic without text answers them: nothing changes, every query answers
// NO, none, 0 or empty. Text kinds and groups override them.
#include "model/graphic/CLVGraphic.h"

#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRangeArray.h"
#include "model/graphic/TextCommandTraits.h"

#include <QFont>

namespace velloran {

QString CLVGraphic::textTarget() const { return {}; }
// nullopt means there is no text at all, which a caller can tell from a text that is present but
// empty.
std::optional<AttributedText> CLVGraphic::textContents() const { return std::nullopt; }
// The argument is dropped: textContents() still answers nullopt after this call.
void CLVGraphic::setTextContents(const AttributedText &) {}
void CLVGraphic::restoreTextContents(const AttributedText &) {}
void CLVGraphic::addHighlightRange(const CLVHighlightRange &) {}
void CLVGraphic::clearSpellSelectedRange(CLVRange) {}
void CLVGraphic::replaceWithString(const QString &, CLVRange) {}
std::vector<CLVHighlightRange> CLVGraphic::textHighlightRanges() const { return {}; }
void CLVGraphic::clearAllHighlights() {}
void CLVGraphic::changeFontFamily(const QString &) {}
void CLVGraphic::setSelectionFontFamily(const QString &) {}
void CLVGraphic::setSelectionFont(const QFont &) {}
// nullopt rather than a default QFont, which would look like a real selection.
std::optional<QFont> CLVGraphic::selectionFont() const { return std::nullopt; }
void CLVGraphic::boldTextFont() {}
void CLVGraphic::italicTextFont() {}
void CLVGraphic::obliqueTextFont() {}
void CLVGraphic::changeTextWeight(QObject *) {}
void CLVGraphic::changeTextSize(double) {}
void CLVGraphic::changeTextToSize(double) {}
void CLVGraphic::copeeFontTextFontAction(QObject *) {}
void CLVGraphic::pasteFontTextFontAction(QObject *) {}
// The answer is false for either value of the argument.
bool CLVGraphic::canAnyTextChangeWeight(bool) const { return false; }
// The traits are left exactly as the caller passed them, so what other graphics have already
// recorded there survives a visit to this one.
void CLVGraphic::checkTraitsAcceptsUnderline(UnderlineTraits &) {}
void CLVGraphic::checkTraitsAcceptsBold(FontTraits &) {}
void CLVGraphic::kernOffTextFontAction(QObject *) {}
void CLVGraphic::kernDefaultTextFontAction(QObject *) {}
// The empty body also means that no undo step is recorded, here and in the three kerning commands
// that follow.
void CLVGraphic::loosenKerningWithUndo() {}
void CLVGraphic::tightenKerningWithUndo() {}
void CLVGraphic::turnKerningOffWithUndo() {}
void CLVGraphic::useStandardKerningWithUndo() {}
bool CLVGraphic::anyTextWithKerningOn() const { return false; }
bool CLVGraphic::anyTextWithKerningNotDefault() const { return false; }
void CLVGraphic::applyUnderlineOrStrike(std::int32_t, std::int32_t, const QString &) {}
void CLVGraphic::applyOverline(bool) {}
bool CLVGraphic::anyTextWithStrikethroughOn() const { return false; }
bool CLVGraphic::anyTextWithUnderlineOn() const { return false; }
bool CLVGraphic::anyTextWithStrokeOn() const { return false; }
// The 0 is only a filler and cannot be told from a real alignment of 0;
// acceptsParagraphAlignment() shows whether the number means anything.
std::int32_t CLVGraphic::paragraphAlignment() const { return 0; }
void CLVGraphic::setParagraphAlignment(std::int32_t) {}
bool CLVGraphic::acceptsParagraphAlignment() const { return false; }
bool CLVGraphic::anyTabs() const { return false; }
bool CLVGraphic::anyParagraph() const { return false; }
// nullopt keeps the absence of tabs data distinct from an empty byte array.
std::optional<QByteArray> CLVGraphic::tabsData() const { return std::nullopt; }
std::optional<QByteArray> CLVGraphic::paragraphData() const { return std::nullopt; }

} // namespace velloran
