// Scattered steps at the boundaries of slabs: the boundary test refuses displaced ends that
// would land in another medium (the step then keeps its straight path), the energy ledger of
// every history still closes, nothing gets stuck, and splitting a slab in two changes nothing
// within statistics. The physics lines of the run trace go to its list file.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "mc_runs/engine/CTraceMonteCarlo.h"
#include "mc_base/GenerateursThreads.h"
#include "mc_runs/engine/tests/OutilsAdjoint.h"
#include "mc_runs/engine/tests/BancDalles.h"
#include "mc_runs/engine/tests/OutilsMoteur.h"

using namespace moteur;

namespace {

using Dalles = BancDalles;

TEST(MoteurFrontieres, SlabPairClosesTheLedgerAndNothingSticks) {
    struct Cas {
        CParticule* p;
        std::vector<std::pair<int, double>> couches;
    };
    CTableParticules& t = Particules();
    const std::vector<std::pair<int, double>> alPb = {{ALUMINIUM, 0.6}, {PLOMB, 0.3}};
    const std::vector<std::pair<int, double>> pbAl = {{PLOMB, 0.2}, {ALUMINIUM, 1.0}};
    const Cas cas[] = {
        {&t.electron, alPb}, {&t.electron, pbAl}, {&t.positron, alPb}, {&t.photon, pbAl}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message()
                     << c.p->GetCodePDG() << " first slab " << c.couches[0].first);
        Dalles banc(c.p, c.couches);
        ASSERT_TRUE(banc.mc);
        InitialiserGenerateurThread(31);
        const auto& bilans = banc.Tirer(1.0, 400);
        ASSERT_EQ(bilans.size(), 400u);
        int bloquees = 0, ecarts = 0;
        int64_t vides = 0, pas = 0, pasTraces = 0, seuls = 0;
        double pire = 0;
        for (const CBilanHistoireMC& b : bilans) {
            if (b.codeFin == 504 || b.codeFin == 506) ++bloquees;
            pire = std::max(pire, std::fabs(b.Ecart()));
            if (std::fabs(b.Ecart()) > 2e-4) ++ecarts;
            vides += b.pasVides;
            // The steps of every track hold the primary's; a photon that never interacted made
            // no secondary.
            EXPECT_GE(b.pasTraces, b.pas);
            if (c.p == &t.photon && !b.interagi) {
                EXPECT_EQ(b.pasTraces, b.pas);
                ++seuls;
            }
            pas += b.pas;
            pasTraces += b.pasTraces;
        }
        EXPECT_GT(pasTraces, pas) << "the secondaries' steps are counted";
        if (c.p == &t.photon) EXPECT_GT(seuls, 0);
        EXPECT_EQ(bloquees, 0);
        EXPECT_EQ(ecarts, 0) << "largest imbalance " << pire << " MeV";
        // The charged tracks meet the faces and the interface: a displaced end refused there
        // leaves the step to its straight path, which the navigation found clear; an electron
        // step is never void.
        if (c.p == &t.electron) {
            EXPECT_EQ(vides, 0);
        }
        EXPECT_LT(vides, 400 * 50);
    }
}

