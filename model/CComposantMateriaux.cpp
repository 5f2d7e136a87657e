// Component materials, densities and colours: the answers of groups for their children, the
// setters that keep an element's main child consistent, the reconciliation of loaded components
// with the material list, the element check made before analyses, renumbering and replacement
// of material numbers, colours by material and opacity.

#include <cmath>
#include <unordered_map>
#include <vector>

#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/MessagesComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

// ---------------------------------------------------------------------------------------------
// Colours by material, display mode, opacity

void CComposant::SetCouleurMateriau(int32_t numero, int32_t c) {
    if (EstGroupe()) {
        for (auto& e : enfants) e->SetCouleurMateriau(numero, c);
        return;
    }
    if (!EstDetecteur() && materiau == numero) SetCouleur(c);
}

void CComposant::AppliquerCouleursMateriaux(const std::vector<int32_t>& palette) {
    if (type == Region || type == Structure) {
        for (auto& e : enfants) e->AppliquerCouleursMateriaux(palette);
        return;
    }
    if (type != Element) return;
    int32_t courant = 1;
    for (const auto& e : enfants)
        if (e->materiau != 0) {
            courant = e->materiau;
            break;
        }
    for (auto& e : enfants) {
        if (e->materiau != 0) courant = e->materiau;
        if (e->densite == 0.0) e->couleur = 0xFFFFFF;
        else if (courant >= 0 && static_cast<size_t>(courant) < palette.size())
            e->couleur = palette[static_cast<size_t>(courant)];
        // else: no material (a detector, a primitive not yet given one): its colour stays
        e->CalculerCouleurs();
    }
}

void CComposant::ActualiserModeAffichage() {
    if (EstGroupe()) modeAffichage = GetModeAffichage();
}

void CComposant::SetTransparent(bool opaque) {
    opacite = opaque ? 1.0 : 0.35;
    for (auto& e : enfants) e->SetTransparent(opaque);
}

// ---------------------------------------------------------------------------------------------
// Queries

int32_t CComposant::GetMateriau() const {
    if (EstDetecteur()) return -1;
    if (EstFeuille()) return materiau;
    if (enfants.empty()) return -1;
    if (type == Element && indexEnfantPrincipal >= 0)
        if (const CComposant* p = GetEnfant(indexEnfantPrincipal)) return p->GetMateriau();
    const int32_t premier = enfants[0]->GetMateriau();
    for (size_t i = 1; i < enfants.size(); ++i) {
        const int32_t m = enfants[i]->GetMateriau();
        if (m == -1) return -1;
        if (m == -2 || m != premier) return -2;
    }
    return premier;
}

// Reads the main child without writing its index (worker threads read copies they share with
// no one, but a query should not change the model).
double CComposant::GetDensite() const {
    if (EstDetecteur()) return -1.0;
    if (EstFeuille()) return densite;
    if (enfants.empty()) return -1.0;
    if (type == Element && enfants.size() >= 2) {
        const CComposant* p = GetEnfant(indexEnfantPrincipal < 0 ? 0 : indexEnfantPrincipal);
        return (p ? p : enfants[0].get())->GetDensite();
    }
    const double premier = enfants[0]->GetDensite();
    for (size_t i = 1; i < enfants.size(); ++i) {
        const double d = enfants[i]->GetDensite();
        if (d == -2.0) return -2.0;
        if (d >= 0.0 && d != premier) return -2.0;
    }
    return premier;
}

bool CComposant::GetCouleurMateriau(int32_t numero, int32_t& c) const {
    if (EstFeuille()) {
        if (EstDetecteur() || materiau != numero) return false;
        c = couleur;
        return true;
    }
    for (const auto& e : enfants)
        if (e->GetCouleurMateriau(numero, c)) return true;
    return false;
}

