// Component tree: the hierarchy rule that puts a new component at its level, the child list and
// its mirror in the model-tree control, removal with the mesh cache files, searches and paths,
// names, and the cavities of hollow primitives.

#include <algorithm>
#include <cmath>

#include "foundation/CChaine.h"
#include "foundation/Vecteur.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

VCadreModele* cadreModele = nullptr;

// Runs of blanks, tabs and newlines collapsed, leading and trailing ones dropped.
std::string Nettoyer(std::string texte) {
    SupprimerBlanc(texte, std::string(" "));
    SupprimerBlanc(texte, std::string("\t"));
    SupprimerBlanc(texte, std::string("\n"));
    return texte;
}

std::vector<std::string> Mots(const std::string& texte) {
    std::vector<std::string> mots;
    const int n = NbMot(texte, ' ');
    for (int i = 1; i <= n; ++i) {
        std::string mot;
        if (ExtraireMot(texte, ' ', i, mot)) mots.push_back(mot);
    }
    return mots;
}

}  // namespace

void DefinirCadreModele(VCadreModele* cadre) { cadreModele = cadre; }
VCadreModele* CadreModele() { return cadreModele; }

// ---------------------------------------------------------------------------------------------
// Hierarchy rule

void CComposant::CompterFeuilles(int& nCAO, int& nDet, int& nPrim) const {
    for (const auto& e : enfants) {
        if (e->EstSolideCAO()) ++nCAO;
        else if (e->EstDetecteur()) ++nDet;
        else if (e->EstFeuille()) ++nPrim;
    }
}

CComposant* CComposant::AjouterComposant(std::unique_ptr<CComposant>& xp, CComposant* frere,
                                         CComposant* premier, ElementArbre& itemSortie,
                                         VArbreModele* arbre, bool simuler) {
    if (!xp) return nullptr;
    CComposant* const X = xp.get();

    // Step 1: does X go into this component, or beside it in its parent?
    bool monter = true;
    bool elementOuvert = false;
    if (EstGroupe()) {
        const bool developpe = arbre && itemArbre && arbre->EstDeveloppe(itemArbre);
        bool direct = false;
        if (type == Element || type == Region) {
            if (X->EstGroupe()) {
                monter = X->type >= type;
                direct = monter;
            } else {
                elementOuvert = type == Element && developpe && !enfants.empty();
            }
        }
        // A collapsed, non-empty group receives nothing: the new component goes beside it.
        if (!direct) monter = !developpe && !enfants.empty() && parent != nullptr;
    }

    // Step 2: what the receiving element already holds.
    if (((EstFeuille() && X->EstFeuille()) || elementOuvert) && !EstDetecteur()) {
        const CComposant* c = EstGroupe() ? this : parent;
        int nCAO = 0, nDet = 0, nPrim = 0;
        if (c) c->CompterFeuilles(nCAO, nDet, nPrim);
        if (X->EstSolideCAO()) {
            if (nPrim > 0 || nDet > 0 || nCAO > 0) monter = true;
        } else if (X->EstDetecteur()) {
            if (nPrim > 0 || nCAO > 0) monter = true;
        } else if (nDet > 0 || nCAO > 0) {
            monter = true;
        }
    }

    // Step 3: beside this component.
    if (monter && parent) {
        if (simuler) return parent;
        return parent->AjouterComposant(xp, this, premier, itemSortie, arbre, false);
    }

    // Step 4: into this component.
    X->SetModeAffichage(AffichagePlein);
    if (EstFeuille()) return nullptr;  // a leaf without parent holds nothing
    std::unique_ptr<CComposant> nouveau;
    int32_t niveauNouveau = 0;
    if (X->EstDetecteur()) {
        // A detector goes where it is put.
    } else if (type == Element) {
        if (X->EstGroupe()) return nullptr;
    } else if (type == Region) {
        if (X->EstGroupe() && X->type != Element) return nullptr;
        if (X->EstFeuille()) niveauNouveau = Element;
    } else if (type == Structure) {
        if (X->type != Region && X->type != Structure) niveauNouveau = Region;
    } else {
        return nullptr;
    }
    // Simulated: this group receives x, or the wrapping group that would be made in it.
    if (simuler) return premier ? premier : this;
    if (niveauNouveau != 0) {
        nouveau = std::make_unique<CComposant>(niveauNouveau, 0, std::string());
        if (!premier) premier = nouveau.get();
    }

    int position = NbEnfants();
    ElementArbre precedent = ELEMENT_ARBRE_DERNIER;
    if (frere) {
        for (int i = 0; i < NbEnfants(); ++i)
            if (enfants[static_cast<size_t>(i)].get() == frere) {
                position = i + 1;
                if (frere->itemArbre) precedent = frere->itemArbre;
                break;
            }
    }
    std::unique_ptr<CComposant>& w = nouveau ? nouveau : xp;
    CComposant* const W = InsererEnfant(position, w);
    if (arbre && itemArbre) itemSortie = W->InsererDansArbre(arbre, itemArbre, precedent);
    if (W == X) return premier ? premier : X;
    return W->AjouterComposant(xp, nullptr, premier, itemSortie, arbre, false);
}

