// The transported particle and its step pair, the propagation tables' summary and the track
// recorder, built by hand as the engines fill them.
#include "app/COrvaneDoc.h"
#include "foundation/CFichAsc.h"
#include "foundation/CListeTrajectoires.h"
#include "mc_runs/engine/CEnregistreurTrajectoires.h"
#include "mc_runs/engine/CTablesPropagation.h"
#include "mc_base/CCouple.h"
#include "mc_base/CMobile.h"
#include "model/CComposant.h"
#include "model/CMateriau.h"
#include "physics_data/CTableParticules.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/tests/OutilsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// The table is filled once, by the initialiser of the second static. The language makes that
// initialisation safe between threads, which matters because worker threads below also build their
// particles from it.
CTableParticules& Particules() {
    static CTableParticules table;
    static const bool rempli = (table.Remplir(), true);
    (void)rempli;
    return table;
}

std::string Lire(const std::string& chemin) {
    // Binary mode keeps the line ends as they are on disk, so a test can check for CR LF.
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Lets the expected texts be written with plain line feeds; the golden summary test checks the
// real line ends apart from this.
std::string SansCR(std::string s) {
    std::string r;
    for (char c : s)
        if (c != '\r') r += c;
    return r;
}

// Writes through a text file as the run trace does and answers the bytes on disk.
template <class F>
std::string EcrireFichier(const std::string& nom, F ecrire) {
    const std::string chemin = DossierTestFrais("tables") + nom;
    CFichAsc f(chemin);
    EXPECT_TRUE(f.OuvrirEcriture(false));
    ecrire(f);
    // The file has to be closed before it is read back, or the last lines might not be on disk
    // yet.
    EXPECT_TRUE(f.Fermer());
    return Lire(chemin);
}

// A new particle carries 1e30 in its positions and boundary distance, and -1 for the boundary
// code, face and material index, as values that mean not set.
TEST(ParticuleTransportee, ResetCopyAndMomentum) {
    CMobile m;
    EXPECT_EQ(m.position.x, 1e30);
    EXPECT_EQ(m.position.z, 1e30);
    EXPECT_EQ(m.pointFrontiere.y, 1e30);
    EXPECT_EQ(m.distanceFrontiere, 1e30);
    EXPECT_EQ(m.poids, 1.0);
    EXPECT_EQ(m.processusPrecedent, 301);
    EXPECT_EQ(m.processus, 0);
    EXPECT_EQ(m.rechercheNecessaire, 1);
    EXPECT_EQ(m.codeFrontiere, -1);
    EXPECT_EQ(m.faceFrontiere, -1);
    EXPECT_EQ(m.indiceMateriau, -1);
    EXPECT_EQ(m.facteurPoidsInteraction, 1.0);
    EXPECT_EQ(m.particule, nullptr);
    // No type: no momentum (and no null read).
    m.energieCinetique = 1.0;
    EXPECT_EQ(m.GetImpulsion(), 0.0);

    struct Cas {
        CParticule* p;
        double t;
        double attendu;
    };
    // The momentum follows from p² = T² + 2Tm. For a 1 MeV electron this is 1 + 1.022 = 2.022,
    // whose root is 1.422; the photon has no mass, so p equals its energy of 2, and a proton at
    // rest gives 0.
    const Cas cas[] = {
        {&Particules().electron, 1.0, std::sqrt(1.0 + 2.0 * 0.51099895)},  // about 1.422 MeV/c
        {&Particules().photon, 2.0, 2.0},
        {&Particules().proton, 0.0, 0.0},
    };
    for (const Cas& c : cas) {
        m.particule = c.p;
        m.energieCinetique = c.t;
        EXPECT_NEAR(m.GetImpulsion(), c.attendu, 1e-4) << c.p->nom;
    }
    // The loop ended on the proton at rest, so type and energy are set again before the electron
    // is checked and the copies are made.
    m.particule = &Particules().electron;
    m.energieCinetique = 1.0;
    EXPECT_NEAR(m.GetImpulsion(), 1.422, 5e-4);

    // Copy construction zeroes the search direction; assignment keeps the target's.
    m.directionRecherche = Vecteur(0, 0, 1);
    m.poids = 0.25;
    const CMobile copie(m);
    EXPECT_EQ(copie.directionRecherche.z, 0.0);
    EXPECT_EQ(copie.poids, 0.25);
    EXPECT_EQ(copie.particule, m.particule);
    // The target gets its own search direction first, because the two ways of copying differ here.
    // Replacing a construction by an assignment, or the reverse, changes the direction that the
    // copy ends up with.
    CMobile cible;
    cible.directionRecherche = Vecteur(1, 0, 0);
    cible = m;
    EXPECT_EQ(cible.directionRecherche.x, 1.0);
    EXPECT_EQ(cible.directionRecherche.z, 0.0);
    EXPECT_EQ(cible.poids, 0.25);

    // A reset keeps the origin and the initial and search directions.
    m.origine = CDPoint(1, 2, 3);
    m.directionInitiale = Vecteur(0, 1, 0);
    m.Initialiser();
    EXPECT_EQ(m.origine.y, 2.0);
    EXPECT_EQ(m.directionInitiale.y, 1.0);
    EXPECT_EQ(m.directionRecherche.z, 1.0);
    EXPECT_EQ(m.position.x, 1e30);
    EXPECT_EQ(m.poids, 1.0);
}

// A length of -1 means not yet computed. CalculerLongueur both answers the length and stores it,
// and two points that coincide give 0.
TEST(PasDeTransport, LengthAndDescriptionLine) {
    CCouple c;
    EXPECT_EQ(c.longueur, -1.0);
    EXPECT_EQ(c.processus, -1);
    EXPECT_EQ(c.materiau, nullptr);
    EXPECT_EQ(c.CalculerLongueur(), 0.0);
    EXPECT_EQ(c.longueur, 0.0);

    CMateriau al;
    al.nom = "Aluminium";
    // The differences 3, 4 and 0 give a length of exactly 5 mm.
    c.p1 = CDPoint(1, 2, 3);
    c.p2 = CDPoint(4, 6, 3);
    c.materiau = &al;
    c.energiePerdue = 0.0125;
    EXPECT_EQ(
        c.Decrire(),
        "P1(   1.00000,    2.00000,    3.00000) -       Aluminium - P2(   4.00000,    6.00000,    3.00000)"
        " : d =  5.00000e+00 mm : dE =  1.25000e-02 MeV");
    // Decrire computes the length itself: the stored value was still 0 from the earlier call, and
    // nobody else has updated it.
    EXPECT_EQ(c.longueur, 5.0);
    c.materiau = nullptr;
    EXPECT_NE(c.Decrire().find(") -               - - P2("), std::string::npos);

    // Initialiser keeps the points.
    c.Initialiser();
    EXPECT_EQ(c.p2.y, 6.0);
    EXPECT_EQ(c.longueur, -1.0);
}

// A group "Box 1" in "Satellite", two materials, and a three-state track through them.
struct PisteTest {
    // The satellite owns the box, and the boite pointer only refers to it. The tables hold the
    // addresses of the materials of this same object, so a copy of the struct would still point
    // into the original.
    std::unique_ptr<CComposant> satellite{new CComposant(CComposant::Structure, 0, "Satellite")};
    CComposant* boite = nullptr;
    CMateriau vide, alu;
    CTablesPropagation tables;

    PisteTest() {
        std::unique_ptr<CComposant> b(new CComposant(CComposant::Element, 0, "Box 1"));
        boite = satellite->InsererEnfant(0, b);
        vide.nom = "Vacuum";
        alu.nom = "Al alloy";
        CMobile m;
        m.particule = &Particules().electron;
        m.generation = 1;
        m.position = CDPoint(0, 0, 0);
        m.energieCinetique = 1.0;
        m.materiau = &vide;
        m.codeFrontiere = -1000;
        tables.AjouterEtat(m);
        CCouple c;
        // The start of the step is taken before the particle is moved. AjouterPas then receives
        // the particle as it is after the step, together with the pair that leads there, so there
        // is always one state more than there are pairs.
        c.p1 = m.position;
        m.position = CDPoint(0, 0, 10);
        m.energieCinetique = 0.9;
        m.energieDeposee = 0.1;
        m.composant = boite;
        m.materiau = &alu;
        c.p2 = m.position;
        c.materiau = &vide;
        c.processus = 300;
        tables.AjouterPas(m, c);
        c.p1 = m.position;
        // From (0, 0, 10) to (0, 3, 14) is another 3-4-5 step of 5 mm, bringing the total length
        // to 15 mm, printed as 1.5 cm.
        m.position = CDPoint(0, 3, 14);
        // The energy rises from 0.9 to 0.95 MeV here, which gives the adjoint summary a gain to
        // show.
        m.energieCinetique = 0.95;
        m.energieDeposee = 0.05;
        // The component is still the box, but this boundary code makes the summary name the world
        // for the last state.
        m.codeFrontiere = 1000;
        c.p2 = m.position;
        c.materiau = &alu;
        c.processus = 310;
        tables.AjouterPas(m, c);
    }
};

const std::string kSeparateur = "#" + std::string(120, '-') + "\n";

// The three-state track in a forward run (deposits) and in an adjoint run (gains, the
// decreasing energy of step 1 giving 0; boundary code 0 located in "World" as 1000 is).
TEST(TablesPropagation, GoldenSummariesOfThreeStates) {
    struct Cas {
        int typeCalcul, codeFrontiere, numero;
        const char *energies, *ligne1, *ligne2;
    };
    // In the forward run the deposits are 100 and 50 keV, adding up to 150. In the adjoint run the
    // first step loses energy and counts as 0, and the second gains 50 keV, so the total is 50.
    const Cas cas[] = {
        {100, 1000, 1, "      Edep  u.   EdepTot  u.", "   100.    keV   100.    keV",
         "    50.    keV   150.    keV"},
        {101, 0, 7, "     Egain  u.  EgainTot  u.", "         0 eV          0 eV ",
         "    50.    keV    50.    keV"},
    };
    for (const Cas& c : cas) {
        PisteTest p;
        p.tables.etats[2].codeFrontiere = c.codeFrontiere;
        p.tables.numeroResume = c.numero;
        const std::string brut = EcrireFichier(
            "resume.txt", [&](CFichAsc& f) { p.tables.EcrireResume(f, c.typeCalcul); });
        EXPECT_NE(brut.find("\r\n"), std::string::npos);
        // The first line feed must directly follow the first carriage return, so no bare line feed
        // comes before it.
        EXPECT_EQ(brut.find("\n"), brut.find("\r\n") + 1);
        const std::string attendu =
            kSeparateur + "# TABLES SUMMARY\n" + kSeparateur + "# Particle : electron (#" +
            std::to_string(c.numero) + ")  -  Level : 1\n" + kSeparateur +
            "    P         X u.         Y u.         Z u.        Ec  u." + c.energies +
            "        dl u.      lTot u."
            " Material   Phys                  Name \n" +
            kSeparateur +
            "    0         0 nm         0 nm         0 nm     1.    MeV         - ---         - ---         - --         - --"
            "   Vacuum   Init                       \n"
            "    1         0 nm         0 nm     1.    cm   900.    keV" +
            c.ligne1 +
            "     1.    cm     1.    cm"
            "   Vacuum  Trans    Box_1_in_Satellite \n"
            "    2         0 nm     3.    mm     1.4   cm   950.    keV" +
            c.ligne2 +
            "     5.    mm     1.5   cm"
            " Al_alloy  eIoni                 World \n" +
            kSeparateur;
        EXPECT_EQ(SansCR(brut), attendu) << c.typeCalcul;
        // Writing a summary moves the number on, so the next one written from these tables gets a
        // new number.
        EXPECT_EQ(p.tables.numeroResume, c.numero + 1);
    }
}

TEST(TablesPropagation, SingleStateLongNamesAndUnknownProcess) {
    // One state: the header and one row of dashes; no step pair gives a material column of
    // width 0, and a 30-character name in a parent overflows the 20-wide Name column.
    PisteTest p;
    p.boite->nom = std::string(30, 'N');
    // Shrinking the states to one and clearing the pairs go together, since the tables keep one
    // state more than pairs.
    p.tables.etats.resize(1);
    p.tables.couples.clear();
    p.tables.etats[0].composant = p.boite;
    const std::string un =
        SansCR(EcrireFichier("un.txt", [&](CFichAsc& f) { p.tables.EcrireResume(f, 100); }));
    EXPECT_NE(un.find(" Material   Phys                  Name \n"), std::string::npos) << un;
    EXPECT_NE(
        un.find("- -- Vacuum   Init  " + std::string(30, 'N') + "_in_Satellite \n" + kSeparateur),
        std::string::npos)
        << un;
    // Nine lines: five separators, the title, the particle line, the column names and the single
    // row.
    EXPECT_EQ(std::count(un.begin(), un.end(), '\n'), 9);

    // Process 301 and any code outside the table print "None"; a step without a material "-".
    PisteTest q;
    q.tables.couples[0].processus = 301;
    q.tables.couples[1].processus = 999;
    q.tables.couples[1].materiau = nullptr;
    const std::string s =
        SansCR(EcrireFichier("none.txt", [&](CFichAsc& f) { q.tables.EcrireResume(f, 100); }));
    // The material column is as wide as the longest name among the steps. With Al alloy gone,
    // Vacuum sets it to 6 characters and the dash is padded to that width.
    EXPECT_NE(s.find("cm Vacuum   None    Box_1_in_Satellite \n"), std::string::npos) << s;
    EXPECT_NE(s.find("cm      -   None                 World \n"), std::string::npos) << s;

    // No state at all: empty particle name, level 1.
    CTablesPropagation vide;
    const std::string v =
        SansCR(EcrireFichier("vide.txt", [&](CFichAsc& f) { vide.EcrireResume(f, 100); }));
    EXPECT_NE(v.find("# Particle :  (#1)  -  Level : 1\n"), std::string::npos);
}

// Emptying happens between tracks, so the number survives it and the summaries of one run stay
// numbered in sequence.
TEST(TablesPropagation, EmptyingKeepsTheSummaryNumber) {
    PisteTest p;
    p.tables.numeroResume = 5;
    EXPECT_EQ(p.tables.Dimension(), 3);
    p.tables.Vider();
    EXPECT_EQ(p.tables.Dimension(), 0);
    EXPECT_TRUE(p.tables.couples.empty());
    EXPECT_EQ(p.tables.numeroResume, 5);
}

// Instead of drawing, this document notes that it was asked to show the tracks and with which
// index, so a test can tell when the request arrives.
struct DocumentTest : VDocumentTrajectoires {
    CListeTrajectoires liste;
    int32_t vues = 0;
    int indice = -1;
    CListeTrajectoires* ListeTrajectoires() override { return &liste; }
    void MontrerTrajectoires(int i) override {
        vues = 1;
        indice = i;
    }
};

// A recorder whose tables hold n states of an electron, the last of generation 2.
void Remplir(CEnregistreurTrajectoires& e, int n) {
    // The first state goes in alone and each later one with its step pair. State i stands at z = i
    // with 1.0 - 0.1 x i MeV, so five states end at z = 4 with 0.6 MeV.
    e.ReinitialiserTables();
    CMobile m;
    m.particule = &Particules().electron;
    m.position = CDPoint(0, 0, 0);
    m.energieCinetique = 1.0;
    e.AjouterElement(m);
    for (int i = 1; i < n; ++i) {
        CCouple c;
        c.p1 = m.position;
        m.position = CDPoint(0, 0, i);
        m.energieCinetique -= 0.1;
        m.energieDeposee = 0.1;
        m.processus = 310;
        m.generation = 2;
        c.p2 = m.position;
        e.AjouterPas(m, c);
    }
}

TEST(EnregistreurTrajectoires, OffNoDocumentAndFiveStates) {
    // Tasks left in the queue by earlier tests are run off first, since the number of executed
    // tasks is checked below.
    ExecuterTachesPostees();
    CEnregistreurTrajectoires e;
    EXPECT_EQ(e.typeCalcul, -1);
    Remplir(e, 5);
    // Off: true, nothing stored.
    DocumentTest doc;
    e.Attacher(&doc);
    // Recording that is switched off counts as success, because a false answer would end the
    // calculation.
    EXPECT_TRUE(e.AjouterTrajectoireCourante());
    EXPECT_EQ(doc.liste.GetNombre(), 0);
    // On without a document: false.
    e.enregistrement = 1;
    e.Attacher(nullptr);
    EXPECT_FALSE(e.AjouterTrajectoireCourante());
    // Emptying without a document empties the tables only.
    e.ViderTrajectoires();
    EXPECT_EQ(e.tables.Dimension(), 0);

    e.Attacher(&doc);
    Remplir(e, 5);
    EXPECT_TRUE(e.AjouterTrajectoireCourante());
    ASSERT_EQ(doc.liste.GetNombre(), 1);
    {
        // The list must be locked while its tracks are read. The inner block gives the lock back
        // before the recorder appends again.
        auto verrou = doc.liste.Verrouiller();
        const CPositionTab& t = doc.liste.Trajectoires()[0];
        ASSERT_EQ(t.GetSize(), 5);
        EXPECT_EQ(t.entier1, 11);
        // The track takes the generation of the last state. In each position, valeur1 is the
        // energy after the step, valeur2 the deposit and entier1 the process.
        EXPECT_EQ(t.entier2, 2);
        EXPECT_DOUBLE_EQ(t[4].z, 4.0);
        // Subtracting 0.1 four times is not exact in binary, so a small tolerance is needed.
        EXPECT_NEAR(t[4].valeur1, 0.6, 1e-12);
        EXPECT_DOUBLE_EQ(t[4].valeur2, 0.1);
        EXPECT_EQ(t[4].entier1, 310);
    }
    // Empty tables store nothing.
    e.ReinitialiserTables();
    EXPECT_TRUE(e.AjouterTrajectoireCourante());
    EXPECT_EQ(doc.liste.GetNombre(), 1);

    // Storing the current track shows the tracks through the main-thread queue only.
    Remplir(e, 3);
    e.MemoriserTrajectoire();
    EXPECT_EQ(doc.liste.GetNombre(), 2);
    // The worker side must not touch the display, so the request to show the tracks waits until
    // the main thread runs its queue.
    EXPECT_EQ(doc.vues, 0);
    EXPECT_EQ(ExecuterTachesPostees(), 1);
    EXPECT_EQ(doc.vues, 1);
    EXPECT_EQ(doc.indice, 3);

    e.ViderTrajectoires();
    EXPECT_EQ(doc.liste.GetNombre(), 0);
    EXPECT_EQ(e.tables.Dimension(), 0);
}

// The recorder belongs to the worker and only the document's list is shared. The main thread keeps
// reading it under its lock while 300 tracks of 1 to 7 positions are appended.
TEST(EnregistreurTrajectoires, WorkerAppendsWhileTheMainThreadDraws) {
    DocumentTest doc;
    std::atomic<bool> fini{false};
    std::thread fil([&] {
        CEnregistreurTrajectoires e;
        e.enregistrement = 1;
        e.Attacher(&doc);
        for (int k = 0; k < 300; ++k) {
            Remplir(e, 1 + k % 7);
            EXPECT_TRUE(e.AjouterTrajectoireCourante());
        }
        fini = true;
    });
    long lus = 0;
    while (!fini) {
        // The lock is taken afresh on each turn and released at its end, which lets the worker in
        // between two readings.
        auto verrou = doc.liste.Verrouiller();
        for (const CPositionTab& t : doc.liste.Trajectoires())
            for (const CPosition& p : t.Positions()) lus += p.z >= 0;
    }
    fil.join();
    // Checked after the join, when no append can still be under way. How many positions were read
    // depends on timing, so no fixed number is expected for lus.
    EXPECT_EQ(doc.liste.GetNombre(), 300);
    EXPECT_GE(lus, 0);
}

TEST(EnregistreurTrajectoires, BudgetStopsRecordingNotTheRun) {
    // The message in the trace is compared word for word, so the English texts must be loaded
    // first.
    ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang");
    const std::string chemin = DossierTestFrais("budget") + "trace.txt";
    CFichAsc trace(chemin);
    ASSERT_TRUE(trace.OuvrirEcriture(false));
    DocumentTest doc;
    CEnregistreurTrajectoires e;
    EXPECT_GE(e.budget, CEnregistreurTrajectoires::kBudgetMin);
    EXPECT_LE(e.budget, CEnregistreurTrajectoires::kBudgetMax);
    e.enregistrement = 1;
    e.Attacher(&doc);
    e.trace = &trace;
    e.budget = 12;
    // Each track has 5 positions: two make 10, and a third would make 15, above the budget of 12.
    // A track is kept whole or not at all, so 10 positions remain.
    for (int k = 0; k < 5; ++k) {
        Remplir(e, 5);
        EXPECT_TRUE(e.AjouterTrajectoireCourante()) << k;  // the run's calculation goes on
    }
    EXPECT_TRUE(e.BudgetAtteint());
    EXPECT_EQ(doc.liste.GetNombre(), 2);  // 10 positions kept, the third track would pass 12
    EXPECT_EQ(e.PositionsStockees(), 10);
    // Storing the current track on request is held to the same budget and adds nothing.
    e.MemoriserTrajectoire();
    EXPECT_EQ(doc.liste.GetNombre(), 2);
    ASSERT_TRUE(trace.Fermer());
    const std::string texte = SansCR(Lire(chemin));
    // Four tracks were turned away, three in the loop and one on request, yet the message stands
    // in the trace only once.
    EXPECT_EQ(
        texte,
        "# Track recording stopped: the recording budget of 12 stored positions is reached; the run goes on.\n");
    // A new run starts with an empty list and a fresh budget.
    e.ViderTrajectoires();
    EXPECT_FALSE(e.BudgetAtteint());
    Remplir(e, 5);
    EXPECT_TRUE(e.AjouterTrajectoireCourante());
    EXPECT_EQ(doc.liste.GetNombre(), 1);
}

// Bound to the program's document: the tracks go to its list, the show-tracks setting is set
// on the main thread only, and a display reset empties the list.
TEST(EnregistreurTrajectoires, DocumentShowsTheRecordedTracks) {
    ExecuterTachesPostees();
    COrvaneDoc doc(true);
    CEnregistreurTrajectoires e;
    e.enregistrement = 1;
    e.typeCalcul = 100;
    e.Attacher(&doc);
    e.ViderTrajectoires();
    // Set to false so that the later change to true can only come from the posted task.
    doc.m_bAfficherTraces = false;
    std::thread fil([&] {
        Remplir(e, 4);
        // The same track is stored twice, once by each call, which gives the two tracks counted
        // below. Only the second call also posts a request to show them, hence the single task.
        e.AjouterTrajectoireCourante();
        e.MemoriserTrajectoire();
    });
    fil.join();
    EXPECT_EQ(doc.m_trajectoires.GetNombre(), 2);
    EXPECT_FALSE(doc.m_bAfficherTraces);
    EXPECT_EQ(ExecuterTachesPostees(), 1);
    EXPECT_TRUE(doc.m_bAfficherTraces);
    // The display reset undoes both effects of the recording: the tracks are dropped and the
    // setting that shows them goes back to false.
    doc.OnReinitialiserAffichage();
    EXPECT_EQ(doc.m_trajectoires.GetNombre(), 0);
    EXPECT_FALSE(doc.m_bAfficherTraces);
}

}  // namespace
