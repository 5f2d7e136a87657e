#include "converter/LectureUtf8.h"

CLecteurUtf8::~CLecteurUtf8() { Fermer(); }

bool CLecteurUtf8::Ouvrir(const std::string& chemin) {
    Fermer();
    fichier_ = std::fopen(chemin.c_str(), "rb");
    debut_ = true;
    tampon_.clear();
    position_ = 0;
    return fichier_ != nullptr;
}

bool CLecteurUtf8::Fermer() {
    if (!fichier_) return true;
    const bool echec = std::fclose(fichier_) != 0;
    fichier_ = nullptr;
    return echec;
}

int CLecteurUtf8::Octet(size_t decalage) {
    while (position_ + decalage >= tampon_.size()) {
        char bloc[65536];
        const size_t n = std::fread(bloc, 1, sizeof bloc, fichier_);
        if (n == 0) return -1;
        tampon_.erase(0, position_);
        position_ = 0;
        tampon_.append(bloc, n);
    }
    return static_cast<unsigned char>(tampon_[position_ + decalage]);
}

bool CLecteurUtf8::LireCaractere(std::string& out) {
    for (;;) {
        const int b = Octet(0);
        if (b < 0) return false;
        // Length of a well-formed sequence starting here (1 for a lone or invalid byte).
        int suite = 0;
        unsigned min = 0, code = 0;
        if (b >= 0xC2 && b <= 0xDF) suite = 1, min = 0x80, code = b & 0x1F;
        else if (b >= 0xE0 && b <= 0xEF) suite = 2, min = 0x800, code = b & 0x0F;
        else if (b >= 0xF0 && b <= 0xF4) suite = 3, min = 0x10000, code = b & 0x07;
        for (int i = 1; i <= suite; ++i) {
            const int s = Octet(i);
            if (s < 0 || (s & 0xC0) != 0x80) {
                suite = 0;
                break;
            }
            code = (code << 6) | (s & 0x3F);
        }
        if (suite > 0 && (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            suite = 0;
        std::string c = tampon_.substr(position_, 1 + suite);
        position_ += 1 + suite;

        const bool premier = debut_;
        debut_ = false;
        if (premier && c == "\xEF\xBB\xBF") continue;  // byte-order mark
        if (c == "\r" && Octet(0) == '\n') {
            ++position_;
            c = "\n";
        }
        out += c;
        return true;
    }
}

int CLecteurUtf8::LireLigne(std::string& ligne, int limite) {
    ligne.clear();
    if (!fichier_) return 0;
    int n = 0;
    while (n < limite - 1) {
        if (!LireCaractere(ligne)) break;
        ++n;
        if (ligne.back() == '\n') break;
    }
    return n;
}

std::string SansBlancsFinaux(const std::string& texte) {
    size_t fin = texte.size();
    while (fin > 0) {
        const char c = texte[fin - 1];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') --fin;
        else break;
    }
    return texte.substr(0, fin);
}
