// Adjoint runs on models built in code: an exponential external spectrum, and a bench of a
// model, its materials context and adjoint calculations on a point detector or an element,
// with a master engine and a driver run over them; the forward and the adjoint dose of a ball in
// a shell under an isotropic external spectrum.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "mc_runs/drivers/CMonteCarloInverseMT.h"
#include "mc_runs/drivers/CMonteCarloMT.h"
#include "mc_runs/engine/tests/OutilsMoteur.h"
#include "model/CContexteMateriaux.h"
#include "physics_data/CParticule.h"

namespace moteur {

// Exponential external spectrum E0 = 0.5 MeV between a and b (per cm2 s MeV).
inline CSpectreEnergie Exponentiel(int particule, double a, double b, int points = 40) {
    CSpectreEnergie s;
    s.SetParticule(particule);
    for (int i = 0; i <= points; ++i) {
        const double E = a * std::pow(b / a, static_cast<double>(i) / points);
        s.GetTableBrute().InsererValeurs(E, 1e4 * std::exp(-E / 0.5));
    }
    s.Initialisation(0);
    return s;
}

// A model, its context and one adjoint calculation per particle on a sensitive volume: a
// point detector (silicon sphere of its own) or a model element.
struct BancAdjoint {
    Modele modele;
    std::unique_ptr<CContexteMateriaux> contexte;
    std::vector<std::unique_ptr<CCalculPrevu>> calculs;
    Dossier dossier;
    bool pret = true;  // every volume was defined

