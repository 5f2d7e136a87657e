/*
 * Turns a pane kind, its half extents and the view state into an orthographic volume, turns and a
 * light, and the state with the render conditions into an ordered list of drawing steps.
 * CalculerProjection centres its ranges in the axes that RotationsVue produces, so the two
 * switches have to change together. Nothing here calls OpenGL; the callers get plain values,
 * though SetZoom and CalculerProjection also write to the state.
 */
#include "view3d/ProjectionVue.h"

#include <algorithm>
#include <cmath>

#include "platform/Ressources.h"

void CEtatVue::SetZoom(double z) {
    // Comparisons with NaN are false, so the test is negated; z < kZoomMin would let NaN through
    // std::min into zoom.
    if (!(z >= kZoomMin)) z = kZoomMin;  // NaN too
    zoom = std::min(z, kZoomMax);
}

// The last turn listed acts on a point first: pane 301 takes (x, y, z) to (y, -x, z), then to (y,
// z, x), so +Y points right, +Z up and +X at the viewer.
std::vector<RotationVue> RotationsVue(int32_t kind, bool inverse) {
    switch (kind) {
        case kVueX: return {{-90, 1, 0, 0}, {inverse ? 90.0 : -90.0, 0, 0, 1}};
        case kVueY:
            if (inverse) return {{-90, 1, 0, 0}, {180, 0, 0, 1}};
            return {{-90, 1, 0, 0}};
        case kVueZ:
            // Both turns together give (-y, -x, -z): only the horizontal axis flips, which is why
            // h takes the sign s below and v does not.
            if (inverse) return {{-90, 0, 0, 1}, {180, 1, 0, 0}};
            return {{-90, 0, 0, 1}};
        default: return {};
    }
}

ProjectionVue CalculerProjection(int32_t kind, bool inverse, double a, double b, CEtatVue& etat) {
    // The raised radius stays in the state, so later calls keep it even without control points.
    if (etat.pointsControlePresents)
        etat.rayonProfondeur = std::max(etat.rayonProfondeur, etat.etenduePointsControle);
    // A point within R of the rotation centre is at most R + |C| from the origin, so turning about
    // the origin cannot take it out of the range: R = 100 and C = (3, 4, 0) give 105.
    const double d = etat.rayonProfondeur + etat.centreRotation.Norme();
    ProjectionVue p;
    p.proche = -d;
    p.loin = d;
    const CDPoint& c = etat.centreVuesFixes;
    const double s = inverse ? -1.0 : 1.0;
    double h = 0, v = 0;  // middle of the horizontal and vertical ranges
    auto lumiere = [&p](float x, float y, float z) {
        p.lumiere1[0] = x, p.lumiere1[1] = y, p.lumiere1[2] = z, p.lumiere1[3] = 0;
    };
    switch (kind) {
        case kVueX:
            h = s * c.y, v = c.z;
            lumiere(300 * static_cast<float>(s), 0, 0);
            break;
        case kVueY:
            h = s * c.x, v = c.z;
            // The viewer of this pane is on the -Y side unless inverse, hence the sign opposite to
            // the other two.
            lumiere(0, -300 * static_cast<float>(s), 0);
            break;
        case kVueZ:
            h = s * c.y, v = -c.x;
            lumiere(0, 0, 300 * static_cast<float>(s));
            break;
        // Any other kind lands here too, with no turns and a null lumiere1.
        default: h = etat.decalageVueLibre.y, v = -etat.decalageVueLibre.x; break;
    }
    p.vueFixe = kind == kVueX || kind == kVueY || kind == kVueZ;
    p.gauche = h - a, p.droite = h + a, p.bas = v - b, p.haut = v + b;
    p.rotations = RotationsVue(kind, inverse);
    return p;
}

