// The GRAS wizard's steps shown by their dialogs, each made once on the project at its first
// showing and kept until the wizard ends, so that a step shown again starts from what it stored.
#pragma once

#include <functional>
#include <memory>

#include "gras_gmsh/gras/CAssistantGRAS.h"

class COrvaneDoc;
class wxWindow;
class CGRASInitialisationDlg;
class CGRASPhysicDlg;
class CGRASSourceDirectDlg;
class CGRASSourceAdjointDlg;
class CGRASGenerationDlg;

class CEtapesGRASDialogues : public CEtapesGRAS {
public:
    CEtapesGRASDialogues(COrvaneDoc* doc, wxWindow* parent);
    ~CEtapesGRASDialogues() override;
    int Montrer(Etape etape, CProjetGRAS& projet, bool reentree) override;
    void LancerExecution(CProjetGRAS& projet) override;

    // The analysis step. Its dialog is not built yet: the wizard's command stays disabled, and
    // a caller that runs the steps gives this one here; without it the step ends the wizard.
    std::function<int(CProjetGRAS&)> m_EtapeAnalyse;

private:
    COrvaneDoc* doc_;
    wxWindow* parent_;
    std::unique_ptr<CGRASInitialisationDlg> initialisation_;
    std::unique_ptr<CGRASPhysicDlg> physique_;
    std::unique_ptr<CGRASSourceDirectDlg> sourceDirecte_;
    std::unique_ptr<CGRASSourceAdjointDlg> sourceAdjointe_;
    std::unique_ptr<CGRASGenerationDlg> generation_;
};
