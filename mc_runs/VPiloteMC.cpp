#include "mc_runs/VPiloteMC.h"

#include <cstdio>
#include <filesystem>

#include "platform/Ressources.h"

void VPiloteMC::DemanderArret() {
    if (!arretConserver_.exchange(true) && enCours_) Poster({EvenementMC::LIGNE1, Texte(36048), 0, 0});
}

int64_t VPiloteMC::Part(int64_t B, int N, int t) {
    if (N <= 0 || B <= 0) return 0;
    return B / N + (t < B % N ? 1 : 0);
}

int64_t VPiloteMC::PremierLot(int64_t B, int N, int t) {
    int64_t f = 0;
    for (int i = 0; i < t; ++i) f += Part(B, N, i);
    return f;
}

std::string VPiloteMC::VerifierChemin(const std::string& chemin) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p(chemin);
    if (chemin.empty()) return Texte(82006);
    if (fs::is_directory(p, ec)) return Texte(82005);
    const fs::path dossier = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (!fs::is_directory(dossier, ec)) return Texte(82004);
    // A probe beside the file, removed at once: the previous results stay untouched.
    const std::string sonde = chemin + ".probe";
    std::FILE* f = std::fopen(sonde.c_str(), "w");
    if (!f) return Texte(82006);
    std::fclose(f);
    std::remove(sonde.c_str());
    return std::string();
}
