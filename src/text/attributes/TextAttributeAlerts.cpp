/*
 * Builds the two font warnings by looking up the localized text and then putting the family name
 * into it. The name goes in last, so the text looked up is the same for every font and a
 * translation may place %@ where its grammar needs it.
 */
#include "text/attributes/TextAttributeAlerts.h"

#include "foundation/LocalizedStrings.h"

namespace velloran {

QString fontNotChangedMessage(const QString &name)
{
    return clvLocalizedString(QStringLiteral(
                               "The font could not be changed for the entire selection.  The new font (%@) does not "
                               "contain glyphs for some of the characters.  All possible characters were changed to "
                               "the new font, the others were left unchanged.  Undo will return the entire selection "
                               "to the previous state."))
        .replace(QStringLiteral("%@"), name);
}

QString fontRecodedMessage(const QString &name)
{
    // With the name Serif, the untranslated message begins "The font family Serif requires".
    return clvLocalizedString(QStringLiteral(
                               "The font family %@ requires a different character coding.  Your orginal characters "
                               "codes have been modified to accomodiate the font selection.  Undo will return the "
                               "selected characters to the previous state.  Subsequent font changes probably may "
                               "result in different text."))
        .replace(QStringLiteral("%@"), name);
}

} // namespace velloran
