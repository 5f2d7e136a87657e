/*
 * Holds the state of one open model, and creates, loads, saves and replaces it. The document owns
 * the component tree, the materials, the physics tables and the analysis settings, while the raw
 * pointers beside them (root, selection, source) point into that tree and must be cleared or moved
 * with it. Opening a file reads it first into a scratch document, then again into this one, which
 * takes over the tree already checked. A new or opened model goes through PreparerRemplacement,
 * ChargerResultats and DeleteContents, and the analysis defaults depend on the path set
 * beforehand. SynchroniserEtatVue copies the display fields into the view state, so a change to
 * them reaches the views through that call.
 */
#include "app/COrvaneDoc.h"

#include "app/CListPointControle.h"
#include "app/TextesProgramme.h"
#include "app/VCadreDocument.h"
#include "foundation/AccesRegistre.h"
#include "foundation/ValeursRegistre.h"
#include "foundation/Application.h"
#include "foundation/CConfig.h"
#include "foundation/CSystemInfo.h"
#include "mc_base/CMCFluxDefinition.h"
#include "mc_base/JeuFluxEnergie.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "physics_data/CTableElements.h"
#include "physics_data/CTableIons.h"
#include "physics_data/CTableParticules.h"
#include "platform/Archive.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Registre.h"
#include "platform/Texte.h"
#include "platform/Ressources.h"

#include <unistd.h>

#include <climits>
#include <cstdio>

namespace {

// Reads a text value; when it is missing or empty, writes the default back.
void LireOuEcrireChemin(const char* nom, const std::string& defaut) {
    std::string valeur;
    if (!LireChaineRegistre(nom, valeur) || valeur.empty()) EcrireChaineRegistre(nom, defaut);
}

// The document's own analysis objects, used while no subsystem registers its class: they keep
// what the model file stores.
class DetecteursDocument : public VDetecteurs {
public:
    void Vider() override { selection.clear(); }
    // Nothing to follow here: the selection holds integers, not pointers into the tree, so a
    // change of root leaves nothing dangling.
    void SetRacine(CComposant*) override {}
    std::vector<int32_t>* Selection() override { return &selection; }
    std::vector<int32_t> selection;
};

class FluxDefinitionDocument : public VFluxDefinition {
public:
    void Initialiser() override { definition.Initialiser(); }
    void SetCodeParticule(int code) override { definition.particule = code; }
    CMCFluxDefinition* Definition() override { return &definition; }
    CMCFluxDefinition definition;
};

class SpectresDocument : public VSpectresEnergies {
public:
    void Initialiser() override { spectres.Initialiser(); }
    CSpectresEnergies* Spectres() override { return &spectres; }
    CSpectresEnergies spectres;
};

// Not owned. It may be null, for instance before a frame registers itself, so the code below tests
// it before each use.
VCadreDocument* cadreDocument = nullptr;

}  // namespace

void DefinirCadreDocument(VCadreDocument* cadre) { cadreDocument = cadre; }
VCadreDocument* CadreDocument() { return cadreDocument; }

COrvaneDoc::COrvaneDoc(bool secondaire) : COrvaneDoc(secondaire, SansTables{}) {
    ConstruireTables();
}

// Builds everything but the physics tables. OnOpenDocument uses this form for its scratch
// document, which borrows the element table of the main one; the public constructor delegates here
// and then adds the tables.
COrvaneDoc::COrvaneDoc(bool secondaire, SansTables) : m_bDocumentSecondaire(secondaire ? 1 : 0) {
    m_pMateriaux = std::make_unique<CListeMateriaux>();
    m_bUnSeulMateriau = 0;
    m_nMateriauAffiche = -1;
    m_nTypeVue = 304;
    m_matriceVue = {};
    // Identity matrix: in a 4 by 4 array stored flat, the diagonal sits at 0, 5, 10 and 15.
    m_matriceVue[0] = m_matriceVue[5] = m_matriceVue[10] = m_matriceVue[15] = 1.0;
    m_bMatriceVueValide = 1;
    m_bFondSphere = 1;

    m_pConfig = std::make_unique<CConfig>();
    m_pSystemInfo = std::make_unique<CSystemInfo>();
    LireParametresAffichage();

    m_camera = CDPoint(1000.0, 1000.0, 1000.0);
    m_dValeurVue = 90.0;
    m_pointObserve = CDPoint();
    m_pointObserveInitial = m_pointObserve;
    for (size_t i = 1; i < m_pointsVue.size(); ++i) m_pointsVue[i] = m_pointObserve;
    m_dRegionOccupee = 1000.0;
    m_dZoom = 1.0;
    m_nModeSouris = 400;
    m_bGrilleActive = 0;
    m_bGrillePossible = 0;

    // This already runs SynchroniserEtatVue, before the control points exist, which is why that
    // method tests m_pPointsControle for null. The configuration must be created earlier for its
    // version to be copied.
    NouvelleRacine(CComposant::Structure);
    m_bPlanCoupe = 0;

    m_pAction = std::make_unique<CAction>(this, secondaire);
    m_pPointsControle = std::make_unique<CListPointControle>();
    m_pApercu = std::make_unique<CComposant>(CComposant::Boite, 0, "");
    m_pApercu->nom.clear();
    m_bApercu = 0;
    m_nModeOutil = 0;
    m_nMateriauMonde = 0;

    InitialiserPalette();
    m_strTitreDefaut = TexteProgramme(34830);

    const FabriqueAnalyse& fabrique = FabriqueObjetsAnalyse();
    // Each of the four slots gets an object from the registered factory or, without one, the
    // document's own class, and slot i starts with particle code i. A factory may return null, so
    // users of the slots test them.
    for (int i = 0; i < 4; ++i) {
        if (fabrique.fluxDefinition) m_fluxDefinitions[i] = fabrique.fluxDefinition();
        else m_fluxDefinitions[i] = std::make_unique<FluxDefinitionDocument>();
        if (m_fluxDefinitions[i]) m_fluxDefinitions[i]->SetCodeParticule(i);
    }
    if (fabrique.spectres) m_pSpectres = fabrique.spectres();
    else m_pSpectres = std::make_unique<SpectresDocument>();
    m_bInteractif = 1;

    // LireOuEcrireChemin works on the key opened here, so both calls must stay between the opening
    // and the closing. Without a key the defaults are simply not stored.
    if (OuvrirCleRegistre()) {
        LireOuEcrireChemin("Components DataBase",
                           m_pConfig->dossierInstallation + "Components Database");
        LireOuEcrireChemin("Reference materiaux",
                           m_pConfig->dossierInstallation + "MaterialTab.dat");
        FermerCleRegistre();
    }
}

