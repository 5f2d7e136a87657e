#include "platform/LectureSure.h"

#include "platform/Archive.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"

#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class LectureSure : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
        d_ = DossierTestFrais("lecture_sure");
        ASSERT_FALSE(d_.empty());
    }
    void TearDown() override { SupprimerArborescence(d_); }
    std::string d_;
};

// Every kind of file that is not a regular one is refused at once, before a byte is read, with
// the file and the cause named; none of them may block (the pipe has no writer) or run on.
TEST_F(LectureSure, WhatIsNotARegularFileIsRefusedAtOnceWithItsCause) {
    ASSERT_EQ(mkfifo((d_ + "tube").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (d_ + "zero.ray").c_str()), 0);
    ASSERT_EQ(symlink((d_ + "tube").c_str(), (d_ + "lien-tube").c_str()), 0);
    ASSERT_TRUE(CreerDossiers(d_ + "dossier.ray"));
    struct Cas {
        std::string chemin;
        std::string cause;
    };
    const std::vector<Cas> cas = {
        {d_ + "dossier.ray", Texte(64741)}, {"/dev/zero", Texte(64742)},
        {d_ + "zero.ray", Texte(64742)},    {"/dev/null", Texte(64742)},
        {d_ + "tube", Texte(64743)},        {d_ + "lien-tube", Texte(64743)},
        {d_ + "absent", Texte(64746)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chemin);
        std::string erreur;
        EXPECT_EQ(OuvrirLectureSure(c.chemin, erreur), -1);
        // The message is the cause's text with the path in place of its first "%s".
        const std::string avant = c.cause.substr(0, c.cause.find("%s"));
        const std::string apres = c.cause.substr(c.cause.find("%s") + 2, 12);
        EXPECT_EQ(erreur.find(c.chemin), avant.size()) << erreur;
        EXPECT_NE(erreur.find(apres), std::string::npos) << erreur;

        std::string texte = "inchangé";
        std::vector<uint8_t> octets{1, 2};
        EXPECT_FALSE(LireFichier(c.chemin, texte));
        EXPECT_FALSE(LireFichierSur(c.chemin, octets, erreur));
        EXPECT_EQ(texte, "inchangé");
        EXPECT_EQ(octets, (std::vector<uint8_t>{1, 2}));
        CArchive ar;
        std::string refus;
        EXPECT_FALSE(ar.ChargerFichier(c.chemin, refus));
        EXPECT_EQ(refus, erreur);
        EXPECT_TRUE(ar.IsStoring());
    }
}

TEST_F(LectureSure, ARegularFileIsReadWholeUpToItsBound) {
    const std::string contenu =
        std::string("ab\0cd", 5) + std::string(70000, 'x');  // more than one read
    std::ofstream(d_ + "f.bin", std::ios::binary) << contenu;
    ASSERT_EQ(symlink((d_ + "f.bin").c_str(), (d_ + "lien.bin").c_str()), 0);
    for (const std::string nom : {"f.bin", "lien.bin"}) {
        std::string lu, erreur;
        EXPECT_TRUE(LireFichierSur(d_ + nom, lu, erreur, contenu.size())) << erreur;
        EXPECT_EQ(lu, contenu);
        EXPECT_TRUE(erreur.empty());
        // One byte less than the file: refused, with the bound named.
        lu = "avant";
        EXPECT_FALSE(LireFichierSur(d_ + nom, lu, erreur, contenu.size() - 1));
        EXPECT_EQ(lu, "avant");
        EXPECT_NE(erreur.find(d_ + nom), std::string::npos);
        EXPECT_NE(erreur.find(std::to_string(contenu.size() - 1)), std::string::npos) << erreur;
    }
    // The descriptor of a file let through reads as a blocking one.
    std::string erreur;
    uint64_t taille = 0;
    const int fd = OuvrirLectureSure(d_ + "f.bin", erreur, kTailleLectureMax, &taille);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(taille, contenu.size());
    char c = 0;
    EXPECT_EQ(read(fd, &c, 1), 1);
    EXPECT_EQ(c, 'a');
    close(fd);
}

}  // namespace
