#include "converter/CTavrinApp.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>

#include <Standard_Failure.hxx>

#include "converter/CConvertisseurCao.h"
#include "platform/Archive.h"
#include "platform/Interface.h"
#include "platform/Texte.h"

namespace {

const char* const kTitreApplication = "Tavrin";

// "STEP" replaced by "IGES" for an IGES run.
std::string SelonType(std::string texte, int type) {
    if (type == CConvertisseurCao::kIges) TexteRemplacer(texte, "STEP", "IGES");
    return texte;
}

int Langue(int langue) { return langue >= 0 && langue <= 2 ? langue : CConvertisseurCao::kAnglais; }

void Avertir(const std::string& texte) { BoiteMessage(texte, MB_OK, 0, kTitreApplication); }

// The progress of the run: its title and stage texts and a bar moved by single steps.
class CProgression {
public:
    void Textes(const std::string& titre, const std::string& etape) {
        titre_ = titre;
        Etape(etape);
    }
    void Etape(const std::string& etape) { TexteStatut(titre_ + " - " + etape); }
    void Plage(int maximum) {
        ProgressionDebut(0, maximum);
        ProgressionPosition(0);
        ProgressionPas(1);
    }
    void Avancer(int pas = 1) {
        for (int i = 0; i < pas; ++i) ProgressionAvancer();
    }
    ~CProgression() { ProgressionFin(); }

private:
    std::string titre_;
};

}  // namespace

std::string CheminRequeteConvertisseur(const std::string& dossier) {
    return dossier + "Temp/step.temp";
}
std::string CheminReponseConvertisseur(const std::string& dossier) {
    return dossier + "Temp/echangeStep.temp";
}

// ---------------------------------------------------------------------------------------------
// Texts

std::string CTextesTavrin::Titre(int langue, int type) {
    static const char* const t[3][2] = {{"Chargement du modèle STEP", "Chargement du modèle IGES"},
                                        {"Step model loading", "IGES model loading"},
                                        {"Загрузить файл STEP", "Загрузить файл IGES"}};
    return t[Langue(langue)][type == CConvertisseurCao::kIges];
}

std::string CTextesTavrin::EtapeLecture(int langue, int type) {
    static const char* const t[3][2] = {{"Lecture du STEP", "Lecture du IGES"},
                                        {"STEP reading", "IGES reading"},
                                        {"Считывание Step", "Считывание IGES"}};
    return t[Langue(langue)][type == CConvertisseurCao::kIges];
}

std::string CTextesTavrin::EtapeExtraction(int langue) {
    static const char* const t[3] = {"Extraction des composants géométriques",
                                     "Geometrical components extraction", "Извлечение компонентов"};
    return t[Langue(langue)];
}

std::string CTextesTavrin::Illisible(int langue, int type) {
    static const char* const t[3] = {"Fichier STEP selectionné est illisible",
                                     "Selected STEP file is unreading",
                                     "Невозможно прочесть выделенный файл STEP..."};
    return SelonType(t[Langue(langue)], type);
}

std::string CTextesTavrin::SansComposant(int langue, int type, bool coques, bool faces) {
    // Indexed by (shells set) + 2 * (faces set).
    static const char* const francais[4] = {
        "Le fichier STEP selectionné ne contient pas de composants.\n Recommencer en prenant en compte les shells et les faces isolés.",
        "Le fichier STEP selectionné ne contient pas de composants.\n Recommencer en prenant en compte les faces isolés.",
        "Le fichier STEP selectionné ne contient pas de composants.\n Recommencer en prenant en compte les shells isolés.",
        "Le fichier STEP selectionné ne contient pas de composants.\n Ce n'est pas un format STEP accepté."};
    static const char* const anglais[4] = {
        "Selected STEP file has not components.\n Try again with isolated shells and faces.",
        "Selected STEP file has not components.\n Try again with isolated faces.",
        "Selected STEP file has not components.\n Try again with isolated shells.",
        "Selected STEP file has not components.\n This STEP format is incompatible with the software."};
    const int k = (coques ? 1 : 0) + (faces ? 2 : 0);
    switch (Langue(langue)) {
        case CConvertisseurCao::kFrancais: return SelonType(francais[k], type);
        case CConvertisseurCao::kAnglais: return SelonType(anglais[k], type);
        default:
            return SelonType(
                k == 3
                    ? "Выделенный файл STEP не содержит компонентов. \n Данный формат STEP недопустим в ПО."
                    : "Выделенный файл STEP не содержит компонентов. \n Возобновите операцию, учитывая одиночные каркасы и грани.",
                type);
    }
}

std::string CTextesTavrin::EchecConversion(int langue, int type, const std::string& detail) {
    static const char* const t[3] = {
        "La conversion du fichier STEP a échoué : ", "Conversion of the STEP file failed: ",
        "Ошибка преобразования файла STEP: "};
    return SelonType(t[Langue(langue)], type) + detail;
}

