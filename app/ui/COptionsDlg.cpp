#include "app/ui/COptionsDlg.h"

#include <algorithm>
#include <cmath>

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include "app/COrvaneDoc.h"
#include "app/VCadreDocument.h"
#include "app/ui/CBarresDialogue.h"
#include "controls/ui/CButtonVE.h"
#include "foundation/AccesRegistre.h"
#include "foundation/Application.h"
#include "foundation/CConfig.h"
#include "foundation/ValeursRegistre.h"
#include "model/CListeMateriaux.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr unsigned TXT_REEL_HORS_BORNES = 77502;
constexpr unsigned TXT_ENTIER_HORS_BORNES = 77503;
constexpr unsigned TXT_PAGES = 77510;  // 77510 .. 77519: the page titles
constexpr unsigned TXT_PARCOURIR = 77549;
constexpr unsigned TXT_ANGLAIS = 77550, TXT_FRANCAIS = 77551;
constexpr int BITMAP_PARCOURIR = 106;
constexpr int TAILLE_TEXTE = 260;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }
std::string U(const wxString& s) { return std::string(s.utf8_str()); }

std::string Nombre(double v) { return Format("%.10g", v); }

// A number field kept within its range: a value outside it (or no number) is refused with a
// message, or, for a bounded field, brought to the nearer bound.
class CValidateurNombre : public wxValidator {
public:
    CValidateurNombre(double* r, int32_t* e, double mn, double mx, bool b)
        : reel(r), entier(e), min(mn), max(mx), borner(b) {}
    wxObject* Clone() const override { return new CValidateurNombre(*this); }
    std::string libelle;  // the field's label, named by the refusal

    bool Validate(wxWindow*) override {
        double v = 0;
        if (Lire(v)) return true;
        const std::string modele = Texte(entier ? TXT_ENTIER_HORS_BORNES : TXT_REEL_HORS_BORNES);
        const std::string plage =
            FormatAccepte(modele, "ss")
                ? Format(modele.c_str(), Nombre(min).c_str(), Nombre(max).c_str())
                : modele;
        BoiteMessage(libelle.empty() ? plage : libelle + ": " + plage, MB_OK, MB_ICONEXCLAMATION);
        if (GetWindow()) GetWindow()->SetFocus();
        return false;
    }
    bool TransferToWindow() override {
        if (auto* t = dynamic_cast<wxTextEntry*>(GetWindow()))
            t->ChangeValue(W(entier ? std::to_string(*entier) : Nombre(*reel)));
        return true;
    }
    bool TransferFromWindow() override {
        double v = 0;
        if (!Lire(v)) return false;
        if (entier) *entier = static_cast<int32_t>(v);
        else *reel = v;
        return true;
    }

private:
    bool Lire(double& v) const {
        auto* t = dynamic_cast<wxTextEntry*>(GetWindow());
        if (t == nullptr) return false;
        const std::string texte = TexteSupprimerEspaces(U(t->GetValue()));
        if (entier) {
            int n = 0;
            if (!LireEntier(texte, n)) return false;
            v = n;
        } else if (!LireDouble(texte, v) || !std::isfinite(v)) return false;
        if (borner) {
            v = std::min(std::max(v, min), max);
            return true;
        }
        return v >= min && v <= max;
    }
    double* reel;
    int32_t* entier;
    double min, max;
    bool borner;
};

// The application's key for one page's writes; nothing is written when it does not open.
class CleOptions {
public:
    CleOptions() : ouverte(OuvrirCleRegistre()) {}
    ~CleOptions() {
        if (ouverte) FermerCleRegistre();
    }
    bool Ouverte() const { return ouverte; }
    template <class T>
    void Ecrire(const char* nom, T valeur) {
        EcrireValeurRegistre(nom, &valeur, sizeof valeur);
    }
    void Texte(const char* nom, const std::string& texte) { EcrireChaineRegistre(nom, texte); }

private:
    bool ouverte;
};

// A 4-byte setting of exactly that width within the range, else the default.
int32_t LireEntier4(const char* nom, int32_t defaut, int32_t min, int32_t max) {
    int32_t v = defaut;
    LireValeurRegistreBornee(nom, v, min, max);
    return v;
}

std::string LireTexte(const char* nom, const std::string& defaut) {
    std::string t;
    if (!LireChaineRegistre(nom, t)) return defaut;
    return t.size() > TAILLE_TEXTE ? t.substr(0, TAILLE_TEXTE) : t;
}

