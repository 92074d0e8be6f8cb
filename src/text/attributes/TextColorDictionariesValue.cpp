/*
 * Compares and prints the colour-dictionary value: equality needs the same dynamic type as well as
 * equal dictionaries, and the printed form is one key, whichever writer is passed.
 */
#include "text/attributes/TextColorDictionariesValue.h"

namespace velloran {

bool TextColorDictionariesValue::targetMatches(const ArchivableAttribute &other) const
{
    const auto *dictionaries = dynamic_cast<const TextColorDictionariesValue *>(&other);
    return dictionaries && dictionaries->dictionaries_ == dictionaries_;
}

PlistDictionary TextColorDictionariesValue::propertyListWith(const ArchiveWriting &) const
{
    PlistDictionary dictionary;
    dictionary.insert(QStringLiteral("TextColorDictionaries"), PlistValue(dictionaries_));
    return dictionary;
}

} // namespace velloran
