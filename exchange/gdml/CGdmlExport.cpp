/*
 * Turns a component tree and its material list into GDML text: a main file, in some option
 * settings a separate materials file, and one file for each CAD solid that is the whole body of
 * its element. Executer builds the texts in memory in fichiers_, and Ecrire puts them on disk once
 * the whole run has succeeded. The stages depend on their order: numbers, then names, then
 * materials, vertices, solids and finally the structure, since each reads maps that an earlier one
 * filled. Names are the links between the sections, so the function that writes a definition and
 * the one that refers to it must get the name from the same source, mostly GetNomVolume and
 * Numero. Errors go to erreur_ and stop the run, while a user stop is polled through Stoppe.
 */
#include "exchange/gdml/CGdmlExport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>

#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CElement.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "ray_query/CBoitesEnglobantes.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The format must hold exactly one conversion for a double; snprintf cuts the text at 63
// characters.
std::string Format(const char* f, double v) {
    char b[64];
    std::snprintf(b, sizeof b, f, v);
    return b;
}
// Six decimals, the form used for lengths and angles: 12.5 gives "12.500000", and a value below
// 0.0000005 gives "0.000000".
std::string F(double v) { return Format("%f", v); }
std::string Entier(long long v) { return std::to_string(v); }

// Changes the letters a to z alone, so accented letters stored as several bytes pass through
// unchanged. The result serves mainly as a key for comparing names without regard to case.
std::string Majuscules(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

void Remplacer(std::string& s, const std::string& de, const std::string& par) {
    if (de.empty()) return;
    size_t p = 0;
    while ((p = s.find(de, p)) != std::string::npos) {
        s.replace(p, de.size(), par);
        // Resumes after the inserted text. This ends the loop even when par contains de, but a
        // match formed by the inserted text and what follows it is missed in this pass.
        p += par.size();
    }
}

// Right-handed turn by a radians about axis 0, 1 or 2. The two other axes are taken in cyclic
// order, so axis 0 gives i = 1, j = 2 and axis 1 gives i = 2, j = 0, which keeps the sign right
// for Y. The remaining entries rely on a new CMatrice being the identity.
CMatrice RotationAxe(int axe, double a) {
    CMatrice m;
    const double c = std::cos(a), s = std::sin(a);
    const int i = (axe + 1) % 3, j = (axe + 2) % 3;
    m(i, i) = c;
    m(i, j) = -s;
    m(j, i) = s;
    m(j, j) = c;
    return m;
}

// The shift sits in column 3, so points are column vectors and in a product A * B it is B that
// acts first.
CMatrice Translation(double x, double y, double z) {
    CMatrice m;
    m(0, 3) = x;
    m(1, 3) = y;
    m(2, 3) = z;
    return m;
}

// Placement of the component's records (M = T1 x ... x Tn).
CMatrice MatriceListe(const CComposant* c) {
    // With this order of products the last record of the list acts first on a point of the
    // component.
    CMatrice m;
    for (const auto& t : c->transformations) m.Composer(*t);
    return m;
}

// Whether the box keeps a cavity (inner sides all positive).
bool BoiteCreuse(const CComposant* c) {
    // A 10 x 10 x 10 box of thickness 4 keeps a cavity of side 2; at thickness 5 the side is 0 and
    // the box counts as full. Boite writes the subtraction and GetNomVolume adds "__Hollow" on
    // this same test, so both must keep using it.
    const double t = c->epaisseur;
    return c->type == CComposant::Boite && t > 0 && c->dim1 - 2 * t > 0 && c->dim2 - 2 * t > 0 &&
           c->dim3 - 2 * t > 0;
}

// Either a density that is not positive or the material number 0 makes a component void. In an
// element, such a child is cut out of the body instead of being joined to it.
bool EstVide(const CComposant* c) { return c->densite <= 0 || c->materiau == 0; }

// Applied once, when Ecrire stores a file; until then the texts are built with plain "\n".
std::string Ligne(const std::string& texte) { return TexteFinsDeLigneCRLF(texte); }

// Declared here because Executer needs them before their definitions, which stand with the solids
// further down.
int IndexCorps(const CComposant* e);
int MembresChaine(const CComposant* e, int corps);

}  // namespace

// --- Texts ---------------------------------------------------------------------------------

std::string CGdmlExport::TexteXml(const std::string& t) {
    // Reads the text byte by byte as UTF-8 and falls back to Latin-1 for a byte that does not
    // start an accepted sequence, so names from either encoding come out as UTF-8. Control
    // characters are dropped because XML 1.0 does not allow most of them.
    std::string r;
    const auto* s = reinterpret_cast<const unsigned char*>(t.data());
    const size_t n = t.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            // Tab and line feed become a space; the other control characters, carriage return
            // included, are dropped.
            if (c >= 0x20 || c == '\t' || c == '\n')
                r += static_cast<char>(c == '\t' || c == '\n' ? ' ' : c);
            // DEL passed the test above and was just appended, so there is a character to remove.
            if (c == 0x7F) r.pop_back();
            ++i;
            continue;
        }
        int len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        bool ok = len > 0 && i + static_cast<size_t>(len) <= n;
        for (int k = 1; ok && k < len; ++k) ok = (s[i + static_cast<size_t>(k)] & 0xC0) == 0x80;
        if (ok && len == 3) {
            const unsigned cp =
                ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
            // Refuses overlong forms, the surrogate range and the two code points XML excludes,
            // although their bytes have the right shape.
            ok = cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) && cp != 0xFFFE && cp != 0xFFFF;
        }
        if (ok && len == 4) {
            // The last two bytes supply the low 12 bits, which cannot move the value across either
            // limit, so they are left out of the code point.
            const unsigned cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12);
            ok = cp >= 0x10000 && cp <= 0x10FFFF;
        }
        if (ok && len == 2 && c == 0xC2 && s[i + 1] < 0xA0) ok = false;  // C1 controls
        if (ok) {
            r.append(t, i, static_cast<size_t>(len));
            i += static_cast<size_t>(len);
        } else {
            // Example: 0xE9 becomes 0xC3 0xA9, since 0xE9 >> 6 is 3 and 0xE9 & 0x3F is 0x29. Bytes
            // from 0x80 to 0x9F are control codes in Latin-1 and write nothing.
            if (c >= 0xA0) {  // a Latin-1 byte
                r += static_cast<char>(0xC0 | (c >> 6));
                r += static_cast<char>(0x80 | (c & 0x3F));
            }
            ++i;
        }
    }
    return r;
}

std::string CGdmlExport::EchapperAttribut(const std::string& texte) {
    // Must be applied once to a given text: a second pass would turn "&amp;" into "&amp;amp;". The
    // characters replaced are ASCII, so they cannot match inside a multi-byte character.
    std::string r;
    for (char c : TexteXml(texte)) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            case '\'': r += "&apos;"; break;
            default: r += c;
        }
    }
    return r;
}

std::string CGdmlExport::TexteCommentaire(const std::string& texte) {
    // XML forbids "--" inside a comment and "-" just before its end. One replacement pass may
    // leave a pair behind: "a---b" first gives "a- --b" and then "a- - -b", hence the loop that
    // follows.
    std::string r = TexteXml(texte);
    while (r.find("--") != std::string::npos) Remplacer(r, "--", "- -");
    // Without the space, a text ending in "-" would run into the closing mark of the comment.
    if (!r.empty() && r.back() == '-') r += ' ';
    return r;
}

std::string CGdmlExport::NettoyerNom(const std::string& nom) {
    // Folds a model name to a plain one. Example: " Tôle-2 <A> " is trimmed, then becomes
    // "Tole_2_A". The result may be empty, and characters outside the table stay, so NomXml is
    // applied as well where an identifier is needed.
    std::string s = TexteXml(nom);
    // Trimming must come before the table, which would turn the outer blanks into "_".
    CComposant::SupprimerBlancsExtremes(s);
    static const char* const table[][2] = {
        {" ", "_"}, {">", ""},  {"<", ""},  {"'", "_"}, {"\"", "_"}, {"-", "_"}, {"+", "p"},
        {"*", "f"}, {"@", "a"}, {"#", "d"}, {"&", "e"}, {"^", "c"},  {"é", "e"}, {"è", "e"},
        {"ê", "e"}, {"ë", "e"}, {"ù", "u"}, {"û", "u"}, {"ü", "u"},  {"à", "a"}, {"â", "a"},
        {"ä", "a"}, {"î", "i"}, {"ï", "i"}, {"ô", "o"}, {"ö", "o"},  {"ç", "c"}, {"É", "E"},
        {"È", "E"}, {"Ê", "E"}, {"À", "A"}, {"Ç", "C"}, {"Ô", "O"},  {"Î", "I"}, {"Û", "U"},
        {"Ü", "U"}, {"Ö", "O"}, {"Ä", "A"}};
    // No replacement text is itself a key of the table, so the order of its entries does not
    // change the result.
    for (const auto& p : table) Remplacer(s, p[0], p[1]);
    // Characters XML names cannot hold in attribute values are escaped by the writer; ampersands
    // and quotes are already folded here.
    return s;
}

