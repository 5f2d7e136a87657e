// Progress of a forward run. Inside an engine the histories call an observer at fixed points
// (start, progress and end of a calculation, of a spectrum, of the secondaries of a track);
// between the run's threads and the window that shows it, every report is one event of a typed
// channel: status lines 1 and 2, the progress bar, the remaining time and the end of the run,
// each carrying its own text. The dialogs queue the events to the main thread; a recording
// channel serves the tests and a headless one writes to standard error.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class CCalculPrevu;
class CMobile;
class CMonteCarlo;

// One report; the kind codes are the run's message numbers.
struct EvenementMC {
    enum Type {
        LIGNE1 = 32769,  // status line 1 (an empty text leaves it unchanged)
        LIGNE2 = 32770,  // status line 2
        PROGRESSION =
            32771,  // a, b: range [a, b]; (a, -1) position a; (-1, -1) one step; (-1, b) step size b
        RAFRAICHIR = 32772,     // the views are redrawn
        FIN_RUN = 32775,        // a = 1: the run ended
        TEMPS_RESTANT = 32777,  // remaining time
    };
    Type type = LIGNE1;
    std::string texte;
    int64_t a = 0, b = 0;
};

class VCanalEvenementsMC {
public:
    virtual ~VCanalEvenementsMC() = default;
    // Called from the run's master thread; must not block on the receiver.
    virtual void Poster(EvenementMC e) = 0;

    void Ligne1(std::string t) { Poster({EvenementMC::LIGNE1, std::move(t), 0, 0}); }
    void Ligne2(std::string t) { Poster({EvenementMC::LIGNE2, std::move(t), 0, 0}); }
    void Progression(int64_t a, int64_t b) {
        Poster({EvenementMC::PROGRESSION, std::string(), a, b});
    }
    void TempsRestant(std::string t) { Poster({EvenementMC::TEMPS_RESTANT, std::move(t), 0, 0}); }
    void FinRun() { Poster({EvenementMC::FIN_RUN, std::string(), 1, 0}); }
};

// Keeps every event, in order, under a lock.
class CCanalEnregistreurMC : public VCanalEvenementsMC {
public:
    void Poster(EvenementMC e) override;
    std::vector<EvenementMC> Evenements() const;
    void Vider();

private:
    mutable std::mutex verrou_;
    std::vector<EvenementMC> evenements_;
};

// Writes the texts to standard error (the progress bar as a percentage).
class CCanalErreurStandardMC : public VCanalEvenementsMC {
public:
    void Poster(EvenementMC e) override;
};

// What a window shows of the events: two status lines, the remaining time and a progress bar
// (range, position, step size). The dialogs apply each event they receive.
struct CAffichageAvancementMC {
    std::string ligne1, ligne2, tempsRestant;
    int64_t minimum = 0, maximum = 100, position = 0, pas = 10;
    bool fini = false;
    void Appliquer(const EvenementMC& e);
};

// Forward observer: every operation is empty here; the drivers install their own kinds.
class CMCEvenements {
public:
    explicit CMCEvenements(CMonteCarlo* moteur = nullptr) : moteur(moteur) {}
    virtual ~CMCEvenements() = default;

    virtual void DebutCalculMonoEnergie(CCalculPrevu&) {}
    virtual void AvancementMonoEnergie(CCalculPrevu&, int64_t) {}
    virtual void FinCalculMonoEnergie(CCalculPrevu&) {}
    virtual void DebutCalculSpectre(CCalculPrevu&) {}
    virtual void AvancementSpectre(CCalculPrevu&, int, int64_t) {}
    virtual void FinCalculSpectre(CCalculPrevu&) {}
    virtual void DebutSecondaires(CCalculPrevu&) {}
    virtual void AvancementSecondaires(CCalculPrevu&, int, const CMobile&) {}
    virtual void FinSecondaires(CCalculPrevu&) {}

    CMonteCarlo* moteur;
};
