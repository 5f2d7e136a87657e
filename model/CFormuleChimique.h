// Chemical formula parser: "Ca(OH)2", "Mg3(Si4O10)(OH)2", "Fe80%Ni20%", "(H2O)50%". Element
// symbols are matched case-sensitively in an element table; counts may be decimal (point or
// comma) or percentages; groups in parentheses or square brackets carry a multiplier. The result
// lists the elements in increasing Z with their atom counts and mass fractions
//   w_i = n_i A_i / sum_j n_j A_j   (A: molar mass, g/mol).
// Blanks and other characters are ignored, even inside a number; at most 1023 characters are read.
#pragma once

#include <string>
#include <vector>

#include "physics_data/CElement.h"

class CTableElements;

class CFormuleChimique {
public:
    // Character class codes.
    static constexpr int MAJUSCULE = 100;
    static constexpr int MINUSCULE = 101;
    static constexpr int CHIFFRE = 102;
    static constexpr int PARENTHESE_OUVRANTE = 200;
    static constexpr int PARENTHESE_FERMANTE = 201;
    static constexpr int CROCHET_OUVRANT = 300;
    static constexpr int CROCHET_FERMANT = 301;
    static constexpr int POINT = 400;
    static constexpr int VIRGULE = 401;
    static constexpr int POURCENT = 402;
    static constexpr int AUTRE = 999;

    explicit CFormuleChimique(const std::string& formule);
    virtual ~CFormuleChimique() = default;

    static int ClasseCaractere(unsigned char c);

    // Classifies the characters and checks the counts of letters and brackets; false with
    // `message` set (strings 34544 to 34549) when they do not fit.
    bool Verifier();
    // Validates and parses; true with the results filled, false on any failure (then
    // fractionsMassiques is empty).
    bool Analyser();
    // Copy of the first element (Z = 1 upward) whose symbol is the text; an empty record (Z 0)
    // when none, or without a table.
    CElement ChercherElement(const std::string& symbole) const;
    // Adds count x multiplier atoms of the element; its Z, or 0 (nothing added) when unknown.
    int AjouterElement(const std::string& symbole, double nombre, double multiplicateur);

    std::string message;
    // Element table in which symbols are looked up (not owned); set by the caller before Analyser.
    const CTableElements* tableElements = nullptr;
    std::string formule;
    std::vector<int> codesCaracteres;
    std::vector<int> positionsMajuscules;
    std::vector<int> positionsMinuscules;
    std::vector<int> positionsChiffres;
    std::vector<int> positionsSeparateursDecimaux;
    std::vector<int> positionsPourcent;
    std::vector<int> positionsParenthesesOuvrantes;
    std::vector<int> positionsParenthesesFermantes;
    std::vector<int> positionsCrochetsOuvrants;
    std::vector<int> positionsCrochetsFermants;
    std::vector<double> multiplicateursGroupes;

    std::vector<int> numerosAtomiques;
    std::vector<CElement> elements;
    std::vector<double> nombresAtomes;
    std::vector<double> fractionsMassiques;

private:
    std::string TexteLu() const;
    bool TrouverMultiplicateurs(const std::string& texte);
    bool AnalyserElements(const std::string& texte);
    void ViderResultats();
};
