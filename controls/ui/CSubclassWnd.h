// A hook that sees the events of any window before the window does: a wxEvtHandler pushed on
// the window's handler chain. Several hooks chain on one window, the last installed first; a
// hook may be removed from anywhere in the chain, and the window's destruction removes every
// hook of it once. Override ProcedureFenetre to look at events.
//
// A hook must not be removed from within its own ProcedureFenetre (the chain is being walked):
// act on the window later (CallAfter, queued events) when the action may remove hooks.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

class CSubclassWnd : public wxEvtHandler {
public:
    CSubclassWnd() = default;
    ~CSubclassWnd() override;
    CSubclassWnd(const CSubclassWnd&) = delete;
    CSubclassWnd& operator=(const CSubclassWnd&) = delete;

    // Installs the hook at the head of the window's chain (moving it when installed elsewhere);
    // nullptr removes it. Answers true.
    bool Accrocher(wxWindow* fenetre);
    wxWindow* GetFenetre() const { return fenetre_; }
    bool Accroche() const { return fenetre_ != nullptr; }

protected:
    // Sees an event of the hooked window (or one propagating to it) before the window: true
    // swallows it, false (the default) passes it on to the next hook and the window.
    virtual bool ProcedureFenetre(wxEvent& evenement);

private:
    bool TryBefore(wxEvent& evenement) override;
    void Detacher();

    wxWindow* fenetre_ = nullptr;
};
