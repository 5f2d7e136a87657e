// The copy block read back by a reader of its own, material mapping, damaged blocks, and copy,
// cut and paste through the real frame: sub-trees with their materials, field texts, the
// fallback marker, another X client reading the text, and a second instance pasting.
#include "app/tests/OutilsEdition.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <BRepPrimAPI_MakeBox.hxx>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "app/CopieComposant.h"
#include "model/CMateriau.h"
#include "platform/Interface.h"
#include "platform/Processus.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

CMateriau Materiau(const std::string& nom, double densite, int numero, std::vector<int> z = {13},
                   std::vector<double> w = {1.0}) {
    CMateriau m;
    m.nom = nom;
    m.densite = densite;
    m.numero = numero;
    m.listeZ = std::move(z);
    m.fractionsMassiques = std::move(w);
    return m;
}

// One material record as the block holds it.
struct MateriauLu {
    std::string nom;
    double densite;
    int32_t numero;
    std::vector<std::pair<int32_t, double>> elements;
};

// The block's fields, read with the archive's primitives only.
struct BlocLu {
    int32_t version, n, borne, noeuds;
    std::vector<MateriauLu> materiaux;
    std::vector<uint8_t> enregistrement;
};

BlocLu LireBloc(const std::vector<uint8_t>& octets) {
    CArchive ar(octets);
    BlocLu b{};
    ar >> b.version >> b.n >> b.borne;
    for (int i = 0; i < b.n; ++i) {
        MateriauLu m;
        int32_t k = 0;
        ar >> m.nom >> m.densite >> m.numero >> k;
        for (int j = 0; j < k; ++j) {
            int32_t z = 0;
            double w = 0;
            ar >> z >> w;
            m.elements.emplace_back(z, w);
        }
        b.materiaux.push_back(m);
    }
    ar >> b.noeuds;
    b.enregistrement.assign(octets.begin() + long(ar.Position()), octets.end());
    return b;
}

std::vector<uint8_t> Bloc(CListeMateriaux& liste, CComposant& c) {
    return EcrireBlocCopie(liste, c, 7);
}

}  // namespace

class PressePapiersTest : public EditionTest {
protected:
    void SetUp() override {
        // One display has one clipboard: tests sharing a display take it in turn (the second
        // instance started by a test runs inside its turn).
        if (std::getenv("VOSTREL_TEST_SORTIE_COLLAGE") == nullptr) {
            const char* ecran = std::getenv("DISPLAY");
            std::string nom = std::string("/tmp/vostrel-presse-papiers-") + (ecran ? ecran : "");
            for (char& c : nom)
                if (c == ':') c = '_';
            verrou = ::open(nom.c_str(), O_CREAT | O_RDWR, 0666);
            if (verrou >= 0) ::flock(verrou, LOCK_EX);
        }
        EditionTest::SetUp();
        ASSERT_TRUE(document->CreerDossierTemporaire());
        ASSERT_FALSE(dossierTemporaire.empty());
    }

    // Structure > R > E1 (box, void sphere), E2 (cylinder) and E3 holding a CAD solid of
    // silicon.
    void ConstruireModeleCao() {
        ConstruireModele();
        auto e3 = std::make_unique<CComposant>(CComposant::Element, 0, "E3");
        auto cao = std::make_unique<CComposant>(BRepPrimAPI_MakeBox(4.0, 5.0, 6.0).Shape());
        cao->nom = "Piece";
        cao->materiau = 2;
        cao->densite = 2.33;
        e3->InsererEnfant(0, cao);
        Trouver("R")->InsererEnfant(2, e3);
    }

    void TearDown() override {
        EditionTest::TearDown();
        if (verrou >= 0) ::close(verrou);
    }

    int verrou = -1;

    std::vector<std::string> NomsMateriaux() {
        std::vector<std::string> noms;
        for (const CMateriau& m : document->m_pMateriaux->materiaux)
            noms.push_back(m.nom + "#" + std::to_string(m.numero));
        return noms;
    }

    static void TexteDansPressePapiers(const std::string& texte) {
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(texte)));
        wxTheClipboard->Close();
    }

    static std::string TexteDuPressePapiers() {
        std::string s;
        if (wxTheClipboard->Open()) {
            wxTextDataObject t;
            if (wxTheClipboard->GetData(t)) s = t.GetText().utf8_string();
            wxTheClipboard->Close();
        }
        return s;
    }
};

