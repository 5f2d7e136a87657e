/*
 * Builds, copies, frees and describes one scoring volume. Its element comes in one of two ways:
 * taken from the model, or built here in silicon as a box, cylinder or sphere. Either way fills
 * surface, volume and masse, which InitialiserResultats then copies into the scores, so it has to
 * run afterwards. Assigned copies share the element pointer together with its ownership flag, and
 * Liberer is the one method here that deletes the element.
 */
#include "mc_runs/scoring/CVolumeSensible.h"

#include <cmath>
#include <memory>

#include "foundation/CFichAsc.h"
#include "foundation/CFormeCAO.h"
#include "foundation/CTransformation.h"
#include "mc_runs/sources/CSource.h"
#include "model/CComposant.h"
#include "model/CInformation.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "model/PlacementInverse.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "ray_query/CBoitesEnglobantes.h"

namespace {

constexpr double kDensiteSilicium = 2.33;  // g/cm3
constexpr int32_t kTranslation = 4097;
constexpr int kProfondeurOctree = 8;  // as the sources index their solids

bool Fini(double v) { return std::isfinite(v); }

}  // namespace

// The raw members have no value yet at this point, so the assignment must set every one of them. A
// field added to the class has to be added there or in CopierChampsDefinition too.
CVolumeSensible::CVolumeSensible(const CVolumeSensible& autre) { *this = autre; }

CVolumeSensible& CVolumeSensible::operator=(const CVolumeSensible& a) {
    if (this == &a) return *this;
    // The target's own entry records are set aside and put back at the end, so those of the source
    // never come across.
    std::vector<CEntreeVolume> gardees = std::move(entrees);
    CopierChampsDefinition(a);
    noeud = a.noeud;
    matrice = a.matrice;
    rayonEnglobant = a.rayonEnglobant;
    surface = a.surface;
    volume = a.volume;
    masse = a.masse;
    resultats = a.resultats;
    for (int i = 0; i < 7; ++i) atteint[i] = a.atteint[i];
    entrees = std::move(gardees);
    return *this;
}

// Shared by assignment and CopierDefinition. It takes the ownership flag but not noeud, so after
// CopierDefinition the flag can be true with a null node; Liberer therefore tests the node as
// well.
void CVolumeSensible::CopierChampsDefinition(const CVolumeSensible& a) {
    document = a.document;
    racine = a.racine;
    tableElements = a.tableElements;
    materiaux = a.materiaux;
    type = a.type;
    nom = a.nom;
    centre = a.centre;
    longueurX = a.longueurX;
    longueurY = a.longueurY;
    longueurZ = a.longueurZ;
    rayon = a.rayon;
    hauteur = a.hauteur;
    proprietaireNoeud = a.proprietaireNoeud;
    energieEnregistree = a.energieEnregistree;
    energieEntree = a.energieEntree;
}

// Forgets the node without deleting it, so an owned element must go through Liberer instead. The
// links to the document, model root, element table and materials are cleared too and have to be
// set again before the volume is built.
void CVolumeSensible::Vider() {
    document = nullptr;
    racine = nullptr;
    tableElements = nullptr;
    materiaux = nullptr;
    type = 0;
    nom.clear();
    centre = CDPoint();
    noeud = nullptr;
    matrice.Identite();
    longueurX = longueurY = longueurZ = rayon = hauteur = 0;
    rayonEnglobant = 0;
    surface = volume = masse = 0;
    resultats.Vider();
    for (bool& b : atteint) b = false;
    proprietaireNoeud = false;
    energieEnregistree = false;
    energieEntree = 0;
}

void CVolumeSensible::Liberer() {
    // The deletion comes before Vider, which would lose both the pointer and the flag. Other
    // copies still hold the same pointer, so they must not use it or free it after this.
    if (noeud && proprietaireNoeud) delete noeud;
    noeud = nullptr;
    Vider();
}

