/*
 * Estimates how strongly matter attenuates straight rays on their way from the sources to the
 * sensitive volumes, and turns that into a weight per element. Preparer drives the work: for each
 * source and volume pair, Calculer shoots rays through TirerRayon, and Traiter adds optical depths
 * to the elements crossed and notes which element was met just before the volume. The depths
 * accumulate in the model's elements over all pairs; only then does CalculerPoids average them and
 * ReduireParAssociations lower the volumes' weights. The current source, volume and coefficient
 * are members that must be set before rays are traced. The file, when wanted, is opened and closed
 * for every piece of text.
 */
#include "mc_runs/navigation/CPoidsCellules.h"

#include <algorithm>
#include <cmath>

#include "foundation/Application.h"
#include "foundation/CFichAsc.h"
#include "mc_runs/sources/CSource.h"
#include "mc_runs/scoring/CVolumeSensible.h"
#include "mc_runs/navigation/VProgressionGrille.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "sector_analysis/CRayTracing.h"

namespace {

// Aluminium, photon mass energy-absorption coefficient (NIST): MeV, cm²/g; the K edge twice.
const double kAluminium[][2] = {
    {0.001, 1183},  {0.0015, 400.1}, {0.0015596, 360}, {0.0015596, 3829}, {0.002, 2204},
    {0.003, 773.2}, {0.004, 354.5},  {0.005, 190.2},   {0.006, 113.3},    {0.008, 49.18},
    {0.01, 25.43},  {0.015, 7.487},  {0.02, 3.094},    {0.03, 0.8778},    {0.04, 0.3601},
    {0.05, 0.184},  {0.06, 0.1099},  {0.08, 0.05511},  {0.1, 0.03794},    {0.15, 0.02827},
    {0.2, 0.02745}, {0.3, 0.02816},  {0.4, 0.02862},   {0.5, 0.02868},    {0.6, 0.02851},
    {0.8, 0.02778}, {1, 0.02686},    {1.25, 0.02565},  {1.5, 0.02451},    {2, 0.02266},
    {3, 0.02024},   {4, 0.01882},    {5, 0.01795},     {6, 0.01739},      {8, 0.01678},
    {10, 0.0165},   {15, 0.01631},   {20, 0.01633},
};

// Recursion stops at an element, so its children are not visited, and nodes of other types are
// ignored. f is copied at each level, so a callback must keep shared state through references or
// in the elements.
template <class F>
void PourChaqueElement(CComposant* c, F f) {
    if (!c) return;
    if (c->type == CComposant::Element) {
        f(c);
        return;
    }
    if (c->type == CComposant::Region || c->type == CComposant::Structure)
        for (int i = 0; i < c->NbEnfants(); ++i) PourChaqueElement(c->GetEnfant(i), f);
}

// s must not be null, so callers test it first; a source without a component is named "Point".
std::string NomSource(const CSource* s) {
    return s->composant ? s->composant->nom : std::string("Point");
}

// Control characters of a model name become blanks in the text file.
std::string SansControles(std::string s) {
    // The cast matters: where char is signed, bytes from 0x80 up, as in UTF-8 accents, would be
    // negative and would be blanked too.
    for (char& ch : s)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = ' ';
    return s;
}

}  // namespace

CPoidsCellules::CPoidsCellules() {
    for (const auto& p : kAluminium) aluminium.InsererValeurs(p[0], p[1]);
}

// The tree under racine must still exist here, or racine must be null. Swapping with an empty
// vector releases the memory, which clear() alone need not do.
CPoidsCellules::~CPoidsCellules() {
    PourChaqueElement(racine,
                      [](CComposant* e) { std::vector<double>().swap(e->echantillonsImportance); });
    associations.clear();
}

int CPoidsCellules::NombreRayons(double r) {
    const double n = r * r * 3.141592653589793 / 100.0;
    // The negated test also sends NaN to the minimum. A radius of 50 gives 78.5, hence 100 rays;
    // 100 gives 314; 200 gives 1256, hence 1000.
    if (!(n >= 100)) return 100;
    return n >= 1000 ? 1000 : static_cast<int>(n);
}

void CPoidsCellules::ViderListes(CComposant* c) {
    PourChaqueElement(c, [](CComposant* e) {
        e->poidsImportance.clear();
        e->echantillonsImportance.clear();
    });
}

