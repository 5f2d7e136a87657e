/*
 * Fills the dose-depth curves of a document from its settings, by way of a loader object that
 * holds its own copy of them. LierDocument copies the settings and points the object at the
 * document's four curves; ChargerCourbes then empties those curves, checks that the needed files
 * exist, runs the reader of the chosen format and ends in Charge on success. The setters write to
 * both copies, so the two stay equal while a document is linked. EnregistrerCourbesDose hooks the
 * loading and the curve views into the sector analysis.
 */
#include "dose/CCourbeDoseDlg.h"

#include "app/COrvaneDoc.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "sector_analysis/CourbesDocument.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr unsigned kEchecCourbes = 34252, kCourbeAbsente = 96000;

// The document's slots of the curve files: file 1 is the electron (or single) file, 2 the
// proton file, 3 the photon file.
bool* DrapeauDocument(COrvaneDoc& doc, int i) {
    // Gives the address inside the document, so that one selector serves both reading and writing.
    // An index other than 0 or 1 lands on the photon file, so callers that write check the range
    // first.
    ParametresRayTracing& p = doc.m_parametresRayTracing;
    return i == 0 ? &p.courbeElectron : i == 1 ? &p.courbeProton : &p.courbePhoton;
}

std::string* CheminDocument(COrvaneDoc& doc, int i) {
    ParametresRayTracing& p = doc.m_parametresRayTracing;
    return i == 0 ? &p.fichierElectron : i == 1 ? &p.fichierProton : &p.fichierPhoton;
}

}  // namespace

// The cast gives null both for an empty slot and for a curve object of another class, so callers
// test a single case. The document keeps ownership of the curve.
CCourbeDose* CourbeDocument(COrvaneDoc& document, int slot) {
    if (slot < 0 || slot >= static_cast<int>(document.m_courbesDose.size())) return nullptr;
    return dynamic_cast<CCourbeDose*>(document.m_courbesDose[static_cast<size_t>(slot)].get());
}

void EnregistrerCourbesDose() {
    FabriqueObjetsAnalyse().courbeDose = [] { return std::make_unique<CCourbeDoseDocument>(); };
    CourbesDocument& secteurs = CourbesDocumentSecteurs();
    secteurs.charger = [](COrvaneDoc& document) { return ChargerCourbesDocument(document); };
    secteurs.vue = [](COrvaneDoc& document, int slot) -> std::unique_ptr<VCourbeSecteur> {
        CCourbeDose* c = CourbeDocument(document, slot);
        if (c == nullptr) return nullptr;
        return std::make_unique<CourbeSecteur<CCourbeDose>>(*c);
    };
}

// The const_cast only lets the reading side share the selector used for writing; nothing is
// modified here.
bool CCourbeDoseDlg::UtiliseDocument(const COrvaneDoc& doc, int i) {
    return *DrapeauDocument(const_cast<COrvaneDoc&>(doc), i);
}

const std::string& CCourbeDoseDlg::FichierDocument(const COrvaneDoc& doc, int i) {
    return *CheminDocument(const_cast<COrvaneDoc&>(doc), i);
}

// With a null document only the link is cut: the fields keep their values and later edits stay
// local to this object.
void CCourbeDoseDlg::LierDocument(COrvaneDoc* doc) {
    document = doc;
    if (doc == nullptr) return;
    const ParametresRayTracing& p = doc->m_parametresRayTracing;
    typeCourbe = p.typeCourbe;
    format = p.formatCourbe;
    uniteEpaisseur = p.uniteEpaisseur;
    uniteDose = p.uniteDose;
    for (int i = 0; i < 3; ++i) {
        utiliser[i] = UtiliseDocument(*doc, i);
        fichiers[i] = FichierDocument(*doc, i);
    }
    // The slots follow another order than the files: photons are slot 2 and protons slot 3, while
    // file index 1 is protons and index 2 photons.
    totale = CourbeDocument(*doc, 0);
    electrons = CourbeDocument(*doc, 1);
    photons = CourbeDocument(*doc, 2);
    protons = CourbeDocument(*doc, 3);
}

void CCourbeDoseDlg::SetTypeCourbe(int type) {
    typeCourbe = type;
    if (document) document->m_parametresRayTracing.typeCourbe = type;
}

void CCourbeDoseDlg::SetFormat(int f) {
    format = f;
    if (document) document->m_parametresRayTracing.formatCourbe = f;
}

void CCourbeDoseDlg::SetUtiliser(int i, bool oui) {
    // Without this test an index such as 5 would change the photon setting of the document, and
    // would run past the three-entry arrays here.
    if (i < 0 || i > 2) return;
    utiliser[i] = oui;
    if (document) *DrapeauDocument(*document, i) = oui;
}

void CCourbeDoseDlg::SetFichier(int i, const std::string& chemin) {
    if (i < 0 || i > 2) return;
    fichiers[i] = chemin;
    if (document) *CheminDocument(*document, i) = chemin;
}

void CCourbeDoseDlg::Vider() {
    for (CCourbeDose* c : {totale, electrons, protons, photons}) {
        if (c == nullptr) continue;
        // Must come before the two unit calls: it puts the units back to 102 and 100, and the
        // two-column reader converts with the units it finds set on the curve.
        c->Reinitialiser();
        c->SetUniteDose(uniteDose);
        c->SetUniteEpaisseur(uniteEpaisseur);
    }
}

bool CCourbeDoseDlg::Echec() {
    // A set that failed leaves no half-read curve for a later run.
    Vider();
    BoiteMessage(Texte(kEchecCourbes), MB_OK, 0, Texte(4));
    return false;
}

