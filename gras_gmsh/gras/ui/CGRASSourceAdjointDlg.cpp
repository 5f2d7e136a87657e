/*
 * Lets the user edit the two sources of an adjoint run and, in a second dialog, the primary
 * spectra used for its normalisation. A table of two Source records ties control ids to pointers
 * into the project, so the same loops fill, check and store both sources. Type and volume choices
 * reach the project at once; typed numbers, units and names wait in the controls until
 * EnregistrerSource has checked them. The normalisation dialog edits one current spectrum, which
 * OnAjouter puts into a list of its own. The constructors leave the controls empty, so ShowModal
 * has to load the values.
 */
#include "gras_gmsh/gras/ui/CGRASSourceAdjointDlg.h"
#include "controls/ui/LargeurTexte.h"

#include <cstdlib>

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "controls/ui/BoutonsDialogue.h"
#include "gras_gmsh/gras/ui/OutilsEtapesGRAS.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {
// The dialog of this type now running modally, or null. ShowModal sets it and puts the former
// value back afterwards, so a nested instance does not lose the outer one.
CGRASSourceAdjointDlg* courant = nullptr;
CGRASSourceAdjointNormalisationDlg* courantNorm = nullptr;
wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }
// The check and the storage both read fields through this function, so " 12 " is tested and stored
// as "12".
std::string Lu(const wxTextCtrl* c) { return TexteSupprimerEspaces(c->GetValue().utf8_string()); }
// ChangeValue sends no wxEVT_TEXT, unlike SetValue, so filling a field from code does not run the
// text handlers bound to it.
void Montrer(wxTextCtrl* c, const std::string& s) { c->ChangeValue(wxString::FromUTF8(s)); }
// Falls back to the value before when the list has no selection, so that -1 is not stored as a
// unit.
int Selection(const wxChoice* c, int avant) {
    return c->GetSelection() == wxNOT_FOUND ? avant : c->GetSelection();
}
// Indexes come from the project and may not fit the list as filled now. One outside it clears the
// selection, since wxWidgets asserts on an invalid index. With 3 entries, 2 is selected while 3
// and -1 give no selection.
void Choisir(wxChoice* c, int i) {
    c->SetSelection(i >= 0 && i < static_cast<int>(c->GetCount()) ? i : wxNOT_FOUND);
}
// Returns false in every case, so a caller can write "valid || Refuser(...)" and get both the
// message and the refusal.
bool Refuser(const wxString& champ, const std::string& texte) {
    BoiteMessage(Format(Texte(86540).c_str(), champ.utf8_string().c_str(), texte.c_str()), MB_OK,
                 MB_ICONEXCLAMATION);
    return false;
}
}  // namespace

CGRASSourceAdjointDlg* CGRASSourceAdjointDlg::Courant() { return courant; }
// FindWindow searches the dialog's children by id and the cast is not checked: the id must belong
// to a text field that the constructor has already created. The same holds for Liste and Radio
// with their own control types.
wxTextCtrl* CGRASSourceAdjointDlg::Champ(int id) const {
    return static_cast<wxTextCtrl*>(FindWindow(id));
}
wxChoice* CGRASSourceAdjointDlg::Liste(int id) const {
    return static_cast<wxChoice*>(FindWindow(id));
}
wxRadioButton* CGRASSourceAdjointDlg::Radio(int id) const {
    return static_cast<wxRadioButton*>(FindWindow(id));
}

