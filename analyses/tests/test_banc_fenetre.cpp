// The validation bench run in the real frame at the reduced size on a bench root of its own:
// the reference models it builds, the sector thicknesses its runs find against the paths
// through the primitives computed here, the comparisons with references, the exports and the
// verdict.
#include "app/tests/CadreEssai.h"
#include "app/tests/EnvironnementTest.h"
#include "controls/tests/BoucleEvenements.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>

#include "analyses/ui/CommandesAnalyses.h"
#include "analyses/validation/CTestsAutomatiques.h"
#include "app/COrvaneDoc.h"
#include "app/Demarrage.h"
#include "app/ui/CInterfaceWx.h"
#include "app/ui/CMainFrame.h"
#include "dose/CCourbeDoseDlg.h"
#include "dose/CSecteurData.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Processus.h"
#include "platform/Texte.h"

namespace {

const char* const kEntrees[] = {"DoseElec.dat", "DosePhot.dat", "DoseProt.dat", "elcn12_2.dat",
                                "TestG4.ray"};
const char* const kModeles[] = {"boite", "boite2", "boiteEv", "plan",   "cylindrex",
                                "cakex", "conex",  "coney",   "sphere", "prisme"};
const int kDetecteurs[] = {2, 4, 5, 2, 6, 5, 7, 7, 4, 5};

// The analytic curves of the generated files: A (rad) and lambda (mm) per particle.
const double kCourbes[3][2] = {{2.0e4, 1.5}, {3.0e2, 40.0}, {5.0e3, 6.0}};

std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> l;
    std::string s;
    for (char c : texte) {
        if (c == '\n') {
            if (!s.empty() && s.back() == '\r') s.pop_back();
            l.push_back(s);
            s.clear();
        } else {
            s += c;
        }
    }
    if (!s.empty()) l.push_back(s);
    return l;
}

// An interval [entree, sortie] of the ray parameter, empty when entree >= sortie.
struct Intervalle {
    double entree = 0, sortie = -1;
    double Longueur() const { return sortie > entree ? sortie - entree : 0.0; }
};

// The ray o + t u (t >= 0) in the box |x| <= a, |y| <= b, |z| <= c (slab test).
Intervalle Boite(const CDPoint& o, const CDPoint& u, double a, double b, double c) {
    Intervalle r{0.0, 1e30};
    const double o3[3] = {o.x, o.y, o.z}, u3[3] = {u.x, u.y, u.z}, h[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
        if (std::abs(u3[k]) < 1e-15) {
            if (std::abs(o3[k]) > h[k]) return {0, -1};
            continue;
        }
        double t1 = (-h[k] - o3[k]) / u3[k], t2 = (h[k] - o3[k]) / u3[k];
        if (t1 > t2) std::swap(t1, t2);
        r.entree = std::max(r.entree, t1);
        r.sortie = std::min(r.sortie, t2);
    }
    return r;
}

// The ray in the ball |x| <= R: t² + 2 (o.u) t + |o|² - R² = 0.
Intervalle Boule(const CDPoint& o, const CDPoint& u, double R) {
    const double b = o.x * u.x + o.y * u.y + o.z * u.z;
    const double c = o.x * o.x + o.y * o.y + o.z * o.z - R * R;
    const double d = b * b - c;
    if (d < 0) return {0, -1};
    return {std::max(0.0, -b - std::sqrt(d)), -b + std::sqrt(d)};
}

// The ray in the cylinder x² + y² <= R², |z| <= h.
Intervalle CylindreZ(const CDPoint& o, const CDPoint& u, double R, double h) {
    Intervalle r = Boite(o, u, 1e30, 1e30, h);
    const double a = u.x * u.x + u.y * u.y;
    const double b = o.x * u.x + o.y * u.y, c = o.x * o.x + o.y * o.y - R * R;
    if (a < 1e-15) {
        if (c > 0) return {0, -1};
        return r;
    }
    const double d = b * b - a * c;
    if (d < 0) return {0, -1};
    r.entree = std::max(r.entree, (-b - std::sqrt(d)) / a);
    r.sortie = std::min(r.sortie, (-b + std::sqrt(d)) / a);
    return r;
}

double Chevauchement(const Intervalle& a, const Intervalle& b) {
    return std::max(0.0, std::min(a.sortie, b.sortie) - std::max(a.entree, b.entree));
}

