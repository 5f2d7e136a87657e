#include "dose/ui/CPostProSecteurBoiteVirtuelleDlg.h"

#include <cmath>

#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/ImagesBoutons.h"
#include "controls/ui/BoutonsDialogue.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {
wxString W(const std::string& s) { return wxString::FromUTF8(s); }
constexpr int kIds[6] = {3338, 3339, 3340, 3344, 3345, 3346};
}  // namespace

CPostProSecteurBoiteVirtuelleDlg::CPostProSecteurBoiteVirtuelleDlg(wxWindow* parent, bool sphere,
                                                                   double dims[3], const CDPoint& c,
                                                                   int res, CComposant* noeud)
    : wxDialog(parent, IDD, W(Texte(sphere ? 34207 : 34208))),
      centre(c),
      resolution(res),
      sphere_(sphere),
      noeud_(noeud) {
    for (int i = 0; i < 3; ++i) dimensions[i] = dims[i];
    auto* s = new wxBoxSizer(wxVERTICAL);
    auto* g = new wxFlexGridSizer(4, 4, 6);
    const int libelles[3] = {3343, 3341, 3342};
    const std::string textes[3] = {Texte(sphere ? 34014 : 34209), sphere ? "" : Texte(34210),
                                   Texte(34211)};
    for (int i = 0; i < 6; ++i) {
        edits_[i] = new wxTextCtrl(this, kIds[i], wxString(), wxDefaultPosition, wxSize(110, -1));
        if (i < 3)
            g->Add(new wxStaticText(this, libelles[i], W(textes[i])), 0, wxALIGN_CENTER_VERTICAL);
        else
            g->Add(new wxStaticText(this, wxID_ANY,
                                    i == 3   ? "X"
                                    : i == 4 ? "Y"
                                             : "Z"),
                   0, wxALIGN_CENTER_VERTICAL);
        g->Add(edits_[i]);
    }
    s->Add(g, 0, wxALL, 6);
    curseur_ = new wxSlider(this, 3332, 3, 1, 4);
    curseur_->Bind(wxEVT_SLIDER,
                   [this](wxCommandEvent&) { SetPositionResolution(curseur_->GetValue()); });
    s->Add(curseur_, 0, wxEXPAND | wxALL, 6);
    depuis_.Create(this, 3337, "");
    depuis_.ChargerBitmap(IMAGE_OUVRIR);
    depuis_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDepuisComposant(); });
    s->Add(&depuis_, 0, wxALL, 6);
    s->Add(DDX_BoutonsOKAnnuler(this, ok_, annuler_), 0, wxALIGN_RIGHT | wxALL, 6);
    ChargerImagesBoutons(ok_, annuler_);
    SetSizerAndFit(s);

    const int position = resolution == 32 ? 1 : resolution == 64 ? 2 : resolution == 256 ? 4 : 3;
    curseur_->SetValue(position);
    SetPositionResolution(position);
    if (sphere_) {
        for (int i : {1, 2}) {
            edits_[i]->Hide();
            FindWindow(libelles[i])->Hide();
        }
        for (int i = 3; i < 6; ++i) edits_[i]->Enable(false);
        curseur_->Enable(false);
    }
    Afficher();
    for (int i = 0; i < 6; ++i)
        edits_[i]->Bind(wxEVT_TEXT, [this, i](wxCommandEvent&) { Lire(i); });
}

void CPostProSecteurBoiteVirtuelleDlg::SetPositionResolution(int position) {
    resolution = 16 << std::max(1, std::min(4, position));
}

void CPostProSecteurBoiteVirtuelleDlg::Afficher() {
    const double v[6] = {dimensions[0], dimensions[1], dimensions[2], centre.x, centre.y, centre.z};
    for (int i = 0; i < 6; ++i) edits_[i]->ChangeValue(W(Format("%.3f", v[i])));
}

void CPostProSecteurBoiteVirtuelleDlg::Lire(int i) {
    double x = 0;
    if (!LireDouble(edits_[i]->GetValue().utf8_string(), x)) x = 0;  // not a number: 0
    if (i < 3) dimensions[i] = std::fabs(x);
    else if (i == 3) centre.x = x;
    else if (i == 4) centre.y = x;
    else centre.z = x;
}

void CPostProSecteurBoiteVirtuelleDlg::OnDepuisComposant() {
    CComposant* n = noeud_;
    if (n != nullptr && !n->EstGroupe() && n->parent != nullptr) n = n->parent;
    if (n == nullptr) return;
    const double e[3] = {n->boiteMax.x - n->boiteMin.x, n->boiteMax.y - n->boiteMin.y,
                         n->boiteMax.z - n->boiteMin.z};
    if (sphere_) {
        dimensions[0] = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]) / 2;
    } else {
        for (int i = 0; i < 3; ++i) dimensions[i] = std::fabs(e[i]);
        centre = CDPoint((n->boiteMin.x + n->boiteMax.x) / 2, (n->boiteMin.y + n->boiteMax.y) / 2,
                         (n->boiteMin.z + n->boiteMax.z) / 2);
    }
    Afficher();
}
