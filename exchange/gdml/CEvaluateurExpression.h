// Arithmetic expressions of GDML attributes and defines, with complex values, named variables,
// functions and an angle mode. "*", "/" and "%" bind tighter than "+" and "-"; there is no power
// operator. Errors are raised as ErreurEvaluation, carrying the error text and the expression.
//
// The work is bounded: at most kLongueurMax non-blank characters, kProfondeurMax nested groups
// (parentheses and function calls), binary literals of at most 32 digits, and a factorial above
// 170 is infinite at once. A result that is not finite is an error.
#pragma once

#include <complex>
#include <map>
#include <stdexcept>
#include <string>

using Complexe = std::complex<double>;

class ErreurEvaluation : public std::runtime_error {
public:
    ErreurEvaluation(const std::string& texte, const std::string& expression)
        : std::runtime_error(texte), m_texte(texte), m_expression(expression) {}
    const std::string& Texte() const { return m_texte; }
    const std::string& Expression() const { return m_expression; }

private:
    std::string m_texte;
    std::string m_expression;
};

class CEvaluateurExpression {
public:
    static constexpr size_t kLongueurMax = 4999;
    static constexpr int kProfondeurMax = 200;
    static constexpr int kChiffresBinairesMax = 32;

    // Trigonometric functions take and give degrees when true, radians when false.
    bool m_degres = false;

    // The value of an expression, or of an assignment "name=expression", which also sets the
    // variable (created when absent). Blanks are ignored; a blank text is 0.
    Complexe Evaluer(const std::string& texte);
    // Sets a variable as an assignment would (its name without blanks must begin with a letter).
    void Affecter(const std::string& nom, const Complexe& valeur);
    // The variable's value; false when there is none of that exact name.
    bool Variable(const std::string& nom, Complexe& valeur) const;

    // Real part, or the error "Error: Complex value" when the imaginary part is not exactly 0.
    double ValeurReelle(const Complexe& z);
    // 1 x 2 x ... x n for n the truncated value; infinite above 170.
    double Factorielle(double v);

private:
    [[noreturn]] void Erreur(const std::string& texte) const;
    Complexe EvaluerSomme(const char* s, size_t n, int profondeur);
    // The first operand of s and the number of characters it took.
    Complexe EvaluerFacteur(const char* s, size_t n, size_t& pris, int profondeur);
    // After a function's "(": one or two arguments; the characters up to and including ")".
    size_t LireArguments(const char* s, size_t n, int nombre, Complexe& a, Complexe& b,
                         int profondeur);
    // The longest variable name beginning s; null when none.
    const std::pair<const std::string, Complexe>* PlusLongueVariable(const char* s, size_t n) const;

    std::map<std::string, Complexe> m_variables;
    std::string m_expression;  // the text being evaluated, named by the errors
};
