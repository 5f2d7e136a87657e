// CAD solids and elements drawn as one Boolean mesh. Each mesh is compiled into two display
// lists (faces, edges) of the panes' shared list space at its first drawing after a change; the
// mesh is then written to its cache file and freed. A context that does not share the panes'
// lists (image copy, printing) builds temporary lists for one drawing.
//
// An in-memory mesh is only freed once its cache file is complete, and a drawing never frees a
// mesh that is not in its cache file: a failed write keeps the mesh for the next drawing.

#include "model/GeometrieDessin.h"
#include "model/ui/OutilsDessinGL.h"

namespace {

struct ListesMaillage {
    GLuint faces = 0, aretes = 0;
};

void SupprimerListe(uint32_t& liste) {
    if (liste != 0) glDeleteLists(liste, 1);
    liste = 0;
}

// Builds lists from the record's mesh without drawing anything while they are compiled.
void CompilerListes(CFormeCAO& f, bool horsEcran, bool contours) {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    f.CreerListeFaces(horsEcran);
    f.CreerListeAretes(horsEcran, contours);
    glPopAttrib();
}

// The lists to call for one drawing of the component's mesh record (prefix "step" for a CAD
// solid, "occ" for an element), the identifier naming its cache file.
ListesMaillage PreparerListes(CComposant& c, short listeMode, bool contours, const char* prefixe,
                              int32_t identifiant) {
    CFormeCAO& f = *c.formeCAO;
    if (listeMode == 1) {
        SupprimerListe(f.listeFacesHorsEcran);
        SupprimerListe(f.listeAretesHorsEcran);
        const bool enMemoire = f.maillage != nullptr;
        if (!enMemoire) f.RechargerMaillage(prefixe);  // a missing file gives an empty mesh
        CompilerListes(f, true, contours);
        if (!enMemoire) f.maillage.reset();
        return {f.listeFacesHorsEcran, f.listeAretesHorsEcran};
    }
    if (c.etatMaillage != CComposant::MaillageEnCache || f.listeFaces == 0) {
        if (!f.maillage) {
            // Lists asked for again while the mesh only lives in its file: read it back.
            f.RechargerMaillage(prefixe);
            SupprimerListe(f.listeFaces);
            SupprimerListe(f.listeAretes);
            CompilerListes(f, false, contours);
            f.maillage.reset();
        } else {
            f.identifiantCache = identifiant;
            SupprimerListe(f.listeFaces);
            SupprimerListe(f.listeAretes);
            CompilerListes(f, false, contours);
            f.MettreEnCache(
                prefixe);  // frees the mesh once the file is written; keeps it otherwise
        }
        c.etatMaillage = CComposant::MaillageEnCache;
    }
    return {f.listeFaces, f.listeAretes};
}

void SupprimerListesTemporaires(CComposant& c, short listeMode) {
    if (listeMode != 1 || !c.formeCAO) return;
    SupprimerListe(c.formeCAO->listeFacesHorsEcran);
    SupprimerListe(c.formeCAO->listeAretesHorsEcran);
}

// The identifier of an element's cache file: its main child's, else its first child's.
int32_t IdentifiantCacheElement(CComposant& element) {
    CComposant* r = element.GetEnfant(element.indexEnfantPrincipal);
    if (!r) r = element.GetEnfant(0);
    if (!r) return element.identifiant;
    if (r->identifiant == 0) r->NouvelIdentifiant();
    return r->identifiant;
}

bool ReconstruireMaillage(CComposant& element) {
    auto& constructeur = ConstructeurMaillageElement();
    if (constructeur && constructeur(element)) return true;
    element.etatMaillage = CComposant::MaillageEchoue;
    return false;
}

// Hidden-line drawing of a mesh: white faces pushed back, black edges over them.
void DessinerListesTraits(const ListesMaillage& l) {
    glPolygonOffset(1, 1);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glColor3d(1, 1, 1);
    glCallList(l.faces);
    glColor3d(0, 0, 0);
    glCallList(l.aretes);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

bool EstKindPoseSurMaillage(const CComposant& e) { return e.EstSolideCAO() || e.EstDetecteur(); }

}  // namespace

void CComposant::DessinerFormeCAO(ParametresDessin* p, short listeMode) {
    if (FiltreMateriauRefuse(MateriauAffiche(*this), p) || !formeCAO) return;
    const ListesMaillage l = PreparerListes(*this, listeMode, false, "step", identifiant);
    glPolygonOffset(1, 1);
    glEnable(GL_POLYGON_OFFSET_FILL);
    const int32_t mode = GetModeAffichage();
    if (mode == AffichagePlein) glCallList(l.faces);
    else if (mode == AffichageContours) glLineWidth(1.0f);
    glCallList(l.aretes);
    SupprimerListesTemporaires(*this, listeMode);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void CComposant::DessinerFormeCAOTraits(ParametresDessin* p, short listeMode) {
    if (FiltreMateriauRefuse(MateriauAffiche(*this), p) || !formeCAO) return;
    const ListesMaillage l = PreparerListes(*this, listeMode, false, "step", identifiant);
    DessinerListesTraits(l);
    SupprimerListesTemporaires(*this, listeMode);
}

void CComposant::DessinerElementMaillage(ParametresDessin* p, int surligner, short listeMode) {
    if (etatMaillage == MaillageARefaire && !ReconstruireMaillage(*this)) {
        DessinerElementParEnfants(p, surligner, 0);
        return;
    }
    if (GetModeAffichage() == AffichageCache) return;
    glPushMatrix();
    AppliquerTransformationsGL();
    for (const auto& e : enfants)
        if (EstKindPoseSurMaillage(*e)) e->DessinerComposant(p, surligner, listeMode);
    CComposant* principal = GetEnfant(indexEnfantPrincipal);
    if (principal) ChargerNom(*principal);
    else glLoadName(static_cast<GLuint>(identifiant.Valeur()));
    if (p->marquerCourant && (EstComposantCourant(this, p) || EstComposantCourant(principal, p))) {
        glPushMatrix();
        glTranslated(decalage.x, decalage.y, decalage.z);
        MarqueurCourant(p);
        glPopMatrix();
    }
    // The mesh takes its first child's colour; the element's own fields are left as they are.
    const CComposant* premier = GetEnfant(0);
    const double c[3] = {premier ? premier->rouge : rouge, premier ? premier->vert : vert,
                         premier ? premier->bleu : bleu};
    if (surligner == 0 && p->surlignerCourant) {
        bool courant = EstComposantCourant(this, p);
        for (const auto& e : enfants)
            courant = courant || (principal && EstComposantCourant(e.get(), p));
        if (courant) surligner = 1;
    }
    if (!p->sansCouleur) {
        if (surligner == 1) glColor4d((c[0] + 1) / 2, (c[1] + 1) / 2, (c[2] + 1) / 2, opacite);
        else glColor4d(c[0], c[1], c[2], opacite);
    }
    if (modeAffichage == AffichagePlein) glEnable(GL_LIGHTING);
    else glDisable(GL_LIGHTING);
    DessinerListesElement(p, listeMode, indexEnfantPrincipal);
    glPopMatrix();
}

void CComposant::DessinerListesElement(ParametresDessin* p, short listeMode, int indexPrincipal) {
    if (FiltreMateriauRefuse(MateriauAffiche(*this), p) || !formeCAO) return;
    const CComposant* reference = GetEnfant(indexPrincipal);
    if (!reference) reference = GetEnfant(0);
    const bool courbe = reference && EstKindCourbe(reference->type);
    const ListesMaillage l =
        PreparerListes(*this, listeMode, courbe, "occ", IdentifiantCacheElement(*this));
    glPolygonOffset(1, 1);
    glEnable(GL_POLYGON_OFFSET_FILL);
    int32_t mode = GetModeAffichage();
    if (mode == AffichageMixte && reference) mode = reference->GetModeAffichage();
    if (mode == AffichagePlein) {
        glCallList(l.faces);
        if (!courbe) glCallList(l.aretes);
    } else if (mode == AffichageContours) {
        glCallList(l.aretes);
    }
    SupprimerListesTemporaires(*this, listeMode);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void CComposant::DessinerElementMaillageTraits(ParametresDessin* p, int surligner, int passe,
                                               short listeMode) {
    if (etatMaillage == MaillageARefaire && !ReconstruireMaillage(*this)) {
        // Drawn child by child; the caller has already placed the element.
        for (const auto& e : enfants) e->DessinerArbreTraits(p, surligner, passe, listeMode);
        return;
    }
    if (GetModeAffichage() == AffichageCache) return;
    for (const auto& e : enfants)
        if (EstKindPoseSurMaillage(*e)) e->DessinerArbreTraits(p, surligner, passe, listeMode);
    if (passe == 2) return;
    CComposant* principal = GetEnfant(indexEnfantPrincipal);
    ChargerNom(principal ? *principal : *this);
    glPushMatrix();
    if (principal && EstComposantCourant(principal, p) && p->marquerCourant) {
        glPushMatrix();
        glTranslated(decalage.x, decalage.y, decalage.z);
        MarqueurCourant(p);
        glPopMatrix();
    }
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glColor3d(1, 1, 1);
    glLineWidth(1.0f);
    DessinerListesElementTraits(p, listeMode);
    glLineWidth(1.0f);
    glPopAttrib();
    glPopMatrix();
}

void CComposant::DessinerListesElementTraits(ParametresDessin* p, short listeMode) {
    if (FiltreMateriauRefuse(MateriauAffiche(*this), p) || !formeCAO) return;
    const CComposant* principal = GetEnfant(indexEnfantPrincipal);
    const bool courbe = principal && EstKindCourbe(principal->type);
    const ListesMaillage l =
        PreparerListes(*this, listeMode, courbe, "occ", IdentifiantCacheElement(*this));
    DessinerListesTraits(l);
    SupprimerListesTemporaires(*this, listeMode);
}