// A step whose boundary search is put off (the track inside an isolated element, within its free
// ball, the proposal short of it) transports as the step that searches: with and without the
// searches put off, every history's ledger, every sensitive volume's sums and spectra and the
// grid's answers are the same to the last bit, on slabs apart (searches put off), on touching
// slabs (none put off), on electrons a photon beam sets moving and on protons.
TEST(MoteurFrontieres, StepsThatPutTheirSearchOffTransportAsStepsThatSearch) {
    struct Couche {
        double z0, e;
        int materiau;
    };
    struct Cas {
        const char* nom;
        CParticule* p;
        double E;
        std::vector<Couche> couches;
        bool differees;  // searches are put off
    };
    CTableParticules& t = Particules();
    const Cas cas[] = {
        {"e-, one aluminium slab", &t.electron, 1.0, {{0, 2.0, ALUMINIUM}}, true},
        {"e+, slabs apart", &t.positron, 1.0, {{0, 1.0, ALUMINIUM}, {2.0, 0.3, PLOMB}}, true},
        {"e-, touching slabs", &t.electron, 2.0, {{0, 0.6, ALUMINIUM}, {0.6, 0.3, PLOMB}}, false},
        {"photons, slabs apart", &t.photon, 1.0, {{0, 2.0, PLOMB}, {3.0, 2.0, ALUMINIUM}}, true},
        {"protons, slabs apart", &t.proton, 10.0, {{0, 0.5, ALUMINIUM}, {1.0, 2.0, PLOMB}}, true},
    };
    struct Passage {
        std::vector<CBilanHistoireMC> bilans;
        std::vector<std::vector<double>> volumes;  // sums and spectra of each sensitive volume
        int64_t recherches = 0;
    };
    const auto passer = [](const Cas& c, bool differer) {
        Modele modele;
        std::vector<CComposant*> dalles;
        for (const Couche& k : c.couches)
            dalles.push_back(
                modele.Dalle(k.z0, k.e, k.materiau, "d" + std::to_string(dalles.size())));
        Passage r;
        EXPECT_TRUE(modele.Finir()) << modele.grille.GetErreur();
        std::unique_ptr<CMonteCarlo> mc = Moteur(modele, c.p, dalles);
        if (!mc || !Preparer(*mc)) {
            ADD_FAILURE() << "engine";
            return r;
        }
        mc->differerRecherches = differer;
        Faisceau(*mc, CDPoint(0, 0, -1), Vecteur(0, 0, 1), c.E);
        mc->calculs[0].nombrePrimaires = 300;
        InitialiserGenerateurThread(77);
        const int64_t avant = modele.grille.GetMarque();
        EXPECT_TRUE(mc->SimulerCalculMonoEnergie(mc->calculs[0], false, false));
        r.recherches = modele.grille.GetMarque() - avant;
        r.bilans = mc->GetBilans();
        for (int i = 0; i < mc->calculs[0].volumesSensibles.GetNombre(); ++i) {
            const CTraitementResultats& v = mc->calculs[0].volumesSensibles.GetVolume(i).resultats;
            std::vector<double> x = {v.energieSommePrimaires, v.energieSommeSecondaires,
                                     v.energieBremsSomme};
            for (const CHistogrammeContinue* h :
                 {&v.hEntreePrimaires, &v.hEntree, &v.hTraverseeElectrons, &v.hTraverseePhotons,
                  &v.hAngles})
                for (int g = 0; g < h->Dimension(); ++g) x.push_back(h->GetData(g));
            r.volumes.push_back(x);
        }
        return r;
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Passage a = passer(c, false), b = passer(c, true);
        ASSERT_EQ(a.bilans.size(), 300u);
        ASSERT_EQ(b.bilans.size(), a.bilans.size());
        for (size_t i = 0; i < a.bilans.size(); ++i) {
            const CBilanHistoireMC &x = a.bilans[i], &y = b.bilans[i];
            SCOPED_TRACE("history " + std::to_string(i));
            ASSERT_EQ(x.deposee, y.deposee);
            ASSERT_EQ(x.sortie, y.sortie);
            ASSERT_EQ(x.codeFin, y.codeFin);
            ASSERT_EQ(x.energieFin, y.energieFin);
            ASSERT_EQ(x.positionFin.x, y.positionFin.x);
            ASSERT_EQ(x.positionFin.y, y.positionFin.y);
            ASSERT_EQ(x.positionFin.z, y.positionFin.z);
            ASSERT_EQ(x.directionFin.z, y.directionFin.z);
            ASSERT_EQ(x.pas, y.pas);
            ASSERT_EQ(x.pasTraces, y.pasTraces);
            ASSERT_EQ(x.pasVides, y.pasVides);
        }
        ASSERT_EQ(a.volumes.size(), c.couches.size());
        EXPECT_EQ(a.volumes, b.volumes);
        for (const auto& v : a.volumes) {
            double somme = 0;
            for (const double x : v) somme += std::fabs(x);
            EXPECT_GT(somme, 0) << "every volume scored";
        }
        // Where the searches are put off, more than half the grid's are saved; elsewhere, none.
        if (c.differees) {
            EXPECT_LT(2 * b.recherches, a.recherches) << a.recherches << " " << b.recherches;
        } else {
            EXPECT_EQ(b.recherches, a.recherches);
        }
    }
}

