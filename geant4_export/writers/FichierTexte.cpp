// The generated Fichier (a text file opened by name, read line by line or by column) and Texte
// (word counting and extraction, search, blank clean-up, number tests, exponent formatting) of
// the single-event-effect rate mode. Every buffer is written within the size it is given.
#include "geant4_export/CGeant4.h"

void CGeant4::EcrireFichierHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        s += R"(#include <stdio.h>
#include <vector>
using namespace std;
#include "globals.hh"
#include "G4String.hh"

class Fichier
{
public:
    Fichier();
    Fichier(G4String nom);
    Fichier(const Fichier& source);
    virtual ~Fichier() {}

    G4String Nom() const { return nom_; }
    bool OuvrirEcriture(short affichage);
    bool OuvrirEcriturePlus(short affichage);
    bool OuvrirLecture(short affichage);
    bool Fermer();
    int LireLigne(char* tampon, int taille);
    int LireLigne(char* tampon, int taille, FILE* stream);
    int NbLigne();
    bool LireColonneDouble(vector<double>* colonne, int numero);
    void EnTete(const char* type);
    bool TesterOuverture(G4String nom);

    FILE* stream_;

protected:
    bool Ouvrir(const char* mode, short affichage);
    G4String nom_;
};
)";
    });
}

void CGeant4::EcrireFichierCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) {
        s += R"(#include "Fichier.hh"
#include "Texte.hh"
#include <stdlib.h>

Fichier::Fichier() : stream_(0)
{
}

Fichier::Fichier(G4String nom) : stream_(0), nom_(nom)
{
}

bool Fichier::Ouvrir(const char* mode, short affichage)
{
    stream_ = fopen(nom_.c_str(), mode);
    if (stream_) return true;
    if (affichage != 0) G4cout << "Impossible d'ouvrir " << nom_ << G4endl;
    return false;
}

bool Fichier::OuvrirEcriture(short affichage)
{
    return Ouvrir("w", affichage);
}

bool Fichier::OuvrirEcriturePlus(short affichage)
{
    return Ouvrir("a+", affichage);
}

bool Fichier::OuvrirLecture(short affichage)
{
    return Ouvrir("r", affichage);
}

bool Fichier::Fermer()
{
    if (!stream_) return false;
    const int r = fclose(stream_);
    stream_ = 0;
    return r != 0;
}

int Fichier::LireLigne(char* tampon, int taille)
{
    return LireLigne(tampon, taille, stream_);
}

int Fichier::LireLigne(char* tampon, int taille, FILE* stream)
{
    if (!tampon || taille <= 0) return 0;
    int n = 0;
    if (stream) {
        int c;
        while (n < taille - 1 && (c = fgetc(stream)) != EOF) {
            tampon[n++] = (char)c;
            if (c == '\n') break;
        }
    }
    tampon[n] = 0;
    return n;
}

int Fichier::NbLigne()
{
    if (!stream_) return 0;
    char tampon[1024];
    int n = 0;
    while (LireLigne(tampon, 1024) > 0) n++;
    rewind(stream_);
    return n;
}

bool Fichier::LireColonneDouble(vector<double>* colonne, int numero)
{
    if (!stream_ || !colonne) return false;
    rewind(stream_);
    if (numero >= 6) return false;
    char tampon[1024];
    char mot[256];
    Texte texte;
    while (LireLigne(tampon, 1024) > 0) {
        texte.SupprimerBlanc(tampon, ' ');
        const char c = tampon[0];
        if (c == 'c' || c == '!' || c == '#' || c == '%' || c == 0) continue;
        if (texte.ExtraireMot(tampon, ' ', 1024, numero, mot, 256)) colonne->push_back(atof(mot));
    }
    return true;
}

void Fichier::EnTete(const char* type)
{
    if (!stream_) return;
    fprintf(stream_, "#");
    for (int i = 0; i < 66; i++) fprintf(stream_, "=");
    fprintf(stream_, "\n# GEANT4 -  %s \t\t", type);
    fprintf(stream_, "#");
    for (int i = 0; i < 66; i++) fprintf(stream_, "=");
}

bool Fichier::TesterOuverture(G4String nom)
{
    nom_ = nom;
    if (!OuvrirLecture(0)) return false;
    Fermer();
    return true;
}
)";
    });
}

void CGeant4::EcrireTexteHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        s += R"(#include <string.h>
#include <stdio.h>

class Texte
{
public:
    Texte() {}
    virtual ~Texte() {}

    int NbMot(const char* texte, char separateur);
    int NbMot(const char* texte, const char* mot);
    // The n-th word (from 1) into mot, of at most tailleMot - 1 characters.
    bool ExtraireMot(const char* texte, char separateur, int longueurMax, int n, char* mot, int tailleMot = 1024);
    bool ExtraireTexte(const char* texte, int n, char* mot);
    bool ExtraireTexteInverse(const char* texte, int n, char* mot);
    void RemplacerCaractere(char* texte, char ancien, char nouveau);
    int ChercherCaractere(const char* texte, char c, int debut);
    bool ChercherMot(const char* texte, const char* mot, int debut, int& indice);
    void SupprimerBlanc(char* texte, char c);
    bool SupprimerMot(char* texte, char separateur, int longueurMax, int n);
    void ReelExposantDeuxChiffre(double valeur, int chiffres, char* sortie);
    bool EstEntier(char* mot);
    bool EstReel(char* mot);
    void ConversionMajuscule(char* texte);
    void ConversionMinuscule(char* texte);
};
)";
    });
}

void CGeant4::EcrireTexteCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) {
        s += R"(#include "Texte.hh"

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
    if (!e) {
        strcpy(sortie, t);
        return;
    }
    // Mantissa, sign, and the last two digits of the exponent.
    char* exposant = e + 2;
    const size_t l = strlen(exposant);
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
)";
    });
}
