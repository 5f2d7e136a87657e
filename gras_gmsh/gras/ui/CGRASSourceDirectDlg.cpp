/*
 * Lets the user describe the source of a direct run: its type and shape, position, direction,
 * particle and energy spectrum, with a second dialog for the angular parameters. Choices from
 * lists and radio buttons mostly go into the project at once and decide which fields are shown or
 * enabled. Typed numbers and units stay in the controls until EnregistrerSource has checked those
 * that are visible and enabled. ShowModal loads everything and reuses the same handlers to set up
 * the shape and energy parts. The angular dialog reads the type chosen in the first one and stores
 * the parameters that type uses.
 */
#include "gras_gmsh/gras/ui/CGRASSourceDirectDlg.h"

#include <algorithm>
#include <cstdlib>

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/ui/BoutonsDialogue.h"
#include "gras_gmsh/gras/CProjetGRAS.h"
#include "gras_gmsh/gras/ui/OutilsEtapesGRAS.h"
#include "mc_runs/ui/CFormatFluxDlg.h"
#include "model/CComposant.h"
#include "platform/DialogueFichier.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {
// Each pointer holds the dialog of its type that is running modally, or null; ShowModal restores
// the former value on return.
CGRASSourceDirectDlg* courant = nullptr;
CGRASSourceDirectParameterDlg* courantParam = nullptr;
wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }
// Builds a label from a common word and a specific one, for instance text 34090, then text 34092,
// then " :".
wxString L(unsigned k) { return T(34090) + " " + T(k) + " :"; }

// Refills a list and selects an entry if the index exists; otherwise nothing is selected, as
// wxWidgets asserts on an invalid index. The position of a text is the code stored in the project,
// so the order of the texts must not change.
void Remplir(wxChoice* liste, std::initializer_list<unsigned> textes, int selection) {
    liste->Clear();
    for (unsigned t : textes) liste->Append(T(t));
    liste->SetSelection(selection >= 0 && selection < static_cast<int>(liste->GetCount())
                            ? selection
                            : wxNOT_FOUND);
}
// Returns the text as typed. The cast is unchecked, so the window has to be a text field, and a
// list in Selection below.
std::string Lu(wxWindow* w) { return static_cast<wxTextCtrl*>(w)->GetValue().utf8_string(); }
// Without a selection the value before is kept, so -1 is not stored as a unit.
int Selection(wxWindow* w, int avant) {
    const int s = static_cast<wxChoice*>(w)->GetSelection();
    return s == wxNOT_FOUND ? avant : s;
}
// Factor of an energy unit of the source lists (eV, keV, MeV, GeV, TeV, PeV, J) to MeV.
double FacteurEnergie(int unite) {
    // A joule is 1 / 1.602176634e-13 MeV, about 6.24e12. With unit 1, a value of 500 becomes 500 *
    // 1e-3 = 0.5 MeV. An index outside 0 to 6 gets the factor 1, as if it were MeV.
    static const double f[] = {1e-6, 1e-3, 1, 1e3, 1e6, 1e9, 1 / 1.602176634e-13};
    return unite >= 0 && unite < 7 ? f[unite] : 1;
}
// A typed number that does not read: its message names the field; false.
bool Refuser(const wxString& champ, const std::string& texte) {
    BoiteMessage(Format(Texte(86540).c_str(), champ.utf8_string().c_str(), texte.c_str()), MB_OK,
                 MB_ICONEXCLAMATION);
    return false;
}

// Shape texts, by shape code.
unsigned TexteForme(int forme) {
    // Codes 2 and 6 share a text, so a shape cannot be found back from what the list shows. The
    // handlers go from list position to code through Formes instead.
    static const unsigned t[] = {34100, 34598, 34597, 34595, 34596,
                                 32709, 34597, 32708, 34601, 34101};
    return forme >= 0 && forme <= 9 ? t[forme] : 34100;
}
}  // namespace

// The shape codes offered for a source type, in the order of the list. AfficherFormes fills the
// list from this vector and OnForme turns a position back into a code with it: for type 3,
// position 1 is code 5. The first code is also the default when the stored shape does not belong
// to the type. Type 0 and unknown types have no shape and give an empty vector.
std::vector<int> CGRASSourceDirectDlg::Formes(int typeSource) {
    switch (typeSource) {
        case 1: return {0, 1, 2, 3, 4};
        case 2: return {0, 3, 4};
        case 3:
        case 4: return {6, 5, 7, 8, 9};
        default: return {};
    }
}

CGRASSourceDirectDlg* CGRASSourceDirectDlg::Courant() { return courant; }
// Looks the control up by id among the dialog's children without checking its type: the id must
// exist and belong to a text field. Liste and Radio ask the same for theirs.
wxTextCtrl* CGRASSourceDirectDlg::Champ(int id) const {
    return static_cast<wxTextCtrl*>(FindWindow(id));
}
wxChoice* CGRASSourceDirectDlg::Liste(int id) const {
    return static_cast<wxChoice*>(FindWindow(id));
}
wxRadioButton* CGRASSourceDirectDlg::Radio(int id) const {
    return static_cast<wxRadioButton*>(FindWindow(id));
}

