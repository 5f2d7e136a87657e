/*
 * Runs a sector analysis in which each pair of entry and exit hits counts at most its chord,
 * scaled by density to the reference material. Lancer checks the parameters, opens the result
 * files, prepares the boxes, then lets CParcoursSecteurs call MesurerRayon for each ray and
 * finDetecteur for each detector. MesurerRayon leaves the hits of one element, or the merged hits
 * of the model, in listeImpacts, and Regle turns that list into a thickness. Since listeImpacts,
 * boites and the scratch lists belong to the engine, a second thread needs an engine of its own
 * from CreerOuvrier.
 */
#include "sector_analysis/CRayTracingCheminMinimum.h"

#include <algorithm>

#include "foundation/Formatage.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

// An engine destroyed in mid-run drops its unfinished files instead of putting them in place of
// the earlier results.
CRayTracingCheminMinimum::~CRayTracingCheminMinimum() { AbandonnerFichiers(); }

// --- Runs -------------------------------------------------------------------------------------

ResultatCalcul CRayTracingCheminMinimum::LancerCalcul() {
    if (dialogue == nullptr) return {FinCalcul::Refuse, Texte(34259)};
    return Lancer(true);
}

bool CRayTracingCheminMinimum::LancerCalculSansDialogue() {
    const ResultatCalcul r = Lancer(false);
    // Cleared on success, so that a message from an earlier failed run does not linger.
    erreur = r.Termine() ? std::string() : r.message;
    return r.Termine();
}

