/*
 * Distributes the sector directions seen from a detector over the six faces of a box centred on
 * it, and derives thickness statistics and doses for each face and for all directions together.
 * Calculer drives the work: it cuts each face into cells, collects the directions that cross each
 * cell, then computes the figures that EcrireResultats prints, so it has to succeed before a
 * report is written. The directions of a face lie in one list, grouped cell after cell, and
 * finsCellules holds the index just past the end of each group; the cell statistics and the
 * detailed listing both rely on that layout.
 */
#include "dose/CDataSixFaces.h"

#include <algorithm>
#include <cmath>

#include "dose/CCourbeDose.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr double kDegres = 180.0 / M_PI;
// Keeps a cell open at its far edge: a direction that meets the edge shared by two cells has
// coordinate 1 in the first and 0 in the next, and is counted in the next only.
constexpr double kBorneCellule = 0.99999999;
const char* const kLibellesRapport[6] = {"Side + X", "Side - X", "Side + Y",
                                         "Side - Y", "Side + Z", "Side - Z"};
const char* const kLibellesDetail[6] = {"Side +X", "Side -X", "Side +Y",
                                        "Side -Y", "Side +Z", "Side -Z"};

double Scalaire(const CDPoint& a, const CDPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
CDPoint Fois(const CDPoint& a, double k) { return CDPoint(a.x * k, a.y * k, a.z * k); }

// A face: the axis of its plane, the side, and its first and second axes.
struct GeometrieFace {
    int axe;      // 0 x, 1 y, 2 z
    double cote;  // +1 or -1
    int axe1, axe2;
};
// Indexed by face code minus FACE_PX, so the rows must keep the order of the codes and of the
// label tables above.
const GeometrieFace kFaces[6] = {{0, 1, 1, 2},  {0, -1, 1, 2}, {1, 1, 0, 2},
                                 {1, -1, 0, 2}, {2, 1, 0, 1},  {2, -1, 0, 1}};

double& Composante(CDPoint& p, int i) { return i == 0 ? p.x : i == 1 ? p.y : p.z; }
CDPoint Unitaire(int i) { return CDPoint(i == 0, i == 1, i == 2); }

// A number the report can print: '-' over the field when it is not finite.
std::string Champ(const char* format, double v, int largeur) {
    // The width has to match the one in the format, so that the dashes keep the columns aligned.
    return std::isfinite(v) ? Format(format, v) : std::string(static_cast<size_t>(largeur), '-');
}

}  // namespace

void CFaceSecteur::Reinitialiser() {
    ncol = nrow = 0;
    // A start value above real thicknesses, so the first one replaces it. A cell still at 1e30 has
    // received no direction, which is how EcrireMaillage recognises it.
    minimum = 1e30;
    maximum = epaisseurMoyenne = epaisseurEquivalente = sommeDoses = doseMoyenne = 0;
    finsCellules.clear();
    directions.clear();
    minimaCellules.clear();
    maximaCellules.clear();
}

void CFaceSecteur::Mailler(int colonnes, int lignes) {
    Reinitialiser();
    ncol = colonnes;
    nrow = lignes;
    const int n = colonnes * lignes;
    // Without a positive number of cells the arrays stay empty, and the cell loops have nothing to
    // visit.
    if (colonnes <= 0 || lignes <= 0 || n <= 0) return;
    finsCellules.assign(static_cast<size_t>(n), 0);
    maximaCellules.assign(static_cast<size_t>(n), 0.0);
    minimaCellules.assign(static_cast<size_t>(n), 1e30);
}

// Each direction has the same weight. A face without directions keeps the 0 set by Reinitialiser.
void CFaceSecteur::CalculerMoyenne() {
    if (directions.empty()) return;
    double s = 0;
    for (const CSecteur& d : directions) s += d.epaisseur;
    epaisseurMoyenne = s / static_cast<double>(directions.size());
}

void CFaceSecteur::CalculerMinimum() {
    // Needs the cell ends recorded by RemplirFace. The face value is then taken from the cells; an
    // empty cell stays at 1e30 and cannot lower it.
    for (size_t k = 0; k < finsCellules.size(); ++k)
        for (int i = DebutCellule(static_cast<int>(k)); i < finsCellules[k]; ++i)
            minimaCellules[k] =
                std::min(minimaCellules[k], directions[static_cast<size_t>(i)].epaisseur);
    for (double m : minimaCellules) minimum = std::min(minimum, m);
}

void CFaceSecteur::CalculerMaximum() {
    for (size_t k = 0; k < finsCellules.size(); ++k)
        for (int i = DebutCellule(static_cast<int>(k)); i < finsCellules[k]; ++i)
            maximaCellules[k] =
                std::max(maximaCellules[k], directions[static_cast<size_t>(i)].epaisseur);
    for (double m : maximaCellules) maximum = std::max(maximum, m);
}

