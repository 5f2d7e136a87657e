// The flux normalisation of a forward run as the run window prepares it: the results file of
// an aluminium cube that absorbs 1 MeV electrons holds the energy the source emits (the source
// rate from its area and the flux over the mission), whatever the number of histories and
// batches, for the single-energy, band and spectrum-file fluxes; and the dose lines by origin.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <string>

#include "mc_base/CMCFluxDefinition.h"
#include "mc_base/JeuFluxEnergie.h"
#include "mc_runs/drivers/PreparationCalculDirect.h"
#include "mc_runs/engine/tests/OutilsMoteur.h"

using namespace moteur;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSecondesAn = 365.25 * 86400.0;

// What the results file says of its first sensitive volume.
struct Lu {
    double energie = -1, dose = -1, erreur = -1;  // MeV, rad, % (the dose table's line)
    double dosePrimaires = -1, doseSecondaires = -1, energiePrimaires = -1, energieSecondaires = -1;
    double fluenceElectrons = -1;  // /cm2, the sum of the electrons' track-length fluence
};

double Valeur(const std::string& texte, const std::string& etiquette) {
    const size_t p = texte.find(etiquette);
    if (p == std::string::npos) return -1;
    return std::stod(texte.substr(p + etiquette.size()));
}

Lu LireResultats(const std::string& chemin) {
    const std::string t = Lire(chemin);
    Lu l;
    std::smatch m;
    // The dose table's line of the volume: "... 1.23450e-05 rad ( 2.5 %)".
    if (std::regex_search(t, m, std::regex(R"(rad\s+\(\s*([0-9.]+) %\))")))
        l.erreur = std::stod(m[1]);
    l.dose = Valeur(t, "# Total deposited dose = ");
    l.energie = Valeur(t, "# Total deposited energy = ");
    l.energiePrimaires = Valeur(t, "# Total deposited energy by primaries   = ");
    l.energieSecondaires = Valeur(t, "# Total deposited energy by secondaries = ");
    const size_t electrons = t.find("# Flux of Detected Electrons");
    if (electrons != std::string::npos)
        l.fluenceElectrons = Valeur(t.substr(electrons), "- Sum = ");
    l.dosePrimaires = Valeur(t, "# Total deposited dose by primaries   = ");
    l.doseSecondaires = Valeur(t, "# Total deposited dose by secondaries = ");
    return l;
}

enum Forme { MONO, BANDE, FICHIER };
enum Genre { DISQUE, SPHERE_MODELE, SURFACE_ELEMENT, VOLUME_ELEMENT };

// A 20 mm aluminium cube centred on the origin (1 MeV electrons travel about 2 mm in it).
struct Banc {
    Dossier dossier;
    Modele modele;
    CComposant* cube = nullptr;
    CMCFluxDefinition flux;
    CSpectresEnergies spectres;
    static constexpr double kF = 2.0;  // /cm2/s, or /cm2/s/MeV for a band or a file
    static constexpr double kE1 = 0.5, kE2 = 1.0;

    // The aluminium cube, or a nitrogen-gas sphere of 10 mm radius.
    explicit Banc(bool gaz = false) {
        cube =
            gaz ? modele.Sphere(10, CDPoint(0, 0, 0), GAZ, "gaz")
                : modele.Element(CComposant::Boite, 20, 20, 20, CDPoint(0, 0, 0), ALUMINIUM, "Al");
        modele.Finir();
        spectres.dureeMission = 1.0;
    }

    // The settings of the run window for the form and source kind.
    ReglagesCalculDirect Reglages(Forme forme, Genre genre, int64_t T, int64_t B,
                                  const std::string& fichier) {
        flux = CMCFluxDefinition();
        flux.confirme = true;
        flux.predefini = forme != FICHIER;
        flux.indexPredefini = forme == BANDE ? 1 : 0;
        flux.energieMin = forme == MONO ? 1.0 : kE1;
        flux.energieMax = kE2;
        flux.facteurEchelle = kF;
        spectres.actif.fill(false);
        if (forme == FICHIER) {
            // A flat differential flux between E1 and E2 (MeV, /cm2/s/MeV).
            const std::string nom = dossier.Fichier("plat.txt");
            std::ofstream f(nom);
            for (int k = 0; k <= 10; ++k) f << kE1 + k * (kE2 - kE1) / 10 << " " << kF << "\n";
            spectres.actif[CSpectresEnergies::ELECTRONS_MC] = true;
            spectres.nomFichier[CSpectresEnergies::ELECTRONS_MC] = nom;
            spectres.CompleterFormats();
        }
        ReglagesCalculDirect r;
        r.choixFlux = {{true, false, false}};
        r.totalHistoires = T;
        r.nombreLots = B;
        r.nombreThreads = 1;
        r.typeCoupure = 2;
        r.coupures = {{1000, 1000, 1000, 1000}};
        r.source = SourceCalculDirect();
        using S = SourceCalculDirect;
        r.source.types.fill(false);
        switch (genre) {
            case DISQUE:
                r.source.types[S::DISQUE] = true;
                r.source.position = CDPoint(0, 0, 0);
                r.source.diametre = 4.0;
                r.source.direction = Vecteur(0, 0, 1);
                r.source.angle = 0;
                break;
            case SURFACE_ELEMENT:
                r.source.types[S::SURFACE] = r.source.types[S::SURFACE_COMPOSANT] = true;
                r.source.composant = cube;
                break;
            case VOLUME_ELEMENT:
                r.source.types[S::VOLUME_COMPOSANT] = true;
                r.source.composant = cube;
                break;
            case SPHERE_MODELE: break;
        }
        r.fichierResultats = fichier;
        return r;
    }

