// The model file (.ray): top level, material blocks, description and settings blocks and the
// Monte Carlo block. Every block takes the format version and reads each field only from the
// version that introduced it; writers always write the current layout (VERSION_FICHIER_MODELE).
//
// Top level: version; materials; observed point, camera, zoom (float32); grid shown, colour,
// step; occupied region; axes; description block; view kind and matrix (from 0x01010102);
// node count and world material (above 0x01030500); the component tree; the settings block
// (from 0x01020000); the Monte Carlo block (from 0x01030600).
#include "app/COrvaneDoc.h"

#include "app/TextesProgramme.h"
#include "app/VCadreDocument.h"
#include "foundation/CConfig.h"
#include "mc_base/ArchiveMC.h"
#include "mc_base/CMCFluxDefinition.h"
#include "mc_base/JeuFluxEnergie.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CTableMateriaux.h"
#include "platform/Archive.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Processus.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <set>

namespace {

constexpr int32_t VERSION_MINIMALE = 0x01000000;        // below: not a model file
constexpr int32_t VERSION_FORMAT_MAXIMAL = 0x01FFFFFF;  // above: not a model file either
constexpr int32_t VERSION_VUE = 0x01010102;
constexpr int32_t VERSION_PARAMETRES = 0x01020000;
constexpr int32_t VERSION_MATERIAUX_COMPOSITION = 0x01020200;
constexpr int32_t VERSION_ARBRE_COURANT = 0x01030500;  // the current tree layout from above it
constexpr int32_t VERSION_MONTE_CARLO = 0x01030600;
// ExtraireMateriauMonde skips the mark by its length of 4 characters, so a change here has to be
// made there too.
const char* const MARQUE_MONDE = "*__*";

// Narrows to float32, so a double field written this way comes back with about seven significant
// digits. LireReel32 is the matching read, and the two must stay paired field by field.
void EcrireReel(CArchive& ar, double v) { ar << ReelSimplePrecision(v); }
double LireReel32(CArchive& ar) {
    float f = 0;
    ar >> f;
    return f;
}
void EcrireDrapeau(CArchive& ar, bool v) { ar << static_cast<int32_t>(v ? 1 : 0); }
// A flag stored as an int32: only 1 is true.
bool LireDrapeau(CArchive& ar) {
    int32_t v = 0;
    ar >> v;
    return v == 1;
}
int32_t LireEntier(CArchive& ar) {
    int32_t v = 0;
    ar >> v;
    return v;
}
// A count of entries of at least `taille` bytes each; a negative count cannot be right.
int32_t LireCompte(CArchive& ar, size_t taille, const char* quoi) {
    const int32_t n = LireEntier(ar);
    // The test comes before the cast below, because -1 turned into a uint64_t would be a count
    // near 2^64.
    if (n < 0) throw ArchiveInvalide(std::string("negative ") + quoi + " count");
    ar.VerifierCompte(static_cast<uint64_t>(n), taille);
    return n;
}

// A string made of blanks alone gives "", which also keeps npos out of the substr arithmetic.
std::string SansBlancsExtremes(const std::string& s) {
    const size_t debut = s.find_first_not_of(" \t\r\n");
    if (debut == std::string::npos) return "";
    const size_t fin = s.find_last_not_of(" \t\r\n");
    return s.substr(debut, fin - debut + 1);
}

// The world material that files 0x01020301 to 0x01030500 carry in the root's name after "*__*":
// the integer after the mark (leading blanks and a sign allowed, 0 without digits); the name is
// cut before the mark. 0 without a mark.
int32_t ExtraireMateriauMonde(std::string& nom) {
    // For example "Sat*__* 12" leaves the name "Sat" and gives 12. The tail is copied before the
    // erase, which would otherwise remove the digits still to be parsed.
    const size_t p = nom.find(MARQUE_MONDE);
    if (p == std::string::npos) return 0;
    const std::string reste = nom.substr(p + 4);
    nom.erase(p);
    size_t i = 0;
    while (i < reste.size() && (reste[i] == ' ' || reste[i] == '\t')) ++i;
    bool negatif = false;
    if (i < reste.size() && (reste[i] == '+' || reste[i] == '-')) negatif = reste[i++] == '-';
    long long v = 0;
    // The loop stops once v passes INT32_MAX, so v stays below about 2.2e10 and cannot overflow a
    // long long. The clamp below then brings it back into range, and its negation also fits an
    // int32_t.
    while (i < reste.size() && std::isdigit(static_cast<unsigned char>(reste[i])) && v <= INT32_MAX)
        v = v * 10 + (reste[i++] - '0');
    if (v > INT32_MAX) v = INT32_MAX;
    return static_cast<int32_t>(negatif ? -v : v);
}

// Each component is looked up once under the number it came with, so entries do not chain: with 5
// to 3 and 3 to 1 in the table, a component holding 5 ends at 3. Numbers absent from the table
// stay as they are.
void Renumeroter(CComposant* c, const std::map<int32_t, int32_t>& table) {
    auto it = table.find(c->materiau);
    if (it != table.end()) c->materiau = it->second;
    for (auto& e : c->enfants) Renumeroter(e.get(), table);
}

// The root the running serialisation works on (the document's, or a sub-tree's).
thread_local CComposant* racineSerialisee = nullptr;

// Publishes the root for the length of a scope and then puts the earlier one back, also when a
// read throws, so serialisations can nest on one thread. SerialiserMonteCarlo needs it, because it
// receives no root but stores the source component as an index within that tree.
class RacineCourante {
public:
    explicit RacineCourante(CComposant* r) : ancienne_(racineSerialisee) { racineSerialisee = r; }
    ~RacineCourante() { racineSerialisee = ancienne_; }

private:
    CComposant* ancienne_;
};

}  // namespace

