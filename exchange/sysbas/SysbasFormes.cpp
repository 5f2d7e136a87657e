// The SYSBAS shape builders: boxes and sphere, the shapes of revolution on an axis between two
// points, and the planar surfaces built as triangular prisms one thickness thick.
#include "exchange/sysbas/CDecodageSYSBAS.h"

#include <algorithm>
#include <cmath>

#include "foundation/CChaine.h"
#include "foundation/CFichAsc.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CTableMateriaux.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// acos returns radians, while the rotation records and the angles of the shapes are in degrees.
constexpr double kDegres = 180.0 / M_PI;

// LireLignesForme turns every value of a rejected shape into NaN, so these tests are what makes a
// builder refuse it before it adds anything to the model.
bool Fini(double v) { return std::isfinite(v); }
bool Fini(const CDPoint& p) { return Fini(p.x) && Fini(p.y) && Fini(p.z); }
bool Fini(const CTransformation& t) {
    return std::all_of(std::begin(t.valeurs), std::end(t.valeurs),
                       [](double v) { return std::isfinite(v); });
}

// Any index other than 0 and 1 gives z, so the oblique case 3 must be excluded before a call;
// otherwise it would pass for the Z axis.
double& Coordonnee(CDPoint& p, int i) { return i == 0 ? p.x : i == 1 ? p.y : p.z; }
double Coordonnee(const CDPoint& p, int i) { return i == 0 ? p.x : i == 1 ? p.y : p.z; }

// The two records that carry the Z axis onto the unit direction u: theta = acos(u.z) about
// (-sin phi, cos phi, 0), then the azimuth phi about Z (applied first to a point).
void RecordsOblique(const Vecteur& u, CTransformation& r1, CTransformation& r2) {
    // Rounding can leave a unit vector with a component just above 1, for which acos would return
    // NaN; the clamp prevents that.
    const double theta = std::acos(std::clamp(u.z, -1.0, 1.0));
    Vecteur p(u.x, u.y, 0);
    p.Normaliser();
    double phi = std::acos(std::clamp(p.x, -1.0, 1.0));
    // acos covers only 0 to 180 degrees, so the sign of y chooses the half turn: p = (0, -1) gives
    // 90, then -90.
    if (p.y < 0) phi = -phi;
    // For u = (0, 1, 0), theta and phi are both 90, the rotation axis is (-1, 0, 0), and Z is
    // carried onto Y.
    r1 = CTransformation(CTransformation::Rotation, -std::sin(phi), std::cos(phi), 0, 0, 0, 0,
                         theta * kDegres);
    // This turn leaves the Z axis where it is; it only settles how the section is turned around
    // that axis.
    r2 = CTransformation(CTransformation::Rotation, 0, 0, 1, 0, 0, 0, phi * kDegres);
}

// Axis case of a shape from P1 to P2: 0 X, 1 Y, 2 Z, 3 oblique; with a tolerance of 1e-6 on
// the components of P2 - P1, or exact equality of the coordinates.
int CasAxe(const CDPoint& p1, const CDPoint& p2, bool tolerance) {
    // Coincident points satisfy the X test, which comes first in both modes, and so give 0.
    const double ax = p2.x - p1.x, ay = p2.y - p1.y, az = p2.z - p1.z;
    // A difference of (5, 1e-7, 0) is case 0 here but case 3 with the exact test below.
    if (tolerance) {
        if (std::fabs(ay) < 1e-6 && std::fabs(az) < 1e-6) return 0;
        if (std::fabs(ax) < 1e-6 && std::fabs(az) < 1e-6) return 1;
        if (std::fabs(ay) < 1e-6 && std::fabs(ax) < 1e-6) return 2;
        return 3;
    }
    if (p1.y == p2.y && p1.z == p2.z) return 0;
    if (p1.x == p2.x && p1.z == p2.z) return 1;
    if (p1.x == p2.x && p1.y == p2.y) return 2;
    return 3;
}

}  // namespace

// --- Shared steps -----------------------------------------------------------------------------

