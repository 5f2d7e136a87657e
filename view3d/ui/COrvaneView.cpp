#include "view3d/ui/COrvaneView.h"

#include <cmath>

#include <GL/gl.h>
#include <GL/glu.h>
#include <wx/dcclient.h>
#include <wx/toplevel.h>

#include "model/CComposant.h"
#include "model/ParametresDessin.h"
#include "view3d/CEtatVue.h"
#include "view3d/ui/CBitmapFont.h"
#include "view3d/ui/CGroupeVues.h"

bool InitialiserGlew();

namespace {
const int* AttributsPixel() {
    static const int attributs[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 24, 0};
    return attributs;
}

// The display lists of the model's meshes are dropped; the next drawing builds them again from
// the cache files.
void InvaliderListes(CComposant* c) {
    if (!c) return;
    if (c->formeCAO) c->formeCAO->LibererListes();
    for (const auto& e : c->enfants) InvaliderListes(e.get());
}
}  // namespace

COrvaneView::COrvaneView(wxWindow* parent, CGroupeVues* groupe, int32_t typeVue)
    : wxGLCanvas(parent, wxID_ANY, AttributsPixel(), wxDefaultPosition, wxDefaultSize,
                 wxFULL_REPAINT_ON_RESIZE | wxCLIP_CHILDREN | wxCLIP_SIBLINGS),
      m_nTypeVue(typeVue),
      m_pGroupe(groupe) {
    CIdentifiantComposant::ReinitialiserCompteur();
    Bind(wxEVT_PAINT, &COrvaneView::OnPaint, this);
    Bind(wxEVT_SIZE, &COrvaneView::OnSize, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    LierSouris();
}

COrvaneView::~COrvaneView() {
    LibererGL();
    if (m_pGroupe) m_pGroupe->Oublier(this);
}

void COrvaneView::AdopterContexte(std::unique_ptr<wxGLContext> contexte) {
    m_contextePropre = std::move(contexte);
    m_pContexte = m_contextePropre.get();
}

void COrvaneView::LibererGL() {
    // Fonts and mesh lists are freed with a context of their list space current. Without one
    // (the pane was never shown) the calls reach no context and free nothing.
    const bool courant = m_pContexte && IsShownOnScreen() && SetCurrent(*m_pContexte);
    for (auto* p :
         {&m_pPoliceLegende, &m_pPoliceAxes, &m_pPoliceNom, &m_pPoliceDose, &m_pPoliceMesure})
        p->reset();
    if (courant && m_pDoc) InvaliderListes(m_pDoc->racine);
    CIdentifiantComposant::ReinitialiserCompteur();
}

bool COrvaneView::ActiverContexte() {
    if (!IsShownOnScreen()) return false;
    if (!m_pContexte) {
        if (m_pGroupe) {
            wxGLContext* partage = m_pGroupe->ContexteListes(this);
            if (!partage) return false;
            if (!m_pContexte)  // not the top-left pane: its own context, sharing the lists
            {
                m_contextePropre = std::make_unique<wxGLContext>(this, partage);
                if (!m_contextePropre->IsOK()) {
                    m_contextePropre.reset();
                    return false;
                }
                m_pContexte = m_contextePropre.get();
            }
        } else {
            // No attributes: the legacy context, with display lists and the fixed pipeline.
            m_contextePropre = std::make_unique<wxGLContext>(this);
            if (!m_contextePropre->IsOK()) {
                m_contextePropre.reset();
                return false;
            }
            m_pContexte = m_contextePropre.get();
        }
    }
    if (!SetCurrent(*m_pContexte)) return false;
    if (!m_bEtatInitialise) {
        m_bEtatInitialise = true;
        InitialiserEtat();
    }
    return true;
}

bool COrvaneView::InitialiserEtat() {
    if (!InitialiserGlew()) return false;
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    InitialiserLumieres();
    const GLfloat ambiante[] = {0.2f, 0.2f, 0.2f, 1}, diffuse[] = {0.4f, 0.4f, 0.4f, 1},
                  speculaire[] = {0.2f, 0.2f, 0.2f, 1}, emission[] = {0.1f, 0.1f, 0.1f, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambiante);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, speculaire);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 30);
    glShadeModel(GL_SMOOTH);
    CreerPolices();
    return m_pPoliceLegende && m_pPoliceAxes && m_pPoliceNom && m_pPoliceDose && m_pPoliceMesure;
}