std::string CGdmlExport::NomXml(const std::string& nom) {
    // Names are XML identifiers: letters (any script), digits, '.', '-', '_', not starting with
    // a digit, '.' or '-'. Latin-1 symbols and general punctuation become '_'.
    std::string r;
    const std::string t = TexteXml(nom);
    for (size_t i = 0; i < t.size();) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c < 0x80) {
            // A character that does not fit is replaced rather than dropped: "a/b" gives "a_b".
            r += std::isalnum(c) || c == '.' || c == '-' || c == '_' ? static_cast<char>(c) : '_';
            ++i;
            continue;
        }
        const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        // A four-byte character is not decoded: 0x10000 is enough to fall under the last test
        // below, and it becomes "_".
        unsigned cp = n == 2   ? ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(t[i + 1]) & 0x3Fu)
                      : n == 3 ? ((c & 0x0Fu) << 12) |
                                     ((static_cast<unsigned char>(t[i + 1]) & 0x3Fu) << 6) |
                                     (static_cast<unsigned char>(t[i + 2]) & 0x3Fu)
                               : 0x10000;
        // 0xD7 and 0xF7 are the multiplication and division signs, which lie among the Latin-1
        // letters and so need their own tests.
        const bool symbole = (cp >= 0xA0 && cp <= 0xBF) || cp == 0xD7 || cp == 0xF7 ||
                             (cp >= 0x2000 && cp <= 0x2BFF) || (cp >= 0x3000 && cp <= 0x303F) ||
                             cp >= 0xE000;
        if (symbole) r += '_';
        else r.append(t, i, n);
        i += n;
    }
    // Example: "2mm" gives "_2mm". An empty text stays empty, and the callers that build
    // identifiers then choose a fallback name.
    if (!r.empty() &&
        (std::isdigit(static_cast<unsigned char>(r[0])) || r[0] == '.' || r[0] == '-'))
        r = "_" + r;
    return r;
}

std::string CGdmlExport::TexteAngle(double a) {
    // Angles within 1e-5 of these multiples of pi are written by name, so the reader gets the
    // exact constant instead of six decimals. The names are those Defines writes in the main file,
    // so a file that receives such a text must declare them too. Example: 1.570796 gives "HALFPI".
    const double tol = 1e-5;
    if (std::fabs(a - kPi) < tol) return "PI";
    if (std::fabs(a + kPi) < tol) return "-1.*PI";
    if (std::fabs(a - 2 * kPi) < tol) return "TWOPI";
    if (std::fabs(a + 2 * kPi) < tol) return "-1.*TWOPI";
    if (std::fabs(a - kPi / 2) < tol) return "HALFPI";
    if (std::fabs(a + kPi / 2) < tol) return "-1.*HALFPI";
    return F(a);
}

// Ten significant digits, for densities, fractions and molar masses: 1.234e-7 survives here, while
// six decimals would write it as zero.
std::string CGdmlExport::TexteNombre(double v) { return Format("%.10g", v); }

