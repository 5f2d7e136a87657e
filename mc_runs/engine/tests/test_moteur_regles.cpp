// Engine rules that need no physics: the end-of-history tests, production thresholds and the
// refusal of bad settings, level resets and carries, doses by level, the weight window, the
// secondaries of zero energy, and the run-event channel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <thread>

#include "foundation/CListeTrajectoires.h"
#include "mc_runs/engine/CEnregistreurTrajectoires.h"
#include "mc_runs/engine/CTraceMonteCarlo.h"
#include "mc_runs/engine/tests/OutilsMoteur.h"

using namespace moteur;

namespace {

// An engine with a world sphere of radius 100 mm at the origin and nothing else.
std::unique_ptr<CMonteCarlo> MoteurNu() {
    // Both world members are reached through pointers, so a default-built engine already has
    // storage for them and only the values are written here. No grid, material list or calculation
    // is set up, which is enough for calls that look at one particle and one step.
    auto mc = std::make_unique<CMonteCarlo>();
    *mc->rayonMonde = 100;
    *mc->centreMonde = CDPoint(0, 0, 0);
    return mc;
}

// The particle type points into the shared table, so nothing has to be freed. Fields not set here
// keep their constructed values, among them a weight of 1.
CMobile Mobile(double E, const CDPoint& p = CDPoint(0, 0, 0), const Vecteur& d = Vecteur(0, 0, 1)) {
    CMobile m;
    m.particule = &Particules().photon;
    m.energieCinetique = E;
    m.position = p;
    m.direction = d;
    m.processus = 300;
    return m;
}

// Each row is one finished step from p1 to p2, handed to TesterFinHistoire with the particle
// standing at p2. The answer says whether the history ends and the code says why.
TEST(MoteurFinHistoire, CodesOfTheEndTests) {
    struct Cas {
        const char* nom;
        double E;
        CDPoint p1, p2;
        bool arrete, tue;
        int64_t pas;
        // Count of tiny steps in a row before the call. It goes in by reference and the engine
        // updates it, so the row gives the value on entry, not the one that is tested.
        int petitsPasAvant;
        int code;
        bool fin;
    };
    // O to A is a 10 mm step inside the 100 mm world, A to A has zero length and so counts as
    // tiny, and loin at 150 mm lies outside the world sphere.
    const CDPoint O(0, 0, 0), A(0, 0, 10), loin(0, 0, 150);
    // The two limits are compared differently. A tiny-step count of 19 becomes 20 and goes on,
    // while 20 becomes 21 and ends, so that limit must be passed; the step limit already ends the
    // history when 10000 is reached. Code 504 serves both a stuck particle and one killed by
    // roulette.
    const Cas cas[] = {
        {"continues", 1.0, O, A, false, false, 5, 0, 0, false},
        {"below 1 keV", 0.0009, O, A, false, false, 5, 0, 500, true},
        {"stopped flag", 1.0, O, A, true, false, 5, 0, 500, true},
        {"leaves the world", 1.0, A, loin, false, false, 5, 0, 503, true},
        {"20th tiny step still goes on", 1.0, A, A, false, false, 5, 19, 0, false},
        {"21st tiny step is stuck", 1.0, A, A, false, false, 5, 20, 504, true},
        {"step limit", 1.0, O, A, false, false, 10000, 0, 506, true},
        {"killed by roulette", 1.0, O, A, false, true, 5, 0, 504, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto mc = MoteurNu();
        CMobile m = Mobile(c.E, c.p2);
        CCouple s;
        s.p1 = c.p1;
        s.p2 = c.p2;
        // The roulette kill travels in the step pair, not in the particle. ChercherFrontiere sets
        // the same flag when it brings a weight to 0.
        s.fin = c.tue;
        int code = 0, petits = c.petitsPasAvant;
        EXPECT_EQ(mc->TesterFinHistoire(m, s, c.arrete, c.pas, code, petits), c.fin);
        EXPECT_EQ(code, c.code);
        if (c.code == 503) {
            // The last segment has zero length: the particle is moved back to its start.
            EXPECT_EQ(s.p2.z, s.p1.z);
            EXPECT_EQ(m.position.z, c.p1.z);
        }
    }
}

// The step is an ordinary one that would go on, so only the stop request can end it. The code
// stays 0, hence a caller must rely on the returned value and not on a nonzero code to know that
// the history is over.
TEST(MoteurFinHistoire, StopRequestEndsWithoutCode) {
    auto mc = MoteurNu();
    mc->arret = true;
    CMobile m = Mobile(1.0);
    CCouple s;
    s.p2 = CDPoint(0, 0, 10);
    int code = 0, petits = 0;
    EXPECT_TRUE(mc->TesterFinHistoire(m, s, false, 1, code, petits));
    EXPECT_EQ(code, 0);
}

TEST(MoteurFinHistoire, ChangedLimitsAreHonoured) {
    auto mc = MoteurNu();
    mc->transport.nombreMaxPas = 3;
    mc->transport.nombreMaxPetitsPas = 2;
    CMobile m = Mobile(1.0);
    CCouple s;
    s.p1 = s.p2 = CDPoint(0, 0, 5);
    // The count enters at the limit of 2, and the zero-length step takes it to 3, past the limit,
    // which gives 504.
    int code = 0, petits = 2;
    EXPECT_TRUE(mc->TesterFinHistoire(m, s, false, 1, code, petits));
    EXPECT_EQ(code, 504);
    // The step is now 1 mm long, so it is no longer tiny although petits carries on from the first
    // call. Step 3 of at most 3 then gives 506. The code is cleared so that the value read can
    // only come from this second call.
    s.p2 = CDPoint(0, 0, 6);
    code = 0;
    EXPECT_TRUE(mc->TesterFinHistoire(m, s, false, 3, code, petits));
    EXPECT_EQ(code, 506);
}

// Counts the observer calls of a run.
class Compteur : public CMCEvenements {
public:
    // The three counters tell how often the engine reported a primary, a secondary and the end of
    // a calculation.
    int primaires = 0, secondaires = 0, fins = 0;
    std::vector<int64_t> indices;
    void AvancementMonoEnergie(CCalculPrevu&, int64_t i) override {
        ++primaires, indices.push_back(i);
    }
    // Primaries drawn from a spectrum go to the same counter as those of a single energy, so
    // primaires holds for both kinds of calculation.
    void AvancementSpectre(CCalculPrevu&, int, int64_t) override { ++primaires; }
    void AvancementSecondaires(CCalculPrevu&, int, const CMobile&) override { ++secondaires; }
    void FinCalculMonoEnergie(CCalculPrevu&) override { ++fins; }
};

// The count is read as given only when it is positive: 0 and -3 both run 10 primaries, 4 runs 4.
// With nothing in the way, each photon flies from the centre to the world sphere, so its history
// ends with 503 and its whole 1 MeV is booked as leaving.
TEST(MoteurHistoires, TenPrimariesForACountNotPositiveAndEachLeavesTheEmptyWorld) {
    for (int64_t n : {0, -3, 4}) {
        Modele modele;
        auto mc = Moteur(modele, &Particules().photon);
        ASSERT_TRUE(mc);
        // With no grid linked the photon meets no component, and the world sphere set on the next
        // line is the only boundary left.
        mc->liens.grille = nullptr;
        *mc->rayonMonde = 100;
        Faisceau(*mc, CDPoint(0, 0, 0), Vecteur(0, 0, 1), 1.0);
        mc->calculs[0].nombrePrimaires = n;
        // The raw pointer is kept so that the counts can be read after the run, while the engine
        // is still alive.
        auto* compteur = new Compteur;
        mc->SetObservateur(compteur);
        ASSERT_TRUE(mc->SimulerCalculMonoEnergie(mc->calculs[0], false, false));
        const int attendu = n > 0 ? static_cast<int>(n) : 10;
        EXPECT_EQ(compteur->primaires, attendu);
        EXPECT_EQ(compteur->fins, 1);
        // The engine is built anew on each pass, so the cumulated count starts from zero and
        // equals the primaries of this one calculation.
        EXPECT_EQ(mc->GetPrimairesCumulees(), attendu);
        ASSERT_EQ(mc->GetBilans().size(), static_cast<size_t>(attendu));
        for (const CBilanHistoireMC& b : mc->GetBilans()) {
            EXPECT_EQ(b.codeFin, 503);
            EXPECT_DOUBLE_EQ(b.sortie, 1.0);
            EXPECT_EQ(b.deposee, 0.0);
        }
    }
}

// The list is a member, so the pointer handed to the recorder is valid only as long as this object
// lives. Showing the tracks does nothing because the test looks at the stored list alone.
struct Document : VDocumentTrajectoires {
    CListeTrajectoires liste;
    CListeTrajectoires* ListeTrajectoires() override { return &liste; }
    void MontrerTrajectoires(int) override {}
};

// The same engine runs twice. The first run fails for want of a document and leaves no track
// behind, so the three tracks found after the second run are those of its three primaries.
TEST(MoteurHistoires, RecorderKeepsOneTrackPerPrimaryOrEndsTheCalculation) {
    Modele modele;
    auto mc = Moteur(modele, &Particules().photon);
    mc->liens.grille = nullptr;
    *mc->rayonMonde = 100;
    Faisceau(*mc, CDPoint(0, 0, 0), Vecteur(0, 0, 1), 1.0);
    mc->calculs[0].nombrePrimaires = 3;
    CEnregistreurTrajectoires enregistreur;
    // Recording must be switched on for the missing document to matter: with it off, the recorder
    // answers true and stores nothing.
    enregistreur.enregistrement = 1;
    mc->enregistreur = &enregistreur;
    // Recording without a document cannot keep the track: the calculation answers false.
    EXPECT_FALSE(mc->SimulerCalculMonoEnergie(mc->calculs[0], false, false));
    Document doc;
    enregistreur.Attacher(&doc);
    EXPECT_TRUE(mc->SimulerCalculMonoEnergie(mc->calculs[0], false, false));
    EXPECT_EQ(doc.liste.GetNombre(), 3);
    // A thread engine copied from it records nothing.
    CMonteCarlo copie;
    // The copy succeeds but leaves the recorder out. A recorder holds the tables of one current
    // track, so threads sharing it would mix their steps.
    ASSERT_TRUE(copie.CopierModele(*mc));
    EXPECT_EQ(copie.enregistreur, nullptr);
}

// The two passes differ only in the step limit. With 10000 the photon leaves the world on its
// first step and no 506 alarm is written; with 0 that same first step already reaches the limit,
// so three primaries give three alarms.
TEST(MoteurHistoires, EveryEndButLeavingTheWorldIsAnAlarmOfTheTrace) {
    // The process number in the folder name keeps test programs that run at the same time from
    // writing into each other's listings.
    const std::filesystem::path dossier = std::filesystem::temp_directory_path() /
                                          ("vostrel_trace_moteur_" + std::to_string(::getpid()));
    for (int limite : {10000, 0}) {
        Modele modele;
        auto mc = Moteur(modele, &Particules().photon);
        mc->liens.grille = nullptr;
        *mc->rayonMonde = 100;
        Faisceau(*mc, CDPoint(0, 0, 0), Vecteur(0, 0, 1), 1.0);
        mc->calculs[0].nombrePrimaires = 3;
        mc->transport.nombreMaxPas = limite;  // 0: every history ends on the step limit at once
        CTraceMonteCarlo trace;
        // Both listings are read back below, so both channels are switched on before the files are
        // opened.
        trace.actif[CTraceMonteCarlo::ALARMES] = true;
        trace.actif[CTraceMonteCarlo::DEBUG] = true;
        trace.dossierResultats = dossier.string() + "/r" + std::to_string(limite);
        ASSERT_TRUE(trace.OuvrirFichiers(0));
        mc->trace = &trace;
        ASSERT_TRUE(mc->SimulerCalculMonoEnergie(mc->calculs[0], false, false));
        // The files are closed before they are read, so that the lines written during the run are
        // on disk.
        trace.Fermer();
        std::ifstream f(trace.Dossier() + "/" +
                        CTraceMonteCarlo::NomFichier(CTraceMonteCarlo::ALARMES, 0));
        std::string ligne;
        int alarmes = 0;
        while (std::getline(f, ligne))
            if (ligne.find(CTraceMonteCarlo::TexteArret(506)) != std::string::npos) ++alarmes;
        EXPECT_EQ(alarmes, limite == 0 ? 3 : 0) << limite;
        // The debug listing names every primary and every step.
        std::ifstream debug(trace.Dossier() + "/" +
                            CTraceMonteCarlo::NomFichier(CTraceMonteCarlo::DEBUG, 0));
        int tirs = 0, pas = 0;
        while (std::getline(debug, ligne)) {
            if (ligne.find("Shoot N") != std::string::npos) ++tirs;
            if (ligne.find("Step N") != std::string::npos) ++pas;
        }
        EXPECT_EQ(tirs, 3);
        // One step per primary in both passes: with a limit of 0 the step is still made and
        // listed, and the limit is tested after it.
        EXPECT_EQ(pas, 3);
    }
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::filesystem::remove_all(dossier, ec);
}

// Skipping a secondary without energy is not a failure: SuivreSecondaires answers true for a stack
// of two such particles and the observer hears of neither.
TEST(MoteurHistoires, SecondariesOfZeroEnergyAreNeverTracked) {
    auto mc = MoteurNu();
    auto* compteur = new Compteur;
    mc->SetObservateur(compteur);
    CCalculPrevu calcul;
    CPileSecondaires pile = {Mobile(0.0), Mobile(0.0)};
    pile[0].generation = pile[1].generation = 2;
    EXPECT_TRUE(mc->SuivreSecondaires(calcul, pile));
    EXPECT_EQ(compteur->secondaires, 0);
}

TEST(MoteurReglages, BadSettingsRefuseTheRun) {
    Modele modele;
    // The cut of a row goes to the photon setting only and the others keep their defaults, so one
    // bad cut is enough to refuse the run. The monde field is the number of the world material
    // looked up in the list.
    struct Cas {
        const char* nom;
        int mode;
        double coupure;
        int monde;
        bool accepte;
    };
    // Modes 1 and 2 are accepted, and a cut must be finite and strictly positive. NaN has its own
    // row because it compares false with everything, so a plain test for a value of zero or less
    // would let it through.
    const Cas cas[] = {
        {"defaults", 2, 10, MONDE, true},
        {"energies", 1, 10, MONDE, true},
        {"mode 3", 3, 10, MONDE, false},
        {"zero cut", 2, 0, MONDE, false},
        {"negative cut", 1, -1, MONDE, false},
        {"NaN cut", 2, std::nan(""), MONDE, false},
        {"infinite cut", 2, INFINITY, MONDE, false},
        {"world absent", 2, 10, 77, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto mc = Moteur(modele, &Particules().photon);
        mc->transport.modeCoupure = c.mode;
        mc->transport.coupureGamma = c.coupure;
        mc->liens.numeroMateriauMonde = c.monde;
        // VerifierReglages answers a text that explains the refusal, and an empty text means the
        // settings are accepted. The text is printed when the expectation fails.
        EXPECT_EQ(mc->VerifierReglages().empty(), c.accepte) << mc->VerifierReglages();
    }
    // A default-built engine has no material list linked, and this too must be refused with a
    // message.
    CMonteCarlo sansListe;
    EXPECT_FALSE(sansListe.VerifierReglages().empty());
}

// Conversion fills one table per particle type with one threshold in MeV per material. In mode 1
// the cuts are energies in keV, so 10 becomes 0.01 MeV; in mode 2 they are ranges in micrometres,
// so 1000 stands for 1 mm.
TEST(MoteurReglages, ProductionThresholds) {
    Modele modele;
    auto mc = Moteur(modele, &Particules().photon);
    mc->transport.modeCoupure = 1;
    // Four different cuts, so that a threshold filed under the wrong particle type would show.
    mc->transport.coupureElectron = 10, mc->transport.coupureGamma = 20,
    mc->transport.coupureProton = 30, mc->transport.coupurePositron = 0.5;
    ASSERT_TRUE(mc->ConvertirCoupures());
    ASSERT_EQ(mc->seuilsElectron.Dimension(), 4);
    // Entry 0 belongs to the world and gets a threshold of 0, which is why the loop further down
    // starts at 1.
    EXPECT_EQ(mc->seuilsElectron.GetValeur(0), 0.0);
    EXPECT_DOUBLE_EQ(mc->seuilsElectron.GetValeur(1), 0.01);
    EXPECT_DOUBLE_EQ(mc->seuilsGamma.GetValeur(2), 0.02);
    EXPECT_DOUBLE_EQ(mc->seuilsProton.GetValeur(3), 0.03);
    EXPECT_DOUBLE_EQ(mc->seuilsPositron.GetValeur(1), 0.0005);  // no 1 keV floor for energies

    mc->transport.modeCoupure = 2;
    // A range this short would convert to an energy far below 1 keV, so the result is held at the
    // floor of 0.001 MeV. The proton cut of 10 micrometres ends on the same floor.
    mc->transport.coupureElectron = mc->transport.coupureGamma = mc->transport.coupurePositron =
        1e-6;
    mc->transport.coupureProton = 10;
    ASSERT_TRUE(mc->ConvertirCoupures());
    for (int i = 1; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(mc->seuilsElectron.GetValeur(i), 0.001) << i;
        EXPECT_DOUBLE_EQ(mc->seuilsProton.GetValeur(i), 0.001) << i;
    }
    // A 1 mm range in aluminium is far above the floor; lead stops electrons sooner.
    mc->transport.coupureElectron = 1000;
    ASSERT_TRUE(mc->ConvertirCoupures());
    // The material constants double as indices into the threshold tables, so they must follow the
    // order of the material list.
    EXPECT_GT(mc->seuilsElectron.GetValeur(ALUMINIUM), 0.3);
    EXPECT_GT(mc->seuilsElectron.GetValeur(PLOMB), mc->seuilsElectron.GetValeur(ALUMINIUM));

    // With the world as the only material, conversion still succeeds and gives tables with a
    // single entry.
    CListeMateriaux seul;
    seul.tableElements = &TableRemplie();
    seul.Ajouter(Materiau("monde", 0.0, {{7, 1.0}}, 103));
    mc->liens.listeMateriaux = &seul;
    EXPECT_TRUE(mc->ConvertirCoupures());
    EXPECT_EQ(mc->seuilsGamma.Dimension(), 1);
}

// A thread engine must get equal settings but its own objects. Values are therefore compared with
// EQ, while the tree, the material list and the world radius are also checked to sit at other
// addresses than the master's.
TEST(MoteurReglages, ThreadCopyKeepsEverySettingAndLimit) {
    Modele modele;
    CComposant* dalle = modele.Dalle(0, 10, ALUMINIUM, "dalle");
    ASSERT_TRUE(modele.Finir());
    auto maitre = Moteur(modele, &Particules().photon, {dalle});
    // The values differ from one another and from the defaults, so a setting that CopierModele
    // forgot or swapped would be seen.
    maitre->transport.coupureElectron = 1, maitre->transport.coupureGamma = 2,
    maitre->transport.coupureProton = 3, maitre->transport.coupurePositron = 4;
    maitre->transport.nombreMaxPas = 123;
    maitre->transport.nombreMaxPetitsPas = 7;
    // A volume source refers to a component of the master's tree. In the copy this link has to
    // lead to the matching component of the copied tree, or the thread would work on the master's
    // geometry.
    maitre->calculs[0].source.typeSource = CSource::VOLUMIQUE;
    maitre->calculs[0].source.composant = dalle;
    CMonteCarlo copie;
    ASSERT_TRUE(copie.CopierModele(*maitre));
    EXPECT_EQ(copie.transport.coupureElectron, 1);
    EXPECT_EQ(copie.transport.coupureGamma, 2);
    EXPECT_EQ(copie.transport.coupureProton, 3);
    EXPECT_EQ(copie.transport.coupurePositron, 4);
    EXPECT_EQ(copie.transport.nombreMaxPas, 123);
    EXPECT_EQ(copie.transport.nombreMaxPetitsPas, 7);
    ASSERT_NE(copie.liens.racine, nullptr);
    EXPECT_NE(copie.liens.racine, maitre->liens.racine);
    EXPECT_NE(copie.liens.listeMateriaux, maitre->liens.listeMateriaux);
    EXPECT_EQ(*copie.rayonMonde, *maitre->rayonMonde);
    EXPECT_NE(copie.rayonMonde, maitre->rayonMonde);
    // Links into the copied tree: the volume's element and the source's component.
    CComposant* e = copie.calculs[0].volumesSensibles.GetVolume(0).noeud;
    ASSERT_NE(e, nullptr);
    EXPECT_NE(e, dalle);
    EXPECT_EQ(e->nom, "dalle");
    EXPECT_EQ(copie.calculs[0].source.composant, e);
    // The particle link must also lead into the copy's own table and not into the one shared by
    // the tests.
    EXPECT_EQ(copie.calculs[0].particule, &copie.liens.tableParticules->photon);
    // A source bound to a component outside the master's tree gets an empty link.
    CComposant ailleurs(CComposant::Element, 0, "ailleurs");
    maitre->calculs[0].source.composant = &ailleurs;
    CMonteCarlo autre;
    // The copy still answers true here: a link that cannot be matched is emptied and does not stop
    // the copying.
    ASSERT_TRUE(autre.CopierModele(*maitre));
    EXPECT_EQ(autre.calculs[0].source.composant, nullptr);
}

// Energy climbs through three levels. Closing a history adds its energies, times its weight, to
// the sums; closing the calculation takes the sums over to the calculation; closing it for the run
// adds them to the run energies, from which the doses are worked out.
TEST(MoteurNiveaux, ResetsCarriesAndDoses) {
    Modele modele;
    CComposant* a = modele.Dalle(0, 10, ALUMINIUM, "a");
    CComposant* b = modele.Dalle(20, 10, ALUMINIUM, "b");
    ASSERT_TRUE(modele.Finir());
    auto mc = Moteur(modele, &Particules().photon, {a, b});
    CCalculPrevu& c = mc->calculs[0];
    Faisceau(*mc, CDPoint(0, 0, -1), Vecteur(0, 0, 1), 1.0);
    mc->SetSpectre(0);
    CTraitementResultats& ra = c.volumesSensibles.GetVolume(0).resultats;
    CTraitementResultats& rb = c.volumesSensibles.GetVolume(1).resultats;
    mc->RemiseAZeroNiveau(CMonteCarlo::MONO, &c);
    // Two histories: the first touches a only, the second both; weights 2 then 3.
    const double histoires[2][2][2] = {{{1.0, 0.5}, {0, 0}}, {{2.0, 0.0}, {4.0, 1.0}}};
    const double poids[2] = {2, 3};
    for (int h = 0; h < 2; ++h) {
        // The reset comes before each history and empties both the list of touched volumes and
        // their history energies; otherwise the deposits of the previous history would be added a
        // second time.
        mc->RemiseAZeroNiveau(CMonteCarlo::HISTOIRE, &c);
        EXPECT_TRUE(c.volumesHistoire.empty());
        EXPECT_EQ(ra.energieHistoirePrimaires, 0);
        for (int v = 0; v < 2; ++v) {
            if (histoires[h][v][0] == 0) continue;
            CTraitementResultats& r = c.volumesSensibles.GetVolume(v).resultats;
            r.energieHistoirePrimaires = histoires[h][v][0];
            r.energieHistoireSecondaires = histoires[h][v][1];
            c.MarquerVolume(v);
            c.MarquerVolume(v);  // listed once however often touched
        }
        EXPECT_EQ(c.volumesHistoire.size(), h == 0 ? 1u : 2u);
        mc->CumulerNiveau(CMonteCarlo::HISTOIRE, &c, poids[h]);
    }
    // Slab a collects 1.0 x 2 + 2.0 x 3 = 8 from primaries and 0.5 x 2 = 1 from secondaries. Slab
    // b is touched by the second history only and collects 4.0 x 3 = 12 and 1.0 x 3 = 3.
    EXPECT_DOUBLE_EQ(ra.energieSommePrimaires, 1.0 * 2 + 2.0 * 3);
    EXPECT_DOUBLE_EQ(ra.energieSommeSecondaires, 0.5 * 2);
    EXPECT_DOUBLE_EQ(rb.energieSommePrimaires, 4.0 * 3);
    mc->CumulerNiveau(CMonteCarlo::CALCUL, &c, 1);
    EXPECT_DOUBLE_EQ(ra.energieCalculPrimaires, 8.0);
    // Two calls add the same calculation to the run twice, which shows that this level
    // accumulates: 12 + 12 = 24 for the primaries of b and 3 + 3 = 6 for its secondaries, 30 in
    // total.
    mc->CumulerNiveau(CMonteCarlo::RUN, &c, 1);
    mc->CumulerNiveau(CMonteCarlo::RUN, &c, 1);
    EXPECT_DOUBLE_EQ(rb.energieRunPrimaires, 24.0);
    EXPECT_DOUBLE_EQ(rb.energieTotaleRun, 24.0 + 6.0);
    ASSERT_TRUE(mc->CalculerDoses(CMonteCarlo::RUN, nullptr));
    EXPECT_DOUBLE_EQ(rb.doseRunPrimaires, rb.DoseRad(24.0));
    EXPECT_DOUBLE_EQ(rb.doseTotaleRun, rb.DoseRad(24.0) + rb.DoseRad(6.0));
    EXPECT_GT(rb.doseRunPrimaires, 0);
    // The run level accepts a null calculation, but the calculation level has nothing to work on
    // without one and answers false.
    EXPECT_FALSE(mc->CalculerDoses(CMonteCarlo::CALCUL, nullptr));
    // The run reset works without a calculation.
    mc->RemiseAZeroNiveau(CMonteCarlo::RUN, nullptr);
    EXPECT_EQ(rb.energieRunPrimaires, 0);
    EXPECT_EQ(rb.doseTotaleRun, 0);
    // Resetting the run also clears the calculation level below it, so no earlier energy can be
    // carried into the next run.
    EXPECT_EQ(ra.energieCalculPrimaires, 0);
    mc->RemiseAZeroNiveau(CMonteCarlo::CALCUL, &c);
    EXPECT_TRUE(c.volumesCalcul.empty());
}

// Whatever the window does, the mean total weight must equal the weight before the crossing.
// Roulette keeps it only on average, since a particle of 0.5 must survive one time in five at 2.5;
// splitting keeps it in every single trial.
TEST(MoteurFenetrePoids, RouletteAndSplittingKeepTheExpectedWeight) {
    Modele modele;
    CComposant* dalle = modele.Dalle(0, 10, ALUMINIUM, "dalle");
    ASSERT_TRUE(modele.Finir());
    // This importance weight of the slab is the B from which the window's limits below are scaled.
    dalle->poidsImportance = {1.0};
    auto mc = Moteur(modele, &Particules().photon);
    mc->reglagesImportance.importance = 1;
    mc->SetMateriauCourant(nullptr);
    struct Cas {
        double w;
        int copies;  // particles on the stack after the crossing (split parts)
        bool aleatoire;
    };
    // B = 1: roulette below 1, nothing from 1 to 5, splitting above 5 and below 500.
    const Cas cas[] = {{0.5, 0, true},  {0.1, 0, true},   {1.0, 0, false},     {5.0, 0, false},
                       {5.5, 2, false}, {12.0, 4, false}, {499.0, 198, false}, {500.0, 0, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.w);
        const int n = c.aleatoire ? 20000 : 1;
        double somme = 0, somme2 = 0;
        for (int i = 0; i < n; ++i) {
            // The particle starts inside the slab and flies along +z, so the boundary found is the
            // way out, where the window is applied.
            CMobile m = Mobile(1.0, CDPoint(0, 0, 5));
            m.poids = c.w;
            CCouple s;
            s.Initialiser();
            s.p1 = m.position;
            CPileSecondaires pile;
            CDPoint loin;
            mc->ChercherFrontiere(mc->calculs[0], m, s, loin, pile);
            ASSERT_EQ(m.codeFrontiere, CIntersection::Sortie);
            double total = m.poids;
            for (const CMobile& p : pile) total += p.poids;
            if (!c.aleatoire) {
                EXPECT_EQ(static_cast<int>(pile.size()), c.copies);
                EXPECT_NEAR(total, c.w, 1e-12 * c.w);
                for (const CMobile& p : pile) EXPECT_DOUBLE_EQ(p.poids, m.poids);
            } else {
                // Roulette has two outcomes: weight 0 with the end flag set, or survival at
                // exactly 2.5.
                EXPECT_TRUE(m.poids == 0 ? s.fin == 1 : m.poids == 2.5);
            }
            somme += total;
            somme2 += total * total;
        }
        const double moyenne = somme / n;
        // Standard error of the mean. For 0.5 the variance is 0.2 x 6.25 - 0.25 = 1, so 20000
        // trials give about 0.007 and a tolerance near 0.021. The max keeps rounding from putting
        // a negative number under the root, and the small extra term covers the rows without
        // chance, whose error is 0.
        const double erreur = std::sqrt(std::max(0.0, somme2 / n - moyenne * moyenne) / n);
        EXPECT_NEAR(moyenne, c.w, 3 * erreur + 1e-12 * c.w);
    }
}

TEST(CanalEvenements, WhatTheWindowShows) {
    CAffichageAvancementMC a;
    a.Appliquer({EvenementMC::LIGNE1, "first", 0, 0});
    // An empty text leaves the first line as it was.
    a.Appliquer({EvenementMC::LIGNE1, "", 0, 0});
    EXPECT_EQ(a.ligne1, "first");
    a.Appliquer({EvenementMC::LIGNE2, "second", 0, 0});
    a.Appliquer({EvenementMC::TEMPS_RESTANT, "", 0, 0});
    EXPECT_EQ(a.ligne2, "second");
    EXPECT_EQ(a.tempsRestant, "");
    // For a progress event the first number is the position and the second the maximum, and -1
    // leaves the maximum of 50 in force.
    a.Appliquer({EvenementMC::PROGRESSION, "", 0, 50});
    a.Appliquer({EvenementMC::PROGRESSION, "", 10, -1});
    EXPECT_EQ(a.position, 10);
    // With a position of -1 the 1 is not taken as a new maximum, which stays at 50. The three
    // events that follow, with -1 in both places, advance the position one by one from 10 to 13.
    a.Appliquer({EvenementMC::PROGRESSION, "", -1, 1});
    for (int i = 0; i < 3; ++i) a.Appliquer({EvenementMC::PROGRESSION, "", -1, -1});
    EXPECT_EQ(a.position, 13);
    EXPECT_EQ(a.maximum, 50);
    // A position beyond the maximum is held at the maximum, so 70 shows as 50.
    a.Appliquer({EvenementMC::PROGRESSION, "", 70, -1});
    EXPECT_EQ(a.position, 50);
    EXPECT_FALSE(a.fini);
    a.Appliquer({EvenementMC::FIN_RUN, "", 1, 0});
    EXPECT_TRUE(a.fini);
}

// Two threads post 500 events each. How the two series interleave is left open; required are that
// no event is lost and that each thread's own values come out rising.
TEST(CanalEvenements, EventsOfOneThreadArriveInOrder) {
    CCanalEnregistreurMC canal;
    auto poster = [&canal](int base) {
        for (int i = 0; i < 500; ++i) canal.Progression(base + i, -1);
    };
    std::thread t1(poster, 0), t2(poster, 10000);
    t1.join();
    t2.join();
    const auto e = canal.Evenements();
    ASSERT_EQ(e.size(), 1000u);
    int64_t dernier[2] = {-1, -1};
    for (const EvenementMC& x : e) {
        // The bases 0 and 10000 lie further apart than the 500 values of a series, so the value
        // alone tells which thread posted it.
        const int k = x.a >= 10000;
        EXPECT_GT(x.a, dernier[k]);
        dernier[k] = x.a;
    }
    canal.Ligne1("a");
    EXPECT_EQ(canal.Evenements().back().texte, "a");
    canal.Vider();
    EXPECT_TRUE(canal.Evenements().empty());
}

// The empty second line, the call that sets the maximum of 100 at position 0 and the end of the
// run write nothing. That leaves the status, 42 of 100 as a percentage, and the time.
TEST(CanalEvenements, HeadlessChannelWritesTextsAndPercentages) {
    CCanalErreurStandardMC canal;
    testing::internal::CaptureStderr();
    canal.Ligne1("status");
    canal.Ligne2("");
    canal.Progression(0, 100);
    canal.Progression(42, -1);
    canal.TempsRestant("1 s");
    canal.FinRun();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "status\n42 %\n1 s\n");
}

// The scoring of one step by the boundary ahead: which steps score the sensitive slab (leaving
// it, by its element or its solid), what they mark and flag, and the histogram entries at the
// energy entering the step (the recorded one, else the particle's), with a vacuum or no current
// material scoring the volume without histograms.
TEST(MoteurScore, WhichStepsScoreAndWhatTheyRecord) {
    enum Composant { AUCUN, SOLIDE, ELEMENT, AUTRE };
    struct Cas {
        const char* nom;
        int processus;
        Composant composant;
        int code;
        int generation;
        bool enregistree;  // an entry energy of 0.3 MeV recorded at the boundary
        bool materiau;     // current material set (aluminium)
        bool rendu;        // Scorer's answer
        bool score;        // the volume scored (marked, flagged, reset)
    };
    // Only a step without a process makes Scorer answer false. The steps that are merely not
    // scored, such as entering the slab or being in another one, answer true.
    const Cas cas[] = {
        {"no process", 0, SOLIDE, CIntersection::Sortie, 1, false, true, false, false},
        {"no component", 300, AUCUN, CIntersection::Sortie, 1, false, true, true, false},
        {"another slab", 300, AUTRE, CIntersection::Sortie, 1, false, true, true, false},
        {"entering", 300, SOLIDE, CIntersection::Entree, 1, false, true, true, false},
        {"no boundary", 300, SOLIDE, 0, 1, false, true, true, false},
        {"leaving, primary", 300, SOLIDE, CIntersection::Sortie, 1, false, true, true, true},
        {"leaving by the element", 320, ELEMENT, CIntersection::Sortie, 1, false, true, true, true},
        {"leaving, secondary", 300, SOLIDE, CIntersection::Sortie, 2, false, true, true, true},
        {"leaving, entry recorded", 300, SOLIDE, CIntersection::Sortie, 1, true, true, true, true},
        {"leaving, secondary, entry recorded", 300, SOLIDE, CIntersection::Sortie, 3, true, true,
         true, true},
        {"leaving without a current material", 300, SOLIDE, CIntersection::Sortie, 1, false, false,
         true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Modele modele;
        CComposant* dalle = modele.Dalle(0, 5, ALUMINIUM, "dalle");
        // The second slab is built like the first but is not in the list of sensitive volumes, so
        // leaving it must score nothing.
        CComposant* autre = modele.Dalle(10, 5, ALUMINIUM, "autre");
        ASSERT_TRUE(modele.Finir());
        auto mc = Moteur(modele, &Particules().electron, {dalle});
        ASSERT_TRUE(mc);
        Faisceau(*mc, CDPoint(0, 0, -1), Vecteur(0, 0, 1), 1.0);
        CCalculPrevu& calcul = mc->calculs[0];
        CVolumeSensible& v = calcul.volumesSensibles.GetVolume(0);
        CTraitementResultats& r = v.resultats;
        mc->SetMateriauCourant(c.materiau ? modele.materiaux.GetMateriau(ALUMINIUM) : nullptr);
        mc->SetPremierPasDansMateriau(false);
        // With the particle weight of 0.5 this factor gives entries of exactly 1.0 in the entry
        // histograms.
        mc->SetFacteurNormalisation(2.0);
        v.energieEnregistree = c.enregistree;
        v.energieEntree = c.enregistree ? 0.3 : 0.0;
        CMobile m;
        m.particule = &Particules().electron;
        m.energieCinetique = 0.6;
        m.poids = 0.5;
        m.processus = c.processus;
        m.generation = c.generation;
        m.codeFrontiere = c.code;
        // The first child of the slab element is its solid. Leaving through either the solid or
        // the element itself counts as leaving the sensitive volume.
        m.composant = c.composant == SOLIDE    ? dalle->GetEnfant(0)
                      : c.composant == ELEMENT ? dalle
                      : c.composant == AUTRE   ? autre->GetEnfant(0)
                                               : nullptr;
        m.dansVolumeSensible = 1;
        m.longueurVolume = 2.0;
        CPileSecondaires pile;
        // The 7 is a marker: finding it again after the call proves that Scorer did not touch the
        // spectrum setting.
        mc->SetSpectre(7);
        EXPECT_EQ(mc->Scorer(calcul, m, pile), c.rendu);
        // A step in the sensitive volume says whether the calculation draws from a spectrum.
        const bool volume = c.processus != 0 && (c.composant == SOLIDE || c.composant == ELEMENT);
        EXPECT_EQ(mc->GetSpectre(), volume ? 0 : 7);
        EXPECT_EQ(calcul.volumesHistoire,
                  c.score ? std::vector<int32_t>{0} : std::vector<int32_t>{});
        EXPECT_EQ(v.atteint[1] && v.atteint[5] && v.atteint[6], c.score);
        // Flags 1, 5 and 6 are set by every scored step, whereas flag 0 is kept for primaries and
        // flag 2 for secondaries of any later generation.
        EXPECT_EQ(v.atteint[0], c.score && c.generation == 1);
        EXPECT_EQ(v.atteint[2], c.score && c.generation != 1);
        EXPECT_EQ(m.dansVolumeSensible, c.score ? 0 : 1);
        EXPECT_EQ(m.longueurVolume, c.score ? 0.0 : 2.0);
        EXPECT_EQ(v.energieEnregistree, c.score ? false : c.enregistree);
        // A recorded entry energy of 0.3 wins over the particle's 0.6. Scoring clears the recorded
        // flag but leaves the energy value in place, and a step that is not scored leaves both as
        // they were.
        const double entree = c.enregistree ? 0.3 : (c.score ? 0.6 : 0.0);  // the step deposit is 0
        EXPECT_EQ(v.energieEntree, entree);
        const bool histogrammes = c.score && c.materiau;
        const bool primaire = histogrammes && c.generation == 1;
        // Rows that are not scored have an entry energy of 0, so 0.6 is used to find a valid group
        // in which to check that nothing was added.
        const int g = r.hEntree.GetGroupe(entree > 0 ? entree : 0.6);
        ASSERT_GE(g, 0);
        // Only primaries enter the entry histograms; secondaries add to the track length alone.
        EXPECT_EQ(r.hEntree.Somme(), primaire ? 1.0 : 0.0);
        EXPECT_EQ(r.hEntree.GetData(g), primaire ? 1.0 : 0.0);
        EXPECT_EQ(r.hEntreePrimaires.GetData(g), primaire ? 1.0 : 0.0);
        // Track length per unit volume: weight x normalisation x (2 mm x 0.1) / (volume x 0.001).
        const double b = 2.0 * 0.1 / (v.volume * 0.001);
        EXPECT_EQ(r.hTraverseeElectrons.GetData(g), histogrammes ? 0.5 * 2.0 * b : 0.0);
        EXPECT_EQ(r.hTraverseeElectrons.Somme(), histogrammes ? 0.5 * 2.0 * b : 0.0);
        EXPECT_EQ(r.energieHistoirePrimaires + r.energieHistoireSecondaires, 0.0);
    }
}

}  // namespace
