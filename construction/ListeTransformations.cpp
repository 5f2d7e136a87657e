#include "construction/ListeTransformations.h"

#include "construction/RepereComposant.h"
#include "foundation/AccesRegistre.h"
#include "foundation/ValeursRegistre.h"
#include "model/CComposant.h"

namespace liste_transformations {

namespace {

using T = CTransformation;

bool Dans(const CComposant& c, int index) { return index >= 0 && index < c.NbTransformations(); }

CMatrice Placement(const CComposant& c, int index) {
    CMatrice m;
    c.GetMatriceCumulee(m, index);
    return m;
}

void AppliquerVecteur(const CMatrice& m, ValeursTransformation& v) {
    const CDPoint r = repere::Vecteur(m, CDPoint(v[0], v[1], v[2]));
    v[0] = r.x, v[1] = r.y, v[2] = r.z;
}

void AppliquerPoint(const CMatrice& m, ValeursTransformation& v) {
    const CDPoint r = repere::Point(m, CDPoint(v[3], v[4], v[5]));
    v[3] = r.x, v[4] = r.y, v[5] = r.z;
}

}  // namespace

bool UtiliseVecteur(int32_t g) {
    return g == T::Translation || g == T::Rotation || g == T::Reflexion || g == T::Homothetie;
}
bool UtilisePoint(int32_t g) {
    return g == T::Rotation || g == T::Reflexion || g == T::SymetriePoint;
}
bool UtiliseAngle(int32_t g) { return g == T::Rotation; }
bool GenreConnu(int32_t g) { return g >= T::Translation && g <= T::Homothetie; }

unsigned TexteGenre(int32_t g) {
    switch (g) {
        case T::Translation: return 34741;
        case T::Rotation: return 34742;
        case T::Reflexion: return 34744;
        case T::SymetriePoint: return 34743;
        case T::Homothetie: return 34745;
        default: return 0;
    }
}

CTransformation ParDefaut(int choix) {
    switch (choix) {
        case 1: return T(T::Rotation, 0, 0, 1, 0, 0, 0, 0);
        case 2: return T(T::Reflexion, 0, 0, 0, 0, 0, 0, 0);
        case 3: return T(T::SymetriePoint, 0, 0, 0, 0, 0, 0, 0);
        case 4: return T(T::Homothetie, 1, 1, 1, 0, 0, 0, 0);
        default: return T(T::Translation, 0, 0, 0, 0, 0, 0, 0);
    }
}

ValeursTransformation Charger(const CComposant& c, int index, bool global) {
    const int32_t g = Dans(c, index) ? c.transformations[size_t(index)]->type : 0;
    ValeursTransformation v{};
    if (g == T::Homothetie) v[0] = v[1] = v[2] = 1;
    if (!Dans(c, index)) return v;
    const CTransformation& t = *c.transformations[size_t(index)];
    const CMatrice m = global ? Placement(c, index) : CMatrice();
    if (UtiliseVecteur(g)) {
        v[0] = t.valeurs[0], v[1] = t.valeurs[1], v[2] = t.valeurs[2];
        if (global) AppliquerVecteur(m, v);
    }
    if (UtilisePoint(g)) {
        v[3] = t.valeurs[3], v[4] = t.valeurs[4], v[5] = t.valeurs[5];
        if (global) AppliquerPoint(m, v);
    }
    if (UtiliseAngle(g)) v[6] = t.valeurs[6];
    return v;
}

unsigned Stocker(CComposant& c, int index, bool global, const ValeursTransformation& valeurs) {
    if (!Dans(c, index)) return 0;
    CTransformation& t = *c.transformations[size_t(index)];
    const int32_t g = t.type;
    if (!GenreConnu(g)) return 0;
    ValeursTransformation v = valeurs;
    if (global) {
        CMatrice inverse;
        if (!repere::Inverser(Placement(c, index), inverse)) return kRepereSingulier;
        AppliquerVecteur(inverse, v);
        AppliquerPoint(inverse, v);
    }
    t.Vider();
    t.type = g;
    if (g == T::Homothetie) t.valeurs[0] = t.valeurs[1] = t.valeurs[2] = 1;
    for (int i = 0; i < 3; ++i) {
        if (UtiliseVecteur(g)) t.valeurs[i] = v[size_t(i)];
        if (UtilisePoint(g)) t.valeurs[3 + i] = v[size_t(3 + i)];
    }
    if (UtiliseAngle(g)) t.valeurs[6] = v[6];
    const double* p = t.valeurs;
    if ((g == T::Rotation || g == T::Reflexion) && p[0] == 0 && p[1] == 0 && p[2] == 0)
        return kVecteurNul;
    if (g == T::Homothetie && (p[0] == 0 || p[1] == 0 || p[2] == 0)) return kFacteurNul;
    return 0;
}

bool ConvertirRepere(const CComposant& c, int index, bool versGlobal, ValeursTransformation& v) {
    CMatrice m;
    if (index >= 0) m = Placement(c, index);
    if (!versGlobal) {
        CMatrice inverse;
        if (!repere::Inverser(m, inverse)) return false;
        m = inverse;
    }
    if (!Dans(c, index)) return true;
    const int32_t g = c.transformations[size_t(index)]->type;
    if (g != T::SymetriePoint) AppliquerVecteur(m, v);
    if (g != T::Translation) AppliquerPoint(m, v);
    return true;
}

int Ajouter(CComposant& c, int selection, int insertion, int choix) {
    int position = selection < 0 ? 0 : selection + (insertion == 1 ? 1 : 0);
    if (position > c.NbTransformations()) position = c.NbTransformations();
    c.InsererTransformation(position, ParDefaut(choix));
    return position;
}

int Supprimer(CComposant& c, int selection) {
    if (!Dans(c, selection)) return -2;
    c.SupprimerTransformation(selection);
    if (c.NbTransformations() == 0) return -1;
    return selection == 0 ? c.NbTransformations() - 1 : selection - 1;
}

void ReglagesAjout::Lire() {
    if (!OuvrirCleRegistre()) return;
    LireValeurRegistreBornee<int32_t>("Insertion", insertion, 0, 1);
    LireValeurRegistreBornee<int32_t>("Type de transformation", type, 0, 4);
    FermerCleRegistre();
}

void ReglagesAjout::Ecrire() const {
    if (!OuvrirCleRegistre()) return;
    EcrireValeurRegistre("Type de transformation", &type, sizeof type);
    EcrireValeurRegistre("Insertion", &insertion, sizeof insertion);
    FermerCleRegistre();
}

void MarquerMaillageParent(CComposant& c) {
    if (c.EstFeuille() && c.parent && c.parent->etatMaillage != CComposant::MaillageEchoue)
        c.parent->etatMaillage = CComposant::MaillageARefaire;
}

}  // namespace liste_transformations
