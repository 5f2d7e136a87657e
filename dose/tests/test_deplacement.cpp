// Displacement damage: the texts that name the displacement quantity and the result paths.
#include "app/tests/EnvironnementTest.h"

#include "dose/Deplacement.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// One label case: the particle and unit codes with the energy passed in, and the fragment the
// finished label has to contain.
struct CasLibelle {
    int particule, unite;
    double energie;
    const char* attendu;
};

class TextesDeplacement : public EnvironnementShell {};

TEST_F(TextesDeplacement, LabelNamesTheParticleAndFallsBackToFluxWithoutEnergy) {
    const std::string flux = Texte(34163);
    const CasLibelle cas[] = {
        {110, 107, 1.0, "MeV Electron"},
        {111, 106, 2.5, "keV Neutron"},
        {112, 109, 3.0, "TeV Proton"},
        {112, 105, 4.0, "eV Proton"},
    };
    // Only the middle of the label changes from case to case, so each one is checked in three
    // pieces: start, expected fragment and end.
    for (const CasLibelle& c : cas) {
        const std::string l = LibelleUniteDeplacement(c.particule, c.unite, c.energie);
        // rfind with position 0 can match only at the very start, so this is a "starts with" test.
        EXPECT_EQ(l.rfind(",  " + flux + " ( # ", 0), 0u) << l;
        EXPECT_NE(l.find(c.attendu), std::string::npos) << l;
        // The closing text is exactly 10 characters long; change both together.
        EXPECT_EQ(l.substr(l.size() - 10), " / cm2 ) ]") << l;
    }
    // The whole label in one piece, which also pins the two decimals: 1.0 is written 1.00.
    EXPECT_EQ(LibelleUniteDeplacement(110, 107, 1.0),
              ",  " + flux + " ( # 1.00 MeV Electron / cm2 ) ]");
    // Zero or a negative energy drops both the number and the unit, so 107 leaves no trace, while
    // the particle is still named.
    for (double e : {0.0, -2.0})
        EXPECT_EQ(LibelleUniteDeplacement(111, 107, e), ",    Flux ( # Neutron / cm2 )    ]");
}

TEST_F(TextesDeplacement, HeaderKeepsTheEnergyAsTypedWithTheFileUnits) {
    struct Cas {
        int particule, unite;
        const char* energie;
        bool francais;
        const char* attendu;
    };
    // The energy is a string here and comes back untouched: "2" gains no decimals, and "0" or "-3"
    // brings no fallback, unlike the label. The comparison is exact, down to the "Mev" spelling of
    // unit 107. Unit 42, which has no case of its own here, reads as keV, and the French flag
    // changes only "of" into "de".
    const Cas cas[] = {
        {110, 107, "1.00", false, "# electrons of 1.00 Mev"},
        {111, 106, "-3", false, "# neutrons of -3 keV"},
        {112, 105, "0", true, "# protons de 0 eV"},
        {112, 108, "2", false, "# protons of 2 GeV"},
        {110, 109, "5", false, "# electrons of 5 TeV"},
        {110, 42, "7", false, "# electrons of 7 keV"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(EnTeteDeplacement(c.particule, c.energie, c.unite, c.francais), c.attendu);
}

TEST_F(TextesDeplacement, ResultPathsAreTheDisplacementOnesNotTheSectorAnalysis) {
    CheminsDeplacement c;
    const std::string dossier = racine + "m";
    ASSERT_TRUE(PreparerCheminsDeplacement(dossier, "sat 1", c));
    // The call itself has to create the ray folder, since the test does not.
    EXPECT_TRUE(DossierExiste(dossier + "/ray"));
    EXPECT_EQ(c.resultat, dossier + "/ray/" + NomFichierSur("sat 1") + "_displacement.dat");
    EXPECT_EQ(c.secteur, dossier + "/ray/" + NomFichierSur("sat 1") + "_displacement_sector.dat");
    EXPECT_EQ(c.secteurMM,
              dossier + "/ray/" + NomFichierSur("sat 1") + "_displacement_sectorMM.dat");
    // A file where the folder should be.
    ASSERT_TRUE(Ecrire(racine + "f/ray", "x"));
    // The path f/ray is already a regular file, so the folder cannot be made and the call must
    // answer false.
    EXPECT_FALSE(PreparerCheminsDeplacement(racine + "f", "m", c));
}

}  // namespace