TEST_F(PressePapiersTest, BlockHoldsTheUsedMaterialsThenTheRecordOfTheSubTree) {
    ConstruireModeleCao();
    CListeMateriaux& liste = *document->m_pMateriaux;
    liste.materiaux[1].commentaire = "[6061]";
    liste.Ajouter(Materiau("Plomb", 11.35, 9, {82}, {1.0}));
    CComposant* r = Trouver("R");
    const std::vector<uint8_t> octets = Bloc(liste, *r);
    const BlocLu b = LireBloc(octets);
    EXPECT_EQ(b.version, 0x01030640);
    // Void, aluminium and silicon are used, lead is not; N passes the largest number.
    ASSERT_EQ(b.n, 3);
    EXPECT_EQ(b.borne, 10);
    EXPECT_EQ(b.materiaux[0].numero, 0);
    EXPECT_EQ(b.materiaux[1].nom, liste.materiaux[1].nom + " [6061]");
    EXPECT_EQ(b.materiaux[1].densite, liste.materiaux[1].densite);
    EXPECT_EQ(b.materiaux[2].numero, 2);
    ASSERT_EQ(b.materiaux[2].elements.size(), liste.materiaux[2].listeZ.size());
    EXPECT_EQ(b.materiaux[2].elements[0].first, liste.materiaux[2].listeZ[0]);
    EXPECT_EQ(b.noeuds, 7);
    EXPECT_EQ(b.enregistrement, Enregistrement(*r));
}

TEST_F(PressePapiersTest, MaterialsMapToEqualOnesOrTakeTheLargestNumberPlusOne) {
    CTableElements* elements = document->m_pTableElements.get();
    // The source: void 0, "ALUMINIUM" (other case, density within 0.001) 4, "Kapton" 5.
    CListeMateriaux source;
    source.tableElements = elements;
    source.Ajouter(Materiau("Vide", 0, 0, {}, {}));
    source.Ajouter(Materiau("ALUMINIUM", document->m_pMateriaux->materiaux[1].densite + 0.0005, 4));
    source.Ajouter(Materiau("Kapton", 1.42, 5, {1, 6, 7, 8}, {0.026, 0.69, 0.073, 0.21}));
    auto region = std::make_unique<CComposant>(CComposant::Region, 0, "R");
    auto element = std::make_unique<CComposant>(CComposant::Element, 0, "E");
    for (int n : {4, 0, 5}) {
        auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "B" + std::to_string(n));
        b->materiau = n;
        b->densite = source.materiaux[size_t(source.RechercherNumero(n))].densite;
        element->InsererEnfant(element->NbEnfants(), b);
    }
    region->InsererEnfant(0, element);
    document->m_pMateriaux->materiaux[1].nom = "Aluminium";
    // The destination's numbers are not in order: the last is not the largest.
    document->m_pMateriaux->Ajouter(Materiau("Fer", 7.87, 9, {26}));
    document->m_pMateriaux->Ajouter(Materiau("Cuivre", 8.96, 3, {29}));

    CCopieLue lu;
    std::string erreur;
    ASSERT_TRUE(LireBlocCopie(Bloc(source, *region), *document->m_pMateriaux, elements, lu, erreur))
        << erreur;
    ASSERT_EQ(lu.nouveaux.size(), 1u);
    EXPECT_EQ(lu.nouveaux[0].nom, "Kapton");
    EXPECT_EQ(lu.nouveaux[0].numero, 10);
    EXPECT_EQ(lu.table[4], 1);
    EXPECT_EQ(lu.table[0], document->m_pMateriaux->materiaux[0].numero);
    EXPECT_EQ(lu.table[5], 10);
    const CComposant* e = lu.composant->GetEnfant(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetEnfant(0)->materiau, 1);
    EXPECT_EQ(e->GetEnfant(2)->materiau, 10);
    // Nothing is added before the caller says so.
    EXPECT_EQ(document->m_pMateriaux->GetTaille(), 5);
    AjouterMateriauxCopie(lu, *document->m_pMateriaux);
    EXPECT_EQ(document->m_pMateriaux->GetTaille(), 6);
    EXPECT_EQ(document->m_pMateriaux->materiaux.back().numero, 10);
}

