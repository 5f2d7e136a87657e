// What the readers of the installation's data files made of them, kept for the life of the
// process: a run builds its tables on every thread and a session runs many times, and each
// build would parse the same hundreds of files again. An entry is handed out while every file it
// was read from keeps its size and modification time; a file changed, removed or unreadable
// sends the caller back to its reader. A read is kept only when it succeeded, so a refusal and
// its message come from the reader each time, and only when every file was last written more
// than two seconds before: file times advance in steps of a few milliseconds, so a file written
// and rewritten within one step at the same size would otherwise look unchanged.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct EmpreinteFichier {
    std::string chemin;
    std::uintmax_t taille = 0;
    std::int64_t date = 0;  // modification time, ns
    bool operator==(const EmpreinteFichier& a) const {
        return chemin == a.chemin && taille == a.taille && date == a.date;
    }
};

// Size and modification time of a regular file; false when it cannot be read so.
bool PrendreEmpreinte(const std::string& chemin, EmpreinteFichier& e);

// Each file's print still the one recorded.
bool EmpreintesInchangees(const std::vector<EmpreinteFichier>& empreintes);

// The file was last written at least two seconds before now (by the file system's clock).
bool EmpreinteAncienne(const EmpreinteFichier& e);

template <class T>
class CCacheLectures {
public:
    // The value kept under `cle` while its files are unchanged; otherwise lire(valeur, fichiers)
    // reads it, naming in `fichiers` every file it read, and a success is kept. The first thread
    // to ask for a key reads it while the others asking for the same key wait for its answer.
    template <class Lecteur>
    bool Obtenir(const std::string& cle, T& valeur, Lecteur&& lire) {
        std::shared_ptr<Entree> e;
        {
            std::lock_guard<std::mutex> verrou(mutex_);
            auto& place = entrees_[cle];
            if (!place) place = std::make_shared<Entree>();
            e = place;
        }
        std::lock_guard<std::mutex> verrou(e->mutex);
        if (e->valeur && EmpreintesInchangees(e->empreintes)) {
            valeur = *e->valeur;
            return true;
        }
        e->valeur.reset();
        std::vector<std::string> fichiers;
        if (!lire(valeur, fichiers)) return false;
        std::vector<EmpreinteFichier> empreintes(fichiers.size());
        for (size_t i = 0; i < fichiers.size(); ++i)
            if (!PrendreEmpreinte(fichiers[i], empreintes[i]) || !EmpreinteAncienne(empreintes[i]))
                return true;  // answered, not kept
        e->empreintes = std::move(empreintes);
        e->valeur = std::make_unique<T>(valeur);
        return true;
    }

    // Forgets every entry (the next request of each key reads its files).
    void Vider() {
        std::lock_guard<std::mutex> verrou(mutex_);
        entrees_.clear();
    }

private:
    struct Entree {
        std::mutex mutex;
        std::vector<EmpreinteFichier> empreintes;
        std::unique_ptr<T> valeur;
    };
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Entree>> entrees_;
};