CDPoint Direction(double theta, double phi) {
    return {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
}

// A direction in the primitive's frame (the linear part of the inverse placement).
CDPoint VersLocal(const CMatrice& inverse, const CDPoint& u) {
    const CDPoint a = inverse.Transformer(0, 0, 0), b = inverse.Transformer(u.x, u.y, u.z);
    return {b.x - a.x, b.y - a.y, b.z - a.z};
}

class BancFenetre : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesAnalyses();
        // The document's dose-depth curves of the program (its dose library registers them).
        EnregistrerCourbesDose();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        EnvironnementShell::SetUp();
        InstallerTableMateriaux();
        reglages.racine = racine + "banc";
        reglages.Reduire();
        // The Monte Carlo stages run in the test that needs them.
        reglages.monteCarlo = false;
        validations = reglages.racine + "/Validations/";
        tests = validations + "AutoTests";
        reference = validations + "ResultatsDeReference";
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        frame = OuvrirCadreEssai(document.get());
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10);
        document.reset();
        EnvironnementShell::TearDown();
    }

    void InstallerEntrees() {
        for (const char* f : kEntrees) {
            std::string contenu;
            ASSERT_TRUE(
                LireFichier(std::string(VOSTREL_BIN_DIR) + "/Validations/AutoTests/" + f, contenu))
                << f;
            ASSERT_TRUE(Ecrire(tests + "/" + f, contenu));
        }
    }

    // One run: its verdict and its report's lines (UTF-8).
    bool Lancer(std::vector<std::string>& lignes) {
        CTestsAutomatiques banc(reglages);
        banc.document = document.get();
        banc.cadre = frame;
        const bool reussi = banc.Executer();
        const std::string rapport = Contenu(banc.Rapport().Chemin());
        EXPECT_TRUE(Utf8Valide(rapport));
        lignes = Lignes(rapport);
        return reussi;
    }

    // Copies the run's sector files into the references.
    void FigerReferences() {
        for (const char* dossier : {"/Ray/", "/RayMinimum/"})
            for (const std::string& nom : ListerDossier(tests + dossier))
                if (nom.find("_sector") != std::string::npos) {
                    std::string contenu;
                    ASSERT_TRUE(LireFichier(tests + dossier + nom, contenu));
                    ASSERT_TRUE(Ecrire(reference + dossier + nom, contenu));
                }
    }

    // The saved model read back, its matrices computed.
    std::unique_ptr<COrvaneDoc> Relire(const std::string& nom) {
        auto d = std::make_unique<COrvaneDoc>(true);
        EXPECT_TRUE(d->OnNewDocument());
        EXPECT_TRUE(d->OnOpenDocument(tests + "/" + nom + ".ray")) << nom;
        if (d->m_pRacine) d->m_pRacine->MettreAJourMatrices();
        return d;
    }

    static void Feuilles(CComposant* c, std::vector<CComposant*>& primitives,
                         std::vector<CComposant*>& detecteurs) {
        if (c == nullptr) return;
        if (c->EstDetecteur()) detecteurs.push_back(c);
        else if (c->EstFeuille()) primitives.push_back(c);
        for (auto& e : c->enfants) Feuilles(e.get(), primitives, detecteurs);
    }

    static CDPoint PositionMonde(const CComposant* d) {
        CMatrice m;
        if (d->parent) d->parent->GetMatriceCumulee(m, -1);
        return m.Transformer(d->x, d->y, d->z);
    }

    // Every direction of the detector's millimetre block equals the path computed by chemin
    // (in the primitive's frame, from the detector's local position); directions for which
    // rasant answers true are left out. Also the g/cm2 block, path x 2.7 / 10.
    void VerifierSecteurs(const std::string& m, int numero, const CMatrice& inverse,
                          const CDPoint& local,
                          const std::function<double(const CDPoint& o, const CDPoint& u)>& chemin,
                          const std::function<bool(const CDPoint& u)>& rasant,
                          const char* dossier = "/Ray/") {
        SCOPED_TRACE(m + " detector " + std::to_string(numero) + " " + dossier);
        CSecteurData mm, gcm2;
        mm.nomFichier = tests + dossier + m + "_sectorMM.dat";
        gcm2.nomFichier = tests + dossier + m + "_sector.dat";
        ASSERT_TRUE(mm.Lire(numero, false)) << mm.erreur;
        ASSERT_TRUE(gcm2.Lire(numero, false)) << gcm2.erreur;
        ASSERT_EQ(mm.GetNbSecteurs(), reglages.nTheta * reglages.nPhi);
        int verifies = 0;
        for (int k = 0; k < mm.GetNbSecteurs(); ++k) {
            const CDPoint u = VersLocal(inverse, Direction(mm.GetTheta(k), mm.GetPhi(k)));
            if (rasant(u)) continue;
            const double attendu = chemin(local, u);
            EXPECT_NEAR(mm.GetEpaisseur(k), attendu, 1e-3) << "sector " << k;
            // The g/cm2 file read back in mm of aluminium: path x 2.7 / 10 x 3.7052.
            EXPECT_NEAR(gcm2.GetEpaisseur(k), attendu * 2.7 / 10 * 3.7052, 1e-3 * 3.7052)
                << "sector " << k;
            ++verifies;
        }
        EXPECT_GT(verifies, mm.GetNbSecteurs() / 2);
    }

    ReglagesBanc reglages;
    std::string validations, tests, reference;
    std::unique_ptr<COrvaneDoc> document;
    wxWeakRef<CMainFrame> frame;
};