CComposant* CComposant::InsererEnfant(int index, std::unique_ptr<CComposant>& enfant) {
    if (!enfant || index < 0 || index > NbEnfants()) return nullptr;
    CComposant* c = enfant.get();
    c->parent = this;
    enfants.insert(enfants.begin() + index, std::move(enfant));
    etatMaillage = MaillageARefaire;
    return c;
}

int CComposant::SupprimerEnfant(CComposant* enfant, VArbreModele* arbre) {
    if (!enfant) return 0;
    const auto it = std::find_if(enfants.begin(), enfants.end(),
                                 [&](const auto& e) { return e.get() == enfant; });
    if (it == enfants.end()) return 0;
    if (!enfant->enfants.empty()) {
        if (enfant->type == Element && enfant->NbEnfants() > 1 && enfant->formeCAO)
            enfant->formeCAO->SupprimerFichierCache("occ");
        for (int i = enfant->NbEnfants() - 1; i >= 0; --i)
            enfant->SupprimerEnfant(enfant->enfants[static_cast<size_t>(i)].get(), arbre);
    } else if (enfant->EstSolideCAO() && enfant->formeCAO) {
        enfant->formeCAO->SupprimerFichierCache("step");
    }
    etatMaillage = MaillageARefaire;
    if (arbre && enfant->itemArbre) arbre->SupprimerElement(enfant->itemArbre);
    // The child's removals above did not touch this list: the iterator is still valid.
    enfants.erase(it);
    return 1;
}

bool CComposant::SupprimerGroupesVides(VArbreModele* arbre) {
    if (EstFeuille()) return true;
    size_t i = 0;
    while (i < enfants.size()) {
        CComposant* e = enfants[i].get();
        if (e->EstGroupe() && e->enfants.empty()) {
            SupprimerEnfant(e, arbre);
            continue;
        }
        // A child that became empty has removed itself from this list: stay at the index.
        if (e->SupprimerGroupesVides(arbre)) ++i;
    }
    if (!enfants.empty()) return true;
    if (parent) parent->SupprimerEnfant(this, arbre);  // destroys this component
    return false;
}

