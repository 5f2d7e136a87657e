#pragma once
// The language resource library: one UTF-8 text file per language, <installation>/Lang/<name>.lang,
// one NUMBER<TAB>TEXT per line; lines starting with '#' and blank lines are skipped; in TEXT
// "\n" is a line break, "\t" a tab, "\\" a backslash (any other backslash stays as it is); a CR
// before the line end is dropped. Loading replaces the whole table; reads are thread-safe.

#include <string>

// The interface language codes.
constexpr int LANGUE_ANGLAIS = 1389842;
constexpr int LANGUE_FRANCAIS = 2504019;
constexpr int LANGUE_RUSSE = 3577988;
constexpr int LANGUE_CHINOIS = 4740696;
constexpr int LANGUE_ESPAGNOL = 5867063;

// File name of a language: "VostrelLangEN.lang", "...FR", "...RU", "...CN", "...ES";
// any other code gives the English one.
std::string NomFichierLangue(int code);
// Loads the file as the current table; false (current table unchanged) when it cannot be read.
// Malformed lines (no number, no tab) are skipped and reported on stderr.
bool ChargerLangue(const std::string& chemin);
// Loads <installation>/Lang/NomFichierLangue(code).
bool ChargerLangueCode(int code);
// Path of the file currently loaded ("" when none).
std::string FichierLangueCharge();
// The class library's string loading: false, target unchanged, when the number is missing.
bool ChargerTexte(unsigned numero, std::string& cible);
// The text, or "" when missing (the missing number is reported once on stderr).
std::string Texte(unsigned numero);
// Empties the table (tests).
void ViderLangue();

// The user's interface language as the Windows language identifier it stands for (the
// answer of GetUserDefaultUILanguage), from the messages locale of the environment: LC_ALL,
// else LC_MESSAGES, else LANG ("fr_CA.UTF-8" -> 0x0C0C, "zh_TW" -> 0x0404, "ru" -> 0x0419).
// 0x0409 (English, United States) for "C", "POSIX", an unset or an unknown locale.
unsigned IdentifiantLangueSysteme();
// The identifier of one locale name (language, optional "_TERRITORY", ".codeset", "@modifier").
unsigned IdentifiantLangueLocale(const std::string& locale);