bool CComposant::ContientMateriau(int32_t numero) const {
    if (EstFeuille()) return !EstDetecteur() && materiau == numero;
    for (const auto& e : enfants)
        if (e->ContientMateriau(numero)) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Setters

void CComposant::SetMateriau(int32_t m) {
    if (EstDetecteur()) return;
    if (EstGroupe()) {
        materiau = m;
        if (type == Element && !enfants.empty() && m > 0) {
            if (indexEnfantPrincipal < 0 || indexEnfantPrincipal >= NbEnfants())
                indexEnfantPrincipal = 0;
            CComposant& principal = *enfants[static_cast<size_t>(indexEnfantPrincipal)];
            if (!principal.EstDetecteur()) principal.SetMateriau(m);
            return;
        }
        for (auto& e : enfants) e->SetMateriau(m);
        return;
    }
    if (parent && parent->type == Element) {
        CComposant& e = *parent;
        const bool bascule = (m > 0 && materiau <= 0) || (m <= 0 && materiau > 0);
        const int moi = GetIndexDansParent();
        if (bascule || e.indexEnfantPrincipal == -1) {
            e.etatMaillage = MaillageARefaire;
            e.indexEnfantPrincipal = moi;
            for (auto& f : e.enfants)
                if (f.get() != this && !f->EstDetecteur()) f->materiau = 0;
        }
        if (e.indexEnfantPrincipal == moi) e.materiau = m;
    }
    materiau = m;
}

void CComposant::SetDensite(double d) {
    if (EstDetecteur()) return;
    if (EstGroupe()) {
        if (type == Element && !enfants.empty() && d > 0) {
            if (indexEnfantPrincipal < 0 || indexEnfantPrincipal >= NbEnfants())
                indexEnfantPrincipal = 0;
            enfants[static_cast<size_t>(indexEnfantPrincipal)]->SetDensite(d);
            return;
        }
        for (auto& e : enfants) e->SetDensite(d);
        densite = d;
        return;
    }
    if (parent && parent->indexEnfantPrincipal == GetIndexDansParent()) parent->densite = d;
    densite = d;
}

// ---------------------------------------------------------------------------------------------
// Reconciliation with the material list

namespace {

bool MemeComposition(const CMateriau& a, const CMateriau& b) {
    return a.listeZ == b.listeZ && a.fractionsMassiques == b.fractionsMassiques &&
           a.indicesIsotopes == b.indicesIsotopes;
}

bool DensiteProche(double a, double b) { return std::fabs(a - b) <= 0.01; }

std::string Densite(double d) { return Format("%g", d); }

}  // namespace

bool CComposant::ReconcilierMateriaux(CListeMateriaux& liste, int& compteur) {
    std::vector<std::string> rapport;
    ReconcilierMateriaux(liste, compteur, rapport);
    if (rapport.empty()) return true;
    std::string texte = Texte(61403);
    for (const std::string& ligne : rapport) texte += "\n" + ligne;
    BoiteMessage(texte, MB_OK, MB_ICONWARNING);
    return false;
}

void CComposant::ReconcilierMateriaux(CListeMateriaux& liste, int& compteur,
                                      std::vector<std::string>& rapport) {
    if (EstGroupe()) {
        for (auto& e : enfants) e->ReconcilierMateriaux(liste, compteur, rapport);
        return;
    }
    if (materiau <= 0) return;
    const int index = liste.RechercherNumero(materiau);
    if (index >= 0) {
        const CMateriau source = liste.materiaux[static_cast<size_t>(index)];
        if (DensiteProche(source.densite, densite)) return;
        // The same composition at this component's density: a variant already listed, else a new one.
        int variante = -1;
        for (int i = 0; i < liste.GetTaille() && variante < 0; ++i) {
            const CMateriau& m = liste.materiaux[static_cast<size_t>(i)];
            if (MemeComposition(m, source) && DensiteProche(m.densite, densite)) variante = i;
        }
        if (variante < 0) {
            CMateriau m = source;
            m.nom = source.nom + Format("_%d", compteur);
            m.densite = densite;
            m.numero = liste.NouveauNumero();
            m.tableElements = liste.tableElements;
            m.LierElements();
            m.CalculerGrandeurs();
            if (liste.Ajouter(m)) {
                ++compteur;
                variante = liste.GetTaille() - 1;
            } else {
                variante = liste.Rechercher(&m);  // listed under that very name and density
            }
        }
        if (variante < 0) return;
        const CMateriau& v = liste.materiaux[static_cast<size_t>(variante)];
        rapport.push_back(RemplirTexte(
            Texte(61400), {nom, std::to_string(materiau), source.nom, Densite(source.densite),
                           Densite(densite), v.nom, std::to_string(v.numero)}));
        materiau = v.numero;
        return;
    }
    // A number the list does not hold: a material of the same density, if the list has one.
    for (const CMateriau& m : liste.materiaux)
        if (DensiteProche(m.densite, densite)) {
            rapport.push_back(RemplirTexte(
                Texte(61401), {nom, std::to_string(materiau), m.nom, std::to_string(m.numero)}));
            materiau = m.numero;
            return;
        }
    rapport.push_back(
        RemplirTexte(Texte(61402), {nom, std::to_string(materiau), Densite(densite)}));
}

// ---------------------------------------------------------------------------------------------
// Groups, checks, renumbering

namespace {

// One pass of the propagation over a subtree: the component its last child answered (r), that
// component's material and density, and the subtree's own material as GetMateriau answers it.
// Groups read their children's answers from here instead of walking them again, so the whole
// tree is visited a bounded number of times (GetMateriau per child made it quadratic).
struct Propagation {
    CComposant* r = nullptr;
    int32_t materiauR = -1;
    double densiteR = -1.0;
    int32_t materiau = -1;
};

int32_t MateriauFeuille(const CComposant& c) { return c.EstDetecteur() ? -1 : c.materiau; }

// GetMateriau of a group from its children's answers v.
int32_t MateriauGroupe(const CComposant& c, const std::vector<int32_t>& v) {
    if (c.EstDetecteur() || v.empty()) return -1;
    if (c.type == CComposant::Element && c.indexEnfantPrincipal >= 0 &&
        c.indexEnfantPrincipal < c.NbEnfants())
        return v[static_cast<size_t>(c.indexEnfantPrincipal)];
    for (size_t i = 1; i < v.size(); ++i) {
        if (v[i] == -1) return -1;
        if (v[i] == -2 || v[i] != v[0]) return -2;
    }
    return v[0];
}

Propagation Propager(CComposant& c) {
    if (c.EstFeuille()) return {&c, MateriauFeuille(c), c.GetDensite(), MateriauFeuille(c)};
    if (c.type == CComposant::Element && c.enfants.size() >= 2) {
        int caoOuDetecteurs = 0;
        CComposant* candidat = nullptr;
        for (auto& e : c.enfants) {
            if (e->EstSolideCAO() || e->EstDetecteur()) ++caoOuDetecteurs;
            else if (e->densite > 0) candidat = e.get();
        }
        if (candidat && caoOuDetecteurs < c.NbEnfants() - 1) {
            c.materiau = candidat->materiau;
            c.densite = candidat->densite;
            return {candidat, candidat->GetMateriau(), candidat->GetDensite(), c.GetMateriau()};
        }
    }
    // A group's answer does not depend on the materials this pass writes into groups, so the
    // children are propagated first and the group's own answer is known before it is compared.
    std::vector<Propagation> p;
    p.reserve(c.enfants.size());
    std::vector<int32_t> v;
    v.reserve(c.enfants.size());
    for (auto& e : c.enfants) {
        p.push_back(Propager(*e));
        v.push_back(p.back().materiau);
    }
    Propagation resultat{&c, -1, -1.0, MateriauGroupe(c, v)};
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i].materiauR == resultat.materiau || p.size() == 1 || i <= 1) {
            c.materiau = p[i].materiauR;
            c.densite = p[i].densiteR;
        } else {
            c.materiau = -1;
            c.densite = -1.0;
        }
    }
    if (!p.empty()) {
        resultat.r = p.back().r;
        resultat.materiauR = p.back().materiauR;
        resultat.densiteR = p.back().densiteR;
    } else {
        resultat.materiauR = c.GetMateriau();
        resultat.densiteR = c.GetDensite();
    }
    return resultat;
}