// Splits the rotation part of m into three turns about X, Y and Z and returns them with the
// opposite sign, as GDML placements expect. Example: a quarter turn about X has a[1][2] = -1 and
// a[2][2] = 0, so al is pi/2 and x is -pi/2, which Rotation writes as "-1.*HALFPI".
void CGdmlExport::AnglesRotation(const CMatrice& m, double& x, double& y, double& z) {
    // a = Rx(al) Ry(be) Rz(ga); the written angles are their opposites.
    double a[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a[i][j] = m(i, j);
    // This is the size of cos(be). Near zero, the X and Z turns act about the same line and cannot
    // be told apart, so al is set to 0 and ga takes the whole turn.
    const double cb = std::hypot(a[1][2], a[2][2]);
    const double al = cb > 1e-12 ? std::atan2(-a[1][2], a[2][2]) : 0.0;
    // b = Rx(-al) a = Ry(be) Rz(ga): row 1 is (sin ga, cos ga, 0).
    const double ca = std::cos(al), sa = std::sin(al);
    double b[3][3];
    for (int j = 0; j < 3; ++j) {
        b[0][j] = a[0][j];
        b[1][j] = ca * a[1][j] + sa * a[2][j];
        b[2][j] = -sa * a[1][j] + ca * a[2][j];
    }
    // Undoing al first makes these two angles stable even when cos(be) is close to 0. b[2][2] then
    // equals that cosine taken positive, so be stays between -pi/2 and pi/2.
    const double ga = std::atan2(b[1][0], b[1][1]);
    const double be = std::atan2(b[0][2], b[2][2]);
    // Keeps an exact zero from being returned as minus zero.
    x = al == 0.0 ? 0.0 : -al;
    y = be == 0.0 ? 0.0 : -be;
    z = ga == 0.0 ? 0.0 : -ga;
}

// --- Set-up and sequence -------------------------------------------------------------------

std::string CGdmlExport::CheminPrincipal(const std::string& chemin, std::string* dossierSortie,
                                         std::string* base) {
    // Derives the output folder, the base name and the main file from the path asked for. Example:
    // "/a/My part.gdml" has the base name "My part" and a folder starting with "/a/GDML_My_part",
    // the main file going inside it. The base name is returned uncleaned, because the headers
    // quote it as it is.
    std::string dossier = DossierDe(chemin);
    const std::string fichier = NomDe(chemin);
    if (dossier.empty()) {  // a bare file name: the current folder
        std::error_code ec;
        dossier = std::filesystem::current_path(ec).string();
        if (ec || dossier.empty()) dossier = ".";
    }
    // A dot in first place does not start an extension, so ".gdml" is its own base name rather
    // than an empty one.
    const size_t point = fichier.rfind('.');
    const std::string nomBase =
        point != std::string::npos && point > 0 ? fichier.substr(0, point) : fichier;
    // The last character can be read because the block above leaves dossier non-empty.
    if (dossier.back() != '/') dossier += '/';
    dossier += "GDML_" + NomFichierSur(NettoyerNom(nomBase)) + "/";
    if (dossierSortie) *dossierSortie = dossier;
    if (base) *base = nomBase;
    return dossier + NomFichierSur(fichier);
}

bool CGdmlExport::SetFichierSortie(CComposant* racine, CListeMateriaux* materiaux,
                                   int materiauMonde, const std::string& chemin) {
    // Must succeed before Ecrire. The model and the material list are kept as pointers and read
    // again by Ecrire, so they must outlive the export. The folder is created here, before there
    // is anything to write.
    m_racine = racine;
    m_materiaux = materiaux;
    m_materiauMonde = materiauMonde;
    m_cheminFichier = CheminPrincipal(chemin, &m_dossier, &m_nomBase);
    if (!CreerDossiers(m_dossier)) {
        erreur_ = "The folder \"" + m_dossier + "\" cannot be created.";
        Message(erreur_);
        return false;
    }
    return true;
}

void CGdmlExport::Pas() {
    if (m_progression) m_progression();
}

bool CGdmlExport::Stoppe() {
    // The stop is sticky: once the flag has been seen, arrete_ stays true until Ecrire resets it,
    // so the stages unwinding afterwards agree on the answer.
    if (m_arret && m_arret->load()) arrete_ = true;
    return arrete_;
}

void CGdmlExport::Message(const std::string& texte) {
    // Without a message callback the text goes to BoiteMessage.
    if (m_message) m_message(texte);
    else BoiteMessage(texte);
}

bool CGdmlExport::Visible(const CComposant* c) const {
    // Hidden components are left out only when the option is on. The functions that test this
    // return at once, so what lies under a hidden group is not visited either.
    return !m_optionVisible || c->GetModeAffichage() != CComposant::AffichageCache;
}

bool CGdmlExport::Ecrire(bool messages) {
    // Resets the state of the previous run, so that the same object can write again. messages_
    // governs the status texts and the final messages; several stages call Message directly
    // whatever its value.
    messages_ = messages;
    arrete_ = false;
    erreur_.clear();
    fichiers_.clear();
    const bool ok = Executer();
    // Placed before the test so that meshes reloaded for the export are released after a failure
    // or a stop too.
    LibererMaillages();
    if (!ok) {
        fichiers_.clear();
        return false;
    }
    // All texts are complete: each goes to a temporary and is renamed over its target.
    for (const auto& f : fichiers_) {
        // The loop ends at the first file that fails; those before it have already been replaced
        // on disk.
        if (!EcrireFichierAtomique(f.first, Ligne(f.second))) {
            erreur_ = "The file \"" + f.first + "\" cannot be written.";
            if (messages_) Message(erreur_);
            return false;
        }
    }
    return true;
}

bool CGdmlExport::Ecrire() { return Ecrire(true); }

bool CGdmlExport::Executer() {
    if (m_racine == nullptr || m_materiaux == nullptr || m_dossier.empty()) {
        erreur_ = "No model or output folder to write.";
        return false;
    }
    // Serves when a folder and a base name are known but no main path was set.
    if (m_cheminFichier.empty()) m_cheminFichier = m_dossier + NomFichierSur(m_nomBase) + ".gdml";
    // The progress step happens even when messages are off.
    auto etat = [&](unsigned n) {
        if (messages_ && m_texteEtat) m_texteEtat(Texte(n));
        Pas();
    };
    // A user stop ends quietly, with no error text and no message. Otherwise the message shown is
    // the general one of the stage, while erreur_ keeps a more precise text if the stage has set
    // one.
    auto echec = [&](unsigned n) {
        if (Stoppe()) return false;
        if (erreur_.empty()) erreur_ = Texte(n);
        if (messages_) Message(Texte(n));
        return false;
    };
    etat(34559);
    // The two counters restart so that posRef_ and rotRef_ names begin at 1 in each run.
    m_numeroPosition = m_numeroRotation = 1;
    numeros_.clear();
    // Numbers come first because PreparerNoms builds names from them.
    Numeroter(m_racine);
    PreparerNoms();
    if (!PreparerMateriaux()) return echec(34567);
    std::string principal;
    // These maps are keyed by component address; entries left from an earlier run could refer to
    // components that have changed or gone.
    prismes_.clear();
    prismesDefines_.clear();
    chaines_.clear();
    fichierPropre_.clear();
    if (m_optionTessellation) {
        // A CAD solid that is its element's whole body gets a file of its own.
        std::function<void(const CComposant*)> walk = [&](const CComposant* c) {
            if (c->type == CComposant::Element) {
                // IndexCorps gives -1 when there is no body, and the code counts on GetEnfant
                // returning null for it.
                const int b = IndexCorps(c);
                const CComposant* corps = c->GetEnfant(b);
                // A body that other children cut or extend must stay in the main file, where the
                // boolean solids refer to it by name.
                if (corps && corps->EstSolideCAO() && MembresChaine(c, b) == 0)
                    fichierPropre_.insert(corps);
            }
            for (const auto& e : c->enfants) walk(e.get());
        };
        // The set must be complete before Defines, which leaves out the vertices of these solids,
        // and before the solid and structure stages, which refer to their files.
        walk(m_racine);
    }
    EnTete(principal, false, "", m_cheminFichier);
    if (Stoppe()) return false;
    Defines(principal);
    if (Stoppe()) return echec(34566);
    etat(34560);
    etat(34561);
    std::string materiaux;
    if (!Materiaux(materiaux)) return echec(34567);
    // The same condition makes EnTete declare the materials entity; if the two differed,
    // "&materials;" would be used without a declaration or declared for nothing. The file name
    // must match the one EnTete puts in the entity.
    if (m_optionMateriaux || m_optionTessellation) {
        principal += "<!-- Materials definition CallBack -->\n\n&materials;\n\n";
        fichiers_[m_dossier + NomFichierSur(NettoyerNom(m_nomBase)) + "_materials.xml"] = materiaux;
    } else {
        // Written inline, the section starts at its own tag, since a second XML declaration in the
        // middle of the main file would be malformed.
        principal +=
            "<!-- Materials definition -->\n\n" + materiaux.substr(materiaux.find("<materials>"));
    }
    etat(34562);
    // Solids come before the structure because ElementComposite records in chaines_ the solid name
    // that Volume will refer to.
    if (!Solides(principal) || Stoppe()) return echec(34568);
    etat(34563);
    if (!Structure(principal) || Stoppe()) return echec(34569);
    fichiers_[m_cheminFichier] = principal;
    return true;
}

// --- Names -----------------------------------------------------------------------------------

void CGdmlExport::Numeroter(const CComposant* c) {
    // Parent before children, from 1 at the root, counting hidden components too. The number is
    // the size of the map plus one, so numeros_ must be empty when the walk starts.
    const int n = static_cast<int>(numeros_.size()) + 1;
    numeros_[c] = n;
    for (const auto& e : c->enfants) Numeroter(e.get());
}

int CGdmlExport::Numero(const CComposant* c) const {
    // 0 is never a valid number, as the walk starts at 1.
    const auto it = numeros_.find(c);
    return it == numeros_.end() ? 0 : it->second;
}

std::string CGdmlExport::NomModele(const CComposant* c) const {
    // With the naming option, a component left with a default or empty name borrows that of its
    // parent or grandparent, provided it is an only child. Example: a region "Shield" holding one
    // element "Element" with one unnamed CAD solid gives "Shield" for the three. The recursion
    // goes only towards the root, so it ends, and the duplicates are separated later by NomUnique.
    std::string nom = c->nom;
    CComposant::SupprimerBlancsExtremes(nom);
    if (!m_optionNommage) return nom;
    auto U = [](const CComposant* x, const CGdmlExport* self) {
        return Majuscules(NettoyerNom(self->NomModele(x)));
    };
    const CComposant* p = c->parent;
    const CComposant* gp = p ? p->parent : nullptr;
    if (c->type == CComposant::SolideCAO && nom.empty()) {
        // An only child is required because siblings borrowing the same name could no longer be
        // told apart.
        if (p && p->NbEnfants() == 1) {
            if (U(p, this) != "ELEMENT") return NomModele(p);
            if (gp && gp->NbEnfants() == 1 && U(gp, this) != "REGION") return NomModele(gp);
        }
        return "sol";
    }
    if (c->type == CComposant::Element) {
        const std::string u = Majuscules(NettoyerNom(nom));
        // The default word is compared after cleaning and in capitals, so " element " counts as
        // unnamed as well.
        if (u != "ELEMENT" && !u.empty()) return nom;
        if (p && p->NbEnfants() == 1) {
            if (U(p, this) != "REGION") return NomModele(p);
            if (gp && gp->NbEnfants() == 1 && U(gp, this) != "STRUCTURE") return NomModele(gp);
        }
    }
    return nom;
}

std::string CGdmlExport::NomUnique(std::set<std::string>& pris, const std::string& base,
                                   const std::string& suffixe) {
    // The set holds names in capitals, so "Lead" and "LEAD" collide although the returned name
    // keeps its case. The test also registers the name, so calling twice with the same base gives
    // two different names.
    std::string r = base;
    while (!pris.insert(Majuscules(r)).second) r += kSuffixeUnique + suffixe;
    return r;
}

void CGdmlExport::PreparerNoms() {
    // Gives each component its final name, hidden ones included, and each CAD solid a file name.
    // It needs numeros_ to be filled from the same tree.
    noms_.clear();
    nomsFichiers_.clear();
    std::set<std::string> pris, prisFichiers;
    std::vector<const CComposant*> ordre;
    std::function<void(const CComposant*)> walk = [&](const CComposant* c) {
        ordre.push_back(c);
        for (const auto& e : c->enfants) walk(e.get());
    };
    walk(m_racine);
    // Numbered names first: they are unique by their number; the plain names then avoid them.
    std::vector<const CComposant*> plains;
    for (const CComposant* c : ordre) {
        std::string s = NomXml(NettoyerNom(NomModele(c)));
        // A name made of characters that are all removed falls back to the default of its type,
        // then to a fixed word, so no entry is empty.
        if (s.empty()) s = NomXml(NettoyerNom(CComposant::NomParDefaut(c->type)));
        if (s.empty()) s = "component";
        // These kinds keep the bare name for readability; the others carry their number from the
        // start.
        const bool plain = c->type == CComposant::SolideCAO || c->type == CComposant::Element ||
                           (c->type == CComposant::Structure && s != "Structure");
        if (plain) {
            noms_[c] = s;
            plains.push_back(c);
        } else {
            noms_[c] = NomUnique(pris, s + kSuffixeUnique + Entier(Numero(c)), Entier(Numero(c)));
        }
    }
    // In tree order the first holder keeps the bare name. If two elements are called "Plate" and
    // the second has number 7, the second gets the unique suffix followed by 7.
    for (const CComposant* c : plains) noms_[c] = NomUnique(pris, noms_[c], Entier(Numero(c)));
    for (const CComposant* c : ordre) {
        if (c->type != CComposant::SolideCAO) continue;
        // File names have their own set, compared without case because some file systems treat
        // "Part.gdml" and "part.gdml" as one file. The "." and ".." entries name folders and
        // cannot be used.
        std::string f = NomFichierSur(noms_[c]);
        if (f.empty() || f == "." || f == "..") f = "solid" + Entier(Numero(c));
        while (!prisFichiers.insert(Majuscules(f)).second) f += "_" + Entier(Numero(c));
        nomsFichiers_[c] = f;
    }
}

std::string CGdmlExport::GetNomVolume(const CComposant* c, int indice) {
    // Gives the name under which a component is referred to. Index -5 asks for the bare name;
    // another negative index asks for the finished solid, so a hollow box yields its "__Hollow"
    // subtraction; an index from 0 up on an element names one step of its boolean chain.
    if (c == nullptr) return {};
    // Lets a caller ask for a name before an export has run. The whole tree is then numbered and
    // named, because a name depends on the others already taken.
    if (noms_.find(c) == noms_.end()) {
        if (m_racine == nullptr) return NettoyerNom(c->nom);
        numeros_.clear();
        Numeroter(m_racine);
        PreparerNoms();
        if (noms_.find(c) == noms_.end()) return NettoyerNom(c->nom);
    }
    std::string r = noms_[c];
    if (indice == -5) return r;
    if (BoiteCreuse(c)) return r + "__Hollow";
    if (c->type == CComposant::Element && indice >= 0) return r + "__Hollow" + Entier(indice);
    return r;
}

std::string CGdmlExport::NomFichierCAO(const CComposant* c) {
    // Shared by the writer of the solid's file and by the reference in Physvol, so the two agree.
    const auto it = nomsFichiers_.find(c);
    return (it == nomsFichiers_.end() ? std::string("solid") : it->second) + ".gdml";
}

// --- Materials -------------------------------------------------------------------------------

bool CGdmlExport::PreparerMateriaux() {
    // Maps positions in the material list, not material numbers, to unique names in capitals. What
    // is left out here makes a component or world that uses it fail later with an error.
    nomsMateriaux_.clear();
    // Reserves the built-in vacuum, so a model material called "Vacuum" receives a suffix.
    std::set<std::string> pris = {"VACUUM"};
    for (int i = 0; i < m_materiaux->GetTaille(); ++i) {
        const CMateriau* m = m_materiaux->GetMateriau(i);
        // Written as a negation so that a density that is not a number is refused as well.
        if (m == nullptr || m->numero == 0 || !(m->densite > 0) || m->fractionsMassiques.empty())
            continue;
        std::string n = Majuscules(NomXml(NettoyerNom(m->nom)));
        if (n.empty()) n = "MATERIAL";
        nomsMateriaux_[i] = NomUnique(pris, n, Entier(i + 1));
    }
    return true;
}

std::string CGdmlExport::NomMateriauComposant(const CComposant* c, const CComposant* element,
                                              bool& ok) {
    // Number 0 stands for vacuum, a negative number is an error, and a positive one is turned into
    // a list position and then a name. On failure the returned text is empty and ok is false, so
    // callers must test ok before using it.
    ok = true;
    if (c->materiau == 0) return "VACUUM";
    if (c->materiau < 0) {
        erreur_ = Texte(34222) + element->nom;
        Message(erreur_);
        ok = false;
        return {};
    }
    const int i = m_materiaux->RechercherNumero(c->materiau);
    const auto it = nomsMateriaux_.find(i);
    if (it != nomsMateriaux_.end()) return it->second;
    // Separates a material that exists but was left out from a number the list does not know; i
    // may be no valid position here, which is why m is tested.
    const CMateriau* m = m_materiaux->GetMateriau(i);
    erreur_ = "The element \"" + element->nom + "\" refers to the material " +
              (m ? "\"" + m->nom + "\"" : "number " + Entier(c->materiau)) +
              (m ? ", which has no density or composition and is not written."
                 : ", which the material list does not hold.");
    Message(erreur_);
    ok = false;
    return {};
}

std::string CGdmlExport::NomMateriauMonde(bool& ok) {
    ok = true;
    // Here a negative number also means vacuum, whereas for a component it is an error.
    if (m_materiauMonde <= 0) return "VACUUM";
    const int i = m_materiaux->RechercherNumero(m_materiauMonde);
    const auto it = nomsMateriaux_.find(i);
    if (it != nomsMateriaux_.end()) return it->second;
    erreur_ = "The world refers to the material number " + Entier(m_materiauMonde) +
              ", which is not written (absent from the list, or without density or composition).";
    Message(erreur_);
    ok = false;
    return {};
}

bool CGdmlExport::Materiaux(std::string& s) {
    // Builds a complete materials file, replacing what s held. Executer either stores it as it is
    // or takes the part from the materials tag onwards.
    s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n";
    s += "<!--   GDML materials definition from the file : \"" + TexteCommentaire(m_nomBase) +
         ".ray\"\n";
    std::string date = m_dateJourDabord, heure = m_heure;
    // The clock is read only for a value the caller has not set; with both set, the header is the
    // same from run to run.
    if (date.empty() || heure.empty()) {
        char d[32], h[32];
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        std::strftime(d, sizeof d, "%d/%m/%Y", &tm);
        std::strftime(h, sizeof h, "%Hh%M", &tm);
        if (date.empty()) date = d;
        if (heure.empty()) heure = h;
    }
    s += "\tProcessed the " + date + " at " + heure + " by the GDML module of " +
         TexteCommentaire(m_nomProgramme) + " " + TexteCommentaire(m_version) + " -->\n\n";
    s += "<materials>\n";
    s +=
        "\t<element name=\"videRef\" formula=\"VACUUM\" Z=\"1\">\n\t\t<atom value=\"1\"/>\n\t</element>\n";
    // One entry is written per atomic number, by the first material that uses it; later materials
    // refer to it by the same name.
    std::map<int, std::string> nomsElements;
    std::set<std::string> pris = {"VIDEREF"};
    for (int i = 0; i < m_materiaux->GetTaille(); ++i) {
        const CMateriau* m = m_materiaux->GetMateriau(i);
        // The density is not tested, so this covers at least the materials kept by
        // PreparerMateriaux. The fractions written below therefore find the element names they
        // look up.
        if (m == nullptr || m->fractionsMassiques.empty() || m->numero == 0) continue;
        const size_t n = m->fractionsMassiques.size();
        // The three lists are read in parallel, so the elements and atomic numbers must be at
        // least as long as the fractions, and no element may be null.
        bool defaut = m->elements.size() < n || m->listeZ.size() < n;
        for (size_t j = 0; !defaut && j < n; ++j) defaut = m->elements[j] == nullptr;
        if (defaut) {
            erreur_ =
                "Impossible to register the material \"" + m->nom + "\" (n°" + Entier(i + 1) +
                ") in the GDML file !\nThere should be a problem in the definition of this material !";
            Message(erreur_);
            return false;
        }
        for (size_t j = 0; j < n; ++j) {
            const int z = m->listeZ[j];
            if (nomsElements.count(z)) continue;
            const CElement* e = m->elements[j];
            // Name, then symbol, then "Z" with the number: the first that leaves something after
            // cleaning is used.
            std::string nom = NomXml(NettoyerNom(e->nom));
            if (nom.empty()) nom = NomXml(NettoyerNom(e->symbole));
            if (nom.empty()) nom = "Z" + Entier(z);
            nom = NomUnique(pris, nom, Entier(z));
            nomsElements[z] = nom;
            s += "\t<element name=\"" + EchapperAttribut(nom) + "\" formula=\"" +
                 EchapperAttribut(e->symbole) + "\" Z=\"" + Entier(z) + "\">\n";
            s += "\t\t<atom value=\"" + TexteNombre(e->masseMolaire) + "\"/>\n\t</element>\n";
        }
    }
    // Written in each export, because void components and a world without material refer to it.
    s +=
        "\n\t<material name=\"VACUUM\" formula=\"VACUUM\">\n\t\t<D value =\"1E-25\" unit=\"g/cm3\"/>\n"
        "\t\t<fraction n=\"1.0\" ref=\"videRef\"/>\n\t</material>\n";
    for (const auto& p : nomsMateriaux_) {
        const CMateriau* m = m_materiaux->GetMateriau(p.first);
        const std::string nom = EchapperAttribut(p.second);
        s += "\t<material name=\"" + nom + "\" formula=\"" + nom + "\">\n";
        s += "\t\t<D value =\"" + TexteNombre(m->densite) + "\" unit=\"g/cm3\"/>\n";
        for (size_t j = 0; j < m->fractionsMassiques.size(); ++j)
            s += "\t\t<fraction n=\"" + TexteNombre(m->fractionsMassiques[j]) + "\" ref=\"" +
                 EchapperAttribut(nomsElements[m->listeZ[j]]) + "\"/>\n";
        s += "\t</material>\n";
    }
    s += "</materials>\n\n";
    return true;
}

// --- Header ----------------------------------------------------------------------------------

void CGdmlExport::EnTete(std::string& s, bool fichierSolide, const std::string& nomComposant,
                         const std::string& chemin) {
    std::string date = m_date, heure = m_heure;
    if (date.empty() || heure.empty()) {
        char d[32], h[32];
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        std::strftime(d, sizeof d, "%Y/%m/%d", &tm);
        std::strftime(h, sizeof h, "%Hh%M", &tm);
        if (date.empty()) date = d;
        if (heure.empty()) heure = h;
    }
    const std::string base = NomFichierSur(NettoyerNom(m_nomBase));
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n";
    // A file for a single CAD solid has the declaration in any case, as it takes its materials
    // from the shared file in the same folder.
    if (m_optionMateriaux || m_optionTessellation || fichierSolide)
        s += "<!DOCTYPE gdml [\n\t<!ENTITY materials SYSTEM \"./" + EchapperAttribut(base) +
             "_materials.xml\">\n]>\n\n";
    if (fichierSolide)
        s += "<!--   GDML translation of the component \"" + TexteCommentaire(nomComposant) +
             "\" from the file : \"" + TexteCommentaire(m_nomBase) + ".ray\"\n";
    else
        s += "<!--   GDML translation from the " + TexteCommentaire(m_nomProgramme) + " file : \"" +
             TexteCommentaire(m_nomBase) + ".ray\"\n";
    s += "\tProcessed the " + date + " at " + heure + " by the GDML module of " +
         TexteCommentaire(m_nomProgramme) + " " + TexteCommentaire(m_version) + "\n";
    s += "\tResult file : \"" + TexteCommentaire(fichierSolide ? chemin : m_nomBase + ".gdml") +
         "\"\n";
    // Both branches close the comment opened above; text added before this point must go through
    // TexteCommentaire.
    if (!m_emplacementSchema.empty()) s += "-->\n\n";
    else s += "\tChange $GDMLROOT by your GDML installation directory. -->\n\n";
    s += std::string("<gdml xmlns:gdml=\"") + kEspaceGdml + "\" \n";
    s += std::string("xmlns:xsi=\"") + kEspaceXsi + "\" \n";
    // The address older settings hold is retired: Geant4's validating read no longer finds it.
    const bool retire =
        m_emplacementSchema ==
        "http://service-spi.web.cern.ch/service-spi/app/releases/GDML/schema/gdml.xsd";
    const std::string schema = m_emplacementSchema.empty() ? "$GDMLROOT/GDMLSchema/gdml.xsd"
                               : retire                    ? std::string(kSchemaDefaut)
                                                           : m_emplacementSchema;
    s += "xsi:noNamespaceSchemaLocation=\"" + EchapperAttribut(schema) + "\">\n\n";
}

void CGdmlExport::Defines(std::string& s) {
    // The constants are the names TexteAngle writes; "center" and "identity" are what Position and
    // Rotation refer to when there is nothing to move or turn.
    s += "\n<define>\n";
    s +=
        "\t<constant name=\"HALFPI\" value=\"pi/2.\"/>\n\t<constant name=\"PI\" value=\"1.*pi\"/>\n"
        "\t<constant name=\"TWOPI\" value=\"2.*pi\"/>\n\t<position name=\"center\"/>\n"
        "\t<rotation name=\"identity\"/>\n\t<rotation name=\"aligneSurX\" y=\"HALFPI\" />\n"
        "\t<rotation name=\"aligneSurY\" x=\"HALFPI\" />\n";
    // Builds the vertices and the facets of the prisms in one walk. The vertices are written here
    // and the facets wait in prismes_ until SolidePrimitive reaches the component.
    PreparerPrismes(m_racine);
    s += prismesDefines_;
    SommetsCAO(m_racine, s);  // CAD solids without a file of their own
    s += "</define>\n\n";
}

// --- Placements ------------------------------------------------------------------------------

CMatrice CGdmlExport::MatriceAxe(const CComposant* c) const {
    // Brings a GDML solid, whose axis is Z and whose centre is the origin, to the position the
    // model gives that shape before its own transformations. Types that already agree get the
    // identity.
    const int k = c->type;
    const double dp = kPi / 2;
    auto quart = [&](int axe) {  // solid's Z axis to X (0) or Y (1), as the model's cylinders
        // For axis 0 the Y turn takes Z to X, and the X turn then leaves the axis in place. For
        // axis 1 the X turn by -90 degrees takes Z to Y. The second turn does not move the axis
        // but sets the direction around it.
        return axe == 0 ? RotationAxe(0, dp) * RotationAxe(1, dp)
                        : RotationAxe(1, -dp) * RotationAxe(0, -dp);
    };
    if (k == CComposant::CylindreX || k == CComposant::ConeX) return quart(0);
    if (k == CComposant::CylindreY || k == CComposant::ConeY) return quart(1);
    // A GDML box is centred: a plane 2 thick spans -1 to 1, and the shift by 1 places it from 0 to
    // 2.
    if (k == CComposant::Plan) return Translation(0, 0, c->epaisseur / 2);
    if (CComposant::EstPortionCylindre(k)) {
        // The model's portion frames; the tube is written from its start angle, hence Rz(-a1).
        const double d = c->dim3 * kPi / 180.0;
        // Traced on the starting edge at angle d: Rz(-d) brings it to X, the Y turn to -Z, and the
        // last turn to (0, cos d, sin d). The angle is thus counted from Y towards Z.
        if (k == CComposant::PortionCylindreX)
            return RotationAxe(0, d + dp) * RotationAxe(1, dp) * RotationAxe(2, -d);
        // Here the starting edge ends at (sin d, 0, cos d), so the angle is counted from Z towards
        // X, and the tube's axis ends on +Y.
        if (k == CComposant::PortionCylindreY)
            return RotationAxe(1, d + dp) * RotationAxe(2, kPi) * RotationAxe(0, dp) *
                   RotationAxe(2, -d);
    }
    return CMatrice();
}

CMatrice CGdmlExport::MatricePropre(const CComposant* c) const {
    // The axis turn stands on the right, so it acts on the solid before the component's own
    // transformations.
    return MatriceListe(c) * MatriceAxe(c);
}

void CGdmlExport::Position(const CMatrice& m, double seuil, const std::string& retrait,
                           std::string& s) {
    // A negative threshold writes the three coordinates whatever they are. Otherwise those within
    // the threshold are left out: (0, 5, 0) with 1e-6 writes y alone. With nothing left, the
    // shared "center" is referred to.
    const double v[3] = {m(0, 3), m(1, 3), m(2, 3)};
    const char* axes[3] = {" x=\"", " y=\"", " z=\""};
    std::string t = "<position name=\"posRef_" + Entier(m_numeroPosition) + "\"";
    bool un = false;
    for (int i = 0; i < 3; ++i) {
        if (seuil >= 0 && !(std::fabs(v[i]) > seuil)) continue;
        t += axes[i] + F(v[i]) + "\"";
        un = true;
    }
    if (un) {
        t += "/>\n";
        // The number advances only when it has been used in a name, which keeps the names
        // consecutive.
        ++m_numeroPosition;
    } else {
        t = "<positionref ref=\"center\"/>\n";
    }
    s += retrait + t;
}

void CGdmlExport::Rotation(const CMatrice& m, const std::string& retrait, std::string& s) {
    double a[3];
    AnglesRotation(m, a[0], a[1], a[2]);
    const char* axes[3] = {" x=\"", " y=\"", " z=\""};
    std::string t = "<rotation name=\"rotRef_" + Entier(m_numeroRotation) + "\"";
    bool un = false;
    for (int i = 0; i < 3; ++i) {
        // The test is made on the written text, so an angle that rounds to zero at six decimals is
        // left out, whichever sign it has.
        const std::string v = TexteAngle(a[i]);
        if (v == "0.000000" || v == "-0.000000") continue;
        t += axes[i] + v + "\"";
        un = true;
    }
    if (un) {
        t += "/>\n";
        ++m_numeroRotation;
    } else {
        t = "<rotationref ref=\"identity\"/>\n";
    }
    s += retrait + t;
}

// --- Solids ----------------------------------------------------------------------------------

namespace {
// The element's body: its main child when valid, else the last child of positive density that
// is not a detector; -1 when none.
int IndexCorps(const CComposant* e) {
    const CComposant* p = e->GetEnfant(e->indexEnfantPrincipal);
    if (p && !p->EstDetecteur() && !EstVide(p)) return e->indexEnfantPrincipal;
    int b = -1;
    for (int i = 0; i < e->NbEnfants(); ++i) {
        const CComposant* c = e->GetEnfant(i);
        if (!c->EstDetecteur() && c->densite > 0) b = i;
    }
    return b;
}
// Children of the chain: every child but the body and the detectors.
int MembresChaine(const CComposant* e, int corps) {
    // Void children count as well, since ElementComposite subtracts them.
    int n = 0;
    for (int i = 0; i < e->NbEnfants(); ++i)
        if (i != corps && !e->GetEnfant(i)->EstDetecteur()) ++n;
    return n;
}
}  // namespace

bool CGdmlExport::Solides(std::string& s) {
    // World radius: the farthest of the eight corners of the model's box (margins included).
    m_racine->MettreAJourMatrices();
    CBoitesEnglobantes boites;
    boites.Reinitialiser(m_racine, true);
    // Radius kept when no box can be calculated, for instance for a model without volume.
    double r = 1.0;
    if (boites.CalculerBoite(CMatrice(), m_racine)) {
        const CDPoint& a = m_racine->boiteMin;
        const CDPoint& b = m_racine->boiteMax;
        r = 0;
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the low or high side on each axis: i = 5 takes the high x, the
            // low y and the high z. Distances are taken from the origin because the world sphere
            // is centred there.
            const double x = i & 1 ? b.x : a.x, y = i & 2 ? b.y : a.y, z = i & 4 ? b.z : a.z;
            r = std::max(r, std::sqrt(x * x + y * y + z * z));
        }
        // Widens the sphere so that a corner does not lie on its surface: 1000 becomes 1000.002.
        r = r * (1 + 1e-6) + 1e-3;
    }
    // Set before the solids are walked, because FichierSolideCAO writes the same radius in its own
    // file.
    m_rayonMonde = std::max(r, m_rayonMondeMinimal);
    s += "<solids>\n";
    s += "\t<sphere name=\"__World__SphereRef\" rmin=\"0.\" rmax=\"" + F(m_rayonMonde) +
         "\" startphi=\"0.\" deltaphi=\"TWOPI\" starttheta=\"0.\" deltatheta=\"PI\"/>\n";
    if (!SolidesComposant(m_racine, s)) return false;
    s += "</solids>\n\n";
    return true;
}

