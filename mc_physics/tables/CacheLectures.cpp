/*
 * Records a file's size and modification time and compares them later with the disk, which is how
 * the cache decides whether a kept read still holds. A print that cannot be taken counts as
 * changed, so a removed file leads to a new read.
 */
#include "mc_physics/tables/CacheLectures.h"

#include <chrono>
#include <filesystem>
#include <system_error>

bool PrendreEmpreinte(const std::string& chemin, EmpreinteFichier& e) {
    namespace fs = std::filesystem;
    std::error_code code;
    const fs::path p(chemin);
    if (!fs::is_regular_file(p, code) || code) return false;
    const std::uintmax_t taille = fs::file_size(p, code);
    if (code) return false;
    const fs::file_time_type date = fs::last_write_time(p, code);
    if (code) return false;
    // Written only once every query has succeeded, so a failed call leaves e as it was.
    e.chemin = chemin;
    e.taille = taille;
    e.date = std::chrono::duration_cast<std::chrono::nanoseconds>(date.time_since_epoch()).count();
    return true;
}

bool EmpreintesInchangees(const std::vector<EmpreinteFichier>& empreintes) {
    EmpreinteFichier e;
    for (const EmpreinteFichier& a : empreintes)
        if (!PrendreEmpreinte(a.chemin, e) || !(e == a)) return false;
    return true;
}

bool EmpreinteAncienne(const EmpreinteFichier& e) {
    const auto maintenant = std::filesystem::file_time_type::clock::now().time_since_epoch();
    const std::int64_t ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(maintenant).count();
    return ns - e.date >= 2'000'000'000LL;
}
