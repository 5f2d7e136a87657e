// The multi-threaded driver: shares and seeds, results that do not depend on the thread count,
// stops, refused paths, the master observer's posting rules and the results file's layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "foundation/CFichAsc.h"
#include "mc_runs/CMonteCarloMT.h"
#include "mc_runs/tests_moteur/OutilsMoteur.h"

using namespace moteur;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the carriage returns, which the layout test looks for. A file that cannot be
// opened gives an empty string, so callers that compare two files must first check that one is not
// empty.
std::string Lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The file without the lines that change from run to run: date, run time and thread count.
std::string SansDate(const std::string& texte) {
    std::istringstream in(texte);
    std::string ligne, r;
    // getline removes only the newline, so a carriage return stays in the kept line and line
    // endings are still compared.
    while (std::getline(in, ligne))
        if (ligne.find("DOSE CALCULATION RESULTS") == std::string::npos && ligne.find("Threads :") == std::string::npos)
            r += ligne + "\n";
    return r;
}

struct Dossier {
    fs::path chemin;
    Dossier() {
        // The process number keeps apart test programs running at the same time, and the object's
        // address keeps apart two folders alive in one program.
        chemin = fs::temp_directory_path() / ("vostrel_mt_" + std::to_string(::getpid()) + "_" +
                                              std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(chemin);
    }
    ~Dossier() {
        // With an error code remove_all reports a failure instead of throwing, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(chemin, ec);
    }
    std::string Fichier(const std::string& nom) const { return (chemin / nom).string(); }
};

// Two sensitive slabs (aluminium, lead) inside an isotropic photon sphere of 50 mm.
struct Banc {
    // Declared before the driver, so it outlives the driver and the engine that was built over
    // this model.
    Modele modele;
    std::unique_ptr<CMonteCarloMT> pilote = std::make_unique<CMonteCarloMT>();

