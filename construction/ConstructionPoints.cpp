/*
 * Turns picked control points and typed values into boxes, cylinders, cones, prisms, spheres and
 * detectors of the model. A shape page fills the values of its active group in LirePoints, which
 * moves groupe on to the next group, or takes a typed value through Saisir. Construire then checks
 * the sizes, lets Preparer find the receiving node and write the placement records, and either
 * defines the document's preview component or passes a new one to Finir, which inserts it and
 * resets the page. Picked points are kept in model coordinates, while sides, axes and prism
 * corners are working-frame values, so the frame's rotation is read again at each use. The
 * detector page shares none of these steps and draws no preview.
 */
#include "construction/ConstructionPoints.h"

#include <algorithm>
#include <cmath>

#include "app/CAction.h"
#include "app/CListPointControle.h"
#include "app/COrvaneDoc.h"
#include "app/TextesProgramme.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Serves both as the smallest accepted dimension and as the tolerance when directions and
// coordinates are compared.
constexpr double kMin = 1e-6;
constexpr unsigned kDimensionsInvalides = 34332, kEpaisseurHorsPlage = 34333, kRepereAligne = 34334,
                   kAxeOblique = 34335, kInsertion = 34787, kRepos = 57345;
// Unnumbered texts of the bar.
constexpr unsigned kPlacementIrreversible = 87500;

CTransformation Translation(const CDPoint& v) {
    return CTransformation(CTransformation::Translation, v.x, v.y, v.z, 0, 0, 0, 0);
}

double Composante(const CDPoint& p, int k) { return k == 0 ? p.x : (k == 1 ? p.y : p.z); }

// The reference overload lets Champ return the address of a single coordinate, so Saisir can write
// into a point as into a plain field.
double& Composante(CDPoint& p, int k) { return k == 0 ? p.x : (k == 1 ? p.y : p.z); }

