// Adjoint runs on models built in code: an exponential external spectrum, and a bench of a
// model, its materials context and adjoint calculations on a point detector or an element,
// with a master engine and a driver run over them.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "mc_runs/CMonteCarloInverseMT.h"
#include "mc_runs/tests_moteur/OutilsMoteur.h"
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
    CCalculPrevu& Calcul(CParticule* p, const CSpectreEnergie& s, CComposant* element, int groupes) {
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
        v.resultats.hFluenceTransmise.InitialisationGroupesLog(s.GetEnergieMin(), s.GetEnergieMax(), groupes);
        v.resultats.hAdjoint21.InitialisationGroupesLog(s.GetEnergieMin(), s.GetEnergieMax(), groupes);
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
        mc->contexte = contexte.get();
        mc->racine = modele.racine.get();
        mc->numeroMateriauMonde = MONDE;
#ifdef VOSTREL_BIN_DIR
        mc->physique.dossierDonnees = VOSTREL_BIN_DIR "/Bdd_nuc/";
        mc->partieDirecte.physique.dossierDonnees = VOSTREL_BIN_DIR "/Bdd_nuc/";
#endif
        mc->fichierResultats = dossier.Fichier(fichier);
        mc->nomModele = "banc";
        mc->fichierFlux = "exponentiel.flx";
        mc->indiceUniteFlux = 8;
        for (auto& c : calculs) mc->calculs.push_back(c.get());
        return mc;
    }
    bool Executer(int N, int64_t B, int64_t P, const std::string& fichier, std::string* erreur = nullptr) {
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

}  // namespace moteur