std::string DossierProgramme() {
    const CConfig config;
    return config.dossierInstallation;
}

void ChoisirCouleur(wxWindow* parent, CBoutonCouleur* bouton, int32_t* valeur) {
    uint32_t c = static_cast<uint32_t>(*valeur);
    if (!ChoisirCouleurDialogue(parent, c)) return;
    *valeur = static_cast<int32_t>(c);
    bouton->SetCouleur(c);
}

// A file (filter given) or a folder (no filter) from its dialog, starting at the current value;
// "" when cancelled.
std::string ChoisirChemin(wxWindow* parent, int bouton, const std::string& initial,
                          const std::string& filtre) {
    if (COptionsDlg::ChoixChemin()) return COptionsDlg::ChoixChemin()(bouton, initial);
    if (filtre.empty()) {
        wxDirDialog dialogue(parent, W(Texte(34324)), W(initial),
                             wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
        return dialogue.ShowModal() == wxID_OK ? U(dialogue.GetPath()) : std::string();
    }
    wxFileDialog dialogue(parent, wxFileSelectorPromptStr, W(DossierDe(initial)), W(NomDe(initial)),
                          W(filtre), wxFD_OPEN);
    return dialogue.ShowModal() == wxID_OK ? U(dialogue.GetPath()) : std::string();
}

}  // namespace

std::function<std::string(int bouton, const std::string& initial)>& COptionsDlg::ChoixChemin() {
    static std::function<std::string(int, const std::string&)> choix;
    return choix;
}

// --- Pages ----------------------------------------------------------------------------------------

COptPage::COptPage(wxWindow* parent, int m) : wxPanel(parent, m), modele(m) {
    grille = new wxFlexGridSizer(2, 6, 10);
    grille->AddGrowableCol(1);
    auto* cadre = new wxBoxSizer(wxVERTICAL);
    cadre->Add(grille, 0, wxEXPAND | wxALL, 12);
    SetSizer(cadre);
}

bool COptPage::OnOK() {
    if (!Validate() || !TransferDataFromWindow()) return false;
    EcrireRegistre();
    return true;
}

bool COptPage::TransferDataToWindow() {
    for (const auto& [bouton, valeur] : couleurs)
        bouton->SetCouleur(static_cast<uint32_t>(*valeur));
    return wxPanel::TransferDataToWindow();
}

void COptPage::Ligne(unsigned texte, wxWindow* champ) {
    grille->Add(new wxStaticText(this, wxID_ANY, W(Texte(texte))), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(champ, 0, dynamic_cast<CBoutonCouleur*>(champ) ? 0 : wxEXPAND);
    if (auto* v = dynamic_cast<CValidateurNombre*>(champ->GetValidator()))
        v->libelle = Texte(texte);
}

wxTextCtrl* COptPage::Reel(int id, double* valeur, double min, double max, bool borner) {
    return new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(160, -1), 0,
                          CValidateurNombre(valeur, nullptr, min, max, borner));
}

wxTextCtrl* COptPage::Entier(int id, int32_t* valeur, int min, int max) {
    return new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(160, -1), 0,
                          CValidateurNombre(nullptr, valeur, min, max, false));
}

