// Component placement: the transformation list and its edits, the simple placement (one
// translation first, then rotations about the coordinate axes through the origin, at most 4
// records, no two consecutive about one axis), positions, cumulative world matrices,
// simplification, and lists made relative to a group for the import readers.

#include <algorithm>
#include <cmath>

#include "model/CComposant.h"
#include "model/CInformation.h"

namespace {

// The comparison is exact: an axis of (-1, 0, 0) or (0.9999999, 0, 0) is not the x axis, and
// GetPlacementSimple then refuses the list.
bool EstAxe(const CTransformation& t, double ax, double ay, double az) {
    return t.valeurs[0] == ax && t.valeurs[1] == ay && t.valeurs[2] == az;
}

CTransformation Translation(double tx, double ty, double tz) {
    return CTransformation(CTransformation::Translation, tx, ty, tz, 0, 0, 0, 0);
}

// The record that undoes t. A scaling is undone by the reciprocal factors (0 stays 0).
CTransformation Inverse(const CTransformation& t) {
    CTransformation r = t;
    switch (t.type) {
        case CTransformation::Translation:
            for (int i = 0; i < 3; ++i) r.valeurs[i] = -t.valeurs[i];
            break;
        case CTransformation::Rotation: r.valeurs[6] = -t.valeurs[6]; break;
        case CTransformation::Homothetie:
            for (int i = 0; i < 3; ++i)
                r.valeurs[i] = t.valeurs[i] != 0.0 ? 1.0 / t.valeurs[i] : 0.0;
            break;
        default: break;  // reflections and point symmetries are their own inverses
    }
    return r;
}

}  // namespace

// An index equal to the count appends. Neither this method nor SupprimerTransformation marks a
// mesh or refreshes a matrix; a caller that needs either does it itself, as
// SetTransformationSimple does with MarquerParent.
int CComposant::InsererTransformation(int index, const CTransformation& t) {
    if (index < 0 || index > NbTransformations()) return -1;
    transformations.insert(transformations.begin() + index, std::make_unique<CTransformation>(t));
    return index;
}

void CComposant::SupprimerTransformation(int index) {
    if (index < 0 || index >= NbTransformations()) return;
    transformations.erase(transformations.begin() + index);
}

// The target's matrix is overwritten even when the source is a detector and the result is false.
// Otherwise the target's list is replaced by new records, so the two components share none.
bool CComposant::CopierTransformations(CComposant* cible) const {
    if (!cible) return false;
    cible->matrice = matrice;
    if (EstDetecteur()) return false;
    cible->transformations.clear();
    cible->transformations.reserve(transformations.size());
    for (const auto& t : transformations) {
        const int32_t k = t->type;
        auto copie = std::make_unique<CTransformation>();
        copie->type = k;
        // Only the values a kind uses are copied: 0 to 2 for a translation, 3 to 5 for a point
        // symmetry, 0 to 6 for a rotation.
        const bool axe = k == CTransformation::Translation || k == CTransformation::Rotation ||
                         k == CTransformation::Reflexion || k == CTransformation::Homothetie;
        const bool point = k == CTransformation::Rotation || k == CTransformation::Reflexion ||
                           k == CTransformation::SymetriePoint;
        for (int i = 0; i < 3; ++i) {
            if (axe) copie->valeurs[i] = t->valeurs[i];
            if (point) copie->valeurs[3 + i] = t->valeurs[3 + i];
        }
        if (k == CTransformation::Rotation) copie->valeurs[6] = t->valeurs[6];
        cible->transformations.push_back(std::move(copie));
    }
    return true;
}

void CComposant::ComposerTransformations(CMatrice& m) const {
    for (const auto& t : transformations) m.Composer(*t);
}

// The recursion climbs to the root, which resets sortie to the identity, and each level then
// composes its records on the way back. The limit n applies to this component alone: with three
// records, 2 leaves out the last, while -1 or 9 takes all three.
void CComposant::GetMatriceCumulee(CMatrice& sortie, int n) const {
    if (parent) parent->GetMatriceCumulee(sortie, -1);
    else sortie.Identite();
    const int fin = n < 0 ? NbTransformations() : std::min(n, NbTransformations());
    for (int i = 0; i < fin; ++i) sortie.Composer(*transformations[static_cast<size_t>(i)]);
}

