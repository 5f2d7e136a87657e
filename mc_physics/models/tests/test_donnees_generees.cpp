// The generated relaxation and bremsstrahlung files against their published sources, each read
// here on its own, and the refusal of an incomplete coefficient table by its generator.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Processus.h"

namespace {

// File names are appended directly to both folders, hence the final slash.
const std::string bdd = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/");
const std::string sources = (std::string(VOSTREL_DATA_SOURCES) + "/");

// Reads until the end or the first token that isn't a number. A missing file gives an empty
// vector, which the size checks of the caller turn into a failure.
std::vector<double> Nombres(const std::string& chemin) {
    std::ifstream f(chemin);
    std::vector<double> v;
    double x;
    while (f >> x) v.push_back(x);
    return v;
}

// Rows of the EADL table 92/931 of a vacancy: the lines between its header and the end line.
std::vector<std::vector<double>> TableRadiativeEadl(int Z, int vacance) {
    std::ifstream f(sources + "epics/EADL/" + std::to_string(Z) + ".txt");
    std::string ligne;
    std::vector<std::vector<double>> rangs;
    bool dedans = false;
    while (std::getline(f, ligne)) {
        if (dedans) {
            // A 1 in column 72 marks the end line of an EADL table. It is looked for before the
            // row is parsed, or the end line would be stored as data; the length test comes first
            // so that the index stays inside the string.
            if (ligne.size() >= 72 && ligne[71] == '1') break;
            std::istringstream l(ligne);
            std::vector<double> r;
            double x;
            while (l >> x) r.push_back(x);
            rangs.push_back(r);
        } else if (ligne.rfind("92931", 0) == 0 && std::stod(ligne.substr(21, 11)) == vacance) {
            // Columns 22 to 32 of the header hold the vacancy. The header itself isn't stored:
            // rows start with the next line.
            dedans = true;
        }
    }
    return rangs;
}

}  // namespace

TEST(DonneesGenerees, TableBremsstrahlungEgaleLaSourceNrcSansTransposition) {
    const auto br = Nombres(bdd + "Brem_SB/br13");
    const auto grille = Nombres(sources + "nrc_brems/nrc_brems_grid");
    const auto nrc = Nombres(sources + "nrc_brems/nrc_brems_13");
    // The source grid holds 3 leading numbers, 49 energies, then 54 reduced photon energies. The
    // generated file starts with Z, 54 and 49, then gives the two grids in the opposite order,
    // which is why the offsets below differ. The sizes alone would not reveal a transposition,
    // since 49 x 54 is the same either way.
    ASSERT_EQ(grille.size(), 3u + 49 + 54);
    ASSERT_EQ(nrc.size(), 49u * 54);
    ASSERT_EQ(br.size(), 3u + 54 + 49 + 49 * 54);
    EXPECT_EQ(br[0], 13);
    EXPECT_EQ(br[1], 54);
    EXPECT_EQ(br[2], 49);
    for (int i = 0; i < 54; ++i) EXPECT_NEAR(br[3 + i], grille[3 + 49 + i], 1e-12) << i;
    // The generated file stores the logarithm of the energies, the source the energies themselves.
    for (int j = 0; j < 49; ++j) EXPECT_NEAR(br[3 + 54 + j], std::log(grille[3 + j]), 1e-12) << j;
    for (int j = 0; j < 49; ++j)
        for (int i = 0; i < 54; ++i)
            ASSERT_DOUBLE_EQ(br[3 + 54 + 49 + j * 54 + i], nrc[j * 54 + i]) << j << " " << i;
    // T = 1 MeV is energy 24 of the grid, k/T = 0.5 reduced energy 34: a transposed table differs.
    ASSERT_DOUBLE_EQ(grille[3 + 24], 1.0);
    ASSERT_DOUBLE_EQ(grille[3 + 49 + 34], 0.5);
    EXPECT_DOUBLE_EQ(br[3 + 54 + 49 + 24 * 54 + 34], nrc[24 * 54 + 34]);
    // With one row of 54 values per energy the node is at 24 x 54 + 34 = 1330 of the source; read
    // the other way round it would be at 34 x 49 + 24 = 1690.
    EXPECT_NE(br[3 + 54 + 49 + 24 * 54 + 34], nrc[34 * 49 + 24]);
}

