#include "controls/ui/CSubclassWnd.h"

#include <vector>

CSubclassWnd::~CSubclassWnd() { Detacher(); }

bool CSubclassWnd::Accrocher(wxWindow* fenetre) {
    Detacher();
    if (fenetre) {
        fenetre->PushEventHandler(this);
        fenetre_ = fenetre;
    }
    return true;
}

void CSubclassWnd::Detacher() {
    if (!fenetre_) return;
    fenetre_->RemoveEventHandler(this);
    fenetre_ = nullptr;
}

bool CSubclassWnd::ProcedureFenetre(wxEvent&) { return false; }

bool CSubclassWnd::TryBefore(wxEvent& e) {
    wxWindow* w = fenetre_;
    if (w && e.GetEventType() == wxEVT_DESTROY && e.GetEventObject() == w) {
        // The window goes: every hook of it leaves its chain, then the handlers that are not
        // hooks (the window's own among them) see the event once.
        // Hooks installed before this one come after it in the chain: this is the first
        // hook the event reaches.
        std::vector<CSubclassWnd*> crochets;
        wxEvtHandler* suite = nullptr;
        for (wxEvtHandler* h = this; h; h = h->GetNextHandler()) {
            if (auto* c = dynamic_cast<CSubclassWnd*>(h)) crochets.push_back(c);
            else if (!suite) suite = h;
        }
        for (CSubclassWnd* c : crochets) {
            c->ProcedureFenetre(e);
            c->Detacher();
        }
        if (suite) suite->ProcessEventLocally(e);
        return true;
    }
    if (w && ProcedureFenetre(e)) return true;
    return wxEvtHandler::TryBefore(e);
}
