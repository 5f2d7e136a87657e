#pragma once
// Texts of the system: std::string holds UTF-8. The 8-bit texts of files and peers are Latin-1,
// the class library's wide texts UTF-16. Numbers are printed and parsed in the C locale whatever
// the user's locale (the calling thread switches to the C locale around each call: thread-safe).

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

// Latin-1 bytes -> UTF-8 (every byte is one code point U+0000..U+00FF).
std::string Latin1VersUtf8(const std::string& latin1);
// UTF-8 -> Latin-1: code points above U+00FF and each byte of an invalid sequence become '?'.
std::string Utf8VersLatin1(const std::string& utf8);
// Bytes of Windows code page 1251 (Cyrillic) as UTF-8; its one unassigned byte becomes U+FFFD.
std::string Cp1251VersUtf8(const std::string& cp1251);
// UTF-8 -> UTF-16 (surrogate pairs above U+FFFF); each invalid byte becomes U+FFFD.
std::u16string Utf8VersUtf16(const std::string& utf8);
// UTF-16 -> UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16VersUtf8(const std::u16string& utf16);
// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, <= U+10FFFF).
bool Utf8Valide(const std::string& texte);

// printf-style formatting in the C locale ("%.3f" always prints a point). Never truncates.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* fmt, va_list args);
// Whether the conversions of a format (a language text used as one) are exactly those of the
// arguments, in order: one letter per argument, 'd' an int, 'f' a double, 's' a text ("%%" is
// no conversion; flags, width and precision must be plain digits, no '*' and no length
// modifier). A format that fails this must not be given the arguments.
bool FormatAccepte(const std::string& fmt, const std::string& genres);
// Format, then write to the stream; returns the byte count written or -1 (fprintf in the C locale).
int FormatFichier(std::FILE* f, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// sscanf in the C locale: the number of fields assigned, or EOF.
int LireFormat(const char* texte, const char* fmt, ...) __attribute__((format(scanf, 2, 3)));

// Two-digit exponents of a printed number become three digits: "1.230e+01" -> "1.230e+001",
// "1E-05" -> "1E-005"; three-digit exponents and texts without exponent are unchanged.
std::string ExposantTroisChiffres(const std::string& nombre);
// Format with three-digit exponents for %e %E %g %G, the width counting the longer exponent
// ("%10.3e" of 12.3 gives "1.230e+001", "%12.3e" gives "  1.230e+001"); other conversions as Format.
std::string FormatExposant3(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string FormatExposant3V(const char* fmt, va_list args);

// Whole-text parsing in the C locale: leading/trailing blanks allowed, anything else refused
// (LireDouble also refuses non-finite values and overflow). On false the target is unchanged.
bool LireDouble(const std::string& texte, double& valeur);
bool LireEntier(const std::string& texte, int& valeur);  // decimal, range of int
bool LireEntier64(const std::string& texte, long long& valeur);
// strtod in the C locale (ignores LC_NUMERIC); fin may be null. Also serves as atof.
double TexteEnDouble(const char* texte, char** fin);

// Small text helpers of the class library's string (ASCII letters only change case).
std::string TexteMajuscules(std::string texte);
std::string TexteMinuscules(std::string texte);
int TexteComparerSansCasse(const std::string& a, const std::string& b);  // <0, 0, >0 like strcmp
std::string TexteSupprimerEspaces(const std::string& texte);  // trims " \t\r\n" both ends
// Every LF preceded by a CR (the line ends of a text-mode file).
std::string TexteFinsDeLigneCRLF(const std::string& texte);
// Replaces every occurrence of `ancien` (not empty) by `nouveau`; returns the count replaced.
int TexteRemplacer(std::string& texte, const std::string& ancien, const std::string& nouveau);
// Splits at every separator character; empty fields are kept.
std::vector<std::string> TexteDecouper(const std::string& texte, char separateur);
