#include "gras_gmsh/gras/ui/CGRASPhysicDlg.h"

#include <cstdlib>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/ui/BoutonsDialogue.h"
#include "controls/ui/CCheckComboBox.h"
#include "gras_gmsh/gras/CProjetGRAS.h"
#include "gras_gmsh/gras/ui/OutilsEtapesGRAS.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {
CGRASPhysicDlg* courant = nullptr;
CGRASPhysicOptDlg* courantOpt = nullptr;
wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }

// Set: not empty and reading as a number other than zero.
bool NonNul(const std::string& texte) {
    return !texte.empty() && std::strtod(texte.c_str(), nullptr) != 0.0;
}

using NomTable = std::string (*)(int);
const NomTable tablesListes[5] = {CProjetGRAS::NomPhysiqueEM, CProjetGRAS::NomPhysiqueElastique,
                                  CProjetGRAS::NomPhysiqueInelastique, CProjetGRAS::NomPhysiqueIons,
                                  CProjetGRAS::NomPhysiqueAutres};
}  // namespace

CGRASPhysicDlg* CGRASPhysicDlg::Courant() { return courant; }

CGRASPhysicDlg::CGRASPhysicDlg(CProjetGRAS* projet, wxWindow* parent)
    : wxDialog(parent, IDD, T(86520), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pProjet(projet) {
    CProjetGRAS& p = *projet;
    rangees_ = {{
        {3723, 3724, 3725, true, 86528, &p.m_CoupureGamma, &p.m_UniteCoupureGamma},
        {3726, 3727, 3728, true, 86529, &p.m_CoupureElectron, &p.m_UniteCoupureElectron},
        {3729, 3730, 3731, true, 86530, &p.m_CoupurePositron, &p.m_UniteCoupurePositron},
        {3711, 3712, 3713, false, 86532, &p.m_EnergieMinCoupures, &p.m_UniteEnergieMinCoupures},
        {3714, 3715, 3716, true, 86533, &p.m_PasMax, &p.m_UnitePasMax},
        {3717, 3719, 3720, false, 86534, &p.m_EminAdjoint, &p.m_UniteEminAdjoint},
        {3718, 3721, 3722, false, 86535, &p.m_EmaxAdjoint, &p.m_UniteEmaxAdjoint},
    }};
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* haut = new wxFlexGridSizer(2, 2, 4);
    haut->AddGrowableCol(1);
    haut->Add(new wxStaticText(this, wxID_ANY, T(86521)), 0, wxALIGN_CENTER_VERTICAL);
    reference_ = new wxChoice(this, 3702);
    haut->Add(reference_, 1, wxEXPAND);
    const int idsListes[5] = {3703, 3706, 3707, 3708, 3709};
    for (int i = 0; i < 5; ++i) {
        haut->Add(new wxStaticText(this, wxID_ANY, T(86522 + i)), 0, wxALIGN_CENTER_VERTICAL);
        listes_[i] = new CCheckComboBox(this, idsListes[i], wxDefaultPosition, wxSize(300, -1));
        haut->Add(listes_[i], 1, wxEXPAND);
    }
    principal->Add(haut, 0, wxEXPAND | wxALL, 8);
    unique_ = new wxCheckBox(this, 3705, T(86527));
    principal->Add(unique_, 0, wxLEFT | wxRIGHT, 8);
    auto* grille = new wxFlexGridSizer(3, 4, 6);
    for (int i = 0; i < NbRangees; ++i) {
        Rangee& r = rangees_[i];
        if (i == EnergieMin) {
            msc_ = new wxCheckBox(this, 3710, T(86531));
            grille->Add(msc_, 0, wxALIGN_CENTER_VERTICAL);
            grille->AddSpacer(1);
            grille->AddSpacer(1);
        }
        if (i == EminAdjoint) {
            etiquetteAdjoint_ = new wxStaticText(this, 3732, T(86537));
            grille->Add(etiquetteAdjoint_, 0, wxTOP, 6);
            grille->AddSpacer(1);
            grille->AddSpacer(1);
        }
        r.boite = new wxCheckBox(this, r.idCase, T(r.libelle));
        r.champ =
            new wxTextCtrl(this, r.idChamp, wxEmptyString, wxDefaultPosition, wxSize(100, -1));
        r.liste = new wxChoice(this, r.idListe);
        RemplirUnitesGRAS(r.liste, r.longueur, -1);
        grille->Add(r.boite, 0, wxALIGN_CENTER_VERTICAL);
        grille->Add(r.champ, 0);
        grille->Add(r.liste, 0);
    }
    principal->Add(grille, 0, wxALL, 8);
    auto* ligneOptions = new wxBoxSizer(wxHORIZONTAL);
    options_.Create(this, 3733, Texte(86538));
    inactif_ = new wxStaticText(this, 3734, T(86539));
    ligneOptions->Add(&options_, 0, wxALL, 4);
    ligneOptions->Add(inactif_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    principal->Add(ligneOptions, 0, wxLEFT, 4);
    principal->Add(new wxStaticText(this, wxID_ANY, T(86536)), 0, wxLEFT | wxRIGHT, 8);
    texte_ = new wxTextCtrl(this, 3704, wxEmptyString, wxDefaultPosition, wxSize(420, 90),
                            wxTE_MULTILINE);
    principal->Add(texte_, 1, wxEXPAND | wxALL, 8);
    principal->Add(BoutonsEtapeGRAS(this, precedent_, 3701, suivant_, 3700, annuler_), 0,
                   wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(principal);

    for (int i = 0; i < NbRangees; ++i) {
        rangees_[i].boite->Bind(wxEVT_CHECKBOX, [this, i](wxCommandEvent&) { OnCase(i); });
        rangees_[i].liste->Bind(wxEVT_CHOICE, [this, i](wxCommandEvent&) { OnUnite(i); });
        rangees_[i].champ->Bind(wxEVT_TEXT, [this, i](wxCommandEvent&) { OnTexte(i); });
    }
    unique_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnCoupureUnique(); });
    msc_->Bind(wxEVT_CHECKBOX,
               [this](wxCommandEvent&) { m_pProjet->m_MscStepLimit = !m_pProjet->m_MscStepLimit; });
    texte_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        m_pProjet->m_TextePhysique = texte_->GetValue().utf8_string();
    });
    reference_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnReference(); });
    options_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOptions(); });
    suivant_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSuivant(); });
    precedent_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrecedent(); });
    annuler_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(2); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(2); });
}