// sin of one degree: a ray closer than this to a surface plane the detector lies on grazes it.
const double kRasant = std::sin(std::acos(-1.0) / 180);

TEST_F(BancFenetre, WithoutTestsFolderTheReportHoldsEightLinesAndTheRunFails) {
    ASSERT_TRUE(CreerDossiers(validations));
    reglages.reduit = false;
    std::vector<std::string> lignes;
    EXPECT_FALSE(Lancer(lignes));
    const std::string diese(61, '#');
    EXPECT_EQ(lignes, (std::vector<std::string>{diese, "Création des modèles", diese, "OK", "",
                                                diese, "Création de la liste des modèles", diese}));
    // The empty model list is written all the same, and no box waits for an answer.
    EXPECT_EQ(Contenu(validations + "listeDesFichiersAutoTests.dat"), tests + "\r\n\r\n");
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
}

// Closing the main window during a run asks whether to stop; a stop ends the run after the
// current model, says so in the report and fails it. Meanwhile the frame is busy (commands are
// refused) and every report line shows in the status bar.
TEST_F(BancFenetre, ClosingDuringARunStopsItAfterTheCurrentModel) {
    InstallerEntrees();
    // Without the electron curve no run can take place: the older result files of the first
    // model are removed all the same, so that nothing stale is compared.
    ASSERT_TRUE(SupprimerFichier(tests + "/DoseElec.dat"));
    for (const char* f : {"/Ray/TestG4_sector.dat", "/Ray/TestG4_sectorMM.dat",
                          "/Ray/TestG4_dose.dat", "/RayMinimum/TestG4_sector.dat"})
        ASSERT_TRUE(Ecrire(tests + f, "ancien"));
    // The program's window messages, with the stop question answered yes.
    struct InterfaceEssai : CInterfaceWx {
        std::vector<std::string> boites;
        int BoiteMessage(const std::string& texte, const std::string&, int) override {
            boites.push_back(texte);
            return IDYES;
        }
    } interface;
    interface.SetFrame(frame);
    InstallerGestionnaireInterface(&interface);
    bool occupe = false, refusee = false, ferme = false;
    std::vector<std::string> vues;
    auto affichageAvant = CRapportTests::Affichage();
    CRapportTests::Affichage() = [&](const std::string& texte) {
        affichageAvant(texte);
        vues.push_back(frame->GetStatusBar()->GetStatusText(0).utf8_string());
        if (!ferme && texte.rfind("RayTracing : ", 0) == 0) {
            ferme = true;
            occupe = frame->EstOccupe();
            refusee = !frame->ExecuterCommande(32705);
            frame->Close(false);
        }
    };
    std::vector<std::string> lignes;
    const bool reussi = Lancer(lignes);
    CRapportTests::Affichage() = affichageAvant;
    InstallerGestionnaireInterface(nullptr);
    EXPECT_FALSE(reussi);
    EXPECT_TRUE(occupe);
    EXPECT_TRUE(refusee);
    EXPECT_FALSE(frame->EstOccupe());
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(interface.boites, std::vector<std::string>{Texte(89500)});
    // The first model's two runs, then nothing but the end.
    int runs = 0;
    for (const std::string& l : lignes) runs += l.rfind("RayTracing", 0) == 0;
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(std::find(lignes.begin(), lignes.end(), "GDML"), lignes.end());
    ASSERT_GE(lignes.size(), 2u);
    EXPECT_EQ(lignes[lignes.size() - 2], Texte(89504));
    EXPECT_NE(lignes.back(), "AutoTests OK");
    ASSERT_FALSE(vues.empty());
    EXPECT_EQ(vues.front(), lignes.front());
    for (const char* f : {"/Ray/TestG4_sector.dat", "/Ray/TestG4_sectorMM.dat",
                          "/Ray/TestG4_dose.dat", "/RayMinimum/TestG4_sector.dat"})
        EXPECT_FALSE(FichierExiste(tests + f)) << f;
    int echecsCalcul = 0;
    for (const std::string& l : lignes)
        echecsCalcul += l.rfind("Echec : " + Texte(89508).substr(0, 10), 0) == 0;
    EXPECT_EQ(echecsCalcul, 2);
}

