#include "model_tools/CDetectionChevauchement.h"

#include <algorithm>
#include <exception>
#include <thread>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Tool.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "foundation/CIndicateurArret.h"
#include "foundation/CThreadAbort.h"
#include "model/CComposant.h"

namespace {

// Whether a vertex of `dedans` lies strictly inside the solid `autour`.
bool SommetDans(const TopoDS_Shape& dedans, const TopoDS_Shape& autour) {
    TopExp_Explorer ex(dedans, TopAbs_VERTEX);
    if (!ex.More()) return false;
    const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(ex.Current()));
    BRepClass3d_SolidClassifier classement(autour, p, 1e-7);
    return classement.State() == TopAbs_IN;
}

// What the common-solid worker shares with its caller: the caller may give up waiting, so the
// worker owns its inputs and writes into memory that lives as long as either of them.
struct TacheIntersection {
    TopoDS_Shape a, b, resultat;
};

}  // namespace

CPaireChevauchement::CPaireChevauchement(CComposant* a, const FormeElement* fa, CComposant* b,
                                         const FormeElement* fb)
    : composantA(a),
      composantB(b),
      formeA(&fa->forme),
      formeB(&fb->forme),
      elementA_(fa),
      elementB_(fb) {}

void CPaireChevauchement::FiltrerBoites() {
    const CDPoint& a0 = elementA_->boiteMin;
    const CDPoint& a1 = elementA_->boiteMax;
    const CDPoint& b0 = elementB_->boiteMin;
    const CDPoint& b1 = elementB_->boiteMax;
    const double recouvrement[3] = {std::min(a1.x, b1.x) - std::max(a0.x, b0.x),
                                    std::min(a1.y, b1.y) - std::max(a0.y, b0.y),
                                    std::min(a1.z, b1.z) - std::max(a0.z, b0.z)};
    boitesSeRecouvrent =
        recouvrement[0] > 1e-10 && recouvrement[1] > 1e-10 && recouvrement[2] > 1e-10;
}

void CPaireChevauchement::TesterContact() {
    chevauchement = false;
    try {
        BRepExtrema_DistShapeShape distance(*formeA, *formeB);
        if (distance.IsDone()) {
            if (distance.InnerSolution()) {
                chevauchement = true;
                return;
            }
            for (int i = 1; i <= distance.NbSolution(); ++i)
                if (distance.PointOnShape1(i).Distance(distance.PointOnShape2(i)) <= 1e-7) {
                    chevauchement = true;
                    return;
                }
        }
        // Boundaries apart: one solid may still hold the other.
        chevauchement = SommetDans(*formeA, *formeB) || SommetDans(*formeB, *formeA);
    } catch (const Standard_Failure&) {
        chevauchement = false;
    }
}

void CPaireChevauchement::TesterVolume() {
    TopoDS_Shape reste;
    try {
        BRepAlgoAPI_Cut coupe(*formeA, *formeB);
        if (!coupe.IsDone()) throw Standard_Failure("cut");
        reste = coupe.Shape();
    } catch (...) {
        erreur = true;
        chevauchement = true;
        return;
    }
    const double va = CalculerVolume(*formeA);
    const double vb = CalculerVolume(*formeB);
    const double vr = reste.IsNull() ? 0.0 : CalculerVolume(reste);
    volumeCommun = va - vr;
    const double plusPetit = std::min(std::fabs(va), std::fabs(vb));
    chevauchement = plusPetit > 0 && volumeCommun >= 0.01 * plusPetit;
}

void CPaireChevauchement::CalculerIntersection(const std::atomic<bool>* arret) {
    if (erreur || !intersection.IsNull()) return;
    auto tache = std::make_shared<TacheIntersection>();
    tache->a = *formeA;
    tache->b = *formeB;
    std::unique_ptr<CThreadInterruptible> fil;
    try {
        fil = std::make_unique<CThreadInterruptible>([tache](const CEtatThread& etat) {
            Handle(CIndicateurArret) indicateur = new CIndicateurArret(etat);
            BRepAlgoAPI_Common commun;
            TopTools_ListOfShape arguments, outils;
            arguments.Append(tache->a);
            outils.Append(tache->b);
            commun.SetArguments(arguments);
            commun.SetTools(outils);
            commun.Build(indicateur->Start());
            etat.TesterArret();
            if (!commun.IsDone()) throw Standard_Failure("common");
            tache->resultat = commun.Shape();
        });
    } catch (const std::exception&) {
        erreur = true;
        return;
    }
    bool fini = false;
    for (int attente = 0; !fini && attente < delaiMs && !(arret && *arret); attente += 50)
        fini = fil->Attendre(std::min(50, delaiMs - attente));
    if (!fini) {
        InterrompreThread(*fil);
        fini = fil->Attendre(delaiArretMs);
    }
    // A worker still running keeps the task alive through its own reference.
    if (!fini || fil->CodeSortie() != 0 || tache->resultat.IsNull()) {
        erreur = true;
        return;
    }
    if (CalculerVolume(tache->resultat) > tolerance) intersection = tache->resultat;
    else erreur = true;
}

CDetectionChevauchement::~CDetectionChevauchement() {
    std::lock_guard<std::mutex> verrou(mutexCalcul_);
    Reinitialiser();
}

