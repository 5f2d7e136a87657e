/*
 * Lists, writes and reads a folder tree of reusable model entries stored as .ray files. Listing
 * walks the disk into a tree of labels, and the path functions turn labels back into a path,
 * returning an empty string when it is refused. Writing serialises a copy of a component, so the
 * model is left untouched. Reading is split in two: LireEntree loads a draft document and works
 * out material numbers against the target document, then AjouterMateriauxEntree adds the new
 * materials to that document.
 */
#include "model_tools/BaseComposants.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>

#include "app/COrvaneDoc.h"
#include "app/CopieComposant.h"
#include "foundation/AccesRegistre.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/NomsComposants.h"
#include "platform/Archive.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

// Material numbers beyond this mark a damaged entry.
constexpr int32_t NUMERO_MATERIAU_MAX = 1 << 20;

// The format version at the head of a model file, 0 when it cannot be read.
int32_t VersionFichier(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    unsigned char o[4] = {0, 0, 0, 0};
    if (!f.read(reinterpret_cast<char*>(o), 4)) return 0;
    // Least significant byte first: the bytes 01 03 02 01 give 0x01020301.
    return static_cast<int32_t>(uint32_t(o[0]) | uint32_t(o[1]) << 8 | uint32_t(o[2]) << 16 |
                                uint32_t(o[3]) << 24);
}

// Case matters, so "A.RAY" does not end with ".ray". The size test comes first because the
// subtraction would wrap around for a shorter string.
bool FinitPar(const std::string& s, const std::string& fin) {
    return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

void Lister(const std::string& dossier, int profondeur, std::vector<ElementBase>& sortie) {
    // The root is listed at depth 0, so a folder four levels below it still appears, but with no
    // children.
    if (profondeur >= 4) return;
    for (const std::string& nom : ListerDossier(dossier)) {
        const std::string chemin = dossier + "/" + nom;
        ElementBase e;
        if (DossierExiste(chemin)) {
            e.libelle = nom;
            e.dossier = true;
            Lister(chemin, profondeur + 1, e.enfants);
        } else if (FinitPar(nom, ".ray") && FichierExiste(chemin)) {
            // Cuts at the last dot only: "a.b.ray" is labelled "a.b".
            e.libelle = nom.substr(0, nom.rfind('.'));
        } else {
            continue;
        }
        sortie.push_back(std::move(e));
    }
    // Folders and entries are sorted together. A folder "X" and a file "X.ray" share the label "X"
    // and keep the order in which the disk listing gave them.
    std::stable_sort(sortie.begin(), sortie.end(), [](const ElementBase& a, const ElementBase& b) {
        return a.libelle < b.libelle;
    });
}

}  // namespace

// The registry value wins; the installation folder serves when the key or the value is missing or
// empty. Trailing separators are removed because callers append "/" themselves, but a lone "/" is
// kept.
std::string RacineBaseComposants() {
    std::string racine;
    if (OuvrirCleRegistre()) {
        LireChaineRegistre("Components DataBase", racine);
        FermerCleRegistre();
    }
    if (racine.empty()) racine = DossierInstallation() + "Components Database";
    while (racine.size() > 1 && (racine.back() == '/' || racine.back() == '\\')) racine.pop_back();
    return racine;
}

// An empty base returns true with no elements; only a missing root returns false.
bool ListerBase(const std::string& racine, std::vector<ElementBase>& elements) {
    elements.clear();
    if (!DossierExiste(racine)) return false;
    Lister(racine, 0, elements);
    return true;
}

bool SousRacine(const std::string& racine, const std::string& chemin) {
    return CheminDans(racine, chemin) && CheminDans(racine, DossierDe(chemin)) &&
           NomDe(chemin) != "" && chemin != racine && chemin != racine + "/";
}

// With folders {"A"}, name "B" and entree true, the result is racine + "/A/B.ray" if NomFichierSur
// leaves the names as they are. An empty folder or entry name gives "".
std::string CheminBase(const std::string& racine, const std::vector<std::string>& dossiers,
                       const std::string& nom, bool entree) {
    std::string chemin = racine;
    for (const std::string& d : dossiers) {
        if (d.empty()) return "";
        chemin += "/" + NomFichierSur(d);
    }
    if (nom.empty()) return "";
    chemin += "/" + NomFichierSur(nom) + (entree ? ".ray" : "");
    return SousRacine(racine, chemin) ? chemin : "";
}

