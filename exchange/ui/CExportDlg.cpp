#include "exchange/ui/CExportDlg.h"

#include <algorithm>
#include <set>

#include <wx/dcclient.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/CAction.h"
#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CButtonVE.h"
#include "exchange/C3dsImport.h"
#include "exchange/CExportCAO.h"
#include "exchange/ModesEchange.h"
#include "exchange/gdml/CGdmlExport.h"
#include "exchange/gdml/CGdmlImport.h"
#include "exchange/gdml/OptionsGdml.h"
#include "exchange/ui/CGdmlOptionsDlg.h"
#include "exchange/TextesExchange.h"
#include "foundation/CConfig.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "view3d/CEtatVue.h"
#include "view3d/ui/COrvaneView.h"

namespace {

CExportDlg* dialogueCourant = nullptr;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

// A line cut in its middle to fit the control (a path keeps its start and its file).
wxString Ajustee(wxStaticText& t, const wxString& ligne) {
    const int largeur = t.GetClientSize().x;
    wxClientDC dc(&t);
    dc.SetFont(t.GetFont());
    if (largeur <= 0 || dc.GetTextExtent(ligne).x <= largeur) return ligne;
    return wxControl::Ellipsize(ligne, dc, wxELLIPSIZE_MIDDLE, largeur);
}

// The view states of the frame's panes (one per document, shared by its panes).
std::set<CEtatVue*> EtatsVues(CMainFrame& cadre) {
    std::set<CEtatVue*> etats;
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 2; ++c)
            if (COrvaneView* v = cadre.GetVue(l, c))
                if (CEtatVue* e = v->GetEtatVue()) etats.insert(e);
    return etats;
}

// Each pane draws once more and keeps that picture; from then on the panes show it.
void FigerVues(CMainFrame& cadre) {
    const auto etats = EtatsVues(cadre);
    for (CEtatVue* e : etats) e->DemanderCapture();
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 2; ++c)
            if (COrvaneView* v = cadre.GetVue(l, c))
                if (v->IsShownOnScreen()) v->Dessiner();
    for (CEtatVue* e : etats) e->FigerImages();
}

void LibererVues(CMainFrame& cadre) {
    for (CEtatVue* e : EtatsVues(cadre)) e->LibererImages();
}

// The view range of the model after an exchange, and what an import added shown whole,
// wherever the panes looked before.
void MontrerApresEchange(CMainFrame& cadre, COrvaneDoc& document, CComposant* ajout) {
    CComposant& racine = *document.m_pRacine;
    CBoitesEnglobantes boites;
    boites.racine = &racine;
    boites.Reinitialiser(&racine, true);
    racine.MettreAJourMatrices();
    // A model without a solid has no box: it is taken as the origin.
    const bool boite = boites.CalculerBoite(CMatrice(), &racine);
    document.m_dRegionOccupee = boite ? RegionVueApresEchange(racine) : kRegionVueModeleVide;
    if (!ajout || !ajout->ZoomerSur()) cadre.MettreAJourVues();
}

}  // namespace

// What the worker hands back to the main thread.
struct CExportDlg::Resultat {
    bool reussi = false;
    bool arrete = false;
    std::string erreur;
    std::unique_ptr<CComposant> structure;  // 3DS import
    int ignores = 0;
    ResultatImportGdml gdml;  // GDML import
};

