/*
 * Turns the component tree into NOVICE geometry cards and writes them to a Latin-1 text file.
 * ExporterGeometrieNovice checks the tree, builds the material table, then walks structures,
 * regions and elements recursively down to one or two cards for each body written. The walk
 * appends to the text of a shared EcritureNovice, which also carries the options, the material
 * table and the report of what was left out or altered. The zone number travels by reference
 * through the walk: a region resets it and an element increases it. Every placement level opened
 * in the text must be closed by the code that opened it, since the cards in between depend on it.
 */
#include "exchange/novice/GeometrieNovice.h"

#include <algorithm>
#include <cmath>

#include "exchange/novice/FichiersNovice.h"
#include "foundation/CDPoint.h"
#include "foundation/CFichAsc.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Texte.h"

namespace {

// Largest material number accepted as a key: 1000000 itself passes, 1000001 is refused.
constexpr int NUMERO_MAX = 1000000;
constexpr size_t LONGUEUR_COMMENTAIRE = 70;

// Every body value goes through this rounding to four decimals: 1.23456 is written as 1.2346.
std::string F4(double v) { return Format("%.4f", v); }

// Sum of the leaf's translations: its position in the coordinates of its group.
CDPoint TranslationFeuille(const CComposant* c) {
    CDPoint t(0, 0, 0);
    // Translations commute, so a plain sum is exact whatever their order. Other transformation
    // types are passed over, which is why EstCompatibleNovice admits only translations on a leaf.
    for (const auto& r : c->transformations)
        if (r->type == CTransformation::Translation) {
            t.x += r->valeurs[0];
            t.y += r->valeurs[1];
            t.z += r->valeurs[2];
        }
    return t;
}

// The round trip gives back the same text only if each character exists in Latin-1; a character
// lost or replaced on the way makes the two strings differ.
bool EstLatin1(const std::string& utf8) { return Latin1VersUtf8(Utf8VersLatin1(utf8)) == utf8; }

// The path is recorded once per component, even when both its name and its comment hold characters
// outside Latin-1. The component is still written.
void NoterLatin1(const CComposant* c, EcritureNovice& e) {
    if (!EstLatin1(c->nom) || !EstLatin1(c->commentaire))
        e.rapport.horsLatin1.push_back(c->GetChemin(false));
}

// Hidden components count as hidden only under the cacher option; without it they are exported
// like the others.
bool Cache(const CComposant* c, const EcritureNovice& e) {
    return e.options.cacher && c->GetModeAffichage() == CComposant::AffichageCache;
}

// Closing comment card of a group. It repeats the name and identifier given by
// EcrireCommentaireNovice, so both ends of a group can be matched in the file.
std::string Fin(const CComposant* c) {
    return Format("\nc fin wsp: %s _IDF_%d\n", c->nom.c_str(), c->identifiant.Valeur());
}

// Opens a level (l=+1) and puts the node's transformations in it, so they also apply to everything
// written before the matching FermerPlacement. A node without transformations opens nothing.
void OuvrirPlacement(const CComposant* c, std::string& s) {
    if (c->NbTransformations() == 0) return;
    s += "\n*rotate,l=+1/";
    EcrireTransformationsNovice(c, s);
    s += "\n";
}

// Uses the same condition as OuvrirPlacement. If the two tests ever differ, the levels no longer
// balance and later bodies fall under the wrong placement.
void FermerPlacement(const CComposant* c, std::string& s) {
    if (c->NbTransformations() > 0) s += "\n*rotate,l=-1/\n";
}

// Decides for a whole group: a refusal skips its entire subtree, comments included. The material
// filter also works only under cacher, and rejects just positive materials: with filter 5, a group
// of material 3 is skipped, while one whose material is 0 or negative is still entered.
bool Admis(const CComposant* c, const EcritureNovice& e) {
    if (!e.options.cacher) return true;
    if (c->GetModeAffichage() == CComposant::AffichageCache) return false;
    const int32_t m = c->GetMateriau();
    return !(e.options.filtre && m > 0 && m != e.options.materiauFiltre);
}

// One body card: sign, zone, material and density unless void, the word and its values.
void Carte(std::string& s, bool signe, int zone, bool materiau, int numero, double densite,
           const char* mot, const std::vector<double>& valeurs) {
    // The minus sign tells that another card of the same zone follows; the last card of a zone has
    // none. A solid box of zone 3 followed by another body starts "-3 2 7.8000 box".
    s += "\n" + std::string(signe ? "-" : "") + std::to_string(zone);
    if (materiau) s += " " + std::to_string(numero) + " " + F4(densite);
    s += " ";
    s += mot;
    for (double v : valeurs) s += " " + F4(v);
    s += "/";
}

const char* Axe(int indexAxe, const char* x, const char* y, const char* z) {
    return indexAxe == 0 ? x : indexAxe == 1 ? y : z;
}

// The pair across an axis and the coordinate along it, in the cyclic order (y, z), (z, x), (x, y).
void Cyclique(int axe, const CDPoint& p, double& u, double& v, double& w) {
    // Example for axis 1 (Y): u takes z, v takes x and w takes y. Card values and prism corners
    // both pass through this order, so they stay consistent with each other.
    const double c[3] = {p.x, p.y, p.z};
    u = c[(axe + 1) % 3];
    v = c[(axe + 2) % 3];
    w = c[axe];
}

// Returns the reason a cylinder portion cannot be written, or an empty string when it can. X and Y
// portions need placement cards of their own, so they must be the element's only child. A Z
// portion of zero or negative density is refused only when it is displaced and has siblings.
std::string RefusCake(const CComposant* c) {
    const CComposant* element = c->parent;
    const bool plusieurs = element != nullptr && element->NbEnfants() > 1;
    if ((c->type == CComposant::PortionCylindreX || c->type == CComposant::PortionCylindreY) &&
        plusieurs)
        return "CAKE X or Y must be used without cavity\n";
    const CDPoint t = TranslationFeuille(c);
    if (c->type == CComposant::PortionCylindreZ && c->densite <= 0 && plusieurs &&
        (t.x != 0 || t.y != 0 || t.z != 0))
        return "CAKE Z with transformation(s) used as cavity\n";
    return "";
}

// Brings both angles back together by whole turns, so the span is kept: 370 to 400 becomes 10 to
// 40, while 350 to 370 stays as it is because only one bound exceeds 360. A span of a full turn,
// within 0.00001 degree, becomes exactly 0 to 360. The component itself is changed, so the model
// keeps the new angles after the export.
void NormaliserAngles(CComposant* c) {
    while (c->dim3 > 360 && c->dim4 > 360) {
        c->dim3 -= 360;
        c->dim4 -= 360;
    }
    while (c->dim3 < -360 && c->dim4 < -360) {
        c->dim3 += 360;
        c->dim4 += 360;
    }
    if (std::fabs(c->dim4 - c->dim3) >= 359.99999) {
        c->dim3 = 0;
        c->dim4 = 360;
    }
}

}  // namespace

