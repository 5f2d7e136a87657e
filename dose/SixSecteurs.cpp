/*
 * Runs a sector analysis separately for each selected detector and reduces its result to six
 * faces. For one detector the nearest component is found, the whole model is turned if that
 * component is not aligned with the axes, the analysis writes its files, and the sector file is
 * read back for CDataSixFaces. Detailed results go to the results file as the loop advances, and
 * the two summary tables are held back until the end. Display modes and the added rotation are
 * changed on the shared model, so scope-bound objects put them back.
 */
#include "dose/SixSecteurs.h"

#include <cmath>
#include <ctime>
#include <map>

#include "app/COrvaneDoc.h"
#include "dose/CCourbeDose.h"
#include "dose/CDataSixFaces.h"
#include "dose/CSecteurData.h"
#include "foundation/CFichAsc.h"
#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "platform/Archive.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "sector_analysis/CRayTracingCheminMinimum.h"

namespace {

constexpr unsigned TXT_DETECTEUR = 34280;
const char* const kLibellesFaces[6] = {"+X", "-X", "+Y", "-Y", "+Z", "-Z"};

// Does nothing when the file is not open; a short write is not reported here.
void Ecrire(CFichAsc& f, const std::string& t) {
    if (f.fichier) std::fwrite(t.data(), 1, t.size(), f.fichier);
}

void EcrireEnTete(CFichAsc& f, const std::string& chemin, const std::string& dossier) {
    const std::string separateur = "#" + std::string(105, '=') + "\n";
    char date[64];
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    std::strftime(date, sizeof date, "%Y/%m/%d    %H:%M:%S\n", &local);
    Ecrire(f, separateur + "# SIX SECTOR RESULTS \t\t\t\t" + date + "#\n#\t File : " + chemin +
                  "\n#\t From : " + dossier + "\n" + separateur);
}

// Display modes of every node, to be put back whatever ends the run.
class ModesAffichage {
public:
    explicit ModesAffichage(CComposant* racine) { Relever(racine); }
    // Writes the saved mode straight to each node. The map holds bare pointers, so the tree must
    // not lose nodes while this object lives.
    ~ModesAffichage() {
        for (const auto& [c, mode] : modes_) c->modeAffichage = mode;
    }

private:
    void Relever(CComposant* c) {
        if (c == nullptr) return;
        modes_[c] = c->modeAffichage;
        for (auto& e : c->enfants) Relever(e.get());
    }
    std::map<CComposant*, int32_t> modes_;
};

// The rotation appended to the root for one detector, removed whatever ends its processing.
class RotationTemporaire {
public:
    RotationTemporaire(CComposant* racine, const CDPoint& axe, const CDPoint& P, double angle)
        : racine_(racine) {
        const int i = racine->InsererTransformation(
            racine->NbTransformations(),
            CTransformation(CTransformation::Rotation, axe.x, axe.y, axe.z, P.x, P.y, P.z, angle));
        // Remembers whether the insertion was accepted, so that the destructor does not remove a
        // transformation that was there before.
        actif_ = i >= 0;
        racine->MettreAJourMatrices();
    }
    ~RotationTemporaire() {
        // Removes the last transformation of the root, which is the one added here only if nothing
        // else was appended in the meantime.
        if (actif_) racine_->SupprimerTransformation(racine_->NbTransformations() - 1);
        racine_->MettreAJourMatrices();
    }

private:
    CComposant* racine_;
    bool actif_ = false;
};

// u rotated by the angle (degrees) about the unit axis (Rodrigues).
CDPoint Tourner(const CDPoint& u, const CDPoint& axe, double angle) {
    // axe must have length 1, otherwise the result is scaled. Turning (1, 0, 0) by 90 degrees
    // about Z gives d = 0 and a cross product of (0, 1, 0), which is the result.
    const double a = angle * M_PI / 180, c = std::cos(a), s = std::sin(a);
    const double d = axe.x * u.x + axe.y * u.y + axe.z * u.z;
    CDPoint x;
    x.ProduitVectoriel(axe, u);
    return CDPoint(u.x * c + x.x * s + axe.x * d * (1 - c), u.y * c + x.y * s + axe.y * d * (1 - c),
                   u.z * c + x.z * s + axe.z * d * (1 - c));
}

bool SurUnAxe(const CDPoint& v) {
    for (int i = 0; i < 3; ++i)
        for (double signe : {1.0, -1.0}) {
            const CDPoint e(i == 0 ? signe : 0, i == 1 ? signe : 0, i == 2 ? signe : 0);
            if (v == e) return true;
        }
    return false;
}

}  // namespace

