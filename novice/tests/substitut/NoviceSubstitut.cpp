// A stand-in for NOVICE in the launch tests. Started in its folder ("i=novice.dat" as its one
// argument, or none), it reads novice.dat, checks that every file named by a "*get" or "&get"
// card is there, and writes the result files of the deck's computation card with doses of its
// own (detector n: electrons 100 n rad, photons 10 n, protons n).
// NOVICE_SUBSTITUT=echec ends with status 3 and writes nothing, =rien writes nothing and ends
// well, =attente waits until it is stopped, =lent works after a second.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A name that cannot be opened for reading counts as absent. The stream closes by itself on
// return.
bool Existe(const std::string& nom) {
    std::ifstream f(nom);
    return f.good();
}

// Binary mode writes the text byte for byte, and an existing file of that name is replaced. The
// names given are relative, so the results land in the folder the program was started in.
void Ecrire(const std::string& nom, const std::string& texte) {
    std::ofstream f(nom, std::ios::binary);
    f << texte;
}

// The format decides how many of the two values are printed: with a single conversion b is passed
// but ignored. " %.4E" with 200 gives " 2.0000E+02".
std::string Ligne(const char* format, double a, double b = 0) {
    char tampon[128];
    std::snprintf(tampon, sizeof tampon, format, a, b);
    return tampon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && std::strcmp(argv[1], "i=novice.dat") != 0)) {
        std::cerr << "unexpected arguments\n";
        return 2;
    }
    // An unset variable is read as an empty mode, which, like an unknown word, leads to an
    // ordinary run.
    const char* mode = std::getenv("NOVICE_SUBSTITUT");
    const std::string m = mode ? mode : "";
    // Decided before the deck is opened, so this mode and "echec" behave the same with or without
    // a novice.dat. pause() returns after a handled signal, hence the endless loop around it.
    if (m == "attente")
        for (;;) ::pause();
    if (m == "echec") return 3;
    if (m == "lent") ::sleep(1);
    std::ifstream deck("novice.dat", std::ios::binary);
    if (!deck) {
        std::cerr << "no novice.dat\n";
        return 4;
    }
    std::vector<std::string> lignes;
    std::string ligne;
    while (std::getline(deck, ligne)) {
        // A deck with CRLF line ends would otherwise leave a carriage return at the end of the
        // names taken from "&get " cards, and those files would not be found.
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        lignes.push_back(ligne);
    }
    // Inputs named by the cards; the detector file gives the detector count.
    int detecteurs = 0;
    // Detector numbers in the order the deck gives them; the result files below follow that order.
    std::vector<int> liste;
    std::string carte, image = "visual";
    for (size_t i = 0; i < lignes.size(); ++i) {
        const std::string& l = lignes[i];
        std::string nom;
        // The prefix is 7 characters long and the name runs to the next blank: "*get/,'box.geo x"
        // gives "box.geo". Without a blank, the rest of the line is taken.
        if (l.rfind("*get/,'", 0) == 0) nom = l.substr(7, l.find(' ', 7) - 7);
        else if (l.rfind("&get ", 0) == 0) nom = l.substr(5);
        if (!nom.empty()) {
            if (!Existe(nom)) {
                std::cerr << "missing input " << nom << "\n";
                return 5;
            }
            // A detector is a line starting with a quote, such as "'DETECT : 001' 1 2 3/". Counts
            // add up if several .det files are named.
            if (nom.size() > 4 && nom.compare(nom.size() - 4, 4, ".det") == 0) {
                std::ifstream det(nom);
                std::string d;
                while (std::getline(det, d))
                    if (!d.empty() && d[0] == '\'') ++detecteurs;
            }
        }
        // The first computation card found decides the run; later ones are skipped because carte
        // is no longer empty.
        if (carte.empty() && (l.rfind("*sigma", 0) == 0 || l.rfind("*adjoint", 0) == 0 ||
                              l.rfind("*XRAY", 0) == 0 || l.rfind("*PIC", 0) == 0)) {
            carte = l;
            // The detector list follows a sigma or adjoint card.
            if (l.rfind("*sigma", 0) == 0 || l.rfind("*adjoint", 0) == 0)
                for (size_t j = i + 1; j < lignes.size(); ++j) {
                    std::string t = lignes[j];
                    // A slash closes the list, and what follows it is dropped. "1,2/" gives 1 and
                    // 2; a lone "/" gives an empty list, which later stands for all detectors.
                    const bool fin = t.find('/') != std::string::npos;
                    t = t.substr(0, t.find('/'));
                    for (char& c : t)
                        if (c == ',') c = ' ';
                    std::istringstream mots(t);
                    int n;
                    // Reading of a line stops at the first word that is not a number; zero and
                    // negative numbers are left out.
                    while (mots >> n)
                        if (n > 0) liste.push_back(n);
                    if (fin) break;
                }
            // The title between quotes names the picture file; without L=' the name stays
            // "visual".
            const size_t titre = l.find("L='");
            if (titre != std::string::npos)
                image = l.substr(titre + 3, l.find('\'', titre + 3) - titre - 3);
        }
    }
    // Placed after the deck has been read, so a missing input still ends with status 5 in this
    // mode.
    if (m == "rien") return 0;
    if (liste.empty())
        for (int n = 1; n <= detecteurs; ++n) liste.push_back(n);
    std::string numeros = "c detectors";
    for (int n : liste) {
        char numero[16];
        std::snprintf(numero, sizeof numero, " : %03d", n);
        numeros += numero;
    }
    numeros += "\n";
    if (carte.rfind("*sigma", 0) == 0) {
        const std::string geometrie = carte.find("Q=2") != std::string::npos ? "shell" : "solid";
        std::string s = " NOVICE stand-in\n sigma\n" + numeros;
        const char* particules[] = {"electron", "photon", "proton"};
        // The three doses of detector n add up to 111 n rad: 100, 10 and 1 for the first, 222 in
        // total for the second. A reader of the file can be checked against that sum.
        const double echelle[] = {100, 10, 1};
        for (int k = 0; k < 3; ++k) {
            s += std::string("c dose, ") + particules[k] + ", rad : " + geometrie + " sphere\n";
            for (int n : liste) s += Ligne(" %.4E", echelle[k] * n);
            s += "\n";
        }
        Ecrire("efkout.new", s);
        Ecrire("sector.new", " sector doses\n" + numeros);
    } else if (carte.rfind("*adjoint", 0) == 0) {
        const bool courbe = carte.find(",k") != std::string::npos;
        if (courbe) {
            std::string s;
            for (int i = 1; i <= 5; ++i) s += " dose curve heading " + std::to_string(i) + "\n";
            // Three blocks of 45 pairs with no line between them. Block 2, pair 4 holds 0.002 and
            // 1000 * 2 / 4 = 500.
            for (int section = 1; section <= 3; ++section)
                for (int i = 1; i <= 45; ++i)
                    s += Ligne(" %.4E %.4E\n", 0.0005 * i, 1000.0 * section / i);
            Ecrire("output.new", s);
        } else {
            std::string s = " NOVICE stand-in\n adjoint\n" + numeros + "c 1000 histories\n";
            s += " adjoint, block, SILICON, rad\n";
            for (int n : liste) s += Ligne(" %.4E", 100.0 * n);
            // The same line goes on with one 1.0 per detector, so two detectors give four numbers.
            for (size_t i = 0; i < liste.size(); ++i) s += " 1.0";
            s += "\n";
            Ecrire("efkout.new", s);
            Ecrire("adjcurnt.new", " adjoint current\n" + numeros);
        }
    } else if (carte.rfind("*XRAY", 0) == 0)
        Ecrire("summary.new", " x-ray summary\n" + carte + "\n");
    else if (carte.rfind("*PIC", 0) == 0)
        Ecrire(image + ".pcx", std::string("\x0A\x05\x01\x08", 4));
    else {
        std::cerr << "no computation card\n";
        return 6;
    }
    return 0;
}