CGRASSourceAdjointDlg::CGRASSourceAdjointDlg(CProjetGRAS* projet, wxWindow* parent)
    : wxDialog(parent, IDD, T(86590), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pProjet(projet) {
    CProjetGRAS& p = *projet;
    // The initialisers follow the member order of Source. Several neighbours share a type (four
    // ints, four string pointers), so swapping two of them still compiles but ties a control to
    // the wrong value. The ids are not consecutive, as in 3855, 3857, 3856 for X, Y, Z, which is
    // why they are listed and not computed. The pointers lead into the project, which must outlive
    // the dialog.
    sources_ = {{
        {{3851, 3852, 3853},
         {3855, 3857, 3856},
         3858,
         3859,
         3861,
         3875,
         &p.m_TypeSourceAdjointe,
         &p.m_CentreAdjX,
         &p.m_CentreAdjY,
         &p.m_CentreAdjZ,
         &p.m_RayonAdj,
         &p.m_UniteAdj,
         &p.m_IndexVolumeAdj,
         &p.m_NomVolumeAdj},
        {{3854, 3891, 3892},
         {3866, 3868, 3867},
         3869,
         3870,
         3865,
         3876,
         &p.m_TypeSourceExterne,
         &p.m_CentreExtX,
         &p.m_CentreExtY,
         &p.m_CentreExtZ,
         &p.m_RayonExt,
         &p.m_UniteExt,
         &p.m_IndexVolumeExt,
         &p.m_NomVolumeExt},
    }};
    auto champ = [this](int id) {
        return new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(90, -1));
    };
    auto* principal = new wxBoxSizer(wxVERTICAL);
    for (int s = 0; s < 2; ++s) {
        const Source& src = sources_[s];
        auto* boite = new wxStaticBoxSizer(wxVERTICAL, this, T(86591 + s));
        auto* radios = new wxBoxSizer(wxHORIZONTAL);
        for (int k = 0; k < 3; ++k) {
            // wxRB_GROUP on the first of the three starts a new group, and the two created after
            // it join it. Without the flag the external source's buttons would be exclusive with
            // the adjoint ones.
            auto* r = new wxRadioButton(this, src.radios[k], T(86593 + k), wxDefaultPosition,
                                        wxDefaultSize, k == 0 ? wxRB_GROUP : 0);
            radios->Add(r, 0, wxALL, 3);
            // s and k are captured by value: the handler runs long after the loop variables are
            // gone.
            r->Bind(wxEVT_RADIOBUTTON, [this, s, k](wxCommandEvent&) { OnType(s, k); });
        }
        boite->Add(radios, 0);
        // Five columns, filled in order of insertion. A row with fewer controls is padded with
        // spacers up to five cells; leaving one out would shift all later rows.
        auto* g = new wxFlexGridSizer(5, 4, 6);
        g->Add(new wxStaticText(this, wxID_ANY, T(86562)), 0, wxALIGN_CENTER_VERTICAL);
        for (int id : src.centres) g->Add(champ(id), 0);
        g->AddSpacer(1);
        g->Add(new wxStaticText(this, wxID_ANY, T(34014)), 0, wxALIGN_CENTER_VERTICAL);
        g->Add(champ(src.rayon), 0);
        g->Add(new wxChoice(this, src.uniteRayon), 0);
        g->AddSpacer(1);
        g->AddSpacer(1);
        g->Add(new wxStaticText(this, wxID_ANY, T(34017)), 0, wxALIGN_CENTER_VERTICAL);
        g->Add(new wxChoice(this, src.volume, wxDefaultPosition, wxSize(160, -1)), 0);
        g->Add(new wxTextCtrl(this, src.nom), 0);
        g->AddSpacer(1);
        g->AddSpacer(1);
        // Field id, unit list id and label text for each energy row. The adjoint source has a
        // lower and an upper energy, the external one an upper energy alone.
        const std::vector<std::array<int, 3>> energies =
            s == 0 ? std::vector<std::array<int, 3>>{{3860, 3862, 86596}, {3863, 3864, 86597}}
                   : std::vector<std::array<int, 3>>{{3873, 3874, 86597}};
        for (const auto& e : energies) {
            g->Add(new wxStaticText(this, wxID_ANY, T(e[2])), 0, wxALIGN_CENTER_VERTICAL);
            g->Add(champ(e[0]), 0);
            g->Add(new wxChoice(this, e[1]), 0);
            g->AddSpacer(1);
            g->AddSpacer(1);
        }
        boite->Add(g, 0, wxALL, 4);
        principal->Add(boite, 0, wxEXPAND | wxALL, 6);
        FindWindow(src.volume)->Bind(wxEVT_CHOICE, [this, s](wxCommandEvent&) { OnVolume(s); });
    }
    normalisation_.Create(this, 3877, Texte(86598));
    principal->Add(&normalisation_, 0, wxALL, 8);
    principal->Add(BoutonsEtapeGRAS(this, precedent_, 3872, suivant_, 3871, annuler_), 0,
                   wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(principal);
    normalisation_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNormalisation(); });
    // EnregistrerSource is passed as the check of the step: its false result keeps the dialog
    // open.
    LierBoutonsEtapeGRAS(this, precedent_, suivant_, annuler_,
                         [this] { return EnregistrerSource(); });
}