ResultatCalcul CRayTracingCheminMinimum::Lancer(bool avecDialogue) {
    ParametresSecteurs& p = parametres;
    VDialogueSecteurs* dlg = avecDialogue ? dialogue : nullptr;
    // The boxes and frames built below depend on the nodes' matrices, so these are brought up to
    // date first.
    if (p.racine != nullptr) p.racine->MettreAJourMatrices();
    const std::string refus = DebuterCalcul(p, dlg, 34214);
    if (!refus.empty()) return {FinCalcul::Refuse, refus};
    // Set before the files open, because the curve header written during opening reads it.
    avecDialogue_ = avecDialogue;
    if (!OuvrirFichiers()) return {FinCalcul::Echec, Texte(34258)};
    // This may retry with the octree refinement turned off, so it has to come before the boxes are
    // copied into the workers.
    PreparerBoitesAvecReprise(boites, p, dlg);
    if (dlg != nullptr) dlg->SetCalculEnCours(true);

    CTireRayon tireur;
    tireur.materiaux = p.materiaux;
    tireur.racine = p.racine;
    tireur.boites = &boites;
    // The direct walk of this engine enters plain groups; the merged lists do not.
    acces_.clear();
    if (const CBvhBoites* h = HierarchieSecteurs(p, boites))
        acces_ = AccesElements(*h, !p.parListes);
    bool horsCourbe = false;
    int nbHorsCourbe = 0;
    anomalies = 0;

    CParcoursSecteurs parcours(p, dlg);
    parcours.mesurer = [&](const CDPoint& P, const CDPoint& F) {
        return MesurerRayon(P, F, tireur);
    };
    // The engine itself measures on one thread, so a run on n threads needs n - 1 workers, and a
    // run on one thread leaves this list empty.
    std::vector<std::unique_ptr<CRayTracingCheminMinimum>> ouvriers(
        static_cast<size_t>(NombreFilsCalcul(p) - 1));
    // Each task fills its own slot, so no lock is needed. The copies start from boites and acces_,
    // which must be complete by now.
    FaireEnParallele(static_cast<int>(ouvriers.size()),
                     [&](int k) { ouvriers[static_cast<size_t>(k)] = CreerOuvrier(); });
    for (const auto& ouvrier : ouvriers) {
        CRayTracingCheminMinimum* o = ouvrier.get();
        // The raw pointer is captured by value. The engines stay owned by ouvriers, which outlives
        // the walk.
        parcours.mesureursSupplementaires.push_back([o](const CDPoint& P, const CDPoint& F) {
            return o->MesurerRayon(P, F, o->tireurOuvrier_);
        });
    }
    // On several threads each polar row is finished as its rays come.
    CFinitionLignes lignes(p, &fichiers_, densiteReference, !ouvriers.empty());
    lignes.Brancher(parcours);
    // The detector's copy gets its room on this thread: the one that finishes it may be another.
    epaisseurs.Reserver(RayonsParDetecteur(p));
    // Called for one detector at a time, in order, but perhaps from a walk thread. It may
    // therefore use doses, epaisseurs and the out-of-range totals without a lock.
    parcours.finDetecteur = [&](int numero, const DetecteurSecteur& d, const CDVecteur& valeurs) {
        epaisseurs.Affecter(valeurs);
        // When the rows were finished as they came, their sector blocks are already written and
        // just the dose row remains. Otherwise both the doses and the blocks are made from the
        // full set of thicknesses.
        if (lignes.Finir(valeurs, doses, horsCourbe, nbHorsCourbe)) {
            EcrireLigneDose(numero, d);
            return;
        }
        CalculerDose(&valeurs, &horsCourbe, &nbHorsCourbe);
        EcrireResultatsDetecteur(numero, d, valeurs);
    };
    const bool complet = parcours.Executer();
    // Odd hit lists the shooters dropped, reported by a run with its dialog.
    if (dlg != nullptr) {
        anomalies = tireur.listesMailleesAbandonnees;
        for (const auto& o : ouvriers) anomalies += o->tireurOuvrier_.listesMailleesAbandonnees;
    }
    if (dlg != nullptr && complet) {
        std::string duree;
        FormaterDuree(parcours.GetDureeTotale(), duree, FORMAT_HMS, 0, 0);
        dlg->SetTexte(CtrlTempsRestant, duree);
        dlg->SetTexte(CtrlLibelleTemps, Texte(36065));
    }
    // Gives the dialog back its idle state before either way out, stopped or complete.
    FinirCalcul(dlg, complet);
    if (!complet) {
        AbandonnerFichiers();
        return {FinCalcul::Arrete, Texte(34261)};
    }
    // The new files take their final names here. A write that failed earlier in the run shows up
    // as a failure at this point.
    if (!FermerFichiers()) return {FinCalcul::Echec, Texte(34258)};
    if (dlg == nullptr) return {FinCalcul::Termine, {}};
    return {FinCalcul::Termine, TexteResultat(horsCourbe, nbHorsCourbe, anomalies)};
}

// Sets the ray, then follows one of three ways: merge all elements and apply the rule once, walk
// the tree, or take the candidates of the hierarchy. The last two add up the elements one by one,
// so overlapping elements each count in full.
double CRayTracingCheminMinimum::MesurerRayon(const CDPoint& P, const CDPoint& F,
                                              CTireRayon& tireur) {
    const Vecteur d(F.x - P.x, F.y - P.y, F.z - P.z);
    listeImpacts.Vider();
    boites.SetRayon(P, d);
    epaisseurRayon = 0;
    if (parametres.parListes) {
        FusionnerElementsModele(parametres, boites, P, F, tireur, listeImpacts, impactsElement_,
                                impactsFusion_, acces_, candidats_);
        epaisseurRayon = Regle(d);
        return epaisseurRayon;
    }
    const CBvhBoites* h = HierarchieSecteurs(parametres, boites);
    // The access codes are indexed by element number, so they serve only a hierarchy of the same
    // size. Without a match the tree is walked instead.
    if (h == nullptr || acces_.size() != static_cast<size_t>(h->GetNombreElements())) {
        EpaisseurDirecte(parametres.racine, P, F, &tireur);
        return epaisseurRayon;
    }
    h->CollecterAvecReperes(boites, candidats_);
    for (int32_t k : candidats_) {
        CComposant* e = h->GetElement(k);
        if (ElementAtteint(boites, *e, parametres.racine, acces_[static_cast<size_t>(k)]))
            MesurerElement(e, P, F, &tireur, h, k);
    }
    return epaisseurRayon;
}

