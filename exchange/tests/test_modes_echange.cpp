// The rules of the import and export dialog that need no window: modes, proposed paths, browse
// dialogs, the closing steps of the bar and the view range.
#include "exchange/tests/OutilsExchange.h"

#include "exchange/ModesEchange.h"
#include "platform/DialogueFichier.h"

namespace {

// Checks the functions behind the exchange dialog by calling them directly with literal inputs,
// with no window created. A mode number from 1 to 9 is the key shared by the proposed path, the
// command and journal lookup, and the browse request. That request is then passed to the file
// chooser, whose queue of prepared answers is static state, so the last test empties it before and
// after use.
class ModesEchange : public ExchangeTest {};

TEST_F(ModesEchange, BaseNameDropsOnlyARayExtension) {
    struct Cas {
        std::string modele, base;
    } const cas[] = {
        {"/m/part.ray", "/m/part"}, {"/m/part.RaY", "/m/part"},       {"/m/part.v2", "/m/part.v2"},
        {"/m/part", "/m/part"},     {"/m/a.ray.bak", "/m/a.ray.bak"}, {".ray", ".ray"},
        {"", Texte(34830)}};
    // The extension matches in any case and only at the end, so "/m/a.ray.bak" stays whole. A bare
    // ".ray" is kept, as removing it would leave no name, and an empty path gives the resource
    // text.
    for (const Cas& c : cas) EXPECT_EQ(NomDeBase(c.modele), c.base) << c.modele;
    EXPECT_EQ(CheminPropose("/m/part.ray", MODE_STEP), "/m/part.step");
    EXPECT_EQ(CheminPropose("/m/part.ray", MODE_3DS), "/m/part.3ds");
    EXPECT_EQ(CheminPropose("", MODE_IGES_XCAF), Texte(34830) + ".iges");
    // A mode outside 1 to 9 gives an empty path even when the model has a name.
    EXPECT_EQ(CheminPropose("/m/part.ray", 10), "");
}

TEST_F(ModesEchange, CommandsOpenTheirModesWithTheirJournalCodes) {
    // Both tables are indexed by mode - 1, so their order is the mode numbering; journal codes do
    // not rise with it (mode 4 has 104, mode 5 has 103).
    const int commandes[] = {32880, 32881, 32911, 32882, 32920, 32963, 32972, 32974, 33015};
    const int journaux[] = {100, 101, 102, 104, 103, 123, 129, 131, 135};
    for (int mode = 1; mode <= 9; ++mode) {
        const DescriptionMode* d = DescriptionDuMode(mode);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->commande, commandes[mode - 1]);
        EXPECT_EQ(d->journal, journaux[mode - 1]);
        EXPECT_EQ(ModeDeCommande(d->commande), mode);
    }
    EXPECT_EQ(DescriptionDuMode(0), nullptr);
    EXPECT_EQ(ModeDeCommande(32705), 0);
}

TEST_F(ModesEchange, BrowseDialogsOfTheModes) {
    // Modes 7 and 8 browse like 1 and 2; the imports open existing files.
    EXPECT_EQ(DialogueDuMode(MODE_STEP_XCAF, "a").filtre, DialogueDuMode(MODE_STEP, "a").filtre);
    EXPECT_EQ(DialogueDuMode(MODE_IGES_XCAF, "a").extensionDefaut, "iges");
    for (int mode : {MODE_3DS, MODE_GDML_IMPORT}) {
        const DemandeFichier f = DialogueDuMode(mode, "/x/m.3ds");
        EXPECT_FALSE(f.enregistrer);
        EXPECT_TRUE(f.fichierExistant);
        EXPECT_EQ(f.cheminInitial, "/x/m.3ds");
    }
    EXPECT_TRUE(DialogueDuMode(MODE_VRML, "").confirmerEcrasement);
    // The GDML export does not replace the chosen file (its question is asked at OK).
    EXPECT_TRUE(DialogueDuMode(MODE_GDML_EXPORT, "").enregistrer);
    EXPECT_FALSE(DialogueDuMode(MODE_GDML_EXPORT, "").confirmerEcrasement);
    EXPECT_EQ(FiltreSansFin(DialogueDuMode(MODE_STEP, "").filtre),
              Texte(34952) + " (*.step)(*.stp)|*.step;*.stp");
    // Each pattern loses its trailing semicolon and the list its closing bars.
    EXPECT_EQ(FiltreSansFin("A|*.a;|B|*.b;||"), "A|*.a|B|*.b");
}

TEST_F(ModesEchange, ClosingStepsEndTheBarAt48Or49) {
    for (int p = 0; p <= 50; ++p) {
        int fin = p;
        // From 5, 22 steps of 2 reach 49; an even start such as 4 ends at 48.
        for (int n = PasDeCloture(p); n > 0; --n) fin = std::min(fin + kBarrePas, kBarreMax);
        if (p < 48) {
            EXPECT_TRUE(fin == 48 || fin == 49) << p;
        } else {
            // From 48 on, the closing steps must leave the bar where it is.
            EXPECT_EQ(fin, p);
        }
    }
    EXPECT_EQ(PasDeCloture(5), 22);
}

TEST_F(ModesEchange, ViewRangeIsOneAndAHalfTheLargerCornerNorm) {
    CComposant racine(CComposant::Structure, 0, "R");
    // With no box set yet, the range falls back to 1500.
    EXPECT_DOUBLE_EQ(RegionVueApresEchange(racine), 1500.0);
    racine.boiteMin = CDPoint(-3, 0, -4);
    racine.boiteMax = CDPoint(1, 1, 1);
    // The corner norms are 5 and about 1.73, so 1.5 * 5 = 7.5.
    EXPECT_DOUBLE_EQ(RegionVueApresEchange(racine), 7.5);
}

TEST_F(ModesEchange, FileDialogsAnswerQueuedPathsAndRecordTheirRequests) {
    FileReponsesFichierTest::Vider();
    FileReponsesFichierTest::Ajouter("/a/b.step");
    DemandeFichier d = DialogueDuMode(MODE_STEP, "x");
    EXPECT_EQ(ChoisirFichier(d), "/a/b.step");
    // The queue is now empty; an installed dialog would really open here, so the empty answer is
    // checked only without one.
    if (!DialogueFichierInstalle()) {
        EXPECT_EQ(ChoisirFichier(d), "");
    }
    ASSERT_GE(FileReponsesFichierTest::Demandes().size(), 1u);
    EXPECT_EQ(FileReponsesFichierTest::Demandes()[0].titre, Texte(34713));
    FileReponsesFichierTest::Vider();
}

}  // namespace