wxTextCtrl* COptPage::LigneChemin(unsigned texte, int idChamp, int idBouton,
                                  const std::string& valeur, std::function<void()> parcourir) {
    auto* champ = new wxTextCtrl(this, idChamp, "", wxDefaultPosition, wxSize(360, -1));
    champ->ChangeValue(W(valeur));
    auto* rangee = new wxBoxSizer(wxHORIZONTAL);
    rangee->Add(champ, 1, wxEXPAND | wxRIGHT, 4);
    auto* bouton = new CButtonVE_Image(this, idBouton, Texte(TXT_PARCOURIR));
    bouton->ChargerBitmap(BITMAP_PARCOURIR);
    bouton->Bind(wxEVT_BUTTON, [parcourir](wxCommandEvent&) { parcourir(); });
    rangee->Add(bouton);
    grille->Add(new wxStaticText(this, wxID_ANY, W(Texte(texte))), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(rangee, 1, wxEXPAND);
    return champ;
}

CBoutonCouleur* COptPage::Couleur(int id, int32_t* valeur) {
    auto* b = new CBoutonCouleur(this, id);
    b->SetCouleur(static_cast<uint32_t>(*valeur));
    couleurs.emplace_back(b, valeur);
    b->Bind(wxEVT_BUTTON, [this, b, valeur](wxCommandEvent&) { ChoisirCouleur(this, b, valeur); });
    return b;
}

COptPositionDlg::COptPositionDlg(wxWindow* parent) : COptPage(parent, 255) {
    const int ids[6] = {1029, 1030, 1031, 1026, 1027, 1028};
    double* valeurs[6] = {&camera.x,       &camera.y,       &camera.z,
                          &pointObserve.x, &pointObserve.y, &pointObserve.z};
    for (int i = 0; i < 6; ++i)
        Ligne(77520 + static_cast<unsigned>(i), Reel(ids[i], valeurs[i], -1e15, 1e15));
}

void COptPositionDlg::EcrireRegistre() {
    CleOptions cle;
    if (!cle.Ouverte()) return;
    cle.Ecrire("Camera : x", camera.x);
    cle.Ecrire("Camera : y", camera.y);
    cle.Ecrire("Camera : z", camera.z);
    cle.Ecrire("Point observe : x", pointObserve.x);
    cle.Ecrire("Point observe : y", pointObserve.y);
    cle.Ecrire("Point observe : z", pointObserve.z);
}

COptZoomDlg::COptZoomDlg(wxWindow* parent) : COptPage(parent, 257) {
    wxArrayString valeurs;
    for (const char* v : {"0.01", "0.1", "1", "10", "50", "100", "1000"}) valeurs.Add(v);
    auto* combo = new wxComboBox(this, 1044, "", wxDefaultPosition, wxSize(160, -1), valeurs, 0,
                                 CValidateurNombre(&zoom, nullptr, 1e-7, 2e20, true));
    Ligne(77526, combo);
    Ligne(77527, Couleur(1069, &couleurGrille));
    Ligne(77528, Reel(1065, &resolution, 1e-5, 5e15));
}

void COptZoomDlg::EcrireRegistre() {
    CleOptions cle;
    if (!cle.Ouverte()) return;
    cle.Ecrire("Zoom", zoom);
    cle.Ecrire("Grille : couleur", couleurGrille);
    cle.Ecrire("Grille : resolution", resolution);
}

COptAxesDlg::COptAxesDlg(wxWindow* parent) : COptPage(parent, 248) {
    casePrincipaux = new wxCheckBox(this, 1048, "");
    caseSecondaires = new wxCheckBox(this, 1052, "");
    Ligne(77529, casePrincipaux);
    Ligne(77530, caseSecondaires);
    Ligne(77531, Couleur(1050, &couleurPrincipaux));
    Ligne(77532, Couleur(1055, &couleurSecondaires));
    boutonVus = new wxRadioButton(this, 3670, "", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    boutonEvanescents = new wxRadioButton(this, 3671, "");
    Ligne(77533, boutonVus);
    Ligne(77534, boutonEvanescents);
    boutonVus->Bind(wxEVT_RADIOBUTTON,
                    [this](wxCommandEvent&) { locauxVus = 1, locauxEvanescents = 0; });
    boutonEvanescents->Bind(wxEVT_RADIOBUTTON,
                            [this](wxCommandEvent&) { locauxVus = 0, locauxEvanescents = 1; });
}

void COptAxesDlg::TransfererVersFenetre() {
    casePrincipaux->SetValue(principauxVus != 0);
    caseSecondaires->SetValue(secondairesVus != 0);
    boutonVus->SetValue(locauxVus != 0);
    boutonEvanescents->SetValue(locauxEvanescents != 0);
}

void COptAxesDlg::EcrireRegistre() {
    principauxVus = casePrincipaux->GetValue() ? 1 : 0;
    secondairesVus = caseSecondaires->GetValue() ? 1 : 0;
    CleOptions cle;
    if (!cle.Ouverte()) return;
    cle.Ecrire("Axes principaux : vus", principauxVus);
    cle.Ecrire("Axes secondaires : vus", secondairesVus);
    cle.Ecrire("Axes principaux : couleur", couleurPrincipaux);
    cle.Ecrire("Axes secondaires : couleur", couleurSecondaires);
    cle.Ecrire("Axes locaux : vus", locauxVus);
    cle.Ecrire("Axes locaux : evanescents", locauxEvanescents);
}

COptDimensionsDlg::COptDimensionsDlg(wxWindow* parent) : COptPage(parent, 252) {
    Ligne(77535, Reel(1063, &regionOccupee, 1e-7, 1e30));
}

void COptDimensionsDlg::EcrireRegistre() {
    CleOptions cle;
    if (cle.Ouverte()) cle.Ecrire("Region occupee", regionOccupee);
}

COptCouleursDlg::COptCouleursDlg(wxWindow* parent) : COptPage(parent, 251) {
    Ligne(77536, Couleur(1084, &couleurFond));
    caseSphere = new wxCheckBox(this, 1085, "");
    Ligne(77537, caseSphere);
}

void COptCouleursDlg::TransfererVersFenetre() { caseSphere->SetValue(fondSphere != 0); }

void COptCouleursDlg::EcrireRegistre() {
    fondSphere = caseSphere->GetValue() ? 1 : 0;
    CleOptions cle;
    if (!cle.Ouverte()) return;
    cle.Ecrire("Fond : couleur", couleurFond);
    cle.Ecrire("Fond : spherecouleur", fondSphere);
}

COptCopieDlg::COptCopieDlg(wxWindow* parent) : COptPage(parent, 250) {
    if (OuvrirCleRegistre()) {
        largeur = LireEntier4("Copie : largeur", 800, 2, 32767);
        hauteur = LireEntier4("Copie : hauteur", 800, 2, 32767);
        sens = LireEntier4("Copie : sens", 0, 0, 1);
        noirEtBlanc = LireEntier4("Copie : Noir et Blanc", 0, 0, 1);
        FermerCleRegistre();
    }
    champLargeur = Entier(1081, &largeur, 2, 32767);
    champHauteur = Entier(1086, &hauteur, 2, 32767);
    boutonLargeur = new wxRadioButton(this, 1089, W(Texte(77540)), wxDefaultPosition, wxDefaultSize,
                                      wxRB_GROUP);
    boutonHauteur = new wxRadioButton(this, 1091, W(Texte(77541)));
    caseNoirEtBlanc = new wxCheckBox(this, 1113, "");
    Ligne(77538, champLargeur);
    Ligne(77539, champHauteur);
    grille->Add(boutonLargeur);
    grille->Add(boutonHauteur);
    Ligne(77542, caseNoirEtBlanc);
    boutonLargeur->SetValue(sens == 0);
    boutonHauteur->SetValue(sens == 1);
    caseNoirEtBlanc->SetValue(noirEtBlanc != 0);
    boutonLargeur->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { sens = 0, ActiverSens(); });
    boutonHauteur->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { sens = 1, ActiverSens(); });
    ActiverSens();
}

