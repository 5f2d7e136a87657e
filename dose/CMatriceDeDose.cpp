/*
 * Computes the dose at selected detectors by tracing a grid of directions through the model and
 * reading a matrix of dose-depth curves that run from a solid sphere to a shell. LireMatrice must
 * have filled the curves before LancerCalcul, which prepares the boxes, sizes the grid and opens
 * three result files. For a direction, TracerRayon fills the segments, CalculerEpaisseurs turns
 * them into near and far thickness, and CalculerDose interpolates between two curves; these steps
 * pass their results through members, so their order matters. Sector blocks are written as a
 * detector ends, the dose table after the last one. A stop request abandons the three files.
 */
#include "dose/CMatriceDeDose.h"

#include "dose/TextesDose.h"
#include "foundation/CFichAsc.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "ray_query/CTireRayon.h"
#include "sector_analysis/OutilsSecteurs.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

constexpr int kLongueurLigne = 1024;
constexpr double kPi = 3.14159265358979323846;
const char* const kBarre = "==================================================================";

// Strings of the language library.
constexpr unsigned kAucunDetecteur = 34007;
constexpr unsigned kBoites = 34253;
constexpr unsigned kArret = 34254;
constexpr unsigned kDetecteur = 34138;

// A model version of its own for a run without a document: every run sees a new model.
struct VersionRun : VDocumentModele {
    uint64_t version;
    VersionRun() {
        // Starts at 1 and is shared by the process, so two runs get different numbers even on
        // different threads; within a run the number stays fixed.
        static std::atomic<uint64_t> compteur{1};
        version = compteur++;
    }
    uint64_t GetCompteurModifications() const override { return version; }
};

// Fields of a .mdd line: split at the blank, runs of blanks one separator, leading blanks
// dropped; the line end belongs to the last field (so a blank before it makes one field more).
std::vector<std::string> ChampsMatrice(const std::string& ligne) {
    std::vector<std::string> champs;
    size_t i = 0;
    while (i < ligne.size() && ligne[i] == ' ') ++i;
    while (i < ligne.size()) {
        size_t j = ligne.find(' ', i);
        if (j == std::string::npos) j = ligne.size();
        champs.push_back(ligne.substr(i, j - i));
        // From the end of this field the blanks are skipped at once, so "2   3" gives two fields
        // and no empty one.
        i = j;
        while (i < ligne.size() && ligne[i] == ' ') ++i;
    }
    return champs;
}

// Takes the field by value because the line end, which ChampsMatrice leaves on the last field, is
// cut off before parsing. Infinities and NaN are refused, so they never reach the curves.
bool NombreChamp(std::string champ, double& v) {
    while (!champ.empty() && (champ.back() == '\n' || champ.back() == '\r')) champ.pop_back();
    return LireDouble(champ, v) && std::isfinite(v);
}

bool EntierChamp(std::string champ, int& v) {
    while (!champ.empty() && (champ.back() == '\n' || champ.back() == '\r')) champ.pop_back();
    return LireEntier(champ, v);
}

// "0000%1d" ... "%5d" by the size of n, "%d" from 100000 on.
std::string NumeroCinqChiffres(int n) {
    // The width in the format equals the digit count of its range, so no blank is inserted: 7
    // gives "00007" and 123 gives "00123". Negative numbers fail every range test and come out
    // plain.
    if (n >= 0 && n < 10) return Format("0000%1d", n);
    if (n >= 0 && n < 100) return Format("000%2d", n);
    if (n >= 0 && n < 1000) return Format("00%3d", n);
    if (n >= 0 && n < 10000) return Format("0%4d", n);
    if (n >= 0 && n < 100000) return Format("%5d", n);
    return Format("%d", n);
}

}  // namespace

// Stores the length in the segment as well as returning it; CalculerEpaisseurs later reads the
// stored value, so this must run once both ends are set.
double SegmentRayon::CalculerLongueur() {
    const double dx = fin.x - debut.x, dy = fin.y - debut.y, dz = fin.z - debut.z;
    longueur = std::sqrt(dx * dx + dy * dy + dz * dz);
    return longueur;
}

