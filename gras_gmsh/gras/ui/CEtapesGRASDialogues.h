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
class CGRASAnalysisDlg;

class CEtapesGRASDialogues : public CEtapesGRAS {
public:
    CEtapesGRASDialogues(COrvaneDoc* doc, wxWindow* parent);
    ~CEtapesGRASDialogues() override;
    int Montrer(Etape etape, CProjetGRAS& projet, bool reentree) override;
    void LancerExecution(CProjetGRAS& projet) override;

    // The analysis step in place of its dialog (tests of the other steps).
    std::function<int(CProjetGRAS&)> m_EtapeAnalyse;
    CGRASAnalysisDlg* DialogueAnalyse() const { return analyse_.get(); }

private:
    COrvaneDoc* doc_;
    wxWindow* parent_;
    std::unique_ptr<CGRASInitialisationDlg> initialisation_;
    std::unique_ptr<CGRASPhysicDlg> physique_;
    std::unique_ptr<CGRASSourceDirectDlg> sourceDirecte_;
    std::unique_ptr<CGRASSourceAdjointDlg> sourceAdjointe_;
    std::unique_ptr<CGRASAnalysisDlg> analyse_;
    std::unique_ptr<CGRASGenerationDlg> generation_;
};
