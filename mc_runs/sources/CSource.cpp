/*
 * Sets up the particle sources of a Monte Carlo run and draws start points, directions and
 * energies for them. The set-up methods record the geometry and, except for a point source, work
 * out the emitting area in cm2 from lengths in mm. With a single energy that area multiplies the
 * caller's flux. With a spectrum, InitialisationSpectre turns it into a table for drawing energies
 * and into group weights, so the area must be known first. Component sources may also need meshes,
 * which PreparerMaillage builds beforehand. A failed draw is reported through the shared flag
 * echecTirage.
 */
#include "mc_runs/sources/CSource.h"

#include <algorithm>
#include <cmath>

#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "mc_runs/sources/CSourceGeometrie.h"
#include "mc_runs/histograms/VHistogramme.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CComposant.h"
#include "model/CInformation.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "ray_query/CRayTracingCone.h"

using namespace source_geometrie;

namespace {

constexpr double kDegre = kPi / 180.0;

enum : unsigned { TXT_ECHEC_SOURCE = 73500, TXT_SPECTRE_VIDE = 73501 };

// Rounding can push the cosine of a unit vector just past 1, where acos returns NaN.
double AcosBorne(double c) { return std::acos(std::clamp(c, -1.0, 1.0)); }

// The rotation that takes the local z axis onto the unit axis (theta0, phi0), applied to l.
Vecteur TournerVersAxe(const Vecteur& axe, double lx, double ly, double lz) {
    // Tilts about y by the polar angle, then turns about z by the azimuth, so (0, 0, 1) lands on
    // the axis. The axis must have unit length. If it lies along z, atan2(0, 0) gives 0 and the
    // result stays defined.
    const double t0 = AcosBorne(axe.z), p0 = std::atan2(axe.y, axe.x);
    const double ct = std::cos(t0), st = std::sin(t0), cp = std::cos(p0), sp = std::sin(p0);
    return Vecteur(cp * ct * lx - sp * ly + cp * st * lz, sp * ct * lx + cp * ly + sp * st * lz,
                   ct * lz - st * lx);
}

}  // namespace

CSource::CSource() { Initialisation(); }

CSource::CSource(const CSource& autre) : CSource() { *this = autre; }

CSource::~CSource() = default;

// Resets everything, then copies field by field. The component and calculation data are shared
// pointers to the same objects, not duplicates. The current face, its normal and the mesh areas
// are not copied and stay at their reset values.
CSource& CSource::operator=(const CSource& autre) {
    // Without this test, Initialisation would wipe the very source being copied.
    if (this == &autre) return *this;
    Initialisation();
    typeSource = autre.typeSource;
    surfaceSource = autre.surfaceSource;
    rayonDeLaSphere = autre.rayonDeLaSphere;
    centreSphere = autre.centreSphere;
    energieFixe = autre.energieFixe;
    positionFixe = autre.positionFixe;
    directionFixe = autre.directionFixe;
    rayonDisque = autre.rayonDisque;
    demiAngleCone = autre.demiAngleCone;
    composant = autre.composant;
    donneesCalcul = autre.donneesCalcul;
    // The helper is held by a single owner, so the copy gets a fresh one and not the other's
    // state.
    if (autre.aideCone) aideCone = std::make_unique<CRayTracingCone>();
    debit = autre.debit;
    spectre = autre.spectre;
    energiesAleatoires = autre.energiesAleatoires;
    poidsGroupes = autre.poidsGroupes;
    poidsCourant = autre.poidsCourant;
    nombreTotalDeParticules = autre.nombreTotalDeParticules;
    maxTentatives = autre.maxTentatives;
    echecTirage = autre.echecTirage;
    return *this;
}

void CSource::Initialisation() {
    typeSource = PONCTUELLE;
    surfaceSource = rayonDeLaSphere = energieFixe = rayonDisque = demiAngleCone = debit = 0.0;
    nombreTotalDeParticules = 0.0;
    centreSphere = positionFixe = CDPoint();
    directionFixe = Vecteur();
    composant = nullptr;
    donneesCalcul = nullptr;
    codeFace = 0;
    normaleTriangle = Vecteur();
    aideCone.reset();
    maxTentatives = 1000;
    echecTirage = false;
    poidsCourant = 1.0;
    spectre.RemiseAZero();
    aires_ = AiresMaillage();
}

