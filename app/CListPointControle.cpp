#include "app/CListPointControle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Ressources.h"

namespace {

bool Fini(const CDPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

CDPoint Plus(const CDPoint& p, const Vecteur& v) {
    return CDPoint(p.x + v.x, p.y + v.y, p.z + v.z);
}

Vecteur Moins(const CDPoint& a, const CDPoint& b) {
    return Vecteur(a.x - b.x, a.y - b.y, a.z - b.z);
}

Vecteur Unitaire(Vecteur v) {
    v.Normaliser();
    return v;
}

template <typename T>
void Liberer(std::vector<T>& v) {
    std::vector<T>().swap(v);
}

// Inserts j before the first entry that is not greater than it (the list stays descending).
void InsererDecroissant(std::vector<int32_t>& liste, int32_t j) {
    auto it = std::find_if(liste.begin(), liste.end(), [j](int32_t e) { return e <= j; });
    liste.insert(it, j);
}

std::string Format(const char* modele, const std::string& etiquette, const CDPoint& p) {
    char tampon[256];
    std::snprintf(tampon, sizeof tampon, modele, etiquette.c_str(), p.x, p.y, p.z);
    return tampon;
}

}  // namespace

CListPointControle::~CListPointControle() { Vider(); }

void CListPointControle::Vider() {
    Liberer(points);
    Liberer(segments);
    Liberer(faces);
    Liberer(pointsApercu);
    Liberer(segmentsApercu);
    Liberer(facesApercu);
    Liberer(selectionPoints);
    Liberer(selectionSegments);
    Liberer(selectionFaces);
    MettreAJourCompteurs();
    etendue = 0.0;
}

void CListPointControle::MettreAJourCompteurs() {
    nbPoints = static_cast<int32_t>(points.size());
    nbSegments = static_cast<int32_t>(segments.size());
    nbFaces = static_cast<int32_t>(faces.size());
    nbPointsSelectionnes = static_cast<int32_t>(selectionPoints.size());
    nbSegmentsSelectionnes = static_cast<int32_t>(selectionSegments.size());
    nbFacesSelectionnees = static_cast<int32_t>(selectionFaces.size());
}

// ---------------------------------------------------------------------------------------------
// Adding

int32_t CListPointControle::ChercherPoint(const CDPoint& p) const {
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i].position == p) return static_cast<int32_t>(i);
    return -1;
}

