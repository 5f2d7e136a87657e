// Program-wide state of the application that the foundation reads: the interface language,
// the instance's temporary folder and the settings key. The application shell sets them at
// start-up; everything else only reads them.
#pragma once

#include <string>

// Interface language code: -1 until the start-up chooses it, then one of LANGUE_ANGLAIS ...
// LANGUE_ESPAGNOL (platform/Ressources.h).
extern int LangueInterface;

// Full path of the running instance's own temporary folder, without a trailing separator.
extern std::string dossierTemporaire;

// Settings key of the application below SOFTWARE, handed to the settings store at start-up.
extern std::string cleRegistreApplication;
// The class library's profile (bar layout, recent files), a sub-key of the application's key.
extern const char* const SOUS_CLE_PROFIL;

// What the profile handling does at start-up, before any setting is read: creates the
// application's key and its profile sub-key. False when the settings store cannot be written.
bool CreerCleRegistreApplication();