// ---------------------------------------------------------------------------------------------
// Set-ups

CComposant* CSource::ComposantEffectif() const {
    // An element with exactly one child is replaced by that child, so the samplers can work on the
    // bare shape. With no child or several it is used as it stands, and without a component the
    // result is null.
    CComposant* s = composant;
    if (s && s->type == CComposant::Element && s->NbEnfants() == 1) s = s->GetEnfant(0);
    return s;
}

void CSource::PrendreSpectre(const CSpectreEnergie& s, int mode) {
    spectre = s;
    spectre.Initialisation(mode);
}

// The flux comes in per cm2 and goes out multiplied by the area. A radius of 10 mm gives 4 pi cm2,
// so a flux of 1 becomes 12.57.
bool CSource::DefinirSourceSphere(double rayon, const CDPoint& centre, double energie,
                                  double& flux) {
    typeSource = SPHERE;
    rayonDeLaSphere = rayon;
    centreSphere = centre;
    energieFixe = energie;
    flux *= CalculSurfaceSource();
    debit = flux;
    return rayon > 0 && Fini(rayon) && Fini(centre);
}

bool CSource::DefinirSourceSphere(double rayon, const CDPoint& centre, const CSpectreEnergie& s) {
    typeSource = SPHERE;
    rayonDeLaSphere = rayon;
    centreSphere = centre;
    PrendreSpectre(s, 2);
    // The area must come before the spectrum tables, because the group weights are multiplied by
    // it.
    CalculSurfaceSource();
    const bool spectreValide = InitialisationSpectre();
    return spectreValide && rayon > 0 && Fini(rayon) && Fini(centre);
}

bool CSource::DefinirSourceDisque(const CDPoint& centre, double diametre, const Vecteur& axe,
                                  double ouverture, double energie, double& flux) {
    typeSource = DISQUE;
    positionFixe = centre;
    directionFixe = axe;
    directionFixe.Normaliser();
    rayonDisque = diametre / 2.0;
    // The opening is a full angle in degrees, so 90 gives a half-angle of 45. A value that is not
    // finite becomes 0, a beam parallel to the axis.
    demiAngleCone = Fini(ouverture) ? std::clamp(ouverture / 2.0, 0.0, 180.0) : 0.0;
    energieFixe = energie;
    // The factor 0.01 turns mm2 into cm2.
    surfaceSource = kPi * rayonDisque * rayonDisque * 0.01;
    flux *= surfaceSource;
    debit = flux;
    // After normalisation the axis has length 1 unless it was null, so 0.5 separates the two
    // cases.
    return rayonDisque > 0 && Fini(rayonDisque) && directionFixe.Norme() > 0.5 && Fini(centre);
}

bool CSource::DefinirSourceDisque(const CDPoint& centre, double diametre, const Vecteur& axe,
                                  double ouverture, const CSpectreEnergie& s) {
    // A dummy flux lets the single-energy version do the geometry. The resulting rate has no
    // meaning for a spectrum and is cleared.
    double flux = 0.0;
    const bool geometrie = DefinirSourceDisque(centre, diametre, axe, ouverture, 0.0, flux);
    debit = 0.0;
    PrendreSpectre(s, s.GetNombrePoints() > 49 ? 1 : 2);
    // The spectrum comes first in the test so that its tables are built even if the geometry is
    // refused.
    return InitialisationSpectre() && geometrie;
}

void CSource::DefinirSourcePonctuelle(const CDPoint& point, const Vecteur& direction,
                                      double energie) {
    typeSource = PONCTUELLE;
    positionFixe = point;
    directionFixe = direction;
    energieFixe = energie;
    surfaceSource = 0.0;
}

bool CSource::DefinirSourceSphereEmissive(double rayon, const CDPoint& centre, double energie,
                                          double& flux) {
    const bool ok = DefinirSourceSphere(rayon, centre, energie, flux);
    // Set after the call, because DefinirSourceSphere writes its own kind.
    typeSource = SPHERE_EMISSIVE;
    return ok;
}

bool CSource::DefinirSourceSphereEmissive(double rayon, const CDPoint& centre,
                                          const CSpectreEnergie& s) {
    const bool ok = DefinirSourceSphere(rayon, centre, s);
    typeSource = SPHERE_EMISSIVE;
    return ok;
}

