// The multi-threaded driver: shares and seeds, results that do not depend on the thread count,
// stops, refused paths, the master observer's posting rules and the results file's layout.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <future>
#include <fstream>
#include <set>
#include <sstream>

#include "foundation/CFichAsc.h"
#include "foundation/CSystemInfo.h"
#include "mc_runs/drivers/CMonteCarloMT.h"
#include "mc_runs/engine/tests/OutilsMoteur.h"

using namespace moteur;
namespace fs = std::filesystem;

namespace {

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
    while (std::getline(in, ligne))
        if (ligne.find("DOSE CALCULATION RESULTS") == std::string::npos &&
            ligne.find("Threads :") == std::string::npos)
            r += ligne + "\n";
    return r;
}

struct Dossier {
    fs::path chemin;
    Dossier() {
        chemin = fs::temp_directory_path() / ("vostrel_mt_" + std::to_string(::getpid()) + "_" +
                                              std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(chemin);
    }
    ~Dossier() {
        std::error_code ec;
        fs::remove_all(chemin, ec);
    }
    std::string Fichier(const std::string& nom) const { return (chemin / nom).string(); }
};

// Calculation 0 of the engine under an isotropic sphere of radius r around the origin, unit flux
// of energy E; the driver builds the grid.
bool SourceSphere(CMonteCarlo& mc, const std::string& nom, double r, double E) {
    mc.garderBilans = false;
    mc.liens.grille = nullptr;
    double flux = 1.0;
    CCalculPrevu& c = mc.calculs[0];
    c.nom = nom;
    if (!c.source.DefinirSourceSphere(r, CDPoint(0, 0, 0), E, flux)) return false;
    for (int i = 0; i < c.volumesSensibles.GetNombre(); ++i)
        c.volumesSensibles.GetVolume(i).InitialiserResultats(c.source);
    return true;
}

// Two sensitive slabs (aluminium, lead) inside an isotropic photon sphere of 50 mm.
struct Banc {
    Modele modele;
    std::unique_ptr<CMonteCarloMT> pilote = std::make_unique<CMonteCarloMT>();

