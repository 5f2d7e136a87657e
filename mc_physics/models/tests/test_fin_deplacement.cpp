// The boundary test of a scattered step: which displaced ends are refused, which end on the
// chord's boundary, for the forward electron rules (1e-6 mm of tolerance), the positron ones
// (none) and the adjoint model's, on a scripted navigation.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "mc_physics/models/CModeleDiffusionMultiple.h"
#include "mc_base/CMobile.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"

namespace {

enum { MONDE = 0, AL = 1, PB = 2 };
constexpr int SORTIE = -1000, ENTREE = 1000;

// Answers the search with a scripted hit (kept when it lies within the searched length) and a
// scripted surface under the start point; records the length it was asked for.
class Navigation : public VGeometrieDiffusion {
public:
    CComposant* touche = nullptr;
    double distance = 0;
    int cote = 0;
    CComposant* origine = nullptr;
    int coteOrigine = 0;
    bool perdu = false;
    double longueurDemandee = -1;

    bool ChercherFrontiere(const CMobile&, const CDPoint&, const Vecteur&, double longueur,
                           CIntersectionDiffusion& inter) override {
        longueurDemandee = longueur;
        if (perdu) return false;
        if (touche && distance <= longueur) {
            inter.composant = touche;
            inter.distance = distance;
            inter.code = cote;
        }
        return true;
    }
    bool DerniereTraversee(CComposant*& c, int& s) const override {
        c = origine;
        s = coteOrigine;
        return origine != nullptr;
    }
};

// Two aluminium solids A and A2 (A inside the element EA), a lead solid P and a void solid V
// of the world's material.
struct Scene {
    std::unique_ptr<CComposant> element =
        std::make_unique<CComposant>(CComposant::Element, 0, "EA");
    CComposant* A = nullptr;
    CComposant A2{CComposant::Boite, 0, "A2"};
    CComposant P{CComposant::Boite, 0, "P"};
    CComposant V{CComposant::Boite, 0, "V"};
    CMateriau al, monde;

    Scene() {
        auto a = std::make_unique<CComposant>(CComposant::Boite, 0, "A");
        a->materiau = AL;
        A = element->InsererEnfant(0, a);
        element->indexEnfantPrincipal = 0;
        A2.materiau = AL;
        P.materiau = PB;
        V.materiau = MONDE;
        al.numero = AL;
        monde.numero = MONDE;
    }
};

// The adjoint model over a material list whose first entry, the world, has the given number.
struct ModeleAdjoint {
    CListeMateriaux liste;
    CModeleDiffusionMultiple modele;
    explicit ModeleAdjoint(int numeroMonde) {
        CMateriau monde;
        monde.numero = numeroMonde;
        liste.Ajouter(monde);
        modele.listeMateriaux = &liste;
    }
};

}  // namespace

