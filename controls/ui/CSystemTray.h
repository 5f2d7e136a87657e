// The frame's icon in the desktop's notification area (a system tray). The frame holds one for
// its whole life; until Ajouter places the icon, the object is in its not-shown state and
// setting the tooltip has no effect. Where the desktop has no tray, Ajouter answers false and
// nothing else happens.
#pragma once

#include "controls/CIconeNotification.h"

#include <wx/event.h>
#include <wx/icon.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxMenu;
class wxTaskBarIcon;
class wxTaskBarIconEvent;

class CSystemTray : public wxEvtHandler {
public:
    // The icon's menu for an icon id (the caller owns it), or null when there is none.
    using FournisseurMenu = std::function<wxMenu*(unsigned idMenu)>;

    CSystemTray();
    ~CSystemTray() override;  // removes a shown icon

    static bool ZoneDisponible();  // the desktop has a notification area
    // An icon for the record; its handle (never 0).
    IconeNotification EnregistrerIcone(const wxIcon& icone);
    bool Ajouter(IconeNotification icone, unsigned id, const std::string& infoBulle);
    void Retirer() { etat.Retirer(); }
    bool EstAffichee() const { return etat.EstAffichee(); }

    bool SetInfoBulle(const std::string& texte) { return etat.SetInfoBulle(texte); }
    void SetMenu(FournisseurMenu f) { fournisseur = std::move(f); }
    void SetElementMenuDefaut(int element, bool parPosition) {
        etat.SetElementMenuDefaut(element, parPosition);
    }
    // The icon's mouse message (WM_RBUTTONUP, WM_LBUTTONDBLCLK ...), with the main window as owner.
    virtual bool OnNotificationIcone(unsigned id, unsigned message);

    // Cycles through the frames every delaiMs for dureeSecondes (0 or less: until stopped).
    void Animer(const std::vector<IconeNotification>& images, int delaiMs, int dureeSecondes);
    void ArreterAnimation();
    CIconeNotification& Etat() { return etat; }

private:
    class Zone;
    class Proprietaire;
    void SurMinuterie(wxTimerEvent& e);
    void SurEvenementIcone(wxTaskBarIconEvent& e);

    std::unique_ptr<Zone> zone;
    CIconeNotification etat;  // after the zone: removes the icon before the zone goes
    std::vector<wxIcon> icones;
    FournisseurMenu fournisseur;
    wxTimer minuterie;
};
