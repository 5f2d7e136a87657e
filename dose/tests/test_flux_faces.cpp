// The face flux files of the ion transport: the box's triangles, the chord through it, the
// files and the list of a 12-triangle box on a 4 x 8 grid, a folder that cannot be written,
// and the build description of the Geant4 project with names that would break it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

#include "dose/FluxFaces.h"
#include "dose/tests/ElementsEssai.h"
#include "physics_data/CTableElements.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"
#include "platform/tests/OutilsTest.h"

namespace {

// Checks the flux face code from its geometry up to the files it writes, then the name and text of
// the generated CMake project. The EtudeFaces fixture writes a range table and a flux table, reads
// them back into its members and points etude at them. Its tracer is a stub that records the name
// and position of a call and answers with zero thicknesses. The fixture's tests run
// CalculerFluxFaces on etude and compare its fields, its list and one flux file with values
// rebuilt here; the other tests need no fixture.
const CTableElements& Elements() { return ElementsEssai(); }

TEST(FluxFaces, TwelveOutwardTrianglesCoverTheBox) {
    const CDPoint lo(-1, -2, -3), hi(3, 2, 1);
    const std::vector<TriangleFace> t = TrianglesBoite(lo, hi);
    ASSERT_EQ(t.size(), 12u);
    double aire = 0;
    for (const TriangleFace& f : t) {
        // Vector from the box centre (1, 0, -1) to the triangle's centre; a positive product with
        // the normal means that the normal points out of the box.
        const Vecteur v(f.centre.x - 1, f.centre.y, f.centre.z + 1);
        EXPECT_GT(v.ProduitScalaire(f.normale), 0);
        EXPECT_NEAR(f.normale.Norme(), 1, 1e-12);
        aire += f.aire;
    }
    // Three pairs of 4 x 4 faces make 96. The total catches a triangle of the wrong size, which
    // the normals would not show.
    EXPECT_NEAR(aire, 2 * (16 + 16 + 16), 1e-9);
    // Faces in order -x, +x, -y, +y, -z, +z, two triangles each.
    const double attendu[6][3] = {{-1, 0, 0}, {1, 0, 0},  {0, -1, 0},
                                  {0, 1, 0},  {0, 0, -1}, {0, 0, 1}};
    for (int i = 0; i < 12; ++i) {
        // Integer division sends triangles 0 and 1 to row 0, and triangles 10 and 11 to row 5.
        EXPECT_DOUBLE_EQ(t[i].normale.x, attendu[i / 2][0]) << i;
        EXPECT_DOUBLE_EQ(t[i].normale.y, attendu[i / 2][1]) << i;
        EXPECT_DOUBLE_EQ(t[i].normale.z, attendu[i / 2][2]) << i;
    }
}

TEST(FluxFaces, ChordThroughTheBox) {
    const CDPoint lo(0, 0, 0), hi(10, 4, 2);
    struct Cas {
        CDPoint p;
        Vecteur d;
        double corde;
    };
    // Makes (0, r2, r2) a unit vector, so the chord is a true length: the ray gains 2 in z after 2
    // / r2 = 2.83, before it would reach y = 4 at 5.66.
    const double r2 = std::sqrt(0.5);
    // The chord is the part of the ray ahead of p and inside the box: from (-5, 2, 1) along +x it
    // is 10, without the 5 before the entry, and from the middle along +z it is 1, not the full
    // height of 2.
    const Cas cas[] = {
        {CDPoint(0, 2, 1), Vecteur(1, 0, 0), 10},        // across from a face
        {CDPoint(0, 2, 1), Vecteur(-1, 0, 0), 0},        // leaving at once
        {CDPoint(-5, 2, 1), Vecteur(1, 0, 0), 10},       // from outside
        {CDPoint(-5, 9, 1), Vecteur(1, 0, 0), 0},        // missing it
        {CDPoint(5, 0, 0), Vecteur(0, r2, r2), 2 / r2},  // out through the top
        {CDPoint(5, 2, 1), Vecteur(0, 0, 1), 1},         // from inside
    };
    for (const Cas& c : cas)
        EXPECT_NEAR(CordeBoite(c.p, c.d, lo, hi), c.corde, 1e-9) << c.p.x << " " << c.d.x;
}

class EtudeFaces : public ::testing::Test {
protected:
    // The ASSERT macros end SetUp at the first failure, and googletest then skips the test body,
    // so no test runs on half-filled tables.
    void SetUp() override {
        dossier = DossierTestFrais("faces");
        ASSERT_FALSE(dossier.empty());
        // Range 10 E^1.7 um for every species, flux 100 / E^2 of hydrogen from 0.5 to 20 MeV/n.
        std::string table;
        for (int Z = 1; Z <= kNombreIons; ++Z) {
            const double A = Elements().GetElement(Z)->masseMolaire;
            std::string e, s, r;
            // Twenty points per decade. The factor 1 + 1e-9 keeps the last point when the repeated
            // multiplication lands just above 1000.
            for (double en = 1e-3; en <= 1000 * (1 + 1e-9); en *= std::pow(10.0, 0.05)) {
                // The table takes en times the molar mass, while the two rows below are computed
                // from en itself.
                e += Format("%.12g ", en * A);
                // Inverse slope of the range: 10 E^1.7 has the derivative 17 E^0.7, so both rows
                // describe the same ion.
                s += Format("%.12g ", 1.0 / (17.0 * std::pow(en, 0.7)));
                r += Format("%.12g ", 10.0 * std::pow(en, 1.7));
            }
            table += e + "\n" + s + "\n" + r + "\n";
        }
        std::string erreur;
        ASSERT_TRUE(EcrireFichierAtomique(dossier + "t.dat", table));
        ASSERT_TRUE(LireTablesIons(dossier + "t.dat", Elements(), tables, erreur)) << erreur;
        std::string flux = "Energy Flux\n";
        // Fifty points per decade; the last one is 0.5 x 10^1.6 = 19.905, since the next step,
        // 20.84, passes the bound.
        for (double en = 0.5; en <= 20 * (1 + 1e-9); en *= std::pow(10.0, 0.02))
            flux += Format("%.12g %.12g\n", en, 100 / (en * en));
        ASSERT_TRUE(EcrireFichierAtomique(dossier + "f.dat", flux));
        std::vector<std::string> avertissements;
        ASSERT_TRUE(LireFluxIons(dossier + "f.dat", incident, avertissements));
        etude.boiteMin = CDPoint(-5, -5, -5);
        etude.boiteMax = CDPoint(5, 5, 5);
        etude.nomVolume = "Boite";
        etude.nTheta = 4;
        etude.nPhi = 8;
        etude.prefixe = dossier + "modele";
        // etude keeps the addresses of fixture members, so these must stay in place while it is
        // used.
        etude.tables = &tables;
        etude.incident = &incident;
        etude.elements = &Elements();
        // No shielding: every direction has thickness 0.
        etude.tracer = [this](const std::string& nom, const CDPoint& p, CDVecteur& e) {
            // One name per call, so noms also counts the traced triangles, and an empty noms
            // proves that nothing was traced.
            noms.push_back(nom);
            positions.push_back(p);
            e = CDVecteur();
            // 32 is nTheta x nPhi, 4 x 8; a change of the grid has to change this count too.
            for (int i = 0; i < 32; ++i) e.Ajouter(0.0);
            return true;
        };
    }
    void TearDown() override { SupprimerArborescence(dossier); }

