// Photon cross-section files: the reader's layouts and refusals, the generated files' block counts,
// and the models' answers to missing or damaged files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "mc_physics/tables/LectureSectionsPhotons.h"
#include "mc_physics/tests/OutilsPhotons.h"

namespace fs = std::filesystem;

namespace {

// Deletes any folder left under this name before making it again, so files from an interrupted run
// cannot reach the next one. Two uses of the same name share one folder, and the second wipes the
// first. The returned path ends with a slash, and callers append file names to it directly.
std::string DossierTemporaire(const std::string& nom) {
    const char* t = std::getenv("VOSTREL_TEST_TMP");
    const std::string d = std::string(t ? t : "/tmp") + "/lecture_photons_" + nom + "/";
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

std::string Ecrire(const std::string& dossier, const std::string& nom, const std::string& texte) {
    fs::create_directories(fs::path(dossier + nom).parent_path());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller reads it back.
    std::ofstream(dossier + nom) << texte;
    return dossier + nom;
}

// A copy of the generated data folder made of links, with some files replaced.
std::string CopieLiee(const std::string& nom, const std::string& sousDossier) {
    const std::string d = DossierTemporaire(nom);
    for (const auto& f : fs::recursive_directory_iterator(DossierBdd() + sousDossier)) {
        // The path is taken relative to the data root, not to the subfolder, so the copy keeps the
        // subfolder's name: root/PE_Effect/CS/x becomes d/PE_Effect/CS/x.
        const auto rel = fs::relative(f.path(), DossierBdd());
        // The recursive walk gives a directory before its contents, so the folder that will hold a
        // link exists when the link is made.
        if (f.is_directory()) fs::create_directories(d + rel.string());
        else fs::create_symlink(f.path(), d + rel.string());
    }
    return d;
}

void Remplacer(const std::string& chemin, const std::string& texte) {
    // The link must go first: opening it for writing would follow it and overwrite the generated
    // data file itself instead of this copy.
    fs::remove(chemin);
    std::ofstream(chemin) << texte;
}

}  // namespace

TEST(LecturePhotons, FormatsEtRefus) {
    ChargerTextesAnglais();
    const std::string d = DossierTemporaire("formats");
    struct Cas {
        const char* nom;
        FormatSectionsPhotons format;
        const char* texte;
        bool accepte;
        std::vector<std::vector<std::pair<double, double>>> tables;  // expected points
        const char* raison;                                          // in the message when refused
    };
    // Energies are in MeV. In "points" the heading and the word line are skipped, the third column
    // is ignored and -1 ends the reading, so "9 9" never appears. In "premiere" a point of value 0
    // is added 1 eV (1e-6) below the first energy, giving three points from two. In "blocs" a
    // block that already starts at 0 has that point moved down by 1 eV instead, so "0.001 0, 0.1
    // 2" still gives two points.
    const std::vector<Cas> cas = {
        {"points",
         FormatSectionsPhotons::Points,
         "# head\n0.001 2.5 extra\nword line\n0.01 1.5\n-1 0\n9 9\n",
         true,
         {{{0.001, 2.5}, {0.01, 1.5}}},
         ""},
        {"premiere",
         FormatSectionsPhotons::PremiereEnergie,
         "0.002\n0.002 40\n0.01 4\n-1\n",
         true,
         {{{0.002 - 1e-6, 0}, {0.002, 40}, {0.01, 4}}},
         ""},
        {"decroissant",
         FormatSectionsPhotons::Points,
         "0.01 1\n0.001 2\n-1 0\n",
         false,
         {},
         ":2: energy does not increase"},
        {"negatif",
         FormatSectionsPhotons::Points,
         "0.01 1\n0.02 -2\n-1 0\n",
         false,
         {},
         ":2: negative cross section"},
        {"nan",
         FormatSectionsPhotons::Points,
         "0.01 1\n0.02 nan\n-1 0\n",
         false,
         {},
         ":2: value not finite"},
        {"vide", FormatSectionsPhotons::Points, "-1 0\n", false, {}, ": no data"},
        // Two separators in a row make no empty table; a last block without separator is kept.
        {"blocs",
         FormatSectionsPhotons::Blocs,
         "0.01 5\n0.1 1\n0 0\n0 0\n0.001 0\n0.1 2\n",
         true,
         {{{0.01 - 1e-6, 0}, {0.01, 5}, {0.1, 1}}, {{0.001 - 1e-6, 0}, {0.1, 2}}},
         ""},
        {"blocs_decroissants",
         FormatSectionsPhotons::Blocs,
         "0.01 5\n0.001 1\n0 0\n",
         false,
         {},
         ":2: energy does not increase"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string chemin = Ecrire(d, c.nom, c.texte);
        std::vector<CDataSet> tables;
        std::string erreur;
        ASSERT_EQ(LireSectionsPhotons(chemin, c.format, tables, erreur), c.accepte) << erreur;
        if (!c.accepte) {
            // The reason directly follows the path, so the line number is checked too: it counts
            // from 1, and ":2:" is the second line of the text. The valid first line of such a
            // file must not survive in tables.
            EXPECT_NE(erreur.find(chemin + std::string(c.raison)), std::string::npos) << erreur;
            EXPECT_TRUE(tables.empty());
            continue;
        }
        ASSERT_EQ(tables.size(), c.tables.size());
        for (std::size_t t = 0; t < tables.size(); ++t) {
            ASSERT_EQ(tables[t].Dimension(), static_cast<int>(c.tables[t].size()));
            for (int i = 0; i < tables[t].Dimension(); ++i) {
                EXPECT_DOUBLE_EQ(tables[t].GetX(i), c.tables[t][i].first);
                EXPECT_DOUBLE_EQ(tables[t].GetY(i), c.tables[t][i].second);
            }
        }
    }
    std::vector<CDataSet> tables;
    std::string erreur;
    EXPECT_FALSE(
        LireSectionsPhotons(d + "absent.dat", FormatSectionsPhotons::Points, tables, erreur));
    EXPECT_EQ(erreur, Texte(34005) + " " + d + "absent.dat");
    fs::remove_all(d);
}

TEST(LecturePhotons, FichiersGeneresUnBlocParSousCoucheDeLaTableInterne) {
    CModelePhotonEffetPhotoElectrique& m = PhotoElectriqueInstalle();
    ASSERT_TRUE(m.sousCouchesChargees) << m.GetErreur();
    const CCouchesAtomiques couches(DossierBdd());
    // nbSousCouches and premiereTable are indexed by Z itself, while totales is indexed by Z - 1:
    // lead, Z = 82, is totales[81] below.
    for (int Z = 1; Z <= 92; ++Z)
        EXPECT_EQ(m.nbSousCouches[Z], couches.GetNbSousCouches(Z)) << "Z " << Z;
    // Palladium's 5s has no evaluated data: its block is zeros.
    EXPECT_EQ(m.SectionEfficaceSousCouche(46, 14, 0.1), 0.0);
    // The neighbouring subshell answers at the same energy, so the 0 above comes from the block of
    // zeros and not from the energy or the element.
    EXPECT_GT(m.SectionEfficaceSousCouche(46, 13, 0.1), 0.0);
    // Iron keeps M4 and M5 whole: the summed block starts at the evaluated edge (9 eV).
    EXPECT_NEAR(m.sousCouches[static_cast<std::size_t>(m.premiereTable[26] + 7)].GetX(1), 9e-6,
                1e-12);
    // Below the first energy of a subshell table the subshell gives 0; just below the first energy of
    // an element's total table (the added point at E1 - 1 eV) the total is 0.
    EXPECT_EQ(m.SectionEfficaceSousCouche(82, 0, 0.088), 0.0);
    // Lead's subshell 0 starts between 0.088 and 0.0881 MeV, so these two reads stand on either
    // side of its first energy.
    EXPECT_GT(m.SectionEfficaceSousCouche(82, 0, 0.0881), 0.0);
    CElement plomb = *TableRemplie().GetElement(82);
    EXPECT_EQ(m.SectionEfficaceParAtome(&Particules().photon, &plomb, m.totales[81].GetX(0)), 0.0);
}

TEST(LecturePhotons, FichierManquantOuEndommageRefuseLeChargement) {
    ChargerTextesAnglais();
    struct Cas {
        const char* nom;
        const char* fichier;  // below PE_Effect/
        const char* texte;    // nullptr: the file is removed
        const char* message;
    };
    const std::vector<Cas> cas = {
        {"total_absent", "CS/ph-cs-pen-1.dat", nullptr, "CS/ph-cs-pen-1.dat"},
        {"blocs_en_trop", "SS/ph-ss-cs-pen-1.dat", "1.36e-5 10\n0.1 1\n0 0\n2e-5 1\n0.1 1\n0 0\n",
         "SS/ph-ss-cs-pen-1.dat: 2 subshell blocks, 1 subshells expected"},
        {"ligne_fautive", "SS/ph-ss-cs-pen-1.dat", "1.36e-5 10\n0.1 -1\n0 0\n",
         "SS/ph-ss-cs-pen-1.dat:2: negative"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string d = CopieLiee(c.nom, "PE_Effect");
        const std::string chemin = d + "PE_Effect/" + c.fichier;
        if (c.texte) Remplacer(chemin, c.texte);
        else fs::remove(chemin);
        CModelePhotonEffetPhotoElectrique m;
        PreparerModele(m);
        // Set after PreparerModele, so that Initialiser reads the damaged copy whatever folder the
        // preparation chose.
        m.dossierDonnees = d + "PE_Effect/";
        EXPECT_FALSE(m.Initialiser(&Particules().photon));
        EXPECT_NE(m.GetErreur().find(d + "PE_Effect/" + c.message), std::string::npos)
            << m.GetErreur();
        // Unloaded subshell tables answer 0, without any message box.
        EXPECT_FALSE(m.sousCouchesChargees);
        // Iron's own files are intact in the copy, yet it answers 0 as well: one bad file of
        // element 1 leaves the subshell tables of the other elements unused.
        EXPECT_EQ(m.SectionEfficaceSousCouche(26, 0, 0.1), 0.0);
        fs::remove_all(d);
    }
    // A subshell file whose last block has no separator keeps that block.
    const std::string d = CopieLiee("sans_separateur", "PE_Effect");
    Remplacer(d + "PE_Effect/SS/ph-ss-cs-pen-1.dat", "1.36e-5 10\n0.1 1\n");
    CModelePhotonEffetPhotoElectrique m;
    PreparerModele(m);
    m.dossierDonnees = d + "PE_Effect/";
    ASSERT_TRUE(m.ChargerSectionsPhotoElectriques(m.dossierDonnees)) << m.GetErreur();
    EXPECT_EQ(m.nbSousCouches[1], 1);
    // Element 1 holds table 0 alone, so the tables of element 2 start at index 1.
    EXPECT_EQ(m.premiereTable[2], 1);
    // The energy is the last point of the block, where the file gives 1; the model returns it
    // multiplied by 1e-28, the number of square metres in a barn.
    EXPECT_NEAR(m.SectionEfficaceSousCouche(1, 0, 0.1), 1e-28, 1e-40);
    fs::remove_all(d);
}

TEST(LecturePhotons, ComptonRefuseUnFichierManquant) {
    ChargerTextesAnglais();
    const std::string d = CopieLiee("compton", "Com_Effect");
    fs::remove(d + "Com_Effect/CS/ce-cs-57.dat");
    CModelePhotonDiffusionCompton m;
    PreparerModele(m);
    m.dossierDonnees = d + "Com_Effect/CS/";
    EXPECT_FALSE(m.Initialiser(&Particules().photon));
    EXPECT_EQ(m.GetErreur(), Texte(34005) + " " + d + "Com_Effect/CS/ce-cs-57.dat");
    // Only file 57 is missing, but iron answers 0 too after the refusal.
    EXPECT_EQ(m.SectionEfficaceParAtome(26, 0.1), 0.0);
    // Without the Compton profiles the subshell model cannot sample: refused, the file named.
    CModelePhotonDiffusionCompton sansProfils;
    PreparerModele(sansProfils);
    // The copy holds links for Com_Effect only, so hartreeFunction.dat is absent from its root.
    // The cross sections must come from the full data folder: the copy lacks file 57, and the
    // refusal could then name that file instead of the profiles.
    sansProfils.couches = CCouchesAtomiques(d);
    sansProfils.dossierDonnees = DossierBdd() + "Com_Effect/CS/";
    EXPECT_FALSE(sansProfils.Initialiser(&Particules().photon));
    EXPECT_EQ(sansProfils.GetErreur(), Texte(34005) + " " + d + "hartreeFunction.dat");
    fs::remove_all(d);
}
