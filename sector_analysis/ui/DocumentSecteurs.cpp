/*
 * Turns a document into the inputs of a sector run. RemplirParametres fills an object that owns
 * the curve views while its parameters point to them, to the object itself and into the document.
 * Both must therefore stay in place for as long as the parameters are used.
 */
#include "sector_analysis/ui/DocumentSecteurs.h"

#include <utility>

#include "app/COrvaneDoc.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"
#include "sector_analysis/CDetecteurs.h"
#include "sector_analysis/CourbesDocument.h"

std::vector<DetecteurSecteur> DetecteursModele(CComposant* racine) {
    return DetecteursDuModele(racine);
}

// "/m/box.ray" gives "/m", a bare "box.ray" gives ".", and "/box.ray" gives an empty string, to
// which a caller's "/" can be added.
std::string DossierModele(const COrvaneDoc& doc) {
    const std::string& chemin = doc.GetPathName();
    const size_t i = chemin.find_last_of('/');
    return i == std::string::npos ? std::string(".") : chemin.substr(0, i);
}

std::string NomModele(const COrvaneDoc& doc) {
    const std::string& chemin = doc.GetPathName();
    const size_t i = chemin.find_last_of('/');
    std::string nom = i == std::string::npos ? chemin : chemin.substr(i + 1);
    // A name that starts with its only dot (".ray") keeps it.
    const size_t point = nom.find_last_of('.');
    // Only the last extension goes: "box.v2.ray" becomes "box.v2".
    if (point != std::string::npos && point > 0) nom.erase(point);
    return nom.empty() ? Texte(34830) : nom;
}

void RemplirParametres(COrvaneDoc& doc, ParametresDocument& sortie) {
    const ParametresRayTracing& r = doc.m_parametresRayTracing;
    ParametresSecteurs& p = sortie.parametres;
    // Drops what an earlier fill left, including pointers to the views cleared next. Whatever the
    // caller adds itself must be set after this call.
    p = ParametresSecteurs();
    sortie.vues.clear();
    ++sortie.compteur;
    p.document = &sortie;
    p.racine = doc.m_pRacine;
    p.materiaux = doc.m_pMateriaux.get();
    // A pointer, not a copy like the options below: later changes to the document's flag show
    // through it.
    p.raffinementOctree = &doc.m_bRaffinementOctree;
    p.filtreMateriau = doc.m_bUnSeulMateriau != 0;
    p.materiauFiltre = doc.m_nMateriauAffiche;
    p.detecteurs = DetecteursModele(doc.m_pRacine);
    if (const std::vector<int32_t>* s = doc.SelectionDetecteursRayTracing()) p.selection = *s;
    p.nTheta = r.nTheta;
    p.nPhi = r.nPhi;
    p.typeCourbe = r.typeCourbe;
    p.formatCourbe = r.formatCourbe;
    p.avecElectrons = r.courbeElectron;
    p.avecPhotons = r.courbePhoton;
    p.avecProtons = r.courbeProton;
    // The order matches the index given to courbes.vue: 0 total, 1 electrons, 2 photons, 3
    // protons.
    const VCourbeSecteur** cibles[4] = {&p.courbeTotale, &p.courbeElectrons, &p.courbePhotons,
                                        &p.courbeProtons};
    const CourbesDocument& courbes = CourbesDocumentSecteurs();
    for (int i = 0; i < 4; ++i)
        if (std::unique_ptr<VCourbeSecteur> vue = courbes.vue ? courbes.vue(doc, i) : nullptr) {
            // Growing the vector moves the owning pointers, not the views, so addresses taken in
            // earlier turns stay valid.
            sortie.vues.push_back(std::move(vue));
            *cibles[i] = sortie.vues.back().get();
        }
    p.uniteEpaisseur = r.uniteEpaisseur;
    p.uniteDose = r.uniteDose;
    p.fichierElectrons = r.fichierElectron;
    p.fichierPhotons = r.fichierPhoton;
    p.fichierProtons = r.fichierProton;
    p.parListes = r.options[OptionParListes];
    p.partieVisible = r.options[OptionPartieVisible];
    p.normalesMoyennes = !r.options[OptionSecondRayon];
    p.nombreFils = 0;
}
