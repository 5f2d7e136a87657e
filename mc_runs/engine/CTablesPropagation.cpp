/*
 * Prints the recorded track of one particle as a text table with aligned columns. The track is
 * held as a list of states and a list of segments, where segment i - 1 leads from state i - 1 to
 * state i; the first state therefore has no segment, and there must be at least one segment fewer
 * than states. The summary scans both lists for column widths, then writes one row per state with
 * running totals of energy and length. The same table serves forward and adjoint tracks, which
 * differ in how the energy of a step is obtained.
 */
#include "mc_runs/engine/CTablesPropagation.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "foundation/CFichAsc.h"
#include "foundation/Formatage.h"
#include "mc_base/CodesProcessus.h"
#include "model/CComposant.h"
#include "model/CMateriau.h"
#include "physics_data/CParticule.h"
#include "platform/Texte.h"

// Swapping with an empty temporary gives the memory back, where clear() would keep the capacity of
// a long track. The summary number is left alone and keeps counting.
void CTablesPropagation::Vider() {
    std::vector<CCouple>().swap(couples);
    std::vector<CMobile>().swap(etats);
}

// Returns string literals, so the pointer stays valid and must not be freed. A code without a case
// gives "None".
const char* CTablesPropagation::NomProcessus(int code) {
    switch (code) {
        case PROCESSUS_TRANSPORT: return "Trans";
        case PROCESSUS_IONISATION_ELECTRON: return "eIoni";
        case PROCESSUS_BREMSSTRAHLUNG: return "Brems";
        case PROCESSUS_FIN_IONISATION_ELECTRON: return "eFinalIoni";
        case PROCESSUS_DIFFUSION_MULTIPLE: return "MultS";
        case PROCESSUS_COMPTON: return "Compt";
        case PROCESSUS_PHOTOELECTRIQUE: return "Photo";
        case PROCESSUS_MATERIALISATION: return "e-e+";
        case PROCESSUS_RELAXATION: return "Relax";
        case PROCESSUS_FLUORESCENCE: return "Fluo";
        case PROCESSUS_AUGER: return "Auger";
        case PROCESSUS_IONISATION_HADRON: return "hIoni";
        case PROCESSUS_FIN_IONISATION_HADRON: return "hFinalIoni";
        case PROCESSUS_ANNIHILATION: return "Anni";
        default: return "None";
    }
}

namespace {

// " %<w>s ": right-aligned in w bytes as printf pads; a width of 1000 or more is left out.
std::string Colonne(const std::string& texte, int largeur) {
    std::string s = " ";
    // Text longer than the column is kept whole and shifts the rest of its row. "Photo" in a width
    // of 8 gets three blanks of padding, plus one blank on each side.
    if (largeur < 1000 && static_cast<int>(texte.size()) < largeur)
        s.append(static_cast<size_t>(largeur) - texte.size(), ' ');
    return s + texte + " ";
}

// Fields are separated by blanks, so a name holding blanks would otherwise count as several
// fields.
std::string SansBlancs(std::string s) {
    std::replace(s.begin(), s.end(), ' ', '_');
    return s;
}

std::string NomMateriau(const CMateriau* m) { return m ? SansBlancs(m->nom) : std::string("-"); }

std::string Longueur(double mm) {
    std::string s;
    FormaterLongueur(mm, s, FORMAT_FIXE, 10, 3);
    return s;
}

std::string Energie(double mev) {
    std::string s;
    FormaterEnergie(mev, s, FORMAT_FIXE, 10, 3);
    return s;
}

// Bytes as they stand: names are UTF-8 in the listing.
void Ecrire(CFichAsc& f, const std::string& s) {
    if (f.fichier) std::fwrite(s.data(), 1, s.size(), f.fichier);
}

}  // namespace

