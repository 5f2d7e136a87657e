/*
 * Lets the user pick what follows a completed sector analysis. Executer builds the chooser on the
 * stack and blocks in ShowModal; both choice buttons end in Choisir, which closes the run dialog,
 * ends the modal loop and posts the chosen command to the frame. The command therefore reaches a
 * frame that outlives the chooser.
 */
#include "dose/ui/CPostProcessingDlg.h"

#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ui/CMainFrame.h"
#include "controls/ImagesBoutons.h"
#include "dose/TextesDose.h"
#include "platform/Ressources.h"

namespace {
wxString W(const std::string& s) { return wxString::FromUTF8(s); }
}  // namespace

CPostProcessingDlg::CPostProcessingDlg(CMainFrame* cadre, const std::string& titre,
                                       std::function<void()> fermerLancement)
    : wxDialog(cadre, IDD, W(Texte(TXT_POST_TRAITEMENT_TITRE))),
      cadre_(cadre),
      fermerLancement_(std::move(fermerLancement)) {
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(new wxStaticText(this, 3375, W(titre)), 0, wxALL, 8);
    secteurs_.Create(this, 3373, Texte(TXT_POST_SECTEURS));
    secteurs_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPostTraitementSecteurs(); });
    doses_.Create(this, 3374, Texte(TXT_LISTE_DOSES_TITRE));
    doses_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnListeDoses(); });
    annuler_.Create(this, 2, Texte(TXT_POST_ANNULER));
    annuler_.ChargerBitmap(IMAGE_ANNULER);
    s->Add(&secteurs_, 0, wxEXPAND | wxALL, 6);
    s->Add(&doses_, 0, wxEXPAND | wxALL, 6);
    s->Add(&annuler_, 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(s);
    // The window manager writes the title in bold beside the window's icon and three buttons:
    // the chooser is made wide enough for the whole title.
    wxFont gras = GetFont();
    gras.MakeBold();
    int largeurTitre = 0;
    GetTextExtent(GetTitle(), &largeurTitre, nullptr, nullptr, nullptr, &gras);
    // With a 300 pixel title the client area needs 300 + 160 = 460: a fitted width of 400 is
    // widened to 460, one of 500 is kept.
    if (GetClientSize().x < largeurTitre + kMargeTitre)
        SetClientSize(largeurTitre + kMargeTitre, GetClientSize().y);
    SetMinClientSize(GetClientSize());
}

void CPostProcessingDlg::Executer(CMainFrame& cadre, const std::string& titre,
                                  std::function<void()> fermerLancement) {
    CPostProcessingDlg d(&cadre, titre, std::move(fermerLancement));
    d.ShowModal();
}

void CPostProcessingDlg::OnPostTraitementSecteurs() { Choisir(32833); }
void CPostProcessingDlg::OnListeDoses() { Choisir(32936); }

// The callback may be empty, hence the test before calling it.
void CPostProcessingDlg::Choisir(int commande) {
    if (fermerLancement_) fermerLancement_();
    EndModal(wxID_CANCEL);
    // The view opens once the chooser's loop has ended.
    CMainFrame* cadre = cadre_;
    // The lambda captures the frame pointer and the number, not this: the chooser is a local of
    // Executer and may be gone when the call runs.
    cadre->CallAfter([cadre, commande] { cadre->ExecuterCommande(commande); });
}
