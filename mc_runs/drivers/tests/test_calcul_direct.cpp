// The forward run's rules without windows: thread sharing, energy lists and bins, band points,
// source kinds and checks, representative energies, the source and flux descriptions, numbers
// typed in edits, paths, the flux and cut conversions, and settings read from a model.
#include "mc_runs/drivers/CalculDirect.h"

#include "app/COrvaneDoc.h"
#include "mc_base/CMCFluxDefinition.h"
#include "mc_base/JeuFluxEnergie.h"
#include "mc_runs/drivers/PreparationCalculDirect.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "mc_runs/sources/CSource.h"
#include "mc_base/FluxEnergie.h"
#include "mc_runs/ui/ReglagesDocumentDirect.h"
#include "model/CComposant.h"
#include "platform/Archive.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/tests/OutilsTest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>

namespace {

class CalculDirect : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests below compare exact English texts, so they depend on this language file.
        // ASSERT stops the set-up at once, instead of letting each text comparison fail for the
        // same reason.
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
        dossier_ = DossierTestFrais("calcul_direct");
        ASSERT_FALSE(dossier_.empty());
    }
    // Ends with '/', so the tests append a file name to it directly.
    std::string dossier_;
};

// A case is accepted when slightly larger counts T' and B' can be shared without remainder. In the
// first one, 112 batches are 14 for each of the 8 threads, and 1008 histories are 9 for each
// batch. The last two rows cover zero histories and zero threads, which must be refused and not
// divided by.
TEST_F(CalculDirect, BatchesAreSharedAmongThreadsWhenAFitIsNear) {
    const struct {
        int64_t T, B;
        int N;
        bool accepte;
    } cas[] = {
        {1000, 100, 8, true},       // 1008 histories in 112 batches fit
        {10, 10, 8, false},         // the next multiple of 8 is 160 % of T
        {1000, 300, 1, true},       // 1001 has no divisor in 301..450, 1002 has 334
        {1000000000, 10, 8, true},  // the time mode's counts
        {800, 100, 4, true},        // fits at once
        {100, 2, 4, true},          // 104 histories in 4 batches
        {100, 30, 8, false},        // no T' in 104..112 is divided by a B' in 32..48
        {60, 7, 8, true},           // B' = 8 already passes 150 % of B and divides 64
        {0, 10, 1, false},         {10, 10, 0, false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ThreadsCompatibles(c.T, c.B, c.N), c.accepte) << c.T << " " << c.B << " " << c.N;
}

TEST_F(CalculDirect, EnergyListSkipsTextAndGivesSortedBinEdgesWithinTheBounds) {
    const std::string chemin = dossier_ + "spec.dat";
    // One line ends in CR LF and the others in LF, so both endings have to be accepted in the same
    // file.
    std::ofstream(chemin) << "0.0005\r\nenergies (MeV)\n0.0007\n\n5\nnan\n2000\n3000\n";
    std::vector<double> e;
    LignesIllisibles illisibles;
    ASSERT_TRUE(LireListeEnergies(chemin, e, &illisibles));
    // Reading keeps values outside the particle range, such as 0.0005 and 3000. Bringing them
    // within the bounds is the job of BornesEnergies, checked further down.
    EXPECT_EQ(e, (std::vector<double>{0.0005, 0.0007, 5, 2000, 3000}));
    // The text and the "nan" are counted and named by line, the blank line is not.
    EXPECT_EQ(illisibles.nombre, 2);
    EXPECT_EQ(illisibles.premieres, (std::vector<int64_t>{2, 6}));
    const std::string avertissement = AvertissementListeEnergies(chemin, illisibles);
    EXPECT_NE(avertissement.find(chemin), std::string::npos) << avertissement;
    // The spaces around the 2 make this match the count and not the "2," of the list of lines.
    EXPECT_NE(avertissement.find(" 2 "), std::string::npos) << avertissement;
    EXPECT_NE(avertissement.find("2, 6"), std::string::npos) << avertissement;
    // Beyond the first five, the count goes on and the list of lines says there are more.
    std::ofstream(chemin) << "1\nx\n\ny\nz\n2\nw\nv\nu\n";
    ASSERT_TRUE(LireListeEnergies(chemin, e, &illisibles));
    EXPECT_EQ(illisibles.nombre, 6);
    EXPECT_EQ(illisibles.premieres, (std::vector<int64_t>{2, 4, 5, 7, 8}));
    EXPECT_NE(AvertissementListeEnergies(chemin, illisibles).find("7, 8, ..."), std::string::npos);
    std::ofstream(chemin) << "1\n\n2\n";
    ASSERT_TRUE(LireListeEnergies(chemin, e, &illisibles));
    // The structure still held 6 from the call before, so a reader that added to it without
    // resetting it would fail here.
    EXPECT_EQ(illisibles.nombre, 0);
    EXPECT_EQ(AvertissementListeEnergies(chemin, illisibles), "");
    // The report of unreadable lines is optional; the call without it must give the same energies.
    ASSERT_TRUE(LireListeEnergies(dossier_ + "spec.dat", e));
    EXPECT_EQ(e, (std::vector<double>{1, 2}));
    std::ofstream(chemin) << "0.0005\r\nenergies (MeV)\n0.0007\n\n5\nnan\n2000\n3000\n";
    ASSERT_TRUE(LireListeEnergies(chemin, e));
    // 0.0005 and 0.0007 both rise to 0.001 and merge, 2000 and 3000 both fall to 1000 and merge,
    // so five energies leave three edges, that is two bins.
    EXPECT_EQ(BornesEnergies(e), (std::vector<double>{0.001, 5, 1000}));
    // Unsorted lists with repeated energies give no bin of zero width.
    EXPECT_EQ(BornesEnergies({5, 1, 5, 0.0001, 1}), (std::vector<double>{0.001, 1, 5}));

    std::ofstream(dossier_ + "vide.dat") << "no numbers\n\n";
    EXPECT_FALSE(LireListeEnergies(dossier_ + "vide.dat", e));
    // A refused read must also empty the vector, which still held the energies of the previous
    // file.
    EXPECT_TRUE(e.empty());
    EXPECT_FALSE(LireListeEnergies(dossier_ + "absent.dat", e));

    // What is not a regular file is refused before a byte is read: an endless device, a pipe
    // with no writer (never waited on), a folder and a link to the device.
    const std::string tube = dossier_ + "tube", lien = dossier_ + "lien";
    // mkfifo and symlink fail when the name already exists, so the test relies on starting from a
    // fresh folder.
    ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", lien.c_str()), 0);
    for (const std::string& refuse : {std::string("/dev/zero"), tube, dossier_, lien}) {
        // A value is put in first, so that finding the vector empty afterwards shows that the
        // refusal cleared it.
        e = {1.0};
        EXPECT_FALSE(LireListeEnergies(refuse, e)) << refuse;
        EXPECT_TRUE(e.empty()) << refuse;
    }
}

// A band is cut into 20 equal steps, which makes 21 points. From 0.1 to 10 there are two decades,
// so an electron step is a factor of 10^(1/10); the proton step from 10 to 50 is 40 / 20 = 2 MeV.
TEST_F(CalculDirect, EnergyBandPointsAreLogarithmicForElectronsAndLinearOtherwise) {
    const auto electrons = PointsBande(11, 0.1, 10.0, 2.0, 3.0);
    ASSERT_EQ(electrons.size(), 21u);
    for (int k = 0; k <= 20; ++k) {
        // The tolerance is relative to the energy, since the points span a factor of 100.
        EXPECT_NEAR(electrons[k].first, 0.1 * std::pow(10.0, k / 10.0), 1e-12 * electrons[k].first)
            << k;
        // The level is flat over the band and is the product of the last two arguments, 2 * 3.
        EXPECT_EQ(electrons[k].second, 6.0);
    }
    const auto protons = PointsBande(2212, 10.0, 50.0, 1.0, 1.0);
    ASSERT_EQ(protons.size(), 21u);
    EXPECT_DOUBLE_EQ(protons[1].first, 12.0);
    EXPECT_DOUBLE_EQ(protons[20].first, 50.0);
}

// Several bytes can be set at once, so the order in which they are looked at decides the kind: the
// disc first, then the surface pair, then the component's volume. A combination that names none of
// these falls back on 101, the sphere around the model.
TEST_F(CalculDirect, SourceKindFollowsTheBytesInOrder) {
    using S = SourceCalculDirect;
    const struct {
        std::vector<int> octets;
        int type;
    } cas[] = {
        {{S::DISQUE, S::SURFACE, S::SURFACE_SPHERE, S::VOLUME_COMPOSANT}, 102},  // the disc wins
        {{S::SURFACE, S::SURFACE_SPHERE}, 104},
        {{S::SURFACE, S::SURFACE_COMPOSANT}, 105},
        {{S::VOLUME_COMPOSANT, S::SURFACE_COMPOSANT}, 106},
        {{S::SURFACE_SPHERE}, 101},  // a sphere byte without the surface byte
        {{S::DEFINITION_FLUX}, 101},
        {{}, 101},
    };
    for (const auto& c : cas) {
        S s;
        // A new source already has its disc byte set, and that byte would win in each case if it
        // were not cleared.
        s.types.fill(false);
        for (int o : c.octets) s.types[o] = true;
        EXPECT_EQ(TypeSourceCalcul(s), c.type);
    }
}

TEST_F(CalculDirect, SourceOfTheRunFollowsTheBytesAndASingleEnergyWeighsEachHistory) {
    CMCFluxDefinition unique;
    unique.confirme = true;
    // Index 0 is a single energy, taken from energieMin; index 1, used further down, is a band
    // from energieMin to energieMax.
    unique.indexPredefini = 0;
    unique.energieMin = 2.0;
    unique.facteurEchelle = 10.0;
    CSpectreEnergie vide;
    SourceCalculDirect s;
    s.position = CDPoint(0, 0, 50);
    s.diametre = 20.0;
    s.direction = Vecteur(0, 0, -1);
    // Set on top of the disc byte that a new source carries, so two kinds compete here.
    s.types[SourceCalculDirect::VOLUME_COMPOSANT] = true;  // the disc byte wins
    CSource source;
    PonderationSource p;
    ASSERT_TRUE(
        DefinirSourceCalculDirect(source, s, &unique, 1000, 2.0, CDPoint(), 100.0, vide, p));
    EXPECT_EQ(source.typeSource, 102);
    EXPECT_TRUE(p.pondere);
    EXPECT_EQ(p.energie, 2.0);
    // Two years at 10 per cm2 and per second, shared among 1000 histories: 20 * 31557600 / 1000 =
    // 631152 for each. The disc's diameter does not enter the weight.
    EXPECT_DOUBLE_EQ(p.poidsHistoire, 2.0 * 10.0 * 365.25 * 86400.0 / 1000.0);
    EXPECT_EQ(source.GetEnergieFixe(), 2.0);
    // T = 900 histories carry more each: the mission's fluence does not depend on T.
    PonderationSource p900;
    ASSERT_TRUE(
        DefinirSourceCalculDirect(source, s, &unique, 900, 2.0, CDPoint(), 100.0, vide, p900));
    // With 900 histories the weight is 701280, and both products give 631152000.
    EXPECT_DOUBLE_EQ(p900.poidsHistoire * 900.0, p.poidsHistoire * 1000.0);

    // A band gives the spectrum form on the sphere around the model.
    CMCFluxDefinition bande = unique;
    bande.indexPredefini = 1;
    bande.energieMin = 0.1;
    bande.energieMax = 10.0;
    CSpectreEnergie spectre;
    SpectreBande(spectre, 11, 0.1, 10.0, 5.0, 1.0);
    // The same 21 points as PointsBande gives for a band.
    EXPECT_EQ(spectre.GetNombrePoints(), 21);
    EXPECT_EQ(spectre.GetParticule(), 11);
    // Without the disc and volume bytes the source becomes the sphere, whose centre and radius
    // come from the two arguments before the spectrum.
    s.types.fill(false);
    ASSERT_TRUE(DefinirSourceCalculDirect(source, s, &bande, 1000, 1.0, CDPoint(1, 2, 3), 80.0,
                                          spectre, p));
    // p still holds the weighted result of the first call, so this also shows that a reused object
    // is set back.
    EXPECT_FALSE(p.pondere);
    EXPECT_EQ(source.typeSource, 101);
    EXPECT_EQ(source.rayonDeLaSphere, 80.0);
    EXPECT_EQ(source.centreSphere.y, 2.0);
}

// A bin weighs its width times its middle energy times the value at its lower edge. In the first
// case the bin from 2 to 4 gives 2 * 3 * 1 = 6, against 1.5 for the bin before it and 0.45 for the
// one after.
TEST_F(CalculDirect, RepresentativeEnergyIsTheMiddleOfTheHeaviestBin) {
    EXPECT_DOUBLE_EQ(EnergieRepresentative({1, 2, 4, 5}, {1, 1, 0.1, 0}, 0.001),
                     3.0);  // bin 1 weighs 6
    // With no weight anywhere the first bin stands, and its middle is 1.5.
    EXPECT_DOUBLE_EQ(EnergieRepresentative({1, 2, 3}, {0, 0, 0}, 0.001), 1.5);
    EXPECT_DOUBLE_EQ(EnergieRepresentative({1, 2, 3}, {5, 3, 0}, 0.001),
                     1.5);  // 7.5 against 7.5: first wins
    // Raising 3 to 3.1 lifts the second bin to 7.75, just above the 7.5 of the first, and the
    // choice moves over.
    EXPECT_DOUBLE_EQ(EnergieRepresentative({1, 2, 3}, {5, 3.1, 0}, 0.001), 2.5);
    // A single point makes no bin and is returned as it is; an empty list gives the last argument.
    EXPECT_DOUBLE_EQ(EnergieRepresentative({7.5}, {1}, 0.001), 7.5);
    EXPECT_DOUBLE_EQ(EnergieRepresentative({}, {}, 0.001), 0.001);
}

TEST_F(CalculDirect, FluxDescriptionsInBothForms) {
    CMCFluxDefinition f;
    // A definition that has not been confirmed reads the same as a null pointer.
    EXPECT_EQ(DecrireFlux(&f, true), "No flux is defined.");
    EXPECT_EQ(DecrireFlux(nullptr, false), "No flux is defined.");
    f.confirme = true;
    f.indexPredefini = 0;
    f.energieMin = 1.0;
    f.facteurEchelle = 250.0;
    EXPECT_EQ(
        DecrireFlux(&f, true),
        "Type : Single energy\nEnergy : 1.00e+00 MeV\nExternal flux spectrum : 2.50e+02 /cm2/s\n");
    // The long form pads the labels to a common column for the results file. The flux label is
    // longer than that column and simply keeps one space before its colon.
    EXPECT_EQ(DecrireFlux(&f, false),
              "Type                 : Single energy\n"
              "Energy               : 1.00e+00 MeV\n"
              "External flux spectrum : 2.50e+02 /cm2/s\n");
    f.indexPredefini = 1;
    f.energieMax = 10.0;
    // The same scale factor changes its unit with the kind of flux: a band is given per MeV, a
    // single energy is not.
    EXPECT_EQ(DecrireFlux(&f, true),
              "Type : Energy band\nMinimum energy : 1.00e+00 MeV\n"
              "Maximum energy : 1.00e+01 MeV\nExternal flux spectrum : 2.50e+02 /cm2/s/MeV\n");
    f.predefini = false;
    f.depuisFichier = true;
    // The backslashes must be understood as separators on this platform too, because a model can
    // carry a path written under Windows; the text shows the bare file name.
    f.nomFichier = "C:\\spectres\\gto.dat";
    EXPECT_EQ(DecrireFlux(&f, true), "Spectrum read from a file\n\nFile : gto.dat\n");
    EXPECT_EQ(DecrireFlux(&f, false),
              "Spectrum read from a file\n\nFile                 : gto.dat\n");
}

TEST_F(CalculDirect, SourceDescriptionsOfEachKind) {
    SourceCalculDirect s;
    s.position = CDPoint(1, 2, 3);
    s.diametre = 4.0;
    s.direction = Vecteur(0, 0, 1);
    // A new source describes itself as a disc. The diameter of 4 is shown as a radius of 2.
    EXPECT_EQ(DecrireSource(s),
              "Type                 : Disc\n"
              "Position             : 1.00e+00 ; 2.00e+00 ; 3.00e+00\n"
              "Mode                 : Position and radius\n"
              "Radius               : 2.00e+00 mm\n"
              "Direction            : 0.00e+00 ; 0.00e+00 ; 1.00e+00\n");
    // With the first direction flag off, the text gains a line for the angle.
    s.directions[0] = false;
    s.angle = 30.0;
    EXPECT_NE(DecrireSource(s).find("Angle                : 3.00e+01 °\n"), std::string::npos);

    s.types.fill(false);
    s.types[SourceCalculDirect::SURFACE] = s.types[SourceCalculDirect::SURFACE_SPHERE] = true;
    // The surface needs both bytes, as for source type 104. Position and radius are the disc's own
    // fields, used again for the sphere.
    EXPECT_EQ(DecrireSource(s),
              "Type                 : Surface\n"
              "Mode                 : Sphere surface\n"
              "Position             : 1.00e+00 mm; 2.00e+00 mm; 3.00e+00 mm\n"
              "Radius               : 2.00e+00 mm\n");
    CComposant racine(CComposant::Structure, 0, "S");
    auto e = std::make_unique<CComposant>(CComposant::Element, 0, "Silicon");
    // The source keeps a plain pointer into the tree, so racine has to stay alive while s is
    // described.
    s.composant = racine.InsererEnfant(0, e);
    s.types.fill(false);
    s.types[SourceCalculDirect::VOLUME_COMPOSANT] = true;
    EXPECT_EQ(DecrireSource(s),
              "Type                 : Volume\n"
              "Mode                 : Element of the model\n"
              "Name                 : " +
                  s.composant->GetChemin(false) + "\n");
    s.types.fill(false);
    // With no byte set the text speaks of the flux definition, the counterpart of type 101.
    EXPECT_EQ(DecrireSource(s), "Type                 : Flux definition\n");
}

// Exactness matters at the top of the range: 9223372036854775807 read through a double would
// become 2^63, which no longer fits. Values such as 1e19 exceed the limit of about 9.22e18 and are
// refused, not clamped. Exponents are accepted when the value is whole.
TEST_F(CalculDirect, CountEditsTakeExactWholeNumbers) {
    const struct {
        const char* texte;
        bool accepte;
        int64_t valeur;
    } comptes[] = {
        {"12346", true, 12346},
        {" 1e6 ", true, 1000000},
        {"1.5", false, 0},
        {"nan", false, 0},
        {"inf", false, 0},
        {"99999999999999999999", false, 0},
        {"1e19", false, 0},
        {"", false, 0},
        {"12 histories", false, 0},
        {"9223372036854775807", true, std::numeric_limits<int64_t>::max()},
    };
    for (const auto& c : comptes) {
        // The odd starting value shows that a refused text leaves the caller's number untouched.
        int64_t v = -7;
        EXPECT_EQ(LireCompteSaisi(c.texte, v), c.accepte) << c.texte;
        EXPECT_EQ(v, c.accepte ? c.valeur : -7) << c.texte;
    }
    // Written out in full, without exponent or separators, so that the text can be read back as a
    // count.
    EXPECT_EQ(FormaterCompte(12346), "12346");
    EXPECT_EQ(FormaterCompte(1000000000), "1000000000");
}

TEST_F(CalculDirect, ResultsAndEnergyListPathsAreRebuiltWhenTheirFolderIsGone) {
    const std::string d = dossier_.substr(0, dossier_.size() - 1);  // without the final '/'
    // The folder exists, so the path is kept although the file itself does not exist yet.
    EXPECT_EQ(CheminResultats(d + "/r.dat", "/m", "box"), d + "/r.dat");
    // A missing folder replaces the whole results path by the default name beside the model; the
    // name r.dat is not carried over.
    EXPECT_EQ(CheminResultats("C:\\nowhere\\r.dat", "/m", "box"), "/m/box_ResuFMC.dat");
    EXPECT_EQ(CheminResultats("", "/m", "box"), "/m/box_ResuFMC.dat");
    EXPECT_EQ(CheminResultats(d, "/m", "box"), "/m/box_ResuFMC.dat");  // names a folder
    // With neither folder nor model name, the result is a bare name, without a leading '/' or '_'.
    EXPECT_EQ(CheminResultats("", "", ""), "ResuFMC.dat");
    EXPECT_EQ(CheminListeEnergies("", "/m", "box"), "/m/box_Spec.dat");
    // Unlike the results path, an energy list keeps its own file name and is looked for beside the
    // model, since it is an input the user has prepared.
    EXPECT_EQ(CheminListeEnergies("D:\\old\\bins.txt", "/m", "box"), "/m/bins.txt");
    EXPECT_EQ(CheminListeEnergies(d + "/bins.txt", "/m", "box"), d + "/bins.txt");
}

TEST_F(CalculDirect, WritabilityIsCheckedWithoutTouchingThePreviousResults) {
    const std::string chemin = dossier_ + "ResuFMC.dat";
    EXPECT_TRUE(FichierResultatsEcrivable(chemin));
    EXPECT_FALSE(FichierExiste(chemin));  // nothing created
    std::ofstream(chemin) << "previous results\n";
    EXPECT_TRUE(FichierResultatsEcrivable(chemin));
    std::string contenu;
    // The content is read back because a check that opened the file for writing would have
    // truncated it.
    ASSERT_TRUE(LireFichier(chemin, contenu));
    EXPECT_EQ(contenu, "previous results\n");
    // A missing folder and a path that is itself a folder are both refused.
    EXPECT_FALSE(FichierResultatsEcrivable(dossier_ + "absent/r.dat"));
    EXPECT_FALSE(FichierResultatsEcrivable(dossier_));
    // Root is not held back by permission bits, so the read-only case would prove nothing under
    // that account.
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(chemin.c_str(), 0444), 0);
        // The folder is still writable here, so it is the file's own permission that decides.
        EXPECT_FALSE(FichierResultatsEcrivable(chemin));
    }
}