// 1 MeV electrons through 1 mm of aluminium, in one slab or in two of 0.5 mm: the transmitted
// fraction and the mean energy deposited agree within four standard errors.
TEST(MoteurFrontieres, TransmissionThroughASlabPairIsThatOfOneSlab) {
    struct Resultat {
        double transmis = 0, depot = 0, depot2 = 0;
    };
    const int n = 1500;
    auto tirer = [&](const std::vector<std::pair<int, double>>& couches) {
        Dalles banc(&Particules().electron, couches);
        Resultat r;
        if (!banc.mc) return r;
        InitialiserGenerateurThread(static_cast<uint64_t>(41 + couches.size()));
        for (const CBilanHistoireMC& b : banc.Tirer(1.0, n)) {
            if (b.codeFin == 503 && b.directionFin.z > 0 && b.positionFin.z > 0.5)
                r.transmis += 1.0 / n;
            r.depot += b.deposee / n;
            r.depot2 += b.deposee * b.deposee / n;
        }
        return r;
    };
    const Resultat un = tirer({{ALUMINIUM, 1.0}});
    const Resultat deux = tirer({{ALUMINIUM, 0.5}, {ALUMINIUM, 0.5}});
    ASSERT_GT(un.transmis, 0.1);
    ASSERT_LT(un.transmis, 0.9);
    const double sT =
        std::sqrt((un.transmis * (1 - un.transmis) + deux.transmis * (1 - deux.transmis)) / n);
    EXPECT_NEAR(deux.transmis, un.transmis, 4 * sT);
    const double sD =
        std::sqrt((un.depot2 - un.depot * un.depot + deux.depot2 - deux.depot * deux.depot) / n);
    EXPECT_NEAR(deux.depot, un.depot, 4 * sD);
}

// Lines of a listing file whose text contains the key.
std::vector<std::string> Lignes(const std::string& chemin, const std::string& cle) {
    std::ifstream f(chemin);
    std::vector<std::string> r;
    std::string l;
    while (std::getline(f, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.find(cle) != std::string::npos) r.push_back(l);
    }
    return r;
}

// A number as printf's %e writes it: d.dddddde+XX.
bool FormatE(const std::string& t) {
    size_t i = t[0] == '-' ? 1 : 0;
    if (t.size() != i + 12) return false;
    auto chiffre = [&](size_t k) { return std::isdigit(static_cast<unsigned char>(t[k])) != 0; };
    for (size_t k : {i, i + 2, i + 3, i + 4, i + 5, i + 6, i + 7, i + 10, i + 11})
        if (!chiffre(k)) return false;
    return t[i + 1] == '.' && t[i + 8] == 'e' && (t[i + 9] == '+' || t[i + 9] == '-');
}

// The pieces appear in this order in the line.
bool DansLOrdre(const std::string& ligne, const std::vector<std::string>& pieces) {
    size_t p = 0;
    for (const std::string& x : pieces) {
        p = ligne.find(x, p);
        if (p == std::string::npos) return false;
        p += x.size();
    }
    return true;
}

double Valeur(const std::string& ligne) {
    const size_t egal = ligne.find("= ");
    return egal == std::string::npos ? std::nan("") : std::stod(ligne.substr(egal + 2));
}

