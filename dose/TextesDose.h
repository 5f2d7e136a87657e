// Numbers of the dose-analysis texts of the language library that have no number of their own.
#pragma once

// Sector-file reader.
constexpr unsigned TXT_SECTEUR_REFUSE = 75000;
// These numbers are compiled into the code that uses them, so a number changed here must be
// changed for its text in the language library too, and each source including this header rebuilt.
constexpr unsigned TXT_SECTEUR_COMPTES = 75001;
constexpr unsigned TXT_SECTEUR_GRILLE = 75002;
constexpr unsigned TXT_SECTEUR_VALEUR = 75003;
constexpr unsigned TXT_SECTEUR_BIN = 75004;
constexpr unsigned TXT_SECTEUR_TRONQUE = 75005;
constexpr unsigned TXT_SECTEUR_ABSENT = 75006;
// Last number of this run: 75008 to 75019 are unassigned in this header, so a further reader text
// can take 75008 without renumbering the others.
constexpr unsigned TXT_SECTEUR_NUMERO = 75007;

// Dose-matrix file reader and run.
constexpr unsigned TXT_MDD_REFUSE = 75020;
constexpr unsigned TXT_MDD_ENTETE = 75021;
constexpr unsigned TXT_MDD_CHAMPS = 75022;
constexpr unsigned TXT_MDD_NOMBRE = 75023;
constexpr unsigned TXT_MDD_ORDRE = 75024;
constexpr unsigned TXT_MDD_COURT = 75025;
constexpr unsigned TXT_MDD_TAILLE = 75026;
// The run's texts restart at 75030 rather than following 75026, which leaves 75027 to 75029 for
// more messages of the file reader.
constexpr unsigned TXT_MATRICE_RAYONS_COUPES = 75030;
constexpr unsigned TXT_MATRICE_ARRET_CONSERVE = 75031;
constexpr unsigned TXT_MATRICE_ECHEC = 75032;
constexpr unsigned TXT_MATRICE_NON_ENREGISTRE = 75033;
constexpr unsigned TXT_MATRICE_ECRITURE = 75034;
constexpr unsigned TXT_MATRICE_DETECTEUR_ABSENT = 75035;

// Curve dialog (template 209).
constexpr unsigned TXT_COURBE_TITRE = 75100;
// The dialog's texts fill 75101 to 75117 without a gap after the title, so a text added to this
// group goes after 75117, not in between.
constexpr unsigned TXT_COURBE_TYPE = 75101;
constexpr unsigned TXT_COURBE_PLEINE = 75102;
constexpr unsigned TXT_COURBE_CREUSE = 75103;
constexpr unsigned TXT_COURBE_PLAQUES = 75104;
constexpr unsigned TXT_COURBE_FORMAT = 75105;
constexpr unsigned TXT_COURBE_FICHIERS = 75106;
constexpr unsigned TXT_COURBE_PROTONS = 75107;
constexpr unsigned TXT_COURBE_PHOTONS = 75108;
constexpr unsigned TXT_COURBE_UNITE_EPAISSEUR = 75109;
constexpr unsigned TXT_COURBE_UNITE_DOSE = 75110;
constexpr unsigned TXT_COURBE_GCM2 = 75111;
constexpr unsigned TXT_COURBE_MM = 75112;
constexpr unsigned TXT_COURBE_MILS = 75113;
constexpr unsigned TXT_COURBE_RAD = 75114;
constexpr unsigned TXT_COURBE_GRAY = 75115;
constexpr unsigned TXT_COURBE_OK = 75116;
constexpr unsigned TXT_COURBE_ANNULER = 75117;

// Dose-matrix dialog (template 370).
constexpr unsigned TXT_MATRICE_TITRE = 75200;
// Same layout as the curve dialog, a hundred higher: the title at 75200, then consecutive numbers
// up to 75214.
constexpr unsigned TXT_MATRICE_FICHIER = 75201;
constexpr unsigned TXT_MATRICE_GRILLE = 75202;
constexpr unsigned TXT_MATRICE_NTHETA = 75203;
constexpr unsigned TXT_MATRICE_NPHI = 75204;
constexpr unsigned TXT_MATRICE_CRITERE = 75205;
constexpr unsigned TXT_MATRICE_DISTANCE = 75206;
constexpr unsigned TXT_MATRICE_EPAISSEUR = 75207;
constexpr unsigned TXT_MATRICE_POURCENTAGE = 75208;
constexpr unsigned TXT_MATRICE_VALEUR = 75209;
constexpr unsigned TXT_MATRICE_DETECTEURS = 75210;
constexpr unsigned TXT_MATRICE_LANCER = 75211;
constexpr unsigned TXT_MATRICE_ARRETER = 75212;
constexpr unsigned TXT_MATRICE_FERMER = 75213;
constexpr unsigned TXT_MATRICE_PARCOURIR = 75214;

// Post-processing: the chooser, the sector dialog and the dose list.
constexpr unsigned TXT_POST_TRAITEMENT_TITRE = 79500;
// This group lies apart from the 75000 to 75214 span of the others and is numbered by order of
// addition, not by window: 79502 to 79504 belong to the dose list, while 79505 to 79508 follow it.
constexpr unsigned TXT_POST_SECTEURS = 79501;
constexpr unsigned TXT_LISTE_DOSES_TITRE = 79502;
constexpr unsigned TXT_LISTE_DOSES_RELIRE = 79503;
constexpr unsigned TXT_LISTE_DOSES_FERMER = 79504;
constexpr unsigned TXT_POST_ANNULER = 79505;
constexpr unsigned TXT_POST_RAYONS = 79506;
constexpr unsigned TXT_POST_SPHERE = 79507;
constexpr unsigned TXT_POST_BOITE = 79508;