    void Contexte() {
        contexte = std::make_unique<CContexteMateriaux>(&Particules(), &TableRemplie(), nullptr);
        contexte->listeMateriaux = &modele.materiaux;
        contexte->Preparer();
    }
    CCalculPrevu& Calcul(CParticule* p, const CSpectreEnergie& s, CComposant* element,
                         int groupes) {
        auto c = std::make_unique<CCalculPrevu>();
        c->particule = p;
        c->codeParticule = p->GetCodePDG();
        c->type = 200;
        c->nom = p->nom;
        c->spectre = s;
        c->modeReponseAdjointe = 0;
        CVolumeSensible& v = c->volumeSensible;
        v.racine = modele.racine.get();
        v.materiaux = &modele.materiaux;
        v.tableElements = &TableRemplie();
        if (element) {
            pret = pret && v.DefinirDepuisComposant(element, 0);
        } else {
            v.type = CVolumeSensible::SPHERE;
            v.rayon = 1;
            v.centre = CDPoint(0, 0, 0);
            pret = pret && v.ConstruireVolumeStandard();
        }
        c->source.DefinirSourceSurfaciqueAdjointe(v.noeud, nullptr, s);
        v.InitialiserResultats(c->source);
        v.resultats.hEntree.InitialisationGroupesLog(s.GetEnergieMin(), s.GetEnergieMax(), groupes);
        v.resultats.hSortieMonde = v.resultats.hEntree;
        v.resultats.hAdjoint19 = v.resultats.hEntree;
        v.resultats.hFluenceTransmise.InitialisationGroupesLog(s.GetEnergieMin(), s.GetEnergieMax(),
                                                               groupes);
        v.resultats.hAdjoint21.InitialisationGroupesLog(s.GetEnergieMin(), s.GetEnergieMax(),
                                                        groupes);
        calculs.push_back(std::move(c));
        return *calculs.back();
    }
    ~BancAdjoint() {
        for (auto& c : calculs)
            if (c->volumeSensible.proprietaireNoeud) c->volumeSensible.Liberer();
    }
    // A master engine over the model and the calculations (not owned by it).
    CMonteCarloInverse* Moteur(const std::string& fichier) {
        auto* mc = new CMonteCarloInverse();
        mc->liens.contexte = contexte.get();
        mc->liens.racine = modele.racine.get();
        mc->liens.numeroMateriauMonde = MONDE;
#ifdef VOSTREL_BIN_DIR
        mc->physique.dossierDonnees = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/");
        mc->partieDirecte.physique.dossierDonnees = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/");
#endif
        mc->fichierResultats = dossier.Fichier(fichier);
        mc->nomModele = "banc";
        mc->fichierFlux = "exponentiel.flx";
        mc->indiceUniteFlux = 8;
        for (auto& c : calculs) mc->calculs.push_back(c.get());
        return mc;
    }
    bool Executer(int N, int64_t B, int64_t P, const std::string& fichier,
                  std::string* erreur = nullptr) {
        if (!pret) {
            if (erreur) *erreur = "volume";
            return false;
        }
        CMonteCarloInverseMT pilote;
        pilote.SetMoteurMaitre(Moteur(fichier));
        CReglagesRunMCA r;
        r.nombreThreads = N;
        r.nombreLots = B;
        r.primairesParLot = P;
        pilote.SetReglages(r);
        const bool ok = pilote.Executer();
        if (erreur) *erreur = pilote.GetErreur();
        return ok;
    }
};

// A silicon ball (the sensitive volume) at the centre of an aluminium spherical shell (or bare)
// in vacuum.
struct GeometrieCoque {
    double boule = 8;       // ball radius, mm
    double interieur = 10;  // inner radius of the shell, mm
    double paroi = 2;       // wall, mm
    bool blindage = true;
    // False when the model's materials cannot take silicon.
    bool Construire(Modele& m, CComposant*& boule) const {
        if (!AjouterSilicium(m.materiaux)) return false;
        boule = m.Sphere(this->boule, CDPoint(0, 0, 0), SILICIUM, "boule");
        if (blindage)
            m.Sphere(interieur + paroi, CDPoint(0, 0, 0), ALUMINIUM, "coque")
                ->GetEnfant(0)
                ->epaisseur = paroi;
        return true;
    }
    double RayonSource() const { return interieur + paroi + 0.5; }
};

struct DosesCoque {
    double dose = 0, erreur = 0;  // rad, rad
    double duree = 0;             // s of the run's batches
    double fluence = 0;           // adjoint runs: the transmitted fluence summed over its bins
};

// The forward dose of the ball: the spectrum source (kind 101) on a sphere just around the
// shell, B batches of P primaries on N threads. With `electronsSurPlace` the secondary
// electrons end where they are set in motion (the bremsstrahlung replacement).
inline DosesCoque DoseDirecteCoque(CParticule* p, const CSpectreEnergie& s, const GeometrieCoque& g,
                                   int N, int64_t B, int64_t P, bool electronsSurPlace = false) {
    Modele modele;
    CComposant* boule = nullptr;
    DosesCoque x;
    if (!g.Construire(modele, boule) || !modele.Finir()) return x;
    auto mc = Moteur(modele, p, {boule});
    if (!mc) return x;
    mc->garderBilans = false;
    mc->liens.grille = nullptr;
    mc->transport.approximationBremsstrahlung = electronsSurPlace;
    CCalculPrevu& c = mc->calculs[0];
    c.type = CCalculPrevu::DOSE_VOLUME;
    if (!c.source.DefinirSourceSphere(g.RayonSource(), CDPoint(0, 0, 0), s)) return x;
    c.volumesSensibles.GetVolume(0).InitialiserResultats(c.source);
    Dossier d;
    CMonteCarloMT pilote;
    if (!ExecuterDirect(pilote, std::move(mc), N, B, P, d.Fichier("direct.dat"))) return x;
    const CTraitementResultats& v =
        pilote.GetResultats()[0].volumesSensibles.GetVolume(0).resultats;
    x.dose = v.doseTotaleRun * pilote.GetFacteurEchelle();
    x.erreur = x.dose * v.erreurRelative / 100;
    x.duree = pilote.GetDuree();
    return x;
}

// The adjoint dose of the ball by the method (0 surfacic, 1 volumic) with G groups, B batches
// of P adjoint particles per group on N threads; `electronsSurPlace` for the direct part as
// for the forward run.
inline DosesCoque DoseAdjointeCoque(CParticule* p, const CSpectreEnergie& s,
                                    const GeometrieCoque& g, int mode, int N, int64_t B, int64_t P,
                                    int G = 6, bool electronsSurPlace = false) {
    BancAdjoint banc;
    CComposant* boule = nullptr;
    DosesCoque x;
    if (!g.Construire(banc.modele, boule) || !banc.modele.Finir()) return x;
    CCalculPrevu& c = banc.Calcul(p, s, boule, G);
    c.modeReponseAdjointe = mode;
    banc.Contexte();
    if (!banc.pret) return x;
    CMonteCarloInverseMT pilote;
    CMonteCarloInverse* mc = banc.Moteur("adjoint.dat");
    mc->partieDirecte.transport.approximationBremsstrahlung = electronsSurPlace;
    pilote.SetMoteurMaitre(mc);
    CReglagesRunMCA r;
    r.nombreThreads = N;
    r.nombreLots = B;
    r.primairesParLot = P;
    pilote.SetReglages(r);
    if (!pilote.Executer()) return x;
    const CTraitementResultats& v = c.volumeSensible.resultats;
    const double ab =
        v.facteurB > 0 ? static_cast<double>(v.facteurA) / static_cast<double>(v.facteurB) : 1.0;
    const double echelle =
        ab * static_cast<double>(r.nombreLots) / static_cast<double>(pilote.GetLotsFaits());
    x.dose = v.doseTotaleRun * echelle;
    x.erreur = x.dose * v.erreurRelativeAdjoint / 100;
    x.duree = pilote.GetDuree();
    for (int i = 0; i < v.hFluenceTransmise.Dimension(); ++i)
        x.fluence += v.hFluenceTransmise.GetData(i) * echelle;
    return x;
}

}  // namespace moteur