// The answers of GetMateriau for every group of the subtree, filled bottom-up; c's answer.
int32_t NoterMateriauxGroupes(const CComposant& c,
                              std::unordered_map<const CComposant*, int32_t>& groupes) {
    if (c.EstFeuille()) return MateriauFeuille(c);
    std::vector<int32_t> v;
    v.reserve(c.enfants.size());
    for (const auto& e : c.enfants) v.push_back(NoterMateriauxGroupes(*e, groupes));
    const int32_t m = MateriauGroupe(c, v);
    groupes[&c] = m;
    return m;
}

// Replacement from the top down with the groups' answers noted once. SetMateriau on a group
// changes only its own subtree, whose answers are noted again; on a leaf it changes its
// siblings (leaves, read directly) and its parent (already passed).
void Remplacer(CComposant& c, int32_t ancien, int32_t nouveau,
               std::unordered_map<const CComposant*, int32_t>& groupes) {
    const int32_t actuel = c.EstFeuille() ? MateriauFeuille(c) : groupes[&c];
    if (actuel == ancien) {
        c.SetMateriau(nouveau);
        if (c.parent) c.parent->etatMaillage = CComposant::MaillageARefaire;
        if (c.EstGroupe()) NoterMateriauxGroupes(c, groupes);
    }
    if (c.EstFeuille()) return;
    if (c.type == CComposant::Element && c.enfants.size() >= 2) {
        for (auto it = c.enfants.rbegin(); it != c.enfants.rend(); ++it)
            if (!(*it)->EstDetecteur() && (*it)->densite > 0) {
                Remplacer(**it, ancien, nouveau, groupes);
                return;
            }
    }
    for (auto& e : c.enfants) Remplacer(*e, ancien, nouveau, groupes);
}

}  // namespace

