// The secondary settings of a Monte Carlo run: the thread count (all processors, or a number),
// the two options that need one thread (track recording, step listing), the option restricted
// to chosen elements with its tree, and the production cuts (CMonteCarloCutDefinition). The
// adjoint variant adds its two-entry choice and shows neither the tree nor the cuts. The eight
// physics switches have a dialog of their own. The dialogs never touch the document: the caller
// copies its settings in and reads them back after OK.
#pragma once

#include "controls/ui/CButtonVE.h"

#include <array>
#include <vector>

#include <wx/dialog.h>

class CComposant;
class ComboTree;
class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;
class wxCommandEvent;

class CMonteCarloOptionsDlg : public wxDialog {
public:
    enum {
        IDD = 463,
        ID_THREADS = 2381,
        ID_TOUS_PROCESSEURS = 2390,
        ID_TRACES = 2387,
        ID_LISTES = 2388,
        ID_CASE_2469 = 2469,
        ID_LABEL_SECONDAIRE = 2472,
        ID_SECONDAIRE = 2473,
        ID_OPTION_ELEMENTS = 2475,
        ID_ARBRE = 2476,
        ID_SOUS_OPTION = 2477,
        ID_COUPURES = 7135,
        ID_LABEL_ARBRE = 7134,
    };

    explicit CMonteCarloOptionsDlg(wxWindow* parent, int idd = IDD);
    virtual bool OnInitDialog();
    int ShowModal() override;
    static CMonteCarloOptionsDlg* Courant();

    CComposant* m_pRacine = nullptr;
    CComposant* m_pElementChoisi = nullptr;
    bool m_bListes = false;
    bool m_bTraces = false;
    bool m_bCase2469 = true;
    std::array<bool, 2> m_choixSecondaires{{false, false}};
    int m_nThreads = 1;
    bool m_bSousOption = false;
    bool m_bOptionElements = false;
    bool m_bFluxElectrons = false;
    bool m_bFluxPhotons = false;
    std::vector<CComposant*> m_elementsChoisis;
    int m_nTypeCoupure = 2;
    std::array<double, 4> m_coupures{
        {10.0, 10.0, 10.0, 10.0}};  // electron, photon, proton, positron
    int m_nMaxThreads;              // the stored maximum of the run's threads

    ComboTree* Arbre() const { return arbre_; }
    CButtonVE_Image& BoutonOK() { return m_ok; }
    CButtonVE_Image& BoutonAnnuler() { return m_annuler; }

protected:
    // Thread count and single-thread options (shared by both option dialogs).
    void InitialiserThreads();
    virtual void SurOK(wxCommandEvent& e);
    bool ThreadsAcceptes();

    wxTextCtrl* threads_ = nullptr;
    wxCheckBox* tous_ = nullptr;
    wxCheckBox* traces_ = nullptr;
    wxCheckBox* listes_ = nullptr;
    wxBoxSizer* corps_ = nullptr;
    CButtonVE_Image m_ok, m_annuler;

private:
    void SurThreads();
    void SurTousProcesseurs();
    void SurOptionElements();
    void SurArbre(wxCommandEvent& e);
    void SurCoupures();
    void ActiverUnThread(bool actif);

    ComboTree* arbre_ = nullptr;
};

class CMonteCarloInverseOptionsDlg : public CMonteCarloOptionsDlg {
public:
    enum { IDD = 464, ID_CHOIX_INVERSE = 7178 };
    explicit CMonteCarloInverseOptionsDlg(wxWindow* parent);
    bool OnInitDialog() override;
    static CMonteCarloInverseOptionsDlg* Courant();
    int ShowModal() override;

    int m_nChoixInverse = 0;

private:
    wxChoice* choix_ = nullptr;
};

class CMonteCarloProcessusDlg : public wxDialog {
public:
    enum { IDD = 465 };
    // Check boxes of the eight switches, in the order of the bytes.
    static constexpr int kIds[8] = {2481, 2480, 2482, 2478, 2479, 2483, 7140, 7139};

    explicit CMonteCarloProcessusDlg(wxWindow* parent);
    int ShowModal() override;
    static CMonteCarloProcessusDlg* Courant();

    std::array<bool, 8> m_processus{{true, true, true, true, true, true, true, true}};

private:
    CButtonVE_Image m_ok, m_annuler;
};