// The equivalent thickness is the one behind which the mean dose is received, not the mean
// thickness. On a curve through 1 mm, 100 rad and 3 mm, 10 rad, two directions of 1 and 3 mm give
// a mean dose of 55 rad; the inverse, with ln t linear in the dose, gives exp(0.5 ln 3), about
// 1.73 mm, against a mean of 2 mm. Without a curve the doses are 0.
void CFaceSecteur::CalculerDoses(const CCourbeDose* courbe) {
    bool hors = false;
    int nbHors = 0;
    sommeDoses = 0;
    for (CSecteur& d : directions) {
        d.dose = courbe ? courbe->GetDose(d.epaisseur, hors, nbHors) : 0.0;
        sommeDoses += d.dose;
    }
    doseMoyenne = 0;
    if (!directions.empty()) {
        doseMoyenne = sommeDoses / static_cast<double>(directions.size());
        epaisseurEquivalente = courbe ? courbe->GetEpaisseur(doseMoyenne) : 0.0;
    }
}

// The curve pointer is left as it is, but the detector becomes null, so Calculer refuses to run
// until one is set again.
void CDataSixFaces::Reinitialiser() {
    detecteur = nullptr;
    nomDetecteur.clear();
    numero = -1;
    position = CDPoint();
    data.Reinitialiser();
    boite[0] = boite[1] = boite[2] = 100;
    ncol = nrow = 1;
    for (CFaceSecteur& f : faces) f.Reinitialiser();
    messages = detail = false;
}

std::string NomSixSecteurs(const std::string& nom) {
    std::string n = TexteSupprimerEspaces(nom);
    for (char& c : n)
        if (c == ' ' || c == '%') c = '_';
    return n;
}

// Intersects the ray from S towards E with the plane of the cell, then expresses the hit as
// fractions a and b of the two edges leaving corner 0. The projections are independent because the
// cell is a rectangle. With S at the origin, a 100 mm cube and a single cell on the +X face,
// corner 0 is (50, 50, 50); the direction (1, 0, 0) hits (50, 0, 0), giving a = b = 5000 / 10000 =
// 0.5, inside.
bool CDataSixFaces::TraverseMaille(const CDPoint& S, const CDPoint& E, const CDPoint coins[4],
                                   const CDPoint& normale) const {
    const CDPoint d = E.Difference(S);
    const double l = d.Norme();
    if (!(l > 0)) return false;
    const CDPoint u = Fois(d, 1 / l);
    const double un = Scalaire(u, normale);
    // Keeps only rays that leave through this side, since the opposite face lies on the same line.
    // Written as a negation, the test also rejects a value that is not a number.
    if (!(un > 0)) return false;
    const double t = Scalaire(coins[0].Difference(S), normale) / un;
    const CDPoint X = S.Somme(Fois(u, t));
    // Edges from the corner of largest coordinates towards the lower ones.
    const CDPoint e1 = coins[1].Difference(coins[0]), e2 = coins[3].Difference(coins[0]);
    const double l1 = Scalaire(e1, e1), l2 = Scalaire(e2, e2);
    if (!(l1 > 0) || !(l2 > 0)) return false;
    const CDPoint v = X.Difference(coins[0]);
    const double a = Scalaire(v, e1) / l1, b = Scalaire(v, e2) / l2;
    return a >= 0 && a <= kBorneCellule && b >= 0 && b <= kBorneCellule;
}

void CDataSixFaces::AffecterSecteursMaille(const CDPoint coins[4], const CDPoint& normale,
                                           CFaceSecteur& face) {
    // The sectors are stored with phi varying fastest, but visited here with theta varying
    // fastest, which sets the order of the detailed listing. With 2 thetas and 3 phis the indices
    // come as 0, 3, 1, 4, 2, 5.
    const int nT = data.nTheta, nP = data.nPhi;
    for (int j = 0; j < nP; ++j)
        for (int i = 0; i < nT; ++i) {
            const int k = i * nP + j;
            // The grid may announce more sectors than the list holds; the absent ones are passed
            // over.
            if (k >= data.GetNbSecteurs()) continue;
            const CSecteur& s = data.secteurs[static_cast<size_t>(k)];
            // Theta is measured from the Z axis and phi from X, in radians. The far point is not
            // offset by the detector position, which is negligible at this distance.
            const CDPoint E(1e9 * std::sin(s.theta) * std::cos(s.phi),
                            1e9 * std::sin(s.theta) * std::sin(s.phi), 1e9 * std::cos(s.theta));
            if (!TraverseMaille(position, E, coins, normale)) continue;
            // The copy is in degrees, unlike the source sector, because the report prints these
            // angles directly. The index is carried over so that a line can be matched with its
            // sector.
            CSecteur r(s.theta * kDegres, s.phi * kDegres, s.epaisseur);
            r.index = s.index;
            face.directions.push_back(r);
        }
}