void COptCopieDlg::ActiverSens() {
    champLargeur->Enable(sens == 0);
    champHauteur->Enable(sens == 1);
}

void COptCopieDlg::EcrireRegistre() {
    noirEtBlanc = caseNoirEtBlanc->GetValue() ? 1 : 0;
    CleOptions cle;
    if (!cle.Ouverte()) return;
    cle.Ecrire("Copie : largeur", largeur);
    cle.Ecrire("Copie : hauteur", hauteur);
    cle.Ecrire("Copie : sens", sens);
    cle.Ecrire("Copie : Noir et Blanc", noirEtBlanc);
}

COptMateriauxDlg::COptMateriauxDlg(wxWindow* parent, COrvaneDoc*) : COptPage(parent, 253) {
    if (OuvrirCleRegistre()) {
        chemin = LireTexte("Reference materiaux", "");
        FermerCleRegistre();
    }
    if (chemin.empty()) chemin = DossierProgramme() + "MaterialTab.dat";
    champChemin = LigneChemin(77543, 1143, 1144, chemin, [this] { Parcourir(); });
    listeMateriaux = new wxChoice(this, 1005);
    Ligne(77544, listeMateriaux);
    listeMateriaux->Enable(false);
    listeMateriaux->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        if (e.GetSelection() >= 0 && e.GetSelection() < static_cast<int>(numeros.size()))
            materiauMonde = numeros[static_cast<size_t>(e.GetSelection())];
    });
}

void COptMateriauxDlg::RemplirMateriaux(const CListeMateriaux* liste) {
    listeMateriaux->Clear();
    numeros.clear();
    if (liste == nullptr) return;
    for (const CMateriau& m : liste->materiaux) {
        listeMateriaux->Append(W(m.nom));
        numeros.push_back(m.numero);
        if (m.numero == materiauMonde)
            listeMateriaux->SetSelection(static_cast<int>(numeros.size()) - 1);
    }
}

