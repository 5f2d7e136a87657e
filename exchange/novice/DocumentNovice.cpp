/*
 * Connects an open document to the NOVICE file functions: each entry point gathers what it needs
 * from the document, calls a function that works on a path, and turns the result into message
 * boxes. The overloads that share a name differ by their first argument, a document here and a
 * path there. Problems come back in result or report objects, and a list of them is shown in one
 * box rather than one box per item. LireDeckNovice chains the readers as materials, geometry,
 * detectors, because the number map made by the first is the table the second needs. The material
 * list is dereferenced untested, so the document must own one.
 */
#include "exchange/novice/DocumentNovice.h"

#include "exchange/novice/GeometrieNovice.h"
#include "exchange/novice/LectureGeometrieNovice.h"

#include "app/COrvaneDoc.h"
#include "foundation/Application.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CTableMateriaux.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr unsigned TXT_LIGNES_REFUSEES = 77500;
constexpr unsigned TXT_PAS_TEXTE = 77501;
constexpr unsigned TXT_PLANS_EN_BOITES = 95500;
constexpr unsigned TXT_MATERIAU_PROCHE = 81016;

void Signaler(const std::string& texte) { BoiteMessage(texte, MB_OK, MB_ICONEXCLAMATION); }

}  // namespace

bool ExporterMateriauxNovice(COrvaneDoc& document, const std::string& chemin) {
    CTableMateriaux reference(&document);  // read by the constructor
    std::vector<std::string> manquants;
    // This false return shows no message, so telling the user that the file was not written is
    // left to the caller. Missing materials are a different case: the file is kept and the result
    // is true.
    if (!EcrireMateriauxNovice(chemin, document.GetPathName(), LangueInterface,
                               *document.m_pMateriaux, reference, manquants))
        return false;
    if (!manquants.empty()) {
        std::string rapport = Texte(34846) + "\n";
        for (const std::string& nom : manquants) rapport += ">>>" + nom + "<<<\n";
        rapport += "\n" + Texte(34847) + " " + reference.chemin;
        Signaler(rapport);
    }
    return true;
}

bool ExporterDetecteursNovice(COrvaneDoc& document, const std::string& chemin) {
    int n = 0;
    // A document without a root leaves n at 0 and so gets the same message as a model without
    // detectors.
    if (document.m_pRacine != nullptr) document.m_pRacine->ListerDetecteurs(n);
    if (n == 0) {
        Signaler(Texte(34173));
        return false;
    }
    return ExporterDetecteursNovice(chemin, document.GetPathName(), LangueInterface,
                                    document.m_pRacine);
}

bool LireMateriauxNovice(COrvaneDoc& document, const std::string& chemin,
                         LectureMateriauxNovice& resultat) {
    CListeMateriaux& liste = *document.m_pMateriaux;
    // InitialiserMateriauxDefaut works on the document's own list, so the list is copied first,
    // the defaults are copied out, and the old content is put back. Without the last step, a file
    // refused further down would leave the user with the defaults instead of the model's
    // materials.
    const CListeMateriaux avant = liste;
    document.InitialiserMateriauxDefaut();
    const CListeMateriaux defauts = liste;
    liste = avant;
    CTableMateriaux reference(&document);  // read by the constructor
    if (!LireMateriauxNovice(chemin, liste, defauts, reference, document.m_pTableElements.get(),
                             resultat)) {
        // An error equal to the path is the reader's mark for a file holding a NUL byte. Other
        // errors are already full sentences and stay in resultat.erreur for the caller to show, as
        // LireDeckNovice does.
        if (resultat.erreur == chemin) Signaler(Texte(TXT_PAS_TEXTE) + " " + chemin);
        return false;
    }
    if (!resultat.inconnus.empty()) {
        std::string noms;
        for (const std::string& nom : resultat.inconnus) noms += "\t" + nom + "\n";
        // The text comes from the resources, so its placeholders are checked before it serves as a
        // format. One that does not take a single string is shown as it is, with the names below
        // it.
        const std::string modele = Texte(34842);
        Signaler(FormatAccepte(modele, "s") ? Format(modele.c_str(), noms.c_str())
                                            : modele + "\n" + noms);
    }
    if (!resultat.refuses.empty()) {
        std::string lignes;
        for (const std::string& l : resultat.refuses) lignes += "\t" + l + "\n";
        Signaler(Texte(TXT_LIGNES_REFUSEES) + "\n" + lignes);
    }
    document.SetModifiedFlag();
    return true;
}

bool LireDetecteursNovice(COrvaneDoc& document, const std::string& chemin) {
    LectureDetecteursNovice resultat;
    if (!LireDetecteursNovice(chemin, document.m_pRacine, Texte(32806), Texte(32806), resultat)) {
        // An empty error (no root) or the bare path gets the general message with the path added;
        // anything else is already a sentence and is shown unchanged.
        Signaler(resultat.erreur.empty() || resultat.erreur == chemin ? Texte(34841) + " " + chemin
                                                                      : resultat.erreur);
        return false;
    }
    if (!resultat.refuses.empty()) {
        std::string lignes;
        for (const std::string& l : resultat.refuses) lignes += "\t" + l + "\n";
        Signaler(Texte(TXT_LIGNES_REFUSEES) + "\n" + lignes);
    }
    // Without a detector the reader inserts no group, so the model has not changed and is not
    // marked as modified.
    if (resultat.detecteurs > 0) document.SetModifiedFlag();
    return true;
}

