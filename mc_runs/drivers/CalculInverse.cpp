/*
 * Prepares a reverse Monte Carlo run, from the checks on its settings to an engine ready to be
 * started. The detectors and elements chosen are first turned into a table of sensitive volumes,
 * then each volume of that table is paired with each requested contribution to give one planned
 * calculation, and the engine finally receives pointers to these calculations. The checks report
 * refusals as lists of text numbers, an empty list meaning accepted. Detector numbering, shared by
 * the volume names, depends on the order of the model tree.
 */
#include "mc_runs/drivers/CalculInverse.h"

#include <cmath>

#include "mc_runs/engine/CCalculPrevu.h"
#include "mc_runs/engine/CMonteCarloInverse.h"
#include "mc_runs/scoring/CVolumeSensible.h"
#include "mc_runs/drivers/CalculDirect.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "sector_analysis/CDetecteurs.h"

namespace {

constexpr unsigned kModeleVide = 34170;
constexpr unsigned kComptesInvalides = 36057;
constexpr unsigned kSpectreNonCharge = 34190;
constexpr unsigned kAucunCalcul = 34184;
constexpr unsigned kNomElectron = 36190, kNomPhoton = 36192, kBremsstrahlung = 34290;
// Stored as the type of a planned calculation; the equal value 101 of TypeSourceCalcul is a source
// kind, a separate numbering.
constexpr int kTypeAdjoint = 101;

// Depth-first count of the detectors up to the target; true once it is met.
bool Compter(const CComposant* c, const CComposant* cible, int& n) {
    // Counting comes before the comparison, so the target is included in its own number: the
    // second detector met gets 2.
    if (c->EstDetecteur()) ++n;
    if (c == cible) return true;
    for (int i = 0; i < c->NbEnfants(); ++i)
        if (Compter(c->GetEnfant(i), cible, n)) return true;
    return false;
}

}  // namespace

// Changes the settings only when they are accepted: more batches than histories would leave
// batches without a history, so 100 batches for 50 histories become 50.
std::vector<unsigned> VerifierComptesInverse(bool modeleVide, ReglagesCalculInverse& r) {
    if (modeleVide) return {kModeleVide};
    if (r.totalHistoires <= 0 || r.nombreLots <= 0) return {kComptesInvalides};
    if (r.nombreLots > r.totalHistoires) r.nombreLots = r.totalHistoires;
    return {};
}

std::vector<unsigned> RefusCalculsPrevus(bool spectreCharge, bool electrons, bool photons) {
    // A missing spectrum is reported whatever the particle flags, with two texts in this order.
    if (!spectreCharge) return {kSpectreNonCharge, kAucunCalcul};
    if (!electrons && !photons) return {kAucunCalcul};
    return {};
}

int NumeroDetecteur(const CComposant* racine, const CComposant* detecteur) {
    if (!racine || !detecteur || !detecteur->EstDetecteur()) return 0;
    int n = 0;
    // When the target is not in the tree, n holds the total number of detectors, so it must be
    // dropped for 0, which means "no number".
    return Compter(racine, detecteur, n) ? n : 0;
}

std::string NomVolumeDetecteur(const std::string& nom, int numero) {
    return Format("%s(%d)", nom.c_str(), numero);
}

std::string CheminResultatsDetecteur(const std::string& dossier, const std::string& nomModele,
                                     int64_t N, bool electrons, bool photons) {
    // Electrons win when both flags are set. With folder "/m", model "sat" and N = 1000 the path
    // is "/m/mtc/sat_1000_MCA_ele.dat".
    const char* contribution = electrons ? "_ele" : photons ? "_pho" : "";
    return (dossier.empty() ? std::string() : dossier + "/") + "mtc/" + nomModele + "_" +
           FormaterCompte(N) + "_MCA" + contribution + ".dat";
}

std::string CheminResultatsInverse(const std::string& stocke, const std::string& dossier,
                                   const std::string& nomModele) {
    return CheminResultats(stocke, dossier, nomModele, "ResuRMC.dat");
}

// The centre is left unset here, as ConstruireVolumesInverse computes one for each detector.
CVolumeSensible VolumeModeleDetecteur(COrvaneDoc* document, CComposant* racine,
                                      CTableElements* elements, CListeMateriaux* materiaux,
                                      double hauteurCylindre) {
    CVolumeSensible v;
    v.document = document;
    v.racine = racine;
    v.tableElements = elements;
    v.materiaux = materiaux;
    v.type = CVolumeSensible::SPHERE;
    v.rayon = 0.005;
    // Equal sides of sqrt(50) give a face of area 50.
    v.longueurX = v.longueurY = std::sqrt(50.0);
    v.longueurZ = 0.001;
    v.hauteur = hauteurCylindre;
    return v;
}