    explicit Banc(int64_t lots = 20, int64_t parLot = 20) {
        // The first number is the front face and the second the thickness: aluminium fills z = -5
        // to -1 and lead z = 1 to 3, leaving a 2 mm gap.
        CComposant* a = modele.Dalle(-5, 4, ALUMINIUM, "Al slab", 60);
        CComposant* b = modele.Dalle(1, 2, PLOMB, "Pb slab", 60);
        EXPECT_TRUE(modele.Finir());
        auto mc = Moteur(modele, &Particules().photon, {a, b});
        mc->garderBilans = false;
        mc->grille = nullptr;
        double flux = 1.0;
        CCalculPrevu& c = mc->calculs[0];
        c.nom = "photons";
        EXPECT_TRUE(c.source.DefinirSourceSphere(50, CDPoint(0, 0, 0), 1.0, flux));
        // Results are initialised from the source, so this loop has to come after
        // DefinirSourceSphere.
        for (int i = 0; i < c.volumesSensibles.GetNombre(); ++i) c.volumesSensibles.GetVolume(i).InitialiserResultats(c.source);
        // The unique_ptr gives up the engine here; from now on it is reached through the driver
        // only.
        pilote->SetMoteurMaitre(mc.release());
        CReglagesRunMC r;
        r.nombreLots = lots;
        r.primairesParLot = parLot;
        pilote->SetReglages(r);
    }
    bool Executer(const std::string& chemin, int threads) {
        // Starts from the current settings, so the batch counts given to the constructor survive
        // and only the thread count and the path change from one call to the next.
        CReglagesRunMC r = pilote->GetReglages();
        r.nombreThreads = threads;
        r.fichierResultats = chemin;
        pilote->SetReglages(r);
        return pilote->Executer();
    }
};

TEST(MoteurMT, SharesAndSeedsOfTheBatches) {
    EXPECT_EQ(CMonteCarloMT::Part(20, 3, 0), 7);
    EXPECT_EQ(CMonteCarloMT::Part(20, 3, 1), 7);
    EXPECT_EQ(CMonteCarloMT::Part(20, 3, 2), 6);
    EXPECT_EQ(CMonteCarloMT::PremierLot(20, 3, 1), 7);
    EXPECT_EQ(CMonteCarloMT::PremierLot(20, 3, 2), 14);
    EXPECT_EQ(CMonteCarloMT::Part(7, 8, 7), 0);  // one thread idle
    // Whatever the thread count, the 20 batches must use seed indices 4 to 23 once each. The
    // multiset sorts them and keeps duplicates, so a seed used twice breaks the sequence instead
    // of vanishing.
    for (int N : {1, 2, 3, 4, 8}) {
        std::multiset<long> graines;
        for (int t = 0; t < N; ++t)
            for (int64_t k = 0; k < CMonteCarloMT::Part(20, N, t); ++k)
                graines.insert(CMonteCarloMT::IndexGraine(CMonteCarloMT::PremierLot(20, N, t) + k));
        ASSERT_EQ(graines.size(), 20u) << N;
        // The direct driver starts at 4, where the adjoint one starts at 3: batch 0 has index 4
        // and batch 19 has index 23.
        long attendu = 4;
        for (long g : graines) EXPECT_EQ(g, attendu++) << N;
    }
}

TEST(MoteurMT, ResultsDoNotDependOnTheThreadCount) {
    Dossier d;
    Banc banc;
    ASSERT_TRUE(banc.Executer(d.Fichier("n1.dat"), 1)) << banc.pilote->GetErreur();
    const std::string reference = SansDate(Lire(d.Fichier("n1.dat")));
    ASSERT_FALSE(reference.empty());
    EXPECT_NE(reference.find("Al_slab"), std::string::npos);
    // 20 batches of 20 primaries, the bench's defaults.
    EXPECT_EQ(banc.pilote->GetHistoires(), 400);
    // The doses are not zero: the comparison below means something.
    for (int i = 0; i < 2; ++i) {
        const CTraitementResultats& r = banc.pilote->GetResultats()[0].volumesSensibles.GetVolume(i).resultats;
        EXPECT_GT(r.doseTotaleRun, 0) << i;
        EXPECT_LT(r.erreurRelative, 100) << i;
    }
    for (int N : {2, 3, 4}) {
        SCOPED_TRACE(N);
        // A new bench for each thread count, so nothing left by the reference run can influence
        // the result.
        Banc autre;
        const std::string chemin = d.Fichier("n" + std::to_string(N) + ".dat");
        ASSERT_TRUE(autre.Executer(chemin, N)) << autre.pilote->GetErreur();
        EXPECT_EQ(SansDate(Lire(chemin)), reference);
        EXPECT_FALSE(fs::exists(chemin + ".tmp"));
    }
    // The same driver again in the same program.
    ASSERT_TRUE(banc.Executer(d.Fichier("encore.dat"), 1));
    EXPECT_EQ(SansDate(Lire(d.Fichier("encore.dat"))), reference);
}

// Asks the driver to stop when the first batch has been reported.
class CanalArret : public CCanalEnregistreurMC {
public:
    // While this is null the channel only records events.
    CMonteCarloMT* pilote = nullptr;
    // Chooses the kind of stop: true discards the run, false keeps the batches already done.
    bool abandon = false;
    void Poster(EvenementMC e) override {
        // Worked out before the event is moved into the base class below. A progress of 0 or 100
        // does not count, so the stop is asked for while batches are still left.
        const bool premierLot = e.type == EvenementMC::PROGRESSION && e.b == -1 && e.a > 0 && e.a < 100;
        CCanalEnregistreurMC::Poster(std::move(e));
        if (premierLot && pilote) abandon ? pilote->Abandonner() : pilote->DemanderArret();
    }
};

TEST(MoteurMT, KeepStopWritesWhatRanDiscardStopKeepsThePreviousFile) {
    Dossier d;
    const std::string chemin = d.Fichier("resultats.dat");
    {
        Banc banc;
        CanalArret canal;
        canal.pilote = banc.pilote.get();
        banc.pilote->SetCanal(&canal);
        ASSERT_TRUE(banc.Executer(chemin, 1));
        // Both bounds are needed: some batches must have run for the file to mean anything, and
        // fewer than 20 prove that the stop took effect.
        EXPECT_GT(banc.pilote->GetLotsFaits(), 0);
        EXPECT_LT(banc.pilote->GetLotsFaits(), 20);
        const std::string texte = Lire(chemin);
        std::ostringstream n;
        // The file has to state the number of histories really run, not the 400 that were planned.
        n << ": " << banc.pilote->GetHistoires();
        EXPECT_NE(texte.find(n.str()), std::string::npos);
        bool vu = false;
        for (const EvenementMC& e : canal.Evenements()) vu = vu || e.texte == Texte(36048);
        EXPECT_TRUE(vu);
    }
    const std::string avant = Lire(chemin);
    {
        Banc banc;
        CanalArret canal;
        canal.abandon = true;
        canal.pilote = banc.pilote.get();
        banc.pilote->SetCanal(&canal);
        // A discarded run still returns true: giving up on request is not an error, and the file
        // left by the first bench must stay identical.
        EXPECT_TRUE(banc.Executer(chemin, 2));
        EXPECT_EQ(Lire(chemin), avant);
    }
}

TEST(MoteurMT, BadPathsAndCountsRefuseTheRunBeforeAnyThread) {
    Dossier d;
    const std::string ancien = d.Fichier("ancien.dat");
    { std::ofstream(ancien) << "previous"; }
    struct Cas {
        std::string chemin;
        int64_t lots, parLot;
    };
    // In order: a missing folder, a path that is itself a folder, zero batches, and a product too
    // large for 64 bits. In the last, 4 x (2^62 - 1) = 2^64 - 4, while the limit is 2^63 - 1.
    const Cas cas[] = {{d.Fichier("absent/r.dat"), 20, 5},
                       {d.chemin.string(), 20, 5},
                       {ancien, 0, 5},
                       {ancien, 4, std::numeric_limits<int64_t>::max() / 2}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chemin);
        Banc banc(c.lots, c.parLot);
        CCanalEnregistreurMC canal;
        banc.pilote->SetCanal(&canal);
        EXPECT_FALSE(banc.Executer(c.chemin, 2));
        EXPECT_FALSE(banc.pilote->GetErreur().empty());
        EXPECT_FALSE(banc.pilote->EstEnCours());
        for (const EvenementMC& e : canal.Evenements()) EXPECT_NE(e.texte, Texte(36042));
    }
    // Two of the refused runs named this existing file, so its content shows that it was neither
    // truncated nor replaced.
    EXPECT_EQ(Lire(ancien), "previous");
}

