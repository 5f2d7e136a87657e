// Effective charge of an ion slowed down in matter, as the ratio (q_eff / Z1)^2 by which the
// stopping of a bare nucleus of charge Z1 is multiplied at the same velocity.
// - Helium (Z1 = 2): J.F. Ziegler, J.P. Biersack, U. Littmark, The Stopping and Range of Ions in
//   Solids (Pergamon, 1985): with B = ln(T in keV per nucleon), gamma = 1 - exp(-(0.7446 +
//   0.1429 B + 0.01562 B^2 - 0.00267 B^3 + 1.325e-6 B^8)), times (1 + (0.007 + 5e-5 Z2)
//   exp(-(7.6 - B)^2))^2.
// - Heavier ions: T.E. Pierce and M. Blann, Phys. Rev. 173 (1968) 390:
//   q_eff = Z1 (1 - exp(-0.95 v / (v0 Z1^(2/3)))), v0 the Bohr velocity (beta = 1/137.036).
// Protons and Z1 < 2 keep their charge (ratio 1).
#pragma once

// Z1 the ion's atomic number, Z2 the (mean) atomic number of the target, tNucleon the kinetic
// energy per nucleon (MeV), beta2 the ion's beta^2. In (0, 1].
double RapportChargeEffective(double Z1, double Z2, double tNucleon, double beta2);
