// Compiled without the precompiled header: GLEW must come before any other OpenGL header.
#include <GL/glew.h>

#include "view3d/ui/TamponHorsEcran.h"

#include <algorithm>
#include <cstring>

bool InitialiserGlew();

void CTamponHorsEcran::TailleMaximale(int& largeur, int& hauteur) {
    largeur = hauteur = 0;
    if (!InitialiserGlew() || !glGenFramebuffers) return;
    GLint rb = 0, vp[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &rb);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, vp);
    largeur = std::min<int>(rb, vp[0]);
    hauteur = std::min<int>(rb, vp[1]);
}

bool CTamponHorsEcran::Creer(int largeur, int hauteur) {
    if (!InitialiserGlew() || !glGenFramebuffers || largeur <= 0 || hauteur <= 0) return false;
    largeur_ = largeur, hauteur_ = hauteur;
    glGenFramebuffers(1, &tampon_);
    glBindFramebuffer(GL_FRAMEBUFFER, tampon_);
    glGenRenderbuffers(1, &couleur_);
    glBindRenderbuffer(GL_RENDERBUFFER, couleur_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, largeur, hauteur);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, couleur_);
    glGenRenderbuffers(1, &profondeur_);
    glBindRenderbuffer(GL_RENDERBUFFER, profondeur_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, largeur, hauteur);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, profondeur_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
                    glGetError() == GL_NO_ERROR;
    if (!ok) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDrawBuffer(ok ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glReadBuffer(ok ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    return ok;
}

void CTamponHorsEcran::Lire(std::vector<unsigned char>& rgb) const {
    const size_t ligne = static_cast<size_t>(largeur_) * 3;
    std::vector<unsigned char> brut(ligne * static_cast<size_t>(hauteur_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, largeur_, hauteur_, GL_RGB, GL_UNSIGNED_BYTE, brut.data());
    rgb.resize(brut.size());
    for (int y = 0; y < hauteur_; ++y)
        std::memcpy(&rgb[static_cast<size_t>(hauteur_ - 1 - y) * ligne],
                    &brut[static_cast<size_t>(y) * ligne], ligne);
}

CTamponHorsEcran::~CTamponHorsEcran() {
    if (!tampon_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &couleur_);
    glDeleteRenderbuffers(1, &profondeur_);
    glDeleteFramebuffers(1, &tampon_);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
}