// Returns a reference to the one launcher of the process, so a caller can replace what
// ConvertirFichier runs. The default counts a positive result of ProcessusLancer as success.
std::function<bool(const std::vector<std::string>&)>& COrvaneDoc::LanceurInstance() {
    static std::function<bool(const std::vector<std::string>&)> lanceur =
        [](const std::vector<std::string>& arguments) { return ProcessusLancer(arguments) > 0; };
    return lanceur;
}

void COrvaneDoc::Serialize(CArchive& ar) { SerialiserAvecRacine(ar, m_pRacine); }

void COrvaneDoc::SerialiserSousArbre(CArchive& ar, CComposant* sousArbre,
                                     bool seulsMateriauxUtilises) {
    // Sets the interactive flag to 1 and the material filter to null when the call ends, by return
    // or by exception. These are fixed values and not the ones found on entry.
    struct Restaurer {
        uint8_t& drapeau;
        const CComposant*& filtre;
        ~Restaurer() {
            drapeau = 1;
            filtre = nullptr;
        }
    } restaurer{m_bInteractif, m_pMateriauxUtilisesPar};
    m_bInteractif = 0;
    // The filter matters to the storing branch of SerialiserMateriaux alone, so it is left null on
    // a load.
    if (seulsMateriauxUtilises && ar.IsStoring()) m_pMateriauxUtilisesPar = sousArbre;
    SerialiserAvecRacine(ar, sousArbre);
}

// Common entry for the whole document and for a sub-tree. The root is published before either
// direction starts, since the Monte Carlo block at the end depends on it.
void COrvaneDoc::SerialiserAvecRacine(CArchive& ar, CComposant* racine) {
    if (racine == nullptr) throw ArchiveInvalide("no component to store or load");
    RacineCourante courante(racine);
    if (ar.IsStoring()) Ecrire(ar, racine);
    else Lire(ar, racine);
}

void COrvaneDoc::Ecrire(CArchive& ar, CComposant* racine) {
    // The version goes first because Lire chooses the layout of everything after it from this
    // number. Any field added, moved or widened below needs a new version and a matching test on
    // the reading side.
    ar << VERSION_FICHIER_MODELE;
    SerialiserMateriaux(ar);
    for (const CDPoint* p : {&m_pointObserve, &m_camera}) {
        EcrireReel(ar, p->x);
        EcrireReel(ar, p->y);
        EcrireReel(ar, p->z);
    }
    EcrireReel(ar, m_dZoom);
    ar << m_bGrilleActive << m_nGrilleCouleur << m_fGrilleResolution;
    EcrireReel(ar, m_dRegionOccupee);
    ar << m_bAxesPrincipauxVus << m_bAxesSecondairesVus << m_nAxesPrincipauxCouleur
       << m_nAxesSecondairesCouleur;
    SerialiserDescription(ar, VERSION_FICHIER_MODELE);
    ar << m_nTypeVue;
    for (double v : m_matriceVue) ar << v;
    // The count is stored ahead of the tree so that a reader can set its progress range before it
    // reads the first component.
    const int32_t noeuds = CompterObjets(racine);
    if (m_bInteractif) {
        ProgressionDebut(0, noeuds);
        ProgressionPas(1);
    }
    ar << noeuds << m_nMateriauMonde;
    racine->Serialize(ar, VERSION_FICHIER_MODELE, m_bInteractif != 0);
    SerialiserParametres(ar, VERSION_FICHIER_MODELE);
    SerialiserMonteCarlo(ar, VERSION_FICHIER_MODELE);
    if (m_bInteractif) ProgressionFin();
}