void CDecodageSYSBAS::LireLignesForme(CFichAsc& fichier, int nbPoints, std::vector<CDPoint>& points,
                                      const std::vector<std::vector<std::string>>& noms,
                                      const std::vector<std::vector<bool>>& longueurs,
                                      std::vector<double>& valeurs) {
    std::string ligne;
    bool tronque = false;
    // A shape takes nbPoints point lines, then one line per entry of noms, then one closing line.
    // Callers must ask for lines they do not use as well, or the next shape would start in the
    // wrong place.
    points.assign(static_cast<size_t>(nbPoints), CDPoint());
    for (auto& p : points) {
        ligne.clear();
        LireLigne(fichier, ligne);
        // The flag is kept once set, so an end of file met at any of these lines condemns the
        // whole shape.
        tronque = tronque || finFichier_;
        LirePoint(ligne, p);
    }
    valeurs.clear();
    for (size_t k = 0; k < noms.size(); ++k) {
        ligne.clear();
        LireLigne(fichier, ligne);
        tronque = tronque || finFichier_;
        // A parameter that its line does not set is 0.
        std::vector<double> v(noms[k].size(), 0.0);
        const int n = NbMot(ligne, ' ');
        for (int i = 1; i <= n; ++i) {
            // Each word has the form NAME=VALUE. The first name of the list that matches takes the
            // value, and a name repeated on the line overwrites the earlier one.
            std::string mot, nom, valeur;
            ExtraireMot(ligne, ' ', i, mot);
            ExtraireMot(mot, '=', 1, nom);
            ExtraireMot(mot, '=', 2, valeur);
            for (size_t j = 0; j < noms[k].size(); ++j)
                if (EstDebutDe(nom, noms[k][j])) {
                    // Only lengths are scaled to the model's unit. With a factor of 0.1, DIAM=20
                    // ANGLE2=90 gives 2, 0 and 90 for DIAM, ANGLE1 and ANGLE2.
                    v[j] = LireValeurSysbas(valeur) * (longueurs[k][j] ? facteurUnite : 1.0);
                    break;
                }
        }
        // The lists are laid end to end and each name has its entry, present in the file or not,
        // so callers can use fixed indices such as v[3] without checking the size.
        valeurs.insert(valeurs.end(), v.begin(), v.end());
    }
    // The closing line is read and dropped. An end of file here does not count as a cut, since all
    // the values have been read by then.
    ligne.clear();
    LireLigne(fichier, ligne);
    // A value that is not a number, or a shape cut short by the end of the file, leaves the shape
    // out: every value is made NaN so that the builder's check counts it as not built.
    int invalides = 0;
    for (const CDPoint& p : points)
        for (const double x : {p.x, p.y, p.z}) invalides += Fini(x) ? 0 : 1;
    for (const double x : valeurs) invalides += Fini(x) ? 0 : 1;
    // Counted before the NaN fill below, so that only values that were really unreadable are
    // included.
    nbValeursInvalides += invalides;
    if (tronque) ++nbFormesTronquees;
    if (tronque || invalides > 0) {
        const double nan = std::nan("");
        points.assign(points.size(), CDPoint(nan, nan, nan));
        valeurs.assign(valeurs.size(), nan);
    }
}

// Called once the lines of the shape have been read, so a refusal still leaves the file at the
// next shape. A refused shape goes into one counter only, the group's first, and is not counted as
// built or as not built.
bool CDecodageSYSBAS::PeutConstruire(int nombre) {
    if (groupeCourant_ == nullptr) {
        nbGroupeRefuse += nombre;
        return false;
    }
    if (!proprietesCompletes) {
        nbSansProprietes += nombre;
        return false;
    }
    return true;
}

CComposant* CDecodageSYSBAS::NouvelleRegion() {
    CComposant* groupe = groupeCourant_;
    auto r = std::make_unique<CComposant>(CComposant::Region, 0, "");
    // Callers go on with the returned pointer, not with the unique_ptr that was passed in.
    regionCourante_ = groupe->InsererEnfant(groupe->NbEnfants(), r);
    // CompterConstruite raises the counter after the region is made, so the value tested here does
    // not yet include the shape being built.
    if (compteurFormesGroupe == 1 && !groupePlace_) PlacerGroupe(groupe);
    return regionCourante_;
}

CComposant* CDecodageSYSBAS::NouvelElement(CComposant* region) {
    auto e = std::make_unique<CComposant>(CComposant::Element, 0, "");
    return region->InsererEnfant(region->NbEnfants(), e);
}

void CDecodageSYSBAS::AppliquerApparence(CComposant* p) const {
    p->couleur = couleur;
    p->CalculerCouleurs();
    p->modeAffichage = CComposant::AffichageContours;
}