// Lets a leaf and its element compare equal by pointer, which the source and volume tests rely on.
// Anything else, null included, comes back unchanged.
CComposant* CPoidsCellules::ElementDe(CComposant* c) {
    if (c && !c->EstGroupe() && c->parent && c->parent->type == CComposant::Element)
        return c->parent;
    return c;
}

std::string CPoidsCellules::NomFichierPoids(const std::string& cheminModele) {
    std::string dossier, nom;
    const size_t barre = cheminModele.find_last_of('/');
    // An empty path, or one ending in a slash, has no file name to build on.
    if (cheminModele.empty() || barre == cheminModele.size() - 1) {
        dossier = dossierTemporaire;
        nom = "model";
    } else {
        dossier = barre == std::string::npos ? std::string(".") : cheminModele.substr(0, barre);
        nom = cheminModele.substr(barre == std::string::npos ? 0 : barre + 1);
        const size_t point = nom.find_last_of('.');
        // "/a/part.step" gives "/a/cellsWeights_part.out"; a dot in first position is kept, so the
        // name never becomes empty.
        if (point != std::string::npos && point > 0) nom.erase(point);
    }
    return dossier + "/" + NomFichierSur("cellsWeights_" + nom + ".out");
}

bool CPoidsCellules::AjouterLigne(const std::string& texte) {
    if (!ecrirePoids || fichierPoids.empty()) return false;
    CFichAsc f(fichierPoids);
    if (!f.OuvrirEcriturePlus(false)) return false;
    f.EcrireTexte(texte);
    return f.Fermer();
}

// Must run before any AjouterLigne, which refuses to write while fichierPoids is empty. The status
// text tells the user where the file went when the model has no path.
void CPoidsCellules::EcrireEntete() {
    if (!ecrirePoids) return;
    fichierPoids = NomFichierPoids(cheminModele);
    CFichAsc f(fichierPoids);
    if (f.OuvrirEcriture(false)) f.Fermer();
    if (cheminModele.empty()) TexteStatut(Format(Texte(77001).c_str(), fichierPoids.c_str()));
}

void CPoidsCellules::EcrireEntete(const std::vector<CSource*>* sources, double energie) {
    std::string texte;
    if (sources) {
        std::string noms;
        // Null sources are skipped, and a list holding nothing else is reported as Unknown. Each
        // name is followed by ", ", the last one too.
        for (const CSource* s : *sources)
            if (s) noms += NomSource(s) + ", ";
        texte =
            noms.empty() ? std::string("\nSource : Unknown") : "\nSources : " + SansControles(noms);
    } else {
        texte = source ? "\nSource : " + SansControles(NomSource(source))
                       : std::string("\nSource : Unknown");
    }
    texte += Format("\nEnergie de contribution maximum : %f MeV\n\n", energie);
    AjouterLigne(texte);
}

// Stores the bounding sphere in the volume, since TirerRayon aims with it, then shoots until n
// rays have hit. Misses are shot again and do not count towards n.
bool CPoidsCellules::Calculer(double energie) {
    if (!document || !source || !racine || !boites || !volume) return false;
    CComposant* noeud = volume->noeud;
    CComposant* elementVolume = ElementDe(noeud);
    if (!noeud || !elementVolume) return false;
    coefficient = CoefficientAluminium(energie);

    const CDPoint& a = noeud->boiteMin;
    const CDPoint& b = noeud->boiteMax;
    // Half the box's diagonal: a 10 mm cube gives 8.66 mm.
    volume->rayonEnglobant = 0.5 * b.Difference(a).Norme();
    volume->centre = CDPoint(0.5 * (a.x + b.x), 0.5 * (a.y + b.y), 0.5 * (a.z + b.z));
    const int n = NombreRayons(volume->rayonEnglobant);

    // The volume's own solid: a leaf volume is its own solid; an element volume is tested by
    // its main child (else its last child of positive density).
    CComposant* solide = noeud;
    if (noeud->EstGroupe()) {
        solide = noeud->GetEnfant(noeud->indexEnfantPrincipal);
        for (int i = noeud->NbEnfants() - 1; !solide && i >= 0; --i)
            if (noeud->GetEnfant(i)->GetDensite() > 0) solide = noeud->GetEnfant(i);
        if (!solide) solide = noeud;
    }

    // The range starts again for each source and volume pair, and the position counts hits only.
    if (progression) {
        progression->Plage(0, n);
        progression->Pas(1);
        progression->Position(0);
    }
    CRayTracing traceur;
    traceur.parametres.document = document;
    traceur.parametres.racine = racine;
    traceur.parametres.materiaux = materiaux;
    traceur.boites = *boites;
    CTireRayon tireur;
    tireur.Reinitialiser();
    tireur.materiaux = materiaux;
    tireur.racine = racine;
    // tireur points at the traceur's own copy of the boxes, so one SetRayon per ray updates what
    // both read.
    tireur.boites = &traceur.boites;
    dernierRayon_.clear();

    // Counts misses in a row: any hit resets it, so a small or partly hidden target only fails
    // after an unbroken run of them.
    long echecs = 0;
    for (int faits = 0; faits < n;) {
        if (arret && *arret) return false;
        if (TirerRayon(traceur, tireur, solide, elementVolume, faits)) {
            ++faits;
            echecs = 0;
            if (progression) progression->Position(faits);
        } else if (++echecs > kEchecsMax) {
            erreur = Format(Texte(77002).c_str(), NomSource(source).c_str(), volume->nom.c_str());
            return false;
        }
    }
    return true;
}