// The body's own density takes precedence over that of the material. With neither, the result is 0
// and CalculerEpaisseurs skips the segment.
double SegmentRayon::Densite() const {
    if (corps != nullptr) return corps->GetDensite();
    return materiau ? materiau->densite : 0.0;
}

// Pointers are dropped, not deleted: the object does not own the dialog, the model or the
// materials. The prepared boxes are not touched here; LancerCalcul prepares them again at the
// start of a run.
void CMatriceDeDose::Reinitialiser() {
    densiteReference = 2.7;
    document = nullptr;
    dialogue = nullptr;
    racine = nullptr;
    materiaux = nullptr;
    detecteurs.clear();
    selection.clear();
    nTheta = nPhi = 0;
    theta = phi = 0;
    critere = CRITERE_DISTANCE;
    limiteDistance = limiteEpaisseur = 1.0;
    pourcentage = 0;
    thetaDebut = phiDebut = 0;
    thetaFin = phiFin = 1;
    distanceMax = 1e30;
    segments.clear();
    epaisseurs.clear();
    courbes.clear();
    pourcentages.clear();
    epaisseurProche = epaisseurLointaine = epaisseurTotale = 0;
    doseMoyennePleine = doseMoyenneCreuse = doseMoyenneMatrice = 0;
    dosePleine = doseCreuse = doseMatrice = 0;
    arrete = false;
    rayonsCoupes = 0;
}

// Empties both curve lists so that a refused matrix cannot be used in part, shows the line number
// and the reason, and returns false so that the reader can return this call directly.
bool CMatriceDeDose::Refuser(const std::string& chemin, int ligne, unsigned raison) {
    courbes.clear();
    pourcentages.clear();
    BoiteMessage(
        Format(Texte(TXT_MDD_REFUSE).c_str(), ligne) + "\n" + chemin + "\n" + Texte(raison),
        MB_OK | MB_ICONWARNING);
    return false;
}

bool CMatriceDeDose::LireMatrice() {
    return dialogue != nullptr && LireMatrice(dialogue->GetCheminMatrice());
}

// Expected layout: a line with the row count n and the curve count m, a second line that is read
// but not interpreted, then n rows of one thickness followed by m doses. Anything after those rows
// is not read. The previous matrix is cleared first, so it is lost even when the file cannot be
// opened.
bool CMatriceDeDose::LireMatrice(const std::string& chemin) {
    courbes.clear();
    pourcentages.clear();
    CFichAsc f(chemin);
    if (!f.OuvrirLecture(true)) return false;
    std::string ligne;
    if (f.LireLigne(ligne, kLongueurLigne) <= 0) return Refuser(chemin, 1, TXT_MDD_COURT);
    const std::vector<std::string> entete = ChampsMatrice(ligne);
    int n = 0, m = 0;
    if (entete.size() != 2 || !EntierChamp(entete[0], n) || !EntierChamp(entete[1], m))
        return Refuser(chemin, 1, TXT_MDD_ENTETE);
    // At least two curves are needed: the percentages below divide by m - 1, and CalculerDose
    // needs an interval to interpolate in.
    if (n < 2 || m < 2) return Refuser(chemin, 1, TXT_MDD_TAILLE);
    if (f.LireLigne(ligne, kLongueurLigne) <= 0) return Refuser(chemin, 2, TXT_MDD_COURT);

    // The rows first: nothing is sized from the counts alone.
    std::vector<double> t;
    std::vector<std::vector<double>> d(static_cast<size_t>(m));
    for (int j = 0; j < n; ++j) {
        const int numeroLigne = j + 3;
        if (f.LireLigne(ligne, kLongueurLigne) <= 0)
            return Refuser(chemin, numeroLigne, TXT_MDD_COURT);
        const std::vector<std::string> champs = ChampsMatrice(ligne);
        if (champs.size() != static_cast<size_t>(m) + 1)
            return Refuser(chemin, numeroLigne, TXT_MDD_CHAMPS);
        double e = 0;
        if (!NombreChamp(champs[0], e)) return Refuser(chemin, numeroLigne, TXT_MDD_NOMBRE);
        // Thicknesses must strictly increase; a repeated value is refused as well as a smaller
        // one.
        if (!t.empty() && !(e > t.back())) return Refuser(chemin, numeroLigne, TXT_MDD_ORDRE);
        t.push_back(e);
        for (int k = 0; k < m; ++k) {
            double v = 0;
            if (!NombreChamp(champs[static_cast<size_t>(k) + 1], v))
                return Refuser(chemin, numeroLigne, TXT_MDD_NOMBRE);
            // The file is read by row but stored by curve: column k + 1 of the file feeds curve k.
            d[static_cast<size_t>(k)].push_back(v);
        }
    }
    f.Fermer();
    for (int k = 0; k < m; ++k) {
        CCourbeDose c;
        c.AjouterCourbe(t, d[static_cast<size_t>(k)]);
        courbes.push_back(c);
        // The curves are taken as evenly spaced in far share, from 0 for the first to 100 for the
        // last. With m = 5 they stand at 0, 25, 50, 75 and 100 %.
        pourcentages.push_back(k * 100.0 / (m - 1));
    }
    return true;
}

