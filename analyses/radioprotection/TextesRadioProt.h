#pragma once
// Language texts of the radiation-protection study, its files and its dialogs.

#include <string>

// Numbered messages of the study.
constexpr unsigned TXT_RP_FICHIER_NON_OUVERT = 34219;
constexpr unsigned TXT_RP_SANS_SOURCE = 34220;
constexpr unsigned TXT_RP_SANS_ECRAN = 34221;
constexpr unsigned TXT_RP_RENOMMAGES = 34223;
constexpr unsigned TXT_RP_RESULTATS_NON_ENREGISTRES = 34224;
constexpr unsigned TXT_RP_ARRETE = 34225;
constexpr unsigned TXT_RP_CALCUL_PRIMAIRE = 34226;
constexpr unsigned TXT_RP_POINTS_EMISSION = 34227;
constexpr unsigned TXT_RP_CALCUL_ECRANS = 34228;
constexpr unsigned TXT_RP_TERMINE = 34229;
constexpr unsigned TXT_RP_CONFIRMER_ARRET = 34230;
constexpr unsigned TXT_RP_ECRAN_ABSENT = 34231;
constexpr unsigned TXT_RP_RAPPORT_NON_CREE = 34232;
constexpr unsigned TXT_RP_FILTRE_RAPPORT = 34931;
constexpr unsigned TXT_RP_FILTRE_ETUDE = 34932;

// Report and study-file notes.
constexpr unsigned TXT_RP_NON_PRIS_EN_CHARGE = 72500;
constexpr unsigned TXT_RP_DIFFUSEUR_ABSENT = 72501;
constexpr unsigned TXT_RP_MATERIAU_ABSENT = 72502;
constexpr unsigned TXT_RP_NON_CONVERGE = 72503;
constexpr unsigned TXT_RP_RAPPORT_DEBIT_NUL = 72504;
constexpr unsigned TXT_RP_RAPPORT_SANS_SOURCE = 72505;
constexpr unsigned TXT_RP_RAPPORT_NON_ECRIT = 72506;
constexpr unsigned TXT_RP_ETUDE_ENDOMMAGEE = 72507;
constexpr unsigned TXT_RP_FIN_DE_FICHIER = 72508;
constexpr unsigned TXT_RP_NOMBRE_ATTENDU = 72509;
constexpr unsigned TXT_RP_SECTION_ABSENTE = 72510;
constexpr unsigned TXT_RP_ETUDE_NON_ECRITE = 72512;
constexpr unsigned TXT_RP_MODELE_INVALIDE = 72513;
constexpr unsigned TXT_RP_MODELE_CHANGE = 72514;
constexpr unsigned TXT_RP_VALEUR_POSITIVE = 72515;
constexpr unsigned TXT_RP_ENTIER_ATTENDU = 72516;
constexpr unsigned TXT_RP_DEBIT_NUL = 72517;
constexpr unsigned TXT_RP_SOURCE_ATTENDUE = 72518;

// The study dialog (template 359).
constexpr unsigned TXT_RP_DLG_TITRE = 72530;
constexpr unsigned TXT_RP_DLG_DENSITE = 72531;
constexpr unsigned TXT_RP_DLG_ORDRE = 72532;
constexpr unsigned TXT_RP_DLG_SOURCE = 72533;
constexpr unsigned TXT_RP_DLG_CHOISIR_SOURCE = 72534;
constexpr unsigned TXT_RP_DLG_ECRAN = 72535;
constexpr unsigned TXT_RP_DLG_AFFICHER = 72536;
constexpr unsigned TXT_RP_DLG_LANCES = 72537;
constexpr unsigned TXT_RP_DLG_CONSERVES = 72538;
constexpr unsigned TXT_RP_DLG_ARRETER = 72539;
constexpr unsigned TXT_RP_DLG_ENREGISTRER = 72540;
constexpr unsigned TXT_RP_DLG_EXPORTER = 72541;
constexpr unsigned TXT_RP_DLG_PARAMETRES = 72542;
constexpr unsigned TXT_RP_DLG_LANCER = 72543;
constexpr unsigned TXT_RP_DLG_CHARGER = 72544;
constexpr unsigned TXT_RP_DLG_AIRES = 72545;
constexpr unsigned TXT_RP_DLG_DISTANCES = 72546;
constexpr unsigned TXT_RP_DLG_ETAT = 72547;
constexpr unsigned TXT_RP_DLG_CALCUL = 72548;
constexpr unsigned TXT_RP_DLG_FICHIERS = 72549;

// The screen parameters dialog (template 360).
constexpr unsigned TXT_RP_PARAM_TITRE = 72560;
constexpr unsigned TXT_RP_PARAM_ACTIVITE = 72561;
constexpr unsigned TXT_RP_PARAM_DEBIT = 72562;
constexpr unsigned TXT_RP_PARAM_COL_ECRAN = 72563;
constexpr unsigned TXT_RP_PARAM_COL_DEBIT = 72564;
constexpr unsigned TXT_RP_PARAM_DEBIT_ADMIS = 72565;
constexpr unsigned TXT_RP_PARAM_APPLIQUER = 72566;
constexpr unsigned TXT_RP_PARAM_APPLIQUER_TOUS = 72567;
constexpr unsigned TXT_RP_PARAM_SOURCE = 72568;
constexpr unsigned TXT_RP_PARAM_ECRANS = 72569;