CExportDlg::CExportDlg(CMainFrame* cadre, int mode)
    : wxDialog(cadre, 211, wxString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_cadre(cadre),
      m_mode(mode) {
    Construire();
    dialogueCourant = this;
}

CExportDlg::~CExportDlg() {
    m_thread.Arreter();
    if (dialogueCourant == this) dialogueCourant = nullptr;
}

CExportDlg* CExportDlg::Courant() { return dialogueCourant; }

void CExportDlg::Construire() {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    ligne->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_DLG_FICHIER))), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    champChemin = new wxTextCtrl(this, ID_CHEMIN, wxString(), wxDefaultPosition, wxSize(420, -1));
    ligne->Add(champChemin, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_boutonParcourir = new CButtonVE_Image(this, ID_PARCOURIR, Texte(TXT_DLG_PARCOURIR));
    ligne->Add(m_boutonParcourir, 0, wxALIGN_CENTER_VERTICAL);
    principal->Add(ligne, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    // The file the export writes: its label, then the path, cut in its middle when it is long
    // (its start and its file stay in view, the whole path in the tooltip).
    auto* destination = new wxBoxSizer(wxHORIZONTAL);
    libelleDestination = new wxStaticText(this, wxID_ANY, W(Texte(TXT_ECRIT_DANS_LIBELLE)));
    destination->Add(libelleDestination, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    texteDestination = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition,
                                        wxSize(-1, -1), wxST_NO_AUTORESIZE);
    destination->Add(texteDestination, 1, wxALIGN_CENTER_VERTICAL);
    principal->Add(destination, 0, wxEXPAND | wxALL, 10);

    progression = new wxGauge(this, ID_PROGRESSION, kBarreMax, wxDefaultPosition, wxSize(-1, 18));
    principal->Add(progression, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    texteEtat = new wxStaticText(this, ID_ETAT, wxString(), wxDefaultPosition, wxSize(-1, 36),
                                 wxST_NO_AUTORESIZE);
    principal->Add(texteEtat, 0, wxEXPAND | wxALL, 10);

    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    m_boutonOptionsGdml = new CButtonVE_Image(this, ID_OPTIONS_GDML, Texte(TXT_DLG_OPTIONS_GDML));
    m_boutonOptionsGdml->Enable(false);
    boutons->Add(m_boutonOptionsGdml, 0);
    boutons->AddStretchSpacer(1);
    m_boutonOK = new CButtonVE_Image(this, ID_OK, Texte(TXT_DLG_OK), BS_DEFPUSHBUTTON);
    boutons->Add(m_boutonOK, 0, wxRIGHT, 6);
    boutonAnnuler = new CButtonVE_Image(this, ID_ANNULER, Texte(TXT_DLG_ANNULER));
    boutons->Add(boutonAnnuler, 0);
    principal->Add(boutons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    ChargerImagesBoutons();
    SetSizerAndFit(principal);
    SetEscapeId(ID_ANNULER);

    // A typed path is taken as it is typed; it is checked, and confirmed before replacing a
    // file, when OK is pressed.
    champChemin->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (enCours) return;
        m_chemin = champChemin->GetValue().utf8_string();
        fichierConfirme.clear();
        MontrerDestination();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, ID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAnnuler(); }, ID_ANNULER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourir(); }, ID_PARCOURIR);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOptionsGdml(); }, ID_OPTIONS_GDML);
    Bind(wxEVT_CLOSE_WINDOW, &CExportDlg::SurFermeture, this);
}

void CExportDlg::MontrerDestination() {
    const std::string ecrit = FichierEcrit(m_mode, m_chemin);
    texteDestination->SetLabel(Ajustee(*texteDestination, W(ecrit)));
    texteDestination->SetToolTip(W(ecrit));
}

void CExportDlg::ChargerImagesBoutons() {
    m_boutonOK->ChargerBitmap(107);
    m_boutonParcourir->ChargerBitmap(109);
    m_boutonOptionsGdml->ChargerBitmap(113);
    boutonAnnuler->ChargerBitmap(108);
}

bool CExportDlg::OnInitDialog() {
    const DescriptionMode* d = DescriptionDuMode(m_mode);
    if (!d) return false;
    m_chemin = CheminPropose(m_document ? m_document->GetPathName() : std::string(), m_mode);
    champChemin->ChangeValue(W(m_chemin));
    MontrerDestination();
    for (wxStaticText* t : {libelleDestination, texteDestination})
        t->Show(!d->import && m_mode != MODE_STEP_SPE);
    SetTitle(W(Texte(d->titre)));
    m_boutonOptionsGdml->Show(m_mode == MODE_GDML_EXPORT);
    m_boutonOptionsGdml->Enable(m_mode == MODE_GDML_EXPORT);
    progression->SetValue(0);
    Layout();
    return true;
}

