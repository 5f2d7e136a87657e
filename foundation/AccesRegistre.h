// Settings of the application: values of its key HKEY_CURRENT_USER\SOFTWARE\<application
// key>\ in the settings store (platform/Registre.h), read and written as raw bytes or texts.
//
// Calling order: OuvrirCleRegistre; when it succeeds, reads and writes; FermerCleRegistre.
// The open key is held per thread, so the user-interface thread and a worker (the computation
// register of a Monte Carlo run) each go through their own open-use-close sequence without
// sharing a handle; the store itself serialises their transactions. Stored values are the
// same as with one shared handle. Within a thread a second open replaces the first and the
// first close ends access.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

enum class RacineRegistre { UtilisateurCourant };  // HKEY_CURRENT_USER

// A key of the store opened by CreerSousCleRegistre; its owner frees it (closes it).
class CCleRegistre {
public:
    explicit CCleRegistre(std::string chemin) : chemin_(std::move(chemin)) {}
    const std::string& Chemin() const { return chemin_; }

private:
    std::string chemin_;
};

// Opens the application's key (cleRegistreApplication, foundation/Application.h) for this
// thread; false, and no key held, when the key does not exist. The key is never created here.
bool OuvrirCleRegistre(RacineRegistre racine = RacineRegistre::UtilisateurCourant);
void FermerCleRegistre();
// True while this thread holds the application's key.
bool CleRegistreOuverte();

// Reads the value's bytes, whatever its type, into the buffer; false (buffer unchanged) when
// no key is open, the value is missing or its data is larger than the buffer.
bool LireValeurRegistre(const std::string& nom, void* tampon, std::size_t taille);
// Reads a text value of at most 520 bytes (UTF-16, to its first NUL); an empty value succeeds
// and leaves the text unchanged. False (text unchanged) when missing or larger.
bool LireChaineRegistre(const std::string& nom, std::string& texte);
// Writes the bytes as a raw value, creating or replacing it.
bool EcrireValeurRegistre(const std::string& nom, const void* donnees, std::size_t taille);
// Writes the text as a text value (UTF-16, no terminating NUL) under the given key, or under
// the application's key when it is null.
bool EcrireChaineRegistre(const std::string& nom, const std::string& texte,
                          const CCleRegistre* cle = nullptr);
// Names of the sub-keys of the application's key; empty with no key open.
std::vector<std::string> SousClesRegistre();
// Creates (or opens) a sub-key of the application's key; null on failure or with no key open.
std::unique_ptr<CCleRegistre> CreerSousCleRegistre(const std::string& nom);
// Deletes the named sub-key of the application's key with its values, unless it has sub-keys
// of its own, then closes this thread's key. Nothing is reported.
void SupprimerCleRegistre(const std::string& nom);