bool CListPointControle::AjouterPoint(const CDPoint& p, bool apercu) {
    // Not a number, or an overflow to infinity: refused.
    if (!Fini(p)) return false;
    if (apercu) {
        pointsApercu.push_back({p, true, true});
        return true;
    }
    const int32_t i = ChercherPoint(p);
    if (i >= 0) {
        points[static_cast<size_t>(i)].montre = true;
        return true;
    }
    points.push_back({p, false, true});
    MettreAJourCompteurs();
    etendue = std::max({etendue, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    return true;
}

int32_t CListPointControle::TrouverOuAjouterCache(const CDPoint& p) {
    const int32_t i = ChercherPoint(p);
    if (i >= 0) return i;
    points.push_back({p, false, false});
    MettreAJourCompteurs();
    return nbPoints - 1;
}

bool CListPointControle::AjouterSegment(const CDPoint& a0, const CDPoint& b0, bool apercu) {
    if (a0 == b0 || !Fini(a0) || !Fini(b0)) return false;
    const Vecteur e = Moins(b0, a0) * kAllongement;
    const CDPoint a = Plus(a0, e * -1.0), b = Plus(b0, e);
    if (apercu) {
        pointsApercu.push_back({a, true, false});
        pointsApercu.push_back({b, true, false});
        const int32_t n = static_cast<int32_t>(pointsApercu.size());
        segmentsApercu.push_back({n - 2, n - 1, false});
        return true;
    }
    const int32_t ia = TrouverOuAjouterCache(a);
    const int32_t ib = TrouverOuAjouterCache(b);
    segments.push_back({ia, ib, false});
    MettreAJourCompteurs();
    return true;
}

bool CListPointControle::AjouterFace(const CDPoint& a0, const CDPoint& b0, const CDPoint& c0,
                                     bool apercu) {
    if (a0 == b0 || a0 == c0 || b0 == c0 || !Fini(a0) || !Fini(b0) || !Fini(c0)) return false;
    // Aligned corners, up to rounding: their normal would mean nothing.
    const Vecteur u = Moins(b0, a0), v = Moins(c0, a0);
    if (u.ProduitVectoriel(v).Norme() < 1e-12 * u.Norme() * v.Norme()) return false;
    const CDPoint g((a0.x + b0.x + c0.x) / 3, (a0.y + b0.y + c0.y) / 3, (a0.z + b0.z + c0.z) / 3);
    auto grandir = [&g](const CDPoint& X) { return Plus(X, Moins(X, g) * kAllongement); };
    const CDPoint a = grandir(a0), b = grandir(b0), c = grandir(c0);
    if (apercu) {
        for (const CDPoint& p : {a, b, c}) pointsApercu.push_back({p, true, false});
        const int32_t n = static_cast<int32_t>(pointsApercu.size());
        facesApercu.push_back({n - 3, n - 2, n - 1});
        return true;
    }
    const int32_t ia = TrouverOuAjouterCache(a);
    const int32_t ib = TrouverOuAjouterCache(b);
    const int32_t ic = TrouverOuAjouterCache(c);
    faces.push_back({ia, ib, ic});
    MettreAJourCompteurs();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Selection

void CListPointControle::AfficherEtatSelectionCreation() {
    if (barres.creation) barres.creation->AfficherEtatSelection();
}

void CListPointControle::ViderSelection() {
    selectionPoints.clear();
    DeselectionnerSegments();
    selectionFaces.clear();
    MettreAJourCompteurs();
    AfficherEtatSelectionCreation();
}

void CListPointControle::AjouterSelectionPoint(int i, int mode) {
    if ((mode >= 5 && mode <= 7 && nbPointsSelectionnes >= 2) ||
        (mode == 8 && nbPointsSelectionnes >= 3))
        selectionPoints.clear();
    selectionPoints.push_back(i);
    MettreAJourCompteurs();
}

void CListPointControle::AjouterSelectionSegment(int j, int mode) {
    if (mode >= 5 && mode <= 8 && nbSegmentsSelectionnes > 1) DeselectionnerSegments();
    InsererDecroissant(selectionSegments, j);
    MettreAJourCompteurs();
}

bool CListPointControle::AjouterSelectionFace(int k, int mode) {
    if (mode >= 5 && mode <= 9) return false;
    InsererDecroissant(selectionFaces, k);
    MettreAJourCompteurs();
    return true;
}

bool CListPointControle::SelectionnerPoint(int i, int mode, bool ctrl, bool shift) {
    if (i < 0 || i >= nbPoints) return false;
    if (!ctrl && !shift) ViderSelection();
    else if (shift) {
        const int32_t pos = PositionSelectionPoint(i);
        if (pos >= 0) return RetirerPointSelection(pos);
    }
    AjouterSelectionPoint(i, mode);
    return true;
}

int32_t CListPointControle::SelectionnerSegment(int j, int mode, bool ctrl, bool shift) {
    if (j < 0 || j >= nbSegments) return -1;
    if (!ctrl && !shift) {
        // Segments made for the selection go with it: count those below j, and refuse when the
        // clicked one itself goes.
        int bas = 0;
        bool efface = false;
        for (int32_t e : selectionSegments)
            if (e >= 0 && e < nbSegments && segments[static_cast<size_t>(e)].pourSelection) {
                if (e < j) ++bas;
                else if (e == j) efface = true;
            }
        ViderSelection();
        if (efface) return -1;
        j -= bas;
    } else if (shift) {
        const int32_t pos = PositionSelectionSegment(j);
        if (pos >= 0) {
            RetirerSegmentSelection(pos);
            return j;
        }
    }
    AjouterSelectionSegment(j, mode);
    return j;
}

bool CListPointControle::SelectionnerFace(int k, int mode, bool ctrl, bool shift) {
    if (k < 0 || k >= nbFaces) return false;
    if (!ctrl && !shift) ViderSelection();
    else if (shift) {
        const auto it = std::find(selectionFaces.begin(), selectionFaces.end(), k);
        if (it != selectionFaces.end())
            return RetirerFaceSelection(static_cast<int>(it - selectionFaces.begin()));
    }
    return AjouterSelectionFace(k, mode);
}

void CListPointControle::Deselectionner(int quoi) {
    if (quoi == 0 || quoi == 1) selectionPoints.clear();
    if (quoi == 0 || quoi == 2) DeselectionnerSegments();
    if (quoi == 0 || quoi == 3) selectionFaces.clear();
    MettreAJourCompteurs();
    AfficherEtatSelectionCreation();
}

void CListPointControle::EffacerSegment(int j) {
    segments.erase(segments.begin() + j);
    if (journalActif_) journalEffaces_.push_back(j);
    MettreAJourCompteurs();
}

void CListPointControle::DeselectionnerSegments() {
    // Descending order: erasing one never shifts an entry still to be taken.
    for (int32_t e : selectionSegments)
        if (e >= 0 && e < nbSegments && segments[static_cast<size_t>(e)].pourSelection) {
            segments[static_cast<size_t>(e)].pourSelection = false;
            EffacerSegment(e);
        }
    selectionSegments.clear();
    MettreAJourCompteurs();
}

void CListPointControle::ViderSelectionPoints() {
    selectionPoints.clear();
    MettreAJourCompteurs();
}

bool CListPointControle::RetirerPointSelection(int pos) {
    if (pos < 0 || pos >= nbPointsSelectionnes) return false;
    selectionPoints.erase(selectionPoints.begin() + pos);
    MettreAJourCompteurs();
    return true;
}

bool CListPointControle::RetirerSegmentSelection(int pos) {
    if (pos < 0 || pos >= nbSegmentsSelectionnes) return false;
    const int32_t j = selectionSegments[static_cast<size_t>(pos)];
    selectionSegments.erase(selectionSegments.begin() + pos);
    if (j >= 0 && j < nbSegments && segments[static_cast<size_t>(j)].pourSelection) {
        segments[static_cast<size_t>(j)].pourSelection = false;
        EffacerSegment(j);
        // The later entries (smaller indices) keep naming their segments.
    }
    MettreAJourCompteurs();
    return true;
}

bool CListPointControle::RetirerFaceSelection(int pos) {
    if (pos < 0 || pos >= nbFacesSelectionnees) return false;
    selectionFaces.erase(selectionFaces.begin() + pos);
    MettreAJourCompteurs();
    return true;
}

bool CListPointControle::DeselectionnerPoint(int i) {
    if (i < 0 || i >= nbPoints) return false;
    const int32_t pos = PositionSelectionPoint(i);
    if (pos >= 0) selectionPoints.erase(selectionPoints.begin() + pos);
    points[static_cast<size_t>(i)].montre = false;
    MettreAJourCompteurs();
    return true;
}

bool CListPointControle::DeselectionnerSegment(int pos, bool retirer) {
    if (pos < 0 || pos >= nbSegmentsSelectionnes) return false;
    const int32_t j = selectionSegments[static_cast<size_t>(pos)];
    const bool marque = j >= 0 && j < nbSegments && segments[static_cast<size_t>(j)].pourSelection;
    if (retirer) RetirerSegmentSelection(pos);
    if (!marque && j >= 0 && j < nbSegments) EffacerSegment(j);
    return true;
}

bool CListPointControle::DeselectionnerFace(int pos) {
    if (pos < 0 || pos >= nbFacesSelectionnees) return false;
    const int32_t k = selectionFaces[static_cast<size_t>(pos)];
    selectionFaces.erase(selectionFaces.begin() + pos);
    if (k >= 0 && k < nbFaces) faces.erase(faces.begin() + k);
    MettreAJourCompteurs();
    return true;
}

void CListPointControle::SupprimerSelection() {
    for (int n = nbFacesSelectionnees; n > 0; --n) DeselectionnerFace(0);
    for (int n = nbSegmentsSelectionnes; n > 0; --n) DeselectionnerSegment(0, true);
    while (nbPointsSelectionnes > 0) {
        const int32_t i = selectionPoints.front();
        if (!DeselectionnerPoint(i))
            RetirerPointSelection(0);  // an entry naming nothing still leaves
    }
}

void CListPointControle::NettoyerSelections() {
    Liberer(pointsApercu);
    Liberer(segmentsApercu);
    Liberer(facesApercu);
}

int32_t CListPointControle::PositionSelectionPoint(int i) const {
    const auto it = std::find(selectionPoints.begin(), selectionPoints.end(), i);
    return it == selectionPoints.end() ? -1 : static_cast<int32_t>(it - selectionPoints.begin());
}

int32_t CListPointControle::PositionSelectionSegment(int j) const {
    const auto it = std::find(selectionSegments.begin(), selectionSegments.end(), j);
    return it == selectionSegments.end() ? -1
                                         : static_cast<int32_t>(it - selectionSegments.begin());
}

CDPoint CListPointControle::DernierPointSelectionne() const {
    for (auto it = selectionPoints.rbegin(); it != selectionPoints.rend(); ++it)
        if (*it >= 0 && *it < nbPoints) return points[static_cast<size_t>(*it)].position;
    return CDPoint();
}

// ---------------------------------------------------------------------------------------------
// Texts and bars

std::string CListPointControle::TexteDistance() const {
    char tampon[96];
    auto point = [this](int pos) {
        return points[static_cast<size_t>(selectionPoints[static_cast<size_t>(pos)])].position;
    };
    auto valide = [this](int pos) {
        const int32_t i = selectionPoints[static_cast<size_t>(pos)];
        return i >= 0 && i < nbPoints;
    };
    if (nbPointsSelectionnes == 2 && valide(0) && valide(1)) {
        std::snprintf(tampon, sizeof tampon, "P1P2 = %.3f mm",
                      point(1).Difference(point(0)).Norme());
        return tampon;
    }
    if (nbPointsSelectionnes == 1 && valide(0)) {
        std::snprintf(tampon, sizeof tampon, "OP1 = %.3f mm", point(0).Norme());
        return tampon;
    }
    return std::string();
}

std::string CListPointControle::TexteInfosSelection() const {
    std::string texte;
    int nPoints = 0;
    for (int pos = 0; pos < nbPointsSelectionnes && pos < 3; ++pos) {
        const int32_t i = selectionPoints[static_cast<size_t>(pos)];
        if (i < 0 || i >= nbPoints) continue;
        const CDPoint& p = points[static_cast<size_t>(i)].position;
        texte += Format(nPoints == 0 ? "%s ( %.5f, %.5f, %.5f)" : " ; %s ( %.5f, %.5f, %.5f)",
                        Texte(34325u + static_cast<unsigned>(pos)), p);
        ++nPoints;
    }
    for (int pos = 0; pos < nbSegmentsSelectionnes && pos < 2; ++pos) {
        const int32_t j = selectionSegments[static_cast<size_t>(pos)];
        if (j < 0 || j >= nbSegments) continue;
        const CSegmentControle& s = segments[static_cast<size_t>(j)];
        const Vecteur u = Unitaire(Moins(points[static_cast<size_t>(s.fin)].position,
                                         points[static_cast<size_t>(s.debut)].position));
        texte += Format(texte.empty() ? "%s ( %.2f, %.2f, %.2f)" : " ; %s ( %.2f, %.2f, %.2f)",
                        Texte(34328u + static_cast<unsigned>(pos)), CDPoint(u.x, u.y, u.z));
    }
    if (nbFacesSelectionnees > 0) {
        const int32_t k = selectionFaces.front();
        if (k >= 0 && k < nbFaces) {
            const CFaceControle& f = faces[static_cast<size_t>(k)];
            const Vecteur n = Vecteur::NormaleUnitaire(points[static_cast<size_t>(f.a)].position,
                                                       points[static_cast<size_t>(f.b)].position,
                                                       points[static_cast<size_t>(f.c)].position);
            texte += Format(texte.empty() ? "%s ( %.2f, %.2f, %.2f)" : " ; %s ( %.2f, %.2f, %.2f)",
                            Texte(34330), CDPoint(n.x, n.y, n.z));
        }
    }
    return texte;
}

void CListPointControle::ActualiserBarres(int mode, bool repereActif) {
    if (barres.axes && barres.axes->Deployee() && barres.axes->AxeEnDefinition() && repereActif) {
        barres.axes->LireValeurs(true);
        if (barres.construction) barres.construction->ActualiserPage();
        if (barres.creation) barres.creation->ActualiserPage();
    }
    const bool deployee = (barres.creation && barres.creation->Deployee()) ||
                          (barres.construction && barres.construction->Deployee()) ||
                          (barres.transformation && barres.transformation->Deployee());
    if (!deployee) return;
    if (mode >= 1 && mode <= 3 && barres.creation) {
        barres.creation->AfficherEtatSelection();
        barres.creation->ActualiserPage();
    } else if (mode >= 5 && mode <= 9 && barres.construction &&
               (nbPointsSelectionnes >= 2 || mode == 9))
        barres.construction->ActualiserPage();
    else if (mode >= 10 && mode <= 13 && barres.transformation)
        barres.transformation->ActualiserPage();
}

// ---------------------------------------------------------------------------------------------
// Geometry

bool CListPointControle::ProjeterSurDroite(const CDPoint& p, const CDPoint& a, const CDPoint& b,
                                           CDPoint& resultat) {
    const Vecteur d = Moins(b, a);
    if (a == b || d.Norme() <= 0.0) return false;
    const Vecteur u = Unitaire(d);
    resultat = Plus(a, u * Moins(p, a).ProduitScalaire(u));
    return true;
}

CDPoint CListPointControle::ProjeterSurPlan(const CDPoint& p, const CDPoint& a, const CDPoint& b,
                                            const CDPoint& c) {
    const Vecteur n = Unitaire(NormaleTriangle(a, b, c));
    return Plus(p, n * -Moins(p, a).ProduitScalaire(n));
}

bool CListPointControle::IntersectionDroitePlan(CDPoint* resultat, const CDPoint& a,
                                                const CDPoint& b, const CDPoint& p0,
                                                const Vecteur& n) {
    if (!resultat || a == b) return false;
    const Vecteur d = Moins(b, a);
    const double nd = n.ProduitScalaire(d);
    if (std::fabs(nd) < 1e-9) return false;
    const double t = (n.ProduitScalaire(Vecteur(p0)) - n.ProduitScalaire(Vecteur(a))) / nd;
    *resultat = Plus(a, d * t);
    return true;
}

bool CListPointControle::IntersectionDroites(const CDPoint& a, const CDPoint& b, const CDPoint& c,
                                             const CDPoint& d, CDPoint& resultat) {
    CDPoint pa, pb;
    if (a == b || !ProjeterSurDroite(a, c, d, pa) || !ProjeterSurDroite(b, c, d, pb)) return false;
    if (Unitaire(Moins(b, a)).ProduitVectoriel(Unitaire(Moins(d, c))).Norme() < 1e-12)
        return false;  // parallel lines never meet
    const double da = pa.Difference(a).Norme(), db = pb.Difference(b).Norme();
    const double L = b.Difference(a).Norme();
    const Vecteur u = Unitaire(Moins(b, a));
    const double memeCote = Moins(pa, a).ProduitScalaire(Moins(pb, b));
    double t;  // distance from a along u
    if (memeCote > 0) {
        t = db < da ? L * da / (da - db) : L - L * db / (db - da);
    } else {
        if (da + db <= 0) return false;  // the same line
        t = L * da / (da + db);
    }
    resultat = Plus(a, u * t);
    return Fini(resultat);
}

void CListPointControle::PointsDuPlan(const CDPoint& p, const Vecteur& n, CDPoint& q1,
                                      CDPoint& q2) {
    q1 = p;
    q2 = p;
    const double h = n.ProduitScalaire(Vecteur(p));
    const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    if (az >= ay && az >= ax) {
        q1.x = p.x + 1;
        q1.z = (h - q1.x * n.x - q1.y * n.y) / n.z;
        q2.y = p.y + 1;
        q2.z = (h - q2.x * n.x - q2.y * n.y) / n.z;
    } else if (ay >= ax) {
        q1.x = p.x + 1;
        q1.y = (h - q1.x * n.x - q1.z * n.z) / n.y;
        q2.z = p.z + 1;
        q2.y = (h - q2.x * n.x - q2.z * n.z) / n.y;
    } else {
        q1.y = p.y + 1;
        q1.x = (h - q1.y * n.y - q1.z * n.z) / n.x;
        q2.z = p.z + 1;
        q2.x = (h - q2.y * n.y - q2.z * n.z) / n.x;
    }
}
