// Ion transport through an aluminium-equivalent thickness: the range-table and flux readers
// with their refusals, the ions conserved through the stopping ratio, the nuclear attenuation of
// iron, a shield beyond every range, and the text of a direction's flux file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dose/TransportIons.h"
#include "dose/tests/ElementsEssai.h"
#include "physics_data/CTableElements.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"
#include "platform/tests/OutilsTest.h"

namespace {

// Checks ion transport against closed forms. Synthetic range tables and flux files are written to
// a fresh folder, read back by LireTablesIons and LireFluxIons, passed to TransporterFlux, and the
// exit spectra compared with what the formulas give. With a power-law range and an E^-2 flux, both
// the entry energy and the number of ions can be worked out by hand. The fixture holds the tables
// and the spectra, so Charger must run before a transport that uses its data. Spectra and range
// tables are indexed by Z - 1, while GetElement takes Z itself.
const CTableElements& Elements() { return ElementsEssai(); }

// Range R = 10 E^1.7 micrometres (E in MeV per nucleon) and the consistent stopping power
// S = dE/dR, the same per nucleon for every species; energies written per ion as the file does.
std::string LignesEspece(int Z, double emax = 1000.0) {
    // The reader expects energies per ion, so the energy per nucleon is multiplied by the molar
    // mass on writing; the ranges and stopping powers stay functions of the energy per nucleon.
    const double A = Elements().GetElement(Z)->masseMolaire;
    std::string e, s, r;
    // Four points per decade: 1e-3 to 1000 gives 25 energies. The 1e-9 margin keeps the last one,
    // which repeated multiplication may leave slightly above emax.
    for (double en = 1e-3; en <= emax * (1 + 1e-9); en *= std::pow(10.0, 0.25)) {
        e += Format("%.10g ", en * A);
        // The derivative of R = 10 E^1.7 is 17 E^0.7, and S is its inverse. Changing the range law
        // on the next line means changing this one too.
        s += Format("%.10g ", 1.0 / (17.0 * std::pow(en, 0.7)));
        r += Format("%.10g ", 10.0 * std::pow(en, 1.7));
    }
    // A species is three lines in this order: energies, stopping powers, ranges. The three must
    // hold the same count, since the reader refuses a mismatch.
    return e + "\n" + s + "\n" + r + "\n";
}

std::string TableTousIons(double emax = 1000.0) {
    std::string t;
    // The lines carry no Z: a species is known by its position in the file, so the loop has to
    // start at hydrogen and leave no gap.
    for (int Z = 1; Z <= kNombreIons; ++Z) t += LignesEspece(Z, emax);
    return t;
}

// The integral of a raw table, each interval taken as a power law (exact for log-log data).
double IntegraleLogLog(const CDataSet& d) {
    double s = 0;
    for (int k = 0; k + 1 < d.Dimension(); ++k) {
        const double x1 = d.GetX(k), x2 = d.GetX(k + 1), y1 = d.GetY(k), y2 = d.GetY(k + 1);
        // Exponent b of y = y1 (x / x1)^b between two points. The logarithms need x and y above
        // zero and two distinct abscissas.
        const double b = std::log(y2 / y1) / std::log(x2 / x1);
        // The general formula divides by b + 1, so an exponent of -1 takes the logarithmic form
        // instead. For 1e4 E^-2 from 1 to 10, b = -2 and the second form gives 1e4 / -1 x (0.1 -
        // 1) = 9000.
        s += std::fabs(b + 1) < 1e-12 ? y1 * x1 * std::log(x2 / x1)
                                      : y1 * x1 / (b + 1) * (std::pow(x2 / x1, b + 1) - 1);
    }
    return s;
}

class TransportIons : public ::testing::Test {
protected:
    void SetUp() override {
        dossier = DossierTestFrais("ions");
        // A fatal failure in SetUp keeps the test body from running, so no test writes its files
        // to a path built on an empty folder name.
        ASSERT_FALSE(dossier.empty());
    }
    void TearDown() override { SupprimerArborescence(dossier); }

