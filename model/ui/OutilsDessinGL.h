#pragma once
// Small OpenGL helpers shared by the component drawings.

#include <GL/gl.h>
#include <GL/glu.h>

#include "model/CComposant.h"
#include "model/ParametresDessin.h"

// A GLU quadric for the length of one drawing.
class QuadriqueGL {
public:
    explicit QuadriqueGL(bool plein) : q_(gluNewQuadric()) {
        if (q_) gluQuadricDrawStyle(q_, plein ? GLU_FILL : GLU_LINE);
    }
    QuadriqueGL(const QuadriqueGL&) = delete;
    QuadriqueGL& operator=(const QuadriqueGL&) = delete;
    ~QuadriqueGL() {
        if (q_) gluDeleteQuadric(q_);
    }
    GLUquadric* get() const { return q_; }
    explicit operator bool() const { return q_ != nullptr; }

private:
    GLUquadric* q_;
};

// The component is the record's current one: the same node, or the same model-tree item.
inline bool EstComposantCourant(const CComposant* c, const ParametresDessin* p) {
    const CComposant* courant = p->composantCourant;
    if (!c || !courant) return false;
    return c == courant || (c->itemArbre != nullptr && c->itemArbre == courant->itemArbre);
}

// A leaf of another material than the one kept by the one-material filter.
inline bool FiltreMateriauRefuse(int32_t materiau, const ParametresDessin* p) {
    return p->filtreMateriau && materiau != p->materiauFiltre;
}

inline void GlVertex(const CDPoint& p) { glVertex3d(p.x, p.y, p.z); }
inline void GlNormal(const CDPoint& n) { glNormal3d(n.x, n.y, n.z); }

// The marker in couleur2 at the current origin.
inline void MarqueurCourant(const ParametresDessin* p) {
    CComposant::DessinerMarqueur(p->couleur2[0], p->couleur2[1], p->couleur2[2],
                                 p->demiLongueurMarqueur, p->sansCouleur != 0,
                                 p->passeSelection != 0);
}

// Gives the component its identifier when it has none and loads it as the selection name.
inline void ChargerNom(CComposant& c) {
    if (c.identifiant == 0) c.NouvelIdentifiant();
    glLoadName(static_cast<GLuint>(c.identifiant.Valeur()));
}