// The dialog's counts win over the stored ones, and neither count may fall below 2. The index
// ranges then cover the whole grid, which makes the number of directions of a complete detector
// nTheta * nPhi.
void CMatriceDeDose::InitialiserGrille() {
    nTheta = std::max(2, dialogue ? dialogue->GetNTheta() : nTheta);
    nPhi = std::max(2, dialogue ? dialogue->GetNPhi() : nPhi);
    thetaDebut = phiDebut = 0;
    thetaFin = nTheta;
    phiFin = nPhi;
}

// Walks from P along the direction given by theta and phi, cutting the path into segments at the
// successive hits, until the end point F is reached. The caller must have set theta and phi, and
// given the ray to the boxes the shooter points to.
void CMatriceDeDose::TracerRayon(CTireRayon& tireur, const CDPoint& P) {
    const CDPoint a = racine->boiteMin, b = racine->boiteMax;
    const double R = 0.5 * std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) +
                                     (b.z - a.z) * (b.z - a.z));
    if (!(R > 0) || !std::isfinite(R)) {
        BoiteMessage(Texte(kBoites), MB_OK);
        return;
    }
    segments.clear();
    const Vecteur u(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                    std::cos(theta));
    // The end point moves out with both the model's size and the distance of P from the origin. A
    // 200 x 200 x 200 box has R of about 173.2, so from a P at the origin F lies about 1732 away.
    const double D = P.Norme() + 10.0 * R;
    const CDPoint F(P.x + D * u.x, P.y + D * u.y, P.z + D * u.z);
    // Entry 0 of the material list fills the last stretch up to F. Without a list the stretch has
    // no material and adds no thickness.
    const CMateriau* monde = materiaux ? materiaux->GetMateriau(0) : nullptr;
    CDPoint position = P;
    for (int k = 0; k < kSegmentsMax; ++k) {
        SegmentRayon s;
        s.debut = position;
        const CIntersection c = tireur.ClasserPoint(position, u);
        const double reste = std::sqrt((F.x - position.x) * (F.x - position.x) +
                                       (F.y - position.y) * (F.y - position.y) +
                                       (F.z - position.z) * (F.z - position.z));
        // A hit counts only when it lies ahead, within distanceMax and before F. The segment up to
        // it takes the material of the hit and the shooter's current body, read right after the
        // call that found it. Otherwise the segment runs straight to F, which ends the walk.
        if (c.distance > 0 && c.distance < distanceMax && c.distance < reste) {
            s.fin = c.point;
            s.materiau = c.materiau;
            s.corps = tireur.corpsMilieu;
        } else {
            s.fin = F;
            s.materiau = monde;
        }
        position = s.fin;
        s.CalculerLongueur();
        segments.push_back(s);
        // F is copied into the last segment, so this test succeeds there exactly; the tolerance
        // also ends the walk at a hit that falls practically on F.
        if (std::fabs(s.fin.x - F.x) <= 1e-6 && std::fabs(s.fin.y - F.y) <= 1e-6 &&
            std::fabs(s.fin.z - F.z) <= 1e-6)
            return;
    }
    // Reached only when kSegmentsMax segments did not lead to F. The ray keeps the thickness
    // gathered so far, and the count is told in the header of the dose file.
    ++rayonsCoupes;
}