// Ends a successful load; the constant true lets the caller return it directly, as Echec does with
// false.
bool CCourbeDoseDlg::Charge(int unite) {
    // The set is labelled, and its results written, in the unit its files were read in.
    uniteEpaisseur = unite;
    for (CCourbeDose* c : {totale, electrons, protons, photons})
        if (c != nullptr) c->SetUniteEpaisseur(unite);
    if (document) document->m_parametresRayTracing.uniteEpaisseur = unite;
    return true;
}

std::string CCourbeDoseDlg::CheminLecture(int i) const {
    if (i < 0 || i > 2) return {};
    const std::string& f = fichiers[i];
    // Absolute paths, empty ones and those of an object without a document are used as they stand.
    if (f.empty() || f[0] == '/' || document == nullptr) return f;
    const std::string dossier = DossierDe(document->GetPathName());
    if (dossier.empty()) return f;
    // Nothing is inserted between the two parts, so the folder text has to bring its own closing
    // slash. One leading "./" is dropped.
    return dossier + (f.compare(0, 2, "./") == 0 ? f.substr(2) : f);
}

bool CCourbeDoseDlg::ChargerCourbes() {
    // Emptying comes before the checks, so each early exit leaves empty curves. It is also needed
    // because the readers of formats 300 and 301 append to the points already there.
    Vider();
    if (!utiliser[0] && !utiliser[1] && !utiliser[2]) return Echec();
    // The total is required for format 304 too, where it receives the sum.
    if (totale == nullptr) return Echec();
    // A curve file that is not there is named, with the way to choose another.
    for (int i = 0; i < 3; ++i) {
        // Outside format 304 only file 0 is read, whatever its own flag says, so it is the only
        // one whose presence matters.
        const bool lu = format == CCourbeDose::FORMAT_LIGNE_TROIS_FICHIERS ? utiliser[i] : i == 0;
        if (lu && !FichierExiste(CheminLecture(i))) {
            BoiteMessage(Format(Texte(kCourbeAbsente).c_str(), CheminLecture(i).c_str()), MB_OK,
                         MB_ICONEXCLAMATION, Texte(4));
            return false;
        }
    }
    switch (format) {
        case CCourbeDose::FORMAT_COMMUN:
            // The unit is asked from the curve after the read, because a keyword in the file may
            // have changed it.
            return totale->LireDeuxColonnes(CheminLecture(0)) ? Charge(totale->GetUniteEpaisseur())
                                                              : Echec();
        case CCourbeDose::FORMAT_KARVI:
            return totale->LireFormatKarvi(CheminLecture(0)) ? Charge(totale->GetUniteEpaisseur())
                                                             : Echec();
        case CCourbeDose::FORMAT_LIGNE_TOTAL:
            return totale->LireTableau(CheminLecture(0), typeCourbe)
                       ? Charge(totale->GetUniteEpaisseur())
                       : Echec();
        case CCourbeDose::FORMAT_LIGNE_SEPARE:
            return totale->LireTableauSepare(CheminLecture(0), typeCourbe)
                       ? Charge(totale->GetUniteEpaisseur())
                       : Echec();
        case CCourbeDose::FORMAT_LIGNE_TROIS_FICHIERS: {
            // Photons, electrons, protons: the order in which the total is summed.
            const struct {
                int fichier;
                CCourbeDose* courbe;
            } parties[] = {{2, photons}, {0, electrons}, {1, protons}};
            std::vector<const CCourbeDose*> lues;
            bool echec = false;
            for (const auto& p : parties) {
                // A failed file does not end the loop: the remaining files are still read, so one
                // attempt reports on each of them before the set is refused as a whole.
                if (!utiliser[p.fichier]) continue;
                if (p.courbe == nullptr ||
                    !p.courbe->LireTableau(CheminLecture(p.fichier), typeCourbe))
                    echec = true;
                else lues.push_back(p.courbe);
            }
            if (echec || lues.empty()) return Echec();
            // Each partial curve read on the union of the grids, so that the total is their sum at
            // every point, not an interpolation of a partial sum.
            std::vector<double> grille;
            for (const CCourbeDose* c : lues)
                grille.insert(grille.end(), c->GetEpaisseurs().begin(), c->GetEpaisseurs().end());
            std::sort(grille.begin(), grille.end());
            std::vector<double> u;
            // Comparing with the last kept point is enough because the grid is sorted. The
            // tolerance equals the one of AjouterCourbe, so the sums below meet point on point.
            // Grids {1, 2} and {2, 3} give {1, 2, 3}.
            for (double t : grille)
                if (u.empty() || t - u.back() >= 1e-6) u.push_back(t);
            for (const CCourbeDose* c : lues) {
                std::vector<double> d;
                bool hors = false;
                int n = 0;
                // A curve that ends before the grid does is extrapolated; the flag and the counter
                // are not passed on.
                for (double t : u) d.push_back(c->GetDose(t, hors, n));
                // The first call finds the total empty and copies the points; the following ones
                // add doses on the same thicknesses.
                if (!totale->AjouterCourbe(u, d)) return Echec();
            }
            totale->Trier();
            // The line reader leaves unit 102 on each curve it reads, so the first one speaks for
            // the set.
            return Charge(lues.front()->GetUniteEpaisseur());
        }
        default: return Echec();
    }
}

bool ChargerCourbesDocument(COrvaneDoc& document) {
    // The temporary object holds only pointers to the curves, which belong to the document and so
    // keep the loaded points after it is gone.
    CCourbeDoseDlg d;
    d.LierDocument(&document);
    return d.ChargerCourbes();
}
