/*
 * Shows one wizard step as a modal dialog and hands its result code back to the caller. A step's
 * dialog is built at its first showing, on the project passed then, and reused afterwards, while
 * the execution dialog is built anew for each launch.
 */
#include "gras_gmsh/gras/ui/CEtapesGRASDialogues.h"

#include "gras_gmsh/gras/ui/CGRASAnalysisDlg.h"
#include "gras_gmsh/gras/ui/CGRASExecutionDlg.h"
#include "gras_gmsh/gras/ui/CGRASGenerationDlg.h"
#include "gras_gmsh/gras/ui/CGRASInitialisationDlg.h"
#include "gras_gmsh/gras/ui/CGRASPhysicDlg.h"
#include "gras_gmsh/gras/ui/CGRASSourceAdjointDlg.h"
#include "gras_gmsh/gras/ui/CGRASSourceDirectDlg.h"

CEtapesGRASDialogues::CEtapesGRASDialogues(COrvaneDoc* doc, wxWindow* parent)
    : doc_(doc), parent_(parent) {}

// Defaulted here, where the dialog classes are complete: the header only declares them, and
// unique_ptr needs the full type to delete.
CEtapesGRASDialogues::~CEtapesGRASDialogues() = default;

namespace {
// The step's dialog, made on the project the first time.
template <class D>
D& Dialogue(std::unique_ptr<D>& d, CProjetGRAS& projet, wxWindow* parent) {
    if (!d) d = std::make_unique<D>(&projet, parent);
    return *d;
}
}  // namespace

int CEtapesGRASDialogues::Montrer(Etape etape, CProjetGRAS& projet, bool reentree) {
    switch (etape) {
        case Initialisation: {
            CGRASInitialisationDlg& d = Dialogue(initialisation_, projet, parent_);
            // Set at each showing, since the dialog may be a reused one.
            d.m_Reentree = reentree;
            return d.ShowModal();
        }
        case Physique: return Dialogue(physique_, projet, parent_).ShowModal();
        case SourceDirecte: return Dialogue(sourceDirecte_, projet, parent_).ShowModal();
        case SourceAdjointe: {
            CGRASSourceAdjointDlg& d = Dialogue(sourceAdjointe_, projet, parent_);
            d.m_pDoc = doc_;
            return d.ShowModal();
        }
        case Analyse:
            return m_EtapeAnalyse ? m_EtapeAnalyse(projet)
                                  : Dialogue(analyse_, projet, parent_).ShowModal();
        case Generation: return Dialogue(generation_, projet, parent_).ShowModal();
    }
    // An Etape value with no case above ends like Cancel, which is 2.
    return 2;
}

void CEtapesGRASDialogues::LancerExecution(CProjetGRAS& projet) {
    CGRASExecutionDlg d(&projet, parent_);
    d.m_pDoc = doc_;
    d.ShowModal();
}
