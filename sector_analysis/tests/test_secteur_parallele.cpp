// Sector runs spread over several threads: every thickness lands at its own ray, each measurer
// stays on one thread, a stop or a measurer's exception ends the walk cleanly, and the result
// files of every engine are the same bytes on 1, 2 and 8 threads.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

#include "sector_analysis/CRayTracing.h"
#include "sector_analysis/CRayTracingCheminMinimum.h"
#include "sector_analysis/OutilsSecteurs.h"
#include "foundation/tests/TachesSimultanees.h"
#include "platform/Processus.h"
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

// Each thread of a walk runs on a processor of its own while it measures, and every thread has
// its processors back when the walk ends: the caller's, and the pool's for the next tasks.
TEST(SecteurParallele, WalkThreadsEachHoldAProcessorOfTheirOwnUntilTheWalkEnds) {
    const std::vector<int> tous = ProcesseursPermis();
    if (tous.size() < 2) GTEST_SKIP() << "one processor";
    Banc b("parallele_processeurs");
    const ParametresSecteurs p = Grille(b, 20, 30);
    const int nombre = static_cast<int>(std::min<size_t>(tous.size(), 4));
    for (bool avecDialogue : {false, true}) {
        SCOPED_TRACE(avecDialogue ? "dialog" : "no dialog");
        std::mutex verrou;
        std::vector<std::set<std::vector<int>>> vus(static_cast<size_t>(nombre));
        auto mesureur = [&](int k) {
            return [&, k](const CDPoint&, const CDPoint& F) {
                std::lock_guard<std::mutex> g(verrou);
                vus[static_cast<size_t>(k)].insert(ProcesseursPermis());
                return Signature(F);
            };
        };
        banc::Dialogue d;
        CParcoursSecteurs parcours(p, avecDialogue ? &d : nullptr);
        parcours.mesurer = mesureur(0);
        for (int k = 1; k < nombre; ++k) parcours.mesureursSupplementaires.push_back(mesureur(k));
        ASSERT_TRUE(parcours.Executer());
        // A thread may find every block taken before its first: those that measured each had one
        // processor, not another's.
        std::set<int> tenus;
        size_t mesureurs = 0;
        for (const auto& v : vus) {
            if (v.empty()) continue;
            ++mesureurs;
            ASSERT_EQ(v.size(), 1u);
            ASSERT_EQ(v.begin()->size(), 1u);
            tenus.insert(v.begin()->front());
        }
        EXPECT_GE(mesureurs, 1u);
        EXPECT_EQ(tenus.size(), mesureurs);
        EXPECT_EQ(ProcesseursPermis(), tous);
        // As many tasks at once as the walk had threads, each on a thread of its own: the pool's
        // threads the walk used are among them.
        std::vector<std::vector<int>> apres;
        essai_pool::Simultanees(nombre, [&] { apres.push_back(ProcesseursPermis()); });
        ASSERT_EQ(apres.size(), static_cast<size_t>(nombre));
        for (const auto& v : apres) EXPECT_EQ(v, tous);
    }
}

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
    const Walk w = Parcourir(
        p, 4, &d, [](int, int64_t) { std::this_thread::sleep_for(std::chrono::microseconds(5)); });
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

// The dialog the run's thread follows with can throw (a window gone): the workers are stopped and
// joined, and the exception reaches the caller.
TEST(SecteurParallele, ADialogThatThrowsWhileFollowingReachesTheCallerAfterEveryThreadStopped) {
    struct DialogueFragile : banc::Dialogue {
        int reste = 3;
        void SetProgression(int p) override {
            if (--reste == 0) throw std::runtime_error("window");
            banc::Dialogue::SetProgression(p);
        }
    };
    Banc b("parallele_dialogue_fragile");
    const ParametresSecteurs p = Grille(b, 60, 60);
    DialogueFragile d;
    std::atomic<int> actifs{0};
    EXPECT_THROW(Parcourir(p, 4, &d,
                           [&](int, int64_t) {
                               ++actifs;
                               std::this_thread::sleep_for(std::chrono::microseconds(20));
                               --actifs;
                           }),
                 std::runtime_error);
    EXPECT_EQ(actifs.load(), 0);
}