int CComposant::GetIndexDansParent() const {
    if (!parent) return 0;
    for (int i = 0; i < parent->NbEnfants(); ++i)
        if (parent->enfants[static_cast<size_t>(i)].get() == this) return i;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Model-tree control

int CComposant::IndexImage(int32_t kind) {
    if (kind == Region) return 1;
    if (kind == Element) return 2;
    if (kind == Boite) return 3;
    if (kind == Plan) return 4;
    if (EstCylindre(kind)) return 5;
    if (EstPortionCylindre(kind)) return 6;
    if (EstCone(kind)) return 7;
    if (kind == Sphere) return 8;
    if (EstPrisme(kind)) return 9;
    if (kind == Detecteur) return 10;
    if (kind == SolideCAO) return 12;
    return 0;
}

ElementArbre CComposant::InsererDansArbre(VArbreModele* arbre, ElementArbre parentItem,
                                          ElementArbre precedent) {
    if (!arbre) return nullptr;
    itemArbre =
        arbre->InsererElement(parentItem, precedent, nom, IndexImage(type), EstGroupe(), this);
    ElementArbre dernier = nullptr;  // the first child goes first, each next one after it
    for (auto& e : enfants) dernier = e->InsererDansArbre(arbre, itemArbre, dernier);
    return itemArbre;
}

bool CComposant::SelectionnerDansArbre() {
    VCadreModele* cadre = CadreModele();
    VArbreModele* arbre = cadre ? cadre->ArbreModele() : nullptr;
    if (!arbre || !itemArbre) return false;
    arbre->SelectionnerElement(itemArbre);
    return true;
}

void CComposant::ActualiserNomArbre(VArbreModele* arbre) {
    NormaliserNom();
    if (arbre && itemArbre) arbre->SetTexteElement(itemArbre, nom);
}

// ---------------------------------------------------------------------------------------------
// Searches and counts

CComposant* CComposant::RechercherPlusProche(double px, double py, double pz,
                                             const CMatrice& matriceParent, double& distance,
                                             ElementArbre& itemSortie, CComposant* meilleur,
                                             bool& trouve) {
    if (EstDetecteur()) return meilleur;
    if (EstGroupe()) {
        CMatrice m = matriceParent;
        ComposerTransformations(m);
        for (auto& e : enfants)
            meilleur =
                e->RechercherPlusProche(px, py, pz, m, distance, itemSortie, meilleur, trouve);
        return meilleur;
    }
    CMatrice locale;
    ComposerTransformations(locale);
    const CDPoint reference(decalage.x + locale(0, 3), decalage.y + locale(1, 3),
                            decalage.z + locale(2, 3));
    const CDPoint p = matriceParent.Transformer(reference);
    const double d =
        std::sqrt((p.x - px) * (p.x - px) + (p.y - py) * (p.y - py) + (p.z - pz) * (p.z - pz));
    if (d < distance) {
        distance = d;
        itemSortie = itemArbre;
        trouve = true;
        return this;
    }
    return meilleur;
}

std::vector<CComposant*> CComposant::RechercherElementsParNom(const std::string& texte) {
    std::vector<CComposant*> liste;
    if (type == Element) {
        if (nom == texte) liste.push_back(this);
        return liste;
    }
    for (auto& e : enfants) {
        const auto sous = e->RechercherElementsParNom(texte);
        liste.insert(liste.end(), sous.begin(), sous.end());
    }
    return liste;
}

std::vector<CComposant*> CComposant::RechercherParNom(const std::string& texte) {
    if (nom == texte) return {this};
    std::vector<CComposant*> liste;
    for (auto& e : enfants) {
        const auto sous = e->RechercherParNom(texte);
        liste.insert(liste.end(), sous.begin(), sous.end());
    }
    return liste;
}

void CComposant::ListerDetecteurs(int& compteur) const {
    if (EstDetecteur()) {
        ++compteur;
        return;
    }
    for (const auto& e : enfants) e->ListerDetecteurs(compteur);
}

void CComposant::Compter(int& structures, int& regions, int& elements, int& feuilles) const {
    if (EstFeuille()) {
        ++feuilles;
        return;
    }
    if (type == Structure) ++structures;
    if (type == Region) ++regions;
    if (type == Element) ++elements;
    for (const auto& e : enfants) e->Compter(structures, regions, elements, feuilles);
}

int CComposant::CompterElements() const {
    if (type == Element) return 1;
    int n = 0;
    for (const auto& e : enfants) n += e->CompterElements();
    return n;
}

std::string CComposant::GetChemin(bool sansIndex) const {
    if (!parent) return std::string();
    std::string chemin = nom;
    if (!sansIndex) {
        // The position of this very component (its tree item may be shared or missing).
        int position = parent->NbEnfants();
        for (int i = 0; i < parent->NbEnfants(); ++i)
            if (parent->enfants[static_cast<size_t>(i)].get() == this) {
                position = i + 1;
                break;
            }
        chemin = Format("%s %d", nom.c_str(), position);
    }
    for (const CComposant* a = parent; a && a->parent; a = a->parent)
        chemin = Format("%s -> %s", a->nom.c_str(), chemin.c_str());
    return chemin;
}

bool CComposant::BoitesSeRecouvrent(const CComposant& autre) const {
    const double c1[3] = {(boiteMin.x + boiteMax.x) * 0.5, (boiteMin.y + boiteMax.y) * 0.5,
                          (boiteMin.z + boiteMax.z) * 0.5};
    const double h1[3] = {(boiteMax.x - boiteMin.x) * 0.5, (boiteMax.y - boiteMin.y) * 0.5,
                          (boiteMax.z - boiteMin.z) * 0.5};
    const CDPoint& a = autre.boiteMin;
    const CDPoint& b = autre.boiteMax;
    const double c2[3] = {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5};
    const double h2[3] = {(b.x - a.x) * 0.5, (b.y - a.y) * 0.5, (b.z - a.z) * 0.5};
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(c2[i] - c1[i]) - (std::fabs(h1[i]) + std::fabs(h2[i])) < -1e-10))
            return false;
    return true;
}