// One unsupported node anywhere makes the whole tree incompatible: a CAD solid, a scaling, or a
// leaf with anything but translations. Rotations and reflections are accepted on groups, where
// they become placement cards. A null node is compatible.
bool EstCompatibleNovice(const CComposant* noeud) {
    if (noeud == nullptr) return true;
    if (noeud->EstSolideCAO()) return false;
    for (const auto& t : noeud->transformations) {
        if (t->type == CTransformation::Homothetie) return false;
        if (noeud->EstFeuille() && t->type != CTransformation::Translation) return false;
    }
    for (const auto& enfant : noeud->enfants)
        if (!EstCompatibleNovice(enfant.get())) return false;
    return true;
}

// Maps the number a component carries to the index in the list, which is what the cards show. A
// material numbered 12 at index 3 gives table[12] = 3; one numbered -7 at index 4 gives table[4] =
// 4 when verifier is off. If two materials share a key, the later one wins. On a refusal the table
// is left partly filled.
int TableMateriauxNovice(const CListeMateriaux& liste, bool verifier,
                         std::map<int32_t, int>& table) {
    table.clear();
    const int n = liste.GetTaille();
    for (int i = 0; i < n; ++i) {
        const int numero = liste.materiaux[static_cast<size_t>(i)].numero;
        if (numero < 0 && verifier) return 34844;
        if (numero > NUMERO_MAX) return 34845;
        table[numero < 0 ? i : numero] = i;
    }
    // Set after the loop so that 0 stays the void even if a material further down the list has the
    // number 0.
    table[0] = 0;
    return 0;
}