// A stop that comes while a detector is being finished: its items all run (the finishing thread
// takes those the others leave), no later detector is finished, and the walk reports the stop.
TEST(SecteurParallele, AStopWhileADetectorIsFinishedLetsItsItemsEndAndFinishesNoOther) {
    struct DialogueArret : banc::Dialogue {
        std::atomic<bool> enFinition{false};
        void PomperMessages(bool) override {
            if (enFinition) arret = true;
        }
    };
    Banc b("parallele_arret_finition");
    ParametresSecteurs p = Grille(b, 40, 40);
    p.detecteurs.push_back({"d3", "d3", CDPoint(4, 0, 0)});
    DialogueArret d;
    CParcoursSecteurs parcours(p, &d);
    parcours.mesurer = [](const CDPoint&, const CDPoint& F) { return Signature(F); };
    for (int k = 1; k < 4; ++k) parcours.mesureursSupplementaires.push_back(parcours.mesurer);
    std::atomic<int> elements{0};
    int fins = 0;
    parcours.finDetecteur = [&](int, const DetecteurSecteur&, const CDVecteur&) {
        ++fins;
        d.enFinition = true;
        Repartir(24, [&](int64_t) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            ++elements;
        });
    };
    EXPECT_FALSE(parcours.Executer());
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(elements.load(), 24);
    EXPECT_EQ(d.progression.back(), 0);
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
    // None set: one per processor the program may use.
    p.nombreFils = 0;
    EXPECT_EQ(NombreFilsCalcul(p), std::max<int>(1, static_cast<int>(ProcesseursPermis().size())));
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
            b.modele.Element(
                Feuille(CComposant::ConeY, 4, 9, 5, 0, 1), {},
                {CTransformation(CTransformation::Translation, -15, 5, 8, 0, 0, 0, 0)});
            ASSERT_NE(banc::ElementCaoAvecVide(
                          b.modele,
                          {CTransformation(CTransformation::Translation, 0, 0, -40, 0, 0, 0, 0)}),
                      nullptr);
            b.modele.Finir();
            // A small grid, and one whose finishing is spread over the walk's threads.
            std::vector<std::string> fichiers;
            for (const auto& [nTheta, nPhi] : {std::pair<int, int>{9, 14}, {64, 70}}) {
                ParametresSecteurs p =
                    b.Parametres({CDPoint(), CDPoint(1, 2, 3), CDPoint(-5, 0, 10)}, nTheta, nPhi);
                p.nombreFils = fils;
                ASSERT_EQ(banc::LancerSansDialogue(m, p), "");
                for (const std::string* c : {&p.cheminDose, &p.cheminSecteur, &p.cheminSecteurMM}) {
                    fichiers.push_back(banc::SansDates(banc::Lire(*c)));
                    ASSERT_FALSE(fichiers.back().empty());
                }
            }
            if (premiers.empty()) premiers = fichiers;
            else EXPECT_EQ(fichiers, premiers);
        }
    }
}