// Top-down: the cumulative matrix of each group is computed once and handed to its children,
// with the same compositions in the same order as GetMatriceCumulee.
void CComposant::MettreAJourMatrices() {
    CMatrice cumuleeParent;
    if (parent) parent->GetMatriceCumulee(cumuleeParent, -1);
    MettreAJourMatrices(cumuleeParent);
}

// A group does not store its own matrix here: its direct non-detector leaves write cumuleeParent
// into parent->matrice, all with the same value. A group without such a leaf keeps the matrix it
// had, and so does a detector.
void CComposant::MettreAJourMatrices(const CMatrice& cumuleeParent) {
    if (EstFeuille()) {
        if (EstDetecteur() || !parent) return;
        parent->matrice = cumuleeParent;
        matrice = CInformation::ComposerMatrice(cumuleeParent, this);
        return;
    }
    const CMatrice m = CInformation::ComposerMatrice(cumuleeParent, this);
    for (auto& e : enfants) e->MettreAJourMatrices(m);
}

// Marks the parent's mesh for rebuilding, unless it failed (a failed mesh stays failed until it
// is rebuilt explicitly).
void CComposant::MarquerParent() {
    if (parent && parent->etatMaillage != MaillageEchoue) parent->etatMaillage = MaillageARefaire;
}

// For a detector only x, y and z can change, rotation codes are ignored and the parent's mesh is
// not marked.
void CComposant::SetTransformationSimple(double v, int32_t code) {
    if (EstDetecteur()) {
        if (code == PlacementTX) x = v;
        if (code == PlacementTY) y = v;
        if (code == PlacementTZ) z = v;
        return;
    }
    MarquerParent();
    if (code >= PlacementTX && code <= PlacementTZ) {
        if (transformations.empty() || transformations[0]->type != CTransformation::Translation)
            InsererTransformation(0, Translation(0, 0, 0));
        CTransformation& t = *transformations[0];
        t.valeurs[code - PlacementTX] = v;
        // A zero translation is dropped because it would use up one of the four records of the
        // simple form. The reference t is dead after the removal, hence the immediate return.
        if (t.valeurs[0] == 0.0 && t.valeurs[1] == 0.0 && t.valeurs[2] == 0.0)
            SupprimerTransformation(0);
        return;
    }
    if (code < PlacementRZ || code > PlacementRY) return;
    // c ends just after the last non-rotation record met, which puts a new rotation ahead of the
    // existing ones. Asking for RX on [translation, RZ] finds no match with c = 1 and gives
    // [translation, RX, RZ].
    int c = 0;
    int trouve = -1;
    for (int i = 0; i < NbTransformations(); ++i) {
        const CTransformation& t = *transformations[static_cast<size_t>(i)];
        if (t.type != CTransformation::Rotation) {
            c = i + 1;
            continue;
        }
        const int32_t axe = t.valeurs[2] == 1.0   ? PlacementRZ
                            : t.valeurs[1] == 1.0 ? PlacementRY
                                                  : PlacementRX;
        if (axe == code) {
            trouve = i;
            break;
        }
    }
    if (trouve < 0) {
        const double ax = code == PlacementRX ? 1 : 0, ay = code == PlacementRY ? 1 : 0,
                     az = code == PlacementRZ ? 1 : 0;
        trouve = InsererTransformation(
            c, CTransformation(CTransformation::Rotation, ax, ay, az, 0, 0, 0, 0));
    }
    transformations[static_cast<size_t>(trouve)]->valeurs[6] = v;
    // The record goes whether it was found or just inserted, so a zero angle on an axis without a
    // rotation leaves the list as it was.
    if (v == 0.0) SupprimerTransformation(trouve);
}