TEST_F(CalculDirect, FluxUnitsConvertBothWaysAndBoundsFollowTheParticle) {
    // Converting to MeV and back must return the start value for the eight unit indices, with a
    // tolerance relative to that value.
    for (int u = 0; u <= 7; ++u) {
        const double v = 123.456;
        EXPECT_NEAR(EnergieDepuisMeV(EnergieEnMeV(v, u), u), v, 1e-12 * v) << u;
    }
    // Unit 1 is a thousandth of a MeV: 500 of them make 0.5 MeV.
    EXPECT_DOUBLE_EQ(EnergieEnMeV(500.0, 1), 0.5);
    EXPECT_DOUBLE_EQ(EnergieDepuisMeV(1.0, 1), 1000.0);
    // An absolute tolerance of 1e3 on 6.24e12 is a relative one of about 2e-10.
    EXPECT_NEAR(EnergieEnMeV(1.0, 6), 6.241509074e12, 1e3);

    CMCFluxDefinition f;
    f.particule = CMCFluxDefinition::ELECTRONS;
    f.indexPredefini = 0;
    f.energieMin = 5e-4;
    EXPECT_EQ(VerifierBornesFlux(f), "The Electron energy must be at least 1.0e-03 MeV.");
    f.energieMin = std::nan("");
    // NaN compares false with both bounds, so a check written as "below the minimum" alone would
    // accept it.
    EXPECT_FALSE(VerifierBornesFlux(f).empty());
    f.energieMin = 1.0;
    EXPECT_EQ(VerifierBornesFlux(f), "");
    // As a band, the same definition now has its upper energy checked too. The steps build on one
    // another: energieMin stays at 1.0 from here on, which is why an upper energy of 0.5 gives the
    // message about the order of the bounds.
    f.indexPredefini = 1;
    f.energieMax = 2000.0;
    EXPECT_EQ(VerifierBornesFlux(f), "The Electron energy must be at most 1.0e+03 MeV.");
    f.energieMax = 0.5;
    EXPECT_EQ(VerifierBornesFlux(f),
              "The Electron band: the lower energy must be below the upper energy.");
    // 5e5 MeV is far above the electron limit of 1000 and is accepted for protons.
    f.particule = CMCFluxDefinition::PROTONS;
    f.energieMax = 5e5;
    EXPECT_EQ(VerifierBornesFlux(f), "");
    f.energieMax = 1e6;
    BornerEnergies(f);
    EXPECT_EQ(f.energieMax, 1e6);  // a proton band keeps its upper energy
    f.particule = CMCFluxDefinition::PHOTONS;
    BornerEnergies(f);
    // The 1e6 left by the proton step is brought down to 1000 once the particle is a photon.
    EXPECT_EQ(f.energieMax, 1000.0);
}