bool CGdmlExport::SolidesComposant(CComposant* c, std::string& s) {
    Pas();
    if (Stoppe()) return false;
    if (!Visible(c)) return true;
    // Children go first, so the solids stand in the text before the boolean that refers to them. A
    // child's false ends the walk only when there is a stop or an error text behind it.
    for (const auto& e : c->enfants)
        if (!SolidesComposant(e.get(), s) && (Stoppe() || !erreur_.empty())) return false;
    if (c->type == CComposant::Element) {
        const int b = IndexCorps(c);
        // An element without body writes no solid and is not an error. The message is for one that
        // has children other than detectors.
        if (b < 0) {
            bool seulementDetecteurs = true;
            for (const auto& e : c->enfants)
                seulementDetecteurs = seulementDetecteurs && e->EstDetecteur();
            if (!seulementDetecteurs && c->NbEnfants() > 0)
                Message("An element has only vacuum component !");
            return true;
        }
        // A body on its own needs no boolean; Volume refers to it directly.
        if (MembresChaine(c, b) == 0) return true;
        Pas();
        return ElementComposite(c, b, s);
    }
    if (c->EstGroupe()) return true;
    Pas();
    return SolidePrimitive(c, s);
}

bool CGdmlExport::SolidePrimitive(CComposant* c, std::string& s) {
    const int k = c->type;
    if (k == CComposant::Boite || k == CComposant::Plan) Boite(c, s);
    else if (CComposant::EstCylindre(k) || CComposant::EstPortionCylindre(k)) Tube(c, s);
    else if (CComposant::EstCone(k)) Cone(c, s);
    else if (k == CComposant::Sphere) Sphere(c, s);
    else if (CComposant::EstPrisme(k)) {
        // The text was prepared by Defines. A prism with fewer than three corners has no entry and
        // writes nothing.
        const auto it = prismes_.find(c);
        if (it != prismes_.end()) s += it->second;
    } else if (k == CComposant::SolideCAO) {
        // For these solids nothing is added to s; their text goes to a separate entry of
        // fichiers_.
        if (fichierPropre_.count(c)) return FichierSolideCAO(c);
        return FacettesCAO(c, s, GetNomVolume(c, -5));
    }
    return true;
}

