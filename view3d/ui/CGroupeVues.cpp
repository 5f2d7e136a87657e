#include "view3d/ui/CGroupeVues.h"

#include "view3d/ui/COrvaneView.h"

CGroupeVues::~CGroupeVues() {
    // Panes still alive go on alone (each keeps the context it draws with).
    for (COrvaneView* v : vues_)
        if (v) v->DetacherGroupe();
}

void CGroupeVues::Creer(wxWindow* parent, CEtatVue* etat) {
    for (int i = 0; i < 4; ++i) {
        vues_[static_cast<size_t>(i)] = new COrvaneView(parent, this, kVueX + i);
        vues_[static_cast<size_t>(i)]->SetEtatVue(etat);
    }
    vueActive = vues_[3];
}

void CGroupeVues::Oublier(COrvaneView* vue) {
    for (COrvaneView*& v : vues_)
        if (v == vue) v = nullptr;
    if (vueActive == vue) vueActive = nullptr;
    if (vue == proprietaire_) {
        contexteListes_ = nullptr;
        proprietaire_ = nullptr;
    }
}

wxGLContext* CGroupeVues::ContexteListes(COrvaneView* demandeur) {
    if (!contexteListes_) {
        COrvaneView* hautGauche = vues_[0] ? vues_[0] : demandeur;
        auto contexte = std::make_unique<wxGLContext>(hautGauche);
        if (!contexte->IsOK() && hautGauche != demandeur)
            contexte = std::make_unique<wxGLContext>(demandeur);
        if (!contexte->IsOK()) return nullptr;
        contexteListes_ = contexte.get();
        proprietaire_ = hautGauche;
        hautGauche->AdopterContexte(std::move(contexte));
    }
    return contexteListes_;
}

void CGroupeVues::MettreAJourVues(COrvaneView* emetteur, int indice) {
    for (COrvaneView* v : vues_)
        if (v) v->OnUpdate(emetteur, indice);
}

void CGroupeVues::SignalerTaille(COrvaneView* vue, int largeur, int hauteur) {
    if (vue != vues_[0] || !quatreVolets || !tailleZoneVues || largeur == 0 || hauteur == 0) return;
    int w = 0, h = 0;
    tailleZoneVues(w, h);
    const int hPaire = h - h % 2;
    if (w <= 0 || hPaire <= 0) return;
    const double rh = static_cast<double>(hauteur) / hPaire, rl = static_cast<double>(largeur) / w;
    const double avantH = ratioHauteur, avantL = ratioLargeur;
    if (rh != 0 && rh != 1) ratioHauteur = rh;
    if (rl != 0 && rl != 1) ratioLargeur = rl;
    if (signalerRatios && (ratioHauteur != avantH || ratioLargeur != avantL))
        signalerRatios(ratioHauteur, ratioLargeur);
}