// A year counts 365.25 days, hence 8766 hours or 525960 minutes. Units run from 0 for years
// through days, hours and minutes to 4 for seconds, and the largest one that gives at least 1 is
// chosen: an hour is shown as 1 hour, not as 60 minutes.
TEST_F(CalculDirect, DurationsAreShownInTheLargestUnitAndGivenBackInYears) {
    const struct {
        double annees, valeur;
        int unite;
    } cas[] = {
        {1.0, 1.0, 0},
        {2.0 / 365.25, 2.0, 1},
        {1.0 / 8766.0, 1.0, 2},
        {1.0 / (365.25 * 86400.0), 1.0, 4},
        {3.0 / 525960.0, 3.0, 3},
    };
    for (const auto& c : cas) {
        double v = 0;
        // An index outside the five units, so a function that left it unset would be noticed.
        int u = -1;
        NormaliserDuree(c.annees, v, u);
        EXPECT_EQ(u, c.unite) << c.annees;
        EXPECT_NEAR(v, c.valeur, 1e-9) << c.annees;
        EXPECT_NEAR(DureeEnAnnees(v, u), c.annees, 1e-15) << c.annees;
    }
}

TEST_F(CalculDirect, CutRulesClampScaleAndPrintWholeBounds) {
    // The upper bound depends on the kind of cut: 100 keV for kind 0 and 10000 µm for kind 1. So
    // 150 is cut down in the first and kept in the second.
    EXPECT_EQ(CoupureBornee(150.0, 0), 100.0);
    EXPECT_EQ(CoupureBornee(150.0, 1), 150.0);
    EXPECT_EQ(CoupureBornee(0.0, 1), 1.0);
    // NaN falls to the lower bound, where a chain of plain comparisons could have passed it on.
    EXPECT_EQ(CoupureBornee(std::nan(""), 0), 1.0);
    EXPECT_EQ(CoupureDepuisCurseur(100, 1), 10000.0);
    EXPECT_EQ(CoupureDepuisCurseur(0, 0), 1.0);
    // Kind 0 is linear on the slider's 0 to 100: (50.5 - 1) / 99 is exactly one half.
    EXPECT_EQ(CurseurDepuisCoupure(50.5, 0), 50);
    EXPECT_EQ(CurseurDepuisCoupure(10000.0, 1), 100);
    EXPECT_EQ(TexteBorneCoupure(10000, 1), "10000 µm");
    EXPECT_EQ(TexteBorneCoupure(100, 0), "100 keV");
    EXPECT_EQ(TexteBorneCoupure(1, 0), "1 keV");
}

