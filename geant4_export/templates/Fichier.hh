/*
 * Declares the small file class used for text input and output; a name is given first, then one
 * opening method must succeed before reading or writing.
 */
#include <stdio.h>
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

    // Null while no file is open. The destructor does not close it: call Fermer.
    FILE* stream_;

protected:
    bool Ouvrir(const char* mode, short affichage);
    G4String nom_;
};
