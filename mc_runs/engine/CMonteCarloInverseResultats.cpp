// The adjoint results file: a summary with the external flux and the table of electron, photon
// and total doses per sensitive volume, then one block per calculation. The whole file is
// written in one pass to a temporary beside it and renamed at the end, so a failed save keeps
// the previous results.
#include <algorithm>

#include "foundation/CFichAsc.h"
#include "foundation/Formatage.h"
#include "mc_runs/engine/CMonteCarloInverse.h"
#include "mc_runs/scoring/EcritureResultatsMC.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CParticule.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

using namespace resultats_mc;

namespace {
const char* const kPlaceholder = "                -           ";  // 16 spaces, "-", 11 spaces

// Factor A / B of a calculation's results, 1 when B is 0.
double FacteurAB(const CCalculPrevu& c) {
    const CTraitementResultats& r = c.volumeSensible.resultats;
    return r.facteurB != 0 ? static_cast<double>(r.facteurA) / static_cast<double>(r.facteurB)
                           : 1.0;
}

std::string ColonneDose(const CCalculPrevu& c, double s) {
    const CTraitementResultats& r = c.volumeSensible.resultats;
    return Pad(Format("%12.3e rad (%5.1f %%)", r.doseTotaleRun * s * FacteurAB(c),
                      r.erreurRelativeAdjoint),
               28, true);
}

// The material of the volume's element, or of its main child.
CMateriau* MateriauVolume(const CVolumeSensible& v) {
    if (!v.noeud || !v.materiaux) return nullptr;
    const int i = v.materiaux->RechercherNumero(CMonteCarloInverse::NumeroMateriauVolume(v));
    return i >= 0 ? v.materiaux->GetMateriau(i) : nullptr;
}
}  // namespace

const char* CMonteCarloInverse::TexteUniteFlux(int code) {
    static const char* const textes[10] = {
        "/m² /s",  "/m² /s /eV",  "/m² /s /keV",  "/m² /s /MeV",  "/m² /s /GeV",
        "/cm² /s", "/cm² /s /eV", "/cm² /s /keV", "/cm² /s /MeV", "/cm² /s /GeV"};
    return code >= 0 && code < 10 ? textes[code] : "Unknown";
}

void CMonteCarloInverse::EcrireEnTeteResultats(CFichAsc& f) const { EnTete(f, "ADJOINT"); }

void CMonteCarloInverse::EcrireResultatsCalcul(CFichAsc& f, const CCalculPrevu& c, double s) const {
    const CVolumeSensible& v = c.volumeSensible;
    Ecrire(f, kSeparateur);
    Ecrire(f,
           "# Results for run : " + NomSurUneLigne(c.particule ? c.particule->nom : "") + "\n#\n");
    const std::string nom = NomVolume(v.nom);
    switch (v.type) {
        case CVolumeSensible::ELEMENT: {
            const CMateriau* m = MateriauVolume(v);
            Ecrire(f, "# Sensitive volume : " + nom + " (Element volume)\n");
            Ecrire(f, "# Material : " + (m ? m->nom : std::string()) + "\n");
            break;
        }
        case CVolumeSensible::BOITE:
        case CVolumeSensible::CYLINDRE:
        case CVolumeSensible::SPHERE:
            Ecrire(f, "# Sensitive volume : " + nom + " (punctual detector)\n");
            Ecrire(f, "# Material : Silicon \n");
            break;
        default: break;
    }
    Ecrire(f, "#\n");
    // A point detector's own silicon volume is always scored on its surface.
    v.resultats.EcrireResultatsAdjoint(f, !v.proprietaireNoeud && c.modeReponseAdjointe == 1, s);
    Ecrire(f, kSeparateur);
}

bool CMonteCarloInverse::EcrireResultats(const std::vector<CCalculPrevu*>& liste,
                                         const std::string& chemin, double s, double duree,
                                         int threads) const {
    CFichAsc f(chemin);
    if (!f.OuvrirEcriture(true, CFichAsc::Encodage::Utf8)) return false;
    std::vector<const CCalculPrevu*> c;
    for (const CCalculPrevu* x : liste)
        if (x) c.push_back(x);
    const int n = static_cast<int>(c.size());
    const CCalculPrevu* c0 = n ? c[0] : nullptr;
    EcrireEnTeteResultats(f);
    Ecrire(f, "\n");
    std::string texte;
    // The formatters give 8-bit units (\xB5s, ann\xE9e): the file is UTF-8.
    FormaterDuree(c0 ? c0->spectre.GetFacteurEchelle() : 0.0, texte, 100, 0, 3);
    texte = Latin1VersUtf8(texte);
    Ecrire(f, Pad(Texte(36200), 20, false) + " : " + texte + "\n\n");
    // The histories of one calculation, as the forward file prints them.
    Ecrire(f, Pad(Texte(34140), 20, false) +
                  Format(" : %lld\n", static_cast<long long>(c0 ? c0->nombrePrimaires : 0)));
    Ecrire(f, "\n");
    Ecrire(f, Pad(Texte(34830), 20, false) + " : " + nomModele + ".ray\n");
    Ecrire(f, "\n");
    if (duree > 1e-9) {
        FormaterDuree(duree, texte, 100, 0, 5);
        texte = Latin1VersUtf8(texte);
        Ecrire(f, Pad(Texte(36040), 20, false) + " : " + texte +
                      Format("  (Threads : %d)\n", threads));
        Ecrire(f, "\n");
    }
    Ecrire(f, "## External flux\n");
    Ecrire(f, Pad(Texte(34925), 20, false) + " : " + fichierFlux + "\n");
    Ecrire(f, Pad(Texte(34036), 20, false) + " : " + TexteUniteFlux(indiceUniteFlux) + "\n\n");
    Ecrire(f, "#" + Texte(36175) + "\n");

    bool electrons = false, photons = false, protons = false;
    for (const CCalculPrevu* x : c) {
        electrons |= x->codeParticule == 11;
        photons |= x->codeParticule == 22;
        protons |= x->codeParticule == 2212;
    }
    const int K = electrons + photons + protons;
    const int V = K > 0 ? n / K : 0;
    size_t W = 25;
    for (int r = 0; r < V; ++r) W = std::max(W, c[r]->volumeSensible.nom.size());
    const int w = static_cast<int>(W);
    Ecrire(f, Pad("Name", w, true) + Pad("Electron ( Error )", 28, true) +
                  Pad("Photon ( Error )", 28, true) + Pad("Total", 28, true) + "\n");
    for (int r = 0; r < V; ++r) {
        const CCalculPrevu& cr = *c[r];
        double total = 0;
        std::string ligne = Pad(NomSurUneLigne(cr.volumeSensible.nom), w, true);
        if (electrons) {
            ligne += ColonneDose(cr, s);
            total += cr.volumeSensible.resultats.doseTotaleRun * s * FacteurAB(cr);
        } else {
            ligne += kPlaceholder;
        }
        const int j = electrons ? 1 : 0;
        const int ip = j * V + r;
        if (photons && j < K && ip < n) {
            // Each column takes the factor of its own calculation.
            const CCalculPrevu& cp = *c[ip];
            ligne += ColonneDose(cp, s);
            total += cp.volumeSensible.resultats.doseTotaleRun * s * FacteurAB(cp);
        } else {
            ligne += kPlaceholder;
        }
        ligne += Pad(Format("%12.3e rad", total), 28, true) + "\n";
        Ecrire(f, ligne);
    }
    Ecrire(f, "\n\n");
    for (const CCalculPrevu* x : c) EcrireResultatsCalcul(f, *x, s);
    return f.Fermer();
}