// A small tree with one element for each rule on volumes. The pointers refer to nodes owned by
// racine and are valid as long as the structure lives.
struct ModeleSource {
    CComposant racine{CComposant::Structure, 0, "S"};
    CComposant* groupe = nullptr;
    CComposant* avecCone = nullptr;
    CComposant* plein = nullptr;
    CComposant* vide = nullptr;

    // Adds an element with one leaf for each shape given; the same density goes to each leaf, so 0
    // makes the whole element empty.
    static CComposant* Element(CComposant* parent, const char* nom, std::vector<int32_t> feuilles,
                               double densite) {
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, nom);
        // Inserting at the current number of children appends, which keeps the order that the
        // candidate list is checked against.
        CComposant* el = parent->InsererEnfant(parent->NbEnfants(), e);
        for (int32_t t : feuilles) {
            auto f = std::make_unique<CComposant>(t, 0, "f");
            f->densite = densite;
            f->materiau = 1;
            el->InsererEnfant(el->NbEnfants(), f);
        }
        return el;
    }
    ModeleSource() {
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        groupe = racine.InsererEnfant(0, r);
        avecCone = Element(groupe, "cone", {CComposant::ConeZ}, 2.7);
        plein = Element(groupe, "box", {CComposant::Boite}, 2.7);
        vide = Element(&racine, "void", {CComposant::Boite}, 0.0);
        Element(&racine, "prism", {CComposant::PrismeX}, 2.7);
        Element(&racine, "two", {CComposant::ConeX, CComposant::Boite}, 2.7);
    }
};