// As the run dialogs open it (list flag only), the trace's list file holds the continuous-loss
// lines of electrons and protons; the protons' step-length lines need the debug flag as well.
TEST(MoteurTrace, PhysicsLinesGoToTheListFile) {
    const std::filesystem::path dossier = std::filesystem::temp_directory_path() /
                                          ("vostrel_trace_physique_" + std::to_string(::getpid()));
    struct Cas {
        CParticule* p;
        double E;
        bool debug;
    };
    for (const Cas& c :
         {Cas{&Particules().electron, 1.0, false}, Cas{&Particules().proton, 10.0, false},
          Cas{&Particules().proton, 10.0, true}}) {
        SCOPED_TRACE(testing::Message() << c.p->GetCodePDG() << " debug " << c.debug);
        Dalles banc(c.p, {{ALUMINIUM, 3.0}});
        ASSERT_TRUE(banc.mc);
        CTraceMonteCarlo trace;
        trace.actif[CTraceMonteCarlo::LISTE] = true;
        trace.actif[CTraceMonteCarlo::DEBUG] = c.debug;
        trace.dossierResultats = (dossier / std::to_string(c.p->GetCodePDG() + c.debug)).string();
        ASSERT_TRUE(trace.OuvrirFichiers(0));
        banc.mc->trace = &trace;
        ASSERT_TRUE(Preparer(*banc.mc));  // the sets take the trace with their tables
        InitialiserGenerateurThread(51);
        const int n = 3;
        banc.Tirer(c.E, n);
        trace.Fermer();
        const std::string liste =
            trace.Dossier() + "/" + CTraceMonteCarlo::NomFichier(CTraceMonteCarlo::LISTE, 0);
        const auto titres = Lignes(liste, "PerteContinueDEnergie");
        const auto longueurs = Lignes(liste, "l = ");
        const auto depots = Lignes(liste, "nouvelleEnergieDeposee = ");
        ASSERT_GT(depots.size(), 5u);
        EXPECT_GE(titres.size(), depots.size());
        double somme = 0;
        for (const std::string& d : depots) {
            const std::string prefixe = "nouvelleEnergieDeposee = ";
            ASSERT_EQ(d.rfind(prefixe, 0), 0u) << d;
            ASSERT_TRUE(d.size() > prefixe.size() + 4 && d.compare(d.size() - 4, 4, " MeV") == 0)
                << d;
            ASSERT_TRUE(FormatE(d.substr(prefixe.size(), d.size() - prefixe.size() - 4))) << d;
            const double v = Valeur(d);
            EXPECT_GE(v, 0);
            EXPECT_LE(v, c.E);
            somme += v;
        }
        // Every primary leaves most of its energy in the slab through these steps (the last
        // step of a range and the delta rays are listed apart).
        EXPECT_LE(somme, n * c.E * (1 + 1e-6));
        EXPECT_GT(somme, 0.3 * n * c.E);
        for (const std::string& l : longueurs) {
            if (l.rfind("l = ", 0) == 0 && l.find(" - ") == std::string::npos) {
                EXPECT_GE(Valeur(l), 0) << l;
            }
        }
        const bool proton = c.p->GetCodePDG() == 2212;
        EXPECT_EQ(Lignes(liste, "dEdx = ").empty(), !proton);
        EXPECT_EQ(Lignes(liste, "deltaEMoyen = ").empty(), !proton);
        const auto pas = Lignes(liste, "Longueur du pas direct (e-) : ");
        EXPECT_EQ(pas.empty(), !(proton && c.debug));
        if (!pas.empty()) {
            const auto detail = Lignes(liste, " - geom = ");
            ASSERT_EQ(detail.size(), pas.size());
            EXPECT_EQ(detail[0].rfind("l = ", 0), 0u) << detail[0];
            EXPECT_TRUE(DansLOrdre(
                detail[0], {" - geom = ", " - ioni = ", " - msc = ", " (geom = ", " et lim = "}))
                << detail[0];
            EXPECT_EQ(detail[0].back(), ')') << detail[0];
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dossier, ec);
}

// Adjoint electrons started on an aluminium slab that touches a lead one: their scattered steps
// meet both faces and the interface, and no history ends stuck on a boundary or on the step
// limit.
TEST(MoteurFrontieres, AdjointElectronsThroughASlabPairDoNotStick) {
    BancAdjoint banc;
    CComposant* cible = banc.modele.Dalle(0, 1.0, ALUMINIUM, "al", 100);
    banc.modele.Dalle(1.0, 0.5, PLOMB, "pb", 100);
    ASSERT_TRUE(banc.modele.Finir()) << banc.modele.grille.GetErreur();
    banc.Calcul(&Particules().electron, Exponentiel(11, 0.1, 3, 10), cible, 4);
    banc.Contexte();
    ASSERT_TRUE(banc.pret);
    CMonteCarloInverseMT pilote;
    pilote.SetMoteurMaitre(banc.Moteur("dalles_ResuRMC.dat"));
    CReglagesRunMCA r;
    r.nombreThreads = 1;
    r.nombreLots = 2;
    r.primairesParLot = 80;
    pilote.SetReglages(r);
    ASSERT_TRUE(pilote.Executer()) << pilote.GetErreur();
    const CMonteCarloInverse& mc = *pilote.GetMoteurMaitre();
    int64_t total = 0;
    for (int64_t k : mc.codesFin) total += k;
    EXPECT_GT(total, 0);
    EXPECT_EQ(mc.codesFin[504 - 502], 0);
    EXPECT_EQ(mc.codesFin[506 - 502], 0);
}

}  // namespace