CComposant* CComposant::PropagerMateriaux() { return Propager(*this).r; }

bool CComposant::VerifierElements() {
    if (type == Region || type == Structure) {
        for (auto& e : enfants)
            if (!e->VerifierElements()) return false;
        return true;
    }
    if (type != Element) return true;
    if (enfants.empty() || indexEnfantPrincipal >= 1) return true;
    int nonDetecteurs = 0, denses = 0, dense = -1;
    for (int i = 0; i < NbEnfants(); ++i) {
        const CComposant& e = *enfants[static_cast<size_t>(i)];
        if (e.EstDetecteur()) continue;
        ++nonDetecteurs;
        if (e.densite > 0) {
            ++denses;
            dense = i;
        }
    }
    if (nonDetecteurs == 0) return true;
    if (denses == 1) {
        indexEnfantPrincipal = dense;
        return true;
    }
    std::string texte = Texte(34311);
    const CComposant* c = this;
    for (int niveau = 0; niveau < 4 && c; ++niveau, c = c->parent) texte += "    " + c->nom + "\n";
    BoiteMessage(texte, MB_OK, MB_ICONWARNING);
    return false;
}

void CComposant::RenumeroterMateriaux(const std::vector<int32_t>& table) {
    if (materiau >= 0 && static_cast<size_t>(materiau) < table.size())
        materiau = table[static_cast<size_t>(materiau)];
    for (auto& e : enfants) e->RenumeroterMateriaux(table);
}

void CComposant::RemplacerMateriau(int32_t ancien, int32_t nouveau) {
    std::unordered_map<const CComposant*, int32_t> groupes;
    NoterMateriauxGroupes(*this, groupes);
    Remplacer(*this, ancien, nouveau, groupes);
}

void AnalyserElements(CComposant* c) {
    if (!c) return;
    if (c->type == CComposant::Element) {
        c->AnalyserElement();
        return;
    }
    for (auto& e : c->enfants) AnalyserElements(e.get());
}