TEST_F(CalculDirect, CandidateVolumesLeaveOutLoneConesPrismsAndEmptyDensity) {
    ModeleSource m;
    std::vector<CComposant*> liste;
    CollecterVolumesCandidats(liste, &m.racine);
    // Of the five elements, the lone cone, the lone prism and the one without density drop out.
    ASSERT_EQ(liste.size(), 2u);
    // The box inside the region comes before the element hanging directly from the root, following
    // the order of the tree.
    EXPECT_EQ(liste[0], m.plein);
    EXPECT_EQ(liste[1]->nom, "two");  // a cone with a second child is offered
    // The single-component test must agree with the collected list for the ones left out.
    EXPECT_FALSE(EstVolumeCandidat(m.avecCone));
    EXPECT_FALSE(EstVolumeCandidat(m.vide));
    EXPECT_FALSE(EstVolumeCandidat(m.groupe));
}

// ValiderSource returns 0 or the number of the message to show, and it also corrects the input it
// is given. A disc needs a direction and a radius; the two component kinds need an element of the
// model, and a region or a null pointer does not count as one.
TEST_F(CalculDirect, SourceConfirmationRules) {
    ModeleSource m;
    const struct {
        int type, mode;
        Vecteur direction;
        double rayon;
        CComposant* composant;
        unsigned message;
    } cas[] = {
        {0, 0, Vecteur(0, 0, 2), 1.0, nullptr, 0},
        {0, 0, Vecteur(0, 0, 0), 1.0, nullptr, 34094},
        {0, 0, Vecteur(1, 0, 0), 0.0, nullptr, 34095},
        {1, 2, Vecteur(0, 0, 0), 0.0, m.groupe, 36168},  // a group is not an element
        {1, 2, Vecteur(0, 0, 0), 0.0, m.plein, 0},
        {2, 2, Vecteur(0, 0, 0), 0.0, nullptr, 36168},
        {3, 0, Vecteur(0, 0, 0), 1.0, nullptr, 0},
    };
    for (const auto& c : cas) {
        SaisieSource s;
        s.source.type = c.type;
        s.source.mode = c.mode;
        s.source.direction = c.direction;
        // The last two flags are switched on beforehand so that the test can see them cleared,
        // whether the source is accepted or refused.
        s.source.directions = {{true, false, true, true}};
        s.rayon = c.rayon;
        s.source.composant = c.composant;
        EXPECT_EQ(ValiderSource(s), c.message) << c.type << " " << c.mode;
        EXPECT_FALSE(s.source.directions[2] || s.source.directions[3]);
        if (c.message == 34095) {
            // The refusal itself replaces the radius of 0 by a tiny positive one, and so the next
            // attempt passes.
            EXPECT_EQ(s.rayon, 1e-15);
            s.rayon = 1e-15;
            EXPECT_EQ(ValiderSource(s), 0u);  // a second OK is accepted
        }
    }
    SaisieSource disque;
    disque.source.direction = Vecteur(0, 0, 2);
    disque.rayon = 1.0;
    ASSERT_EQ(ValiderSource(disque), 0u);
    // The direction (0, 0, 2) comes back with length 1, so later code can take it as a unit
    // vector.
    EXPECT_EQ(disque.source.direction.z, 1.0);
    EXPECT_TRUE(disque.source.types[SourceCalculDirect::DISQUE]);
    EXPECT_TRUE(disque.source.types[SourceCalculDirect::MODE_POSITION]);
    SaisieSource flux;
    flux.source.type = 3;
    ASSERT_EQ(ValiderSource(flux), 0u);
    // A flux source has no mode, and the 0 it had before is replaced by -1.
    EXPECT_EQ(flux.source.mode, -1);
    EXPECT_TRUE(flux.source.types[SourceCalculDirect::DEFINITION_FLUX]);
}