CGRASSourceDirectDlg::CGRASSourceDirectDlg(CProjetGRAS* projet, wxWindow* parent)
    : wxDialog(parent, IDD, T(86560), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pProjet(projet) {
    auto champ = [this](int id) {
        return new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(90, -1));
    };
    auto etiquette = [this](int id, const wxString& t = wxString()) {
        return new wxStaticText(this, id, t);
    };
    auto* principal = new wxBoxSizer(wxVERTICAL);
    // Five columns filled in order of insertion: a row with fewer controls is completed with
    // spacers, and one cell too few or too many would shift everything after it.
    auto* g = new wxFlexGridSizer(5, 4, 6);
    // Source type and position.
    g->Add(etiquette(wxID_ANY, T(86571)), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(new wxChoice(this, 3774), 0);
    g->AddSpacer(1);
    g->AddSpacer(1);
    g->AddSpacer(1);
    g->Add(etiquette(wxID_ANY, T(86562)), 0, wxALIGN_CENTER_VERTICAL);
    for (int id : {3770, 3771, 3772}) g->Add(champ(id), 0);
    g->Add(new wxChoice(this, 3773), 0);
    // Shape and dimensions.
    g->Add(etiquette(wxID_ANY, T(86572)), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(new wxChoice(this, 3775), 0);
    g->AddSpacer(1);
    g->AddSpacer(1);
    g->Add(new wxChoice(this, 3776), 0);
    // Three label and field pairs, 3780 to 3782 and 3777 to 3779. MontrerForme computes these ids
    // from the dimension's rank, so both runs have to stay consecutive.
    for (int i = 0; i < 3; ++i) {
        g->Add(etiquette(3780 + i), 0, wxALIGN_CENTER_VERTICAL);
        g->Add(champ(3777 + i), 0);
        g->AddSpacer(1);
        g->AddSpacer(1);
        g->AddSpacer(1);
    }
    g->Add(etiquette(3783, T(34101)), 0, wxALIGN_CENTER_VERTICAL);
    // The list and the name field are two ways to give the same volume; ListeDeVolumes decides
    // which one MontrerForme shows.
    g->Add(new wxChoice(this, 3784, wxDefaultPosition, wxSize(160, -1)), 0);
    g->Add(new wxTextCtrl(this, 3785), 0);
    g->AddSpacer(1);
    g->AddSpacer(1);
    // Direction.
    g->Add(new wxRadioButton(this, 3786, T(86565), wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
           0);
    // The ids must follow each other in X, Y, Z order, as other methods reach them as 3787 + i.
    for (int id : {3787, 3788, 3789}) g->Add(champ(id), 0);
    g->AddSpacer(1);
    // Without wxRB_GROUP a radio button joins the group begun before it. 3790 is thus paired with
    // 3786, and further down 3827 with 3816; creating them in another order would change the
    // pairs.
    g->Add(new wxRadioButton(this, 3790, T(86566)), 0);
    g->Add(new wxChoice(this, 3791), 0);
    parametres_.Create(this, 3792, "...");
    g->Add(&parametres_, 0);
    g->AddSpacer(1);
    g->AddSpacer(1);
    // Particle.
    g->Add(etiquette(wxID_ANY, T(86567)), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(new wxChoice(this, 3814), 0);
    g->Add(champ(4591), 0);
    g->Add(champ(4592), 0);
    g->AddSpacer(1);
    // Energy.
    g->Add(new wxRadioButton(this, 3816, T(86568), wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
           0);
    g->Add(new wxChoice(this, 3817), 0);
    g->AddSpacer(1);
    g->AddSpacer(1);
    g->AddSpacer(1);
    // Label, field and unit list of each energy row. The label is created first although its id is
    // the middle one, because the cells are placed from left to right.
    const int rangs[3][3] = {{3819, 3818, 3820}, {3822, 3821, 3823}, {3825, 3824, 3826}};
    for (const auto& r : rangs) {
        g->Add(etiquette(r[0]), 0, wxALIGN_CENTER_VERTICAL);
        g->Add(champ(r[1]), 0);
        g->Add(new wxChoice(this, r[2]), 0);
        g->AddSpacer(1);
        g->AddSpacer(1);
    }
    g->Add(etiquette(wxID_ANY, T(86570)), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(champ(3833), 0);
    g->AddSpacer(1);
    g->AddSpacer(1);
    g->AddSpacer(1);
    g->Add(new wxRadioButton(this, 3827, T(86569)), 0);
    g->Add(new wxTextCtrl(this, 3828, wxEmptyString, wxDefaultPosition, wxSize(220, -1)), 0);
    parcourir_.Create(this, 3829, "...");
    g->Add(&parcourir_, 0);
    format_.Create(this, 3830, Texte(34099));
    g->Add(&format_, 0);
    g->AddSpacer(1);
    principal->Add(g, 1, wxEXPAND | wxALL, 8);
    principal->Add(BoutonsEtapeGRAS(this, precedent_, 3832, suivant_, 3831, annuler_), 0,
                   wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(principal);

    // Binds a control to a method without arguments. The inner lambda copies f, since the
    // parameter is gone once this call returns.
    auto lier = [this](int id, const wxEventTypeTag<wxCommandEvent>& type,
                       void (CGRASSourceDirectDlg::*f)()) {
        FindWindow(id)->Bind(type, [this, f](wxCommandEvent&) { (this->*f)(); });
    };
    lier(3774, wxEVT_CHOICE, &CGRASSourceDirectDlg::OnTypeSource);
    lier(3775, wxEVT_CHOICE, &CGRASSourceDirectDlg::OnForme);
    lier(3784, wxEVT_CHOICE, &CGRASSourceDirectDlg::OnVolume);
    lier(3786, wxEVT_RADIOBUTTON, &CGRASSourceDirectDlg::OnDirectionFixe);
    lier(3790, wxEVT_RADIOBUTTON, &CGRASSourceDirectDlg::OnDistributionAngulaire);
    lier(3814, wxEVT_CHOICE, &CGRASSourceDirectDlg::OnParticule);
    lier(3816, wxEVT_RADIOBUTTON, &CGRASSourceDirectDlg::OnAnalytique);
    lier(3817, wxEVT_CHOICE, &CGRASSourceDirectDlg::OnTypeSpectre);
    lier(3827, wxEVT_RADIOBUTTON, &CGRASSourceDirectDlg::OnTabule);
    FindWindow(3791)->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        m_pProjet->m_TypeAngulaire = Liste(3791)->GetSelection();
    });
    // The name and, below, the spectrum file are stored on each keystroke. EnregistrerSource can
    // therefore check the name in the project instead of reading the field.
    FindWindow(3785)->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        m_pProjet->m_NomVolumeConfinement = Lu(FindWindow(3785));
    });
    FindWindow(3828)->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        m_pProjet->m_FichierSpectre = Lu(FindWindow(3828));
    });
    parametres_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnParametres(); });
    parcourir_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourir(); });
    format_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFormatFlux(); });
    // The step's buttons get EnregistrerSource as their check; when it returns false the dialog
    // stays open.
    LierBoutonsEtapeGRAS(this, precedent_, suivant_, annuler_,
                         [this] { return EnregistrerSource(); });
}

