// Sector runs spread over several threads: every thickness lands at its own ray, each measurer
// stays on one thread, a stop or a measurer's exception ends the walk cleanly, and the result
// files of every engine are the same bytes on 1, 2 and 8 threads.

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "sector_analysis/CRayTracing.h"
#include "sector_analysis/CRayTracingCheminMinimum.h"
#include "sector_analysis/OutilsSecteurs.h"
#include "sector_analysis/tests/BancSecteurs.h"

using banc::Banc;
using essai::Feuille;

namespace {

// A thickness that tells rays apart: a function of the far point only.
double Signature(const CDPoint& F) { return 1e-30 * (F.x + 3.0 * F.y + 7.0 * F.z) + 20.0; }

struct Walk {
  std::vector<double> epaisseurs;
  std::vector<std::set<std::thread::id>> fils;  // threads that called each measurer
  bool complet = false;
};

// A walk over two detectors with `nombre` measurers.
Walk Parcourir(const ParametresSecteurs& p, int nombre, VDialogueSecteurs* dialogue,
               const std::function<void(int, int64_t)>& surRayon = {}) {
  Walk w;
  w.fils.resize(static_cast<size_t>(nombre));
  std::mutex verrou;
  std::vector<int64_t> compte(static_cast<size_t>(nombre), 0);
  auto mesureur = [&](int k) {
    return [&, k](const CDPoint&, const CDPoint& F) {
      {
        std::lock_guard<std::mutex> g(verrou);
        w.fils[static_cast<size_t>(k)].insert(std::this_thread::get_id());
      }
      if (surRayon) surRayon(k, compte[static_cast<size_t>(k)]++);
      return Signature(F);
    };
  };
  CParcoursSecteurs parcours(p, dialogue);
  parcours.mesurer = mesureur(0);
  for (int k = 1; k < nombre; ++k) parcours.mesureursSupplementaires.push_back(mesureur(k));
  parcours.finDetecteur = [&](int, const DetecteurSecteur&, const CDVecteur& v) {
    for (int i = 0; i < v.Dimension(); ++i) w.epaisseurs.push_back(v.GetValeur(i));
  };
  w.complet = parcours.Executer();
  return w;
}

ParametresSecteurs Grille(Banc& b, int nTheta, int nPhi) {
  b.modele.Element(Feuille(CComposant::Sphere, 10));
  b.modele.Finir();
  return b.Parametres({CDPoint(), CDPoint(1, 2, 3)}, nTheta, nPhi);
}

}  // namespace

TEST(SecteurParallele, EveryThicknessLandsAtItsRayAndEachMeasurerStaysOnOneThread) {
  Banc b("parallele_ordre");
  const ParametresSecteurs p = Grille(b, 7, 11);
  const Walk seul = Parcourir(p, 1, nullptr);
  ASSERT_TRUE(seul.complet);
  ASSERT_EQ(seul.epaisseurs.size(), 2u * 77u);
  for (int nombre : {2, 3, 8}) {
    for (bool avecDialogue : {false, true}) {
      SCOPED_TRACE(std::to_string(nombre) + (avecDialogue ? " threads, dialog" : " threads"));
      banc::Dialogue d;
      const Walk w = Parcourir(p, nombre, avecDialogue ? &d : nullptr);
      ASSERT_TRUE(w.complet);
      EXPECT_EQ(w.epaisseurs, seul.epaisseurs);
      std::set<std::thread::id> tous;
      for (const auto& f : w.fils) {
        EXPECT_LE(f.size(), 2u);  // one thread per detector at most
        tous.insert(f.begin(), f.end());
      }
      if (avecDialogue) {
        // The run's own thread only follows the run.
        EXPECT_EQ(tous.count(std::this_thread::get_id()), 0u);
        EXPECT_EQ(d.progression.back(), 100);
        EXPECT_EQ(d.textes[CtrlPourcentage], "100");
      }
    }
  }
}

