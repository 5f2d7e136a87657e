#include "model_tools/CGestionMateriaux.h"

#include <cmath>

#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Texte.h"

CGestionMateriaux::CGestionMateriaux(CListeMateriaux& liste, CComposant* racine, int materiauMonde)
    : liste_(liste), racine_(racine), materiauMonde_(materiauMonde) {}

std::vector<int> CGestionMateriaux::OrdreLignes(const CListeMateriaux& liste, const EtatTri& tri) {
    std::vector<int> ordre(liste.materiaux.size());
    for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = static_cast<int>(i);
    const auto& m = liste.materiaux;
    switch (tri.colonne) {
        case 0:
            TrierInsertion(
                ordre, [](int i) { return i; }, tri.croissant);
            break;
        case 1:
            TrierInsertion(
                ordre, [&](int i) { return TexteMajuscules(m[static_cast<size_t>(i)].nom); },
                tri.croissant);
            break;
        case 2:
            TrierInsertion(
                ordre,
                [&](int i) { return TexteMajuscules(m[static_cast<size_t>(i)].commentaire); },
                tri.croissant);
            break;
        case 3:
            TrierInsertion(
                ordre, [&](int i) { return m[static_cast<size_t>(i)].densite; }, tri.croissant);
            break;
        default: break;
    }
    return ordre;
}

std::string CGestionMateriaux::TexteCellule(const CMateriau& m, int colonne) {
    switch (colonne) {
        case 1: return m.nom;
        case 2: return m.commentaire.empty() ? "-" : m.commentaire;
        case 3: return m.densite < 0 ? "unk." : Format("%.6f", m.densite);
        default: return "";
    }
}

std::string CGestionMateriaux::NomStocke(const std::string& nom) {
    std::string s = nom;
    TexteRemplacer(s, " ", "");
    return s;
}

bool CGestionMateriaux::NomDejaUtilise(const std::string& nom, int ignorer) const {
    const std::string cherche = TexteMinuscules(NomStocke(nom));
    for (int i = 0; i < liste_.GetTaille(); ++i)
        if (i != ignorer &&
            TexteMinuscules(NomStocke(liste_.materiaux[static_cast<size_t>(i)].nom)) == cherche)
            return true;
    return false;
}

int CGestionMateriaux::NouveauNumero() const {
    return liste_.GetTaille() == 0 ? 1 : liste_.GetNumeroMax() + 1;
}

int CGestionMateriaux::Ajouter(const CMateriau& edite) {
    CMateriau m = edite;
    m.nom = NomStocke(edite.nom);
    if (m.nom.empty()) return NOM_BLANC;
    if (NomDejaUtilise(m.nom, -1)) return NOM_UTILISE;
    m.numero = NouveauNumero();
    if (!liste_.Ajouter(m)) return NOM_UTILISE;
    return 0;
}

int CGestionMateriaux::PeutModifier(int index) const { return index == 0 ? MODIFICATION_VIDE : 0; }

int CGestionMateriaux::Modifier(int index, const CMateriau& edite) {
    if (index < 0 || index >= liste_.GetTaille()) return AUCUNE_SELECTION;
    if (const int r = PeutModifier(index)) return r;
    CMateriau m = edite;
    m.nom = NomStocke(edite.nom);
    if (m.nom.empty()) return NOM_BLANC;
    if (NomDejaUtilise(m.nom, index)) return NOM_UTILISE;
    CMateriau& cible = liste_.materiaux[static_cast<size_t>(index)];
    const double ancienne = cible.densite;
    m.numero = cible.numero;
    cible = m;
    if (liste_.tableElements) {
        cible.tableElements = liste_.tableElements;
        cible.LierElements();
        cible.CalculerGrandeurs();
    }
    if (cible.densite != ancienne)
        ActualiserDensites(racine_, cible.numero, ancienne, cible.densite);
    return 0;
}

int CGestionMateriaux::Supprimer(int index) {
    if (index < 0 || index >= liste_.GetTaille()) return AUCUNE_SELECTION;
    if (index == 0) return SUPPRESSION_VIDE;
    const int numero = liste_.materiaux[static_cast<size_t>(index)].numero;
    if ((racine_ && racine_->ContientMateriau(numero)) || numero == materiauMonde_)
        return MATERIAU_UTILISE;
    liste_.Supprimer(index);
    return 0;
}

namespace {

int ActualiserFeuilles(CComposant* c, int numero, double ancienne, double nouvelle) {
    if (!c->EstGroupe()) {
        if (c->EstDetecteur() || c->materiau != numero || std::fabs(c->densite - ancienne) > 0.01)
            return 0;
        c->SetDensite(nouvelle);
        return 1;
    }
    int n = 0;
    for (auto& e : c->enfants) n += ActualiserFeuilles(e.get(), numero, ancienne, nouvelle);
    return n;
}

}  // namespace

int CGestionMateriaux::ActualiserDensites(CComposant* racine, int numero, double ancienne,
                                          double nouvelle) {
    if (!racine) return 0;
    const int n = ActualiserFeuilles(racine, numero, ancienne, nouvelle);
    if (n > 0) racine->PropagerMateriaux();
    return n;
}
