// The view commands a pane handles itself: the mouse tools it shows, hidden-line rendering, the
// mirrored fixed pane, bounding boxes and spheres, and the commands on the selection (show it
// alone, isolate it, centre on it, highlight it).
#include "view3d/ui/COrvaneView.h"

#include "model/CComposant.h"
#include "view3d/CEtatVue.h"
#include "view3d/CSpheresEnglobantes.h"
#include "view3d/InteractionVue.h"
#include "view3d/ui/CGroupeVues.h"
#include "view3d/ui/VHoteVues.h"

// etatRegle is 0 when the ruler is off, 1 while it waits for the first press and 2 while it
// measures. The command ends either running state and returns to tool 400; only from 0 does it arm
// the ruler with tool 408.
void COrvaneView::OnOutilRegle() {
    if (!m_pDoc) return;
    CEtatVue& d = *m_pDoc;
    if (d.etatZoomFenetre == 1) {
        d.etatZoomFenetre = 0;
        m_bRectangleZoom = false;
    }
    if (d.etatRegle != 0) {
        d.etatRegle = 0;
        m_bMesure = false;
        SetOutil(400);
    } else {
        d.etatRegle = 1;
        SetOutil(408);
    }
    MettreAJourCurseur();
}

void COrvaneView::OnOutilZoomFenetre() {
    if (!m_pDoc) return;
    CEtatVue& d = *m_pDoc;
    // Both running states of the ruler end here, because one left press cannot serve the ruler and
    // the zoom window at once.
    if (d.etatRegle >= 1) {
        d.etatRegle = 0;
        m_bMesure = false;
    }
    if (d.etatZoomFenetre < 1) {
        d.etatZoomFenetre = 1;
        SetOutil(407);
    } else {
        d.etatZoomFenetre = 0;
        SetOutil(400);
    }
    // OnLButtonDown takes a first corner only in state 1 with this flag false, so a leftover
    // rectangle must not survive a new start.
    m_bRectangleZoom = false;
    MettreAJourCurseur();
}

void COrvaneView::OnRenduTraits() {
    m_bRenduTraits = m_bRenduTraits ? 0 : 1;
    RedessinerMaintenant();
}

void COrvaneView::OnInverserVue() {
    // GlisserVue and GlisserSelection read this flag for their axes, so drags follow the mirrored
    // picture.
    m_bInverse = !m_bInverse;
    if (Hote()) {
        RedessinerMaintenant();
        MettreAJourToutes(3);
    }
}

void COrvaneView::OnBoitesEnglobantes() {
    if (!m_pDoc || !m_pDoc->racine) return;
    const bool montrer = !m_bBoitesEnglobantes;
    if (VHoteVues* h = Hote()) h->BoitesEnglobantes(montrer);
    m_bBoitesEnglobantes = montrer;
    MettreAJourToutes(1);
    Refresh(false);
}

void COrvaneView::OnSpheresEnglobantes() {
    if (!m_pDoc || !m_pDoc->racine) return;
    CSpheresEnglobantes s;
    s.racine = m_pDoc->racine;
    s.ParcourirArbre(m_pDoc->racine);
    // When switched on, the flag takes the result of CalculerSphere, so a false result leaves the
    // spheres off.
    m_bSpheresEnglobantes = !m_bSpheresEnglobantes ? s.CalculerSphere(m_pDoc->racine) : false;
    MettreAJourToutes(1);
    Refresh(false);
}

void COrvaneView::OnAfficherSelectionSeule() {
    if (!m_pDoc || !m_pDoc->composantSelectionne || !m_pDoc->racine) return;
    CComposant* s = m_pDoc->composantSelectionne;
    // The root is hidden before the selection is shown: in the other order, a selection that is
    // the root itself would end up hidden.
    m_pDoc->racine->SetModeAffichage(CComposant::AffichageCache);
    // A leaf is shown through its parent, while composantSelectionne keeps pointing at the leaf.
    if ((s->EstFeuille()) && s->parent) s = s->parent;
    s->SetModeAffichage(CComposant::AffichagePlein);
    if (VHoteVues* h = Hote()) h->AffichageModifie();
    MettreAJourToutes(3);
    RedessinerMaintenant();
}

void COrvaneView::OnIsolerSelection() {
    if (!m_pDoc || !m_pDoc->composantSelectionne) return;
    // The mode is read before either call, since OnAfficherSelectionSeule changes it.
    if (m_pDoc->composantSelectionne->GetModeAffichage() >= CComposant::AffichageCache) {
        OnAfficherSelectionSeule();
        CentrerSurSelection();
    } else {
        CentrerSurSelection();
        OnAfficherSelectionSeule();
    }
}

void COrvaneView::CentrerSurSelection() {
    if (!m_pDoc || !m_pDoc->composantSelectionne) return;
    VHoteVues* h = Hote();
    CDPoint D, M;
    // Without a host, the centre is the middle of the component's own box: x from 2 to 10 gives 6.
    if (h) h->CentreComposant(m_pDoc->composantSelectionne, D, M);
    else {
        D = m_pDoc->composantSelectionne->boiteMax.Difference(
            m_pDoc->composantSelectionne->boiteMin);
        const CComposant& c = *m_pDoc->composantSelectionne;
        M = CDPoint((c.boiteMin.x + c.boiteMax.x) / 2, (c.boiteMin.y + c.boiteMax.y) / 2,
                    (c.boiteMin.z + c.boiteMax.z) / 2);
    }
    const wxSize t = GetClientSize();
    if (CentrerSurBoite(*m_pDoc, m_nTypeVue, D, M, t.x, t.y) && h) h->Surligner(2500);
    MettreAJourToutes(1);
    Refresh(false);
}

void COrvaneView::OnSurlignerSelection() {
    if (!m_pDoc) return;
    m_pDoc->surbrillance = true;
    if (VHoteVues* h = Hote()) {
        h->Surligner(3000);
        MettreAJourToutes(3);
    }
}
