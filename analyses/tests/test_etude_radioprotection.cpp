// The radiation-protection study file: the layout against a golden file, round trips of a real
// run, every prefix and damaged forms refused with the study kept, a screen the model lacks,
// names outside Latin-1, and the faces the reader closes or skips.

#include <gtest/gtest.h>

#include "analyses/radioprotection/TextesRadioProt.h"
#include "analyses/tests/EtudeManuelle.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "platform/tests/OutilsTest.h"

namespace {

using Ecrans = std::vector<std::pair<std::string, std::string>>;

class EtudeFichier : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
        dossier = DossierTestFrais("etude_rp");
        ASSERT_FALSE(dossier.empty());
        quand.tm_year = 126, quand.tm_mon = 11, quand.tm_mday = 15, quand.tm_hour = 9,
        quand.tm_min = 5;
    }
    void TearDown() override {
        ViderLangue();
        SupprimerArborescence(dossier);
    }

    // The study of the golden file: two screens, one face of A, a face of two references (not
    // written) and a record named like the source (never written).
    static void Remplir(EtudeManuelle& e) {
        CCalculRadioProtection& c = *e.calcul;
        c.activite = 7.4;
        c.debitA1m = 0.305;
        c.nbLances = 1234;
        c.nbConserves = 56;
        CEcranRadioProt& a = e.E("A");
        a.d0 = 2.5;
        a.S1 = 1.25;
        a.diffuseur = "B";
        e.Anneau(a.contoursPrimaires[Vecteur(-1, 0, 0)], Vecteur(-1, 0, 0),
                 {{950, -100, -100}, {950, 100, -100}, {950, 100, 100}});
        e.Anneau(a.contoursPrimaires[Vecteur(0, 0, 1)], Vecteur(0, 0, 1), {{1, 2, 3}});
        c.ecrans["SOURCE"] = std::make_unique<CEcranRadioProt>();
        c.ecrans["SOURCE"]->composant = e.source;
    }

    std::string Ecrit(const CCalculRadioProtection& c) const {
        return TexteFinsDeLigneCRLF(c.TexteEtude(quand));
    }

    static std::string SansDate(const std::string& t) {
        const size_t i = t.find("###REALISATION");
        return i == std::string::npos ? t : t.substr(0, i) + t.substr(t.find('\n', i));
    }

    // The golden study read from the file: its values in the screens.
    void Verifier(const std::string& fichier);

    std::string dossier;
    std::tm quand{};
};

TEST_F(EtudeFichier, LayoutMatchesTheGoldenFile) {
    EtudeManuelle e(Ecrans{{"A", "Concrete"}, {"B", "Concrete"}});
    Remplir(e);
    std::string golden;
    ASSERT_TRUE(LireFichier(std::string(VOSTREL_TEST_DATA) + "/etude_golden.rp", golden));
    EXPECT_EQ(Ecrit(*e.calcul), golden);
}

// The golden file, and the same study as an older program wrote it in Latin-1.
TEST_F(EtudeFichier, GoldenFileReadsBackIntoTheScreens) {
    for (const char* nom : {"etude_golden.rp", "etude_latin1.rp"}) {
        SCOPED_TRACE(nom);
        Verifier(std::string(VOSTREL_TEST_DATA) + "/" + nom);
    }
}

void EtudeFichier::Verifier(const std::string& fichier) {
    EtudeManuelle e(Ecrans{{"A", "Concrete"}, {"B", "Concrete"}});
    std::string erreur;
    ASSERT_TRUE(e.calcul->LireEtude(fichier, &erreur)) << erreur;
    CCalculRadioProtection& c = *e.calcul;
    EXPECT_TRUE(c.etudeChargee);
    EXPECT_FALSE(c.ecranAbsent);
    EXPECT_EQ(c.nbLances, 1234);
    EXPECT_DOUBLE_EQ(c.debitA1m, 0.305);
    const CEcranRadioProt& a = e.E("A");
    EXPECT_DOUBLE_EQ(a.d0, 2.5);
    EXPECT_DOUBLE_EQ(a.k2, 3.333333);
    EXPECT_EQ(a.diffuseur, "B");
    EXPECT_EQ(e.E("B").diffuseur, "B");  // the own name written for an empty scatterer
    ASSERT_EQ(a.contoursPrimaires.size(), 1u);
    const ContourRayon& f = a.contoursPrimaires.begin()->second;
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f.front(), f.back());
    EXPECT_EQ(f[2]->point, CDPoint(950, 100, 100));
    EXPECT_EQ(f[1]->normale, Vecteur(-1, 0, 0));
    EXPECT_EQ(f[1]->composant, nullptr);
    EXPECT_EQ(c.noeuds.size(), 3u);
}