// Gives the component the number and density of the current material. A name that is not found
// falls back to number 1 and density 2.7; message is the text resource for the kind of shape being
// built.
void CDecodageSYSBAS::AppliquerMateriau(CComposant* p, unsigned message) {
    const int i = PositionMateriau(nomMateriau);
    int numero = 1;
    double densite = 2.7;
    if (i >= 0) {
        numero = numerosMateriaux[static_cast<size_t>(i)];
        int reference = indicesReference[static_cast<size_t>(i)];
        // A material with no reference of its own borrows the first one of the list.
        if (reference < 0 && !indicesReference.empty()) reference = indicesReference[0];
        // Without a table or a material in it, the density stays at 2.7.
        if (const CMateriau* m =
                tableMateriaux ? tableMateriaux->listeReference.GetMateriauOuPremier(reference)
                               : nullptr)
            densite = m->densite;
    } else if (materiauxSignales_.insert(nomMateriau).second) {
        // The insertion succeeds only the first time a name is met, so a file that uses an unknown
        // material a hundred times shows one message.
        BoiteMessage(SubstituerArguments(Texte(message), {Latin1VersUtf8(nomMateriau)}), MB_OK);
    }
    p->SetMateriau(numero);
    p->SetDensite(densite);
}

// Comes last in each builder, once the shape is in the tree.
void CDecodageSYSBAS::CompterConstruite(int forme) {
    ++nbConstruites[forme];
    ++compteurFormesGroupe;
}

// Builders call this before NouvelleRegion, so a shape left out leaves no empty region behind and
// does not advance the group's counter.
void CDecodageSYSBAS::CompterNonConstruite(int forme) {
    ++nbNonConstruites[forme];
    nonConstruiteVue[forme] = true;
}

// --- Boxes and sphere -------------------------------------------------------------------------

void CDecodageSYSBAS::DecoderBoite6(CFichAsc& fichier, const std::string& nomForme) {
    // Another name returns before any read, leaving the lines of the shape unread.
    if (nomForme != "BOX6" && nomForme != "BOXCG6") return;
    std::vector<CDPoint> points;
    std::vector<double> v;
    LireLignesForme(fichier, 0, points, {{"DX", "DY", "DZ"}}, {{true, true, true}}, v);
    if (!PeutConstruire()) return;
    // BOX6 has a corner at the origin, BOXCG6 has its centre there.
    const bool coin = nomForme == "BOX6";
    const int forme = coin ? FormeBox6 : FormeBoxcg6;
    const double dx = v[0], dy = v[1], dz = v[2];
    // Walls that would meet inside give a solid box: 10 x 10 x 4 with a thickness of 2 has 2 * 2
    // >= 4, so the wall becomes 0. NaN dimensions fail these comparisons and are caught by the
    // check that follows.
    double paroi = epaisseur;
    if (2 * paroi >= std::fabs(dx) || 2 * paroi >= std::fabs(dy) || 2 * paroi >= std::fabs(dz))
        paroi = 0;
    if (!Fini(dx) || !Fini(dy) || !Fini(dz) || !Fini(paroi)) return CompterNonConstruite(forme);

    CComposant* element = NouvelElement(NouvelleRegion());
    auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "");
    // The signed halves keep the box on the side its dimensions point to: DX = -10 gives a centre
    // at -5 and a size of 10, hence a box from -10 to 0.
    if (coin) b->x = dx / 2, b->y = dy / 2, b->z = dz / 2;
    b->dim1 = std::fabs(dx), b->dim2 = std::fabs(dy), b->dim3 = std::fabs(dz);
    b->epaisseur = paroi;
    AppliquerApparence(b.get());
    CComposant* boite = element->InsererEnfant(element->NbEnfants(), b);
    AppliquerMateriau(boite, 34705);
    CompterConstruite(forme);
}

