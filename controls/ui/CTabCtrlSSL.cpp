#include "controls/ui/CTabCtrlSSL.h"

#include <typeinfo>

// ---- CTabPageSSL ----------------------------------------------------------------------------

CTabPageSSL::~CTabPageSSL() {
    if (controle) controle->OublierPage(this);
}

bool CTabPageSSL::ProcessEvent(wxEvent& e) {
    // Only the events a page's controls send upwards: plain commands and notifications.
    const bool commande = typeid(e) == typeid(wxCommandEvent);
    const bool notification = dynamic_cast<wxNotifyEvent*>(&e) != nullptr &&
                              dynamic_cast<wxBookCtrlEvent*>(&e) == nullptr;
    if ((!commande && !notification) || !e.ShouldPropagate() || !controle)
        return wxPanel::ProcessEvent(e);
    const bool transmettre = commande ? transmettreCommandes : transmettreNotifications;
    // The page's own handling, never beyond it.
    const int niveau = e.StopPropagation();
    bool traite = wxPanel::ProcessEvent(e);
    e.ResumePropagation(niveau);
    if (transmettre && GetParent()) {
        e.Skip(false);
        traite = GetParent()->GetEventHandler()->ProcessEvent(e) || traite;
    }
    return traite;
}

// ---- CTabCtrlSSL ----------------------------------------------------------------------------

CTabCtrlSSL::CTabCtrlSSL(wxWindow* parent, int id, const wxPoint& position, const wxSize& taille,
                         long style)
    : wxNotebook(parent, id, position, taille, style) {
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CTabCtrlSSL::SurChangement, this);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CTabCtrlSSL::SurChange, this);
    Bind(wxEVT_KILL_FOCUS, &CTabCtrlSSL::SurFocusPerdu, this);
    Bind(wxEVT_SET_FOCUS, &CTabCtrlSSL::SurFocusRecu, this);
    Bind(wxEVT_DESTROY, &CTabCtrlSSL::SurDestruction, this);
}

CTabCtrlSSL::~CTabCtrlSSL() {
    // Derived hooks are gone by now; the destroy event normally ran first.
    Detruire();
}

int CTabCtrlSSL::AjouterPage(const std::string& titre, int idPage, CTabPageSSL* page,
                             bool supprimer) {
    if (!page || page->controle) return -1;
    const int n = static_cast<int>(pages.size());
    if (page->GetParent() != this) page->Reparent(this);
    ajout = true;
    const bool ok = InsertPage(n, page, wxString::FromUTF8(titre.c_str(), titre.size()), n == 0);
    ajout = false;
    if (!ok) return -1;
    page->controle = this;
    pages.push_back({page, supprimer, idPage, nullptr});
    // A window destroyed inside a page can no longer take the focus back.
    page->Bind(wxEVT_DESTROY, &CTabCtrlSSL::SurDestructionEnfant, this);
    const wxWindowList& enfants = page->GetChildren();
    wxWindow* premier = enfants.empty() ? nullptr : enfants.GetFirst()->GetData();
    pages[n].focus = InitialiserPage(n, idPage) ? premier : wxWindow::FindFocus();
    return n;
}

CTabPageSSL* CTabCtrlSSL::GetPageSSL(int index) const {
    return Valide(index) ? pages[index].page : nullptr;
}
int CTabCtrlSSL::GetIdentifiantPage(int index) const {
    return Valide(index) ? pages[index].id : -1;
}
wxWindow* CTabCtrlSSL::GetFocusPage(int index) const {
    return Valide(index) ? pages[index].focus : nullptr;
}

bool CTabCtrlSSL::PlacerPage(int index) {
    if (!Valide(index) || !pages[index].page) return false;
    pages[index].page->Layout();
    return true;
}

bool CTabCtrlSSL::InitialiserPage(int, int) { return true; }
void CTabCtrlSSL::ActiverPage(int, int) {}
void CTabCtrlSSL::DesactiverPage(int, int) {}
void CTabCtrlSSL::DetruirePage(int, int) {}

bool CTabCtrlSSL::Contient(const CTabPageSSL* page, const wxWindow* w) const {
    for (; w; w = w->GetParent())
        if (w == page) return true;
    return false;
}

void CTabCtrlSSL::SurChangement(wxBookCtrlEvent& e) {
    e.Skip();
    if (ajout) return;
    const int i = e.GetOldSelection();
    if (!Valide(i)) return;
    DesactiverPage(i, pages[i].id);
    wxWindow* f = wxWindow::FindFocus();
    if (Contient(pages[i].page, f)) pages[i].focus = f;
}

void CTabCtrlSSL::SurChange(wxBookCtrlEvent& e) {
    e.Skip();
    if (ajout) return;
    const int i = e.GetSelection();
    if (!Valide(i)) return;
    if (pages[i].focus && Contient(pages[i].page, pages[i].focus)) pages[i].focus->SetFocus();
    PlacerPage(i);
    ActiverPage(i, pages[i].id);
}

void CTabCtrlSSL::SurFocusPerdu(wxFocusEvent& e) {
    e.Skip();
    const int i = GetSelection();
    if (Valide(i) && Contient(pages[i].page, e.GetWindow())) pages[i].focus = e.GetWindow();
}

void CTabCtrlSSL::SurFocusRecu(wxFocusEvent& e) {
    e.Skip();
    const int i = GetSelection();
    if (Valide(i) && pages[i].focus && Contient(pages[i].page, pages[i].focus))
        CallAfter([this, i] {
            if (Valide(i) && pages[i].focus && Contient(pages[i].page, pages[i].focus))
                pages[i].focus->SetFocus();
        });
}

void CTabCtrlSSL::SurDestructionEnfant(wxWindowDestroyEvent& e) {
    e.Skip();
    for (Page& p : pages)
        if (p.focus == e.GetWindow()) p.focus = nullptr;
}

void CTabCtrlSSL::SurDestruction(wxWindowDestroyEvent& e) {
    e.Skip();
    if (e.GetWindow() == this) Detruire();
}

void CTabCtrlSSL::OublierPage(CTabPageSSL* page) {
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].page == page) {
            page->controle = nullptr;
            page->Unbind(wxEVT_DESTROY, &CTabCtrlSSL::SurDestructionEnfant, this);
            const int n = FindPage(page);
            if (n != wxNOT_FOUND) RemovePage(n);
            pages.erase(pages.begin() + static_cast<long>(i));
            return;
        }
}

void CTabCtrlSSL::Detruire() {
    if (detruit) return;
    detruit = true;
    for (int i = static_cast<int>(pages.size()) - 1; i >= 0; --i) {
        Page p = pages[i];
        DetruirePage(i, p.id);
        p.page->controle = nullptr;
        p.page->Unbind(wxEVT_DESTROY, &CTabCtrlSSL::SurDestructionEnfant, this);
        const int n = FindPage(p.page);
        if (p.supprimer) {
            if (n != wxNOT_FOUND) DeletePage(n);
            else delete p.page;
        } else {
            if (n != wxNOT_FOUND) RemovePage(n);
            p.page->Hide();
            if (GetParent() && !GetParent()->IsBeingDeleted()) p.page->Reparent(GetParent());
        }
    }
    pages.clear();
}