void CExportDlg::OnParcourir() {
    if (enCours || !DescriptionDuMode(m_mode)) return;
    const std::string choisi = ChoisirFichier(DialogueDuMode(m_mode, m_chemin));
    if (choisi.empty()) return;
    m_chemin = choisi;
    // The save dialog asked before choosing a file it replaces (not the GDML export's).
    fichierConfirme = DialogueDuMode(m_mode, m_chemin).confirmerEcrasement ? choisi : std::string();
    champChemin->ChangeValue(W(m_chemin));
    MontrerDestination();
    m_boutonOK->Enable(true);
}

void CExportDlg::OnOptionsGdml() {
    if (enCours || m_mode != MODE_GDML_EXPORT) return;
    CGdmlOptionsDlg options(this);
    options.ShowModal();
}

void CExportDlg::Etat(const std::string& texte, const std::string& chemin) {
    if (chemin.empty()) {
        texteEtat->SetLabel(W(texte));
        texteEtat->UnsetToolTip();
        return;
    }
    // The file written, on a line of its own that shows its start and its file; the whole text
    // in the tooltip.
    const wxString ligne = W(Format(Texte(TXT_ECRIT_DANS).c_str(), chemin.c_str()));
    texteEtat->SetLabel(W(texte) + "\n" + Ajustee(*texteEtat, ligne));
    texteEtat->SetToolTip(W(texte) + "\n" + ligne);
}