// The finishing step of a walk spreads its items over the walk's threads: an item waits until
// another has started on another thread, an item's exception reaches the caller, and the doses
// of a large detector (out-of-range reports included) are the bits of a one-thread sum.
TEST(SecteurParallele, FinishingItemsRunOnTheWalksThreadsAndDosesKeepTheirBits) {
    Banc b("parallele_repartition");
    ParametresSecteurs p = Grille(b, 50, 90);
    // Thicknesses spread over the curve's range and out of it at both ends.
    const CCourbeDose courbe = banc::CourbeExponentielle(1e3, 7.0, 40);
    const CourbeSecteur<CCourbeDose> vue(courbe);
    p.avecElectrons = true;
    p.formatCourbe = 300;
    p.courbeTotale = &vue;
    auto epaisseur = [](const CDPoint& F) {
        return 45.0 * std::fabs(F.z) / 1e30 + (F.x > 0 ? -1.0 : 0.5);
    };
    for (bool lever : {false, true}) {
        SCOPED_TRACE(lever ? "an item throws" : "items");
        CParcoursSecteurs parcours(p, nullptr);
        parcours.mesurer = [&](const CDPoint&, const CDPoint& F) { return epaisseur(F); };
        for (int k = 1; k < 4; ++k) parcours.mesureursSupplementaires.push_back(parcours.mesurer);
        std::vector<std::array<double, 3>> doses, attendues;
        std::vector<int> hors, horsAttendus;
        std::set<std::thread::id> fils;
        parcours.finDetecteur = [&](int, const DetecteurSecteur&, const CDVecteur& v) {
            std::mutex verrou;
            std::atomic<bool> autre{false};
            const std::thread::id finisseur = std::this_thread::get_id();
            Repartir(16, [&](int64_t k) {
                {
                    std::lock_guard<std::mutex> g(verrou);
                    fils.insert(std::this_thread::get_id());
                }
                if (std::this_thread::get_id() != finisseur) autre = true;
                if (k == 0)
                    for (int attente = 0; !autre && attente < 5000; ++attente)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (lever && k == 3) throw std::runtime_error("item");
            });
            std::array<double, 3> d{};
            bool h = false;
            int nb = 0;
            CalculerDoses(p, v, d.data(), h, nb);
            doses.push_back(d);
            hors.push_back(h ? nb : -1);
            // The same sum on this thread alone.
            {
                RepartiteurActif seul(nullptr);
                h = false, nb = 0;
                CalculerDoses(p, v, d.data(), h, nb);
                attendues.push_back(d);
                horsAttendus.push_back(h ? nb : -1);
            }
        };
        if (lever) {
            EXPECT_THROW(parcours.Executer(), std::runtime_error);
            continue;
        }
        ASSERT_TRUE(parcours.Executer());
        EXPECT_GT(fils.size(), 1u);
        ASSERT_EQ(doses.size(), 2u);
        for (size_t i = 0; i < doses.size(); ++i) {
            EXPECT_GT(doses[i][0], 0.0);
            EXPECT_EQ(std::memcmp(doses[i].data(), attendues[i].data(), sizeof doses[i]), 0);
            EXPECT_GT(hors[i], 0);
            EXPECT_EQ(hors[i], horsAttendus[i]);
        }
    }
}

