/*
 * Shows a progress text either in the status bar, then handles pending events, or through the
 * tooltip callback held in a function-local static.
 */
#include "app/CMessages.h"

#include "platform/Interface.h"

void CMessages::Afficher(const std::string& texte, bool versIcone) {
    if (versIcone) {
        if (InfoBulleIcone()) InfoBulleIcone()(texte);
        return;
    }
    TexteStatut(texte);
    TraiterMessages();
}

void CMessages::TraiterMessages() { PomperMessages(); }

std::function<void(const std::string&)>& CMessages::InfoBulleIcone() {
    static std::function<void(const std::string&)> infoBulle;
    return infoBulle;
}
