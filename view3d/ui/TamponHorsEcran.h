#pragma once
// A framebuffer object of W x H pixels (colour RGBA 8 bits, depth 24 bits) in the current
// context: the target of a render that no window shows. Made, bound, read and freed with the
// context that made it current.

#include <cstdint>
#include <vector>

class CTamponHorsEcran {
public:
    CTamponHorsEcran() = default;
    CTamponHorsEcran(const CTamponHorsEcran&) = delete;
    CTamponHorsEcran& operator=(const CTamponHorsEcran&) = delete;
    ~CTamponHorsEcran();

    // The largest size the context renders off screen (renderbuffer and viewport limits).
    static void TailleMaximale(int& largeur, int& hauteur);
    // Makes and binds the buffer; false (nothing bound) when the context cannot.
    bool Creer(int largeur, int hauteur);
    // The pixels, RGB, top row first.
    void Lire(std::vector<unsigned char>& rgb) const;

private:
    unsigned tampon_ = 0, couleur_ = 0, profondeur_ = 0;
    int largeur_ = 0, hauteur_ = 0;
};
