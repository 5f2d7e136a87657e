/*
 * Opens a path without blocking, checks type and size on the descriptor, and only then lets the
 * content be read. Both LireFichierSur overloads go through LireTout, which gets its descriptor
 * from OuvrirLectureSure, reads into a local container and hands it over only on success.
 */
#include "platform/LectureSure.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Ressources.h"

namespace {

// The text of the language file, else the English one (the language file itself is read here).
std::string Message(unsigned numero, const char* anglais, const std::string& chemin,
                    const std::string& detail = "") {
    std::string modele = anglais;
    ChargerTexte(numero, modele);
    std::string r;
    int argument = 0;
    for (size_t i = 0; i < modele.size(); ++i) {
        if (modele[i] == '%' && i + 1 < modele.size() && modele[i + 1] == 's') {
            // The first %s takes the path and any later one the detail. Only the template is
            // scanned, so a %s inside the path itself is copied unchanged.
            r += argument++ == 0 ? chemin : detail;
            ++i;
        } else {
            r += modele[i];
        }
    }
    return r;
}

std::string Refus(const std::string& chemin, mode_t mode) {
    if (S_ISDIR(mode)) return Message(64741, "%s cannot be read: it is a folder.", chemin);
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Message(64742, "%s cannot be read: it is a device, not a file.", chemin);
    if (S_ISFIFO(mode) || S_ISSOCK(mode))
        return Message(64743, "%s cannot be read: it is a pipe or a socket, not a file.", chemin);
    return Message(64744, "%s cannot be read: it is not a regular file.", chemin);
}

std::string TropGrand(const std::string& chemin, std::uint64_t tailleMax) {
    return Message(64745, "%s cannot be read: it is larger than %s bytes.", chemin,
                   std::to_string(tailleMax));
}

template <class Conteneur>
bool LireTout(const std::string& chemin, Conteneur& contenu, std::string& erreur,
              std::uint64_t tailleMax) {
    std::uint64_t taille = 0;
    const int fd = OuvrirLectureSure(chemin, erreur, tailleMax, &taille);
    if (fd < 0) return false;
    Conteneur lu;
    // Only a hint, already bounded by tailleMax; the loop reads until end of file whatever size
    // was reported at the open.
    lu.reserve(static_cast<size_t>(taille));
    char tampon[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, tampon, sizeof tampon);
        // A signal interrupted the read before any byte came; nothing is lost by trying again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            erreur = Message(64746, "%s cannot be read (%s).", chemin, std::strerror(errno));
            ok = false;
            break;
        }
        if (n == 0) break;
        // Tested before the insertion, so lu never exceeds the limit. With a limit of 100000, a
        // first block of 65536 is kept and a second of 40000 is refused.
        if (lu.size() + static_cast<size_t>(n) > tailleMax) {
            // It grew while being read.
            erreur = TropGrand(chemin, tailleMax);
            ok = false;
            break;
        }
        lu.insert(lu.end(), tampon, tampon + n);
    }
    ::close(fd);
    if (ok) contenu = std::move(lu);
    return ok;
}

}  // namespace

int OuvrirLectureSure(const std::string& chemin, std::string& erreur, std::uint64_t tailleMax,
                      std::uint64_t* taille) {
    erreur.clear();
    // O_CLOEXEC keeps the descriptor from leaking into programs started meanwhile, and O_NOCTTY
    // keeps a terminal from becoming the controlling one before it is refused.
    const int fd =
        chemin.empty() ? -1 : ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // No open was attempted for an empty path, so errno is set by hand to the usual "no such
        // file" cause.
        if (chemin.empty()) errno = ENOENT;
        // Saved at once because building the message may itself change errno, which the caller is
        // to receive intact.
        const int e = errno;
        erreur = Message(64746, "%s cannot be read (%s).", chemin, std::strerror(e));
        errno = e;
        return -1;
    }
    struct stat s {};
    // Asking the descriptor rather than the path means the file checked is the one that will be
    // read, even if the path is replaced in between.
    if (::fstat(fd, &s) != 0) {
        const int e = errno;
        erreur = Message(64746, "%s cannot be read (%s).", chemin, std::strerror(e));
        ::close(fd);
        errno = e;
        return -1;
    }
    if (!S_ISREG(s.st_mode)) {
        erreur = Refus(chemin, s.st_mode);
        ::close(fd);
        errno = S_ISDIR(s.st_mode) ? EISDIR : ENODEV;
        return -1;
    }
    if (static_cast<std::uint64_t>(s.st_size) > tailleMax) {
        erreur = TropGrand(chemin, tailleMax);
        ::close(fd);
        errno = EFBIG;
        return -1;
    }
    const int drapeaux = ::fcntl(fd, F_GETFL);
    // Clears only the non-blocking bit and leaves the other status flags as they were.
    if (drapeaux >= 0) ::fcntl(fd, F_SETFL, drapeaux & ~O_NONBLOCK);
    if (taille) *taille = static_cast<std::uint64_t>(s.st_size);
    return fd;
}

bool LireFichierSur(const std::string& chemin, std::string& contenu, std::string& erreur,
                    std::uint64_t tailleMax) {
    return LireTout(chemin, contenu, erreur, tailleMax);
}

bool LireFichierSur(const std::string& chemin, std::vector<std::uint8_t>& contenu,
                    std::string& erreur, std::uint64_t tailleMax) {
    return LireTout(chemin, contenu, erreur, tailleMax);
}
