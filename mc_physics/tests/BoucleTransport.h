// A small stepping loop standing in for the engine's forward step: one particle and its
// secondaries in one material, infinite or a slab 0 <= z <= e (vacuum around it). Each step:
// the engine limit (distance to the slab's face), the set's proposal, the continuous loss for
// charged particles, the move, then the interaction of the winning process. Particles below
// 1e-3 MeV are deposited; a stopped positron annihilates at rest. The ledger of a history
// closes when E0 + 2 mc^2 (annihilations - pairs) = deposits + escaping kinetic energy. The slab answers the boundary search of the multiple scattering.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "foundation/CConstantes.h"
#include "mc_physics/processes/CProcessusPhysiques.h"
#include "mc_physics/processes/CProcessusPhysiquesElectronDirect.h"
#include "mc_physics/processes/CProcessusPhysiquesHadronDirect.h"
#include "mc_physics/processes/CProcessusPhysiquesPhotonDirect.h"
#include "mc_physics/processes/CProcessusPhysiquesPositronDirect.h"
#include "model/CComposant.h"
#include "model/CMateriau.h"
#include "mc_physics/processes/VProcessusSansPerte.h"
#include "physics_data/CParticule.h"
#include "physics_data/CTableParticules.h"

struct BilanHistoire {
    double initiale = 0;  // primary's kinetic energy
    double deposee = 0;   // deposits (steps, interactions, particles below 1 keV)
    double echappee = 0;  // kinetic energy leaving the slab
    int paires = 0;
    int annihilations = 0;  // in flight and at rest
    int annihilationsRepos = 0;
    int positronsEchappes = 0;
    int etapes = 0;
    bool echec = false;         // a continuous loss refused the step (counted apart)
    int pasVides = 0;           // scattered steps the boundary test refused (then taken straight)
    bool limiteMoteur = false;  // a step ended on the engine limit inside an infinite medium
    double freinage =
        0;  // energy of the bremsstrahlung photons left on the stack (secondaries not followed)
    int photonsFreinage = 0;  // and their number

    double Ecart(double mc2) const {
        return initiale + 2 * mc2 * (annihilations - paires) - deposee - echappee;
    }
};

// What the loop records of each step of the primary track.
struct PasPrimaire {
    int code;
    double pas;
    CDPoint depart, arrivee;
    Vecteur direction;
};

// Distance to a face of the slab 0 <= z <= e along the direction (1e30 in an infinite medium).
inline double LimiteDalle(const CMobile& m, double epaisseur) {
    if (!std::isfinite(epaisseur)) return 1e30;
    const double dz = m.direction.z;
    if (dz > 0) return (epaisseur - m.position.z) / dz;
    if (dz < 0) return -m.position.z / dz;
    return 1e30;
}

// The primary of a history, inside its material.
inline CMobile Primaire(CParticule* type, CMateriau* materiau, int indice, double E,
                        const CDPoint& depart, const Vecteur& direction) {
    CMobile p;
    p.particule = type;
    p.materiau = materiau;
    p.indiceMateriau = indice;
    p.energieCinetique = p.energieInitiale = E;
    p.position = p.origine = depart;
    p.direction = direction;
    p.codeFrontiere = 0;
    return p;
}

// The slab 0 <= z <= e as the scattering's geometry: its face when the segment reaches it, and
// the face the search starts on (within 1e-6 mm), left or entered along the searched direction.
// The slab is a solid of the material numbered `numero`.
class DalleGeometrie : public VGeometrieDiffusion {
public:
    double epaisseur = std::numeric_limits<double>::infinity();
    CComposant dalle{CComposant::Boite, 0, "dalle"};
    CComposant* origine = nullptr;
    int coteOrigine = 0;

    void SetNumeroMateriau(int numero) { dalle.materiau = numero; }