void COrvaneDoc::Lire(CArchive& ar, CComposant* racine) {
    // Closes the progress display on every way out of the function, including the early returns
    // and the exceptions. The flag is sampled on entry, so a later change of m_bInteractif does
    // not affect it.
    struct FinProgression {
        bool active;
        ~FinProgression() {
            if (active) ProgressionFin();
        }
    } fin{m_bInteractif != 0};

    // Kept now because SetTitle replaces the document title during a conversion, while
    // ConvertirFichier still needs the old title to name the new file.
    const std::string titre = SansBlancsExtremes(m_strTitre);
    m_strErreurLecture.clear();
    m_strErreurMonteCarlo.clear();
    m_renumerotation.clear();
    int32_t version = 0;
    ar >> version;
    // Every model format is 1.x: another first byte is no model file at all (a text, a picture).
    if (version > VERSION_FORMAT_MAXIMAL) throw ArchiveInvalide("not a model file");
    // A 1.x format newer than this program is reported through m_strErreurLecture and a normal
    // return, not an exception. Nothing but the version has been read then, so a caller has to
    // look at that text before using the model.
    if (version > VERSION_FICHIER_MODELE) {
        m_strErreurLecture = Texte(34834);
        return;
    }
    if (version < VERSION_MINIMALE) throw ArchiveInvalide("not a model file");

    // Dialogs are for an interactive open that is not a validation pass. Other reads of an old
    // file go on without asking and convert the positions in memory, with no new file written.
    const bool questions = m_bInteractif && !m_bValidation;
    const bool ancien = version < VERSION_CONVERSION;
    if (questions && ancien) {
        m_bConversionEnCours = 1;
        if (BoiteMessage(TexteFormate(34835, m_pConfig->version), MB_OKCANCEL,
                         MB_ICONEXCLAMATION) != IDOK) {
            // On refusal the read stops right after the version: materials, camera and tree are
            // untouched, and m_bConversionAnnulee tells the caller why.
            m_bConversionAnnulee = 1;
            return;
        }
        m_bConversionAnnulee = 0;
        if (VCadreDocument* cadre = CadreDocument()) cadre->PreparerConversion();
        SetTitle(TexteFormate(34836, m_pConfig->version));
    }

    // Three record layouts exist. Whichever is chosen, this step may fill m_renumerotation, which
    // is applied once the tree has been read.
    if (version >= VERSION_MATERIAUX_COMPOSITION) SerialiserMateriaux(ar);
    else if (version >= VERSION_PARAMETRES) LireMateriauxV2(ar);
    else LireMateriauxV1(ar);

    for (CDPoint* p : {&m_pointObserve, &m_camera}) {
        p->x = LireReel32(ar);
        p->y = LireReel32(ar);
        p->z = LireReel32(ar);
    }
    m_pointObserveInitial = m_pointObserve;
    m_dZoom = LireReel32(ar);
    ar >> m_bGrilleActive >> m_nGrilleCouleur >> m_fGrilleResolution;
    m_dRegionOccupee = LireReel32(ar);
    ar >> m_bAxesPrincipauxVus >> m_bAxesSecondairesVus >> m_nAxesPrincipauxCouleur >>
        m_nAxesSecondairesCouleur;
    // The stored flag had to be read to keep the archive in step, but its value is dropped: a
    // loaded model starts with the grid off.
    m_bGrilleActive = 0;
    SerialiserDescription(ar, version);
    if (version >= VERSION_VUE) {
        ar >> m_nTypeVue;
        // Checks for 16 doubles of 8 bytes, 128 bytes in all, before the matrix is overwritten.
        // Files older than VERSION_VUE leave the view kind and matrix as they were.
        ar.VerifierCompte(16, 8);
        for (double& v : m_matriceVue) ar >> v;
        m_bMatriceVueValide = 1;
    }

    VCadreDocument* cadre = CadreDocument();
    // With a frame but no active view, an interactive read ends here, before the tree, the
    // settings and the Monte Carlo block.
    if (m_bInteractif && cadre && !cadre->VueActive()) return;
    m_bGrillePossible = m_nTypeVue != 304 ? 1 : 0;

    LireArbre(ar, version, racine);

    if (ancien) {
        // The positions can be converted only once the tree exists. In the interactive case the
        // converted model is then saved under a new name by ConvertirFichier, and the return skips
        // the Monte Carlo block.
        racine->ConvertirPositionEnTranslation();
        if (questions) {
            SetTitle(Texte(34837));
            m_bConversionEnCours = 1;
            m_strTitreConversion = titre;
            ConvertirFichier();
            return;
        }
    } else if (m_bInteractif && cadre) {
        m_bModelePret = 1;
        cadre->RafraichirArbre();
        cadre->MettreAJourVues(3);
    }
    // An adopted tree was already analysed by the document that built it; any other root is
    // analysed here.
    if (!m_bArbreAdopte || racine != m_pRacine) AnalyserElements(racine);
    // Comes after the tree because the source component is found again by its index among the
    // components just read.
    SerialiserMonteCarlo(ar, version);
}

