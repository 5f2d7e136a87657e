#include "app/CopieComposant.h"
#include "app/TextesProgramme.h"

#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Archive.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// The smallest material record: an empty text (1 byte), density, number and element count.
constexpr size_t TAILLE_MIN_MATERIAU = 1 + 8 + 4 + 4;
constexpr size_t TAILLE_ELEMENT = 4 + 8;
// Beyond this the renumbering table of a paste would be absurdly large.
constexpr int32_t NUMERO_MAX = 1 << 20;

std::string NomComplet(const CMateriau& m) {
    return m.commentaire.empty() ? m.nom : m.nom + " " + m.commentaire;
}

}  // namespace

const CMateriau* MateriauEquivalent(const CMateriau& m, const CListeMateriaux& liste,
                                    const std::vector<CMateriau>& nouveaux) {
    if (m.densite == 0)
        return liste.materiaux.empty() ? (nouveaux.empty() ? nullptr : &nouveaux.front())
                                       : &liste.materiaux.front();
    const std::string nom = TexteMajuscules(m.nom);
    for (const auto* ensemble : {&liste.materiaux, &nouveaux})
        for (const CMateriau& autre : *ensemble)
            if (std::fabs(autre.densite - m.densite) < 0.001 && TexteMajuscules(autre.nom) == nom)
                return &autre;
    return nullptr;
}

int32_t BorneNumerosMateriaux(const CListeMateriaux& liste) {
    int32_t n = 1;
    for (const CMateriau& m : liste.materiaux)
        if (m.numero > n) n = m.numero + 1;
    return n;
}

std::vector<uint8_t> EcrireBlocCopie(CListeMateriaux& liste, CComposant& selection,
                                     int32_t nombreNoeuds, bool progression) {
    CArchive ar;
    std::vector<const CMateriau*> utilises;
    for (const CMateriau& m : liste.materiaux)
        if (selection.ContientMateriau(m.numero)) utilises.push_back(&m);
    ar << int32_t(CComposant::VersionArchive) << int32_t(utilises.size())
       << BorneNumerosMateriaux(liste);
    for (const CMateriau* m : utilises) {
        ar << NomComplet(*m) << m->densite << int32_t(m->numero);
        const size_t k = std::min(m->listeZ.size(), m->fractionsMassiques.size());
        ar << int32_t(k);
        for (size_t i = 0; i < k; ++i) ar << int32_t(m->listeZ[i]) << m->fractionsMassiques[i];
    }
    ar << nombreNoeuds;
    if (progression) {
        ProgressionDebut(0, nombreNoeuds);
        ProgressionPas(1);
        ProgressionPosition(0);
    }
    try {
        selection.Serialize(ar, CComposant::VersionArchive, progression);
    } catch (...) {
        if (progression) ProgressionFin();
        throw;
    }
    if (progression) {
        ProgressionFin();
        TexteStatut(Texte(57345));
    }
    return ar.Octets();
}

bool LireBlocCopie(const std::vector<uint8_t>& octets, const CListeMateriaux& liste,
                   CTableElements* elements, CCopieLue& lu, std::string& erreur, bool progression) {
    lu = CCopieLue();
    bool enProgression = false;
    try {
        CArchive ar(octets);
        int32_t version = 0, n = 0, borne = 0;
        ar >> version;
        if (version != CComposant::VersionArchive) {
            erreur = TexteFormate(71000, Format("0x%08X", unsigned(version)));
            return false;
        }
        ar >> n >> borne;
        if (n < 0 || borne < 0 || borne > NUMERO_MAX)
            throw ArchiveInvalide("bad material count or bound");
        ar.VerifierCompte(uint64_t(n), TAILLE_MIN_MATERIAU);
        lu.table.assign(size_t(std::max(liste.GetNumeroMax(), borne)) + 1, -1);
        int32_t plusGrand = liste.GetNumeroMax();
        for (int32_t i = 0; i < n; ++i) {
            CMateriau m;
            m.tableElements = elements;
            ar >> m.nom;
            m.SeparerNomEtCommentaire();
            int32_t numero = 0, k = 0;
            ar >> m.densite >> numero >> k;
            if (!std::isfinite(m.densite) || m.densite < 0) throw ArchiveInvalide("bad density");
            if (numero < 0 || size_t(numero) >= lu.table.size())
                throw ArchiveInvalide("material number outside the table");
            if (k < 0) throw ArchiveInvalide("bad element count");
            ar.VerifierCompte(uint64_t(k), TAILLE_ELEMENT);
            for (int32_t j = 0; j < k; ++j) {
                int32_t z = 0;
                double w = 0;
                ar >> z >> w;
                if (z < 1 || z > 111 || !std::isfinite(w)) throw ArchiveInvalide("bad element");
                if (m.densite > 0) {
                    m.listeZ.push_back(z);
                    m.fractionsMassiques.push_back(w);
                }
            }
            if (m.densite == 0) {
                m.nom = Texte(34303);
                m.commentaire.clear();
            }
            if (const CMateriau* e = MateriauEquivalent(m, liste, lu.nouveaux))
                lu.table[size_t(numero)] = e->numero;
            else {
                m.numero = plusGrand < 0 ? 1 : plusGrand + 1;
                plusGrand = m.numero;
                lu.table[size_t(numero)] = m.numero;
                lu.nouveaux.push_back(m);
            }
        }
        ar >> lu.nombreNoeuds;
        if (progression) {
            ProgressionDebut(0, std::max(lu.nombreNoeuds, 0));
            ProgressionPas(1);
            ProgressionPosition(0);
            enProgression = true;
        }
        lu.composant = std::make_unique<CComposant>(0, 0, "-");  // the record gives the name
        lu.composant->Serialize(ar, version, progression);
        if (enProgression) {
            ProgressionFin();
            TexteStatut(Texte(57345));
        }
        lu.composant->RenumeroterMateriaux(lu.table);
        return true;
    } catch (const ArchiveErreur& e) {
        if (enProgression) ProgressionFin();
        lu = CCopieLue();
        erreur = TexteFormate(71001, e.what());
        return false;
    }
}

void AjouterMateriauxCopie(CCopieLue& lu, CListeMateriaux& liste) {
    for (CMateriau& m : lu.nouveaux) liste.Ajouter(m);
    lu.nouveaux.clear();
}

bool CheminCopieAutorise(const std::string& chemin, const std::string& dossierInstallation) {
    char* reel = ::realpath(chemin.c_str(), nullptr);
    char* installation = ::realpath(dossierInstallation.c_str(), nullptr);
    std::string fichier = reel ? reel : "", racine = installation ? installation : "";
    std::free(reel);
    std::free(installation);
    if (fichier.empty() || racine.empty()) return false;
    const size_t barre = fichier.find_last_of('/');
    if (barre == std::string::npos || fichier.substr(barre + 1) != "copy.dat") return false;
    const std::string dossier = fichier.substr(0, barre);
    const size_t barreDossier = dossier.find_last_of('/');
    if (barreDossier == std::string::npos || dossier.substr(0, barreDossier) != racine)
        return false;
    const std::string nom = dossier.substr(barreDossier + 1);
    if (nom.size() <= 4 || nom.compare(0, 4, "Temp") != 0) return false;
    for (size_t i = 4; i < nom.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(nom[i]))) return false;
    struct stat s {};
    return ::stat((dossier + "/info.proc").c_str(), &s) == 0 && S_ISREG(s.st_mode) &&
           ::stat(fichier.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}
