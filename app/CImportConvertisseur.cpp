/*
 * Imports STEP and IGES files by running the external program Tavrin on each and reading back the
 * solids it writes. Importer passes the chosen files one by one to ConvertirFichier, which writes
 * a request file, starts Tavrin, waits for it and hands the reply to LireReponse to be turned into
 * a component tree. The request and reply have fixed names in the user's Temp folder, so a file
 * lock is held for the whole of one conversion. The results are gathered in one group, which
 * enters the document once all conversions are over, and is then recorded for undo.
 */
#include "app/CImportConvertisseur.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <utility>

#include "app/COrvaneDoc.h"
#include "app/TextesProgramme.h"
#include "app/VCadreDocument.h"
#include "foundation/Application.h"
#include "foundation/CConfig.h"
#include "foundation/CFormeCAO.h"
#include "model/CComposant.h"
#include "platform/Archive.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Processus.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Smallest solid record: number, nine doubles of box and centre, volume, two doubles, four counts.
constexpr size_t OCTETS_SOLIDE_MIN = 4 + 12 * 8 + 4 * 4;
// Tavrin reads lines of at most 1023 characters.
constexpr size_t LONGUEUR_LIGNE_MAX = 1023;

// Exclusive hold on the exchange files of the installation folder, shared by every instance;
// released when the holder ends, even abnormally.
class VerrouEchange {
public:
    // Waits until the current holder lets go. O_CLOEXEC keeps the descriptor out of the program
    // started later, which would otherwise hold the lock as long as it ran. If the file cannot be
    // opened or locked, fd_ stays at -1 and the destructor has nothing to close.
    explicit VerrouEchange(const std::string& chemin) {
        fd_ = ::open(chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~VerrouEchange() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    VerrouEchange(const VerrouEchange&) = delete;
    VerrouEchange& operator=(const VerrouEchange&) = delete;

private:
    int fd_ = -1;
};

// Seconds of a steady clock.
double ProcessusHorloge() {
    // Serves for differences only: its origin has no meaning, and a change of the system's date
    // does not disturb the time-out.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The solids of a converted file take its name ("part" for part.step; "part 1", "part 2"...
// when it holds several), in the order of the reply.
void NommerSolides(CComposant& structure, const std::string& chemin) {
    // With no slash, npos + 1 is 0 and the whole string is the name.
    std::string nom = chemin.substr(chemin.find_last_of('/') + 1);
    // Only the last extension goes, so "a.b.step" gives "a.b"; a name such as ".step", whose only
    // point comes first, is left whole.
    if (const size_t point = nom.rfind('.'); point != std::string::npos && point > 0)
        nom.resize(point);
    std::vector<CComposant*> solides;
    std::vector<CComposant*> pile{&structure};
    while (!pile.empty()) {
        CComposant* c = pile.back();
        pile.pop_back();
        if (c->type == CComposant::SolideCAO) solides.push_back(c);
        // Children are pushed from last to first because the stack gives them back reversed; the
        // solids are thus numbered in the order of the tree.
        for (int i = c->NbEnfants() - 1; i >= 0; --i) pile.push_back(c->GetEnfant(i));
    }
    for (size_t k = 0; k < solides.size(); ++k)
        solides[k]->nom =
            solides.size() > 1 ? Format("%s %d", nom.c_str(), static_cast<int>(k + 1)) : nom;
}

// These are format strings for Format, whose %d takes the number of the solid.
const char* Etiquette(int type) {
    return type == CImportConvertisseur::IGES ? " IGES %d" : " Step %d";
}

void Avertir(const std::string& texte) { BoiteMessage(texte, MB_OK, MB_ICONEXCLAMATION); }

void MettreAJourVuesCadre(int indice) {
    if (VCadreDocument* cadre = CadreDocument()) cadre->MettreAJourVues(indice);
}

// Whether c lies in the subtree of racine.
bool Dans(const CComposant* c, const CComposant* racine) {
    for (; c; c = c->parent)
        if (c == racine) return true;
    return false;
}

}  // namespace

// The folder comes from the argument, else from the document's configuration, else from
// DossierInstallation(). It is made to end with a slash because the program name is simply joined
// to it.
CImportConvertisseur::CImportConvertisseur(COrvaneDoc* doc, std::string dossier)
    : dossierInstallation(std::move(dossier)), document(doc) {
    if (dossierInstallation.empty())
        dossierInstallation = document && document->m_pConfig
                                  ? document->m_pConfig->dossierInstallation
                                  : DossierInstallation();
    if (!dossierInstallation.empty() && dossierInstallation.back() != '/')
        dossierInstallation += '/';
    cheminTavrin = dossierInstallation + "Tavrin";
    // Read once, here: a default check must be set before the converter is created to have an
    // effect on it.
    verifierNormales = VerificationParDefaut();
}

// Gives access to one function object shared by the whole program, which the caller may replace
// through the reference. It is empty until someone sets it, and TraiterFormesInvalides then does
// nothing.
std::function<std::vector<CComposant*>(CComposant*)>&
CImportConvertisseur::VerificationParDefaut() {
    static std::function<std::vector<CComposant*>(CComposant*)> verification;
    return verification;
}

std::string CImportConvertisseur::CheminRequete() const {
    return DossierEtatUtilisateur() + "Temp/step.temp";
}
std::string CImportConvertisseur::CheminReponse() const {
    return DossierEtatUtilisateur() + "Temp/echangeStep.temp";
}
std::string CImportConvertisseur::CheminVerrou() const {
    return DossierEtatUtilisateur() + "Temp/step.lock";
}

int CImportConvertisseur::CodeJournal(int type) { return type == IGES ? 99 : 98; }

// Builds the request as a UTF-8 byte order mark and six lines, each ended by CR LF: language,
// format, path, deflection, then two flags as 0 or 1. The order is the only thing that identifies
// a field. A deflection of 0.1 is written "0.100000". A language other than French or Russian is
// sent as English.
std::string CImportConvertisseur::TexteRequete(int langue, int type, const std::string& cheminCao,
                                               double deflexion, bool coques, bool faces) {
    const char* code = langue == LANGUE_FRANCAIS ? "_FRANCAIS"
                       : langue == LANGUE_RUSSE  ? "_RUSSE"
                                                 : "_ANGLAIS";
    return std::string("\xEF\xBB\xBF") + code + "\r\n" + (type == IGES ? "IGES" : "STEP") + "\r\n" +
           cheminCao + "\r\n" + Format("%f", deflexion) + "\r\n" + Format("%d", coques ? 1 : 0) +
           "\r\n" + Format("%d", faces ? 1 : 0) + "\r\n";
}

// Reads the count, the model name, then the solids, and builds a structure holding them. issue is
// ECHEC from the start, so each early exit or exception reports a failure unless set otherwise. A
// count of -1 is the converter's own failure reply; a count of 0 succeeds with an empty structure.
std::unique_ptr<CComposant> CImportConvertisseur::LireReponse(const std::vector<uint8_t>& octets,
                                                              int type, int32_t couleur,
                                                              Issue& issue, std::string* raison) {
    issue = ECHEC;
    try {
        CArchive ar(octets);
        int32_t n = 0;
        ar >> n;
        if (n == -1) {
            issue = ECHEC_SIGNALE;
            return nullptr;
        }
        if (n < 0) throw ArchiveInvalide("negative solid count");
        std::string nomModele;
        ar >> nomModele;
        // The count comes from the file, so it is checked against the smallest record, 4 + 96 + 16
        // = 116 bytes, before the loop creates anything for it.
        ar.VerifierCompte(static_cast<uint32_t>(n), OCTETS_SOLIDE_MIN);

        auto structure = std::make_unique<CComposant>(CComposant::Structure, 0, nomModele);
        for (int32_t j = 0; j < n; ++j) {
            auto solide = std::make_unique<CComposant>(CComposant::SolideCAO, 0, std::string());
            solide->LireFichierConverti(ar, couleur, type == IGES ? 2 : 1);
            // Kept because the unique_ptr is empty once the tree has accepted the solid.
            CComposant* const s = solide.get();
            ElementArbre item = nullptr;
            CComposant* region =
                structure->AjouterComposant(solide, nullptr, nullptr, item, nullptr, false);
            CComposant* element = s->parent;
            // A solid still held by the unique_ptr was not accepted. The names and the position
            // set below need both a region and an element around it.
            if (solide || !region || region->type != CComposant::Region || !element ||
                element->type != CComposant::Element)
                throw ArchiveInvalide("solid not placed in the tree");
            // The number carried by the CAD shape is preferred; without a shape the rank in the
            // reply, counted from 0, is used.
            const int numero = s->formeCAO ? s->formeCAO->numero : j;
            region->nom = Texte(32811) + Format(Etiquette(type), numero);
            element->nom = Texte(32812) + Format(Etiquette(type), numero);
            element->SetPosition(s->centreConversion[0], s->centreConversion[1],
                                 s->centreConversion[2]);
        }
        issue = REUSSI;
        return structure;
    } catch (const ArchiveErreur& e) {
        if (raison) *raison = e.what();
    } catch (const std::exception& e) {  // allocation of a mesh the file claims
        if (raison) *raison = e.what();
    }
    return nullptr;
}

// Returns the tree of one file, or null with the cause in issue. The order matters: take the lock,
// remove the old reply, write the request, start the program, wait, then read the reply. The lock
// is held until the function returns.
std::unique_ptr<CComposant> CImportConvertisseur::ConvertirFichier(
    const std::string& cheminCao, const OptionsImportConvertisseur& options, Issue& issue) {
    issue = ECHEC;
    // A line break would shift the request's lines and a longer line would be cut by Tavrin:
    // either would make it convert another file than the one chosen.
    if (cheminCao.find_first_of("\r\n") != std::string::npos ||
        cheminCao.size() > LONGUEUR_LIGNE_MAX) {
        Avertir(TexteFormate(64753, cheminCao));
        return nullptr;
    }
    if (!CreerDossiers(DossierEtatUtilisateur() + "Temp")) {
        Avertir(TexteFormate(64752, CheminRequete()));
        return nullptr;
    }
    VerrouEchange verrou(CheminVerrou());

    // No earlier reply may be taken for this file's.
    SupprimerFichier(CheminReponse());
    if (!EcrireFichierAtomique(
            CheminRequete(),
            TexteRequete(LangueInterface, options.type, cheminCao, options.deflexion,
                         options.coquesIsolees, options.facesIsolees))) {
        Avertir(TexteFormate(64752, CheminRequete()));
        return nullptr;
    }

    std::string erreur;
    const int pid = ProcessusLancer({cheminTavrin}, dossierInstallation, CheminJournal(), &erreur);
    if (pid < 0) {
        SupprimerFichier(CheminRequete());
        Avertir(Texte(options.type == IGES ? 34816 : 34809) + "\n" + erreur);
        return nullptr;
    }
    // The path is published for the length of the conversion; the small structure below clears it
    // on every way out.
    fichierEnCours = cheminCao;
    struct EnCours {
        std::string& f;
        ~EnCours() { f.clear(); }
    } enCours{fichierEnCours};
    // Tavrin shows its own progress; the wait ends with it, at the time-out or at the user's Stop.
    const double debut = ProcessusHorloge();
    ResultatProcessus fin;
    bool arrete = false, depasse = false;
    for (;;) {
        // Waits in steps of 0.1 second so that Stop, the time-out and pendantAttente get their
        // turn. The end of the process is tested first: a conversion that has finished is kept
        // even if Stop was asked during the same step.
        fin = ProcessusAttendre(pid, 0.1);
        if (fin.termine) break;
        if (!ProcessusActif(pid)) {  // ended since: reaped here
            fin = ProcessusAttendre(pid, kDelaiFinArret);
            break;
        }
        // Stop takes precedence over the time-out, which decides the message shown later. A limit
        // of 0 or less means no time-out.
        if (arretDemande && arretDemande()) arrete = true;
        else if (delaiConvertisseur > 0 && ProcessusHorloge() - debut >= delaiConvertisseur)
            depasse = true;
        if (arrete || depasse) break;
        if (pendantAttente) pendantAttente();
    }
    // The process is asked to end and given kDelaiFinArret to do so; if it is still there, a
    // second call with true follows and it is waited for again. The files are removed only after
    // that, so it cannot write them anew.
    if (arrete || depasse) {
        ProcessusTerminer(pid, false);
        fin = ProcessusAttendre(pid, kDelaiFinArret);
        if (!fin.termine) {
            ProcessusTerminer(pid, true);
            ProcessusAttendre(pid, -1);
        }
        // Whatever it had begun to write is no reply.
        SupprimerFichier(CheminRequete());
        SupprimerFichier(CheminReponse());
        if (arrete) Avertir(TexteFormate(64758, cheminCao));
        else
            Avertir(RemplacerArgument(TexteFormate(64757, cheminCao),
                                      Format("%g", delaiConvertisseur)));
        return nullptr;
    }
    // These two exit codes are failures the converter announces itself; other failures, a signal
    // included, go to the general message further down.
    const bool echecAnnonce = fin.termine && !fin.parSignal &&
                              (fin.code == SORTIE_ECHEC_SIGNALE || fin.code == SORTIE_ECHEC_MUET);
    if (echecAnnonce) {
        // The converter wrote its failure reply; when it had no window to say why, its own
        // words are shown here.
        SupprimerFichier(CheminRequete());
        if (fin.code == SORTIE_ECHEC_MUET) {
            std::string sortie;
            LireFichier(CheminJournal(), sortie);
            while (!sortie.empty() && (sortie.back() == '\n' || sortie.back() == '\r'))
                sortie.pop_back();
            // The end of the log is kept, where the last words are: of 2500 bytes, the last 2000
            // are shown.
            if (sortie.size() > 2000) sortie = sortie.substr(sortie.size() - 2000);
            Avertir(TexteFormate(63005, cheminCao) + "\n" + sortie);
        }
        issue = ECHEC_SIGNALE;
        return nullptr;
    }
    if (!fin.Reussi()) {
        SupprimerFichier(CheminRequete());
        const std::string detail = !fin.termine    ? "?"
                                   : fin.parSignal ? Format("signal %d", fin.code)
                                                   : Format("exit code %d", fin.code);
        Avertir(TexteFormate(64750, cheminCao) + " (" + detail + ")");
        return nullptr;
    }
    MettreAJourVuesCadre(0);

    std::vector<uint8_t> octets;
    std::unique_ptr<CComposant> structure;
    std::string raison;
    // When the reply cannot be read, LireReponse is not called, issue is still ECHEC and the path
    // serves as the reason.
    if (!LireFichier(CheminReponse(), octets)) raison = CheminReponse();
    else structure = LireReponse(octets, options.type, options.couleur, issue, &raison);
    // A STEP reply stays on disk until the next conversion removes it.
    if (options.type == IGES) SupprimerFichier(CheminReponse());
    if (issue == ECHEC) Avertir(TexteFormate(64751, cheminCao) + " (" + raison + ")");
    if (issue == REUSSI && options.type == IGES) TraiterFormesInvalides(structure.get(), cheminCao);
    return structure;
}

// Moves the elements whose solids the check returns out of the structure and into a separate file
// beside the source. It does nothing without a check function, a structure or a document.
void CImportConvertisseur::TraiterFormesInvalides(CComposant* structureFichier,
                                                  const std::string& cheminCao) {
    if (!verifierNormales || !structureFichier || !document) return;
    const std::vector<CComposant*> liste = verifierNormales(structureFichier);
    if (liste.empty()) return;
    auto invalides = std::make_unique<CComposant>(CComposant::Structure, 0, "Invalid");
    for (CComposant* solide : liste) {
        // A solid named twice, or not of this file, is passed over.
        if (!solide || !Dans(solide, structureFichier)) continue;
        CComposant* element = solide->parent;
        if (!element || element->type != CComposant::Element || !element->parent) continue;
        auto copie = std::make_unique<CComposant>(0, 0, std::string());
        // The copy is made before the removal, and an element that cannot be copied stays in the
        // structure.
        if (!element->Copier(copie.get(), false)) continue;
        // Each copy goes in front, so the file holds the elements in the reverse order of the
        // list.
        invalides->InsererEnfant(0, copie);
        element->parent->SupprimerEnfant(element, nullptr);
    }
    if (invalides->NbEnfants() == 0) return;
    const std::string chemin = CheminFormesInvalides(cheminCao);
    if (!EnregistrerFormesInvalides(*document, invalides.get(), chemin))
        Avertir(TexteFormate(64703, chemin));
    BoiteMessage(Texte(36167), MB_OK, MB_ICONINFORMATION);
}

// Converts the chosen files, places the group in the document and returns it, or null when nothing
// was added. The document's tree is left alone until every conversion is over.
CComposant* CImportConvertisseur::Importer(const OptionsImportConvertisseur& options,
                                           CComposant* cible) {
    if (!document || !document->m_pRacine) return nullptr;
    const bool iges = options.type == IGES;
    std::vector<std::string> chemins;
    for (const std::string& c : options.chemins) {
        // The first empty name ends the list: "a.step", "", "b.step" imports a.step alone. Names
        // beyond MAX_FICHIERS are ignored.
        if (c.empty() || chemins.size() >= static_cast<size_t>(MAX_FICHIERS)) break;
        chemins.push_back(c);
    }
    if (chemins.empty()) {
        BoiteMessage(Texte(iges ? 34812 : 34806), MB_OK, MB_ICONEXCLAMATION);
        return nullptr;
    }
    BoiteMessage(chemins.size() > 1 ? Texte(iges ? 34815 : 34808)
                                    : TexteFormate(iges ? 34814 : 34807, chemins[0]),
                 MB_OK, MB_ICONINFORMATION);

    auto groupe =
        std::make_unique<CComposant>(CComposant::Structure, 0, Texte(iges ? 34817 : 34810));
    for (const std::string& chemin : chemins) {
        Issue issue = ECHEC;
        std::unique_ptr<CComposant> structure = ConvertirFichier(chemin, options, issue);
        if (!structure) break;  // the user knows why; the files before stay
        NommerSolides(*structure, chemin);
        groupe->InsererEnfant(groupe->NbEnfants(), structure);
    }
    if (groupe->NbEnfants() == 0) return nullptr;

    VCadreModele* cadreModele = CadreModele();
    VArbreModele* arbre = cadreModele ? cadreModele->ArbreModele() : nullptr;
    // The place is the target given, else the selected component, else the root.
    CComposant* lieu = cible                               ? cible
                       : document->m_pComposantSelectionne ? document->m_pComposantSelectionne
                                                           : document->m_pRacine;
    // Kept because groupe becomes empty when the tree takes the group. That is also the sign of
    // success: a group still held is offered to the root, then given up.
    CComposant* const g = groupe.get();
    ElementArbre item = nullptr;
    lieu->AjouterComposant(groupe, nullptr, nullptr, item, arbre, false);
    if (groupe && lieu != document->m_pRacine)
        document->m_pRacine->AjouterComposant(groupe, nullptr, nullptr, item, arbre, false);
    if (groupe) return nullptr;  // the hierarchy refused it: nothing changed

    g->MettreAJourMatrices();
    // Recorded after the insertion because the entry stores the path of the group in the tree. The
    // import stands even if the recording is refused.
    if (document->m_pAction)
        document->m_pAction->EnregistrerEtat(g, CAction::INSERTION, Texte(iges ? 34817 : 34810));
    g->SelectionnerDansArbre();
    document->SetModifiedFlag(true);
    if (VCadreDocument* cadre = CadreDocument()) {
        cadre->RafraichirArbre();
        cadre->DemanderRecentrage();
    }
    MettreAJourVuesCadre(3);
    // The material every converted solid was given, said.
    TexteStatut(Texte(64754));
    return g;
}

// Receives the output of Tavrin, and is read back when the converter failed without having shown
// why.
std::string CImportConvertisseur::CheminJournal() const {
    return DossierEtatUtilisateur() + "Temp/tavrin.log";
}

// The subtree is written to an archive in memory, then saved to the file. An exception on the way
// is turned into false, so the caller has a single failure to handle.
bool EnregistrerFormesInvalides(COrvaneDoc& document, CComposant* groupe,
                                const std::string& chemin) {
    try {
        CArchive ar;
        document.SerialiserSousArbre(ar, groupe);
        return ar.EnregistrerFichier(chemin);
    } catch (const std::exception&) {
        return false;
    }
}

// The last extension is replaced: "/a/part.igs" gives "/a/part_InvalidShapes.ray". A point counts
// only after the last slash, so "/a.b/part" keeps its folder name and gives
// "/a.b/part_InvalidShapes.ray".
std::string CheminFormesInvalides(const std::string& cheminCao) {
    const size_t barre = cheminCao.rfind('/');
    const size_t point = cheminCao.rfind('.');
    const bool avecPoint =
        point != std::string::npos && (barre == std::string::npos || point > barre);
    return (avecPoint ? cheminCao.substr(0, point) : cheminCao) + "_InvalidShapes.ray";
}