bool CComposant::ZoomerSur() {
    VCadreModele* cadre = CadreModele();
    if (!cadre || !cadre->DocumentEtVueActifs()) return false;
    CComposant* precedent = cadre->GetComposantCourant();
    cadre->SetComposantCourant(this);
    cadre->CentrerSurSelection();
    cadre->SetComposantCourant(precedent);
    cadre->MettreAJourVues();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Names. Names are UTF-8 and cleaned whole, at any length.

void CComposant::NommerParDefaut() {
    if (nom.find_first_not_of(" \t\n") == std::string::npos) nom = NomParDefaut(type);
}

void CComposant::NormaliserNom() {
    NommerParDefaut();
    if (EstFeuille()) {
        if (!EstDetecteur() && densite <= 0) nom = Texte(34303);
        return;
    }
    for (auto& e : enfants) e->NormaliserNom();
    const std::vector<std::string> mots = Mots(Nettoyer(nom));
    if (mots.empty() || mots.back().find("_IDF_") == std::string::npos) return;
    std::string sans;
    for (const std::string& m : mots)
        if (m.find("_IDF_") == std::string::npos) sans += m + " ";
    nom = sans;
}

void CComposant::SupprimerMotsEnDouble(int mode) {
    std::vector<std::string> mots = Mots(Nettoyer(nom));
    for (std::string& m : mots) m = Nettoyer(m);
    if (mode == 0) {
        size_t i = 0;
        while (i + 1 < mots.size()) {
            bool retire = false;
            for (size_t j = i + 1; j < mots.size(); ++j)
                if (mots[i] == mots[j]) {
                    mots.erase(mots.begin() + static_cast<long>(i));
                    retire = true;
                    break;
                }
            if (!retire) ++i;
        }
    } else if (mode == 1) {
        for (size_t i = 0; i + 1 < mots.size(); ++i) {
            size_t j = i + 1;
            while (j < mots.size()) {
                if (mots[i] == mots[j]) mots.erase(mots.begin() + static_cast<long>(j));
                else ++j;
            }
        }
    }
    std::string texte;
    for (size_t i = 0; i < mots.size(); ++i) texte += (i ? " " : "") + mots[i];
    nom = texte;
}

void CComposant::RetirerTexteMateriau() {
    if (!EstDetecteur()) return;
    int p = 0;
    if (ChercherMot(commentaire, "MATERIAU : ", p))
        commentaire = commentaire.substr(static_cast<size_t>(p));
}

void CComposant::SupprimerBlancsExtremes(std::string& texte) {
    const char* const blancs = " \t\r\n\v\f";
    const size_t debut = texte.find_first_not_of(blancs);
    if (debut == std::string::npos) {
        texte.clear();
        return;
    }
    texte = texte.substr(debut, texte.find_last_not_of(blancs) - debut + 1);
}

// ---------------------------------------------------------------------------------------------
// Hollow primitives

double CComposant::RayonInscritPrisme() const {
    if (coinsPrisme.size() < 3) return 0.0;
    const CDPoint& a = coinsPrisme[0];
    const CDPoint& b = coinsPrisme[1];
    const CDPoint& c = coinsPrisme[2];
    const double perimetre =
        b.Difference(c).Norme() + c.Difference(a).Norme() + a.Difference(b).Norme();
    Vecteur n;
    n.ProduitVectoriel(Vecteur(b.Difference(a)), Vecteur(c.Difference(a)));
    return perimetre > 0 ? n.Norme() / perimetre : 0.0;  // 2 x area / perimeter
}

void CComposant::CalculerTriangleInterieur(double t) {
    triangleInterieur.clear();
    if (coinsPrisme.size() < 3) return;
    // Beyond the inscribed circle the offset triangle would turn over into a phantom cavity
    // larger than the prism.
    if (t > 0 && !(t < RayonInscritPrisme())) return;
    static const int autres[3][2] = {{1, 2}, {2, 0}, {0, 1}};
    for (int k = 0; k < 3; ++k) {
        const CDPoint& p = coinsPrisme[static_cast<size_t>(k)];
        Vecteur u(coinsPrisme[static_cast<size_t>(autres[k][0])].Difference(p));
        Vecteur v(coinsPrisme[static_cast<size_t>(autres[k][1])].Difference(p));
        u.Normaliser();
        v.Normaliser();
        const double a = std::acos(std::clamp(u.ProduitScalaire(v), -1.0, 1.0)) / 2.0;
        Vecteur w = u + v;
        w.Normaliser();
        const double d = t / std::sin(a);
        triangleInterieur.emplace_back(p.x + d * w.x, p.y + d * w.y, p.z + d * w.z);
    }
}

namespace {

// Cavity of a cone of end radii r1, r2 and height h with wall t: the radii lose t / cos a,
// a = atan2(r1 - r2, h); an end whose radius became negative closes at the apex, the height
// shrinks to the apex and the centre moves by decalage along the axis.
struct CaviteCone {
    bool calculee = false;
    double r1 = 0, r2 = 0, h = 0;
    bool translation = false;
    double decalage = 0;
};

CaviteCone CalculerCaviteCone(double r1, double r2, double h, double t) {
    CaviteCone c;
    const double a = std::atan2(r1 - r2, h);
    const double ca = std::cos(a);
    if (ca == 0.0) return c;
    r1 -= t / ca;
    r2 -= t / ca;
    if (r1 < 0 && r2 < 0) return c;
    c.calculee = true;
    c.r1 = r1;
    c.r2 = r2;
    c.h = h;
    if (r1 < 0) {
        c.r1 = 0;
        c.h = std::fabs(r2 / std::tan(a));
        c.translation = true;
        c.decalage = (h - c.h) * 0.5;
    } else if (r2 < 0) {
        c.r2 = 0;
        c.h = std::fabs(r1 / std::tan(a));
        c.translation = true;
        c.decalage = -(h - c.h) * 0.5;
    }
    return c;
}

CTransformation TranslationAxe(int32_t kindCone, double d) {
    const int axe = kindCone - CComposant::ConeX;
    return CTransformation(CTransformation::Translation, axe == 0 ? d : 0, axe == 1 ? d : 0,
                           axe == 2 ? d : 0, 0, 0, 0, 0);
}

}  // namespace

void CComposant::CalculerCavite(CComposant& cible) const {
    const double t = epaisseur;
    if (t == 0.0) return;
    cible.epaisseur = 0;
    if (type == Boite) {
        cible.dim1 = std::max(0.0, dim1 - 2 * t);
        cible.dim2 = std::max(0.0, dim2 - 2 * t);
        cible.dim3 = std::max(0.0, dim3 - 2 * t);
    } else if (EstCylindre(type) || type == Sphere) {
        cible.dim1 = dim1 - t;
    } else if (EstCone(type)) {
        const CaviteCone c = CalculerCaviteCone(dim1, dim2, dim3, t);
        if (!c.calculee) return;
        cible.dim1 = c.r1;
        cible.dim2 = c.r2;
        cible.dim3 = c.h;
        if (c.translation) cible.InsererTransformation(0, TranslationAxe(type, c.decalage));
    } else if (EstPrisme(type)) {
        cible.coinsPrisme = triangleInterieur;
    }
}

void CComposant::ConvertirEnCavite() {
    const double t = epaisseur;
    densite = 0;
    materiau = 0;
    if (type == Boite) {
        dim1 = std::max(0.0, dim1 - 2 * t);
        dim2 = std::max(0.0, dim2 - 2 * t);
        dim3 = std::max(0.0, dim3 - 2 * t);
    } else if (EstCylindre(type) || type == Sphere) {
        dim1 = std::max(0.0, dim1 - t);
    } else if (EstCone(type)) {
        const CaviteCone c = CalculerCaviteCone(dim1, dim2, dim3, t);
        if (c.calculee) {
            dim1 = c.r1;
            dim2 = c.r2;
            dim3 = c.h;
            if (c.translation) {
                const CTransformation tr = TranslationAxe(type, c.decalage);
                InsererTransformation(0, tr);
                matrice.Composer(tr);
            }
        }
    } else if (EstPrisme(type) && coinsPrisme.size() >= 3) {
        // The inner triangle is the outer one scaled about its incentre by (r - t) / r, r the radius
        // of the inscribed circle: a wall of r or more leaves no cavity (the scale would turn the
        // triangle over), and the triangle closes on the incentre.
        const CDPoint& a = coinsPrisme[0];
        const CDPoint& b = coinsPrisme[1];
        const CDPoint& c = coinsPrisme[2];
        const double la = b.Difference(c).Norme(), lb = c.Difference(a).Norme(),
                     lc = a.Difference(b).Norme();
        const double perimetre = la + lb + lc;
        const double rayon = RayonInscritPrisme();
        if (std::fabs(t) >= rayon || triangleInterieur.size() < 3) {
            const CDPoint centre = perimetre > 0
                                       ? CDPoint((la * a.x + lb * b.x + lc * c.x) / perimetre,
                                                 (la * a.y + lb * b.y + lc * c.y) / perimetre,
                                                 (la * a.z + lb * b.z + lc * c.z) / perimetre)
                                       : a;
            triangleInterieur.assign(3, centre);
        }
        std::swap(coinsPrisme, triangleInterieur);
    }
    epaisseur = 0;
}