bool EcrireEntree(COrvaneDoc& document, CComposant& composant, const std::string& chemin,
                  std::string& erreur) {
    if (composant.type != CComposant::Structure && composant.type != CComposant::Region) {
        erreur = Texte(34374);
        return false;
    }
    // A copy: the model's component keeps its placement and its single owner.
    auto racine = std::make_unique<CComposant>(CComposant::Structure, 0, composant.nom);
    if (composant.type == CComposant::Structure) {
        composant.Copier(racine.get(), true);
        // A structure becomes the file's root and loses its own placement. A region is wrapped in
        // a new structure instead and its transformations are not cleared here.
        racine->transformations.clear();
    } else {
        auto region = std::make_unique<CComposant>(CComposant::Region, 0, composant.nom);
        composant.Copier(region.get(), true);
        racine->InsererEnfant(0, region);
    }
    racine->MettreAJourMatrices();
    CArchive ar;
    try {
        document.SerialiserSousArbre(ar, racine.get(), true);
    } catch (const ArchiveErreur& e) {
        erreur = e.what();
        return false;
    }
    // Reached only after serialisation has succeeded, so an ArchiveErreur leaves nothing written
    // at chemin.
    if (!ar.EnregistrerFichier(chemin)) {
        erreur = chemin;
        return false;
    }
    return true;
}

bool LireEntree(COrvaneDoc& document, const std::string& chemin, EntreeLue& lu,
                std::string& erreur) {
    // Reset first and given its component and draft only at the end, so a failed read leaves lu
    // empty.
    lu = EntreeLue();
    if (!document.m_pMateriaux) return false;
    auto brouillon = std::make_unique<COrvaneDoc>(true);
    SilenceMessages silence;
    erreur = brouillon->LireBrouillon(chemin, document, silence);
    if (!erreur.empty() || !brouillon->m_pRacine || !brouillon->m_pMateriaux) {
        if (erreur.empty()) erreur = chemin;
        return false;
    }
    // The file's root is the entry, whatever it holds (a structure of structures stays whole).
    CComposant* source = brouillon->m_pRacine;
    // Files of 0x01020301 to 0x01030500 carried the world material after "*__*": the reader
    // takes it off the root's name, and off its comment here.
    const int32_t version = VersionFichier(chemin);
    if (version > 0x01020300 && version <= 0x01030500) {
        const size_t marque = source->commentaire.find("*__*");
        if (marque != std::string::npos) source->commentaire.erase(marque);
    }
    for (CComposant* c : ComposantsEnOrdre(source))
        if (c->materiau < -1 || c->materiau > NUMERO_MATERIAU_MAX) {
            erreur = chemin;
            return false;
        }
    auto composant = std::make_unique<CComposant>(CComposant::Structure, 0, "");
    source->Copier(composant.get(), false);
    // Stored numbers to document numbers: an equal material of the document, else a new one
    // numbered after the last of the list (or of those added before it).
    const CListeMateriaux& liste = *document.m_pMateriaux;
    std::vector<CMateriau> nouveaux;
    std::map<int32_t, int32_t> table;
    int32_t dernier = liste.materiaux.empty() ? 0 : liste.materiaux.back().numero;
    const std::vector<CMateriau>& stockes = brouillon->m_pMateriaux->materiaux;
    for (size_t i = 0; i < stockes.size(); ++i) {
        CMateriau m = stockes[i];
        // Materials the entry does not use are skipped, and the first of several with the same
        // stored number wins.
        if (!composant->ContientMateriau(m.numero) || table.count(m.numero)) continue;
        if (m.densite == 0) m.nom = Texte(34303);
        if (const CMateriau* e = MateriauEquivalent(m, liste, nouveaux)) {
            table[m.numero] = e->numero;
            continue;
        }
        // If the document's list ends at 7 and the entry uses 2, 5 and 9, with 5 equal to the
        // document's 3, the table becomes 2 to 8, 5 to 3, 9 to 9.
        dernier = nouveaux.empty() ? dernier + 1 : nouveaux.back().numero + 1;
        table[m.numero] = dernier;
        lu.nouveaux.push_back(static_cast<int>(i));
        m.numero = dernier;
        nouveaux.push_back(m);
    }
    // Done once the table is complete, since ContientMateriau above must see stored numbers. Each
    // component is mapped once, so a new 8 is not mistaken for a stored 8. A number absent from
    // the table becomes -1.
    for (CComposant* c : ComposantsEnOrdre(composant.get())) {
        if (c->materiau < 0) continue;
        const auto t = table.find(c->materiau);
        c->materiau = t == table.end() ? -1 : t->second;
    }
    // lu.nouveaux[k] is the draft position of nouveaux[k]; the renumbered copy goes back there for
    // AjouterMateriauxEntree to pick up.
    for (size_t k = 0; k < nouveaux.size(); ++k)
        brouillon->m_pMateriaux->materiaux[size_t(lu.nouveaux[k])] = nouveaux[k];
    lu.composant = std::move(composant);
    lu.brouillon = std::move(brouillon);
    return true;
}

// Call it before the document's material list changes again, as the new numbers were chosen from
// its end at reading time.
void AjouterMateriauxEntree(COrvaneDoc& document, EntreeLue& lu) {
    if (!lu.brouillon || !document.m_pMateriaux) return;
    for (int i : lu.nouveaux)
        document.m_pMateriaux->Ajouter(lu.brouillon->m_pMateriaux->materiaux[size_t(i)]);
    // A second call with the same entry then adds nothing.
    lu.nouveaux.clear();
}
