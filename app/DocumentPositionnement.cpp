// The document's positioning operations (moving and centring on components from the views) and
// its own display commands: mouse tools, grid and display reset.
#include "app/COrvaneDoc.h"

#include <cmath>

#include "app/VCadreDocument.h"
#include "foundation/AccesRegistre.h"
#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"
#include "ray_query/CBoitesEnglobantes.h"

namespace {

constexpr int32_t OUTIL_NORMAL = 400;
constexpr int32_t OUTIL_POINT_OBSERVE = 403;
constexpr int32_t OUTIL_DEPLACEMENT = 404;
constexpr int ANNULATION_DEPLACEMENT = 524;

bool Fini(const CDPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// A group whose placement is not of the simple form: it is moved through a last translation.
bool GroupeNonSimple(const CComposant& c) {
    return c.EstGroupe() &&
           !c.GetPlacementSimple(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void StockerEntier(const char* nom, int32_t valeur) {
    if (!OuvrirCleRegistre()) return;
    EcrireValeurRegistre(nom, &valeur, sizeof valeur);
    FermerCleRegistre();
}

}  // namespace

bool COrvaneDoc::PositionnerCamera(CComposant* composant, int typeVue) {
    if (composant == nullptr) return false;
    CMatrice m;
    if (GroupeNonSimple(*composant)) {
        const int n = composant->NbTransformations();
        if (n == 0 || composant->transformations.back()->type != CTransformation::Translation)
            composant->InsererTransformation(
                n, CTransformation(CTransformation::Translation, 0, 0, 0, 0, 0, 0, 0));
        composant->GetMatriceCumulee(m, composant->NbTransformations() - 1);
    } else composant->GetMatriceCumulee(m, 0);
    CDPoint cible = m_pointObserveInitial;
    switch (typeVue) {
        case 301: cible.x = 0; break;
        case 302: cible.y = 0; break;
        case 303: cible.z = 0; break;
        case 304: cible = m_pointObserve; break;
        default: break;
    }
    // The full inverse: a scaled ancestor moves its children by scaled amounts.
    CMatrice inverse;
    if (!inverse.Inverser(m)) return false;
    CDPoint p = inverse.Transformer(cible);
    if (!Fini(p)) return false;
    composant->AccederPosition(p.x, p.y, p.z, true);
    SetModifiedFlag();
    return true;
}

bool COrvaneDoc::DeplacerComposantSelectionne(double dx, double dy, double dz) {
    CComposant* c = m_pComposantSelectionne;
    if (c == nullptr || c->parent == nullptr) return false;
    CMatrice m;
    c->GetMatriceCumulee(m, GroupeNonSimple(*c) ? -1 : 0);
    CMatrice inverse;
    if (!inverse.Inverser(m)) return false;
    CDPoint p;
    c->AccederPosition(p.x, p.y, p.z, false);
    CDPoint monde = m.Transformer(p);
    monde.x += dx;
    monde.y += dy;
    monde.z += dz;
    CDPoint nouveau = inverse.Transformer(monde);
    if (!Fini(nouveau)) return false;
    if (m_pAction) m_pAction->EnregistrerEtat(c, ANNULATION_DEPLACEMENT, Texte(34855) + c->nom);
    c->AccederPosition(nouveau.x, nouveau.y, nouveau.z, true);
    CComposant* parent = c->parent;
    if (parent->type == CComposant::Element && parent->etatMaillage != CComposant::MaillageEchoue &&
        parent->NbEnfants() > 1)
        parent->etatMaillage = CComposant::MaillageARefaire;
    SetModifiedFlag();
    if (VCadreDocument* cadre = CadreDocument()) cadre->MettreAJourVues(3);
    return true;
}

bool COrvaneDoc::CentreComposant(CComposant* composant, CDPoint& taille, CDPoint& centre) {
    if (composant == nullptr || m_pRacine == nullptr) return false;
    CComposant* detecteur = nullptr;
    if (composant->EstDetecteur()) detecteur = composant;
    else if (composant->type == CComposant::Element && composant->NbEnfants() > 0 &&
             composant->GetEnfant(0)->EstDetecteur())
        detecteur = composant->GetEnfant(0);
    if (detecteur != nullptr) {
        CMatrice m;
        detecteur->GetMatriceCumulee(m, 0);
        const CDPoint p = m.Transformer(detecteur->x, detecteur->y, detecteur->z);
        double distance = 1000000.0;
        ElementArbre item = nullptr;
        bool trouve = false;
        CComposant* proche = m_pRacine->RechercherPlusProche(p.x, p.y, p.z, CMatrice(), distance,
                                                             item, nullptr, trouve);
        if (proche != nullptr) composant = proche;
    }
    if (!composant->EstGroupe() && composant->parent != nullptr) composant = composant->parent;
    CBoitesEnglobantes boites;
    boites.racine = m_pRacine;
    m_pRacine->MettreAJourMatrices();
    boites.CalculerBoiteVisible(CMatrice(), m_pRacine);
    centre = CDPoint((composant->boiteMin.x + composant->boiteMax.x) / 2,
                     (composant->boiteMin.y + composant->boiteMax.y) / 2,
                     (composant->boiteMin.z + composant->boiteMax.z) / 2);
    taille = CDPoint(composant->boiteMax.x - composant->boiteMin.x,
                     composant->boiteMax.y - composant->boiteMin.y,
                     composant->boiteMax.z - composant->boiteMin.z);
    // The components keep their full boxes.
    boites.CalculerBoite(CMatrice(), m_pRacine);
    return true;
}

void COrvaneDoc::OnOutilPointObserve() {
    m_nModeSouris = m_nModeSouris == OUTIL_POINT_OBSERVE ? OUTIL_NORMAL : OUTIL_POINT_OBSERVE;
    if (m_nModeOutil == 1) m_nModeOutil = 0;
    StockerEntier("Mode souris", m_nModeSouris);
    if (VCadreDocument* cadre = CadreDocument()) cadre->MettreAJourVues(1);
}

void COrvaneDoc::OnOutilDeplacement() {
    m_nModeSouris = m_nModeSouris == OUTIL_DEPLACEMENT ? OUTIL_NORMAL : OUTIL_DEPLACEMENT;
    if (m_nModeOutil == 1) m_nModeOutil = 0;
    StockerEntier("Mode souris", m_nModeSouris);
}

void COrvaneDoc::OnGrille() {
    m_bGrilleActive = m_bGrilleActive ? 0 : 1;
    StockerEntier("Grille : activee", m_bGrilleActive);
    SetModifiedFlag();
    if (VCadreDocument* cadre = CadreDocument()) cadre->MettreAJourVues(0);
}

void COrvaneDoc::OnReinitialiserAffichage() {
    m_nModeSouris = OUTIL_NORMAL;
    m_bGrilleActive = 0;
    m_bAfficherTraces = false;
    m_radioProtection.bAfficher = 0;
    m_etatVue.secteurs = AffichageSecteurs();
    if (VCadreDocument* cadre = CadreDocument()) cadre->MettreAJourVues(3);
    m_tracesGeant4.clear();
    m_tracesGeant4.shrink_to_fit();
    m_trajectoires.Vider();
}

void COrvaneDoc::MontrerTrajectoires(int indice) {
    m_bAfficherTraces = true;
    if (VCadreDocument* cadre = CadreDocument()) cadre->MettreAJourVues(indice);
}
