#include "exchange/gdml/CEvaluateurExpression.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/Texte.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;
constexpr double kDegreEnRadian = 0.017453292519943295;
constexpr double kLog10e = 0.4342944819032518;

// Subtracting from zero keeps a zero part positive, so that sqr(-4) lies on the upper side of
// the branch cut (2i), as in the files' conventions.
Complexe Oppose(const Complexe& z) { return Complexe(0.0 - z.real(), 0.0 - z.imag()); }

bool Signe(char c) { return c == '+' || c == '-'; }
bool Delimiteur(char c) { return std::strchr("+-*/%,)", c) != nullptr && c != '\0'; }
bool Chiffre(char c) { return c >= '0' && c <= '9'; }
bool Lettre(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// True when s (n characters) begins with the name, letters compared without case.
bool Commence(const char* s, size_t n, const char* nom) {
    const size_t l = std::strlen(nom);
    if (l > n) return false;
    for (size_t i = 0; i < l; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != nom[i]) return false;
    return true;
}

enum Fonction {
    F_FACTORIELLE,
    F_ABS,
    F_ASIN,
    F_ACOS,
    F_ATAN,
    F_COSH,
    F_COS,
    F_SINH,
    F_SIN,
    F_TANH,
    F_TAN,
    F_CPX,
    F_EXP,
    F_IM,
    F_INT,
    F_LN,
    F_LOG,
    F_MAX,
    F_MIN,
    F_NORM,
    F_POW,
    F_POL,
    F_RE,
    F_SQRN,
    F_SQR,
};

struct DescriptionFonction {
    const char* nom;  // with its "("
    Fonction f;
    int arguments;
};

const DescriptionFonction kFonctions[] = {
    {"!(", F_FACTORIELLE, 1}, {"abs(", F_ABS, 1},   {"asin(", F_ASIN, 1}, {"acos(", F_ACOS, 1},
    {"atan(", F_ATAN, 1},     {"cosh(", F_COSH, 1}, {"cos(", F_COS, 1},   {"sinh(", F_SINH, 1},
    {"sin(", F_SIN, 1},       {"tanh(", F_TANH, 1}, {"tan(", F_TAN, 1},   {"cpx(", F_CPX, 2},
    {"exp(", F_EXP, 1},       {"im(", F_IM, 1},     {"int(", F_INT, 1},   {"ln(", F_LN, 1},
    {"log(", F_LOG, 1},       {"max(", F_MAX, 2},   {"min(", F_MIN, 2},   {"norm(", F_NORM, 1},
    {"pow(", F_POW, 2},       {"pol(", F_POL, 2},   {"re(", F_RE, 1},     {"sqrn(", F_SQRN, 2},
    {"sqr(", F_SQR, 1},
};

}  // namespace

void CEvaluateurExpression::Erreur(const std::string& texte) const {
    throw ErreurEvaluation(texte, m_expression);
}

Complexe CEvaluateurExpression::Evaluer(const std::string& texte) {
    std::string t;
    t.reserve(texte.size());
    for (const char c : texte)
        if (!std::isspace(static_cast<unsigned char>(c))) t += c;
    m_expression = texte;
    if (t.empty()) return Complexe(0.0, 0.0);
    if (t.size() > kLongueurMax)
        Erreur(
            Format("Error: Expression longer than %d characters", static_cast<int>(kLongueurMax)));
    const size_t egal = t.find('=');
    const size_t debut = egal == std::string::npos ? 0 : egal + 1;
    const Complexe v = EvaluerSomme(t.data() + debut, t.size() - debut, 0);
    if (!std::isfinite(v.real()) || !std::isfinite(v.imag()))
        Erreur("Error: The value is not a finite number");
    if (egal != std::string::npos) {
        if (!Lettre(t[0])) Erreur("Variable must begin with alpha");
        m_variables[t.substr(0, egal)] = v;
    }
    return v;
}

void CEvaluateurExpression::Affecter(const std::string& nom, const Complexe& valeur) {
    std::string n;
    for (const char c : nom)
        if (!std::isspace(static_cast<unsigned char>(c))) n += c;
    if (n.empty() || !Lettre(n[0])) {
        m_expression = nom;
        Erreur("Variable must begin with alpha");
    }
    m_variables[n] = valeur;
}

bool CEvaluateurExpression::Variable(const std::string& nom, Complexe& valeur) const {
    const auto it = m_variables.find(nom);
    if (it == m_variables.end()) return false;
    valeur = it->second;
    return true;
}

