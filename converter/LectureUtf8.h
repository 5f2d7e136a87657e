#pragma once
// Line reading of UTF-8 text files as the converter's request and the STEP header scan need it:
// the file is decoded character by character like a stream of the runtime library opened in
// its "r,ccs=UTF-8" text mode (a byte-order mark at the start is skipped, CR-LF reads as LF).
// A byte that does not start a well-formed sequence is kept as it is and counts as one
// character, so a path that is not valid UTF-8 still names its file.

#include <cstdio>
#include <string>

class CLecteurUtf8 {
public:
    CLecteurUtf8() = default;
    ~CLecteurUtf8();
    CLecteurUtf8(const CLecteurUtf8&) = delete;
    CLecteurUtf8& operator=(const CLecteurUtf8&) = delete;

    // Opens the file for reading; false when it cannot be opened.
    bool Ouvrir(const std::string& chemin);
    // Closes the file; true when closing failed or no file was open.
    bool Fermer();
    bool EstOuvert() const { return fichier_ != nullptr; }

    // Reads characters into ligne (replacing it, as UTF-8) until a line feed (kept), the end of
    // the file or limite - 1 characters; returns the number of characters, 0 at the end.
    int LireLigne(std::string& ligne, int limite);

private:
    // One character appended to out as its bytes; false at the end of the file.
    bool LireCaractere(std::string& out);
    // The byte at decalage past the read position (-1 past the end), without consuming it.
    int Octet(size_t decalage);

    std::FILE* fichier_ = nullptr;
    bool debut_ = true;
    std::string tampon_;
    size_t position_ = 0;
};

// Trailing blanks, tabs, CR, LF, vertical tabs and form feeds removed.
std::string SansBlancsFinaux(const std::string& texte);
