// A complete NOVICE deck as one file (a GRIV deck): its "&get" includes are expanded into
// ToutLeModele.dat, and its lines are split by section into FGeomet.geo, FMateri.mat,
// FDetect.det and FExecut.dat beside it, which are then read into the document.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class COrvaneDoc;

class CLectureNoviceGRIV {
public:
    // Sections: exactly one is current.
    static constexpr unsigned Geometrie = 1, Materiaux = 0x100, Detecteurs = 0x10000,
                              Execution = 0x1000000;
    // Includes nest at most this deep.
    static constexpr int ProfondeurMax = 16;
    // A deck whose every level includes the next many times grows as a power of the count:
    // the expansion is refused past this many includes in all, or past this many bytes
    // written into the five files.
    static constexpr int InclusionsMax = 10000;
    static constexpr std::uint64_t OctetsMax = 256ull << 20;

    CLectureNoviceGRIV() = default;
    virtual ~CLectureNoviceGRIV() = default;

    // Expands and splits the deck into the five files of its folder, written as the lines come
    // to temporaries renamed into place at the end. False, with the message in messages and the
    // previous files kept, when the deck or a file cannot be opened, the deck is not text, the
    // expansion passes a bound, or avancement answers false (Stop, polled during the split).
    bool Decouper();
    // Decouper, then the split materials, geometry and detector files are read into the
    // document. False after the message when something failed.
    bool Lire();
    // The section a line sets: card lines ("*...") are turned to lower case first.
    void ClasserCarte(std::string& ligne);

    COrvaneDoc* document = nullptr;
    std::string nomDeck;      // file name of the main deck
    std::string dossierDeck;  // its folder, without a final "/"

    std::string cheminTout, cheminGeometrie, cheminMateriaux, cheminDetecteurs, cheminExecution;
    std::vector<std::string> messages;  // includes refused or not found, in order
    // The geometry read's progress: the fraction read; false stops the read, which then fails.
    std::function<bool(double)> avancement;
    unsigned section = Execution;
    // The bounds of the expansion (InclusionsMax, OctetsMax unless a caller lowers them).
    int inclusionsMax = InclusionsMax;
    std::uint64_t octetsMax = OctetsMax;
    // What the last split wrote: bytes on disk (line ends as CR-LF) and includes expanded.
    std::uint64_t octetsEcrits = 0;
    int inclusionsLues = 0;

private:
    struct Sorties;
    // The files open in the include chain, as (device, inode).
    using Chaine = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
    // Reads one deck file (numero 0: the main deck) into the outputs; false when it cannot be
    // opened or is not text, or when the split was given up (abandon_).
    bool Copier(const std::string& chemin, int numero, Chaine& chaine, Sorties& sorties);
    // Writes a text to the whole-deck file and the section's (geometrie: the geometry file
    // only); false, after the message, when it passes the bytes bound or a write fails.
    bool Ecrire(Sorties& sorties, const std::string& texte, bool geometrie,
                const std::string& chemin);
    // Polls Stop; false when it was asked.
    bool Continuer();

    bool geometrieOuverte_ = false;
    int compteurInclusions_ = 0;
    bool abandon_ = false;  // a bound passed, a write failed or Stop: the split stops
    unsigned lignesDepuisAppel_ = 0;
};
