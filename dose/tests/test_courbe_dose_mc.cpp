// The Monte Carlo dose-depth curve: 1 MeV electrons through aluminium shells, whose dose in
// the silicon sphere falls by orders of magnitude once the shell is thicker than the electrons'
// range (about 2 mm); the files named by thickness and the two-column summary; the refusals
// before any transport (a proton slot first, a folder that cannot be written), a thickness
// that cannot be built named and left out, and a stop that writes no summary. The user's model
// is never touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/COrvaneDoc.h"
#include "app/tests/EnvironnementTest.h"
#include "foundation/tests/BitsDouble.h"
#include "dose/CCalculCourbeDeDose.h"
#include "dose/CCourbeDose.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// What the computation told: status texts, messages, thicknesses started, the progress of each
// (thickness, per cent); a stop asked when thickness `arretA` starts.
struct Suivi : VSuiviCourbeDose {
    void Statut(const std::string& t) override { statuts.push_back(t); }
    void Epaisseur(int i, int, double) override {
        debuts.push_back(i);
        if (i == arretA) arret = true;
    }
    void Avancement(int i, int, int pourcent) override { avancements.emplace_back(i, pourcent); }
    void Message(const std::string& t, int) override { messages.push_back(t); }
    std::vector<std::string> statuts, messages;
    std::vector<int> debuts;
    std::vector<std::pair<int, int>> avancements;
    int arretA = -1;
    std::atomic<bool> arret{false};
};

