#include "construction/ui/PagesPoints.h"

#include <wx/sizer.h>

#include "app/CListPointControle.h"
#include "app/COrvaneDoc.h"
#include "app/PalettesPoints.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CMainFrame.h"
#include "construction/ui/CPtAxisDlg.h"
#include "construction/ui/CPtConstructionDlg.h"
#include "construction/ui/CPtCreationDlg.h"
#include "construction/ui/CPtTransformationDlg.h"
#include "view3d/ui/CGroupeVues.h"
#include "view3d/ui/COrvaneView.h"
#include "view3d/ui/VHoteVues.h"

namespace {

class CPagesPoints : public VPagesPoints {
public:
    explicit CPagesPoints(CMainFrame& c) : cadre(c) {
        COrvaneDoc* document = cadre.GetActiveDocument();
        if (CBarreDialogue* b = cadre.BarrePoints(PALETTE_AXES)) axes = Placer<CPtAxisDlg>(b);
        if (CBarreDialogue* b = cadre.BarrePoints(PALETTE_CREATION))
            creation = Placer<CPtCreationDlg>(b);
        if (CBarreDialogue* b = cadre.BarrePoints(PALETTE_CONSTRUCTION))
            construction = Placer<CPtConstructionDlg>(b);
        if (construction) {
            construction->SetBarreAxes(axes);
            construction->SetDocument(document);
        }
        if (CBarreDialogue* b = cadre.BarrePoints(PALETTE_TRANSFORMATION))
            transformation = Placer<CPtTransformationDlg>(b);
        if (transformation) transformation->SetDocument(document);
        if (axes) axes->SetDocument(document);
        if (creation) creation->SetDocument(document);
        if (document && document->m_pPointsControle) {
            liste = document->m_pPointsControle.get();
            liste->barres.axes = axes;
            liste->barres.creation = creation;
            liste->barres.construction = construction;
            liste->barres.transformation = transformation;
        }
        if (COrvaneView* v = cadre.GetVueActive(); v && v->GetGroupe() && creation)
            v->GetGroupe()->pointsControle.pointerVue =
                [p = creation](const CDPoint& a, const CDPoint& b) { return p->PointerVue(a, b); };
    }
    ~CPagesPoints() override {
        // The document may have gone first (the process ending): only a document still bound
        // forgets the palettes.
        COrvaneDoc* document = cadre.GetActiveDocument();
        if (document && document->m_pPointsControle.get() == liste && liste) {
            liste->barres.axes = nullptr;
            liste->barres.creation = nullptr;
            liste->barres.construction = nullptr;
            liste->barres.transformation = nullptr;
        }
        if (COrvaneView* v = cadre.GetVueActive(); v && v->GetGroupe())
            v->GetGroupe()->pointsControle.pointerVue = nullptr;
    }

    int Page(int palette) const override {
        if (palette == PALETTE_CONSTRUCTION && construction) return construction->Onglet();
        if (palette == PALETTE_TRANSFORMATION && transformation) return transformation->Onglet();
        return palette == PALETTE_CREATION && creation ? creation->Onglet() : 0;
    }
    void Montrer(int palette, bool deployee) override {
        if (palette == PALETTE_TRANSFORMATION && transformation) transformation->Deployer(deployee);
        else if (palette == PALETTE_AXES && axes) axes->Deployer(deployee);
        else if (palette == PALETTE_CREATION && creation) {
            // Already in that state (after a creation for good): only the selection text.
            if (deployee == creation->Deployee()) creation->AfficherEtatSelection();
            else creation->Deployer(deployee);
        } else if (palette == PALETTE_CONSTRUCTION && construction)
            construction->Deployer(deployee);
    }
    bool Valider(int mode) override {
        if (construction && mode >= 5 && mode <= 9) return construction->Construire(mode, false);
        if (CPageTransformation* page = transformation ? transformation->Page(mode) : nullptr)
            return page->Appliquer(false);
        return creation && mode >= 1 && mode <= 4 && creation->Creer(mode, false);
    }
    void Reinitialiser(int mode) override {
        if (construction && mode >= 5 && mode <= 8) construction->Reinitialiser(mode);
        if (CPageTransformation* page = transformation ? transformation->Page(mode) : nullptr)
            page->Reinitialiser();
    }
    void Inverser(int mode) override {
        if (CPageTransformation* page = transformation ? transformation->Page(mode) : nullptr)
            page->InverserSens();
    }
    void BasculerRepere(bool local) override {
        if (axes) axes->BasculerRepere(local);
        if (creation && creation->Deployee()) creation->ActualiserPage();
        if (construction && construction->Deployee()) construction->ActualiserPage();
    }
    void LierDocument() override {
        if (transformation) transformation->SetDocument(cadre.GetActiveDocument());
    }
    void OublierModele() override {
        if (transformation) transformation->OublierModele();
    }
    void ReinitialiserAxes() override {
        if (!axes || !axes->Deployee()) return;
        axes->Reinitialiser();
        if (creation && creation->Deployee()) creation->ActualiserPage();
        if (construction && construction->Deployee()) construction->ActualiserPage();
    }

private:
    template <class Palette>
    Palette* Placer(CBarreDialogue* barre) {
        auto* p = new Palette(barre, cadre);
        auto* s = barre->GetSizer();
        if (!s) {
            s = new wxBoxSizer(wxVERTICAL);
            barre->SetSizer(s);
        }
        s->Add(p, 1, wxEXPAND);
        barre->Layout();
        return p;
    }

    CMainFrame& cadre;
    CListPointControle* liste = nullptr;
    CPtAxisDlg* axes = nullptr;
    CPtCreationDlg* creation = nullptr;
    CPtConstructionDlg* construction = nullptr;
    CPtTransformationDlg* transformation = nullptr;
};

}  // namespace

std::unique_ptr<VPagesPoints> CreerPagesPoints(CMainFrame& cadre) {
    return std::make_unique<CPagesPoints>(cadre);
}
