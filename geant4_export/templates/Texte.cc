/*
 * Counts, extracts, searches, replaces and checks words and numbers in C strings whose buffers the
 * caller owns. No state is kept between calls. SupprimerMot relies on NbMot and ExtraireMot to
 * split words the same way, while EstEntier and EstReel rewrite their argument through
 * SupprimerBlanc before they test it.
 */
#include "Texte.hh"

// Counts the entries into a word, so runs of separators add nothing: "a  b" split on a space has 2
// words. A null texte gives 0.
int Texte::NbMot(const char* texte, char separateur)
{
    int n = 0;
    bool dans = false;
    for (const char* p = texte; p && *p; p++) {
        if (*p != separateur) {
            if (!dans) n++;
            dans = true;
        } else {
            dans = false;
        }
    }
    return n;
}

// Occurrences do not overlap, since the scan jumps past each match: "aa" is found 2 times in
// "aaaa".
int Texte::NbMot(const char* texte, const char* mot)
{
    if (!texte || !mot) return 0;
    const size_t lt = strlen(texte), lm = strlen(mot);
    if (lm == 0 || lm > lt) return 0;
    int n = 0;
    for (size_t i = 0; i + lm <= lt;) {
        if (strncmp(texte + i, mot, lm) == 0) {
            n++;
            i += lm;
        } else {
            i++;
        }
    }
    return n;
}

// Each word is written over the one before in mot until the n-th is complete; the excess of a long
// word is dropped. At most longueurMax - 1 characters are examined, terminator included, so a word
// after the first counts only if its separator or terminator lies in that range.
bool Texte::ExtraireMot(const char* texte, char separateur, int longueurMax, int n, char* mot, int tailleMot)
{
    if (!mot || tailleMot <= 0) return false;
    mot[0] = 0;
    if (!texte || n < 1) return false;
    int compte = 0, longueur = 0;
    bool dans = false;
    for (int i = 0; i < longueurMax - 1; i++) {
        const char c = texte[i];
        const bool fin = c == 0;
        if (!fin && c != separateur) {
            if (!dans) longueur = 0;
            dans = true;
            if (longueur < tailleMot - 1) mot[longueur++] = c;
            continue;
        }
        if (dans) {
            compte++;
            if (longueur > 0 && mot[longueur - 1] == '\n') longueur--;
            mot[longueur] = 0;
            if (compte == n) return true;
        }
        dans = false;
        if (fin) break;
    }
    // A first word cut off by the end of the scan.
    if (dans && compte == 0 && n == 1) {
        if (longueur > 0 && mot[longueur - 1] == '\n') longueur--;
        mot[longueur] = 0;
        return true;
    }
    mot[0] = 0;
    return false;
}

// A negative n gives an empty mot; otherwise mot needs room for min(n, length) + 1 characters.
bool Texte::ExtraireTexte(const char* texte, int n, char* mot)
{
    const int l = (int)strlen(texte);
    const int k = n < l ? n : l;
    for (int i = 0; i < k; i++) mot[i] = texte[i];
    mot[k < 0 ? 0 : k] = 0;
    return true;
}

bool Texte::ExtraireTexteInverse(const char* texte, int n, char* mot)
{
    const int l = (int)strlen(texte);
    const int k = n < l ? n : l;
    // With "abcdef" and n = 2, reading starts at index 4 and gives "ef".
    for (int i = 0; i < k; i++) mot[i] = texte[l - k + i];
    mot[k < 0 ? 0 : k] = 0;
    return true;
}

void Texte::RemplacerCaractere(char* texte, char ancien, char nouveau)
{
    for (char* p = texte; p && *p; p++)
        if (*p == ancien) *p = nouveau;
}

int Texte::ChercherCaractere(const char* texte, char c, int)
{
    for (int i = 0; texte && texte[i]; i++)
        if (texte[i] == c) return i;
    return -1;
}

// indice is set only when mot is found; on false it keeps the caller's value.
bool Texte::ChercherMot(const char* texte, const char* mot, int, int& indice)
{
    const size_t lt = strlen(texte), lm = strlen(mot);
    if (lm == 0 || lm > lt || lm > 1023) return false;
    for (size_t i = 0; i + lm <= lt; i++)
        if (strncmp(texte + i, mot, lm) == 0) {
            indice = (int)i;
            return true;
        }
    return false;
}

