// A tab control that hosts one page per tab. The owner creates each page (a CTabPageSSL panel,
// child of the tab control or of the owner: the control adopts it) and adds it; the control shows
// only the selected page, remembers which window had the focus in each page and gives it back,
// and calls four hooks in this order: InitialiserPage when a page is added, DesactiverPage before
// the selected page is left, ActiverPage once the new one shows, DetruirePage for each page
// (last to first) when the control goes. Pages added with the delete flag are deleted by the
// control then; the others stay the owner's: they are taken out of the control, hidden and
// handed to the control's parent, for the owner to delete. A page that is a member object of the
// owner leaves the control on its own when it dies; a heap page without the flag that is still
// there when the owner window itself goes dies with the windows, like every child window.
//
// Events: every command or notification that reaches the control goes on to the owner. A page
// keeps those of its own controls unless its forwarding flags are set: with transmettreCommandes
// a command (wxEVT_BUTTON, wxEVT_TEXT ...) is handled by the page and then sent on to the owner
// through the control; transmettreNotifications does the same for notifications (wxNotifyEvent).
//
//     m_onglets = new CTabCtrlSSL(this, 2400);
//     m_onglets->AjouterPage(Texte(...), 0, new CPageDose(m_onglets), true);
//     m_onglets->AjouterPage(Texte(...), 1, &m_pageEpaisseur);   // member page, owner keeps it
#pragma once

#include <wx/notebook.h>
#include <wx/panel.h>

#include <string>
#include <vector>

class CTabCtrlSSL;

class CTabPageSSL : public wxPanel {
public:
    CTabPageSSL() = default;
    CTabPageSSL(wxWindow* parent, int id = wxID_ANY) { Create(parent, id); }
    ~CTabPageSSL() override;

    bool transmettreCommandes = false;
    bool transmettreEvenementsControle = false;  // kept for pages that set it; no such events here
    bool transmettreNotifications = false;

    bool ProcessEvent(wxEvent& e) override;
    CTabCtrlSSL* Controle() const { return controle; }

private:
    friend class CTabCtrlSSL;
    CTabCtrlSSL* controle = nullptr;
};

class CTabCtrlSSL : public wxNotebook {
public:
    CTabCtrlSSL(wxWindow* parent, int id, const wxPoint& position = wxDefaultPosition,
                const wxSize& taille = wxDefaultSize, long style = 0);
    ~CTabCtrlSSL() override;

    // Adds a tab at the end with the page; its index, or -1 (nothing changed) for a null page or
    // a page already added. The first page shows at once, later ones when selected.
    int AjouterPage(const std::string& titre, int idPage, CTabPageSSL* page,
                    bool supprimer = false);
    int GetPageCourante() const { return GetSelection(); }
    int NombrePages() const { return static_cast<int>(pages.size()); }
    // The page, its identifier and its remembered focus window at a tab index; null, -1, null
    // outside the tables.
    CTabPageSSL* GetPageSSL(int index) const;
    int GetIdentifiantPage(int index) const;
    wxWindow* GetFocusPage(int index) const;
    // Lays the page out in the area inside the tabs (the notebook sizes it); false outside.
    bool PlacerPage(int index);

protected:
    // true: the page's first child is its first focus window; false: the window with the focus now.
    virtual bool InitialiserPage(int index, int idPage);
    virtual void ActiverPage(int index, int idPage);
    virtual void DesactiverPage(int index, int idPage);
    virtual void DetruirePage(int index, int idPage);

private:
    friend class CTabPageSSL;
    struct Page {
        CTabPageSSL* page = nullptr;
        bool supprimer = false;
        int id = -1;
        wxWindow* focus = nullptr;
    };
    bool Valide(int index) const { return index >= 0 && index < static_cast<int>(pages.size()); }
    void SurChangement(wxBookCtrlEvent& e);
    void SurChange(wxBookCtrlEvent& e);
    void SurFocusPerdu(wxFocusEvent& e);
    void SurFocusRecu(wxFocusEvent& e);
    void SurDestruction(wxWindowDestroyEvent& e);
    void SurDestructionEnfant(wxWindowDestroyEvent& e);
    void OublierPage(CTabPageSSL* page);
    void Detruire();
    bool Contient(const CTabPageSSL* page, const wxWindow* w) const;

    std::vector<Page> pages;
    bool ajout = false;  // inside AjouterPage: the notebook's own selection events are ignored
    bool detruit = false;
};