    // Prepares and runs as the run window does; the file's reading.
    Lu Executer(Forme forme, Genre genre, int64_t T, int64_t B) {
        const std::string fichier = dossier.Fichier("resultats.dat");
        const ReglagesCalculDirect r = Reglages(forme, genre, T, B, fichier);
        ContexteCalculDirect ctx;
        ctx.racine = modele.racine.get();
        ctx.particules = &Particules();
        ctx.elements = &TableRemplie();
        ctx.materiaux = &modele.materiaux;
        ctx.materiauMonde = MONDE;
        ctx.flux = {{&flux, nullptr, nullptr}};
        ctx.spectres = &spectres;
#ifdef VOSTREL_BIN_DIR
        ctx.dossierDonnees = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/");
#endif
        ctx.cheminModele = dossier.Fichier("cube");
        CBoitesEnglobantes boites;
        std::string erreur;
        std::unique_ptr<CMonteCarlo> mc =
            PreparerMoteurDirect(ctx, r, {cube}, nullptr, boites, erreur);
        EXPECT_TRUE(mc) << erreur;
        if (!mc) return Lu();
        mc->liens.grille = &modele.grille;
        CMonteCarloMT pilote;
        pilote.SetMoteurMaitre(mc.release());
        pilote.SetReglages(ReglagesPilote(r));
        EXPECT_TRUE(pilote.Executer()) << pilote.GetErreur();
        return LireResultats(fichier);
    }
};

// Particles a 4 mm disc emits over a year (area in cm2), and their energy (MeV).
double EnergieEmiseDisque(Forme forme) {
    const double aire = kPi * 0.2 * 0.2;
    if (forme == MONO) return Banc::kF * kSecondesAn * aire * 1.0;
    return Banc::kF * kSecondesAn * aire * (Banc::kE2 * Banc::kE2 - Banc::kE1 * Banc::kE1) / 2.0;
}

TEST(NormalisationFlux, TheDiscInsideTheCubeDepositsTheEnergyItEmitsForEveryFluxForm) {
    Banc banc;
    struct Cas {
        Forme forme;
        int64_t T, B;
    };
    for (const Cas& c :
         {Cas{MONO, 100, 10}, Cas{MONO, 400, 20}, Cas{BANDE, 200, 10}, Cas{FICHIER, 200, 10}}) {
        SCOPED_TRACE(testing::Message() << c.forme << " " << c.T);
        const double attendue = EnergieEmiseDisque(c.forme);
        const Lu l = banc.Executer(c.forme, DISQUE, c.T, c.B);
        ASSERT_GT(l.energie, 0);
        // Only the bremsstrahlung photons that leave the cube take energy away (well under
        // 2 % at 1 MeV in aluminium); the error is that of the file.
        const double sigma = attendue * l.erreur / 100.0;
        EXPECT_LE(l.energie, attendue + 3 * sigma);
        EXPECT_GE(l.energie, 0.98 * attendue - 3 * sigma);
        // The run's dose lines by origin: each the energy of that origin over the cube's mass
        // (8 cm3 of aluminium), and together the volume's dose.
        const double radParMeV = 1.602176634e-13 / (8.0 * 2.699e-3) * 100.0;
        EXPECT_GT(l.dosePrimaires, 0);
        EXPECT_GT(l.doseSecondaires, 0);
        EXPECT_NEAR(l.dosePrimaires + l.doseSecondaires, l.dose, 1e-5 * l.dose);
        EXPECT_NEAR(l.dosePrimaires, l.energiePrimaires * radParMeV, 1e-4 * l.dosePrimaires);
        EXPECT_NEAR(l.doseSecondaires, l.energieSecondaires * radParMeV, 1e-4 * l.doseSecondaires);
    }
}

TEST(NormalisationFlux, TheDoseDoesNotDependOnTheHistoriesForEverySourceKind) {
    Banc banc;
    for (Genre genre : {SPHERE_MODELE, SURFACE_ELEMENT, VOLUME_ELEMENT}) {
        SCOPED_TRACE(genre);
        const Lu a = banc.Executer(MONO, genre, 60, 10);
        const Lu b = banc.Executer(MONO, genre, 240, 20);
        ASSERT_GT(a.dose, 0);
        ASSERT_GT(b.dose, 0);
        const double sa = a.dose * a.erreur / 100, sb = b.dose * b.erreur / 100;
        EXPECT_LE(std::fabs(a.dose - b.dose), 3 * std::sqrt(sa * sa + sb * sb))
            << a.dose << " " << b.dose;
    }
}

TEST(NormalisationFlux, TheTrackLengthFluenceInAGasSphereIsTheFluxSetForEveryFluxForm) {
    Banc banc(true);
    for (Forme forme : {MONO, BANDE, FICHIER}) {
        SCOPED_TRACE(forme);
        // The fluence of a year of the flux: F, or F (E2 - E1) for the flat band and file.
        const double attendue =
            Banc::kF * kSecondesAn * (forme == MONO ? 1.0 : Banc::kE2 - Banc::kE1);
        const Lu l = banc.Executer(forme, SPHERE_MODELE, 3000, 10);
        ASSERT_GT(l.fluenceElectrons, 0);
        ASSERT_GT(l.erreur, 0);
        // The chords through the sphere give the dose and the fluence alike: the dose's error
        // bounds the fluence's; the gas's delta rays add well under 1 %.
        const double sigma = attendue * l.erreur / 100.0;
        EXPECT_NEAR(l.fluenceElectrons, attendue, 3 * sigma + 0.01 * attendue) << l.erreur;
    }
}

}  // namespace