CGRASSourceDirectDlg::~CGRASSourceDirectDlg() {
    if (courant == this) courant = nullptr;
}

// True when volumes are chosen by index from a list, false when the name is typed.
bool CGRASSourceDirectDlg::ListeDeVolumes() const {
    return m_pProjet->m_ExporterGDML || m_pProjet->m_ListeNomsVolumes;
}

// Fills the lists first and then calls the methods that select in them. AfficherFormes needs the
// volume list, and OnAnalytique or OnTabule needs the spectrum types and energy units.
int CGRASSourceDirectDlg::ShowModal() {
    CProjetGRAS& p = *m_pProjet;
    parcourir_.ChargerBitmap(106);
    annuler_.ChargerBitmap(108);
    parametres_.ChargerBitmap(113);
    RemplirUnitesGRAS(Liste(3773), true, p.m_UnitePosition);
    Champ(3770)->ChangeValue(wxString::FromUTF8(p.m_PositionX));
    Champ(3771)->ChangeValue(wxString::FromUTF8(p.m_PositionY));
    Champ(3772)->ChangeValue(wxString::FromUTF8(p.m_PositionZ));
    RemplirUnitesGRAS(Liste(3776), true, p.m_UniteForme);
    wxChoice* volumes = Liste(3784);
    volumes->Clear();
    if (p.m_ListeNomsVolumes) {
        for (const std::string& n : p.m_NomsVolumes) volumes->Append(wxString::FromUTF8(n));
    } else if (p.m_ExporterGDML) {
        // A null component keeps its place with an empty text, so that the list position stays
        // equal to the component's index.
        for (CComposant* c : p.m_Composants)
            volumes->Append(wxString::FromUTF8(c ? c->nom : std::string()));
    }
    // 34593 names another source kind in this language file: the beam has its own text.
    Remplir(Liste(3774), {34592, 34098, 86603, 34016, 34017}, p.m_TypeSource);
    AfficherFormes();
    Remplir(Liste(3791), {34096, 34591, 34882, 34097, 34883, 34884}, -1);
    // The list was filled with no selection; an entry is selected only for an angular
    // distribution. The fixed direction does not apply in that case and is set to "0.", as
    // OnDistributionAngulaire does.
    if (p.m_DistributionAngulaire) {
        p.m_DirectionX = p.m_DirectionY = p.m_DirectionZ = "0.";
        Liste(3791)->SetSelection(
            p.m_TypeAngulaire >= 0 && p.m_TypeAngulaire < 6 ? p.m_TypeAngulaire : wxNOT_FOUND);
    }
    Radio(3786)->SetValue(!p.m_DistributionAngulaire);
    Radio(3790)->SetValue(p.m_DistributionAngulaire);
    const std::string* dir[3] = {&p.m_DirectionX, &p.m_DirectionY, &p.m_DirectionZ};
    for (int i = 0; i < 3; ++i) {
        Champ(3787 + i)->ChangeValue(wxString::FromUTF8(*dir[i]));
        Champ(3787 + i)->Enable(!p.m_DistributionAngulaire);
    }
    Liste(3791)->Enable(p.m_DistributionAngulaire);
    parametres_.Enable(p.m_DistributionAngulaire);
    Remplir(Liste(3814), {36190, 36191, 36192, 36193, 36194}, p.m_Particule);
    Champ(4591)->ChangeValue(wxString::FromUTF8(p.m_IonZ));
    Champ(4592)->ChangeValue(wxString::FromUTF8(p.m_IonA));
    // Particle 4 is the one that needs Z and A; for the others the two fields are locked.
    // OnParticule repeats this when the choice changes.
    Champ(4591)->Enable(p.m_Particule == 4);
    Champ(4592)->Enable(p.m_Particule == 4);
    Remplir(Liste(3817), {34120, 34888, 86573, 34889, 34890, 34290, 34891, 34892}, p.m_TypeSpectre);
    RemplirUnitesGRAS(Liste(3820), false, p.m_UniteEnergie1);
    RemplirUnitesGRAS(Liste(3823), false, p.m_UniteEnergie2);
    RemplirUnitesGRAS(Liste(3826), false, p.m_UniteParametreSpectre);
    Champ(3833)->ChangeValue(wxString::FromUTF8(p.m_Normalisation));
    Champ(3828)->ChangeValue(wxString::FromUTF8(p.m_FichierSpectre));
    Radio(3816)->SetValue(p.m_SpectreAnalytique);
    Radio(3827)->SetValue(!p.m_SpectreAnalytique);
    // The handler sets up the whole energy part: the enabled controls, the selected type and the
    // visible fields. It also writes the flag, here with the value it already has.
    p.m_SpectreAnalytique ? OnAnalytique() : OnTabule();
    CGRASSourceDirectDlg* avant = courant;
    courant = this;
    const int r = wxDialog::ShowModal();
    courant = avant;
    return r;
}

