#include "app/ui/CommandesExternes.h"

namespace {
std::map<int, CommandeExterne>& Table() {
    static std::map<int, CommandeExterne> table;
    return table;
}
}  // namespace

void EnregistrerCommandeExterne(int commande, std::function<void(CMainFrame&)> action,
                                std::function<void(CMainFrame&, wxUpdateUIEvent&)> miseAJour) {
    Table()[commande] = CommandeExterne{std::move(action), std::move(miseAJour)};
}

const std::map<int, CommandeExterne>& CommandesExternes() { return Table(); }

namespace {
std::vector<std::function<void(CMainFrame&)>>& Fermetures() {
    static std::vector<std::function<void(CMainFrame&)>> fermetures;
    return fermetures;
}
}  // namespace

void EnregistrerFermetureNonModale(std::function<void(CMainFrame&)> fermer) {
    Fermetures().push_back(std::move(fermer));
}

const std::vector<std::function<void(CMainFrame&)>>& FermeturesNonModales() { return Fermetures(); }

namespace {
std::map<int, DialogueNonModalExterne>& Dialogues() {
    static std::map<int, DialogueNonModalExterne> dialogues;
    return dialogues;
}
}  // namespace

void EnregistrerDialogueNonModal(int commande, DialogueNonModalExterne dialogue) {
    Dialogues()[commande] = std::move(dialogue);
}

const std::map<int, DialogueNonModalExterne>& DialoguesNonModauxExternes() { return Dialogues(); }

namespace {
FabriquePagesPoints& Pages() {
    static FabriquePagesPoints f;
    return f;
}
}  // namespace

void EnregistrerPagesPoints(FabriquePagesPoints fabrique) { Pages() = std::move(fabrique); }

const FabriquePagesPoints& PagesPointsEnregistrees() { return Pages(); }

namespace {
FeuilleImportCao& Feuille() {
    static FeuilleImportCao f;
    return f;
}
}  // namespace

void EnregistrerFeuilleImportCao(FeuilleImportCao feuille) { Feuille() = std::move(feuille); }

const FeuilleImportCao& FeuilleImportCaoEnregistree() { return Feuille(); }
