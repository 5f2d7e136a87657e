// The themed button's animation: the state drawn (1 normal, 2 hot, 3 pressed, 4 disabled,
// 5 defaulted), the cross-fade from the previous state's picture when it changes, and the pulse
// of the default button. One 50 ms tick drives both: a fade of n steps lasts n ticks, with the
// old picture blended at alpha (250 / n) x steps left; the pulse step runs 0..40 and repaints on
// every even step, its alpha a = trunc(12.5 step), 500 - a from step 20 on.
#pragma once

constexpr int ETAT_NORMAL = 1, ETAT_CHAUD = 2, ETAT_ENFONCE = 3, ETAT_INACTIF = 4, ETAT_DEFAUT = 5;

class CAnimationBoutonVE {
public:
    // The theme state for a button's flags (a disabled button is nothing else).
    static int Etat(bool actif, bool presse, bool survol, bool defaut);
    // Step count of the fade into `nouveau` coming from `ancien`.
    static int PasFondu(int ancien, int nouveau);
    // Alpha of the pulse layer at a pulse step (0..40).
    static int AlphaPulsation(int pas);

    // Stores the state about to be drawn; true when a fade starts (animations on and the state
    // changed since the last paint). `Precedent()` is then the state the snapshot shows.
    bool ChangerEtat(int nouveau, bool animations);
    int EtatCourant() const { return etat; }  // -1 before the first themed paint
    int Precedent() const { return precedent; }
    int PasRestants() const { return pasRestants; }
    int PasAlpha() const { return pasAlpha; }
    int AlphaFondu() const { return pasAlpha * pasRestants; }
    int PasPulsation() const { return pulsation; }
    void RemettrePulsation() { pulsation = 0; }
    void ArreterFondu() { pasRestants = 0; }

    // One tick: true when the button must be repainted.
    bool Tic(bool animations);

private:
    int etat = -1;
    int precedent = -1;
    int pulsation = 0;
    int pasRestants = 0;
    int pasAlpha = 25;
};
