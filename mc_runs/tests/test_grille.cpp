// Navigation grid: answers against a brute-force search, against the exact geometry and the ray
// shooter, the transport walk, the subdivision and its memory estimate, bad input, the build's
// failures, its stop and progress, its threads and what it leaves in the model.

#include <gtest/gtest.h>

#include <omp.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/Application.h"
#include "foundation/CFormeCAO.h"
#include "foundation/FormesPrimitives.h"
#include "mc_runs/CGrid.h"
#include "mc_runs/tests/ModeleGrille.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/tests/OutilsTest.h"

#include <BRepPrimAPI_MakeTorus.hxx>

using grille::Feuille;
using grille::Modele;
using grille::Place;
using grille::Reponse;
using grille::Vide;

namespace {

constexpr double kPi = 3.14159265358979323846;

class Grille : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
    InstallerGestionnaireInterface(nullptr);
    dossier_ = DossierTestFrais("grille");
    ASSERT_FALSE(dossier_.empty());
    ancienDossier_ = dossierTemporaire;
    dossierTemporaire = dossier_;
  }
  void TearDown() override { dossierTemporaire = ancienDossier_; }

  static bool Construire(CGrid& g, CComposant* racine) {
    g.racine = racine;
    g.Vider();
    const bool ok = g.Construire(nullptr);
    EXPECT_TRUE(ok) << g.GetErreur();
    return ok;
  }

  size_t FichiersDuDossier() const {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dossier_)) (void)e, ++n;
    return n;
  }

  std::string dossier_;
  std::string ancienDossier_;
};

void ComparerAForceBrute(CGrid& g, const std::vector<grille::Rayon>& rayons, const char* nom) {
  grille::ForceBrute brute(g);
  int trouves = 0;
  for (size_t i = 0; i < rayons.size(); ++i) {
    const Reponse a = grille::Grille(g, rayons[i].o, rayons[i].u);
    const Reponse b = brute.Chercher(rayons[i].o, rayons[i].u);
    const auto& o = rayons[i].o;
    const auto& u = rayons[i].u;
    SCOPED_TRACE(std::string(nom) + " ray " + std::to_string(i) + " from (" + std::to_string(o.x) + ", " +
                 std::to_string(o.y) + ", " + std::to_string(o.z) + ") along (" + std::to_string(u.x) + ", " +
                 std::to_string(u.y) + ", " + std::to_string(u.z) + ")");
    ASSERT_EQ(a.trouve, b.trouve);
    if (a.trouve) {
      ++trouves;
      ASSERT_EQ(a.element, b.element);
      ASSERT_EQ(a.cote, b.cote);
      ASSERT_NEAR(a.distance, b.distance, 1e-9);
    }
    ASSERT_EQ(a.origine != nullptr, b.origine != nullptr);
    if (a.origine) {
      ASSERT_EQ(a.coteOrigine, b.coteOrigine);
    }
  }
  EXPECT_GT(trouves, int(rayons.size()) / 4) << nom;  // the rays do meet the model
}

// A lattice of 3 x 3 x 3 boxes 10 mm wide, 20 mm apart, with two touching boxes.
void Treillis(Modele& m, double dx = 0) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m.Element(Feuille(257, 10, 10, 10), CDPoint(dx + 20.0 * i, 20.0 * j, 20.0 * k));
  m.Element(Feuille(257, 10, 10, 10), CDPoint(dx + 70, 0, 0));
  m.Element(Feuille(257, 10, 10, 10), CDPoint(dx + 80, 0, 0));
  m.Finir();
}

// Hollow primitives, voids, and an element nested in a cavity.
void Creux(Modele& m) {
  m.Element(Feuille(257, 40, 40, 40, 0, 3), CDPoint(0, 0, 0));  // hollow box
  m.Element(Feuille(257, 10, 10, 10), CDPoint(0, 0, 0));     // in its cavity
  std::vector<std::unique_ptr<CComposant>> vides;
  vides.push_back(Vide(Place(Feuille(257, 6, 6, 6), 2, 0, 0)));
  m.Element(Feuille(257, 20, 20, 20), CDPoint(60, 0, 0), std::move(vides));  // box minus a void box
  m.Element(Feuille(1025, 12, 0, 0, 0, 2), CDPoint(0, 60, 0));               // hollow sphere
  std::vector<std::unique_ptr<CComposant>> v2;
  v2.push_back(Vide(Place(Feuille(1025, 4), 0, 0, 3)));
  m.Element(Feuille(515, 9, 24), CDPoint(60, 60, 0), std::move(v2));  // cylinder with a void sphere
  m.Element(Feuille(1539, 15, 0, 0, 0, 1.5), CDPoint(0, 0, 60));
  m.region->GetEnfant(5)->GetEnfant(0)->coinsPrisme = {CDPoint(0, 0, 0), CDPoint(14, 0, 0), CDPoint(4, 11, 0)};
  m.region->GetEnfant(5)->GetEnfant(0)->CalculerTriangleInterieur(1.5);
  m.Finir();
}