void CVolumeSensible::CopierDefinition(const CVolumeSensible& a) {
    // The reset comes first, so the argument must be another object: passing the volume itself
    // would wipe the definition before it is copied.
    Vider();
    CopierChampsDefinition(a);
}

// Runs its checks in order and writes the volume's kind, name, node and measures only once they
// have all passed. A refusal after the first check still leaves the ownership flag cleared and the
// index k stored on the element.
bool CVolumeSensible::DefinirDepuisComposant(CComposant* e, int k, std::string* erreur) {
    // Lets each check fill the message and return false in one statement. The element may be null
    // here, and the message then starts with an empty name.
    auto refuser = [&](int numero) {
        if (erreur)
            *erreur = Format("%s: %s", e ? e->nom.c_str() : "",
                             Texte(static_cast<unsigned>(numero)).c_str());
        return false;
    };
    if (!e || e->type != CComposant::Element) return refuser(80000);
    // The element belongs to the model, so Liberer must only forget it, not delete it.
    proprietaireNoeud = false;
    e->indexVolumeSensible = k;
    if (e->NbEnfants() == 0) return refuser(80001);
    int principal = e->indexEnfantPrincipal;
    // A main child that exists is kept, whatever its density. Otherwise the last child of positive
    // density is taken: with densities 2.7, 0, 1.2, 0 the search stops at index 2. With no match
    // the index stays at -1, and the null test below relies on GetEnfant giving null for it.
    if (!e->GetEnfant(principal)) {
        principal = -1;
        for (int i = e->NbEnfants() - 1; i >= 0; --i)
            if (e->GetEnfant(i)->GetDensite() > 0) {
                principal = i;
                break;
            }
    }
    CComposant* solide = e->GetEnfant(principal);
    if (!solide) return refuser(80002);

    CMatrice monde;
    // When a root is set but no matrix can be obtained for the element, the identity is used
    // rather than refusing the volume.
    if (racine && !MatriceJusquAuParent(racine, e, monde)) monde.Identite();
    CMatrice inverse;
    bool finie = true;
    for (double v : monde.m) finie = finie && Fini(v);
    // The inverse itself is not used; computing it is how a placement that cannot be inverted gets
    // refused.
    if (!finie || !inverse.Inverser(monde)) return refuser(80003);
    CInformation info;
    // The measures go to locals first, so a result that is not finite leaves the volume's previous
    // ones in place.
    const double a = info.Surface(e), v = info.Volume(e), m = info.Masse(e);
    if (!Fini(a) || !Fini(v) || !Fini(m)) return refuser(80003);

    type = ELEMENT;
    nom = e->nom;
    noeud = e;
    // The world placement goes on the element, while the volume's own matrix stays the identity. A
    // standard volume differs: it keeps the same placement in both.
    matrice.Identite();
    e->matrice = monde;
    e->materiau = solide->materiau;
    e->indexEnfantPrincipal = principal;
    surface = a;
    volume = v;
    masse = m;
    // Triangles of the transport for a CAD solid or a solid merged from several primitives.
    if ((solide->EstSolideCAO() || e->NbEnfants() > 1) && e->formeCAO)
        e->formeCAO->SommetsEtTriangles(e->etatMaillage, kProfondeurOctree,
                                        solide->EstSolideCAO() ? "step" : "occ");
    return true;
}

