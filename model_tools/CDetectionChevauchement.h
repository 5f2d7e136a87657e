#pragma once
// Overlap detection between the element solids of a model.
//
// Every element's solid, placed in world coordinates, is checked by the kernel; the valid ones
// are paired, pairs whose world boxes do not interpenetrate are dropped, and the rest are tested
// exactly: two solids touch when their boundaries meet (minimum distance at most 1e-7) or one
// lies inside the other, and touching solids overlap when their common volume
// V(A) - V(A - B) is at least 1 % of the smaller solid's volume. Volumes are in mm3.
//
// The run is prepared on the main thread (Definir copies the placed solids and their world
// boxes), then Executer works on those copies alone, on a worker thread, and reports through
// the message function. Annuler is honoured between two items; a kernel operation under way is
// not interrupted. The common solid of a retained pair is computed on a short-lived worker under
// a time limit whose expiry breaks the kernel off through its progress indicator.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "foundation/CDPoint.h"

class CComposant;

// One element solid of a run.
struct FormeElement {
    CComposant* composant = nullptr;  // not owned; null once found invalid
    TopoDS_Shape forme;               // placed in world coordinates
    CDPoint boiteMin, boiteMax;       // world box when the run was prepared
};

// A message of the engine to its window (posted, never a call into the window).
struct MessageDetection {
    int code = 0;
    int wParam = 0;
    int lParam = 0;
    std::string raison;  // MessageEchec only
};

class CPaireChevauchement {
public:
    CPaireChevauchement(CComposant* composantA, const FormeElement* formeA, CComposant* composantB,
                        const FormeElement* formeB);

    // boitesSeRecouvrent: the world boxes interpenetrate by more than 1e-10 along every axis.
    void FiltrerBoites();
    // chevauchement: the boundaries meet, or one solid lies inside the other.
    void TesterContact();
    // chevauchement: the common volume is at least 1 % of the smaller solid's; a kernel failure
    // keeps the pair with erreur set.
    void TesterVolume();
    // The common solid under the time limit (delaiMs, then delaiArretMs after the break); erreur
    // when it is not obtained or its volume is not above tolerance. Nothing once computed or failed.
    // A stop request (arret, any thread) breaks the kernel off at once, as the time limit does.
    void CalculerIntersection(const std::atomic<bool>* arret = nullptr);

    bool erreur = false;
    bool chevauchement = false;
    bool boitesSeRecouvrent = false;
    TopoDS_Shape intersection;
    CComposant* composantA = nullptr;
    CComposant* composantB = nullptr;
    const TopoDS_Shape* formeA = nullptr;
    const TopoDS_Shape* formeB = nullptr;
    double tolerance = 1e-6;
    int delaiMs = 20000;
    int delaiArretMs = 5000;
    double volumeCommun = 0;  // mm3, after TesterVolume

private:
    const FormeElement* elementA_;
    const FormeElement* elementB_;
};

class CDetectionChevauchement {
public:
    static constexpr int MessageProgression = 0x464;  // step (from 1), number of steps
    static constexpr int MessageFormesVerifiees = 0x465;
    static constexpr int MessageTerminee = 0x466;
    static constexpr int MessageAnnulee = 0x467;
    static constexpr int MessageEchec = 0x468;  // the run failed; raison says why

    using Fenetre = std::function<void(const MessageDetection&)>;

    CDetectionChevauchement() = default;
    ~CDetectionChevauchement();
    CDetectionChevauchement(const CDetectionChevauchement&) = delete;
    CDetectionChevauchement& operator=(const CDetectionChevauchement&) = delete;

    // Main thread: forgets the previous run, then copies every element solid of the root's subtree
    // (placed by its cumulative matrix) with the element's world box as it stands now.
    void Definir(CComposant* racine, Fenetre fenetre);
    // The same with solids given by the caller.
    void DefinirFormes(std::vector<FormeElement> formes, Fenetre fenetre);
    void Reinitialiser();
    // The detection; always ends with one of MessageTerminee, MessageAnnulee or MessageEchec.
    void Executer();
    void Annuler() { annule_ = true; }
    bool Annule() const { return annule_; }

    int GetNbFormes();
    int GetNbFormesInvalides();
    int GetNbChevauchements();
    CPaireChevauchement* GetPaire(int i);

    // Called after the validity check on the worker (tests make a run fail there).
    std::function<void()> crochetApresVerification;

private:
    void Poster(int code, int w = 0, int l = 0, const std::string& raison = {});
    void VerifierFormes();
    void CreerPaires();
    void FiltrerBoites();
    void TesterPaires();

    std::mutex mutexCalcul_;
    std::atomic<bool> annule_{false};
    int nbFormes_ = 0;
    int nbFormesInvalides_ = 0;
    int nbChevauchements_ = 0;
    Fenetre fenetre_;
    std::vector<FormeElement> formes_;
    std::vector<std::unique_ptr<CPaireChevauchement>> paires_;
};
