// The five input spectra of a mission fluence sum: two electron and three proton slots (the
// third per event), each a file with its format and units, plus the mission duration (years)
// and the event factor of the per-event slot. The dialog owns its spectrum set; OK reads every
// enabled slot and closes when one of them could be read.
#pragma once

#include "controls/ui/CButtonVE.h"
#include "mc_base/JeuFluxEnergie.h"

#include <array>
#include <memory>
#include <string>

#include <wx/dialog.h>

class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

class CSpectreEnergieDlg : public wxDialog {
public:
    enum {
        IDD = 377,
        ID_PREMIER_EMPLACEMENT = 5000,  // slot k: check 5000+4k, edit +1, browse +2, format +3
        ID_LABEL_DUREE = 5020,
        ID_DUREE = 5021,
        ID_UNITE_DUREE = 5022,
        ID_LABEL_FACTEUR = 5023,
        ID_FACTEUR = 5024,
        ID_LABEL_ERREUR = 5025,
        ID_ERREUR = 5026,
        NOMBRE_EMPLACEMENTS = 5,
    };

    explicit CSpectreEnergieDlg(wxWindow* parent);
    ~CSpectreEnergieDlg() override;

    bool OnInitDialog();
    int ShowModal() override;
    void BasculerEmplacement(int k);
    void Parcourir(int k);
    void Format(int k);
    void OnOK();

    CSpectresEnergies m_spectres;
    std::string m_texteDuree;
    std::string m_texteFacteur;
    // Above 0 when the dialog opens: the target relative error field (per cent) is shown with
    // it, and OK takes the typed value back here.
    double m_erreurCible = 0.0;

    wxCheckBox* Coche(int k) const { return lignes_[k].coche; }
    wxTextCtrl* Fichier(int k) const { return lignes_[k].fichier; }
    CButtonVE_Image* BoutonParcourir(int k) const { return lignes_[k].parcourir; }
    CButtonVE_Image* BoutonFormat(int k) const { return lignes_[k].format; }
    wxTextCtrl* ChampDuree() const { return duree_; }
    wxTextCtrl* ChampFacteur() const { return facteur_; }
    wxTextCtrl* ChampErreur() const { return erreur_; }
    CButtonVE_Image& BoutonOK() { return m_ok; }
    CButtonVE_Image& BoutonAnnuler() { return m_annuler; }
    // The dialog being shown (tests), null when none.
    static CSpectreEnergieDlg* Courant();

private:
    struct Ligne {
        wxCheckBox* coche = nullptr;
        wxTextCtrl* fichier = nullptr;
        CButtonVE_Image* parcourir = nullptr;
        CButtonVE_Image* format = nullptr;
    };
    void ActiverLigne(int k, bool oui);
    void ActiverDuree(bool oui);
    void ActiverFacteur(bool oui);
    // A typed value above 0; otherwise the message, the focus on the field, false.
    bool VerifierValeur(wxTextCtrl* champ, unsigned message);

    std::array<Ligne, NOMBRE_EMPLACEMENTS> lignes_;
    wxStaticText* labelDuree_ = nullptr;
    wxStaticText* uniteDuree_ = nullptr;
    wxStaticText* labelFacteur_ = nullptr;
    wxTextCtrl* duree_ = nullptr;
    wxTextCtrl* facteur_ = nullptr;
    wxStaticText* labelErreur_ = nullptr;
    wxTextCtrl* erreur_ = nullptr;
    CButtonVE_Image m_ok, m_annuler;
};

// Parses a typed number: the whole text (blanks around allowed) must be a finite number.
bool LireNombreSaisi(const std::string& texte, double& valeur);