bool CComposant::GetPlacementSimple(double* tx, double* ty, double* tz, double* rz, double* rx,
                                    double* ry) const {
    // Zeroing first makes an absent record read as 0. After a false result the outputs may still
    // hold values from records read before the refusal.
    for (double* s : {tx, ty, tz, rz, rx, ry})
        if (s) *s = 0;
    if (EstDetecteur()) {
        const auto arrondi = [](double v) { return std::floor(v * 10000.0 + 0.5) * 0.0001; };
        if (tx) *tx = arrondi(x);
        if (ty) *ty = arrondi(y);
        if (tz) *tz = arrondi(z);
        return true;
    }
    if (NbTransformations() >= 5) return false;
    enum { Aucun, Translate, Rotation } etat = Aucun;
    int axePrecedent = 0;
    for (const auto& p : transformations) {
        const CTransformation& t = *p;
        // A translation is accepted only as the first record; a later one falls through to the
        // rotation test and is refused there.
        if (t.type == CTransformation::Translation && etat == Aucun) {
            if (tx) *tx = t.valeurs[0];
            if (ty) *ty = t.valeurs[1];
            if (tz) *tz = t.valeurs[2];
            etat = Translate;
            continue;
        }
        if (t.type != CTransformation::Rotation || t.valeurs[3] != 0.0 || t.valeurs[4] != 0.0 ||
            t.valeurs[5] != 0.0)
            return false;
        int axe = 0;
        double* sortie = nullptr;
        if (EstAxe(t, 1, 0, 0)) {
            axe = PlacementRX;
            sortie = rx;
        } else if (EstAxe(t, 0, 0, 1)) {
            axe = PlacementRZ;
            sortie = rz;
        } else if (EstAxe(t, 0, 1, 0)) {
            axe = PlacementRY;
            sortie = ry;
        } else {
            return false;
        }
        if (axe == axePrecedent) return false;
        if (sortie) *sortie = t.valeurs[6];
        axePrecedent = axe;
        etat = Rotation;
    }
    return true;
}