std::array<double, 16> OrientationParDefaut() {
    const double colonnes[3][3] = {
        {-0.66087, -0.2565, 0.70528}, {0.75049, -0.22499, 0.62139}, {-0.00074, 0.93997, 0.34123}};
    std::array<double, 16> m{};
    for (int i = 0; i < 3; ++i) {
        const double* c = colonnes[i];
        const double n = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        // Row i of the table becomes column i of the matrix, rescaled to unit length so that the
        // rounded decimals do not scale the model.
        for (int j = 0; j < 3; ++j) m[static_cast<size_t>(4 * i + j)] = c[j] / n;
    }
    m[15] = 1;
    return m;
}

std::string TitreFenetre(const CEtatVue& etat) {
    if (etat.cheminModele.empty()) return Texte(34831) + etat.version;
    const size_t barre = etat.cheminModele.find_last_of("/\\");
    const std::string nom =
        barre == std::string::npos ? etat.cheminModele : etat.cheminModele.substr(barre + 1);
    return nom + " - " + Texte(4);
}

std::array<double, 3> CouleurDepuisOctets(int32_t couleur) {
    // Unsigned, so that the shifts of a negative value bring in no sign bits; the top byte is
    // ignored.
    const uint32_t c = static_cast<uint32_t>(couleur);
    return {(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0};
}

std::vector<EtapeScene> EtapesScene(const ConditionsScene& c, const CEtatVue& etat) {
    using E = EtapeScene;
    std::vector<E> e;
    if (!etat.modelePresent) return e;
    e.push_back(E::Fond);
    if (c.typeVue == kVue3D) e.push_back(E::Orientation);
    if (!c.renduTraits && etat.axesPrincipauxVus) e.push_back(E::MarqueurRacine);
    if (!c.racineDansArbre) return e;
    // A point pick ends its list here, without tree, overlays or title.
    if (c.selectionPointsSeuls) {
        e.push_back(E::PointsControleSeuls);
        return e;
    }
    if (etat.planCoupeActif) e.push_back(E::PlanCoupe);
    if (!c.renduTraits) {
        e.push_back(E::Arbre);
        if (c.secteursVus) {
            e.push_back(E::RayonsSecteurs);
            if (c.boiteSecteursVue) e.push_back(E::BoiteSecteurs);
        }
        if (c.tracesVues) e.push_back(E::Traces);
    } else {
        e.push_back(E::ArbreTraits);
    }
    if (c.modeConstruction) e.push_back(E::PointsControle);
    e.push_back(E::CoordonneesCentre);
    if (!c.selectionEnAttente) {
        const bool fixe = c.typeVue != kVue3D;
        if (c.composantSelectionne && !c.variante && !c.dialogueSecteursOuvert)
            e.push_back(E::Surbrillance);
        if (c.apercuVu) e.push_back(E::Apercu);
        if (c.chevauchementVu) e.push_back(E::SolideChevauchement);
        if (c.spheresVues) e.push_back(E::SpheresGroupes);
        if (c.boitesVues) e.push_back(E::BoitesGroupes);
        if (etat.planCoupeActif && etat.planCoupeVu) e.push_back(E::ContourPlanCoupe);
        if (c.radioprotectionVue) e.push_back(E::Radioprotection);
        if (c.etiquetteDose) e.push_back(E::EtiquetteDose);
        if (c.grilleActive && fixe) e.push_back(E::Grille);
        // Lissage and FinLissage are pushed in the same block, so neither appears without the
        // other.
        e.push_back(E::Lissage);
        if (etat.axesLocauxVus) e.push_back(E::AxesLocaux);
        if (c.repereTravailVu && c.modeConstruction) e.push_back(E::RepereTravail);
        if (c.apercuTransformation && c.modeConstruction) e.push_back(E::ApercuTransformation);
        e.push_back(E::Triedre);
        if (c.rectangle) e.push_back(E::Rectangles);
        if (c.regle) e.push_back(E::Regle);
        if (c.cercleRotation) e.push_back(E::CercleRotation);
        if (c.quatreVolets) e.push_back(E::CadrePanneau);
        e.push_back(E::FinLissage);
    }
    // From here on the steps also belong to a render with a selection pending.
    if (etat.rayonUniqueVu) e.push_back(E::RayonUnique);
    if (c.modeConstruction) e.push_back(E::SelectionPoints);
    e.push_back(E::Titre);
    return e;
}