void UnSolideCAO(Modele& m) {
  const TopoDS_Shape tore = BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 30, 8).Shape();
  m.Element(Place(grille::SolideCAO(tore, 0.3), 5, -3, 2));
  m.Finir();
}

struct CasModele {
  const char* nom;
  std::function<void(Modele&)> construire;
  bool trianglesPartout;
  bool formesExactes;
  int rayons;
};

TEST_F(Grille, AnswersEqualABruteForceSearchOverEverySurface) {
  const CasModele cas[] = {
      {"lattice", [](Modele& m) { Treillis(m); }, false, false, 800},
      {"hollows and voids", Creux, false, false, 800},
      {"hollows, triangles everywhere", Creux, true, false, 600},
      {"hollows, exact shapes", Creux, false, true, 600},
      {"mixed elements", [](Modele& m) { grille::ElementsMixtes(m, 4); }, false, false, 600},
      {"mixed elements, triangles", [](Modele& m) { grille::ElementsMixtes(m, 3); }, true, false, 400},
      {"CAD torus", UnSolideCAO, false, false, 600},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Modele m;
    c.construire(m);
    CGrid g;
    g.trianglesPartout = c.trianglesPartout;
    g.formesExactes = c.formesExactes;
    ASSERT_TRUE(Construire(g, m.racine.get())) << c.nom;
    ComparerAForceBrute(g, grille::Rayons(g, c.rayons), c.nom);
  }
}


// The first crossing at 1e-6 or beyond of one element, by the ray shooter.
double PremierImpact(CComposant* e, const CDPoint& o, const CDPoint& u, int* cote = nullptr) {
  CTireRayon t;
  t.Reinitialiser();
  t.regleProcheOrigine = false;
  CListeIntersections l;
  const int n = t.IntersectionsElement(e, o, grille::Loin(o, u), l);
  for (int i = 0; i < n; ++i)
    if (l.GetIntersection(i)->distance >= CGrid::kProche) {
      if (cote) *cote = l.GetIntersection(i)->cote;
      return l.GetIntersection(i)->distance;
    }
  return -1;
}

TEST_F(Grille, BoxesAndPrismsInTriangleModeGiveTheExactDistances) {
  Modele m;
  CComposant* boite = m.Element(Feuille(257, 10, 14, 6), CDPoint(3, -2, 1));
  auto pr = Feuille(1539, 15);
  pr->coinsPrisme = {CDPoint(0, 0, 0), CDPoint(14, 0, 0), CDPoint(4, 11, 0)};
  CComposant* prisme = m.Element(std::move(pr), CDPoint(30, 0, 0));
  CComposant* sphere = m.Element(Feuille(1025, 10), CDPoint(0, 40, 0));
  m.Finir();
  const struct {
    bool triangles;
    CComposant* element;
    CDPoint o, u;
    double tolerance;
  } cas[] = {
      {false, boite, CDPoint(3, -2, 1), CDPoint(1, 0.3, -0.2), 1e-9},     // from inside
      {false, boite, CDPoint(-20, -1, 1.5), CDPoint(1, 0, 0), 1e-9},      // from outside along +x
      {false, boite, CDPoint(3, -30, 0), CDPoint(0.1, 1, 0.05), 1e-9},
      {false, prisme, CDPoint(35, 3, 7), CDPoint(-0.3, 0.2, 1), 1e-9},    // inside the prism
      {false, prisme, CDPoint(35, -20, 5), CDPoint(0, 1, 0), 1e-9},
      {false, sphere, CDPoint(0, 40, -30), CDPoint(0, 0, 1), 0},          // exact mode: exactly
      {false, sphere, CDPoint(2, 41, 0), CDPoint(1, 0.2, 0.1), 0},
      {true, sphere, CDPoint(0, 40, -30), CDPoint(0, 0, 1), 0.04},        // within the mesh deflection
      {true, sphere, CDPoint(-25, 40, 0), CDPoint(1, 0, 0), 0.04},
  };
  for (const auto& c : cas) {
    CGrid g;
    g.trianglesPartout = c.triangles;
    ASSERT_TRUE(Construire(g, m.racine.get()));
    const Reponse r = grille::Grille(g, c.o, c.u);
    int cote = 0;
    const double exact = PremierImpact(c.element, c.o, c.u, &cote);
    ASSERT_TRUE(r.trouve);
    EXPECT_EQ(r.element, c.element);
    EXPECT_EQ(r.cote, cote);
    EXPECT_NEAR(r.distance, exact, c.tolerance + 1e-12);
  }
}