TEST(MoteurMT, MasterObserverPostsEachPercentOnce) {
    CCanalEnregistreurMC canal;
    CMonteCarlo moteur;
    CMonteCarloMT pilote;
    CMCEvenementsThreadAffichage o(&moteur, &pilote, &canal);
    CCalculPrevu c;
    // With ten primaries each history is worth 10 %. Index 0 posts no line and index k posts 10k
    // %, hence nine lines from 10 to 90.
    c.nombrePrimaires = 10;
    o.DebutCalculMonoEnergie(c);
    for (int64_t i = 0; i < 10; ++i) o.AvancementMonoEnergie(c, i);
    std::vector<std::string> lignes;
    for (const EvenementMC& e : canal.Evenements())
        if (e.type == EvenementMC::LIGNE2) lignes.push_back(e.texte);
    ASSERT_EQ(lignes.size(), 9u);
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(lignes[static_cast<size_t>(k - 1)], Texte(36043) + " : " + std::to_string(10 * k) + "% " + Texte(36047));
    // A discard-stop reaches the engine through the poll.
    pilote.Abandonner();
    // Repeats the last index, whose percentage was already posted: the stop request has to be
    // polled even when there is no new line to show.
    o.AvancementMonoEnergie(c, 9);
    EXPECT_TRUE(moteur.arret.load());
}