// Copies what the measuring reads and leaves files, dialog and hit lists at their initial state.
std::unique_ptr<CRayTracingCheminMinimum> CRayTracingCheminMinimum::CreerOuvrier() const {
    auto o = std::make_unique<CRayTracingCheminMinimum>();
    o->parametres = parametres;
    o->densiteReference = densiteReference;
    o->boites = boites;
    o->avecDialogue_ = avecDialogue_;
    o->acces_ = acces_;
    o->tireurOuvrier_.materiaux = parametres.materiaux;
    o->tireurOuvrier_.racine = parametres.racine;
    // Bound to the copy's own boxes, not to those of this engine: each thread sets its current ray
    // in its boxes, and sharing them would mix up the rays.
    o->tireurOuvrier_.boites = &o->boites;
    return o;
}

bool CRayTracingCheminMinimum::PreparerModele() {
    return dialogue != nullptr && PreparerBoites(boites, parametres, dialogue);
}

bool CRayTracingCheminMinimum::PreparerModeleSansDialogue() {
    return PreparerBoites(boites, parametres, nullptr);
}

void CRayTracingCheminMinimum::CalculerDose(const CDVecteur* valeurs, bool* horsCourbe,
                                            int* nbHorsCourbe) {
    bool hors = false;
    int nb = 0;
    doses[0] = doses[1] = doses[2] = 0;
    if (valeurs != nullptr)
        CalculerDoses(parametres, *valeurs, doses, horsCourbe ? *horsCourbe : hors,
                      nbHorsCourbe ? *nbHorsCourbe : nb);
}

// --- Walks ------------------------------------------------------------------------------------

void CRayTracingCheminMinimum::EpaisseurDirecte(CComposant* noeud, const CDPoint& o,
                                                const CDPoint& f, CTireRayon* tireur) {
    // Prunes at the first hidden node or missed box, so the children of such a node are not looked
    // at.
    if (noeud == nullptr || HorsPartieVisible(parametres, *noeud)) return;
    if (!boites.RayonCoupeBoite(noeud->boiteMin, noeud->boiteMax)) return;
    if (noeud->type == CComposant::Element) {
        MesurerElement(noeud, o, f, tireur);
        return;
    }
    for (int i = 0; i < noeud->NbEnfants(); ++i)
        EpaisseurDirecte(noeud->GetEnfant(i), o, f, tireur);
}

void CRayTracingCheminMinimum::MesurerElement(CComposant* e, const CDPoint& o, const CDPoint& f,
                                              CTireRayon* tireur, const CBvhBoites* h, int32_t k) {
    // An element without a main body is skipped. The body comes from the hierarchy's record when
    // there is one, else from the element's main child.
    if ((h != nullptr ? h->GetReperes(k).corps : e->GetEnfant(e->indexEnfantPrincipal)) == nullptr)
        return;
    impactsElement_.Vider();
    if ((h != nullptr ? tireur->IntersectionsElementNumero(*h, k, o, f, impactsElement_)
                      : tireur->IntersectionsElement(e, o, f, impactsElement_)) > 0) {
        // The rule reads listeImpacts, so the hits of this element are swapped in, replacing those
        // of the element before. The thickness is added up, not the lists.
        listeImpacts.Echanger(impactsElement_);
        epaisseurRayon += Regle(
            Vecteur(boites.GetDirection().x, boites.GetDirection().y, boites.GetDirection().z));
    }
}

void CRayTracingCheminMinimum::FusionnerIntersections(CComposant* noeud, const CDPoint& o,
                                                      const CDPoint& f, CTireRayon* tireur) {
    FusionnerElements(parametres, boites, noeud, o, f, *tireur, listeImpacts, impactsElement_,
                      impactsFusion_);
}

// --- The two rules ----------------------------------------------------------------------------