    bool ChercherFrontiere(const CMobile&, const CDPoint& depart, const Vecteur& d, double longueur,
                           CIntersectionDiffusion& intersection) override {
        intersection = CIntersectionDiffusion();
        origine = nullptr;
        coteOrigine = 0;
        if (!std::isfinite(epaisseur)) return true;
        const bool bas = std::fabs(depart.z) < 1e-6, haut = std::fabs(depart.z - epaisseur) < 1e-6;
        if ((bas || haut) && d.z != 0) {
            origine = &dalle;
            coteOrigine = (bas && d.z < 0) || (haut && d.z > 0) ? -1000 : 1000;
        }
        double s = 1e30;
        if (d.z > 0) s = (epaisseur - depart.z) / d.z;
        if (d.z < 0) s = -depart.z / d.z;
        if (s >= 1e-6 && s <= longueur) {
            intersection.composant = &dalle;
            intersection.distance = s;
            intersection.code = -1000;
        }
        return true;
    }
    bool DerniereTraversee(CComposant*& composant, int& cote) const override {
        composant = origine;
        cote = coteOrigine;
        return origine != nullptr;
    }
};

class BoucleTransport {
public:
    static constexpr double kInfini = std::numeric_limits<double>::infinity();

    CTableParticules* particules = nullptr;
    CMateriau* materiau = nullptr;
    int indiceMateriau = 1;
    double epaisseur = kInfini;
    bool suivreSecondaires = true;
    CProcessusPhysiquesPhotonDirect* photons = nullptr;
    CProcessusPhysiquesElectronDirect* electrons = nullptr;
    CProcessusPhysiquesPositronDirect* positrons = nullptr;
    CProcessusPhysiquesHadronDirect* hadrons = nullptr;
    DalleGeometrie geometrie;
    // Steps of the primary track (cleared at each history).
    std::vector<PasPrimaire> pasPrimaire;
    // Track length of the primary (mm).
    double longueurPrimaire = 0;

    BilanHistoire Histoire(CParticule* type, double E, const CDPoint& depart = CDPoint(0, 0, 0),
                           const Vecteur& direction = Vecteur(0, 0, 1)) {
        BilanHistoire b;
        b.initiale = E;
        geometrie.epaisseur = epaisseur;
        pasPrimaire.clear();
        longueurPrimaire = 0;
        CPileSecondaires pile;
        pile.push_back(Primaire(type, materiau, indiceMateriau, E, depart, direction));
        bool primaire = true;
        while (!pile.empty()) {
            CMobile m = pile.back();
            pile.pop_back();
            if (primaire || suivreSecondaires) {
                Suivre(m, pile, b, primaire);
            } else {
                b.deposee += m.energieCinetique * m.poids;
                if (m.codeOrigine == 311 && m.particule == &particules->photon) {
                    b.freinage += m.energieCinetique * m.poids;
                    ++b.photonsFreinage;
                }
            }
            primaire = false;
        }
        return b;
    }

private:
    double Mc2() const { return constantes_.masseElectronMeV; }

    double LimiteGeometrique(const CMobile& m) const { return LimiteDalle(m, epaisseur); }

    void Avancer(CMobile& m, double pas) {
        m.position = CDPoint(m.position.x + pas * m.direction.x, m.position.y + pas * m.direction.y,
                             m.position.z + pas * m.direction.z);
    }

    void Enregistrer(bool primaire, const CMobile& m, double pas, const CDPoint& depart) {
        if (!primaire) return;
        pasPrimaire.push_back({m.processus, pas, depart, m.position, m.direction});
        longueurPrimaire += pas;
    }

    void Suivre(CMobile& m, CPileSecondaires& pile, BilanHistoire& b, bool primaire) {
        const int code = m.particule ? m.particule->GetCodePDG() : 0;
        m.processusPrecedent = 0;
        if (code == 22 && photons) return SuivrePhoton(m, pile, b, primaire);
        if (code == 11 && electrons) {
            electrons->ReinitialiserPas();
            return SuivreLepton(*electrons, m, pile, b, primaire);
        }
        if (code == -11 && positrons) {
            positrons->ReinitialiserLongueursInteraction();
            return SuivreLepton(*positrons, m, pile, b, primaire);
        }
        if (hadrons && code == hadrons->codeParticule) return SuivreHadron(m, pile, b, primaire);
        // No set for it here: its kinetic energy stays where it is; a positron annihilates.
        b.deposee += m.energieCinetique * m.poids;
        if (code == -11) AnnihilerAuRepos(m, pile, b);
    }