bool CComposant::EstFormeSimple() const {
    return EstDetecteur() ||
           GetPlacementSimple(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The position is x, y, z for a detector, the first record in the simple form and the last record
// otherwise. AccederPosition reads by the same three cases, so the two must change together. On a
// lone reflection, (1, 2, 3) appends a translation and a later (0, 0, 0) removes it.
void CComposant::SetPosition(double px, double py, double pz) {
    if (EstDetecteur()) {
        x = px;
        y = py;
        z = pz;
        return;
    }
    if (EstFormeSimple()) {
        SetTransformationSimple(px, PlacementTX);
        SetTransformationSimple(py, PlacementTY);
        SetTransformationSimple(pz, PlacementTZ);
        return;
    }
    // The moved component changes its element's solid as much as through the simple form.
    MarquerParent();
    if (transformations.empty() || transformations.back()->type != CTransformation::Translation)
        InsererTransformation(NbTransformations(), Translation(0, 0, 0));
    CTransformation& t = *transformations.back();
    t.valeurs[0] = px;
    t.valeurs[1] = py;
    t.valeurs[2] = pz;
    if (px == 0.0 && py == 0.0 && pz == 0.0) SupprimerTransformation(NbTransformations() - 1);
}

// An empty list is of simple form, so back() is reached with at least one record. A detector's
// values are returned unrounded, unlike those of GetPlacementSimple.
void CComposant::AccederPosition(double& px, double& py, double& pz, bool ecrire) {
    if (ecrire) {
        SetPosition(px, py, pz);
        return;
    }
    if (EstDetecteur()) {
        px = x;
        py = y;
        pz = z;
    } else if (EstFormeSimple()) {
        GetPlacementSimple(&px, &py, &pz, nullptr, nullptr, nullptr);
    } else if (transformations.back()->type == CTransformation::Translation) {
        const CTransformation& t = *transformations.back();
        px = t.valeurs[0];
        py = t.valeurs[1];
        pz = t.valeurs[2];
    } else {
        px = py = pz = 0;
    }
}

void CComposant::SimplifierTransformations(bool recursif) {
    if (!transformations.empty()) {
        CMatrice m;
        for (const auto& t : transformations) {
            // A reflection, point symmetry or scaling has no translation-rotation form.
            if (t->type == CTransformation::Reflexion ||
                t->type == CTransformation::SymetriePoint || t->type == CTransformation::Homothetie)
                return;
            m.Composer(*t);
        }
        double angle = 0;
        CDPoint axe;
        m.GetAxeAngle(angle, axe);
        const CDPoint translation(m(0, 3), m(1, 3), m(2, 3));
        transformations.clear();
        // The rotation goes in first and the translation is then inserted ahead of it, giving
        // [translation, rotation]. The axis may be oblique, so the shorter list is not necessarily
        // of the simple form.
        if (angle != 0.0 && axe != CDPoint(0, 0, 0))
            InsererTransformation(
                0, CTransformation(CTransformation::Rotation, axe.x, axe.y, axe.z, 0, 0, 0, angle));
        if (translation != CDPoint(0, 0, 0))
            InsererTransformation(0, Translation(translation.x, translation.y, translation.z));
    }
    if (recursif)
        for (auto& e : enfants) e->SimplifierTransformations(true);
}

// Zeroing x, y and z keeps a second call from adding the same offset again. Detectors keep theirs,
// because SetPosition and GetPlacementSimple use those fields for them.
void CComposant::ConvertirPositionEnTranslation() {
    if (EstFeuille()) {
        if (EstDetecteur() || (x == 0.0 && y == 0.0 && z == 0.0)) return;
        InsererTransformation(0, Translation(x, y, z));
        x = y = z = 0;
        return;
    }
    for (auto& e : enfants) e->ConvertirPositionEnTranslation();
}

// Unlike MarquerParent, this also resets a mesh in the MaillageEchoue state.
void CComposant::InvaliderMaillages() {
    if (type == Element) etatMaillage = MaillageARefaire;
    for (auto& e : enfants) e->InvaliderMaillages();
}

// A Region goes into a Structure, an Element into a Region, and level 0 into either. A component
// that cannot receive the level passes the request to its parent; the result is null if the root
// cannot take it either. A component of type 0 first becomes a Structure, but refuses an Element.
// On success contexte.courant is the new group.
CComposant* CComposant::CreerGroupeImporte(CContexteImportGroupe& contexte, int32_t niveau,
                                           const std::string& nomGroupe) {
    const auto enStructure = [this] {
        type = Structure;
        if (nom.empty()) nom = "Structure";
    };
    bool recevoir = false;
    if (niveau == Region) {
        if (type == 0) enStructure();
        recevoir = type == Structure;
    } else if (niveau == Element) {
        if (type == 0) return nullptr;
        if (type == Structure) {
            // The intermediate Region already takes up the whole of contexte.transformations, so
            // the Element's list, made relative to it, comes out empty.
            CreerGroupeImporte(contexte, Region, std::string());
            return contexte.courant && contexte.courant->type == Region
                       ? contexte.courant->CreerGroupeImporte(contexte, Element, nomGroupe)
                       : nullptr;
        }
        recevoir = type == Region;
    } else if (niveau == 0) {
        if (type == 0) enStructure();
        recevoir = type == Region || type == Structure;
    } else {
        return nullptr;
    }
    if (!recevoir)
        return parent ? parent->CreerGroupeImporte(contexte, niveau, nomGroupe) : nullptr;

    auto groupe = std::make_unique<CComposant>(niveau, 0, std::string());
    if (!nomGroupe.empty()) groupe->nom = nomGroupe;
    CComposant* g = InsererEnfant(NbEnfants(), groupe);
    contexte.courant = g;
    std::vector<CTransformation> relative = contexte.transformations;
    TransformationsRelatives(relative);
    for (const CTransformation& t : relative) g->InsererTransformation(g->NbTransformations(), t);
    return g;
}

// Rewrites a so that it gives the same placement when composed after this component's cumulative
// transformations. The parent goes first, so that this component's records are compared with what
// remains once the ancestors are undone.
void CComposant::TransformationsRelatives(std::vector<CTransformation>& a) const {
    if (parent) parent->TransformationsRelatives(a);
    const int n = NbTransformations();
    int i = 0;
    while (i < n && static_cast<size_t>(i) < a.size() &&
           *transformations[static_cast<size_t>(i)] == a[static_cast<size_t>(i)])
        ++i;
    // The i matching records cancel and n - i inverses take their place in front, last record
    // first. With n = 3, i = 1 and four entries, delta is 1: a grows to five, a[0] and a[1]
    // receive the inverses of records 2 and 1, and a[2] is the old a[1].
    const int delta = n - 2 * i;
    if (delta >= 1) a.insert(a.begin(), static_cast<size_t>(delta), CTransformation());
    else a.erase(a.begin(), a.begin() + (-delta));
    for (int j = i; j < n; ++j)
        a[static_cast<size_t>(n - j - 1)] = Inverse(*transformations[static_cast<size_t>(j)]);
}