double CRayTracingCheminMinimum::Regle(const Vecteur& d) {
    return parametres.normalesMoyennes ? EpaisseurNormalesMoyennes(d) : EpaisseurRayonNormal(d);
}

const CComposant* CRayTracingCheminMinimum::ElementDe(const CComposant* c) {
    if (c == nullptr) return nullptr;
    return c->EstGroupe() ? c : c->parent;
}

// Takes the hits two by two as entry and exit, which requires a list sorted along the ray. An odd
// last hit has no partner and is ignored.
double CRayTracingCheminMinimum::SommerPaires(
    const std::function<double(const CIntersection&, const CIntersection&, const CComposant&,
                               double)>& paire) const {
    double somme = 0;
    const CListeIntersections& l = listeImpacts;
    for (int i = 0; i + 1 < l.GetNombre(); i += 2) {
        const CIntersection& a = *l.GetIntersection(i);
        const CIntersection& b = *l.GetIntersection(i + 1);
        const CComposant* element = ElementDe(a.composant);
        const double corde = b.distance - a.distance;
        // Negated so that a NaN chord is dropped along with chords too short to count.
        if (element == nullptr || !(corde > 1e-6)) continue;
        // Scaling by density gives an equivalent length: 2 mm of a 5.4 g/cm3 material counts as 4
        // mm at the reference 2.7.
        somme += paire(a, b, *element, corde) * element->GetDensite() / densiteReference;
    }
    return somme;
}

double CRayTracingCheminMinimum::EpaisseurRayonNormal(const Vecteur& d) {
    return SommerPaires([&](const CIntersection& a, const CIntersection& b,
                            const CComposant& element, double corde) {
        // A hit at distance 0 means the ray starts inside the material, where there is no true
        // entry surface, so the exit normal is used.
        Vecteur n = a.distance == 0.0 ? b.normale : a.normale;
        // Turned to point along the ray, so that the second ray goes into the material whichever
        // way the surface was oriented.
        if (n.ProduitScalaire(d) < 0) n = n * -1.0;
        // The second ray meets one element only: its boxes need the ray, not the model's hierarchy.
        boitesSecond_.SetRayon(a.point, n * 1e30);
        tireurSecond_.Reinitialiser();
        tireurSecond_.materiaux = parametres.materiaux;
        tireurSecond_.racine = parametres.racine;
        tireurSecond_.boites = &boitesSecond_;
        const CDPoint loin(a.point.x + n.x * 1e30, a.point.y + n.y * 1e30, a.point.z + n.z * 1e30);
        impactsSecond_.Vider();
        // Read from the element's record when the hierarchy has one: its frames and shape as taken
        // once, not made again for every pair.
        const CBvhBoites* h = HierarchieSecteurs(parametres, boites);
        const int32_t k = h != nullptr ? h->NumeroElement(&element) : -1;
        const int n1 =
            k >= 0 ? tireurSecond_.IntersectionsElementNumero(*h, k, a.point, loin, impactsSecond_)
                   : tireurSecond_.IntersectionsElement(const_cast<CComposant*>(&element), a.point,
                                                        loin, impactsSecond_);
        // No hit on the second ray makes the pair count for nothing. A single hit gives t = 0,
        // with the same outcome.
        if (n1 == 0) return 0.0;
        const int n2 = impactsSecond_.GetNombre();
        const double t = n2 > 1 ? impactsSecond_.GetIntersection(1)->distance -
                                      impactsSecond_.GetIntersection(0)->distance
                                : 0.0;
        // For a plate 1 mm thick crossed at 60 degrees from its normal, the chord is 2 and the
        // second ray gives 1, so 1 is kept.
        return std::min(corde, t);
    });
}