COrvaneDoc::~COrvaneDoc() {
    // The clean-up started by CreerDossierTemporaire must be over before the folders and members
    // below go away.
    m_nettoyage.Attendre();
    if (m_bConserverDossierTemporaire == 0) {
        // A scratch document must not remove the temporary folder, which belongs to the main
        // document. The flag tested above spares the folder once and is then reset.
        if (!m_bDocumentSecondaire && !dossierTemporaire.empty()) {
            SupprimerRepertoire(dossierTemporaire, true);
            dossierTemporaire.clear();
        }
    } else m_bConserverDossierTemporaire = 0;
    // The undo store holds copies of components: it goes before the tree and the materials.
    m_pAction.reset();
    m_pPointsControle.reset();
    m_pApercu.reset();
    m_pBlindage.reset();
    ViderDetecteurs();
    // These two point into the tree without owning it, so they are cleared before m_racine is
    // released.
    m_pComposantSelectionne = nullptr;
    m_pComposantSource = nullptr;
    m_racine.reset();
    m_pRacine = nullptr;
    m_pMateriaux.reset();
}

// Each table is built only when its pointer is null, so a second call keeps the existing tables
// and the pointers to them. The elements come first because the ion table refers to them.
void COrvaneDoc::ConstruireTables() {
    if (!m_pTableElements) {
        m_pTableElements = std::make_unique<CTableElements>();
        m_pTableElements->Remplir();
    }
    if (!m_pTableParticules) {
        m_pTableParticules = std::make_unique<CTableParticules>();
        m_pTableParticules->Remplir();
    }
    if (!m_pTableIons) {
        // The nuclei come from the built-in isotopes alone: built once per process and copied,
        // since every file read makes a scratch document of its own.
        static const CTableIons noyaux = [] {
            CTableElements elements;
            elements.Remplir();
            CTableIons t;
            t.tableElements = &elements;
            t.Remplir();
            // The local element table dies when this lambda returns, so the pointer is cleared
            // before the result is copied out. Each document then sets its own table in its copy.
            t.tableElements = nullptr;
            return t;
        }();
        m_pTableIons = std::make_unique<CTableIons>(noyaux);
        // A non-owning link: the element table must live as long as the ion table. Swapping the
        // unique_ptr in LireBrouillon does not move the table itself, so this address stays valid.
        m_pTableIons->tableElements = m_pTableElements.get();
    }
}

std::string COrvaneDoc::DossierInstallationMateriaux() {
    return m_pConfig ? m_pConfig->dossierInstallation
                     : VDocumentMateriaux::DossierInstallationMateriaux();
}

// Returns null for an index out of range as well as for an empty slot. The definition stays owned
// by the slot.
CMCFluxDefinition* COrvaneDoc::FluxDefinition(int i) const {
    if (i < 0 || i >= static_cast<int>(m_fluxDefinitions.size()) ||
        !m_fluxDefinitions[static_cast<size_t>(i)])
        return nullptr;
    return m_fluxDefinitions[static_cast<size_t>(i)]->Definition();
}

CSpectresEnergies* COrvaneDoc::Spectres() const {
    return m_pSpectres ? m_pSpectres->Spectres() : nullptr;
}

std::vector<int32_t>* COrvaneDoc::SelectionDetecteursRayTracing() const {
    return m_pDetecteursRayTracing ? m_pDetecteursRayTracing->Selection() : nullptr;
}

void COrvaneDoc::ViderDetecteurs() {
    for (VDetecteurs* liste : {m_pDetecteursRayTracing.get(), m_pDetecteursMatriceDose.get(),
                               m_pDetecteursNovice.get(), m_pDetecteursSixSecteurs.get()})
        if (liste) liste->Vider();
}

void COrvaneDoc::SetComposantSelectionne(CComposant* composant) {
    // While no model is ready the request is replaced by null, so the selection cannot designate a
    // component of a tree being torn down or read.
    m_pComposantSelectionne = m_bModelePret ? composant : nullptr;
}

// Numbers the nodes in depth-first order, parent before children, and returns the number of the
// target or -1. The caller's counter is the number of the starting node. From 0, a root with
// children A and B, where A has a child A1, gives root 0, A 1, A1 2 and B 3.
int COrvaneDoc::IndexDansArbre(const CComposant* noeud, const CComposant* cible, int& compteur) {
    if (noeud == nullptr || cible == nullptr) return -1;
    if (noeud == cible) return compteur;
    for (const auto& enfant : noeud->enfants) {
        ++compteur;
        const int n = IndexDansArbre(enfant.get(), cible, compteur);
        if (n >= 0) return n;
    }
    return -1;
}