void CDecodageSYSBAS::DecoderBoite5(CFichAsc& fichier, const std::string& nomForme) {
    if (nomForme != "BOX5" && nomForme != "BOXCG5") return;
    std::vector<CDPoint> points;
    std::vector<double> v;
    LireLignesForme(fichier, 0, points, {{"DX", "DY", "DZ"}}, {{true, true, true}}, v);
    if (!PeutConstruire()) return;
    const bool coin = nomForme == "BOX5";
    const int forme = coin ? FormeBox5 : FormeBoxcg5;
    // Unlike the six-sided box, this one keeps its wall thickness and changes its dimensions if
    // needed.
    double dx = v[0], dy = v[1], dz = v[2];
    const double t = epaisseur;
    // A wall too thick for the box enlarges the box instead of filling it.
    if (2 * t >= std::fabs(dx) || 2 * t >= std::fabs(dy) || 2 * t >= std::fabs(dz)) {
        // All three dimensions grow, not just the one that is too small: 10 x 10 x 4 with a
        // thickness of 3 becomes 16 x 16 x 10.
        dx = std::fabs(dx) + 2 * t;
        dy = std::fabs(dy) + 2 * t;
        dz = std::fabs(dz) + 2 * t;
    }
    const double d1 = std::fabs(dx), d2 = std::fabs(dy), d3 = std::fabs(dz);
    if (!Fini(d1) || !Fini(d2) || !Fini(d3) || !Fini(t)) return CompterNonConstruite(forme);

    CComposant* region = NouvelleRegion();
    CComposant* element = NouvelElement(region);
    auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "");
    b->dim1 = d1, b->dim2 = d2, b->dim3 = d3;
    b->epaisseur = t;
    if (coin) b->x = dx / 2, b->y = dy / 2, b->z = dz / 2;
    AppliquerApparence(b.get());
    // The void removes the inside of the open face's wall.
    auto vide = std::make_unique<CComposant>(CComposant::Boite, 0, "");
    if (coin) {
        // The open face is the one in the plane z = 0, so the void's centre lies half a thickness
        // inside it, on the side where the box extends.
        vide->x = dx / 2, vide->y = dy / 2, vide->z = dz < 0 ? -t / 2 : t / 2;
    } else {
        // The open face is the lower one: with d3 = 10 and t = 1 the centre is at -4.5 and the
        // void spans -5 to -4.
        vide->z = t / 2 - d3 / 2;
    }
    // The void stops at the side walls and leaves them whole: a width of 20 with a thickness of 1
    // gives 18.
    vide->dim1 = std::fabs(d1 - 2 * t), vide->dim2 = std::fabs(d2 - 2 * t),
    vide->dim3 = std::fabs(t);
    vide->epaisseur = 0;
    vide->SetModeAffichage(CComposant::AffichageContours);
    CComposant* boite = element->InsererEnfant(element->NbEnfants(), b);
    CComposant* creux = element->InsererEnfant(element->NbEnfants(), vide);
    AppliquerMateriau(boite, 34705);
    // The void takes material 0 and density 0 directly, without going through AppliquerMateriau,
    // which would give it the material of the wall.
    creux->SetMateriau(0);
    creux->SetDensite(0);
    element->modeAffichage = region->modeAffichage = CComposant::AffichageContours;
    CompterConstruite(forme);
}

void CDecodageSYSBAS::DecoderSphere(CFichAsc& fichier, const std::string& /*nomForme*/) {
    std::vector<CDPoint> p;
    std::vector<double> v;
    // Only DIAM and the first point shape the result, which is a full sphere. The other values
    // still matter for validity: one unreadable H1 makes them all NaN and the sphere is not built.
    LireLignesForme(fichier, 3, p, {{"DIAM", "H1", "H2"}, {"ANGLE1", "ANGLE2"}},
                    {{true, true, true}, {false, false}}, v);
    if (!PeutConstruire()) return;
    const double rayon = v[0] / 2;
    // A wall that reaches the centre is replaced by minus half the radius: DIAM = 10 with a
    // thickness of 6 gives -2.5.
    const double paroi = epaisseur >= rayon ? -v[0] / 4 : epaisseur;
    if (!Fini(rayon) || !Fini(paroi) || !Fini(p[0])) return CompterNonConstruite(FormeSphere);

    CComposant* element = NouvelElement(NouvelleRegion());
    auto s = std::make_unique<CComposant>(CComposant::Sphere, 0, "");
    s->x = p[0].x, s->y = p[0].y, s->z = p[0].z;
    s->dim1 = rayon;
    s->epaisseur = paroi;
    s->nbDivisions2 = 24;
    AppliquerApparence(s.get());
    CComposant* sphere = element->InsererEnfant(element->NbEnfants(), s);
    AppliquerMateriau(sphere, 34711);
    CompterConstruite(FormeSphere);
}

// --- Shapes of revolution ---------------------------------------------------------------------

void CDecodageSYSBAS::DecoderCylindre(CFichAsc& fichier, const std::string& /*nomForme*/) {
    std::vector<CDPoint> p;
    std::vector<double> v;
    // A missing ANGLE1 or ANGLE2 is 0; with both missing the sweep is 0, which is treated as a
    // portion and not as a full cylinder.
    LireLignesForme(fichier, 3, p, {{"DIAM", "ANGLE1", "ANGLE2"}}, {{true, false, false}}, v);
    if (!PeutConstruire()) return;
    // diameter, second diameter (none), angle 1, angle 2
    ConstruireRevolution(FormeCylindre, p, {v[0], 0.0, v[1], v[2]});
}

