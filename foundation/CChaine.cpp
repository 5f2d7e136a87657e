/*
 * Keeps text as Latin-1 bytes in CChaine and offers free functions on std::string for reading
 * numbers, testing character sets, splitting words and narrowing. CChaine converts std::string
 * input from UTF-8 on the way in and hands its counting to the free NbMot functions. The word
 * functions share one rule, that a run of separators counts as one, so NbMot gives the range of
 * numbers ExtraireMot accepts and SupprimerMot relies on both. The numeric tests first tidy a copy
 * through SupprimerBlanc, then check its characters with Parmi.
 */
#include "foundation/CChaine.h"

#include "platform/Texte.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr std::size_t kLongueurLigne = 1023;

bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

// True for an empty text. NUL needs its own test because strchr also finds the terminator of
// permis.
bool Parmi(const std::string& texte, const char* permis) {
    for (char c : texte)
        if (c == '\0' || std::strchr(permis, c) == nullptr) return false;
    return true;
}

// Collapses runs of the separator token, drops a leading and a trailing one and one before a
// final line feed.
std::string Nettoyer(const std::string& texte, const std::string& sep) {
    std::string r;
    r.reserve(texte.size());
    bool dernierSep = false;
    const bool unOctet = sep.size() == 1;
    for (std::size_t i = 0; i < texte.size();) {
        // A separator may span several bytes, so the general case compares whole tokens; one byte
        // takes the short path.
        if (unOctet ? texte[i] == sep[0] : texte.compare(i, sep.size(), sep) == 0) {
            if (!dernierSep) r += sep;
            dernierSep = true;
            i += sep.size();
        } else {
            r += texte[i];
            dernierSep = false;
            ++i;
        }
    }
    // Runs are already collapsed, so at most one separator can stand at either end and one erase
    // is enough.
    if (r.compare(0, sep.size(), sep) == 0) r.erase(0, sep.size());
    if (r.size() >= sep.size() && r.compare(r.size() - sep.size(), sep.size(), sep) == 0)
        r.erase(r.size() - sep.size());
    // With a space as separator, "  a  b \n" is " a b \n" after the loop, "a b \n" after the
    // leading erase, and "a b\n" here. The size test keeps the position from going below zero.
    if (!r.empty() && r.back() == '\n' && r.size() > sep.size() &&
        r.compare(r.size() - 1 - sep.size(), sep.size(), sep) == 0)
        r.erase(r.size() - 1 - sep.size(), sep.size());
    return r;
}