TEST_F(PressePapiersTest, DamagedBlocksAreRefusedWholeAndChangeNothing) {
    ConstruireModeleCao();
    Ouvrir();
    CComposant* r = Trouver("R");
    const std::vector<uint8_t> bon = Bloc(*document->m_pMateriaux, *r);
    CCopieLue lu;
    std::string erreur;
    ASSERT_TRUE(LireBlocCopie(bon, *document->m_pMateriaux, nullptr, lu, erreur));
    // Every prefix of a good block (of the element without a CAD solid; of the whole region,
    // shape block included, in steps).
    const std::vector<uint8_t> petit = Bloc(*document->m_pMateriaux, *Trouver("E1"));
    for (const auto& [bloc, pas] : {std::pair{&petit, size_t(1)}, std::pair{&bon, size_t(61)}})
        for (size_t n = 0; n < bloc->size(); n += pas) {
            const std::vector<uint8_t> debut(bloc->begin(), bloc->begin() + long(n));
            ASSERT_FALSE(LireBlocCopie(debut, *document->m_pMateriaux, nullptr, lu, erreur)) << n;
            ASSERT_FALSE(erreur.empty());
            ASSERT_EQ(lu.composant, nullptr);
        }
    // Altered fields: version, material count, a negative or too large number, a density,
    // an atomic number.
    const auto altere = [&](size_t position, int32_t valeur) {
        std::vector<uint8_t> o = bon;
        for (int i = 0; i < 4; ++i) o[position + size_t(i)] = uint8_t(uint32_t(valeur) >> (8 * i));
        return o;
    };
    const BlocLu b = LireBloc(bon);
    ASSERT_GE(b.n, 1);
    // The first record's number: after its text (tag 0xFF 0xFFFE, length, UTF-16) and density.
    const size_t numero0 = 12 + 4 + 2 * b.materiaux[0].nom.size() + 8;
    const std::vector<std::vector<uint8_t>> mauvais = {
        altere(0, 0x01030500), altere(4, 1000),     altere(4, -1),
        altere(8, -5),         altere(numero0, -1), altere(numero0, 50000)};
    for (size_t i = 0; i < mauvais.size(); ++i)
        EXPECT_FALSE(LireBlocCopie(mauvais[i], *document->m_pMateriaux, nullptr, lu, erreur)) << i;

    // Through the frame: refused with a message, the model and the list as they were.
    Selectionner("E2");
    const std::vector<uint8_t> modele = Enregistrement(*document->m_pRacine);
    const auto materiaux = NomsMateriaux();
    const int entrees = Entrees();
    for (const auto& o :
         {mauvais[0], mauvais[1], std::vector<uint8_t>(bon.begin(), bon.end() - 9)}) {
        EXPECT_FALSE(frame->CollerBloc(o));
        EXPECT_EQ(Enregistrement(*document->m_pRacine), modele);
        EXPECT_EQ(NomsMateriaux(), materiaux);
        EXPECT_EQ(Entrees(), entrees);
    }
    const auto textes = FileReponsesTest::TextesMontres();
    ASSERT_FALSE(textes.empty());
    EXPECT_NE(textes.front().find("0x01030500"), std::string::npos) << textes.front();
}

