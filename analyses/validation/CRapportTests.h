// The bench's report: every line shows in the main window's status bar (which lets the window
// repaint) and goes to the report file, flushed at once, so a run that ends early leaves what
// it wrote. The lines that begin with "Echec" are counted.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

class CRapportTests {
public:
    // Opens the report for writing (a failure shows message 34005 with the path; the lines then
    // reach the status bar only).
    explicit CRapportTests(const std::string& chemin);
    ~CRapportTests();
    CRapportTests(const CRapportTests&) = delete;
    CRapportTests& operator=(const CRapportTests&) = delete;

    // One line: status bar, then the file with "\n".
    void Ecrire(const std::string& texte);
    // Handles the waiting window events.
    void TraiterMessages();
    bool EstOuvert() const { return fichier_ != nullptr; }
    const std::string& Chemin() const { return chemin_; }
    int NombreEchecs() const { return echecs_; }
    // Where the lines are shown (tests replace it); by default the status bar and its pump.
    static std::function<void(const std::string&)>& Affichage();

private:
    std::string chemin_;
    std::FILE* fichier_ = nullptr;
    int echecs_ = 0;
};