double CEvaluateurExpression::ValeurReelle(const Complexe& z) {
    if (z.imag() != 0.0) Erreur("Error: Complex value");
    return z.real();
}

double CEvaluateurExpression::Factorielle(double v) {
    if (v < 0) Erreur("Factorial do not handle negative values");
    if (std::isnan(v)) return v;
    // 171! is beyond the doubles: no need to multiply up to a huge n.
    if (v >= 171.0) return HUGE_VAL;
    const int n = static_cast<int>(v);
    double r = 1.0;
    for (int i = 2; i <= n; ++i) r *= i;
    return r;
}

const std::pair<const std::string, Complexe>* CEvaluateurExpression::PlusLongueVariable(
    const char* s, size_t n) const {
    // The largest key not above the text is its longest prefix among the keys when it is a
    // prefix at all; otherwise no key longer than the common part can be one.
    std::string q(s, n);
    while (!q.empty()) {
        auto it = m_variables.upper_bound(q);
        if (it == m_variables.begin()) return nullptr;
        --it;
        const std::string& k = it->first;
        if (k.size() <= q.size() && q.compare(0, k.size(), k) == 0) return &*it;
        size_t c = 0;
        while (c < k.size() && c < q.size() && k[c] == q[c]) ++c;
        q.resize(c);
    }
    return nullptr;
}

Complexe CEvaluateurExpression::EvaluerSomme(const char* s, size_t n, int profondeur) {
    // Terms are added from the right, as a recursion on each "+" or "-" would add them.
    std::vector<Complexe> termes;
    size_t i = 0;
    for (;;) {
        bool oppose = false;
        while (i < n && Signe(s[i])) {
            if (s[i] == '-') oppose = !oppose;
            ++i;
        }
        size_t pris = 0;
        Complexe v = EvaluerFacteur(s + i, n - i, pris, profondeur);
        i += pris;
        if (oppose) v = Oppose(v);
        while (i < n && !Signe(s[i])) {
            const char op = s[i];
            if (op != '*' && op != '/' && op != '%') Erreur(Format("What ??? '%c'", op));
            ++i;
            bool o = false;
            while (i < n && Signe(s[i])) {
                if (s[i] == '-') o = !o;
                ++i;
            }
            Complexe w = EvaluerFacteur(s + i, n - i, pris, profondeur);
            i += pris;
            if (o) w = Oppose(w);
            if (op == '*') {
                v = v * w;
                continue;
            }
            if (w.real() == 0.0 && w.imag() == 0.0) Erreur("Division by Zero");
            if (op == '/') {
                v = v / w;
            } else {
                if (v.imag() != 0.0 || w.imag() != 0.0) Erreur("Error: Complex value");
                v = Complexe(std::fmod(v.real(), w.real()), 0.0);
            }
        }
        termes.push_back(v);
        if (i >= n) break;
    }
    Complexe total = termes.back();
    for (size_t k = termes.size() - 1; k-- > 0;) total = termes[k] + total;
    return total;
}

size_t CEvaluateurExpression::LireArguments(const char* s, size_t n, int nombre, Complexe& a,
                                            Complexe& b, int profondeur) {
    if (profondeur >= kProfondeurMax)
        Erreur(Format("Error: Nesting deeper than %d levels", kProfondeurMax));
    int compte = 1;
    size_t fin = 0, virgule = std::string::npos;
    for (; fin < n; ++fin) {
        if (s[fin] == '(') ++compte;
        else if (s[fin] == ')' && --compte == 0) break;
        else if (s[fin] == ',' && compte == 1 && virgule == std::string::npos) virgule = fin;
    }
    if (fin >= n) Erreur("Error: Missing ')'");
    if (nombre == 1) {
        a = EvaluerSomme(s, fin, profondeur + 1);
    } else {
        if (virgule == std::string::npos) Erreur("Error: Missing ','");
        a = EvaluerSomme(s, virgule, profondeur + 1);
        b = EvaluerSomme(s + virgule + 1, fin - virgule - 1, profondeur + 1);
    }
    return fin + 1;
}