TEST_F(PressePapiersTest, CopiedSubTreeWithACadSolidPastesEqualAndUndoes) {
    ConstruireModeleCao();
    Ouvrir();
    Selectionner("E3");
    CComposant* e3 = Trouver("E3");
    const std::vector<uint8_t> original = Enregistrement(*e3);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Copier));
    const auto modele = Enregistrement(*document->m_pRacine);
    Selectionner("R");
    const auto materiaux = NomsMateriaux();
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Coller));
    CComposant* colle = frame->ComposantSelectionne();
    ASSERT_NE(colle, nullptr);
    ASSERT_NE(colle, e3);
    EXPECT_EQ(colle->nom, "E3");
    // The copied solid has a mesh cache file of its own: its record names that file.
    ASSERT_NE(colle->GetEnfant(0)->formeCAO, nullptr);
    const int32_t cacheCopie = colle->GetEnfant(0)->formeCAO->identifiantCache;
    const int32_t cache = e3->GetEnfant(0)->formeCAO->identifiantCache;
    EXPECT_NE(cacheCopie, cache);
    auto copie = Enregistrement(*colle);
    ASSERT_EQ(copie.size(), original.size());
    const auto entier = [](const std::vector<uint8_t>& o, size_t p) {
        return int32_t(uint32_t(o[p]) | uint32_t(o[p + 1]) << 8 | uint32_t(o[p + 2]) << 16 |
                       uint32_t(o[p + 3]) << 24);
    };
    for (size_t p = 0; p + 4 <= copie.size(); ++p)
        if (entier(copie, p) == cacheCopie && entier(original, p) == cache)
            std::copy(original.begin() + long(p), original.begin() + long(p) + 4,
                      copie.begin() + long(p));
    EXPECT_EQ(copie, original) << [&] {
        size_t i = 0;
        while (i < copie.size() && i < original.size() && copie[i] == original[i]) ++i;
        return "first difference at " + std::to_string(i) + " of " +
               std::to_string(original.size());
    }();
    // Same document: every material maps to itself.
    EXPECT_EQ(NomsMateriaux(), materiaux);
    EXPECT_EQ(document->m_pAction->DernierType(), 510);
    EXPECT_EQ(document->m_pAction->LibellesHistorique().front(), Texte(34793) + "E3");
    EXPECT_TRUE(document->IsModified());
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Annuler));
    EXPECT_EQ(Enregistrement(*document->m_pRacine), modele);
    const auto j = Journal();
    EXPECT_NE(std::find(j.begin(), j.end(), "45"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "46"), j.end());
}

TEST_F(PressePapiersTest, CutCopiesThenDeletesAndNothingSelectedIsSaid) {
    ConstruireModele();
    Ouvrir();
    Selectionner("Tube");
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Couper));
    EXPECT_EQ(Trouver("Tube"), nullptr);
    Selectionner("E1");
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Coller));
    ASSERT_NE(Trouver("Tube"), nullptr);

    document->SetComposantSelectionne(nullptr);
    int composant = 1;
    EXPECT_TRUE(frame->CopyBySerialize(&composant, false));
    EXPECT_EQ(composant, 0);
    FileReponsesTest::Vider();
    frame->OnEditCut();
    const auto textes = FileReponsesTest::TextesMontres();
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0], Texte(34777));
}

// Paste follows what the program itself put on the clipboard at once, not at the next of the
// clipboard's twice-a-second questions.
TEST_F(PressePapiersTest, PasteIsEnabledAsSoonAsAComponentIsCopied) {
    // The display's clipboard emptied of what an earlier test left there before the frame opens:
    // a new frame asks the clipboard afresh, whatever an earlier frame was last told.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
    ConstruireModele();
    Ouvrir();
    const auto collerActif = [this] {
        wxUpdateUIEvent e(IdFenetre(Commande::Coller));
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
        return e.GetSetEnabled() && e.GetEnabled();
    };
    EXPECT_FALSE(collerActif());
    Selectionner("Tube");
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Copier));
    EXPECT_TRUE(collerActif());
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Coller));
    EXPECT_TRUE(collerActif());
}

TEST_F(PressePapiersTest, FieldTextsAreCopiedCutAndPasted) {
    ConstruireModele();
    Ouvrir();
    Selectionner("Caisson");
    CComposant* boite = Trouver("Caisson");
    boite->commentaire = "alpha beta gamma";
    frame->RemplirChampsSelection();

    // Cut with the notes focused: only the selection goes, the component stays.
    frame->SetChampFocalise(Champ::Notes);
    Champ(Champ::Notes)->SetSelection(6, 11);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Couper));
    EXPECT_EQ(TexteDuPressePapiers(), "beta ");
    EXPECT_EQ(TexteChamp(Champ::Notes), "alpha gamma");
    EXPECT_EQ(boite->commentaire, "alpha gamma");
    EXPECT_EQ(Trouver("Caisson"), boite);

    // Another X client reads the copied text.
    Champ(Champ::Notes)->SetSelection(0, 5);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Copier));
    const std::string sortie = courant + "xclip.txt";
    const int pid = ProcessusLancer({"xclip", "-o", "-selection", "clipboard"}, "", sortie);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(AttendreEvenements([&] { return !ProcessusActif(pid); }, 10.0));
    ProcessusAttendre(pid, 1);
    EXPECT_EQ(Contenu(sortie), "alpha");

    // A number into X replaces the selection; other text is ignored; density takes nothing.
    frame->SetChampFocalise(Champ::X);
    Champ(Champ::X)->ChangeValue("0.000000");
    Champ(Champ::X)->SetSelection(0, -1);
    TexteDansPressePapiers("12.5");
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Coller));
    EXPECT_EQ(TexteChamp(Champ::X), "12.5");
    double x = 0;
    boite->GetPlacementSimple(&x, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(x, 12.5);
    TexteDansPressePapiers("abc");
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Coller));
    EXPECT_EQ(TexteChamp(Champ::X), "12.5");
    frame->SetChampFocalise(Champ::Densite);
    const std::string densite = TexteChamp(Champ::Densite);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Coller));
    EXPECT_EQ(TexteChamp(Champ::Densite), densite);

    // No field focused: the text is the selection's new name, line breaks made blanks.
    frame->SetChampFocalise(-1);
    TexteDansPressePapiers("Plaque\nfine");
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Coller));
    EXPECT_EQ(boite->nom, "Plaque fine");
    EXPECT_EQ(Arbre().GetItemText(CArbreModeleWx::Item(boite->itemArbre)), "Plaque fine");
}