bool CPoidsCellules::TirerRayon(CRayTracing& traceur, CTireRayon& tireur, CComposant* solide,
                                CComposant* elementVolume, long long numero) {
    const CDPoint depart = source->GetPositionInitiale();
    const CDPoint& c = volume->centre;
    Vecteur axe(c.x - depart.x, c.y - depart.y, c.z - depart.z);
    const double d = axe.Norme();
    Vecteur u;
    // With r = d the half-angle is 1.5 x 45 = 67.5 degrees; close to the volume the cap keeps the
    // cone within a half-space.
    if (d > 0) {
        const double demiAngle =
            std::min(1.5 * std::atan(volume->rayonEnglobant / d), 3.141592653589793 / 2);
        u = source->TirerDirectionCone(axe, demiAngle * 180.0 / 3.141592653589793);
    } else {
        u = source->GetDirectionIsotrope();  // from the centre itself every direction leads out
    }
    const CDPoint loin(depart.x + 1e10 * u.x, depart.y + 1e10 * u.y, depart.z + 1e10 * u.z);
    traceur.boites.SetRayon(depart, u);
    CListeIntersections essai;
    // The volume's solid is tested alone first, so the whole tree is crossed only for rays that
    // reach it.
    tireur.IntersecterPrimitive(solide, depart, loin, essai);
    if (essai.GetNombre() == 0) return false;
    traceur.listeRayon.Vider();
    traceur.EpaisseurParListes(racine, depart, loin, tireur);
    if (traceur.listeRayon.GetNombre() == 0) return false;
    Traiter(traceur.listeRayon, elementVolume, numero);
    return true;
}

// Reads the list as entry-exit pairs. The walk ends where the volume's element first appears, so
// that element gets no depth from rays aimed at it; its weight is bounded later through
// associations.
void CPoidsCellules::Traiter(const CListeIntersections& liste, CComposant* elementVolume,
                             long long numero) {
    const int n = liste.GetNombre();
    CComposant* elementSource = ElementDe(source->composant);
    auto element = [&](int i) { return ElementDe(liste.GetIntersection(i)->composant); };
    // The walk starts at the first entry-exit pair outside the source's own element.
    int debut = 0;
    while (debut < n && elementSource && element(debut) == elementSource) debut += 2;
    int finVolume = -1;
    for (int i = debut; i < n; ++i)
        if (element(i) == elementVolume) {
            finVolume = i;
            break;
        }
    // The ray leaves no depth at all here, yet TirerRayon still counts it as done.
    if (finVolume < 0) return;

    double profondeur = 0;
    CComposant* precedent = nullptr;
    for (int i = debut; i + 1 < n && i < finVolume;) {
        CComposant* e = element(i);
        double epaisseur = 0;
        // Successive pairs of one element are merged, and the gaps between them add no thickness.
        // The first pass always runs, so i has moved on before the continue below.
        while (i + 1 < n && i < finVolume && element(i) == e) {
            const double densite = e ? e->GetDensite() : 0.0;
            epaisseur +=
                densite *
                (liste.GetIntersection(i + 1)->distance - liste.GetIntersection(i)->distance) / 2.7;
            i += 2;
        }
        if (!e) continue;
        // The division by 10 turns mm into cm. For 10 mm at density 2.7 and a coefficient of
        // 0.02686, the depth grows by 0.0725, a weight factor of about 0.93.
        profondeur += coefficient * 2.7 * epaisseur / 10.0;
        auto& dernier = dernierRayon_[e];
        if (dernier.first == numero && dernier.second < e->echantillonsImportance.size()) {
            e->echantillonsImportance[dernier.second] = profondeur;
        } else {
            e->echantillonsImportance.push_back(profondeur);
            dernier = {numero, e->echantillonsImportance.size() - 1};
        }
        precedent = e;
    }
    // Stays null when nothing was crossed before the volume; no association is made then. The
    // search keeps each neighbour listed once.
    if (precedent) {
        auto& liee = associations[elementVolume];
        if (std::find(liee.begin(), liee.end(), precedent) == liee.end()) liee.push_back(precedent);
    }
}