// Inverse of IndexDansArbre: it must walk the children in the same order and count the same way,
// or numbers taken from one would designate other components in the other. With the tree root, A,
// A1, B and a counter at 0, number 2 returns A1.
CComposant* COrvaneDoc::TrouverComposantParIndex(CComposant* noeud, int numero, int& compteur) {
    if (noeud == nullptr || numero < 0) return nullptr;
    if (compteur == numero) return noeud;
    for (const auto& enfant : noeud->enfants) {
        ++compteur;
        if (CComposant* c = TrouverComposantParIndex(enfant.get(), numero, compteur)) return c;
        // The counter does not go down, so once it has passed the number no later sibling can
        // match.
        if (compteur > numero) return nullptr;
    }
    return nullptr;
}

// Counts the component itself plus all its descendants, 0 for null. With a counter starting at 0,
// the valid numbers for TrouverComposantParIndex run from 0 to this count minus 1.
int COrvaneDoc::CompterObjets(const CComposant* composant) {
    if (composant == nullptr) return 0;
    int n = 1;
    for (const auto& enfant : composant->enfants) n += CompterObjets(enfant.get());
    return n;
}

void COrvaneDoc::InitialiserPalette() {
    // Cleared first, so that a second call rebuilds the scale instead of doubling it. The result
    // has 78 entries: 26, 25 and 25 from the loops, then 2 set by hand. The first loop goes from
    // 0xFF0000 (i = 0) to 0x05FA00 (i = 25).
    m_echelleCouleurs.clear();
    // Packed 0x00BBGGRR: blue to green, green to yellow, yellow to red.
    for (uint32_t i = 0; i <= 25; ++i)
        m_echelleCouleurs.push_back(((255 - 10 * i) << 16) | ((10 * i) << 8));
    // Green stays at 255 while red climbs by 10, from 0x00FF00 to 0x00FFF0 at i = 24.
    for (uint32_t i = 0; i <= 24; ++i) m_echelleCouleurs.push_back((255u << 8) | (10 * i));
    for (uint32_t i = 0; i <= 24; ++i) m_echelleCouleurs.push_back(((255 - 10 * i) << 8) | 255u);
    // The loop above ends at green 255 - 240 = 15, that is 0x000FFF. These two entries finish the
    // way down to pure red, which a step of 10 would not reach exactly.
    m_echelleCouleurs.push_back(0x0007FF);
    m_echelleCouleurs.push_back(0x0000FF);
}

void COrvaneDoc::LireParametresAffichage() {
    // Without the key, all the members keep the values they had before the call.
    if (!OuvrirCleRegistre()) return;
    // Values of another width or outside the options sheet's ranges keep the defaults.
    constexpr int32_t MIN_I = INT32_MIN, MAX_I = INT32_MAX;
    LireValeurRegistreBornee<int32_t>("Axes principaux : vus", m_bAxesPrincipauxVus, 0, 1);
    LireValeurRegistreBornee<int32_t>("Axes secondaires : vus", m_bAxesSecondairesVus, 0, 1);
    LireValeurRegistreBornee<int32_t>("Axes locaux : vus", m_bAxesLocauxVus, 0, 1);
    LireValeurRegistreBornee<int32_t>("Axes locaux : evanescents", m_bAxesLocauxEvanescents, 0, 1);
    LireValeurRegistreBornee("Axes principaux : couleur", m_nAxesPrincipauxCouleur, MIN_I, MAX_I);
    LireValeurRegistreBornee("Axes secondaires : couleur", m_nAxesSecondairesCouleur, MIN_I, MAX_I);
    for (auto [nom, v] : {std::pair<const char*, double*>{"Camera : x", &m_camera.x},
                          {"Camera : y", &m_camera.y},
                          {"Camera : z", &m_camera.z},
                          {"Point observe : x", &m_pointObserve.x},
                          {"Point observe : y", &m_pointObserve.y},
                          {"Point observe : z", &m_pointObserve.z}})
        LireValeurRegistreBornee(nom, *v, -1e15, 1e15);
    m_pointObserveInitial = m_pointObserve;
    LireValeurRegistreBornee("Region occupee", m_dRegionOccupee, 1e-7, 1e30);
    LireValeurRegistreBornee("Zoom", m_dZoom, 1e-7, 2e20);
    LireValeurRegistreBornee<int32_t>("Grille : activee", m_bGrilleActive, 0, 1);
    LireValeurRegistreBornee("Grille : couleur", m_nGrilleCouleur, MIN_I, MAX_I);
    // Stored as a double by the options sheet; the document keeps a float.
    double resolution = 0;
    if (LireValeurRegistreBornee("Grille : resolution", resolution, 1e-5, 5e15))
        m_fGrilleResolution = static_cast<float>(resolution);
    LireValeurRegistreBornee("Fond : couleur", m_nFondCouleur, MIN_I, MAX_I);
    LireValeurRegistreBornee<uint8_t>("Fond : spherecouleur", m_bFondSphere, 0, 1);
    LireValeurRegistreBornee("Mode souris", m_nModeSouris, MIN_I, MAX_I);
    LireChaineRegistre("GRAS", m_strCheminGRAS);
    FermerCleRegistre();
}