// A type other than BOITE or CYLINDRE is handled as a sphere, both in the checks and in the
// construction.
bool CVolumeSensible::ConstruireVolumeStandard(std::string* erreur) {
    const double dims[] = {longueurX, longueurY, longueurZ, rayon, hauteur};
    bool bon = Fini(centre.x) && Fini(centre.y) && Fini(centre.z);
    // All five dimensions must be finite, even those the shape does not use, but only the shape's
    // own must be positive. A sphere with hauteur 0 passes; one with an infinite hauteur does not.
    for (double d : dims) bon = bon && Fini(d);
    if (type == BOITE) bon = bon && longueurX > 0 && longueurY > 0 && longueurZ > 0;
    else if (type == CYLINDRE) bon = bon && rayon > 0 && hauteur > 0;
    else bon = bon && rayon > 0;
    if (!bon) {
        if (erreur) *erreur = Texte(80004);
        return false;
    }
    const std::string detecteur = Texte(34006);
    nom = detecteur + " " + Texte(32812);
    auto element = std::make_unique<CComposant>(CComposant::Element, 0, nom);
    proprietaireNoeud = true;

    CMateriau si;
    si.nom = Texte(34008);
    si.commentaire = "Si";
    si.densite = kDensiteSilicium;
    si.tableElements = tableElements;
    // One element, Z = 14, carrying the whole mass fraction.
    si.listeZ = {14};
    si.fractionsMassiques = {1.0};
    si.LierElements();
    // Stays at -1 when there is no material list or when silicon can be neither found nor added.
    int numero = -1;
    if (materiaux) {
        // A matching material already in the list is reused; a new number is requested only when
        // the search fails.
        int i = materiaux->Rechercher(&si);
        if (i < 0) {
            si.numero = materiaux->NouveauNumero();
            // Found again by its number: its name may be empty (no language file).
            if (materiaux->Ajouter(si)) i = materiaux->RechercherNumero(si.numero);
        }
        if (CMateriau* m = materiaux->GetMateriau(i)) numero = m->numero;
    }
    element->materiau = numero;
    element->densite = kDensiteSilicium;

    auto enfant = std::make_unique<CComposant>(CComposant::Boite, 0, "");
    CInformation info;
    int nomElement;
    switch (type) {
        case BOITE:
            enfant =
                std::make_unique<CComposant>(CComposant::Boite, 0, detecteur + " " + Texte(32706));
            enfant->DefinirBoite(longueurX, longueurY, longueurZ, -1, 1.0);
            surface = info.SurfaceBoite(*enfant);
            volume = info.VolumeBoite(*enfant);
            nomElement = 34009;
            break;
        case CYLINDRE:
            enfant = std::make_unique<CComposant>(CComposant::CylindreZ, 0,
                                                  detecteur + " " + Texte(32708));
            enfant->DefinirCylindre(hauteur, rayon, -1, CComposant::CylindreZ, 1.0);
            surface = info.SurfaceCylindre(*enfant);
            volume = info.VolumeCylindre(*enfant);
            nomElement = 34010;
            break;
        default:
            enfant =
                std::make_unique<CComposant>(CComposant::Sphere, 0, detecteur + " " + Texte(32709));
            enfant->DefinirSphere(rayon, -1, 1.0);
            surface = info.SurfaceSphere(*enfant);
            volume = info.VolumeSphere(*enfant);
            nomElement = 34011;
            break;
    }
    enfant->epaisseur = -1;
    enfant->materiau = numero;
    enfant->densite = kDensiteSilicium;
    // mm3 times 0.001 gives cm3, times the density gives grams, times 0.001 gives kg. A box of 10
    // x 10 x 10 mm is 1000 mm3, or 1 cm3, so 2.33 g and 0.00233 kg.
    masse = volume * 0.001 * kDensiteSilicium * 0.001;
    element->nom = Texte(static_cast<unsigned>(nomElement));

    const CTransformation translation(kTranslation, centre.x, centre.y, centre.z, 0, 0, 0, 0);
    matrice.Composer(translation);
    element->matrice = matrice;
    element->InsererTransformation(0, translation);
    element->InsererEnfant(0, enfant);
    element->indexEnfantPrincipal = 0;

    CBoitesEnglobantes boites;
    // Needs the child and the transformation already inserted, since the box is computed from the
    // element. A box of 2 x 3 x 6 mm has a diagonal of 7 mm, hence a radius of 3.5 mm. A sphere
    // leaves rayonEnglobant as it was.
    if ((type == BOITE || type == CYLINDRE) && boites.CalculerBoite(CMatrice(), element.get()))
        rayonEnglobant = 0.5 * element->boiteMax.Difference(element->boiteMin).Norme();
    // Until here the unique_ptr would free the element on an early exit; from now on the raw
    // pointer holds it and Liberer has to delete it.
    noeud = element.release();
    return true;
}