// Rows finished as their rays come (doses looked up, lines formatted, rows written in order as
// they are ready) against detectors finished whole on the same threads: the sector files are the
// same bytes and the doses and out-of-range reports the same bits. Rows straddle blocks (fewer
// than 16 azimuths), fill one or span several; five detectors reuse the buffers; slowed upper
// rays make the lower rows ready first.
TEST(SecteurParallele, RowsFinishedAsTheirRaysComeGiveTheFilesAndDoseBitsOfWholeDetectors) {
    const CCourbeDose courbe = banc::CourbeExponentielle(1e3, 7.0, 40);
    const CourbeSecteur<CCourbeDose> vue(courbe);
    auto epaisseur = [](const CDPoint& F) {
        return 45.0 * std::fabs(F.z) / 1e30 + (F.x > 0 ? -8.0 : 0.5) + 1e-31 * F.y;
    };
    // The last: one detector of the largest grid finished row by row (10^6 directions).
    for (const auto& [nTheta, nPhi, ralentir, detecteurs] :
         {std::tuple<int, int, bool, size_t>{9, 14, false, 5},
          {6, 300, false, 5},
          {3, 700, true, 5},
          {31, 40, true, 5},
          {1000, 1000, false, 1}}) {
        SCOPED_TRACE(std::to_string(nTheta) + " x " + std::to_string(nPhi));
        Banc b("parallele_lignes_" + std::to_string(nTheta * nPhi));
        const std::vector<CDPoint> positions = {CDPoint(), CDPoint(1, 2, 3), CDPoint(-5, 0, 10),
                                                CDPoint(0, 4, -1), CDPoint(2, 2, 2)};
        ParametresSecteurs p = b.Parametres(
            std::vector<CDPoint>(positions.begin(), positions.begin() + long(detecteurs)), nTheta,
            nPhi);
        p.avecElectrons = true;
        p.formatCourbe = 300;
        p.courbeTotale = &vue;
        struct Resultat {
            std::string secteur, secteurMM;
            std::vector<std::array<double, 3>> doses;
            int nbHors = 0, parLignes = 0;
            bool hors = false;
        };
        auto lancer = [&](bool parLignes) {
            Resultat r;
            CFichiersSecteurs fichiers;
            EXPECT_TRUE(fichiers.Ouvrir(p, false));
            CParcoursSecteurs parcours(p, nullptr);
            parcours.mesurer = [&](const CDPoint& P, const CDPoint& F) {
                if (ralentir && F.z > P.z)
                    std::this_thread::sleep_for(std::chrono::microseconds(20));
                return epaisseur(F);
            };
            for (int k = 1; k < 4; ++k)
                parcours.mesureursSupplementaires.push_back(parcours.mesurer);
            CFinitionLignes lignes(p, &fichiers, 2.7, parLignes);
            EXPECT_EQ(lignes.Actif(), parLignes);
            lignes.Brancher(parcours);
            parcours.finDetecteur = [&](int numero, const DetecteurSecteur& d, const CDVecteur& v) {
                std::array<double, 3> dd{};
                if (lignes.Finir(v, dd.data(), r.hors, r.nbHors)) {
                    ++r.parLignes;
                } else {
                    CalculerDoses(p, v, dd.data(), r.hors, r.nbHors);
                    fichiers.EcrireBlocs(p, numero, d, v, 2.7);
                }
                r.doses.push_back(dd);
            };
            EXPECT_TRUE(parcours.Executer());
            EXPECT_TRUE(fichiers.Valider());
            r.secteur = banc::SansDates(banc::Lire(p.cheminSecteur));
            r.secteurMM = banc::SansDates(banc::Lire(p.cheminSecteurMM));
            return r;
        };
        const Resultat entiers = lancer(false), lignes = lancer(true);
        EXPECT_EQ(entiers.parLignes, 0);
        EXPECT_EQ(lignes.parLignes, int(detecteurs));
        ASSERT_GT(entiers.secteur.size(), size_t(detecteurs) * size_t(nTheta * nPhi * 14));
        EXPECT_TRUE(lignes.secteur == entiers.secteur);
        EXPECT_TRUE(lignes.secteurMM == entiers.secteurMM);
        ASSERT_EQ(lignes.doses.size(), detecteurs);
        ASSERT_EQ(entiers.doses.size(), detecteurs);
        for (size_t i = 0; i < detecteurs; ++i) {
            EXPECT_GT(lignes.doses[i][0], 0.0);
            EXPECT_EQ(std::memcmp(lignes.doses[i].data(), entiers.doses[i].data(),
                                  sizeof lignes.doses[i]),
                      0)
                << i;
        }
        EXPECT_TRUE(lignes.hors);
        EXPECT_GT(lignes.nbHors, 0);
        EXPECT_EQ(lignes.nbHors, entiers.nbHors);
    }
}

