// Models built in code for the forward engine's tests: slabs and spheres of primitives as
// elements in a vacuum world, their materials, grid and bounding boxes, and a master engine
// over them with a pencil-beam, sphere or point source.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/CTransformation.h"
#include "mc_runs/navigation/CGrid.h"
#include "mc_runs/engine/CMonteCarlo.h"
#include "mc_runs/drivers/CMonteCarloMT.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/tests/OutilsMateriaux.h"
#include "physics_data/CTableParticules.h"
#include "ray_query/CBoitesEnglobantes.h"

namespace moteur {

// A temporary folder of the test process, removed with its files.
struct Dossier {
    std::filesystem::path chemin;
    Dossier() {
        chemin =
            std::filesystem::temp_directory_path() / ("vostrel_adj_" + std::to_string(::getpid()));
        std::filesystem::create_directories(chemin);
    }
    ~Dossier() {
        std::error_code e;
        std::filesystem::remove_all(chemin, e);
    }
    std::string Fichier(const std::string& nom) const { return (chemin / nom).string(); }
};

inline std::string Lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

enum { MONDE = 0, ALUMINIUM = 1, PLOMB = 2, GAZ = 3, SILICIUM = 4 };

inline CTableParticules& Particules() {
    static CTableParticules table;
    static const bool rempli = (table.Remplir(), true);
    (void)rempli;
    return table;
}

inline double Densite(int numero) {
    switch (numero) {
        case ALUMINIUM: return 2.699;
        case PLOMB: return 11.35;
        case GAZ: return 1e-6;
        case SILICIUM: return 2.33;
        default: return 0.0;
    }
}

// Material number `numero` of the models: vacuum world (0), aluminium (1), lead (2), a nitrogen
// gas of 1e-6 g/cm3 (3), silicon (4).
inline CMateriau MateriauModele(int numero) {
    static const char* const noms[] = {"monde", "Al", "Pb", "gaz", "Si"};
    static const int Z[] = {7, 13, 82, 7, 14};
    const bool gaz = numero == MONDE || numero == GAZ;
    CMateriau m = Materiau(noms[numero], Densite(numero), {{Z[numero], 1.0}}, gaz ? 103 : 101);
    m.numero = numero;
    return m;
}

// Materials 0 to 3. Silicon is added on demand (AjouterSilicium): the engine builds the tables of
// every listed material.
inline CListeMateriaux ListeMateriaux() {
    CListeMateriaux l;
    l.tableElements = &TableRemplie();
    for (int numero : {MONDE, ALUMINIUM, PLOMB, GAZ}) l.Ajouter(MateriauModele(numero));
    for (auto& m : l.materiaux) m.CalculerGrandeurs();
    return l;
}

// Silicon as material 4 of a list that holds materials 0 to 3; true when it is listed.
inline bool AjouterSilicium(CListeMateriaux& l) {
    if (l.GetTaille() == SILICIUM && l.Ajouter(MateriauModele(SILICIUM)))
        l.materiaux.back().CalculerGrandeurs();
    return l.RechercherNumero(SILICIUM) == SILICIUM;
}

struct Modele {
    CListeMateriaux materiaux = ListeMateriaux();
    std::unique_ptr<CComposant> racine =
        std::make_unique<CComposant>(CComposant::Structure, 0, "S");
    CComposant* region = nullptr;
    CBoitesEnglobantes boites;
    CGrid grille;
    std::vector<CComposant*> elements;

    Modele() {
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        region = racine->InsererEnfant(0, r);
    }

    // An element at p holding one solid of the given kind and sizes, made of the material.
    CComposant* Element(int type, double d1, double d2, double d3, const CDPoint& p, int numero,
                        const std::string& nom) {
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, nom);
        e->InsererTransformation(
            0, CTransformation(CTransformation::Translation, p.x, p.y, p.z, 0, 0, 0, 0));
        CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
        auto s = std::make_unique<CComposant>(type, 0, nom + "_s");
        s->dim1 = d1;
        s->dim2 = d2;
        s->dim3 = d3;
        s->densite = Densite(numero);
        s->materiau = numero;
        el->InsererEnfant(0, s);
        el->indexEnfantPrincipal = 0;
        elements.push_back(el);
        return el;
    }
    // A slab z0 <= z <= z0 + e, `cote` mm wide.
    CComposant* Dalle(double z0, double e, int numero, const std::string& nom, double cote = 200) {
        return Element(CComposant::Boite, cote, cote, e, CDPoint(0, 0, z0 + e / 2), numero, nom);
    }
    CComposant* Sphere(double rayon, const CDPoint& c, int numero, const std::string& nom) {
        return Element(CComposant::Sphere, rayon, 0, 0, c, numero, nom);
    }
    bool Finir() {
        racine->MettreAJourMatrices();
        boites.CalculerBoite(CMatrice(), racine.get());
        grille.racine = racine.get();
        grille.Vider();
        return grille.Construire(nullptr);
    }
};

