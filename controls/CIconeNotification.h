// One icon of the desktop's notification area, without its window: the notification record,
// the frames of an animation, the default menu item, and what the icon's mouse messages do.
// The shell is reached through VZoneNotification and the owner window (menu, foreground,
// commands) through VProprietaireIcone, which the window side implements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr unsigned NIM_ADD = 0, NIM_MODIFY = 1, NIM_DELETE = 2;
constexpr unsigned NIF_MESSAGE = 0x1, NIF_ICON = 0x2, NIF_TIP = 0x4;
constexpr unsigned WM_LBUTTONDBLCLK = 0x0203, WM_RBUTTONUP = 0x0205;
// Tooltip buffer of the record in UTF-16 units, its terminating zero included.
constexpr std::size_t TAILLE_INFO_BULLE = 128;

using IconeNotification = std::uintptr_t;  // 0: none

struct EnregistrementNotification {
    unsigned idIcone = 0;
    unsigned drapeaux = 0;
    unsigned messageRappel = 0;
    IconeNotification icone = 0;
    std::u16string infoBulle;  // at most TAILLE_INFO_BULLE - 1 units
};

class VZoneNotification {
public:
    virtual ~VZoneNotification() = default;
    // NIM_ADD, NIM_MODIFY or NIM_DELETE with the record; true on success.
    virtual bool Notifier(unsigned operation, const EnregistrementNotification& enregistrement) = 0;
};

class VProprietaireIcone {
public:
    virtual ~VProprietaireIcone() = default;
    // Command ids of the first sub-menu of the icon's menu (0 for a separator); false when the
    // menu cannot be loaded.
    virtual bool CommandesMenu(unsigned idMenu, std::vector<int>& commandes) = 0;
    virtual void PremierPlan() = 0;
    // Opens the menu at the cursor with its default item marked (a position or a command id).
    virtual void OuvrirMenu(unsigned idMenu, int elementDefaut, bool parPosition) = 0;
    virtual void EnvoyerCommande(int commande) = 0;
};

class CIconeNotification {
public:
    CIconeNotification() = default;
    ~CIconeNotification();  // removes a shown icon
    CIconeNotification(const CIconeNotification&) = delete;
    CIconeNotification& operator=(const CIconeNotification&) = delete;

    // Places the icon in the area (NIM_ADD with icon, tip and callback message); false when the
    // area refuses it or no area is given; the object then stays not shown.
    bool Ajouter(VZoneNotification* zone, IconeNotification icone, unsigned id, unsigned message,
                 const std::string& infoBulle);
    // Removes a shown icon (NIM_DELETE); nothing when not shown.
    void Retirer();
    bool EstAffichee() const { return affichee_; }
    const EnregistrementNotification& Enregistrement() const { return enregistrement_; }

    // Not shown: false, nothing changes. Shown: the text (cut to the record's tooltip size) and
    // NIF_TIP go to the area; answers its result.
    bool SetInfoBulle(const std::string& texte);
    bool SetIcone(IconeNotification icone);

    void SetElementMenuDefaut(int element, bool parPosition);
    // The mouse message of the icon: false for another icon's id or a menu that cannot be
    // loaded; otherwise true.
    bool OnNotificationIcone(unsigned id, unsigned message, VProprietaireIcone& proprietaire);

    // Animation over the frames for a duration in seconds (0 or less: no limit), from the time
    // given in seconds; the window side runs the timer and calls PasAnimation at each tick.
    void DemarrerAnimation(const std::vector<IconeNotification>& images, int dureeSecondes,
                           double maintenant);
    // One step: stops (and puts the former icon back) once the duration has passed, else shows
    // the next frame. False when the animation stopped.
    bool PasAnimation(double maintenant);
    bool AnimationEnCours() const { return animation_; }
    int IndexAnimation() const { return index_; }

private:
    VZoneNotification* zone_ = nullptr;
    bool affichee_ = false;
    bool cachee_ = false;
    EnregistrementNotification enregistrement_;
    std::vector<IconeNotification> images_;
    bool animation_ = false;
    int index_ = 0;
    double debut_ = 0.0;
    int duree_ = 0;
    IconeNotification iconeAvant_ = 0;
    int elementDefaut_ = 0;
    bool defautParPosition_ = true;
};