    void AnnihilerAuRepos(const CMobile& m, CPileSecondaires& pile, BilanHistoire& b) {
        VProcessusSansPerte::AnnihilerAuRepos(m, &particules->photon, 350, pile);
        ++b.annihilations;
        ++b.annihilationsRepos;
    }

    // Annihilations behind what an interaction pushed: their photons come in twos.
    static int Annihilations(const CPileSecondaires& pile, std::size_t avant) {
        int n = 0;
        for (std::size_t i = avant; i < pile.size(); ++i)
            if (pile[i].codeOrigine == 350 && pile[i].particule &&
                pile[i].particule->GetCodePDG() == 22)
                ++n;
        return n / 2;
    }

    void SuivrePhoton(CMobile& m, CPileSecondaires& pile, BilanHistoire& b, bool primaire) {
        photons->ReinitialiserLongueursInteraction();
        double precedent = 0;
        while (true) {
            if (m.energieCinetique < VProcessusSansPerte::ENERGIE_SECONDAIRE_MIN) {
                b.deposee += m.energieCinetique * m.poids;
                return;
            }
            ++b.etapes;
            m.processus = 300;
            double pas = LimiteGeometrique(m);
            photons->ProposerPas(m, precedent, pas);
            const CDPoint depart = m.position;
            Avancer(m, pas);
            Enregistrer(primaire, m, pas, depart);
            precedent = pas;
            if (m.processus == 300) {
                if (std::isfinite(epaisseur)) b.echappee += m.energieCinetique * m.poids;
                else {
                    b.limiteMoteur = true;
                    b.deposee += m.energieCinetique * m.poids;
                }
                return;
            }
            double E = m.energieCinetique;
            Vecteur d = m.direction;
            m.energieDeposee = 0;
            const std::size_t avant = pile.size();
            photons->Interagir(m, E, d, pile);
            if (m.processus == 332 && E == 0) ++b.paires;
            b.annihilations += Annihilations(pile, avant);
            b.deposee += m.energieDeposee;
            m.energieDeposee = 0;
            m.energieCinetique = E;
            m.direction = d;
            if (!(E > 0)) return;
        }
    }

    bool SurFace(const CMobile& m) const {
        return std::isfinite(epaisseur) &&
               (m.position.z <= 1e-9 || m.position.z >= epaisseur - 1e-9);
    }

    // On a face of the slab and heading out of it (the engine's boundary crossing).
    bool Sortant(const CMobile& m) const {
        if (!std::isfinite(epaisseur)) return false;
        return (m.position.z <= 1e-9 && m.direction.z < 0) ||
               (m.position.z >= epaisseur - 1e-9 && m.direction.z > 0);
    }

    // The end of a charged track that stops: a positron annihilates at rest.
    void Arreter(const CMobile& m, CPileSecondaires& pile, BilanHistoire& b) {
        b.deposee += m.energieCinetique * m.poids;
        if (m.particule && m.particule->GetCodePDG() == -11 && !m.annihile)
            AnnihilerAuRepos(m, pile, b);
    }

