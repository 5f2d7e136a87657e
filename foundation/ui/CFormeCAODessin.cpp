// Display lists of a CAD-solid record, made and deleted with a view's OpenGL context current.

#include <GL/gl.h>

#include "foundation/CFormeCAO.h"

// Each polyline becomes its own line strip. The new name overwrites the field without deleting a
// list already there, so LibererListes has to come first on a record that has one.
void CFormeCAO::CreerListeAretes(bool horsEcran, bool contours) {
    const GLuint liste = glGenLists(1);
    (horsEcran ? listeAretesHorsEcran : listeAretes) = liste;
    if (liste == 0) return;
    glNewList(liste, GL_COMPILE);
    for (const auto& ligne : LignesAretes(contours)) {
        glBegin(GL_LINE_STRIP);
        for (const CFPoint& p : ligne) glVertex3f(p.x, p.y, p.z);
        glEnd();
    }
    glEndList();
}

void CFormeCAO::CreerListeFaces(bool horsEcran) {
    const GLuint liste = glGenLists(1);
    (horsEcran ? listeFacesHorsEcran : listeFaces) = liste;
    // Without a mesh the name stays in the field and designates an empty list, which LibererListes
    // still deletes.
    if (liste == 0 || !maillage) return;
    const auto& s = maillage->sommets;
    const auto& n = maillage->normales;
    glNewList(liste, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    for (const auto& f : maillage->faces) {
        for (const auto& t : f) {
            // All three corners are checked before the first is sent: leaving out a single vertex
            // would shift the grouping by threes of every triangle after it.
            bool valide = true;
            for (const CoinMaillage& c : t.coins)
                valide = valide && c.sommet < s.size() && c.normale < n.size();
            if (!valide) continue;
            for (const CoinMaillage& c : t.coins) {
                glNormal3f(n[c.normale].x, n[c.normale].y, n[c.normale].z);
                glVertex3f(s[c.sommet].x, s[c.sommet].y, s[c.sommet].z);
            }
        }
    }
    glEnd();
    glEndList();
}

void CFormeCAO::LibererListes() {
    // Names are cleared so that a second release never frees lists reused by another record.
    for (uint32_t* liste :
         {&listeAretes, &listeFaces, &listeAretesHorsEcran, &listeFacesHorsEcran}) {
        if (*liste != 0) glDeleteLists(*liste, 1);
        *liste = 0;
    }
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<CFPoint>().swap(boitesFacesMin);
    std::vector<CFPoint>().swap(boitesFacesMax);
}