// Adapts the shape list to the source type. With no shape to offer, the type is forced to 0, the
// shape, dimension and volume controls are hidden, and the position is unlocked in case the
// confinement shape had locked it.
void CGRASSourceDirectDlg::AfficherFormes() {
    CProjetGRAS& p = *m_pProjet;
    const std::vector<int> formes = Formes(p.m_TypeSource);
    wxChoice* liste = Liste(3775);
    liste->Clear();
    if (formes.empty()) {
        p.m_TypeSource = 0;
        liste->Show(false);
        for (int id : {3776, 3777, 3778, 3779, 3780, 3781, 3782, 3783, 3784, 3785})
            FindWindow(id)->Show(false);
        for (int id : {3770, 3771, 3772, 3773}) FindWindow(id)->Enable(true);
        Layout();
        return;
    }
    for (int f : formes) liste->Append(T(TexteForme(f)));
    liste->Show(true);
    // Looks for the stored shape among those offered. For type 2 the codes are 0, 3, 4: a stored 4
    // gives position 2, while a stored 1 is not found and falls back to position 0.
    size_t position = 0;
    while (position < formes.size() && formes[position] != p.m_FormeSource) ++position;
    if (position == formes.size()) position = 0;
    liste->SetSelection(static_cast<int>(position));
    MontrerForme(formes[position]);
}

// Stores the shape and shows the fields it needs. Everything is first hidden and the position
// unlocked, so the result does not depend on the shape shown before.
void CGRASSourceDirectDlg::MontrerForme(int forme) {
    CProjetGRAS& p = *m_pProjet;
    for (int id : {3777, 3778, 3779, 3780, 3781, 3782, 3783, 3784, 3785})
        FindWindow(id)->Show(false);
    for (int id : {3770, 3771, 3772, 3773}) FindWindow(id)->Enable(true);
    FindWindow(3776)->Show(true);
    p.m_FormeSource = forme;
    // The number of labels is the number of dimensions. Shape 9 adds none, since its extent comes
    // from a volume.
    std::vector<wxString> libelles;
    switch (forme) {
        case 0:
        case 7: libelles = {T(34014) + " :"}; break;
        case 1: libelles = {T(34088), T(34089)}; break;
        case 2:
        case 4: libelles = {L(34092), L(34093)}; break;
        case 3: libelles = {T(34090) + " :"}; break;
        case 5: libelles = {T(34014) + ":"}; break;
        case 6:
        case 8: libelles = {L(34092), L(34093), L(34091)}; break;
        default: break;
    }
    // Shape 7 shares its first label with shape 0 and has a second dimension, so it ends with two
    // fields.
    if (forme == 7) libelles.push_back(L(34091));
    // Label i, field i and dimension i go together: for shape 7, field 3777 shows m_Dimension1 and
    // field 3778 shows m_Dimension2. The fields are reloaded from the project, so a dimension
    // typed but not yet stored is replaced when the shape changes.
    const std::string* dims[3] = {&p.m_Dimension1, &p.m_Dimension2, &p.m_Dimension3};
    for (size_t i = 0; i < libelles.size(); ++i) {
        static_cast<wxStaticText*>(FindWindow(3780 + static_cast<int>(i)))->SetLabel(libelles[i]);
        FindWindow(3780 + static_cast<int>(i))->Show(true);
        Champ(3777 + static_cast<int>(i))->ChangeValue(wxString::FromUTF8(*dims[i]));
        Champ(3777 + static_cast<int>(i))->Show(true);
    }
    if (forme == 9) {
        FindWindow(3783)->Show(true);
        if (ListeDeVolumes()) {
            FindWindow(3784)->Show(true);
        } else {
            Champ(3785)->ChangeValue(wxString::FromUTF8(p.m_NomVolumeConfinement));
            FindWindow(3785)->Show(true);
        }
        // The position follows from the volume here, so it can be read but not typed; OnVolume
        // writes it.
        for (int id : {3770, 3771, 3772, 3773}) FindWindow(id)->Enable(false);
        FindWindow(3776)->Show(false);
    }
    if (ListeDeVolumes()) {
        wxChoice* v = Liste(3784);
        const int i = p.m_IndexVolumeConfinement;
        v->SetSelection(i >= 0 && i < static_cast<int>(v->GetCount()) ? i : wxNOT_FOUND);
    }
    Layout();
}

void CGRASSourceDirectDlg::OnTypeSource() {
    m_pProjet->m_TypeSource = Liste(3774)->GetSelection();
    // The type must be stored first because AfficherFormes takes it from the project. It also
    // sends an absent selection, -1, back to type 0.
    AfficherFormes();
}

void CGRASSourceDirectDlg::OnForme() {
    const std::vector<int> formes = Formes(m_pProjet->m_TypeSource);
    const int s = Liste(3775)->GetSelection();
    if (s >= 0 && s < static_cast<int>(formes.size())) MontrerForme(formes[s]);
}

// Takes the centre of the chosen volume as the source position, in the project and in the locked
// fields alike. Without a valid choice the index is still stored, which EnregistrerSource then
// refuses, and the position stays as it was.
void CGRASSourceDirectDlg::OnVolume() {
    CProjetGRAS& p = *m_pProjet;
    p.m_IndexVolumeConfinement = Liste(3784)->GetSelection();
    const int i = p.m_IndexVolumeConfinement;
    if (i < 0 || i >= static_cast<int>(Liste(3784)->GetCount())) return;
    double centre[3], rayon;
    BoiteVolumeGRAS(p, i, centre, rayon);
    std::string* pos[3] = {&p.m_PositionX, &p.m_PositionY, &p.m_PositionZ};
    for (int k = 0; k < 3; ++k) {
        *pos[k] = Format("%f", centre[k]);
        Champ(3770 + k)->ChangeValue(wxString::FromUTF8(*pos[k]));
    }
    // The unit goes with the numbers just written, so it is set in both the project and the list;
    // otherwise the new centre would be read in the unit chosen before.
    p.m_UnitePosition = 4;
    Liste(3773)->SetSelection(4);
}

// Returns to a typed direction. The fields show the project's values, which are "0." if an angular
// distribution was chosen before. The distribution's type stays in the project, so choosing it
// again selects the same entry.
void CGRASSourceDirectDlg::OnDirectionFixe() {
    CProjetGRAS& p = *m_pProjet;
    p.m_DistributionAngulaire = false;
    Radio(3786)->SetValue(true);
    Radio(3790)->SetValue(false);
    const std::string* dir[3] = {&p.m_DirectionX, &p.m_DirectionY, &p.m_DirectionZ};
    for (int i = 0; i < 3; ++i) {
        Champ(3787 + i)->Enable(true);
        Champ(3787 + i)->ChangeValue(wxString::FromUTF8(*dir[i]));
    }
    Liste(3791)->SetSelection(wxNOT_FOUND);
    Liste(3791)->Enable(false);
    parametres_.Enable(false);
}