// Weights are appended, so index 0 is this run's weight only if ViderListes ran before. Depths 1
// and 3 average to 2 and give exp(-2) = 0.135.
void CPoidsCellules::CalculerPoids(CComposant* c) {
    PourChaqueElement(c, [](CComposant* e) {
        double w = 1.0;
        if (!e->echantillonsImportance.empty()) {
            double s = 0;
            for (double t : e->echantillonsImportance) s += t;
            w = std::exp(-s / static_cast<double>(e->echantillonsImportance.size()));
        }
        e->poidsImportance.push_back(w);
    });
}

void CPoidsCellules::ReduireParAssociations(int indice) {
    auto poids = [indice](CComposant* e) {
        return indice >= 0 && static_cast<size_t>(indice) < e->poidsImportance.size()
                   ? e->poidsImportance[static_cast<size_t>(indice)]
                   : 1.0;
    };
    bool change = true;
    // Volumes that wait on each other in a ring are never free; a pass without change ends the
    // loop and leaves their weights as they are.
    while (!associations.empty() && change) {
        change = false;
        for (auto it = associations.begin(); it != associations.end();) {
            const bool libre = std::none_of(
                it->second.begin(), it->second.end(),
                [&](CComposant* e) { return e != it->first && associations.count(e); });
            if (!libre) {
                ++it;
                continue;
            }
            double m = 1.0;
            for (CComposant* e : it->second) m = std::min(m, poids(e));
            CComposant* v = it->first;
            // poids gives 1 for a missing weight, so the size must be checked before writing. A
            // negative index makes every weight 1, and the first test then fails.
            if (m < poids(v) && static_cast<size_t>(indice) < v->poidsImportance.size())
                v->poidsImportance[static_cast<size_t>(indice)] = m;
            it = associations.erase(it);
            change = true;
        }
    }
}

void CPoidsCellules::EcrirePoids(CComposant* c, int indice) {
    if (!ecrirePoids) return;
    PourChaqueElement(c, [&](CComposant* e) {
        if (indice < 0 || static_cast<size_t>(indice) >= e->poidsImportance.size()) return;
        const double w = e->poidsImportance[static_cast<size_t>(indice)];
        if (w < 1.0) AjouterLigne(Format("\t%s : %.3e\n", SansControles(e->nom).c_str(), w));
    });
}

// The creating header comes first because it chooses the file. A failure returns before any weight
// is computed, leaving the depths gathered so far in the elements.
bool CPoidsCellules::Preparer(const std::vector<CSource*>& sources,
                              CTableDeVolumesSensibles& volumes, double energie) {
    erreur.clear();
    ViderListes(racine);
    EcrireEntete();
    EcrireEntete(&sources, energie);
    associations.clear();
    for (int i = 0; i < volumes.GetNombre(); ++i) {
        CVolumeSensible& v = volumes.GetVolume(i);
        for (CSource* s : sources) {
            if (!s || ElementDe(s->composant) == ElementDe(v.noeud)) continue;
            source = s;
            volume = &v;
            if (!Calculer(energie)) {
                // Covers failures where Calculer gave no message, such as a missing pointer. After
                // a requested stop erreur stays empty, which lets the caller tell the two apart.
                if (erreur.empty() && !(arret && *arret))
                    erreur = Format(Texte(77002).c_str(), NomSource(s).c_str(), v.nom.c_str());
                return false;
            }
        }
    }
    CalculerPoids(racine);
    ReduireParAssociations(0);
    EcrirePoids(racine, 0);
    return true;
}
