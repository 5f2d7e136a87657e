// A sensitive volume of a Monte Carlo run: a model element (kind 205) or a small standard
// solid of silicon around a point detector (206 box, 207 cylinder along Z, 208 sphere), with
// its geometry summary, placement and the run's scores. CTableDeVolumesSensibles is the table
// of a calculation. Lengths mm, area mm², volume mm3, mass kg.
//
// A standard volume owns its element (not inserted in the document's tree); copies share it,
// and only Liberer deletes it, once for all the copies.
#pragma once

#include <string>
#include <vector>

#include "foundation/CDPoint.h"
#include "foundation/CMatrice.h"
#include "foundation/Vecteur.h"
#include "mc_runs/scoring/CTraitementResultats.h"

class COrvaneDoc;
class CComposant;
class CFichAsc;
class CListeMateriaux;
class CSource;
class CTableElements;

// One particle entering a volume while entries are recorded: its direction and weight.
struct CEntreeVolume {
    Vecteur direction;
    double poids = 0;
};

class CVolumeSensible {
public:
    enum { ELEMENT = 205, BOITE = 206, CYLINDRE = 207, SPHERE = 208 };

    CVolumeSensible() { Vider(); }
    // A new copy starts without entry records; an assigned one keeps its own.
    CVolumeSensible(const CVolumeSensible& autre);
    CVolumeSensible& operator=(const CVolumeSensible& autre);
    virtual ~CVolumeSensible() = default;

    // Empty name, identity matrix, zero sizes, no node (not deleted), scores emptied; the entry
    // records are kept.
    void Vider();
    void RemiseAZero() { Vider(); }
    // Deletes an owned element, then Vider.
    void Liberer();
    // The definition of a template volume (kind, name, centre, dimensions, links); node,
    // matrix, measures and scores stay reset.
    void CopierDefinition(const CVolumeSensible& autre);
    // A kind-205 volume from an element and its main solid (index k stored on the element).
    // False, with *erreur naming the element, for a null node, a node that is not an element,
    // an element without children, without a solid of positive density, or with measures that
    // are not finite.
    bool DefinirDepuisComposant(CComposant* e, int k, std::string* erreur = nullptr);
    // The silicon element of a 206, 207 or 208 volume from its centre and dimensions; false,
    // with *erreur, for dimensions that are not positive finite numbers.
    bool ConstruireVolumeStandard(std::string* erreur = nullptr);
    // Copies the source's kind and the measures into the scores and lays out their bins; false
    // for a source that gives no bins (no energy and no usable spectrum).
    bool InitialiserResultats(CSource& source);
    // Name, material, shape and dimensions, area, volume, mass and position, then a separator.
    void EcrireDescription(CFichAsc& f) const;
    void EcrireMatrice(CFichAsc& f) const;
    double GetMasse() const { return masse; }
    double GetSurfaceCm2() const { return surface * 0.01; }

    COrvaneDoc* document;           // not owned
    CComposant* racine;             // model root for the element's world matrix; not owned
    CTableElements* tableElements;  // for the silicon material; not owned
    CListeMateriaux* materiaux;     // the document's, for the material name; not owned
    int type;
    std::string nom;
    CDPoint centre;     // standard volume's centre; bounding-sphere centre for the cell weights
    CComposant* noeud;  // the element realising the volume; not owned here
    CMatrice matrice;
    double longueurX, longueurY, longueurZ;
    double rayon;           // cylinder or sphere radius
    double rayonEnglobant;  // half the world bounding-box diagonal of a box or cylinder
    double hauteur;
    double surface;
    double volume;
    double masse;
    CTraitementResultats resultats;
    bool atteint[7];  // per-level hit flags of the engines
    bool proprietaireNoeud;
    std::vector<CEntreeVolume> entrees;
    bool energieEnregistree;
    double energieEntree;  // MeV

private:
    // Links, kind, name, centre, dimensions and the flags that CopierDefinition takes.
    void CopierChampsDefinition(const CVolumeSensible& autre);
};

class CTableDeVolumesSensibles {
public:
    virtual ~CTableDeVolumesSensibles() = default;
    // Volumes that own their element free it through CVolumeSensible::Liberer before.
    void Vider() { volumes_.clear(); }
    bool Ajouter(const CVolumeSensible& v) {
        volumes_.push_back(v);
        return true;
    }
    int GetNombre() const { return static_cast<int>(volumes_.size()); }
    // No bound check: 0 <= i < GetNombre() is the caller's.
    CVolumeSensible& GetVolume(int i) { return volumes_[static_cast<size_t>(i)]; }
    const CVolumeSensible& GetVolume(int i) const { return volumes_[static_cast<size_t>(i)]; }
    bool IndiceValide(int i) const { return i >= 0 && i < GetNombre(); }

private:
    std::vector<CVolumeSensible> volumes_;
};
