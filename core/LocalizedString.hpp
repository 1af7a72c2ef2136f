#pragma once
// The game's texts: every text shown is looked up by its four-digit key in the current language.

// The text of key in the current language, or key itself when the language has no text for it.
// Each call reads the chosen language ("saved_language"; the device's language on the very first
// call, which stores it) and sets Utils::languageCode. The result points into the loaded texts and
// stays valid until the texts are emptied (ForceLanguage, PurgeLocalizedStringCache); copy it.
// comment is the English text, for people reading the code; it does not change the result.
const char* LocalizedString(const char* key, const char* comment);

// Chooses a language index for good: empties the texts, stores the index and flushes the settings.
void ForceLanguage(int index);

// Empties the texts, so the next look-up reads the language file again.
void PurgeLocalizedStringCache();