CGRASSourceAdjointDlg::~CGRASSourceAdjointDlg() {
    if (courant == this) courant = nullptr;
}

// True when a volume is picked from a list and known by its index, false when its name is typed.
// ShowModal and EnregistrerSource both ask here, so the control that is shown is also the one that
// is checked.
bool CGRASSourceAdjointDlg::ListeDeVolumes() const {
    return m_pProjet->m_ExporterGDML || m_pProjet->m_ListeNomsVolumes;
}

// Loads the project into the controls, then runs the dialog. The lists are filled before their
// selection is set, because an index is accepted only if the list already holds that entry.
int CGRASSourceAdjointDlg::ShowModal() {
    CProjetGRAS& p = *m_pProjet;
    annuler_.ChargerBitmap(108);
    if (m_pDoc) p.m_pDoc = m_pDoc;
    const bool liste = ListeDeVolumes();
    for (Source& s : sources_) {
        // The list and the name field exclude each other; exactly one of them is visible for each
        // source.
        FindWindow(s.volume)->Show(liste);
        FindWindow(s.nom)->Show(!liste);
        wxChoice* v = Liste(s.volume);
        // Emptied first so that showing the same dialog object again does not double the entries.
        v->Clear();
        if (liste) {
            if (p.m_ExporterGDML) {
                // A null component still gets an empty entry. Skipping it would shift the later
                // ones, and the stored index would then name another component.
                for (CComposant* c : p.m_Composants)
                    v->Append(wxString::FromUTF8(c ? c->nom : std::string()));
            } else {
                for (const std::string& n : p.m_NomsVolumes) v->Append(wxString::FromUTF8(n));
            }
            Choisir(v, *s.index);
        } else {
            Montrer(Champ(s.nom), *s.nomVolume);
        }
        const int type = *s.type;
        for (int k = 0; k < 3; ++k) Radio(s.radios[k])->SetValue(k == type);
        // Type 0 is a free sphere: centre and radius are typed and no volume is needed. Type 1
        // takes its centre from a volume but keeps a typed radius. Type 2 takes everything from
        // the volume, so the radius and its unit are locked as well.
        for (int id : s.centres) FindWindow(id)->Enable(type == 0);
        FindWindow(s.rayon)->Enable(type != 2);
        FindWindow(s.uniteRayon)->Enable(type != 2);
        v->Enable(type != 0);
        Montrer(Champ(s.centres[0]), *s.centreX);
        Montrer(Champ(s.centres[1]), *s.centreY);
        Montrer(Champ(s.centres[2]), *s.centreZ);
        Montrer(Champ(s.rayon), *s.valeurRayon);
        RemplirUnitesGRAS(Liste(s.uniteRayon), true, *s.unite);
    }
    Montrer(Champ(3860), p.m_EminSourceAdj);
    Montrer(Champ(3863), p.m_EmaxSourceAdj);
    Montrer(Champ(3873), p.m_EmaxSourceExt);
    // The second argument picks the kind of unit: false for the energies here, true for the
    // lengths above.
    RemplirUnitesGRAS(Liste(3862), false, p.m_UniteEminSourceAdj);
    RemplirUnitesGRAS(Liste(3864), false, p.m_UniteEmaxSourceAdj);
    RemplirUnitesGRAS(Liste(3874), false, p.m_UniteEmaxSourceExt);
    Layout();
    CGRASSourceAdjointDlg* avant = courant;
    courant = this;
    const int r = wxDialog::ShowModal();
    courant = avant;
    return r;
}