// Converts the segments into thickness of the reference material and splits the total into a near
// and a far part by the chosen criterion. Returns false only when there are no segments; a ray
// through empty space succeeds with zeros.
bool CMatriceDeDose::CalculerEpaisseurs(const CDPoint& P) {
    epaisseurProche = epaisseurLointaine = epaisseurTotale = 0;
    if (segments.empty()) return false;
    for (const SegmentRayon& s : segments) {
        const double rho = s.Densite();
        if (!(rho > 0)) continue;
        // Same mass per area, expressed in the reference density: a length of 2 at density 5.4
        // with reference 2.7 counts as 4.
        const double t = rho * s.longueur / densiteReference;
        epaisseurTotale += t;
        if (critere == CRITERE_DISTANCE) {
            const double dx = s.debut.x - P.x, dy = s.debut.y - P.y, dz = s.debut.z - P.z;
            // The start of a segment decides for the whole of it; a segment is not split at the
            // limit. A start exactly on the limit is near.
            if (std::sqrt(dx * dx + dy * dy + dz * dz) <= limiteDistance) epaisseurProche += t;
        }
    }
    if (critere == CRITERE_EPAISSEUR) {
        epaisseurProche = epaisseurTotale;
        // With a limit of 1, a total of 4 splits into 1 near and 3 far; a total of 0.6 stays
        // entirely near.
        if (epaisseurTotale > limiteEpaisseur) {
            epaisseurProche = limiteEpaisseur;
            epaisseurLointaine = epaisseurTotale - limiteEpaisseur;
        }
    } else if (critere == CRITERE_POURCENTAGE) {
        // The percentage is the far part: 30 % of a total of 4 gives 1.2 far and 2.8 near.
        epaisseurLointaine = pourcentage * 0.01 * epaisseurTotale;
        epaisseurProche = epaisseurTotale - epaisseurLointaine;
    } else {
        epaisseurLointaine = epaisseurTotale - epaisseurProche;
    }
    return true;
}

// Reads the total thickness on the first curve for the solid sphere, on the last for the shell,
// and between the two curves around the far share for the matrix dose. CalculerEpaisseurs must
// have run for the same ray. Returns false without at least two curves and their matching
// percentages.
bool CMatriceDeDose::CalculerDose() {
    const int M = static_cast<int>(courbes.size());
    if (M < 2 || pourcentages.size() != courbes.size()) return false;
    const double T = epaisseurTotale;
    bool hors = false;
    int nbHors = 0;
    dosePleine = courbes.front().GetDose(T, hors, nbHors);
    doseCreuse = courbes.back().GetDose(T, hors, nbHors);
    // A direction without matter has no far share: it counts as all near.
    double s = 0;
    if (critere == CRITERE_POURCENTAGE) s = pourcentage;
    else if (T > 0) s = epaisseurLointaine * 100.0 / T;
    // Intervals include their lower end and exclude the upper one. With curves at 0, 25, 50, 75
    // and 100, a share of 30 gives i = 1 and interpolates between 25 and 50. A share of 100 fits
    // no interval, keeps i = M - 1 and takes the shell dose directly.
    int i = M - 1;
    for (int k = 0; k <= M - 2; ++k)
        if (pourcentages[static_cast<size_t>(k)] <= s &&
            s < pourcentages[static_cast<size_t>(k) + 1])
            i = k;
    // Log-linear in the far share within every interval, the first one included (its lower
    // end gives the solid sphere's dose itself).
    if (i == M - 1) doseMatrice = doseCreuse;
    else
        doseMatrice = CCourbeDose::InterpolerLogLin(
            pourcentages[static_cast<size_t>(i)], pourcentages[static_cast<size_t>(i) + 1],
            courbes[static_cast<size_t>(i)].GetDose(T, hors, nbHors),
            courbes[static_cast<size_t>(i) + 1].GetDose(T, hors, nbHors), s);
    return true;
}

// The table's width and its rows both use this cleaned form, so the lengths measured in
// EnTeteTableau match the names printed later.
std::string CMatriceDeDose::NettoyerNom(const std::string& nom) {
    std::string n = TexteSupprimerEspaces(nom);
    for (char& c : n)
        if (c == ' ' || c == '%') c = '_';
    return NomPourFichier(n);
}

