// The template files of the generated application: embedded byte for byte, and filled in one
// pass (a value that looks like a key stays as it is, an unknown '@' text is kept, a key the
// template lacks is refused).
#include <stdexcept>

#include <gtest/gtest.h>

#include "geant4_export/ModelesGeant4.h"
#include "platform/Fichiers.h"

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
        {"class @Classe@ : public @Base@ {};", {{"Classe", "A"}, {"Base", "B"}}, "class A : public B {};"},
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
