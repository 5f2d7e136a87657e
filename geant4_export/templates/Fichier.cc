/*
 * Wraps a C file handle and its name: opening in a chosen mode, reading lines, counting them and
 * extracting a column of numbers. The three opening methods go through Ouvrir, and the reading
 * methods share LireLigne, which works on the current position of the stream.
 */
#include "Fichier.hh"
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

// Returns the number of characters read, newline included, so an empty line gives 1 and 0 means
// end of file or nothing to read.
int Fichier::LireLigne(char* tampon, int taille, FILE* stream)
{
    if (!tampon || taille <= 0) return 0;
    int n = 0;
    if (stream) {
        int c;
        // One place is kept for the final zero. A longer line is cut, and its rest comes with the
        // next call.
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
    // Leaves the stream at the start, ready for reading.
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
        // Values are added after those already in colonne; lines without the requested word add
        // nothing.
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

// The name given here stays in the object, so later openings use it.
bool Fichier::TesterOuverture(G4String nom)
{
    nom_ = nom;
    if (!OuvrirLecture(0)) return false;
    Fermer();
    return true;
}