bool CSource::DefinirSourceSurfacique(CComposant* c, double energie, double& flux) {
    typeSource = SURFACIQUE;
    composant = c;
    energieFixe = energie;
    PreparerMaillage(true);
    flux *= CalculSurfaceSource();
    debit = flux;
    return c != nullptr;
}

bool CSource::DefinirSourceSurfacique(CComposant* c, const CSpectreEnergie& s) {
    typeSource = SURFACIQUE;
    composant = c;
    PreparerMaillage(true);
    PrendreSpectre(s, 2);
    CalculSurfaceSource();
    return InitialisationSpectre() && c != nullptr;
}

bool CSource::DefinirSourceVolumique(CComposant* c, double energie, double& flux) {
    typeSource = VOLUMIQUE;
    composant = c;
    energieFixe = energie;
    PreparerMaillage(false);
    if (surfaceSource < 1e-15) CalculSurfaceSource();
    flux *= surfaceSource;
    debit = flux;
    return c != nullptr;
}

bool CSource::DefinirSourceVolumique(CComposant* c, const CSpectreEnergie& s) {
    typeSource = VOLUMIQUE;
    composant = c;
    PreparerMaillage(false);
    PrendreSpectre(s, 2);
    CalculSurfaceSource();
    return InitialisationSpectre() && c != nullptr;
}

void CSource::DefinirSourceSurfaciqueAdjointe(CComposant* c, void* donnees,
                                              const CSpectreEnergie& s) {
    typeSource = SURFACIQUE_ADJOINTE;
    composant = c;
    donneesCalcul = donnees;
    // Stores the spectrum without calling InitialisationSpectre, so the energy table and group
    // weights are not filled here.
    PrendreSpectre(s, 2);
    CComposant* e = ComposantEffectif();
    if (!e) return;
    if (CComposant::EstCone(e->type) && !aideCone) aideCone = std::make_unique<CRayTracingCone>();
    surfaceSource = SurfaceEchantillonnee(e) * 0.01;
}

// Meshes the point samplers need: the cone's normals, a prism's mesh, a CAD solid's or an
// element's mesh in memory with its world index (the rays of the rejection sampler) and box.
namespace {

void IndexerCAO(CComposant& s, const char* prefixe) {
    // A solid that already has its index is left alone, so repeated set-ups cost nothing.
    if (s.formeCAO && !s.formeCAO->octree)
        s.formeCAO->TrianglesMonde(s.etatMaillage, 8, s.matrice, s.boiteMin, s.boiteMax, prefixe);
}

bool AMaillage(const CComposant& s) {
    return s.formeCAO && s.formeCAO->maillage && !s.formeCAO->maillage->faces.empty();
}

}  // namespace

// Does just what the shape and the kind of source require: cones and prisms need something for
// surface sources alone, while CAD solids are indexed for volume sources too.
void CSource::PreparerMaillage(bool surfacique) {
    CComposant* s = ComposantEffectif();
    if (!s) return;
    if (CComposant::EstCone(s->type)) {
        if (surfacique && !aideCone) aideCone = std::make_unique<CRayTracingCone>();
    } else if (CComposant::EstPrisme(s->type)) {
        if (!surfacique || AMaillage(*s)) return;
        s->formeCAO = std::make_unique<CFormeCAO>();
        CFormeNoyau forme = s->ConstruireForme(false);
        double deflexion = -1.0;
        s->deflexion = -1.0;
        // The shape is kept in the component only when meshing succeeds.
        if (!forme.IsNull() && s->formeCAO->Mailler(forme, deflexion)) {
            s->forme = forme;
            s->formeValide = true;
        }
        s->etatMaillage = CComposant::MaillageARefaire;
    } else if (s->type == CComposant::SolideCAO) {
        IndexerCAO(*s, "step");
    } else if (s->type == CComposant::Element) {
        // CAD children are indexed for both kinds of source. The element's own mesh, further down,
        // matters for surface sources alone.
        for (auto& enfant : s->enfants)
            if (enfant->type == CComposant::SolideCAO) IndexerCAO(*enfant, "step");
        if (!surfacique) return;
        const bool sansMaillage = !AMaillage(*s) && s->etatMaillage != CComposant::MaillageEnCache;
        if (sansMaillage && !s->ConstruireMaillageElement()) return;
        IndexerCAO(*s, "occ");
    }
}

