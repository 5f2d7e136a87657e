/*
 * Declares text helpers that work on the caller's C strings; they keep no state but are not
 * static, so calls need a Texte object.
 */
#include <string.h>
#include <stdio.h>

class Texte
{
public:
    Texte() {}
    virtual ~Texte() {}

    int NbMot(const char* texte, char separateur);
    // The second argument's type decides: 'a' splits on a character, "a" counts occurrences of a
    // string.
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
    // Takes a writable mot, since blanks are removed from it in place.
    bool EstEntier(char* mot);
    bool EstReel(char* mot);
    void ConversionMajuscule(char* texte);
    void ConversionMinuscule(char* texte);
};
