// Every user-visible text goes through one lookup that translates an English key through the
// "LocStrings" table of the application's bundle; the lookup can be switched off as a whole, in
// which case every key answers itself.
#pragma once

#include <QString>

namespace velloran {

class Bundle;

// The table that holds the program's translations.
inline constexpr char kLocStringsTable[] = "LocStrings";

// The process-wide localisation switch; on until start-up settles it. Reading it is safe from the
// loading threads (errors made there are localised too); it is set on the main thread only.
[[nodiscard]] bool localizationEnabled();
void setLocalizationEnabled(bool enabled);

// Settles the switch once at start-up: off when the bundle's table "testLaunch" translates the
// key "Test English" to itself, that is when no translation is installed for the user's language.
void settleLocalizationSwitch();

// The bundle that lookups use; the main bundle unless another is set (nullptr restores it).
// Set on the main thread before any worker starts.
void setLocalizationBundle(const Bundle *bundle);
[[nodiscard]] const Bundle &localizationBundle();

// The translation of key from "LocStrings" while the switch is on, else key itself (the same
// shared string, the bundle not consulted). An untranslated key answers itself, but for the few
// stored keys whose own text is misspelt or names another platform: those show corrected English.
[[nodiscard]] QString clvLocalizedString(const QString &key);

// The localised "NA", prepared once at start-up by prepareLocalizedWords() (or on first use).
[[nodiscard]] QString localizedNAString();
void prepareLocalizedWords();

} // namespace velloran