void CExportDlg::OnOK() {
    const DescriptionMode* d = DescriptionDuMode(m_mode);
    if (enCours || !d) return;
    if (m_chemin.empty()) {
        BoiteMessage(Texte(34723), MB_OK);
        return;
    }
    if (const std::string refus = RefusChemin(m_chemin, d->import); !refus.empty()) {
        BoiteMessage(refus, MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    // Ask before replacing a file that is there, unless the user already agreed to replace that
    // very file (the GDML export writes into a folder of its own, not the chosen file).
    const std::string ecrit = FichierEcrit(m_mode, m_chemin);
    if (!ecrit.empty() && ecrit != fichierConfirme && FichierExiste(ecrit)) {
        if (BoiteMessage(Format(Texte(TXT_REMPLACER).c_str(), ecrit.c_str()), MB_YESNO,
                         MB_ICONQUESTION) != IDYES)
            return;
        fichierConfirme = ecrit;
    }
    m_boutonOK->Enable(false);
    progression->SetRange(kBarreMax);
    progression->SetValue(kBarreDepart);
    Etat(std::string());

    if (m_mode == MODE_STEP_SPE) {
        BoiteMessage("The development of this module is in progress", MB_OK);
        Cloture();
        return;
    }
    Lancer();
}

void CExportDlg::Lancer() {
    CComposant* racine = m_document ? m_document->m_pRacine : nullptr;
    if (!racine) {
        Cloture();
        return;
    }
    enCours = true;
    m_boutonParcourir->Enable(false);
    champChemin->Enable(false);
    m_cadre->SetOccupe(true);
    const int mode = m_mode;
    const std::string chemin = m_chemin;
    CListeMateriaux* materiaux = m_document->m_pMateriaux.get();
    const int materiauMonde = m_document->m_nMateriauMonde;
    const std::string version = CConfig().version;
    // The GDML import reads into a copy of the materials; the document's list stays untouched.
    std::shared_ptr<const CListeMateriaux> copieMateriaux;
    if (mode == MODE_GDML_IMPORT && materiaux)
        copieMateriaux = std::make_shared<CListeMateriaux>(*materiaux);
    CTableElements* tableElements = m_document->m_pTableElements.get();
    wxWeakRef<CExportDlg> moi(this);
    const auto pas = [moi] {
        if (moi)
            moi->CallAfter([moi] {
                if (moi)
                    moi->progression->SetValue(
                        std::min(moi->progression->GetValue() + kBarrePas, kBarreMax));
            });
    };
    const auto etat = [moi](const std::string& texte) {
        if (moi)
            moi->CallAfter([moi, texte] {
                if (moi) moi->Etat(texte);
            });
    };
    m_thread.Lancer([=](const std::atomic<bool>& arret) {
        auto r = std::make_shared<Resultat>();
        if (mode == MODE_3DS) {
            C3dsImport import;
            import.m_progression = pas;
            import.m_texteEtat = etat;
            import.m_arret = &arret;
            C3dsScene scene;
            r->reussi = import.Lire(scene, chemin);
            r->arrete = import.Arrete();
            r->erreur = import.Erreur();
            if (r->reussi) {
                etat(Texte(34735));
                r->structure = C3dsImport::ConstruireStructure(scene, r->ignores);
                if (!r->structure) {
                    r->reussi = false;
                    r->erreur = Texte(34726) + "\n" + chemin + "\n" + Texte(TXT_3DS_SANS_TRIANGLES);
                }
                if (arret) {
                    r->reussi = false;
                    r->arrete = true;
                    r->structure.reset();
                }
            }
        } else if (mode == MODE_GDML_IMPORT) {
            etat(Texte(34575));
            r->gdml =
                CGdmlImport::Importer(chemin, copieMateriaux ? *copieMateriaux : CListeMateriaux(),
                                      tableElements, pas, &arret);
            r->reussi = r->gdml.reussi;
            r->arrete = r->gdml.arrete;
            r->erreur = r->gdml.erreur;
        } else if (mode == MODE_GDML_EXPORT) {
            // The options as the options dialog stored them (or their defaults).
            COptionsGdml options;
            options.Lire();
            CGdmlExport w;
            options.Appliquer(w);
            w.m_version = version;
            w.m_progression = pas;
            w.m_texteEtat = etat;
            w.m_arret = &arret;
            std::string messages;
            w.m_message = [&messages](const std::string& t) {
                messages += (messages.empty() ? "" : "\n") + t;
            };
            r->reussi = w.SetFichierSortie(racine, materiaux, materiauMonde, chemin) && w.Ecrire();
            r->arrete = w.Arrete();
            r->erreur = messages.empty() ? w.Erreur() : messages;
        } else {
            CExportCAO e;
            e.m_racine = racine;
            e.m_progression = pas;
            e.m_texteEtat = etat;
            e.m_arret = &arret;
            e.m_version = version;
            switch (mode) {
                case MODE_STEP: r->reussi = e.ExporterStep(chemin); break;
                case MODE_IGES: r->reussi = e.ExporterIges(chemin); break;
                case MODE_VRML: r->reussi = e.ExporterVrml(chemin); break;
                case MODE_STEP_XCAF: r->reussi = e.ExporterStepXCAF(chemin); break;
                case MODE_IGES_XCAF: r->reussi = e.ExporterIgesXCAF(chemin); break;
                default: break;
            }
            r->arrete = e.Arrete();
            r->erreur = e.Erreur();
        }
        if (moi)
            moi->CallAfter([moi, r] {
                if (moi) moi->Terminer(r);
            });
    });
}

void CExportDlg::Terminer(const std::shared_ptr<Resultat>& r) {
    m_thread.Joindre();
    enCours = false;
    m_cadre->SetOccupe(false);
    m_boutonParcourir->Enable(true);
    champChemin->Enable(true);
    const DescriptionMode* d = DescriptionDuMode(m_mode);
    if (r->arrete) {
        Etat(Texte(TXT_ARRETE));
    } else if (r->reussi) {
        if (m_mode == MODE_3DS) Inserer3ds(*r);
        if (m_mode == MODE_GDML_IMPORT) InsererGdml(*r);
        std::string texte = Texte(d->succes);
        if (m_mode == MODE_3DS && r->ignores > 0)
            texte += " " + Format(Texte(TXT_3DS_IGNORES).c_str(), r->ignores);
        // An export says where it wrote.
        Etat(texte, FichierEcrit(m_mode, m_chemin));
        if (!d->import)
            fichierConfirme =
                FichierEcrit(m_mode, m_chemin);  // our own file: a new run rewrites it
    } else {
        std::string texte = Texte(d->echec);
        if (!r->erreur.empty() && r->erreur.rfind(texte, 0) != 0) texte += "\n" + r->erreur;
        else if (!r->erreur.empty()) texte = r->erreur;
        BoiteMessage(texte, MB_OK, MB_ICONERROR);
        Etat(Texte(d->echec));
    }
    Cloture();
    if (fermerApres) EndModal(wxID_CANCEL);
}

void CExportDlg::Inserer3ds(Resultat& r) {
    CComposant* racine = m_document->m_pRacine;
    CComposant* lieu = m_cadre->ComposantSelectionne();
    if (!lieu) lieu = racine;
    VArbreModele* arbre = m_cadre->ArbreModele();
    CComposant* const structure = r.structure.get();
    ElementArbre item = nullptr;
    lieu->AjouterComposant(r.structure, nullptr, nullptr, item, arbre, false);
    if (r.structure && lieu != racine)
        racine->AjouterComposant(r.structure, nullptr, nullptr, item, arbre, false);
    if (r.structure) return;  // refused by the hierarchy: nothing changed
    structure->MettreAJourMatrices();
    dernierAjout = structure;
    if (m_document->m_pAction)
        m_document->m_pAction->EnregistrerEtat(structure, CAction::INSERTION, structure->nom);
    m_document->SetModifiedFlag(true);
    m_cadre->RafraichirArbre();
    structure->SelectionnerDansArbre();
    m_cadre->DemanderRecentrage();
}

void CExportDlg::InsererGdml(Resultat& r) {
    ResultatImportGdml& g = r.gdml;
    CListeMateriaux* liste = m_document->m_pMateriaux.get();
    if (g.materiaux && liste) {
        const int taille = g.materiaux->GetTaille();
        for (int i = taille - g.nouveauxMateriaux; i < taille; ++i)
            if (const CMateriau* m = g.materiaux->GetMateriau(i)) liste->Ajouter(*m);
        if (g.nouveauxMateriaux > 0) m_document->SetModifiedFlag(true);
    }
    if (g.region) {
        CComposant* racine = m_document->m_pRacine;
        CComposant* region = racine->InsererEnfant(0, g.region);
        if (region) {
            region->MettreAJourMatrices();
            dernierAjout = region;
            if (m_document->m_pAction)
                m_document->m_pAction->EnregistrerEtat(region, CAction::INSERTION, region->nom);
            m_document->SetModifiedFlag(true);
            m_cadre->RafraichirArbre();
            region->SelectionnerDansArbre();
            m_cadre->DemanderRecentrage();
        }
    }
    // The imported model is drawn whole before its summary is read. The panes draw the model
    // live from here on: a later import's worker builds its components apart from the model and
    // they join it here, on this thread.
    if (dernierAjout && m_cadre) {
        LibererVues(*m_cadre);
        MontrerApresEchange(*m_cadre, *m_document, dernierAjout);
    }
    BoiteMessage(g.resume, MB_OK);
}

void CExportDlg::Cloture() {
    for (int n = PasDeCloture(progression->GetValue()); n > 0; --n)
        progression->SetValue(std::min(progression->GetValue() + kBarrePas, kBarreMax));
    m_boutonOK->SetLabel(W(Texte(34737)));
    m_boutonOK->Enable(true);
    m_boutonOK->Refresh(false);
}

void CExportDlg::OnAnnuler() {
    if (enCours) {
        m_thread.DemanderArret();
        return;
    }
    if (IsModal()) EndModal(wxID_CANCEL);
}

void CExportDlg::SurFermeture(wxCloseEvent& e) {
    if (enCours && e.CanVeto()) {
        fermerApres = true;
        m_thread.DemanderArret();
        e.Veto();
        return;
    }
    if (IsModal()) EndModal(wxID_CANCEL);
    else e.Skip();
}

void CExportDlg::Executer(CMainFrame& cadre, int mode) {
    const DescriptionMode* d = DescriptionDuMode(mode);
    if (!d) return;
    cadre.Journaliser(d->journal);
    COrvaneDoc* document = cadre.GetActiveDocument();
    if (!document || !document->m_pRacine) return;
    FigerVues(cadre);
    CComposant* ajout = nullptr;
    {
        CExportDlg dialogue(&cadre, mode);
        dialogue.m_document = document;
        if (dialogue.OnInitDialog()) {
            dialogue.CentreOnParent();
            dialogue.ShowModal();
        }
        ajout = dialogue.dernierAjout;
    }
    LibererVues(cadre);
    MontrerApresEchange(cadre, *document, ajout);
}