void EcrireCommentaireNovice(const CComposant* noeud, EcritureNovice& e) {
    std::string& s = e.texte;
    s += Format("\nc wsp: %s _IDF_%d", noeud->nom.c_str(), noeud->identifiant.Valeur());
    NoterLatin1(noeud, e);
    // The cut is made on the Latin-1 form, where one character is one byte, so it cannot split an
    // accented letter; line ends count among the 70. Each piece needs its own "c " prefix,
    // otherwise the rest of a multi-line comment would be read as cards. "a", a blank line, then
    // "b" gives three comment lines, the middle one empty.
    if (!noeud->commentaire.empty()) {
        // 70 characters of the file's one-byte text; a line end (CR-LF, CR or LF) cuts a line.
        const std::string latin1 =
            Utf8VersLatin1(noeud->commentaire).substr(0, LONGUEUR_COMMENTAIRE);
        std::string morceau;
        for (size_t i = 0; i < latin1.size(); ++i) {
            const char ch = latin1[i];
            if (ch != '\r' && ch != '\n') {
                morceau += ch;
                continue;
            }
            s += "\nc " + Latin1VersUtf8(morceau);
            morceau.clear();
            // Skips the LF of a CR-LF pair, which would otherwise add an empty comment line.
            if (ch == '\r' && i + 1 < latin1.size() && latin1[i + 1] == '\n') ++i;
        }
        if (!morceau.empty()) s += "\nc " + Latin1VersUtf8(morceau);
    }
    s += "\n";
}

// Replaces a rotation about any axis by two reflections: mirrors that meet along the axis at half
// the angle turn space by the whole angle. Both planes pass through the rotation's point (values 3
// to 5), and values 0 to 2 of each result hold the plane's normal. Returns false, leaving both
// outputs untouched, for a null or non-finite axis or a non-finite angle.
bool DecomposerRotationNovice(const CTransformation& r, CTransformation& premiere,
                              CTransformation& seconde) {
    const double* v = r.valeurs;
    const auto croix = [](const CDPoint& p, const CDPoint& q) {
        return CDPoint(p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x);
    };
    const auto norme = [](const CDPoint& p) {
        return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    };
    const CDPoint axe(v[0], v[1], v[2]);
    const double na = norme(axe);
    // Written as !(na > 0) so that a NaN length is refused along with zero.
    if (!(na > 0) || !std::isfinite(na) || !std::isfinite(v[6])) return false;
    const CDPoint a(axe.x / na, axe.y / na, axe.z / na);
    CDPoint b = croix(a, CDPoint(1, 0, 0));
    // The cross product with X vanishes when the axis lies along X; Y then serves to find a
    // perpendicular.
    if (norme(b) == 0) b = croix(a, CDPoint(0, 1, 0));
    const double nb = norme(b);
    b = CDPoint(b.x / nb, b.y / nb, b.z / nb);
    const CDPoint c = croix(b, a);
    const double h = v[6] * M_PI / 360;  // half the angle, radians
    // For a Z axis and 90 degrees, b is Y, c is X and h is 45 degrees, so d is (-0.7071, 0.7071,
    // 0). The planes of normals c and d then meet at 45 degrees.
    const CDPoint d(std::sin(h) * b.x - std::cos(h) * c.x, std::sin(h) * b.y - std::cos(h) * c.y,
                    std::sin(h) * b.z - std::cos(h) * c.z);
    premiere = CTransformation(CTransformation::Reflexion, c.x, c.y, c.z, v[3], v[4], v[5], 0);
    seconde = CTransformation(CTransformation::Reflexion, d.x, d.y, d.z, v[3], v[4], v[5], 0);
    return true;
}

