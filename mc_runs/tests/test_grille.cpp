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
void Treillis(Modele& m) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m.Element(Feuille(257, 10, 10, 10), CDPoint(20.0 * i, 20.0 * j, 20.0 * k));
  m.Element(Feuille(257, 10, 10, 10), CDPoint(70, 0, 0));
  m.Element(Feuille(257, 10, 10, 10), CDPoint(80, 0, 0));
  m.Finir();
}

// Hollow primitives, voids, and an element nested in a cavity.
void Creux(Modele& m) {
  m.Element(Feuille(257, 40, 40, 40, 3), CDPoint(0, 0, 0));  // hollow box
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
      {"lattice", Treillis, false, false, 1500},
      {"hollows and voids", Creux, false, false, 1500},
      {"hollows, triangles everywhere", Creux, true, false, 1500},
      {"hollows, exact shapes", Creux, false, true, 1500},
      {"mixed elements", [](Modele& m) { grille::ElementsMixtes(m, 5); }, false, false, 1500},
      {"mixed elements, triangles", [](Modele& m) { grille::ElementsMixtes(m, 4); }, true, false, 800},
      {"CAD torus", UnSolideCAO, false, false, 1500},
  };
  for (const auto& c : cas) {
    Modele m;
    c.construire(m);
    CGrid g;
    g.trianglesPartout = c.trianglesPartout;
    g.formesExactes = c.formesExactes;
    ASSERT_TRUE(Construire(g, m.racine.get())) << c.nom;
    ComparerAForceBrute(g, grille::Rayons(g, c.rayons), c.nom);
  }
}

}  // namespace