// Command 32927 asks before a modified model is replaced; cancelling runs nothing.
TEST_F(BancFenetre, CommandAsksToSaveAModifiedModelFirst) {
    InstallerEntrees();
    ::setenv("VOSTREL_RACINE_BANC", reglages.racine.c_str(), 1);
    document->SetModifiedFlag(true);
    FileReponsesTest::Ajouter(IDCANCEL);
    EXPECT_TRUE(frame->ExecuterCommande(32927));
    ::unsetenv("VOSTREL_RACINE_BANC");
    EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_TRUE(document->IsModified());
    for (const std::string& n : ListerDossier(validations))
        EXPECT_EQ(n.rfind("AutoTestsLog_", 0), std::string::npos) << n;
}

TEST_F(BancFenetre, ReducedRunBuildsMeasuresComparesAndExports) {
    InstallerEntrees();
    // The Monte Carlo engines' physics data of the build's installation.
    std::filesystem::create_directory_symlink(std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc",
                                              installation + "Bdd_nuc");
    std::vector<std::string> lignes;
    // No references yet: every comparison fails, and so does the run.
    reglages.monteCarlo = true;
    EXPECT_FALSE(Lancer(lignes));
    reglages.monteCarlo = false;
    ASSERT_FALSE(lignes.empty());
    EXPECT_NE(lignes.front().find("10 x 20"), std::string::npos) << lignes.front();
    // Only the comparisons fail, for want of references: the Monte Carlo ones find no
    // reference file.
    int sansReference = 0, secteursSansReference = 0;
    for (const std::string& l : lignes) {
        if (l.rfind("Echec : Impossible d'ouvrir le fichier " + tests + "/mtc/", 0) == 0 &&
            l.find(" ou " + reference + "/mtc/") != std::string::npos) {
            ++sansReference;
            continue;
        }
        // A sector comparison without its reference says which files it could not read.
        if (l.rfind("Echec : fichier illisible ou sans secteur : " + reference + "/Ray", 0) == 0 &&
            l.find(" ou " + tests + "/Ray") != std::string::npos) {
            ++secteursSansReference;
            continue;
        }
        EXPECT_NE(l.rfind("Echec", 0), 0u) << l;
    }
    EXPECT_EQ(sansReference, 12);
    EXPECT_GT(secteursSansReference, 0);
    // Every model ran forward, TestG4 alone adjoint (the others mark no node), each through
    // its run dialog into the tests folder.
    int direct = 0, adjoint = 0, ignores = 0;
    for (const std::string& l : lignes) {
        direct += l.rfind("Lancement du calcul Monte Carlo direct sur le modèle : ", 0) == 0;
        adjoint += l == "Lancement du calcul Monte Carlo adjoint sur le modèle : TestG4";
        ignores += l.rfind(Texte(92009).substr(0, 30), 0) == 0;
    }
    EXPECT_EQ(direct, 11);
    EXPECT_EQ(adjoint, 1);
    EXPECT_EQ(ignores, 10);
    for (const char* m : kModeles)
        EXPECT_TRUE(FichierExiste(tests + "/mtc/" + m + "_ResuFMC.dat")) << m;
    EXPECT_TRUE(FichierExiste(tests + "/mtc/TestG4_ResuFMC.dat"));
    EXPECT_TRUE(FichierExiste(tests + "/mtc/TestG4_50_MCA_ele.dat"));
    // A stage with failures adds no row to its summary.
    EXPECT_FALSE(FichierExiste(validations + "MonteCarloDirectPerformance.csv"));
    EXPECT_FALSE(FichierExiste(validations + "MonteCarloAdjointPerformance.csv"));
    EXPECT_TRUE(std::any_of(lignes.begin(), lignes.end(),
                            [](const std::string& l) { return l.rfind("Echec", 0) == 0; }));
    EXPECT_NE(lignes.back(), "AutoTests OK");
    for (const char* banniere :
         {"Création des modèles", "Création de la liste des modèles", "Calculs Ray-Tracing",
          "Post-Traitement des fichiers secteurs", "Comparaisons des fichiers secteurs", "GDML",
          "Geant4", "MonteCarlo Direct", "MonteCarlo Adjoint"})
        EXPECT_NE(std::find(lignes.begin(), lignes.end(), banniere), lignes.end()) << banniere;

    // The ten reference models and their detectors.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(kModeles[i]);
        auto d = Relire(kModeles[i]);
        std::vector<CComposant*> primitives, detecteurs;
        Feuilles(d->m_pRacine, primitives, detecteurs);
        ASSERT_EQ(static_cast<int>(detecteurs.size()), kDetecteurs[i]);
        for (size_t k = 0; k < detecteurs.size(); ++k)
            EXPECT_EQ(detecteurs[k]->nom, "Detector " + std::to_string(k + 1));
    }

    // Both cones: detectors 5, 6 and 7 at mid-height, on the inner surface, in the middle of the
    // wall and on the outer surface (the wall measured across the slant surface).
    {
        struct Cone {
            const char* nom;
            int axe;       // 0 X, 1 Y
            double rayon;  // outer radius at mid-height
            double paroi;  // wall across the surface
            double pente;  // radius change over the height
        } cones[] = {{"conex", 0, 100, 4, 200.0 / 200}, {"coney", 1, 150, 2, 100.0 / 200}};
        for (const Cone& c : cones) {
            SCOPED_TRACE(c.nom);
            auto d = Relire(c.nom);
            std::vector<CComposant*> p, det;
            Feuilles(d->m_pRacine, p, det);
            ASSERT_EQ(p.size(), 1u);
            ASSERT_EQ(det.size(), 7u);
            const CMatrice inverse = p[0]->matrice.Inverse();
            // The wall across the slant surface, measured along the radius.
            const double w = c.paroi * std::sqrt(1 + c.pente * c.pente);
            const double rayons[3] = {c.rayon - w, c.rayon - w / 2, c.rayon};
            for (int k = 4; k < 7; ++k) {
                const CDPoint l = inverse.Transformer(PositionMonde(det[k]));
                const double axial = c.axe == 0 ? l.x : l.y;
                const double radial = c.axe == 0 ? std::hypot(l.y, l.z) : std::hypot(l.x, l.z);
                EXPECT_NEAR(axial, 0, 1e-6) << k + 1;
                EXPECT_NEAR(radial, rayons[k - 4], 1e-6) << k + 1;
            }
        }
    }

    // Analytic thicknesses: sphere shell of radii 98 and 100, every detector.
    {
        auto d = Relire("sphere");
        std::vector<CComposant*> p, det;
        Feuilles(d->m_pRacine, p, det);
        ASSERT_EQ(p.size(), 1u);
        const CMatrice inverse = p[0]->matrice.Inverse();
        const auto chemin = [](const CDPoint& o, const CDPoint& u) {
            return Boule(o, u, 100).Longueur() - Chevauchement(Boule(o, u, 100), Boule(o, u, 98));
        };
        const double rayons[4] = {0, 95, 97.5, 100};
        for (int k = 0; k < 4; ++k) {
            const CDPoint local = inverse.Transformer(PositionMonde(det[k]));
            EXPECT_NEAR(local.Norme(), rayons[k], 1e-6);
            VerifierSecteurs("sphere", k + 1, inverse, local, chemin, [&](const CDPoint& u) {
                if (k != 3) return false;
                const CDPoint n(local.x / 100, local.y / 100, local.z / 100);
                return std::abs(n.x * u.x + n.y * u.y + n.z * u.z) < kRasant;
            });
        }
        // Minimum path from the centre: every chord crosses the shell along its normal.
        const CDPoint centre = inverse.Transformer(PositionMonde(det[0]));
        VerifierSecteurs(
            "sphere", 1, inverse, centre, chemin, [](const CDPoint&) { return false; },
            "/RayMinimum/");

        // The dose of the centre detector: each analytic curve at the wall of 2 mm, and their
        // sum (the table gives krad with four digits).
        std::string dose;
        ASSERT_TRUE(LireFichier(tests + "/Ray/sphere_dose.dat", dose));
        std::vector<double> valeurs;
        for (const std::string& l : Lignes(dose))
            if (l.find("| Detector 1 |") != std::string::npos)
                for (const std::string& mot : DecouperChaine(l, " |"))
                    if (double v = 0; mot.find('e') != std::string::npos && LireDouble(mot, v))
                        valeurs.push_back(v * 1000);
        ASSERT_EQ(valeurs.size(), 4u) << dose;
        double total = 0;
        for (int i = 0; i < 3; ++i) {
            const double partielle = kCourbes[i][0] * std::exp(-2.0 / kCourbes[i][1]);
            EXPECT_NEAR(valeurs[i + 1], partielle, 5e-4 * partielle) << i;
            total += partielle;
        }
        EXPECT_NEAR(valeurs[0], total, 5e-4 * total);
    }

    // Solid box 100 x 50 x 300: the centre and the detector on the low y face.
    {
        auto d = Relire("boite");
        std::vector<CComposant*> p, det;
        Feuilles(d->m_pRacine, p, det);
        const CMatrice inverse = p[0]->matrice.Inverse();
        const auto chemin = [](const CDPoint& o, const CDPoint& u) {
            return Boite(o, u, 50, 25, 150).Longueur();
        };
        const CDPoint centre = inverse.Transformer(PositionMonde(det[0]));
        const CDPoint face = inverse.Transformer(PositionMonde(det[1]));
        EXPECT_NEAR(centre.Norme(), 0, 1e-6);
        EXPECT_NEAR(face.y, -25, 1e-6);
        VerifierSecteurs("boite", 1, inverse, centre, chemin, [](const CDPoint&) { return false; });
        VerifierSecteurs("boite", 2, inverse, face, chemin,
                         [](const CDPoint& u) { return std::abs(u.y) < kRasant; });
    }

    // Hollow box with a wall of 2 mm; detectors 2 to 4 on the inner face, in the wall, on the
    // outer face; the centre sees the wall on every side.
    {
        auto d = Relire("boite2");
        std::vector<CComposant*> p, det;
        Feuilles(d->m_pRacine, p, det);
        const CMatrice inverse = p[0]->matrice.Inverse();
        const double y[3] = {-23, -24, -25};
        for (int k = 1; k < 4; ++k)
            EXPECT_NEAR(inverse.Transformer(PositionMonde(det[k])).y, y[k - 1], 1e-6);
        const auto chemin = [](const CDPoint& o, const CDPoint& u) {
            return Boite(o, u, 50, 25, 150).Longueur() -
                   Chevauchement(Boite(o, u, 50, 25, 150), Boite(o, u, 48, 23, 148));
        };
        VerifierSecteurs("boite2", 1, inverse, inverse.Transformer(PositionMonde(det[0])), chemin,
                         [](const CDPoint&) { return false; });
    }

    // Box 100 x 100 x 300 with a void cylinder of radius 48 through it: the centre is in the
    // void and sees only the box beyond the cylinder.
    {
        auto d = Relire("boiteEv");
        std::vector<CComposant*> p, det;
        Feuilles(d->m_pRacine, p, det);
        ASSERT_EQ(p.size(), 2u);
        CComposant* boite = p[0]->type == CComposant::Boite ? p[0] : p[1];
        CComposant* vide = p[0]->type == CComposant::Boite ? p[1] : p[0];
        const CMatrice inverse = boite->matrice.Inverse();
        // The cylinder's frame seen from the box's.
        const CMatrice versVide = vide->matrice.Inverse() * boite->matrice;
        const auto chemin = [&](const CDPoint& o, const CDPoint& u) {
            const CDPoint ov = versVide.Transformer(o);
            const CDPoint bout = versVide.Transformer(o.x + u.x, o.y + u.y, o.z + u.z);
            const CDPoint uv(bout.x - ov.x, bout.y - ov.y, bout.z - ov.z);
            return Boite(o, u, 50, 50, 150).Longueur() - CylindreZ(ov, uv, 48, 150).Longueur();
        };
        VerifierSecteurs("boiteEv", 1, inverse, inverse.Transformer(PositionMonde(det[0])), chemin,
                         [](const CDPoint&) { return false; });
    }

    // With the references made from this run, every comparison passes and the run succeeds;
    // the second run archived the first report.
    FigerReferences();
    ASSERT_TRUE(Lancer(lignes));
    EXPECT_EQ(lignes.back(), "AutoTests OK");
    EXPECT_FALSE(std::any_of(lignes.begin(), lignes.end(),
                             [](const std::string& l) { return l.rfind("Echec", 0) == 0; }));
    int ok = 0;
    for (const std::string& l : lignes) ok += l == "Ok";
    // Four files per detector of the ten models and TestG4.
    int attendus = 1 * 4;
    for (int n : kDetecteurs) attendus += 4 * n;
    EXPECT_EQ(ok, attendus);
    EXPECT_EQ(ListerDossier(validations + "ArchivesRapports").size(), 1u);
    const std::string comparaisons = Contenu(tests + "/ComparaisonsSecteurs.dat");
    EXPECT_TRUE(Utf8Valide(comparaisons));
    EXPECT_NE(comparaisons.find("Comparaison des fichiers secteurs"), std::string::npos);
    EXPECT_NE(comparaisons.find("11 - /sphere.ray"), std::string::npos);

    // GDML: well-formed main files, and the world of plan.gdml reaches the model's far corner.
    for (const char* m : kModeles) {
        const std::string gdml = tests + "/GDML/GDML_" + m + "/" + m + ".gdml";
        EXPECT_TRUE(FichierExiste(gdml)) << gdml;
        if (FichierExiste("/usr/bin/xmllint")) {
            EXPECT_TRUE(ProcessusExecuter({"/usr/bin/xmllint", "--noout", gdml}, "", 60).Reussi())
                << gdml;
        }
    }
    {
        // The plate's eight corners (100 x 50, 2 thick above its plane z = 0) through its placement and the detectors:
        // the world box, and
        // on each axis the coordinate of larger magnitude.
        auto d = Relire("plan");
        std::vector<CComposant*> p, det;
        Feuilles(d->m_pRacine, p, det);
        ASSERT_EQ(p.size(), 1u);
        CDPoint mn(1e30, 1e30, 1e30), mx(-1e30, -1e30, -1e30);
        for (int c = 0; c < 8; ++c) {
            const CDPoint w =
                p[0]->matrice.Transformer(c & 1 ? 50 : -50, c & 2 ? 25 : -25, c & 4 ? 2 : 0);
            mn = CDPoint(std::min(mn.x, w.x), std::min(mn.y, w.y), std::min(mn.z, w.z));
            mx = CDPoint(std::max(mx.x, w.x), std::max(mx.y, w.y), std::max(mx.z, w.z));
        }
        // The detectors are points of the model's box too.
        for (CComposant* c : det) {
            const CDPoint w = PositionMonde(c);
            mn = CDPoint(std::min(mn.x, w.x), std::min(mn.y, w.y), std::min(mn.z, w.z));
            mx = CDPoint(std::max(mx.x, w.x), std::max(mx.y, w.y), std::max(mx.z, w.z));
        }
        const auto loin = [](double a, double b) { return std::abs(a) > std::abs(b) ? a : b; };
        const double R = CDPoint(loin(mn.x, mx.x), loin(mn.y, mx.y), loin(mn.z, mx.z)).Norme();
        std::string gdml;
        ASSERT_TRUE(LireFichier(tests + "/GDML/GDML_plan/plan.gdml", gdml));
        std::smatch m;
        ASSERT_TRUE(std::regex_search(gdml, m, std::regex("<sphere[^>]*rmax=\"([-0-9.eE+]+)\"")));
        // The model's boxes are widened by a hundredth of a micrometre or so at each level.
        EXPECT_NEAR(std::stod(m[1].str()), R, 1e-2);
    }
    // The two Geant4 projects of TestG4 differ only where the GDML geometry acts: the main
    // program, the geometry's construction, the two build files, the GDML file itself and the actions
    // that name the sensitive volume's logical volume (named by the GDML writer in one of them).
    {
        std::function<void(const std::string&, const std::string&, std::set<std::string>&)> lister =
            [&](const std::string& base, const std::string& rel, std::set<std::string>& sortie) {
                for (const std::string& n : ListerDossier(base + rel)) {
                    if (DossierExiste(base + rel + "/" + n)) lister(base, rel + "/" + n, sortie);
                    else sortie.insert(rel + "/" + n);
                }
            };
        std::set<std::string> simple, avecGdml;
        lister(tests + "/Geant4", "", simple);
        lister(tests + "/Geant4GDML", "", avecGdml);
        EXPECT_TRUE(simple.count("/TestG4.cc")) << "no project TestG4";
        EXPECT_TRUE(avecGdml.count("/TestG4.gdml"));
        const std::set<std::string> actifs = {"/TestG4.cc",
                                              "/GNUmakefile",
                                              "/CMakeLists.txt",
                                              "/include/DetectorConstruction.hh",
                                              "/src/DetectorConstruction.cc",
                                              "/src/EventAction.cc",
                                              "/src/Interactions.cc"};
        int differents = 0;
        for (const std::string& f : avecGdml) {
            if (!simple.count(f)) {
                EXPECT_NE(f.find(".gdml"), std::string::npos) << f;
                continue;
            }
            if (Contenu(tests + "/Geant4" + f) != Contenu(tests + "/Geant4GDML" + f)) {
                EXPECT_TRUE(actifs.count(f)) << f;
                ++differents;
            }
        }
        for (const std::string& f : simple) EXPECT_TRUE(avecGdml.count(f)) << f;
        EXPECT_GT(differents, 0);
    }

    // One altered thickness of a reference: exactly that comparison fails, and the run with it.
    {
        const std::string f = reference + "/Ray/boite_sectorMM.dat";
        std::string contenu;
        ASSERT_TRUE(LireFichier(f, contenu));
        std::vector<std::string> l = Lignes(contenu);
        std::string modifie;
        bool fait = false;
        for (std::string& s : l) {
            std::vector<std::string> mots = DecouperChaine(s, " \t");
            double v = 0;
            if (!fait && mots.size() >= 10 && LireDouble(mots.back(), v) && v > 1) {
                s = s.substr(0, s.rfind(mots.back())) + Format("%.6f", v * 1.5);
                fait = true;
            }
            modifie += s + "\r\n";
        }
        ASSERT_TRUE(fait);
        ASSERT_TRUE(EcrireFichierAtomique(f, modifie));
    }
    // A damaged model among them: reported in every stage that opens it, and counted.
    ASSERT_TRUE(Ecrire(tests + "/casse.ray", "pas un modele"));
    EXPECT_FALSE(Lancer(lignes));
    int nonOuverts = 0;
    for (const std::string& l : lignes)
        nonOuverts += l.rfind("Echec : ", 0) == 0 && l.find("/casse.ray") != std::string::npos;
    // Ray tracing, post-processing, comparison and GDML.
    EXPECT_EQ(nonOuverts, 4);
    // The failed comparison follows its file's line and says what differed: one sector, by a
    // third of the altered reference's thickness.
    int echecs = 0;
    for (size_t i = 1; i < lignes.size(); ++i)
        if (lignes[i].rfind("Echec", 0) == 0 && lignes[i - 1].rfind("/Ray", 0) == 0 &&
            lignes[i].find("/casse.ray") == std::string::npos) {
            ++echecs;
            EXPECT_EQ(lignes[i - 1], "/Ray/boite_sectorMM.dat");
            EXPECT_EQ(lignes[i].rfind("Echec : Comparaison pour le détecteur N° 1 : ", 0), 0u)
                << lignes[i];
            EXPECT_NE(
                lignes[i].find(" ; 1 secteur(s) différent(s) ; Différence relative max = 33.33"),
                std::string::npos)
                << lignes[i];
        }
    EXPECT_EQ(echecs, 1);
    EXPECT_NE(lignes.back(), "AutoTests OK");
}

}  // namespace