void COptMateriauxDlg::Parcourir() {
    const std::string choisi = ChoisirChemin(
        this, 1144, chemin, Texte(34938) + " (*.dat,*.txt)|*.dat;*.txt|All files (*.*)|*.*");
    if (choisi.empty()) return;
    chemin = choisi;
    champChemin->ChangeValue(W(chemin));
}

void COptMateriauxDlg::EcrireRegistre() {
    chemin = U(champChemin->GetValue());
    CleOptions cle;
    if (cle.Ouverte()) cle.Texte("Reference materiaux", chemin);
}

COptNoviceDlg::COptNoviceDlg(wxWindow* parent, COrvaneDoc*) : COptPage(parent, 254) {
    if (OuvrirCleRegistre()) {
        executable = LireTexte("Executable Novice", executable);
        FermerCleRegistre();
    }
    champExecutable = LigneChemin(77545, 1141, 1142, executable, [this] { Parcourir(); });
    auto* caseDrapeau = new wxCheckBox(this, 2936, W(Texte(77546)));
    caseDrapeau->SetValue(drapeau != 0);
    caseDrapeau->Enable(false);
    caseDrapeau->Hide();
}

void COptNoviceDlg::Parcourir() {
    const std::string choisi =
        ChoisirChemin(this, 1142, executable, Texte(34938) + " (*.exe)|*.exe");
    if (choisi.empty()) return;
    executable = choisi;
    champExecutable->ChangeValue(W(executable));
}

void COptNoviceDlg::EcrireRegistre() {
    executable = U(champExecutable->GetValue());
    CleOptions cle;
    if (cle.Ouverte()) cle.Texte("Executable Novice", executable);
}

COptBddCmpDlg::COptBddCmpDlg(wxWindow* parent, COrvaneDoc*) : COptPage(parent, 249) {
    dossier = DossierProgramme() + "Components Database";
    if (OuvrirCleRegistre()) {
        dossier = LireTexte("Components DataBase", dossier);
        FermerCleRegistre();
    }
    champDossier = LigneChemin(77547, 2913, 2914, dossier, [this] { Parcourir(); });
}

void COptBddCmpDlg::Parcourir() {
    dossier = U(champDossier->GetValue());
    const std::string choisi = ChoisirChemin(this, 2914, dossier, "");
    if (choisi.empty()) return;
    dossier = choisi;
    champDossier->ChangeValue(W(dossier));
}

void COptBddCmpDlg::EcrireRegistre() {
    dossier = U(champDossier->GetValue());
    CleOptions cle;
    if (cle.Ouverte()) cle.Texte("Components DataBase", dossier);
}

COptLangDlg::COptLangDlg(wxWindow* parent) : COptPage(parent, 412) {
    liste = new wxChoice(this, 6700);
    Ligne(77548, liste);
    liste->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        code = e.GetSelection() == 0   ? LANGUE_ANGLAIS
               : e.GetSelection() == 1 ? LANGUE_FRANCAIS
                                       : code;
    });
}

void COptLangDlg::Initialiser(int langue) {
    code = langue;
    liste->Clear();
    if (langue != LANGUE_ANGLAIS && langue != LANGUE_FRANCAIS) return;
    liste->Append(W(Texte(TXT_ANGLAIS)));
    liste->Append(W(Texte(TXT_FRANCAIS)));
    liste->SetSelection(langue == LANGUE_ANGLAIS ? 0 : 1);
}

// --- Sheet -----------------------------------------------------------------------------------------

