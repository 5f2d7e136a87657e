#include "app/ui/CommandesImage.h"

#include <wx/event.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"
#include "view3d/ui/CImpressionVue.h"
#include "view3d/ui/COrvaneView.h"

namespace {
constexpr int CopierImage = 32809, Imprimer = 57607, ImprimerDirect = 57608,
              ApercuImpression = 57609, ConfigurationImpression = 57606;

// The active pane when the document holds a model.
COrvaneView* VueModele(CMainFrame& f) {
    COrvaneDoc* d = f.GetActiveDocument();
    return d && d->m_bModelePret ? f.GetVueActive() : nullptr;
}

void SiModele(CMainFrame& f, wxUpdateUIEvent& e) { e.Enable(VueModele(f) != nullptr); }

// The picture is rendered with the frame's busy gate closed, so that no command (Close among
// them) reaches the model meanwhile.
template <class F>
void Occupe(CMainFrame& f, F action) {
    f.SetOccupe(true);
    action();
    f.SetOccupe(false);
}
}  // namespace

void EnregistrerCommandesImage() {
    EnregistrerCommandeExterne(
        CopierImage,
        [](CMainFrame& f) {
            if (COrvaneView* v = VueModele(f)) Occupe(f, [v] { v->OnCopierImage(); });
        },
        SiModele);
    for (int commande : {Imprimer, ImprimerDirect})
        EnregistrerCommandeExterne(
            commande,
            [commande](CMainFrame& f) {
                if (COrvaneView* v = VueModele(f))
                    Occupe(f, [v, commande] { v->OnImprimer(commande == Imprimer); });
            },
            SiModele);
    EnregistrerCommandeExterne(
        ApercuImpression,
        [](CMainFrame& f) {
            if (COrvaneView* v = VueModele(f)) Occupe(f, [v] { v->OnApercuImpression(); });
        },
        SiModele);
    EnregistrerCommandeExterne(ConfigurationImpression,
                               [](CMainFrame& f) { ConfigurerImpression(&f); });
}