// A detector some of whose rows never came: its finishing takes them from its thicknesses, and the
// next detector's rows that came early are written after them, so the files, doses and reports
// are those of detectors finished whole.
TEST(SecteurParallele, RowsThatDidNotComeAreTakenFromTheThicknessesInTheirPlace) {
    const CCourbeDose courbe = banc::CourbeExponentielle(1e3, 7.0, 40);
    const CourbeSecteur<CCourbeDose> vue(courbe);
    constexpr int nTheta = 6, nPhi = 12;
    Banc b("parallele_lignes_manquantes");
    ParametresSecteurs p =
        b.Parametres({CDPoint(), CDPoint(1, 2, 3), CDPoint(-5, 0, 10)}, nTheta, nPhi);
    p.avecElectrons = true;
    p.formatCourbe = 300;
    p.courbeTotale = &vue;
    std::vector<std::vector<double>> grilles(3);
    std::vector<CDVecteur> valeurs(3);
    for (size_t i = 0; i < 3; ++i)
        for (int r = 0; r < nTheta * nPhi; ++r) {
            grilles[i].push_back(0.25 + 0.37 * r + 11.0 * static_cast<double>(i) -
                                 (r % 7 == 0 ? 9.0 : 0.0));
            valeurs[i].Ajouter(grilles[i].back());
        }
    struct Resultat {
        std::string secteur, secteurMM;
        std::vector<std::array<double, 3>> doses;
        bool hors = false;
        int nbHors = 0;
    };
    auto lire = [&](Resultat& r, CFichiersSecteurs& f) {
        EXPECT_TRUE(f.Valider());
        r.secteur = banc::SansDates(banc::Lire(p.cheminSecteur));
        r.secteurMM = banc::SansDates(banc::Lire(p.cheminSecteurMM));
    };
    Resultat entiers, parLignes;
    {
        CFichiersSecteurs f;
        ASSERT_TRUE(f.Ouvrir(p, false));
        for (size_t i = 0; i < 3; ++i) {
            std::array<double, 3> d{};
            CalculerDoses(p, valeurs[i], d.data(), entiers.hors, entiers.nbHors);
            entiers.doses.push_back(d);
            f.EcrireBlocs(p, static_cast<int>(i) + 1, p.detecteurs[i], valeurs[i], 2.7);
        }
        lire(entiers, f);
    }
    {
        CFichiersSecteurs f;
        ASSERT_TRUE(f.Ouvrir(p, false));
        CFinitionLignes lignes(p, &f, 2.7, true);
        ASSERT_TRUE(lignes.Actif());
        auto ligne = [&](int i, int32_t j) {
            lignes.Ligne(i, j, grilles[static_cast<size_t>(i)].data() + j * nPhi);
        };
        // Detector 0: two rows out of six, out of order; detector 1: all, before detector 0 ends;
        // detector 2: none.
        ligne(0, 4);
        ligne(0, 1);
        for (int32_t j = nTheta - 1; j >= 0; --j) ligne(1, j);
        for (size_t i = 0; i < 3; ++i) {
            std::array<double, 3> d{};
            EXPECT_TRUE(lignes.Finir(valeurs[i], d.data(), parLignes.hors, parLignes.nbHors)) << i;
            parLignes.doses.push_back(d);
        }
        lire(parLignes, f);
    }
    ASSERT_GT(entiers.secteur.size(), size_t(3 * nTheta * nPhi * 14));
    EXPECT_EQ(parLignes.secteur, entiers.secteur);
    EXPECT_EQ(parLignes.secteurMM, entiers.secteurMM);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(std::memcmp(parLignes.doses[i].data(), entiers.doses[i].data(),
                              sizeof entiers.doses[i]),
                  0)
            << i;
    EXPECT_TRUE(entiers.hors);
    EXPECT_EQ(parLignes.hors, entiers.hors);
    EXPECT_EQ(parLignes.nbHors, entiers.nbHors);
}

TEST(SecteurParallele, RepartirWithoutAWalkRunsEveryItemOnTheCallingThreadInOrder) {
    std::vector<int64_t> faits;
    const std::thread::id appelant = std::this_thread::get_id();
    Repartir(5, [&](int64_t k) {
        EXPECT_EQ(std::this_thread::get_id(), appelant);
        faits.push_back(k);
    });
    EXPECT_EQ(faits, (std::vector<int64_t>{0, 1, 2, 3, 4}));
}

// Every call runs once, all side by side (each waits until all have started, or 20 s), none on
// the caller; an exception of one reaches the caller once every call is done.
TEST(SecteurParallele, WorkersAreMadeSideBySideAndAFailureReachesTheCallerAfterAllEnded) {
    for (const bool echec : {false, true}) {
        SCOPED_TRACE(echec);
        constexpr int kNombre = 7;
        std::atomic<int> commences{0}, finis{0};
        std::vector<int> appels(kNombre, 0);
        std::mutex verrou;
        std::set<std::thread::id> fils;
        auto faire = [&](int k) {
            ++commences;
            const auto debut = std::chrono::steady_clock::now();
            while (commences.load() < kNombre &&
                   std::chrono::steady_clock::now() - debut < std::chrono::seconds(20))
                std::this_thread::yield();
            {
                std::lock_guard<std::mutex> g(verrou);
                EXPECT_EQ(commences.load(), kNombre) << k;
                ++appels[static_cast<size_t>(k)];
                fils.insert(std::this_thread::get_id());
            }
            ++finis;
            if (echec && k == 2) throw std::runtime_error("worker");
        };
        if (echec) {
            EXPECT_THROW(FaireEnParallele(kNombre, faire), std::runtime_error);
        } else {
            FaireEnParallele(kNombre, faire);
        }
        EXPECT_EQ(finis.load(), kNombre);
        EXPECT_EQ(appels, std::vector<int>(kNombre, 1));
        EXPECT_EQ(fils.size(), size_t{kNombre});
        EXPECT_EQ(fils.count(std::this_thread::get_id()), 0u);
    }
}