void CGRASSourceDirectDlg::OnDistributionAngulaire() {
    CProjetGRAS& p = *m_pProjet;
    p.m_DistributionAngulaire = true;
    // All three components are cleared in the project and in the fields, so the values stored
    // later from the locked fields agree.
    p.m_DirectionX = p.m_DirectionY = p.m_DirectionZ = "0.";
    for (int i = 0; i < 3; ++i) {
        Champ(3787 + i)->ChangeValue("0.");
        Champ(3787 + i)->Enable(false);
    }
    Radio(3790)->SetValue(true);
    Radio(3786)->SetValue(false);
    Liste(3791)->Enable(true);
    Liste(3791)->SetSelection(p.m_TypeAngulaire >= 0 && p.m_TypeAngulaire < 6 ? p.m_TypeAngulaire
                                                                              : wxNOT_FOUND);
    parametres_.Enable(true);
}

void CGRASSourceDirectDlg::OnParametres() {
    CGRASSourceDirectParameterDlg d(m_pProjet, this);
    // The result is not needed: the dialog itself writes into the project, and does so only when
    // its OK is accepted.
    d.ShowModal();
}

void CGRASSourceDirectDlg::OnParticule() {
    m_pProjet->m_Particule = Liste(3814)->GetSelection();
    Champ(4591)->Enable(m_pProjet->m_Particule == 4);
    Champ(4592)->Enable(m_pProjet->m_Particule == 4);
}

// Shows the energy fields that the spectrum type uses. Everything is hidden and the labels reset
// first, so that "Value" and "Sigma" from type 0 do not remain for another type. A tabulated
// spectrum stops there with all of them hidden.
void CGRASSourceDirectDlg::MontrerEnergie() {
    CProjetGRAS& p = *m_pProjet;
    for (int id : {3818, 3819, 3820, 3821, 3822, 3823, 3824, 3825, 3826})
        FindWindow(id)->Show(false);
    static_cast<wxStaticText*>(FindWindow(3819))->SetLabel("Min :");
    static_cast<wxStaticText*>(FindWindow(3822))->SetLabel("Max :");
    if (!p.m_SpectreAnalytique) {
        Layout();
        return;
    }
    const int t = p.m_TypeSpectre;
    if (t == 0) {
        static_cast<wxStaticText*>(FindWindow(3819))->SetLabel("Value :");
        static_cast<wxStaticText*>(FindWindow(3822))->SetLabel("Sigma :");
    }
    // Types 0 to 7 use two energies with their units. With no type chosen, -1, nothing is shown.
    if (t >= 0 && t <= 7)
        for (int id : {3818, 3819, 3820, 3821, 3822, 3823}) FindWindow(id)->Show(true);
    if (t >= 1 && t <= 6) {
        // Indexed by the type. Entry 0 is a filler that is not read, because type 0 has no extra
        // parameter; neither has type 7, which the condition leaves out. The parameter's unit is
        // shown for type 1 alone.
        static const unsigned libelles[] = {0, 34885, 34880, 34881, 34886, 34887, 34887};
        static_cast<wxStaticText*>(FindWindow(3825))->SetLabel(T(libelles[t]) + ":");
        FindWindow(3825)->Show(true);
        FindWindow(3824)->Show(true);
        if (t == 1) FindWindow(3826)->Show(true);
    }
    // The fields are filled even if the parameter is hidden, so that EnregistrerSource, which
    // reads all three, writes the project's own value back for it. A change of type reloads them
    // from the project and replaces what was typed since.
    Champ(3818)->ChangeValue(wxString::FromUTF8(p.m_Energie1));
    Champ(3821)->ChangeValue(wxString::FromUTF8(p.m_Energie2));
    Champ(3824)->ChangeValue(wxString::FromUTF8(p.m_ParametreSpectre));
    Liste(3820)->SetSelection(p.m_UniteEnergie1 >= 0 && p.m_UniteEnergie1 < 7 ? p.m_UniteEnergie1
                                                                              : wxNOT_FOUND);
    Liste(3823)->SetSelection(p.m_UniteEnergie2 >= 0 && p.m_UniteEnergie2 < 7 ? p.m_UniteEnergie2
                                                                              : wxNOT_FOUND);
    Layout();
}

// Chooses a formula for the spectrum: the file controls are locked and the type list opened. The
// flag is set before MontrerEnergie, which uses it to decide whether energies are shown.
void CGRASSourceDirectDlg::OnAnalytique() {
    CProjetGRAS& p = *m_pProjet;
    p.m_SpectreAnalytique = true;
    Radio(3827)->SetValue(false);
    for (int id : {3828, 3829, 3830}) FindWindow(id)->Enable(false);
    Liste(3817)->Enable(true);
    Liste(3817)->SetSelection(p.m_TypeSpectre >= 0 && p.m_TypeSpectre <= 7 ? p.m_TypeSpectre
                                                                           : wxNOT_FOUND);
    MontrerEnergie();
}

void CGRASSourceDirectDlg::OnTypeSpectre() {
    m_pProjet->m_TypeSpectre = Liste(3817)->GetSelection();
    MontrerEnergie();
}

// The opposite of OnAnalytique: the type list is locked and the file controls opened. The type
// stays in the project, so going back selects it again.
void CGRASSourceDirectDlg::OnTabule() {
    CProjetGRAS& p = *m_pProjet;
    p.m_SpectreAnalytique = false;
    Radio(3816)->SetValue(false);
    Liste(3817)->Enable(false);
    MontrerEnergie();
    for (int id : {3828, 3829, 3830}) FindWindow(id)->Enable(true);
    Champ(3828)->ChangeValue(wxString::FromUTF8(p.m_FichierSpectre));
}

