// Atomic subshells of the elements Z = 1 to 100: number of subshells, electrons and binding
// energy of each (built in), and its Hartree function value, the one-electron Compton profile
// J(0) the Compton model uses, read from "hartreeFunction.dat" of the nuclear-data folder.
//
// hartreeFunction.dat: one block per element in ascending Z; a header line whose word 2 is n,
// then n data lines "integer real value" of which the value is kept. A block whose n differs
// from its element's subshell count is refused (its values stay 0), so later elements keep
// theirs. A missing file leaves the Hartree values at 0; electrons and binding energies stay
// usable. Either fault is reported once per process.
#pragma once

#include <string>
#include <vector>

class CCouchesAtomiques {
public:
    static constexpr int Z_MAX = 100;
    static constexpr int NB_HARTREE_MAX = 1540;

    // The nuclear-data folder of the installation ("<installation>/Bdd_nuc/").
    CCouchesAtomiques();
    // The given folder (with its trailing '/'), for reading the Hartree file there.
    explicit CCouchesAtomiques(const std::string& dossier);
    virtual ~CCouchesAtomiques() = default;

    // 0 for Z < 1; Z above 100 is taken as 100.
    int GetNbSousCouches(int Z) const;
    // Electrons of subshell i of Z; 0 for Z < 1 or i outside the element's subshells.
    int GetNbElectrons(int Z, int i) const;
    // Binding energy of subshell i of Z in MeV; 0 as above.
    double GetEnergieLiaison(int Z, int i) const;
    // Hartree function value of subshell i of Z; 0 as above or when the file was not read.
    double GetFonctionHartree(int Z, int i) const;

    std::string dossierDonnees;
    bool photoelectriqueInitialise = false;
    bool hartreeInitialise = false;
    int nbSousCouches[Z_MAX + 1] = {};
    int indicePremiereSousCouche[Z_MAX + 1] = {};  // index Z; entry 0 unused
    std::vector<int> nbElectrons;
    std::vector<double> energiesLiaison;   // eV
    std::vector<double> fonctionsHartree;  // one per subshell, flat order

private:
    void Remplir();
    bool LireFichierHartree(const std::string& chemin);
    // Flat index of subshell i of Z (Z above 100 taken as 100), -1 when there is none.
    int Indice(int Z, int i) const;
};