void COrvaneDoc::LireArbre(CArchive& ar, int32_t version, CComposant* racine) {
    // The limits are inclusive, so 0x01000100 still goes to LireV1 and 0x01030500 to LireV4. The
    // tests run in ascending order, and each one relies on those before it having taken the lower
    // versions.
    if (version <= 0x01000100) racine->LireV1(ar, version);
    else if (version <= 0x0101FFFF) racine->LireV2(ar, version);
    else if (version <= 0x01020300) racine->LireV3(ar, version);
    else if (version <= VERSION_ARBRE_COURANT) {
        racine->LireV4(ar, version);
        if (version == 0x01030000) racine->ConvertirPositionEnTranslation();
    } else {
        // The node count serves the progress range alone and does not bound the read. A count of
        // zero or less gives a range of 1.
        const int32_t noeuds = LireEntier(ar);
        ar >> m_nMateriauMonde;
        const COrvaneDoc* verifie = m_pArbreVerifie;
        // The trees count as the same when the other document finished reading its own and that
        // tree began at this very archive position. A sub-tree root does not qualify, as the
        // adoption concerns the document's root.
        if (verifie != nullptr && racine == m_pRacine && verifie->m_bArbreLu &&
            verifie->m_debutArbre == ar.Position()) {
            // The scratch read of this file built and checked this tree: its bytes are skipped
            // and the open takes that tree over.
            ar.AllerA(verifie->m_finArbre);
            m_bArbreAdopte = true;
        } else {
            if (m_bInteractif) {
                ProgressionDebut(0, noeuds > 0 ? noeuds : 1);
                ProgressionPas(1);
            }
            // The start and end positions let another document reading the same file jump over the
            // tree. m_bArbreLu is set last, so a read that throws midway does not mark the tree as
            // usable.
            m_debutArbre = ar.Position();
            racine->Serialize(ar, version, m_bInteractif != 0);
            m_finArbre = ar.Position();
            m_bArbreLu = true;
        }
    }
    if (m_bArbreAdopte && racine == m_pRacine) {
        // The settings still follow the skipped tree in the archive and must be consumed, or the
        // Monte Carlo block would start at the wrong byte. Renumbering, reconciliation and
        // analysis are left out for an adopted tree.
        if (version >= VERSION_PARAMETRES) SerialiserParametres(ar, version);
        return;
    }
    // Must precede the reconciliation below, which would otherwise meet numbers of materials that
    // were merged away while the list was read.
    RenumeroterApresLecture(racine);
    if (version > VERSION_ARBRE_COURANT) {
        int compteur = 1;
        racine->ReconcilierMateriaux(*m_pMateriaux, compteur);
        AnalyserElements(racine);
        racine->PropagerMateriaux();
    }
    if (version >= VERSION_PARAMETRES) SerialiserParametres(ar, version);
    if (version > 0x01020300 && version <= VERSION_ARBRE_COURANT)
        m_nMateriauMonde = ExtraireMateriauMonde(racine->nom);
}

void COrvaneDoc::RenumeroterApresLecture(CComposant* racine) {
    // A number that a kept material holds again stays that material's.
    for (auto it = m_renumerotation.begin(); it != m_renumerotation.end();) {
        // Example: a first record numbered 7 duplicates material 3 and enters 7 to 3; a later,
        // different record also numbered 7 is then added as 7. The entry is dropped here, so
        // components holding 7 keep 7.
        if (m_pMateriaux->RechercherNumero(it->first) >= 0) it = m_renumerotation.erase(it);
        else ++it;
    }
    if (!m_renumerotation.empty()) Renumeroter(racine, m_renumerotation);
    m_renumerotation.clear();
}