void CGRASSourceDirectDlg::OnParcourir() {
    DemandeFichier demande;
    demande.fichierExistant = true;
    demande.extensionDefaut = "dat";
    demande.cheminInitial = m_pProjet->m_FichierSpectre;
    demande.filtre = Texte(34925) + " (*.dat)|*.dat|Tous (*.*)|*.*||";
    const std::string chemin = ChoisirFichier(demande);
    // An empty path means that no file was chosen, and the former one is kept.
    if (!chemin.empty()) m_pProjet->m_FichierSpectre = chemin;
    Champ(3828)->ChangeValue(wxString::FromUTF8(m_pProjet->m_FichierSpectre));
}

// Lets the user say how the tabulated file is laid out and in which units. The settings live in
// this dialog and are used when EnregistrerSource reads the spectrum; unless the format dialog
// ends with 1 they do not change.
void CGRASSourceDirectDlg::OnFormatFlux() {
    CFormatFluxDlg d(this);
    d.m_format = m_FormatSpectre;
    d.m_uniteEnergie = m_UniteEnergieSpectre;
    d.m_uniteFlux = m_UniteFluxSpectre;
    if (d.ShowModal() != 1) return;
    m_FormatSpectre = d.m_format;
    m_UniteEnergieSpectre = d.m_uniteEnergie;
    m_UniteFluxSpectre = d.m_uniteFlux;
}

