// The run record's settings: first use writes the defaults, the stored encodings and widths,
// the precedence of the document over the store, the NOVICE folder from the executable.
#include "app/tests/EnvironnementTest.h"

#include <cstring>

#include "app/ParametresAnalyse.h"
#include "foundation/AccesRegistre.h"
#include "novice/CCalculNovice.h"

namespace {

class ReglagesNovice : public EnvironnementShell {
protected:
    // The odd starting value makes a failed read visible, since 0 is a legitimate stored value for
    // several settings.
    static int32_t Entier(const std::string& nom) {
        int32_t v = -12345;
        RegistreLireInt32(cleRegistreApplication, nom, v);
        return v;
    }
    static void Stocker(const std::string& nom, int32_t v) {
        RegistreEcrireInt32(cleRegistreApplication, nom, v);
    }
    static void StockerTexte(const std::string& nom, const std::string& t) {
        RegistreEcrireTexte(cleRegistreApplication, nom, t);
    }
};

TEST_F(ReglagesNovice, FirstUseWritesTheFortyOneDefaultsAndReadsNothingElse) {
    // The names are the keys of stored records, so their spelling and number are part of the
    // format. Renaming one would cut off the values already stored under it.
    ASSERT_EQ(NomsRegistreNovice().size(), 41u);
    EXPECT_EQ(NomsRegistreNovice()[17], "UsFormat_AzimutalAngle");
    // A value present without the version is not read: the version marks a stored record.
    StockerTexte("UsFormat_Nb_PolarStep", "99");
    ParametresCalculNovice p;
    // With no version in the store, reading leaves the defaults in p and writes the whole default
    // record, so the 99 stored above is replaced by 30.
    LireRegistreNovice(p);
    EXPECT_EQ(p.pasPolaires, "30");
    // Type 0 means that no value exists under the name.
    for (const std::string& nom : NomsRegistreNovice())
        EXPECT_NE(RegistreTypeValeur(cleRegistreApplication, nom), 0) << nom;
    std::string t;
    ASSERT_TRUE(RegistreLireTexte(cleRegistreApplication, "UsFormat_Nb_PolarStep", t));
    EXPECT_EQ(t, "30");
    EXPECT_EQ(Entier("UsFormat_ComputationType"), 0);     // 201
    EXPECT_EQ(Entier("UsFormat_El_ComputationType"), 0);  // 202
    EXPECT_EQ(Entier("UsFormat_DrawAxis"), 1);
    ASSERT_TRUE(RegistreLireTexte(cleRegistreApplication, "UsFormat_DisplFile", t));
    EXPECT_EQ(t, "C:\\Novice\\utiles\\response.dat");
}

TEST_F(ReglagesNovice, StoredEncodingsWidthsAndLongTexts) {
    EcrireRegistreNovice(ParametresCalculNovice());
    // The two settings have different encodings. For the geometry 1 is 200 and anything else is
    // 201; for the electron part 1 is 201, 2 is 200 and other numbers are 202. Each row also
    // expects the setting it does not touch to keep its default.
    struct Cas {
        const char* nom;
        int32_t stocke;
        int32_t geometrie, partie;  // expected after reading
    } cas[] = {
        {"UsFormat_ComputationType", 1, 200, 202},    {"UsFormat_ComputationType", 0, 201, 202},
        {"UsFormat_ComputationType", 2, 201, 202},    {"UsFormat_ComputationType", -1, 201, 202},
        {"UsFormat_El_ComputationType", 1, 201, 201}, {"UsFormat_El_ComputationType", 2, 201, 200},
        {"UsFormat_El_ComputationType", 3, 201, 202},
    };
    for (const Cas& c : cas) {
        // The record is reset for each case, otherwise the value stored by an earlier row would
        // show in the next ones.
        EcrireRegistreNovice(ParametresCalculNovice());
        Stocker(c.nom, c.stocke);
        ParametresCalculNovice p;
        LireRegistreNovice(p);
        EXPECT_EQ(p.geometrieSigma, c.geometrie) << c.nom << " " << c.stocke;
        EXPECT_EQ(p.partieElectron, c.partie) << c.nom << " " << c.stocke;
    }
    // Written back under the same encodings; flags are four raw bytes.
    ParametresCalculNovice p;
    p.geometrieSigma = 200;
    p.partieElectron = 200;
    p.niel = true;
    EcrireRegistreNovice(p);
    // The same value 200 in memory is stored as 1 for the geometry and as 2 for the electron part.
    EXPECT_EQ(Entier("UsFormat_ComputationType"), 1);
    EXPECT_EQ(Entier("UsFormat_El_ComputationType"), 2);
    std::vector<uint8_t> octets;
    ASSERT_TRUE(RegistreLireOctets(cleRegistreApplication, "UsFormat_Displacement", octets));
    EXPECT_EQ(octets, (std::vector<uint8_t>{1, 0, 0, 0}));

    // A two-byte history count and a 600-byte text are not read.
    const uint16_t court = 7;
    // A value of the wrong width is passed over and the default, 2000, stays.
    RegistreEcrireOctets(cleRegistreApplication, "UsFormat_ElHistory", &court, 2);
    StockerTexte("UsFormat_SpectrumFile", std::string(300, 'x'));  // 600 bytes in UTF-16
    StockerTexte("UsFormat_ProcessName", "pic12");
    ParametresCalculNovice lu;
    LireRegistreNovice(lu);
    EXPECT_EQ(lu.historiquesElectron, 2000);
    EXPECT_EQ(lu.fichierSpectreXray, "");
    // The image name and the flag written earlier are still read, so one rejected value does not
    // stop the rest of the record.
    EXPECT_EQ(lu.nomImage, "pic12");
    EXPECT_TRUE(lu.niel);
}

TEST_F(ReglagesNovice, DocumentWinsForItsTypeAndTheStoreForTheOthers) {
    ParametresCalculNovice stocke;
    stocke.geometrieSigma = 200;  // the last run was a shell sigma run
    stocke.historiquesProton = 512;
    EcrireRegistreNovice(stocke);

    ParametresNovice xray;
    xray.typeCalcul = 120;
    CCalculNovice a;
    // The store supplies the settings that do not belong to the document's type: an X-ray document
    // says nothing about the sigma geometry, so the shell value 200 stays.
    a.Charger(xray, true);
    EXPECT_EQ(a.p.typeCalcul, 120);
    EXPECT_EQ(a.p.geometrieSigma, 200);  // from the store
    EXPECT_EQ(a.p.historiquesProton, 512);

    ParametresNovice nouveau;  // a new model: sigma, geometry 201
    CCalculNovice b;
    // Here the type is sigma, so the document's own geometry 201 replaces the stored 200, while
    // the proton histories still come from the store.
    b.Charger(nouveau, true);
    EXPECT_EQ(b.p.typeCalcul, 100);
    EXPECT_EQ(b.p.geometrieSigma, 201);
    EXPECT_EQ(b.p.historiquesProton, 512);

    // An adjoint model comes back with its stored adjoint kind as type.
    ParametresNovice adjoint;
    adjoint.typeCalcul = 110;
    adjoint.typeAdjoint = 111;
    CCalculNovice c;
    // Loading folds the pair 110 and 111 into the single type 111; saving to a document splits it
    // again. Both directions must agree or the kind is lost on reopening.
    c.Charger(adjoint, true);
    EXPECT_EQ(c.p.typeCalcul, 111);
    ParametresNovice retour;
    EnregistrerParametresDocument(c.p, retour);
    EXPECT_EQ(retour.typeCalcul, 110);
    EXPECT_EQ(retour.typeAdjoint, 111);

    // An unknown type is sigma.
    ParametresNovice inconnu;
    inconnu.typeCalcul = 777;
    CCalculNovice d;
    d.Charger(inconnu, false);
    EXPECT_EQ(d.p.typeCalcul, 100);
}

TEST_F(ReglagesNovice, NoviceFolderIsTheExecutablesFolder) {
    // The folder is what precedes the last slash or backslash. A bare name gives an empty folder,
    // and only an empty executable falls back to the default folder.
    struct Cas {
        const char* executable;
        const char* dossier;
    } cas[] = {
        {"/opt/tools/nov", "/opt/tools"},
        {"D:\\Tools\\nov.exe", "D:\\Tools"},
        {"", "C:\\Novice"},
        {"nov", ""},
    };
    for (const Cas& c : cas) {
        ParametresCalculNovice p;
        p.SetExecutable(c.executable);
        EXPECT_EQ(p.dossierNovice, c.dossier) << c.executable;
    }
    ASSERT_TRUE(OuvrirCleRegistre());
    EcrireChaineRegistre("Executable Novice", "/opt/tools/nov");
    FermerCleRegistre();
    CCalculNovice calcul;
    calcul.Charger(ParametresNovice(), false);
    // Searching backwards from position 0 is a prefix test. With no viewer stored, the default
    // command starts with a quote because its path contains spaces.
    EXPECT_EQ(calcul.p.commandeVisionneuse.rfind("\"C:\\Program Files\\", 0), 0u);
    ASSERT_TRUE(OuvrirCleRegistre());
    EcrireChaineRegistre("Novice Picture Viewer", "viewer.exe ");
    FermerCleRegistre();
    // Loading the same object again rereads the stored strings, and the viewer's trailing space is
    // kept.
    calcul.Charger(ParametresNovice(), false);
    EXPECT_EQ(calcul.p.commandeVisionneuse, "viewer.exe ");
    EXPECT_EQ(calcul.p.executable, "/opt/tools/nov");
    EXPECT_EQ(calcul.p.dossierNovice, "/opt/tools");
}

TEST_F(ReglagesNovice, LoadingStoresNothingOnceARecordIsStored) {
    // A record has to exist first, because loading from an empty store writes the defaults.
    EcrireRegistreNovice(ParametresCalculNovice());
    StockerTexte("UsFormat_Nb_AzimuthalStep", "45");
    CCalculNovice calcul;
    calcul.Charger(ParametresNovice(), false);
    // This changes the copy in memory only; the store must still hold 45.
    calcul.p.pasAzimutaux = "90";
    std::string t;
    ASSERT_TRUE(RegistreLireTexte(cleRegistreApplication, "UsFormat_Nb_AzimuthalStep", t));
    EXPECT_EQ(t, "45");
}

}  // namespace