void COrvaneDoc::ConvertirFichier() {
    // The last point ends the stem, so "sat.a.ray" gives "sat.a_V3.ray". NomFichierSur is applied
    // to the name alone, not to the folder.
    const size_t point = m_strTitreConversion.rfind('.');
    const std::string souche =
        point == std::string::npos ? "" : m_strTitreConversion.substr(0, point);
    // Beside the old file (the current folder of the process is not the model's on this system).
    std::string dossier = DossierDe(m_strPathName);
    if (dossier.empty()) dossier = ".";
    if (dossier.back() != '/') dossier += '/';
    const std::string nouveau = dossier + NomFichierSur(souche + "_V3.ray");
    if (FichierExiste(nouveau) && BoiteMessage(TexteFormate(64704, nouveau), MB_YESNO,
                                               MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;  // the model stays here as read; nothing is overwritten
    // The path changes only after a successful save. If the save fails, the document keeps its old
    // path and no second instance is started.
    if (!OnSaveDocument(nouveau)) return;
    SetPathName(nouveau);

    char executable[PATH_MAX] = {};
    // readlink adds no terminating zero, hence the length n in the string built below. If it
    // fails, the path is put together from the configured folder and the lower-cased executable
    // name.
    const ssize_t n = ::readlink("/proc/self/exe", executable, sizeof executable - 1);
    const std::string programme =
        n > 0 ? std::string(executable, static_cast<size_t>(n))
              : m_pConfig->dossierInstallation + TexteMinuscules(m_pConfig->nomExecutable);
    if (!LanceurInstance()({programme, nouveau})) {
        BoiteMessage(Texte(34804), MB_OK);
        return;
    }
    // The new instance opens the converted file; this one ends the normal way.
    if (VCadreDocument* cadre = CadreDocument()) cadre->DemanderFermeture();
}

// --- Materials ---------------------------------------------------------------------------------

void COrvaneDoc::SerialiserMateriaux(CArchive& ar) {
    if (ar.IsStoring()) {
        std::vector<const CMateriau*> stockes;
        // The first material is kept even when the sub-tree does not use it, since `stockes` is
        // still empty at that point. LireBlocMateriaux relies on this: it gives the first record a
        // special role.
        for (const CMateriau& m : m_pMateriaux->materiaux)
            if (!m_pMateriauxUtilisesPar || stockes.empty() ||
                m_pMateriauxUtilisesPar->ContientMateriau(m.numero))
                stockes.push_back(&m);
        ar << static_cast<int32_t>(stockes.size());
        for (const CMateriau* pm : stockes) {
            const CMateriau& m = *pm;
            // Name and comment share one text field, joined by a blank; the reader splits them
            // again with SeparerNomEtCommentaire.
            ar << (m.commentaire.empty() ? m.nom : m.nom + " " + m.commentaire);
            ar << m.densite << static_cast<int32_t>(m.numero);
            ar << static_cast<int32_t>(m.listeZ.size());
            // The stored count is that of listeZ, so a missing mass fraction is written as 0.0 to
            // keep the pairs complete.
            for (size_t i = 0; i < m.listeZ.size(); ++i)
                ar << static_cast<int32_t>(m.listeZ[i])
                   << (i < m.fractionsMassiques.size() ? m.fractionsMassiques[i] : 0.0);
        }
        return;
    }
    LireBlocMateriaux(ar, 3);
}

void COrvaneDoc::LireMateriauxV1(CArchive& ar) {
    if (ar.IsLoading()) LireBlocMateriaux(ar, 1);
}

void COrvaneDoc::LireMateriauxV2(CArchive& ar) {
    if (ar.IsLoading()) LireBlocMateriaux(ar, 2);
}

// Form 1 has a float32 density, form 2 a double, and form 3 adds a composition after the number.
// All records are read into `lus` before the current list is emptied, so a truncated block throws
// with that list intact.
void COrvaneDoc::LireBlocMateriaux(CArchive& ar, int forme) {
    // Smallest record: an empty untagged text, the density, the number (and the composition count).
    const size_t tailleMin = forme == 1 ? 9 : forme == 2 ? 13 : 17;
    const int32_t n = LireCompte(ar, tailleMin, "material");
    std::vector<CMateriau> lus;
    lus.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        CMateriau m;
        m.tableElements = m_pTableElements.get();
        ar >> m.nom;
        m.SeparerNomEtCommentaire();
        if (forme == 1) m.densite = LireReel32(ar);
        else ar >> m.densite;
        m.numero = LireEntier(ar);
        if (forme == 3) {
            // A composition entry takes 12 bytes, an int32 and a double. Entries of a material
            // without positive density are read to stay in step, but not kept.
            const int32_t k = LireCompte(ar, 12, "composition");
            for (int32_t j = 0; j < k; ++j) {
                const int32_t z = LireEntier(ar);
                double fraction = 0;
                ar >> fraction;
                if (m.densite > 0) {
                    m.listeZ.push_back(z);
                    m.fractionsMassiques.push_back(fraction);
                }
            }
        }
        lus.push_back(std::move(m));
    }

    m_pMateriaux->Vider();
    m_pMateriaux->tableElements = m_pTableElements.get();
    std::unique_ptr<CTableMateriaux> reference;
    int64_t plusGrand = -1;
    // The largest number of the whole block must be known before the first duplicate is
    // renumbered, or a new number could clash with a later record. The 64-bit type leaves room to
    // go past the int32 range without overflow.
    for (const CMateriau& m : lus) plusGrand = std::max<int64_t>(plusGrand, m.numero);
    int32_t premier = 0;
    for (size_t i = 0; i < lus.size(); ++i) {
        CMateriau& m = lus[i];
        // A dense material without a composition is looked up in the reference table, which is
        // built on first need. A validation pass skips this and keeps the composition empty, so it
        // shows no message box here.
        if (forme == 3 && i > 0 && m.listeZ.empty() && m.densite != 0.0 && !m_bValidation) {
            if (!reference) reference = std::make_unique<CTableMateriaux>(this);
            CMateriau trouve;
            if (reference->RechercherReference(&m, &trouve)) {
                // The reference record replaces the whole material, but the number from the file
                // must survive because the components refer to it.
                const int32_t numero = m.numero;
                m = trouve;
                m.numero = numero;
                m.tableElements = m_pTableElements.get();
            } else {
                if (m_bMessagesMateriaux)
                    BoiteMessage(Texte(34013) + " : " + m.nom + " - " + Texte(34531), MB_OK);
                // Without a reference match the material still gets one entry of fraction 1.0, so
                // it does not go on with an empty composition.
                m.listeZ = {13};
                m.fractionsMassiques = {1.0};
            }
        }
        // The first record is added without any comparison, whatever its density. Its number
        // becomes the target for later voids: with a first number of 0, a void numbered 4 enters 4
        // to 0.
        if (i == 0) {
            m_pMateriaux->Ajouter(m);
            premier = m_pMateriaux->materiaux.front().numero;
            continue;
        }
        // A further void stands for the first material: its components take that one's number.
        if (m.densite == 0.0) {
            if (m.numero != premier) m_renumerotation[m.numero] = premier;
            continue;
        }
        // A material the list already holds: its components take the listed one's number.
        const int egal = m_pMateriaux->Rechercher(&m);
        if (egal >= 0) {
            const int32_t numero = m_pMateriaux->materiaux[static_cast<size_t>(egal)].numero;
            if (numero != m.numero) m_renumerotation[m.numero] = numero;
            continue;
        }
        // A number given twice in the file: the later material gets one that no record holds.
        if (m_pMateriaux->RechercherNumero(m.numero) >= 0) {
            if (plusGrand >= std::numeric_limits<int32_t>::max())
                throw ArchiveInvalide("material number " + std::to_string(m.numero) +
                                      " given twice with no free number above the largest");
            // With numbers 1, 2, 2 and a different third material, the third becomes 3. No
            // renumbering entry is made: a component holding 2 cannot tell which record it meant,
            // and stays with the earlier one.
            m.numero = static_cast<int32_t>(++plusGrand);
        }
        m_pMateriaux->Ajouter(m);
    }
    if (!m_pMateriaux->materiaux.empty()) m_pMateriaux->materiaux.front().nom = Texte(34303);
}

// --- Description and settings ------------------------------------------------------------------

void COrvaneDoc::SerialiserDescription(CArchive& ar, int32_t version) {
    ParametresNovice& p = m_parametresNovice;
    if (ar.IsStoring()) {
        ar << p.typeCalcul << m_strDescription;
        for (const std::string& t : p.textes) ar << t;
        return;
    }
    // The block grew in two steps: none below 0x01000101, then the type and description, then the
    // texts from 0x01010002. Missing texts are cleared so that those of a previously loaded model
    // do not remain; p.typeCalcul keeps its value.
    if (version < 0x01000101) {
        m_strDescription.clear();
        return;
    }
    ar >> p.typeCalcul >> m_strDescription;
    if (version < 0x01010002) {
        for (std::string& t : p.textes) t.clear();
        return;
    }
    for (std::string& t : p.textes) ar >> t;
}

void COrvaneDoc::SerialiserParametres(CArchive& ar, int32_t version) {
    ParametresRayTracing& p = m_parametresRayTracing;
    std::vector<int32_t>* selection = SelectionDetecteursRayTracing();
    if (ar.IsStoring()) {
        ar << p.typeCourbe << p.formatCourbe << p.uniteDose << p.uniteEpaisseur;
        EcrireDrapeau(ar, p.courbeElectron);
        EcrireDrapeau(ar, p.courbePhoton);
        EcrireDrapeau(ar, p.courbeProton);
        ar << p.fichierElectron << p.fichierPhoton << p.fichierProton;
        // Without a selection object a count of 0 is written, so the layout stays the same.
        const std::vector<int32_t> vide;
        const std::vector<int32_t>& liste = selection ? *selection : vide;
        ar << static_cast<int32_t>(liste.size());
        for (int32_t d : liste) ar << d;
        ar << p.nTheta << p.nPhi << p.valeur3 << m_nMethodeRayTracing;
        EcrireDrapeau(ar, p.options[0]);
        ar << p.uniteEnergieDeplacement << p.grandeurDeplacement << p.facteurDeplacement
           << p.fichierDeplacement;
        return;
    }
    ar >> p.typeCourbe >> p.formatCourbe;
    // Older files have no units at this place, and the current values are kept.
    if (version >= 0x01030620) ar >> p.uniteDose >> p.uniteEpaisseur;
    p.courbeElectron = LireDrapeau(ar);
    p.courbePhoton = LireDrapeau(ar);
    p.courbeProton = LireDrapeau(ar);
    ar >> p.fichierElectron >> p.fichierPhoton >> p.fichierProton;
    std::vector<int32_t> choisis;
    if (version >= 0x01030621) {
        const int32_t n = LireCompte(ar, 4, "detector");
        for (int32_t i = 0; i < n; ++i) choisis.push_back(LireEntier(ar));
    } else {
        // Earlier versions hold a fixed table of 2000 int32, 8000 bytes, where a negative entry is
        // an empty slot: 4, -1, 7 gives the selection 4, 7. All the slots are read even when the
        // rest are empty.
        ar.VerifierCompte(2000, 4);
        for (int i = 0; i < 2000; ++i) {
            const int32_t d = LireEntier(ar);
            if (d >= 0) choisis.push_back(d);
        }
    }
    // The numbers are read whether or not a selection exists, because the fields after them depend
    // on the archive position.
    if (selection) *selection = std::move(choisis);
    ar >> p.nTheta >> p.nPhi >> p.valeur3 >> m_nMethodeRayTracing;
    p.options[0] = LireDrapeau(ar);
    if (version >= 0x01030630)
        ar >> p.uniteEnergieDeplacement >> p.grandeurDeplacement >> p.facteurDeplacement >>
            p.fichierDeplacement;
}

// --- Monte Carlo ---------------------------------------------------------------------------------

void COrvaneDoc::SerialiserMonteCarlo(CArchive& ar, int32_t version) {
    // Empty local objects replace an absent flux definition or spectra set. The block therefore
    // keeps its layout on writing, and on reading the bytes are consumed and the result dropped.
    CMCFluxDefinition fluxVide;
    CSpectresEnergies spectresVides;
    auto flux = [&](int i) -> CMCFluxDefinition& {
        CMCFluxDefinition* f = FluxDefinition(i);
        return f ? *f : fluxVide;
    };
    CSpectresEnergies& spectres = Spectres() ? *Spectres() : spectresVides;

    if (ar.IsStoring()) {
        for (int i = 0; i < 3; ++i) flux(i).Stocker(ar, version);
        spectres.Stocker(ar, version);
        for (bool b : m_parametresMonteCarlo.choixSource) ar << b;
        ar.EcrireInt64(m_nNombreHistoires);
        ar.EcrireInt64(m_nNombreLots);
        ar << m_nNombreThreads << m_dDureeCalcul;
        EcrireReel(ar, m_pointSource.x);
        EcrireReel(ar, m_pointSource.y);
        EcrireReel(ar, m_pointSource.z);
        for (bool b : m_drapeauxSource) ar << b;
        for (double t : m_taillesSource) EcrireReel(ar, t);
        for (int32_t e : m_entiersSource) ar << e;
        for (bool b : m_drapeauxSource2) ar << b;
        EcrireReel(ar, m_directionSource.x);
        EcrireReel(ar, m_directionSource.y);
        EcrireReel(ar, m_directionSource.z);
        EcrireReel(ar, m_dValeurDirection);
        ar << m_bAfficherTraces;
        for (bool b : m_drapeauxCalcul) ar << b;
        int compteur = 0;
        // A pointer cannot be stored, so the source component is written as its index in the tree
        // being serialised. In a sub-tree save the index is relative to that sub-tree.
        ar << static_cast<int32_t>(IndexDansArbre(racineSerialisee, m_pComposantSource, compteur));
        ar << m_strTexteCalcul << m_bDrapeauCalcul << m_nTypeOptions;
        for (double v : m_dValeursOptions) ar << v;
        ar << m_nModeArret << m_nOptionInverse << m_strTextesMonteCarlo[0]
           << m_strTextesMonteCarlo[1];
        return;
    }

    m_strErreurMonteCarlo.clear();
    if (version < VERSION_MONTE_CARLO) return;
    // A failure in this last block does not reject the model: the message goes to
    // m_strErreurMonteCarlo, and the tree and settings already read stay. Fields read before the
    // failure keep their new values.
    try {
        // These two versions carry two extra integers, read and dropped to reach the flux
        // definitions.
        if (version == 0x01030600 || version == 0x01030601) {
            LireEntier(ar);
            LireEntier(ar);
        }
        for (int i = 0; i < 3; ++i) flux(i).Stocker(ar, version);
        spectres.Stocker(ar, version);
        for (bool& b : m_parametresMonteCarlo.choixSource) ar >> b;
        m_nNombreHistoires = ar.LireInt64();
        m_nNombreLots = ar.LireInt64();
        ar >> m_nNombreThreads >> m_dDureeCalcul;
        m_pointSource.x = LireReel32(ar);
        m_pointSource.y = LireReel32(ar);
        m_pointSource.z = LireReel32(ar);
        for (bool& b : m_drapeauxSource) ar >> b;
        for (double& t : m_taillesSource) t = LireReel32(ar);
        for (int32_t& e : m_entiersSource) ar >> e;
        if (version == 0x01030600) LireEntier(ar);
        for (bool& b : m_drapeauxSource2) ar >> b;
        m_directionSource.x = LireReel32(ar);
        m_directionSource.y = LireReel32(ar);
        m_directionSource.z = LireReel32(ar);
        m_dValeurDirection = LireReel32(ar);
        ar >> m_bAfficherTraces;
        // Three flags are in every version of the block and two more came with 0x01030604, whereas
        // the writer stores the whole array.
        for (int i = 0; i < 3; ++i) ar >> m_drapeauxCalcul[static_cast<size_t>(i)];
        if (version >= 0x01030604) ar >> m_drapeauxCalcul[3] >> m_drapeauxCalcul[4];
        if (version >= 0x01030601) {
            const int32_t numero = LireEntier(ar);
            int compteur = 0;
            // The counter starts at 0 here as it does in the writer, so both walks number the
            // components from the same origin.
            m_pComposantSource = TrouverComposantParIndex(racineSerialisee, numero, compteur);
        }
        if (version >= 0x01030606) ar >> m_strTexteCalcul >> m_bDrapeauCalcul;
        if (version == 0x01030607) {
            uint8_t ignore = 0;
            ar >> ignore;
        }
        if (version >= 0x01030608) {
            ar >> m_nTypeOptions;
            for (double& v : m_dValeursOptions) ar >> v;
        } else {
            // Files without these options get fixed defaults, so nothing carries over from a model
            // loaded earlier; the stop mode and inverse option below follow the same rule.
            m_nTypeOptions = 2;
            m_dValeursOptions.fill(100.0);
        }
        if (version >= 0x01030609) ar >> m_nModeArret;
        else m_nModeArret = 1;
        if (version >= 0x01030610) ar >> m_nOptionInverse;
        else m_nOptionInverse = 0;
        for (std::string& t : m_strTextesMonteCarlo) t.clear();
        if (version >= 0x01030640) ar >> m_strTextesMonteCarlo[0] >> m_strTextesMonteCarlo[1];
    } catch (const std::exception& e) {
        m_strErreurMonteCarlo = e.what();
    }
}
