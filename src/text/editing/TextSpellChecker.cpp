/*
 * Holds one plain pointer to a spelling checker for the whole program, null until one is set.
 */
#include "text/editing/TextSpellChecker.h"

namespace velloran {

namespace {
TextSpellChecker *gInstalledSpellChecker = nullptr;
} // namespace

TextSpellChecker *spellCheckerInstance()
{
    return gInstalledSpellChecker;
}

void setSpellCheckerInstance(TextSpellChecker *checker)
{
    gInstalledSpellChecker = checker;
}

} // namespace velloran