namespace {

// A straight ray through a stack of touching aluminium plates of r0/20 meets, from the first
// face on, the far face of every plate in turn: each search leaves the plate at a multiple of the
// thickness, its distance the thickness itself, forwards and backwards, for every plate count (the
// faces of the middle plates lie on a cell boundary of the grid for even counts).
TEST(MoteurFrontieres, AStraightRayCrossesEveryPlateOfAStackOverItsThickness) {
    const double e = 0.569 / 2.699 * 10.0 / 20;  // mm
    for (int n = 20; n <= 30; ++n) {
        Modele m;
        std::vector<CComposant*> plaques;
        for (int i = 0; i < n; ++i)
            plaques.push_back(m.Dalle(i * e, e, ALUMINIUM, "p" + std::to_string(i), 20));
        ASSERT_TRUE(m.Finir()) << m.grille.GetErreur();
        for (const double sens : {1.0, -1.0})
            for (const CDPoint& xy : {CDPoint(0, 0, 0), CDPoint(3.7, -1.3, 0)}) {
                SCOPED_TRACE(testing::Message() << n << " plates, ray at x " << xy.x << " y "
                                                << xy.y << " along z " << sens);
                const double z0 = sens > 0 ? -1.0 : n * e + 1.0;
                CIntersection h;
                ASSERT_TRUE(m.grille.ChercherIntersection(CDPoint(xy.x, xy.y, z0),
                                                          CDPoint(xy.x, xy.y, sens * 1e30), h));
                EXPECT_EQ(h.composant, plaques[sens > 0 ? 0 : size_t(n - 1)]);
                EXPECT_EQ(h.cote, CIntersection::Entree);
                EXPECT_NEAR(h.point.z, sens > 0 ? 0.0 : n * e, 1e-6);
                for (int k = 0; k < n; ++k) {
                    const int i = sens > 0 ? k : n - 1 - k;
                    const CDPoint p = h.point;
                    ASSERT_TRUE(m.grille.ChercherIntersection(p, CDPoint(p.x, p.y, sens * 1e30), h))
                        << "plate " << i;
                    EXPECT_EQ(h.composant, plaques[size_t(i)])
                        << "plate " << i << ", met " << h.composant->nom;
                    EXPECT_EQ(h.cote, CIntersection::Sortie) << "plate " << i;
                    EXPECT_NEAR(h.distance, e, 1e-6) << "plate " << i;
                    EXPECT_NEAR(h.point.z, (sens > 0 ? i + 1 : i) * e, 1e-6) << "plate " << i;
                }
                const CDPoint p = h.point;
                EXPECT_FALSE(m.grille.ChercherIntersection(p, CDPoint(p.x, p.y, sens * 1e30), h));
            }
    }
}

}  // namespace