// Writes one or two cards per transformation, in the order of the node's list, as the order
// changes the result. The caller must have opened the level that receives them, as OuvrirPlacement
// does.
void EcrireTransformationsNovice(const CComposant* noeud, std::string& s) {
    // A plane is given by two points: p on the plane and q, which is p moved along the normal.
    const auto reflexion = [&s](const CDPoint& p, const CDPoint& q) {
        s += Format("\n*rotate,l/,'reflect' %.4f %.4f %.4f %.4f %.4f %.4f/", p.x, p.y, p.z, q.x,
                    q.y, q.z);
    };
    for (const auto& r : noeud->transformations) {
        const double* v = r->valeurs;
        switch (r->type) {
            case CTransformation::Translation:
                s += Format("\n*rotate,l/,'translate' %.4f %.4f %.4f/", v[0], v[1], v[2]);
                break;
            case CTransformation::Rotation: {
                // The named rotations serve only the exact unit axes X, Y and Z. An axis such as
                // (0, 0, -1) or (0, 0, 2) goes through the two reflections instead; a rotation
                // that cannot be decomposed writes no card.
                const char* mot = nullptr;
                if (v[0] == 1 && v[1] == 0 && v[2] == 0) mot = "yzrotate";
                else if (v[0] == 0 && v[1] == 1 && v[2] == 0) mot = "zxrotate";
                else if (v[0] == 0 && v[1] == 0 && v[2] == 1) mot = "xyrotate";
                if (mot != nullptr) {
                    s += Format("\n*rotate,l/,'%s' %.4f %.4f %.4f %.4f/", mot, v[3], v[4], v[5],
                                v[6]);
                    break;
                }
                CTransformation premiere, seconde;
                if (DecomposerRotationNovice(*r, premiere, seconde))
                    for (const CTransformation* m : {&premiere, &seconde})
                        reflexion(
                            CDPoint(m->valeurs[3], m->valeurs[4], m->valeurs[5]),
                            CDPoint(m->valeurs[3] + m->valeurs[0], m->valeurs[4] + m->valeurs[1],
                                    m->valeurs[5] + m->valeurs[2]));
                break;
            }
            case CTransformation::Reflexion:
                reflexion(CDPoint(v[3], v[4], v[5]),
                          CDPoint(v[3] + v[0], v[4] + v[1], v[5] + v[2]));
                break;
            case CTransformation::SymetriePoint:
                // Symmetry about a point is a half turn about the Z line through it, which negates
                // x and y, followed by a reflection in the horizontal plane through it, which
                // negates z.
                s += Format("\n*rotate,l/,'xyrotate' %.4f %.4f %.4f 180/", v[3], v[4], v[5]);
                reflexion(CDPoint(v[3], v[4], v[5]), CDPoint(v[3], v[4], v[5] + 1));
                break;
            default: break;  // scalings: refused by EstCompatibleNovice
        }
    }
}

// Only groups are dispatched here. Bodies are written by EcrireElementNovice, so a body placed
// directly under a structure or region yields no card.
void EcrireGeometrieNovice(CComposant* noeud, EcritureNovice& e, int& zone, bool dernier) {
    if (noeud == nullptr) return;
    switch (noeud->type) {
        case CComposant::Element: EcrireElementNovice(noeud, e, zone, dernier); break;
        case CComposant::Region: EcrireRegionNovice(noeud, e, zone, dernier); break;
        case CComposant::Structure: EcrireStructureNovice(noeud, e, zone, dernier); break;
        default: break;
    }
}

void EcrireStructureNovice(CComposant* noeud, EcritureNovice& e, int& zone, bool dernier) {
    if (!Admis(noeud, e)) return;
    EcrireCommentaireNovice(noeud, e);
    OuvrirPlacement(noeud, e.texte);
    e.texte += "\n*design,o=3/\n";
    for (const auto& enfant : noeud->enfants) EcrireGeometrieNovice(enfant.get(), e, zone, dernier);
    FermerPlacement(noeud, e.texte);
    e.texte += Fin(noeud);
}

