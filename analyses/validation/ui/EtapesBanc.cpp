// The stages of the validation bench, which drive the document, the main frame and its model
// tree as a user would.
#include "analyses/validation/CTestsAutomatiques.h"

#include "app/COrvaneDoc.h"
#include "app/Demarrage.h"
#include "app/ui/CMainFrame.h"
#include "dose/CCourbeDoseDlg.h"
#include "dose/CSecteurData.h"
#include "dose/ui/CPostProSecteurDlg.h"
#include "exchange/gdml/CGdmlExport.h"
#include "foundation/CFichAsc.h"
#include "geant4_export/CExportGeant4.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "model/NomsComposants.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "sector_analysis/CDetecteurs.h"
#include "sector_analysis/CRayTracing.h"
#include "sector_analysis/CRayTracingCheminMinimum.h"
#include "sector_analysis/ui/DocumentSecteurs.h"
#include "view3d/ui/COrvaneView.h"

#include <chrono>
#include <cmath>
#include <thread>

#include <wx/choice.h>

namespace {

// Texts of the language library.
constexpr unsigned kQuestionArret = 89500;
// These texts serve as Format patterns, so their placeholders have to match the calls:
// kBilanEchecs takes the failure count, kTailleReduite takes nTheta then nPhi, and
// kModeleNonOuvert takes the stage name then the model path.
constexpr unsigned kBilanEchecs = 89501;
constexpr unsigned kTailleReduite = 89503;
constexpr unsigned kInterrompu = 89504;
constexpr unsigned kModeleNonCree = 89505;
constexpr unsigned kModeleNonOuvert = 89506;
constexpr unsigned kModeleAbsentEtape = 89507;
constexpr unsigned kCalculEchoue = 89508;
constexpr unsigned kExportEchoue = 89509;

const char* const kSchemaGdml = "/usr/local/src/GDML-2.10.0";
// Name that TesterGeant4 looks for in the model tree to choose the sensitive volume.
const char* const kVolumeGeant4 = "Boîte Détecteur";

std::string Ligne(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// The reference point of every model, millimetres.
const CDPoint P(200, -50, 100);

// One row per model that CreerModele builds. The name starts with a slash because it is appended
// directly to dossierTests, and dim is copied in order to dim1..dim4, so the meaning of each entry
// depends on the type.
struct ModeleReference {
    const char* fichier;
    int32_t type;
    double dim[4];
    // Copied unchanged to epaisseur, negative values included; only the prism takes its absolute
    // value, to compute the inner triangle.
    double paroi;
    // Only the first entry is tested: when it is above 0, both are copied.
    int divisions[2];  // 0: unchanged
};

// The row number is also a key: PositionsDetecteurs switches on it and CreerModele adds the void
// cylinder to row 2, so inserting or moving a row means changing both.
const ModeleReference kModeles[10] = {
    {"/boite.ray", CComposant::Boite, {100, 50, 300, 0}, -1, {0, 0}},
    {"/boite2.ray", CComposant::Boite, {100, 50, 300, 0}, 2, {0, 0}},
    {"/boiteEv.ray", CComposant::Boite, {100, 100, 300, 0}, -1, {0, 0}},
    {"/plan.ray", CComposant::Plan, {100, 50, 0, 0}, 2, {0, 0}},
    {"/cylindrex.ray", CComposant::CylindreX, {50, 200, 0, 0}, 2, {4, 32}},
    {"/cakex.ray", CComposant::PortionCylindreX, {200, 50, 145, -70}, 50, {4, 32}},
    {"/conex.ray", CComposant::ConeX, {200, 0, 200, 0}, 4, {4, 32}},
    {"/coney.ray", CComposant::ConeY, {200, 100, 200, 0}, 2, {4, 32}},
    {"/sphere.ray", CComposant::Sphere, {100, 0, 0, 0}, 2, {16, 32}},
    {"/prisme.ray", CComposant::PrismeX, {200, 0, 0, 0}, 5, {16, 32}},
};

// The detector positions of model i, as given to SetPosition.
std::vector<CDPoint> PositionsDetecteurs(int i) {
    // Sine and cosine of 45 degrees, used to place detectors on the diagonal of a round section.
    const double s = std::sqrt(2.0) / 2;
    const double pi = std::acos(-1.0);
    switch (i) {
        case 0: return {P, {200, -75, 100}};
        // The box is 50 wide along Y around -50, so its outer face is at -75. With a wall of 2,
        // the last three points lie on the inner face (-73), in mid-wall (-74) and on the outer
        // face (-75).
        case 1: return {P, {200, -73, 100}, {200, -74, 100}, {200, -75, 100}};
        // The box face is at -50 - 50 = -100 and the hole has radius 48, so -98, -99 and -100
        // cross the thinnest part of the wall. The last point is on the end face: 100 - 300 / 2 =
        // -50 along Z.
        case 2: return {P, {200, -98, 100}, {200, -99, 100}, {200, -100, 100}, {200, -50, -50}};
        case 3: return {P, {200, -50, 102}};
        case 4: {
            std::vector<CDPoint> d{P};
            // Inner radius, mid-wall and outer radius of the cylinder at 45 degrees. For r = 49
            // the shift is about 34.65, giving y = -84.65 and z = 134.65.
            for (double r : {48.0, 49.0, 50.0}) d.emplace_back(200, -50 - r * s, 100 + r * s);
            d.emplace_back(300, -50, 100);
            // The length of 200 along X, centred on 200, puts the end face at x = 300; this point
            // is in mid-wall on that face.
            d.emplace_back(300, -50 - 49 * s, 100 + 49 * s);
            return d;
        }
        case 5: {
            // Mid-wall radius: outer radius 200 less half the wall of 50 gives 175. The last two
            // points use it at 145 and -70 degrees, the two angles that bound the portion.
            const double m = 200 - 50 / 2.0;
            const double a4 = 145 * pi / 180, a5 = -70 * pi / 180;
            return {{200, -175, -25},
                    {200, -50, -50},
                    {200, -50, -100},
                    {200, -50 + m * std::cos(a4), 100 + m * std::sin(a4)},
                    {200, -50 + m * std::cos(a5), 100 + m * std::sin(a5)}};
        }
        case 6: {
            const double a = std::atan2(200.0, 200.0);
            // With a = 45 degrees, m = (200 - 100) * 1 = 100 is the cone's outer radius at
            // mid-length. The wall is 4 thick at right angles to the slope, so it measures w = 4 /
            // cos(a), about 5.66, across the axis; w and w / 2 therefore give the inner face and
            // mid-wall.
            const double m = (200 / std::tan(a) - 100) * std::tan(a), w = 4 / std::cos(a);
            return {P,
                    {300, -50, 100},
                    {100, -50, 100},
                    {100, -250 + w / 2, 100},
                    {200, -50 - m + w, 100},
                    {200, -50 - m + w / 2, 100},
                    {200, -50 - m, 100}};
        }
        case 7: {
            // The half-angle comes from the difference of the radii over the length, (200 - 100) /
            // 200. It gives m = (400 - 100) * 0.5 = 150, the mean of the two radii, and w = 2 /
            // cos(a), about 2.24.
            const double a = std::atan2(100.0, 200.0);
            const double m = (200 / std::tan(a) - 100) * std::tan(a), w = 2 / std::cos(a);
            return {P,
                    {200, 50, 100},
                    {200, -150, 100},
                    {w / 2, -150, 100},
                    {200 - m + w, -50, 100},
                    {200 - m + w / 2, -50, 100},
                    {200 - m, -50, 100}};
        }
        case 8: return {P, {105, -50, 100}, {102.5, -50, 100}, {100, -50, 100}};
        default: {
            // The centroid of the triangular section at the middle of the prism: P plus the offset
            // that CreerModele stores in decalage. The last three points go from 5 inside both
            // perpendicular faces, the wall thickness, to the edge where they meet.
            const CDPoint p1(300, -50 + 100.0 / 3, 100 + 100.0 / 3);
            return {p1,
                    {p1.x + 100, p1.y, p1.z},
                    {300, -45, 105},
                    {300, -47.5, 102.5},
                    {300, -50, 100}};
        }
    }
}

// Without a usable list, index 0 gets density 0 and any other index 2.7, so that a model can still
// be built; an entry that comes back null gives 0.
double DensiteListe(CListeMateriaux* liste, int index) {
    if (liste == nullptr || liste->GetTaille() == 0) return index == 0 ? 0.0 : 2.7;
    CMateriau* m = liste->GetMateriauOuPremier(index);
    return m != nullptr ? m->densite : 0.0;
}

}  // namespace

void CTestsAutomatiques::Banniere(const std::string& titre) {
    const std::string diese = Ligne('#', 61);
    rapport->Ecrire(premiereBanniere ? diese : "\n" + diese);
    premiereBanniere = false;
    rapport->Ecrire(titre);
    rapport->Ecrire(diese);
}

// ComparerSecteurs writes the same "Echec : " prefix itself, so a change here has to be made there
// too.
void CTestsAutomatiques::Echec(const std::string& texte) { rapport->Ecrire("Echec : " + texte); }

void CTestsAutomatiques::Attendre(int secondes) {
    // Pumped short sleeps: the window keeps drawing while the map is shown.
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(secondes);
    // The test comes after the body, so a wait of 0 seconds still handles the pending messages
    // once. That is also how a stop request gets in, and it ends the wait early.
    do {
        rapport->TraiterMessages();
        if (secondes > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < fin && !arretDemande);
}

// The racine and materiaux members are not updated here; OuvrirModele takes them again once a file
// is loaded.
void CTestsAutomatiques::NouveauModeleVide() {
    document->OnReinitialiserAffichage();
    document->OnNewDocument();
    cadre->OnRafraichirArbre();
}

// The document keeps ownership of the list and the bench only borrows the pointer. On failure the
// member keeps its former value, so the result has to be checked before it is used.
bool CTestsAutomatiques::PrendreMateriaux() {
    if (document->m_pMateriaux == nullptr || document->m_pMateriaux->GetTaille() < 1) return false;
    materiaux = document->m_pMateriaux.get();
    return true;
}

bool CTestsAutomatiques::PrendreModele() {
    racine = document->m_pRacine;
    return racine != nullptr;
}

// Rebuilds the detector list from the current root and selects everything in it. The selection
// holds numbers counted from 1, and choixFait becomes true only when there is at least one
// detector; TesterRayTracing refuses to run without it.
bool CTestsAutomatiques::SelectionnerTousDetecteurs() {
    detecteurs->Vider();
    detecteurs->racine = document->m_pRacine;
    detecteurs->AjouterDetecteursComposant(document->m_pRacine);
    detecteurs->selection.clear();
    detecteurs->choixFait = false;
    const int n = detecteurs->GetNombre();
    if (n == 0) return false;
    for (int i = 1; i <= n; ++i) detecteurs->selection.push_back(i);
    detecteurs->choixFait = true;
    return true;
}

// Loads a model and brings the bench's borrowed pointers, its detector list, the tree and the view
// into line with it. The stages that work on a model go through here first. A model without
// detectors gives false even though it stays open.
bool CTestsAutomatiques::OuvrirModele(const std::string& chemin) {
    if (document == nullptr || cadre == nullptr || cadre->GetVueActive() == nullptr ||
        cadre->ArbreModele() == nullptr)
        return false;
    NouveauModeleVide();
    {
        // Keeps message boxes from holding up an unattended run; the caller reports the failure
        // instead.
        SilenceMessages silence;
        if (!document->OnOpenDocument(chemin)) return false;
    }
    document->SetPathName(chemin);
    cadre->OnRafraichirArbre();
    // The three results are stored before being combined, so that one failure does not keep the
    // other two from being refreshed, as a chained && would.
    const bool a = PrendreMateriaux();
    const bool b = PrendreModele();
    const bool c = SelectionnerTousDetecteurs();
    if (detecteurs->GetNombre() == 0) return false;
    // Tree items are counted from 0, unlike the selection numbers; this selects the first
    // detector.
    if (ElementArbre item = detecteurs->GetItemArbre(0))
        cadre->ArbreModele()->SelectionnerElement(item);
    cadre->RecentrerVues();
    if (COrvaneView* vue = cadre->GetVueActive()) {
        vue->Refresh();
        vue->Update();
    }
    rapport->TraiterMessages();
    return a && b && c;
}

// The curves are shared by both kinds of calculation, which need different curve types, so they
// are reloaded before each one. The last call decides the type that later stages find in courbes.
bool CTestsAutomatiques::RechargerCourbes(int typeCourbe) {
    if (document == nullptr) return false;
    courbes->LierDocument(document);
    courbes->typeCourbe = typeCourbe;
    courbes->format = CCourbeDose::FORMAT_LIGNE_TROIS_FICHIERS;
    courbes->uniteEpaisseur = CCourbeDose::UNITE_G_CM2_AL;
    courbes->uniteDose = CCourbeDose::UNITE_RAD;
    for (bool& u : courbes->utiliser) u = true;
    // The order is fixed: 0 electrons, 1 protons, 2 photons. TesterRayTracing and AfficherSecteurs
    // read the entries by these numbers.
    courbes->fichiers[0] = dossierTests + "/DoseElec.dat";
    courbes->fichiers[1] = dossierTests + "/DoseProt.dat";
    courbes->fichiers[2] = dossierTests + "/DosePhot.dat";
    for (CCourbeDose* c : {courbes->totale, courbes->electrons, courbes->photons, courbes->protons})
        if (c != nullptr) c->Reinitialiser();
    SilenceMessages silence;
    return courbes->ChargerCourbes();
}

bool CTestsAutomatiques::PreparerCourbes() { return RechargerCourbes(CCourbeDose::SPHERE_PLEINE); }

bool CTestsAutomatiques::PreparerCourbesRayTracing() {
    return RechargerCourbes(CCourbeDose::SPHERE_PLEINE);
}

// The minimum path calculation uses the hollow sphere curves, the ordinary ray tracing the solid
// sphere ones.
bool CTestsAutomatiques::PreparerCourbesCheminMinimum() {
    return RechargerCourbes(CCourbeDose::SPHERE_CREUSE);
}

// Radius of a sphere around the origin that holds the whole model. It also writes that radius to
// dim1 of the root, so the open model is changed in memory. Returns 0 when there is no root.
double CTestsAutomatiques::CalculerRayonModele() {
    CComposant* r = document->m_pRacine;
    if (r == nullptr) return 0;
    CBoitesEnglobantes boites;
    boites.racine = r;
    boites.Reinitialiser(r, true);
    // The matrices are refreshed before the box is computed, since the box depends on where the
    // components are placed.
    r->MettreAJourMatrices();
    boites.CalculerBoite(CMatrice(), r);
    const CDPoint mn = r->boiteMin, mx = r->boiteMax;
    // Takes the bound farther from zero on each axis. With a minimum of (-300, -50, 0) and a
    // maximum of (200, 100, 400) the corner is (-300, 100, 400) and the radius about 509.9.
    CDPoint loin = mx;
    if (std::abs(mn.x) > std::abs(mx.x)) loin.x = mn.x;
    if (std::abs(mn.y) > std::abs(mx.y)) loin.y = mn.y;
    if (std::abs(mn.z) > std::abs(mx.z)) loin.z = mn.z;
    const double R = loin.Norme();
    r->dim1 = R;
    return R;
}

// --- Reference models --------------------------------------------------------------------------

void CTestsAutomatiques::CreerModeles() {
    if (document == nullptr || cadre == nullptr || cadre->GetVueActive() == nullptr) return;
    // Without the tests folder no model can be saved, and the empty model list fails the run.
    if (!DossierExiste(dossierTests)) return;
    // A model that cannot be built is reported and the next one is still tried; a stop request is
    // seen between two models.
    for (int i = 0; i < 10 && !arretDemande; ++i) {
        if (!CreerModele(i))
            Echec(Format(Texte(kModeleNonCree).c_str(),
                         (dossierTests + kModeles[i].fichier).c_str()));
        rapport->TraiterMessages();
    }
}

// Builds the volume under the component selected in a new model, then adds the detectors, turns
// the region and saves. Saving is the last step, so an early return writes no file.
bool CTestsAutomatiques::CreerModele(int indice) {
    const ModeleReference& def = kModeles[indice];
    NouveauModeleVide();
    VArbreModele* arbre = cadre->ArbreModele();
    if (arbre == nullptr) return false;
    const std::string chemin = dossierTests + def.fichier;
    CComposant* selection = cadre->ComposantSelectionne();
    if (selection == nullptr) return false;
    CListeMateriaux* liste = document->m_pMateriaux.get();
    const double densite1 = DensiteListe(liste, 1);

    // The unique_ptr is handed to AjouterComposant below, so the raw pointer p is what the rest of
    // the method works with.
    auto nouveau = std::make_unique<CComposant>(def.type, 0, "");
    CComposant* p = nouveau.get();
    p->dim1 = def.dim[0];
    p->dim2 = def.dim[1];
    p->dim3 = def.dim[2];
    p->dim4 = def.dim[3];
    p->epaisseur = def.paroi;
    if (CComposant::EstPrisme(def.type)) {
        // A right triangle in the YZ plane with legs of 100; the length along X comes from dim1.
        p->coinsPrisme = {CDPoint(0, 0, 0), CDPoint(0, 100, 0), CDPoint(0, 0, 100)};
        p->CalculerTriangleInterieur(std::abs(def.paroi));
        p->x = p->y = p->z = 0;
        // Half the length, then the centroid of the triangle: (100, 33.33, 33.33) for the prism of
        // the table.
        p->decalage = CDPoint(0 + def.dim[0] / 2, (0 + 100 + 0) / 3.0, (0 + 0 + 100) / 3.0);
    }
    ElementArbre item = nullptr;
    selection->AjouterComposant(nouveau, nullptr, nullptr, item, arbre, false);
    // The parent is needed from here on: the volume hangs under an element, and that element under
    // the region set up at the end.
    if (item == nullptr || p->parent == nullptr) return false;
    arbre->SelectionnerElement(item);

    p->SetModeAffichage(CComposant::AffichagePlein);
    p->SetMateriau(1);
    p->SetDensite(densite1);
    CComposant* element = p->parent;
    element->indexEnfantPrincipal = 0;
    if (def.divisions[0] > 0) {
        p->nbDivisions1 = def.divisions[0];
        p->nbDivisions2 = def.divisions[1];
    }
    // In this model a cylinder of radius 48 runs through a box 100 wide and leaves 2 of wall at
    // the thinnest point. Its length of 300 equals that of the box.
    if (indice == 2) {
        // The void cylinder along Z through the box; the element carries the position.
        auto vide = std::make_unique<CComposant>(CComposant::CylindreZ, 0, "");
        CComposant* v = vide.get();
        v->dim1 = 48;
        v->dim2 = 300;
        v->epaisseur = -1;
        ElementArbre itemVide = nullptr;
        element->AjouterComposant(vide, nullptr, nullptr, itemVide, arbre, false);
        if (v->parent == nullptr) return false;
        v->SetMateriau(0);
        v->SetDensite(DensiteListe(liste, 0));
        v->SetCouleur(0xFFFFFF);
        // Set again after the second child is added, so that the box, added first, remains the
        // main child.
        element->indexEnfantPrincipal = 0;
        element->SetModeAffichage(CComposant::AffichagePlein);
        // Moving the element moves the box and the cylinder together; in the other models the
        // volume itself is positioned.
        element->SetPosition(P.x, P.y, P.z);
        // The detectors are inserted by a command that is given no target, so the selection is
        // first put back on the box.
        arbre->SelectionnerElement(item);
    } else {
        p->SetPosition(P.x, P.y, P.z);
    }

    const std::vector<CDPoint> positions = PositionsDetecteurs(indice);
    for (size_t k = 0; k < positions.size(); ++k) {
        cadre->OnInsererComposant(32806);
        // The insertion command hands back no pointer, so the new detector is reached through the
        // selection. If that is not a detector, the model is abandoned before anything is renamed
        // or moved.
        CComposant* d = cadre->ComposantSelectionne();
        if (d == nullptr || !d->EstDetecteur()) return false;
        d->nom = "Detector " + std::to_string(k + 1);
        if (d->itemArbre != nullptr) arbre->SetTexteElement(d->itemArbre, d->nom);
        d->SetPosition(positions[k].x, positions[k].y, positions[k].z);
    }

    CComposant* region = element->parent;
    if (region == nullptr || region->type != CComposant::Region) return false;
    // The region is rotated about the three axes so that the geometry is not aligned with them.
    // The positions in PositionsDetecteurs are written without these rotations.
    region->SetTransformationSimple(-45, CComposant::PlacementRZ);
    region->SetTransformationSimple(130, CComposant::PlacementRY);
    region->SetTransformationSimple(45, CComposant::PlacementRX);
    region->SetMateriau(1);
    region->SetDensite(densite1);
    region->SetCouleur(65280);

    cadre->OnRafraichirArbre();
    document->SetModifiedFlag(true);
    cadre->RecentrerVues();
    SilenceMessages silence;
    return document->OnSaveDocument(chemin);
}

// --- Ray tracing, post-processing and comparison ------------------------------------------------

bool CTestsAutomatiques::TesterRayTracing(const std::string& chemin, bool minimum) {
    if (document == nullptr || materiaux == nullptr || racine == nullptr || !detecteurs->choixFait)
        return false;
    std::string ligne = "\n";
    // This character takes several bytes in UTF-8, so Ligne, which repeats a single char, cannot
    // build the row.
    for (int i = 0; i < 73; ++i) ligne += "¤";
    rapport->Ecrire(ligne);
    rapport->Ecrire((minimum ? "RayTracing Minimum : " : "RayTracing : ") + chemin);
    const std::string m = GetNomSansExtension(chemin);
    const std::string dossier = minimum ? "/RayMinimum/" : "/Ray/";
    CreerDossiers(dossierTests + dossier);
    // These names are kept relative so that the same one can be looked up under dossierTests and
    // dossierReference. For "/boite.ray" they are "/Ray/boite_sector.dat" and
    // "/Ray/boite_sectorMM.dat", or the same under "/RayMinimum/".
    const std::string secteur = dossier + m + "_sector.dat",
                      secteurMM = dossier + m + "_sectorMM.dat";
    const std::string dose = dossierTests + dossier + m + "_dose.dat";
    // A run that fails leaves no older file behind to compare.
    for (const std::string& f : {dose, dossierTests + secteur, dossierTests + secteurMM})
        SupprimerFichier(f);
    // The key is the path without dossierTests, for example "/boite.ray", which is the form
    // PourChaqueModele passes as rel. The names are recorded before the calculation, so a failed
    // run still has its files looked for in the comparison.
    std::vector<std::string>& noms = fichiersSecteurs[chemin.substr(dossierTests.size())];
    noms.push_back(secteur);
    noms.push_back(secteurMM);

    if (!(minimum ? PreparerCourbesCheminMinimum() : PreparerCourbesRayTracing())) {
        Echec(Format(Texte(kCalculEchoue).c_str(), chemin.c_str()));
        return false;
    }
    ParametresDocument h;
    // The document's settings come first and the assignments below replace those the bench
    // controls, so these do not depend on what was stored in the model.
    RemplirParametres(*document, h);
    ParametresSecteurs& p = h.parametres;
    p.racine = racine;
    p.materiaux = materiaux;
    p.detecteurs = detecteurs->Enregistrements();
    p.selection = detecteurs->selection;
    p.typeCourbe = courbes->typeCourbe;
    p.formatCourbe = courbes->format;
    p.avecElectrons = p.avecPhotons = p.avecProtons = true;
    p.uniteEpaisseur = courbes->uniteEpaisseur;
    p.uniteDose = courbes->uniteDose;
    p.fichierElectrons = courbes->fichiers[0];
    p.fichierProtons = courbes->fichiers[1];
    p.fichierPhotons = courbes->fichiers[2];
    p.cheminDose = dose;
    p.cheminSecteur = dossierTests + secteur;
    p.cheminSecteurMM = dossierTests + secteurMM;
    p.nTheta = reglages.nTheta;
    p.nPhi = reglages.nPhi;
    p.parListes = false;
    p.partieVisible = false;
    p.deplacement = false;
    p.normalesMoyennes = false;
    p.filtreMateriau = false;
    bool reussi = false;
    std::string erreur;
    {
        SilenceMessages silence;
        if (minimum) {
            CRayTracingCheminMinimum e;
            e.parametres = p;
            reussi = e.LancerCalculSansDialogue();
            // The error text is copied out because the calculation object ends with this block,
            // while the report is written after the silence is lifted.
            erreur = e.erreur;
        } else {
            CRayTracing e;
            e.parametres = p;
            reussi = e.LancerCalculSansDialogue(racine);
            erreur = e.erreur;
        }
    }
    if (!reussi) Echec(Format(Texte(kCalculEchoue).c_str(), chemin.c_str()) + " " + erreur);
    rapport->TraiterMessages();
    return reussi;
}

// Shows one sector file in the post-processing window and steps through the detectors, selecting
// each in the tree as well. The return value tells whether the window was shown, not whether the
// results are right.
bool CTestsAutomatiques::AfficherSecteurs(const std::string& rel) {
    if (document == nullptr || cadre == nullptr || cadre->GetVueActive() == nullptr ||
        cadre->ArbreModele() == nullptr)
        return false;
    rapport->Ecrire(rel);
    // A run that failed left no file (its failure is reported): nothing to show.
    if (!FichierExiste(dossierTests + rel)) return false;
    // The window is built from the document, so its parameters are filled in before the window is
    // created. These references write straight into the document.
    ParametresPostTraitementSecteurs& pp = document->m_parametresPostTraitement;
    pp.fichierSecteurs = dossierTests + rel;
    pp.detecteur = 1;
    // The dose page reads the bench's curves.
    ParametresRayTracing& r = document->m_parametresRayTracing;
    r.typeCourbe = courbes->typeCourbe;
    r.formatCourbe = courbes->format;
    r.courbeElectron = r.courbePhoton = r.courbeProton = true;
    r.fichierElectron = courbes->fichiers[0];
    r.fichierProton = courbes->fichiers[1];
    r.fichierPhoton = courbes->fichiers[2];
    CPostProSecteurDlg* d = nullptr;
    {
        SilenceMessages silence;
        d = new CPostProSecteurDlg(cadre, document);
    }
    if (!d->Initialise()) {
        // The window has not been shown yet; wxWidgets windows are disposed of with Destroy rather
        // than delete, because events may still be pending for them.
        d->Destroy();
        return false;
    }
    const wxRect cadreEcran = cadre->GetScreenRect();
    d->SetPosition(wxPoint(cadreEcran.GetRight() - d->GetSize().GetWidth(), 50));
    d->Show();
    cadre->OnRafraichirArbre();
    // The list may be missing, in which case the cast gives null and only the direct call below
    // changes the detector.
    auto* liste = dynamic_cast<wxChoice*>(d->FindWindow(3322));
    for (int i = 0; i < detecteurs->GetNombre() && !arretDemande; ++i) {
        // wxChoice sends no event when its selection is set by code, so OnSelchangeDetecteur has
        // to be called explicitly. It takes a number counted from 1 where the list counts from 0.
        if (liste != nullptr && i < static_cast<int>(liste->GetCount())) liste->SetSelection(i);
        if (ElementArbre item = detecteurs->GetItemArbre(i))
            cadre->ArbreModele()->SelectionnerElement(item);
        {
            // A block that cannot be read is told by the comparison; no box waits here.
            SilenceMessages silence;
            d->OnSelchangeDetecteur(i + 1);
        }
        d->Refresh();
        d->Update();
        if (COrvaneView* vue = cadre->GetVueActive()) {
            vue->Refresh();
            vue->Update();
        }
        Attendre(reglages.attenteSecondes);
    }
    d->Close(true);
    rapport->TraiterMessages();
    return true;
}

void CTestsAutomatiques::PourChaqueModele(
    const std::function<void(const std::string& rel, const std::string& chemin)>& action,
    const char* etape) {
    // The model is reopened for each stage, so an action starts from the saved file and not from
    // what an earlier stage changed in memory. A model that does not open is reported under the
    // stage name and skipped.
    for (const std::string& rel : modeles) {
        if (arretDemande) return;
        const std::string chemin = dossierTests + rel;
        if (!OuvrirModele(chemin)) {
            Echec(Format(Texte(kModeleNonOuvert).c_str(), etape, chemin.c_str()));
            continue;
        }
        action(rel, chemin);
    }
}

bool CTestsAutomatiques::PostTraiterSecteurs() {
    if (modeles.empty()) return false;
    PourChaqueModele(
        [&](const std::string& rel, const std::string&) {
            // Uses find rather than operator[], which would add an empty entry for a model that
            // was never calculated.
            auto noms = fichiersSecteurs.find(rel);
            if (noms == fichiersSecteurs.end()) return;
            for (const std::string& f : noms->second) AfficherSecteurs(f);
        },
        "Post-Traitement des fichiers secteurs");
    return true;
}

namespace {

// What a failed comparison of sector files found, on one line: the comparison's findings
// without the file names and the table of sectors, or the file that does not read.
std::string RaisonComparaisonSecteurs(const std::string& message, const std::string& reference,
                                      const std::string& calcule) {
    // Blank lines are dropped and the remaining findings trimmed and joined. "Fichier a", "  Ecart
    // 3 ", "" and "  Ecart 5" become "Ecart 3 ; Ecart 5".
    std::string r;
    size_t debut = 0;
    while (debut < message.size()) {
        size_t fin = message.find('\n', debut);
        // A last line without a newline ends at the end of the text; debut then passes the size
        // and the loop stops.
        if (fin == std::string::npos) fin = message.size();
        std::string ligne = message.substr(debut, fin - debut);
        debut = fin + 1;
        // rfind with position 0 only matches at the start of the line, so this is a prefix test.
        if (ligne.rfind("    k", 0) == 0) break;  // the table of the differing sectors follows
        if (ligne.rfind("Fichier ", 0) == 0) continue;
        while (!ligne.empty() && (ligne.back() == ' ' || ligne.back() == '\r')) ligne.pop_back();
        const size_t i = ligne.find_first_not_of(' ');
        if (i == std::string::npos) continue;
        r += (r.empty() ? "" : " ; ") + ligne.substr(i);
    }
    // With no finding left to quote, the reason given is that one of the two files could not be
    // read or has no sector.
    if (r.empty()) r = "fichier illisible ou sans secteur : " + reference + " ou " + calcule;
    return r;
}

}  // namespace

// Compares each calculated sector file with the reference file of the same relative name. The
// report gets one line per comparison, while the full messages go to ComparaisonsSecteurs.dat.
bool CTestsAutomatiques::ComparerSecteurs() {
    if (modeles.empty()) return false;
    CFichAsc fichier(dossierTests + "/ComparaisonsSecteurs.dat");
    if (!fichier.OuvrirEcriture(false)) {
        Echec(dossierTests + "/ComparaisonsSecteurs.dat");
        return false;
    }
    fichier.EnTete("Comparaison des fichiers secteurs");
    fichier.EcrireTexte("\n");
    for (size_t i = 0; i < modeles.size(); ++i)
        fichier.EcrireTexte(Format("%2d - %s\n", static_cast<int>(i + 1), modeles[i].c_str()));
    fichier.EcrireTexte("\n");
    fichier.Separateur("--");
    fichier.EcrireTexte("\n");
    PourChaqueModele(
        [&](const std::string& rel, const std::string& chemin) {
            auto noms = fichiersSecteurs.find(rel);
            // Two calculations with two files each make four names; any other count means the ray
            // tracing stage did not go through for this model.
            if (noms == fichiersSecteurs.end() || noms->second.size() != 4) {
                Echec(Format(Texte(kModeleAbsentEtape).c_str(), chemin.c_str()));
                return;
            }
            std::vector<std::string> messages;
            // Detectors are counted from 1 and the four files are compared for each, so two
            // detectors give eight messages.
            for (int u = 1; u <= detecteurs->GetNombreSelection(); ++u)
                for (const std::string& f : noms->second) {
                    rapport->Ecrire(f);
                    int nbDiff = 0;
                    std::string message;
                    ComparerFichiersSecteurs(dossierReference + f, dossierTests + f, u, 1.0, nbDiff,
                                             message);
                    rapport->Ecrire(nbDiff != 0 ? "Echec : " + RaisonComparaisonSecteurs(
                                                                   message, dossierReference + f,
                                                                   dossierTests + f)
                                                : "Ok");
                    // Messages are gathered first, so that the model's results are written
                    // together under one heading.
                    messages.push_back(message);
                }
            fichier.Separateur("##");
            for (const std::string& message : messages) {
                fichier.Separateur("--");
                fichier.EcrireTexte(message);
            }
            // Flushed after each model, so that finished comparisons are already handed to the
            // system if the run ends early.
            if (fichier.fichier != nullptr) std::fflush(fichier.fichier);
        },
        "Comparaisons des fichiers secteurs");
    fichier.Fermer();
    return true;
}

// --- Exports -------------------------------------------------------------------------------------

bool CTestsAutomatiques::TesterGdml(const std::string& m) {
    const std::string dossier = dossierTests + "/GDML/GDML_" + m;
    CreerDossiers(dossier);
    // Called before the export is set up because it also updates the root's dim1; the same radius
    // is then given as the world radius.
    const double R = CalculerRayonModele();
    CGdmlExport g;
    g.m_racine = document->m_pRacine;
    g.m_materiaux = document->m_pMateriaux.get();
    g.m_materiauMonde = document->m_nMateriauMonde;
    g.m_dossier = dossier + "/";
    g.m_nomBase = m;
    g.m_cheminFichier = dossier + "/" + m + ".gdml";
    g.m_emplacementSchema = kSchemaGdml;
    g.m_rayonMonde = R;
    // An empty function takes the export's messages, leaving the report to the result tested
    // below.
    g.m_message = [](const std::string&) {};
    bool reussi = false;
    {
        SilenceMessages silence;
        reussi = g.EcrireSansMessage();
    }
    if (!reussi) Echec(Format(Texte(kExportEchoue).c_str(), g.m_cheminFichier.c_str()));
    return reussi;
}

// Exports the open model as a Geant4 project, with or without GDML. If the named volume is not
// found, the current selection is used, and a group or a detector is refused; OuvrirModele leaves
// the first detector selected.
bool CTestsAutomatiques::TesterGeant4(const std::string& m, bool gdml) {
    VArbreModele* arbre = cadre->ArbreModele();
    if (arbre == nullptr || document->m_pRacine == nullptr) return false;
    // The search folds case over the Latin-1 letters of the UTF-8 names.
    if (CComposant* trouve = RechercherComposant(document->m_pRacine, kVolumeGeant4, false))
        if (trouve->itemArbre != nullptr) arbre->SelectionnerElement(trouve->itemArbre);
    CComposant* volume = cadre->ComposantSelectionne();
    if (volume == nullptr || volume->EstGroupe() || volume->EstDetecteur()) return false;
    CExportGeant4 e;
    // Stored settings are loaded first and then overwritten, so the order of these lines matters.
    e.Charger();
    e.cheminModele = document->GetPathName();
    e.racine = document->m_pRacine;
    e.volumeSensible = volume;
    e.listeMateriaux = document->m_pMateriaux.get();
    e.tableElements = document->m_pTableElements.get();
    e.materiauMonde = document->m_nMateriauMonde;
    std::string projet = m.empty() ? "TestGeant4" : m;
    // Only an ASCII lower-case first letter is changed: "testG4" becomes "TestG4". An empty name
    // has been replaced before, so projet[0] exists.
    if (projet[0] >= 'a' && projet[0] <= 'z') projet[0] = static_cast<char>(projet[0] - 'a' + 'A');
    e.nomProjet = projet;
    e.utilisationGDML = gdml;
    e.emplacementSchemaGDML = kSchemaGdml;
    e.codeParticule = 2212;
    e.nombreTirs = 1000;
    e.typeScenario = 102;
    e.centreSource[0] = 0;
    e.centreSource[1] = 0;
    e.centreSource[2] = 3500;
    e.typeEnergie = 110;
    e.energieIncidente = 100.0;
    e.fichierFlux.clear();
    e.typePosition = "Point";
    e.typeDirection = 300;
    e.typeDistributionAngulaire = 302;
    // The source sits at z = 3500 and fires along -Z, towards the origin.
    e.directionTir[0] = 0;
    e.directionTir[1] = 0;
    e.directionTir[2] = -1;
    e.faireHistogramme = true;
    e.typeDetecteur = 600;
    CExportGeant4::Resultat r;
    {
        SilenceMessages silence;
        r = e.Exporter();
    }
    if (!r.reussi)
        Echec(Format(Texte(kExportEchoue).c_str(),
                     (r.dossierProjet.empty() ? m : r.dossierProjet).c_str()) +
              " " + r.message);
    // True means that the export was attempted; a failed export is told by the report line above.
    return true;
}

// --- The run -----------------------------------------------------------------------------------

bool CTestsAutomatiques::Executer() {
    if (document == nullptr || cadre == nullptr || cadre->GetVueActive() == nullptr) return false;
    const bool occupe = cadre->EstOccupe();
    cadre->SetOccupe(true);
    // Closing the frame during the run becomes a question whether to stop. The handler returns
    // false either way, so the frame stays open until the stages have wound down.
    auto questionAvant = cadre->questionFermeture;
    cadre->questionFermeture = [this] {
        if (BoiteMessage(Texte(kQuestionArret), MB_YESNO, MB_ICONQUESTION) == IDYES)
            DemanderArret();
        return false;
    };
    if (reglages.reduit)
        rapport->Ecrire(Format(Texte(kTailleReduite).c_str(), reglages.nTheta, reglages.nPhi));

    PrendreMateriaux();
    PreparerCourbes();
    Banniere("Création des modèles");
    // Compared with the count after the stage, so that "OK" depends on this stage's failures
    // alone.
    const int avant = NombreEchecs();
    CreerModeles();
    if (NombreEchecs() == avant) rapport->Ecrire("OK");
    Banniere("Création de la liste des modèles");
    CreerListeModeles();
    if (modeles.empty()) {
        // No model at all counts as a failure, and the remaining stages are skipped.
        ++nbEchecs;
    } else {
        rapport->Ecrire("OK");
        Banniere("Calculs Ray-Tracing");
        // TesterRayTracing appends to these lists, so names left over would break the count of
        // four that ComparerSecteurs expects.
        fichiersSecteurs.clear();
        PourChaqueModele(
            [&](const std::string&, const std::string& chemin) {
                TesterRayTracing(chemin, false);
                TesterRayTracing(chemin, true);
            },
            "Calculs Ray-Tracing");
        NouveauModeleVide();
        if (!arretDemande) {
            Banniere("Post-Traitement des fichiers secteurs");
            PostTraiterSecteurs();
        }
        if (!arretDemande) {
            Banniere("Comparaisons des fichiers secteurs");
            ComparerSecteurs();
        }
        if (!arretDemande) {
            Banniere("GDML");
            CreerDossiers(dossierTests + "/GDML");
            PourChaqueModele(
                [&](const std::string&, const std::string& chemin) {
                    TesterGdml(GetNomSansExtension(chemin));
                },
                "GDML");
        }
        if (!arretDemande) {
            Banniere("Geant4");
            for (const std::string& rel : modeles) {
                // This stage uses a single model, which is not one of those CreerModeles builds;
                // if the list does not hold it, nothing is exported here.
                if (rel != "/TestG4.ray" || arretDemande) continue;
                const std::string chemin = dossierTests + rel;
                if (!OuvrirModele(chemin)) {
                    Echec(Format(Texte(kModeleNonOuvert).c_str(), "Geant4", chemin.c_str()));
                    continue;
                }
                TesterGeant4(GetNomSansExtension(chemin), false);
                TesterGeant4(GetNomSansExtension(chemin), true);
            }
        }
        if (!arretDemande) EtapesMonteCarlo();
        NouveauModeleVide();
    }
    if (arretDemande) {
        rapport->Ecrire(Texte(kInterrompu));
        NouveauModeleVide();
    }
    const int echecs = NombreEchecs();
    if (!modeles.empty() || arretDemande)
        rapport->Ecrire(echecs == 0 ? std::string("AutoTests OK")
                                    : Format(Texte(kBilanEchecs).c_str(), echecs));
    // The temporary handler captures this bench, so the former one has to be restored before the
    // bench is destroyed.
    cadre->questionFermeture = questionAvant;
    cadre->SetOccupe(occupe);
    return echecs == 0;
}

// Registers the function that starts the bench. A new bench, with freshly read settings, lives on
// the stack for each run and only borrows the document and the frame.
void EnregistrerBancValidation() {
    EnregistrerTestsValidation([](COrvaneDoc& document, CMainFrame* cadre) {
        if (cadre == nullptr) return false;
        // The command asks before a modified model is replaced; a start with "-autotests" has
        // a new, unmodified model and asks nothing.
        if (document.IsModified() && !cadre->QuestionEnregistrement()) return false;
        CTestsAutomatiques banc(ReglagesBanc::Lire());
        banc.document = &document;
        banc.cadre = cadre;
        return banc.Executer();
    });
}
