// The physics step of the GRAS wizard (224): a reference physics list or a set of
// constructors, the production cuts, the step limits, the adjoint energy limits and free lines.
// Controls write into the project at once; the five constructor lists are stored on Next (1)
// and Back (0). Active numbers that do not read as numbers keep the step. The adjoint switches
// are set in its options dialog (225).
#pragma once

#include <array>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"

class CCheckComboBox;
class CProjetGRAS;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxTextCtrl;

class CGRASPhysicDlg : public wxDialog {
public:
    enum { IDD = 224 };
    // Rows of a value with its unit: the three cuts first.
    enum { Gamma, Electron, Positron, EnergieMin, PasMax, EminAdjoint, EmaxAdjoint, NbRangees };
    CGRASPhysicDlg(CProjetGRAS* projet, wxWindow* parent = nullptr);
    ~CGRASPhysicDlg() override;
    int ShowModal() override;
    static CGRASPhysicDlg* Courant();

    CProjetGRAS* m_pProjet;
    bool m_Occupe = false;
    std::string m_CoupurePartagee = "0.1";
    bool m_EtatCoupureUnique = false;

    struct Rangee {
        int idCase, idChamp, idListe;
        bool longueur;
        unsigned libelle;
        std::string* valeur;
        int* unite;
        bool etat = false;
        wxCheckBox* boite = nullptr;
        wxTextCtrl* champ = nullptr;
        wxChoice* liste = nullptr;
    };
    Rangee& Ligne(int i) { return rangees_[i]; }
    std::array<CCheckComboBox*, 5>& Listes() { return listes_; }
    wxChoice* ListeReference() const { return reference_; }
    wxCheckBox* CaseCoupureUnique() const { return unique_; }
    wxCheckBox* CaseMsc() const { return msc_; }
    wxTextCtrl* ChampTexte() const { return texte_; }
    CButtonVE_Image& BoutonOptions() { return options_; }

    void OnCoupureUnique();
    void OnCase(int rangee);
    void OnUnite(int rangee);
    void OnTexte(int rangee);
    void OnReference();
    void OnOptions();
    // The checked ids of the five lists into the project's lists.
    void EnregistrerListesPhysiques();
    void OnSuivant();
    void OnPrecedent();

private:
    void MontrerRangee(Rangee& r);
    // Active values that do not read as numbers: a message naming the first, false.
    bool NombresValides();

    std::array<Rangee, NbRangees> rangees_;
    std::array<CCheckComboBox*, 5> listes_{};
    wxChoice* reference_ = nullptr;
    wxCheckBox *unique_ = nullptr, *msc_ = nullptr;
    wxTextCtrl* texte_ = nullptr;
    wxWindow *etiquetteAdjoint_ = nullptr, *inactif_ = nullptr;
    CButtonVE_Image options_, suivant_, precedent_, annuler_;
};

class CGRASPhysicOptDlg : public wxDialog {
public:
    enum { IDD = 225 };
    explicit CGRASPhysicOptDlg(wxWindow* parent = nullptr);
    ~CGRASPhysicOptDlg() override;
    int ShowModal() override;
    static CGRASPhysicOptDlg* Courant();

    std::array<int, 7> m_Interrupteurs{1, 1, 1, 1, 1, 1, 1};

    void OnChoix(int interrupteur, bool oui);
    wxRadioButton* Oui(int i) const { return oui_[i]; }
    wxRadioButton* Non(int i) const { return non_[i]; }

private:
    void Actualiser();
    std::array<wxRadioButton*, 7> oui_{}, non_{};
    CButtonVE_Image ok_, annuler_;
};