void EcrireRegionNovice(CComposant* noeud, EcritureNovice& e, int& zone, bool dernier) {
    if (!Admis(noeud, e)) return;
    EcrireCommentaireNovice(noeud, e);
    e.texte += "\n*address,R/\n";
    OuvrirPlacement(noeud, e.texte);
    // Numbering restarts in each region, so its first element gets zone 1.
    zone = 0;
    for (const auto& enfant : noeud->enfants) EcrireGeometrieNovice(enfant.get(), e, zone, dernier);
    FermerPlacement(noeud, e.texte);
    e.texte += Fin(noeud);
}

void EcrireElementNovice(CComposant* noeud, EcritureNovice& e, int& zone, bool /*dernier*/) {
    if (!Admis(noeud, e)) return;
    EcrireCommentaireNovice(noeud, e);
    OuvrirPlacement(noeud, e.texte);
    // Counted as soon as the element is admitted, even if none of its bodies gives a card in the
    // end.
    ++zone;
    e.texte += "\n*design,o=3/\n";
    const int n = noeud->NbEnfants();
    const int principal = noeud->indexEnfantPrincipal >= 0 && noeud->indexEnfantPrincipal < n
                              ? noeud->indexEnfantPrincipal
                              : -1;
    // The last card must be known before writing, because it alone goes without the minus sign.
    // The search uses the same test as EcrireFormeNovice, so a skipped body is never taken for the
    // last. With children 0 to 3, main child 1 and child 3 hidden, the order is 1, 0, 2, and child
    // 2 ends the zone.
    int dernierEnfant = -1;
    for (int i = n - 1; i >= 0 && dernierEnfant < 0; --i)
        if (i != principal && EcritCarteNovice(noeud->GetEnfant(i), e)) dernierEnfant = i;
    if (dernierEnfant < 0) dernierEnfant = principal;
    if (principal >= 0)
        EcrireFormeNovice(noeud->GetEnfant(principal), e, zone, dernierEnfant == principal);
    for (int i = 0; i < n; ++i)
        if (i != principal) EcrireFormeNovice(noeud->GetEnfant(i), e, zone, i == dernierEnfant);
    e.texte += "\n";
    FermerPlacement(noeud, e.texte);
    e.texte += Fin(noeud);
}

// Tells whether a body gives a card, without writing or reporting. EcrireFormeNovice relies on it
// too, so a new body type must be added in both, or the sign of the last card goes wrong. raison
// is filled only for cylinder portions.
bool EcritCarteNovice(const CComposant* c, const EcritureNovice& e, std::string* raison) {
    if (c == nullptr || c->EstGroupe() || c->EstDetecteur() || c->EstSolideCAO() || Cache(c, e))
        return false;
    if (c->materiau != 0 && e.table.find(c->materiau) == e.table.end()) return false;
    if (CComposant::EstPortionCylindre(c->type)) {
        const std::string r = RefusCake(c);
        if (raison != nullptr) *raison = r;
        return r.empty();
    }
    return c->type == CComposant::Boite || c->type == CComposant::Plan ||
           CComposant::EstCylindre(c->type) || CComposant::EstCone(c->type) ||
           c->type == CComposant::Sphere || CComposant::EstPrisme(c->type);
}