TEST_F(Grille, TheMediumOfAStartPointIsTheElementTheRayShooterClassifiesItIn) {
  Modele m;
  Creux(m);
  Treillis(m, 100);
  CListeMateriaux materiaux;
  CMateriau vide, alu;
  vide.nom = "Vacuum", vide.densite = 0, vide.numero = 0;
  alu.nom = "Aluminium", alu.densite = 2.7, alu.numero = 1;
  materiaux.Ajouter(vide);
  materiaux.Ajouter(alu);
  CTireRayon t;
  t.racine = m.racine.get();
  t.materiaux = &materiaux;
  CGrid g;
  ASSERT_TRUE(Construire(g, m.racine.get()));
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> u(-1, 1);
  int dedans = 0, dehors = 0;
  for (int i = 0; i < 600; ++i) {
    const CDPoint o(70 + 100 * u(gen), 30 + 45 * u(gen), 30 + 45 * u(gen));
    const CDPoint d(u(gen), u(gen), u(gen));
    if (d.Norme() < 1e-3) continue;
    const CIntersection c = t.ClasserPoint(o, Vecteur(d.x, d.y, d.z));
    const Reponse r = grille::Grille(g, o, d);
    SCOPED_TRACE(i);
    const bool interieur = !CTireRayon::EstVide(c.materiau);
    if (c.distance >= 1e30) {
      EXPECT_FALSE(r.trouve);
      continue;
    }
    ASSERT_TRUE(r.trouve);
    EXPECT_EQ(r.cote, interieur ? CIntersection::Sortie : CIntersection::Entree);
    EXPECT_NEAR(r.distance, c.distance, 1e-9);
    (interieur ? dedans : dehors)++;
  }
  EXPECT_GT(dedans, 20);
  EXPECT_GT(dehors, 20);
}

TEST_F(Grille, AWalkFromBoundaryToBoundaryCrossesEachElementOverItsChord) {
  Modele m;
  Creux(m);
  Treillis(m, 100);
  CGrid g;
  ASSERT_TRUE(Construire(g, m.racine.get()));
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> u(-1, 1);
  CTireRayon t;
  t.Reinitialiser();
  t.regleProcheOrigine = false;
  CListeIntersections l;
  for (int i = 0; i < 60; ++i) {
    const CDPoint o(-80, 35 + 40 * u(gen), 30 + 40 * u(gen));
    const CDPoint d = grille::Unite(CDPoint(1, 0.5 * u(gen), 0.5 * u(gen)));
    std::map<const CComposant*, double> parcouru;
    CDPoint p = o;
    CIntersection r;
    int pas = 0;
    while (pas++ < 400 && g.ChercherIntersection(p, grille::Loin(p, d), r)) {
      const double l0 = CDPoint(r.point.x - p.x, r.point.y - p.y, r.point.z - p.z).Norme();
      if (r.cote == CIntersection::Sortie) parcouru[r.composant] += l0;
      p = r.point;
    }
    ASSERT_LT(pas, 400) << "the walk did not leave the model";
    for (CComposant* e : g.GetElements()) {
      t.IntersectionsElement(e, o, grille::Loin(o, d), l);
      const double corde = grille::Corde(l);
      EXPECT_NEAR(parcouru[e], corde, 1e-6) << "ray " << i << " element " << e->GetChemin(false);
    }
  }
}

}  // namespace
