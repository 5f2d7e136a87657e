/*
 * Writes the ion flux files for a volume's bounding box. CalculerFluxFaces cuts the box into
 * triangles, has the caller's tracer give the thicknesses seen from a triangle's centroid, then
 * goes through the direction grid, drops rays that do not cross the box and writes the spectra
 * carried through the matching thickness. The list file is emptied at the start and filled at the
 * end, so a run stopped in between leaves it empty.
 */
#include "dose/FluxFaces.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "geant4_export/CGeant4.h"
#include "physics_data/CTableElements.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"

namespace {

CDPoint Moins(const CDPoint& a, const CDPoint& b) {
    return CDPoint(a.x - b.x, a.y - b.y, a.z - b.z);
}

// Rounds to five decimals: 1.234567 gives 1.23457.
double Arrondi(double v) { return std::floor(v * 100000.0 + 0.5) * 1e-5; }

}  // namespace

std::vector<TriangleFace> TrianglesBoite(const CDPoint& lo, const CDPoint& hi) {
    // Corner i: bit 0 chooses x, bit 1 y, bit 2 z.
    const auto coin = [&](int i) {
        return CDPoint(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    };
    // Each face as four corners counter-clockwise seen from outside.
    static const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                    {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    std::vector<TriangleFace> t;
    // A face is cut along the diagonal from its first to its third corner. Both halves keep the
    // winding, which makes the cross product below point outward.
    for (const auto& f : faces)
        for (const auto& tri :
             {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
            TriangleFace r;
            for (int k = 0; k < 3; ++k) r.sommets[k] = coin(tri[k]);
            const CDPoint& a = r.sommets[0];
            const CDPoint& b = r.sommets[1];
            const CDPoint& c = r.sommets[2];
            r.centre = CDPoint((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3);
            const CDPoint ab = Moins(b, a), ac = Moins(c, a);
            r.normale = Vecteur(ab.x, ab.y, ab.z).ProduitVectoriel(Vecteur(ac.x, ac.y, ac.z));
            // The cross product's length is twice the area, so it must be read before the vector
            // is normalised.
            r.aire = 0.5 * r.normale.Norme();
            r.normale.Normaliser();
            t.push_back(r);
        }
    return t;
}

double CordeBoite(const CDPoint& p, const Vecteur& d, const CDPoint& lo, const CDPoint& hi) {
    // Starting at 0 drops what lies behind p. From (0, 5, 5) on a box spanning 0 to 10, d = +x
    // gives 10, while d = -x gives the interval 0 to 0 and so 0.
    double entree = 0, sortie = 1e300;
    const double o[3] = {p.x, p.y, p.z}, v[3] = {d.x, d.y, d.z};
    const double a[3] = {lo.x, lo.y, lo.z}, b[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces misses the box if p lies beyond them; otherwise this
        // axis sets no limit. The test also avoids a division by zero.
        if (std::fabs(v[i]) < 1e-300) {
            if (o[i] < a[i] - 1e-9 || o[i] > b[i] + 1e-9) return 0;
            continue;
        }
        double t1 = (a[i] - o[i]) / v[i], t2 = (b[i] - o[i]) / v[i];
        if (t1 > t2) std::swap(t1, t2);
        entree = std::max(entree, t1);
        sortie = std::min(sortie, t2);
    }
    return sortie > entree ? sortie - entree : 0;
}

Vecteur DirectionGrille(int j, int k, int nTheta, int nPhi) {
    // Cells are equal steps of cos theta taken at their middle, so they cover equal solid angles.
    // nTheta = 2 gives 0.5 and -0.5.
    const double c = 1 - (j + 0.5) * 2 / nTheta;
    const double s = std::sqrt(std::max(0.0, 1 - c * c));
    const double phi = (k + 0.5) * 2 * 3.14159265358979323846 / nPhi;
    Vecteur u(s * std::cos(phi), s * std::sin(phi), c);
    u.Normaliser();
    return u;
}

bool CalculerFluxFaces(EtudeFluxFaces& e) {
    e.fichiers.clear();
    e.erreur.clear();
    e.cheminListe = e.prefixe + "_fileName.dat";
    const CDPoint& lo = e.boiteMin;
    const CDPoint& hi = e.boiteMax;
    const double lx = hi.x - lo.x, ly = hi.y - lo.y, lz = hi.z - lo.z;
    // The factor turns mm2 into cm2: a 10 mm cube has 600 mm2, hence 6.
    e.surface = 2 * (lx * ly + ly * lz + lz * lx) * 0.01;
    if (e.tables == nullptr || e.incident == nullptr || e.elements == nullptr || !e.tracer ||
        e.nTheta < 1 || e.nPhi < 1) {
        e.erreur = "incomplete study";
        return false;
    }
    // The list is emptied first: a folder that cannot be written stops the run before any tracing.
    if (!EcrireFichierAtomique(e.cheminListe, std::string())) {
        e.erreur = e.cheminListe;
        return false;
    }
    const std::vector<TriangleFace> triangles = TrianglesBoite(lo, hi);
    std::string liste;
    CDVecteur epaisseurs;
    for (size_t n = 0; n < triangles.size(); ++n) {
        const TriangleFace& t = triangles[n];
        const std::string nom = Format("%s_Face%d", e.nomVolume.c_str(), static_cast<int>(n + 1));
        if (!e.tracer(nom, t.centre, epaisseurs)) {
            e.erreur = nom;
            return false;
        }
        // The chord test and the file text use this rounded point; the tracer received the exact
        // centroid.
        const CDPoint p(Arrondi(t.centre.x), Arrondi(t.centre.y), Arrondi(t.centre.z));
        int d = 0;
        for (int j = 0; j < e.nTheta; ++j)
            for (int k = 0; k < e.nPhi; ++k, ++d) {
                // d advances for skipped directions too, because it both indexes the thicknesses
                // and numbers the files.
                ++e.compteurDirections;
                const Vecteur u = DirectionGrille(j, k, e.nTheta, e.nPhi);
                if (std::fabs(u.ProduitScalaire(t.normale)) < 1e-9) continue;
                const Vecteur inverse(-u.x, -u.y, -u.z);
                if (CordeBoite(p, inverse, lo, hi) <= 1e-6) continue;
                // Asked after the two skips, so a direction without a file does not call it. Files
                // already written stay on disk after a stop.
                if (e.continuer && !e.continuer()) {
                    e.erreur = nom;
                    return false;
                }
                const std::string chemin =
                    e.prefixe +
                    Format("_VS%d_Det%d_Dir%d.dat", e.numeroVolume, static_cast<int>(n + 1), d + 1);
                SpectresIons sortie;
                TransporterFlux(epaisseurs.GetValeur(d), *e.tables, *e.incident, *e.elements,
                                sortie);
                if (!EcrireFichierAtomique(
                        chemin, TexteFichierFlux(inverse, t.normale, p, sortie, *e.elements))) {
                    e.erreur = chemin;
                    return false;
                }
                e.fichiers.push_back(chemin);
                liste += chemin + "\n";
            }
    }
    if (!EcrireFichierAtomique(e.cheminListe, liste)) {
        e.erreur = e.cheminListe;
        return false;
    }
    return true;
}

std::string IdentifiantProjet(const std::string& nomModele) {
    std::string n;
    for (char c : nomModele) {
        const auto u = static_cast<unsigned char>(c);
        // The cast keeps isalnum defined for bytes above 127, and the 0x80 test turns them into
        // underscores whatever the locale. "3U-sat" becomes "_3U_sat".
        n += (std::isalnum(u) && u < 0x80) || c == '_' ? c : '_';
    }
    if (n.empty()) return "TestGeant4";
    if (std::isdigit(static_cast<unsigned char>(n[0]))) n.insert(0, "_");
    return n;
}

std::string TexteCMakeLists(const std::string& nomProjet) {
    return CGeant4::TexteCMakeLists(nomProjet);
}