TEST(SecteurParallele, AStopDuringAParallelDetectorEndsTheWalkBeforeItsResult) {
  Banc b("parallele_arret");
  const ParametresSecteurs p = Grille(b, 100, 100);
  banc::Dialogue d;
  d.arreterA = 1;
  const Walk w = Parcourir(p, 4, &d, [](int, int64_t) { std::this_thread::sleep_for(std::chrono::microseconds(5)); });
  EXPECT_FALSE(w.complet);
  EXPECT_TRUE(w.epaisseurs.empty());
  EXPECT_EQ(d.progression.back(), 0);
}

TEST(SecteurParallele, AMeasurersExceptionReachesTheCallerAfterEveryThreadStopped) {
  Banc b("parallele_exception");
  const ParametresSecteurs p = Grille(b, 20, 20);
  for (bool avecDialogue : {false, true}) {
    SCOPED_TRACE(avecDialogue ? "dialog" : "no dialog");
    banc::Dialogue d;
    // With the dialog every measurer has a thread of its own, so the throw is a worker's.
    std::atomic<int> rayons{0};
    EXPECT_THROW(Parcourir(p, 4, avecDialogue ? &d : nullptr,
                           [&](int, int64_t) {
                             if (++rayons == 50) throw std::runtime_error("mesh");
                           }),
                 std::runtime_error);
  }
}

// A detector's results are finished beside the next detector's rays: an exception there still
// reaches the caller, after every thread has stopped.
TEST(SecteurParallele, AnExceptionWhileFinishingADetectorReachesTheCaller) {
  Banc b("parallele_fin");
  const ParametresSecteurs p = Grille(b, 10, 10);
  CParcoursSecteurs parcours(p, nullptr);
  parcours.mesurer = [](const CDPoint&, const CDPoint& F) { return Signature(F); };
  parcours.mesureursSupplementaires.push_back(parcours.mesurer);
  int fins = 0;
  parcours.finDetecteur = [&](int numero, const DetecteurSecteur&, const CDVecteur& v) {
    EXPECT_EQ(v.Dimension(), 100);
    ++fins;
    if (numero == 1) throw std::runtime_error("disk full");
  };
  EXPECT_THROW(parcours.Executer(), std::runtime_error);
  EXPECT_EQ(fins, 1);
}