void COrvaneDoc::DeleteContents() {
    // Cleared before anything else: NouvelleRacine, called below, synchronizes the view state,
    // which then publishes a null root and selection rather than the emptied tree.
    m_bModelePret = 0;
    // Everything that points into the tree lets go of it before the tree goes.
    ViderDetecteurs();
    m_pComposantSource = nullptr;
    if (m_pAction) m_pAction->ViderHistorique();
    // A scratch document (a file read to be checked or inserted) has no tree on screen: the
    // frame's tree shows the model, whose components keep their items.
    if (VCadreDocument* cadre = CadreDocument(); cadre && !m_bDocumentSecondaire)
        cadre->ViderArbre();
    // A root of type 0 stands for the absence of a model. OnOpenDocument tests this type after its
    // read to recognize a file that brought no tree.
    NouvelleRacine(0);
    m_pMateriaux->Vider();
    SetModifiedFlag(false);
    m_bUnSeulMateriau = 0;
    m_nMateriauAffiche = -1;
}

void COrvaneDoc::NouvelleRacine(int32_t type) {
    // The shield preview hangs on a group of the old tree.
    m_pBlindage.reset();
    m_bBlindage = 0;
    // The raw pointers are dropped before the assignment to m_racine destroys the old tree, and
    // set again once the new root is in place.
    m_pComposantSelectionne = nullptr;
    m_pRacine = nullptr;
    m_racine = std::make_unique<CComposant>(type, 0, "");
    m_racine->nom.clear();
    m_pRacine = m_racine.get();
    m_pComposantSelectionne = m_pRacine;
    // The sector rays and facets belong to the model they were computed on.
    m_etatVue.secteurs = AffichageSecteurs();
    SynchroniserEtatVue();
}

// Must run while the old model still exists: the frame lets go of it here, before DeleteContents
// or AdopterArbreVerifie destroys the tree.
void COrvaneDoc::PreparerRemplacement() {
    ViderDossierTemporaire();
    if (VCadreDocument* cadre = CadreDocument()) {
        cadre->OublierModele();
        cadre->InvaliderAffichage();
    }
}

// Replaces the current model with an empty one holding the default materials. It is also the way
// back for OnOpenDocument when a read fails after the old model has been given up, so it must work
// from a half-loaded state.
bool COrvaneDoc::OnNewDocument() {
    VCadreDocument* cadre = CadreDocument();
    if (cadre) cadre->FermerDialoguesNonModaux();
    if (m_pAction) m_pAction->ViderHistorique();
    PreparerRemplacement();
    DeleteContents();

    const std::string titre = Texte(34831) + m_pConfig->version;
    SetTitle(titre);
    // SetPathName turns this into an absolute path in the current folder and sets m_bCheminChoisi.
    // The flag is therefore reset afterwards: the user has not chosen a place for this model yet.
    SetPathName("./" + titre + ".ray");
    m_bCheminChoisi = false;
    // Comes after the path, from which the default result files are named, and after
    // DeleteContents, so that the detector lists receive the new root.
    ChargerResultats();
    m_pRacine->type = CComposant::Structure;
    m_pRacine->nom = Texte(32810);
    InitialiserMateriauxDefaut();
    // Set once the root and the materials are complete, and before the frame is asked to rebuild
    // its tree.
    m_bModelePret = 1;
    m_bUnSeulMateriau = 0;
    m_nMateriauAffiche = -1;
    if (cadre) {
        cadre->RafraichirArbre();
        cadre->ReappliquerModeConstruction();
    }
    m_pPointsControle->Vider();
    m_camera = CDPoint(1000.0, 1000.0, 1000.0);
    m_dValeurVue = 0.0;
    m_pointObserve = CDPoint();
    m_pointsVue[3] = m_pointObserve;
    m_pointObserveInitial = m_pointObserve;
    m_dZoom = 1.0;
    m_pComposantSource = nullptr;
    m_nTypeOptions = 2;
    m_dValeursOptions.fill(100.0);
    m_drapeauxCalcul[4] = false;
    if (cadre) cadre->MettreAJourVues(3);
    return true;
}

void COrvaneDoc::InitialiserMateriauxDefaut() {
    if (!m_pMateriaux || !m_pTableElements) return;
    RemplirMateriauxDefaut(*m_pMateriaux, m_pTableElements.get());
}

// Rebuilds the list from scratch: number 0 is an empty material of zero density, then come
// aluminium (1) and silicon (2). The numbers follow the positions in the list. The table is stored
// as a plain pointer and must outlive the list.
void COrvaneDoc::RemplirMateriauxDefaut(CListeMateriaux& liste, CTableElements* table) {
    liste.Vider();
    liste.tableElements = table;
    CMateriau vide;
    vide.tableElements = table;
    vide.numero = 0;
    vide.densite = 0.0;
    vide.nom = Texte(34303);
    liste.Ajouter(vide);
    struct Defaut {
        int numero;
        double densite;
        unsigned texte;
        const char* commentaire;
        int z;
    };
    for (const Defaut& d : {Defaut{1, 2.7, 34430, "Al", 13}, Defaut{2, 2.33, 34431, "Si", 14}}) {
        CMateriau m;
        m.tableElements = table;
        m.numero = d.numero;
        m.densite = d.densite;
        m.nom = Texte(d.texte);
        m.commentaire = d.commentaire;
        m.listeZ = {d.z};
        // One mass fraction for each entry of listeZ, with a sum of 1. A single element therefore
        // takes the whole mass.
        m.fractionsMassiques = {1.0};
        liste.Ajouter(m);
    }
}