TEST(DonneesGenerees, BlocKDuCuivreEgaleLaTableEadl) {
    const auto eadl = TableRadiativeEadl(29, 1);
    // An empty source table would make the loop below compare nothing.
    ASSERT_FALSE(eadl.empty());
    std::ifstream f(bdd + "Fluor/fl-tr-pr-29.dat");
    std::string ligne;
    ASSERT_TRUE(std::getline(f, ligne));
    EXPECT_EQ(std::stoi(ligne), 1);
    for (const auto& r : eadl) {
        ASSERT_TRUE(std::getline(f, ligne));
        std::istringstream l(ligne);
        double origine, p, e;
        ASSERT_TRUE(l >> origine >> p >> e) << ligne;
        EXPECT_EQ(origine, r[0]);
        EXPECT_DOUBLE_EQ(p, r[1]);
        EXPECT_DOUBLE_EQ(e, r[2]);
    }
    // The next line must be the end mark, so the generated block has no row beyond those of the
    // source.
    ASSERT_TRUE(std::getline(f, ligne));
    EXPECT_EQ(std::stoi(ligne), -1);
}

TEST(DonneesGenerees, UnTerminateurParElementDansBinding) {
    std::ifstream f(bdd + "Fluor/binding.dat");
    std::string ligne;
    int fins = 0, lignesK = 0;
    while (std::getline(f, ligne)) {
        ASSERT_NE(ligne.find('\t'), std::string::npos) << ligne;
        // Any negative first number closes an element. Counting the K lines separately shows that
        // there are as many K shells as closed blocks.
        if (std::stoi(ligne) < 0) ++fins;
        if (std::stoi(ligne) == 1) ++lignesK;
    }
    EXPECT_EQ(fins, 100);
    EXPECT_EQ(lignesK, 100);
    // Light elements have an empty fluorescence file and no Auger file below Z = 6.
    EXPECT_TRUE(std::ifstream(bdd + "Fluor/fl-tr-pr-1.dat").good());
    // good() on a stream just opened tells whether the file exists and opens; nothing is read, so
    // an empty file counts as present.
    EXPECT_TRUE(std::ifstream(bdd + "Auger/au-tr-pr-6.dat").good());
    EXPECT_FALSE(std::ifstream(bdd + "Auger/au-tr-pr-5.dat").good());
}

// A coefficient table lacking an element stops the table building: the generator fails naming
// the file and the element, and writes no table.
TEST(DonneesGenerees, TableBraggSansUnElementRefusee) {
    // The process number keeps runs in parallel from sharing a folder.
    const std::string dossier = std::filesystem::temp_directory_path() /
                                ("vostrel-bragg-" + std::to_string(ProcessusCourant()));
    std::filesystem::create_directories(dossier);
    const std::string helium = dossier + "/helium-sans-si.tsv",
                      sortie = dossier + "/DonneesBragg.h", messages = dossier + "/messages.txt";
    {
        // The inner scope closes both streams, so the shortened table is fully on disk before the
        // generator reads it. The tab in \"14\\t\" restricts the removal to rows whose first field
        // is exactly 14.
        std::ifstream source(sources + "bragg-icru49-helium.tsv");
        std::ofstream copie(helium);
        std::string ligne;
        while (std::getline(source, ligne))
            if (ligne.rfind("14\t", 0) != 0) copie << ligne << "\n";
    }
    const ResultatProcessus r = ProcessusExecuter(
        {"python3", "-B", (std::string(VOSTREL_SOURCE_DIR) + "/tools/gen_bragg.py"),
         sources + "bragg-icru49-proton.tsv", helium, sortie},
        "", 60, messages);
    // The exit code is looked at only once the process is known to have ended by itself.
    ASSERT_TRUE(r.termine);
    EXPECT_NE(r.code, 0);
    std::ifstream f(messages);
    const std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The message must quote the path of the shortened table and not that of the complete proton
    // table, which is passed in the same call.
    EXPECT_NE(texte.find(helium), std::string::npos) << texte;
    EXPECT_NE(texte.find("Z = 14"), std::string::npos) << texte;
    EXPECT_FALSE(std::filesystem::exists(sortie));
    std::filesystem::remove_all(dossier);
}