TEST_F(CalculDirect, SettingsReadFromAModelAreBroughtBackToDefaults) {
    // Six fields are spoilt below, and five notes are expected, so a note does not stand for
    // exactly one corrected field.
    ReglagesCalculDirect r;
    r.nombreThreads = 99;
    r.typeCoupure = 7;
    r.coupures[1] = std::nan("");
    r.dureeMinutes = std::numeric_limits<double>::infinity();
    r.fichierResultats = dossier_;
    r.totalHistoires = 0;
    // The second argument is the number of threads available, and the 99 asked for are brought
    // down to it.
    const std::vector<unsigned> notes = ValiderReglages(r, 4);
    EXPECT_EQ(notes.size(), 5u);
    EXPECT_EQ(r.nombreThreads, 4);
    EXPECT_EQ(r.typeCoupure, 2);
    EXPECT_EQ(r.coupures, (std::array<double, 4>{{10, 10, 10, 10}}));
    EXPECT_EQ(r.dureeMinutes, 5.0);
    EXPECT_EQ(r.fichierResultats, "");
    EXPECT_EQ(r.totalHistoires, 1000);
    // The notes are language text numbers; one without a text would show the user an empty line.
    for (unsigned n : notes) EXPECT_FALSE(Texte(n).empty()) << n;

    ReglagesCalculDirect bon;
    bon.nombreThreads = 3;
    bon.coupures[0] = std::nan("");
    bon.traces = true;
    // Going from 3 threads to 1 because of the tracks is a rule of the run and adds no note; the
    // single note is for the cuts.
    EXPECT_EQ(ValiderReglages(bon, 4).size(), 1u);  // only the cuts
    EXPECT_EQ(bon.nombreThreads, 1);                // tracks need one thread
}

// The settings go from the structure to a document, to archive bytes, to a second document and
// back to a structure. Comparing the two ends covers both the document mapping and the file
// format, so a field forgotten on either path shows up here.
TEST_F(CalculDirect, SettingsSurviveTheDocumentAndItsModelFile) {
    COrvaneDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ReglagesCalculDirect r;
    r.modeArret = 0;
    r.totalHistoires = 12346;
    r.nombreLots = 7;
    r.dureeMinutes = 2.5;
    r.nombreThreads = 2;
    r.choixFlux = {{false, true, false}};
    // y is negative and the three coordinates differ, so a lost sign or a swapped axis cannot go
    // unnoticed.
    r.source.position = CDPoint(1, -2, 3);
    r.source.types = {{false, true, false, false, true, false, false}};
    r.source.diametre = 8.0;
    r.source.type = 1;
    r.source.mode = 2;
    r.source.directions = {{false, true, false, false}};
    r.source.direction = Vecteur(0, 1, 0);
    r.source.angle = 45.0;
    r.listes = true;
    r.optionElements = true;
    r.sousOption = true;
    r.typeCoupure = 1;
    r.coupures = {{50, 60, 70, 80}};
    r.utiliserListeEnergies = true;
    r.fichierEnergies = "/tmp/bins.dat";
    r.fichierResultats = "/tmp/out.dat";
    EcrireReglagesDocument(doc, r);
    EXPECT_TRUE(ReglagesPresents(doc));

    CArchive ecriture;
    doc.SerialiserMonteCarlo(ecriture, 0x01030640);
    COrvaneDoc relu;
    ASSERT_TRUE(relu.OnNewDocument());
    // A new archive is made from the written bytes, so that reading starts at their beginning.
    CArchive lecture(ecriture.Octets());
    relu.SerialiserMonteCarlo(lecture, 0x01030640);
    // Checked before the fields: after a failed read the comparisons below would only repeat the
    // same fault many times.
    ASSERT_EQ(relu.m_strErreurMonteCarlo, "");
    // Starts from the defaults, so the values checked below must have come through the file.
    ReglagesCalculDirect l;
    LireReglagesDocument(relu, l);
    EXPECT_TRUE(ReglagesPresents(relu));
    EXPECT_EQ(l.modeArret, 0);
    EXPECT_EQ(l.totalHistoires, 12346);
    EXPECT_EQ(l.nombreLots, 7);
    EXPECT_EQ(l.dureeMinutes, 2.5);  // not truncated to whole minutes
    EXPECT_EQ(l.nombreThreads, 2);
    EXPECT_EQ(l.choixFlux, r.choixFlux);
    EXPECT_EQ(l.source.position.y, -2.0);
    EXPECT_EQ(l.source.types, r.source.types);
    EXPECT_EQ(l.source.diametre, 8.0);
    EXPECT_EQ(l.source.type, 1);
    EXPECT_EQ(l.source.mode, 2);
    EXPECT_EQ(l.source.directions, r.source.directions);
    EXPECT_EQ(l.source.direction.y, 1.0);
    EXPECT_EQ(l.source.angle, 45.0);
    // traces was not set in r and must come back off, which shows that neighbouring flags are not
    // mixed up.
    EXPECT_TRUE(l.listes && l.optionElements && l.sousOption && !l.traces);
    EXPECT_EQ(l.typeCoupure, 1);
    EXPECT_EQ(l.coupures, r.coupures);
    EXPECT_TRUE(l.utiliserListeEnergies);
    EXPECT_EQ(l.fichierEnergies, "/tmp/bins.dat");
    EXPECT_EQ(l.fichierResultats, "/tmp/out.dat");
}

