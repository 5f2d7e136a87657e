// Choice and loading of the interface language. The code is one of LANGUE_ANGLAIS ...
// LANGUE_ESPAGNOL (platform/Ressources.h), held in LangueInterface (foundation/Application.h)
// and stored as the 4-byte value "LanguageUI" of the application's settings key.
#pragma once

#include <string>

// The code of a Windows language identifier: the French, Chinese and Russian identifiers the
// program knows give their language; every other identifier gives English (Spanish is reached
// only through a stored choice).
int CodeLangueDepuisIdentifiant(unsigned identifiant);
// True for the five interface language codes.
bool CodeLangueConnu(int code);
// "EN", "FR", "RU", "CN", "ES"; English for any other code.
std::string SuffixeLangue(int code);
// The language file of a code: product name, "Lang", suffix, ".lang".
std::string NomFichierLangueProduit(int code);

// The code decided from a stored value (when one was read) or the system's identifier.
// A stored value that is not one of the five codes counts as no stored value.
int DeciderCodeLangue(bool valeurStockee, int stockee, unsigned identifiantSysteme);

// Loads the language file of the code (a code below LANGUE_ANGLAIS means LangueInterface)
// from <installation>/Lang/ and checks that its text 3 is its own file name. On failure a
// message box says why and the answer is false; a file that cannot be read leaves the texts
// loaded before, a file that fails the check stays loaded.
bool ChargerDllLangue(int code);

// Decides the interface language (stored "LanguageUI", else the system's language), sets
// LangueInterface, loads its language file and stores the code when the application's key
// opens. Answers the code. When that file cannot be loaded (or fails its check), the program
// goes on in English (its file reloaded), says so once (message 63006) and stores nothing.
int ChoisirLangueInterface();
// True when the last choice fell back to English: no language choice is stored then.
bool LangueDeRepli();