void CGRASSourceAdjointDlg::MontrerVolume(int source) {
    Source& s = sources_[source];
    if (*s.type == 0) return;
    double centre[3], rayon;
    BoiteVolumeGRAS(*m_pProjet, *s.index, centre, rayon);
    for (int k = 0; k < 3; ++k) Montrer(Champ(s.centres[k]), Format("%f", centre[k]));
    if (*s.type == 2) Montrer(Champ(s.rayon), Format("%f", rayon));
}

// Stores the type at once and resets the volume: -1 for a free sphere, otherwise 0, the first
// entry. Coming back to a volume type therefore starts again from the first volume. MontrerVolume
// comes last because it depends on the new type and index.
void CGRASSourceAdjointDlg::OnType(int source, int type) {
    Source& s = sources_[source];
    *s.type = type;
    *s.index = type == 0 ? -1 : 0;
    for (int k = 0; k < 3; ++k) Radio(s.radios[k])->SetValue(k == type);
    for (int id : s.centres) FindWindow(id)->Enable(type == 0);
    FindWindow(s.rayon)->Enable(type != 2);
    FindWindow(s.uniteRayon)->Enable(type != 2);
    Liste(s.volume)->Enable(type != 0);
    Choisir(Liste(s.volume), *s.index);
    Choisir(Liste(s.uniteRayon), *s.unite);
    MontrerVolume(source);
}

void CGRASSourceAdjointDlg::OnVolume(int source) {
    *sources_[source].index = Liste(sources_[source].volume)->GetSelection();
    // The index must already be stored, as MontrerVolume reads it from the project and not from
    // the list.
    MontrerVolume(source);
}

void CGRASSourceAdjointDlg::OnNormalisation() {
    CGRASSourceAdjointNormalisationDlg d(m_pProjet, this);
    // The dialog gets a copy before ShowModal, which builds its rows from it. Unless it ends with
    // 1, the copy is dropped and the project keeps its spectra.
    d.m_Spectres = m_pProjet->m_SpectresPrimaires;
    if (d.ShowModal() == 1) m_pProjet->m_SpectresPrimaires = d.m_Spectres;
}