TEST(SecteurParallele, ThreadCountFollowsTheSettingAndTheGrid) {
  ParametresSecteurs p;
  p.nTheta = 2;
  p.nPhi = 2;
  p.nombreFils = 8;
  EXPECT_EQ(NombreFilsCalcul(p), 4);
  p.nTheta = p.nPhi = 100;
  EXPECT_EQ(NombreFilsCalcul(p), 8);
  p.nombreFils = 1;
  EXPECT_EQ(NombreFilsCalcul(p), 1);
  p.nombreFils = 0;
  EXPECT_EQ(NombreFilsCalcul(p), std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
}

// A mixed model (hollow bodies, voids, placed elements) measured by each engine on 1, 2 and 8
// threads: the three result files are the same bytes.
TEST(SecteurParallele, ResultFilesAreTheSameBytesOnOneTwoAndEightThreads) {
  for (banc::Moteur m : banc::kMoteurs) {
    SCOPED_TRACE(m);
    std::vector<std::string> premiers;
    for (int fils : {1, 2, 8}) {
      SCOPED_TRACE(fils);
      Banc b("parallele_fichiers_" + std::to_string(fils));
      b.modele.Element(Feuille(CComposant::Sphere, 30, 0, 0, 0, 3));
      std::vector<std::unique_ptr<CComposant>> vides;
      vides.push_back(Feuille(CComposant::CylindreZ, 2, 30));
      b.modele.Element(Feuille(CComposant::Boite, 8, 6, 40, 0, 0), std::move(vides),
                       {CTransformation(CTransformation::Translation, 12, -3, 0, 0, 0, 0, 0),
                        CTransformation(CTransformation::Rotation, 1, 1, 0, 0, 0, 0, 35)});
      b.modele.Element(Feuille(CComposant::ConeY, 4, 9, 5, 0, 1),
                       {}, {CTransformation(CTransformation::Translation, -15, 5, 8, 0, 0, 0, 0)});
      ASSERT_NE(banc::ElementCaoAvecVide(b.modele, {CTransformation(CTransformation::Translation, 0, 0, -40, 0, 0, 0, 0)}),
                nullptr);
      b.modele.Finir();
      ParametresSecteurs p = b.Parametres({CDPoint(), CDPoint(1, 2, 3), CDPoint(-5, 0, 10)}, 9, 14);
      p.nombreFils = fils;
      ASSERT_EQ(banc::LancerSansDialogue(m, p), "");
      const std::vector<std::string> fichiers = {banc::SansDates(banc::Lire(p.cheminDose)),
                                                 banc::SansDates(banc::Lire(p.cheminSecteur)),
                                                 banc::SansDates(banc::Lire(p.cheminSecteurMM))};
      for (const std::string& f : fichiers) ASSERT_FALSE(f.empty());
      if (premiers.empty()) premiers = fichiers;
      else EXPECT_EQ(fichiers, premiers);
    }
  }
}

// A detector of at least 4096 rays has its two sector blocks formatted side by side on two
// threads: each file holds the bytes of its block written alone, in the same place.
TEST(SecteurParallele, LargeSectorBlocksWrittenSideBySideAreTheBytesOfEachBlockAlone) {
  for (const auto& [nTheta, nPhi] : {std::pair<int, int>{64, 64}, {10, 20}}) {
    SCOPED_TRACE(nTheta * nPhi);
    Banc b("blocs_paralleles_" + std::to_string(nTheta * nPhi));
    ParametresSecteurs p = b.Parametres({CDPoint(1, 2, 3), CDPoint(-4, 0, 5)}, nTheta, nPhi);
    CDVecteur valeurs;
    for (int r = 0; r < nTheta * nPhi; ++r) valeurs.Ajouter(0.001 * r + (r % 7 == 0 ? 1e6 : 0.0));
    CFichiersSecteurs fichiers;
    ASSERT_TRUE(fichiers.Ouvrir(p, false));
    for (int d = 0; d < 2; ++d) fichiers.EcrireBlocs(p, d + 1, p.detecteurs[size_t(d)], valeurs, 2.7);
    ASSERT_TRUE(fichiers.Valider());
    // The same blocks, one file and one block after the other.
    const std::string seul = b.dossier + "/seul.dat", seulMM = b.dossier + "/seulMM.dat";
    CFichierResultat a, mm;
    ASSERT_TRUE(a.Ouvrir(seul, false));
    ASSERT_TRUE(mm.Ouvrir(seulMM, false));
    for (int d = 0; d < 2; ++d) {
      EcrireBlocSecteur(a, d + 1, p.detecteurs[size_t(d)], valeurs, nTheta, nPhi, false, false, 2.7);
      EcrireBlocSecteur(mm, d + 1, p.detecteurs[size_t(d)], valeurs, nTheta, nPhi, true, false, 2.7);
    }
    ASSERT_TRUE(a.Valider());
    ASSERT_TRUE(mm.Valider());
    const std::string secteur = banc::Lire(p.cheminSecteur), secteurMM = banc::Lire(p.cheminSecteurMM);
    const std::string attendu = banc::Lire(seul), attenduMM = banc::Lire(seulMM);
    ASSERT_GT(attendu.size(), size_t(nTheta * nPhi * 14));
    ASSERT_NE(attendu, attenduMM);
    // The sector files open with their headers; the blocks follow.
    ASSERT_GE(secteur.size(), attendu.size());
    ASSERT_GE(secteurMM.size(), attenduMM.size());
    EXPECT_EQ(secteur.substr(secteur.size() - attendu.size()), attendu);
    EXPECT_EQ(secteurMM.substr(secteurMM.size() - attenduMM.size()), attenduMM);
  }
}
