// Test program linked with the generated DataSet, Fichier and Texte: prints "<case> <value>"
// for a table of cases, and "T <case> [<text>]" for the text results.
#include <cstdio>

#include "DataSet.hh"
#include "Fichier.hh"
#include "Texte.hh"

namespace {

// Seventeen significant digits let a double be read back to exactly the same value; flags and
// counts go through the same parameter, as 0, 1 or a whole number.
void Afficher(const char* cas, double v) { std::printf("%s %.17g\n", cas, v); }
// The brackets keep an empty text and leading or trailing blanks visible in the output.
void AfficherTexte(const char* cas, const char* t) { std::printf("T %s [%s]\n", cas, t); }

// Points go in by the order given, unsorted, and x sets the count, so y must hold at least as many
// values.
DataSet Table(const std::vector<double>& x, const std::vector<double>& y) {
    DataSet d;
    for (size_t i = 0; i < x.size(); i++) d.InsererValeurs(x[i], y[i]);
    return d;
}

}  // namespace

int main() {
    // The points lie on y = 10x, so a straight line gives 30 at x = 3 and, carried past the last
    // point, 50 at x = 5.
    DataSet d = Table({1, 2, 4}, {10, 20, 40});
    Afficher("linlin_exact", d.InterpolerLinLin(2));
    Afficher("linlin_tolerance", d.InterpolerLinLin(2 + 5e-11));
    Afficher("y_sans_tolerance", d.Y(2 + 5e-11));
    Afficher("linlin_milieu", d.InterpolerLinLin(3));
    Afficher("linlin_extrapole", d.InterpolerLinLin(5));
    Afficher("loglog_exact", d.InterpolerLogLog(4));
    Afficher("y_log", d.Y(3, INTERPOLATION_LOGARITHMIQUE));
    Afficher("getx_hors", d.GetX(3));
    Afficher("gety_negatif", d.GetY(-1));
    // Must stay before CalculsMinMax: the same query is repeated after it, and the pair shows the
    // rank with and without that call.
    Afficher("rang_avant_minmax", d.GetRangInferieur(1.5));
    d.CalculsMinMax();
    Afficher("rang", d.GetRangInferieur(1.5));
    Afficher("rang_dernier", d.GetRangInferieur(4));
    Afficher("rang_superieur", d.GetRangSuperieur(3));

    // Zero lies below the first abscissa and has no logarithm.
    DataSet p = Table({0.001, 1}, {5, 7});
    Afficher("interpoler_zero", p.Interpoler(0));

    // Points of y = x²: the exact integral is 8/3 up to 2 and 9 up to 3. Four points leave an odd
    // number of intervals, which the plain Simpson rule cannot pair up.
    Afficher("simpson_3", Table({0, 1, 2}, {0, 1, 4}).IntegraleSimpson());
    Afficher("simpson_4", Table({0, 1, 2, 3}, {0, 1, 4, 9}).IntegraleSimpson());
    Afficher("simpson_1", Table({1}, {1}).IntegraleSimpson());
    Afficher("integrale_zero_devant", Table({1, 2, 3, 4, 5}, {0, 5, 5, 5, 5}).Integrale());
    Afficher("integrale_egaux", Table({1, 2, 3, 4, 5}, {5, 5, 5, 5, 9}).Integrale());
    DataSet c = Table({1, 2, 3, 4, 5}, {1, 4, 9, 16, 25});
    Afficher("integrale_simpson", c.Integrale());
    // Both bounds fall between points of y = x², so the end ordinates must be interpolated:
    // linearly, 2.5 at 1.5 and 20.5 at 4.5.
    Afficher("bornes", c.IntegraleEntreDeuxBornes(1.5, 4.5, INTERPOLATION_LINEAIRE));
    Afficher("bornes_inversees", c.IntegraleEntreDeuxBornes(4.5, 1.5, INTERPOLATION_LINEAIRE));
    Afficher("bornes_au_dessus", c.IntegraleEntreDeuxBornes(6, 7, INTERPOLATION_LINEAIRE));
    Afficher("bornes_egales", c.IntegraleEntreDeuxBornes(2, 2, INTERPOLATION_LINEAIRE));
    Afficher("bornes_vide", DataSet().IntegraleEntreDeuxBornes(1, 2, INTERPOLATION_LINEAIRE));

    DataSet t1 = Table({1, 2, 3}, {3, 0, 0});
    Afficher("tronquer_zero", t1.Tronquer(0.));
    Afficher("tronquer_zero_dim", t1.Dimension());
    DataSet t2 = Table({1, 2, 3}, {3, 2, 0});
    Afficher("tronquer_deux", t2.Tronquer(0.));
    Afficher("tronquer_deux_dim", t2.Dimension());

    // Points of 1/x², whose exact integral from 1 to 10 is 0.9; trapezoids over the same three
    // points would give 1.665.
    DataSet l;
    for (double x : {1., 2., 10.}) l.InsererValeursTab(x, 1. / (x * x));
    Afficher("loi_puissance", l.IntegraleLoiPuissanceTab());

    DataSet deux = Table({1, 2}, {1, 2});
    Afficher("differentier_deux", deux.Differentier() ? 1 : 0);
    // ln y = x: the derivative of e^x is e^x.
    DataSet e =
        Table({0, 0.5, 1, 1.5}, {1, 1.6487212707001282, 2.7182818284590451, 4.4816890703380645});
    Afficher("differentier_trois", e.Differentier() ? 1 : 0);
    Afficher("derivee_1", e.GetY(2));

    // Each y is ten times its x, so the ordinate read at a rank also tells which x belongs there:
    // 10 first when ascending, 30 first when descending.
    DataSet s = Table({3, 1, 2}, {30, 10, 20});
    s.TrierCroissant();
    Afficher("tri_0", s.GetY(0));
    Afficher("tri_2", s.GetY(2));
    s.TrierDecroissant();
    Afficher("tri_dec_0", s.GetY(0));
    Afficher("log_test", Table({1, 2}, {1, 0}).TestPourLogarithme() ? 1 : 0);
    // Run before the copy so that the copied maximum is a computed one: last ordinate 25 plus Xmax
    // 5 makes 30.
    c.CalculsMinMax();
    DataSet copie(c);
    Afficher("copie", copie.GetY(4) + copie.GetXmax());

    Texte t;
    Afficher("nbmot_abab", t.NbMot("abab", "ab"));
    Afficher("nbmot_entier", t.NbMot("abab", "abab"));
    Afficher("nbmot_long", t.NbMot("ab", "abc"));
    Afficher("nbmot_separateur", t.NbMot("  a b  c ", ' '));
    char mot[1024];
    for (int n = 1; n <= 3; n++) {
        // The buffer is shared by several cases, so it is printed only on success; otherwise a
        // word left by an earlier call could show.
        const bool ok = t.ExtraireMot("(1.0, 2.0, 3.0)", ',', 1024, n, mot);
        const char* cas[] = {"", "mot_1", "mot_2", "mot_3"};
        AfficherTexte(cas[n], ok ? mot : "false");
    }
    AfficherTexte("mot_saut", t.ExtraireMot("a,b\n", ',', 1024, 2, mot) ? mot : "false");
    AfficherTexte("mot_absent", t.ExtraireMot("a b", ' ', 1024, 3, mot) ? mot : "false");
    // Room for three characters and the terminating null; the last argument passes this size,
    // apart from the 1024 given before it.
    char petit[4];
    AfficherTexte("mot_borne", t.ExtraireMot("abcdefgh", ' ', 1024, 1, petit, 4) ? petit : "false");
    char phrase[64] = "a b c";
    AfficherTexte("supprimer_mot", t.SupprimerMot(phrase, ' ', 64, 1) ? phrase : "false");
    char blancs[64] = "  a   b  \n";
    t.SupprimerBlanc(blancs, ' ');
    AfficherTexte("supprimer_blanc", blancs);
    char ex[64];
    t.ReelExposantDeuxChiffre(12345.0, 2, ex);
    AfficherTexte("exposant", ex);
    t.ReelExposantDeuxChiffre(-0.5, 1, ex);
    AfficherTexte("exposant_negatif", ex);
    int indice = -1;
    // The conditional operator completes the call before reading indice, so the printed value is
    // the one the search left there.
    Afficher("chercher_mot", t.ChercherMot("abcabc", "ca", 4, indice) ? indice : -1);
    Afficher("chercher_caractere", t.ChercherCaractere("abcabc", 'c', 4));
    char entier[16] = "123";
    char reel[16] = "1,5";
    Afficher("est_entier", t.EstEntier(entier) ? 1 : 0);
    Afficher("est_reel", t.EstReel(reel) ? 1 : 0);

    FILE* f = std::fopen("colonnes.txt", "w");
    std::fputs("# energy flux\n1.0  10.0\n  2.0 20.0\n! comment\n3.0\t30.0\n", f);
    // Closing flushes the buffered text to disk, which has to happen before Fichier reads the same
    // file.
    std::fclose(f);
    Fichier fichier("colonnes.txt");
    Afficher("ouvrir", fichier.OuvrirLecture(1) ? 1 : 0);
    Afficher("nb_ligne", fichier.NbLigne());
    vector<double> colonne;
    Afficher("colonne_6", fichier.LireColonneDouble(&colonne, 6) ? 1 : 0);
    Afficher("colonne_6_lus", colonne.size());
    Afficher("colonne_2", fichier.LireColonneDouble(&colonne, 2) ? 1 : 0);
    // The size test guards the two indexed reads; any other count prints -1.
    Afficher("colonne_2_somme", colonne.size() == 2 ? colonne[0] + colonne[1] : -1);
    Afficher("fermer", fichier.Fermer() ? 1 : 0);
    // Nothing here creates this file, so the case relies on the working directory not holding one
    // of that name.
    Fichier absent("absent.txt");
    Afficher("tester_absent", absent.TesterOuverture("absent.txt") ? 1 : 0);
    return 0;
}