std::string Narrow(const std::string& texte) { return Utf8VersLatin1(texte); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// CChaine

CChaine::CChaine(const std::string& texte) : octets_(Narrow(texte)) {}

// Takes the bytes as they are, unlike the std::string overload, which converts from UTF-8. Null
// leaves the text unchanged.
CChaine& CChaine::operator=(const char* octets) {
    if (octets != nullptr) octets_ = octets;
    return *this;
}

CChaine& CChaine::operator=(const std::string& texte) {
    octets_ = Narrow(texte);
    return *this;
}

CChaine& CChaine::operator+=(char octet) {
    octets_ += octet;
    return *this;
}

CChaine& CChaine::operator+=(const CChaine& autre) {
    if (!autre.octets_.empty()) octets_ += autre.octets_;
    return *this;
}

int CChaine::NbMot(char separateur) const { return ::NbMot(octets_, separateur); }

int CChaine::NbOccurrences(CChaine mot) const { return ::NbMot(octets_, mot.octets_); }

// Builds the result apart and swaps it in at the end, so autre may be this same object, and
// inserted bytes are not searched again.
void CChaine::Remplacer(char octet, const CChaine& autre) {
    std::string r;
    r.reserve(octets_.size());
    for (char c : octets_) {
        if (c == octet) r += autre.octets_;
        else r += c;
    }
    octets_.swap(r);
}

// ---------------------------------------------------------------------------------------------
// Numbers

double LireReel(const std::string& texte) {
    // Rewrites the text into a regular form before converting it: characters that fit nowhere are
    // skipped and a comma counts as a point. "12,5" becomes "+12.5", and "2 metres" becomes
    // "+2.0e+0", since the first e opens the exponent.
    if (texte.empty()) return 0.0;
    std::string mantisse, exposant;
    bool enExposant = false, signeM = false, pointM = false, signeE = false;
    for (char c : texte) {
        if (!enExposant) {
            if (EstChiffre(c)) {
                if (!signeM) {
                    mantisse += '+';
                    signeM = true;
                }
                mantisse += c;
            } else if (c == '.' || c == ',') {
                if (!signeM) {
                    mantisse += "+0";
                    signeM = true;
                }
                mantisse += '.';
                pointM = true;
            } else if (c == '-' || c == '+') {
                if (!signeM) {
                    mantisse += c;
                    signeM = true;
                }
            } else if (c == 'e' || c == 'E') {
                enExposant = true;
                // An exponent with nothing before it gets a mantissa of one: "e3" becomes
                // "+1.0e+3".
                if (!signeM) {
                    mantisse += "+1";
                    signeM = true;
                }
                if (!pointM) {
                    mantisse += ".0";
                    pointM = true;
                }
            }
        } else if (EstChiffre(c)) {
            if (!signeE) {
                exposant += '+';
                signeE = true;
            }
            exposant += c;
        } else if ((c == '-' || c == '+') && !signeE) {
            exposant += c;
            signeE = true;
        }
    }
    if (!enExposant) {
        if (!signeM) mantisse += '+';
        // A text without digits or point, even a lone minus, ends up as "+0.".
        if (mantisse.back() == '+') mantisse += '0';
        else if (mantisse.back() == '-') mantisse = "+0";
        if (!pointM && mantisse.back() != '.') mantisse += '.';
    } else {
        if (!signeE) exposant += '+';
        if (exposant.size() == 1) exposant += '0';
        // Limit the exponent to +-300 without overflowing on long digit runs.
        long valeur = 0;
        // Stops once the value passes 300, so it never exceeds 3009: for "1e99999" it goes 9, 99,
        // 999 and the exponent becomes "+300".
        for (std::size_t i = 1; i < exposant.size() && valeur <= 300; ++i)
            valeur = valeur * 10 + (exposant[i] - '0');
        if (valeur > 300) exposant = exposant[0] == '-' ? "-300" : "+300";
        mantisse += 'e';
        mantisse += exposant;
    }
    return TexteEnDouble(mantisse.c_str(), nullptr);
}

double TexteEnReel(const std::string& texte, bool toutSigne) {
    double v = TexteEnDouble(texte.c_str(), nullptr);
    // Without toutSigne the caller gets a magnitude that is never zero: "-2" gives 2 and "0" gives
    // 0.00001.
    if (!toutSigne) {
        v = std::fabs(v);
        if (v == 0.0) v = 1e-5;
    }
    return v;
}

// ---------------------------------------------------------------------------------------------
// Searches and tests

int ChercherCaractere(const std::string& texte, char octet) {
    const std::size_t p = texte.find(octet);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

// position is a byte offset and is written only on success. Words of 1024 bytes or more are
// refused.
bool ChercherMot(const std::string& texte, const std::string& mot, int& position) {
    if (mot.empty() || mot.size() > texte.size() || mot.size() >= 1024) return false;
    const std::size_t p = texte.find(mot);
    if (p == std::string::npos) return false;
    position = static_cast<int>(p);
    return true;
}

void ConversionMinuscule(std::string& texte) {
    // Touches ASCII capitals only, so the bytes of UTF-8 accented letters stay intact.
    for (char& c : texte)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// Blanks around the digits are accepted, but one between them survives the tidying and fails: " 12
// " passes, "1 2" does not. Signs are refused.
bool EstEntier(const std::string& texte) {
    std::string copie = texte;
    SupprimerBlanc(copie, ' ');
    return Parmi(copie, "0123456789");
}

// Requires a point or comma, so "12" is not decimal. Only the set of characters is checked, not
// their order.
bool EstDecimal(const std::string& texte) {
    std::string copie = texte;
    RemplacerCaractere(copie, ',', '.');
    SupprimerBlanc(copie, ' ');
    return !copie.empty() && copie.find('.') != std::string::npos && Parmi(copie, "0123456789.-+");
}

bool EstReel(const std::string& texte) {
    if (EstDecimal(texte)) return true;
    std::string copie = texte;
    RemplacerCaractere(copie, ',', '.');
    SupprimerBlanc(copie, ' ');
    copie = TexteMajuscules(copie);
    return !copie.empty() && copie.find('E') != std::string::npos && Parmi(copie, "0123456789.-+E");
}

bool EstNumerique(const std::string& texte) { return Parmi(texte, "0123456789.-+eE"); }

// texte is the possible abbreviation and motCle the full word; an empty texte matches every
// keyword.
bool EstDebutDe(const std::string& texte, const std::string& motCle) {
    return texte.size() <= motCle.size() && motCle.compare(0, texte.size(), texte) == 0;
}

// ---------------------------------------------------------------------------------------------
// Words

bool ExtraireMot(const std::string& texte, char separateur, int n, std::string& mot) {
    // mot must not be the same string as texte, since it is cleared before the reading starts.
    // Words are numbered from 1.
    mot.clear();
    int compte = 0;
    bool ouvert = false;
    // The walk ends at the first NUL, like the walk of a C text.
    const std::size_t fin = std::min(texte.size(), texte.find('\0'));
    // Goes one step past the last character so that the end of the text closes the last word.
    for (std::size_t i = 0; i <= fin; ++i) {
        const bool finMot = i == fin || texte[i] == separateur;
        if (!finMot) {
            mot += texte[i];
            ouvert = true;
            continue;
        }
        if (!ouvert) continue;
        ouvert = false;
        // A word made only of a line feed comes out empty but still counts, as it does in NbMot.
        if (!mot.empty() && mot.back() == '\n') mot.pop_back();
        if (++compte == n) return true;
        mot.clear();
    }
    mot.clear();
    return false;
}

bool ExtraireTexte(const std::string& texte, int n, std::string& sortie) {
    sortie = n <= 0 ? std::string() : texte.substr(0, static_cast<std::size_t>(n));
    return true;
}

bool ExtraireTexteInverse(const std::string& texte, int n, std::string& sortie) {
    if (n <= 0) sortie.clear();
    else if (static_cast<std::size_t>(n) >= texte.size()) sortie = texte;
    else sortie = texte.substr(texte.size() - n);
    return true;
}

int NbMot(const std::string& texte, char separateur) {
    int n = 0;
    bool dansMot = false;
    for (char c : texte) {
        if (c == separateur) {
            dansMot = false;
        } else if (!dansMot) {
            dansMot = true;
            ++n;
        }
    }
    return n;
}

// Counts occurrences that do not overlap: "aa" is found twice in "aaaa" and once in "aaa".
int NbMot(const std::string& texte, const std::string& mot) {
    if (mot.empty() || mot.size() > texte.size()) return 0;
    int n = 0;
    std::size_t p = 0;
    while (p + mot.size() <= texte.size()) {
        if (texte.compare(p, mot.size(), mot) == 0) {
            ++n;
            p += mot.size();
        } else {
            ++p;
        }
    }
    return n;
}

void RemplacerCaractere(std::string& texte, char ancien, char nouveau) {
    std::replace(texte.begin(), texte.end(), ancien, nouveau);
}

void SupprimerBlanc(std::string& texte, char separateur) {
    if (texte.size() > kLongueurLigne) texte.resize(kLongueurLigne);
    texte = Nettoyer(texte, std::string(1, separateur));
}

void SupprimerBlanc(std::string& texte, const std::string& separateur) {
    // The separator must be a single UTF-16 unit, though it may take several bytes in UTF-8;
    // otherwise the text is left alone.
    if (separateur.empty() || Utf8VersUtf16(separateur).size() != 1) return;
    texte = Nettoyer(texte, separateur);
}

// Rebuilds the text from the remaining words, so extra separators vanish too: removing word 2 from
// "a;;b;c" gives "a;c". texte is assigned only at the end and is unchanged on failure.
bool SupprimerMot(std::string& texte, char separateur, int longueurMax, int n) {
    const int total = NbMot(texte, separateur);
    if (n < 1 || total < n) return false;
    std::string r, mot;
    for (int k = 1; k <= total; ++k) {
        if (k == n) continue;
        ExtraireMot(texte, separateur, k, mot);
        if (!r.empty()) r += separateur;
        r += mot;
        if (static_cast<int>(r.size()) > longueurMax) return false;
    }
    texte = r;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Wide and narrow

std::string ConvertirEnMultiOctets(const std::string& texte, int codePage) {
    return codePage == CP_UTF8 ? texte : Utf8VersLatin1(texte);
}

// taille includes room for a terminator, so at most taille - 1 bytes are kept. The result is the
// source length in UTF-16 units, not the bytes stored: 20 ASCII letters with taille 8 store 7 and
// return 20.
int CopierTexte(std::string& sortie, int taille, const std::string& texte) {
    sortie.clear();
    const long long longueur = static_cast<long long>(Utf8VersUtf16(texte).size());
    if (longueur == 0 || taille <= 0 || longueur > 100LL * taille) return 0;
    sortie = Utf8VersLatin1(texte);
    if (sortie.size() > static_cast<std::size_t>(taille - 1)) sortie.resize(taille - 1);
    return static_cast<int>(longueur);
}

// Goes through Latin-1 so that each accented letter is one byte the switch can match, which also
// limits the result to 1023 characters.
void SupprimerAccents(std::string& texte) {
    std::string octets;
    CopierTexte(octets, 1024, texte);
    for (char& c : octets) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative and match no
        // case.
        switch (static_cast<unsigned char>(c)) {
            case 0xE0:
            case 0xE2:
            case 0xE4:
            case '@': c = 'a'; break;
            case 0xE7: c = 'c'; break;
            case 0xE8:
            case 0xE9:
            case 0xEA:
            case 0xEB: c = 'e'; break;
            case 0xEE:
            case 0xEF: c = 'i'; break;
            case 0xF4:
            case 0xF6: c = 'o'; break;
            case 0xF9:
            case 0xFB:
            case 0xFC: c = 'u'; break;
            default: break;
        }
    }
    texte = Latin1VersUtf8(octets);
}
