// Settings read with their exact width and range: a value stored with another width (another
// program's, an older layout's) or outside the range its reader accepts is not taken, and the
// caller keeps its default. The application's key must be open (AccesRegistre.h).
#pragma once

#include <cstddef>
#include <string>

// True, and the bytes read, only when the value holds exactly taille bytes.
bool LireValeurRegistreExacte(const std::string& nom, void* tampon, std::size_t taille);

// The value when stored with the width of T and within [min, max]; else valeur is unchanged.
template <class T>
bool LireValeurRegistreBornee(const std::string& nom, T& valeur, T min, T max) {
    T lu{};
    if (!LireValeurRegistreExacte(nom, &lu, sizeof lu) || !(lu >= min && lu <= max)) return false;
    valeur = lu;
    return true;
}