bool CDataSixFaces::RemplirFace(int code) {
    const GeometrieFace& g = kFaces[code - FACE_PX];
    CFaceSecteur& face = faces[code - FACE_PX];
    face.Mailler(ncol, nrow);
    const double L1 = boite[g.axe1], L2 = boite[g.axe2];
    const double w1 = L1 / ncol, w2 = L2 / nrow;
    const CDPoint normale = Fois(Unitaire(g.axe), g.cote);
    for (int r = 0; r < nrow; ++r)
        for (int c = 0; c < ncol; ++c) {
            CDPoint c0 = position;
            // Corner 0 is the one with the largest coordinates, and the cells advance towards the
            // lower ones. For a side of 100 mm in 2 columns, they start at +50 and 0 from the
            // detector.
            Composante(c0, g.axe) += g.cote * boite[g.axe] / 2;
            Composante(c0, g.axe1) += L1 / 2 - c * w1;
            Composante(c0, g.axe2) += L2 / 2 - r * w2;
            CDPoint coins[4] = {c0, c0, c0, c0};
            Composante(coins[1], g.axe1) -= w1;
            Composante(coins[2], g.axe1) -= w1;
            Composante(coins[2], g.axe2) -= w2;
            Composante(coins[3], g.axe2) -= w2;
            AffecterSecteursMaille(coins, normale, face);
            // Recorded straight after the cell is filled, since the list only grows. Cells
            // receiving 3, 0 and 4 directions get the ends 3, 3 and 7, the equal ends marking the
            // empty one.
            face.finsCellules[static_cast<size_t>(r * ncol + c)] = face.NombreDirections();
        }
    return face.NombreDirections() > 0;
}

// Gives up at the first face that no direction crosses; the faces before it then hold directions
// but no statistics or doses.
bool CDataSixFaces::Calculer() {
    if (detecteur == nullptr || courbe == nullptr) return false;
    for (CFaceSecteur& f : faces) f.Reinitialiser();
    for (int code = FACE_PX; code <= FACE_MZ; ++code)
        if (!RemplirFace(code)) {
            if (messages)
                BoiteMessage(Texte(34274) + " " + NomNettoye(), MB_OK, MB_ICONEXCLAMATION);
            return false;
        }
    CFaceSecteur& toutes = faces[kToutes];
    toutes.Mailler(ncol, nrow);
    // Taken from the sectors themselves, not from the faces, so a direction that no face accepted
    // still counts in the overall mean. The angles are not needed here.
    for (const CSecteur& s : data.secteurs)
        toutes.directions.push_back(CSecteur(0, 0, s.epaisseur));
    const int attendu = data.nTheta * data.nPhi;
    int somme = 0;
    for (int f = 0; f < 6; ++f) somme += faces[f].NombreDirections();
    // A difference is only reported, and the computation goes on. With 10 thetas and 20 phis, 198
    // assigned directions show as 99 % of 200.
    if (somme != attendu && messages)
        BoiteMessage(Texte(34270) + " : " +
                         Format("\nSUM = %f (%f %% of %d)", static_cast<double>(somme),
                                attendu > 0 ? 100.0 * somme / attendu : 0.0, attendu),
                     MB_OK, MB_ICONINFORMATION);
    for (int f = 0; f < 6; ++f) {
        faces[f].CalculerMoyenne();
        faces[f].CalculerMinimum();
        faces[f].CalculerMaximum();
    }
    for (int f = 0; f < 6; ++f) faces[f].CalculerDoses(courbe);
    // Done directly on the list because the cell ends of this set stay 0, so CalculerMinimum and
    // CalculerMaximum would see only empty cells.
    for (const CSecteur& s : toutes.directions) {
        toutes.minimum = std::min(toutes.minimum, s.epaisseur);
        toutes.maximum = std::max(toutes.maximum, s.epaisseur);
    }
    toutes.CalculerMoyenne();
    toutes.CalculerDoses(courbe);
    return true;
}

double CDataSixFaces::Part(int f) const {
    // The share of a face in the mean dose over the whole grid, in krad: 50 directions out of 200
    // with a mean of 4000 rad give 50 * 4000 / (1000 * 200) = 1 krad. The conversion to double
    // comes before the product, which therefore cannot overflow an int.
    const double n = static_cast<double>(data.nTheta) * data.nPhi;
    if (f == kToutes) {
        double w = 0;
        for (int k = 0; k < 6; ++k) w += Part(k);
        return w;
    }
    return n > 0 ? faces[f].NombreDirections() * faces[f].doseMoyenne / (1000 * n) : 0.0;
}

