// The operations that not every text kind takes: a kind that leaves them alone hands out no
// styled text, puts nothing back, draws no text background and ignores the change.
#include "model/roles/TextEditingRole.h"

#include "model/archive/ArchivedTextAttributes.h"

namespace velloran {

std::optional<AttributedText> TextEditingRole::textContents() const { return std::nullopt; }
void TextEditingRole::restoreTextContents(const AttributedText &) {}
bool TextEditingRole::textBackground() const { return false; }
void TextEditingRole::changeFontFamily(const QString &) {}
void TextEditingRole::changeTextAttributes(const std::function<TextRunAttributes(const TextRunAttributes &)> &) {}

} // namespace velloran