// Needs no second ray: the chord vector is projected on both normals and the two lengths are
// averaged. On a flat plate the normals agree and the result is the plate's thickness.
double CRayTracingCheminMinimum::EpaisseurNormalesMoyennes(const Vecteur& d) {
    return SommerPaires(
        [&](const CIntersection& a, const CIntersection& b, const CComposant&, double corde) {
            Vecteur n1 = a.distance < 1e-6 ? b.normale : a.normale;
            Vecteur n2 = b.normale;
            // Both normals must point along the ray before they are averaged. Opposite signs on a
            // plate would cancel out to zero.
            if (n1.ProduitScalaire(d) < 0) n1 = n1 * -1.0;
            if (n2.ProduitScalaire(d) < 0) n2 = n2 * -1.0;
            const Vecteur v(b.point.x - a.point.x, b.point.y - a.point.y, b.point.z - a.point.z);
            const double w = (n1.ProduitScalaire(v) + n2.ProduitScalaire(v)) * 0.5;
            // With V = 2 mm long at 60 degrees to both normals, w = (1 + 1) / 2 = 1, which is
            // below the chord and is returned.
            return corde > w ? w : corde;
        });
}

// --- Files ------------------------------------------------------------------------------------

bool CRayTracingCheminMinimum::OuvrirFichiers() {
    // The width is computed again by EcrireEnTeteCourbes, which runs inside Ouvrir through the
    // callback, just after the dose file opens.
    largeurNoms = 0;
    return fichiers_.Ouvrir(parametres, true, [this](CFichierResultat&) {
        EcrireEnTeteDose();
        EcrireEnTeteCourbes();
    });
}

bool CRayTracingCheminMinimum::FermerFichiers() { return fichiers_.Valider(); }

void CRayTracingCheminMinimum::AbandonnerFichiers() { fichiers_.Abandonner(); }

void CRayTracingCheminMinimum::EcrireEnTeteDose() {
    ::EcrireEnTeteDose(fichiers_.dose, parametres, "TOTAL IONAZING DOSE CALCULATION RESULTS",
                       "krad(Si)", "Minimum Path");
}

void CRayTracingCheminMinimum::EcrireEnTeteCourbes() {
    CFichierResultat& f = fichiers_.dose;
    const ParametresSecteurs& p = parametres;
    ::EcrireEnTeteCourbes(f, p, avecDialogue_);
    std::vector<std::string> noms;
    // Detector numbers start at 1, hence n - 1. The names are cleaned before being measured, so
    // that the column fits what is written later.
    for (int32_t n : NumerosTraites(p))
        noms.push_back(NomPourFichier(p.detecteurs[static_cast<size_t>(n - 1)].nom));
    const ColonneNoms colonne = CalculerColonneNoms(noms);
    largeurNoms = colonne.largeur;
    static const char* const titres[3] = {"   electron |", "     photon |", "     proton |"};
    EcrireTitresTableau(f, p, colonne, "#  N\xC2\xB0  | Total Dose |", titres,
                        "#      |  krad (Si) |", "  krad (Si) |");
}

// Doses are held in rad and printed in krad, so 2500 prints as 2.500e+00. The three partial
// columns follow the same flags as the titles, which keeps rows and headings aligned.
void CRayTracingCheminMinimum::EcrireLigneDose(int numero, const DetecteurSecteur& d) {
    bool drapeaux[3];
    ColonnesPartielles(parametres, drapeaux);
    std::string ligne = ChampNumeroTableau(numero) +
                        FormatExposant3(" %.3e |", (doses[0] + doses[1] + doses[2]) / 1000.0) +
                        CelluleNom(NomPourFichier(d.nom), largeurNoms);
    for (int k = 0; k < 3; ++k)
        if (drapeaux[k]) ligne += FormatExposant3(" %.3e |", doses[k] / 1000.0);
    fichiers_.dose.Ecrire(ligne + "\n");
}

void CRayTracingCheminMinimum::EcrireResultatsDetecteur(int numero, const DetecteurSecteur& d,
                                                        const CDVecteur& valeurs) {
    EcrireLigneDose(numero, d);
    fichiers_.EcrireBlocs(parametres, numero, d, valeurs, densiteReference);
}