void CDecodageSYSBAS::DecoderDisque(CFichAsc& fichier, const std::string& /*nomForme*/) {
    std::vector<CDPoint> p;
    std::vector<double> v;
    // The names are spread over two lines but end up in one list, in the order
    // ConstruireRevolution expects: two diameters, then two angles.
    LireLignesForme(fichier, 3, p, {{"DIAM1", "DIAM2", "ANGLE1"}, {"ANGLE2"}},
                    {{true, true, false}, {false}}, v);
    if (!PeutConstruire()) return;
    ConstruireRevolution(FormeDisque, p, {v[0], v[1], v[2], v[3]});
}

void CDecodageSYSBAS::DecoderCone(CFichAsc& fichier, const std::string& /*nomForme*/) {
    std::vector<CDPoint> p;
    std::vector<double> v;
    LireLignesForme(fichier, 3, p, {{"DIAM1", "DIAM2", "ANGLE1"}, {"ANGLE2"}},
                    {{true, true, false}, {false}}, v);
    if (!PeutConstruire()) return;
    ConstruireRevolution(FormeCone, p, {v[0], v[1], v[2], v[3]});
}

// Takes p as P1, P2, P3 and v as two diameters and two angles. A shape along X, Y or Z is placed
// by the primitive's own position; an oblique one is built along Z at the origin and carried into
// place by transformations. Everything is computed and checked before the tree is touched.
void CDecodageSYSBAS::ConstruireRevolution(int forme, const std::vector<CDPoint>& p,
                                           const std::vector<double>& v) {
    const CDPoint& p1 = p[0];
    const CDPoint& p2 = p[1];
    const CDPoint& p3 = p[2];
    const double diam1 = v[0], diam2 = v[1], angle1 = v[2], angle2 = v[3];
    const double t = epaisseur;
    const bool cone = forme == FormeCone, disque = forme == FormeDisque;
    // A cone is always full, whatever its angles. For the others the sweep must exceed 359
    // degrees: 0 to 360 is full, 0 to 359 is a portion.
    const bool complet = cone || std::fabs(angle2 - angle1) > 359;

    const Vecteur a(p2.x - p1.x, p2.y - p1.y, p2.z - p1.z);
    const double longueur = a.Norme();
    Vecteur u = a;
    u.Normaliser();
    // Full shapes are matched to an axis within 1e-6, portions only when the coordinates are
    // exactly equal.
    const int axe = CasAxe(p1, p2, complet);
    const bool oblique = axe == 3;
    const int base = cone      ? CComposant::ConeX
                     : complet ? CComposant::CylindreX
                               : CComposant::PortionCylindreX;
    // Relies on the X, Y and Z variants of each primitive having consecutive values in that order;
    // an oblique shape uses the Z variant.
    const int type = base + (oblique ? 2 : axe);
    // The sign tells whether P2 lies above or below P1 on the axis. It is 0 for an oblique shape,
    // whose length is taken from longueur instead.
    const double h = oblique ? 0.0 : Coordonnee(CDPoint(a.x, a.y, a.z), axe);

    // Centre of the primitive on its axis.
    CDPoint position;
    if (!oblique) {
        if (disque) {
            position = p1;
            // For a disc P2 gives only the direction; the thickness extends from P1 towards it.
            // With P1 at z = 10, P2 at z = 0 and a thickness of 2, the centre is at 9.
            Coordonnee(position, axe) += h > 0 ? std::fabs(t) / 2 : h < 0 ? -std::fabs(t) / 2 : 0.0;
        } else {
            // Starts from the higher end and comes down by half the length, so P1 and P2 at 0 and
            // 10 give 5 in either order.
            if (h > 0) position = p2;
            if (h < 0) position = p1;
            Coordonnee(position, axe) -= std::fabs(h) / 2;
        }
    }

    // Angles counted from the direction P1 to P3, positively about the direction P1 to P2.
    double debut = angle1, fin = angle2;
    if (!complet && !oblique) {
        // The angle is measured from the axis that follows in cyclic order: Y for a shape along X,
        // Z for Y, X for Z.
        const int ic = axe, ie = (axe + 1) % 3;
        Vecteur c, e;
        (ic == 0 ? c.x : ic == 1 ? c.y : c.z) = 1;
        (ie == 0 ? e.x : ie == 1 ? e.y : e.z) = 1;
        Vecteur r(p3.x - p1.x, p3.y - p1.y, p3.z - p1.z);
        r.Normaliser();
        double alpha = std::acos(std::clamp(e.ProduitScalaire(r), -1.0, 1.0)) * kDegres;
        // acos does not tell the two sides apart; the cross product does. Along Z, with P3 towards
        // -Y, the 90 degrees become -90.
        if (e.ProduitVectoriel(r).ProduitScalaire(c) < 0) alpha = -alpha;
        // When P2 is below P1, a positive angle about P1 to P2 is negative about the axis. The
        // bounds are subtracted and swapped so that debut stays below fin: alpha = 90 with angles
        // 0 and 30 gives 60 to 90.
        if (u.ProduitScalaire(c) < 0) {
            debut = alpha - angle2;
            fin = alpha - angle1;
        } else {
            debut = alpha + angle1;
            fin = alpha + angle2;
        }
    }

    double dim1, dim2, dim3 = 0, dim4 = 0, paroi;
    unsigned message;
    if (cone) {
        // dim1 belongs to the end with the lower coordinate, so the diameters are exchanged when
        // P2 is that end: 10 at P1 (z = 8) and 4 at P2 (z = 0) give radii 2 and 5. An oblique cone
        // needs no exchange, since its local Z runs from P1 to P2.
        const bool inverse = !oblique && h < 0;
        dim1 = (inverse ? diam2 : diam1) / 2;
        dim2 = (inverse ? diam1 : diam2) / 2;
        dim3 = oblique ? longueur : std::fabs(h);
        paroi = t;
        message = 34710;
    } else if (disque) {
        // A disc is a short cylinder with the thickness as its length.
        dim1 = diam1 / 2;
        dim2 = std::fabs(t);
        dim3 = debut + 90;
        dim4 = fin + 90;
        // The ring between the two diameters becomes the wall: 10 and 6 give 2. Without a second
        // diameter the wall is 0 and the disc is full.
        paroi = diam2 > 0 ? std::fabs(diam1 - diam2) / 2 : 0.0;
        message = 34709;
    } else {
        dim1 = diam1 / 2;
        dim2 = oblique ? longueur : std::fabs(h);
        dim3 = debut;
        dim4 = fin;
        // Same rule as for the sphere: a wall that reaches the axis becomes minus half the radius.
        paroi = t >= diam1 / 2 ? -diam1 / 4 : t;
        message = 34708;
    }

    CTransformation r1, r2, deplacement;
    if (oblique) {
        RecordsOblique(u, r1, r2);
        // The primitive is centred on its own origin, so the translation goes to the middle of the
        // axis, or for a disc to half a thickness from P1.
        const CDPoint centre =
            disque ? CDPoint(p1.x + std::fabs(t) / 2 * u.x, p1.y + std::fabs(t) / 2 * u.y,
                             p1.z + std::fabs(t) / 2 * u.z)
                   : CDPoint((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, (p1.z + p2.z) / 2);
        deplacement =
            CTransformation(CTransformation::Translation, centre.x, centre.y, centre.z, 0, 0, 0, 0);
    }
    if (!Fini(dim1) || !Fini(dim2) || !Fini(dim3) || !Fini(dim4) || !Fini(paroi) ||
        !Fini(position) || !Fini(r1) || !Fini(r2) || !Fini(deplacement))
        return CompterNonConstruite(forme);

    CComposant* region = NouvelleRegion();
    CComposant* element = NouvelElement(region);
    if (oblique) {
        // The rotations go on the element and the translation on its parent region, so the shape
        // is turned about the origin first and moved afterwards.
        element->InsererTransformation(element->NbTransformations(), r1);
        element->InsererTransformation(element->NbTransformations(), r2);
        region->InsererTransformation(region->NbTransformations(), deplacement);
    }
    auto c = std::make_unique<CComposant>(type, 0, "");
    c->x = position.x, c->y = position.y, c->z = position.z;
    c->dim1 = dim1, c->dim2 = dim2, c->dim3 = dim3, c->dim4 = dim4;
    c->epaisseur = paroi;
    c->nbDivisions2 = 24;
    AppliquerApparence(c.get());
    CComposant* primitive = element->InsererEnfant(element->NbEnfants(), c);
    AppliquerMateriau(primitive, message);
    CompterConstruite(forme);
}

// --- Planar shapes ----------------------------------------------------------------------------

CDecodageSYSBAS::Plan CDecodageSYSBAS::CalculerPlan(const CDPoint& p1, const CDPoint& p2,
                                                    const CDPoint& q, bool tolerance) {
    // Looks for a coordinate shared by the three points, which allows a prism along that axis;
    // failing that, it computes the rotations that carry Z onto the normal of the plane. A fourth
    // corner takes no part in the choice.
    Plan plan;
    plan.axe = 3;
    // Stops at the first constant coordinate, so points on a line parallel to Z are taken as a
    // plane of constant x.
    for (int i = 0; i < 3 && plan.axe == 3; ++i) {
        const double a = Coordonnee(p1, i), b = Coordonnee(p2, i), c = Coordonnee(q, i);
        const bool constant = tolerance ? std::fabs(a - b) < 1e-6 && std::fabs(a - c) < 1e-6 &&
                                              std::fabs(b - c) < 1e-6
                                        : a == b && b == c;
        if (constant) plan.axe = i;
    }
    if (plan.axe < 3) {
        plan.valeur = Coordonnee(p1, plan.axe);
        plan.deplacer = plan.valeur != 0.0;
        return plan;
    }
    Vecteur u(p2.x - p1.x, p2.y - p1.y, p2.z - p1.z), w(q.x - p1.x, q.y - p1.y, q.z - p1.z);
    u.Normaliser();
    w.Normaliser();
    // The order of the points sets the side the normal points to, and with it the local Z.
    Vecteur m = u.ProduitVectoriel(w);
    m.Normaliser();
    RecordsOblique(m, plan.r1, plan.r2);
    // A local point goes through r2 and then r1 to reach the model, so the way back undoes r1
    // first and r2 last.
    plan.inverse = CMatrice(plan.r2).InverseRigide() * CMatrice(plan.r1).InverseRigide();
    // In the local frame the plane is horizontal, so the height of P1 is that of the whole plane.
    plan.zLocal = plan.inverse.Transformer(p1).z;
    plan.translationZ = plan.zLocal != 0.0;
    return plan;
}

CDecodageSYSBAS::Prisme CDecodageSYSBAS::PlacerTriangle(const Plan& plan, const CDPoint& a,
                                                        const CDPoint& b, const CDPoint& c) {
    Prisme p;
    if (plan.axe == 3) {
        p.type = CComposant::PrismeZ;
        const CDPoint* sommets[3] = {&a, &b, &c};
        for (int i = 0; i < 3; ++i) {
            p.coins[i] = plan.inverse.Transformer(*sommets[i]);
            // The height is carried by the translation of AjouterRecordsPlan; keeping it in the
            // corners too would apply it twice.
            if (plan.translationZ) p.coins[i].z = 0;
        }
        return p;
    }
    const int n = plan.axe;
    // Relies on PrismeX, PrismeY and PrismeZ being consecutive.
    p.type = CComposant::PrismeX + n;
    p.coins[0] = a, p.coins[1] = b, p.coins[2] = c;
    // The constant coordinate moves from the corners to the position, so that it is counted once.
    if (plan.deplacer) {
        Coordonnee(p.position, n) = plan.valeur;
        for (CDPoint& k : p.coins) Coordonnee(k, n) = 0;
    }
    // The in-plane position is the triangle's centroid; its corners are relative to it.
    for (int i = 0; i < 3; ++i) {
        if (i == n) continue;
        const double centre =
            (Coordonnee(p.coins[0], i) + Coordonnee(p.coins[1], i) + Coordonnee(p.coins[2], i)) / 3;
        // Corners at x = 0, 3 and 6 give a position of 3 and relative corners -3, 0 and 3. In the
        // oblique case the position stays as constructed and the corners keep their local
        // coordinates.
        Coordonnee(p.position, i) = centre;
        for (CDPoint& k : p.coins) Coordonnee(k, i) -= centre;
    }
    return p;
}

// Adds the records that undo plan.inverse. The translation comes last in the list because it is
// applied first to a point, while Z is still the normal of the plane. Planes along an axis need
// none.
void CDecodageSYSBAS::AjouterRecordsPlan(const Plan& plan, CComposant* element) {
    if (plan.axe != 3) return;
    element->InsererTransformation(element->NbTransformations(), plan.r1);
    element->InsererTransformation(element->NbTransformations(), plan.r2);
    if (plan.translationZ)
        element->InsererTransformation(
            element->NbTransformations(),
            CTransformation(CTransformation::Translation, 0, 0, plan.zLocal, 0, 0, 0, 0));
}

// The thickness of the surface becomes the length of the prism, whose own wall thickness is 0
// because it is solid.
std::unique_ptr<CComposant> CDecodageSYSBAS::CreerPrisme(const Prisme& p, double longueur) const {
    auto c = std::make_unique<CComposant>(p.type, 0, "");
    c->x = p.position.x, c->y = p.position.y, c->z = p.position.z;
    c->coinsPrisme.assign(std::begin(p.coins), std::end(p.coins));
    c->dim1 = longueur;
    c->epaisseur = 0;
    c->CalculerTriangleInterieur(0);
    AppliquerApparence(c.get());
    return c;
}

namespace {
bool PrismeFini(const CDPoint& position, const CDPoint (&coins)[3]) {
    return Fini(position) && Fini(coins[0]) && Fini(coins[1]) && Fini(coins[2]);
}
}  // namespace

// Both triangles share one plan and one region but have an element each, since each element
// carries its own copy of the records. The pair counts as one shape. All corners are checked
// first, so a surface is never left half built.
void CDecodageSYSBAS::ConstruireSurface(const std::vector<CDPoint>& coins, int forme,
                                        bool tolerance) {
    // Triangles (P1, P2, Q) and (P1, Q, P4); a triangle has the first alone.
    const bool quatre = coins.size() == 4;
    const Plan plan = CalculerPlan(coins[0], coins[1], coins[2], tolerance);
    Prisme prismes[2];
    prismes[0] = PlacerTriangle(plan, coins[0], coins[1], coins[2]);
    if (quatre) prismes[1] = PlacerTriangle(plan, coins[0], coins[2], coins[3]);
    // The thickness is checked here because it goes straight into the prisms' length.
    bool fini = Fini(plan.r1) && Fini(plan.r2) && Fini(plan.zLocal) && Fini(epaisseur);
    for (int i = 0; i < (quatre ? 2 : 1); ++i)
        fini = fini && PrismeFini(prismes[i].position, prismes[i].coins);
    if (!fini) return CompterNonConstruite(forme);

    CComposant* region = NouvelleRegion();
    for (int i = 0; i < (quatre ? 2 : 1); ++i) {
        CComposant* element = NouvelElement(region);
        AjouterRecordsPlan(plan, element);
        auto p = CreerPrisme(prismes[i], epaisseur);
        CComposant* prisme = element->InsererEnfant(element->NbEnfants(), p);
        AppliquerMateriau(prisme, 34706);
    }
    CompterConstruite(forme);
}

void CDecodageSYSBAS::DecoderRectangle(CFichAsc& fichier, const std::string& /*nomForme*/) {
    std::vector<CDPoint> p;
    std::vector<double> v;
    LireLignesForme(fichier, 3, p, {}, {}, v);
    if (!PeutConstruire()) return;
    // P2 and P3 are the neighbours of P1; D is the corner opposite to it.
    const CDPoint d(p[1].x + p[2].x - p[0].x, p[1].y + p[2].y - p[0].y, p[1].z + p[2].z - p[0].z);
    // The corners are given in order around the contour, so that the cut from P1 to D is a
    // diagonal: (0,0,0), (4,0,0) and (0,3,0) give D = (4,3,0). The exact plane test still works on
    // the computed corner, because a + a - a gives back a.
    ConstruireSurface({p[0], p[1], d, p[2]}, FormeRectangle, false);
}

void CDecodageSYSBAS::DecoderTriangle(CFichAsc& fichier, const std::string& nomForme) {
    if (nomForme != "TRIANGLE") return;
    std::vector<CDPoint> p;
    std::vector<double> v;
    LireLignesForme(fichier, 3, p, {}, {}, v);
    if (!PeutConstruire()) return;
    // The triangle is the one surface whose plane is matched to an axis within 1e-6; the others
    // need exact equality.
    ConstruireSurface(p, FormeTriangle, true);
}

void CDecodageSYSBAS::DecoderTrapeze(CFichAsc& fichier, const std::string& nomForme) {
    if (nomForme != "TRAPEZE") return;
    std::vector<CDPoint> p;
    std::vector<double> v;
    LireLignesForme(fichier, 4, p, {}, {}, v);
    if (!PeutConstruire()) return;
    // The points must follow one another around the contour, since the surface is cut from the
    // first to the third.
    ConstruireSurface(p, FormeTrapeze, false);
}

void CDecodageSYSBAS::DecoderQuadrangle(CFichAsc& fichier, const std::string& nomForme) {
    if (nomForme != "QUADRANGLE") return;
    std::vector<CDPoint> p;
    std::vector<double> v;
    LireLignesForme(fichier, 4, p, {}, {}, v);
    if (!PeutConstruire()) return;
    // Same order of points as for the trapezoid: a crossed order would give overlapping triangles.
    ConstruireSurface(p, FormeQuadrangle, false);
}
