#include "controls/CIconeNotification.h"

#include "platform/Texte.h"

#include <cmath>

CIconeNotification::~CIconeNotification() { Retirer(); }

bool CIconeNotification::Ajouter(VZoneNotification* zone, IconeNotification icone, unsigned id,
                                 unsigned message, const std::string& infoBulle) {
    if (zone == nullptr || affichee_) return false;
    EnregistrementNotification e;
    e.idIcone = id;
    e.messageRappel = message;
    e.icone = icone;
    e.infoBulle = Utf8VersUtf16(infoBulle).substr(0, TAILLE_INFO_BULLE - 1);
    e.drapeaux = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    if (!zone->Notifier(NIM_ADD, e)) return false;
    zone_ = zone;
    enregistrement_ = e;
    affichee_ = true;
    return true;
}

void CIconeNotification::Retirer() {
    if (!affichee_) return;
    enregistrement_.drapeaux = 0;
    zone_->Notifier(NIM_DELETE, enregistrement_);
    affichee_ = false;
}

bool CIconeNotification::SetInfoBulle(const std::string& texte) {
    if (!affichee_) return false;
    // The record's tooltip holds 127 units and its zero: a longer text is cut, never overrun.
    enregistrement_.infoBulle = Utf8VersUtf16(texte).substr(0, TAILLE_INFO_BULLE - 1);
    enregistrement_.drapeaux = NIF_TIP;
    return zone_->Notifier(NIM_MODIFY, enregistrement_);
}

bool CIconeNotification::SetIcone(IconeNotification icone) {
    enregistrement_.icone = icone;
    if (!affichee_) return false;
    enregistrement_.drapeaux = NIF_ICON;
    return zone_->Notifier(NIM_MODIFY, enregistrement_);
}

void CIconeNotification::SetElementMenuDefaut(int element, bool parPosition) {
    elementDefaut_ = element;
    defautParPosition_ = parPosition;
}

bool CIconeNotification::OnNotificationIcone(unsigned id, unsigned message, VProprietaireIcone& p) {
    if (id != enregistrement_.idIcone) return false;
    if (message == WM_RBUTTONUP) {
        std::vector<int> commandes;
        if (!p.CommandesMenu(id, commandes)) return false;
        p.PremierPlan();
        p.OuvrirMenu(id, elementDefaut_, defautParPosition_);
        return true;
    }
    if (message == WM_LBUTTONDBLCLK) {
        p.PremierPlan();
        if (defautParPosition_) {
            std::vector<int> commandes;
            if (!p.CommandesMenu(id, commandes)) return false;
            // A position outside the menu sends nothing.
            if (elementDefaut_ >= 0 && elementDefaut_ < static_cast<int>(commandes.size()))
                p.EnvoyerCommande(commandes[elementDefaut_]);
        } else p.EnvoyerCommande(elementDefaut_);
        return true;
    }
    return true;
}

void CIconeNotification::DemarrerAnimation(const std::vector<IconeNotification>& images,
                                           int dureeSecondes, double maintenant) {
    images_ = images;
    duree_ = dureeSecondes;
    debut_ = maintenant;
    index_ = 0;
    iconeAvant_ = enregistrement_.icone;
    animation_ = true;
}

bool CIconeNotification::PasAnimation(double maintenant) {
    const long ecoule = std::lround(maintenant - debut_);
    if (duree_ > 0 && ecoule > duree_) {
        animation_ = false;
        if (iconeAvant_ != 0 && affichee_) SetIcone(iconeAvant_);
        iconeAvant_ = 0;
        return false;
    }
    if (!images_.empty()) {
        if (++index_ >= static_cast<int>(images_.size())) index_ = 0;
        if (affichee_) SetIcone(images_[index_]);
    }
    return true;
}