TEST_F(EtudeFichier, RealRunRoundTripsApartFromTheDate) {
    Piece p;
    p.Cube(2000, 300, p.Materiau("Concrete", 2));
    CComposant* s = p.Boite("SOURCE", {0, 0, -1500}, {200, 200, 200}, p.Materiau("Cobalt 60", 1));
    p.Boite("Pilier", {1000, 800, 0}, {300, 300, 3000}, 2);
    CCalculRadioProtection c(&p.doc);
    c.VerifierModele(c.racine);
    c.source = s;
    ASSERT_TRUE(c.Initialiser());
    c.densiteGrille = 4;
    c.ordreDiffusionMax = 3;
    c.CalculerPrimaire();
    c.CalculerDiffusions();
    c.CalculerEcrans();
    ASSERT_FALSE(c.arret);
    const std::string f1 = dossier + "un.rp", f2 = dossier + "deux.rp";
    ASSERT_TRUE(c.EcrireEtude(f1));
    std::string un;
    ASSERT_TRUE(LireFichier(f1, un));
    EXPECT_NE(un.find("\r\n#FACE: "), std::string::npos);
    EXPECT_EQ(un.find("###ECRAN SOURCE"), std::string::npos);

    CCalculRadioProtection d(&p.doc);
    d.source = s;
    std::string erreur;
    ASSERT_TRUE(d.LireEtude(f1, &erreur)) << erreur;
    ASSERT_TRUE(d.EcrireEtude(f2));
    std::string deux;
    ASSERT_TRUE(LireFichier(f2, deux));
    EXPECT_EQ(SansDate(un), SansDate(deux));
    // The contours came back as the same rings.
    for (const auto& [nom, e] : c.ecrans)
        EXPECT_EQ(e->contoursSecondaires.size() >= 1,
                  d.ecrans.at(nom)->contoursSecondaires.size() >= 1)
            << nom;
}

TEST_F(EtudeFichier, EveryPrefixIsRefusedAndKeepsTheStudy) {
    EtudeManuelle e(Ecrans{{"A", "Concrete"}, {"B", "Concrete"}});
    Remplir(e);
    e.calcul->ecrans.erase("SOURCE");
    const std::string bon = Ecrit(*e.calcul);
    e.E("A").k1 = 9.5;  // differs from the file
    const std::string avant = Ecrit(*e.calcul);
    const size_t fin = bon.find("###FIN") + 6;
    for (size_t n = 0; n < fin; ++n) {
        std::string erreur;
        ASSERT_FALSE(e.calcul->LireTexteEtude(bon.substr(0, n), &erreur)) << n;
        EXPECT_FALSE(erreur.empty()) << n;
        ASSERT_EQ(Ecrit(*e.calcul), avant) << n;
    }
    ASSERT_TRUE(e.calcul->LireTexteEtude(bon.substr(0, fin)));
    EXPECT_EQ(e.E("A").k1, 1.0);
}

TEST_F(EtudeFichier, DamagedFilesAreRefusedWithTheirFileName) {
    EtudeManuelle e(Ecrans{{"A", "Concrete"}, {"B", "Concrete"}});
    Remplir(e);
    e.calcul->ecrans.erase("SOURCE");
    const std::string bon = Ecrit(*e.calcul);
    auto remplacer = [&](const std::string& ancien, const std::string& nouveau) {
        std::string t = bon;
        TexteRemplacer(t, ancien, nouveau);
        return t;
    };
    std::string binaire;
    for (int i = 0; i < 4000; ++i) binaire += static_cast<char>((i * 7919) & 0xFF);
    const std::string cas[] = {
        binaire,
        remplacer("#A 7.400000", "#A nan"),
        remplacer("#D0 2.500000", "#D0 1e999"),
        remplacer("#S1 1.250000", "#S1 abc"),
        remplacer("950.000000 100.000000 100.000000", "950.000000 inf 100.000000"),
        remplacer("#NB_LANCER 1234", "#NB_LANCER 12.5"),
        remplacer("###DONNES_MODELE:", "###DONNEES:"),
        ""};
    e.E("A").k1 = 9.5;
    const std::string avant = Ecrit(*e.calcul);
    for (const std::string& t : cas) {
        const std::string chemin = dossier + "abime.rp";
        ASSERT_TRUE(EcrireFichierAtomique(chemin, t));
        std::string erreur;
        EXPECT_FALSE(e.calcul->LireEtude(chemin, &erreur));
        EXPECT_EQ(erreur.rfind(chemin + " ", 0), 0u) << erreur;
        EXPECT_EQ(Ecrit(*e.calcul), avant);
    }
    std::string erreur;
    EXPECT_FALSE(e.calcul->LireEtude(dossier + "absent.rp", &erreur));
    EXPECT_EQ(erreur, dossier + "absent.rp " + Texte(TXT_RP_FICHIER_NON_OUVERT));
}

