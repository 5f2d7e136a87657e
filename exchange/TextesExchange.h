// Numbers of the exchange texts of the language file that carry no number of their own.
#pragma once

enum TexteExchange : unsigned {
    // Import and export dialog.
    TXT_DLG_FICHIER = 67000,
    TXT_DLG_PARCOURIR = 67001,
    TXT_DLG_OPTIONS_GDML = 67002,
    TXT_DLG_ANNULER = 67003,
    TXT_DLG_OK = 67004,
    TXT_ARRETE = 67005,
    TXT_REMPLACER = 67006,
    TXT_3DS_IGNORES = 67007,
    TXT_DLG_FERMER = 67008,
    TXT_GDML_INDISPONIBLE = 67009,
    // 3DS reader.
    TXT_3DS_DEFAUT = 67010,
    TXT_3DS_BLOC_COURT = 67011,
    TXT_3DS_BLOC_LONG = 67012,
    TXT_3DS_SOMMETS = 67013,
    TXT_3DS_FACES = 67014,
    TXT_3DS_INDEX_FACE = 67015,
    TXT_3DS_NOM_SANS_NUL = 67016,
    TXT_3DS_PAS_3DS = 67017,
    TXT_3DS_COORDONNEES = 67018,
    TXT_3DS_SANS_TRIANGLES = 67019,
    // CAD export.
    TXT_CAO_FORME = 67030,
    TXT_CAO_CACHE = 67031,
    TXT_CAO_ECRITURE = 67032,
};
