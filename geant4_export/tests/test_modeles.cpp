// The template files of the generated application: embedded byte for byte, and filled in one
// pass (a value that looks like a key stays as it is, an unknown '@' text is kept, a key the
// template lacks is refused), its sections kept by the conditions set, nested or not; each one
// the text of a file of the generated projects.
#include <stdexcept>

#include "geant4_export/ModelesGeant4.h"
#include "geant4_export/tests/OutilsGeant4.h"

TEST(ModelesGeant4, EveryTemplateFileIsEmbeddedByteForByte) {
    const std::string dossier = std::string(VOSTREL_SOURCE_DIR) + "/geant4_export/templates/";
    ASSERT_GT(kNombreModelesEmbarques, 0u);
    for (std::size_t i = 0; i < kNombreModelesEmbarques; ++i) {
        const std::string nom = kModelesEmbarques[i].nom;
        std::string fichier;
        ASSERT_TRUE(LireFichier(dossier + nom, fichier)) << nom;
        EXPECT_EQ(TexteModele(nom), fichier) << nom;
    }
    EXPECT_THROW(TexteModele("Absent.cc"), std::out_of_range);
}

TEST(ModelesGeant4, KeysAreFilledInOnePass) {
    struct Cas {
        const char* texte;
        ValeursModele valeurs;
        const char* attendu;
    } cas[] = {
        {"class @Classe@ : public @Base@ {};",
         {{"Classe", "A"}, {"Base", "B"}},
         "class A : public B {};"},
        // A value holding a key, an '@' and a backslash is written as it is.
        {"\"@Nom@\" @Nom@", {{"Nom", "@Base@ a@b \\"}}, "\"@Base@ a@b \\\" @Base@ a@b \\"},
        // '@' texts that are not given keys stay, also next to a key.
        {"a@b @@ @x y@ @@Cle@@ @", {{"Cle", "v"}}, "a@b @@ @x y@ @v@ @"},
        {"@Cle@@Cle@", {{"Cle", ""}}, ""},
        {"no key", {}, "no key"},
    };
    for (const Cas& c : cas) EXPECT_EQ(RemplirTexte(c.texte, c.valeurs), c.attendu) << c.texte;
    EXPECT_THROW(RemplirTexte("@Cle@", {{"Autre", "x"}}), std::invalid_argument);
}

TEST(ModelesGeant4, SectionsAreKeptByTheirConditions) {
    const std::string texte =
        "a\n//@if A\nA1\n//@if B\nAB\n//@else\nA!B\n//@endif\nA2 @V@\n//@else\n!A\n//@if B\n!AB\n//@endif\n//@endif\n"
        "//@ifnot B\n!B\n//@endif\nz";
    struct Cas {
        std::vector<std::string> conditions;
        const char* attendu;
    } cas[] = {
        {{}, "a\n!A\n!B\nz"},        {{"A"}, "a\nA1\nA!B\nA2 v\n!B\nz"},
        {{"B"}, "a\n!A\n!AB\nz"},    {{"A", "B"}, "a\nA1\nAB\nA2 v\nz"},
        {{"Other"}, "a\n!A\n!B\nz"},
    };
    // The key of a left-out section may be given.
    for (const Cas& c : cas) EXPECT_EQ(RemplirTexte(texte, {{"V", "v"}}, c.conditions), c.attendu);
    // A value that reads as a marker line is not a marker.
    EXPECT_EQ(RemplirTexte("x\n@V@\ny\n", {{"V", "//@endif"}}), "x\n//@endif\ny\n");
    for (const char* faux :
         {"//@if A\nx\n", "x\n//@endif\n", "//@else\n", "//@if A\n//@else\n//@else\n//@endif\n"})
        EXPECT_THROW(RemplirTexte(faux, {}, {"A"}), std::invalid_argument) << faux;
}

// Every template is the text of generated files: its longest piece between keys and section
// lines stands in a file of the projects of the switches (none; histograms; histograms with SEE;
// histograms with GDML), so no template is left unused or out of step with what the writers write.
TEST_F(Geant4Test, EveryTemplateIsWhatAGeneratedFileHolds) {
    std::vector<std::string> textes;
    for (int variante = 0; variante < 4; ++variante) {
        ModeleTest m;
        CComposant* e = m.Element("Element 1");
        ModeleTest::Enfant(e, CComposant::Boite, "Box", true)->DefinirBoite(10, 20, 30, 0, 1);
        CGeant4 g;
        Preparer(g, m, "projet" + std::to_string(variante));
        g.faireHistogramme = variante > 0;
        g.modeSEE = variante == 2;
        g.utilisationGDML = variante == 3;
        g.volumeSensible = e->GetEnfant(0);
        g.volumesSensiblesSEE = {e};
        ASSERT_TRUE(g.EcrireProjet().empty());
        for (const std::string& f : g.fichiersGeneres) textes.push_back(LireTexte(f));
    }
    for (std::size_t i = 0; i < kNombreModelesEmbarques; ++i) {
        const std::string nom = kModelesEmbarques[i].nom;
        const std::string& t = TexteModele(nom);
        std::string piece, plusLongue;
        for (std::size_t k = 0; k <= t.size(); ++k) {
            const bool ligneMarque =
                k < t.size() && (k == 0 || t[k - 1] == '\n') && t.compare(k, 3, "//@") == 0;
            if (k == t.size() || t[k] == '@' || ligneMarque) {
                if (piece.size() > plusLongue.size()) plusLongue = piece;
                piece.clear();
                if (ligneMarque) k = t.find('\n', k);
                if (k == std::string::npos) break;
                continue;
            }
            piece += t[k];
        }
        ASSERT_GT(plusLongue.size(), 40u) << nom;
        bool trouve = false;
        for (const std::string& x : textes)
            trouve = trouve || x.find(plusLongue) != std::string::npos;
        EXPECT_TRUE(trouve) << nom << ":\n" << plusLongue;
    }
}