// Checks first and stores last. Each refusal shows its message and returns before the typed values
// have touched the project, so the user can correct the entry and try again.
bool CGRASSourceDirectDlg::EnregistrerSource() {
    CProjetGRAS& p = *m_pProjet;
    // What must read before anything is stored: the shown and enabled numbers.
    auto nombre = [this](int id, const wxString& nom) {
        wxWindow* w = FindWindow(id);
        // A hidden or locked field passes without being read, since the user could not correct it:
        // a direction under an angular distribution, for instance, or the third dimension of a
        // shape that has two.
        if (!w->IsShown() || !w->IsEnabled()) return true;
        const std::string t = TexteSupprimerEspaces(Lu(w));
        return CProjetGRAS::NombreValide(t) || Refuser(nom, t);
    };
    auto libelle = [this](int id) {
        return static_cast<wxStaticText*>(FindWindow(id))->GetLabel();
    };
    // Type 0 has no shape, but m_FormeSource may still hold an earlier one. Using -1 keeps the
    // checks for shapes 5 and 9 from applying to it.
    const int forme = p.m_TypeSource == 0 ? -1 : p.m_FormeSource;
    const bool valide =
        nombre(3770, T(86562) + " X") && nombre(3771, T(86562) + " Y") &&
        nombre(3772, T(86562) + " Z") && nombre(3777, libelle(3780)) &&
        nombre(3778, libelle(3781)) && nombre(3779, libelle(3782)) &&
        nombre(3787, T(86565) + " X") && nombre(3788, T(86565) + " Y") &&
        nombre(3789, T(86565) + " Z") &&
        (p.m_Particule != 4 || (nombre(4591, "Z") && nombre(4592, "A"))) &&
        (!p.m_SpectreAnalytique || (nombre(3818, libelle(3819)) && nombre(3821, libelle(3822)) &&
                                    nombre(3824, libelle(3825)))) &&
        nombre(3833, T(86570));
    if (!valide) return false;
    if (p.m_SpectreAnalytique) {
        // A mono-energetic source needs its energy, a spectrum a range above zero.
        const double e1 = std::strtod(Lu(FindWindow(3818)).c_str(), nullptr);
        const double e2 = std::strtod(Lu(FindWindow(3821)).c_str(), nullptr);
        // Both ends are brought to MeV so that their units may differ: 500 with unit 1 is 0.5 and
        // 2 with unit 2 is 2, which passes.
        const double f1 = FacteurEnergie(Selection(FindWindow(3820), p.m_UniteEnergie1));
        const double f2 = FacteurEnergie(Selection(FindWindow(3823), p.m_UniteEnergie2));
        // 0 means accepted, otherwise the number of the message. Type 0 needs its first energy
        // above zero, and its second is not compared. The other types need the second above zero
        // and then above the first; equal ends are refused.
        const int refus = p.m_TypeSpectre == 0 ? (e1 > 0 ? 0 : 86583)
                          : !(e2 > 0)          ? 86583
                          : e2 * f2 > e1 * f1  ? 0
                                               : 86584;
        if (refus != 0) {
            BoiteMessage(Texte(refus), MB_OK, MB_ICONEXCLAMATION);
            return false;
        }
    }
    // Shape 5 needs a first dimension above zero; an entry such as "0" reads as a number and so
    // gets past the check before.
    if (forme == 5 && std::strtod(Lu(FindWindow(3777)).c_str(), nullptr) <= 0) {
        BoiteMessage(Texte(86574), MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    if (forme == 9) {
        if (ListeDeVolumes()) {
            // The index was stored by OnVolume, or comes from an earlier project whose list was
            // longer, so it is compared with the list as filled now.
            if (p.m_IndexVolumeConfinement < 0 ||
                p.m_IndexVolumeConfinement >= static_cast<int>(Liste(3784)->GetCount())) {
                BoiteMessage(Texte(86575), MB_OK, MB_ICONEXCLAMATION);
                return false;
            }
        } else if (!CProjetGRAS::MotValide(p.m_NomVolumeConfinement)) {
            BoiteMessage(Format(Texte(86576).c_str(), p.m_NomVolumeConfinement.c_str()), MB_OK,
                         MB_ICONEXCLAMATION);
            return false;
        }
    }
    // Reading the file comes after the other checks, so that none of them can refuse once the
    // spectrum has been replaced. If the reading fails, the copy taken before puts the former
    // spectrum back.
    if (!p.m_SpectreAnalytique) {
        CSpectreEnergie avant = p.m_Spectre;
        if (!p.LireSpectre(m_FormatSpectre, m_UniteEnergieSpectre, m_UniteFluxSpectre)) {
            p.m_Spectre = avant;
            BoiteMessage(Texte(34052), MB_OK, MB_ICONEXCLAMATION);
            return false;
        }
    }
    // All checks have passed, and from here on the values are simply stored.
    p.m_UnitePosition = Selection(FindWindow(3773), p.m_UnitePosition);
    p.m_PositionX = TexteSupprimerEspaces(Lu(FindWindow(3770)));
    p.m_PositionY = TexteSupprimerEspaces(Lu(FindWindow(3771)));
    p.m_PositionZ = TexteSupprimerEspaces(Lu(FindWindow(3772)));
    p.m_UniteForme = Selection(FindWindow(3776), p.m_UniteForme);
    p.m_Dimension1 = TexteSupprimerEspaces(Lu(FindWindow(3777)));
    p.m_Dimension2 = TexteSupprimerEspaces(Lu(FindWindow(3778)));
    p.m_Dimension3 = TexteSupprimerEspaces(Lu(FindWindow(3779)));
    p.m_DirectionX = TexteSupprimerEspaces(Lu(FindWindow(3787)));
    p.m_DirectionY = TexteSupprimerEspaces(Lu(FindWindow(3788)));
    p.m_DirectionZ = TexteSupprimerEspaces(Lu(FindWindow(3789)));
    // For other particles the two fields are locked, and the ion already in the project is kept.
    if (p.m_Particule == 4) {
        p.m_IonZ = TexteSupprimerEspaces(Lu(FindWindow(4591)));
        p.m_IonA = TexteSupprimerEspaces(Lu(FindWindow(4592)));
    }
    // The normalisation is written for a tabulated spectrum: kept whichever spectrum is chosen.
    p.m_Normalisation = TexteSupprimerEspaces(Lu(FindWindow(3833)));
    // With a tabulated spectrum MontrerEnergie returns before filling these fields, so storing
    // them would overwrite the project's energies with whatever the controls hold.
    if (p.m_SpectreAnalytique) {
        p.m_Energie1 = TexteSupprimerEspaces(Lu(FindWindow(3818)));
        p.m_Energie2 = TexteSupprimerEspaces(Lu(FindWindow(3821)));
        p.m_ParametreSpectre = TexteSupprimerEspaces(Lu(FindWindow(3824)));
        p.m_UniteEnergie1 = Selection(FindWindow(3820), p.m_UniteEnergie1);
        p.m_UniteEnergie2 = Selection(FindWindow(3823), p.m_UniteEnergie2);
        p.m_UniteParametreSpectre = Selection(FindWindow(3826), p.m_UniteParametreSpectre);
    }
    return true;
}

// --- Angular parameters ---

CGRASSourceDirectParameterDlg* CGRASSourceDirectParameterDlg::Courant() { return courantParam; }
wxTextCtrl* CGRASSourceDirectParameterDlg::Champ(int id) const {
    return static_cast<wxTextCtrl*>(FindWindow(id));
}
wxChoice* CGRASSourceDirectParameterDlg::Liste(int id) const {
    return static_cast<wxChoice*>(FindWindow(id));
}

namespace {
// Describes one number of the angular dialog: its field, the project member behind it, its group
// and the name used in the refusal message. The pointer to member lets one loop load all the
// fields and another store them.
struct ChampParametre {
    int id;
    std::string CProjetGRAS::*valeur;
    int groupe;  // 0 rotation, 1 limits, 2 focus, 3 first sigma, 4 second sigma
    const char* nom;
};
// ShowModal and OnOK go through this table, so a new field needs its control in the constructor
// and a row here. The ids of the second rotation are not in axis order: Y is 3798 and Z is 3797.
const ChampParametre champsParametres[] = {
    {3793, &CProjetGRAS::m_Rot1X, 0, "rot1 X"},
    {3794, &CProjetGRAS::m_Rot1Y, 0, "rot1 Y"},
    {3795, &CProjetGRAS::m_Rot1Z, 0, "rot1 Z"},
    {3796, &CProjetGRAS::m_Rot2X, 0, "rot2 X"},
    {3798, &CProjetGRAS::m_Rot2Y, 0, "rot2 Y"},
    {3797, &CProjetGRAS::m_Rot2Z, 0, "rot2 Z"},
    {3799, &CProjetGRAS::m_ThetaMin, 1, "mintheta"},
    {3800, &CProjetGRAS::m_ThetaMax, 1, "maxtheta"},
    {3801, &CProjetGRAS::m_PhiMin, 1, "minphi"},
    {3802, &CProjetGRAS::m_PhiMax, 1, "maxphi"},
    {3804, &CProjetGRAS::m_FocusX, 2, "focuspoint X"},
    {3805, &CProjetGRAS::m_FocusY, 2, "focuspoint Y"},
    {3806, &CProjetGRAS::m_FocusZ, 2, "focuspoint Z"},
    {3808, &CProjetGRAS::m_SigmaR, 3, "sigma 1"},
    {3811, &CProjetGRAS::m_SigmaY, 4, "sigma 2"},
};
// The groups a type stores besides the rotation.
std::vector<int> GroupesDuType(int type) {
    if (type >= 0 && type <= 2) return {1};
    if (type == 3) return {3};
    if (type == 4) return {3, 4};
    if (type == 5) return {2};
    return {};
}
}  // namespace

CGRASSourceDirectParameterDlg::CGRASSourceDirectParameterDlg(CProjetGRAS* projet, wxWindow* parent)
    : wxDialog(parent, IDD, T(86577)), m_pProjet(projet) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* g = new wxFlexGridSizer(5, 4, 6);
    // Adds one row of five cells: the label, the fields, spacers, and in the last cell the unit
    // list if its id is not 0. With two fields and a list, k runs from 2 to 3 and gives one
    // spacer, then the list. At most three fields fit when a list is given, since k has to reach
    // 3.
    auto ligne = [&](const wxString& texte, std::initializer_list<int> ids, int liste,
                     int idEtiquette = wxID_ANY) {
        g->Add(new wxStaticText(this, idEtiquette, texte), 0, wxALIGN_CENTER_VERTICAL);
        for (int id : ids)
            g->Add(new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(80, -1)), 0);
        for (size_t k = ids.size(); k < 4; ++k) {
            if (k == 3 && liste) {
                g->Add(new wxChoice(this, liste), 0);
            } else {
                g->AddSpacer(1);
            }
        }
    };
    ligne(T(86578), {3793, 3794, 3795}, 0);
    ligne(T(86579), {3796, 3798, 3797}, 0);
    ligne(T(86580), {3799, 3800}, 3803);
    ligne(T(86581), {3801, 3802}, 0);
    ligne(T(86582), {3804, 3805, 3806}, 3807);
    ligne(wxString(), {3808}, 3810, 3809);
    ligne(T(34886) + "Y :", {3811}, 3813, 3812);
    principal->Add(g, 0, wxALL, 8);
    principal->Add(DDX_BoutonsOKAnnuler(this, ok_, annuler_), 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(principal);
    ok_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // A refused number leaves the dialog open; OnOK has already shown the message.
        if (OnOK()) EndModal(1);
    });
    annuler_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(2); });
}