namespace {

// A new document holding one silicon cube element of 10 mm, and the run context over it.
struct DocumentSilicium {
    COrvaneDoc doc;
    CComposant* si = nullptr;
    // Holds pointers into doc, so the structure has to stay in place while an engine prepared from
    // it is in use.
    ContexteCalculDirect ctx;
    bool Construire() {
        if (!doc.OnNewDocument()) return false;
        auto r0 = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        CComposant* region = doc.m_pRacine->InsererEnfant(0, r0);
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "Silicon");
        si = region->InsererEnfant(0, e);
        auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "box");
        b->DefinirBoite(10, 10, 10, -1, 1.0);
        // An index into the document's material table, with the density given separately on the
        // leaf.
        b->materiau = 2;
        b->densite = 2.33;
        si->InsererEnfant(0, b);
        // The element names its main child by position; the box has just been inserted at 0.
        si->indexEnfantPrincipal = 0;
        ctx.document = &doc;
        ctx.racine = doc.m_pRacine;
        ctx.particules = doc.m_pTableParticules.get();
        ctx.elements = doc.m_pTableElements.get();
        ctx.materiaux = doc.m_pMateriaux.get();
        // Index 0 is the electrons, 1 the photons and 2 the protons, as in the context's array.
        for (int p = 0; p < 3; ++p) ctx.flux[static_cast<size_t>(p)] = doc.FluxDefinition(p);
        ctx.spectres = doc.Spectres();
        return true;
    }
};

}  // namespace

TEST_F(CalculDirect, ADiscWhoseParticlesMeetNoElementIsRefusedNamingTheSource) {
    DocumentSilicium modele;
    ASSERT_TRUE(modele.Construire());
    // Binding by reference matters: ctx points into this very document, and a copy would leave the
    // test working on another one.
    auto& [doc, si, ctx] = modele;
    // The same object that ctx.flux[0] points to, so what is set here reaches the preparation
    // without rebuilding the context.
    CMCFluxDefinition& f = *doc.FluxDefinition(0);
    f.confirme = f.predefini = true;
    f.indexPredefini = 0;
    f.energieMin = 1.0;
    f.facteurEchelle = 1.0;
    ReglagesCalculDirect r;
    r.choixFlux = {{true, false, false}};
    r.totalHistoires = 100;
    r.nombreLots = 10;
    CBoitesEnglobantes boites;
    std::string erreur;
    // This first preparation must come before the centre is computed, since it is what works out
    // the bounding boxes read from si below.
    ASSERT_TRUE(PreparerMoteurDirect(ctx, r, {si}, nullptr, boites, erreur))
        << erreur;  // the disc inside
    // The 10 mm cube, wherever the box puts it.
    const CDPoint c((si->boiteMin.x + si->boiteMax.x) / 2, (si->boiteMin.y + si->boiteMax.y) / 2,
                    (si->boiteMin.z + si->boiteMax.z) / 2);
    // Guards the geometry of the cases, whose distances assume a cube of 10 mm; the tolerance
    // leaves room for a box slightly wider than the shape.
    ASSERT_NEAR(si->boiteMax.x - si->boiteMin.x, 10.0, 1e-2);
    const struct {
        CDPoint position;
        Vecteur direction;
        double diametre, angle;
        bool refuse;
    } cas[] = {
        {CDPoint(c.x, c.y, c.z + 50), Vecteur(0, 0, 1), 0.1, 0, true},       // above, upwards
        {CDPoint(c.x, c.y, c.z + 50), Vecteur(0, 0, -1), 0.1, 0, false},     // above, downwards
        {CDPoint(c.x + 30, c.y, c.z - 50), Vecteur(0, 0, 1), 0.1, 0, true},  // a beam 25 mm beside
        {CDPoint(c.x + 30, c.y, c.z - 50), Vecteur(0, 0, 1), 60, 0,
         false},  // a disc of 30 mm radius
        // A cone of 30 degrees widens by 55 tan 30 = 32 mm up to the far face.
        {CDPoint(c.x + 30, c.y, c.z - 50), Vecteur(0, 0, 1), 0.1, 60, false},
        // ... one of 10 degrees by 10 mm only.
        {CDPoint(c.x + 30, c.y, c.z - 50), Vecteur(0, 0, 1), 0.1, 20, true},
        {CDPoint(c.x, c.y, c.z + 50), Vecteur(0, 0, 1), 0.1, 200,
         false},  // every forward direction
        {CDPoint(c.x + 50, c.y + 50, c.z), Vecteur(-1, -1, 0), 0.1, 0, false},  // diagonally in
        {CDPoint(c.x + 50, c.y + 50, c.z), Vecteur(-1, 1, 0), 0.1, 0, true},    // diagonally past
    };
    // The angle is the full opening, so 60 means 30 degrees on either side. A beam 30 mm from the
    // centre passes 25 mm from the cube: 55 * tan 30 = 31.8 mm reaches it, 55 * tan 10 = 9.7 mm
    // does not. The diagonal beam going past stays about 71 mm from the centre, where the cube's
    // edges are 7 mm away.
    for (const auto& k : cas) {
        // Names the failing case by its offset, direction and angle, as the loop itself gives no
        // other clue.
        SCOPED_TRACE(std::to_string(k.position.x - c.x) + " " + std::to_string(k.direction.x) +
                     " " + std::to_string(k.angle));
        r.source.position = k.position;
        r.source.direction = k.direction;
        r.source.diametre = k.diametre;
        r.source.angle = k.angle;
        // The engine ends with each pass while boites, declared outside the loop, lives on, as the
        // preparation requires.
        auto mc = PreparerMoteurDirect(ctx, r, {si}, nullptr, boites, erreur);
        EXPECT_EQ(mc == nullptr, k.refuse) << erreur;
        if (k.refuse) EXPECT_EQ(erreur, Texte(82593));
    }
    // The refusal must quote the button's own text, so that a change of one in the language file
    // without the other is noticed.
    EXPECT_NE(Texte(82593).find(Texte(82503)), std::string::npos);  // names the source button
}