void COrvaneView::CreerPolices() {
    m_pPoliceLegende = std::make_unique<CBitmapFont>(14, 0, 0, 0, 400, false, false, "ARIAL BLACK");
    m_pPoliceAxes = std::make_unique<CBitmapFont>(24, 0, 0, 0, 700, false, false, "ARIAL BLACK");
    m_pPoliceNom = std::make_unique<CBitmapFont>(24, 0, 0, 0, 700, false, false, "courrier");
    m_pPoliceDose = std::make_unique<CBitmapFont>(24, 0, 0, 0, 700, false, true, "courrier");
    m_pPoliceMesure = std::make_unique<CBitmapFont>(22, 0, 0, 0, 400, false, false, "courrier");
}

void COrvaneView::InitialiserLumieres() {
    const GLfloat ambiante[] = {0.1f, 0.1f, 0.1f, 1}, diffuse[] = {0.5f, 0.5f, 0.5f, 1},
                  speculaire[] = {0.3f, 0.3f, 0.3f, 1};
    const GLfloat position0[] = {0, 0, 300, 0}, position1[] = {-300, 0, 0, 0};
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    for (GLenum l : {GL_LIGHT0, GL_LIGHT1}) {
        glLightfv(l, GL_AMBIENT, ambiante);
        glLightfv(l, GL_DIFFUSE, diffuse);
        glLightfv(l, GL_SPECULAR, speculaire);
    }
    glLightfv(GL_LIGHT0, GL_POSITION, position0);
    glLightfv(GL_LIGHT1, GL_POSITION, position1);
    glPopMatrix();
    glEnable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
}

void COrvaneView::AjusterVue(int cx, int cy) {
    if (m_pGroupe && m_pGroupe->synchroniserEtat) m_pGroupe->synchroniserEtat();
    if (!m_pDoc || !m_pDoc->modelePresent || !ActiverContexte()) return;
    const double z = m_pDoc->zoom;
    glViewport(0, 0, cx, cy);
    DefinirProjection(cx * z * 0.5, cy * z * 0.5);
}

void COrvaneView::DefinirProjection(double a, double b) {
    glEnable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const ProjectionVue p = CalculerProjection(m_nTypeVue, m_bInverse, a, b, *m_pDoc);
    glOrtho(p.gauche, p.droite, p.bas, p.haut, p.proche, p.loin);
    for (const RotationVue& r : p.rotations) glRotated(r.angle, r.ax, r.ay, r.az);
    glMatrixMode(GL_MODELVIEW);
    if (p.vueFixe) {
        glPushMatrix();
        glLoadIdentity();
        glLightfv(GL_LIGHT1, GL_POSITION, p.lumiere1);
        glPopMatrix();
        glDisable(GL_LIGHT0);
        glEnable(GL_LIGHT1);
    } else {
        glDisable(GL_LIGHT1);
        glEnable(GL_LIGHT0);
    }
}

bool COrvaneView::Actif() const {
    return !m_pGroupe || m_pGroupe->quatreVolets || m_pGroupe->vueActive == this;
}