TEST_F(PressePapiersTest, FallbackMarkerIsHonouredOnlyInsideAnInstanceFolder) {
    ConstruireModele();
    Ouvrir();
    CComposant* tube = Trouver("Tube");
    const std::vector<uint8_t> bloc = Bloc(*document->m_pMateriaux, *tube);
    const std::string contenu(bloc.begin(), bloc.end());
    Selectionner("E1");
    const int enfants = Trouver("E1")->NbEnfants();

    // Elsewhere, even named "copy.dat": refused with the message, the clipboard emptied.
    ASSERT_TRUE(Ecrire(racine + "ailleurs/copy.dat", contenu));
    ASSERT_TRUE(Ecrire(racine + "ailleurs/info.proc", "1"));
    for (const std::string& chemin :
         {racine + "ailleurs/copy.dat", dossierTemporaire + "/../../etc/passwd",
          dossierTemporaire + "/autre.dat"}) {
        FileReponsesTest::Vider();
        TexteDansPressePapiers(MARQUEUR_COPIE + chemin);
        ASSERT_TRUE(frame->ExecuterCommande(Commande::Coller));
        EXPECT_EQ(Trouver("E1")->NbEnfants(), enfants) << chemin;
        ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u) << chemin;
        EXPECT_EQ(FileReponsesTest::TextesMontres()[0], Texte(34791));
        EXPECT_EQ(TexteDuPressePapiers(), "");
    }
    // The instance's own file is read.
    ASSERT_TRUE(Ecrire(dossierTemporaire + "/copy.dat", contenu));
    TexteDansPressePapiers(MARQUEUR_COPIE + dossierTemporaire + "/copy.dat");
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Coller));
    EXPECT_EQ(frame->ComposantSelectionne()->nom, "Tube");
    EXPECT_NE(frame->ComposantSelectionne(), tube);
}

// The second instance: started by the test below, it pastes into its own model and writes
// what it got. It only runs when named by that test.
TEST_F(PressePapiersTest, DISABLED_SecondeInstanceColle) {
    const char* sortie = std::getenv("VOSTREL_TEST_SORTIE_COLLAGE");
    ASSERT_NE(sortie, nullptr);
    // Its own list: void and aluminium only.
    document->m_pMateriaux->Supprimer(2);
    Ouvrir();
    Selectionner(document->m_pRacine);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Coller));
    std::string texte;
    if (CComposant* c = frame->ComposantSelectionne()) texte += c->nom + "\n";
    for (const std::string& m : NomsMateriaux()) texte += m + "\n";
    if (CComposant* tube = Trouver("Tube"))
        texte += "Tube " + std::to_string(tube->materiau) + "\n";
    std::ofstream(sortie) << texte;
}