void CMatriceDeDose::EcrireEnTeteSecteur(CFichierResultat& f, bool millimetres) const {
    f.Ecrire(std::string("c ") + kBarre + "\n");
    f.Ecrire(Format("c %s -", Texte(4).c_str()) + " SECTOR FILE" + TexteDate());
    f.Ecrire(millimetres ? "c Thickness in millimeter\n" : "c Thickness in g/cm2\n");
    f.Ecrire(std::string("c ") + kBarre + "\n");
    f.Ecrire("c \n");
}

void CMatriceDeDose::EcrireBlocSecteur(CFichierResultat& f, int numero, const CDPoint& P,
                                       bool millimetres) const {
    f.Ecrire("c DETECT : " + NumeroCinqChiffres(numero) +
             Format(" ,xyz= %10.3f %10.3f %10.3f\n", P.x, P.y, P.z));
    f.Ecrire(Format("%5d %4d %4d\n", nTheta * nPhi, nPhi, nTheta));
    const double degres = 180.0 / kPi;
    // k follows the storage order of LancerCalcul, theta outside and phi inside; changing one loop
    // nest without the other would attach thicknesses to the wrong directions.
    size_t k = 0;
    for (int i = thetaDebut; i < thetaFin && k < epaisseurs.size(); ++i) {
        // Polar angle at the middle of the band in cosine, then the azimuth step. With nTheta = 2
        // the bands give 60 and 120 degrees; nPhi = 4 gives a step of 90.
        if (millimetres)
            f.Ecrire(Format(" %d   %f\xC2\xB0   %f\xC2\xB0\n", i + 1,
                            std::acos(1.0 - (i + 0.5) * 2.0 / nTheta) * degres, 360.0 / nPhi));
        std::string ligne;
        int dansLigne = 0;
        for (int j = phiDebut; j < phiFin && k < epaisseurs.size(); ++j, ++k) {
            // Millimetres times g/cm3 divided by 10 give g/cm2: 10 mm at 2.7 becomes 2.7.
            const double e = millimetres ? epaisseurs[k] : epaisseurs[k] * densiteReference / 10.0;
            ligne += Format(" %7.3f", e);
            // Ten values to a line, and a new line for every theta: nPhi = 12 gives a line of ten
            // and a line of two.
            if (++dansLigne == 10) {
                f.Ecrire(ligne + "\n");
                ligne.clear();
                dansLigne = 0;
            }
        }
        if (dansLigne > 0) f.Ecrire(ligne + "\n");
    }
}

std::string CMatriceDeDose::EnTeteResultats() const {
    std::string t = Latin1VersUtf8(std::string("# ") + kBarre) + "\n";
    t += Format("# %s - RAY-TRACING WITH DOSE MATRIX\n", Texte(4).c_str());
    t += "# \n";
    t += "# DOSE CALCULATION RESULTS" + TexteDate();
    t += "# \n";
    t += "# Doses in krad(Si)\n";
    t += std::string("# ") + kBarre + "\n";
    t += "#\n";
    t += "#\n";
    if (critere == CRITERE_EPAISSEUR)
        t += Format("# Solid Sphere for thickness < %f mm\n", limiteEpaisseur);
    else if (critere == CRITERE_POURCENTAGE) t += Format("# %f %% of shell sphere\n", pourcentage);
    else t += Format("# Solid Sphere for distance < %f mm\n", limiteDistance);
    // This count is final only after the last ray, so the header has to be built at the end of the
    // run.
    if (rayonsCoupes > 0)
        t += "# " + Format(Texte(TXT_MATRICE_RAYONS_COUPES).c_str(), kSegmentsMax, rayonsCoupes) +
             "\n";
    t += "#\n";
    return t;
}