bool EcrireFormeNovice(CComposant* c, EcritureNovice& e, int zone, bool dernier) {
    std::string raison;
    if (!EcritCarteNovice(c, e, &raison)) {
        // Groups, detectors and hidden bodies are passed over without a word in the report; a
        // refused cake or a material absent from the table is reported by path.
        if (c == nullptr || c->EstGroupe() || c->EstDetecteur() || Cache(c, e)) return false;
        if (!raison.empty()) {
            e.rapport.cakesRefuses.push_back(c->GetChemin(false) + " : " + raison);
            return false;
        }
        if (c->materiau != 0 && e.table.find(c->materiau) == e.table.end())
            e.rapport.sansMateriau.push_back(c->GetChemin(false));
        return false;
    }
    NoterLatin1(c, e);
    std::string& s = e.texte;
    const CDPoint t = TranslationFeuille(c);
    const int numero = c->materiau == 0 ? 0 : e.table.at(c->materiau);
    const double d = c->densite;
    const double ep = c->epaisseur;
    // A plane uses epaisseur as its own thickness and a portion uses it for its inner radius, so
    // neither gets a second card for a cavity.
    const bool creux =
        ep > 0 && c->type != CComposant::Plan && !CComposant::EstPortionCylindre(c->type);
    // Outer card, then the cavity when hollow.
    const auto corps = [&](const char* mot, const std::vector<double>& ext,
                           const std::vector<double>& inter) {
        // The outer card is always signed because the cavity card follows it; dernier then applies
        // to the cavity, which carries no material or density.
        if (creux) {
            Carte(s, true, zone, true, numero, d, mot, ext);
            Carte(s, !dernier, zone, false, 0, 0, mot, inter);
        } else Carte(s, !dernier, zone, numero != 0, numero, d, mot, ext);
    };
    const int type = c->type;
    if (type == CComposant::Boite) {
        const double lx = c->dim1 / 2, ly = c->dim2 / 2, lz = c->dim3 / 2;
        corps("box", {t.x - lx, t.x + lx, t.y - ly, t.y + ly, t.z - lz, t.z + lz},
              {t.x - lx + ep, t.x + lx - ep, t.y - ly + ep, t.y + ly - ep, t.z - lz + ep,
               t.z + lz - ep});
    } else if (type == CComposant::Plan) {
        // Read back as a box of the same extent.
        e.rapport.plansEnBoites.push_back(c->GetChemin(false));
        // dim1 and dim2 are centred on the position, but the thickness rises from t.z: at t.z = 2
        // with a thickness of 0.5, the box runs from 2 to 2.5.
        corps("box",
              {t.x - c->dim1 / 2, t.x + c->dim1 / 2, t.y - c->dim2 / 2, t.y + c->dim2 / 2, t.z,
               t.z + ep},
              {});
    } else if (CComposant::EstCylindre(type)) {
        // Relies on the X, Y and Z types having consecutive values in that order; the cones and
        // prisms do the same.
        const int axe = type - CComposant::CylindreX;
        double u = 0, v = 0, w = 0;
        Cyclique(axe, t, u, v, w);
        const double r = c->dim1, h = c->dim2 / 2;
        // The cavity keeps the full height, so a hollow cylinder is a tube open at both ends.
        corps(Axe(axe, "xcylinder", "ycylinder", "zcylinder"), {u, r, v, r, w - h, w + h},
              {u, r - ep, v, r - ep, w - h, w + h});
    } else if (CComposant::EstCone(type)) {
        const int axe = type - CComposant::ConeX;
        double u = 0, v = 0, w = 0;
        Cyclique(axe, t, u, v, w);
        const double r1 = c->dim1, r2 = c->dim2, h = c->dim3;
        // The cavity ends at its apex where an inner radius would fall to zero.
        const double paroi = ep * std::sqrt(1 + ((r1 - r2) / h) * ((r1 - r2) / h));
        const double i1 = r1 - paroi, i2 = r2 - paroi;
        const double a1 = i1 > 0 ? 0 : h * i1 / (i1 - i2);
        const double a2 = i2 > 0 ? h : h * i1 / (i1 - i2);
        corps(Axe(axe, "xcone", "ycone", "zcone"), {u, v, r1, w - h / 2, r2, w + h / 2},
              {u, v, std::max(i1, 0.0), w - h / 2 + a1, std::max(i2, 0.0), w - h / 2 + a2});
    } else if (type == CComposant::Sphere) {
        const double r = c->dim1;
        corps("sphere", {t.x, r, t.y, r, t.z, r}, {t.x, r - ep, t.y, r - ep, t.z, r - ep});
    } else if (CComposant::EstPrisme(type)) {
        const int axe = type - CComposant::PrismeX;
        double u = 0, v = 0, w = 0;
        Cyclique(axe, t, u, v, w);
        const auto valeurs = [&](const std::vector<CDPoint>& coins) {
            // The prism extends from w to w + dim1 rather than being centred on its position.
            // Exactly three corners are written: a missing one counts as the origin before the
            // translation is added, and the corner's coordinate along the axis is ignored.
            std::vector<double> r = {w, w + c->dim1};
            for (size_t i = 0; i < 3; ++i) {
                double cu = 0, cv = 0, cw = 0;
                Cyclique(axe, i < coins.size() ? coins[i] : CDPoint(0, 0, 0), cu, cv, cw);
                r.push_back(cu + u);
                r.push_back(cv + v);
            }
            return r;
        };
        corps(Axe(axe, "xpoly", "ypoly", "zpoly"), valeurs(c->coinsPrisme),
              creux ? valeurs(c->triangleInterieur) : std::vector<double>());
    } else {
        // Cylinder portion: NOVICE takes only Z cakes in place, so the body is placed by cards.
        NormaliserAngles(c);
        const bool deplace = t.x != 0 || t.y != 0 || t.z != 0;
        // The translation opens the outermost level and the two turns open theirs inside it, so
        // the cake is turned about the origin before being moved.
        if (deplace)
            s += "\n*rotate,l=+1/" +
                 Format("\n*rotate,l/,'translate' %.4f %.4f %.4f/", t.x, t.y, t.z) +
                 "\n\n*design,o=3/";
        const bool tourne = type != CComposant::PortionCylindreZ;
        if (tourne) {
            const bool x = type == CComposant::PortionCylindreX;
            const double angle = x ? 90 : -90;
            s += "\n*rotate,l=+1/" +
                 Format("\n*rotate,l/,'%s' 0.0000 0.0000 0.0000 %.4f/", x ? "zxrotate" : "yzrotate",
                        angle) +
                 "\n*rotate,l=+1/" +
                 Format("\n*rotate,l/,'xyrotate' 0.0000 0.0000 0.0000 %.4f/", angle) +
                 "\n\n*design,o=3/";
        }
        s += "\n";
        const double r = c->dim1, h = c->dim2 / 2;
        // The inner radius is 0 for a full sector; with r = 5 and ep = 1 the cake runs from 4 to
        // 5.
        Carte(s, !dernier, zone, numero != 0, numero, d, "cake",
              {ep > 0 ? r - ep : 0, r, -h, h, c->dim3, c->dim4});
        // One closing per level opened: a displaced X or Y cake opens three and closes three.
        if (deplace) s += "\n\n*rotate,l=-1/";
        if (tourne) s += "\n\n*rotate,l=-1/\n\n*rotate,l=-1/";
    }
    return true;
}