TEST_F(PressePapiersTest, ASecondInstancePastesWhatTheFirstCopied) {
    ConstruireModele();
    document->m_pMateriaux->materiaux[2].nom = "Silicium";
    Ouvrir();
    Selectionner("E2");
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Copier));
    const std::string sortie = courant + "collage.txt";
    ::setenv("VOSTREL_TEST_SORTIE_COLLAGE", sortie.c_str(), 1);
    char programme[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", programme, sizeof programme - 1), 0);
    const int pid =
        ProcessusLancer({programme, "--gtest_also_run_disabled_tests",
                         "--gtest_filter=PressePapiersTest.DISABLED_SecondeInstanceColle"},
                        "", courant + "instance.log");
    ::unsetenv("VOSTREL_TEST_SORTIE_COLLAGE");
    ASSERT_GT(pid, 0);
    // This instance serves the clipboard while the other one reads it.
    ASSERT_TRUE(AttendreEvenements([&] { return !ProcessusActif(pid); }, 60.0));
    const ResultatProcessus r = ProcessusAttendre(pid, 5);
    EXPECT_TRUE(r.Reussi()) << Contenu(courant + "instance.log");
    const std::string texte = Contenu(sortie);
    // The pasted element, the other instance's list with silicon added after it, and the
    // cylinder on the added material's number.
    const std::string aluminium = document->m_pMateriaux->materiaux[1].nom;
    const std::string vide = document->m_pMateriaux->materiaux[0].nom;
    EXPECT_EQ(texte, "E2\n" + vide + "#0\n" + aluminium + "#1\nSilicium#2\nTube 2\n");
}

TEST_F(PressePapiersTest, NewUserInsertsRenamesPlacesCopiesPastesThenUndoesEverything) {
    ConstruireModele();
    Ouvrir();
    const std::vector<uint8_t> depart = Enregistrement(*document->m_pRacine);
    Selectionner("Tube");
    ASSERT_TRUE(frame->ExecuterCommande(32806));
    CComposant* d = frame->ComposantSelectionne();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->EstDetecteur());
    EXPECT_EQ(TexteChamp(Champ::Nom), d->nom);
    // Typed key by key into the name, then into X.
    Champ(Champ::Nom)->SetSelection(-1, -1);
    Champ(Champ::Nom)->ChangeValue("");
    for (const char* k : {"S", "o", "n", "d", "e"}) Champ(Champ::Nom)->AppendText(k);
    EXPECT_EQ(d->nom, "Sonde");
    EXPECT_EQ(Arbre().GetItemText(CArbreModeleWx::Item(d->itemArbre)), "Sonde");
    Champ(Champ::X)->ChangeValue("");
    for (const char* k : {"2", "5"}) Champ(Champ::X)->AppendText(k);
    EXPECT_EQ(d->x, 25);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Copier));
    Selectionner("Caisson");
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Coller));
    const auto sondes = document->m_pRacine->RechercherParNom("Sonde");
    ASSERT_EQ(sondes.size(), 2u);
    EXPECT_EQ(sondes[1]->x, 25);

    // The edit menu's history lists the four steps, newest first; its last item undoes them all.
    wxMenu* historique = frame->GetMenuBar()->GetMenu(1)->FindItemByPosition(1)->GetSubMenu();
    ASSERT_NE(historique, nullptr);
    ASSERT_EQ(historique->GetMenuItemCount(), 4u);
    EXPECT_EQ(historique->FindItemByPosition(0)->GetItemLabelText().utf8_string(),
              Texte(34793) + "Sonde");
    const int dernier = historique->FindItemByPosition(3)->GetId();
    ASSERT_TRUE(frame->ExecuterCommande(CommandeDeFenetre(dernier)));
    EXPECT_EQ(Enregistrement(*document->m_pRacine), depart);
    EXPECT_EQ(Entrees(), 0);
}

TEST_F(PressePapiersTest, ACopyThatFailsIsToldAndTheCutDeletesNothing) {
    ConstruireModeleCao();
    Ouvrir();
    Selectionner("E3");
    // The solid's mesh lives only in a cache file that is gone.
    CComposant* piece = Trouver("Piece");
    piece->etatMaillage = CComposant::MaillageEnCache;
    piece->formeCAO->maillage.reset();
    ::unlink(piece->formeCAO->CheminCache("step").c_str());
    FileReponsesTest::Vider();
    int composant = 1;
    EXPECT_FALSE(frame->CopyBySerialize(&composant, false));
    EXPECT_EQ(composant, 0);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Couper));
    EXPECT_NE(Trouver("E3"), nullptr);
    const auto textes = FileReponsesTest::TextesMontres();
    ASSERT_EQ(textes.size(), 2u);
    EXPECT_NE(textes[1].find("Piece"), std::string::npos) << textes[1];
}
