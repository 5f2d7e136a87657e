#pragma once
// Units in the International System. A quantity given in a unit is multiplied by the
// unit's constant to get it in SI; an SI value divided by the constant is expressed in
// that unit. Derived units are products of the ones before them, in this order, so that
// every source file sees the same doubles.

// Time, seconds.
inline constexpr double seconde = 1.0;
inline constexpr double femtoseconde = 1e-15;
inline constexpr double picoseconde = 1e-12;
inline constexpr double nanoseconde = 1e-9;
inline constexpr double microseconde = 1e-6;
inline constexpr double milliseconde = 1e-3;
inline constexpr double minute = 60.0;
inline constexpr double heure = minute * 60.0;
inline constexpr double jour = heure * 24.0;
inline constexpr double annee = jour * 365.2421905;  // tropical year, not 365.25 days

// Length and volume, metres.
inline constexpr double metre = 1.0;
inline constexpr double centimetre = 0.01;
inline constexpr double centimetre3 = centimetre * centimetre * centimetre;
inline constexpr double uniteAstronomique = 149597870691.0;
inline constexpr double anneeLumiere = 9460730472580800.0;
inline constexpr double parsec = anneeLumiere * 3.261564;

// Cross sections, square metres.
inline constexpr double barn = 1.0 * 1e-28;
inline constexpr double microbarn = barn * 1e-6;
inline constexpr double barnEnCm2 = barn * 10000.0;  // the barn in square centimetres

// Energy, joules.
inline constexpr double joule = 1.0;
inline constexpr double electronVolt = 1.602176487e-19;
inline constexpr double kiloElectronVolt = electronVolt * 1000.0;
inline constexpr double megaElectronVolt = electronVolt * 1e6;

// Pressure, pascals.
inline constexpr double pascal = 1.0;
inline constexpr double atmosphere = 101325.0;

// Angle, radians.
inline constexpr double radian = 1.0;
