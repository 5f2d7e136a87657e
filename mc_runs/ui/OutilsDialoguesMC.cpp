#include "mc_runs/ui/OutilsDialoguesMC.h"

#include "controls/ui/ComboTree.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"

#include <wx/textctrl.h>

namespace mc_ui {

wxString T(unsigned numero) { return W(::Texte(numero)); }

std::string Texte(const wxTextCtrl* edit) { return edit ? edit->GetValue().utf8_string() : std::string(); }

namespace {

constexpr unsigned kSansNom = 34960;

// Adds the group's children below its item; true when the subtree holds content.
bool RemplirGroupe(ComboTree& arbre, CComposant* groupe, const wxTreeItemId& element,
                   const std::function<bool(const CComposant*)>& coche)
{
    bool contenu = false;
    for (int i = 0; i < groupe->NbEnfants(); ++i) {
        CComposant* c = groupe->GetEnfant(i);
        if (c->type < CComposant::Element) {
            contenu = contenu || c->type != CComposant::Detecteur;
            continue;
        }
        c->indexVolumeSensible = -1;
        const wxTreeItemId e = arbre.AjouterElement(element, c->nom.empty() ? ::Texte(kSansNom) : c->nom);
        arbre.SetDonneeElement(e, reinterpret_cast<std::intptr_t>(c));
        if (RemplirGroupe(arbre, c, e, coche)) {
            contenu = true;
            if (coche(c))
                arbre.SetCoche(e, true);
        } else {
            arbre.SupprimerElement(e);
        }
    }
    return contenu;
}

}  // namespace

wxTreeItemId RemplirArbreGroupes(ComboTree& arbre, CComposant* racine,
                                 const std::function<bool(const CComposant*)>& coche)
{
    if (racine == nullptr)
        return wxTreeItemId();
    racine->indexVolumeSensible = -1;
    const wxTreeItemId e = arbre.AjouterElement(wxTreeItemId(), racine->nom.empty() ? ::Texte(kSansNom) : racine->nom);
    arbre.SetDonneeElement(e, reinterpret_cast<std::intptr_t>(racine));
    RemplirGroupe(arbre, racine, e, coche);
    if (coche(racine))
        arbre.SetCoche(e, true);
    return e;
}

std::vector<CComposant*> ElementsCoches(const ComboTree& arbre)
{
    std::vector<CComposant*> liste;
    for (wxTreeItemId e = arbre.GetPremierCoche(); e.IsOk(); e = arbre.GetCocheSuivant(e)) {
        auto* c = reinterpret_cast<CComposant*>(arbre.GetDonneeElement(e));
        if (c != nullptr && c->type == CComposant::Element)
            liste.push_back(c);
    }
    return liste;
}

void ParcourirElements(const ComboTree& arbre, const std::function<void(CComposant*, int)>& action)
{
    const wxTreeCtrl* liste = arbre.GetListe();
    if (liste == nullptr)
        return;
    std::vector<wxTreeItemId> pile;
    if (liste->GetRootItem().IsOk())
        pile.push_back(liste->GetRootItem());
    wxTreeItemIdValue cookie;
    wxTreeItemId r = liste->GetRootItem();
    // The tree may have several top items when its root is hidden.
    if (r.IsOk() && (liste->GetWindowStyle() & wxTR_HIDE_ROOT)) {
        pile.clear();
        for (wxTreeItemId e = liste->GetFirstChild(r, cookie); e.IsOk(); e = liste->GetNextChild(r, cookie))
            pile.push_back(e);
    }
    while (!pile.empty()) {
        const wxTreeItemId e = pile.back();
        pile.pop_back();
        auto* c = reinterpret_cast<CComposant*>(arbre.GetDonneeElement(e));
        if (c != nullptr && c->type == CComposant::Element)
            action(c, arbre.GetCoche(e));
        wxTreeItemIdValue k;
        for (wxTreeItemId f = liste->GetFirstChild(e, k); f.IsOk(); f = liste->GetNextChild(e, k))
            pile.push_back(f);
    }
}

}  // namespace mc_ui