// Works in two passes: the checks come first and return at the first refusal, then the values are
// stored. A refusal therefore leaves the numbers, units and names of the project as they were.
bool CGRASSourceAdjointDlg::EnregistrerSource() {
    CProjetGRAS& p = *m_pProjet;
    auto nombre = [this](int id, const wxString& nom) {
        const std::string t = Lu(Champ(id));
        return CProjetGRAS::NombreValide(t) || Refuser(nom, t);
    };
    const bool liste = ListeDeVolumes();
    for (int n = 0; n < 2; ++n) {
        const Source& s = sources_[n];
        const wxString nom = T(86591 + n);
        // These four are checked for all source types, including fields that are disabled, because
        // the second pass stores them all.
        if (!nombre(s.centres[0], nom + " X") || !nombre(s.centres[1], nom + " Y") ||
            !nombre(s.centres[2], nom + " Z") || !nombre(s.rayon, nom + " " + T(34014)))
            return false;
        // A free sphere has no volume to check.
        if (*s.type == 0) continue;
        // With a list, the stored index must point at an existing entry: index 0 is refused when
        // the list is empty. Without one, the typed name must pass MotValide.
        if (liste ? (*s.index < 0 || *s.index >= static_cast<int>(Liste(s.volume)->GetCount()))
                  : !CProjetGRAS::MotValide(Lu(Champ(s.nom)))) {
            BoiteMessage(Format(Texte(86599).c_str(), nom.utf8_string().c_str()), MB_OK,
                         MB_ICONEXCLAMATION);
            return false;
        }
    }
    if (!nombre(3860, T(86596)) || !nombre(3863, T(86597)) ||
        !nombre(3873, T(86592) + " " + T(86597)))
        return false;
    // Emin below Emax, each in its own unit (the tables go up by factors of 1000 from eV, J last).
    auto enEV = [](const std::string& t, int unite) {
        const double v = std::strtod(t.c_str(), nullptr);
        // 1.602176634e-19 J is one eV, so dividing by it turns joules into eV. For the other units
        // the loop multiplies by 1000 once per step: index 0 gives 1, index 2 gives 1e6.
        if (unite == 6) return v / 1.602176634e-19;
        double f = 1;
        for (int i = 0; i < unite && i < 6; ++i) f *= 1000;
        return v * f;
    };
    // Comparing in eV lets the units differ: 100 with unit 1 is 1e5 and passes against 1 with unit
    // 2, which is 1e6. Equal energies are refused, so 1000 with unit 1 does not pass against 1
    // with unit 2.
    if (enEV(Lu(Champ(3860)), Selection(Liste(3862), p.m_UniteEminSourceAdj)) >=
        enEV(Lu(Champ(3863)), Selection(Liste(3864), p.m_UniteEmaxSourceAdj))) {
        BoiteMessage(Texte(86600), MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    for (Source& s : sources_) {
        *s.centreX = Lu(Champ(s.centres[0]));
        *s.centreY = Lu(Champ(s.centres[1]));
        *s.centreZ = Lu(Champ(s.centres[2]));
        *s.valeurRayon = Lu(Champ(s.rayon));
        *s.unite = Selection(Liste(s.uniteRayon), *s.unite);
        // When the volume comes from a list, ShowModal never filled the name field; storing it
        // then would overwrite the name kept in the project.
        if (!liste) *s.nomVolume = Lu(Champ(s.nom));
    }
    p.m_EminSourceAdj = Lu(Champ(3860));
    p.m_UniteEminSourceAdj = Selection(Liste(3862), p.m_UniteEminSourceAdj);
    p.m_EmaxSourceAdj = Lu(Champ(3863));
    p.m_UniteEmaxSourceAdj = Selection(Liste(3864), p.m_UniteEmaxSourceAdj);
    p.m_EmaxSourceExt = Lu(Champ(3873));
    p.m_UniteEmaxSourceExt = Selection(Liste(3874), p.m_UniteEmaxSourceExt);
    return true;
}

// --- Primary spectra of the normalisation ---

CGRASSourceAdjointNormalisationDlg* CGRASSourceAdjointNormalisationDlg::Courant() {
    return courantNorm;
}
wxTextCtrl* CGRASSourceAdjointNormalisationDlg::Champ(int id) const {
    return static_cast<wxTextCtrl*>(FindWindow(id));
}
wxChoice* CGRASSourceAdjointNormalisationDlg::Liste(int id) const {
    return static_cast<wxChoice*>(FindWindow(id));
}

// The starting spectrum, used when the dialog is built and again after each successful OnAjouter.
// Shapes are coded 2 and 3, not 0 and 1, and the radio buttons, the row texts and the parameter
// label rely on these codes.
CSpectrePrimaireGRAS CGRASSourceAdjointNormalisationDlg::SpectreInitial() {
    CSpectrePrimaireGRAS s;
    s.m_Forme = 2;
    s.m_Particule = 0;
    s.m_Parametre = "1";
    s.m_Coefficient = "0.";
    s.m_UniteFluence = 0;
    s.m_Emin = "0.";
    s.m_Emax = "0.";
    s.m_UniteEnergie = 1;
    return s;
}

// Texts in column order: shape, particle, fluence, parameter, energy range. The starting spectrum
// gives "0. m-2" in the third and "0. < E < 0. " plus its unit in the fifth. The name put before
// the parameter depends on the shape; a code other than 2 or 3 leaves the shape empty and the
// parameter unnamed.
std::array<std::string, 5> CGRASSourceAdjointNormalisationDlg::TextesLigne(
    const CSpectrePrimaireGRAS& s) {
    const std::string forme = s.m_Forme == 2   ? Texte(34878)
                              : s.m_Forme == 3 ? Texte(34879)
                                               : std::string();
    const std::string parametre = s.m_Forme == 2   ? Texte(34880) + "= " + s.m_Parametre
                                  : s.m_Forme == 3 ? Texte(34881) + "= " + s.m_Parametre
                                                   : s.m_Parametre;
    return {forme, CProjetGRAS::NomParticule(s.m_Particule),
            s.m_Coefficient + " " + (s.m_UniteFluence == 0 ? "m-2" : "cm-2"), parametre,
            s.m_Emin + " < E < " + s.m_Emax + " " + CProjetGRAS::UniteEnergie(s.m_UniteEnergie)};
}

CGRASSourceAdjointNormalisationDlg::CGRASSourceAdjointNormalisationDlg(CProjetGRAS* projet,
                                                                       wxWindow* parent)
    : wxDialog(parent, IDD, T(86601), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pProjet(projet),
      m_SpectreCourant(SpectreInitial()) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    liste_ = new wxListCtrl(this, 3878, wxDefaultPosition, wxSize(420, 160),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    principal->Add(liste_, 1, wxEXPAND | wxALL, 6);
    auto* formes = new wxBoxSizer(wxHORIZONTAL);
    formes->Add(
        new wxRadioButton(this, 3887, T(34878), wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
        wxALL, 3);
    formes->Add(new wxRadioButton(this, 3888, T(34879)), 0, wxALL, 3);
    principal->Add(formes, 0, wxLEFT, 6);
    // Four columns here, so each row must add four cells; the spacer completes the fluence row.
    auto* g = new wxFlexGridSizer(4, 4, 6);
    auto champ = [this](int id) {
        return new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
    };
    g->Add(new wxStaticText(this, wxID_ANY, T(34087)), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(new wxChoice(this, 3881), 0);
    g->Add(new wxStaticText(this, 3889, T(34880) + ":"), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(champ(3890), 0);
    g->Add(new wxStaticText(this, wxID_ANY, T(34085)), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(champ(3882), 0);
    g->Add(new wxChoice(this, 3883), 0);
    g->AddSpacer(1);
    g->Add(new wxStaticText(this, wxID_ANY, T(34086)), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(champ(3884), 0);
    g->Add(champ(3885), 0);
    g->Add(new wxChoice(this, 3850), 0);
    principal->Add(g, 0, wxALL, 6);
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    ajouter_.Create(this, 3886, Texte(34083));
    editer_.Create(this, 3879, Texte(34082));
    supprimer_.Create(this, 3880, Texte(86602));
    for (CButtonVE_Image* b : {&ajouter_, &editer_, &supprimer_}) boutons->Add(b, 0, wxALL, 3);
    principal->Add(boutons, 0, wxLEFT, 6);
    principal->Add(DDX_BoutonsOKAnnuler(this, ok_, annuler_), 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(principal);

    liste_->Bind(wxEVT_LIST_ITEM_SELECTED,
                 [this](wxListEvent& e) { OnSelection(static_cast<int>(e.GetIndex()), true); });
    liste_->Bind(wxEVT_LIST_ITEM_DESELECTED,
                 [this](wxListEvent& e) { OnSelection(static_cast<int>(e.GetIndex()), false); });
    FindWindow(3887)->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnForme(2); });
    FindWindow(3888)->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnForme(3); });
    // Ties a list to one int member of the current spectrum. The inner handler copies id and the
    // member pointer, since both parameters end with this call. While occupe_ is set, changes are
    // ignored because ActualiserChamps is copying the other way.
    auto liste = [this](int id, int CSpectrePrimaireGRAS::*champ) {
        FindWindow(id)->Bind(wxEVT_CHOICE, [this, id, champ](wxCommandEvent&) {
            if (!occupe_) m_SpectreCourant.*champ = Liste(id)->GetSelection();
        });
    };
    liste(3881, &CSpectrePrimaireGRAS::m_Particule);
    liste(3883, &CSpectrePrimaireGRAS::m_UniteFluence);
    liste(3850, &CSpectrePrimaireGRAS::m_UniteEnergie);
    // The same for text fields. The string is kept as typed on each keystroke; whether it reads as
    // a number is checked in OnAjouter.
    auto texte = [this](int id, std::string CSpectrePrimaireGRAS::*champ) {
        FindWindow(id)->Bind(wxEVT_TEXT, [this, id, champ](wxCommandEvent&) {
            if (!occupe_) m_SpectreCourant.*champ = Champ(id)->GetValue().utf8_string();
        });
    };
    texte(3882, &CSpectrePrimaireGRAS::m_Coefficient);
    texte(3884, &CSpectrePrimaireGRAS::m_Emin);
    texte(3885, &CSpectrePrimaireGRAS::m_Emax);
    texte(3890, &CSpectrePrimaireGRAS::m_Parametre);
    ajouter_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAjouter(); });
    editer_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditer(); });
    supprimer_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSupprimer(); });
}