// Items taken by four threads at once, the last ones first.
struct RepartiteurEssai : VRepartiteur {
    void Repartir(int64_t nombre, const std::function<void(int64_t)>& corps) override {
        std::atomic<int64_t> suivant{nombre};
        std::vector<std::thread> fils;
        for (int f = 0; f < 4; ++f)
            fils.emplace_back([&] {
                for (int64_t k; (k = --suivant) >= 0;) corps(k);
            });
        for (auto& f : fils) f.join();
    }
};

// A detector's two sector blocks, their bins formatted in groups side by side (on the threads of
// a spreader or on this one): each file holds the bytes of its block written alone, in the same
// place.
TEST(SecteurParallele, LargeSectorBlocksWrittenSideBySideAreTheBytesOfEachBlockAlone) {
    RepartiteurEssai repartiteur;
    // Grids, whether a spreader takes the groups, and thicknesses missing at the end of the grid;
    // 260 bins of 1100 rays make more groups than are held at once.
    for (const auto& [nTheta, nPhi, espace, manque] :
         {std::tuple<int, int, bool, int>{64, 64, false, 0},
          {64, 64, true, 0},
          {10, 20, true, 0},
          {700, 3, true, 0},
          {3, 5000, true, 0},
          {10, 20, true, 45},
          {64, 64, true, 64 * 30 + 7},
          {260, 1100, true, 0}}) {
        SCOPED_TRACE(std::to_string(nTheta) + " x " + std::to_string(nPhi) + " - " +
                     std::to_string(manque));
        RepartiteurActif actif(espace ? &repartiteur : nullptr);
        Banc b("blocs_paralleles_" + std::to_string(nTheta * nPhi) + "_" + std::to_string(manque));
        ParametresSecteurs p = b.Parametres({CDPoint(1, 2, 3), CDPoint(-4, 0, 5)}, nTheta, nPhi);
        CDVecteur valeurs;
        for (int r = 0; r < nTheta * nPhi - manque; ++r)
            valeurs.Ajouter(0.001 * r + (r % 7 == 0 ? 1e6 : 0.0));
        CFichiersSecteurs fichiers;
        ASSERT_TRUE(fichiers.Ouvrir(p, false));
        for (int d = 0; d < 2; ++d)
            fichiers.EcrireBlocs(p, d + 1, p.detecteurs[size_t(d)], valeurs, 2.7);
        ASSERT_TRUE(fichiers.Valider());
        // The same blocks, one file and one block after the other.
        const std::string seul = b.dossier + "/seul.dat", seulMM = b.dossier + "/seulMM.dat";
        CFichierResultat a, mm;
        ASSERT_TRUE(a.Ouvrir(seul, false));
        ASSERT_TRUE(mm.Ouvrir(seulMM, false));
        for (int d = 0; d < 2; ++d) {
            EcrireBlocSecteur(a, d + 1, p.detecteurs[size_t(d)], valeurs, nTheta, nPhi, false,
                              false, 2.7);
            EcrireBlocSecteur(mm, d + 1, p.detecteurs[size_t(d)], valeurs, nTheta, nPhi, true,
                              false, 2.7);
        }
        ASSERT_TRUE(a.Valider());
        ASSERT_TRUE(mm.Valider());
        const std::string secteur = banc::Lire(p.cheminSecteur),
                          secteurMM = banc::Lire(p.cheminSecteurMM);
        const std::string attendu = banc::Lire(seul), attenduMM = banc::Lire(seulMM);
        ASSERT_GT(attendu.size(), size_t(valeurs.Dimension() * 14));
        ASSERT_NE(attendu, attenduMM);
        // The sector files open with their headers; the blocks follow.
        ASSERT_GE(secteur.size(), attendu.size());
        ASSERT_GE(secteurMM.size(), attenduMM.size());
        EXPECT_EQ(secteur.substr(secteur.size() - attendu.size()), attendu);
        EXPECT_EQ(secteurMM.substr(secteurMM.size() - attenduMM.size()), attenduMM);
    }
}