// A master engine over the model with one calculation of the particle; every listed element
// becomes a sensitive volume. The world sphere is the model's; tables are not built yet.
inline std::unique_ptr<CMonteCarlo> Moteur(Modele& m, CParticule* p,
                                           const std::vector<CComposant*>& sensibles = {}) {
    auto mc = std::make_unique<CMonteCarlo>();
    mc->liens.racine = m.racine.get();
    mc->liens.boites = &m.boites;
    mc->liens.tableParticules = &Particules();
    mc->liens.tableElements = &TableRemplie();
    mc->liens.listeMateriaux = &m.materiaux;
    mc->liens.numeroMateriauMonde = MONDE;
    mc->liens.grille = &m.grille;
#ifdef VOSTREL_BIN_DIR
    mc->physique.dossierDonnees = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/");
#endif
    mc->garderBilans = true;
    CCalculPrevu c;
    c.particule = p;
    c.codeParticule = p->GetCodePDG();
    c.type = CCalculPrevu::DOSES_TABLE;
    for (CComposant* e : sensibles) {
        CVolumeSensible v;
        v.racine = m.racine.get();
        v.materiaux = &m.materiaux;
        if (!v.DefinirDepuisComposant(e, c.volumesSensibles.GetNombre())) return nullptr;
        c.volumesSensibles.Ajouter(v);
    }
    mc->calculs.push_back(c);
    mc->CalculerSphereMonde();
    return mc;
}

// Pencil beam (kind 103) from p along d, of energy E, for the engine's calculation.
inline void Faisceau(CMonteCarlo& mc, const CDPoint& p, const Vecteur& d, double E) {
    CCalculPrevu& c = mc.calculs[0];
    c.source.DefinirSourcePonctuelle(p, d, E);
    for (int i = 0; i < c.volumesSensibles.GetNombre(); ++i)
        c.volumesSensibles.GetVolume(i).InitialiserResultats(c.source);
}

// Thresholds and tables of the engine's calculation.
inline bool Preparer(CMonteCarlo& mc) {
    return mc.VerifierReglages().empty() && mc.ConvertirCoupures() &&
           mc.ConstruireTablesPhysiques(mc.calculs[0]);
}

// Runs the forward engine by the driver: B batches of P primaries on N threads, the results
// file written to fichier.
inline bool ExecuterDirect(CMonteCarloMT& pilote, std::unique_ptr<CMonteCarlo> mc, int N, int64_t B,
                           int64_t P, const std::string& fichier) {
    pilote.SetMoteurMaitre(mc.release());
    CReglagesRunMC r;
    r.nombreThreads = N;
    r.nombreLots = B;
    r.primairesParLot = P;
    r.fichierResultats = fichier;
    pilote.SetReglages(r);
    return pilote.Executer();
}

// A particle of the type and energy (MeV) at p going along d, weight 1, ready for a step.
inline CMobile Particule(CParticule& type, double E, const CDPoint& p, const Vecteur& d) {
    CMobile m;
    m.particule = &type;
    m.energieCinetique = E;
    m.position = p;
    m.direction = d;
    m.processus = 300;
    m.poids = 1.0;
    return m;
}

// The engine's boundary search for m from where it is, on the engine's calculation; the
// segment it made comes back, the stack takes what the search adds.
inline CCouple ChercherFrontiere(CMonteCarlo& mc, CMobile& m, CPileSecondaires& pile) {
    CCouple s;
    s.Initialiser();
    s.p1 = m.position;
    CDPoint loin;
    mc.ChercherFrontiere(mc.calculs[0], m, s, loin, pile);
    return s;
}

}  // namespace moteur