CGRASPhysicDlg::~CGRASPhysicDlg() {
    if (courant == this) courant = nullptr;
}

void CGRASPhysicDlg::MontrerRangee(Rangee& r) {
    r.boite->SetValue(r.etat);
    r.champ->ChangeValue(wxString::FromUTF8(*r.valeur));
    r.champ->Enable(r.etat);
    r.liste->Enable(r.etat);
    r.liste->SetSelection(
        *r.unite >= 0 && *r.unite < static_cast<int>(r.liste->GetCount()) ? *r.unite : wxNOT_FOUND);
}

int CGRASPhysicDlg::ShowModal() {
    CProjetGRAS& p = *m_pProjet;
    annuler_.ChargerBitmap(108);
    options_.ChargerBitmap(113);
    const bool adjoint = p.m_TypeSimulation != 1;
    reference_->Clear();
    for (int i = 0; i < 8; ++i) reference_->Append(CProjetGRAS::NomListePhysique(i));
    reference_->Append("Other Physics List");
    std::vector<int>* projetListes[5] = {&p.m_PhysiqueEM, &p.m_PhysiqueElastique,
                                         &p.m_PhysiqueInelastique, &p.m_PhysiqueIons,
                                         &p.m_PhysiqueAutres};
    for (int l = 0; l < 5; ++l) {
        CCheckComboBox* c = listes_[l];
        c->GetDonnees().ToutSupprimer();
        c->GetDonnees().Ajouter(Texte(86522 + l), -1, 0);
        // The adjoint-only constructor (id 6 of the electromagnetic list) is offered in an adjoint run.
        for (int id = 1; !tablesListes[l](id).empty(); ++id)
            if (l != 0 || id != 6 || adjoint) c->AjouterElement(tablesListes[l](id), id, 1);
    }
    if (!adjoint) {
        reference_->SetSelection(
            p.m_ListePhysique >= 0 && p.m_ListePhysique <= 8 ? p.m_ListePhysique : wxNOT_FOUND);
        reference_->Enable(true);
        for (int l = 0; l < 5; ++l) {
            if (p.m_ListePhysique == 8)
                for (int id : *projetListes[l]) listes_[l]->SetCoche(id, true);
            listes_[l]->Enable(p.m_ListePhysique == 8);
        }
    } else {
        p.m_ListePhysique = 8;
        reference_->SetSelection(8);
        reference_->Enable(false);
        p.m_PhysiqueEM = {6};
        listes_[0]->SetCoche(6, true);
        for (CCheckComboBox* c : listes_) c->Enable(false);
    }
    for (CCheckComboBox* c : listes_) c->ActualiserTexte();

    m_Occupe = true;
    if (p.m_CoupureUnique) {
        m_EtatCoupureUnique = true;
        for (int i = Gamma; i <= Positron; ++i) rangees_[i].etat = true;
    }
    unique_->SetValue(m_EtatCoupureUnique);
    for (int i = 0; i < NbRangees; ++i) {
        Rangee& r = rangees_[i];
        // A cut row that was active stays active; the other rows follow their value.
        r.etat = i <= Positron ? (r.etat || NonNul(*r.valeur)) : NonNul(*r.valeur);
        MontrerRangee(r);
    }
    msc_->SetValue(p.m_MscStepLimit);
    if (!adjoint)
        for (int i = EminAdjoint; i <= EmaxAdjoint; ++i) {
            rangees_[i].boite->Enable(false);
            rangees_[i].champ->Enable(false);
            rangees_[i].liste->Enable(false);
        }
    m_Occupe = false;
    inactif_->Enable(false);
    etiquetteAdjoint_->Enable(adjoint);
    options_.Enable(adjoint);
    texte_->ChangeValue(wxString::FromUTF8(p.m_TextePhysique));

    CGRASPhysicDlg* avant = courant;
    courant = this;
    const int r = wxDialog::ShowModal();
    courant = avant;
    return r;
}