// Tells whether a rotation takes the coordinate axes off themselves. Turning 30 degrees about Z
// sends X to (0.87, 0.5, 0), so the answer is true. axe and angle are filled even when the answer
// is false, and axe is not normalised for the caller.
bool RotationATourner(const CMatrice& inverse, CDPoint& axe, double& angle) {
    inverse.GetAxeAngle(angle, axe);
    const double l = axe.Norme();
    // Rejects a negligible or NaN rotation, and protects the division by l that follows.
    if (!(l >= 0.001) || !(std::fabs(angle) >= 0.001)) return false;
    const CDPoint n(axe.x / l, axe.y / l, axe.z / l);
    // Unturned only when each of X, Y and Z lands on a coordinate axis.
    for (const CDPoint& e : {CDPoint(1, 0, 0), CDPoint(0, 1, 0), CDPoint(0, 0, 1)})
        if (!SurUnAxe(Tourner(e, n, angle))) return true;
    return false;
}

// Returns early, with termine not set by this function, when the root or curve is missing or an
// output file cannot be opened. Detectors are handled in the order of run.selection.
ResultatSixSecteurs LancerSixSecteurs(RunSixSecteurs& run) {
    ResultatSixSecteurs r;
    CComposant* racine = run.secteurs.racine;
    if (racine == nullptr || run.courbe == nullptr) return r;
    r.dossierSortie = run.dossierModele + "/SixSectors";
    // The folder must exist before MinThicknesses.dat is opened inside it.
    CreerDossiers(r.dossierSortie);
    CFichAsc resultats(run.fichierResultats), minima(r.dossierSortie + "/MinThicknesses.dat");
    if (!resultats.OuvrirEcriture(true)) return r;
    if (!minima.OuvrirEcriture(true)) {
        resultats.Abandonner();
        return r;
    }
    EcrireEnTete(resultats, run.fichierResultats, r.dossierSortie);
    EcrireEnTete(minima, minima.Nom(), r.dossierSortie);

    // Taken before the loop changes any mode, and restored on leaving the function, including
    // after a stop.
    const ModesAffichage modes(racine);
    std::string lignesA, lignesB;
    // Cleared by a stop request or a failed six-face calculation. A detector that is merely
    // skipped leaves it true, so the summary is still written without that detector.
    bool complet = true;
    for (const int32_t k : run.selection) {
        if (run.arret && run.arret()) {
            r.arrete = true;
            complet = false;
            break;
        }
        // Detector numbers start at 1, while the vector is indexed from 0.
        if (k < 1 || k > static_cast<int32_t>(run.secteurs.detecteurs.size())) continue;
        const DetecteurSecteur& d = run.secteurs.detecteurs[static_cast<size_t>(k - 1)];
        const CDPoint P = d.position;
        const std::string nom = NomSixSecteurs(d.nom);
        if (run.progression) run.progression(Texte(TXT_DETECTEUR) + " " + std::to_string(k));
        // Names from the model become safe path elements inside the output folder.
        const std::string dossier =
            r.dossierSortie + "/" + NomFichierSur(std::to_string(k) + "_" + nom);
        CreerDossiers(dossier);

        double distance = 1e6;
        ElementArbre item{};
        bool trouve = false;
        CComposant* proche = racine->RechercherPlusProche(P.x, P.y, P.z, CMatrice(), distance, item,
                                                          nullptr, trouve);
        // Shows the model in full again from the root, since the previous detector may have left a
        // branch hidden. It has to come before this detector's own hiding.
        racine->SetModeAffichage(CComposant::AffichagePlein);
        bool tourner = false;
        CDPoint axe;
        double angle = 0;
        if (proche != nullptr) {
            CMatrice m;
            proche->GetMatriceCumulee(m, -1);
            // The inverse matrix undoes the orientation of the nearest component, bringing it back
            // in line with the axes the six faces refer to.
            tourner = RotationATourner(m.Inverse(), axe, angle);
            if (proche->parent != nullptr && proche->parent->parent != nullptr)
                proche->parent->parent->SetModeAffichage(CComposant::AffichageCache);
        }
        const std::string base =
            dossier + "/" + NomFichierSur(run.nomModele + "_D" + std::to_string(k) + "_" + nom);
        // Works on a copy, so the paths and single-detector selection set below do not alter the
        // caller's parameters.
        ParametresSecteurs p = run.secteurs;
        p.selection = {k};
        p.nTheta = run.nTheta;
        p.nPhi = run.nPhi;
        p.partieVisible = true;
        p.normalesMoyennes = true;
        p.cheminDose = base + "_Dose.dat";
        p.cheminSecteur = base + "_sector.dat";
        p.cheminSecteurMM = base + "_sectorMM.dat";
        bool calcule = false;
        {
            // The rotation must cover both the saved model and the analysis, and end with this
            // block, so that the next detector's search sees the model unturned. Its axis passes
            // through P, so the detector itself does not move.
            std::unique_ptr<RotationTemporaire> rotation;
            if (tourner) rotation = std::make_unique<RotationTemporaire>(racine, axe, P, angle);
            if (run.document != nullptr) {
                // The turned model beside its results; a file that cannot be written is skipped.
                CArchive ar;
                try {
                    run.document->Serialize(ar);
                    ar.EnregistrerFichier(base + ".ray");
                } catch (const ArchiveErreur&) {}
            }
            CRayTracingCheminMinimum e;
            e.parametres = p;
            calcule = e.LancerCalculSansDialogue();
            if (!calcule)
                BoiteMessage(Texte(TXT_DETECTEUR) + " " + std::to_string(k) + " : " + e.erreur,
                             MB_OK, MB_ICONEXCLAMATION);
        }
        // A failed analysis leaves no sector file of this run: the detector is skipped.
        if (!calcule) continue;
        CSecteurData data;
        // Reads back the file the analysis has just written, so this path must stay the same as
        // p.cheminSecteur.
        data.nomFichier = p.cheminSecteur;
        if (!data.Lire(k, true)) continue;
        data.CalculerEpaisseurMin();
        Ecrire(
            minima,
            Format(
                "# Detector N\xC2\xB0%5d # %10.2f mm # th = %10.2f \xC2\xB0 # ph = %10.2f \xC2\xB0 # ",
                k, data.epaisseurMin, data.thetaMin, data.phiMin) +
                nom + " #\n");
        CDataSixFaces six;
        // Only the address is kept; d refers to an entry of run.secteurs.detecteurs, which the
        // loop does not modify.
        six.detecteur = &d;
        six.nomDetecteur = d.nom;
        six.numero = k;
        six.courbe = run.courbe;
        six.position = P;
        six.data = data;
        six.detail = run.detail;
        if (!six.Calculer()) {
            complet = false;
            break;
        }
        // a follows the smallest raw minimum and b the smallest equivalent thickness, which may
        // lie on different faces. Strict comparison keeps the first face on ties: raw minima of
        // 3.2, 2.1, 2.1 and then larger values give 2.1 on -X.
        int fa = 0, fb = 0;
        double a = 1e10, b = 1e10;
        for (int f = 0; f < 6; ++f) {
            if (six.faces[f].minimum < a) a = six.faces[f].minimum, fa = f;
            if (six.faces[f].epaisseurEquivalente < b)
                b = six.faces[f].epaisseurEquivalente, fb = f;
        }
        lignesA += Format("# Detector N\xC2\xB0%4d # %10.3f # %s # ", k, a, kLibellesFaces[fa]) +
                   nom + " #\n";
        lignesB += Format("# Detector N\xC2\xB0%4d # %10.3f # %s # ", k, b, kLibellesFaces[fb]) +
                   nom + " #\n";
        six.EcrireResultats(resultats.fichier);
        // Reached only after the results were passed to the file, so skipped detectors do not
        // appear in traites.
        r.traites.push_back(k);
        if (run.progression) run.progression("");
    }
    if (complet)
        Ecrire(resultats, "# Absolute Minimum thicknesses (mm Al)\n\n" + lignesA + "\n\n" +
                              "# Minimum calculated thicknesses (mm Al)\n\n" + lignesB);
    // A single & evaluates both sides, so the second file is closed even when closing the first
    // fails.
    const bool ecrits = resultats.Fermer() & minima.Fermer();
    r.termine = complet && ecrits;
    return r;
}