    std::string Ecrire(const std::string& nom, const std::string& contenu) {
        // Plain concatenation: the folder name must already end with its separator.
        const std::string c = dossier + nom;
        // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used
        // in a function that returns a string.
        EXPECT_TRUE(EcrireFichierAtomique(c, contenu));
        return c;
    }
    // phi = 1e4 E^-2 from 0.01 to 500 MeV per nucleon for the listed species (block layout).
    std::string FluxBlocs(const std::vector<int>& Z) {
        std::string t = "Ion flux\n";
        for (int z : Z) {
            t += "#/ block\n";
            // The eighth number of this line is the atomic number; the seven letters before it
            // only fill the columns.
            t += Format("# a b c d e f g %d\n", z);
            // Ten points per decade. The last energy written is about 398, as the next step, about
            // 501, passes the limit.
            for (double e = 0.01; e <= 500 * (1 + 1e-9); e *= std::pow(10.0, 0.1))
                t += Format("%.8e\t%.8e\n", e, 1e4 / (e * e));
        }
        return t;
    }
    // Returns void because the ASSERT macros require it; results are left in the fixture's tables
    // and incident.
    void Charger(const std::string& table, const std::string& flux) {
        std::string erreur;
        ASSERT_TRUE(LireTablesIons(Ecrire("tabeltA.dat", table), Elements(), tables, erreur))
            << erreur;
        std::vector<std::string> avertissements;
        ASSERT_TRUE(LireFluxIons(Ecrire("flux.dat", flux), incident, avertissements));
    }