CGRASSourceAdjointNormalisationDlg::~CGRASSourceAdjointNormalisationDlg() {
    if (courantNorm == this) courantNorm = nullptr;
}

// The lists must be filled before ActualiserChamps, which selects entries by index and would find
// nothing to select in an empty list.
int CGRASSourceAdjointNormalisationDlg::ShowModal() {
    ChargerImagesBoutons(ok_, annuler_);
    wxChoice* particules = Liste(3881);
    particules->Clear();
    // The position in the list is the particle code, so these four texts stand for 0 to 3.
    for (unsigned t = 36190; t <= 36193; ++t) particules->Append(T(t));
    Liste(3883)->Clear();
    Liste(3883)->Append("m-2");
    Liste(3883)->Append("cm-2");
    RemplirUnitesGRAS(Liste(3850), false, -1);
    RemplirListe();
    ActualiserChamps();
    editer_.Enable(false);
    supprimer_.Enable(false);
    CGRASSourceAdjointNormalisationDlg* avant = courantNorm;
    courantNorm = this;
    const int r = wxDialog::ShowModal();
    courantNorm = avant;
    return r;
}

// Rebuilds the whole table from m_Spectres, so row numbers and vector indexes stay equal. ClearAll
// also removes the columns, which is why they are inserted anew each time.
void CGRASSourceAdjointNormalisationDlg::RemplirListe() {
    liste_->ClearAll();
    const struct {
        unsigned texte;
        int largeur;
        wxListColumnFormat alignement;
    } colonnes[] = {{34033, 45, wxLIST_FORMAT_CENTRE},
                    {34087, 65, wxLIST_FORMAT_LEFT},
                    {34028, 75, wxLIST_FORMAT_CENTRE},
                    {34085, 85, wxLIST_FORMAT_CENTRE},
                    {34086, 130, wxLIST_FORMAT_CENTRE}};
    for (int c = 0; c < 5; ++c)
        InsererColonne(*liste_, c, T(colonnes[c].texte), colonnes[c].alignement,
                       colonnes[c].largeur);
    for (size_t i = 0; i < m_Spectres.size(); ++i) {
        const std::array<std::string, 5> t = TextesLigne(m_Spectres[i]);
        const long ligne = liste_->InsertItem(static_cast<long>(i), wxString::FromUTF8(t[0]));
        for (int c = 1; c < 5; ++c) liste_->SetItem(ligne, c, wxString::FromUTF8(t[c]));
    }
}