void Texte::SupprimerBlanc(char* texte, char c)
{
    if (!texte || texte[0] == 0) return;
    char r[1024];
    int n = 0;
    const int l = (int)strnlen(texte, 1023);
    for (int i = 0; i < l; i++) {
        if (texte[i] == c && n > 0 && r[n - 1] == c) continue;
        r[n++] = texte[i];
    }
    r[n] = 0;
    // A single leading c goes; a leading run keeps one.
    int debut = 0;
    if (texte[0] == c && !(l > 1 && texte[1] == c)) debut = 1;
    // A trailing c goes, also before a final line feed.
    if (n - debut >= 2 && r[n - 1] == '\n' && r[n - 2] == c) {
        r[n - 2] = '\n';
        r[--n] = 0;
    } else if (n - debut >= 1 && r[n - 1] == c) {
        r[--n] = 0;
    }
    int k = 0;
    for (int i = debut; i < n; i++) texte[k++] = r[i];
    texte[k] = 0;
}

// Rebuilds the text from the other words with one separator between them: removing word 2 of "a  b
// c" gives "a c". texte is written only at the end, so a false return leaves it as it was.
bool Texte::SupprimerMot(char* texte, char separateur, int longueurMax, int n)
{
    const int total = NbMot(texte, separateur);
    if (n < 1 || n > total) return false;
    char resultat[1024];
    char mot[1024];
    int l = 0;
    resultat[0] = 0;
    for (int i = 1; i <= total; i++) {
        if (i == n) continue;
        if (!ExtraireMot(texte, separateur, 1024, i, mot, 1024)) continue;
        const int lm = (int)strlen(mot);
        const int ajout = lm + (l > 0 ? 1 : 0);
        if (l + ajout >= longueurMax || l + ajout >= 1023) return false;
        if (l > 0) resultat[l++] = separateur;
        memcpy(resultat + l, mot, lm);
        l += lm;
        resultat[l] = 0;
    }
    memcpy(texte, resultat, l + 1);
    return true;
}

void Texte::ReelExposantDeuxChiffre(double valeur, int chiffres, char* sortie)
{
    char t[64];
    if (chiffres >= 1 && chiffres <= 5)
        snprintf(t, sizeof t, "%.*e", chiffres, valeur);
    else
        snprintf(t, sizeof t, "%e", valeur);
    char* e = strchr(t, 'e');
    // Infinity and NaN print without an exponent and are copied as they are.
    if (!e) {
        strcpy(sortie, t);
        return;
    }
    // Mantissa, sign, and the last two digits of the exponent.
    char* exposant = e + 2;
    const size_t l = strlen(exposant);
    // An exponent padded to three digits, such as 005, is reduced to 05.
    const char* deux = l >= 2 ? exposant + l - 2 : exposant;
    const char signe = e[1];
    *e = 0;
    size_t k = 0;
    for (const char* p = t; *p; p++) sortie[k++] = *p;
    sortie[k++] = 'e';
    sortie[k++] = signe;
    for (const char* p = deux; *p; p++) sortie[k++] = *p;
    sortie[k] = 0;
}

bool Texte::EstEntier(char* mot)
{
    SupprimerBlanc(mot, ' ');
    for (char* p = mot; *p; p++)
        if (*p < '0' || *p > '9') return false;
    return true;
}

// A decimal separator is required: "3,5" becomes "3.5" and passes, "35" does not. The replacement
// stays in the caller's buffer.
bool Texte::EstReel(char* mot)
{
    RemplacerCaractere(mot, ',', '.');
    SupprimerBlanc(mot, ' ');
    if (!strchr(mot, '.')) return false;
    for (char* p = mot; *p; p++)
        if (!((*p >= '0' && *p <= '9') || *p == '.' || *p == '-' || *p == '+')) return false;
    return true;
}

void Texte::ConversionMajuscule(char* texte)
{
    char t[1024];
    snprintf(t, sizeof t, "%s", texte);
    snprintf(texte, 1024, "%s", t);
}

void Texte::ConversionMinuscule(char* texte)
{
    char t[1024];
    snprintf(t, sizeof t, "%s", texte);
    snprintf(texte, 1024, "%s", t);
}
