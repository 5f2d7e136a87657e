// One material of the model: name, comment, density (g/cm3), the number by which components
// refer to it, and a composition by element (Z) and mass fraction. From these it computes what
// transport needs, in SI per cubic metre:
//   n_i = rho N_A 1e6 w_i / A_i,   n_e = sum Z_i n_i,
// the radiation length X0 = 1000 / sum n_i sigma_Tsai,i (mm), and its ionisation parameters.
// Copies never carry the derived quantities: a copy is linked and computed again by its owner.
#pragma once

#include <string>
#include <vector>

#include "model/CParametresIonisationMateriau.h"

class CElement;
class CTableElements;

class CMateriau {
public:
    CMateriau();
    CMateriau(const CMateriau& m);
    CMateriau& operator=(const CMateriau& m);
    virtual ~CMateriau() = default;

    // Same name ignoring case (both not empty), densities within 1e-6, same Z list and exactly
    // the same mass fractions.
    bool EstEgal(const CMateriau* autre) const;
    // elements from listeZ through tableElements; nothing without a composition or a table.
    void LierElements();
    // Atoms and electrons per m3, radiation length, state, ionisation parameters; once. Nothing
    // without composition, density or links, or when an entry of listeZ has no element.
    void CalculerGrandeurs();
    void PreparerParametresIonisation();
    // Splits nom into name and comment: a last word in square brackets, or a last word that is a
    // chemical formula, becomes the comment. Needs tableElements for the formula test.
    void SeparerNomEtCommentaire();
    // Element at index i, clamped to the list; null when there is none.
    CElement* GetElement(int i) const;
    int GetNombreElements() const { return static_cast<int>(elements.size()); }
    // Bytes taken by the material (memory budget of the undo store).
    int GetTailleMemoire() const;
    void Vider();

    std::string nom;
    std::string commentaire;
    double densite;  // g/cm3
    int numero;
    CTableElements* tableElements;  // not owned
    std::vector<int> listeZ;
    std::vector<double> fractionsMassiques;
    std::vector<int> indicesIsotopes;  // empty: natural elements
    std::vector<CElement*> elements;   // links into tableElements
    bool grandeursCalculees;
    int etat;                             // 100 undetermined, 101 solid, 102 liquid, 103 gas
    double temperature;                   // K
    double pression;                      // Pa
    std::vector<double> atomesParVolume;  // 1/m3, per element
    double totalAtomesParVolume;          // 1/m3
    double electronsParVolume;            // 1/m3
    double densiteElectronique;           // 1/m3, read by transport
    double longueurRadiation;             // mm
    CParametresIonisationMateriau parametresIonisation;
    bool tablesTransport;

private:
    void CopierDe(const CMateriau& m);
};
