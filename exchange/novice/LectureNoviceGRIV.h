// A complete NOVICE deck as one file (a GRIV deck): its "&get" includes are expanded into
// ToutLeModele.dat, and its lines are split by section into FGeomet.geo, FMateri.mat,
// FDetect.det and FExecut.dat beside it, which are then read into the document.
#pragma once

#include <functional>
#include <string>
#include <vector>

class COrvaneDoc;

class CLectureNoviceGRIV {
public:
    // Sections: exactly one is current.
    static constexpr unsigned Geometrie = 1, Materiaux = 0x100, Detecteurs = 0x10000, Execution = 0x1000000;
    // Includes nest at most this deep.
    static constexpr int ProfondeurMax = 16;

    CLectureNoviceGRIV() = default;
    virtual ~CLectureNoviceGRIV() = default;

    // Expands and splits the deck into the five files of its folder (each written whole, then
    // renamed). False, with the message in messages, when the deck or a file cannot be opened
    // or the deck is not text.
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

private:
    struct Sorties {
        std::string tout, geometrie, materiaux, detecteurs, execution;
        std::string& Section(unsigned s);
    };
    // Reads one deck file (numero 0: the main deck) into the outputs; false when it cannot be
    // opened or is not text.
    bool Copier(const std::string& chemin, int numero, std::vector<std::string>& chaine, Sorties& sorties);

    bool geometrieOuverte_ = false;
    int compteurInclusions_ = 0;
};