class CourbeDoseMC : public EnvironnementShell {
protected:
    void SetUp() override {
        EnvironnementShell::SetUp();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        // The user's model: a lead box whose material 1 is not aluminium.
        auto element = std::make_unique<CComposant>(CComposant::Element, 0, "Mine");
        auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, "Boite");
        boite->dim1 = 7;
        document->m_pRacine->InsererEnfant(0, element)->InsererEnfant(0, boite);
        document->m_pMateriaux->materiaux[1].densite = 11.35;
        avant = Arbre(*document->m_pRacine);
        // Flat between 0.99 and 1.01 MeV: a line at 1 MeV.
        const std::string ligne = courant + "ligne.dat";
        ASSERT_TRUE(EcrireFichierAtomique(ligne, "# E (MeV) flux\n0.99 1.0\n1.0 1.0\n1.01 1.0\n"));
        // The Compton profiles are read from the installation.
        std::string hartree;
        ASSERT_TRUE(
            LireFichier(std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/hartreeFunction.dat", hartree));
        ASSERT_TRUE(CreerDossiers(installation + "Bdd_nuc"));
        ASSERT_TRUE(EcrireFichierAtomique(installation + "Bdd_nuc/hartreeFunction.dat", hartree));
        calcul.document = document.get();
        calcul.dossierDonnees = std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/";
        calcul.DefinirSpectreElectrons(ligne, 1.0);
        calcul.nombrePrimaires = 2;
        calcul.nombreLots = 2;
    }
    void TearDown() override {
        // Whatever ran, the user's model and materials are as they were.
        EXPECT_EQ(Arbre(*document->m_pRacine), avant);
        EXPECT_EQ(document->m_pMateriaux->materiaux[1].densite, 11.35);
        EXPECT_FALSE(document->IsModified());
        document.reset();
        EnvironnementShell::TearDown();
    }

    static std::string Arbre(const CComposant& c) {
        std::string t = Format("(%d %s %g %d", c.type, c.nom.c_str(), c.dim1, c.materiau);
        for (const auto& e : c.enfants) t += Arbre(*e);
        return t + ")";
    }
    void Epaisseurs(std::initializer_list<double> liste) {
        calcul.epaisseurs.Vider();
        for (double t : liste) calcul.epaisseurs.Ajouter(t);
    }
    std::vector<std::string> LignesResume() {
        std::string texte;
        EXPECT_TRUE(LireFichier(courant + "DoseCurve/doses_calculees.dat", texte));
        std::vector<std::string> lignes;
        std::string l;
        for (char c : texte) {
            if (c == '\n') {
                lignes.push_back(l);
                l.clear();
            } else {
                l += c;
            }
        }
        return lignes;
    }

    std::unique_ptr<COrvaneDoc> document;
    std::string avant;
    CCalculCourbeDeDose calcul;
    Suivi suivi;
};

// The summary line of thickness i as the run wrote it: its dose, error, histories and seconds, or
// a comment saying it was not estimated.
std::string LigneAttendue(const CCalculCourbeDeDose& c, int numero, size_t i, double t) {
    if (c.Estimees()[i])
        return Format("%3d  %15.6e    %15.6e    %7.2f  %12lld  %10.1f\r", numero, t, c.Doses()[i],
                      c.Erreurs()[i], static_cast<long long>(c.Histoires()[i]), c.Secondes()[i]);
    return Format(
        "#%2d  %15.6e    not estimated: dose %.3e rad, error %.1f %%, %lld histories, %.1f s\r",
        numero, t, c.Doses()[i], c.Erreurs()[i], static_cast<long long>(c.Histoires()[i]),
        c.Secondes()[i]);
}

TEST_F(CourbeDoseMC, DoseBehindAShieldBeyondTheElectronRangeIsBelowOnePerCent) {
    Epaisseurs({0.01, 5});
    calcul.nombrePrimaires = 3000;
    calcul.nombreLots = 3;
    ASSERT_TRUE(calcul.Calculer(suivi, suivi.arret))
        << (suivi.messages.empty() ? "" : suivi.messages[0]);
    const std::vector<double>& d = calcul.Doses();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_GT(d[0], 0);
    EXPECT_GE(d[1], 0);
    EXPECT_LT(d[1], 0.01 * d[0]);
    ASSERT_TRUE(calcul.Estimees()[0]);
    EXPECT_EQ(calcul.Estimees()[1], d[1] > 0 && calcul.Erreurs()[1] <= 50.0);
    // The curve holds the estimated points; the other one is flagged, never a dose of 0.
    ASSERT_EQ(calcul.Courbe().GetNombrePoints(), calcul.Estimees()[1] ? 2 : 1);
    EXPECT_EQ(calcul.Courbe().GetDoses()[0], d[0]);
    EXPECT_EQ(calcul.Courbe().GetNonEstimees(),
              calcul.Estimees()[1] ? std::vector<double>{} : std::vector<double>{5.0});
    EXPECT_EQ(suivi.statuts.back(), Texte(34113));
    // The end of the run shows every point with its error, histories and time.
    ASSERT_EQ(suivi.messages.size(), 1u);
    EXPECT_EQ(suivi.messages[0], calcul.TexteBilan());
    EXPECT_EQ(suivi.messages[0].rfind(Texte(92510), 0), 0u);
    EXPECT_NE(
        suivi.messages[0].find(Format("0.01 mm : %.4e rad, error %.1f %% (3000 histories per group",
                                      d[0], calcul.Erreurs()[0])),
        std::string::npos)
        << suivi.messages[0];
    EXPECT_NE(suivi.messages[0].find("\n  5 mm : "), std::string::npos);
    // The summary's dose is the one of the results file of that thickness.
    const std::vector<std::string> lignes = LignesResume();
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(lignes[1], LigneAttendue(calcul, 1, 0, 0.01));
    EXPECT_EQ(lignes[2], LigneAttendue(calcul, 2, 1, 5.0));
    std::string resultats;
    ASSERT_TRUE(LireFichier(courant + "DoseCurve/dose_ep_0.010.dat", resultats));
    EXPECT_NE(resultats.find(Format("%12.5e rad", d[0])), std::string::npos);
}

// The histories a results file says it ran.
int64_t HistoiresDuFichier(const std::string& chemin) {
    std::string resultats;
    EXPECT_TRUE(LireFichier(chemin, resultats));
    const size_t p = resultats.find(Texte(34140));
    if (p == std::string::npos) return -1;
    const size_t deuxPoints = resultats.find(':', p);
    return deuxPoints == std::string::npos ? -1 : std::stoll(resultats.substr(deuxPoints + 1));
}

TEST_F(CourbeDoseMC, AThicknessRunsPastItsFewestPrimariesUntilTheTargetError) {
    Epaisseurs({0.01});
    calcul.nombrePrimaires = 20;
    calcul.nombreLots = 2;
    calcul.erreurCible = 30;
    calcul.nombreThreads = 1;  // every batch's progress is told
    ASSERT_TRUE(calcul.Calculer(suivi, suivi.arret))
        << (suivi.messages.empty() ? "" : suivi.messages[0]);
    ASSERT_EQ(suivi.messages.size(), 1u);
    ASSERT_EQ(calcul.Doses().size(), 1u);
    EXPECT_GT(calcul.Doses()[0], 0);
    EXPECT_LE(calcul.Erreurs()[0], 30.0);
    EXPECT_FALSE(calcul.LimiteTemps()[0]);
    // Twenty primaries of each group cannot give 30 %: the file counts more, whole batches.
    const int64_t h = HistoiresDuFichier(courant + "DoseCurve/dose_ep_0.010.dat");
    EXPECT_GT(h, 20);
    EXPECT_EQ(h % 10, 0);
    EXPECT_EQ(h, calcul.Histoires()[0]);
    std::string resultats;
    ASSERT_TRUE(LireFichier(courant + "DoseCurve/dose_ep_0.010.dat", resultats));
    EXPECT_NE(resultats.find(Format("(%5.1f %%)", calcul.Erreurs()[0])), std::string::npos);
    // The progress of the thickness goes forward only through its stages (each runs the batches
    // of the one before again), moves before the end and ends at 100.
    ASSERT_FALSE(suivi.avancements.empty());
    std::vector<int> pourcents;
    for (const auto& [i, p] : suivi.avancements) {
        EXPECT_EQ(i, 0);
        pourcents.push_back(p);
    }
    EXPECT_TRUE(std::is_sorted(pourcents.begin(), pourcents.end()))
        << ::testing::PrintToString(pourcents);
    EXPECT_GT(pourcents.front(), 0);
    EXPECT_LT(pourcents.front(), 100);
    EXPECT_EQ(pourcents.back(), 100);
}

// The stop depends on the histories only: one thread or several give the same curve, bit for
// bit, each point past its fewest primaries to its target.
TEST_F(CourbeDoseMC, StagesGiveTheSameCurveAtAnyThreadCount) {
    std::vector<double> doses[2], erreurs[2];
    std::vector<int64_t> histoires[2];
    for (int k = 0; k < 2; ++k) {
        CCalculCourbeDeDose c;
        c.document = document.get();
        c.dossierDonnees = calcul.dossierDonnees;
        c.spectres = calcul.spectres;
        c.dossierResultats = DossierTestFrais(Format("fils%d", k)) + "DoseCurve";
        c.epaisseurs.Vider();
        c.epaisseurs.Ajouter(0.1);
        c.epaisseurs.Ajouter(1.0);
        c.nombrePrimaires = 20;
        c.nombreLots = 4;
        c.erreurCible = 20;
        c.nombreThreads = k == 1 ? 3 : 1;
        Suivi s;
        ASSERT_TRUE(c.Calculer(s, s.arret)) << (s.messages.empty() ? "" : s.messages[0]);
        doses[k] = c.Doses();
        erreurs[k] = c.Erreurs();
        histoires[k] = c.Histoires();
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_LE(c.Erreurs()[i], 20.0) << i;
            EXPECT_TRUE(c.Estimees()[i]) << i;
            EXPECT_GT(c.Histoires()[i], 20) << i;
        }
    }
    ASSERT_EQ(doses[0].size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Bits(doses[0][i]), Bits(doses[1][i])) << i;
        EXPECT_EQ(Bits(erreurs[0][i]), Bits(erreurs[1][i])) << i;
        EXPECT_EQ(histoires[0][i], histoires[1][i]) << i;
    }
}