// Type 101 selects the adjoint form, where the energy columns show gains instead of deposits.
void CTablesPropagation::EcrireResume(CFichAsc& f, int typeCalcul) {
    const int n = Dimension();
    const bool adjoint = typeCalcul == 101;

    // 18 is the length of "Surrounding_sphere", the fixed text that may fill this column.
    int largeurNom = 18;
    for (const CMobile& m : etats) {
        if (!m.composant) continue;
        int l = static_cast<int>(m.composant->nom.size());
        if (m.composant->parent) l += 6 + static_cast<int>(m.composant->parent->nom.size());
        largeurNom = std::max(largeurNom, l);
    }
    // The name column thus stays between 18 and 20 wide; longer names are still printed in full
    // and overrun it.
    largeurNom = std::min(largeurNom, 20);
    int largeurMateriau = 0;
    for (const CCouple& c : couples)
        largeurMateriau =
            std::max(largeurMateriau, static_cast<int>(NomMateriau(c.materiau).size()));
    int largeurPhys = 5;
    for (int i = 1; i < n; ++i)
        largeurPhys =
            std::max(largeurPhys,
                     static_cast<int>(std::string(NomProcessus(couples[i - 1].processus)).size()));
    if (n > 0) largeurPhys = std::max(largeurPhys, 4);  // "Init"

    f.Separateur("--");
    Ecrire(f, "# TABLES SUMMARY\n");
    f.Separateur("--");
    // Particle and level are read from the first state and stand for the whole track; an empty
    // track gives an empty name and level 1.
    const CParticule* p = n > 0 ? etats[0].particule : nullptr;
    const std::string nomParticule = p ? p->nom : std::string();
    const int niveau = n > 0 ? etats[0].generation : 1;
    Ecrire(f, Format("# Particle : %s (#%d)  -  Level : %d\n", nomParticule.c_str(), numeroResume++,
                     niveau));
    f.Separateur("--");

    std::string l = Format("%5s", "P");
    for (const char* axe : {"X", "Y", "Z"}) l += Format("%10s u.", axe);
    l += Format("%10s  u.", "Ec");
    l += Format("%10s  u.", adjoint ? "Egain" : "Edep");
    l += Format("%10s  u.", adjoint ? "EgainTot" : "EdepTot");
    l += Format("%10s u.", "dl");
    l += Format("%10s u.", "lTot");
    l += Colonne("Material", largeurMateriau) + Colonne("Phys", largeurPhys) +
         Colonne("Name", largeurNom) + "\n";
    Ecrire(f, l);
    f.Separateur("--");

    double energieTotale = 0, longueurTotale = 0;
    for (int i = 0; i < n; ++i) {
        const CMobile& m = etats[static_cast<size_t>(i)];
        l = Format("%5d", i);
        l += Longueur(m.position.x) + Longueur(m.position.y) + Longueur(m.position.z);
        l += Energie(m.energieCinetique);
        const CMateriau* materiau = m.materiau;
        std::string processus = "Init";
        std::string lieu;
        if (i == 0) {
            // The start has no step behind it. The dashes keep the widths of the headings: 14
            // characters for each energy column, 13 for each length column.
            l += Format("%10s ---", "-") + Format("%10s ---", "-");
            l += Format("%10s --", "-") + Format("%10s --", "-");
        } else {
            CCouple& c = couples[static_cast<size_t>(i - 1)];
            // An adjoint particle gains energy, so the step's value is the rise since the previous
            // state: 1.0 to 1.2 MeV counts 0.2. A fall counts 0, so the running total never goes
            // down and can exceed the net gain. A forward step uses the deposit stored in its end
            // state.
            const double e =
                adjoint ? std::max(0.0, m.energieCinetique -
                                            etats[static_cast<size_t>(i - 1)].energieCinetique)
                        : m.energieDeposee;
            energieTotale += e;
            const double d = c.CalculerLongueur();
            longueurTotale += d;
            l += Energie(e) + Energie(energieTotale) + Longueur(d) + Longueur(longueurTotale);
            // The material shown is the one the step crossed, which may differ from that of the
            // state it ends in; only row 0 shows the state's own.
            materiau = c.materiau;
            processus = NomProcessus(c.processus);
            lieu = "Surrounding_sphere";
        }
        if (m.composant) {
            lieu = m.composant->nom;
            if (m.composant->parent) lieu += " in " + m.composant->parent->nom;
        }
        // Tested last so that these two boundary codes win over a component name and over the
        // surrounding sphere, on row 0 as well.
        if (m.codeFrontiere == 0 || m.codeFrontiere == 1000) lieu = "World";
        l += Colonne(NomMateriau(materiau), largeurMateriau) + Colonne(processus, largeurPhys) +
             Colonne(SansBlancs(lieu), largeurNom) + "\n";
        Ecrire(f, l);
    }
    f.Separateur("--");
}
