/*
 * Turns a GDML file into model components, from raw text to one region. Importer sets up a reader
 * on a copy of the material list and calls Lire, which loads a file and hands it to Analyser for
 * decoding, entity expansion, a depth check and parsing. ParcourirNoeud then walks the tree in
 * document order and sends the tags to their readers, coming back to Lire through LireInclusion
 * for a "file" tag. All nested reads fill the same lists, counters and warnings, and enLecture_
 * holds the chain of open files. Only the top-level Lire calls Assembler, once everything has been
 * read.
 */
#include "exchange/gdml/CGdmlImport.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include <tinyxml.h>

#include "exchange/TextesExchange.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Fichiers.h"
#include "platform/LectureSure.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// The file resolved (links followed); the path as given when it cannot be.
std::string Resolu(const std::string& chemin) {
    std::error_code ec;
    // weakly_canonical also accepts a path whose last parts do not exist, so a missing file still
    // gets a resolved name, and the failure shows up later, when it is read.
    const auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(chemin, ec), ec);
    return ec ? chemin : p.string();
}

// DevelopperEntites writes a path into a quoted attribute, where a bare quote or ampersand would
// break the markup. The path a&b.xml becomes a&amp;b.xml, and the parser turns it back when
// LireInclusion asks for the name.
std::string EchapperAttribut(const std::string& t) {
    std::string s;
    for (const char c : t) {
        switch (c) {
            case '&': s += "&amp;"; break;
            case '<': s += "&lt;"; break;
            case '>': s += "&gt;"; break;
            case '"': s += "&quot;"; break;
            case '\'': s += "&apos;"; break;
            default: s += c;
        }
    }
    return s;
}

// Position after the end marker found from i, or npos.
size_t Apres(const std::string& t, size_t i, const char* fin) {
    // The search starts at i, which the callers set just past the opening marker, so the
    // characters of the opening are not taken for the closing one.
    const size_t p = t.find(fin, i);
    return p == std::string::npos ? p : p + std::strlen(fin);
}