// Materials are checked before compatibility and the first failure ends the checks, so the user
// sees one message at a time. ExporterGeometrieNovice does not call this; whoever starts an export
// has to.
bool VerifierModeleNovice(COrvaneDoc& document, bool visible) {
    CTableMateriaux reference(&document);  // read by the constructor
    if (!reference.VerifierMateriauxUtilises(document.m_pRacine)) {
        // Each material named, with the reference name it most likely stands for.
        std::string texte = Texte(visible ? 34801 : 34840);
        const std::string modele = Texte(TXT_MATERIAU_PROCHE);
        for (const auto& [nom, proche] : reference.MateriauxSansReference(document.m_pRacine))
            texte += "\n\t" + (FormatAccepte(modele, "ss")
                                   ? Format(modele.c_str(), nom.c_str(), proche.c_str())
                                   : nom + " " + modele + " " + proche);
        Signaler(texte);
        return false;
    }
    if (!EstCompatibleNovice(document.m_pRacine)) {
        Signaler(Texte(34802));
        return false;
    }
    return true;
}

bool ExporterGeometrieNovice(COrvaneDoc& document, const std::string& chemin, bool visible) {
    OptionsGeometrieNovice options;
    options.cacher = visible;
    // The visible-only deck follows the material the chooser shows alone.
    options.filtre = visible && document.m_bUnSeulMateriau != 0;
    options.materiauFiltre = document.m_nMateriauAffiche;
    RapportGeometrieNovice rapport;
    const bool ecrit =
        ExporterGeometrieNovice(chemin, document.GetPathName(), LangueInterface, document.m_pRacine,
                                *document.m_pMateriaux, options, rapport);
    // 34005 was shown by the file itself; VerifierElements shows its own message before 34839.
    if (!ecrit && rapport.erreur != 0 && rapport.erreur != 34005)
        Signaler(Texte(static_cast<unsigned>(rapport.erreur)));
    std::string texte;
    // Adds one titled section to the report and nothing for an empty list. Since a section ends
    // with a newline, the extra one put before the next title leaves a blank line between them.
    const auto liste = [&texte](unsigned titre, const std::vector<std::string>& noms) {
        if (noms.empty()) return;
        texte += (texte.empty() ? "" : "\n") + Texte(titre) + "\n";
        for (const std::string& nom : noms) texte += "\t" + nom + "\n";
    };
    liste(81004, rapport.cakesRefuses);
    liste(81005, rapport.sansMateriau);
    liste(81006, rapport.horsLatin1);
    liste(TXT_PLANS_EN_BOITES, rapport.plansEnBoites);
    if (ecrit && !texte.empty()) Signaler(texte);
    return ecrit;
}

bool LireDeckNovice(COrvaneDoc& document, const std::string& materiaux,
                    const std::string& geometrie, const std::string& detecteurs,
                    const std::function<bool(double)>& avancement) {
    LectureMateriauxNovice lectureMateriaux;
    if (!LireMateriauxNovice(document, materiaux, lectureMateriaux)) {
        // The case where the error equals the path was already shown by the call above; showing it
        // here too would give two boxes for one failure.
        if (!lectureMateriaux.erreur.empty() && lectureMateriaux.erreur != materiaux)
            Signaler(lectureMateriaux.erreur);
        return false;
    }
    // Deck material numbers -> list indices, from the materials file; numbers 0 is the void.
    TableMateriauxDeck table(lectureMateriaux.correspondance.begin(),
                             lectureMateriaux.correspondance.end());
    // The reader records numbers from 1 upwards, so the void has to be added by hand for cards
    // that use material 0.
    table[0] = 0;
    LectureGeometrieNovice lecture;
    if (!LireFichierGeometrieNovice(geometrie, *document.m_pRacine, *document.m_pMateriaux, &table,
                                    lecture, avancement)) {
        // A reading that was stopped ends without a message, while a failure shows the error
        // followed by what the cards had reported until then.
        if (!lecture.arrete) {
            std::string texte = lecture.erreur == geometrie ? Texte(TXT_PAS_TEXTE) + " " + geometrie
                                                            : lecture.erreur;
            for (const std::string& m : lecture.messages) texte += "\n" + m;
            Signaler(texte);
        }
        return false;
    }
    std::string texte;
    for (const std::string& m : lecture.messages) texte += m + "\n";
    if (lecture.corpsImplicites > 0) {
        const std::string modele = Texte(81007);
        texte +=
            (FormatAccepte(modele, "d") ? Format(modele.c_str(), lecture.corpsImplicites)
                                        : modele + " " + std::to_string(lecture.corpsImplicites)) +
            "\n";
    }
    if (!texte.empty()) Signaler(texte);
    // Detectors come last and report their own failure. The materials and geometry already read
    // stay in the document in that case, and the matrices are not updated.
    if (!detecteurs.empty() && !LireDetecteursNovice(document, detecteurs)) return false;
    document.m_pRacine->MettreAJourMatrices();
    document.SetModifiedFlag();
    return true;
}