void COrvaneView::DessinerScene(bool noirEtBlanc, short variante) {
    const wxSize taille = GetClientSize() * GetContentScaleFactor();
    if (!m_pDoc) {
        glViewport(0, 0, taille.x, taille.y);
        glClearColor(fondRouge, fondVert, fondBleu, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFlush();
        return;
    }
    CEtatVue& d = *m_pDoc;
    ConditionsScene c;
    c.typeVue = m_nTypeVue;
    c.renduTraits = m_bRenduTraits != 0;
    c.selectionEnAttente = m_bSelectionEnAttente;
    c.selectionPointsSeuls = m_bSelectionPointsSeuls;
    c.racineDansArbre = d.racine && d.racine->itemArbre;
    c.modeConstruction = m_pGroupe && m_pGroupe->modeTravail == 1;
    c.quatreVolets = m_pGroupe && m_pGroupe->quatreVolets;
    c.composantSelectionne = d.composantSelectionne != nullptr;
    c.variante = variante != 0;
    c.spheresVues = m_bSpheresEnglobantes;
    c.boitesVues = m_bBoitesEnglobantes;
    c.apercuVu = d.apercuVu && d.apercu != nullptr;
    c.secteursVus = d.secteurs.vu;
    c.dialogueSecteursOuvert = d.dialogueSecteursOuvert;
    c.tracesVues = d.traces.vues;
    c.chevauchementVu = d.chevauchementVu && d.SolideChevauchement() != nullptr;
    c.radioprotectionVue = d.radioprotection.vu;
    c.etiquetteDose = d.etiquetteDoseVue && d.composantEtiquette != nullptr;
    c.grilleActive = d.grilleActive;
    c.repereTravailVu = d.repereTravailVu;
    c.apercuTransformation = d.apercuTransformation;
    c.rectangle = (d.etatZoomFenetre == 2 && m_bRectangleZoom) || m_bRectangleSelection;
    c.regle = d.etatRegle == 2 && m_bMesure;
    c.cercleRotation = m_bCercleRotation || (m_nTypeVue == kVue3D && m_nEtatBoutonGauche > 1);

    const auto fond = CouleurDepuisOctets(d.couleurFond);
    ParametresDessin p;
    p.composantRacine = d.racine;
    p.composantCourant = d.composantSelectionne;
    p.marquerRacine = d.axesPrincipauxVus;
    p.marquerCourant = d.axesSecondairesVus;
    const auto c1 = CouleurDepuisOctets(d.couleurAxesPrincipaux),
               c2 = CouleurDepuisOctets(d.couleurAxesSecondaires);
    for (int i = 0; i < 3; ++i)
        p.couleur1[i] = c1[static_cast<size_t>(i)], p.couleur2[i] = c2[static_cast<size_t>(i)];
    p.surlignerCourant = 1;
    p.demiLongueurMarqueur = d.rayonProfondeur * 100 * d.zoom;
    p.echelle = d.zoom;
    p.sansCouleur = noirEtBlanc;
    p.filtreMateriau = d.unSeulMateriau;
    p.materiauFiltre = d.materiauAffiche;
    p.passeSelection = m_bSelectionEnAttente;

    for (EtapeScene e : EtapesScene(c, d)) {
        switch (e) {
            case EtapeScene::Fond:
                glMatrixMode(GL_MODELVIEW);
                glLoadIdentity();
                if (noirEtBlanc) {
                    glClearColor(1, 1, 1, 1);
                    glColor4d(0, 0, 0, 1);
                } else if (m_bRenduTraits) glClearColor(1, 1, 1, 1);
                else if (!d.fondDegrade)
                    glClearColor(float(fond[0]), float(fond[1]), float(fond[2]), 1);
                glClearDepth(1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                if (d.fondDegrade && !m_bRenduTraits && !m_bSelectionEnAttente && !noirEtBlanc)
                    DessinerFondDegrade(float(fond[0]), float(fond[1]), float(fond[2]));
                break;
            case EtapeScene::Orientation:
                if (d.reinitialiserOrientation) {
                    d.orientation = OrientationParDefaut();
                    d.reinitialiserOrientation = false;
                } else if (m_dAngleRotation != 0)
                    glRotated(m_dAngleRotation, m_vAxeRotation.x, m_vAxeRotation.y,
                              m_vAxeRotation.z);
                m_dAngleRotation = 0;
                glMultMatrixd(d.orientation.data());
                glGetDoublev(GL_MODELVIEW_MATRIX, d.orientation.data());
                glTranslated(-d.centreRotation.x, -d.centreRotation.y, -d.centreRotation.z);
                break;
            case EtapeScene::MarqueurRacine:
                CComposant::DessinerMarqueur(p.couleur1[0], p.couleur1[1], p.couleur1[2],
                                             p.demiLongueurMarqueur, p.sansCouleur != 0,
                                             p.passeSelection != 0);
                break;
            case EtapeScene::PointsControleSeuls:
                Projeter(d.centreRotation, m_pCoordonneesEcran.data());
                if (m_pGroupe && m_pGroupe->pointsControle.dessinerSelection) {
                    glInitNames();
                    glPushName(0);
                    m_pGroupe->pointsControle.dessinerSelection();
                }
                break;
            case EtapeScene::PlanCoupe:
                glClipPlane(GL_CLIP_PLANE0, d.planCoupe);
                glEnable(GL_CLIP_PLANE0);
                break;
            case EtapeScene::Arbre:
                glInitNames();
                glPushName(0);
                d.racine->DessinerArbre(&p, 0, variante);
                glFlush();
                break;
            case EtapeScene::ArbreTraits:
                glInitNames();
                glPushName(0);
                d.racine->DessinerArbreTraits(&p, 0, 1, variante);
                d.racine->DessinerArbreTraits(&p, 0, 2, variante);
                glFlush();
                break;
            case EtapeScene::PointsControle:
                glDisable(GL_CLIP_PLANE0);
                if (m_pGroupe && m_pGroupe->pointsControle.dessiner)
                    m_pGroupe->pointsControle.dessiner();
                break;
            case EtapeScene::CoordonneesCentre:
                glDisable(GL_CLIP_PLANE0);
                Projeter(d.centreRotation, m_pCoordonneesEcran.data());
                break;
            case EtapeScene::SpheresGroupes: d.racine->DessinerSpheresGroupes(); break;
            case EtapeScene::BoitesGroupes: d.racine->DessinerBoitesGroupes(&p); break;
            case EtapeScene::Lissage:
                glEnable(GL_LINE_SMOOTH);
                glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case EtapeScene::FinLissage:
                glDisable(GL_LINE_SMOOTH);
                glDisable(GL_BLEND);
                break;
            case EtapeScene::Apercu: DessinerApercu(d.apercu, &p, variante); break;
            case EtapeScene::RayonsSecteurs: DessinerResultatsSecteurs(); break;
            case EtapeScene::Traces: DessinerTrajectoires(); break;
            case EtapeScene::SolideChevauchement: DessinerSolideChevauchement(&p, variante); break;
            case EtapeScene::ContourPlanCoupe: DessinerPlanCoupe(&p); break;
            case EtapeScene::Radioprotection:
                DessinerPointsRadioprotection();
                DessinerContoursRadioprotection();
                break;
            case EtapeScene::AxesLocaux: DessinerAxesLocaux(); break;
            case EtapeScene::RepereTravail: DessinerRepereTravail(); break;
            case EtapeScene::ApercuTransformation: DessinerApercuTransformation(); break;
            case EtapeScene::Surbrillance: DessinerSurbrillance(); break;
            case EtapeScene::EtiquetteDose: DessinerEtiquetteDose(); break;
            case EtapeScene::Grille: DessinerGrille(noirEtBlanc); break;
            case EtapeScene::Triedre: DessinerTriedre(variante); break;
            case EtapeScene::Rectangles: DessinerRectangle(); break;
            case EtapeScene::Regle: DessinerRegle(); break;
            case EtapeScene::CercleRotation: DessinerCercleRotation(); break;
            case EtapeScene::CadrePanneau: DessinerCadrePanneau(variante); break;
            case EtapeScene::RayonUnique:
                glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
                glDisable(GL_LIGHTING);
                glColor3d(1, 1, 1);
                glBegin(GL_LINES);
                glVertex3d(d.rayonDebut.x, d.rayonDebut.y, d.rayonDebut.z);
                glVertex3d(d.rayonFin.x, d.rayonFin.y, d.rayonFin.z);
                glEnd();
                glPopAttrib();
                break;
            case EtapeScene::Titre: {
                glFinish();
                const std::string titre = TitreFenetre(d);
                if (m_pGroupe && m_pGroupe->definirTitre) m_pGroupe->definirTitre(titre);
                else if (wxWindow* haut = wxGetTopLevelParent(this)) {
                    const wxString t = wxString::FromUTF8(titre);
                    if (haut->GetLabel() != t) haut->SetLabel(t);
                }
                break;
            }
            default:
                // Overlays drawn by the annotation and result layers.
                break;
        }
    }
    glDisable(GL_CLIP_PLANE0);
    glFinish();
}

void COrvaneView::DessinerFondDegrade(float r, float g, float b) {
    const wxSize t = GetClientSize() * GetContentScaleFactor();
    const double w = t.x, h = t.y;
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, w, 0, h, 0, 1.5 * w + 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(w / 2, h / 2, 0);
    if (m_nTypeVue == kVue3D && m_pDoc) glMultMatrixd(m_pDoc->orientation.data());
    else
        for (const RotationVue& rot : RotationsVue(m_nTypeVue, m_bInverse))
            glRotated(rot.angle, rot.ax, rot.ay, rot.az);
    glDepthMask(GL_FALSE);
    glDisable(GL_LIGHTING);
    const double rayon = std::max(w, h) / 1.3;
    const double pas[3] = {(1 - r) / 60 / 0.8, (1 - g) / 60 / 0.8, (1 - b) / 60 / 0.8};
    const double pi = 3.14159265358979323846, dTheta = 2 * pi / 100, dPhi = pi / 50;
    for (int i = 0; i < 100; ++i) {
        const double t0 = i * dTheta, t1 = t0 + dTheta;
        double coul[3] = {(1 - pas[0]) * 0.8, (1 - pas[1]) * 0.8, (1 - pas[2]) * 0.8};
        glBegin(GL_QUAD_STRIP);
        for (int j = 0; j <= 51; ++j) {
            const double phi = -pi / 2 + j * dPhi;
            glColor3d(coul[0], coul[1], coul[2]);
            glVertex3d(rayon * std::cos(t0) * std::cos(phi), rayon * std::sin(t0) * std::cos(phi),
                       rayon * std::sin(phi));
            glVertex3d(rayon * std::cos(t1) * std::cos(phi), rayon * std::sin(t1) * std::cos(phi),
                       rayon * std::sin(phi));
            for (int k = 0; k < 3; ++k) coul[k] -= pas[k];
        }
        glEnd();
    }
    glEnable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void COrvaneView::DessinerImageFigee() {
    // The pane's picture of the current capture at the window's corner; a pane without one
    // (never drawn during the capture, or resized since) shows its background only.
    const wxSize t = GetClientSize() * GetContentScaleFactor();
    const auto fond = CouleurDepuisOctets(m_pDoc->couleurFond);
    glClearColor(float(fond[0]), float(fond[1]), float(fond[2]), 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (m_nNumeroImage != m_pDoc->numeroCapture || m_nLargeurImage != t.x ||
        m_nHauteurImage != t.y || m_imageEcran.empty())
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_TRANSFORM_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRasterPos2d(-1, -1);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDrawPixels(m_nLargeurImage, m_nHauteurImage, GL_RGB, GL_UNSIGNED_BYTE, m_imageEcran.data());
    glPopClientAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}

void COrvaneView::CapturerImage() {
    const wxSize t = GetClientSize() * GetContentScaleFactor();
    if (t.x <= 0 || t.y <= 0) return;
    std::vector<unsigned char> image(static_cast<size_t>(t.x) * static_cast<size_t>(t.y) * 3);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, t.x, t.y, GL_RGB, GL_UNSIGNED_BYTE, image.data());
    glPopClientAttrib();
    m_imageEcran.swap(image);
    m_nLargeurImage = t.x;
    m_nHauteurImage = t.y;
    m_nNumeroImage = m_pDoc->numeroCapture;
}

bool COrvaneView::Dessiner(bool echanger) {
    if (!Actif()) return false;
    if (m_pDoc && m_pDoc->dessinSuspendu) return false;
    if (!ActiverContexte()) return false;
    if (m_pGroupe && m_pGroupe->synchroniserEtat) m_pGroupe->synchroniserEtat();
    const wxSize t = GetClientSize() * GetContentScaleFactor();
    if (m_pDoc && m_pDoc->imageFigee && !m_pDoc->demandeCapture) DessinerImageFigee();
    else if (m_bSelectionEnAttente && m_pDoc && m_pDoc->modelePresent) ExecuterSelection(t);
    else {
        AjusterVue(t.x, t.y);
        DessinerScene(false, 0);
        if (m_pDoc && m_pDoc->demandeCapture) CapturerImage();
    }
    if (echanger) SwapBuffers();
    ++nombreImages;
    return true;
}

void COrvaneView::ExecuterSelection(const wxSize& t) {
    // The picture the user clicked on is drawn first (its depth gives the point under the
    // cursor), then picked, then drawn again with what the pick changed.
    const bool points = m_bSelectionPointsSeuls;
    m_bSelectionEnAttente = m_bSelectionPointsSeuls = false;
    AjusterVue(t.x, t.y);
    DessinerScene(false, 0);
    m_bSelectionEnAttente = true;
    m_bSelectionPointsSeuls = points;
    TraiterSelection();
    m_bSelectionEnAttente = m_bSelectionPointsSeuls = false;
    if (!ActiverContexte()) return;
    AjusterVue(t.x, t.y);
    DessinerScene(false, 0);
}

void COrvaneView::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Dessiner();
}

void COrvaneView::OnSize(wxSizeEvent& event) {
    const wxSize t = event.GetSize();
    if (t.x != 0 && t.y != 0) {
        AjusterVue(t.x, t.y);
        Refresh(false);
    }
    if (m_pGroupe) m_pGroupe->SignalerTaille(this, t.x, t.y);
    event.Skip();
}

void COrvaneView::OnUpdate(COrvaneView* emetteur, int indice) {
    if (emetteur == this || !Actif()) return;
    const wxSize t = GetClientSize();
    switch (indice) {
        case 0: Refresh(false); break;
        case 1:
            AjusterVue(t.x, t.y);
            Refresh(false);
            break;
        case 3:
            AjusterVue(t.x, t.y);
            Dessiner();
            break;
        default: break;
    }
}

bool COrvaneView::Empiler(CComposant* n, ElementArbre item) {
    glPushMatrix();
    ++m_nNiveauPile;
    if (n->itemArbre == item) {
        if (n->EstDetecteur()) glTranslated(n->x, n->y, n->z);
        else n->AppliquerTransformationsGL();
        glPushMatrix();
        ++m_nNiveauPile;
        return true;
    }
    n->AppliquerTransformationsGL();
    for (const auto& e : n->enfants)
        if (Empiler(e.get(), item)) return true;
    glPopMatrix();
    --m_nNiveauPile;
    return false;
}

bool COrvaneView::EmpilerTransformations(CComposant* noeud, ElementArbre item, bool apercu) {
    if (!noeud) return false;
    if (item == nullptr) {
        glPushMatrix();
        ++m_nNiveauPile;
        return true;
    }
    return Empiler(noeud, item);
}

void COrvaneView::DepilerTransformations() {
    for (; m_nNiveauPile > 0; --m_nNiveauPile) glPopMatrix();
}

void COrvaneView::PositionComposant(CComposant* noeud, ElementArbre item, const CMatrice& parent) {
    if (!noeud || !m_pDoc) return;
    CMatrice m = parent;
    if (!noeud->EstDetecteur())
        for (const auto& t : noeud->transformations) m.Composer(*t);
    for (const auto& e : noeud->enfants) PositionComposant(e.get(), item, m);
    if (noeud->itemArbre == item && item != nullptr)
        m_pDoc->pointCourant = noeud->EstDetecteur() ? m.Transformer(noeud->x, noeud->y, noeud->z)
                                                     : m.Transformer(noeud->decalage);
}

void COrvaneView::DeProjeter(double* x, double* y, double* z) const {
    GLdouble mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    GLdouble ox = 0, oy = 0, oz = 0;
    if (gluUnProject(*x, *y, *z, mv, pr, vp, &ox, &oy, &oz) == GL_TRUE) *x = ox, *y = oy, *z = oz;
}

void COrvaneView::Projeter(const CDPoint& p, double* fenetre) const {
    GLdouble mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    gluProject(p.x, p.y, p.z, mv, pr, vp, &fenetre[0], &fenetre[1], &fenetre[2]);
}

void COrvaneView::DessinerApercu(CComposant* apercu, ParametresDessin* p, short variante) {
    if (!apercu) return;
    // An element being built shows each of its solids; a primitive without any positive
    // dimension is not drawn.
    if (apercu->EstGroupe()) {
        if (apercu->type == CComposant::Element && apercu->NbEnfants() >= 2)
            for (const auto& e : apercu->enfants)
                if (!e->EstGroupe()) DessinerApercu(e.get(), p, variante);
        return;
    }
    if (!(apercu->dim1 > 0) && !(apercu->dim2 > 0) && !(apercu->dim3 > 0) && !(apercu->dim4 > 0))
        return;
    // The preview stands in its parent's frame: the ancestors' records, root first.
    std::vector<const CComposant*> chaine;
    for (const CComposant* a = apercu->parent; a; a = a->parent) chaine.push_back(a);
    glPushMatrix();
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_LINE_BIT);
    for (auto it = chaine.rbegin(); it != chaine.rend(); ++it) (*it)->AppliquerTransformationsGL();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(3, 0x1C47);
    glDepthMask(GL_FALSE);
    apercu->DessinerComposant(p, 0, variante);
    glPopAttrib();
    glPopMatrix();
}
