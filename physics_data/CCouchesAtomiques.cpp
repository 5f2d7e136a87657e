/*
 * Lays the subshell values of all elements end to end in flat arrays and serves them by element
 * and subshell number. Construction fills the counts and start positions first, then electrons and
 * binding energies from built-in tables, and last the Hartree values, whose reader depends on
 * those counts and positions. The three per-subshell getters go through Indice, whose -1 for an
 * impossible pair becomes a 0 result. Two process-wide flags are shared by all instances and limit
 * each kind of message to one showing.
 */
#include "physics_data/CCouchesAtomiques.h"

#include <atomic>
#include <cstdlib>
#include <vector>

#include "foundation/CChaine.h"
#include "foundation/CConfig.h"
#include "foundation/CFichAsc.h"
#include "physics_data/DonneesCouches.h"
#include "platform/Interface.h"
#include "platform/Texte.h"

static_assert(CCouchesAtomiques::Z_MAX == NB_Z_COUCHES, "subshell table covers Z = 1 to 100");

namespace {

// Each physics model holds its own instance: a fault of the shared file is told once.
std::atomic<bool> absenceSignalee{false};
std::atomic<bool> blocRefuseSignale{false};

// The number at the start of a word (leading blanks skipped); 0 without one.
int EntierDebut(const std::string& mot) {
    return static_cast<int>(std::strtol(mot.c_str(), nullptr, 10));
}

std::string Mot(const std::string& ligne, int n) {
    std::string mot;
    ExtraireMot(ligne, ' ', n, mot);
    return mot;
}

}  // namespace

CCouchesAtomiques::CCouchesAtomiques()
    : CCouchesAtomiques(CConfig().dossierInstallation + "Bdd_nuc/") {}

CCouchesAtomiques::CCouchesAtomiques(const std::string& dossier) : dossierDonnees(dossier) {
    Remplir();
}

void CCouchesAtomiques::Remplir() {
    int indice = 0;
    // A running total gives each element its start in the flat arrays: counts of 0, 1, 1, 2 for Z
    // = 0 to 3 would give starts 0, 0, 1, 2.
    for (int Z = 0; Z <= Z_MAX; ++Z) {
        nbSousCouches[Z] = donneesNbSousCouches[Z];
        indicePremiereSousCouche[Z] = indice;
        indice += nbSousCouches[Z];
    }
    energiesLiaison.assign(donneesEnergiesLiaison, donneesEnergiesLiaison + NB_SOUS_COUCHES_TOTAL);
    nbElectrons.assign(donneesElectronsSousCouches,
                       donneesElectronsSousCouches + NB_SOUS_COUCHES_TOTAL);
    photoelectriqueInitialise = true;

    // Sized and zeroed before the file is read, because the reader stores by index and elements it
    // does not fill must read as 0.
    fonctionsHartree.assign(NB_SOUS_COUCHES_TOTAL, 0.0);
    const std::string chemin = dossierDonnees + "hartreeFunction.dat";
    hartreeInitialise = LireFichierHartree(chemin);
    // exchange returns the previous value, so when several threads build instances at once a
    // single one sees false and shows the message.
    if (!hartreeInitialise && !absenceSignalee.exchange(true))
        BoiteMessage("Subshell Hartree Function not initialize\n" + chemin, MB_OK, MB_ICONWARNING);
}

bool CCouchesAtomiques::LireFichierHartree(const std::string& chemin) {
    CFichAsc fichier(chemin);
    if (!fichier.OuvrirLecture(false)) return false;
    std::string ligne;
    std::string refus;
    std::vector<bool> lu(Z_MAX + 1, false);
    // A block belongs to the element its header names ("Z n symbol"), not to its position: a
    // blank or stray line between blocks is passed over and shifts nothing.
    while (fichier.LireLigne(ligne, 1024) > 0) {
        const std::string motZ = Mot(ligne, 1);
        if (motZ.empty() || !EstEntier(motZ)) {
            // The first fault met is the one reported; later ones do not replace it. Blank lines
            // are not faults.
            if (!TexteSupprimerEspaces(ligne).empty() && refus.empty())
                refus = "a line that is not a block header: " + TexteSupprimerEspaces(ligne);
            continue;
        }
        const int Z = EntierDebut(motZ);
        const int n = EntierDebut(Mot(ligne, 2));
        const bool connu = Z >= 1 && Z <= Z_MAX;
        // connu comes first so that a Z outside the table never indexes lu or nbSousCouches; the
        // choice of message below tests in the same order.
        const bool accepte = connu && !lu[Z] && n == nbSousCouches[Z];
        if (!accepte && refus.empty()) {
            refus = !connu  ? Format("block of Z %d: no such element", Z)
                    : lu[Z] ? Format("block %d: a second block of that element", Z)
                            : Format("block %d: %d lines for %d subshells", Z, n, nbSousCouches[Z]);
        }
        // The lines of a refused block are still read, so that the next read falls on the
        // following header. A block announcing 3 lines for 2 subshells has all 3 consumed and none
        // stored.
        for (int k = 0; k < n; ++k) {
            if (fichier.LireLigne(ligne, 1024) <= 0) break;  // missing lines at the end read as 0
            if (!accepte) continue;
            // An accepted block has n equal to the element's subshell count, so this index stays
            // within the element's own range.
            fonctionsHartree[indicePremiereSousCouche[Z] + k] =
                TexteEnDouble(Mot(ligne, 3).c_str(), nullptr);
        }
        if (accepte) lu[Z] = true;
    }
    fichier.Fermer();
    if (!refus.empty() && !blocRefuseSignale.exchange(true))
        BoiteMessage("Subshell Hartree Function: " + chemin + ", " + refus +
                         "; the values of such blocks are not used.",
                     MB_OK, MB_ICONWARNING);
    // True means that the file could be opened, even if blocks were refused; the elements of those
    // blocks then read as 0.
    return true;
}

int CCouchesAtomiques::GetNbSousCouches(int Z) const {
    if (Z < 1) return 0;
    if (Z > Z_MAX) Z = Z_MAX;
    return nbSousCouches[Z];
}

int CCouchesAtomiques::Indice(int Z, int i) const {
    if (Z < 1) return -1;
    // Z is clamped before i is checked, so for Z = 120 the subshell number is compared with the
    // count of Z = 100.
    if (Z > Z_MAX) Z = Z_MAX;
    if (i < 0 || i >= nbSousCouches[Z]) return -1;
    return indicePremiereSousCouche[Z] + i;
}

int CCouchesAtomiques::GetNbElectrons(int Z, int i) const {
    const int k = Indice(Z, i);
    return photoelectriqueInitialise && k >= 0 ? nbElectrons[k] : 0;
}

double CCouchesAtomiques::GetEnergieLiaison(int Z, int i) const {
    const int k = Indice(Z, i);
    // Stored in eV, returned in MeV: 13.6 eV comes out as 1.36e-5.
    return photoelectriqueInitialise && k >= 0 ? energiesLiaison[k] * 1e-6 : 0.0;
}

double CCouchesAtomiques::GetFonctionHartree(int Z, int i) const {
    const int k = Indice(Z, i);
    return hartreeInitialise && k >= 0 ? fonctionsHartree[k] : 0.0;
}
