/*
 * Draws one quadrilateral in immediate mode with a single normal, blended by the blend function
 * already set in the context.
 */
#include <GL/gl.h>

#include <initializer_list>

#include "foundation/CQuadrilatere.h"

void CQuadrilatere::Dessiner() const {
    // Red is in the low byte, so 0x0000FF is pure red.
    glColor4f(static_cast<float>(couleur & 0xFF) / 255.0f,
              static_cast<float>((couleur >> 8) & 0xFF) / 255.0f,
              static_cast<float>((couleur >> 16) & 0xFF) / 255.0f, opacite);
    glEnable(GL_BLEND);
    glBegin(GL_QUADS);
    glNormal3f(static_cast<float>(normale.x), static_cast<float>(normale.y),
               static_cast<float>(normale.z));
    for (const CDPoint* p : {&A, &B, &C, &D})
        glVertex3f(static_cast<float>(p->x), static_cast<float>(p->y), static_cast<float>(p->z));
    glEnd();
    glDisable(GL_BLEND);
}