void CGdmlExport::Boite(CComposant* c, std::string& s) {
    const std::string nom = EchapperAttribut(GetNomVolume(c, -5));
    const bool plan = c->type == CComposant::Plan;
    // A plane has no third side: its thickness is the height of the box. GDML box sizes are full
    // lengths, not halves.
    const double dz = plan ? c->epaisseur : c->dim3;
    auto boite = [&](const std::string& n, double x, double y, double z) {
        s += "\t<box name=\"" + n + "\" x=\"" + F(x) + "\" y=\"" + F(y) + "\" z=\"" + F(z) +
             "\"/>\n";
    };
    boite(nom, c->dim1, c->dim2, dz);
    if (!plan && BoiteCreuse(c)) {
        const double t = c->epaisseur;
        // The thickness is removed on both sides: 10 x 20 x 30 with 1 gives a cavity of 8 x 18 x
        // 28. The subtraction below must keep the name GetNomVolume returns for a hollow box.
        boite(nom + "_Inside", c->dim1 - 2 * t, c->dim2 - 2 * t, c->dim3 - 2 * t);
        s +=
            "\t<subtraction name=\"" + nom + "__Hollow\">\n\t\t<first ref=\"" + nom +
            "\"/>\n\t\t<second ref=\"" + nom +
            "_Inside\"/>\n\t\t<positionref ref=\"center\"/>\n\t\t<rotationref ref=\"identity\"/>\n\t</subtraction>\n";
    }
}