void CDetectionChevauchement::Definir(CComposant* racine, Fenetre fenetre) {
    std::vector<FormeElement> formes;
    if (racine) {
        std::vector<std::pair<CComposant*, TopoDS_Shape>> liste;
        racine->CollecterFormesElements(liste);
        for (auto& [c, forme] : liste) {
            if (forme.IsNull()) continue;
            formes.push_back(FormeElement{c, forme, c->boiteMin, c->boiteMax});
        }
    }
    DefinirFormes(std::move(formes), std::move(fenetre));
}

void CDetectionChevauchement::DefinirFormes(std::vector<FormeElement> formes, Fenetre fenetre) {
    std::lock_guard<std::mutex> verrou(mutexCalcul_);
    Reinitialiser();
    formes_ = std::move(formes);
    fenetre_ = std::move(fenetre);
}

void CDetectionChevauchement::Reinitialiser() {
    annule_ = false;
    fenetre_ = nullptr;
    nbFormes_ = nbFormesInvalides_ = nbChevauchements_ = 0;
    paires_.clear();
    formes_.clear();
}

void CDetectionChevauchement::Poster(int code, int w, int l, const std::string& raison) {
    if (fenetre_) fenetre_(MessageDetection{code, w, l, raison});
}

void CDetectionChevauchement::Executer() {
    std::lock_guard<std::mutex> verrou(mutexCalcul_);
    try {
        nbFormes_ = static_cast<int>(formes_.size());
        VerifierFormes();
        nbFormesInvalides_ = nbFormes_ - static_cast<int>(formes_.size());
        if (crochetApresVerification) crochetApresVerification();
        CreerPaires();
        FiltrerBoites();
        TesterPaires();
        nbChevauchements_ = static_cast<int>(paires_.size());
    } catch (const std::exception& e) {
        paires_.clear();
        nbChevauchements_ = 0;
        Poster(MessageEchec, 0, 0, e.what());
        return;
    } catch (const Standard_Failure& e) {
        paires_.clear();
        nbChevauchements_ = 0;
        Poster(MessageEchec, 0, 0, e.GetMessageString() ? e.GetMessageString() : "");
        return;
    } catch (...) {
        paires_.clear();
        nbChevauchements_ = 0;
        Poster(MessageEchec);
        return;
    }
    Poster(annule_ ? MessageAnnulee : MessageTerminee);
}

void CDetectionChevauchement::VerifierFormes() {
    if (annule_) return;
    const int n = static_cast<int>(formes_.size());
    Poster(MessageProgression, 1, n);
    for (int i = 0; i < n && !annule_; ++i) {
        bool valide = false;
        try {
            BRepCheck_Analyzer analyse(formes_[size_t(i)].forme, Standard_True);
            valide = analyse.IsValid();
        } catch (const Standard_Failure&) {
            valide = false;
        }
        if (!valide) formes_[size_t(i)].composant = nullptr;
        Poster(MessageProgression, i + 1, n);
    }
    formes_.erase(std::remove_if(formes_.begin(), formes_.end(),
                                 [](const FormeElement& f) { return !f.composant; }),
                  formes_.end());
    Poster(MessageFormesVerifiees);
}

void CDetectionChevauchement::CreerPaires() {
    if (annule_) return;
    for (size_t i = 0; i < formes_.size() && !annule_; ++i)
        for (size_t j = i + 1; j < formes_.size(); ++j)
            paires_.push_back(std::make_unique<CPaireChevauchement>(
                formes_[i].composant, &formes_[i], formes_[j].composant, &formes_[j]));
}

void CDetectionChevauchement::FiltrerBoites() {
    if (annule_) return;
    for (auto& p : paires_) {
        if (annule_) break;
        p->FiltrerBoites();
    }
    paires_.erase(std::remove_if(paires_.begin(), paires_.end(),
                                 [](const auto& p) { return !p->boitesSeRecouvrent; }),
                  paires_.end());
}

void CDetectionChevauchement::TesterPaires() {
    if (annule_) return;
    const int l = static_cast<int>(paires_.size()) + 1;
    Poster(MessageProgression, 1, l);
    int k = 1;
    for (auto& p : paires_) {
        if (annule_) break;
        p->TesterContact();
        if (annule_) {
            p->chevauchement = false;
            break;
        }
        if (p->chevauchement) p->TesterVolume();
        Poster(MessageProgression, ++k, l);
    }
    paires_.erase(std::remove_if(paires_.begin(), paires_.end(),
                                 [](const auto& p) { return !p->chevauchement; }),
                  paires_.end());
}

int CDetectionChevauchement::GetNbFormes() {
    std::lock_guard<std::mutex> verrou(mutexCalcul_);
    return nbFormes_;
}

int CDetectionChevauchement::GetNbFormesInvalides() {
    std::lock_guard<std::mutex> verrou(mutexCalcul_);
    return nbFormesInvalides_;
}

int CDetectionChevauchement::GetNbChevauchements() {
    std::lock_guard<std::mutex> verrou(mutexCalcul_);
    return nbChevauchements_;
}

CPaireChevauchement* CDetectionChevauchement::GetPaire(int i) {
    std::lock_guard<std::mutex> verrou(mutexCalcul_);
    return i >= 0 && size_t(i) < paires_.size() ? paires_[size_t(i)].get() : nullptr;
}