TEST(MoteurMT, DoseTableColumnsAndCutBlock) {
    Modele modele;
    std::vector<CComposant*> v;
    // The list's size before each insertion gives the position, so the slabs start at 0, 10 and 20
    // and are 5 thick. The percent sign in the last name must reach the file unchanged.
    for (const char* nom : {"A", "BB", "C%C"}) v.push_back(modele.Dalle(10.0 * v.size(), 5, ALUMINIUM, nom, 20));
    ASSERT_TRUE(modele.Finir());
    auto mc = Moteur(modele, &Particules().photon, v);
    // No run takes place here, so the cuts are converted by hand before the results are written.
    ASSERT_TRUE(mc->ConvertirCoupures());
    CCalculPrevu& c = mc->calculs[0];
    for (int i = 0; i < 3; ++i) {
        CTraitementResultats& r = c.volumesSensibles.GetVolume(i).resultats;
        r.energieTotaleRun = 2.0 * (i + 1);
        r.doseTotaleRun = 4.0 * (i + 1);
        r.erreurRelative = i == 2 ? 100.0 : 12.34;
    }
    Dossier d;
    const std::string chemin = d.Fichier("table.dat");
    // The factor 0.5 scales the stored doses of 4, 8 and 12, so the third row shows 6 rad.
    ASSERT_TRUE(mc->EcrireResultats(mc->calculs, chemin, 0.5, 0, 1));
    std::istringstream in(Lire(chemin));
    std::string ligne;
    std::vector<std::string> lignes;
    while (std::getline(in, ligne)) {
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        lignes.push_back(ligne);
    }
    // Zero stands for not found, which works because the title is never the first line of the
    // file.
    size_t titre = 0;
    for (size_t i = 0; i < lignes.size(); ++i)
        if (lignes[i].find("Deposited energy") != std::string::npos) titre = i;
    ASSERT_GT(titre, 0u);
    // P = 4 ("3 - "), W = 7 ("3 - C%C"): "Name" ends at column 11.
    EXPECT_EQ(lignes[titre].substr(0, 11), "       Name");
    // The title is 11 + 1 + 25 + 1 + 36 + 1 = 75 characters long; a change in any column width
    // shows here.
    EXPECT_EQ(lignes[titre].size(), 11 + 1 + 25 + 1 + 36 + 1u);
    EXPECT_EQ(lignes[titre + 1].substr(0, 12), "1 -       A ");
    EXPECT_EQ(lignes[titre + 3].substr(0, 12), "3 -     C%C ");
    EXPECT_NE(lignes[titre + 3].find("6.00000e+00 rad"), std::string::npos);  // 12 x 0.5
    EXPECT_NE(lignes[titre + 3].find("(100.0 %)"), std::string::npos);
    EXPECT_NE(lignes[titre + 1].find("( 12.3 %)"), std::string::npos);
    // The error is padded to a fixed width, 12.34 becoming " 12.3" beside "100.0", so rows stay
    // aligned.
    EXPECT_EQ(lignes[titre + 1].size(), lignes[titre + 3].size());
    bool micrometres = false;
    int seuils = 0;
    for (size_t i = 0; i < lignes.size(); ++i) {
        if (lignes[i].find("1.00e+01     1.00e+01     1.00e+01") != std::string::npos) micrometres = true;
        // The world material is in the list only to be caught: a threshold line for it fails the
        // test, and the other three names make up the expected count of 3.
        for (const char* m : {"Al ", "Pb ", "gaz ", "monde "})
            if (lignes[i].rfind(m, 0) == 0 && lignes[i].find(" : ") == 28) {
                ++seuils;
                EXPECT_NE(std::string(m), "monde ");
            }
    }
    EXPECT_TRUE(micrometres);
    EXPECT_EQ(seuils, 3);
    const std::string texte = Lire(chemin);
    EXPECT_NE(texte.find("# Sensitive volume : C%C (Element volume)"), std::string::npos);
    EXPECT_NE(texte.find("\r\n"), std::string::npos);
}

}  // namespace