// Each refusal is mended before the next one is provoked, so the message that comes back can be
// tied to one cause. The order of the steps therefore matters when a case is added.
TEST_F(CalculDirect, RunPreparationRefusesWhatCannotRunAndCarriesTheBins) {
    DocumentSilicium modele;
    ASSERT_TRUE(modele.Construire());
    auto& [doc, si, ctx] = modele;
    CMCFluxDefinition& f = *doc.FluxDefinition(0);

    ReglagesCalculDirect r;
    r.choixFlux = {{true, false, false}};
    r.totalHistoires = 100;
    r.nombreLots = 10;
    CBoitesEnglobantes boites;
    std::string erreur;
    // The electron flux is chosen, but its definition has not been confirmed yet.
    EXPECT_FALSE(PreparerMoteurDirect(ctx, r, {si}, nullptr, boites, erreur));
    EXPECT_EQ(erreur, Texte(36059));  // no flux defined
    f.confirme = f.predefini = true;
    f.indexPredefini = 1;
    f.energieMin = 0.1;
    f.energieMax = 10.0;
    f.facteurEchelle = 1.0;
    // The flux is now valid, and the empty list of sensitive volumes is what remains wrong.
    EXPECT_FALSE(PreparerMoteurDirect(ctx, r, {}, nullptr, boites, erreur));
    EXPECT_EQ(erreur, Texte(34652));
    r.utiliserListeEnergies = true;
    r.fichierEnergies = dossier_ + "absent.dat";
    EXPECT_FALSE(PreparerMoteurDirect(ctx, r, {si}, nullptr, boites, erreur));
    EXPECT_EQ(erreur, Texte(34175));

    // A flux of 0 and a mission of no time are refused, naming what to mend.
    r.utiliserListeEnergies = false;
    f.facteurEchelle = 0.0;
    EXPECT_FALSE(PreparerMoteurDirect(ctx, r, {si}, nullptr, boites, erreur));
    EXPECT_EQ(erreur, Texte(82591));
    // Put back to a valid value, otherwise the next refusal could come from the flux and not from
    // the mission time.
    f.facteurEchelle = 1.0;
    ctx.spectres->dureeMission = -1.0;
    EXPECT_FALSE(PreparerMoteurDirect(ctx, r, {si}, nullptr, boites, erreur));
    EXPECT_EQ(erreur, Texte(69021));
    ctx.spectres->dureeMission = 1.0;
    // A spectrum file whose electrons all lie above the particle's energy range.
    std::ofstream(dossier_ + "haut.dat") << "2000 1\n3000 1\n4000 1\n";
    // While active, the spectrum file takes the place of the band. Its energies of 2000 to 4000
    // MeV lie above the 1000 MeV limit for electrons, so nothing is left to run.
    ctx.spectres->actif[CSpectresEnergies::ELECTRONS_MC] = true;
    ctx.spectres->nomFichier[CSpectresEnergies::ELECTRONS_MC] = dossier_ + "haut.dat";
    ctx.spectres->CompleterFormats();
    EXPECT_FALSE(PreparerMoteurDirect(ctx, r, {si}, nullptr, boites, erreur));
    EXPECT_EQ(erreur, Texte(82592));
    // Switched off again, and the band is back in use, as its 21 points show further down.
    ctx.spectres->actif[CSpectresEnergies::ELECTRONS_MC] = false;
    r.utiliserListeEnergies = true;

    std::ofstream(dossier_ + "bins.dat") << "0.0005\n5\n2000\n";
    r.fichierEnergies = dossier_ + "bins.dat";
    r.source.types.fill(false);  // the sphere around the model
    // boites is declared before the engine and therefore destroyed after it.
    std::unique_ptr<CMonteCarlo> mc = PreparerMoteurDirect(ctx, r, {si}, nullptr, boites, erreur);
    ASSERT_TRUE(mc) << erreur;
    ASSERT_EQ(mc->calculs.size(), 1u);
    const CCalculPrevu& c = mc->calculs[0];
    EXPECT_EQ(c.codeParticule, 11);
    EXPECT_EQ(c.nombrePrimaires, 100);
    EXPECT_EQ(c.source.typeSource, 101);
    EXPECT_EQ(c.spectre.GetNombrePoints(), 21);
    ASSERT_EQ(c.volumesSensibles.GetNombre(), 1);
    const CTraitementResultats& res = c.volumesSensibles.GetVolume(0).resultats;
    EXPECT_TRUE(res.canauxUtilisateur);
    // The three values 0.0005, 5 and 2000 become the edges 0.001, 5 and 1000, stored on the volume
    // itself: two bins for the user's channels.
    ASSERT_EQ(res.energiesUtilisateur.Dimension(), 3);
    EXPECT_EQ(res.energiesUtilisateur.GetX(0), 0.001);
    EXPECT_EQ(res.energiesUtilisateur.GetX(2), 1000.0);
    EXPECT_NE(mc->resultats.descriptionFlux.find("Energy band"), std::string::npos);
    // The source bytes were cleared, so the results file describes the sphere as a flux
    // definition.
    EXPECT_EQ(mc->resultats.description2, "Type                 : Flux definition\n");

    const CReglagesRunMC p = ReglagesPilote(r);
    EXPECT_EQ(p.nombreLots, 10);
    // Count mode divides the histories among the batches: 100 / 10 = 10.
    EXPECT_EQ(p.primairesParLot, 10);
    // 0 selects the stop by time. The counts in r are then left aside for 1e9 histories in 10
    // batches, hence 100000000 per batch below.
    r.modeArret = 0;
    r.dureeMinutes = 2.5;
    const CReglagesRunMC t = ReglagesPilote(r);
    EXPECT_FALSE(t.arretParNombre);
    EXPECT_EQ(t.dureeMinutes, 2.5);
    EXPECT_EQ(t.nombreLots, 10);
    EXPECT_EQ(t.primairesParLot, 100000000);
}

}  // namespace
