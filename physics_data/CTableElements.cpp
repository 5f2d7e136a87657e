/*
 * Turns the flat built-in data rows into element records and hands out pointers into its own
 * storage. Remplir builds slots 1 to 111, then runs the derived calculations, which need the
 * finished inputs. The lookups stop at nombreElements, so they answer null until Remplir has run.
 * The list class sorts borrowed pointers to such records.
 */
#include "physics_data/CTableElements.h"

#include <algorithm>
#include <utility>

#include "physics_data/DonneesElements.h"
#include "platform/Ressources.h"

CTableElements::CTableElements() : nombreElements(0), elements(NB_EMPLACEMENTS) {}

void CTableElements::Remplir() {
    nombreElements = NB_ELEMENTS;
    for (int Z = 1; Z <= NB_ELEMENTS; ++Z) {
        CElement temporaire;
        elements[Z] = ConstruireElement(Z, temporaire);
    }
    for (int Z = 1; Z <= nombreElements; ++Z) elements[Z].CalculerGrandeursDerivees();
}

CElement* CTableElements::GetElement(int Z) {
    if (Z < 1 || Z > nombreElements) return nullptr;
    return &elements[Z];
}

const CElement* CTableElements::GetElement(int Z) const {
    if (Z < 1 || Z > nombreElements) return nullptr;
    return &elements[Z];
}

CElement* CTableElements::GetElementParSymbole(const std::string& symbole) {
    // Both branches yield a temporary string, whose life the const reference extends to the end of
    // the function.
    const std::string& cherche = symbole == "Tu" ? std::string("Tm") : symbole;
    for (int Z = 1; Z <= nombreElements; ++Z)
        if (elements[Z].symbole == cherche) return &elements[Z];
    return nullptr;
}

CElement& CTableElements::ConstruireElement(int Z, CElement& element) const {
    element.Initialiser();
    if (Z < 1 || Z > NB_DONNEES_ELEMENTS) return element;
    const DonneeElement& d = donneesElements[Z - 1];

    // Fetched while filling, so the language strings must be loaded first; iron takes string 34417
    // + 26 = 34443.
    element.nom = Texte(34417 + Z);
    element.nomFrancais = d.nomFrancais;
    element.symbole = d.symbole;
    element.numeroAtomique = d.numeroAtomique;
    element.masseMolaire = d.masseMolaire;
    element.nombreMasseReference = d.nombreMasseReference;
    element.configuration = d.configuration;

    element.isotopes.reserve(d.nbIsotopes);
    CIsotope isotope;
    for (int k = d.premierIsotope; k < d.premierIsotope + d.nbIsotopes && k < nbDonneesIsotopes;
         ++k) {
        const DonneeIsotope& di = donneesIsotopes[k];
        // The record is reused, so without this reset a photon line pushed for one isotope would
        // carry over to the next.
        isotope.Initialiser();
        isotope.nombreMasse = di.nombreMasse;
        isotope.masseIsotopique = di.masseIsotopique;
        isotope.demiVie = di.demiVie;
        isotope.abondance = di.abondance;
        if (di.energieRaie > 0) {
            isotope.energiesRaies.push_back(di.energieRaie);
            isotope.intensitesRaies.push_back(di.intensiteRaie);
        }
        element.isotopes.push_back(isotope);
    }

    // Without constants (Z 104 to 111) these fields keep what Initialiser gave them, which is not
    // zero for all of them.
    if (d.constantes) {
        element.energieMasse = constantes.uniteMasseAtomiqueMeV * element.masseMolaire;
        element.densite = d.densite;
        element.energieIonisation = d.energieIonisation;
        element.energieExcitationMoyenne = PotentielExcitationMoyen(Z);
        element.gcrC = d.gcrC;
        element.gcrDeltaC = d.gcrDeltaC;
        element.gcrGamma = d.gcrGamma;
        element.gcrAlpha = d.gcrAlpha;
        element.energieSeuilDeplacement = d.energieSeuilDeplacement;
    }
    return element;
}

bool CListeElements::Ajouter(CElement* element) {
    if (element == nullptr) return false;
    // Compares addresses, not Z: records of equal Z from two tables would both enter.
    if (std::find(elements.begin(), elements.end(), element) != elements.end()) return false;
    elements.push_back(element);
    TrierParZ();
    return true;
}

void CListeElements::TrierParZ() {
    const size_t n = elements.size();
    // Written i + 1 < n because n - 1 would wrap around on an empty list. From 26, 1, 8 the first
    // pass gives 1, 26, 8 and the second 1, 8, 26.
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i; j < n; ++j)
            if (elements[i]->numeroAtomique > elements[j]->numeroAtomique)
                std::swap(elements[i], elements[j]);
}

void CListeElements::Vider() {
    tableElements = nullptr;
    elements.clear();
}