// Copies the current spectrum to the controls, then sets the button that adds. Its text tells what
// OnAjouter will do: modify while a row is being edited, insert when a row is merely chosen,
// append otherwise. In that last state there is no row to edit or delete, so those two buttons are
// disabled.
void CGRASSourceAdjointNormalisationDlg::ActualiserChamps() {
    const CSpectrePrimaireGRAS& s = m_SpectreCourant;
    occupe_ = true;
    static_cast<wxRadioButton*>(FindWindow(3887))->SetValue(s.m_Forme != 3);
    static_cast<wxRadioButton*>(FindWindow(3888))->SetValue(s.m_Forme == 3);
    static_cast<wxStaticText*>(FindWindow(3889))->SetLabel(T(s.m_Forme == 3 ? 34881 : 34880) + ":");
    Choisir(Liste(3881), s.m_Particule);
    Choisir(Liste(3883), s.m_UniteFluence);
    Choisir(Liste(3850), s.m_UniteEnergie);
    Montrer(Champ(3890), s.m_Parametre);
    Montrer(Champ(3882), s.m_Coefficient);
    Montrer(Champ(3884), s.m_Emin);
    Montrer(Champ(3885), s.m_Emax);
    occupe_ = false;
    if (m_Modification) {
        ajouter_.SetLabel(T(34082));
    } else if (m_LigneChoisie) {
        ajouter_.SetLabel(T(34084));
    } else {
        ajouter_.SetLabel(T(34083));
        editer_.Enable(false);
        supprimer_.Enable(false);
    }
}

