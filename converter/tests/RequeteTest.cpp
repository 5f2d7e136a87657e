// The request of the main program and the model names taken from the STEP header or the path.

#include <gtest/gtest.h>

#include "converter/CConvertisseurCao.h"
#include "platform/Fichiers.h"
#include "converter/tests/OutilsConvertisseur.h"

namespace {

// One request and the values expected from it. In the table, langue is 0 for French, 1 for English
// and 2 for Russian or a text that is not recognised; type is 0 for STEP and 1 for other text;
// coques and faces are flags already reduced to 0 or 1.
struct CasRequete {
    const char* nom;
    std::string contenu;
    int langue;
    int type;
    std::string chemin;
    double deflexion;
    int coques, faces;
};

// The flags "2", "-3" and " 7" all come out as 1, while "x" and an empty line give 0. Language and
// kind are matched with their case; blanks after the word are dropped, but one before it spoils
// the match.
TEST(Requete, LinesGiveLanguageKindPathDeflectionAndFlags) {
    // Serves as the kind line of the last case. Its first 1023 characters are read as the kind,
    // hence 1, and the 77 left over become the path. Then "/p" is the deflection, 0, "0.1" the
    // shell flag, 0, and the first "1" the face flag, 1.
    const std::string long1100(1100, 'a');
    const CasRequete cas[] = {
        {"english", outils::Requete("_ANGLAIS", "STEP", "/d/a b.step", "0.250000", "1", "0"), 1, 0,
         "/d/a b.step", 0.25, 1, 0},
        {"french", outils::Requete("_FRANCAIS", "IGES", "/d/x.igs", "1.000000", "0", "1"), 0, 1,
         "/d/x.igs", 1.0, 0, 1},
        {"russian", outils::Requete("_RUSSE", "STEP", "/p", "2", "2", "x"), 2, 0, "/p", 2.0, 1, 0},
        {"empty language is Russian", outils::Requete("", "STEP", "/p"), 2, 0, "/p", 0.1, 0, 0},
        {"language with trailing blanks", outils::Requete("_ANGLAIS  \t", "STEP", "/p"), 1, 0, "/p",
         0.1, 0, 0},
        {"lower-case language", outils::Requete("_anglais", "STEP", "/p"), 2, 0, "/p", 0.1, 0, 0},
        {"lower-case step is IGES", outils::Requete("_ANGLAIS", "step", "/p"), 1, 1, "/p", 0.1, 0,
         0},
        {"blank before STEP is IGES", outils::Requete("_ANGLAIS", " STEP", "/p"), 1, 1, "/p", 0.1,
         0, 0},
        {"blanks after STEP", outils::Requete("_ANGLAIS", "STEP  ", "/p"), 1, 0, "/p", 0.1, 0, 0},
        {"path keeps inner and loses trailing blanks",
         outils::Requete("_ANGLAIS", "STEP", " /my dir/f.stp  "), 1, 0, " /my dir/f.stp", 0.1, 0,
         0},
        {"deflection abc is 0", outils::Requete("_ANGLAIS", "STEP", "/p", "abc"), 1, 0, "/p", 0.0,
         0, 0},
        {"deflection with leading blanks and tail",
         outils::Requete("_ANGLAIS", "STEP", "/p", "  0.5mm"), 1, 0, "/p", 0.5, 0, 0},
        {"empty flags", outils::Requete("_ANGLAIS", "STEP", "/p", "0.1", "", ""), 1, 0, "/p", 0.1,
         0, 0},
        {"negative flag is set", outils::Requete("_ANGLAIS", "STEP", "/p", "0.1", "-3", " 7"), 1, 0,
         "/p", 0.1, 1, 1},
        {"LF only, no byte-order mark", "_FRANCAIS\nSTEP\n/q\n0.3\n1\n1\n", 0, 0, "/q", 0.3, 1, 1},
        {"missing lines read as empty", "_ANGLAIS\r\nSTEP\r\n", 1, 0, "", 0.0, 0, 0},
        // A line of 1100 characters is cut at 1023; its rest is the next line and shifts the values.
        {"long line shifts the values", "_ANGLAIS\r\n" + long1100 + "\r\n/p\r\n0.1\r\n1\r\n1\r\n",
         1, 1, std::string(1100 - 1023, 'a'), 0.0, 0, 1},
    };
    const std::string dossier = outils::NouveauDossier("requete");
    for (const CasRequete& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string chemin = dossier + "Temp/step.temp";
        outils::Ecrire(chemin, c.contenu);
        // A new converter for each case keeps a value of the previous case from passing for one
        // just read.
        CConvertisseurCao conv;
        EXPECT_EQ(conv.LireRequete(chemin), c.langue);
        EXPECT_EQ(conv.typeFichier, c.type);
        EXPECT_EQ(conv.cheminCao, c.chemin);
        EXPECT_DOUBLE_EQ(conv.deflexion, c.deflexion);
        EXPECT_EQ(conv.coquesIsolees, c.coques);
        EXPECT_EQ(conv.facesIsolees, c.faces);
        EXPECT_FALSE(FichierExiste(chemin)) << "the request is deleted once read";
    }
}

TEST(Requete, MissingRequestGivesMinusOneAndLeavesTheStateAlone) {
    CConvertisseurCao conv;
    // A value set beforehand shows that a failed opening does not touch the path. The result -1
    // lies outside the language codes 0 to 2.
    conv.cheminCao = "kept";
    EXPECT_EQ(conv.LireRequete(outils::NouveauDossier("sans-requete") + "Temp/step.temp"), -1);
    EXPECT_EQ(conv.cheminCao, "kept");
}

TEST(Requete, NonAsciiPathsSurviveExactly) {
    const std::string dossier = outils::NouveauDossier("requete-utf8");
    const std::string chemin = "/données/Деталь/été 2.stp";
    outils::Ecrire(dossier + "Temp/step.temp", outils::Requete("_RUSSE", "STEP", chemin));
    CConvertisseurCao conv;
    EXPECT_EQ(conv.LireRequete(dossier + "Temp/step.temp"), 2);
    EXPECT_EQ(conv.cheminCao, chemin);
}

struct CasNom {
    const char* ligne;
    const char* nom;
};

// A path with folders gives the text after its last separator up to a lower-case .stp or .step,
// and nothing if neither is there. A bare name keeps its extension. Blanks become underscores in
// both, and a name without a closing quote stops at the end of the line.
TEST(NomModele, FileNameHeaderLine) {
    const CasNom cas[] = {
        {"FILE_NAME('C:\\models\\plate 2.stp','2014-01-01',('a'),('b'),'c','d','e');", "plate_2"},
        {"FILE_NAME('plate 2.stp','2014-01-01');", "plate_2.stp"},
        {"FILE_NAME('C:\\models\\plate.STEP','x');", ""},
        {"FILE_NAME('/home/u/bracket.step','x');", "bracket"},
        {"FILE_NAME('/home/u/bracket.iges','x');", ""},
        {"FILE_NAME ('plate.stp');",
         ""},  // a blank before the parenthesis: collection starts on the quote
        {"FILE_NAME('sans fin\n", "sans_fin"},
        {"FILE_NAME('Деталь 1.stp','x');", "Деталь_1.stp"},
        {"FILE_NAME(", ""},
    };
    for (const CasNom& c : cas) EXPECT_EQ(NomDepuisLigneFileName(c.ligne), c.nom) << c.ligne;
}

// Here blanks stay as they are. The extension must match in case and stand at the very end, so
// bracket.IGS and x.iges.bak give nothing. A backslash separates folders in D:\data but belongs to
// the name in /data/a\b.stp, where slashes separate.
TEST(NomModele, FromThePath) {
    const struct {
        const char* chemin;
        const char* ext1;
        const char* ext2;
        const char* nom;
    } cas[] = {
        {"D:\\data\\my part.step", ".step", ".stp", "my part"},
        {"/data/my part.stp", ".step", ".stp", "my part"},
        {"/data/a\\b.stp", ".step", ".stp", "a\\b"},
        {"part.stp", ".step", ".stp", "part"},
        {"D:\\data\\bracket.igs", ".iges", ".igs", "bracket"},
        {"D:\\data\\bracket.IGS", ".iges", ".igs", ""},
        {"/data/x.iges.bak", ".iges", ".igs", ""},
        {".stp", ".step", ".stp", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(NomDepuisChemin(c.chemin, c.ext1, c.ext2), c.nom) << c.chemin;
}

}  // namespace