void CGdmlExport::Tube(CComposant* c, std::string& s) {
    const std::string nom = EchapperAttribut(GetNomVolume(c, -2));
    const double r = c->dim1, t = c->epaisseur;
    // A thickness of zero, or one that reaches the radius, gives a full cylinder.
    const double rmin = t > 0 && t < r ? r - t : 0.0;
    double debut = 0, delta = 2 * kPi;
    if (CComposant::EstPortionCylindre(c->type)) {
        // Counter-clockwise from the start angle to the end angle, as the model builds it.
        const double q = std::fabs(c->dim4 - c->dim3) / 360.0;
        // A whole number of turns between the angles, zero included, keeps the full tube: 0 to 360
        // and 90 to 90 are both complete.
        if (q - std::floor(q) != 0.0) {
            double a2 = c->dim4;
            while (c->dim3 > a2) a2 += 360.0;
            // Example: from 350 to 10 degrees the end is raised to 370, so the opening is 20 from
            // a start at 350. An opening of 360 or more keeps the full tube set above.
            const double ouverture = a2 - c->dim3;
            if (ouverture < 360.0) {
                debut = c->dim3 * kPi / 180.0;
                delta = ouverture * kPi / 180.0;
            }
        }
    }
    s += "\t<tube name=\"" + nom + "\" rmin=\"" + F(rmin) + "\" rmax=\"" + F(r) + "\" z=\"" +
         F(c->dim2) + "\" startphi=\"" + TexteAngle(debut) + "\" deltaphi=\"" + TexteAngle(delta) +
         "\"/>\n";
}

void CGdmlExport::Cone(CComposant* c, std::string& s) {
    const std::string nom = EchapperAttribut(GetNomVolume(c, -2));
    const double r1 = c->dim1, r2 = c->dim2, H = c->dim3, t = c->epaisseur;
    // Writes one cone with inner and outer radii at the low end, then at the high end. An outer
    // radius of 0 is written as 1e-5, so an apex keeps a tiny disc.
    auto cone = [&](const std::string& n, double i1, double a1, double i2, double a2, double z) {
        s += "\t<cone name=\"" + n + "\" rmin1=\"" + F(i1) + "\" rmax1=\"" + F(a1 > 0 ? a1 : 1e-5) +
             "\" rmin2=\"" + F(i2) + "\" rmax2=\"" + F(a2 > 0 ? a2 : 1e-5) + "\" z=\"" + F(z) +
             "\" startphi=\"0.000000\" deltaphi=\"TWOPI\"/>\n";
    };
    if (!(t > 0)) return cone(nom, 0, r1, 0, r2, H);
    const bool renverse = r2 > r1;
    const double R1 = std::max(r1, r2), R2 = std::min(r1, r2);
    // With nearly equal radii the wall is treated as that of a cylinder, and the bore has one
    // radius for both ends.
    if (std::fabs(R1 - R2) <= 0.001) {
        const double i = t < r1 ? r1 - t : 0.0;
        return cone(nom, i, r1, i, r2, H);
    }
    // The model's bore: a wall of normal thickness t, the bore shortened near an apex.
    const double d = R2 == 0.0 ? R1 : R1 - R2;
    // The thickness is measured square to the wall, so its horizontal width is larger: with R1 =
    // 20, R2 = 10, H = 10 and t = 1 the slope is 45 degrees and e is 1.414, giving a = 18.586 and
    // b = 8.586.
    const double e = t / std::cos(std::atan2(d, H));
    const double a = R1 - e;
    double b = R2 == 0.0 ? 0.0 : R2 - e;
    // A pointed cone has a bore of the same shape, reduced in the ratio a / R1: R1 = 10, H = 10
    // and t = 1 give a = 8.586 and h = 8.586.
    double h = R2 == 0.0 ? a * H / R1 : H;
    // The wall closes the bore before the narrow end. The bore then becomes a pointed cone that
    // stops where its radius reaches 0: R1 = 10, R2 = 1, H = 9 and t = 1 give b = -0.414 and h =
    // 8.586.
    if (b < 0.0) {
        b = 0.0;
        if (R2 != 0.0) h = a / (R1 - R2) * H;
    }
    // The wall fills the whole cone, so it is written without a bore.
    if (!(a > 0) || !(h > 0)) return cone(nom, 0, r1, 0, r2, H);
    // A bore over the full height fits in a single cone with inner radii. A shorter one cannot be
    // expressed that way and needs the subtraction below.
    if (h >= H - 1e-9 && R2 != 0.0)
        return renverse ? cone(nom, b, r1, a, r2, H) : cone(nom, a, r1, b, r2, H);
    cone(nom + "_Outside", 0, r1, 0, r2, H);
    if (renverse) cone(nom + "_Inside", 0, b, 0, a, h);
    else cone(nom + "_Inside", 0, a, 0, b, h);
    // Sets the wide end of the bore flush with the wide end of the cone. With H = 10 and h = 8 the
    // shift is -1, so the bore spans -5 to 3; a reversed cone has the opposite shift.
    const double zc = renverse ? H / 2 - h / 2 : -H / 2 + h / 2;
    s += "\t<subtraction name=\"" + nom + "\">\n\t\t<first ref=\"" + nom +
         "_Outside\"/>\n\t\t<second ref=\"" + nom + "_Inside\"/>\n\t\t<position name=\"posRef_" +
         Entier(m_numeroPosition++) + "\" z=\"" + F(zc) +
         "\"/>\n\t\t<rotationref ref=\"identity\"/>\n\t</subtraction>\n";
}

void CGdmlExport::Sphere(CComposant* c, std::string& s) {
    const std::string nom = EchapperAttribut(GetNomVolume(c, -5));
    // The inner radius follows the rule used for tubes: a thickness that is zero or reaches the
    // radius gives a full ball.
    const double r = c->dim1, t = c->epaisseur;
    s +=
        "\t<sphere name=\"" + nom + "\" rmin=\"" + F(t > 0 && t < r ? r - t : 0.0) + "\" rmax=\"" +
        F(r) +
        "\" startphi=\"0.000000\" deltaphi=\"TWOPI\" starttheta=\"0.000000\" deltatheta=\"PI\"/>\n";
}

void CGdmlExport::PreparerPrismes(CComposant* c) {
    if (!Visible(c)) return;
    for (const auto& e : c->enfants) PreparerPrismes(e.get());
    // Three corners are needed for the base triangle. The facets are written straight into the new
    // map entry that SolidePrimitive will look up.
    if (CComposant::EstPrisme(c->type) && c->coinsPrisme.size() >= 3)
        Prisme(c, prismesDefines_, prismes_[c]);
}