std::string CTextesTavrin::SolidesTropGrands(int langue, const std::string& liste) {
    static const char* const t[3] = {
        "Ces solides ont plus de 65536 sommets ou normales et n'ont pas été convertis (augmenter la déflexion) : ",
        "These solids have more than 65536 vertices or normals and were not converted (increase the deflection): ",
        "Эти тела содержат более 65536 вершин или нормалей и не были преобразованы (увеличьте прогиб): "};
    return t[Langue(langue)] + liste;
}

std::string CTextesTavrin::ReponseNonEcrite(int langue) {
    static const char* const t[3] = {"Le fichier de réponse n'a pas pu être écrit.",
                                     "The reply file could not be written.",
                                     "Не удалось записать файл ответа."};
    return t[Langue(langue)];
}

// ---------------------------------------------------------------------------------------------
// The run

CTavrinApp::CTavrinApp(std::string dossierInstallation)
    : dossier_(std::move(dossierInstallation)) {}

int CTavrinApp::InitInstance() {
    if (Convertir()) return kSortieReussie;
    return InterfaceGraphique() ? kSortieEchecSignale : kSortieEchecMuet;
}

bool CTavrinApp::Convertir() {
    const std::string cheminReponse = CheminReponseConvertisseur(dossier_);
    // The reply is emptied first, so a run that stops early never leaves an earlier reply behind.
    std::FILE* f = std::fopen(cheminReponse.c_str(), "wb");
    if (!f) return false;  // nothing to tell it with: the importer reports the missing reply
    std::fclose(f);

    CArchive ar;
    bool reussi = true;
    auto enregistrer = [&]() {
        if (!ar.EnregistrerFichier(cheminReponse)) {
            Avertir(CTextesTavrin::ReponseNonEcrite(langue_));
            reussi = false;
        }
    };
    auto echouer = [&](const std::string& texte) {
        ar = CArchive();
        CConvertisseurCao::EcrireEchec(ar);
        Avertir(texte);
        enregistrer();
        return false;
    };

    CConvertisseurCao conv;
    const std::string cheminRequete = CheminRequeteConvertisseur(dossier_);
    langue_ = conv.LireRequete(cheminRequete);
    if (langue_ < 0) {
        const std::string raison = RaisonFichierInaccessible(cheminRequete);
        return echouer("Bad operation\n" + cheminRequete + ": " +
                       (raison.empty() ? "it cannot be opened" : raison));
    }
    const int type = conv.typeFichier;

    CProgression progression;
    progression.Textes(CTextesTavrin::Titre(langue_, type),
                       CTextesTavrin::EtapeLecture(langue_, type));
    progression.Plage(10);
    progression.Avancer();

    bool lu = false;
    std::string raison;
    try {
        lu = (type == CConvertisseurCao::kStep ? conv.LireStep(conv.cheminCao)
                                               : conv.LireIges(conv.cheminCao)) != 0;
        if (lu) {
            progression.Avancer(3);
            conv.nbComposants =
                type == CConvertisseurCao::kStep ? conv.TransfererStep() : conv.TransfererIges();
            progression.Avancer(4);
        }
    } catch (const Standard_Failure& e) {
        lu = false;
        raison = e.GetMessageString() && *e.GetMessageString() ? e.GetMessageString()
                                                               : e.DynamicType()->Name();
    } catch (const std::exception& e) {
        lu = false;
        raison = e.what();
    }
    if (!lu) {
        if (raison.empty())
            raison = conv.raisonIllisible.empty() ? "the reader refused it" : conv.raisonIllisible;
        return echouer(CTextesTavrin::Illisible(langue_, type) + "\n" + conv.cheminCao + ": " +
                       raison);
    }
    if (conv.nbComposants == 0)
        return echouer(CTextesTavrin::SansComposant(langue_, type, conv.coquesIsolees != 0,
                                                    conv.facesIsolees != 0));

    bool echec = false;
    std::string detail;
    try {
        conv.TraiterForme();
        if (!conv.maillageFait) throw std::runtime_error("BRepMesh_IncrementalMesh");
        progression.Avancer(2);
        progression.Plage(conv.nbComposants & 0xFFFF);
        progression.Etape(CTextesTavrin::EtapeExtraction(langue_));
        const std::vector<int> refuses = conv.ConstruireMaillages([&]() { progression.Avancer(); });
        conv.EcrireReponse(ar);
        if (!refuses.empty()) {
            std::string liste;
            for (int n : refuses) liste += (liste.empty() ? "" : ", ") + std::to_string(n);
            Avertir(CTextesTavrin::SolidesTropGrands(langue_, liste));
        }
    } catch (const Standard_Failure& e) {
        echec = true;
        detail = e.GetMessageString() && *e.GetMessageString() ? e.GetMessageString()
                                                               : e.DynamicType()->Name();
    } catch (const std::exception& e) {
        echec = true;
        detail = e.what();
    }
    if (echec) return echouer(CTextesTavrin::EchecConversion(langue_, type, detail));
    enregistrer();
    return reussi;
}