CGRASSourceDirectParameterDlg::~CGRASSourceDirectParameterDlg() {
    if (courantParam == this) courantParam = nullptr;
}

// Enables the fields the angular type uses and locks those of the other groups, then loads all
// values. The rotation is open for all types. Only the unit lists in use are filled, which is
// enough because OnOK reads the same ones.
int CGRASSourceDirectParameterDlg::ShowModal() {
    CProjetGRAS& p = *m_pProjet;
    ChargerImagesBoutons(ok_, annuler_);
    for (int id : {3793, 3794, 3795, 3796, 3797, 3798}) FindWindow(id)->Enable(true);
    auto groupe = [this](std::initializer_list<int> ids, bool actif) {
        for (int id : ids) FindWindow(id)->Enable(actif);
    };
    const std::initializer_list<int> limites = {3799, 3800, 3801, 3802, 3803},
                                     focus = {3804, 3805, 3806, 3807},
                                     sigmas = {3808, 3810, 3811, 3813};
    const int t = p.m_TypeAngulaire;
    if (t >= 0 && t <= 2) {
        groupe(limites, true);
        groupe(focus, false);
        groupe(sigmas, false);
        Remplir(Liste(3803), {34893, 34894}, p.m_UniteAngles);
    } else if (t == 3 || t == 4) {
        groupe(limites, false);
        groupe(focus, false);
        groupe(sigmas, true);
        // The first sigma is named differently when it stands alone, type 3, and when a second one
        // goes with it, type 4. The second one's label, field and unit are hidden for type 3.
        static_cast<wxStaticText*>(FindWindow(3809))
            ->SetLabel(t == 3 ? T(34886) + "R :" : T(34886) + T(34886) + "X :");
        for (int id : {3812, 3811, 3813}) FindWindow(id)->Show(t == 4);
        Remplir(Liste(3810), {34893, 34894}, p.m_UniteSigmaR);
        if (t == 4) Remplir(Liste(3813), {34893, 34894}, p.m_UniteSigmaY);
    } else if (t == 5) {
        groupe(limites, false);
        groupe(focus, true);
        groupe(sigmas, false);
        RemplirUnitesGRAS(Liste(3807), true, p.m_UniteFocus);
    }
    // Locked fields are filled too, so the stored values of the other types remain visible.
    for (const ChampParametre& c : champsParametres)
        Champ(c.id)->ChangeValue(wxString::FromUTF8(p.*c.valeur));
    Layout();
    CGRASSourceDirectParameterDlg* avant = courantParam;
    courantParam = this;
    const int r = wxDialog::ShowModal();
    courantParam = avant;
    return r;
}

// Checks all fields the type uses before storing the first, so a refusal changes nothing. Values
// of the other types are neither checked nor stored and stay in the project.
bool CGRASSourceDirectParameterDlg::OnOK() {
    CProjetGRAS& p = *m_pProjet;
    std::vector<int> groupes = GroupesDuType(p.m_TypeAngulaire);
    // Group 0, the rotation, applies to all types and is added here because GroupesDuType leaves
    // it out. For type 4 the groups are then 0, 3 and 4.
    groupes.insert(groupes.begin(), 0);
    auto stocke = [&](int g) {
        return std::find(groupes.begin(), groupes.end(), g) != groupes.end();
    };
    for (const ChampParametre& c : champsParametres) {
        if (!stocke(c.groupe)) continue;
        const std::string t = TexteSupprimerEspaces(Champ(c.id)->GetValue().utf8_string());
        if (!CProjetGRAS::NombreValide(t)) {
            // Puts the cursor in the refused field, so the user lands on it once the message is
            // closed.
            Champ(c.id)->SetFocus();
            return Refuser(c.nom, t);
        }
    }
    for (const ChampParametre& c : champsParametres)
        if (stocke(c.groupe))
            p.*c.valeur = TexteSupprimerEspaces(Champ(c.id)->GetValue().utf8_string());
    // A unit is stored with its own group only: the lists of the other groups may be empty, as
    // ShowModal did not fill them.
    if (stocke(1)) p.m_UniteAngles = Selection(FindWindow(3803), p.m_UniteAngles);
    if (stocke(2)) p.m_UniteFocus = Selection(FindWindow(3807), p.m_UniteFocus);
    if (stocke(3)) p.m_UniteSigmaR = Selection(FindWindow(3810), p.m_UniteSigmaR);
    if (stocke(4)) p.m_UniteSigmaY = Selection(FindWindow(3813), p.m_UniteSigmaY);
    return true;
}