void CGdmlExport::Prisme(CComposant* c, std::string& defs, std::string& solide) {
    // Relies on the three prism types following each other in the order X, Y, Z.
    const int axe = c->type - CComposant::PrismeX;
    const double L = c->dim1;
    CDPoint u(axe == 0, axe == 1, axe == 2);
    const bool creux = c->epaisseur > 0 && c->triangleInterieur.size() >= 3;
    CDPoint p[12];
    CDPoint A = c->coinsPrisme[0], B = c->coinsPrisme[1], C = c->coinsPrisme[2];
    CDPoint Ai, Bi, Ci;
    if (creux)
        Ai = c->triangleInterieur[0], Bi = c->triangleInterieur[1], Ci = c->triangleInterieur[2];
    auto sub = [](const CDPoint& a, const CDPoint& b) {
        return CDPoint(a.x - b.x, a.y - b.y, a.z - b.z);
    };
    const CDPoint ab = sub(B, A), ac = sub(C, A);
    const CDPoint n(ab.y * ac.z - ab.z * ac.y, ab.z * ac.x - ab.x * ac.z,
                    ab.x * ac.y - ab.y * ac.x);
    // The base must face away from the extrusion. For A(0,0,0), B(1,0,0), C(0,1,0) along Z the
    // normal is +Z, so B and C are exchanged and it becomes -Z. The inner corners are exchanged
    // too, so that each stays opposite its outer corner.
    if (n.x * u.x + n.y * u.y + n.z * u.z > 0) {
        std::swap(B, C);
        std::swap(Bi, Ci);
    }
    auto haut = [&](const CDPoint& q) {
        return CDPoint(q.x + L * u.x, q.y + L * u.y, q.z + L * u.z);
    };
    const CDPoint base[6] = {A, B, C, Ai, Bi, Ci};
    // Base and top corners alternate. In the written names, which count from 1, odd numbers are
    // the base and even ones the top; 1 to 6 are the outer triangle and 7 to 12 the inner one.
    for (int i = 0; i < 6; ++i) {
        p[2 * i] = base[i];
        p[2 * i + 1] = haut(base[i]);
    }
    const std::string num = Entier(Numero(c));
    defs += "<!--   Vertex define of Prism \"" + TexteCommentaire(c->nom) + "_" + num + "\" -->\n";
    for (int i = 0; i < (creux ? 12 : 6); ++i)
        defs += "\t<position name=\"v" + num + "_" + Entier(i + 1) + "\" x=\"" + F(p[i].x) +
                "\" y=\"" + F(p[i].y) + "\" z=\"" + F(p[i].z) + "\" unit=\"mm\"/>\n";
    // The component number in the vertex name keeps prisms apart; i must be one of those written
    // in defs.
    auto v = [&](int i) { return "\"v" + num + "_" + Entier(i) + "\""; };
    auto tri = [&](int a, int b, int d) {
        solide += "\t\t<triangular vertex1=" + v(a) + " vertex2=" + v(b) + " vertex3=" + v(d) +
                  " type=\"ABSOLUTE\"/>\n";
    };
    auto quad = [&](int a, int b, int d, int e) {
        solide += "\t\t<quadrangular vertex1=" + v(a) + " vertex2=" + v(b) + " vertex3=" + v(d) +
                  " vertex4=" + v(e) + " type=\"ABSOLUTE\"/>\n";
    };
    solide = "\t<tessellated name=\"" + EchapperAttribut(GetNomVolume(c, -5)) + "\">\n";
    // The order of corners makes the faces point outwards: an edge shared by two faces is run in
    // opposite directions. The base runs from 5 to 1, so the side next to it runs from 1 to 5.
    if (!creux) {
        tri(1, 3, 5);
        tri(2, 6, 4);
        quad(1, 5, 6, 2);
        quad(3, 1, 2, 4);
        quad(5, 3, 4, 6);
    } else {
        // Three faces each for the base ring, the top ring, the outer sides and the inner sides,
        // the last ones facing the cavity.
        static const int q[12][4] = {{1, 3, 9, 7},   {3, 5, 11, 9}, {5, 1, 7, 11},
                                     {4, 2, 8, 10},  {2, 6, 12, 8}, {1, 5, 6, 2},
                                     {3, 1, 2, 4},   {5, 3, 4, 6},  {4, 10, 12, 6},
                                     {11, 7, 8, 12}, {7, 9, 10, 8}, {9, 11, 12, 10}};
        for (const auto& f : q) quad(f[0], f[1], f[2], f[3]);
    }
    solide += "\t</tessellated>\n";
}

bool CGdmlExport::ElementComposite(CComposant* element, int corps, std::string& s) {
    CComposant* body = element->GetEnfant(corps);
    // Index -1 asks for the finished solid, so a hollow body enters the chain with its cavity.
    std::string premier = GetNomVolume(body, -1);
    // A boolean is expressed in the frame of its first operand, which throughout the chain is that
    // of the body. Physvol later places the result with the body's matrix.
    const CMatrice inverseB = MatricePropre(body).Inverse();
    int k = 1;
    for (int i = 0; i < element->NbEnfants(); ++i) {
        CComposant* c = element->GetEnfant(i);
        if (i == corps || c->EstDetecteur()) continue;
        // Each step takes the previous result as first operand. With two partners, "__Hollow1" is
        // the body with the first, and "__Hollow2" is "__Hollow1" with the second.
        const std::string nom = GetNomVolume(element, k++);
        // Tree order matters: a solid child joined after a void one fills the part of the cut it
        // covers.
        const char* op = EstVide(c) ? "subtraction" : "union";
        s += std::string("\n\t<") + op + " name=\"" + EchapperAttribut(nom) + "\">\n";
        s += "\t\t<first ref=\"" + EchapperAttribut(premier) + "\"/>\n";
        s += "\t\t<second ref=\"" + EchapperAttribut(GetNomVolume(c, -1)) + "\"/>\n";
        // The partner relative to the body, in the physvol convention.
        const CMatrice rel = inverseB * MatricePropre(c);
        // Shifts of 1e-6 or less are dropped, so a partner sharing the body's origin refers to
        // "center".
        Position(rel, 1e-6, "\t\t", s);
        Rotation(rel, "\t\t\t", s);
        s += std::string("\t</") + op + ">\n\n";
        premier = nom;
    }
    // The last name is the complete element; Volume uses it in place of the body's own solid.
    chaines_[element] = premier;
    return true;
}

// --- Structure -------------------------------------------------------------------------------

bool CGdmlExport::Structure(std::string& s) {
    s += "<structure>\n\n";
    // The element volumes stand before the world volume, whose placements refer to them.
    if (!Volumes(m_racine, s)) return false;
    bool ok = true;
    const std::string monde = NomMateriauMonde(ok);
    if (!ok) return false;
    // The root's name serves for the world volume and for the setup's reference; both must use
    // this same text.
    const std::string w = EchapperAttribut(GetNomVolume(m_racine, -1));
    s += "\t<volume name=\"" + w + "\">\n\t\t<materialref ref=\"" + EchapperAttribut(monde) +
         "\"/>\n\t\t<solidref ref=\"__World__SphereRef\"/>\n\n";
    if (!Placements(m_racine, CMatrice(), s)) return false;
    s += "\t</volume>\n</structure>\n\n";
    s += "<setup name=\"" + EchapperAttribut(m_nomSetup) + "\" version=\"1.0\">\n\t<world ref=\"" +
         w + "\"/>\n</setup>\n\n</gdml>";
    return true;
}

bool CGdmlExport::Volumes(CComposant* c, std::string& s) {
    Pas();
    if (Stoppe()) return false;
    if (!Visible(c) || !c->EstGroupe()) return true;
    // The descent ends at an element: its children are already merged into one solid and get no
    // volume of their own.
    if (c->type == CComposant::Element) {
        Pas();
        return Volume(c, s);
    }
    for (const auto& e : c->enfants)
        if (!Volumes(e.get(), s)) return false;
    return true;
}

bool CGdmlExport::Volume(CComposant* element, std::string& s) {
    const int b = IndexCorps(element);
    CComposant* corps = element->GetEnfant(b);
    // Nothing to write without a body, or when the body has its own file, which holds the volume
    // itself.
    if (corps == nullptr || fichierPropre_.count(corps)) return true;
    bool ok = true;
    const std::string materiau = NomMateriauComposant(corps, element, ok);
    if (!ok) return false;
    const auto it = chaines_.find(element);
    // An element with no entry in chaines_ is a lone body, referred to directly.
    const std::string solide = it != chaines_.end() ? it->second : GetNomVolume(corps, -1);
    const std::string e = EchapperAttribut(GetNomVolume(element, -1));
    s += "\t<volume name=\"" + e + "__vol\">\n";
    s += "\t\t<materialref ref=\"" + EchapperAttribut(materiau) + "\"/>\n";
    s += "\t\t<solidref ref=\"" + EchapperAttribut(solide) + "\"/>\n";
    // Climbs to the root and puts each ancestor in front, which gives "root, region, element". The
    // line is written inside an XML comment, so readers skip it.
    std::string h;
    for (const CComposant* p = element; p; p = p->parent)
        h = GetNomVolume(p, -5) + (h.empty() ? "" : ", ") + h;
    s += "\t\t<!-- <auxiliary auxtype=\"Hierarchy\" auxvalue=\"" +
         TexteCommentaire(EchapperAttribut(h)) + "\"/> -->\n";
    s += "\t</volume>\n\n";
    return true;
}

bool CGdmlExport::Placements(CComposant* c, const CMatrice& m, std::string& s) {
    Pas();
    if (Stoppe()) return false;
    if (!Visible(c) || !c->EstGroupe()) return true;
    // Accumulates the matrices from the root down. Elements are placed directly in the world
    // volume, so the full product is needed and not just the step from the parent.
    const CMatrice mc = m * MatriceListe(c);
    if (c->type == CComposant::Element) {
        Pas();
        return Physvol(c, mc, s);
    }
    for (const auto& e : c->enfants)
        if (!Placements(e.get(), mc, s)) return false;
    return true;
}