CDPoint Milieu(const CDPoint& a, const CDPoint& b) {
    return CDPoint((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

CDPoint Moins(const CDPoint& a, const CDPoint& b) {
    return CDPoint(a.x - b.x, a.y - b.y, a.z - b.z);
}

double Distance(const CDPoint& a, const CDPoint& b) { return Moins(a, b).Norme(); }

// The unit direction from P to Q and its length; the direction stays when they coincide.
void Direction(const CDPoint& P, const CDPoint& Q, CDPoint& direction, double& longueur) {
    const CDPoint d = Moins(Q, P);
    longueur = d.Norme();
    // When the points coincide the length still becomes 0, so a build that needs this length is
    // refused although the old direction remains.
    if (longueur > 0) direction = CDPoint(d.x / longueur, d.y / longueur, d.z / longueur);
}

// An oblique axis or extrusion: the working frame is proposed along it (turned back into model
// axes), or the refusal when there is no axis bar. Always false.
bool ProposerRepere(const ContexteConstruction& c, const CDPoint& axeRepere, bool apercu) {
    const RotationTravail r = c.Rotation();
    const CDPoint axe = r.tournee ? r.M.Transformer(axeRepere) : axeRepere;
    if (c.cadre->ProposerRepere(axe)) {
        c.cadre->TexteEtat(Texte(kRepereAligne));
        return false;
    }
    if (apercu) c.cadre->TexteEtat(Texte(kAxeOblique));
    else c.cadre->Message(Texte(kAxeOblique));
    return false;
}

}  // namespace

// The sign is dropped: (0, 0, -1) gives 2 just as (0, 0, 1) does. The tolerance is on the
// component, so a direction with z = 0.9999995 still counts as the z axis, which allows a tilt of
// about 0.08 degrees. The vector must have unit length, or an aligned one is reported as oblique.
int AxeDeDirection(const CDPoint& d) {
    if (std::fabs(std::fabs(d.x) - 1) < kMin) return 0;
    if (std::fabs(std::fabs(d.y) - 1) < kMin) return 1;
    if (std::fabs(std::fabs(d.z) - 1) < kMin) return 2;
    return -1;
}

// Computed from the document's current axes and angles at each call, so a page must not keep the
// result across a change of the working frame.
RotationTravail ContexteConstruction::Rotation() const {
    if (!document) return RotationTravail();
    const RotationsRepere r{document->m_axesRepere[0], document->m_anglesRepere[0],
                            document->m_axesRepere[1], document->m_anglesRepere[1]};
    return LireRotationTravail(document->m_bRepereTravail, r);
}

// ---------------------------------------------------------------------------------------------
// Common steps

bool CPageConstruction::Saisir(const ContexteConstruction& c, int id, double v) {
    double* champ = Champ(id);
    // The result tells whether the id belongs to the page, not whether the value was stored: an
    // ignored value still returns true.
    if (champ == nullptr) return false;
    // A value that is not a finite number is ignored.
    if (!std::isfinite(v)) return true;
    // AvantSaisie runs while the field holds its old value and therefore receives v; ApresSaisie
    // gets just the id and reads the new value from the fields.
    AvantSaisie(c, id, v);
    *champ = v;
    ApresSaisie(id);
    return true;
}

// Needs a valid context, since the frame and the document are used without a test. The constant
// false lets a caller refuse and leave in one return statement.
bool CPageConstruction::Refuser(const ContexteConstruction& c, const std::string& texte,
                                bool apercu) {
    if (apercu) c.cadre->TexteEtat(texte);
    else c.cadre->Message(texte);
    c.document->m_bApercu = 0;
    c.document->EtatVue().apercuVu = false;
    return false;
}

void CPageConstruction::TexteRepos(const ContexteConstruction& c) {
    c.cadre->TexteEtat(Texte(kRepos));
}

// The component itself stays with the document for the next preview; clearing parent cuts its link
// to the node in whose frame it was last shown.
void CPageConstruction::ViderApercu(const ContexteConstruction& c) {
    if (c.document && c.document->m_pApercu) {
        c.document->m_pApercu->Vider();
        c.document->m_pApercu->parent = nullptr;
    }
}

bool CPageConstruction::Preparer(const ContexteConstruction& c, int kind, bool apercu, Objet& o) {
    COrvaneDoc& d = *c.document;
    // Without a current component the model's root receives the object.
    CComposant* cible = d.m_pComposantSelectionne ? d.m_pComposantSelectionne : d.m_pRacine;
    if (cible == nullptr) return false;
    // NoeudReceveur is given the owning pointer, so sonde designates whichever one holds the
    // object: the document's for a preview, o.nouveau for a build.
    std::unique_ptr<CComposant>* sonde = nullptr;
    if (apercu) {
        if (!d.m_pApercu) return false;
        ViderApercu(c);
        d.m_pApercu->type = kind;
        // Raised before the placement is known to work; the refusals below go through Refuser,
        // which lowers it again.
        d.m_bApercu = 1;
        o.objet = d.m_pApercu.get();
        sonde = &d.m_pApercu;
    } else {
        o.nouveau = std::make_unique<CComposant>(kind, 0, "");
        o.objet = o.nouveau.get();
        sonde = &o.nouveau;
    }
    o.noeud = NoeudReceveur(cible, *sonde, c.cadre->Arbre());
    if (o.noeud == nullptr)
        return Refuser(c, TexteFormate(71002, CComposant::NomParDefaut(kind)), apercu);
    // A negative result means that the placement of the receiving node cannot be undone; otherwise
    // it is the index at which the pages later insert the object's translation.
    o.n = InsererPlacementInverse(*o.objet, o.noeud);
    if (o.n < 0) return Refuser(c, Texte(kPlacementIrreversible), apercu);
    const RotationTravail r = c.Rotation();
    // Appended at the end, so the index o.n found above stays valid for the record a page inserts
    // afterwards.
    if (r.tournee) o.objet->InsererTransformation(o.objet->NbTransformations(), r.Enregistrement());
    return true;
}

void CPageConstruction::MontrerApercu(const ContexteConstruction& c, Objet& o) {
    // The parent link alone places the preview in the frame of its node; the component is not
    // added to that node and remains owned by the document.
    o.objet->parent = o.noeud;
    c.document->m_bApercu = 1;
    c.document->EtatVue().apercu = o.objet;
    c.document->EtatVue().apercuVu = true;
}

bool CPageConstruction::Inserer(const ContexteConstruction& c, std::unique_ptr<CComposant> objet) {
    COrvaneDoc& d = *c.document;
    CComposant* cible = d.m_pComposantSelectionne ? d.m_pComposantSelectionne : d.m_pRacine;
    objet->parent = nullptr;
    ElementArbre item = nullptr;
    // The raw pointer gives access to the type and the name after the call below, which receives
    // the owning pointer itself and may take the component out of it.
    CComposant* const brut = objet.get();
    CComposant* recu =
        cible->AjouterComposant(objet, nullptr, nullptr, item, c.cadre->Arbre(), false);
    if (recu == nullptr) {
        c.cadre->Message(TexteFormate(71002, CComposant::NomParDefaut(brut->type)));
        return false;
    }
    d.SetModifiedFlag(true);
    d.m_pRacine->MettreAJourMatrices();
    if (item != nullptr) c.cadre->SelectionnerItem(item);
    if (d.m_pAction)
        d.m_pAction->EnregistrerEtat(recu, CAction::INSERTION, Texte(kInsertion) + brut->nom);
    return true;
}

// When the insertion is refused the page keeps its values, so the user can choose another
// component and try again. After a success the page's fields are back to their defaults and no
// longer describe the inserted object.
bool CPageConstruction::Finir(const ContexteConstruction& c, std::unique_ptr<CComposant> objet) {
    if (!Inserer(c, std::move(objet))) return false;
    Reinitialiser(c);
    TexteRepos(c);
    return true;
}

bool CPageConstruction::RefuserEpaisseur(const ContexteConstruction& c, double haut) {
    // The upper bound is raised to kMin so that the range shown is never reversed: for a cone with
    // a radius of 0 the text gives 1e-6 to 1e-6.
    c.cadre->Message(Format(Texte(kEpaisseurHorsPlage).c_str(), kMin, std::max(haut, kMin)));
    return false;
}

bool CPageConstruction::PointsSelectionnes(const ContexteConstruction& c, CDPoint& P, CDPoint& Q,
                                           CDPoint* S) {
    const CListPointControle& l = *c.liste;
    // The selection holds indices into the list of points, and an index outside that list makes
    // the whole reading fail. P may already be written by then, so callers must test the result
    // before using the points. Selected points beyond those asked for are ignored.
    const auto point = [&l](size_t i, CDPoint& p) {
        const int32_t index = l.selectionPoints[i];
        if (index < 0 || static_cast<size_t>(index) >= l.points.size()) return false;
        p = l.points[static_cast<size_t>(index)].position;
        return true;
    };
    if (l.selectionPoints.size() < (S ? 3u : 2u)) return false;
    return point(0, P) && point(1, Q) && (!S || point(2, *S));
}

// ---------------------------------------------------------------------------------------------
// Box

bool CPageBoite::LirePoints(const ContexteConstruction& c) {
    if (!c.liste) return false;
    const RotationTravail r = c.Rotation();
    CDPoint P, Q;
    const bool deux = c.liste->selectionPoints.size() >= 2;
    const bool lus = deux && PointsSelectionnes(c, P, Q);
    // Two or more selected points are used up even when they could not be read. A single one stays
    // selected, waiting for its partner.
    if (deux) c.liste->ViderSelectionPoints();
    if (lus) {
        if (groupe == 1) {
            coin1 = P;
            coin2 = Q;
            centre = Milieu(P, Q);
            groupe = 2;
        } else if (groupe == 2) {
            epaisseur = Distance(P, Q);
            groupe = 0;
            // The wall has no effect on the sides, so they are not computed again here.
            return true;
        } else return false;
    }
    // The sides follow the working frame, also when it changed since the points were picked.
    const CDPoint a = r.VersRepere(coin1), b = r.VersRepere(coin2);
    // The box is aligned with the working frame, so its sides are the coordinate differences of
    // the corners seen in that frame. Without rotation, corners (1, 2, 3) and (4, 0, 3) give 3, 2
    // and 0, and Construire refuses the flat side.
    lx = std::fabs(b.x - a.x);
    ly = std::fabs(b.y - a.y);
    lz = std::fabs(b.z - a.z);
    return lus;
}

double* CPageBoite::Champ(int id) {
    // Consecutive ids map to x, y and z of the centre, then to the three sides and the wall: 6436
    // edits centre.y and 6440 edits lz.
    if (id >= 6435 && id <= 6437) return &Composante(centre, id - 6435);
    double* champs[] = {&lx, &ly, &lz, &epaisseur};
    return id >= 6438 && id <= 6441 ? champs[id - 6438] : nullptr;
}

void CPageBoite::ApresSaisie(int id) {
    if (id == 6441) return;
    // The corners must follow the typed values, because LirePoints derives the sides from them and
    // would otherwise bring back those of the earlier points. With centre.x = 10 and lx = 4 the
    // corners lie at x = 8 and x = 12.
    coin1 = CDPoint(centre.x - lx / 2, centre.y - ly / 2, centre.z - lz / 2);
    coin2 = CDPoint(centre.x + lx / 2, centre.y + ly / 2, centre.z + lz / 2);
}

int CPageBoite::GroupeDuControle(int id) const {
    if (id >= 6435 && id <= 6440) return 1;
    return id == 6441 ? 2 : 0;
}

bool CPageBoite::Construire(const ContexteConstruction& c, bool apercu) {
    if (!c.Valide()) return false;
    // Written as a negated conjunction so that a NaN side is refused too.
    if (!(lx > kMin && ly > kMin && lz > kMin))
        return Refuser(c, Texte(kDimensionsInvalides), apercu);
    TexteRepos(c);
    Objet o;
    if (!Preparer(c, CComposant::Boite, apercu, o)) return false;
    if (centre.Norme() > 0) o.objet->InsererTransformation(o.n, Translation(centre));
    if (apercu) {
        MontrerApercu(c, o);
        o.objet->DefinirBoite(lx, ly, lz, epaisseur, 0.5);
        return true;
    }
    o.objet->dim1 = lx;
    o.objet->dim2 = ly;
    o.objet->dim3 = lz;
    o.objet->epaisseur = epaisseur;
    if (centre.Norme() > 0) o.objet->SimplifierTransformations(false);
    // Walls grow inwards from opposite faces and meet at half the smallest side: sides 10, 6 and 4
    // allow at most 2. A thickness of 0 is accepted. The test applies to builds, as a preview has
    // returned by now, and on refusal the new component is destroyed with o.
    const double h = std::min({lx, ly, lz}) / 2;
    if (epaisseur < 0 || epaisseur > h) return RefuserEpaisseur(c, h);
    return Finir(c, std::move(o.nouveau));
}

// Assigning a fresh page also returns groupe to 1 and the stored corners to the origin.
void CPageBoite::Reinitialiser(const ContexteConstruction& c) {
    *this = CPageBoite();
    ViderApercu(c);
}

// ---------------------------------------------------------------------------------------------
// Cylinder, portion, cone

void CPageCylindre::InitialiserValeurs() {
    centre = CDPoint();
    axe = CDPoint(0, 0, 1);
    hauteur = epaisseur = rayon1 = rayon2 = angle1 = 0;
    // The range 0 to 360 is what Construire takes as a complete cylinder, so a page whose angles
    // are left alone does not produce a portion.
    angle2 = 360;
    point1 = point2 = centre;
    groupe = 1;
}

bool CPageCylindre::LirePoints(const ContexteConstruction& c) {
    if (!c.liste) return false;
    const RotationTravail r = c.Rotation();
    if (c.liste->selectionPoints.size() < 2) {
        // No new points, but the frame may have turned since the axis was picked, so the axis is
        // expressed again in the current frame from the stored points.
        if (r.tournee) Direction(r.VersRepere(point1), r.VersRepere(point2), axe, hauteur);
        return false;
    }
    CDPoint P, Q;
    const bool lus = PointsSelectionnes(c, P, Q);
    c.liste->ViderSelectionPoints();
    if (!lus) return false;
    // The groups advance in the order axis (1), first radius (3), second radius (4), wall (2),
    // then 0, where further picks are cleared without effect.
    switch (groupe) {
        case 1:
            point1 = P;
            point2 = Q;
            centre = Milieu(P, Q);
            Direction(r.VersRepere(P), r.VersRepere(Q), axe, hauteur);
            groupe = 3;
            return true;
        case 3:
            // Both radii are set, so two points are enough for a cylinder; the next group changes
            // rayon2 alone and thereby makes a cone.
            rayon1 = rayon2 = Distance(P, Q);
            groupe = 4;
            return true;
        case 4:
            rayon2 = Distance(P, Q);
            groupe = 2;
            return true;
        case 2:
            epaisseur = Distance(P, Q);
            groupe = 0;
            return true;
        default: return false;
    }
}

double* CPageCylindre::Champ(int id) {
    double* champs[] = {&hauteur, &epaisseur, &rayon1, &rayon2, &angle1, &angle2};
    return id >= 6442 && id <= 6447 ? champs[id - 6442] : nullptr;
}

void CPageCylindre::AvantSaisie(const ContexteConstruction& c, int id, double v) {
    if (id != 6442) return;
    // The axis points stay symmetric about the centre; coinciding points move along the page's
    // axis, turned into model axes.
    CDPoint u = Moins(point1, point2);
    const double l = u.Norme();
    if (l > 0) u = CDPoint(u.x / l, u.y / l, u.z / l);
    else {
        // u runs from point2 to point1, against the page's axis, hence the minus signs.
        const CDPoint a = c.Rotation().M.Transformer(axe);
        u = CDPoint(-a.x, -a.y, -a.z);
    }
    // With the centre at the origin, the axis along z and v = 10, u is (0, 0, -1): point1 lands at
    // z = -5 and point2 at z = 5. Direction from point1 to point2 then gives back the same axis
    // with length 10.
    point1 = CDPoint(centre.x + v / 2 * u.x, centre.y + v / 2 * u.y, centre.z + v / 2 * u.z);
    point2 = CDPoint(centre.x - v / 2 * u.x, centre.y - v / 2 * u.y, centre.z - v / 2 * u.z);
}

int CPageCylindre::GroupeDuControle(int id) const {
    switch (id) {
        case 6442: return 1;
        case 6443: return 2;
        case 6444: return 3;
        case 6445: return 4;
        case 6446: return 5;
        case 6447: return 6;
        default: return 0;
    }
}

void CPageCylindre::DeplacerAngle(int id, int delta) {
    // A positive delta lowers the angle: 360 moved by 5 becomes 355.
    if (id == 6465) angle1 -= delta;
    else if (id == 6466) angle2 -= delta;
}

bool CPageCylindre::Construire(const ContexteConstruction& c, bool apercu) {
    if (!c.Valide()) return false;
    // One radius may be 0, which gives a pointed cone: radii 0 and 5 pass, 0 and 0 are refused.
    if (!(hauteur > kMin) || (rayon1 <= 0 && rayon2 <= kMin))
        return Refuser(c, Texte(kDimensionsInvalides), apercu);
    // Exact equality of the radii decides between cylinder and cone. A cone takes no angles, so
    // typed ones are put back to the full turn.
    anglesActifs = rayon1 == rayon2;
    if (!anglesActifs) {
        angle1 = 0;
        angle2 = 360;
    }
    Objet o;
    // CylindreX is a provisional kind, enough to find the receiving node and write the placement
    // records; the axis and the portion or cone variant are settled below.
    if (!Preparer(c, CComposant::CylindreX, apercu, o)) return false;
    const int k = AxeDeDirection(axe);
    if (k < 0) {
        // Preparer has already raised the preview flag, so it is lowered before the aligned frame
        // is proposed.
        c.document->m_bApercu = 0;
        c.document->EtatVue().apercuVu = false;
        return ProposerRepere(c, axe, apercu);
    }
    const bool complet = angle1 == 0 && angle2 == 360;
    if (apercu) {
        if (centre.Norme() > 0) o.objet->InsererTransformation(o.n, Translation(centre));
        MontrerApercu(c, o);
        if (rayon1 == rayon2 && complet)
            o.objet->DefinirCylindre(hauteur, rayon1, epaisseur, CComposant::CylindreX + k, 0.5);
        else if (rayon1 == rayon2)
            o.objet->DefinirPortionCylindre(hauteur, rayon1, angle1, angle2, epaisseur,
                                            CComposant::PortionCylindreX + k, 0.5);
        else o.objet->DefinirCone(hauteur, rayon2, rayon1, epaisseur, CComposant::ConeX + k, 0.5);
        return true;
    }
    // The real kind is known only now, so a new component is made and takes over the records of
    // the provisional one. Equal radii with angles 0 to 90 along z give PortionCylindreX + 2.
    auto final = std::make_unique<CComposant>(
        rayon1 == rayon2 ? (complet ? CComposant::CylindreX + k : CComposant::PortionCylindreX + k)
                         : CComposant::ConeX + k,
        0, "");
    if (rayon1 == rayon2) {
        final->dim1 = rayon2;
        final->dim2 = hauteur;
        if (!complet) {
            final->dim3 = angle1;
            final->dim4 = angle2;
        }
    } else {
        // For a cone the second radius comes first, in the same order as in the DefinirCone call
        // of the preview.
        final->dim1 = rayon2;
        final->dim2 = rayon1;
        final->dim3 = hauteur;
    }
    final->epaisseur = epaisseur;
    o.objet->CopierTransformations(final.get());
    // From here on o.objet points to a destroyed component, so the remaining steps must use final.
    // The index o.n still applies to it, as the records were copied first.
    o.nouveau.reset();
    if (centre.Norme() > 0) {
        final->InsererTransformation(o.n, Translation(centre));
        final->SimplifierTransformations(false);
    }
    // The smaller radius limits the wall, so a pointed cone accepts no thickness but 0.
    const double m = std::min(rayon1, rayon2);
    if (epaisseur < 0 || epaisseur > m) return RefuserEpaisseur(c, m);
    return Finir(c, std::move(final));
}

void CPageCylindre::Reinitialiser(const ContexteConstruction& c) {
    InitialiserValeurs();
    anglesActifs = true;
    ViderApercu(c);
}

// ---------------------------------------------------------------------------------------------
// Sphere

bool CPageSphere::LirePoints(const ContexteConstruction& c) {
    if (!c.liste) return false;
    const RotationTravail r = c.Rotation();
    if (c.liste->selectionPoints.size() < 2) {
        if (r.tournee) rayon = Distance(r.VersRepere(point2), r.VersRepere(point1));
        return false;
    }
    CDPoint P, Q;
    const bool lus = PointsSelectionnes(c, P, Q);
    c.liste->ViderSelectionPoints();
    if (!lus) return false;
    // Group 1 gives the centre and radius, group 2 the wall; after that groupe is 0 and further
    // picks are cleared without effect.
    if (groupe == 1) {
        point1 = P;
        point2 = Q;
        centre = P;
        rayon = Distance(r.VersRepere(Q), r.VersRepere(P));
        groupe = 2;
        return true;
    }
    if (groupe == 2) {
        epaisseur = Distance(P, Q);
        groupe = 0;
        return true;
    }
    return false;
}

double* CPageSphere::Champ(int id) {
    if (id >= 6448 && id <= 6450) return &Composante(centre, id - 6448);
    return id == 6451 ? &rayon : (id == 6452 ? &epaisseur : nullptr);
}

int CPageSphere::GroupeDuControle(int id) const {
    if (id >= 6448 && id <= 6451) return 1;
    return id == 6452 ? 2 : 0;
}

bool CPageSphere::Construire(const ContexteConstruction& c, bool apercu) {
    if (!c.Valide()) return false;
    if (!(rayon > kMin)) return Refuser(c, Texte(kDimensionsInvalides), apercu);
    TexteRepos(c);
    Objet o;
    if (!Preparer(c, CComposant::Sphere, apercu, o)) return false;
    if (centre.Norme() > 0) o.objet->InsererTransformation(o.n, Translation(centre));
    if (apercu) {
        MontrerApercu(c, o);
        o.objet->DefinirSphere(rayon, epaisseur, 0.5);
        return true;
    }
    o.objet->dim1 = rayon;
    o.objet->epaisseur = epaisseur;
    if (centre.Norme() > 0) o.objet->SimplifierTransformations(false);
    // The wall may reach the whole radius, since it is measured from the surface to the centre.
    if (epaisseur < 0 || epaisseur > rayon) return RefuserEpaisseur(c, rayon);
    return Finir(c, std::move(o.nouveau));
}

void CPageSphere::Reinitialiser(const ContexteConstruction& c) {
    *this = CPageSphere();
    ViderApercu(c);
}

// ---------------------------------------------------------------------------------------------
// Prism

bool CPagePrisme::LirePoints(const ContexteConstruction& c) {
    if (!c.liste) return false;
    const RotationTravail r = c.Rotation();
    const size_t n = c.liste->selectionPoints.size();
    // The triangle needs three points, so two picked in group 2 stay selected until the third
    // arrives.
    if (n < 2 || (n == 2 && groupe == 2)) {
        if (r.tournee) {
            Direction(r.VersRepere(extrusion1), r.VersRepere(extrusion2), direction, longueur);
            // The corners are derived again from the points as picked, which is why triangle is
            // kept beside coins: it allows them to follow a frame turned later.
            for (size_t i = 0; i < 3; ++i) coins[i] = r.VersRepere(triangle[i]);
        }
        return false;
    }
    CDPoint P, Q, S;
    // S is left at its default with two points, which is harmless because group 2, the one that
    // reads it, gets here with three or more.
    const bool lus = PointsSelectionnes(c, P, Q, n >= 3 ? &S : nullptr);
    c.liste->ViderSelectionPoints();
    if (!lus) return false;
    switch (groupe) {
        case 1:
            extrusion1 = P;
            extrusion2 = Q;
            Direction(r.VersRepere(P), r.VersRepere(Q), direction, longueur);
            groupe = 2;
            return true;
        case 2:
            triangle = {P, Q, S};
            for (size_t i = 0; i < 3; ++i) coins[i] = r.VersRepere(triangle[i]);
            groupe = 3;
            return true;
        case 3:
            epaisseur = Distance(P, Q);
            groupe = 0;
            return true;
        default: return false;
    }
}

double* CPagePrisme::Champ(int id) {
    // The nine ids run corner by corner, three coordinates each: 6459 is offset 4, so corner 4 / 3
    // = 1 and coordinate 4 % 3 = 1, that is coins[1].y.
    if (id >= 6455 && id <= 6463)
        return &Composante(coins[static_cast<size_t>((id - 6455) / 3)], (id - 6455) % 3);
    return id == 6453 ? &longueur : (id == 6454 ? &epaisseur : nullptr);
}

int CPagePrisme::GroupeDuControle(int id) const {
    if (id == 6453) return 1;
    if (id >= 6455 && id <= 6463) return 2;
    return id == 6454 ? 3 : 0;
}

bool CPagePrisme::Construire(const ContexteConstruction& c, bool apercu) {
    if (!c.Valide()) return false;
    // The corner test catches three corners at the origin; other degenerate triangles are found
    // further down, when building, by their perimeter and inner radius.
    if (!(longueur > kMin) || !(coins[0].Norme() + coins[1].Norme() + coins[2].Norme() > kMin))
        return Refuser(c, Texte(kDimensionsInvalides), apercu);
    Objet o;
    if (!Preparer(c, CComposant::PrismeX, apercu, o)) return false;
    const int k = AxeDeDirection(direction);
    if (k < 0) {
        c.document->m_bApercu = 0;
        c.document->EtatVue().apercuVu = false;
        return ProposerRepere(c, direction, apercu);
    }
    // A triangle picked at the far end of the extrusion goes to its near end; the extrusion
    // points are compared in working-frame coordinates, as the corners are.
    const RotationTravail r = c.Rotation();
    // The kind records the axis without its sign, so the triangle has to lie at the end with the
    // lower coordinate. For an extrusion from z = 10 to z = 0 and a triangle at z = 10, e1 = 10
    // and e2 = 0, and the corners move down by the length 10 to z = 0. The page's own corners are
    // changed, but they no longer match the upper end afterwards, so a build following a preview
    // does not move them twice.
    const double e1 = Composante(r.VersRepere(extrusion1), k),
                 e2 = Composante(r.VersRepere(extrusion2), k);
    const double c0 = Composante(coins[0], k);
    if ((std::fabs(c0 - e1) <= kMin && e1 > e2) || (std::fabs(c0 - e2) <= kMin && e2 > e1))
        for (CDPoint& p : coins) Composante(p, k) -= longueur;
    if (apercu) {
        MontrerApercu(c, o);
        o.objet->DefinirTriangle(longueur, coins[0], coins[1], coins[2], epaisseur,
                                 CComposant::PrismeX + k, 0.5);
        return true;
    }
    auto final = std::make_unique<CComposant>(CComposant::PrismeX + k, 0, "");
    final->dim1 = longueur;
    CDPoint T;
    // The position along the axis moves from the corners into a translation: corners at z = 4 give
    // T = (0, 0, 4) and flat corners with z = 0.
    Composante(T, k) = Composante(coins[0], k);
    std::array<CDPoint, 3> plats = coins;
    for (CDPoint& p : plats) Composante(p, k) = 0;
    o.objet->CopierTransformations(final.get());
    o.nouveau.reset();
    // Appended after the working-frame rotation, not inserted at o.n as the centres of the other
    // shapes are, because T is measured in working-frame axes and the centres in model axes.
    final->InsererTransformation(final->NbTransformations(), Translation(T));
    final->SimplifierTransformations(false);
    final->coinsPrisme.assign(plats.begin(), plats.end());
    final->epaisseur = epaisseur;
    const double a = Distance(plats[1], plats[2]), b = Distance(plats[2], plats[0]),
                 cc = Distance(plats[0], plats[1]);
    const double s2 = a + b + cc;
    if (s2 < kMin) {
        c.cadre->Message(Texte(kDimensionsInvalides));
        return false;
    }
    const double s = s2 / 2;
    // Heron's formula. For nearly collinear corners rounding can make the product slightly
    // negative, and the lower bound of 0 keeps the square root from returning NaN.
    const double aire = std::sqrt(std::max(0.0, s * (s - a) * (s - b) * (s - cc)));
    // Radius of the inscribed circle, the area divided by half the perimeter. Sides 3, 4 and 5
    // give s2 = 12, an area of 6 and a radius of 1.
    const double rayon = 2 * aire / s2;
    if (rayon < kMin) {
        c.cadre->Message(Texte(kDimensionsInvalides));
        return false;
    }
    // A wall as thick as the inscribed radius would shrink the inner triangle to a point, so the
    // limit stays kMin below it. A thickness of 0 skips the test.
    if (epaisseur > 0 && (epaisseur < kMin || epaisseur > rayon - kMin)) {
        c.cadre->Message(Format(Texte(kEpaisseurHorsPlage).c_str(), kMin, rayon - kMin));
        return false;
    }
    // Called last, once the flat corners and the thickness are stored in the component.
    final->CalculerTriangleInterieur(epaisseur);
    return Finir(c, std::move(final));
}

void CPagePrisme::Reinitialiser(const ContexteConstruction& c) {
    *this = CPagePrisme();
    ViderApercu(c);
}

// ---------------------------------------------------------------------------------------------
// Detectors

bool CPageDetecteurs::LirePoints(const ContexteConstruction& c) {
    if (!c.liste || c.liste->selectionPoints.empty()) return false;
    compte = static_cast<int>(c.liste->selectionPoints.size());
    return true;
}

bool CPageDetecteurs::Construire(const ContexteConstruction& c, bool apercu) {
    if (!c.Valide() || !c.cadre->Arbre()) return false;
    COrvaneDoc& d = *c.document;
    // Detectors have no preview shape, so one left by another page is switched off; a preview call
    // then just refreshes the count.
    d.m_bApercu = 0;
    d.EtatVue().apercuVu = false;
    CListPointControle& l = *c.liste;
    if (l.selectionPoints.empty()) return false;
    compte = static_cast<int>(l.selectionPoints.size());
    if (apercu) return true;
    CComposant* cible = d.m_pComposantSelectionne ? d.m_pComposantSelectionne : d.m_pRacine;
    if (cible == nullptr) return false;
    c.cadre->DevelopperItem(cible);
    // A throwaway detector used to ask which node would receive one; if none would, the refusal is
    // reported once and nothing has been inserted.
    auto sonde = std::make_unique<CComposant>(CComposant::Detecteur, 0, "");
    CComposant* noeud = NoeudReceveur(cible, sonde, c.cadre->Arbre());
    sonde.reset();
    if (noeud == nullptr) {
        c.cadre->Message(TexteFormate(71002, CComposant::NomParDefaut(CComposant::Detecteur)));
        return false;
    }
    // Picked points are in model coordinates, whereas a detector stores its position relative to
    // its node. All detectors go to the same node, so one inverse serves the whole loop.
    const CMatrice inverse = MatricePlacement(noeud).Inverse();
    // Working on a copy keeps the loop's indices and the numbering independent of changes to the
    // list's selection during the insertions.
    const std::vector<int32_t> selection = l.selectionPoints;
    // Runs from the last selected point to the first; the test precedes the decrement, so the
    // unsigned index stops after 0. Three points produce _3, _2 and _1. An index outside the list
    // is skipped and its number stays unused.
    for (size_t m = selection.size(); m-- > 0;) {
        const int32_t index = selection[m];
        if (index < 0 || static_cast<size_t>(index) >= l.points.size()) continue;
        auto detecteur = std::make_unique<CComposant>(CComposant::Detecteur, 0,
                                                      Format("_%d", static_cast<int>(m + 1)));
        const CDPoint p = inverse.Transformer(l.points[static_cast<size_t>(index)].position);
        detecteur->x = p.x;
        detecteur->y = p.y;
        detecteur->z = p.z;
        detecteur->SetModeAffichage(CComposant::AffichagePlein);
        // The name is copied for the undo text before the owning pointer is passed on.
        const std::string nom = detecteur->nom;
        ElementArbre item = nullptr;
        CComposant* recu =
            cible->AjouterComposant(detecteur, nullptr, nullptr, item, c.cadre->Arbre(), false);
        c.cadre->DevelopperItem(cible);
        // A refused detector does not stop the others, and no undo entry is made for it.
        if (recu == nullptr) continue;
        d.SetModifiedFlag(true);
        if (d.m_pAction)
            d.m_pAction->EnregistrerEtat(recu, CAction::INSERTION, Texte(kInsertion) + nom);
    }
    // One update after the loop covers all the inserted detectors.
    d.m_pRacine->MettreAJourMatrices();
    l.ViderSelectionPoints();
    compte = 0;
    return true;
}
