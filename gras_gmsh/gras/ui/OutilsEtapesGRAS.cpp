#include "gras_gmsh/gras/ui/OutilsEtapesGRAS.h"

#include <cmath>

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

#include "gras_gmsh/gras/CProjetGRAS.h"
#include "model/CComposant.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "platform/Ressources.h"

wxSizer* BoutonsEtapeGRAS(wxDialog* dialogue, CButtonVE_Image& precedent, int idPrecedent,
                          CButtonVE_Image& suivant, int idSuivant, CButtonVE_Image& annuler) {
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    precedent.Create(dialogue, idPrecedent, Texte(81547));
    suivant.Create(dialogue, idSuivant, Texte(81548), BS_DEFPUSHBUTTON);
    annuler.Create(dialogue, wxID_CANCEL, Texte(81517));
    for (CButtonVE_Image* b : {&precedent, &suivant, &annuler}) boutons->Add(b, 0, wxALL, 4);
    return boutons;
}

void LierBoutonsEtapeGRAS(wxDialog* dialogue, CButtonVE_Image& precedent, CButtonVE_Image& suivant,
                          CButtonVE_Image& annuler, std::function<bool()> enregistrer) {
    suivant.Bind(wxEVT_BUTTON, [dialogue, enregistrer](wxCommandEvent&) {
        if (enregistrer()) dialogue->EndModal(1);
    });
    precedent.Bind(wxEVT_BUTTON, [dialogue, enregistrer](wxCommandEvent&) {
        if (enregistrer()) dialogue->EndModal(0);
    });
    annuler.Bind(wxEVT_BUTTON, [dialogue](wxCommandEvent&) { dialogue->EndModal(2); });
    dialogue->Bind(wxEVT_CLOSE_WINDOW, [dialogue](wxCloseEvent&) { dialogue->EndModal(2); });
}

void RemplirUnitesGRAS(wxChoice* liste, bool longueur, int selection) {
    liste->Clear();
    for (int i = 0;; ++i) {
        const std::string u =
            longueur ? CProjetGRAS::UniteLongueur(i) : CProjetGRAS::UniteEnergie(i);
        if (u.empty()) break;
        liste->Append(u);
    }
    liste->SetSelection(selection >= 0 && selection < static_cast<int>(liste->GetCount())
                            ? selection
                            : wxNOT_FOUND);
}

bool BoiteVolumeGRAS(const CProjetGRAS& projet, int index, double centre[3], double& rayon) {
    centre[0] = centre[1] = centre[2] = 0;
    rayon = 0;
    CComposant* racine = projet.Racine();
    if (!projet.m_ExporterGDML || racine == nullptr || index < 0 ||
        index >= static_cast<int>(projet.m_Composants.size()) ||
        projet.m_Composants[index] == nullptr)
        return false;
    racine->MettreAJourMatrices();
    CBoitesEnglobantes boites;
    boites.CalculerBoite(CMatrice(), racine);
    const CComposant* c = projet.m_Composants[index];
    const double d[3] = {c->boiteMax.x - c->boiteMin.x, c->boiteMax.y - c->boiteMin.y,
                         c->boiteMax.z - c->boiteMin.z};
    centre[0] = 0.5 * (c->boiteMin.x + c->boiteMax.x);
    centre[1] = 0.5 * (c->boiteMin.y + c->boiteMax.y);
    centre[2] = 0.5 * (c->boiteMin.z + c->boiteMax.z);
    rayon = 0.5 * std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    return true;
}
