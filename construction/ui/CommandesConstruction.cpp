#include "construction/ui/CommandesConstruction.h"

#include "app/PalettesPoints.h"
#include "app/ui/CommandesExternes.h"
#include "construction/ui/PagesPoints.h"

#include <memory>

#include "app/COrvaneDoc.h"
#include "app/VCadreDocument.h"
#include "app/ui/DialoguesComposant.h"
#include "construction/DimensionsPrimitives.h"
#include "construction/ui/CDimDlg.h"
#include "construction/ui/CDimTesselateDlg.h"
#include "construction/ui/CTransformationsDlg.h"
#include "model/CComposant.h"

namespace {

using F = FamillePrimitive;

// The preview stands where the edited component stands: it gets copies of its records for the
// time of the dialog (the component keeps its own).
struct PretTransformations {
    PretTransformations(CComposant* apercu, const CComposant* source) : apercu_(apercu) {
        if (!apercu_) return;
        apercu_->transformations.clear();
        if (source)
            for (const auto& t : source->transformations)
                apercu_->transformations.push_back(std::make_unique<CTransformation>(*t));
    }
    ~PretTransformations() {
        if (apercu_) apercu_->transformations.clear();
    }
    CComposant* apercu_;
};

bool OuvrirDimensions(wxWindow& fenetre, COrvaneDoc& doc, CComposant* groupe,
                      CValeursDimensions& valeurs) {
    F famille = F::Boite;
    if (!FamilleDuType(valeurs.type, famille)) return false;
    std::unique_ptr<CDimDlgBase> d(CreerDialogueDimensions(famille, &doc, &fenetre));
    d->parent = groupe;
    const CComposant* edite = nullptr;
    if (valeurs.edition) {
        d->EditerValeurs(DepuisValeursCadre(valeurs));
        CComposant* s = doc.m_pComposantSelectionne;
        if (s && s->EstFeuille() && (groupe == nullptr || s->parent == groupe)) edite = s;
    }
    const uint8_t drapeau = doc.m_bApercu;
    bool ok = false;
    {
        PretTransformations pret(doc.m_pApercu.get(), edite);
        ok = d->ShowModal() == wxID_OK;
        doc.m_bApercu = drapeau;
        doc.EtatVue().apercuVu = false;
        doc.EtatVue().apercu = nullptr;
    }
    if (VCadreDocument* cadre = CadreDocument()) cadre->MettreAJourVues(3);
    if (ok) VersValeursCadre(d->valeurs, valeurs);
    return ok;
}

bool OuvrirTesselation(wxWindow& fenetre, COrvaneDoc& doc, CComposant& composant,
                       const std::array<double, 3>& tailles) {
    if (composant.type == CComposant::Element && !composant.formeValide)
        composant.ConstruireFormeElement(true);
    CDimTesselateDlg d(&doc, &fenetre);
    d.etendueX = std::fabs(tailles[0]);
    d.etendueY = std::fabs(tailles[1]);
    d.etendueZ = std::fabs(tailles[2]);
    d.composant = &composant;
    return d.ShowModal() == wxID_OK;
}

}  // namespace

CDimensionsPrimitive DepuisValeursCadre(const CValeursDimensions& e) {
    F f = F::Boite;
    FamilleDuType(e.type, f);
    CDimensionsPrimitive v = CDimensionsPrimitive::Defauts(f);
    const auto& x = e.dimensions;
    switch (f) {
        case F::Boite: v.lx = x[0], v.ly = x[1], v.lz = x[2]; break;
        case F::Plan: v.lx = x[0], v.ly = x[1]; break;
        case F::Cylindre: v.rayon = x[0], v.hauteur = x[1]; break;
        case F::Cone: v.lx = x[0], v.ly = x[1], v.lz = x[2]; break;
        case F::Cake: v.rayon = x[0], v.hauteur = x[1], v.angle1 = x[2], v.angle2 = x[3]; break;
        case F::Sphere: v.lx = x[0]; break;
        case F::Prisme:
            v.profondeur = x[0];
            for (size_t i = 0; i < 3; ++i)
                v.coins[i] = CDPoint(e.coins[i][0], e.coins[i][1], e.coins[i][2]);
            break;
    }
    v.axe = FamilleAvecAxe(f) ? std::clamp(e.axe, 0, 2) : 0;
    v.epaisseur = e.epaisseur;
    v.plein = FamilleAvecPlein(f) && e.epaisseur <= 0;
    if (FamilleAvecDivisions(f)) {
        v.divisionsHauteur = e.divisionsHauteur;
        v.divisionsCirconference = e.divisionsCirconference;
    }
    return v;
}

void VersValeursCadre(const CDimensionsPrimitive& v, CValeursDimensions& e) {
    e.type = TypeDeBase(v.famille);
    e.axe = v.axe;
    e.dimensions = {};
    switch (v.famille) {
        case F::Boite: e.dimensions = {v.lx, v.ly, v.lz, 0}; break;
        case F::Plan: e.dimensions = {v.lx, v.ly, 0, 0}; break;
        case F::Cylindre: e.dimensions = {v.rayon, v.hauteur, 0, 0}; break;
        case F::Cone: e.dimensions = {v.lx, v.ly, v.lz, 0}; break;
        case F::Cake: e.dimensions = {v.rayon, v.hauteur, v.angle1, v.angle2}; break;
        case F::Sphere: e.dimensions = {v.lx, 0, 0, 0}; break;
        case F::Prisme:
            e.dimensions = {v.profondeur, 0, 0, 0};
            for (size_t i = 0; i < 3; ++i) e.coins[i] = {v.coins[i].x, v.coins[i].y, v.coins[i].z};
            break;
    }
    e.epaisseur = v.epaisseur;
    e.plein = v.plein;
    e.divisionsHauteur = v.divisionsHauteur;
    e.divisionsCirconference = v.divisionsCirconference;
}

void EnregistrerCommandesConstruction() {
    DialoguesComposant& d = DialoguesDuComposant();
    d.dimensions = OuvrirDimensions;
    d.tesselation = OuvrirTesselation;
    d.transformations = OuvrirTransformations;
    EnregistrerPagesPoints(CreerPagesPoints);
}