// Choosing a row does not load it: the fields keep the current spectrum, so it can be inserted
// before that row. Loading is left to OnEditer. A deselection or an index outside the vector
// clears the choice and both flags.
void CGRASSourceAdjointNormalisationDlg::OnSelection(int ligne, bool choisie) {
    if (choisie && ligne >= 0 && ligne < static_cast<int>(m_Spectres.size())) {
        m_IndexChoisi = ligne;
        m_Modification = false;
        m_LigneChoisie = true;
        editer_.Enable(true);
        supprimer_.Enable(true);
    } else {
        m_IndexChoisi = -1;
        m_Modification = m_LigneChoisie = false;
        editer_.Enable(false);
        supprimer_.Enable(false);
    }
    ActualiserChamps();
}

void CGRASSourceAdjointNormalisationDlg::OnForme(int forme) {
    m_SpectreCourant.m_Forme = forme;
    // Clears the other button of the pair and leaves the clicked one to wxWidgets.
    static_cast<wxRadioButton*>(FindWindow(forme == 2 ? 3888 : 3887))->SetValue(false);
    static_cast<wxStaticText*>(FindWindow(3889))->SetLabel(T(forme == 3 ? 34881 : 34880) + ":");
}

void CGRASSourceAdjointNormalisationDlg::OnEditer() {
    if (m_IndexChoisi < 0 || m_IndexChoisi >= static_cast<int>(m_Spectres.size())) return;
    // Works on a copy; the row itself stays unchanged until OnAjouter replaces it.
    m_SpectreCourant = m_Spectres[m_IndexChoisi];
    m_Modification = true;
    ActualiserChamps();
}

void CGRASSourceAdjointNormalisationDlg::OnSupprimer() {
    if (m_IndexChoisi < 0 || m_IndexChoisi >= static_cast<int>(m_Spectres.size())) return;
    m_Spectres.erase(m_Spectres.begin() + m_IndexChoisi);
    // The choice is cleared before the refresh, so that ActualiserChamps sees no chosen row and
    // disables editing and deleting.
    m_IndexChoisi = -1;
    m_Modification = m_LigneChoisie = false;
    RemplirListe();
    ActualiserChamps();
}

bool CGRASSourceAdjointNormalisationDlg::OnAjouter() {
    const CSpectrePrimaireGRAS& s = m_SpectreCourant;
    const std::pair<unsigned, const std::string*> nombres[] = {
        {34085, &s.m_Coefficient}, {34880, &s.m_Parametre}, {86596, &s.m_Emin}, {86597, &s.m_Emax}};
    // All four numbers are tested before the list is touched, so a refusal changes nothing and
    // keeps the fields.
    for (const auto& n : nombres)
        if (!CProjetGRAS::NombreValide(TexteSupprimerEspaces(*n.second)))
            return Refuser(T(n.first), *n.second);
    const bool choisi = m_IndexChoisi >= 0 && m_IndexChoisi < static_cast<int>(m_Spectres.size());
    if (!choisi) {
        m_Spectres.push_back(s);
    } else {
        // Erasing and then inserting at the same index replaces the row. With rows A, B, C, index
        // 1 and a new X, an edit gives A, X, C and an insertion A, X, B, C. Erasing a sole row
        // leaves index 0 equal to the end, where inserting is still valid.
        if (m_Modification) m_Spectres.erase(m_Spectres.begin() + m_IndexChoisi);
        m_Spectres.insert(m_Spectres.begin() + m_IndexChoisi, s);
    }
    // Reset only after the insertion: s refers to this same object, and an earlier reset would add
    // the starting spectrum instead.
    m_SpectreCourant = SpectreInitial();
    RemplirListe();
    ActualiserChamps();
    return true;
}