TEST_F(CourbeDoseMC, AThicknessWithoutDoseIsNotEstimatedNeverZeroAndSaysWhy) {
    // 10 keV electrons stop in a micrometre of aluminium, and their photons in 100 mm of it.
    const std::string ligne = courant + "basse.dat";
    ASSERT_TRUE(EcrireFichierAtomique(ligne, "# E (MeV) flux\n0.0099 1.0\n0.01 1.0\n0.0101 1.0\n"));
    calcul.spectres.nomFichier[CSpectresEnergies::ELECTRONS_1] = ligne;
    Epaisseurs({100});
    calcul.erreurCible = 5;
    struct Cas {
        const char* nom;
        double duree;
        int64_t plafond;
        const char* raison;
    } cas[] = {
        {"the cap of histories", 0, 64, "the cap of histories"},
        // A limit every stage outlasts, so that it ends the first one whatever the machine's speed.
        {"a time limit the user set", 1e-6, 0, "time limit of 1e-06 s"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        calcul.dureeMaxEpaisseur = k.duree;
        calcul.nombreMaxPrimaires = k.plafond;
        suivi.messages.clear();
        ASSERT_TRUE(calcul.Calculer(suivi, suivi.arret));
        ASSERT_EQ(calcul.Doses().size(), 1u);
        EXPECT_EQ(calcul.Doses()[0], 0.0);
        EXPECT_FALSE(calcul.Estimees()[0]);
        EXPECT_EQ(calcul.LimiteTemps()[0], k.duree > 0);
        if (k.plafond > 0)
            EXPECT_EQ(calcul.Histoires()[0], 64);  // 2 batches of 1, then 32, 64: the cap
        EXPECT_EQ(calcul.Courbe().GetNombrePoints(), 0);
        EXPECT_EQ(calcul.Courbe().GetNonEstimees(), std::vector<double>{100.0});
        ASSERT_EQ(suivi.messages.size(), 1u);
        EXPECT_NE(
            suivi.messages[0].find("100 mm : not estimated (dose 0.0000e+00 rad, error 100.0 %"),
            std::string::npos)
            << suivi.messages[0];
        EXPECT_NE(suivi.messages[0].find(k.raison), std::string::npos) << suivi.messages[0];
        const std::vector<std::string> lignes = LignesResume();
        ASSERT_EQ(lignes.size(), 2u);
        EXPECT_EQ(lignes[1], LigneAttendue(calcul, 1, 0, 100.0));
        EXPECT_EQ(lignes[1].rfind("# 1     1.000000e+02    not estimated", 0), 0u);
    }
}

// Every thickness has its results file, its line of the summary and of the end-of-run text; a
// point not estimated is flagged in the curve, not a point of it.
TEST_F(CourbeDoseMC, EveryThicknessHasItsFileAndALineOfTheSummary) {
    calcul.nombrePrimaires = 1;
    calcul.nombreLots = 1;
    ASSERT_TRUE(calcul.Calculer(suivi, suivi.arret))
        << (suivi.messages.empty() ? "" : suivi.messages[0]);
    const char* noms[] = {"0.010", "0.050", "0.100",  "0.500",
                          "1.000", "5.000", "10.000", "100.000"};
    const double t[] = {0.01, 0.05, 0.1, 0.5, 1, 5, 10, 100};
    const std::vector<std::string> lignes = LignesResume();
    ASSERT_EQ(lignes.size(), 9u);
    EXPECT_EQ(lignes[0], Format("  #  %15s    %15s    %7s  %12s  %10s\r", "mm", "rad_Si", "err_%",
                                "histories", "s"));
    int estimees = 0;
    for (int i = 0; i < 8; ++i) {
        const std::string nom = std::string("dose_ep_") + noms[i] + ".dat";
        EXPECT_TRUE(FichierExiste(courant + "DoseCurve/" + nom)) << nom;
        EXPECT_EQ(suivi.statuts[static_cast<size_t>(i)], nom);
        EXPECT_EQ(lignes[static_cast<size_t>(i) + 1],
                  LigneAttendue(calcul, i + 1, static_cast<size_t>(i), t[i]));
        estimees += calcul.Estimees()[static_cast<size_t>(i)] ? 1 : 0;
        // Every thickness is in the end-of-run text.
        EXPECT_NE(suivi.messages.back().find(Format("\n  %g mm : ", t[i])), std::string::npos)
            << t[i];
    }
    EXPECT_EQ(calcul.Courbe().GetNombrePoints() +
                  static_cast<int>(calcul.Courbe().GetNonEstimees().size()),
              8);
    EXPECT_EQ(calcul.Courbe().GetNombrePoints(), estimees);
}

// Refusals before any transport: nothing is written.
TEST_F(CourbeDoseMC, RefusedRunsWriteNothing) {
    struct Cas {
        const char* nom;
        std::function<void(CCalculCourbeDeDose&, const std::string&)> preparer;
        unsigned premier;  // first message; 0: none
        bool echec;        // 34112 follows
    } cas[] = {
        {"a proton slot before any electron slot",
         [](CCalculCourbeDeDose& c, const std::string&) {
             c.spectres.actif[CSpectresEnergies::ELECTRONS_1] = false;
             c.spectres.actif[CSpectresEnergies::PROTONS_1] = true;
             c.spectres.actif[CSpectresEnergies::ELECTRONS_2] = true;
         },
         34108, true},
        {"no slot at all",
         [](CCalculCourbeDeDose& c, const std::string&) { c.spectres.actif.fill(false); }, 34108,
         true},
        {"the folder is a file",
         [](CCalculCourbeDeDose& c, const std::string& dossier) {
             ASSERT_TRUE(EcrireFichierAtomique(dossier + "fichier", "x"));
             c.dossierResultats = dossier + "fichier";
         },
         92501, false},
        {"no document", [](CCalculCourbeDeDose& c, const std::string&) { c.document = nullptr; }, 0,
         false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        CCalculCourbeDeDose c;
        c.document = document.get();
        c.dossierDonnees = calcul.dossierDonnees;
        c.spectres = calcul.spectres;
        const std::string dossier = DossierTestFrais("courbe");
        c.dossierResultats = dossier + "DoseCurve";
        k.preparer(c, dossier);
        Suivi s;
        EXPECT_FALSE(c.Calculer(s, s.arret));
        EXPECT_TRUE(s.debuts.empty());
        if (k.premier == 0) {
            EXPECT_TRUE(s.messages.empty());
        } else {
            ASSERT_FALSE(s.messages.empty());
            EXPECT_EQ(s.messages[0].substr(0, Texte(k.premier).size()), Texte(k.premier));
            ASSERT_EQ(s.messages.size(), k.echec ? 2u : 1u);
            EXPECT_EQ(s.messages.back(), k.echec ? Texte(34112) : s.messages[0]);
        }
        EXPECT_FALSE(FichierExiste(dossier + "DoseCurve/doses_calculees.dat"));
        EXPECT_FALSE(FichierExiste(dossier + "DoseCurve/dose_ep_0.010.dat"));
    }
}

TEST_F(CourbeDoseMC, ThicknessThatCannotBeBuiltIsNamedAndLeftOutOfTheCurve) {
    Epaisseurs({0.5, -1, 1});
    EXPECT_FALSE(calcul.Calculer(suivi, suivi.arret));
    ASSERT_EQ(suivi.messages.size(), 2u);
    EXPECT_NE(suivi.messages[0].find(Texte(92500)), std::string::npos);
    EXPECT_NE(suivi.messages[0].find("-1.000 mm"), std::string::npos);
    EXPECT_EQ(suivi.messages[1], calcul.TexteBilan());
    EXPECT_EQ(suivi.messages[1].find("-1 mm"), std::string::npos);
    EXPECT_EQ(calcul.Doses()[1], -1.0);
    // Two points, numbered 1 and 2, without the thickness that failed.
    const std::vector<std::string> lignes = LignesResume();
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(lignes[2], LigneAttendue(calcul, 2, 2, 1.0));
    EXPECT_EQ(calcul.Courbe().GetNombrePoints() +
                  static_cast<int>(calcul.Courbe().GetNonEstimees().size()),
              2);
}

TEST_F(CourbeDoseMC, StopEndsTheRunAndKeepsThePreviousSummary) {
    ASSERT_TRUE(CreerDossiers(courant + "DoseCurve"));
    ASSERT_TRUE(EcrireFichierAtomique(courant + "DoseCurve/doses_calculees.dat", "previous\n"));
    Epaisseurs({0.5, 1, 5});
    suivi.arretA = 1;
    EXPECT_FALSE(calcul.Calculer(suivi, suivi.arret));
    EXPECT_TRUE(calcul.Arrete());
    EXPECT_EQ(suivi.debuts, (std::vector<int>{0, 1}));
    ASSERT_FALSE(suivi.messages.empty());
    EXPECT_EQ(suivi.messages.back(), Texte(92502));
    EXPECT_TRUE(FichierExiste(courant + "DoseCurve/dose_ep_0.500.dat"));
    EXPECT_FALSE(FichierExiste(courant + "DoseCurve/dose_ep_1.000.dat"));
    std::string texte;
    ASSERT_TRUE(LireFichier(courant + "DoseCurve/doses_calculees.dat", texte));
    EXPECT_EQ(texte, "previous\n");
}

TEST(CourbeDoseMCSpectres, DefaultSlotsNameTheExampleSpectraOfTheInstallation) {
    CSpectresEnergies s;
    std::string duree;
    CCalculCourbeDeDose::InitialiserSpectres(s, duree, std::string(VOSTREL_BIN_DIR) + "/");
    EXPECT_EQ(duree, "10.");
    for (int k = 0; k < CSpectresEnergies::NOMBRE_EMPLACEMENTS; ++k) {
        EXPECT_EQ(s.actif[static_cast<size_t>(k)], k < 3) << k;
        if (k >= 3) continue;
        EXPECT_EQ(s.codes[static_cast<size_t>(k)].format, 300);
        EXPECT_EQ(s.codes[static_cast<size_t>(k)].uniteEnergie, 2);
        EXPECT_EQ(s.codes[static_cast<size_t>(k)].uniteFlux, 8);
    }
    // The examples are readable spectra of their particles, falling with energy.
    FileReponsesTest::Vider();
    ASSERT_TRUE(s.LireTout());
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    const int particules[] = {11, 2212, 2212};
    for (int k = 0; k < 3; ++k) {
        const CSpectreEnergie& e = s.spectre[static_cast<size_t>(k)];
        EXPECT_EQ(e.GetParticule(), particules[k]);
        ASSERT_GT(e.GetNombrePoints(), 10) << k;
        const CDataSet& b = e.GetTableBrute();
        for (int i = 1; i < b.Dimension(); ++i)
            EXPECT_LT(b.GetY(i), b.GetY(i - 1)) << k << " " << i;
    }
}

}  // namespace