    std::string dossier;
    TablesIons tables;
    SpectresIons incident;
    EtudeFluxFaces etude;
    std::vector<std::string> noms;
    // Filled in call order, so positions[0] belongs to triangle 1 and gives the position expected
    // in its file.
    std::vector<CDPoint> positions;
};

TEST_F(EtudeFaces, FilesAndListOfABoxOnAFourByEightGrid) {
    ASSERT_TRUE(CalculerFluxFaces(etude)) << etude.erreur;
    ASSERT_EQ(noms.size(), 12u);
    EXPECT_EQ(noms[0], "Boite_Face1");
    EXPECT_EQ(noms[11], "Boite_Face12");
    // The counter covers the 32 directions of the 12 triangles, 384 in total, including those that
    // get no file.
    EXPECT_EQ(etude.compteurDirections, 12 * 32);
    // Six faces of 10 x 10 mm make 600 mm2, which is 6 cm2.
    EXPECT_DOUBLE_EQ(etude.surface, 6.0);
    // Each triangle writes the directions leaving through its face (its reversed ray enters).
    // Face -x: cos(phi) < 0, azimuth bins 3 to 6 of each polar row; face +z: the upper rows.
    std::vector<std::string> attendu;
    for (int n = 1; n <= 12; ++n)
        for (int d = 1; d <= 32; ++d) {
            // d counts from 1: d = 11 gives j = 1 and k = 2, the third azimuth bin of the second
            // polar row.
            const int j = (d - 1) / 8, k = (d - 1) % 8;
            const Vecteur u = DirectionGrille(j, k, 4, 8);
            // Components of u along the six outward normals, in face order. For n = 3, (n - 1) / 2
            // = 1 picks u.x, the +x face.
            const double composantes[6] = {-u.x, u.x, -u.y, u.y, -u.z, u.z};
            if (composantes[(n - 1) / 2] > 0)
                attendu.push_back(etude.prefixe + Format("_VS1_Det%d_Dir%d.dat", n, d));
        }
    // Comparing the vectors checks the order as well: by triangle, then by direction.
    EXPECT_EQ(etude.fichiers, attendu);
    std::string liste;
    ASSERT_TRUE(LireFichier(dossier + "modele_fileName.dat", liste));
    std::string lignes;
    for (const std::string& f : attendu) lignes += f + "\n";
    EXPECT_EQ(liste, lignes);
    // Face -x, first triangle: bins 3, 4, 5, 6 then 11, ...
    ASSERT_GE(attendu.size(), 4u);
    EXPECT_EQ(attendu[0], etude.prefixe + "_VS1_Det1_Dir3.dat");
    EXPECT_EQ(attendu[3], etude.prefixe + "_VS1_Det1_Dir6.dat");
    EXPECT_EQ(attendu[4], etude.prefixe + "_VS1_Det1_Dir11.dat");

    // The file of triangle 1, direction 3: ions travel along -u, the incident hydrogen flux
    // unchanged at every exit energy inside its bounds.
    std::string texte;
    ASSERT_TRUE(LireFichier(attendu[0], texte));
    const Vecteur u = DirectionGrille(0, 2, 4, 8);
    // The position written is rounded to 1e-5 mm.
    const auto r = [](double v) { return std::floor(v * 100000.0 + 0.5) * 1e-5; };
    const CDPoint p(r(positions[0].x), r(positions[0].y), r(positions[0].z));
    std::string t = "#\n" +
                    FormatExposant3("# Direction : (%.3e, %.3e, %.3e)\n", -u.x, -u.y, -u.z) +
                    FormatExposant3("# Direction Normale: (%.3e, %.3e, %.3e)\n", -1.0, 0.0, 0.0) +
                    FormatExposant3("# Position : (%.9e, %.9e, %.9e)\n", p.x, p.y, p.z) + "#\n";
    t += Format(
        "\t#\n\t# Z = 1\n\t# A = %d\n\t#\n\t#Energy\t\tFlux\n\t#MeV/nuc\tion.cm-2(MeV/nuc)-1.s-1\n",
        Elements().GetElement(1)->nombreMasseReference);
    // The first triple tab opens the first data row. The header never has more than two tabs in a
    // row, so the text before this point is the whole header.
    const size_t debut = texte.find("\t\t\t");
    ASSERT_NE(debut, std::string::npos);
    EXPECT_EQ(texte.substr(0, debut), t);
    std::istringstream in(texte.substr(debut));
    int points = 0;
    for (std::string l; std::getline(in, l);) {
        if (l == "\t\t\t#") break;
        double e = 0, f = 0;
        ASSERT_EQ(std::sscanf(l.c_str(), "%lf %lf", &e, &f), 2) << l;
        // Printing the parsed numbers again must give the same text, which checks the digits and
        // the spacing of the row.
        EXPECT_EQ(l + "\n", FormatExposant3("\t\t\t%.3e \t%.3e \n", e, f));
        // Four significant digits can shift f by 0.05 % and the square of e by 0.1 %; the 0.5 %
        // tolerance covers both.
        EXPECT_NEAR(f / (100 / (e * e)), 1, 5e-3) << l;
        EXPECT_GE(e, 0.5 * (1 - 1e-3));
        EXPECT_LE(e, 20 * (1 + 1e-3));
        ++points;
    }
    EXPECT_EQ(points, 16);  // 0.501 to 19.95 MeV per nucleon at ten per decade
}

TEST_F(EtudeFaces, FolderThatCannotBeWrittenStopsBeforeAnyTracing) {
    etude.prefixe = dossier + "absent/sous/modele";
    // A plain file takes the place of the folder "absent", so nothing can be created below it,
    // whatever the user's rights.
    ASSERT_TRUE(EcrireFichierAtomique(dossier + "absent", "un fichier"));
    EXPECT_FALSE(CalculerFluxFaces(etude));
    EXPECT_TRUE(noms.empty());
    EXPECT_NE(etude.erreur.find("_fileName.dat"), std::string::npos);
}

TEST_F(EtudeFaces, StoppedTracingLeavesTheListEmpty) {
    int appels = 0;
    // Copied before etude.tracer is replaced, because the new lambda forwards its calls to the
    // stub.
    auto tracer = etude.tracer;
    etude.tracer = [&](const std::string& n, const CDPoint& p, CDVecteur& e) {
        // The first two calls succeed and the third reports a stop without reaching the stub.
        return ++appels < 3 && tracer(n, p, e);
    };
    EXPECT_FALSE(CalculerFluxFaces(etude));
    // Starts non-empty, so the empty text expected below has to come from the file.
    std::string liste = "x";
    ASSERT_TRUE(LireFichier(dossier + "modele_fileName.dat", liste));
    EXPECT_EQ(liste, "");
}

TEST(ProjetGeant4, ProjectNameIsAnIdentifier) {
    // Replacement works byte by byte: the two bytes of an accented letter give two underscores. A
    // leading digit is kept behind an added underscore, and an empty name gets a default.
    const std::pair<const char*, const char*> cas[] = {
        {"a", "a"},
        {"", "TestGeant4"},
        {"sat v2", "sat_v2"},
        {"1st", "_1st"},
        {"a\"b(c)${X}", "a_b_c___X_"},
        {"\xC3\xA9t\xC3\xA9", "__t__"},
    };
    for (const auto& [nom, id] : cas) EXPECT_EQ(IdentifiantProjet(nom), id) << nom;
}

TEST(ProjetGeant4, CMakeListsOfAPlainName) {
    const std::string t = TexteCMakeLists("sat");
    const std::string sep = "#" + std::string(76, '-') + "\n";
    EXPECT_EQ(t.substr(0, sep.size()), sep);
    for (const char* ligne :
         {"project(sat_proj)\n\n", "add_executable(sat sat.cc ${sources} ${headers})\n",
          "target_link_libraries(sat ${Geant4_LIBRARIES})\n\n",
          "set(sat_SCRIPTS\n  satTrack.mac\n  satVisu.mac\n  )\n",
          "foreach(_script ${sat_SCRIPTS})\n", "add_custom_target(sat_proj DEPENDS sat)\n\n",
          "  find_package(Geant4 REQUIRED ui_all vis_all)\n"})
        EXPECT_NE(t.find(ligne), std::string::npos) << ligne;
    const std::string fin = "install(TARGETS sat DESTINATION bin)\n";
    ASSERT_GT(t.size(), fin.size());
    EXPECT_EQ(t.substr(t.size() - fin.size()), fin);
    size_t sections = 0;
    // The search restarts one character after a match; sep has its single # at the start, so a
    // rule line is not counted twice.
    for (size_t i = t.find(sep); i != std::string::npos; i = t.find(sep, i + 1)) ++sections;
    EXPECT_EQ(sections, 8u);
}

// cmake parses the description of a name with blanks and quotes: it stops at find_package(Geant4).
TEST(ProjetGeant4, CMakeListsOfAnAwkwardNameStillParses) {
    if (std::system("cmake --version > /dev/null 2>&1") != 0)
        FAIL() << "cmake is not on the PATH (scripts/install-deps.sh installs it)";
    const std::string dossier = DossierTestFrais("cmake");
    ASSERT_FALSE(dossier.empty());
    ASSERT_TRUE(CreerDossiers(dossier + "src"));
    ASSERT_TRUE(EcrireFichierAtomique(dossier + "src/CMakeLists.txt",
                                      TexteCMakeLists(IdentifiantProjet("my \"sat\" (v2) ${X}"))));
    const std::string commande =
        "cmake -S '" + dossier + "src' -B '" + dossier + "b' > '" + dossier + "log' 2>&1";
    // As the run has to fail, its exit code cannot tell a syntax problem from the missing package.
    // The log checks below do that, and a mention of Geant4 shows how far cmake got.
    EXPECT_NE(std::system(commande.c_str()), 0);  // Geant4 is not installed
    std::string log;
    ASSERT_TRUE(LireFichier(dossier + "log", log));
    EXPECT_EQ(log.find("Parse error"), std::string::npos) << log;
    EXPECT_EQ(log.find("syntax error"), std::string::npos) << log;
    EXPECT_NE(log.find("Geant4"), std::string::npos) << log;
    SupprimerArborescence(dossier);
}

}  // namespace
