#include "mc_runs/drivers/PreparationCalculDirect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/CMatrice.h"
#include "mc_base/CMCFluxDefinition.h"
#include "mc_base/JeuFluxEnergie.h"
#include "model/CComposant.h"
#include "physics_data/CTableParticules.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "ray_query/CBoitesEnglobantes.h"

namespace {

constexpr unsigned kSansComposant = 34170, kBoite = 34167, kSansSource = 36059, kSpectre = 34175,
                   kSansVolume = 34652, kSansBins = 80005, kDuree = 69021, kFluxNul = 82591,
                   kSpectreVide = 82592, kSourceHors = 82593;
constexpr unsigned kNoms[3] = {36190, 36192, 36193};
constexpr int kCodes[3] = {11, 22, 2212};

// Whether a disc of centre p, unit axis u and radius r, emitting within the half angle theta
// (degrees) of u, can send a particle in a straight line into the box [a, b]. A point x it
// reaches lies at s = (x - p).u >= 0 in front of the disc and within r + s tan(theta) of the
// axis; with L the box's largest s, such a point lies within R = r + L tan(theta) of the axis
// segment p + [0, L] u, which must then meet the box widened by R. Never false for a box that
// can be reached.
bool DisqueAtteint(const CDPoint& p, const Vecteur& u, double r, double theta, const CDPoint& a,
                   const CDPoint& b) {
    if (!(theta < 90.0)) return true;
    double L = -std::numeric_limits<double>::infinity();
    for (int k = 0; k < 8; ++k) {
        const CDPoint c(k & 1 ? b.x : a.x, k & 2 ? b.y : a.y, k & 4 ? b.z : a.z);
        L = std::max(L, (c.x - p.x) * u.x + (c.y - p.y) * u.y + (c.z - p.z) * u.z);
    }
    if (L < 0.0) return false;  // wholly behind the disc
    const double R = r + L * std::tan(theta * 3.14159265358979323846 / 180.0);
    double t0 = 0.0, t1 = L;
    const double o[3] = {p.x, p.y, p.z}, d[3] = {u.x, u.y, u.z};
    const double mn[3] = {a.x - R, a.y - R, a.z - R}, mx[3] = {b.x + R, b.y + R, b.z + R};
    for (int k = 0; k < 3; ++k) {
        if (d[k] == 0.0) {
            if (o[k] < mn[k] || o[k] > mx[k]) return false;
            continue;
        }
        double ta = (mn[k] - o[k]) / d[k], tb = (mx[k] - o[k]) / d[k];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// Whether the disc reaches some element that holds matter (world boxes of the last box pass).
bool DisqueAtteintElement(const CComposant* c, const CDPoint& p, const Vecteur& u, double r,
                          double theta) {
    if (c == nullptr || c->EstDetecteur()) return false;
    if (c->type == CComposant::Element) {
        const bool matiere = std::any_of(c->enfants.begin(), c->enfants.end(), [](const auto& e) {
            return !e->EstDetecteur() && e->densite > 0.0;
        });
        return matiere && DisqueAtteint(p, u, r, theta, c->boiteMin, c->boiteMax);
    }
    return std::any_of(c->enfants.begin(), c->enfants.end(), [&](const auto& e) {
        return DisqueAtteintElement(e.get(), p, u, r, theta);
    });
}

}  // namespace

void ComptesRun(const ReglagesCalculDirect& r, int64_t& T, int64_t& B) {
    if (r.modeArret == 1) {
        T = r.totalHistoires;
        B = std::min(r.nombreLots, r.totalHistoires);
    } else {
        T = 1000000000;
        B = 10;
    }
}

CReglagesRunMC ReglagesPilote(const ReglagesCalculDirect& r) {
    int64_t T = 0, B = 0;
    ComptesRun(r, T, B);
    CReglagesRunMC p;
    p.nombreThreads = r.nombreThreads;
    p.nombreLots = B;
    p.primairesParLot = B > 0 ? T / B : 0;
    p.arretParNombre = r.modeArret == 1;
    p.dureeMinutes = r.modeArret == 1 ? -1.0 : r.dureeMinutes;
    p.fichierResultats = CheminPortable(r.fichierResultats);
    return p;
}

std::unique_ptr<CMonteCarlo> PreparerMoteurDirect(const ContexteCalculDirect& ctx,
                                                  const ReglagesCalculDirect& r,
                                                  const std::vector<CComposant*>& sensibles,
                                                  const std::vector<CComposant*>* marques,
                                                  CBoitesEnglobantes& boites, std::string& erreur) {
    erreur.clear();
    CComposant* racine = ctx.racine;
    if (racine == nullptr || racine->NbEnfants() == 0 || ctx.particules == nullptr ||
        ctx.spectres == nullptr) {
        erreur = Texte(kSansComposant);
        return nullptr;
    }
    racine->MettreAJourMatrices();
    if (!boites.CalculerBoite(CMatrice(), racine)) {
        erreur = Texte(kBoite);
        return nullptr;
    }
    // The model sphere, holding a disc or an emitting sphere's centre.
    CDPoint a = racine->boiteMin, b = racine->boiteMax;
    using S = SourceCalculDirect;
    const SourceCalculDirect& s = r.source;
    if (s.types[S::DISQUE] || (s.types[S::SURFACE] && s.types[S::SURFACE_SPHERE])) {
        a = CDPoint(std::min(a.x, s.position.x), std::min(a.y, s.position.y),
                    std::min(a.z, s.position.z));
        b = CDPoint(std::max(b.x, s.position.x), std::max(b.y, s.position.y),
                    std::max(b.z, s.position.z));
    }
    const CDPoint centre((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
    const double rayon = 0.5 * std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) +
                                         (b.z - a.z) * (b.z - a.z));

    if ((s.types[S::VOLUME_COMPOSANT] || (s.types[S::SURFACE] && s.types[S::SURFACE_COMPOSANT])) &&
        !DansSousArbre(s.composant, racine)) {
        erreur = Texte(kSansSource);
        return nullptr;
    }
    // A disc whose particles can meet no element in a straight line scores nothing.
    if (TypeSourceCalcul(s) == 102) {
        Vecteur u = s.direction;
        const double n = u.Norme();
        const double theta = std::isfinite(s.angle) ? std::clamp(s.angle / 2.0, 0.0, 180.0) : 0.0;
        if (n > 0.0 && std::isfinite(n) && std::isfinite(s.diametre)) {
            u = Vecteur(u.x / n, u.y / n, u.z / n);
            if (!DisqueAtteintElement(racine, s.position, u, std::max(0.0, s.diametre / 2.0),
                                      theta)) {
                erreur = Texte(kSourceHors);
                return nullptr;
            }
        }
    }
    int p = -1;
    for (int i = 0; i < 3; ++i)
        if (r.choixFlux[static_cast<size_t>(i)]) p = i;
    if (p < 0) {
        erreur = Texte(kSansSource);
        return nullptr;
    }
    const CMCFluxDefinition* flux = ctx.flux[static_cast<size_t>(p)];
    CSpectresEnergies& spectres = *ctx.spectres;
    const int emplacement = CSpectresEnergies::ELECTRONS_MC + p;
    const double duree = spectres.dureeMission;
    // Checked before any table is built: a run of no particle writes zeros over good results.
    if (!std::isfinite(duree) || duree <= 0.0) {
        erreur = Texte(kDuree);
        return nullptr;
    }
    if (!spectres.actif[static_cast<size_t>(emplacement)] && flux != nullptr && flux->confirme &&
        flux->predefini && (!std::isfinite(flux->facteurEchelle) || flux->facteurEchelle <= 0.0)) {
        erreur = Texte(kFluxNul);
        return nullptr;
    }
    CSpectreEnergie spectre;
    if (spectres.actif[static_cast<size_t>(emplacement)]) {
        const bool lu = p == 0   ? spectres.LireElectronsMC()
                        : p == 1 ? spectres.LirePhotonsMC()
                                 : spectres.LireProtonsMC();
        if (!lu) {
            spectres.actif[static_cast<size_t>(emplacement)] = false;
            erreur = Texte(kSpectre);
            return nullptr;
        }
        spectre = spectres.spectre[static_cast<size_t>(emplacement)];
    } else if (flux != nullptr && flux->confirme && flux->predefini && flux->indexPredefini == 1) {
        SpectreBande(spectre, kCodes[p], flux->energieMin, flux->energieMax, flux->facteurEchelle,
                     duree);
    } else if (flux != nullptr && flux->confirme && flux->predefini) {
        spectre.SetParticule(kCodes[p]);
        spectre.SetFacteurEchelle(duree * 365.25 * 86400.0);
    } else {
        erreur = Texte(kSansSource);
        return nullptr;
    }

    int64_t T = 0, B = 0;
    ComptesRun(r, T, B);
    CTableParticules& table = *ctx.particules;
    CCalculPrevu c;
    c.nom = Texte(kNoms[p]);
    c.type = CCalculPrevu::DOSES_TABLE;
    c.nombrePrimaires = T;
    c.codeParticule = kCodes[p];
    c.particule = p == 1 ? &table.photon : p == 2 ? &table.proton : &table.electron;
    c.spectre = spectre;
    for (CComposant* e : sensibles) {
        if (e == nullptr || e->type != CComposant::Element) continue;
        CVolumeSensible v;
        v.document = ctx.document;
        v.racine = racine;
        v.materiaux = ctx.materiaux;
        v.tableElements = ctx.elements;
        if (!v.DefinirDepuisComposant(e, c.volumesSensibles.GetNombre(), &erreur)) return nullptr;
        v.nom = e->nom;
        c.volumesSensibles.Ajouter(v);
    }
    if (c.volumesSensibles.GetNombre() == 0) {
        erreur = Texte(kSansVolume);
        return nullptr;
    }
    // A spectrum must hold particles inside the particle's energy range, or nothing is drawn
    // that the physics tables cover.
    double basse = 0, haute = 0;
    const bool spectreFlux = spectres.actif[static_cast<size_t>(emplacement)] || flux == nullptr ||
                             !flux->predefini || flux->indexPredefini == 1;
    if (spectreFlux && BornesEnergieParticule(p, basse, haute) &&
        (spectre.GetNombrePoints() == 0 || spectre.GetEnergieMax() < basse ||
         spectre.GetEnergieMin() > haute)) {
        erreur = Texte(kSpectreVide);
        return nullptr;
    }
    // A single-energy history carries the mission's fluence over the B x (T / B) histories the
    // driver plans, the count its scale factor takes back.
    const int64_t planifiees = B > 0 ? B * (T / B) : T;
    PonderationSource ponderation;
    if (!DefinirSourceCalculDirect(c.source, s, flux, planifiees, duree, centre, rayon, spectre,
                                   ponderation)) {
        erreur = Texte(kSansSource);
        return nullptr;
    }
    for (int i = 0; i < c.volumesSensibles.GetNombre(); ++i)
        if (!c.volumesSensibles.GetVolume(i).InitialiserResultats(c.source)) {
            erreur = Texte(kSansBins);
            return nullptr;
        }
    // Bin edges given by the energy-list file, carried by every volume's scores.
    if (r.utiliserListeEnergies) {
        std::vector<double> energies;
        if (!LireListeEnergies(CheminPortable(r.fichierEnergies), energies)) {
            erreur = Texte(kSpectre);
            return nullptr;
        }
        const std::vector<double> bornes = BornesEnergies(energies);
        for (int i = 0; i < c.volumesSensibles.GetNombre(); ++i) {
            CTraitementResultats& res = c.volumesSensibles.GetVolume(i).resultats;
            if (!res.DefinirCanauxUtilisateur(bornes)) {
                // A single edge gives no bin: the list is kept, without histograms on it.
                res.canauxUtilisateur = true;
                for (double e : bornes) res.energiesUtilisateur.InsererValeurs(e, 0.0);
            }
        }
    }

    auto mc = std::make_unique<CMonteCarlo>();
    mc->liens.document = ctx.document;
    mc->liens.racine = racine;
    mc->liens.boites = &boites;
    mc->liens.tableParticules = ctx.particules;
    mc->liens.tableElements = ctx.elements;
    mc->liens.listeMateriaux = ctx.materiaux;
    mc->liens.numeroMateriauMonde = ctx.materiauMonde;
    mc->liens.grille = nullptr;
    mc->physique.dossierDonnees = ctx.dossierDonnees;
    mc->transport.modeCoupure = r.typeCoupure;
    mc->transport.coupureElectron = r.coupures[0];
    mc->transport.coupureGamma = r.coupures[1];
    mc->transport.coupureProton = r.coupures[2];
    mc->transport.coupurePositron = r.coupures[3];
    mc->resultats.fichierResultats = CheminPortable(r.fichierResultats);
    mc->resultats.fichierSecondaire = ctx.cheminModele;
    mc->resultats.description2 = DecrireSource(s);
    CMCFluxDefinition copie = flux ? *flux : CMCFluxDefinition();
    mc->resultats.descriptionFlux = DecrireFlux(&copie, false);
    mc->reglagesImportance.importance = r.optionElements ? 1 : 0;
    mc->liens.elementsMarques = marques;
    mc->silencieux = true;
    mc->calculs.push_back(c);
    return mc;
}

std::string TexteDosesVolumes(const std::vector<CCalculPrevu>& calculs, double s) {
    std::string t;
    for (const CCalculPrevu& c : calculs)
        for (int i = 0; i < c.volumesSensibles.GetNombre(); ++i) {
            const CVolumeSensible& v = c.volumesSensibles.GetVolume(i);
            if (!t.empty()) t += "\n";
            t += Format("%s : %.3e rad (%.1f %%)", v.nom.c_str(), v.resultats.doseTotaleRun * s,
                        v.resultats.erreurRelative);
        }
    return t;
}