// Builds the two title lines and returns in largeurNom the width that LigneResultat pads names to.
// Widths are counted in characters, not bytes, so accented names keep the columns aligned.
std::string CMatriceDeDose::EnTeteTableau(int& largeurNom) const {
    int w = 0;
    for (int32_t n : selection)
        if (n >= 1 && n <= static_cast<int32_t>(detecteurs.size()))
            w = std::max(
                w, LongueurCaracteres(NettoyerNom(detecteurs[static_cast<size_t>(n) - 1].nom)));
    std::string espace = " ";
    largeurNom = w;
    if (w >= 7) {
        // Blanks on either side of "Name", chosen so that the column holds the longest name and
        // its leading blank. For w = 7, e is 3 and the column is 10 wide; for w = 9, e is 4 and
        // the column is 12 wide.
        const int e = static_cast<int>((w - 2) * 0.5 + 0.5);
        espace.assign(static_cast<size_t>(e), ' ');
        largeurNom = 2 * e + 4;
    }
    std::string t = "# N\xC2\xB0 |         Dose |" + espace + "Name" + espace + "|" +
                    " Solid Sphere |" + " Shell Sphere |\n";
    t += "#    |    krad (Si) |" + espace + "    " + espace + "|" + "    krad (Si) |" +
         "    krad (Si) |\n";
    return t;
}

std::string CMatriceDeDose::LigneResultat(int numero, const std::string& nom,
                                          int largeurNom) const {
    std::string t = ChampNumeroTableau(numero);
    // The means are divided by 1000 to match the krad of the titles: 12500 prints as 12.5.
    t += Format(" %12.1f |", doseMoyenneMatrice / 1000.0);
    const int l = LongueurCaracteres(nom);
    t += " " + nom;
    // The leading blank already uses one place, hence the - 1. In a column of 10, a name of 7 gets
    // two blanks after it and fills the column exactly.
    if (largeurNom - l >= 2) t.append(static_cast<size_t>(largeurNom - l - 1), ' ');
    t += "|";
    t += Format("%13.3f |", doseMoyennePleine / 1000.0);
    t += Format("%13.3f |", doseMoyenneCreuse / 1000.0);
    return t + "\n";
}