    template <class Jeu>
    void SuivreLepton(Jeu& jeu, CMobile& m, CPileSecondaires& pile, BilanHistoire& b,
                      bool primaire) {
        jeu.premierPasDansVolume = true;
        jeu.nombrePasVolume = 1;
        double precedent = 0;
        while (true) {
            if (m.energieCinetique < VProcessusSansPerte::ENERGIE_SECONDAIRE_MIN)
                return Arreter(m, pile, b);
            ++b.etapes;
            m.processus = 300;
            m.surFrontiere = 0;
            m.distanceFrontiere = LimiteGeometrique(m);
            double g = 1e30;
            jeu.ProposerPas(m, precedent, g);
            double t = jeu.diffusion.CalculerLongueurVraie(m, g);
            double depot = 0;
            if (std::isfinite(epaisseur)) {
                m.codeFrontiere = -1000;  // inside the slab, whose face is the boundary ahead
                geometrie.SetNumeroMateriau(materiau ? materiau->numero : -1);
            }
            if (!jeu.PerteContinueDEnergie(&geometrie, m, g, t, depot)) {
                // A refused scattered step is void, as in the engine: nothing moves and the next
                // step goes straight. Any other refusal, or a second one in a row, ends here.
                if (g == 0 && t == 0 && m.processusPrecedent != 0) {
                    ++b.pasVides;
                    m.processusPrecedent = 0;
                    continue;
                }
                b.echec = true;
                return Arreter(m, pile, b);
            }
            const CDPoint depart = m.position;
            const Vecteur corde = m.directionCorde;
            m.position =
                CDPoint(depart.x + g * corde.x, depart.y + g * corde.y, depart.z + g * corde.z);
            if (primaire) {
                pasPrimaire.push_back({m.processus, t, depart, m.position, m.direction});
                longueurPrimaire += t;
            }
            m.energieCinetique -= depot;
            b.deposee += depot * m.poids;
            if ((m.surFrontiere && SurFace(m)) || Sortant(m)) {
                b.echappee += m.energieCinetique * m.poids;
                if (m.particule->GetCodePDG() == -11) ++b.positronsEchappes;
                return;
            }
            if (!(m.energieCinetique > 0)) return Arreter(m, pile, b);
            double E = m.energieCinetique;
            Vecteur d = m.direction;
            m.energieDeposee = 0;
            const std::size_t avant = pile.size();
            if (jeu.Interagir(m, E, d, pile)) {
                m.energieCinetique = E;
                m.direction = d;
            }
            b.deposee += m.energieDeposee;
            m.energieDeposee = 0;
            if (m.annihile) {
                b.annihilations += Annihilations(pile, avant);
                return;
            }
            precedent = t;
            m.processusPrecedent = m.processus;
            if (m.processusPrecedent != 0) jeu.premierPasDansVolume = false;
            ++jeu.nombrePasVolume;
        }
    }

    void SuivreHadron(CMobile& m, CPileSecondaires& pile, BilanHistoire& b, bool primaire) {
        hadrons->ReinitialiserLongueursInteraction();
        hadrons->premierPasDansVolume = true;
        hadrons->nombrePasVolume = 1;
        double precedent = 0;
        while (true) {
            if (m.energieCinetique < VProcessusSansPerte::ENERGIE_SECONDAIRE_MIN)
                return Arreter(m, pile, b);
            ++b.etapes;
            m.processus = 300;
            m.distanceFrontiere = LimiteGeometrique(m);
            double g = m.distanceFrontiere;
            hadrons->ProposerPas(m, precedent, g);
            if (m.processus == 300) g = m.distanceFrontiere;
            const double t = hadrons->diffusion.CalculerLongueurVraie(m, g);
            double depot = 0;
            if (!hadrons->PerteContinueDEnergie(m, t, depot)) {
                b.echec = true;
                return Arreter(m, pile, b);
            }
            const CDPoint depart = m.position;
            Avancer(m, g);
            if (primaire) {
                pasPrimaire.push_back({m.processus, t, depart, m.position, m.direction});
                longueurPrimaire += t;
            }
            m.energieCinetique -= depot;
            b.deposee += depot * m.poids;
            if (m.processus == 300 && std::isfinite(epaisseur)) {
                b.echappee += m.energieCinetique * m.poids;
                return;
            }
            if (!(m.energieCinetique > 0)) return;
            double E = m.energieCinetique;
            Vecteur d = m.direction;
            m.energieDeposee = 0;
            hadrons->Interagir(m, E, d, pile);  // the ionisation updates the particle in place
            b.deposee += m.energieDeposee;
            m.energieDeposee = 0;
            precedent = t;
            m.processusPrecedent = m.processus;
            hadrons->premierPasDansVolume = false;
            ++hadrons->nombrePasVolume;
        }
    }

    CConstantes constantes_;
};

// The loop in adjoint mode, through the physics list (method other than 100): each step the
// list's proposal, for electrons the continuous gain and the multiple-scattering displacement,
// the move along the chord, then the adjoint interaction of the winning process. An adjoint
// history ends above the highest energy, with a weight that is not finite and positive, on
// leaving the slab, or after a number of steps. The electrons a photon turns into are followed.
struct PasAdjoint {
    int pdg;
    int code;
    double pas;
    double energieAvant, energieApres;  // around the continuous gain and the interaction
    double poidsAvant, poidsApres;
};

struct BilanAdjoint {
    int etapes = 0;
    int interactions = 0;
    int sorties = 0;         // histories that left the slab
    int depassements = 0;    // histories that went past the highest energy
    int poidsNuls = 0;       // histories ended by a weight that was not finite and positive
    int electronsCrees = 0;  // adjoint electrons from adjoint photons
};