// Returns true only once the file is closed successfully; otherwise rapport.erreur holds the
// message number, except for a null root, which just returns false. Normalising the cake angles
// may change the tree on the way.
bool ExporterGeometrieNovice(const std::string& chemin, const std::string& cheminModele, int langue,
                             CComposant* racine, const CListeMateriaux& liste,
                             const OptionsGeometrieNovice& options,
                             RapportGeometrieNovice& rapport) {
    rapport = RapportGeometrieNovice();
    if (racine == nullptr) return false;
    if (racine->ContientMateriau(-1)) {
        rapport.erreur = 34839;
        return false;
    }
    if (!racine->VerifierElements()) {
        rapport.erreur = 34839;
        return false;
    }
    EcritureNovice e;
    e.options = options;
    // Negative material numbers are refused only when cacher is off.
    const int refus = TableMateriauxNovice(liste, !options.cacher, e.table);
    CFichAsc f(chemin);
    if (!f.OuvrirEcriture(true, CFichAsc::Encodage::Latin1)) {
        rapport.erreur = 34005;
        return false;
    }
    bool ok = EcrireEnTeteNovice(f, chemin, cheminModele, "GEOMETRY", langue) &&
              f.EcrireTexte("\n*rotate,i=0/\n");
    if (refus != 0) {
        rapport.erreur = refus;
        f.Fermer();
        return false;
    }
    int zone = 0;
    EcrireGeometrieNovice(racine, e, zone, true);
    // Replaces the whole report with the one filled by the walk, so an error code must be set
    // after this line or it would be lost.
    rapport = e.rapport;
    ok = ok && f.EcrireTexte(e.texte);
    if (!ok) {
        f.Abandonner();
        rapport.erreur = 34005;
        return false;
    }
    if (!f.Fermer()) {
        rapport.erreur = 34005;
        return false;
    }
    return true;
}
