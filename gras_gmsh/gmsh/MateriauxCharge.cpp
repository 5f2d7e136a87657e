/*
 * Turns a charging-materials XML file into a flat list headed by a "..." entry. The file reader
 * checks presence and size, then hands the text to the in-memory reader, which parses it with
 * TinyXML; a recursive walk collects the materials and a last step puts them behind "...". Both
 * readers reset the list before anything can fail, so entries of an earlier read never survive.
 * The path is worked out separately, without touching the disk.
 */
#include "gras_gmsh/gmsh/MateriauxCharge.h"

#include <tinyxml.h>

#include "platform/Fichiers.h"
#include "platform/Texte.h"

namespace {

constexpr const char* kNomFichier = "NascapMaterials.xml";

// Depth first in document order; a "Property" of Index 2 ends the walk of its siblings.
void Parcourir(const TiXmlNode* noeud, std::vector<CMateriauCharge>& lus) {
    for (const TiXmlNode* n = noeud->FirstChild(); n; n = n->NextSibling()) {
        const TiXmlElement* e = n->ToElement();
        if (!e) {
            Parcourir(n, lus);
            continue;
        }
        const std::string nom = e->ValueStr();
        if (nom == "MaterialProperties") {
            for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
                if (std::string(a->Name()) == "Name") {
                    CMateriauCharge m;
                    // Taken before the push, so the first material gets 0; as "..." heads the
                    // final list, material 0 ends up at position 1 there.
                    m.indice = static_cast<int32_t>(lus.size());
                    m.nom = a->ValueStr();
                    lus.push_back(m);
                    break;
                }
        } else if (nom == "Property") {
            const TiXmlAttribute* a = e->FirstAttribute();
            const TiXmlAttribute* b = a ? a->Next() : nullptr;
            // Before any material a property belongs to nothing and is passed over.
            if (!lus.empty() && a && b && std::string(a->Name()) == "Index" &&
                a->ValueStr() == "2" && std::string(b->Name()) == "Value") {
                double v = 0;
                // A negative or non-numeric Value leaves sansValeur true, yet still ends this
                // sibling walk.
                if (LireDouble(b->ValueStr(), v) && v >= 0) lus.back().sansValeur = false;
                return;  // the further properties of this material are not read
            }
        }
        Parcourir(n, lus);
    }
}

LectureMateriaux Finir(const TiXmlDocument& doc, std::vector<CMateriauCharge>& materiaux) {
    // Collected apart from the output, so that "..." counts neither in the numbering nor in the
    // test for an empty result.
    std::vector<CMateriauCharge> lus;
    Parcourir(&doc, lus);
    const bool trouve = !lus.empty();
    materiaux.assign(1, CMateriauCharge{-1, "...", true});
    materiaux.insert(materiaux.end(), lus.begin(), lus.end());
    return trouve ? LectureMateriaux::Lu : LectureMateriaux::Vide;
}

}  // namespace

LectureMateriaux LireTexteMateriauxCharge(const std::string& texte,
                                          std::vector<CMateriauCharge>& materiaux,
                                          std::string& erreur) {
    erreur.clear();
    materiaux.assign(1, CMateriauCharge{-1, "...", true});
    TiXmlDocument doc;
    doc.Parse(texte.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error()) {
        erreur = doc.ErrorDesc() ? doc.ErrorDesc() : "not XML";
        return LectureMateriaux::Illisible;
    }
    return Finir(doc, materiaux);
}

LectureMateriaux LireMateriauxCharge(const std::string& chemin,
                                     std::vector<CMateriauCharge>& materiaux, std::string& erreur) {
    materiaux.assign(1, CMateriauCharge{-1, "...", true});
    const long long taille = TailleFichier(chemin);
    if (taille < 0 || !FichierExiste(chemin)) {
        erreur = "missing";
        return LectureMateriaux::Illisible;
    }
    // Checked before reading, so an oversized file is never loaded; exactly 16777216 bytes is
    // still accepted.
    if (taille > kTailleMaxMateriaux) {
        erreur = "too large";
        return LectureMateriaux::Illisible;
    }
    std::string texte;
    if (!LireFichier(chemin, texte)) {
        erreur = "unreadable";
        return LectureMateriaux::Illisible;
    }
    return LireTexteMateriauxCharge(texte, materiaux, erreur);
}

std::string CheminMateriauxCharge(const std::string& reference,
                                  const std::string& dossierInstallation) {
    if (reference.empty()) {
        std::string d = dossierInstallation;
        // An empty folder gets no slash, which keeps the result a relative name instead of one at
        // the root.
        if (!d.empty() && d.back() != '/') d += '/';
        return d + kNomFichier;
    }
    std::string r = reference;
    for (char& c : r)
        if (c == '\\') c = '/';
    const size_t p = r.find_last_of('/');
    // The slash is kept: "C:\data\ref.xml" becomes "C:/data/", then "C:/data/NascapMaterials.xml".
    const std::string dossier = p == std::string::npos ? r : r.substr(0, p + 1);
    return dossier + kNomFichier;
}