class BoucleAdjointe {
public:
    CProcessusPhysiques* liste = nullptr;
    CMateriau* materiau = nullptr;
    int indiceMateriau = 1;
    double epaisseur = std::numeric_limits<double>::infinity();
    double energieMax = 10;
    int pasMax = 100000;
    bool suivreSecondaires = true;
    DalleGeometrie geometrie;
    // Every step of the last histories, when asked (cleared by the caller).
    bool enregistrer = false;
    std::vector<PasAdjoint> pas;

    BilanAdjoint Histoire(CParticule* type, double E, BilanAdjoint b = BilanAdjoint()) {
        geometrie.epaisseur = epaisseur;
        CPileSecondaires pile;
        CMobile p =
            Primaire(type, materiau, indiceMateriau, E,
                     CDPoint(0, 0, std::isfinite(epaisseur) ? epaisseur / 2 : 0), Vecteur(0, 0, 1));
        p.adjoint = 1;
        pile.push_back(p);
        bool primaire = true;
        while (!pile.empty()) {
            CMobile m = pile.back();
            pile.pop_back();
            if (!primaire) ++b.electronsCrees;
            if (primaire || suivreSecondaires) Suivre(m, pile, b);
            primaire = false;
        }
        return b;
    }

private:
    double LimiteGeometrique(const CMobile& m) const { return LimiteDalle(m, epaisseur); }

    void Suivre(CMobile& m, CPileSecondaires& pile, BilanAdjoint& b) {
        const int pdg = m.particule->GetCodePDG();
        m.processusPrecedent = 0;
        m.premierPas = 1;
        liste->ReinitialiserLongueursInteraction(pdg);
        liste->premierPasDansVolume = true;
        liste->nombrePasVolume = 1;
        double precedent = 0;
        while (b.etapes < pasMax) {
            ++b.etapes;
            m.processus = 300;
            m.surFrontiere = 0;
            m.distanceFrontiere = LimiteGeometrique(m);
            double g = m.distanceFrontiere;
            liste->ProposerPas(m, precedent, g);
            PasAdjoint r{pdg,     m.processus, g, m.energieCinetique, m.energieCinetique,
                         m.poids, m.poids};
            CDPoint fin;
            liste->Transporter(m, g, fin);
            if (pdg == 11) {
                double E = m.energieCinetique, w = m.poids;
                if (liste->GainContinueDEnergie(m, g, E, w)) {
                    m.energieCinetique = E;
                    m.poids = w;
                }
                Vecteur d;
                bool change = false;
                if (std::isfinite(epaisseur)) {
                    m.codeFrontiere = -1000;
                    geometrie.SetNumeroMateriau(materiau ? materiau->numero : -1);
                }
                if (liste->DeplacementDiffusionMultiple(&geometrie, m, g, fin, d, change))
                    liste->Transporter(m, g, fin);
            }
            m.position = fin;
            m.longueurTrace += g;
            precedent = g;
            const bool sortie = std::isfinite(epaisseur) &&
                                (m.position.z <= 1e-9 || m.position.z >= epaisseur - 1e-9);
            bool fini = false;
            if (sortie) {
                ++b.sorties;
                fini = true;
            } else if (m.processus == 310 || m.processus == 311 || m.processus == 330) {
                double E = m.energieCinetique, w = m.poids;
                Vecteur d = m.direction;
                ++b.interactions;
                if (liste->InteractionAdjointe(m, E, d, pile, w)) {
                    m.energieCinetique = E;
                    m.direction = d;
                }
                m.poids = w;
            }
            r.energieApres = m.energieCinetique;
            r.poidsApres = m.poids;
            if (enregistrer) pas.push_back(r);
            if (fini) return;
            if (!(std::isfinite(m.poids) && m.poids > 0)) {
                ++b.poidsNuls;
                return;
            }
            if (m.energieCinetique > energieMax) {
                ++b.depassements;
                return;
            }
            m.processusPrecedent = m.processus;
            m.premierPas = 0;
            liste->premierPasDansVolume = false;
            ++liste->nombrePasVolume;
        }
    }
};
