#include "controls/CVoletsBarreEtat.h"

#include <stdexcept>

void CVoletsBarreEtat::DefinirVolets(const std::vector<unsigned>& ids) {
    paneaux_.clear();
    volets_.clear();
    volets_.resize(ids.size());
    for (unsigned id : ids) paneaux_.push_back({id, SBPS_NORMAL, LARGEUR_DEFAUT});
}

void CVoletsBarreEtat::Verifier(int index) const {
    if (index < 0 || index >= Nombre())
        throw std::invalid_argument("status bar pane " + std::to_string(index) + " out of range");
}

XPaneInfo& CVoletsBarreEtat::GetVolet(int index) {
    Verifier(index);
    return volets_[index];
}

const XPaneInfo& CVoletsBarreEtat::GetVolet(int index) const {
    Verifier(index);
    return volets_[index];
}

PaneauBarreEtat& CVoletsBarreEtat::Paneau(int index) {
    Verifier(index);
    return paneaux_[index];
}

const PaneauBarreEtat& CVoletsBarreEtat::Paneau(int index) const {
    Verifier(index);
    return paneaux_[index];
}

void CVoletsBarreEtat::SetTexteVolet(int index, const std::string& actif,
                                     const std::string& inactif) {
    GetVolet(index).SetTextes(actif, inactif);
}

void CVoletsBarreEtat::SetLargeurVolet(int index, int largeur) { Paneau(index).largeur = largeur; }

void CVoletsBarreEtat::SetStylePaneau(int index, unsigned style) { Paneau(index).style = style; }

CadreVolet CVoletsBarreEtat::Cadre(int index) const {
    const unsigned style = Paneau(index).style;
    if (style & SBPS_POPOUT) return CadreVolet::Releve;
    if (!(style & SBPS_NOBORDERS)) return CadreVolet::Enfonce;
    return CadreVolet::Aucun;
}

std::string CVoletsBarreEtat::TexteAffiche(int index, const std::string& texteBibliotheque) const {
    const std::string& texte = GetVolet(index).Texte(EstActif(index));
    return texte.empty() ? texteBibliotheque : texte;
}

bool CVoletsBarreEtat::ActualiserIndicateurs(bool majuscules, bool numerique, bool defilement) {
    bool change = false;
    for (PaneauBarreEtat& p : paneaux_) {
        bool allume;
        if (p.id == ID_INDICATOR_CAPS) allume = majuscules;
        else if (p.id == ID_INDICATOR_NUM) allume = numerique;
        else if (p.id == ID_INDICATOR_SCRL) allume = defilement;
        else continue;
        const unsigned style = allume ? (p.style & ~SBPS_DISABLED) : (p.style | SBPS_DISABLED);
        change = change || style != p.style;
        p.style = style;
    }
    return change;
}

bool CVoletsBarreEtat::AnimationNecessaire() const {
    for (const XPaneInfo& v : volets_)
        if (v.GetStyle() & VOLET_ANIMATION) return true;
    return false;
}

std::vector<LignePoignee> CVoletsBarreEtat::LignesPoignee(int droite, int bas) {
    std::vector<LignePoignee> lignes;
    for (int i = 1; i <= 17; ++i) {
        if (i % 4 == 2) continue;
        lignes.push_back({droite - i, bas, droite, bas - i, i % 4 == 1});
    }
    return lignes;
}