    std::string dossier;
    TablesIons tables;
    SpectresIons incident, sortie;
};

TEST_F(TransportIons, ZeroThicknessGivesTheIncidentSpectra) {
    Charger(TableTousIons(), FluxBlocs({1, 26, 92}));
    TransporterFlux(0.0, tables, incident, Elements(), sortie);
    for (int Z : {1, 26, 92}) {
        const CDataSet& s = sortie.spectres[Z - 1].GetTableBrute();
        ASSERT_GT(s.Dimension(), 10) << Z;
        for (int k = 0; k < s.Dimension(); ++k) {
            const double e = s.GetX(k);
            EXPECT_GE(e, 0.01 * (1 - 1e-9));
            EXPECT_NEAR(s.GetY(k) / (1e4 / (e * e)), 1.0, 1e-6) << Z << " " << e;
        }
    }
    // Index 1 is Z = 2, not listed in the flux file: a species without incident flux must come out
    // empty.
    EXPECT_EQ(sortie.spectres[1].GetNombrePoints(), 0);
}

TEST_F(TransportIons, IonsAreConservedThroughTheStoppingRatio) {
    Charger(TableTousIons(), FluxBlocs({1, 26}));
    for (double x : {0.5, 3.0, 20.0}) {
        SpectresIons s;
        TransporterFlux(x, tables, incident, Elements(), s);
        for (int Z : {1, 26}) {
            const CDataSet& out = s.spectres[Z - 1].GetTableBrute();
            ASSERT_GT(out.Dimension(), 5) << x;
            // The entry energies of the first and last exit energies: R(E0) = R(e) + x.
            const auto entree = [&](double e) {
                // Inverts R(E0) = R(e) + x, with x taken from mm to micrometres. For e = 1 and x =
                // 3: (10 + 3000) / 10 = 301, and 301^(1/1.7) gives about 28.7 MeV per nucleon at
                // entry.
                return std::pow((10.0 * std::pow(e, 1.7) + x * 1000.0) / 10.0, 1 / 1.7);
            };
            const double a = entree(out.GetX(0)), b = entree(out.GetX(out.Dimension() - 1));
            const double attenuation =
                std::exp(-CoefficientAttenuation(Z - 1, Elements()) * x * 0.27);
            // The incident flux 1e4 E^-2 integrated from a to b is 1e4 (1/a - 1/b). Slowing down
            // moves ions in energy without losing any, so only the nuclear attenuation reduces the
            // count.
            const double attendu = 1e4 * (1 / a - 1 / b) * attenuation;
            EXPECT_NEAR(IntegraleLogLog(out) / attendu, 1.0, 0.01) << "Z " << Z << " x " << x;
        }
    }
}

TEST_F(TransportIons, IronThroughTenMillimetresIsAttenuatedByTheNuclearCoefficient) {
    Charger(TableTousIons(), FluxBlocs({1, 26}));
    const double aFe = Elements().GetElement(26)->masseMolaire,
                 aAl = Elements().GetElement(13)->masseMolaire;
    const double r = std::cbrt(aFe) + std::cbrt(aAl) - 0.4;
    const double kappa = 6.02214179e23 * 5e-26 * r * r / aAl;
    // Index 25 is iron. With the usual molar masses r is about 6.42 and kappa about 0.046 cm2/g,
    // so 10 mm of aluminium (2.7 g/cm2) lets about 88 % of the iron through.
    EXPECT_NEAR(CoefficientAttenuation(25, Elements()), kappa, 1e-12 * kappa);
    // Exactly zero for protons, which makes hydrogen the unattenuated reference for the ratio
    // below.
    EXPECT_EQ(CoefficientAttenuation(0, Elements()), 0.0);
    TransporterFlux(10.0, tables, incident, Elements(), sortie);
    // Same tables per nucleon and same incident flux: only the attenuation tells iron from protons.
    const CDataSet& h = sortie.spectres[0].GetTableBrute();
    const CDataSet& fe = sortie.spectres[25].GetTableBrute();
    // The ratio is taken index by index, so both spectra must have the same number of points.
    ASSERT_EQ(h.Dimension(), fe.Dimension());
    ASSERT_GT(h.Dimension(), 5);
    for (int k = 0; k < h.Dimension(); ++k)
        EXPECT_NEAR(fe.GetY(k) / h.GetY(k), std::exp(-kappa * 2.7), 1e-9);
}

TEST_F(TransportIons, ShieldBeyondEveryRangeGivesHeaderLinesOnly) {
    // Largest range 10 x 1000^1.7 um, about 1.3 m.
    Charger(TableTousIons(), FluxBlocs({1, 26}));
    // 5000 mm is 5e6 micrometres, against a largest range of about 1.26e6.
    TransporterFlux(5000.0, tables, incident, Elements(), sortie);
    for (const CSpectreEnergie& s : sortie.spectres) EXPECT_EQ(s.GetNombrePoints(), 0);
    // Species without points add no block. Exponents are written with three digits, where printf's
    // %e commonly gives two, and the position has more decimals than the directions.
    EXPECT_EQ(
        TexteFichierFlux(Vecteur(0, 0, -1), Vecteur(0, 0, 1), CDPoint(1, 2, 3), sortie, Elements()),
        "#\n# Direction : (0.000e+000, 0.000e+000, -1.000e+000)\n"
        "# Direction Normale: (0.000e+000, 0.000e+000, 1.000e+000)\n"
        "# Position : (1.000000000e+000, 2.000000000e+000, 3.000000000e+000)\n#\n");
}

TEST_F(TransportIons, FluxFileTextListsEachSpeciesWithItsPoints) {
    SpectresIons s;
    s.spectres[1].GetTableBrute().InsererValeurs(1.0, 2.5);
    s.spectres[1].GetTableBrute().InsererValeurs(10.0, 0.125);
    const std::string t =
        TexteFichierFlux(Vecteur(1, 0, 0), Vecteur(-1, 0, 0), CDPoint(), s, Elements());
    const std::string bloc =
        Format(
            "\t#\n\t# Z = 2\n\t# A = %d\n\t#\n\t#Energy\t\tFlux\n\t#MeV/nuc\tion.cm-2(MeV/nuc)-1.s-1\n",
            Elements().GetElement(2)->nombreMasseReference) +
        "\t\t\t1.000e+000 \t2.500e+000 \n\t\t\t1.000e+001 \t1.250e-001 \n\t\t\t#\n";
    ASSERT_GE(t.size(), bloc.size());
    EXPECT_EQ(t.substr(t.size() - bloc.size()), bloc);
    // The line end in the pattern keeps it from matching Z = 10 and above.
    EXPECT_EQ(t.find("# Z = 1\n"), std::string::npos);
}

TEST_F(TransportIons, TableReaderRefusesMalformedSpeciesAndNamesThem) {
    // Valid hydrogen lines come first in each file, so the error must name the second species and
    // not merely the first one read.
    const std::string bon = LignesEspece(1);
    struct Cas {
        const char* nom;
        std::string deuxieme;
        const char* raison;
    };
    const Cas cas[] = {
        {"counts", "1 2 3\n1 2 3\n1 2\n", "count"},
        {"word", "1 2 x\n1 2 3\n1 2 3\n", "number"},
        {"energies", "1 3 2\n1 2 3\n1 2 3\n", "energies"},
        {"ranges", "1 2 3\n1 2 3\n0 2 3\n", "ranges"},
    };
    for (const Cas& c : cas) {
        std::string erreur;
        EXPECT_FALSE(LireTablesIons(Ecrire(std::string(c.nom) + ".dat", bon + c.deuxieme),
                                    Elements(), tables, erreur))
            << c.nom;
        EXPECT_NE(erreur.find("Z = 2"), std::string::npos) << erreur;
        EXPECT_NE(erreur.find(c.raison), std::string::npos) << erreur;
        // A refusal leaves no ranges even for hydrogen, whose own lines were valid.
        EXPECT_EQ(tables.parcours[0].Dimension(), 0) << c.nom;
    }
    std::string erreur;
    EXPECT_FALSE(LireTablesIons(dossier + "absent.dat", Elements(), tables, erreur));
    // A short file leaves the remaining species empty.
    ASSERT_TRUE(LireTablesIons(Ecrire("court.dat", bon), Elements(), tables, erreur)) << erreur;
    EXPECT_GT(tables.parcours[0].Dimension(), 0);
    EXPECT_EQ(tables.parcours[1].Dimension(), 0);
}

TEST_F(TransportIons, InstalledTableReadsAndIronLosesFluxThroughTenMillimetres) {
    std::string erreur;
    ASSERT_TRUE(LireTablesIons(std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/SRIM/tabeltA.dat",
                               Elements(), tables, erreur))
        << erreur;
    for (int i = 0; i < kNombreIons; ++i) EXPECT_GT(tables.parcours[i].Dimension(), 10) << i;
    std::vector<std::string> avertissements;
    ASSERT_TRUE(LireFluxIons(Ecrire("flux.dat", FluxBlocs({26})), incident, avertissements));
    TransporterFlux(10.0, tables, incident, Elements(), sortie);
    const CDataSet& fe = sortie.spectres[25].GetTableBrute();
    ASSERT_GT(fe.Dimension(), 10);
    // The ions that leave between the first and last exit energies are those that entered
    // between the matching entry energies, less the nuclear losses.
    const auto entree = [&](double e) {
        // Same inversion as for the power law, but through the tables: energy to range, plus 10 mm
        // as 10000 micrometres, then range back to energy.
        return tables.energieParcours[25].Y(tables.parcours[25].Y(e, 101) + 10000.0, 101);
    };
    const double a = entree(fe.GetX(0)), b = entree(fe.GetX(fe.Dimension() - 1));
    // Equal or reversed bounds would make the expected count zero or negative, and the ratio below
    // meaningless.
    ASSERT_LT(a, b);
    const double attendu =
        1e4 * (1 / a - 1 / b) * std::exp(-CoefficientAttenuation(25, Elements()) * 2.7);
    EXPECT_NEAR(IntegraleLogLog(fe) / attendu, 1.0, 0.02);
}

TEST_F(TransportIons, FluxReaderTakesBothLayoutsAndSkipsSpeciesBeyondUranium) {
    std::vector<std::string> avertissements;
    // One spectrum under an "Energy" line: hydrogen alone; comment rows passed over.
    ASSERT_TRUE(
        LireFluxIons(Ecrire("simple.dat", "title\n  Energy  Flux\nc note\n1 10\n! x\n2\t5\n4 0\n"),
                     incident, avertissements));
    EXPECT_EQ(incident.spectres[0].GetNombrePoints(), 2);  // the closing zero flux dropped
    for (int i = 1; i < kNombreIons; ++i) EXPECT_EQ(incident.spectres[i].GetNombrePoints(), 0);
    EXPECT_TRUE(avertissements.empty());
    // Blocks: Z = 2, then 95 (skipped, named), then 3 whose tail at 1e-20 is dropped.
    const std::string blocs =
        "header\n#/\n# 1 2 3 4 5 6 7 2\n1 1\n2 0.5\n#/\n# 1 2 3 4 5 6 7 95\n1 7\n2 7\n"
        "#/\n# 1 2 3 4 5 6 7 3\n1 3\n2 2\n3 1e-21\n4 0\n";
    const std::string chemin = Ecrire("blocs.dat", blocs);
    ASSERT_TRUE(LireFluxIons(chemin, incident, avertissements));
    // The same spectra held hydrogen from the previous file: a new reading must replace them, not
    // add to them.
    EXPECT_EQ(incident.spectres[0].GetNombrePoints(), 0);
    EXPECT_EQ(incident.spectres[1].GetNombrePoints(), 2);
    EXPECT_EQ(incident.spectres[2].GetNombrePoints(), 2);
    ASSERT_EQ(avertissements.size(), 1u);
    EXPECT_NE(avertissements[0].find(chemin), std::string::npos);
    EXPECT_NE(avertissements[0].find("95"), std::string::npos);
    // The dropped tail no longer counts for the maximum energy either; for Z = 2 the last point is
    // at 2.
    EXPECT_DOUBLE_EQ(incident.spectres[1].GetEnergieMax(), 2.0);
    EXPECT_FALSE(LireFluxIons(dossier + "absent.dat", incident, avertissements));
}

}  // namespace