void CGRASPhysicDlg::OnCoupureUnique() {
    CProjetGRAS& p = *m_pProjet;
    m_EtatCoupureUnique = !m_EtatCoupureUnique;
    m_Occupe = true;
    if (!m_EtatCoupureUnique) {
        m_CoupurePartagee = "0.";
        for (int i = Gamma; i <= Positron; ++i) *rangees_[i].valeur = "0.";
    }
    p.m_CoupureUnique = m_EtatCoupureUnique;
    for (int i = Gamma; i <= Positron; ++i) {
        Rangee& r = rangees_[i];
        r.etat = m_EtatCoupureUnique;
        r.boite->SetValue(r.etat);
        r.champ->ChangeValue(wxString::FromUTF8(m_CoupurePartagee));
        r.champ->Enable(r.etat);
        r.liste->Enable(r.etat);
    }
    m_Occupe = false;
}

void CGRASPhysicDlg::OnCase(int i) {
    Rangee& r = rangees_[i];
    r.etat = !r.etat;
    if (!r.etat) {
        *r.valeur = "0.";
        if (i <= Positron) {
            m_EtatCoupureUnique = false;
            m_pProjet->m_CoupureUnique = false;
            unique_->SetValue(false);
        }
    }
    m_Occupe = true;
    r.boite->SetValue(r.etat);
    r.champ->ChangeValue(wxString::FromUTF8(*r.valeur));
    m_Occupe = false;
    r.champ->Enable(r.etat);
    r.liste->Enable(r.etat);
}

void CGRASPhysicDlg::OnUnite(int i) {
    const int u = rangees_[i].liste->GetSelection();
    *rangees_[i].unite = u;
    if (i > Positron || !m_EtatCoupureUnique) return;
    for (int j = Gamma; j <= Positron; ++j) {
        rangees_[j].liste->SetSelection(u);
        *rangees_[j].unite = u;
    }
}

void CGRASPhysicDlg::OnTexte(int i) {
    if (m_Occupe) return;
    const std::string texte = rangees_[i].champ->GetValue().utf8_string();
    *rangees_[i].valeur = texte;
    if (i > Positron || !m_EtatCoupureUnique) return;
    m_CoupurePartagee = texte;
    m_Occupe = true;
    for (int j = Gamma; j <= Positron; ++j) {
        if (j == i) continue;
        *rangees_[j].valeur = texte;
        rangees_[j].champ->ChangeValue(wxString::FromUTF8(texte));
    }
    m_Occupe = false;
}

void CGRASPhysicDlg::OnReference() {
    m_pProjet->m_ListePhysique = reference_->GetSelection();
    for (CCheckComboBox* c : listes_) c->Enable(m_pProjet->m_ListePhysique == 8);
}