// Position after the ">" that closes a markup begun at i, quotes honoured; npos when none.
size_t FinBalise(const std::string& t, size_t i) {
    // Holds the quote character that is open, or 0 outside quotes. Only the same character closes
    // it, so an apostrophe inside double quotes changes nothing, and a ">" inside a value does not
    // end the tag.
    char guillemet = 0;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (guillemet) {
            if (c == guillemet) guillemet = 0;
        } else if (c == '"' || c == '\'') {
            guillemet = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string::npos;
}

bool Blanc(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// Bytes from 0x80 up count as name characters, so accented entity names in UTF-8 stay in one
// piece. The cast is required: isalnum is undefined for a negative char.
bool CaractereNom(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
           c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

// The deepest nesting of elements of an XML text (comments, sections, declarations and quoted
// values skipped); stops counting past limite.
int ProfondeurXml(const std::string& t, int limite) {
    int profondeur = 0, maximum = 0;
    size_t i = 0;
    while ((i = t.find('<', i)) != std::string::npos) {
        // Comments and CDATA must be tested before the general "<!" case: their content may hold
        // ">" or a lone apostrophe, which FinBalise would take for the end of the tag or the start
        // of a quoted value.
        if (t.compare(i, 4, "<!--") == 0) i = Apres(t, i + 4, "-->");
        else if (t.compare(i, 9, "<![CDATA[") == 0) i = Apres(t, i + 9, "]]>");
        else if (t.compare(i, 2, "<?") == 0) i = Apres(t, i + 2, "?>");
        else if (t.compare(i, 2, "<!") == 0 || t.compare(i, 2, "</") == 0) {
            if (t[i + 1] == '/') --profondeur;
            i = FinBalise(t, i + 2);
        } else {
            const size_t f = FinBalise(t, i + 1);
            if (f == std::string::npos) break;
            // f is just past ">", so f - 2 is the character before it, and a slash there marks an
            // empty element, which opens no level. For <a><b/><c></c></a>, a gives 1, b nothing, c
            // gives 2, and the result is 2.
            if (t[f - 2] != '/') maximum = std::max(maximum, ++profondeur);
            // The result is therefore at most limite + 1, which is enough for the caller's
            // comparison and spares the scan of the rest of a long text.
            if (maximum > limite) break;
            i = f;
        }
        if (i == std::string::npos) break;
    }
    return maximum;
}

// The encoding named by the XML declaration, lower case; "" when none.
std::string CodageDeclare(const std::string& t) {
    // The declaration counts only at the very first byte, so a byte order mark has to be removed
    // before this call. Each later position is checked against fin, so that an "encoding" found
    // further on in the document is not used.
    if (t.compare(0, 5, "<?xml") != 0) return {};
    const size_t fin = t.find("?>");
    const size_t p = t.find("encoding", 0);
    if (p == std::string::npos || fin == std::string::npos || p > fin) return {};
    size_t q = t.find_first_of("\"'", p);
    if (q == std::string::npos || q > fin) return {};
    // The closing quote must be the same character as the opening one, since XML allows either
    // kind.
    const size_t r = t.find(t[q], q + 1);
    if (r == std::string::npos || r > fin) return {};
    return TexteMinuscules(t.substr(q + 1, r - q - 1));
}

}  // namespace

// Defined here rather than in the header, which only forward-declares CComposant: the unique_ptr
// members need the complete type to destroy what they own.
CGdmlImport::CGdmlImport() = default;
CGdmlImport::~CGdmlImport() = default;

// --- Entities ------------------------------------------------------------------------------------

std::string CGdmlImport::DevelopperEntites(const std::string& texte) {
    // The DOCTYPE: the first one outside comments and processing instructions.
    size_t i = 0, debut = std::string::npos;
    while ((i = texte.find('<', i)) != std::string::npos) {
        if (texte.compare(i, 4, "<!--") == 0) i = Apres(texte, i + 4, "-->");
        else if (texte.compare(i, 2, "<?") == 0) i = Apres(texte, i + 2, "?>");
        else if (texte.compare(i, 9, "<!DOCTYPE") == 0) {
            debut = i;
            break;
        } else break;  // the root element: no DOCTYPE
        if (i == std::string::npos) break;
    }
    // Without a DOCTYPE there are no entities to replace. The exits below for a truncated or
    // malformed DOCTYPE also hand back the text untouched, leaving the error for the parser to
    // report.
    if (debut == std::string::npos) return texte;

    // Its internal subset, with the SYSTEM entities it declares.
    std::map<std::string, std::string> entites;
    // Starts after the nine characters of "<!DOCTYPE" and looks for the "[" of the internal subset
    // or the closing ">". Quotes are followed because an external identifier may itself contain
    // either character.
    size_t p = debut + 9;
    char guillemet = 0;
    while (p < texte.size() && (guillemet || (texte[p] != '[' && texte[p] != '>'))) {
        if (guillemet && texte[p] == guillemet) guillemet = 0;
        else if (!guillemet && (texte[p] == '"' || texte[p] == '\'')) guillemet = texte[p];
        ++p;
    }
    if (p >= texte.size()) return texte;
    if (texte[p] == '[') {
        ++p;
        for (;;) {
            while (p < texte.size() && Blanc(texte[p])) ++p;
            if (p >= texte.size()) return texte;
            if (texte[p] == ']') break;
            if (texte.compare(p, 4, "<!--") == 0) {
                p = Apres(texte, p + 4, "-->");
                if (p == std::string::npos) return texte;
                continue;
            }
            if (texte.compare(p, 8, "<!ENTITY") == 0) {
                const size_t f = FinBalise(texte, p + 8);
                if (f == std::string::npos) return texte;
                // Words of the declaration: name, SYSTEM or PUBLIC, then the quoted literals.
                std::vector<std::string> mots;
                size_t q = p + 8;
                // f - 1 is the index of the closing ">". The declaration <!ENTITY mat SYSTEM
                // "m.xml"> gives the words mat, SYSTEM and m.xml, the literal without its quotes.
                // The closing quote is sure to be found, as FinBalise has already paired the
                // quotes up to f.
                while (q < f - 1) {
                    while (q < f - 1 && Blanc(texte[q])) ++q;
                    if (q >= f - 1) break;
                    if (texte[q] == '"' || texte[q] == '\'') {
                        const size_t r = texte.find(texte[q], q + 1);
                        mots.push_back(texte.substr(q + 1, r - q - 1));
                        q = r + 1;
                    } else {
                        size_t r = q;
                        while (r < f - 1 && !Blanc(texte[r]) && texte[r] != '"' && texte[r] != '\'')
                            ++r;
                        mots.push_back(texte.substr(q, r - q));
                        q = r;
                    }
                }
                // Internal entities such as <!ENTITY a "5"> give only two words and are left out,
                // as are parameter entities, whose first word is "%". For PUBLIC the path is the
                // fourth word, after the public identifier. emplace keeps the first declaration of
                // a name, as XML requires.
                if (mots.size() >= 3 && mots[0] != "%") {
                    if (mots[1] == "SYSTEM") entites.emplace(mots[0], mots[2]);
                    else if (mots[1] == "PUBLIC" && mots.size() >= 4)
                        entites.emplace(mots[0], mots[3]);
                }
                p = f;
                continue;
            }
            if (texte[p] == '<') {
                p = FinBalise(texte, p + 1);
                if (p == std::string::npos) return texte;
                continue;
            }
            ++p;  // a parameter-entity reference or stray text
        }
        ++p;
        while (p < texte.size() && Blanc(texte[p])) ++p;
        if (p >= texte.size() || texte[p] != '>') return texte;
    }
    const size_t finDoctype = p + 1;

    std::string sortie = texte.substr(0, debut);
    // As many line ends as the DOCTYPE held are put back, so the row that TinyXML gives for an
    // error still matches the file the user has.
    sortie.append(
        static_cast<size_t>(std::count(texte.begin() + static_cast<long>(debut),
                                       texte.begin() + static_cast<long>(finDoctype), '\n')),
        '\n');
    // References in the character data only (not in markup, comments or sections).
    i = finDoctype;
    while (i < texte.size()) {
        const char c = texte[i];
        // Markup is copied whole, so an "&" inside an attribute value or a comment is not
        // replaced. When its end is missing, the rest of the text is copied as it stands and the
        // parser deals with it.
        if (c == '<') {
            size_t f;
            if (texte.compare(i, 4, "<!--") == 0) f = Apres(texte, i + 4, "-->");
            else if (texte.compare(i, 9, "<![CDATA[") == 0) f = Apres(texte, i + 9, "]]>");
            else if (texte.compare(i, 2, "<?") == 0) f = Apres(texte, i + 2, "?>");
            else f = FinBalise(texte, i + 1);
            if (f == std::string::npos) f = texte.size();
            sortie.append(texte, i, f - i);
            i = f;
        } else if (c == '&') {
            size_t f = i + 1;
            while (f < texte.size() && CaractereNom(texte[f])) ++f;
            const auto it = f < texte.size() && texte[f] == ';'
                                ? entites.find(texte.substr(i + 1, f - i - 1))
                                : entites.end();
            if (it != entites.end()) {
                sortie += "<file name=\"" + EchapperAttribut(it->second) + "\"/>";
                i = f + 1;
            } else {
                sortie += c;
                ++i;
            }
        } else {
            sortie += c;
            ++i;
        }
    }
    return sortie;
}

// --- Read ----------------------------------------------------------------------------------------

void CGdmlImport::Lire(const std::string& chemin, bool inclus) {
    // The per-import state is reset only at top level. An included read must keep the root folder,
    // the chain of open files and the running totals, since ResoudreInclusion checks against them.
    if (!inclus) {
        const std::string r = Resolu(chemin);
        dossierRacine_ = DossierDe(r);
        enLecture_.clear();
        mondeFichier_.clear();
        nbFichiersLus_ = 0;
        octetsLus_ = 0;
    }
    const std::string resolu = Resolu(chemin);
    std::string texte, refus;
    // What is left of the byte budget. The comparison comes first because the subtraction is
    // unsigned and would wrap to a huge allowance once the total passes the bound.
    const std::uint64_t reste = octetsLus_ < m_octetsMax ? m_octetsMax - octetsLus_ : 0;
    if (!LireFichierSur(chemin, texte, refus, reste)) {
        Avertir(Texte(34589) + refus);
    } else {
        ++nbFichiersLus_;
        octetsLus_ += texte.size();
        // While the file is being analysed its resolved path stays last in the chain:
        // ResoudreInclusion takes the folder for relative names from it and searches the whole
        // chain for cycles. An evaluator error skips the pop, and the next top-level read clears
        // the list.
        enLecture_.push_back(resolu);
        Analyser(chemin, texte);
        enLecture_.pop_back();
    }
    // Assembly waits for the outermost file, because volumes from all the includes have to be in
    // m_volumes before the world is looked for. It also runs after a refused file, with whatever
    // was read.
    if (!inclus && !arrete_) Assembler();
}

// The order of the steps matters: the byte order mark goes first so that the declaration is found,
// the text becomes UTF-8 before entities are expanded, and the depth is measured on the very text
// that will be parsed. A refusal adds a warning and returns, so an including file carries on.
void CGdmlImport::Analyser(const std::string& chemin, const std::string& brut) {
    std::string texte = brut;
    if (texte.compare(0, 3, "\xEF\xBB\xBF") == 0) texte.erase(0, 3);
    const std::string codage = CodageDeclare(texte);
    const bool latin1 = codage == "iso-8859-1" || codage == "latin1" || codage == "latin-1" ||
                        codage == "iso-8859-15" || codage == "windows-1252" || codage == "cp1252";
    // A null byte is refused because Parse takes a C string and would silently stop there. UTF-8
    // validity is demanded unless the declaration names one of the single-byte encodings above.
    if (texte.find('\0') != std::string::npos || (!latin1 && !Utf8Valide(texte))) {
        Avertir(Texte(34589) + chemin + " " + Texte(TXT_GDML_CODAGE));
        return;
    }
    if (latin1) texte = Latin1VersUtf8(texte);
    texte = DevelopperEntites(texte);
    // Checked before parsing because TinyXML and ParcourirNoeud both recurse once per nested
    // element, and very deep nesting would exhaust the stack.
    if (ProfondeurXml(texte, kProfondeurXmlMax) > kProfondeurXmlMax) {
        Avertir(Texte(34589) + chemin + " " +
                Format(Texte(TXT_GDML_IMBRICATION).c_str(), kProfondeurXmlMax));
        return;
    }
    TiXmlDocument document;
    // The encoding is given explicitly because a converted text still carries its old declaration,
    // which TinyXML would otherwise follow.
    document.Parse(texte.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) {
        Avertir(Texte(34589) + chemin +
                Format(" (%d: %s)", document.ErrorRow(), document.ErrorDesc()));
        return;
    }
    // TinyXML takes stray text for unknown nodes: a file without any element is not XML.
    if (!document.RootElement()) {
        Avertir(Texte(34589) + chemin);
        return;
    }
    ParcourirNoeud(&document, std::string());
}

// Visits a node, then its children, passing its lower-case tag down as their parent. Included
// files are read at the point where their "file" tag stands, so what they define is in the lists
// before the next sibling is visited.
void CGdmlImport::ParcourirNoeud(const TiXmlNode* noeud, const std::string& baliseParent) {
    if (!noeud || arrete_) return;
    if (m_arret && m_arret->load()) {
        arrete_ = true;
        return;
    }
    std::string balise;
    switch (noeud->Type()) {
        case TiXmlNode::TINYXML_DOCUMENT:
        case TiXmlNode::TINYXML_COMMENT:
        case TiXmlNode::TINYXML_TEXT:
        case TiXmlNode::TINYXML_DECLARATION: ++m_nbAutresNoeuds; break;
        case TiXmlNode::TINYXML_UNKNOWN: ++m_nbNoeudsInconnus; break;
        case TiXmlNode::TINYXML_ELEMENT: {
            const TiXmlElement* e = noeud->ToElement();
            balise = TexteMinuscules(e->ValueStr());
            // The tag is counted as handled before its reader runs and as read only if the reader
            // returns true, so the gap between the two figures in the summary shows tags that gave
            // nothing.
            const auto traiter = [&](bool reussi) {
                if (reussi) ++m_nbReussis;
            };
            // Tested before the parent is looked at, so that an include standing inside "solids"
            // is read as an include and not reported as an unsupported solid.
            if (balise == "file") {
                ++m_nbBalisesTraitees;
                LireInclusion(e);
            } else if (balise == "constant" || balise == "variable" || balise == "quantity" ||
                       balise == "expression") {
                ++m_nbBalisesTraitees;
                traiter(LireDefinition(e));
            } else if (balise == "position" || balise == "rotation") {
                // Placements written inside a physical volume or a boolean belong to their readers.
                const bool propre = baliseParent == "physvol" || baliseParent == "subtraction" ||
                                    baliseParent == "union" || baliseParent == "intersection";
                if (!propre) {
                    ++m_nbBalisesTraitees;
                    std::string nom;
                    traiter(LirePlacement(e, balise, nom, false));
                }
            } else if (balise == "element") {
                ++m_nbBalisesTraitees;
                traiter(LireElement(e));
            } else if (balise == "material") {
                ++m_nbBalisesTraitees;
                traiter(LireMateriau(e));
            } else if (baliseParent == "solids") {
                ++m_nbBalisesTraitees;
                if (balise == "box" || balise == "tube" || balise == "cone" || balise == "orb" ||
                    balise == "sphere" || balise == "ellipsoid" || balise == "eltube")
                    traiter(LireSolideCSG(e, balise));
                else if (balise == "subtraction" || balise == "union" || balise == "intersection")
                    traiter(LireBooleen(e, balise));
                else if (balise == "tessellated") traiter(LireSolideTessele(e));
                else SolideNonConstruit(e);
                // The children of a solid are not walked, as they belong to its reader; otherwise
                // the placements of a boolean, for example, could be met again as tags of their
                // own.
                return;
            } else if (balise == "volume") {
                // The volume reads its own physical volumes and their placements.
                ++m_nbBalisesTraitees;
                traiter(LireVolume(e));
                return;
            } else if (balise == "world" && baliseParent == "setup") {
                // The first world of a file wins; later setups are ignored.
                if (mondeFichier_.empty() && e->Attribute("ref"))
                    mondeFichier_ = e->Attribute("ref");
            } else if (balise == "loop" || baliseParent == "structure") {
                // Loops, assemblies and surfaces build nothing here: named in the summary.
                BaliseNonLue(balise, "<" + baliseParent + ">");
            }
            break;
        }
        default: ++m_nbNoeudsInconnus; break;
    }
    for (const TiXmlNode* enfant = noeud->FirstChild(); enfant && !arrete_;
         enfant = enfant->NextSibling())
        ParcourirNoeud(enfant, balise);
}

// --- Includes ------------------------------------------------------------------------------------

void CGdmlImport::LireInclusion(const TiXmlElement* e) {
    const TiXmlAttribute* a = e->FirstAttribute();
    const char* nom = e->Attribute("name");
    // Without a "name" attribute, the value of the first attribute is taken as the path.
    if (!nom && a) nom = a->Value();
    if (!nom || !*nom) {
        Avertir(Texte(TXT_GDML_FICHIER_SANS_NOM));
        return;
    }
    const std::string fichier = ResoudreInclusion(nom);
    if (fichier.empty()) return;
    // An included file's setup does not name the world of the including one.
    const std::string monde = mondeFichier_;
    Lire(fichier, true);
    mondeFichier_ = monde;
    ++m_nbReussis;
}

std::string CGdmlImport::ResoudreInclusion(const std::string& cible) {
    std::string c = TexteSupprimerEspaces(cible);
    std::replace(c.begin(), c.end(), '\\', '/');
    const std::string courant = enLecture_.empty() ? dossierRacine_ : DossierDe(enLecture_.back());
    std::string chemin = !c.empty() && c[0] == '/' ? c : courant + c;
    // Example: with /d/GDML_a/a.gdml being read, "./GDML_a/m.xml" first gives
    // /d/GDML_a/./GDML_a/m.xml. If that does not exist, the leading GDML_a matches the name of the
    // current folder and is dropped, giving /d/GDML_a/m.xml. The new path is kept only if that
    // file exists.
    if (!FichierExiste(chemin) && !c.empty() && c[0] != '/') {
        // The writer names its files from the folder above its own: "./GDML_<name>/<file>".
        std::string relatif = c.compare(0, 2, "./") == 0 ? c.substr(2) : c;
        const size_t barre = relatif.find('/');
        const std::string dossier =
            courant.size() > 1 ? NomDe(courant.substr(0, courant.size() - 1)) : std::string();
        if (barre != std::string::npos && !dossier.empty() &&
            relatif.compare(0, barre, dossier) == 0) {
            const std::string autre = courant + relatif.substr(barre + 1);
            if (FichierExiste(autre)) chemin = autre;
        }
    }
    // Comes after the fallback, so whichever path was retained is the one tested against the root
    // folder.
    if (!CheminDans(dossierRacine_, chemin)) {
        Avertir(Texte(TXT_GDML_HORS_DOSSIER) + cible);
        return {};
    }
    if (!FichierExiste(chemin)) {
        Avertir(Texte(TXT_GDML_INTROUVABLE) + cible);
        return {};
    }
    // Compared in resolved form, like the entries of enLecture_, so a file reached through a link
    // or another spelling of its path is still recognised as already open.
    const std::string resolu = Resolu(chemin);
    if (std::find(enLecture_.begin(), enLecture_.end(), resolu) != enLecture_.end()) {
        Avertir(Texte(TXT_GDML_CYCLE) + cible);
        return {};
    }
    // The chosen file counts as one: with 16 files open, the next include is refused.
    if (static_cast<int>(enLecture_.size()) >= kInclusionsMax) {
        Avertir(Format(Texte(TXT_GDML_TROP_PROFOND).c_str(), kInclusionsMax) + cible);
        return {};
    }
    // A negative size counts as zero below, since the conversion to unsigned would turn it into an
    // enormous one. The size is added before the comparison, so a file that would cross the bound
    // is refused without being opened by Lire.
    const long long taille = TailleFichier(chemin);
    if (nbFichiersLus_ >= m_fichiersMax ||
        octetsLus_ + static_cast<std::uint64_t>(std::max(taille, 0LL)) > m_octetsMax) {
        // Files including others many times over would otherwise be read without end.
        if (!tropDeFichiers_)
            Avertir(Format(Texte(TXT_GDML_TROP_DE_FICHIERS).c_str(), m_fichiersMax,
                           static_cast<long long>(m_octetsMax)) +
                    cible);
        tropDeFichiers_ = true;
        ++m_nbInclusionsRefusees;
        return {};
    }
    return chemin;
}

// --- Assembly and summary ------------------------------------------------------------------------

void CGdmlImport::Assembler() {
    // The world: the setup's, else this writer's "__World__" solid; its solid never enters the
    // model. Without one every volume that no other places stands at the origin.
    size_t monde = 0;
    // A setup that names an unknown volume falls through to the search for a flagged volume, which
    // stops at the first one found.
    bool avecMonde = !mondeFichier_.empty() && GetVolume(mondeFichier_, monde);
    for (size_t i = 0; !avecMonde && i < m_volumes.size(); ++i)
        if (m_volumes[i]->monde) monde = i, avecMonde = true;
    if (avecMonde) {
        // Set before placing, because a world named by the setup may not carry the flag yet.
        m_volumes[monde]->monde = true;
        if (m_nomModele.empty()) m_nomModele = m_volumes[monde]->nom;
        // The writer's world of a solid file is "__World__<name>".
        if (m_nomModele.compare(0, 9, "__World__") == 0 && m_nomModele.size() > 9)
            m_nomModele.erase(0, 9);
        PlacerVolume(monde, {}, 0);
    } else {
        // Marks each volume that is some other volume's daughter. Those left unmarked are the tops
        // of the hierarchy, and each is placed with no transformation of its own.
        std::vector<bool> place(m_volumes.size(), false);
        for (const auto& v : m_volumes)
            for (const PlacementVolume& p : v->filles) place[p.volume] = true;
        for (size_t i = 0; i < m_volumes.size() && !Arreter(); ++i)
            if (!place[i]) PlacerVolume(i, {}, 0);
    }
    if (arrete_) return;
    m_region = std::make_unique<CComposant>(CComposant::Region, 0, std::string());
    m_region->nom = m_nomModele.empty() ? Texte(34574) : m_nomModele;
    // In the order of the placements, each appended.
    std::vector<VolumeAPlacer> volumes = std::move(m_volumesAPlacer);
    // A moved-from vector is valid but its content is unspecified; clearing it guarantees that it
    // is empty.
    m_volumesAPlacer.clear();
    for (VolumeAPlacer& v : volumes) {
        // Leaves a partly filled region behind; Importer tests Arrete and does not hand it over.
        if (Arreter()) return;
        if (!v.composant) continue;
        // Material 0 stands for vacuum here. Groups are exempt from the test and go on to the next
        // step.
        if (!v.composant->EstGroupe() && v.composant->materiau == 0) {
            Avertir("Element \"" + v.composant->nom + "\" ignored (\"Vaccum\" material).");
            continue;
        }
        // A component that already has children enters the region directly, under its volume's
        // name. One without children is wrapped below in a new element that bears this name, and
        // keeps its own.
        if (v.composant->NbEnfants() > 0) {
            v.composant->etatMaillage = CComposant::MaillageARefaire;
            v.composant->nom = v.nomVolume;
            m_region->InsererEnfant(m_region->NbEnfants(), v.composant);
            continue;
        }
        auto element = std::make_unique<CComposant>(CComposant::Element, 0, v.nomVolume);
        if (v.composant->type == CComposant::SolideCAO)
            v.composant->etatMaillage = CComposant::MaillageARefaire;
        element->InsererEnfant(0, v.composant);
        m_region->InsererEnfant(m_region->NbEnfants(), element);
    }
    NettoyerNoms(m_region.get());
}

void CGdmlImport::NettoyerNoms(CComposant* c) {
    if (!c) return;
    // The exporter's unique suffix "__N<n>" (older files "0x__<n>"), then its solid and volume tags.
    size_t coupe = std::string::npos;
    // The suffix counts only if a digit follows and something precedes it, so a name is never cut
    // to nothing. "Box__N12" becomes "Box"; in "A__Nord__N3" the first match is passed over and
    // the result is "A__Nord".
    for (size_t p = c->nom.find("__N"); p != std::string::npos; p = c->nom.find("__N", p + 1)) {
        if (p > 0 && p + 3 < c->nom.size() &&
            std::isdigit(static_cast<unsigned char>(c->nom[p + 3]))) {
            coupe = p;
            break;
        }
    }
    if (coupe == std::string::npos) {
        // Reached only when no numbered suffix was found. The list order decides, not the position
        // in the name, and one cut removes all that follows: "Tube__Hollow__vol" becomes "Tube".
        for (const char* decoration : {"0x__", "__Hollow", "__vol"}) {
            const size_t p = c->nom.find(decoration);
            if (p != std::string::npos && p > 0) {
                coupe = p;
                break;
            }
        }
    }
    if (coupe != std::string::npos) c->nom.resize(coupe);
    for (int i = 0; i < c->NbEnfants(); ++i) NettoyerNoms(c->GetEnfant(i));
}

std::string CGdmlImport::Resume() const {
    std::string s = Format("%d", m_nbBalisesTraitees) + Texte(34576) + "\n";
    s += Format("%d", m_nbReussis) + Texte(34577) + Texte(34580);
    s += Format(" %d", m_nbAutresNoeuds) + Texte(34578) + "\n";
    s += Format("%d", m_nbNoeudsInconnus) + Texte(34579) + "\n";
    if (m_nbNonLus > 0) {
        s += Format(Texte(TXT_GDML_NON_LUES).c_str(), m_nbNonLus) + "\n";
        // The first names only: a file may hold any number of different ones.
        int lignes = 0;
        // The map is sorted, so these are the first names in alphabetical order, not in order of
        // appearance. The total above still covers the tags whose names are left out.
        for (auto b = nonLues_.begin(); b != nonLues_.end() && lignes++ < kNomsNonLusMax; ++b)
            s += Format(Texte(TXT_GDML_NON_LUE).c_str(), b->second.nombre, b->first.c_str(),
                        b->second.premier.c_str()) +
                 "\n";
    }
    for (const std::string& l : m_avertissements) s += l + "\n";
    return s;
}

bool CGdmlImport::Arreter() {
    // Once seen, the request is kept: the read stays stopped even if the caller lowers the flag
    // afterwards.
    if (!arrete_ && m_arret && m_arret->load()) arrete_ = true;
    return arrete_;
}

void CGdmlImport::BaliseNonLue(const std::string& balise, const std::string& ou) {
    ++m_nbNonLus;
    auto& b = nonLues_[balise];
    // The count is tested before it is incremented, so the place is recorded only at the first
    // occurrence of the tag.
    if (b.nombre++ == 0) b.premier = ou;
}

ResultatImportGdml CGdmlImport::Importer(const std::string& chemin,
                                         const CListeMateriaux& materiaux,
                                         CTableElements* tableElements,
                                         std::function<void()> progression,
                                         const std::atomic<bool>* arret) {
    ResultatImportGdml r;
    // The reader works on this copy, so the caller's list is not changed by a read that fails or
    // is stopped. The reader only borrows the pointer; r is declared first and outlives it.
    r.materiaux = std::make_unique<CListeMateriaux>(materiaux);
    if (!r.materiaux->tableElements) r.materiaux->tableElements = tableElements;
    const int avant = r.materiaux->GetTaille();
    CGdmlImport lecteur;
    lecteur.m_materiaux = r.materiaux.get();
    lecteur.m_tableElements = tableElements;
    lecteur.m_progression = std::move(progression);
    lecteur.m_arret = arret;
    try {
        lecteur.Lire(chemin);
    } catch (const ErreurEvaluation& e) {
        r.erreur = e.Texte() + "\n" + e.Expression();
        r.materiaux.reset();
        return r;
    }
    if (lecteur.Arrete()) {
        r.arrete = true;
        r.materiaux.reset();
        return r;
    }
    // Success means that the read ran to its end. A file that could not be opened or parsed also
    // arrives here, with no region and the reason among the warnings of the summary.
    r.reussi = true;
    // The growth of the list: 12 materials before and 15 after give 3.
    r.nouveauxMateriaux = r.materiaux->GetTaille() - avant;
    if (lecteur.m_region && lecteur.m_region->NbEnfants() > 0)
        r.region = std::move(lecteur.m_region);
    r.resume = lecteur.Resume();
    return r;
}
