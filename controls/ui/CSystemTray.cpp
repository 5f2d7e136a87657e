/*
 * Joins the icon's state, kept in etat, to wxTaskBarIcon. Requests reach the desktop through Zone,
 * which shows, changes or removes the icon; mouse events come back through SurEvenementIcone as
 * message numbers, and etat answers them by way of Proprietaire, which opens menus and sends
 * commands to the main window. Icon handles are positions in icones counted from 1, so icons are
 * added to that list and not taken out.
 */
#include "controls/ui/CSystemTray.h"

#include "platform/Texte.h"

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/taskbar.h>
#include <wx/toplevel.h>

#include <chrono>

namespace {
double Maintenant() {
    using namespace std::chrono;
    // Seconds with their fraction. The start of an animation and its steps must both be timed by
    // this clock to be comparable.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

// The shell's area through wxTaskBarIcon, made when the icon is first added.
class CSystemTray::Zone : public VZoneNotification {
public:
    explicit Zone(CSystemTray& t) : tray(t) {}
    ~Zone() override { Detruire(); }

    bool Notifier(unsigned operation, const EnregistrementNotification& e) override {
        switch (operation) {
            case NIM_ADD:
                if (!wxTaskBarIcon::IsAvailable()) return false;
                // Made once and kept after NIM_DELETE: a later add reuses the object, and its
                // events are not bound twice.
                if (!icone) {
                    icone = std::make_unique<wxTaskBarIcon>();
                    icone->Bind(wxEVT_TASKBAR_RIGHT_UP, &CSystemTray::SurEvenementIcone, &tray);
                    icone->Bind(wxEVT_TASKBAR_LEFT_DCLICK, &CSystemTray::SurEvenementIcone, &tray);
                }
                return Montrer(e);
            case NIM_MODIFY: return icone && Montrer(e);
            case NIM_DELETE:
                if (!icone) return false;
                return icone->RemoveIcon();
            default: return false;
        }
    }
    wxTaskBarIcon* Icone() const { return icone.get(); }

private:
    bool Montrer(const EnregistrementNotification& e) {
        // Handle 1 is index 0. Handle 0 would wrap round to a huge index, and is refused along
        // with handles past the end.
        const std::size_t i = e.icone - 1;
        if (e.icone == 0 || i >= tray.icones.size()) return false;
        return icone->SetIcon(wxBitmapBundle(tray.icones[i]),
                              wxString::FromUTF8(Utf16VersUtf8(e.infoBulle)));
    }
    void Detruire() {
        if (icone) {
            icone->RemoveIcon();
            // Destroy puts the deletion off, as the icon may still be handling an event. The
            // pointer is then given up, or it would be deleted a second time.
            icone->Destroy();
            icone.release();  // Destroy frees it
        }
    }

    CSystemTray& tray;
    std::unique_ptr<wxTaskBarIcon> icone;
};

// The application's main window as the icon's owner.
class CSystemTray::Proprietaire : public VProprietaireIcone {
public:
    explicit Proprietaire(CSystemTray& t) : tray(t) {}
    bool CommandesMenu(unsigned idMenu, std::vector<int>& commandes) override {
        // Built only to be read, and freed on return. Separators count as 0 so that positions
        // hold: 101, a separator and 102 give {101, 0, 102}.
        std::unique_ptr<wxMenu> menu(tray.fournisseur ? tray.fournisseur(idMenu) : nullptr);
        if (!menu) return false;
        for (const wxMenuItem* item : menu->GetMenuItems())
            commandes.push_back(item->IsSeparator() ? 0 : item->GetId());
        return true;
    }
    void PremierPlan() override {
        if (wxWindow* w = wxTheApp ? wxTheApp->GetTopWindow() : nullptr) w->Raise();
    }
    void OuvrirMenu(unsigned idMenu, int, bool) override {
        // Menus of this desktop have no default item: the menu opens as it is.
        std::unique_ptr<wxMenu> menu(tray.fournisseur ? tray.fournisseur(idMenu) : nullptr);
        // PopupMenu returns once the menu is closed, so the menu lives as long as it is on screen.
        if (menu && tray.zone && tray.zone->Icone()) tray.zone->Icone()->PopupMenu(menu.get());
    }
    void EnvoyerCommande(int commande) override {
        wxWindow* w = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
        if (w == nullptr) return;
        wxCommandEvent e(wxEVT_MENU, commande);
        e.SetEventObject(w);
        // Handled before the call returns, as if the command had been picked in the main window's
        // own menu.
        w->ProcessWindowEvent(e);
    }

private:
    CSystemTray& tray;
};

// Zone receives an object still under construction, and so may only store the reference.
CSystemTray::CSystemTray() : zone(std::make_unique<Zone>(*this)), minuterie(this) {
    Bind(wxEVT_TIMER, &CSystemTray::SurMinuterie, this);
}

CSystemTray::~CSystemTray() {
    // The timer stops first, so no animation step can follow the removal; Retirer still needs the
    // zone, which is destroyed after etat.
    minuterie.Stop();
    etat.Retirer();
}

bool CSystemTray::ZoneDisponible() { return wxTaskBarIcon::IsAvailable(); }

IconeNotification CSystemTray::EnregistrerIcone(const wxIcon& icone) {
    icones.push_back(icone);
    // The size after the addition: the first icon gets 1, which leaves 0 free to mean none.
    return icones.size();
}

bool CSystemTray::Ajouter(IconeNotification icone, unsigned id, const std::string& infoBulle) {
    // WM_APP + 10: the frame passes it on to OnNotificationIcone.
    return etat.Ajouter(zone.get(), icone, id, 0x800A, infoBulle);
}

bool CSystemTray::OnNotificationIcone(unsigned id, unsigned message) {
    Proprietaire p(*this);
    return etat.OnNotificationIcone(id, message, p);
}

void CSystemTray::SurEvenementIcone(wxTaskBarIconEvent& e) {
    // Two events are bound to this handler, so whatever is not the right button's release is the
    // left double click.
    const unsigned message =
        e.GetEventType() == wxEVT_TASKBAR_RIGHT_UP ? WM_RBUTTONUP : WM_LBUTTONDBLCLK;
    OnNotificationIcone(etat.Enregistrement().idIcone, message);
}

void CSystemTray::Animer(const std::vector<IconeNotification>& images, int delaiMs,
                         int dureeSecondes) {
    ArreterAnimation();
    etat.DemarrerAnimation(images, dureeSecondes, Maintenant());
    // At least 1 ms: wxTimer takes -1 as "keep the former interval". The state is started before
    // the timer, so the first tick finds the new images.
    minuterie.Start(std::max(1, delaiMs));
}

// Only the timer stops: the icon keeps the image it last showed.
void CSystemTray::ArreterAnimation() { minuterie.Stop(); }

void CSystemTray::SurMinuterie(wxTimerEvent&) {
    // A false answer means the animation is over, and the timer has nothing more to drive.
    if (!etat.PasAnimation(Maintenant())) minuterie.Stop();
}