COptionsDlg::COptionsDlg(wxWindow* parent, COrvaneDoc& doc)
    : wxPropertySheetDialog(parent, 32711, W(Texte(34838))), document(doc) {
    CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* livre = GetBookCtrl();
    auto* position = new COptPositionDlg(livre);
    auto* zoom = new COptZoomDlg(livre);
    auto* axes = new COptAxesDlg(livre);
    auto* dimensions = new COptDimensionsDlg(livre);
    auto* couleurs = new COptCouleursDlg(livre);
    auto* copie = new COptCopieDlg(livre);
    auto* materiaux = new COptMateriauxDlg(livre, &document);
    auto* novice = new COptNoviceDlg(livre, &document);
    auto* bdd = new COptBddCmpDlg(livre, &document);
    pages = {position, zoom, axes, dimensions, couleurs, copie, materiaux, novice, bdd};
    // Built and given the language, but not part of the sheet.
    pageLangue = new COptLangDlg(this);
    pageLangue->Initialiser(LangueInterface);
    pageLangue->Hide();

    position->camera = document.m_camera;
    position->pointObserve = document.m_pointObserve;
    zoom->zoom = document.m_dZoom;
    zoom->couleurGrille = document.m_nGrilleCouleur;
    zoom->resolution = static_cast<double>(document.m_fGrilleResolution);
    axes->principauxVus = document.m_bAxesPrincipauxVus;
    axes->secondairesVus = document.m_bAxesSecondairesVus;
    axes->locauxVus = document.m_bAxesLocauxVus;
    axes->locauxEvanescents = document.m_bAxesLocauxEvanescents;
    axes->couleurPrincipaux = document.m_nAxesPrincipauxCouleur;
    axes->couleurSecondaires = document.m_nAxesSecondairesCouleur;
    dimensions->regionOccupee = document.m_dRegionOccupee;
    couleurs->couleurFond = document.m_nFondCouleur;
    couleurs->fondSphere = document.m_bFondSphere;
    materiaux->materiauMonde = document.m_nMateriauMonde;
    materiaux->RemplirMateriaux(document.m_pMateriaux.get());
    axes->TransfererVersFenetre();
    couleurs->TransfererVersFenetre();
    for (size_t i = 0; i < pages.size(); ++i) {
        pages[i]->TransferDataToWindow();
        livre->AddPage(pages[i], W(Texte(TXT_PAGES + static_cast<unsigned>(i))), i == 0);
    }
    pages[0]->visitee = true;
    livre->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
        if (e.GetSelection() >= 0 && e.GetSelection() < static_cast<int>(pages.size()))
            pages[static_cast<size_t>(e.GetSelection())]->visitee = true;
        e.Skip();
    });
    Bind(wxEVT_BUTTON, &COptionsDlg::SurOK, this, wxID_OK);
    LayoutDialog();
    // Wide enough for the nine tabs.
    SetSize(wxSize(std::max(GetSize().x, 1040), GetSize().y));
    CentreOnParent();
}

void COptionsDlg::SurOK(wxCommandEvent&) {
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i]->visitee) continue;
        if (!pages[i]->OnOK()) {
            GetBookCtrl()->SetSelection(i);
            return;
        }
    }
    EndModal(wxID_OK);
}

void COptionsDlg::CopierVersDocument() {
    auto* position = static_cast<COptPositionDlg*>(pages[0]);
    auto* zoom = static_cast<COptZoomDlg*>(pages[1]);
    auto* axes = static_cast<COptAxesDlg*>(pages[2]);
    auto* dimensions = static_cast<COptDimensionsDlg*>(pages[3]);
    auto* couleurs = static_cast<COptCouleursDlg*>(pages[4]);
    auto* materiaux = static_cast<COptMateriauxDlg*>(pages[6]);
    document.m_camera = position->camera;
    document.m_pointObserve = position->pointObserve;
    document.m_pointObserveInitial = position->pointObserve;
    document.m_dZoom = zoom->zoom;
    document.m_nGrilleCouleur = zoom->couleurGrille;
    document.m_fGrilleResolution = static_cast<float>(zoom->resolution);
    document.m_bAxesPrincipauxVus = axes->principauxVus;
    document.m_bAxesSecondairesVus = axes->secondairesVus;
    document.m_bAxesLocauxVus = axes->locauxVus;
    document.m_bAxesLocauxEvanescents = axes->locauxEvanescents;
    document.m_nAxesPrincipauxCouleur = axes->couleurPrincipaux;
    document.m_nAxesSecondairesCouleur = axes->couleurSecondaires;
    document.m_dRegionOccupee = dimensions->regionOccupee;
    document.m_nFondCouleur = couleurs->couleurFond;
    document.m_bFondSphere = couleurs->fondSphere;
    document.m_nMateriauMonde = materiaux->materiauMonde;
}

bool OuvrirOptions(wxWindow* parent, COrvaneDoc& document) {
    bool ok = false;
    {
        COptionsDlg feuille(parent, document);
        ok = feuille.ShowModal() == wxID_OK;
        if (ok) feuille.CopierVersDocument();
    }
    if (ok) {
        document.SynchroniserEtatVue();
        document.EtatVue().zoom =
            std::min(std::max(document.m_dZoom, CEtatVue::kZoomMin), CEtatVue::kZoomMax);
    }
    if (VCadreDocument* cadre = CadreDocument()) cadre->MettreAJourVues(1);
    return ok;
}