// Returns true once the file has become the current model. A wrong extension or a failed first
// read leaves the model untouched, whereas a failure after PreparerRemplacement ends in
// OnNewDocument, since the old model is already gone.
bool COrvaneDoc::OnOpenDocument(const std::string& chemin) {
    const std::string minuscules = TexteMinuscules(chemin);
    // The last three characters are compared on the lower-cased copy, so "Plate.RAY" is accepted.
    // The size test comes first because size() - 3 would wrap around on a shorter text.
    if (minuscules.size() < 3 || minuscules.compare(minuscules.size() - 3, 3, "ray") != 0) {
        BoiteMessage(TexteFormate(34832, chemin), MB_OK);
        return false;
    }
    // What a save of this model killed half-way left beside it.
    SupprimerTemporairesAbandonnes(chemin);
    const auto& lecteur = LecteurModele();
    // An installed reader takes over the whole load. There is no scratch read on this path, so a
    // refusal leaves an empty new document instead of the previous model.
    if (lecteur) {
        SetTitle(chemin);
        PreparerRemplacement();
        SetPathName(chemin);
        ChargerResultats();
        if (!lecteur(*this, m_strPathName)) {
            OnNewDocument();
            return false;
        }
        m_bModelePret = 1;
        m_bCheminChoisi = true;
        return true;
    }

    // The whole file is read into a scratch document first: a file that cannot be read leaves
    // the current model as it is. The check says nothing (the real open tells what it has to),
    // and its tree, meshed and reconciled once, becomes the model.
    COrvaneDoc essai(true, SansTables{});
    SilenceMessages silence;
    {
        const std::string erreur = essai.LireBrouillon(chemin, *this, silence);
        if (!erreur.empty()) {
            // The message names the file, whatever stopped the read.
            BoiteMessage(
                erreur.find(chemin) == std::string::npos ? chemin + ":\n" + erreur : erreur, MB_OK,
                MB_ICONEXCLAMATION);
            return false;
        }
    }

    VCadreDocument* cadre = CadreDocument();
    if (cadre) {
        cadre->FermerDialoguesNonModaux();
        if (cadre->VueActive()) {
            m_nModeSouris = 412;
            cadre->CurseurAttente();
        }
    }
    TexteStatut(TexteFormate(34833, chemin));
    SetTitle(chemin);
    PreparerRemplacement();
    SetPathName(chemin);
    // The path is already that of the new file, so the default sector and result names are derived
    // from it. The read below then comes on top of these defaults.
    ChargerResultats();
    DeleteContents();
    // Lends the scratch document to the second read, which reports through m_bArbreAdopte that its
    // tree is to be taken over. The pointer is cleared right after, as essai is local to this
    // method.
    m_pArbreVerifie = &essai;
    m_bArbreAdopte = false;
    std::string erreur = LireFichierComplet(m_strPathName);
    m_pArbreVerifie = nullptr;
    if (m_bArbreAdopte) {
        m_bArbreAdopte = false;
        if (erreur.empty()) {
            // The tree changes hands only after the whole second read has succeeded. On an error
            // the root is replaced by one of type 0, which leads to the failure branch below.
            AdopterArbreVerifie(essai);
            // What the check of the tree had to say (materials reconciled, elements), once.
            silence.Rejouer();
        } else NouvelleRacine(0);
    }
    if (!erreur.empty() || !m_pRacine || m_pRacine->type == 0) {
        // The file changed since it was checked, or the conversion was refused.
        if (!erreur.empty()) BoiteMessage(erreur, MB_OK, MB_ICONEXCLAMATION);
        m_bConversionAnnulee = 0;
        OnNewDocument();
        return false;
    }
    m_bModelePret = 1;
    m_bCheminChoisi = true;
    m_pPointsControle->Vider();
    // Not fatal: the model is already accepted at this point, and the message tells the user about
    // the Monte Carlo part alone.
    if (!m_strErreurMonteCarlo.empty())
        BoiteMessage(TexteFormate(64705, chemin), MB_OK, MB_ICONEXCLAMATION);
    TexteStatut(Texte(57345));
    if (cadre) {
        cadre->RafraichirArbre();
        cadre->ReappliquerModeConstruction();
    }
    if (VCadreModele* vues = CadreModele()) vues->CentrerSurSelection();
    // The undo history starts empty for the opened model, since older entries would hold
    // components of the previous one.
    if (m_pAction) m_pAction->ViderHistorique();
    if (cadre) {
        cadre->DemanderRecentrage();
        cadre->MettreAJourVues(3);
    }
    return true;
}

// Reads the file into this scratch document without dialogs and returns the error text, empty on
// success. The main document has no element table of its own between the two swaps, so nothing may
// use it in that interval.
std::string COrvaneDoc::LireBrouillon(const std::string& chemin, COrvaneDoc& principal,
                                      SilenceMessages& silence) {
    m_bValidation = true;
    m_bInteractif = 0;
    m_bMessagesMateriaux = false;
    SetPathName(chemin);
    // Empties the document before the swap, so that the borrowed element table is involved in the
    // read alone.
    DeleteContents();
    // Its materials use the main document's element table, so that they can be taken over.
    std::swap(m_pTableElements, principal.m_pTableElements);
    const std::string erreur = LireFichierComplet(GetPathName());
    // Message capture ends with the read, so the caller can show its own error box. What was
    // captured stays in the object for Rejouer.
    silence.Arreter();
    // Gives the table back on success and on error alike. LireFichierComplet turns archive and
    // memory errors into a returned text, so these do not skip this line.
    std::swap(m_pTableElements, principal.m_pTableElements);
    return erreur;
}

