// Insertion commands: the seven primitives sized in their dimension dialogs, the point detector,
// the three group levels, and a detector at the centre of the selected component. The model
// decides the level (CComposant::AjouterComposant creates the missing wrappers); the new item
// becomes the selection and one undo entry takes the insertion back.
#include "app/ui/CMainFrame.h"

#include <algorithm>
#include <cmath>

#include <wx/treectrl.h>

#include "app/COrvaneDoc.h"
#include "app/TextesProgramme.h"
#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CommandesCadre.h"
#include "app/ui/DialoguesComposant.h"
#include "app/ui/ValeursDimensions.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

struct Primitive {
    int commande, code;
    int32_t type;  // base kind; the dialog's axis is added for the kinds with an axis
    bool axe;
};

constexpr Primitive PRIMITIVES[] = {
    {32706, 29, CComposant::Boite, false},    {32710, 30, CComposant::Plan, false},
    {32708, 31, CComposant::CylindreX, true}, {32858, 32, CComposant::PortionCylindreX, true},
    {32707, 33, CComposant::ConeX, true},     {32709, 34, CComposant::Sphere, false},
    {32860, 35, CComposant::PrismeX, true},
};

const Primitive* TrouverPrimitive(int commande) {
    for (const Primitive& p : PRIMITIVES)
        if (p.commande == commande) return &p;
    return nullptr;
}

// The first n characters (not bytes) of a UTF-8 text.
std::string Debut(const std::string& texte, size_t n) {
    size_t i = 0;
    for (size_t vus = 0; i < texte.size() && vus < n; ++vus) {
        ++i;
        while (i < texte.size() && (static_cast<unsigned char>(texte[i]) & 0xC0) == 0x80) ++i;
    }
    return texte.substr(0, i);
}

// The primitive that the dialog's values describe, at the origin of its element.
std::unique_ptr<CComposant> ConstruirePrimitive(const Primitive& p, const CValeursDimensions& v) {
    auto c = std::make_unique<CComposant>(p.type + (p.axe ? std::clamp(v.axe, 0, 2) : 0), 0, "");
    AppliquerValeursDimensions(*c, v);
    c->SetPosition(0, 0, 0);
    return c;
}

}  // namespace

void CMainFrame::CommandesInsertion() {
    const auto dialogue = [](wxUpdateUIEvent& e) {
        e.Enable(bool(DialoguesDuComposant().dimensions));
    };
    for (const Primitive& p : PRIMITIVES) {
        const int commande = p.commande;
        AjouterCommande(commande, [this, commande] { OnInsererPrimitive(commande); });
        misesAJour[commande] = dialogue;
    }
    for (int commande : {32806, 32810, 32811, 32812})
        AjouterCommande(commande, [this, commande] { OnInsererComposant(commande); });
    AjouterCommande(Commande::DetecteurAuCentre, [this] { InsererDetecteurAuCentre(); });
}

CComposant* CMainFrame::Inserer(CComposant* cible, std::unique_ptr<CComposant> nouveau) {
    const std::string nom = nouveau->nom;
    ElementArbre item = nullptr;
    CComposant* receveur =
        cible->AjouterComposant(nouveau, nullptr, nullptr, item, arbreModele.get(), false);
    if (receveur == nullptr) {
        // Refused by the hierarchy: the new component goes, the model is as it was.
        BoiteMessage(TexteFormate(71002, nom), MB_OK, MB_ICONWARNING);
        return nullptr;
    }
    document->SetModifiedFlag(true);
    if (item != nullptr) arbreModele->SelectionnerElement(item);
    EnregistrerAnnulation(receveur, 501, Texte(34787) + nom);
    return receveur;
}