bool CSource::InitialisationSpectre() {
    nombreTotalDeParticules = spectre.GetTotal();
    energiesAleatoires.Vider();
    poidsGroupes.Vider();
    // Written as a negated comparison so that NaN is refused as well. The tables are already empty
    // by then, so a refused spectrum leaves nothing to draw from.
    if (!(nombreTotalDeParticules > 0) || !Fini(nombreTotalDeParticules)) return false;
    const CDataSet& cumulee = spectre.GetTableCumulee();
    const double bas = spectre.GetEnergieMin(), haut = spectre.GetEnergieMax();
    // Builds the inverse of the cumulative curve: the fraction is the abscissa and the energy the
    // value. If 2 of a total of 8 lie below 1 MeV, the pair is (0.25, 1), and a draw of 0.25
    // returns 1 MeV.
    for (int i = 0; i < cumulee.Dimension(); ++i) {
        const double e = cumulee.GetX(i);
        if (e >= bas && e <= haut)
            energiesAleatoires.InsererValeurs(cumulee.GetY(i) / nombreTotalDeParticules, e);
    }
    const CDataSet& groupes = spectre.GetTableIntegralesGroupes();
    for (int i = 0; i < groupes.Dimension(); ++i)
        poidsGroupes.InsererValeurs(groupes.GetX(i), surfaceSource * groupes.GetY(i));
    return energiesAleatoires.Dimension() > 0;
}

// ---------------------------------------------------------------------------------------------
// Queries

double CSource::CalculSurfaceSource() {
    // Relies on the order of the enumeration: kinds numbered between these two take their area
    // from the component, and the rest from the sphere's radius.
    if (typeSource >= SURFACIQUE && typeSource <= SURFACIQUE_ADJOINTE) {
        CComposant* e = ComposantEffectif();
        surfaceSource = e ? SurfaceEchantillonnee(e) * 0.01 : 0.0;
    } else {
        const double r = rayonDeLaSphere * 0.1;
        surfaceSource = 4.0 * kPi * r * r;
    }
    return surfaceSource;
}

double CSource::GetSurfaceSource() {
    return surfaceSource > 0 ? surfaceSource : CalculSurfaceSource();
}

// The surface the point samplers cover: the outer envelope of boxes and spheres, the outer
// face and the end rings of cylinders; every face of the other shapes.
double CSource::SurfaceEchantillonnee(CComposant* c) const {
    CInformation info;
    if (c->type == CComposant::Boite || c->type == CComposant::Sphere) {
        // The wall thickness is set to zero for the calculation and then put back, so that the
        // inner faces are not counted. The component is therefore modified during this const call.
        const double t = c->epaisseur;
        c->epaisseur = 0.0;
        const double s = info.Surface(c);
        c->epaisseur = t;
        return s;
    }
    if (CComposant::EstCylindre(c->type)) {
        const double r = c->dim1, h = c->dim2, t = CInformation::ParoiEffective(*c);
        // No wall means a solid cylinder, whose end rings become full discs. With radius 10,
        // height 20 and wall 2, the area is 2 pi (200 + 100 - 64), about 1483 mm2. The inner face
        // is left out.
        const double ri = t > 0 ? r - t : 0.0;
        return std::fabs(2 * kPi * r * h + 2 * kPi * (r * r - ri * ri));
    }
    return info.Surface(c);
}

std::string CSource::MessageEchec() const {
    const CComposant* c = composant;
    const std::string nom =
        c ? (c->GetChemin(false).empty() ? c->nom : c->GetChemin(false)) : std::string();
    std::string modele = Texte(TXT_ECHEC_SOURCE);
    const size_t k = modele.find("%s");
    // Plain replacement, not formatting, so a percent sign in the name does no harm. A text
    // without the marker is returned unchanged.
    if (k != std::string::npos) modele.replace(k, 2, nom);
    return modele;
}

std::string CSource::MessageSpectreVide(const std::string& nomFichier) {
    std::string modele = Texte(TXT_SPECTRE_VIDE);
    const size_t k = modele.find("%s");
    if (k != std::string::npos) modele.replace(k, 2, nomFichier);
    return modele;
}