void CGRASPhysicDlg::OnOptions() {
    CProjetGRAS& p = *m_pProjet;
    bool* interrupteurs[7] = {&p.m_AdjIonisation,          &p.m_AdjIonisationProton,
                              &p.m_AdjFluctuations,        &p.m_AdjBremsstrahlung,
                              &p.m_AdjDiffusionMultiple,   &p.m_AdjCompton,
                              &p.m_AdjEffetPhotoelectrique};
    CGRASPhysicOptDlg d(this);
    for (int i = 0; i < 7; ++i) d.m_Interrupteurs[i] = *interrupteurs[i] ? 1 : 0;
    if (d.ShowModal() != 1) return;
    for (int i = 0; i < 7; ++i) *interrupteurs[i] = d.m_Interrupteurs[i] != 0;
}

void CGRASPhysicDlg::EnregistrerListesPhysiques() {
    CProjetGRAS& p = *m_pProjet;
    std::vector<int>* projetListes[5] = {&p.m_PhysiqueEM, &p.m_PhysiqueElastique,
                                         &p.m_PhysiqueInelastique, &p.m_PhysiqueIons,
                                         &p.m_PhysiqueAutres};
    for (int l = 0; l < 5; ++l) {
        std::vector<int> ids;
        listes_[l]->GetTexte(ids);
        projetListes[l]->clear();
        for (int id : ids)
            if (id > 0) projetListes[l]->push_back(id);
    }
}

bool CGRASPhysicDlg::NombresValides() {
    const bool adjoint = m_pProjet->m_TypeSimulation != 1;
    for (int i = 0; i < NbRangees; ++i) {
        const Rangee& r = rangees_[i];
        if (!r.etat || (!adjoint && i >= EminAdjoint)) continue;
        if (CProjetGRAS::NombreValide(*r.valeur)) continue;
        BoiteMessage(Format(Texte(86540).c_str(), Texte(r.libelle).c_str(), r.valeur->c_str()),
                     MB_OK, MB_ICONEXCLAMATION);
        r.champ->SetFocus();
        return false;
    }
    return true;
}

void CGRASPhysicDlg::OnSuivant() {
    if (!NombresValides()) return;
    EnregistrerListesPhysiques();
    EndModal(1);
}

void CGRASPhysicDlg::OnPrecedent() {
    if (!NombresValides()) return;
    EnregistrerListesPhysiques();
    EndModal(0);
}

// --- Adjoint physics switches ---

CGRASPhysicOptDlg* CGRASPhysicOptDlg::Courant() { return courantOpt; }

CGRASPhysicOptDlg::CGRASPhysicOptDlg(wxWindow* parent) : wxDialog(parent, IDD, T(86541)) {
    const int ids[7][2] = {{3749, 3750}, {3751, 3752}, {3753, 3754}, {3740, 3741},
                           {3742, 3743}, {3744, 3745}, {3746, 3747}};
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* grille = new wxFlexGridSizer(3, 4, 12);
    for (int i = 0; i < 7; ++i) {
        grille->Add(new wxStaticText(this, wxID_ANY, T(86542 + i)), 0, wxALIGN_CENTER_VERTICAL);
        oui_[i] = new wxRadioButton(this, ids[i][0], T(86549), wxDefaultPosition, wxDefaultSize,
                                    wxRB_GROUP);
        non_[i] = new wxRadioButton(this, ids[i][1], T(86550));
        grille->Add(oui_[i], 0);
        grille->Add(non_[i], 0);
        oui_[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { OnChoix(i, true); });
        non_[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { OnChoix(i, false); });
    }
    principal->Add(grille, 0, wxALL, 8);
    ok_.Create(this, 3748, Texte(65000), BS_DEFPUSHBUTTON);
    principal->Add(DDX_BoutonsOKAnnuler(this, ok_, annuler_), 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(principal);
    ok_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(1); });
    annuler_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(2); });
}

CGRASPhysicOptDlg::~CGRASPhysicOptDlg() {
    if (courantOpt == this) courantOpt = nullptr;
}

void CGRASPhysicOptDlg::Actualiser() {
    for (int i = 0; i < 7; ++i) {
        oui_[i]->SetValue(m_Interrupteurs[i] != 0);
        non_[i]->SetValue(m_Interrupteurs[i] == 0);
    }
}

int CGRASPhysicOptDlg::ShowModal() {
    ChargerImagesBoutons(ok_, annuler_);
    Actualiser();
    CGRASPhysicOptDlg* avant = courantOpt;
    courantOpt = this;
    const int r = wxDialog::ShowModal();
    courantOpt = avant;
    return r;
}

void CGRASPhysicOptDlg::OnChoix(int i, bool oui) {
    m_Interrupteurs[i] = oui ? 1 : 0;
    Actualiser();
}