void CMainFrame::OnInsererPrimitive(int commande) {
    const Primitive* p = TrouverPrimitive(commande);
    if (document == nullptr || p == nullptr) return;
    Journaliser(p->code);
    if (!arbreModele) return;
    CComposant* selection = arbreModele->Composant(arbreModele->Controle()->GetSelection());
    const DialoguesComposant& dialogues = DialoguesDuComposant();
    if (selection == nullptr || !dialogues.dimensions) return;
    CValeursDimensions v;
    v.type = p->type;
    v.edition = false;
    document->m_bApercu = 1;
    CComposant* groupe = selection->EstGroupe() ? selection : selection->parent;
    if (dialogues.dimensions(*this, *document, groupe, v))
        Inserer(selection, ConstruirePrimitive(*p, v));
    document->m_bApercu = 0;
    if (document->m_pApercu) document->m_pApercu->SetPosition(0, 0, 0);
    recentrer = true;
    MettreAJourVues(3);
}

void CMainFrame::OnInsererComposant(int commande) {
    if (document == nullptr) return;
    const int32_t type = commande == 32806   ? CComposant::Detecteur
                         : commande == 32810 ? CComposant::Structure
                         : commande == 32811 ? CComposant::Region
                                             : CComposant::Element;
    Journaliser(commande == 32806 ? 36 : commande == 32810 ? 37 : commande == 32811 ? 38 : 39);
    if (!arbreModele) return;
    CComposant* selection = arbreModele->Composant(arbreModele->Controle()->GetSelection());
    if (selection == nullptr) return;
    Inserer(selection, std::make_unique<CComposant>(type, 0, ""));
    if (type == CComposant::Detecteur) {
        recentrer = true;
        MettreAJourVues(3);
    }
}

void CMainFrame::InsererDetecteurAuCentre() {
    if (document == nullptr || !arbreModele) return;
    CComposant* s = arbreModele->Composant(arbreModele->Controle()->GetSelection());
    if (s == nullptr) return;
    // The world centre of S: its offset point under its full placement (rotations included).
    CMatrice monde;
    s->GetMatriceCumulee(monde, -1);
    const CDPoint centre =
        s->EstDetecteur() ? monde.Transformer(s->x, s->y, s->z) : monde.Transformer(s->decalage);
    const std::string nomSource = s->nom;
    const int32_t materiau = s->materiau;

    const CComposant* premier = s->GetEnfant(0);
    const bool solide = (premier != nullptr && premier->type < CComposant::Detecteur) ||
                        (s->EstFeuille() && !s->EstDetecteur());
    CComposant* cible = s;
    if (solide) {
        // A new element beside S's element, placed like it.
        const CComposant* parentSource = s->parent;
        std::vector<CTransformation> placement;
        if (parentSource != nullptr)
            for (const auto& t : parentSource->transformations) placement.push_back(*t);
        OnInsererElement();
        CComposant* element = ComposantSelectionne();
        if (element == nullptr || element == s || element->type != CComposant::Element) return;
        element->nom = Texte(32806);
        arbreModele->SetTexteElement(element->itemArbre, element->nom);
        for (size_t i = 0; i < placement.size(); ++i)
            element->InsererTransformation(int(i), placement[i]);
        cible = element;
    }

    const std::string prefixe = Debut(Texte(34006), 3);
    const std::string nom = prefixe + (nomSource.rfind('_', 0) == 0 ? "" : "_") + nomSource;
    auto detecteur = std::make_unique<CComposant>(CComposant::Detecteur, 0, nom);
    detecteur->materiau = materiau;
    CListeMateriaux* liste = document->m_pMateriaux.get();
    const int index = liste && materiau >= 0 ? liste->RechercherNumero(materiau) : -1;
    // Without a material of that number (a group's summary), the notes stay empty.
    if (index >= 0) detecteur->commentaire = Texte(34013) + ": " + liste->GetMateriau(index)->nom;
    CComposant* d = detecteur.get();
    if (Inserer(cible, std::move(detecteur)) == nullptr) return;
    // The detector's position in its parent's frame.
    CMatrice parent;
    if (d->parent != nullptr) d->parent->GetMatriceCumulee(parent, -1);
    const CDPoint local = parent.Inverse().Transformer(centre);
    d->SetPosition(local.x, local.y, local.z);
    recentrer = true;
    MettreAJourVues(3);
}

void CMainFrame::OnInsererElement() { OnInsererComposant(32812); }