TEST_F(EtudeFichier, ScreenMissingFromTheModelEndsTheLoadThere) {
    EtudeManuelle e(Ecrans{{"A", "Concrete"}, {"B", "Concrete"}});
    Remplir(e);
    e.calcul->ecrans.erase("SOURCE");
    std::string t = Ecrit(*e.calcul);
    TexteRemplacer(t, "###ECRAN B", "###ECRAN Z");
    e.E("A").d0 = 0;
    ASSERT_TRUE(e.calcul->LireTexteEtude(t));
    EXPECT_TRUE(e.calcul->ecranAbsent);
    EXPECT_DOUBLE_EQ(e.E("A").d0, 2.5);
}

TEST_F(EtudeFichier, NamesAreWrittenInUtf8AndOlderLatin1FilesStillRead) {
    EtudeManuelle e(Ecrans{{"Mur_é", "Concrete"}, {"Mur_Ω", "Concrete"}});
    e.calcul->ecrans.erase("SOURCE");
    const std::string t = Ecrit(*e.calcul);
    EXPECT_TRUE(Utf8Valide(t));
    EXPECT_NE(t.find("###ECRAN Mur_\xC3\xA9\r\n"), std::string::npos);
    EXPECT_NE(t.find("###ECRAN Mur_\xCE\xA9\r\n"), std::string::npos);
    EXPECT_NE(t.find("#DIFFUSEUR: Mur_\xCE\xA9\r\n"), std::string::npos);
    EXPECT_NE(t.find(" \xC3\xA0 "), std::string::npos);  // "Le <date> à <time>"
    // Both screens come back, the one beyond Latin-1 as well.
    e.E("Mur_é").s = 2;
    e.E("Mur_Ω").s = 3;
    ASSERT_TRUE(e.calcul->LireTexteEtude(t));
    EXPECT_FALSE(e.calcul->ecranAbsent);
    EXPECT_EQ(e.E("Mur_é").s, 0.7);
    EXPECT_EQ(e.E("Mur_Ω").s, 0.7);
    EXPECT_EQ(e.E("Mur_Ω").diffuseur, "Mur_Ω");
    // An older file: the Latin-1 bytes of the same study, without the screen Latin-1 cannot name.
    const std::string utf8 =
        t.substr(0, t.find("\r\n###ECRAN Mur_\xCE\xA9")) + "\r\n\r\n###FIN\r\n";
    const std::string latin1 = Utf8VersLatin1(utf8);
    ASSERT_NE(latin1.find("###ECRAN Mur_\xE9\r\n"), std::string::npos);
    ASSERT_FALSE(Utf8Valide(latin1));
    e.E("Mur_é").s = 2;
    ASSERT_TRUE(e.calcul->LireTexteEtude(latin1));
    EXPECT_FALSE(e.calcul->ecranAbsent);
    EXPECT_EQ(e.E("Mur_é").s, 0.7);
    EXPECT_EQ(e.E("Mur_é").diffuseur, "Mur_é");
}

TEST_F(EtudeFichier, FacesCloseAtTheFirstPointAndExtraTokensAreSkipped) {
    EtudeManuelle e(Ecrans{{"A", "Concrete"}});
    CEcranRadioProt& a = e.E("A");
    e.Anneau(a.contoursSecondaires[Vecteur(0, 1, 0)], Vecteur(0, 1, 0), {{1, 2, 3}, {4, 5, 6}});
    std::string t = Ecrit(*e.calcul);
    const std::string face =
        "#FACE: 0.000000 1.000000 0.000000\r\n1.000000 2.000000 3.000000\r\n"
        "4.000000 5.000000 6.000000\r\n1.000000 2.000000 3.000000\r\n";
    ASSERT_NE(t.find(face), std::string::npos);
    // A face ended early by its first point, its last lines and a stray word skipped.
    const std::string longue =
        "#FACE: 0.000000 1.000000 0.000000\r\n1 2 3\r\n4 5 6\r\n7 8 9\r\n1 2 3\r\n10 11 12\r\n1 2 3\r\nmot\r\n";
    TexteRemplacer(t, face,
                   longue + "#FACE: 0.000000 0.000000 1.000000\r\n0 0 0\r\n0 0 0\r\n0 0 0\r\n");
    ASSERT_TRUE(e.calcul->LireTexteEtude(t));
    const ContourRayon& y = e.E("A").contoursSecondaires.at(Vecteur(0, 1, 0));
    ASSERT_EQ(y.size(), 4u);
    EXPECT_EQ(y[2]->point, CDPoint(7, 8, 9));
    EXPECT_EQ(y[3], y[0]);
    // Two equal points then the first again: a closed ring of three references.
    const ContourRayon& z = e.E("A").contoursSecondaires.at(Vecteur(0, 0, 1));
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[2], z[0]);
}

}  // namespace