bool CGdmlExport::Physvol(CComposant* element, const CMatrice& m, std::string& s) {
    CComposant* corps = element->GetEnfant(IndexCorps(element));
    if (corps == nullptr) return true;
    // mc stops at the element; the body's own matrix completes the way from the GDML solid to the
    // world.
    const CMatrice g = m * MatricePropre(corps);
    const std::string e = EchapperAttribut(GetNomVolume(element, -1));
    s += "\t\t<physvol name=\"" + e + "\">\n";
    if (fichierPropre_.count(corps))
        s += "\t\t\t<file name=\"./GDML_" +
             EchapperAttribut(NomFichierSur(NettoyerNom(m_nomBase))) + "/" +
             EchapperAttribut(NomFichierCAO(corps)) + "\"/>\n";
    else s += "\t\t\t<volumeref ref=\"" + e + "__vol\"/>\n";
    // The negative threshold writes a full position for each placement, even at the origin.
    Position(g, -1, "\t\t\t", s);
    Rotation(g, "\t\t\t", s);
    s += "\t\t</physvol>\n";
    return true;
}

// --- CAD solids ------------------------------------------------------------------------------

const CMaillage* CGdmlExport::Maillage(CComposant* c) {
    CFormeCAO* f = c->formeCAO.get();
    if (f == nullptr) return nullptr;
    if (f->maillage && !f->maillage->sommets.empty()) return f->maillage.get();
    if (f->RechargerMaillage("step") <= 0 || !f->maillage || f->maillage->sommets.empty()) {
        f->maillage.reset();
        return nullptr;
    }
    // Remembers only the meshes loaded here, so those the model already had are not freed at the
    // end. A second call, for the facets after the vertices, finds the mesh in place.
    recharges_.push_back(c);
    return f->maillage.get();
}

void CGdmlExport::LibererMaillages() {
    for (CComposant* c : recharges_)
        if (c->formeCAO) c->formeCAO->maillage.reset();
    recharges_.clear();
}

bool CGdmlExport::TriangleDegenere(const CMaillage& m, int a, int b, int c) {
    const int n = static_cast<int>(m.sommets.size());
    // A triangle naming a vertex past the end is treated as degenerate and so left out.
    if (a >= n || b >= n || c >= n) return true;
    const CFPoint &p = m.sommets[static_cast<size_t>(a)], &q = m.sommets[static_cast<size_t>(b)],
                  &r = m.sommets[static_cast<size_t>(c)];
    const double u[3] = {q.x - p.x, q.y - p.y, q.z - p.z}, v[3] = {r.x - p.x, r.y - p.y, r.z - p.z},
                 w[3] = {r.x - q.x, r.y - q.y, r.z - q.z};
    auto lg = [](const double* x) { return std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]); };
    // Sides this short could shrink to nothing once the coordinates are written with six decimals.
    if (lg(u) <= 1e-5 || lg(v) <= 1e-5 || lg(w) <= 1e-5) return true;
    const double n3[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                          u[0] * v[1] - u[1] * v[0]};
    // The length of the cross product is the product of the two sides and the sine of their angle,
    // so this compares the sine with 1e-10 and does not depend on the triangle's size.
    return lg(n3) <= 1e-10 * lg(u) * lg(v);
}

void CGdmlExport::SommetsCAO(CComposant* c, std::string& s) {
    // After a first error the walk does nothing more, so a single solid is reported.
    if (!Visible(c) || !erreur_.empty()) return;
    for (const auto& e : c->enfants) SommetsCAO(e.get(), s);
    if (c->type != CComposant::SolideCAO || fichierPropre_.count(c)) return;
    const CMaillage* m = Maillage(c);
    if (m == nullptr) {
        erreur_ = "The mesh of the CAD solid \"" + c->nom + "\" cannot be reloaded.";
        Message(erreur_);
        return;
    }
    s += "\n<!-- Vertex definition of the tesselated components " + TexteCommentaire(c->nom) +
         " -->\n\n";
    // The name is "v", the component number and the position in the mesh from 0. FacettesCAO
    // builds the same names, so the two must change together.
    const std::string n = Entier(Numero(c));
    for (size_t i = 0; i < m->sommets.size(); ++i) {
        const CFPoint& p = m->sommets[i];
        s += "\t<position name=\"v" + n + "_" + Entier(static_cast<long long>(i)) + "\" x=\"" +
             F(p.x) + "\" y=\"" + F(p.y) + "\" z=\"" + F(p.z) + "\" unit=\"mm\"/>\n";
    }
}

bool CGdmlExport::FacettesCAO(CComposant* c, std::string& s, const std::string& nom) {
    const CMaillage* m = Maillage(c);
    if (m == nullptr) {
        erreur_ = "The mesh of the CAD solid \"" + c->nom + "\" cannot be reloaded.";
        Message(erreur_);
        return false;
    }
    const std::string n = Entier(Numero(c));
    s += "\t<tessellated name=\"" + EchapperAttribut(nom) + "\">\n";
    for (size_t f = 0; f < m->faces.size(); ++f) {
        s += "\t<!-- Face " + Entier(static_cast<long long>(f)) + " -->\n";
        for (const TriangleMaillage& t : m->faces[f]) {
            const int a = t.coins[0].sommet, b = t.coins[1].sommet, d = t.coins[2].sommet;
            // Skipped triangles leave their vertices defined, which does no harm as other
            // triangles may share them.
            if (TriangleDegenere(*m, a, b, d)) continue;
            s += "\t\t<triangular vertex1=\"v" + n + "_" + Entier(a) + "\" vertex2=\"v" + n + "_" +
                 Entier(b) + "\" vertex3=\"v" + n + "_" + Entier(d) + "\" type=\"ABSOLUTE\"/>\n";
        }
    }
    s += "\t</tessellated>\n";
    return true;
}

bool CGdmlExport::FichierSolideCAO(CComposant* c) {
    // Builds a complete GDML file for one CAD solid: header, vertices, solid, volume and setup.
    // The text joins fichiers_ and is written with the others.
    const std::string chemin = m_dossier + NomFichierCAO(c);
    const std::string nomSolide = GetNomVolume(c, -5);
    const std::string e = GetNomVolume(c->parent, -5);
    std::string f;
    EnTete(f, true, c->nom, chemin);
    f +=
        "\n<define>\n\t<constant name=\"PI\" value=\"1.*pi\"/>\n\t<constant name=\"TWOPI\" value=\"2.*pi\"/>\n"
        "\t<position name=\"center\"/>\n\t<rotation name=\"identity\"/>\n";
    std::string sommets;
    // SommetsCAO passes over the members of this set, so c is taken out for the call. It must go
    // back before the error test, because Volume and Physvol rely on it to refer to the file.
    fichierPropre_.erase(c);
    SommetsCAO(c, sommets);
    fichierPropre_.insert(c);
    if (!erreur_.empty()) return false;
    // Drops the heading comment and starts at the first vertex; with no vertex the text added is
    // empty.
    f += sommets.substr(sommets.find("\t<position") == std::string::npos
                            ? sommets.size()
                            : sommets.find("\t<position"));
    f += "</define>\n\n<!-- Materials definition CallBack -->\n\n&materials;\n\n<solids>\n";
    const std::string s = EchapperAttribut(nomSolide), ee = EchapperAttribut(e);
    f += "\t<sphere name=\"__World__" + s + "\" rmin=\"0.\" rmax=\"" + F(m_rayonMonde) +
         "\" startphi=\"0.\" deltaphi=\"TWOPI\" starttheta=\"0.\" deltatheta=\"PI\"/>\n";
    if (!FacettesCAO(c, f, nomSolide)) return false;
    f += "</solids>\n\n<structure>\n\n";
    bool ok = true;
    // The parent is an element, since only bodies of elements enter fichierPropre_; it supplies
    // the name quoted in an error.
    const std::string materiau = NomMateriauComposant(c, c->parent, ok);
    if (!ok) return false;
    const std::string monde = NomMateriauMonde(ok);
    if (!ok) return false;
    f += "\t<volume name=\"" + ee + "__vol\">\n\t\t<materialref ref=\"" +
         EchapperAttribut(materiau) + "\"/>\n\t\t<solidref ref=\"" + s + "\"/>\n\t</volume>\n";
    f += "\n\t<volume name=\"__World__" + s + "__vol\">\n\t\t<materialref ref=\"" +
         EchapperAttribut(monde) + "\"/>\n\t\t<solidref ref=\"__World__" + s + "\"/>\n\n";
    // The part stays at the origin here; its place in the model is given by the physvol of the
    // main file.
    f +=
        "\t\t<physvol name=\"" + ee + "\">\n\t\t\t<volumeref ref=\"" + ee +
        "__vol\"/>\n\t\t\t<positionref ref=\"center\"/>\n\t\t\t<rotationref ref=\"identity\"/>\n\t\t</physvol>\n"
        "\t</volume>\n</structure>\n\n";
    // The setup names the element's own volume rather than the world volume above, so the file
    // stands for the part alone.
    f += "<setup name=\"" + EchapperAttribut(m_nomSetup + "_" + e) +
         "\" version=\"1.0\">\n\t<world ref=\"" + ee + "__vol\"/>\n</setup>\n\n</gdml>";
    fichiers_[chemin] = f;
    return true;
}
