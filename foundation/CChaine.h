// Text and number helpers of the readers, writers and dialogs.
//
// Two kinds of text meet here, both held in std::string:
//  - "texte": the system's text, UTF-8;
//  - "octets": narrow 8-bit text, one byte per character, Latin-1 (what data files hold).
// Narrowing keeps U+0000..U+00FF as the byte of the same value; other characters become '?'.
// The helpers on narrow text keep the 1023-character limits their callers rely on
// (SupprimerBlanc, SupprimerAccents, CopierTexte); the others take texts of any length.
#pragma once

#include <string>

// Code pages of ConvertirEnMultiOctets.
constexpr int CP_ACP = 0;  // the system's 8-bit code page: Latin-1
constexpr int CP_LATIN1 = 28591;
constexpr int CP_UTF8 = 65001;

// Small owned narrow string.
class CChaine {
public:
    CChaine() = default;
    // Narrowed copy of a UTF-8 text.
    explicit CChaine(const std::string& texte);
    // Copy of narrow bytes; a null pointer leaves the string unchanged.
    CChaine& operator=(const char* octets);
    // Narrowed copy of a UTF-8 text.
    CChaine& operator=(const std::string& texte);
    CChaine& operator+=(char octet);
    CChaine& operator+=(const CChaine& autre);

    int NbMot(char separateur) const;
    // Non-overlapping occurrences of the word's text.
    int NbOccurrences(CChaine mot) const;
    // Every occurrence of the byte becomes the other's whole text.
    void Remplacer(char octet, const CChaine& autre);

    const char* GetTexte() const { return octets_.c_str(); }
    const std::string& Octets() const { return octets_; }
    int Longueur() const { return static_cast<int>(octets_.size()); }

private:
    std::string octets_;
};

// Tolerant number reader: digits anywhere join into one number, a decimal comma is a point,
// only the first point counts, the first sign of the mantissa and of the exponent counts, the
// exponent is limited to +-300; "" and texts without digits read 0, "e" reads 1.
double LireReel(const std::string& texte);

// Index of the first occurrence of the byte, -1 when absent.
int ChercherCaractere(const std::string& texte, char octet);
// Index of the first occurrence of the word; false when it is empty, longer than the text,
// of 1024 characters or more, or absent.
bool ChercherMot(const std::string& texte, const std::string& mot, int& position);
// "A".."Z" to lower case in place.
void ConversionMinuscule(std::string& texte);

// Only digits after blank clean-up (true for ""); no sign.
bool EstEntier(const std::string& texte);
// Not empty, at least one point, only digits, points and signs (commas count as points,
// blanks around are cleaned).
bool EstDecimal(const std::string& texte);
// EstDecimal, or not empty with an "E"/"e" and only digits, points, signs and E.
bool EstReel(const std::string& texte);
// Only characters of "0123456789.-+eE" (true for "").
bool EstNumerique(const std::string& texte);

// Word n (from 1) of the text split at the separator, a line feed ending it dropped; runs and
// leading or trailing separators give no empty word. False and an empty word when absent.
bool ExtraireMot(const std::string& texte, char separateur, int n, std::string& mot);
// The first n characters (all when shorter, none when n <= 0).
bool ExtraireTexte(const std::string& texte, int n, std::string& sortie);
// The last n characters in their order.
bool ExtraireTexteInverse(const std::string& texte, int n, std::string& sortie);
// Number of maximal runs of bytes other than the separator.
int NbMot(const std::string& texte, char separateur);
// Non-overlapping occurrences of the word, from the left; 0 for an empty word or a word
// longer than the text.
int NbMot(const std::string& texte, const std::string& mot);
void RemplacerCaractere(std::string& texte, char ancien, char nouveau);
// Separator clean-up on the first 1023 characters: runs become one separator, a leading and
// a trailing one go, and one before a final line feed goes.
void SupprimerBlanc(std::string& texte, char separateur);
// The same on a UTF-8 text of any length, when the separator text is one character; any
// other separator text leaves the text unchanged.
void SupprimerBlanc(std::string& texte, const std::string& separateur);
// Removes word n, the kept words joined by one separator; false (text unchanged) when there
// are fewer than n words or the result would exceed the maximum length.
bool SupprimerMot(std::string& texte, char separateur, int longueurMax, int n);

// UTF-8 text to an 8-bit code page: CP_ACP and CP_LATIN1 give Latin-1, CP_UTF8 the text itself.
std::string ConvertirEnMultiOctets(const std::string& texte, int codePage);
// Narrows the text into sortie, at most taille - 1 characters; answers the whole text's length
// in characters. An empty text, or one longer than 100 times taille, gives "" and 0.
int CopierTexte(std::string& sortie, int taille, const std::string& texte);
// strtod in the C locale (leading blanks skipped, 0 when nothing reads). With toutSigne false
// the result is made positive: its absolute value, 1e-5 in place of 0.
double TexteEnReel(const std::string& texte, bool toutSigne);
// Folds the lower-case accented letters of Latin-1 and "@" to a, c, e, i, o, u, on the first
// 1023 characters.
void SupprimerAccents(std::string& texte);
// True when the text is an abbreviation of the keyword (case-sensitive); "" is one of every
// keyword.
bool EstDebutDe(const std::string& texte, const std::string& motCle);