// The origin it returns is only a filler, so callers must test echecTirage before using the point.
CDPoint CSource::Echec() {
    echecTirage = true;
    return CDPoint();
}

// ---------------------------------------------------------------------------------------------
// Elementary laws

Vecteur CSource::GetDirectionIsotrope() {
    double b, c, s;
    // Keeps pairs that fall in the unit disc, about 79 % of them. Their squared radius s is
    // uniform, so 1 - 2s is a uniform cosine and the vector has length 1 without any trigonometry.
    // With b = c = 0.5, s is 0.5 and the direction is (0.707, 0.707, 0).
    do {
        c = 2.0 * TirageUniforme() - 1.0;
        b = 2.0 * TirageUniforme() - 1.0;
        s = b * b + c * c;
    } while (s > 1.0);
    const double r = 2.0 * std::sqrt(1.0 - s);
    return Vecteur(c * r, b * r, 1.0 - 2.0 * s);
}

Vecteur CSource::TirerDirectionCone(const Vecteur& axe, double alpha) {
    Vecteur a = axe;
    a.Normaliser();
    const double ca = std::cos(std::clamp(alpha, 0.0, 180.0) * kDegre);
    // A cosine drawn uniformly between cos(alpha) and 1 spreads the directions evenly over the
    // solid angle. Alpha is the half-angle in degrees: 0 gives the axis and 180 the whole sphere.
    const double ct = std::clamp(ca + TirageUniforme() * (1.0 - ca), -1.0, 1.0);
    const double phi = 2.0 * kPi * TirageUniforme();
    const double st = std::sqrt(std::max(0.0, 1.0 - ct * ct));
    Vecteur d = TournerVersAxe(a, st * std::cos(phi), st * std::sin(phi), ct);
    d.Normaliser();
    return d;
}

CDPoint CSource::TirerPointDisque(const CDPoint& c, const Vecteur& axe, double r) {
    Vecteur a = axe;
    a.Normaliser();
    const double angle = 2.0 * kPi * TirageUniforme();
    // The square root makes the points uniform over the area: a draw of 0.25 gives half the
    // radius, and that inner disc holds a quarter of the surface. Without it they would crowd the
    // centre.
    const double rho = r * std::sqrt(TirageUniforme());
    const Vecteur l = TournerVersAxe(a, rho * std::cos(angle), rho * std::sin(angle), 0.0);
    return CDPoint(c.x + l.x, c.y + l.y, c.z + l.z);
}

CDPoint CSource::TirerPointSurSphere(double r, const CDPoint& c) {
    const Vecteur d = GetDirectionIsotrope();
    return CDPoint(c.x + r * d.x, c.y + r * d.y, c.z + r * d.z);
}

double CSource::GetEnergieAleatoire() {
    // Drawn before the empty test, so the random sequence advances by one number in either case.
    const double u = TirageUniforme();
    if (energiesAleatoires.Dimension() == 0) return 0.0;
    return energiesAleatoires.Y(u, CDataSet::INTERPOLATION_LINEAIRE);
}

double CSource::GetEnergieAleatoire(int i) {
    const CDataSet& g = spectre.GetTableGroupes();
    const int n = spectre.GetNombreGroupes();
    if (n <= 0) return 0.0;
    if (n == 1) return g.GetX(0);
    // Group i lies between edges i and i + 1, so the last valid index is n - 2. With 4 edges, an
    // index of 9 is brought back to 2.
    i = std::clamp(i, 0, n - 2);
    const double u = TirageUniforme();
    return g.GetX(i) + u * (g.GetX(i + 1) - g.GetX(i));
}

double CSource::GetEnergieAleatoireHistogramme(const VHistogramme& h, int i) {
    const int n = h.Dimension();
    if (n < 1) return 0.0;
    // The last bin is excluded when there are at least two, so with 32 bins index 31 becomes 30.
    // With a single bin n - 2 is -1 and the outer max restores 0, a case where std::clamp would
    // get its bounds reversed.
    i = std::max(std::min(i, n - 2), 0);
    const double u = TirageUniforme();
    return h.GetXMin(i) + u * h.GetLargeurGroupe(i);
}