// Turns each kind of read failure into one text and returns an empty string on success. The
// document may be partly filled when an error comes back, so the caller has to discard it.
std::string COrvaneDoc::LireFichierComplet(const std::string& chemin) {
    CArchive ar;
    std::string refus;
    if (!ar.ChargerFichier(chemin, refus)) return refus;
    try {
        Serialize(ar);
    } catch (const ArchiveFinFichier&) {
        return TexteFormate(64701, chemin);
    } catch (const ArchiveErreur& e) {
        return TexteFormate(64702, chemin) + " (" + e.what() + ")";
    } catch (const std::bad_alloc&) {
        return TexteFormate(64702, chemin);
    }
    // Serialize can also refuse a file without throwing; it then leaves its reason here.
    return m_strErreurLecture;
}

bool COrvaneDoc::OnSaveDocument(const std::string& chemin) {
    // A read-only model is not replaced behind its owner's back.
    if (FichierEnLectureSeule(chemin)) {
        BoiteMessage(TexteFormate(64710, chemin), MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    CArchive ar;
    try {
        // The model is serialized into the archive before the destination is written, so an error
        // raised here leaves the file on disk as it was.
        Serialize(ar);
    } catch (const ArchiveErreur& e) {
        BoiteMessage(TexteFormate(64703, chemin) + " (" + e.what() + ")", MB_OK,
                     MB_ICONEXCLAMATION);
        return false;
    }
    if (!ar.EnregistrerFichier(chemin)) {
        BoiteMessage(TexteFormate(64703, chemin), MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    SetModifiedFlag(false);

    const std::string nomModele = NomProjetGeant4(chemin);
    if (OuvrirCleRegistre()) {
        EcrireChaineRegistre("G4 Nom projet", nomModele);
        FermerCleRegistre();
    }
    // The sector files follow the saved model (its folder and its name); so does the six-sector
    // results file left at the earlier model's default, which a run would otherwise overwrite.
    const CheminsModele ancien = Chemins();
    CheminsModele modele = DecomposerChemin(chemin, m_strTitreDefaut);
    // Only the two default names in the old folder are moved; a results file chosen elsewhere is
    // kept. Saving from /a to /b turns /a/SixSectorsResults.dat into /b/SixSectorsResults.dat.
    // Both languages are tried, since the interface language may have changed.
    for (const char* nom : {"ResultatsSixFaces.dat", "SixSectorsResults.dat"})
        if (m_parametresSixSecteurs.fichierResultats == ancien.dossier + "/" + nom)
            m_parametresSixSecteurs.fichierResultats = modele.dossier + "/" + nom;
    if (!nomModele.empty()) modele.titre = nomModele;
    m_parametresPostTraitement.fichierSecteurs = ChoisirNomFichierSecteurs(modele);
    m_parametresSixSecteurs.fichierSecteurs = ChoisirNomFichierSecteurs(modele);
    m_parametresSixSecteurs.fichierDetecteurs = modele.dossier + "/" + modele.titre + ".det";
    return true;
}

// Moves the tree and the materials out of the scratch document and points this document's raw
// pointers and detector lists at them. Both sides must be left consistent, as the scratch document
// is still destroyed normally afterwards.
void COrvaneDoc::AdopterArbreVerifie(COrvaneDoc& essai) {
    // Nothing of the scratch document keeps pointing into the tree it hands over.
    for (auto* liste : {&essai.m_pDetecteursRayTracing, &essai.m_pDetecteursMatriceDose,
                        &essai.m_pDetecteursNovice, &essai.m_pDetecteursSixSecteurs})
        if (*liste) (*liste)->SetRacine(nullptr);
    // This pointer designates a component of the tree being moved, so it follows the tree. The
    // components keep their addresses, since only the ownership of the root changes.
    m_pComposantSource = essai.m_pComposantSource;
    essai.m_pComposantSource = nullptr;
    essai.m_pComposantSelectionne = nullptr;
    essai.m_pRacine = nullptr;
    m_pBlindage.reset();
    m_bBlindage = 0;
    m_racine = std::move(essai.m_racine);
    m_pRacine = m_racine.get();
    m_pComposantSelectionne = m_pRacine;
    m_etatVue.secteurs = AffichageSecteurs();
    // Gives the scratch document an empty root again, so that it is not left with a null tree.
    essai.NouvelleRacine(0);
    // The materials as the check left them (variants made by the reconciliation included).
    std::swap(m_pMateriaux, essai.m_pMateriaux);
    if (m_pMateriaux) m_pMateriaux->tableElements = m_pTableElements.get();
    for (auto* liste : {&m_pDetecteursRayTracing, &m_pDetecteursMatriceDose, &m_pDetecteursNovice,
                        &m_pDetecteursSixSecteurs})
        if (*liste) (*liste)->SetRacine(m_pRacine);
    SynchroniserEtatVue();
}

// The path changes only after a successful save, so a failed "save as" leaves the document
// attached to its previous file. The view state is synchronized last because it carries the path.
bool COrvaneDoc::EnregistrerModele(const std::string& chemin) {
    if (!OnSaveDocument(chemin)) return false;
    SetPathName(chemin);
    m_bCheminChoisi = true;
    SynchroniserEtatVue();
    return true;
}

// Copies the fields one way, from the document to the view state. The pointers in it are not
// owned, so it must be refreshed whenever the tree or the control points are replaced.
void COrvaneDoc::SynchroniserEtatVue() {
    CEtatVue& e = m_etatVue;
    // Root and selection are published together or not at all: until the model is ready both are
    // null, even though m_pRacine already exists.
    e.modelePresent = m_bModelePret != 0 && m_pRacine != nullptr;
    e.racine = e.modelePresent ? m_pRacine : nullptr;
    e.composantSelectionne = e.modelePresent ? m_pComposantSelectionne : nullptr;
    e.couleurFond = m_nFondCouleur;
    e.fondDegrade = m_bFondSphere != 0;
    e.axesPrincipauxVus = m_bAxesPrincipauxVus != 0;
    e.axesSecondairesVus = m_bAxesSecondairesVus != 0;
    e.couleurAxesPrincipaux = m_nAxesPrincipauxCouleur;
    e.couleurAxesSecondaires = m_nAxesSecondairesCouleur;
    e.axesLocauxVus = m_bAxesLocauxVus != 0;
    e.surbrillance = m_bSurbrillance != 0;
    e.unSeulMateriau = m_bUnSeulMateriau != 0;
    e.materiauAffiche = m_nMateriauAffiche;
    e.planCoupeActif = m_bPlanCoupe != 0;
    e.planCoupeVu = m_bPlanCoupeVu;
    for (int i = 0; i < 4; ++i) e.planCoupe[i] = m_dPlanCoupe[i];
    e.grilleActive = m_bGrilleActive != 0;
    e.couleurGrille = m_nGrilleCouleur;
    e.facteurGrille = m_fGrilleResolution;
    e.axesLocauxEvanescents = m_bAxesLocauxEvanescents != 0;
    e.pointsControle = m_pPointsControle.get();
    e.pointsControlePresents = m_pPointsControle && m_pPointsControle->nbPoints > 0;
    e.etenduePointsControle = m_pPointsControle ? m_pPointsControle->etendue : 0.0;
    e.repereTravailVu = m_bRepereTravail;
    e.axesRepere = m_axesRepere;
    e.anglesRepere = m_anglesRepere;
    // Installed once, then kept. It captures this document, and the size and centre are dropped:
    // the call is made for its effect on the component.
    if (!e.remplirBoite)
        e.remplirBoite = [this](CComposant* c) {
            CDPoint taille, centre;
            CentreComposant(c, taille, centre);
        };
    // A zero or negative region would give no usable depth, so 1000 is used instead.
    e.rayonProfondeur = m_dRegionOccupee > 0 ? m_dRegionOccupee : 1000.0;
    e.cheminModele = m_strPathName;  // a new model's default path included: the title names it
    if (m_pConfig) e.version = m_pConfig->version;
    e.dessinSuspendu = m_bConversionEnCours != 0;
}

std::function<bool(COrvaneDoc&, const std::string&)>& COrvaneDoc::LecteurModele() {
    // Function-local static shared by all documents, returned by reference so that a reader can be
    // installed from outside. While it is empty, OnOpenDocument uses the built-in reading.
    static std::function<bool(COrvaneDoc&, const std::string&)> lecteur;
    return lecteur;
}

void COrvaneDoc::SetPathName(const std::string& chemin) {
    // A name ending in ".temp" is ignored, so the document keeps the path and title it had.
    if (chemin.size() >= 5 && chemin.compare(chemin.size() - 5, 5, ".temp") == 0) return;
    std::string absolu = chemin;
    if (!absolu.empty() && absolu[0] != '/') {
        char courant[PATH_MAX];
        if (::getcwd(courant, sizeof courant) != nullptr) {
            std::string relatif = absolu;
            while (relatif.compare(0, 2, "./") == 0) relatif.erase(0, 2);
            // Leading "./" parts have been removed: "./Model.ray" in /home/work becomes
            // /home/work/Model.ray. If the current folder cannot be obtained, the path stays
            // relative.
            absolu = std::string(courant) + "/" + relatif;
        }
    }
    m_strPathName = absolu;
    m_strTitre = NomDe(absolu);
    m_bCheminChoisi = true;
}

// Returns false only when there is no configuration. A folder that cannot be created shows as an
// empty dossierTemporaire, which the destructor and ViderDossierTemporaire test before use.
bool COrvaneDoc::CreerDossierTemporaire() {
    if (!m_pConfig) return false;
    std::set<int> instances = InstancesEnCours(TexteProgramme(4));
    // In the user's state folder: the installation may be read-only.
    const std::string etat = DossierEtatUtilisateur();
    CreerDossiers(etat);
    dossierTemporaire = CreerDossierInstance(etat, instances.size());
    if (dossierTemporaire.empty())
        std::fprintf(stderr, "no temporary folder could be created in %s\n", etat.c_str());
    // The set is moved away here, so its size had to be read before this line.
    m_nettoyage.Lancer(std::move(instances), etat, TexteProgramme(4));
    return true;
}

void COrvaneDoc::ViderDossierTemporaire() {
    if (dossierTemporaire.empty() || !m_pConfig) return;
    const std::string marqueur = dossierTemporaire + "/info.proc";
    const std::string abri = DossierEtatUtilisateur() + "Temp/info.proc";
    // The marker file is put aside while the folder is emptied, then put back, so that the folder
    // keeps it. A rename works within one file system, which is why the shelter is in the user's
    // state folder.
    const bool deplace = std::rename(marqueur.c_str(), abri.c_str()) == 0;
    ViderRepertoire(dossierTemporaire);
    if (deplace) std::rename(abri.c_str(), marqueur.c_str());
}

CheminsModele COrvaneDoc::Chemins() const {
    return DecomposerChemin(m_strPathName, m_strTitreDefaut);
}

// Resets all analysis settings to their defaults for the current model. The path must be set
// first: the sector, six-sector and Geant4 defaults are derived from m_strPathName.
void COrvaneDoc::ChargerResultats() {
    ReinitialiserCourbesDose();
    ReinitialiserParametresRayTracing();
    ReinitialiserParametresMatriceDose();
    ReinitialiserParametresMonteCarlo();
    ChoisirFichierSecteurs();
    ReinitialiserParametresSixSecteurs();
    ReinitialiserParametresNovice();
    ReinitialiserParametresGeant4();
}

// Creates the list on first use, from the factory or the document's own class, and empties it only
// then. Later calls keep its selection and just hand it the current root, so DeleteContents does
// the emptying between models.
void COrvaneDoc::PreparerDetecteurs(std::unique_ptr<VDetecteurs>& liste) {
    if (!liste) {
        if (FabriqueObjetsAnalyse().detecteurs) liste = FabriqueObjetsAnalyse().detecteurs();
        else liste = std::make_unique<DetecteursDocument>();
        if (liste) liste->Vider();
    }
    if (liste) liste->SetRacine(m_pRacine);
}

void COrvaneDoc::ReinitialiserCourbesDose() {
    for (std::unique_ptr<VCourbeDose>& courbe : m_courbesDose) {
        // The dose curves have no built-in substitute: without a factory the slots stay null, and
        // users must test them.
        if (!courbe && FabriqueObjetsAnalyse().courbeDose)
            courbe = FabriqueObjetsAnalyse().courbeDose();
        if (courbe) courbe->Reinitialiser();
    }
}

void COrvaneDoc::ReinitialiserParametresRayTracing() {
    m_parametresRayTracing = ParametresRayTracing();
    // A first analysis runs on the installation's example curve, when it is there.
    const std::string exemple = DossierInstallation() + COURBE_DOSE_EXEMPLE;
    // Without the example file the freshly reset settings stay as they are, with no curve selected
    // here.
    if (FichierExiste(exemple)) {
        m_parametresRayTracing.fichierElectron = exemple;
        m_parametresRayTracing.courbeElectron = true;
        m_parametresRayTracing.uniteEpaisseur = UNITE_COURBE_DOSE_EXEMPLE;
    }
    PreparerDetecteurs(m_pDetecteursRayTracing);
}

void COrvaneDoc::ReinitialiserParametresMatriceDose() {
    m_parametresMatriceDose = ParametresMatriceDose();
    PreparerDetecteurs(m_pDetecteursMatriceDose);
}

void COrvaneDoc::ReinitialiserParametresMonteCarlo() {
    m_parametresMonteCarlo = ParametresMonteCarlo();
    // The flux objects are reset in place, not recreated, so pointers obtained from FluxDefinition
    // can stay valid for the document's own class.
    for (std::unique_ptr<VFluxDefinition>& flux : m_fluxDefinitions)
        if (flux) flux->Initialiser();  // particle code 0 for every slot, as a new run expects
    if (m_pSpectres) m_pSpectres->Initialiser();
    while (!m_tracesGeant4.empty()) m_tracesGeant4.pop_back();
    m_trajectoires.Vider();
}

void COrvaneDoc::ChoisirFichierSecteurs() {
    m_parametresPostTraitement = ParametresPostTraitementSecteurs();
    m_parametresPostTraitement.fichierSecteurs = ChoisirNomFichierSecteurs(Chemins());
}

void COrvaneDoc::ReinitialiserParametresSixSecteurs() {
    const CheminsModele modele = Chemins();
    ParametresSixSecteurs& p = m_parametresSixSecteurs;
    p = ParametresSixSecteurs();
    PreparerDetecteurs(m_pDetecteursSixSecteurs);
    // The dose files are looked for in the parent folder, whereas the detector and result files go
    // beside the model, so several models in sibling folders can share the same dose curves.
    p.fichierDoseElectron = modele.parent + "/DoseElec.dat";
    p.fichierDosePhoton = modele.parent + "/DosePhot.dat";
    p.fichierDoseProton = modele.parent + "/DoseProt.dat";
    p.fichierSecteurs = ChoisirNomFichierSecteurs(modele);
    p.fichierDetecteurs = modele.dossier + "/" + modele.titre + ".det";
    p.fichierResultats =
        modele.dossier + "/" +
        (LangueInterface == LANGUE_FRANCAIS ? "ResultatsSixFaces.dat" : "SixSectorsResults.dat");
}

void COrvaneDoc::ReinitialiserParametresNovice() {
    m_parametresNovice = ParametresNovice();
    PreparerDetecteurs(m_pDetecteursNovice);
}

void COrvaneDoc::ReinitialiserParametresGeant4() {
    if (!OuvrirCleRegistre()) return;
    // The project name follows the model; the other export settings are the user's: a default
    // is written only where no value is stored yet, never over one.
    bool premier = true;
    for (const ValeurRegistreDefaut& v : ValeursGeant4Defaut(NomProjetGeant4(m_strPathName))) {
        const bool projet = premier;
        premier = false;
        // The project name is recognized by its position, so it must stay first in the list of
        // defaults. For the others, a non-zero type means that a value is stored, and it is kept.
        if (!projet && RegistreTypeValeur(cleRegistreApplication, v.nom) != 0) continue;
        if (v.texte) EcrireChaineRegistre(v.nom, v.chaine);
        else EcrireValeurRegistre(v.nom, v.octets.data(), v.octets.size());
    }
    FermerCleRegistre();
}