    explicit Banc(int64_t lots = 20, int64_t parLot = 20, bool deuxVolumes = true) {
        CComposant* a = modele.Dalle(-5, 4, ALUMINIUM, "Al slab", 60);
        CComposant* b = modele.Dalle(1, 2, PLOMB, "Pb slab", 60);
        EXPECT_TRUE(modele.Finir());
        std::vector<CComposant*> volumes = {a};
        if (deuxVolumes) volumes.push_back(b);
        auto mc = Moteur(modele, &Particules().photon, volumes);
        EXPECT_TRUE(SourceSphere(*mc, "photons", 50, 1.0));
        pilote->SetMoteurMaitre(mc.release());
        CReglagesRunMC r;
        r.nombreLots = lots;
        r.primairesParLot = parLot;
        pilote->SetReglages(r);
    }
    bool Executer(const std::string& chemin, int threads) {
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
    for (int N : {1, 2, 3, 4, 8}) {
        std::multiset<long> graines;
        for (int t = 0; t < N; ++t)
            for (int64_t k = 0; k < CMonteCarloMT::Part(20, N, t); ++k)
                graines.insert(CMonteCarloMT::IndexGraine(CMonteCarloMT::PremierLot(20, N, t) + k));
        ASSERT_EQ(graines.size(), 20u) << N;
        long attendu = 4;
        for (long g : graines) EXPECT_EQ(g, attendu++) << N;
    }
}

// Thread 0 runs one batch and stalls while the others take batches in turn until none is left,
// then it comes back: every batch runs once, and thread 0 runs only what was held for it.
TEST(MoteurMT, FreeThreadsTakeTheBatchesOfAStalledOne) {
    struct Pilote : CMonteCarloMT {
        using VPiloteMC::LotSuivant;
    };
    struct Cas {
        int64_t B;
        int N;
        int64_t partage, fixe;  // batches of thread 0: shared batches, fixed shares
    };
    const Cas cas[] = {{20, 2, 5, 10}, {20, 3, 3, 7}, {64, 8, 4, 8},
                       {9, 4, 1, 3},   {7, 8, 1, 1},  {1, 1, 1, 1}};
    for (const Cas& c : cas) {
        for (const bool libre : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.B << " batches, " << c.N << " threads, "
                                              << (libre ? "shared" : "fixed shares"));
            Pilote pilote;
            std::vector<int> fois(static_cast<size_t>(c.B), 0);
            std::vector<int64_t> faits(static_cast<size_t>(c.N), 0);
            auto prendre = [&](int t) {
                const int64_t i = pilote.LotSuivant(libre, c.B, c.N, t, faits[t]);
                if (i < 0) return false;
                EXPECT_LT(i, c.B);
                if (i < c.B) ++fois[static_cast<size_t>(i)];
                ++faits[t];
                return true;
            };
            ASSERT_TRUE(prendre(0));
            for (bool encore = true; encore;) {
                encore = false;
                for (int t = 1; t < c.N; ++t) encore = prendre(t) || encore;
            }
            while (prendre(0)) {
            }
            for (int64_t i = 0; i < c.B; ++i) EXPECT_EQ(fois[static_cast<size_t>(i)], 1) << i;
            EXPECT_EQ(faits[0], libre ? c.partage : c.fixe);
        }
    }
}

TEST(MoteurMT, ResultsDoNotDependOnTheThreadCount) {
    Dossier d;
    Banc banc;
    ASSERT_TRUE(banc.Executer(d.Fichier("n1.dat"), 1)) << banc.pilote->GetErreur();
    const std::string reference = SansDate(Lire(d.Fichier("n1.dat")));
    ASSERT_FALSE(reference.empty());
    EXPECT_NE(reference.find("Al_slab"), std::string::npos);
    EXPECT_EQ(banc.pilote->GetHistoires(), 400);
    // The doses are not zero: the comparison below means something.
    for (int i = 0; i < 2; ++i) {
        const CTraitementResultats& r =
            banc.pilote->GetResultats()[0].volumesSensibles.GetVolume(i).resultats;
        EXPECT_GT(r.doseTotaleRun, 0) << i;
        EXPECT_LT(r.erreurRelative, 100) << i;
    }
    for (int N : {2, 3, 4}) {
        SCOPED_TRACE(N);
        Banc autre;
        const std::string chemin = d.Fichier("n" + std::to_string(N) + ".dat");
        ASSERT_TRUE(autre.Executer(chemin, N)) << autre.pilote->GetErreur();
        EXPECT_EQ(SansDate(Lire(chemin)), reference);
        EXPECT_FALSE(fs::exists(chemin + ".tmp"));
    }
    // The same driver again in the same program, and with importance weights prepared from a
    // point source, for one and three threads.
    ASSERT_TRUE(banc.Executer(d.Fichier("encore.dat"), 1));
    EXPECT_EQ(SansDate(Lire(d.Fichier("encore.dat"))), reference);
    std::string avecPoids;
    struct Document : VDocumentModele {
        uint64_t GetCompteurModifications() const override { return 1; }
    } document;
    for (int N : {1, 3}) {
        Banc autre(20, 20, false);
        autre.modele.boites.document = &document;
        autre.modele.boites.racine = autre.modele.racine.get();
        autre.modele.boites.MettreAJour(autre.modele.racine.get(), false);
        CCalculPrevu& c = autre.pilote->GetMoteurMaitre()->calculs[0];
        c.source.DefinirSourcePonctuelle(CDPoint(0, 0, -30), Vecteur(0, 0, 1), 1.0);
        c.source.debit = 1.0;
        autre.pilote->GetMoteurMaitre()->reglagesImportance.importance = 1;
        const std::string chemin = d.Fichier("poids" + std::to_string(N) + ".dat");
        ASSERT_TRUE(autre.Executer(chemin, N)) << autre.pilote->GetErreur();
        EXPECT_FALSE(autre.modele.elements[0]->poidsImportance.empty());
        if (avecPoids.empty()) avecPoids = SansDate(Lire(chemin));
        else EXPECT_EQ(SansDate(Lire(chemin)), avecPoids);
        EXPECT_NE(avecPoids.find("Importance weights   : Yes"), std::string::npos);
    }
    // Once more with the same driver.
    ASSERT_TRUE(banc.Executer(d.Fichier("encore.dat"), 1));
    EXPECT_EQ(SansDate(Lire(d.Fichier("encore.dat"))), reference);
}

// The energy list of the run dialog on a volume: every batch gives one value per bin of its
// fluence, so the bins carry batch errors, and the table is the same for one and three threads.
TEST(MoteurMT, EnergyListFluenceHasBatchErrorsIndependentOfTheThreadCount) {
    Dossier d;
    std::string reference;
    for (int N : {1, 3}) {
        SCOPED_TRACE(N);
        Banc banc(12, 20, false);
        CTraitementResultats& v =
            banc.pilote->GetMoteurMaitre()->calculs[0].volumesSensibles.GetVolume(0).resultats;
        ASSERT_TRUE(v.DefinirCanauxUtilisateur({0.01, 0.1, 0.5, 1.01}));
        const std::string chemin = d.Fichier("liste" + std::to_string(N) + ".dat");
        ASSERT_TRUE(banc.Executer(chemin, N)) << banc.pilote->GetErreur();
        const CTraitementResultats& r =
            banc.pilote->GetResultats()[0].volumesSensibles.GetVolume(0).resultats;
        const CHistogrammeContinueErreur& h = r.hFluenceUtilisateur;
        ASSERT_EQ(h.Dimension(), 3);
        // The source's photons of 1 MeV cross the slab in the last bin in every batch.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(h.GetNombre(i), 12u) << i;
        EXPECT_GT(h.GetData(2), 0);
        EXPECT_GT(h.GetErreur(2), 0);
        EXPECT_LT(h.GetErreur(2), 50);
        const std::string texte = SansDate(Lire(chemin));
        EXPECT_NE(texte.find("Fluence of Detected Electrons and Photons on the Energy List"),
                  std::string::npos);
        if (reference.empty()) reference = texte;
        else EXPECT_EQ(texte, reference);
    }
}

// K copies of one spectrum calculation in one run are K independent estimates of the same dose
// (each batch draws them one after the other from its sequence): the errors they report must
// match the spread of their doses, within four standard errors of a spread of K values. The
// photon spectrum falls by e^-2 from point to point, so that few of its groups carry the weight,
// while the photons of its narrow band (1 to 1.1 MeV) interact alike in every group: errors that
// leave the weights out of the squares come out about 2.5 times too small.
TEST(MoteurMT, ReportedErrorsMatchTheSpreadOfIndependentCalculations) {
    const int K = 40;
    const double s = 2.0, rayon = 10;  // mm
    CSpectreEnergie spectre;
    spectre.SetParticule(22);
    for (int i = 0; i < 8; ++i)
        spectre.GetTableBrute().InsererValeurs(std::pow(1.1, i / 7.0), 1e6 * std::exp(-s * i));
    spectre.Initialisation(0);
    Modele modele;
    CComposant* boule = modele.Sphere(rayon, CDPoint(0, 0, 0), ALUMINIUM, "boule");
    ASSERT_TRUE(modele.Finir());
    auto mc = Moteur(modele, &Particules().photon, {boule});
    ASSERT_TRUE(mc);
    mc->garderBilans = false;
    mc->liens.grille = nullptr;
    mc->transport.approximationBremsstrahlung = true;
    CCalculPrevu& c = mc->calculs[0];
    ASSERT_TRUE(c.source.DefinirSourceSphere(rayon + 0.5, CDPoint(0, 0, 0), spectre));
    c.volumesSensibles.GetVolume(0).InitialiserResultats(c.source);
    const CCalculPrevu calcul = c;
    mc->calculs.resize(K, calcul);
    Dossier d;
    CMonteCarloMT pilote;
    ASSERT_TRUE(ExecuterDirect(pilote, std::move(mc), 2, 4, 50, d.Fichier("calculs.dat")))
        << pilote.GetErreur();
    double s1 = 0, s2 = 0, e2 = 0;
    for (const CCalculPrevu& x : pilote.GetResultats()) {
        const CTraitementResultats& v = x.volumesSensibles.GetVolume(0).resultats;
        ASSERT_GT(v.doseTotaleRun, 0);
        // The squares are those of the scores the dose sums.
        EXPECT_NEAR(v.sommeDoses, v.doseTotaleRun, 1e-9 * v.doseTotaleRun);
        s1 += v.doseTotaleRun;
        s2 += v.doseTotaleRun * v.doseTotaleRun;
        e2 += std::pow(v.doseTotaleRun * v.erreurRelative / 100, 2);
    }
    const double moyenne = s1 / K;
    const double dispersion = std::sqrt((s2 / K - moyenne * moyenne) * K / (K - 1));
    EXPECT_NEAR(dispersion / std::sqrt(e2 / K), 1.0, 4 / std::sqrt(2.0 * (K - 1)));
}

// Asks the driver to stop when the first batch has been reported.
class CanalArret : public CCanalEnregistreurMC {
public:
    CMonteCarloMT* pilote = nullptr;
    bool abandon = false;
    void Poster(EvenementMC e) override {
        const bool premierLot =
            e.type == EvenementMC::PROGRESSION && e.b == -1 && e.a > 0 && e.a < 100;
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
        CSystemInfo registre;  // registers nothing outside internal use, must not disturb the run
        banc.pilote->SetRegistre(&registre);
        ASSERT_TRUE(banc.Executer(chemin, 1));
        EXPECT_GT(banc.pilote->GetLotsFaits(), 0);
        EXPECT_LT(banc.pilote->GetLotsFaits(), 20);
        const std::string texte = Lire(chemin);
        std::ostringstream n;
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
    EXPECT_EQ(Lire(ancien), "previous");
}

TEST(MoteurMT, MasterObserverPostsEachPercentOnce) {
    CCanalEnregistreurMC canal;
    CMonteCarlo moteur;
    CMonteCarloMT pilote;
    CMCEvenementsThreadAffichage o(&moteur, &pilote, &canal);
    CCalculPrevu c;
    c.nombrePrimaires = 10;
    o.DebutCalculMonoEnergie(c);
    for (int64_t i = 0; i < 10; ++i) o.AvancementMonoEnergie(c, i);
    std::vector<std::string> lignes;
    for (const EvenementMC& e : canal.Evenements())
        if (e.type == EvenementMC::LIGNE2) lignes.push_back(e.texte);
    ASSERT_EQ(lignes.size(), 9u);
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(lignes[static_cast<size_t>(k - 1)],
                  Texte(36043) + " : " + std::to_string(10 * k) + "% " + Texte(36047));
    // A spectrum of 4 groups of 10 primaries: the value only grows, also at a new group.
    canal.Vider();
    c.nom = "s";
    c.source.poidsGroupes.Vider();
    for (int g = 0; g < 4; ++g) c.source.poidsGroupes.InsererValeurs(1.0 + g, 1.0);
    o.DebutCalculSpectre(c);
    EXPECT_EQ(o.nombreGroupes, 4);
    int dernier = -1, lignes1 = 0;
    for (int g = 0; g < 4; ++g)
        for (int64_t j = 0; j < 10; ++j) o.AvancementSpectre(c, g, j);
    for (const EvenementMC& e : canal.Evenements()) {
        if (e.type == EvenementMC::LIGNE1) ++lignes1;
        if (e.type != EvenementMC::LIGNE2) continue;
        const int p = std::stoi(e.texte.substr(e.texte.find(" : ") + 3));
        EXPECT_GT(p, dernier);
        dernier = p;
    }
    EXPECT_EQ(lignes1, 4);
    EXPECT_EQ(dernier, 90);
    // A discard-stop reaches the engine through the poll.
    pilote.Abandonner();
    o.AvancementMonoEnergie(c, 9);
    EXPECT_TRUE(moteur.arret.load());
}

TEST(MoteurMT, TenVolumesWidenTheNumberingAndDetectorsGetTheirGeometry) {
    Modele modele;
    std::vector<CComposant*> v;
    for (int i = 0; i < 10; ++i)
        v.push_back(modele.Dalle(10.0 * i, 5, ALUMINIUM, "V" + std::to_string(i), 20));
    ASSERT_TRUE(modele.Finir());
    auto mc = Moteur(modele, &Particules().photon, v);
    ASSERT_TRUE(mc->ConvertirCoupures());
    CTableDeVolumesSensibles& t = mc->calculs[0].volumesSensibles;
    const int types[3] = {CVolumeSensible::BOITE, CVolumeSensible::CYLINDRE,
                          CVolumeSensible::SPHERE};
    for (int k = 0; k < 3; ++k) t.GetVolume(k).type = types[k];
    t.GetVolume(0).longueurX = 1, t.GetVolume(0).longueurY = 2, t.GetVolume(0).longueurZ = 3;
    t.GetVolume(1).hauteur = 4, t.GetVolume(1).rayon = 5;
    t.GetVolume(2).rayon = 6;
    t.GetVolume(3).nom = "two\nlines";
    Dossier d;
    const std::string chemin = d.Fichier("dix.dat");
    *mc->rayonMonde = 12.5;
    ASSERT_TRUE(mc->EcrireResultats(mc->calculs, chemin, 1.0, 3.0, 4));
    const std::string texte = Lire(chemin);
    // P = 5 ("10 - "), W = 13 ("4 - " and the 9 characters of the fourth name).
    EXPECT_NE(texte.find("\n 1 - " + std::string(11, ' ') + "V0 "), std::string::npos);
    EXPECT_NE(texte.find("\n10 - " + std::string(11, ' ') + "V9 "), std::string::npos);
    EXPECT_NE(texte.find("# Geometry = Box (1 x 2 x 3 mm)"), std::string::npos);
    EXPECT_NE(texte.find("# Geometry = Cylinder (h = 4 mm, r = 5 mm)"), std::string::npos);
    EXPECT_NE(texte.find("# Geometry = Sphere (r = 6 mm)"), std::string::npos);
    EXPECT_NE(texte.find("(punctual detector)"), std::string::npos);
    EXPECT_NE(texte.find("# Sensitive volume : two_lines (Element volume)"), std::string::npos);
    EXPECT_NE(texte.find("(Threads : 4)"), std::string::npos);
    EXPECT_NE(texte.find("12.500000 mm"), std::string::npos);
    // Without a run time there is no thread line.
    ASSERT_TRUE(mc->EcrireResultats(mc->calculs, chemin, 1.0, 0.0, 4));
    EXPECT_EQ(Lire(chemin).find("Threads :"), std::string::npos);
}

// Forty sensitive slabs of 0.5 mm inside a sphere of 1 MeV electrons, the master's grid built by
// the driver and read by every thread: four threads write the file one thread writes.
TEST(MoteurMT, ManySensitiveVolumesGiveTheOneThreadFileOnFourThreads) {
    Dossier d;
    std::string reference;
    for (int N : {1, 4}) {
        SCOPED_TRACE(N);
        Modele modele;
        std::vector<CComposant*> volumes;
        for (int i = 0; i < 40; ++i)
            volumes.push_back(
                modele.Dalle(0.5 * i - 10, 0.5, ALUMINIUM, "v" + std::to_string(i), 20));
        ASSERT_TRUE(modele.Finir());
        auto mc = Moteur(modele, &Particules().electron, volumes);
        ASSERT_TRUE(mc);
        ASSERT_TRUE(SourceSphere(*mc, "electrons", 20, 1.0));
        CMonteCarloMT pilote;
        const std::string chemin = d.Fichier("n" + std::to_string(N) + ".dat");
        ASSERT_TRUE(ExecuterDirect(pilote, std::move(mc), N, 8, 20, chemin)) << pilote.GetErreur();
        const std::string texte = SansDate(Lire(chemin));
        if (N == 1) {
            reference = texte;
            ASSERT_NE(reference.find("v39"), std::string::npos);
            // The outer slabs and some inner ones are reached: the comparison below means something.
            const CTableDeVolumesSensibles& t = pilote.GetResultats()[0].volumesSensibles;
            ASSERT_EQ(t.GetNombre(), 40);
            int touches = 0;
            for (int i = 0; i < 40; ++i) touches += t.GetVolume(i).resultats.doseTotaleRun > 0;
            EXPECT_GE(touches, 10);
            EXPECT_GT(t.GetVolume(0).resultats.doseTotaleRun, 0);
            EXPECT_GT(t.GetVolume(39).resultats.doseTotaleRun, 0);
        } else {
            EXPECT_EQ(texte, reference);
        }
    }
}

TEST(MoteurMT, DoseTableColumnsAndCutBlock) {
    Modele modele;
    std::vector<CComposant*> v;
    for (const char* nom : {"A", "BB", "C%C"})
        v.push_back(modele.Dalle(10.0 * v.size(), 5, ALUMINIUM, nom, 20));
    ASSERT_TRUE(modele.Finir());
    auto mc = Moteur(modele, &Particules().photon, v);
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
    ASSERT_TRUE(mc->EcrireResultats(mc->calculs, chemin, 0.5, 0, 1));
    std::istringstream in(Lire(chemin));
    std::string ligne;
    std::vector<std::string> lignes;
    while (std::getline(in, ligne)) {
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        lignes.push_back(ligne);
    }
    size_t titre = 0;
    for (size_t i = 0; i < lignes.size(); ++i)
        if (lignes[i].find("Deposited energy") != std::string::npos) titre = i;
    ASSERT_GT(titre, 0u);
    // P = 4 ("3 - "), W = 7 ("3 - C%C"): "Name" ends at column 11.
    EXPECT_EQ(lignes[titre].substr(0, 11), "       Name");
    EXPECT_EQ(lignes[titre].size(), 11 + 1 + 25 + 1 + 36 + 1u);
    EXPECT_EQ(lignes[titre + 1].substr(0, 12), "1 -       A ");
    EXPECT_EQ(lignes[titre + 3].substr(0, 12), "3 -     C%C ");
    EXPECT_NE(lignes[titre + 3].find("6.00000e+00 rad"), std::string::npos);  // 12 x 0.5
    EXPECT_NE(lignes[titre + 3].find("(100.0 %)"), std::string::npos);
    EXPECT_NE(lignes[titre + 1].find("( 12.3 %)"), std::string::npos);
    EXPECT_EQ(lignes[titre + 1].size(), lignes[titre + 3].size());
    bool micrometres = false;
    int seuils = 0;
    for (size_t i = 0; i < lignes.size(); ++i) {
        if (lignes[i].find("1.00e+01     1.00e+01     1.00e+01") != std::string::npos)
            micrometres = true;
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

namespace {

// Runs the driver on another thread; a run that does not end within the limit fails the test
// and ends the program instead of hanging it.
bool ExecuterAvecLimite(Banc& banc, const std::string& chemin, int threads, int secondes) {
    auto f = std::async(std::launch::async, [&] { return banc.Executer(chemin, threads); });
    if (f.wait_for(std::chrono::seconds(secondes)) == std::future_status::timeout) {
        ADD_FAILURE() << "the run did not end";
        std::_Exit(1);
    }
    return f.get();
}

// Notes whether the intermediate save exists when the master reports a batch.
class CanalSauvegarde : public CCanalEnregistreurMC {
public:
    std::string chemin;
    std::atomic<bool> vue{false};
    void Poster(EvenementMC e) override {
        if (e.type == EvenementMC::PROGRESSION && e.b == -1 && fs::exists(chemin)) vue = true;
        CCanalEnregistreurMC::Poster(std::move(e));
    }
};

TEST(MoteurMT, CheckpointsWithAnIdleThreadComplete) {
    Dossier d;
    Banc banc(7, 5);
    CReglagesRunMC r = banc.pilote->GetReglages();
    r.intervalleReprise = 1e-6;
    r.intervalleSauvegarde = 1e-6;
    banc.pilote->SetReglages(r);
    const std::string chemin = d.Fichier("reprise.dat");
    CanalSauvegarde canal;
    canal.chemin = chemin + ".tmp";
    banc.pilote->SetCanal(&canal);
    ASSERT_TRUE(ExecuterAvecLimite(banc, chemin, 8, 600)) << banc.pilote->GetErreur();
    // Master batches after the first see the intermediate save (8 threads, 7 batches: the
    // master runs one, so the save is checked on a two-thread run below).
    Banc deux(8, 5);
    deux.pilote->SetReglages(r);
    CanalSauvegarde canal2;
    canal2.chemin = d.Fichier("deux.dat") + ".tmp";
    deux.pilote->SetCanal(&canal2);
    ASSERT_TRUE(ExecuterAvecLimite(deux, d.Fichier("deux.dat"), 2, 600))
        << deux.pilote->GetErreur();
    EXPECT_TRUE(canal2.vue.load());
    EXPECT_FALSE(fs::exists(canal2.chemin));
    EXPECT_EQ(banc.pilote->GetLotsFaits(), 7);
    EXPECT_TRUE(fs::exists(chemin));
    EXPECT_FALSE(fs::exists(chemin + ".tmp"));
}

TEST(MoteurMT, TimeModeRunsDistinctBatchesUntilTheDuration) {
    Dossier d;
    Banc banc(20, 2);
    CReglagesRunMC r = banc.pilote->GetReglages();
    r.arretParNombre = false;
    r.dureeMinutes = 0.02;
    banc.pilote->SetReglages(r);
    const std::string chemin = d.Fichier("temps.dat");
    ASSERT_TRUE(ExecuterAvecLimite(banc, chemin, 2, 600)) << banc.pilote->GetErreur();
    EXPECT_GE(banc.pilote->GetLotsFaits(), 2);
    std::ostringstream n;
    n << ": " << banc.pilote->GetHistoires() << "\r\n";
    EXPECT_NE(Lire(chemin).find(n.str()), std::string::npos);
}

}  // namespace

namespace {

// Asks to keep what ran while the threads are being prepared: no batch runs, so no file.
class CanalArretPreparation : public CCanalEnregistreurMC {
public:
    CMonteCarloMT* pilote = nullptr;
    void Poster(EvenementMC e) override {
        const bool preparation = e.texte == Texte(36042);
        CCanalEnregistreurMC::Poster(std::move(e));
        if (preparation) pilote->DemanderArret();
    }
};

TEST(MoteurMT, NoHistoryRunNoFile) {
    Dossier d;
    const std::string chemin = d.Fichier("r.dat");
    { std::ofstream(chemin) << "previous"; }
    Banc banc;
    CanalArretPreparation canal;
    canal.pilote = banc.pilote.get();
    banc.pilote->SetCanal(&canal);
    EXPECT_FALSE(banc.Executer(chemin, 2));
    EXPECT_EQ(banc.pilote->GetErreur(), Texte(82007));
    EXPECT_EQ(banc.pilote->GetLotsFaits(), 0);
    EXPECT_EQ(Lire(chemin), "previous");
}

}  // namespace

namespace {

// Asks to keep what ran when the master starts its first calculation (its status line 1 with
// the energy): the batch under way ends after the history it is running.
class CanalArretDansLot : public CCanalEnregistreurMC {
public:
    CMonteCarloMT* pilote = nullptr;
    void Poster(EvenementMC e) override {
        const bool debut =
            e.type == EvenementMC::LIGNE1 && e.texte.find("MeV") != std::string::npos;
        CCanalEnregistreurMC::Poster(std::move(e));
        if (debut) pilote->DemanderArret();
    }
};

TEST(MoteurMT, AKeepStopEndsTheFirstBatchAfterItsCurrentHistoryAndWritesIt) {
    Dossier d;
    const std::string chemin = d.Fichier("r.dat");
    // One batch of a billion histories: only a stop inside the batch ends it.
    Banc banc(1, 1000000000);
    CanalArretDansLot canal;
    canal.pilote = banc.pilote.get();
    banc.pilote->SetCanal(&canal);
    ASSERT_TRUE(ExecuterAvecLimite(banc, chemin, 1, 600)) << banc.pilote->GetErreur();
    EXPECT_EQ(banc.pilote->GetHistoires(), 1);
    EXPECT_NE(Lire(chemin).find(": 1\r\n"), std::string::npos);
}

TEST(MoteurMT, ATimeLimitedRunEndsOnTimeWhateverTheThreadCount) {
    for (int N : {1, 4}) {
        SCOPED_TRACE(N);
        Dossier d;
        // Ten batches of a billion histories: only the clock ends them.
        Banc banc(10, 1000000000);
        CReglagesRunMC r = banc.pilote->GetReglages();
        r.arretParNombre = false;
        r.dureeMinutes = 3.0 / 60;
        banc.pilote->SetReglages(r);
        ASSERT_TRUE(ExecuterAvecLimite(banc, d.Fichier("t.dat"), N, 600))
            << banc.pilote->GetErreur();
        // The threads' batch loops, one history of a photon past the limit at most.
        EXPECT_LT(banc.pilote->GetDuree(), 4.0);
        EXPECT_GE(banc.pilote->GetDuree(), 3.0);
        EXPECT_GT(banc.pilote->GetHistoires(), 0);
    }
}

// Errors of the same number of histories, in strata of one history and of twenty.
TEST(MoteurMT, OneHistoryStrataTakeTheirErrorFromTheSpreadBetweenBatches) {
    std::vector<double> erreurs;
    for (int64_t P : {1, 20}) {
        Dossier d;
        Modele modele;
        CComposant* boule = modele.Sphere(10, CDPoint(0, 0, 0), ALUMINIUM, "boule");
        ASSERT_TRUE(modele.Finir());
        auto mc = Moteur(modele, &Particules().photon, {boule});
        ASSERT_TRUE(mc);
        mc->garderBilans = false;
        mc->liens.grille = nullptr;
        double flux = 1.0;
        CCalculPrevu& c = mc->calculs[0];
        ASSERT_TRUE(c.source.DefinirSourceSphere(10.5, CDPoint(0, 0, 0), 1.0, flux));
        c.volumesSensibles.GetVolume(0).InitialiserResultats(c.source);
        CMonteCarloMT pilote;
        ASSERT_TRUE(ExecuterDirect(pilote, std::move(mc), 1, 2000 / P, P, d.Fichier("e.dat")))
            << pilote.GetErreur();
        erreurs.push_back(
            pilote.GetResultats()[0].volumesSensibles.GetVolume(0).resultats.erreurRelative);
    }
    ASSERT_GT(erreurs[0], 0);
    ASSERT_GT(erreurs[1], 0);
    // An error estimated from n scores is itself known to about sqrt((kurtosis - 1) / 4n); the
    // photons' deposits (most of them 0) have a kurtosis of a few tens: 3 such deviations of
    // the two estimates together.
    const double ecart = 3 * std::sqrt(2 * 40.0 / (4 * 2000.0));
    EXPECT_NEAR(erreurs[0] / erreurs[1], 1.0, ecart) << erreurs[0] << " " << erreurs[1];
}

}  // namespace