// The scores receive copies of the measures, so a volume rebuilt later needs this call again. The
// spectra are zeroed after the bins are laid out, and also when that layout fails.
bool CVolumeSensible::InitialiserResultats(CSource& source) {
    resultats.typeSource = source.typeSource;
    resultats.surface = surface;
    resultats.volume = volume;
    resultats.masse = masse;
    const bool ok = resultats.InitialiserHistogrammes(source) == CTraitementResultats::BINS_OK;
    resultats.RemiseAZeroSpectres();
    return ok;
}

void CVolumeSensible::EcrireMatrice(CFichAsc& f) const {
    if (f.fichier) matrice.Ecrire(f.fichier, Texte(34020));
}

void CVolumeSensible::EcrireDescription(CFichAsc& f) const {
    std::string materiau;
    if (materiaux && noeud) {
        // The material is found through the number stored on the element; the name stays empty
        // when the list, the node or the material is absent.
        const int i = materiaux->RechercherNumero(noeud->materiau);
        if (CMateriau* m = materiaux->GetMateriau(i)) materiau = m->nom;
    }
    f.EcrireTexte(Format("%s: %s\n\n", Texte(34012).c_str(), NomSurUneLigne(nom).c_str()));
    f.EcrireTexte(Format("%s: %s\n\n", Texte(34013).c_str(), NomSurUneLigne(materiau).c_str()));
    switch (type) {
        case ELEMENT:
            f.EcrireTexte(Format("%s\n", Texte(32812).c_str()));
            EcrireMatrice(f);
            break;
        case BOITE:
            f.EcrireTexte(Format("%s\n", Texte(32706).c_str()));
            f.EcrireTexte(
                Format("    dimensions = %f %f %f mm\n", longueurX, longueurY, longueurZ));
            break;
        case CYLINDRE:
            f.EcrireTexte(Format("%s\n", Texte(32708).c_str()));
            f.EcrireTexte(Format("    %s = %f mm\n", Texte(34014).c_str(), rayon));
            f.EcrireTexte(Format("    %s = %f mm\n", Texte(34015).c_str(), hauteur));
            break;
        case SPHERE:
            f.EcrireTexte(Format("%s\n", Texte(32709).c_str()));
            f.EcrireTexte(Format("    %s = %f mm\n", Texte(34014).c_str(), rayon));
            break;
        default: break;
    }
    f.EcrireTexte("\n");
    f.EcrireTexte(Format("%s : %e mm\xc2\xb2\n", Texte(34016).c_str(), surface));
    f.EcrireTexte(Format("%s  : %e mm3\n", Texte(34017).c_str(), volume));
    const std::string m = Texte(34018);
    // The unit follows the size: 0.00233 kg is written as 2.33 g and 5e-6 kg as 5 mg. The bounds
    // are strict, so exactly 1 kg appears as 1000 g, and a mass of 1e-6 kg or less gets no line.
    if (masse > 1) f.EcrireTexte(Format("%s   : %e kg\n", m.c_str(), masse));
    else if (masse > 0.001) f.EcrireTexte(Format("%s   : %e g\n", m.c_str(), masse * 1000));
    else if (masse > 1e-6) f.EcrireTexte(Format("%s   : %e mg\n", m.c_str(), masse * 1e6));
    const CDPoint p = noeud ? CDPoint(noeud->x, noeud->y, noeud->z) : CDPoint();
    f.EcrireTexte("\n");
    f.EcrireTexte(Format("%s : %f %f %f mm\n", Texte(34019).c_str(), p.x, p.y, p.z));
    f.EcrireTexte("\n");
    f.Separateur("-");
}