TEST(FinDeplacement, ReglesDesJeuxEtDuModele) {
    Scene s;
    struct Cas {
        const char* nom;
        int coteParticule;   // -1000 inside its component A, 1000 or 0 outside (world)
        int processus;       // of the step before the test
        CComposant* touche;  // hit of the chord, 1 mm long
        double distance;
        int cote;
        CComposant* origine;  // surface under the start point
        int coteOrigine;
        bool electron, positron, modele;  // accepted by each rule set
        int processusApres;               // when accepted by the electron rules
    };
    CComposant* A = s.A;
    CComposant* EA = s.element.get();
    const Cas cas[] = {
        {"inside, nothing met", SORTIE, 310, nullptr, 0, 0, nullptr, 0, true, true, true, 310},
        {"inside, leaves its solid on the chord", SORTIE, 310, A, 0.5, SORTIE, nullptr, 0, true,
         true, true, 300},
        {"inside, the element's face stands for its solid", SORTIE, 310, EA, 0.5, SORTIE, nullptr,
         0, true, true, true, 300},
        {"inside, meets lead", SORTIE, 310, &s.P, 0.5, ENTREE, nullptr, 0, false, false, false,
         310},
        {"inside, meets more aluminium", SORTIE, 310, &s.A2, 0.5, ENTREE, nullptr, 0, true, true,
         true, 300},
        {"inside, on its own face going out", SORTIE, 310, nullptr, 0, 0, A, SORTIE, false, false,
         false, 310},
        {"inside, on its element's face going out", SORTIE, 310, nullptr, 0, 0, EA, SORTIE, false,
         false, false, 310},
        {"inside, on its own face going in", SORTIE, 310, nullptr, 0, 0, A, ENTREE, true, true,
         true, 310},
        {"inside, leaving another aluminium face", SORTIE, 310, nullptr, 0, 0, &s.A2, SORTIE, true,
         true, false, 310},
        {"inside, leaving a void's face", SORTIE, 310, nullptr, 0, 0, &s.V, SORTIE, true, true,
         true, 310},
        {"outside, the chord leaves a solid", ENTREE, 310, A, 0.5, SORTIE, nullptr, 0, false, false,
         false, 310},
        {"outside, enters a solid on the chord", ENTREE, 310, A, 0.5, ENTREE, nullptr, 0, true,
         true, true, 300},
        {"outside, back into the solid it left", ENTREE, 310, nullptr, 0, 0, A, ENTREE, false,
         false, false, 310},
        {"outside, away from the solid it left", ENTREE, 310, nullptr, 0, 0, A, SORTIE, true, true,
         true, 310},
        {"outside, into a void", ENTREE, 310, nullptr, 0, 0, &s.V, ENTREE, true, true, true, 310},
        {"geometry step, boundary at the end", SORTIE, 300, A, 1.0, SORTIE, nullptr, 0, true, true,
         true, 300},
        {"geometry step, boundary before the end", SORTIE, 300, A, 0.7, SORTIE, nullptr, 0, true,
         true, true, 300},
        {"geometry step, boundary 5e-7 mm beyond", SORTIE, 300, A, 1.0 + 5e-7, SORTIE, nullptr, 0,
         true, false, true, 300},
        {"geometry step, boundary 2e-6 mm beyond", SORTIE, 300, A, 1.0 + 2e-6, SORTIE, nullptr, 0,
         false, false, false, 300},
        {"geometry step, no boundary met", SORTIE, 300, nullptr, 0, 0, nullptr, 0, false, false,
         false, 300},
        {"geometry step, nothing ahead at all", 0, 300, nullptr, 0, 0, nullptr, 0, true, true, true,
         300},
        {"boundary just beyond a discrete step", SORTIE, 310, A, 1.0 + 5e-7, SORTIE, nullptr, 0,
         true, true, true, 310},
    };
    ModeleAdjoint adjoint(MONDE);
    CModeleDiffusionMultiple& modele = adjoint.modele;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const bool outside = c.coteParticule != SORTIE;
        auto mobile = [&] {
            CMobile m;
            m.materiau = outside ? &s.monde : &s.al;
            m.composant = outside ? nullptr : A;
            m.codeFrontiere = c.coteParticule;
            m.processus = c.processus;
            m.direction = m.directionRecherche = Vecteur(0, 0, 1);
            return m;
        };
        Navigation nav;
        nav.touche = c.touche;
        nav.distance = c.distance;
        nav.cote = c.cote;
        nav.origine = c.origine;
        nav.coteOrigine = c.coteOrigine;
        ReglesFinDeplacement electron, positron;
        positron.tolerance = 0;
        struct Jeu {
            const char* nom;
            bool attendu;
            std::function<bool(CMobile&, CIntersectionDiffusion&)> tester;
        } jeux[] = {
            {"electron", c.electron,
             [&](CMobile& m, CIntersectionDiffusion& i) {
                 return CModeleDiffusionMultiple::TesterFinDeplacement(&nav, i, m, 1.0, electron);
             }},
            {"positron", c.positron,
             [&](CMobile& m, CIntersectionDiffusion& i) {
                 return CModeleDiffusionMultiple::TesterFinDeplacement(&nav, i, m, 1.0, positron);
             }},
            {"adjoint model", c.modele,
             [&](CMobile& m, CIntersectionDiffusion& i) {
                 return modele.TesterFinDeplacement(&nav, i, m, CDPoint(), 1.0);
             }},
        };
        for (Jeu& j : jeux) {
            SCOPED_TRACE(j.nom);
            CMobile m = mobile();
            CIntersectionDiffusion inter;
            EXPECT_EQ(j.tester(m, inter), j.attendu);
            // The search covers the chord and the grid's 1e-6 mm beyond it.
            EXPECT_DOUBLE_EQ(nav.longueurDemandee, 1.0 + 1e-6);
            if (c.touche && c.distance <= 1.0 + 1e-6) {
                EXPECT_EQ(inter.composant, c.touche == EA ? A : c.touche);
            }
            if (j.attendu && std::string(j.nom) == "electron") {
                EXPECT_EQ(m.processus, c.processusApres);
            }
        }
    }
}

TEST(FinDeplacement, NavigationPerdueEtMilieuInfini) {
    Scene s;
    CMobile m;
    m.materiau = &s.al;
    m.composant = s.A;
    m.codeFrontiere = SORTIE;
    m.processus = 300;
    m.direction = Vecteur(0, 0, 1);
    CIntersectionDiffusion inter;
    Navigation perdue;
    perdue.perdu = true;
    EXPECT_FALSE(CModeleDiffusionMultiple::TesterFinDeplacement(&perdue, inter, m, 1.0,
                                                                ReglesFinDeplacement()));
    // Without a navigation the medium is infinite: nothing is ever met.
    EXPECT_TRUE(CModeleDiffusionMultiple::TesterFinDeplacement(nullptr, inter, m, 1.0,
                                                               ReglesFinDeplacement()));
    EXPECT_EQ(inter.composant, nullptr);
    // The adjoint model takes its world from the first material of its list.
    ModeleAdjoint adjoint(AL);
    CModeleDiffusionMultiple& modele = adjoint.modele;
    Navigation nav;
    nav.origine = &s.A2;
    nav.coteOrigine = SORTIE;
    m.processus = 310;
    EXPECT_TRUE(modele.TesterFinDeplacement(&nav, inter, m, CDPoint(), 1.0));
    adjoint.liste.materiaux[0].numero = PB;
    EXPECT_FALSE(modele.TesterFinDeplacement(&nav, inter, m, CDPoint(), 1.0));
}