Complexe CEvaluateurExpression::EvaluerFacteur(const char* s, size_t n, size_t& pris,
                                               int profondeur) {
    pris = 0;
    if (n > 0 && s[0] == '(') {
        Complexe a, b;
        pris = 1 + LireArguments(s + 1, n - 1, 1, a, b, profondeur);
        return a;
    }
    for (const DescriptionFonction& d : kFonctions) {
        if (!Commence(s, n, d.nom)) continue;
        const size_t l = std::strlen(d.nom);
        Complexe a, b;
        pris = l + LireArguments(s + l, n - l, d.arguments, a, b, profondeur);
        const Complexe angle = m_degres ? a * kDegreEnRadian : a;
        const double versDegres = m_degres ? 360.0 / 6.283185307179586 : 1.0;
        switch (d.f) {
            case F_FACTORIELLE: return Factorielle(ValeurReelle(a));
            case F_ABS: return std::abs(a);
            case F_ASIN: return std::asin(a) * versDegres;
            case F_ACOS: return std::acos(a) * versDegres;
            case F_ATAN: return std::atan(a) * versDegres;
            case F_COS: return std::cos(angle);
            case F_COSH: return std::cosh(angle);
            case F_SIN: return std::sin(angle);
            case F_SINH: return std::sinh(angle);
            case F_TAN: return std::tan(angle);
            case F_TANH: return std::tanh(angle);
            case F_CPX: {
                const double bas = ValeurReelle(a), haut = ValeurReelle(b);
                const double x = ValeurReelle(m_variables[std::string("x")]);
                return (bas <= x && x < haut) ? 1.0 : 0.0;
            }
            case F_EXP: return std::exp(a);
            case F_IM: return a.imag();
            case F_INT: return std::trunc(ValeurReelle(a));
            case F_LN: return std::log(a);
            case F_LOG: return std::log(a) * kLog10e;
            case F_MAX: {
                const double x = ValeurReelle(a), y = ValeurReelle(b);
                return x > y ? x : y;
            }
            case F_MIN: {
                const double x = ValeurReelle(a), y = ValeurReelle(b);
                return x < y ? x : y;
            }
            case F_NORM: return a.real() * a.real() + a.imag() * a.imag();
            case F_POW: {
                const double x = ValeurReelle(a), y = ValeurReelle(b);
                return std::pow(x, y);
            }
            case F_POL: {
                const double r = ValeurReelle(a);
                double t = ValeurReelle(b);
                if (m_degres) t *= kDegreEnRadian;
                return Complexe(r * std::cos(t), r * std::sin(t));
            }
            case F_RE: return a.real();
            case F_SQR: return std::sqrt(a);
            case F_SQRN: return std::pow(a, 1.0 / ValeurReelle(b));
        }
    }
    if (n >= 2 && s[0] == '0' && (s[1] == 'b' || s[1] == 'B')) {
        size_t i = 2;
        unsigned long long v = 0;
        while (i < n && (s[i] == '0' || s[i] == '1')) {
            if (static_cast<int>(i - 2) >= kChiffresBinairesMax)
                Erreur(Format("Error: Binary number of more than %d digits", kChiffresBinairesMax));
            v = v * 2 + static_cast<unsigned>(s[i] - '0');
            ++i;
        }
        pris = i;
        return static_cast<double>(v);
    }
    if (n == 0 || (!Chiffre(s[0]) && s[0] != '.')) {
        if (const auto* var = PlusLongueVariable(s, n)) {
            pris = var->first.size();
            return var->second;
        }
        const auto fini = [&](size_t l) { return l == n || Delimiteur(s[l]); };
        if (Commence(s, n, "pi") && fini(2)) {
            pris = 2;
            return kPi;
        }
        if (n >= 1 && s[0] == 'e' && fini(1)) {
            pris = 1;
            return kE;
        }
        size_t l = 0;
        while (l < n && !Delimiteur(s[l])) ++l;
        if (l == 0) Erreur("Syntax Error");
        Erreur(Format("Syntax Error: '%s'", std::string(s, std::min<size_t>(l, 99)).c_str()));
    }
    size_t i = 0;
    while (i < n && Chiffre(s[i])) ++i;
    const size_t entiers = i;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && Chiffre(s[i])) ++i;
    }
    if (entiers == 0 && i == 1) Erreur("Syntax Error");  // a point without digits
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && Signe(s[j])) ++j;
        if (j < n && Chiffre(s[j])) {
            while (j < n && Chiffre(s[j])) ++j;
            i = j;
        }
    }
    const double v = TexteEnDouble(std::string(s, i).c_str(), nullptr);
    if (i < n && s[i] == 'i') {
        pris = i + 1;
        return Complexe(0.0, v);
    }
    pris = i;
    return v;
}