// Detectors come before elements in the table. On false, the table keeps the volumes added before
// the failure, so it must not be used as complete.
bool ConstruireVolumesInverse(CTableDeVolumesSensibles& table, const CVolumeSensible& modele,
                              CComposant* racine, const std::vector<CComposant*>& detecteurs,
                              const std::vector<CComposant*>& elements, std::string& erreur) {
    table.Vider();
    for (CComposant* d : detecteurs) {
        const int numero = NumeroDetecteur(racine, d);
        if (numero == 0) {
            // A null detector also gets number 0, hence the test before reading its name.
            erreur = d ? d->nom : std::string();
            return false;
        }
        CDetecteur point;
        point.racine = racine;
        point.noeud = d;
        CVolumeSensible v;
        v.CopierDefinition(modele);
        v.centre = point.CalculerPositionAbsolue();
        if (!v.ConstruireVolumeStandard(&erreur)) {
            v.Liberer();
            return false;
        }
        v.nom = NomVolumeDetecteur(d->nom, numero);
        table.Ajouter(v);
    }
    for (CComposant* e : elements) {
        CVolumeSensible v;
        v.Vider();
        v.document = modele.document;
        v.racine = racine;
        v.tableElements = modele.tableElements;
        v.materiaux = modele.materiaux;
        // The count passed is taken before the addition, so it is 0 for the first volume of the
        // table.
        if (!v.DefinirDepuisComposant(e, table.GetNombre(), &erreur)) return false;
        v.nom = e->nom;
        table.Ajouter(v);
    }
    return true;
}

// Calculations are grouped by contribution, then by volume: with 3 volumes and both particles, 0
// to 2 are electrons and 3 to 5 photons. An empty result can mean nothing requested, an empty
// table or a failed initialisation.
std::vector<std::unique_ptr<CCalculPrevu>> PreparerCalculsInverse(
    const CTableDeVolumesSensibles& table, const CSpectreEnergie& spectre, bool electrons,
    bool photons, CParticule* electron, CParticule* photon, int64_t N, int choixAdjoint) {
    struct Contribution {
        bool demandee;
        std::string nom;
        int code;
        CParticule* particule;
    };
    const Contribution contributions[] = {
        {electrons, Texte(kNomElectron), 11, electron},
        {photons, Texte(kNomPhoton) + " (" + Texte(kBremsstrahlung) + ")", 22, photon},
    };
    std::vector<std::unique_ptr<CCalculPrevu>> calculs;
    for (const Contribution& c : contributions) {
        if (!c.demandee) continue;
        for (int i = 0; i < table.GetNombre(); ++i) {
            // The source is given the address of this object below; being on the heap, it keeps
            // that address when the pointer moves into the vector.
            auto p = std::make_unique<CCalculPrevu>();
            p->nom = c.nom;
            p->type = kTypeAdjoint;
            p->codeParticule = c.code;
            p->particule = c.particule;
            p->nombrePrimaires = N;
            p->spectre = spectre;
            p->modeReponseAdjointe = choixAdjoint;
            p->volumeSensible = table.GetVolume(i);
            p->volumeSensible.resultats.particule = c.particule;
            p->source.Initialisation();
            // The volume and the spectrum must already be in place, since the source is defined
            // from them, and the results are then initialised from that source.
            p->source.DefinirSourceSurfaciqueAdjointe(p->volumeSensible.noeud, p.get(), p->spectre);
            // One failure discards the calculations already built too, so a partial set is never
            // returned.
            if (!p->volumeSensible.InitialiserResultats(p->source)) return {};
            calculs.push_back(std::move(p));
        }
    }
    return calculs;
}

// The calculations are passed as plain pointers and stay owned by the caller, who must keep them
// alive as long as the engine uses them.
std::unique_ptr<CMonteCarloInverse> PreparerMoteurInverse(const ContexteCalculInverse& ctx,
                                                          const std::vector<CCalculPrevu*>& calculs,
                                                          const std::string& fichierResultats) {
    auto mc = std::make_unique<CMonteCarloInverse>();
    mc->liens.document = ctx.document;
    mc->liens.racine = ctx.racine;
    mc->liens.contexte = ctx.contexte;
    mc->liens.numeroMateriauMonde = ctx.materiauMonde;
    mc->physique.dossierDonnees = ctx.dossierDonnees;
    // The direct part holds its own physics settings, so the data folder has to be set on both.
    mc->partieDirecte.physique.dossierDonnees = ctx.dossierDonnees;
    mc->fichierResultats = fichierResultats;
    mc->nomModele = ctx.nomModele;
    mc->fichierFlux = ctx.fichierSpectre;
    mc->indiceUniteFlux = ctx.indiceUniteFlux;
    mc->enregistrerEntrees = ctx.enregistrerEntrees;
    mc->calculs = calculs;
    return mc;
}