// Runs the selected detectors and writes the three files. A run stopped by the user also returns
// true; arrete tells the two cases apart. False means a missing input, a refused selection, or a
// failure in preparation, calculation or writing.
bool CMatriceDeDose::LancerCalcul() {
    arrete = false;
    rayonsCoupes = 0;
    if (dialogue == nullptr || racine == nullptr) return false;
    dialogue->EffacerArret();
    dialogue->SetProgression(0);
    if (selection.empty()) {
        BoiteMessage(Texte(kAucunDetecteur), MB_OK);
        return false;
    }
    // The whole selection is checked before any file is opened, because the numbers are 1-based
    // indices into detecteurs and are used below without another test.
    for (int32_t n : selection)
        if (n < 1 || n > static_cast<int32_t>(detecteurs.size())) {
            BoiteMessage(Format(Texte(TXT_MATRICE_DETECTEUR_ABSENT).c_str(), n),
                         MB_OK | MB_ICONWARNING);
            return false;
        }
    if (courbes.size() < 2) return false;

    // Declared ahead of the parameters that may point to it, so it outlives them.
    VersionRun version;
    ParametresSecteurs p;
    p.document = document ? document : &version;
    p.racine = racine;
    p.materiaux = materiaux;
    if (!PreparerBoites(boites, p, nullptr)) {
        BoiteMessage(Texte(kBoites), MB_OK);
        return false;
    }
    CTireRayon prepare;
    prepare.materiaux = materiaux;
    prepare.racine = racine;
    prepare.boites = &boites;
    CTireRayon tireur(prepare);
    InitialiserGrille();

    // The dose file is written last but opened here, so a path that cannot be opened is found
    // before the long calculation.
    CFichierResultat secteur, secteurMM, dose;
    if (!secteur.Ouvrir(dialogue->GetCheminSecteur(), true) ||
        !secteurMM.Ouvrir(dialogue->GetCheminSecteurMM(), true) ||
        !dose.Ouvrir(dialogue->GetCheminDose(), true))
        return false;  // the files opened are dropped with their objects
    EcrireEnTeteSecteur(secteur, false);
    EcrireEnTeteSecteur(secteurMM, true);
    int largeurNom = 0;
    const std::string tableau = EnTeteTableau(largeurNom);
    std::string lignes;

    // Counted in 64 bits: 1000 x 1000 directions for 3000 detectors make 3 000 000 000, beyond a
    // 32-bit int.
    const long long parDetecteur = static_cast<long long>(nTheta) * nPhi;
    const long long total = parDetecteur * static_cast<long long>(selection.size());
    long long faitsRun = 0;
    for (size_t k = 0; k < selection.size() && !arrete; ++k) {
        const int n = selection[k];
        const DetecteurSecteur& d = detecteurs[static_cast<size_t>(n) - 1];
        // The rounded position serves both the tracing and the printed block, so the file shows
        // the point actually used.
        const CDPoint P = ArrondirPosition(d.position);
        const std::string nom = NettoyerNom(d.nom);
        dialogue->SetTexte(2657, Format("%s %d : %s", Texte(kDetecteur).c_str(), n, nom.c_str()));
        epaisseurs.clear();
        doseMoyennePleine = doseMoyenneCreuse = doseMoyenneMatrice = 0;
        long long faits = 0;
        for (int i = thetaDebut; i < thetaFin && !arrete; ++i) {
            for (int j = phiDebut; j < phiFin && !arrete; ++j) {
                // Middles of equal steps in cosine, not in angle: nTheta = 4 gives 0.75, 0.25,
                // -0.25 and -0.75. All directions then stand for the same solid angle, which is
                // why a plain mean of the doses is enough below.
                const double cosTheta = 1.0 - (i + 0.5) * 2.0 / nTheta;
                theta = std::acos(cosTheta);
                phi = (j + 0.5) * 2.0 * kPi / nPhi;
                const CDPoint F = PointLointain(P, cosTheta, phi);
                // The boxes must know the ray before TracerRayon, since the shooter works on this
                // same object.
                boites.SetRayon(P, Vecteur(F.x - P.x, F.y - P.y, F.z - P.z));
                epaisseurs.push_back(0);
                // A fresh shooter for every direction; the assignment keeps the scratch lists'
                // storage, so the walk allocates nothing once they have grown.
                tireur = prepare;
                TracerRayon(tireur, P);
                if (!CalculerEpaisseurs(P) || !CalculerDose()) return false;
                epaisseurs.back() = epaisseurTotale;
                doseMoyennePleine += dosePleine;
                doseMoyenneCreuse += doseCreuse;
                doseMoyenneMatrice += doseMatrice;
                ++faits;
                ++faitsRun;
                dialogue->SetTexte(2656,
                                   Format("%d", static_cast<int>(faits * 100 / parDetecteur)));
                dialogue->SetProgression(static_cast<int>(faitsRun * 100 / total));
                // Messages are pumped once in ten rays, counted over the whole run, so a stop
                // request takes effect within ten directions.
                if (faitsRun % 10 == 0) {
                    dialogue->PomperMessages(true);
                    if (dialogue->ArretDemande()) arrete = true;
                }
            }
        }
        // Leaves before the blocks and the means, so an interrupted detector is never reported.
        if (arrete) break;
        EcrireBlocSecteur(secteur, n, P, false);
        EcrireBlocSecteur(secteurMM, n, P, true);
        // Equals nTheta * nPhi here, at least 4 by InitialiserGrille, so the divisions never meet
        // zero.
        const double m = static_cast<double>(epaisseurs.size());
        doseMoyennePleine /= m;
        doseMoyenneCreuse /= m;
        doseMoyenneMatrice /= m;
        lignes += LigneResultat(n, nom, largeurNom);
    }
    if (arrete) {
        // The files being written go; the previous results stay.
        secteur.Abandonner();
        secteurMM.Abandonner();
        dose.Abandonner();
        BoiteMessage(Texte(kArret) + "\n" + Texte(TXT_MATRICE_ARRET_CONSERVE), MB_OK);
        return true;
    }
    dose.Ecrire(EnTeteResultats() + tableau + lignes);
    if (!secteur.Valider() || !secteurMM.Valider() || !dose.Valider()) {
        BoiteMessage(Texte(TXT_MATRICE_ECRITURE), MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

// Drops the numbers outside 1..n and keeps the others in order, duplicates included: with n = 3,
// {0, 2, 5, 3} becomes {2, 3}. With n = 0 the selection ends up empty.
void NettoyerSelection(std::vector<int32_t>& selection, int n) {
    selection.erase(std::remove_if(selection.begin(), selection.end(),
                                   [n](int32_t k) { return k < 1 || k > n; }),
                    selection.end());
}