bool CDataSixFaces::EcrireResultats(std::FILE* f) const {
    const double W = Part(kToutes);
    std::string t = "\n";
    t += "Detector N\xC2\xB0" + Format("%d", numero) + " # " + NomNettoye() + "\n\n";
    t += Format("Box dimensions (mm) # X = %f # Y = %f # Z = %f #\n\n", boite[0], boite[1],
                boite[2]);
    t += "         #       calc #       mean #        min #        max #";
    t += "         Info         #           Dose            #     Mean dose per face    #\n\n";
    for (int k = 0; k < 6; ++k) {
        const CFaceSecteur& face = faces[k];
        const double w = Part(k);
        // An equivalent thickness the curve cannot give is a field of '-'.
        const double e = face.epaisseurEquivalente;
        // Small values take the exponent form, as 0.004 would print as 0.00 with two decimals. A
        // NaN fails the comparison, takes the other format and ends as dashes.
        t += std::string(kLibellesRapport[k]) + " # " +
             Champ(std::fabs(e) <= 0.01 ? "%10.2e" : "%10.2f", e, 10);
        t += Format(" # %10.2f # %10.2f # %10.2f # mm (Al)", face.epaisseurMoyenne, face.minimum,
                    face.maximum);
        t += Format(" (%d values)", face.NombreDirections());
        // The total is the sum of the six shares, so the percentages add up to 100 apart from
        // rounding; a zero total prints 0 instead of dividing by it.
        t += Format(" # %10.3f krad (%5.1f %%)", w, W > 0 ? 100 * w / W : 0.0);
        t += Format(" #      %10.3e rad      #\n", face.doseMoyenne);
    }
    t += "\n\n";
    std::fwrite(t.data(), 1, t.size(), f);
    if (detail) {
        for (int k = 0; k < 6; ++k) EcrireMaillage(f, faces[k], kLibellesDetail[k]);
        std::fputs("\nc All thickness results :\n", f);
        for (int k = 0; k < 6; ++k) EcrireSecteurs(f, faces[k], kLibellesDetail[k]);
    }
    return true;
}

void CDataSixFaces::EcrireMaillage(std::FILE* f, const CFaceSecteur& face,
                                   const char* libelle) const {
    std::string t = Format("\nc %s\n\n", libelle);
    for (int r = 0; r < face.nrow; ++r) {
        for (int c = 0; c < face.ncol; ++c) {
            // Only the first number belongs to the cell; the equivalent and mean thicknesses after
            // it are those of the whole face, repeated in each filled cell.
            const double m = face.minimaCellules[static_cast<size_t>(r * face.ncol + c)];
            if (m >= 1e30) t += "  XXXXXXXXXX";
            else
                t += Format("  %10.3f  ", m) + Champ("%10.3f", face.epaisseurEquivalente, 10) +
                     Format("  %10.3f", face.epaisseurMoyenne);
        }
        t += "\n";
    }
    t += "\n";
    std::fwrite(t.data(), 1, t.size(), f);
}

void CDataSixFaces::EcrireSecteurs(std::FILE* f, const CFaceSecteur& face,
                                   const char* libelle) const {
    const std::string titres =
        "c            theta          phi         thickness\n"
        "c              (\xC2\xB0)          (\xC2\xB0)      (mm)       (g/cm2)\n\n";
    const auto ligne = [](const CSecteur& s) {
        // The divisor is the millimetres per g/cm2 of aluminium used by the curves: 7.4104 mm
        // prints as 2.00000.
        return Format("%4d    %10.5f   %10.5f  %10.5f  %10.5f\n", s.index, s.theta, s.phi,
                      s.epaisseur, s.epaisseur / 3.7052);
    };
    std::string t;
    // A face of a single cell is listed whole, without a cell number or limits.
    if (face.ncol * face.nrow == 1) {
        t += Format("\nc %s :\nc \n", libelle) + titres;
        for (const CSecteur& s : face.directions) t += ligne(s);
    } else {
        // Cells are numbered from 1 along the rows: with 3 columns, number 5 is k = 4, the second
        // cell of the second row.
        for (int k = 0; k < face.ncol * face.nrow; ++k) {
            t += Format("\nc %s   -   maille n\xC2\xB0 :  %d", libelle, k + 1);
            t += Format("    (min = %f and max = %f)\nc \n",
                        face.minimaCellules[static_cast<size_t>(k)],
                        face.maximaCellules[static_cast<size_t>(k)]);
            t += titres;
            for (int i = face.DebutCellule(k); i < face.finsCellules[static_cast<size_t>(k)]; ++i)
                t += ligne(face.directions[static_cast<size_t>(i)]);
        }
    }
    std::fwrite(t.data(), 1, t.size(), f);
}
