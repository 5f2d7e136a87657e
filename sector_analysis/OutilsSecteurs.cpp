/*
 * Carries what the sector engines share: result files, text layout, parameter checks, box
 * preparation, element merging and the walk over detectors and directions. CParcoursSecteurs asks
 * a measurer for the thickness of each ray and hands each full detector to a callback, on one
 * thread or through EquipeParcours on several. CFinitionLignes can take finished polar rows out of
 * that walk, look up their doses and write their text in order. CFichierResultat holds each file
 * back until Valider, so a stopped or failed run leaves the previous results in place. Repartir
 * spreads finishing work over the walk's threads when called inside one, and is a plain loop
 * elsewhere.
 */
#include "sector_analysis/OutilsSecteurs.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <ctime>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>
#include <utility>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "foundation/CConstantes.h"
#include "foundation/CPoolFils.h"
#include "foundation/Formatage.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Processus.h"
#include "ray_query/CTireRayon.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Seconds on a clock that setting the system time does not move. Its origin is arbitrary, so just
// differences between two readings mean something.
double Maintenant() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The text with its first occurrence of the field replaced (texts of the language library are
// never used as printf formats).
std::string Remplir(std::string texte, const std::string& champ, const std::string& valeur) {
    // One call fills one field. A text with several %d is filled by successive calls, each taking
    // the leftmost field left, so the order of the calls must follow the order of the fields. A
    // missing field leaves the text as it is.
    const size_t i = texte.find(champ);
    if (i != std::string::npos) texte.replace(i, champ.size(), valeur);
    return texte;
}

// Bytes of a sector file written before their sync is started.
constexpr size_t kAmorceSecteurs = size_t{1} << 17;

const char* const kSeparateur66 =
    "# ==================================================================\n";
const char* const kSeparateur76 =
    "# ============================================================================\n";

}  // namespace

// --- CFichierResultat -------------------------------------------------------------------------

bool CFichierResultat::Ouvrir(const std::string& chemin, bool message) {
    // Drops a file still open from an earlier run, and waits for its disk task, before the error
    // flags are cleared. In the other order a late failure of the old file could be charged to the
    // new one.
    Abandonner();
    echec_ = false;
    echecDisque_.store(false);
    nonAmorces_ = 0;
    if (!chemin.empty()) {
        ecriture_ = std::make_unique<EcritureAtomique>(chemin);
        std::FILE* f = ecriture_->Fichier();
        if (f == nullptr) {
            ecriture_.reset();
        } else {
            // Rows of a few kilobytes each reach the kernel in large writes.
            if (!tampon_) tampon_ = std::make_unique<char[]>(kTampon);
            // setvbuf has to come before any other operation on the stream. The stream writes from
            // this buffer until it is closed, so the buffer belongs to the object and is kept for
            // the next file instead of being freed with this one.
            std::setvbuf(f, tampon_.get(), _IOFBF, kTampon);
        }
    }
    // An empty path takes the same way out as a file that cannot be created: the message if asked
    // for, and false.
    if (ecriture_ == nullptr && message) BoiteMessage(Texte(34005) + " " + chemin, MB_OK);
    return ecriture_ != nullptr;
}

// Turns each LF into CR LF. Text that already ends its lines with CR LF would get a second CR
// here, which is why such text goes straight to EcrireCRLF.
void CFichierResultat::Ecrire(const std::string& texte) {
    if (ecriture_ == nullptr) return;
    std::string crlf;
    // Room for one added CR per 16 characters or so. Shorter lines still work, at the price of the
    // string growing.
    crlf.reserve(texte.size() + texte.size() / 16 + 8);
    size_t debut = 0;
    for (size_t i = texte.find('\n'); i != std::string::npos;
         debut = i + 1, i = texte.find('\n', debut)) {
        crlf.append(texte, debut, i - debut);
        crlf += "\r\n";
    }
    crlf.append(texte, debut, std::string::npos);
    EcrireCRLF(crlf);
}

void CFichierResultat::EcrireCRLF(const std::string& texte) {
    if (ecriture_ == nullptr) return;
    // The failure is kept, not returned: callers write on without testing, and Valider refuses the
    // file at the end.
    if (!ecriture_->Ecrire(texte)) echec_ = true;
    nonAmorces_ += texte.size();
}

// Starts sending what is written so far to the disk while the run goes on, so that less is left
// for the final sync. It does nothing below the threshold, after an error, or while an earlier
// sync is still running, and so does not hold up the caller for the disk.
void CFichierResultat::AmorcerEcriture(size_t seuil) {
    if (ecriture_ == nullptr || echec_ || nonAmorces_ < seuil ||
        disqueOccupe_.load(std::memory_order_acquire))
        return;
    std::FILE* f = ecriture_->Fichier();
    if (f == nullptr) return;
    // The stream's own buffer has to reach the kernel first: fdatasync acts on the descriptor and
    // does not see bytes still held by stdio.
    if (std::fflush(f) != 0) {
        echec_ = true;
        return;
    }
    // The flag is cleared by the task's last statement, so the task may still be ending here. This
    // wait is short and leaves one task at a time on disque_.
    AttendreDisque();
    // Writeback alone leaves the device cache to the final fsync, which then waits for all of it:
    // fdatasync empties both. Its error is kept, since the final fsync on the same descriptor
    // would no longer report it.
    disqueOccupe_.store(true, std::memory_order_release);
    // Taken before the task starts, so that the task touches the descriptor alone and never the
    // stream, which this thread goes on writing. The descriptor stays open because Valider and
    // Abandonner both wait for the task first.
    const int fd = fileno(f);
    disque_.Lancer([this, fd] {
        if (fdatasync(fd) != 0) echecDisque_.store(true, std::memory_order_release);
        disqueOccupe_.store(false, std::memory_order_release);
    });
    // Counts again from zero, so the next sync waits for a full threshold of new bytes.
    nonAmorces_ = 0;
}

void CFichierResultat::AttendreDisque() { disque_.Attendre(); }

CFichierResultat::~CFichierResultat() { Abandonner(); }

void CFichierResultat::Ecriref(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string texte = FormatExposant3V(format, args);
    va_end(args);
    Ecrire(texte);
}

// Puts the file in its final place, or drops it if any write or background sync failed. False also
// when no file is open, so a caller with optional files must ask EstOuvert first.
bool CFichierResultat::Valider() {
    // Has to come first: the task uses the descriptor that is about to be closed, and echecDisque_
    // is final only once the task has ended.
    AttendreDisque();
    if (ecriture_ == nullptr) return false;
    if (echec_ || echecDisque_.load(std::memory_order_acquire)) {
        Abandonner();
        return false;
    }
    // The previous results stay open across the rename: their blocks are freed when the last
    // descriptor goes, on a thread of its own, so that the run does not wait for it.
    const int ancien = open(ecriture_->Chemin().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    const bool ok = ecriture_->Valider();
    ecriture_.reset();
    // The descriptor is negative when there was no earlier file or it could not be opened, and
    // then there is nothing to close.
    if (ancien >= 0) CPoolFils::Commun().Lancer([ancien] { close(ancien); });
    return ok;
}

// May be called at any time and more than once; with no file open it just waits for a disk task
// that may remain. The wait comes before the reset because the reset ends the use of the
// descriptor.
void CFichierResultat::Abandonner() {
    AttendreDisque();
    if (ecriture_ != nullptr) ecriture_->Abandonner();
    ecriture_.reset();
}

// Opens the three files in turn and writes their headers, and leaves either all of them open or
// none. The first failure skips the files that follow, and the ones already opened are abandoned
// at the end.
bool CFichiersSecteurs::Ouvrir(const ParametresSecteurs& p, bool cheminMinimum,
                               const std::function<void(CFichierResultat&)>& enTeteDose) {
    Abandonner();
    cheminMinimum_ = cheminMinimum;
    phases_ = p.phases;
    bool ok = dose.Ouvrir(p.cheminDose, true);
    // The dose header is left to the caller's callback since its layout differs by engine. It runs
    // as soon as the dose file is open, before the two sector files exist.
    if (ok && enTeteDose) enTeteDose(dose);
    ok = ok && secteur.Ouvrir(p.cheminSecteur, true);
    if (ok) EcrireEnTeteSecteur(secteur, false, cheminMinimum);
    ok = ok && secteurMM.Ouvrir(p.cheminSecteurMM, true);
    if (ok) EcrireEnTeteSecteur(secteurMM, true, cheminMinimum);
    if (!ok) Abandonner();
    return ok;
}

void CFichiersSecteurs::EcrireBlocs(const ParametresSecteurs& p, int numero,
                                    const DetecteurSecteur& d, const CDVecteur& valeurs,
                                    double densiteReference) {
    CFichierResultat* fichiers[2] = {&secteur, &secteurMM};
    // Thicknesses are in mm. Multiplied by a density in g/cm3 and divided by 10 they become g/cm2:
    // 10 mm at 2.7 g/cm3 gives 2.7. The second file keeps the millimetres.
    const double facteurs[2] = {densiteReference / 10.0, 1.0};
    for (int f = 0; f < 2; ++f)
        fichiers[f]->EcrireCRLF(EnTeteBlocSecteur(numero, d, p.nTheta, p.nPhi, cheminMinimum_));
    // Polar bins formatted in groups of about kValeursParGroupe values, the groups of both files
    // side by side, a batch of groups at a time (the text of a batch is held until it is written).
    constexpr int64_t kValeursParGroupe = 2048, kGroupesParLot = 256;
    const int32_t nTheta = p.nTheta, nPhi = p.nPhi;
    // With nPhi = 36 a group holds 2048 / 36 = 56 rows. Above 2048 values a row the division gives
    // 0 and the maximum brings it back to one row. The inner maximum guards against dividing by
    // zero.
    const int32_t lignesParGroupe =
        static_cast<int32_t>(std::max<int64_t>(1, kValeursParGroupe / std::max(nPhi, 1)));
    // Rounded up, so that a last, shorter group is counted: 100 rows in groups of 56 make 2
    // groups.
    const int64_t groupes = (nTheta + lignesParGroupe - 1) / lignesParGroupe;
    std::vector<std::string>& textes = textes_;
    for (int64_t premier = 0; premier < groupes; premier += kGroupesParLot) {
        const int64_t lot = std::min(kGroupesParLot, groupes - premier);
        // The list grows and is not shrunk between batches or detectors, so that its strings keep
        // their room. Valider and Abandonner release it.
        if (textes.size() < static_cast<size_t>(2 * lot))
            textes.resize(static_cast<size_t>(2 * lot));
        for (int64_t k = 0; k < 2 * lot; ++k) textes[static_cast<size_t>(k)].clear();
        // Even items are for the g/cm2 file and odd ones for the millimetre file: item 5 is group
        // 2 of the batch, second file. Each item writes to its own string, so the items may run in
        // any order on any thread.
        Repartir(2 * lot, [&](int64_t k) {
            const int f = static_cast<int>(k % 2);
            const int64_t g = premier + k / 2;
            const int32_t j0 = static_cast<int32_t>(g * lignesParGroupe);
            const int32_t j1 = std::min(nTheta, j0 + lignesParGroupe);
            // Formatted in a string of this thread's stack: the strings of the batch lie side by side,
            // and writing their lengths as the lines grow would bounce those cache lines between threads.
            std::string texte;
            texte.swap(textes[static_cast<size_t>(k)]);
            AjouterLignesSecteur(texte, valeurs, j0, j1, nTheta, nPhi, facteurs[f]);
            texte.swap(textes[static_cast<size_t>(k)]);
        });
        // Each file written in order by one thread, the two side by side.
        const bool dernier = premier + kGroupesParLot >= groupes;
        Repartir(2, [&](int64_t f) {
            // Steps by two from f to take the strings of this file in group order. Each file is
            // touched by one thread, since EcrireCRLF takes no lock.
            for (int64_t k = f; k < 2 * lot; k += 2)
                fichiers[f]->EcrireCRLF(textes[static_cast<size_t>(k)]);
            // The sync starts once the detector's last batch is written, not after each batch.
            if (dernier) fichiers[f]->AmorcerEcriture(kAmorceSecteurs);
        });
    }
}

// Puts the three files in place side by side, and succeeds when each open one does. The files are
// independent: one that fails does not undo another already renamed.
bool CFichiersSecteurs::Valider() {
    std::vector<std::string>().swap(textes_);
    const double debut = Maintenant();
    // Each file waits for the disk on a thread of its own, so that the waits overlap.
    CFichierResultat* fichiers[3] = {&dose, &secteur, &secteurMM};
    // A file that is not open stays at true and so does not make the run fail.
    bool valides[3] = {true, true, true};
    FaireEnParallele(3, [&](int k) {
        if (fichiers[k]->EstOuvert()) valides[k] = fichiers[k]->Valider();
    });
    if (phases_ != nullptr) phases_->validation += Maintenant() - debut;
    return valides[0] && valides[1] && valides[2];
}

void CFichiersSecteurs::Abandonner() {
    std::vector<std::string>().swap(textes_);
    dose.Abandonner();
    secteur.Abandonner();
    secteurMM.Abandonner();
}

// --- CFinitionLignes ---------------------------------------------------------------------------

CFinitionLignes::CFinitionLignes(const ParametresSecteurs& p, CFichiersSecteurs* fichiers,
                                 double densiteReference, bool actif)
    : p_(p), fichiers_(fichiers) {
    nTheta_ = p.nTheta;
    nPhi_ = p.nPhi;
    const int64_t rayons = static_cast<int64_t>(nTheta_) * nPhi_;
    // Three detectors' texts (two files, about 15 bytes a ray) and doses held at once: up to about
    // 100 MB and 24 MB a curve for the 2^20 rays of the largest grid finished row by row.
    constexpr int64_t kMaxRayons = int64_t{1} << 20;
    // The product is taken on 64 bits, as two large counts would overflow 32. When the object
    // stays inactive, Brancher connects nothing and Finir returns false, and the caller finishes
    // the whole detector itself.
    actif_ = actif && nTheta_ > 0 && nPhi_ > 0 && rayons <= kMaxRayons;
    for (auto& n : lignesVenues_) n.store(0);
    if (!actif_) return;
    // Row index i counts the detectors treated, not those of the model: with the selection 4, 7
    // the index 1 stands for detector 7.
    numeros_ = NumerosTraites(p);
    facteurs_[0] = densiteReference / 10.0;
    CourbesDoses(p, courbes_);
    // Room is taken just for the curves in use, one grid of doses for each detector held at once.
    for (int c = 0; c < 3; ++c)
        if (courbes_[c] != nullptr)
            doses_[c].assign(static_cast<size_t>(kDetecteurs * rayons), 0.0);
    const size_t nombre = static_cast<size_t>(kDetecteurs) * static_cast<size_t>(nTheta_);
    // make_unique value-initialises the array. The rows' ready marks are compared with i + 1,
    // which is at least 1.
    rangees_ = std::make_unique<Rangee[]>(nombre);
    // The rows' texts get their room here, on the run's thread, rather than page by page on the
    // walk's threads; a block's header (its first row's) has a few hundred bytes more.
    const size_t place = TailleLignesSecteur(1, nPhi_) + 256;
    if (fichiers_ != nullptr)
        for (size_t k = 0; k < nombre; ++k)
            for (std::string& t : rangees_[k].textes) t.reserve(place);
}

// Finishes one row on the thread that measured its last ray: doses, then the text for both files,
// then the ready mark, then an attempt to write. Different rows may be here at the same time, each
// with its own slot, and none of this work needs a lock before Ecrire.
void CFinitionLignes::Ligne(int i, int32_t j, const double* e) {
    Rangee& r = RangeeDe(i, j);
    const int64_t rayons = static_cast<int64_t>(nTheta_) * nPhi_;
    // Detector i shares its place with detector i + kDetecteurs, so the walk must not hand over
    // rows of the later one before Finir is done with the earlier. With 648 rays and i %
    // kDetecteurs = 1, row 2 of 36 values starts at 648 + 72 = 720.
    const size_t debut =
        static_cast<size_t>((i % kDetecteurs) * rayons + static_cast<int64_t>(j) * nPhi_);
    // The slot may still hold the report of the detector that used it before.
    r.hors = false;
    r.nbHors = 0;
    for (int c = 0; c < 3; ++c) {
        if (courbes_[c] == nullptr) continue;
        double* d = doses_[c].data() + debut;
        for (int32_t m = 0; m < nPhi_; ++m) d[m] = courbes_[c]->GetDose(e[m], r.hors, r.nbHors);
    }
    if (fichiers_ != nullptr) {
        // The row's thicknesses are those of a full grid from its first ray on.
        const double* origine = e - static_cast<int64_t>(j) * nPhi_;
        for (int f = 0; f < 2; ++f) {
            std::string& t = r.textes[f];
            t.clear();
            // The first row carries the block's header, so that writing the rows in order gives a
            // complete block without a separate step.
            if (j == 0) {
                const int numero = numeros_[static_cast<size_t>(i)];
                t += EnTeteBlocSecteur(numero, p_.detecteurs[static_cast<size_t>(numero - 1)],
                                       nTheta_, nPhi_, fichiers_->CheminMinimum());
            }
            AjouterLignesSecteur(t, origine, rayons, j, j + 1, nTheta_, nPhi_, facteurs_[f]);
        }
    }
    // Published last, with release, so that a thread that reads the mark also sees the doses and
    // texts. The mark holds i + 1 and not a flag: a mark left by an earlier detector in the same
    // slot does not match, so it needs no reset.
    r.pret.store(i + 1, std::memory_order_release);
    lignesVenues_[i % kDetecteurs].fetch_add(1, std::memory_order_acq_rel);
    // Does not wait for the file: if another thread holds it, that thread picks this row up.
    if (fichiers_ != nullptr)
        for (int f = 0; f < 2; ++f) Ecrire(f, false);
}

void CFinitionLignes::Brancher(CParcoursSecteurs& parcours) {
    if (actif_) parcours.finLigne = [this](int i, int32_t j, const double* e) { Ligne(i, j, e); };
}

// Positions number the rows of all detectors in file order. With nTheta = 10, position 23 is row 3
// of detector index 2. Past the last detector the answer is no, which ends the writing loop.
bool CFinitionLignes::Prete(int64_t position) {
    const int i = static_cast<int>(position / nTheta_);
    if (i >= static_cast<int>(numeros_.size())) return false;
    return RangeeDe(i, static_cast<int32_t>(position % nTheta_))
               .pret.load(std::memory_order_acquire) == i + 1;
}

// Writes the rows that are ready, from the first one not yet written, and stops at the first gap,
// so the file stays in order whatever order the rows come in. With attendre it waits for the file;
// without, it leaves at once when another thread has it.
void CFinitionLignes::Ecrire(int f, bool attendre) {
    Fichier& x = ecriture_[f];
    CFichierResultat& fichier = f == 0 ? fichiers_->secteur : fichiers_->secteurMM;
    for (;;) {
        {
            std::unique_lock<std::mutex> garde(x.verrou, std::defer_lock);
            if (attendre) garde.lock();
            else if (!garde.try_lock()) return;  // the thread that has the file writes this row too
            // Relaxed is enough here, since the position changes only under this lock. The release
            // store below serves the read made after the lock is let go.
            int64_t position = x.position.load(std::memory_order_relaxed);
            const int64_t debut = position;
            for (; Prete(position); ++position) {
                const int i = static_cast<int>(position / nTheta_);
                fichier.EcrireCRLF(RangeeDe(i, static_cast<int32_t>(position % nTheta_)).textes[f]);
            }
            x.position.store(position, std::memory_order_release);
            if (position != debut) fichier.AmorcerEcriture(kAmorceSecteurs);
        }
        // A row made ready while the file was held, which its thread left to this one.
        if (attendre || !Prete(x.position.load(std::memory_order_acquire))) return;
    }
}

// Closes the next detector: makes sure its rows are written, averages its doses and adds its
// out-of-range report to the run's totals. It must be called once per detector, in walk order and
// by one thread at a time, since suivant_ is what tells which detector it is.
bool CFinitionLignes::Finir(const CDVecteur& epaisseurs, double doses[3], bool& horsCourbe,
                            int& nbHorsCourbe) {
    if (!actif_) return false;
    const int i = suivant_++;
    std::atomic<int32_t>& venues = lignesVenues_[i % kDetecteurs];
    const int64_t rayons = static_cast<int64_t>(nTheta_) * nPhi_;
    // The count is compared with the full number of rows. When all have come this block is
    // skipped, which avoids copying the thicknesses.
    if (venues.load(std::memory_order_acquire) != nTheta_) {
        // Rows that did not come (a walk hands them all over) taken from the detector's thicknesses,
        // so that the rows behind them are written in their place.
        std::vector<double> tout(static_cast<size_t>(rayons));
        for (int64_t r = 0; r < rayons; ++r)
            tout[static_cast<size_t>(r)] = epaisseurs.GetValeur(static_cast<int>(r));
        for (int32_t j = 0; j < nTheta_; ++j)
            if (RangeeDe(i, j).pret.load(std::memory_order_acquire) != i + 1)
                Ligne(i, j, tout.data() + static_cast<int64_t>(j) * nPhi_);
    }
    // This time it waits for the file, so that the rows of this detector are written before its
    // slot is handed on.
    if (fichiers_ != nullptr)
        for (int f = 0; f < 2; ++f) Ecrire(f, true);
    const int n = static_cast<int>(rayons);
    for (int c = 0; c < 3; ++c) {
        doses[c] = 0.0;
        if (courbes_[c] == nullptr) continue;
        const double* d = doses_[c].data() + (i % kDetecteurs) * rayons;
        // Summed in ray order on one thread, so that the rounding, and with it the printed dose,
        // does not depend on the number of threads. Rays have equal weight because the grid's
        // cells cover equal solid angles.
        double s = 0;
        for (int r = 0; r < n; ++r) s += d[r];
        doses[c] = s / n;
    }
    for (int32_t j = 0; j < nTheta_; ++j) {
        const Rangee& r = RangeeDe(i, j);
        // Only ever set to true here, never cleared, so that the flag covers the whole run.
        if (r.hors) horsCourbe = true;
        nbHorsCourbe += r.nbHors;
    }
    // Last step: it frees the count for the detector that takes this slot next. Anything that
    // still reads the slot has to come before it.
    venues.store(0, std::memory_order_release);
    return true;
}

// --- Texts ------------------------------------------------------------------------------------

std::string NomPourFichier(const std::string& nom) {
    // The names are written between double quotes in the sector files and between bars in the dose
    // table, so these two characters are replaced, along with control characters that would break
    // a line. Bytes above 0x7F pass, which keeps UTF-8 text whole.
    std::string s = nom;
    for (char& c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) c = ' ';
        else if (c == '"') c = '\'';
        else if (c == '|') c = '/';
    }
    return s;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): an accented letter held on
// two bytes counts as one, which keeps columns aligned.
int LongueurCaracteres(const std::string& texte) {
    int n = 0;
    for (char c : texte)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

ColonneNoms CalculerColonneNoms(const std::vector<std::string>& noms) {
    int l = 0;
    for (const auto& nom : noms) l = std::max(l, LongueurCaracteres(nom));
    ColonneNoms c;
    if (l <= 6) {
        c.espace = " ";
        c.largeur = l;
    } else {
        // For a longest name of 9 characters, d = floor(3.5 + 0.5) = 4. The title is then 4 + 4 +
        // 4 = 12 wide, and a cell takes one space, the 9 characters and 2 of padding, which is 12
        // as well.
        const int d = static_cast<int>(std::floor((l - 2) * 0.5 + 0.5));
        c.espace.assign(static_cast<size_t>(d), ' ');
        c.largeur = 2 * d + 4;
    }
    return c;
}

std::string CelluleNom(const std::string& nom, int largeur) {
    // One is taken off for the leading space. A name longer than the column is written whole,
    // without padding, and pushes the bar to the right.
    const int reste = largeur - LongueurCaracteres(nom) - 1;
    return " " + nom + (reste > 0 ? std::string(static_cast<size_t>(reste), ' ') : std::string()) +
           "|";
}

// Pads to five digits with zeros: 42 gives " 00042 |". From 100000 on the field widens instead of
// losing digits.
std::string ChampNumeroTableau(int n) {
    if (n < 10) return Format(" 0000%1d |", n);
    if (n < 100) return Format(" 000%2d |", n);
    if (n < 1000) return Format(" 00%3d |", n);
    if (n < 10000) return Format(" 0%4d |", n);
    if (n < 100000) return Format(" %5d |", n);
    return Format(" %d |", n);
}

// The same five-digit padding for block headers, but the slant files carry one more leading space
// from 1000 to 99999: 1234 is "01234" in a minimum path file and " 01234" in the other kind.
std::string NumeroBlocSecteur(int n, bool cheminMinimum) {
    if (n < 10) return Format("0000%1d", n);
    if (n < 100) return Format("000%2d", n);
    if (n < 1000) return Format("00%3d", n);
    if (n < 10000) return Format(cheminMinimum ? "0%4d" : " 0%4d", n);
    if (n < 100000) return Format(cheminMinimum ? "%5d" : " %5d", n);
    return Format("%d", n);
}

// The text ends with a line end, so the header lines built with it add none. localtime_r fills a
// local structure, unlike localtime, whose result is shared between threads.
std::string TexteDate() {
    const std::time_t t = std::time(nullptr);
    std::tm date{};
    localtime_r(&t, &date);
    char tampon[64];
    std::strftime(tampon, sizeof tampon, "\t\t\t %Y/%m/%d\t%H:%M:%S\n", &date);
    return tampon;
}

// Keeps the start and the end of a long path and puts \"...\" between them. Lengths are in bytes,
// not characters, and a path within the limit comes back unchanged.
std::string RaccourcirChemin(const std::string& chemin, int maximum) {
    const int longueur = static_cast<int>(chemin.size());
    if (longueur <= maximum) return chemin;
    // A path without any slash is taken to use backslashes.
    const char separateur = chemin.find('/') != std::string::npos ? '/' : '\\';
    std::string prefixe = chemin.substr(0, 3) + "...";
    if (chemin[0] == separateur) {
        // For an absolute path the first folder is kept whole: the search starts at index 3, so
        // \"/home/x/y\" keeps \"/home/\". Without a further separator the first three bytes stay
        // as the prefix.
        const size_t i = chemin.find(separateur, 3);
        if (i != std::string::npos) prefixe = chemin.substr(0, i + 1) + "...";
    }
    const int reste = maximum - static_cast<int>(prefixe.size());
    std::string fin;
    if (reste > 0) {
        size_t debut = chemin.size() - static_cast<size_t>(std::min(reste, longueur));
        // The cut may land inside a UTF-8 character. The continuation bytes are skipped so that
        // the tail starts on a whole one.
        while (debut < chemin.size() && (static_cast<unsigned char>(chemin[debut]) & 0xC0) == 0x80)
            ++debut;
        fin = chemin.substr(debut);
    }
    return prefixe + separateur + fin;
}

// Takes the first rung whose limit is above the dose, so a value equal to a limit moves to the
// next unit. A dose of 0.005 rad falls under 1.0 and gives mrad with factor 1e3, shown as 5;
// exactly 1.0 stays in rad. At 1e9 and above the last unit is used.
UniteDose ChoisirUniteDose(double m) {
    struct Barreau {
        double limite;
        const char* libelle;
        double facteur;
    };
    static const Barreau echelle[] = {
        {1e-9, "prad (Si)", 1e12}, {1e-6, "nrad (Si)", 1e9}, {1e-3, "\xC2\xB5rad (Si)", 1e6},
        {1.0, "mrad (Si)", 1e3},   {1e3, "rad (Si)", 1.0},   {1e6, "krad (Si)", 1e-3},
        {1e9, "Mrad (Si)", 1e-6},
    };
    for (const auto& b : echelle)
        if (m < b.limite) return {b.libelle, b.facteur};
    return {"Grad (Si)", 1e-9};
}

void EcrireEnTeteDose(CFichierResultat& f, const ParametresSecteurs& p, const std::string& titre,
                      const std::string& unite, const std::string& methode) {
    f.Ecrire(kSeparateur66);
    f.Ecrire("# " + Texte(4) + " - RAY-TRACING - TID\n");
    f.Ecrire("# \n");
    // No line end is needed here, as the date text brings its own.
    f.Ecrire("# " + titre + TexteDate());
    f.Ecrire("# \n");
    f.Ecrire("# Doses in " + unite + "\n#\n");
    f.Ecrire("# Method : " + methode + "\n#\n");
    if (p.partieVisible)
        f.Ecrire(
            "# Warning : This dose calculation has been managed with the visible part of the model !\n#\n");
    f.Ecrire(kSeparateur66);
    f.Ecrire("#\n");
}

// Separate columns exist only for the format with three curve files. In the other formats all
// flags are false and the table shows the total alone, so titles and rows that both use these
// flags cannot disagree.
void ColonnesPartielles(const ParametresSecteurs& p, bool colonnes[3]) {
    const bool trois = p.formatCourbe == 304;
    colonnes[0] = trois && p.avecElectrons;
    colonnes[1] = trois && p.avecPhotons;
    colonnes[2] = trois && p.avecProtons;
}

// Writes two heading lines of equal width: in the units line four spaces take the place of the
// word Name.
void EcrireTitresTableau(CFichierResultat& f, const ParametresSecteurs& p,
                         const ColonneNoms& colonne, const std::string& titre,
                         const char* const titresPartiels[3], const std::string& unite,
                         const std::string& unitePartielle) {
    bool colonnes[3];
    ColonnesPartielles(p, colonnes);
    std::string ligne = titre + colonne.espace + "Name" + colonne.espace + "|";
    for (int k = 0; k < 3; ++k)
        if (colonnes[k]) ligne += titresPartiels[k];
    f.Ecrire(ligne + "\n");
    ligne = unite + colonne.espace + "    " + colonne.espace + "|";
    for (int k = 0; k < 3; ++k)
        if (colonnes[k]) ligne += unitePartielle;
    f.Ecrire(ligne + "\n");
}

void EcrireEnTeteCourbes(CFichierResultat& f, const ParametresSecteurs& p, bool avecDialogue) {
    switch (p.typeCourbe) {
        case 201: f.Ecrire("# Dose calculation with Solid Sphere Dose Curve\n"); break;
        case 202: f.Ecrire("# Dose calculation with Shell Sphere Dose Curve\n"); break;
        case 203: f.Ecrire("# Dose calculation with Double Slab Dose Curve\n"); break;
        default: break;
    }
    f.Ecrire("#\n");
    // A run without dialog gets the curve type line and nothing about units or curve files.
    if (!avecDialogue) return;
    std::string u = p.uniteEpaisseur == 103   ? " [ mils , "
                    : p.uniteEpaisseur == 104 ? " [ mm , "
                                              : " [ g/cm2 , ";
    u += p.uniteDose == 101 ? "gray ]" : "rad ]";
    switch (p.formatCourbe) {
        case 300: f.Ecrire("# Common Format (Total dose) : " + u + "\n"); break;
        case 301: f.Ecrire("# KARVI Format (Total dose) : " + u + "\n"); break;
        case 302: f.Ecrire("# Line Format (Total dose, one file) : " + u + "\n"); break;
        case 303: f.Ecrire("# Line Format (Separated dose, one file) : " + u + "\n"); break;
        case 304: f.Ecrire("# Line Format (Separated dose, three files) : " + u + "\n"); break;
        default: break;
    }
    // The proton and photon lines show a file just for the three-file format and are left blank
    // after the colon otherwise, while the electron line shows its path in each format.
    const bool trois = p.formatCourbe == 304;
    auto chemin = [](const std::string& c) { return NomPourFichier(RaccourcirChemin(c, 1000)); };
    if (p.avecElectrons) f.Ecrire("# Electrons : " + chemin(p.fichierElectrons) + "\n");
    if (p.avecProtons)
        f.Ecrire("# Protons : " + (trois ? chemin(p.fichierProtons) : std::string()) + "\n");
    if (p.avecPhotons)
        f.Ecrire("# Photons : " + (trois ? chemin(p.fichierPhotons) : std::string()) + "\n");
    f.Ecrire("#\n#\n");
}

void EcrireEnTeteSecteur(CFichierResultat& f, bool millimetres, bool cheminMinimum) {
    const char* separateur = cheminMinimum ? kSeparateur76 : kSeparateur66;
    f.Ecrire(separateur);
    f.Ecrire("# " + Texte(4) + (cheminMinimum ? " - MINIMUM PATH SECTOR FILE" : " - SECTOR FILE") +
             TexteDate());
    f.Ecrire(millimetres ? "# Thickness in millimeter\n" : "# Thickness in g/cm2\n");
    f.Ecrire(separateur);
    f.Ecrire("# \n");
}

namespace {
// The digits of " %13.6f" for |v| below 1e15, exactly as printf rounds (to nearest, ties to the
// even digit): the fraction times 1e6 and the error of that product (by a fused multiply-add)
// decide the rounding. False when v is out of that range.
bool AjouterValeurRapide(std::string& ligne, double v) {
    const double a = std::fabs(v);
    // Negated so that NaN is refused as well. Below this bound the whole part fits a 64-bit
    // integer with ease and the conversion loses nothing.
    if (!(a < 1e15)) return false;
    auto entier = static_cast<uint64_t>(a);
    const double fraction = a - static_cast<double>(entier);  // exact
    const double produit = fraction * 1e6;
    // The rounded product alone could look like an exact half when the true value is slightly off
    // it. The fused multiply-add gives that difference exactly, and its sign settles the case.
    const double erreur = std::fma(fraction, 1e6, -produit);  // fraction * 1e6 = produit + erreur
    auto millioniemes = static_cast<uint32_t>(produit);
    const double reste = produit - static_cast<double>(millioniemes);  // exact
    // 0.5 is representable: the product is beyond it exactly when its rounding is, unless equal.
    if (reste > 0.5 || (reste == 0.5 && (erreur > 0 || (erreur == 0 && (millioniemes & 1) != 0))))
        ++millioniemes;
    // Rounding can carry into the whole part: 0.9999996 gives 999999.6 millionths, rounded to
    // 1000000, so the fraction becomes 0, the whole part 1 and the text 1.000000.
    if (millioniemes >= 1000000) {
        millioniemes -= 1000000;
        ++entier;
    }
    // Filled from the right, since the digits come out lowest first. Sixteen whole digits, the
    // point, six decimals, a sign and a space make 25, within the 32 available.
    char tampon[32];
    char* fin = tampon + sizeof tampon;
    char* c = fin;
    for (int k = 0; k < 6; ++k, millioniemes /= 10)
        *--c = static_cast<char>('0' + millioniemes % 10);
    *--c = '.';
    uint64_t e = entier;
    // A do loop, so that a whole part of 0 still writes one digit.
    do {
        *--c = static_cast<char>('0' + e % 10);
        e /= 10;
    } while (e != 0);
    // signbit and not v < 0, so that negative zero prints its sign as printf does.
    if (std::signbit(v)) *--c = '-';
    while (fin - c < 13) *--c = ' ';
    *--c = ' ';
    ligne.append(c, static_cast<size_t>(fin - c));
    return true;
}
}  // namespace

// Tries the fast way and falls back for values it refuses. Both give the same text, at least 14
// characters wide with the leading space, and a large number widens its field instead of being
// cut.
void AjouterValeurSecteur(std::string& ligne, double v) {
    if (AjouterValeurRapide(ligne, v)) return;
    char chiffres[512];
    // The 512 characters hold any finite double: at most 309 whole digits, a sign, a point and six
    // decimals. Infinities and NaN are turned into an error on purpose, so that the printf-style
    // branch below writes them.
    const auto r = std::isfinite(v) ? std::to_chars(chiffres, chiffres + sizeof chiffres, v,
                                                    std::chars_format::fixed, 6)
                                    : std::to_chars_result{chiffres, std::errc::value_too_large};
    if (r.ec != std::errc()) {
        ligne += Format(" %13.6f", v);
        return;
    }
    const size_t n = static_cast<size_t>(r.ptr - chiffres);
    ligne += ' ';
    if (n < 13) ligne.append(13 - n, ' ');
    ligne.append(chiffres, n);
}

// The lines end in CR LF already, so the result must go through EcrireCRLF. The counts are written
// as total, then azimuths, then polar rows.
std::string EnTeteBlocSecteur(int numero, const DetecteurSecteur& d, int32_t nTheta, int32_t nPhi,
                              bool cheminMinimum) {
    return "# DETECTOR " + NumeroBlocSecteur(numero, cheminMinimum) +
           FormatExposant3(" : \"%s\" (%12.5f %12.5f %12.5f)\r\n",
                           NomPourFichier(d.nomPropre).c_str(), d.position.x, d.position.y,
                           d.position.z) +
           FormatExposant3("%lld %d %d\r\n", static_cast<long long>(nTheta) * nPhi, nPhi, nTheta);
}

// Negative counts are taken as zero, which keeps the conversion to an unsigned size from giving a
// huge number. One row of 36 values reserves 36 x 15 + 64 = 604 bytes.
size_t TailleLignesSecteur(int32_t lignes, int32_t nPhi) {
    // A bin's line (about 40 characters), then 14 characters a value and a line end every ten:
    // room for values up to 1e6 without growing the text.
    return static_cast<size_t>(std::max(lignes, 0)) *
           (static_cast<size_t>(std::max(nPhi, 0)) * 15 + 64);
}

namespace {
// The lines of polar bins j0 to j1 - 1 of n thicknesses, valeur(r) giving that of ray r.
template <class Valeur>
void AjouterLignes(std::string& texte, const Valeur& valeur, int64_t n, int32_t j0, int32_t j1,
                   int32_t nTheta, int32_t nPhi, double facteur) {
    const CConstantes k;
    const double pas = 360.0 / nPhi;
    texte.reserve(texte.size() + TailleLignesSecteur(j1 - j0, nPhi));
    for (int32_t j = j0 + 1; j <= j1; ++j) {
        // The angle at the middle of the bin, measured in the cosine: with nTheta = 2 the first
        // bin has cosine 1 - 0.5 = 0.5, hence 60 degrees. Here j counts from 1, as it is printed.
        const double theta = std::acos(1.0 - (j - 0.5) * 2.0 / nTheta) * k.radianEnDegre;
        texte += FormatExposant3(" %d   %f\xC2\xB0   %f\xC2\xB0\r\n", j, theta, pas);
        // The values of this bin: those of a full grid, cut short where the thicknesses end.
        const int64_t debut = std::min<int64_t>(static_cast<int64_t>(j - 1) * nPhi, n);
        const int64_t fin = std::min<int64_t>(debut + nPhi, n);
        for (int64_t r = debut; r < fin; ++r) {
            AjouterValeurSecteur(texte, valeur(r) * facteur);
            const int64_t m = r - debut + 1;
            // Ends a line after ten values, at the end of the bin and at the last value there is:
            // 25 azimuths give lines of 10, 10 and 5. The three cases share one test, so a bin of
            // exactly 20 does not get an empty line.
            if (m % 10 == 0 || m == nPhi || r + 1 == fin) texte += "\r\n";
        }
    }
}
}  // namespace

void AjouterLignesSecteur(std::string& texte, const CDVecteur& epaisseurs, int32_t j0, int32_t j1,
                          int32_t nTheta, int32_t nPhi, double facteur) {
    AjouterLignes(
        texte, [&](int64_t r) { return epaisseurs.GetValeur(static_cast<int>(r)); },
        epaisseurs.Dimension(), j0, j1, nTheta, nPhi, facteur);
}

void AjouterLignesSecteur(std::string& texte, const double* epaisseurs, int64_t n, int32_t j0,
                          int32_t j1, int32_t nTheta, int32_t nPhi, double facteur) {
    AjouterLignes(
        texte, [&](int64_t r) { return epaisseurs[r]; }, n, j0, j1, nTheta, nPhi, facteur);
}

// Writes the block on the calling thread, one bin at a time, so that the text in memory stays the
// size of one row whatever the grid.
void EcrireBlocSecteur(CFichierResultat& f, int numero, const DetecteurSecteur& d,
                       const CDVecteur& epaisseurs, int32_t nTheta, int32_t nPhi, bool millimetres,
                       bool cheminMinimum, double densiteReference) {
    f.EcrireCRLF(EnTeteBlocSecteur(numero, d, nTheta, nPhi, cheminMinimum));
    const double facteur = millimetres ? 1.0 : densiteReference / 10.0;
    std::string texte;
    for (int32_t j = 0; j < nTheta; ++j) {
        texte.clear();
        AjouterLignesSecteur(texte, epaisseurs, j, j + 1, nTheta, nPhi, facteur);
        f.EcrireCRLF(texte);
    }
}

// --- Runs -------------------------------------------------------------------------------------

std::string VerifierParametres(ParametresSecteurs& p, unsigned codeAbsent) {
    if (p.document == nullptr || p.racine == nullptr || p.racine->EstDetecteur())
        return Texte(34259);
    if (p.detecteurs.empty()) return Texte(34173);
    // Each selected number is checked, since later code indexes the detectors with n - 1 without
    // testing again.
    for (int32_t n : p.selection)
        if (n < 1 || static_cast<size_t>(n) > p.detecteurs.size())
            return Texte(codeAbsent) + Format(" (%d)", n);
    const bool trois = p.formatCourbe == 304;
    // A curve counts as missing both when there is none and when it exists but has not been
    // loaded.
    auto manque = [](const VCourbeSecteur* c) { return c == nullptr || !c->EstChargee(); };
    std::string absente;
    // Outside the three-file format the electron flag stands for the total curve, so that is the
    // curve checked; the photon and proton flags need nothing there. The first missing curve is
    // the one reported.
    if (p.avecElectrons && manque(trois ? p.courbeElectrons : p.courbeTotale))
        absente = trois ? "electron" : "total";
    else if (trois && p.avecPhotons && manque(p.courbePhotons)) absente = "photon";
    else if (trois && p.avecProtons && manque(p.courbeProtons)) absente = "proton";
    if (!absente.empty()) return Remplir(Texte(61900), "%s", absente);
    p.nTheta = std::max<int32_t>(p.nTheta, 2);
    p.nPhi = std::max<int32_t>(p.nPhi, 2);
    // Each count is bounded before the product is judged, and the product is taken on 64 bits, as
    // 32 could overflow and let too large a grid through.
    if (p.nTheta > kMaxIntervalles || p.nPhi > kMaxIntervalles ||
        static_cast<int64_t>(p.nTheta) * p.nPhi > kMaxRayonsDetecteur) {
        // The three %d are filled from left to right: polar count, azimuth count, then the limit
        // on each.
        std::string t = Remplir(Texte(61901), "%d", std::to_string(p.nTheta));
        t = Remplir(t, "%d", std::to_string(p.nPhi));
        t = Remplir(t, "%d", std::to_string(kMaxIntervalles));
        return Remplir(t, "%lld", std::to_string(kMaxRayonsDetecteur));
    }
    return {};
}

// For a count typed by the user: empty when it is at least 2, else the message with the number and
// the name of the field. The number goes in before the name, so text in the name cannot be taken
// for the %d field.
std::string VerifierIntervallesSaisis(const std::string& champ, int32_t n) {
    if (n >= 2) return {};
    return Remplir(Remplir(Texte(61902), "%d", std::to_string(n)), "%s", champ);
}

std::string DebuterCalcul(ParametresSecteurs& p, VDialogueSecteurs* dialogue, unsigned codeAbsent) {
    if (dialogue != nullptr) {
        // A stop asked for during an earlier run would otherwise end this one at its first check.
        dialogue->EffacerArret();
        dialogue->SetProgression(0);
        // Shows the user the value the check below will raise the count to. It has to be done
        // first, as the check overwrites the counts that were typed.
        if (p.nTheta < 2) dialogue->SetTexte(CtrlNTheta, "2");
        if (p.nPhi < 2) dialogue->SetTexte(CtrlNPhi, "2");
    }
    return VerifierParametres(p, codeAbsent);
}

// After a stopped run the time fields are hidden, since the time left means nothing any more.
// After a complete one they stay, for the caller may have put the total duration there.
void FinirCalcul(VDialogueSecteurs* dialogue, bool complet) {
    if (dialogue == nullptr) return;
    if (!complet) {
        dialogue->Montrer(CtrlLibelleTemps, false);
        dialogue->Montrer(CtrlTempsRestant, false);
    }
    dialogue->SetCalculEnCours(false);
}

// An empty selection means all detectors, numbered from 1. A selection is returned as given, in
// its own order and with any repeats, and that is the order of the rows in the files.
std::vector<int32_t> NumerosTraites(const ParametresSecteurs& p) {
    if (!p.selection.empty()) return p.selection;
    std::vector<int32_t> tous(p.detecteurs.size());
    for (size_t i = 0; i < tous.size(); ++i) tous[i] = static_cast<int32_t>(i + 1);
    return tous;
}

// Rounds to the nearest multiple of pas, halves upward: with pas = 0.1, 1.26 becomes floor(12.6 +
// 0.5) = 13 steps, or 1.3. The step must not be zero, as its inverse is taken.
CDPoint ArrondirPosition(const CDPoint& p, double pas) {
    const double inverse = 1.0 / pas;
    auto a = [&](double c) { return std::floor(c * inverse + 0.5) * pas; };
    return CDPoint(a(p.x), a(p.y), a(p.z));
}

namespace {
CDPoint Lointain(const CDPoint& p, double cosTheta, double sinTheta, double cosPhi, double sinPhi) {
    // Sets components that are almost nil to an exact zero, which gives a ray parallel to an axis
    // a far point with a clean 0 there instead of rounding noise.
    auto nul = [](double c) { return std::fabs(c) < 1e-6 ? 0.0 : c; };
    return CDPoint(nul(p.x + 1e30 * sinTheta * cosPhi), nul(p.y + 1e30 * sinTheta * sinPhi),
                   nul(p.z + 1e30 * cosTheta));
}
}  // namespace

// Takes a cosine and an angle in radians. The sine comes from acos and so is not negative, which
// is right for a polar angle from 0 to pi. GrilleDirections keeps the same values in tables to
// spare the trigonometry for each ray.
CDPoint PointLointain(const CDPoint& p, double cosTheta, double phi) {
    return Lointain(p, cosTheta, std::sin(std::acos(cosTheta)), std::cos(phi), std::sin(phi));
}

GrilleDirections::GrilleDirections(int32_t nTheta, int32_t nPhi) {
    const CConstantes k;
    const double dc = 2.0 / nTheta, dphi = 2.0 * k.pi / nPhi;
    for (int32_t j = 0; j < nTheta; ++j) {
        // Equal steps in the cosine, taken at their middle: nTheta = 4 gives 0.75, 0.25, -0.25,
        // -0.75. Bands of equal height on a sphere have equal area, so each ray stands for the
        // same solid angle and a dose is a plain average.
        cosTheta_.push_back(1.0 - (j + 0.5) * dc);
        sinTheta_.push_back(std::sin(std::acos(cosTheta_.back())));
    }
    for (int32_t m = 0; m < nPhi; ++m) {
        // Azimuths are taken at the middle of their step too, so with 4 steps the first ray is at
        // 45 degrees and none lies along the x or y axis.
        cosPhi_.push_back(std::cos((m + 0.5) * dphi));
        sinPhi_.push_back(std::sin((m + 0.5) * dphi));
    }
}

CDPoint GrilleDirections::PointLointain(const CDPoint& p, int32_t j, int32_t m) const {
    const auto J = static_cast<size_t>(j), M = static_cast<size_t>(m);
    return Lointain(p, cosTheta_[J], sinTheta_[J], cosPhi_[M], sinPhi_[M]);
}

// Slot 0 holds the electron curve in the three-file format and the total curve in the others,
// where slots 1 and 2 are null. A null slot means no dose of that kind, so callers have to test
// each one.
void CourbesDoses(const ParametresSecteurs& p, const VCourbeSecteur* courbes[3]) {
    const bool trois = p.formatCourbe == 304;
    courbes[0] = p.avecElectrons ? (trois ? p.courbeElectrons : p.courbeTotale) : nullptr;
    courbes[1] = p.avecPhotons && trois ? p.courbePhotons : nullptr;
    courbes[2] = p.avecProtons && trois ? p.courbeProtons : nullptr;
}

// Averages each curve's dose over the rays. The doses are set afresh, while the out-of-range flag
// and count are added to, so that they can run over several detectors.
void CalculerDoses(const ParametresSecteurs& p, const CDVecteur& epaisseurs, double doses[3],
                   bool& horsCourbe, int& nbHorsCourbe) {
    doses[0] = doses[1] = doses[2] = 0.0;
    const int n = epaisseurs.Dimension();
    // Leaves the doses at zero and avoids dividing by the number of rays.
    if (n == 0) return;
    const VCourbeSecteur* courbes[3];
    CourbesDoses(p, courbes);
    // Each curve's doses looked up in groups of rays (each group with its own out-of-range report),
    // then summed in ray order.
    constexpr int kGroupe = 4096;
    const int groupes = (n + kGroupe - 1) / kGroupe;
    // Kept from detector to detector (a thread finishes one detector at a time); the items reach
    // this thread's buffer through the reference.
    thread_local std::vector<double> tampon;
    std::vector<double>& valeurs = tampon;
    valeurs.resize(static_cast<size_t>(n));
    std::vector<char> hors(static_cast<size_t>(groupes));
    std::vector<int> nbHors(static_cast<size_t>(groupes));
    for (int c = 0; c < 3; ++c) {
        if (courbes[c] == nullptr) continue;
        // The reports are cleared for each curve, as they are added to the totals at the end of
        // each turn.
        std::fill(hors.begin(), hors.end(), 0);
        std::fill(nbHors.begin(), nbHors.end(), 0);
        // Each group writes to its own stretch of values and its own report entries, so the items
        // share nothing they change. With 10000 rays there are 3 groups, the last one holding
        // 1808.
        Repartir(groupes, [&](int64_t g) {
            bool h = false;
            int nb = 0;
            const int fin = std::min<int>(n, static_cast<int>(g + 1) * kGroupe);
            for (int i = static_cast<int>(g) * kGroupe; i < fin; ++i)
                valeurs[static_cast<size_t>(i)] =
                    courbes[c]->GetDose(epaisseurs.GetValeur(i), h, nb);
            hors[static_cast<size_t>(g)] = h;
            nbHors[static_cast<size_t>(g)] = nb;
        });
        double s = 0;
        // The sum runs on one thread after the lookups, so the result is the same to the last bit
        // however the groups were spread.
        for (double v : valeurs) s += v;
        doses[c] = s / n;
        for (int g = 0; g < groupes; ++g) {
            if (hors[static_cast<size_t>(g)]) horsCourbe = true;
            nbHorsCourbe += nbHors[static_cast<size_t>(g)];
        }
    }
    // A very large grid would leave its memory with this thread for good, so a buffer above 2^20
    // values, 8 MB, is given back.
    if (valeurs.capacity() > (size_t{1} << 20)) std::vector<double>().swap(valeurs);
}

std::string TexteResultat(bool horsCourbe, int nbHorsCourbe, long long anomalies) {
    const std::string partAnomalies = Format("\n\n %lld ", anomalies) + Texte(34265);
    // Four outcomes: out of range with or without dropped hit lists, dropped lists alone, or the
    // plain message. The count of dropped lists is added just when it is above zero.
    if (horsCourbe) {
        std::string t = Remplir(Texte(34262), "%d", std::to_string(nbHorsCourbe));
        t += Remplir(Texte(34263), "%g", Format("%g", 1e-6));
        t += Texte(34264);
        if (anomalies > 0) t += partAnomalies;
        return t;
    }
    if (anomalies > 0) return "\n" + Texte(34270) + " -" + partAnomalies;
    return Texte(34266);
}

bool LierBoites(CBoitesEnglobantes& boites, const ParametresSecteurs& p) {
    if (p.document == nullptr) return false;
    boites.document = p.document;
    boites.racine = p.racine;
    // The refinement is read through a pointer at the time of the call, so a change of the option
    // takes effect the next time the boxes are bound. A null pointer counts as refinement off.
    boites.profondeurOctree = p.raffinementOctree != nullptr && *p.raffinementOctree ? 10 : 1;
    return true;
}

bool PreparerBoites(CBoitesEnglobantes& boites, const ParametresSecteurs& p,
                    VDialogueSecteurs* dialogue) {
    if (!LierBoites(boites, p)) return false;
    const double debut = Maintenant();
    std::string statut;
    if (dialogue != nullptr) {
        dialogue->SetTexte(CtrlDetecteur, "");
        dialogue->SetTexte(CtrlPourcentage, "");
        // Kept so that the status line can be put back once the boxes are built, whether or not
        // that worked.
        statut = dialogue->GetTexte(CtrlStatut);
        dialogue->SetTexte(CtrlStatut, Texte(34268));
        boites.progression = dialogue->ProgressionBoites();
    }
    boites.octreesMonde = true;
    bool ok = true;
    try {
        // A false from the update shows a message, in a run with its dialog, but the preparation
        // still counts as done. Only an exception makes it fail and leads
        // PreparerBoitesAvecReprise to try again.
        if (!boites.MettreAJour(p.racine, true) && dialogue != nullptr)
            BoiteMessage(Texte(34269), MB_OK);
    } catch (...) {
        // A build broken off in the middle must not count as an update already made.
        boites.nombreMisesAJour = 0;
        ok = false;
    }
    // Cleared on both ways out, so that the boxes, and the copies workers make of them, do not
    // keep a pointer to the dialog's progress.
    boites.progression = nullptr;
    if (dialogue != nullptr) dialogue->SetTexte(CtrlStatut, statut);
    if (p.phases != nullptr) p.phases->preparation += Maintenant() - debut;
    return ok;
}

// If building the boxes throws, it resets them, turns the octree refinement off and tries once
// more with depth 1 instead of 10. The flag is written through its pointer, so it stays off for
// whoever shares it. The second outcome is not returned.
void PreparerBoitesAvecReprise(CBoitesEnglobantes& boites, ParametresSecteurs& p,
                               VDialogueSecteurs* dialogue) {
    if (PreparerBoites(boites, p, dialogue)) return;
    boites.Reinitialiser(p.racine, true);
    if (p.raffinementOctree != nullptr) *p.raffinementOctree = false;
    PreparerBoites(boites, p, dialogue);
}

// Concerns runs limited to the visible part; in others it is false for each node. With the
// material filter on, a node with a material number of 0 or below is let through, so that the walk
// can go down to children that do have one.
bool HorsPartieVisible(const ParametresSecteurs& p, const CComposant& c) {
    if (!p.partieVisible) return false;
    if (c.GetModeAffichage() == CComposant::AffichageCache) return true;
    if (!p.filtreMateriau) return false;
    const int32_t m = c.GetMateriau();
    return m > 0 && m != p.materiauFiltre;
}

const CBvhBoites* HierarchieSecteurs(const ParametresSecteurs& p,
                                     const CBoitesEnglobantes& boites) {
    // The hierarchy is not used for the visible part, since visibility and material are tested
    // node by node in the tree walks. Null tells the caller to walk the tree.
    if (!p.hierarchie || p.partieVisible || p.racine == nullptr) return nullptr;
    return boites.Hierarchie(p.racine);
}

namespace {
// Element e, or element k of the hierarchy h read from the record h keeps of it.
void FusionnerElement(CComposant* e, const CDPoint& o, const CDPoint& f, CTireRayon& tireur,
                      CListeIntersections& liste, CListeIntersections& element,
                      CListeIntersections& fusion, const CBvhBoites* h = nullptr, int32_t k = -1) {
    // Without a main body there is nothing to cut, and the list stays as it was.
    if ((h != nullptr ? h->GetReperes(k).corps : e->GetEnfant(e->indexEnfantPrincipal)) == nullptr)
        return;
    element.Vider();
    if ((h != nullptr ? tireur.IntersectionsElementNumero(*h, k, o, f, element)
                      : tireur.IntersectionsElement(e, o, f, element)) > 0) {
        // The merge needs a third list, as it reads both sources while it writes. The result is
        // then swapped with the running list, which moves no hits one by one.
        fusion.Vider();
        tireur.FusionnerListes(element, liste, fusion);
        liste.Echanger(fusion);
        liste.proprietaire = fusion.proprietaire;
    }
}
}  // namespace

// Works out once per run, for each element, what a walk down the tree would have decided: 0 the
// walk does not get there, 1 the hierarchy's answer is enough, 2 the boxes of the element and its
// ancestors must still be tested for each ray.
std::vector<uint8_t> AccesElements(const CBvhBoites& h, bool entrerGroupes) {
    std::vector<uint8_t> acces(static_cast<size_t>(h.GetNombreElements()), 1);
    for (int k = 0; k < h.GetNombreElements(); ++k) {
        uint8_t& a = acces[static_cast<size_t>(k)];
        // Climbs from the element to the hierarchy's root, root included. A plain group met on the
        // way overrules an earlier 2 when groups are not entered, which is why the loop goes on
        // after setting 2 and stops after setting 0.
        for (const CComposant* c = h.GetElement(k); c != nullptr;
             c = c == h.GetRacine() ? nullptr : c->parent) {
            if (c->type < CComposant::Element && !entrerGroupes) {
                a = 0;
                break;
            }
            if (!CBvhBoites::BoiteConnue(*c)) a = 2;
        }
    }
    return acces;
}

bool ElementAtteint(const CBoitesEnglobantes& boites, const CComposant& e, const CComposant* racine,
                    uint8_t acces) {
    // Codes 0 and 1 are answered without touching the tree. For 2 each box from the element up to
    // the root must be crossed, as in a walk from the top.
    if (acces != 2) return acces == 1;
    for (const CComposant* c = &e; c != nullptr; c = c == racine ? nullptr : c->parent)
        if (!boites.RayonCoupeBoite(c->boiteMin, c->boiteMax)) return false;
    return true;
}

void FusionnerElementsModele(const ParametresSecteurs& p, const CBoitesEnglobantes& boites,
                             const CDPoint& o, const CDPoint& f, CTireRayon& tireur,
                             CListeIntersections& liste, CListeIntersections& element,
                             CListeIntersections& fusion, const std::vector<uint8_t>& acces,
                             std::vector<int32_t>& candidats) {
    const CBvhBoites* h = HierarchieSecteurs(p, boites);
    // The codes are read by element number, so a size that differs from the hierarchy's means they
    // were not made for it, and the tree is walked instead.
    if (h == nullptr || acces.size() != static_cast<size_t>(h->GetNombreElements())) {
        FusionnerElements(p, boites, p.racine, o, f, tireur, liste, element, fusion);
        return;
    }
    // Candidates are collected into a list the caller keeps from ray to ray, which saves an
    // allocation for each ray.
    h->CollecterAvecReperes(boites, candidats);
    for (int32_t k : candidats) {
        CComposant* e = h->GetElement(k);
        if (ElementAtteint(boites, *e, p.racine, acces[static_cast<size_t>(k)]))
            FusionnerElement(e, o, f, tireur, liste, element, fusion, h, k);
    }
}

void FusionnerElements(const ParametresSecteurs& p, const CBoitesEnglobantes& boites,
                       CComposant* noeud, const CDPoint& o, const CDPoint& f, CTireRayon& tireur,
                       CListeIntersections& liste, CListeIntersections& element,
                       CListeIntersections& fusion) {
    // Here a node of a type below Element is not entered at all, its contents included, whereas
    // the minimum path engine's direct walk goes down into it. AccesElements takes a flag for this
    // difference.
    if (noeud == nullptr || noeud->EstDetecteur() || noeud->type < CComposant::Element ||
        HorsPartieVisible(p, *noeud))
        return;
    if (!boites.RayonCoupeBoite(noeud->boiteMin, noeud->boiteMax)) return;
    if (noeud->type == CComposant::Element) {
        FusionnerElement(noeud, o, f, tireur, liste, element, fusion);
        return;
    }
    for (int i = 0; i < noeud->NbEnfants(); ++i)
        FusionnerElements(p, boites, noeud->GetEnfant(i), o, f, tireur, liste, element, fusion);
}

int RayonsParDetecteur(const ParametresSecteurs& p) {
    // Computed on 64 bits and capped at the largest int: 100000 x 100000 would not fit in 32 bits.
    // Negative counts are taken as zero.
    const int64_t n = static_cast<int64_t>(std::max(p.nTheta, 0)) * std::max(p.nPhi, 0);
    return static_cast<int>(std::min<int64_t>(n, std::numeric_limits<int>::max()));
}

int NombreFilsCalcul(const ParametresSecteurs& p) {
    // Zero or less asks for as many threads as there are processors open to the program.
    int n = p.nombreFils > 0 ? p.nombreFils : static_cast<int>(ProcesseursHorsRetenue().size());
    const int64_t rayons = static_cast<int64_t>(std::max(p.nTheta, 1)) * std::max(p.nPhi, 1);
    // At least one thread, no more than there are rays, and 256 at most: a grid of 2 x 2 runs on 4
    // threads even on a larger machine.
    n = static_cast<int>(std::min<int64_t>({static_cast<int64_t>(std::max(n, 1)), rayons, 256}));
    return n;
}

// --- Spreading ----------------------------------------------------------------------------------

namespace {
// One pointer for each thread: it is set on the thread that finishes a detector, and stays null on
// the helpers. A Repartir called from inside a helper's item therefore runs in place and does not
// start a second job.
thread_local VRepartiteur* repartiteurCourant = nullptr;

// Processor time of the calling thread alone, in seconds, so waiting is not counted. Two readings
// can be compared only if the same thread made both.
double TempsCpuFil() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}
}  // namespace

// Remembers the previous value and puts it back on destruction, also when an exception passes, so
// these objects may be nested.
RepartiteurActif::RepartiteurActif(VRepartiteur* r) : avant_(repartiteurCourant) {
    repartiteurCourant = r;
}

RepartiteurActif::~RepartiteurActif() { repartiteurCourant = avant_; }

// Returns once all items are done. Items may run on several threads in any order when a walk is
// active, so corps must not count on order or on the calling thread. One item alone is run in
// place, as sharing it would gain nothing.
void Repartir(int64_t nombre, const std::function<void(int64_t)>& corps) {
    if (repartiteurCourant != nullptr && nombre > 1) {
        repartiteurCourant->Repartir(nombre, corps);
        return;
    }
    for (int64_t k = 0; k < nombre; ++k) corps(k);
}

void FaireEnParallele(int nombre, const std::function<void(int)>& faire) {
    // One slot per task, so that tasks store their errors without a lock.
    std::vector<std::exception_ptr> erreurs(static_cast<size_t>(std::max(nombre, 0)));
    {
        // The inner block matters: leaving it destroys the group, which waits for its tasks, and
        // erreurs may be read only after that. When several tasks fail, the one with the lowest
        // index is thrown on.
        CGroupeTaches taches;
        for (int k = 0; k < nombre; ++k)
            taches.Lancer([&erreurs, &faire, k] {
                try {
                    faire(k);
                } catch (...) {
                    erreurs[static_cast<size_t>(k)] = std::current_exception();
                }
            });
    }
    for (const std::exception_ptr& e : erreurs)
        if (e) std::rethrow_exception(e);
}

// --- Walk -------------------------------------------------------------------------------------

namespace {

// The shared state of a parallel walk. Rays are handed out in blocks of neighbouring directions
// (a polar row, within 16 to 256 rays), numbered across detectors: a thread's consecutive rays
// meet mostly the same elements, which stay in its cache, its thicknesses fill whole cache lines
// of their own, the shared counters move once a block, and no thread waits at a detector's end.
// Detector i's thicknesses land in buffer i % tampons, which it takes once detector i - tampons is
// finished.
class EquipeParcours final : public VRepartiteur {
public:
    using Mesureur = CParcoursSecteurs::Mesureur;

    EquipeParcours(const ParametresSecteurs& p, std::vector<CDPoint> positions)
        : positions_(std::move(positions)), grille_(p.nTheta, p.nPhi) {
        nTheta_ = p.nTheta;
        nPhi_ = p.nPhi;
        n_ = static_cast<int>(positions_.size());
        parDetecteur_ = static_cast<int64_t>(p.nTheta) * p.nPhi;
        // With 18 x 36 directions a block is one row of 36 and a detector has 18 blocks. With nPhi
        // = 10 a block is 16 rays and straddles rows, so rows and blocks must not be taken for the
        // same thing.
        lot_ = std::clamp<int64_t>(p.nPhi, 16, 256);
        lotsParDetecteur_ = (parDetecteur_ + lot_ - 1) / lot_;
        // Three buffers let a detector be finished while the next two are measured; two for the
        // largest grids.
        tampons_ = std::min(n_, parDetecteur_ > (int64_t{1} << 22) ? 2 : kDetecteursEnCours);
        // Sized here, before the threads start: a page first touched costs a fault, which on a
        // virtual machine takes microseconds, and the finishing thread would otherwise grow them.
        vecteurs_.resize(static_cast<size_t>(tampons_));
        // The vectors take their full size here, for threads then write through raw pointers and a
        // later resize would move the data under them.
        for (CDVecteur& v : vecteurs_) v.Redimensionner(static_cast<int>(parDetecteur_));
        mesures_ = std::make_unique<std::atomic<int64_t>[]>(static_cast<size_t>(n_));
        for (int i = 0; i < n_; ++i) mesures_[static_cast<size_t>(i)].store(0);
        mesurerPhases_ = p.phases != nullptr;
        // The threads' processors, distinct cores first, from the one the run starts on (two runs
        // at once, two programs, do not start on the same ones); those of the caller before any hold.
        processeurs_ = CoeursDabord(ProcesseursHorsRetenue(), ProcesseurDuFil());
    }

    // Called by the thread that finishes detector i, with its thicknesses.
    std::function<void(int i, const CDVecteur& epaisseurs)> finir;
    // Row j of detector i handed to finir by the thread that measured its last ray, the rays
    // measured per row of each buffer counted for it.
    void FinirLignes(std::function<void(int i, int32_t j, const double* epaisseurs)> finir) {
        // Must be called before any thread joins the walk, since lignes_ is read without a lock.
        // When it is not called, lignes_ stays null and rows are not counted.
        finirLigne_ = std::move(finir);
        lignes_ = std::make_unique<std::atomic<int64_t>[]>(static_cast<size_t>(tampons_) *
                                                           static_cast<size_t>(nTheta_));
        for (size_t k = 0; k < static_cast<size_t>(tampons_) * static_cast<size_t>(nTheta_); ++k)
            lignes_[k].store(0);
    }

    // A thread's part: finishing items first, then the finishing of the next measured detector,
    // then rays, until every detector is finished or the walk stops.
    void Travailler(const Mesureur& mesure) {
        // A processor of its own for each thread of the walk, for the walk's length.
        const size_t rang = static_cast<size_t>(rangs_.fetch_add(1));
        FilSurProcesseur place(processeurs_.empty() ? -1
                                                    : processeurs_[rang % processeurs_.size()]);
        ComptesFil c;
        try {
            while (!arret_.load(std::memory_order_acquire) &&
                   finis_.load(std::memory_order_acquire) < n_) {
                // The order sets the priorities: helping to finish frees a buffer, finishing a
                // detector opens the way to new rays, and measuring comes last. After any success
                // the loop starts again from the top.
                if (Aider(c) || FinirSuivant(c) || MesurerLot(mesure, c)) continue;
                const double debut = mesurerPhases_ ? Maintenant() : 0.0;
                std::unique_lock<std::mutex> garde(verrou_);
                // Re-checked under the lock: whatever gives work signals under it too.
                if (!arret_ && finis_ < n_ && !ElementsLibres() && !FinitionPossible() &&
                    !LotPossible())
                    signal_.wait_for(garde, std::chrono::milliseconds(5));
                if (mesurerPhases_) c.attente += Maintenant() - debut;
                // The thread has used a little processor time around the wait, so the reading it
                // kept is no longer current and must not start the next phase.
                c.lu = -1.0;
            }
        } catch (...) {
            // An exception from a measurer or a finisher stops the whole walk. It is kept and
            // thrown on the run's own thread, since it cannot leave a pool thread.
            Echouer(std::current_exception());
        }
        Cumuler(c);
    }

    // Offers the items to the other threads and works through them as well, so the job ends even
    // if nobody helps, for instance once the walk is stopping. FinirSuivant lets one thread finish
    // at a time, so there is never more than one job to hold in travail_.
    void Repartir(int64_t nombre, const std::function<void(int64_t)>& corps) override {
        // Shared, because a helper may still hold the job after it has been withdrawn here. It can
        // then just draw a number past the end, and does not touch corps, which belongs to the
        // caller and may be gone.
        auto t = std::make_shared<Travail>();
        t->corps = &corps;
        t->nombre = nombre;
        {
            std::lock_guard<std::mutex> garde(verrou_);
            travail_ = t;
            travailEnCours_ = true;
        }
        signal_.notify_all();
        for (int64_t k; (k = t->suivant.fetch_add(1)) < nombre;) Executer(*t, k);
        {
            // Items taken by helpers may still be running when no number is left, so the end is
            // judged by the items done and not by those handed out.
            std::unique_lock<std::mutex> garde(t->verrou);
            t->fin.wait(garde, [&] { return t->faits.load() >= nombre; });
        }
        {
            std::lock_guard<std::mutex> garde(verrou_);
            travail_.reset();
            travailEnCours_ = false;
        }
        // Thrown after the job is withdrawn, so that a failed job is not left on offer. All its
        // items have run or failed by then.
        if (t->erreur) std::rethrow_exception(t->erreur);
    }

    void Stopper() {
        arret_.store(true);
        Signaler();
    }
    bool Arrete() const { return arret_.load(); }
    bool Fini() const { return finis_.load(std::memory_order_acquire) >= n_; }
    std::exception_ptr Erreur() {
        std::lock_guard<std::mutex> garde(verrou_);
        return erreur_;
    }
    int64_t Termines() const { return termines_.load(std::memory_order_relaxed); }
    // Read without any order guarantee, which is enough for a progress display but not for reading
    // the thicknesses.
    int64_t MesuresDe(int i) const {
        return mesures_[static_cast<size_t>(i)].load(std::memory_order_relaxed);
    }
    int64_t ParDetecteur() const { return parDetecteur_; }
    // Waits up to the period, or until the walk ends or a detector is measured or finished.
    void Patienter(double periode) {
        std::unique_lock<std::mutex> garde(verrou_);
        signal_.wait_for(garde, std::chrono::duration<double>(periode));
    }
    void AjouterPhases(PhasesParcours& ph) {
        std::lock_guard<std::mutex> garde(verrou_);
        ph.cpuRayons += cumul_.cpuRayons;
        ph.cpuFinition += cumul_.cpuFinition;
        ph.murFinition += cumul_.murFinition;
        ph.attente += cumul_.attente;
    }

private:
    struct Travail {
        const std::function<void(int64_t)>* corps = nullptr;
        int64_t nombre = 0;
        std::atomic<int64_t> suivant{0}, faits{0};
        std::mutex verrou;
        std::condition_variable fin;
        std::exception_ptr erreur;
    };
    struct ComptesFil {
        double cpuRayons = 0, cpuFinition = 0, murFinition = 0, attente = 0;
        // The thread's processor time read last, when nothing ran since (a reading is a system
        // call, which costs microseconds on a virtual machine): below 0 when unknown.
        double lu = -1.0;
        double Lire() { return lu = TempsCpuFil(); }
        double Depuis() { return lu >= 0.0 ? lu : Lire(); }
    };

    // Taking and releasing the lock looks idle but is needed: a thread that has tested its
    // conditions and is about to wait holds the lock, so the signal cannot fall between its test
    // and its wait.
    void Signaler() {
        { std::lock_guard<std::mutex> garde(verrou_); }
        signal_.notify_all();
    }
    // Keeps the first error, as the later ones are often results of the stop.
    void Echouer(std::exception_ptr e) {
        {
            std::lock_guard<std::mutex> garde(verrou_);
            if (!erreur_) erreur_ = std::move(e);
        }
        Stopper();
    }
    void Cumuler(const ComptesFil& c) {
        std::lock_guard<std::mutex> garde(verrou_);
        cumul_.cpuRayons += c.cpuRayons;
        cumul_.cpuFinition += c.cpuFinition;
        cumul_.murFinition += c.murFinition;
        cumul_.attente += c.attente;
    }

    // An item that throws still counts as done. Without that, the thread in Repartir would wait
    // for ever for the missing one.
    static void Executer(Travail& t, int64_t k) {
        try {
            (*t.corps)(k);
        } catch (...) {
            std::lock_guard<std::mutex> garde(t.verrou);
            if (!t.erreur) t.erreur = std::current_exception();
        }
        if (t.faits.fetch_add(1) + 1 == t.nombre) {
            // Under the job's lock, so that the waiting thread cannot miss the signal between
            // testing the count and going to sleep.
            std::lock_guard<std::mutex> garde(t.verrou);
            t.fin.notify_all();
        }
    }

    // One item of the finishing step's job, if it has one left.
    bool Aider(ComptesFil& c) {
        // Read first without the lock, since each thread passes here before each block of rays and
        // there is mostly no job.
        if (!travailEnCours_.load(std::memory_order_acquire)) return false;
        std::shared_ptr<Travail> t;
        {
            std::lock_guard<std::mutex> garde(verrou_);
            t = travail_;
        }
        if (t == nullptr) return false;
        const int64_t k = t->suivant.fetch_add(1);
        // The counter may run past the number of items when several threads try at the end, hence
        // the test for at least and not for equal.
        if (k >= t->nombre) return false;
        const double debut = mesurerPhases_ ? c.Depuis() : 0.0;
        Executer(*t, k);
        if (mesurerPhases_) c.cpuFinition += c.Lire() - debut;
        return true;
    }

    // Whether the finishing step's job has items no thread has taken.
    bool ElementsLibres() const {
        return travail_ != nullptr && travail_->suivant.load() < travail_->nombre;
    }
    // Called under the lock as well. Detectors are finished strictly in order, so it looks only at
    // the one numbered finis_: a later one that is fully measured has to wait its turn.
    bool FinitionPossible() const {
        return !finisseurActif_ && finis_ < n_ &&
               mesures_[static_cast<size_t>(finis_.load())].load() >= parDetecteur_;
    }
    bool LotPossible() const {
        const int64_t lot = suivant_.load();
        // The detector of the block must have a free buffer: with 3 buffers and 2 detectors
        // finished, blocks of detectors 2, 3 and 4 may start, and 5 would overwrite buffer 2,
        // still in use.
        return lot < lotsParDetecteur_ * n_ && lot / lotsParDetecteur_ < finis_.load() + tampons_;
    }

    // The finishing of the next detector when its rays are all measured and no thread finishes.
    bool FinirSuivant(ComptesFil& c) {
        int i;
        {
            std::lock_guard<std::mutex> garde(verrou_);
            if (arret_ || !FinitionPossible()) return false;
            // Claims the finishing under the lock, so that one thread at a time does it. The
            // callback can thus use shared state without a lock, and runs below with verrou_ free,
            // since Repartir needs it.
            finisseurActif_ = true;
            i = finis_;
        }
        const double debut = mesurerPhases_ ? Maintenant() : 0.0,
                     debutCpu = mesurerPhases_ ? c.Depuis() : 0.0;
        {
            RepartiteurActif garde(this);
            finir(i, vecteurs_[static_cast<size_t>(i % tampons_)]);
        }
        // The buffer's rows counted afresh for detector i + tampons, which starts once this one is
        // marked finished.
        if (lignes_ != nullptr)
            for (int32_t j = 0; j < nTheta_; ++j) Lignes(i, j).store(0, std::memory_order_relaxed);
        if (mesurerPhases_) {
            c.murFinition += Maintenant() - debut;
            c.cpuFinition += c.Lire() - debutCpu;
        }
        {
            std::lock_guard<std::mutex> garde(verrou_);
            // This hands the buffer on to detector i + tampons_, so it comes after the last use of
            // the thicknesses and after the row counts are cleared. The release makes those writes
            // visible to the thread that takes the next block.
            finis_.store(i + 1, std::memory_order_release);
            finisseurActif_ = false;
        }
        signal_.notify_all();
        return true;
    }

    // The next block of rays, when its detector has a buffer.
    bool MesurerLot(const Mesureur& mesure, ComptesFil& c) {
        // A failed exchange reloads lot with the current value, and both limits are tested again
        // before the next try. A plain fetch_add would not do, as it would take a block even when
        // its detector has no buffer yet.
        int64_t lot = suivant_.load();
        do {
            if (lot >= lotsParDetecteur_ * n_ ||
                lot / lotsParDetecteur_ >= finis_.load(std::memory_order_acquire) + tampons_)
                return false;
        } while (!suivant_.compare_exchange_weak(lot, lot + 1));
        const int i = static_cast<int>(lot / lotsParDetecteur_);
        // Numbers run on across detectors: with 18 blocks a detector, block 40 is block 4 of
        // detector 2, and with 36 rays a block it starts at ray 144. The last block of a detector
        // may be shorter.
        const int64_t premier = (lot % lotsParDetecteur_) * lot_;
        const int64_t dernier = std::min(premier + lot_, parDetecteur_);
        const double debut = mesurerPhases_ ? c.Depuis() : 0.0;
        double* v = vecteurs_[static_cast<size_t>(i % tampons_)].Donnees();
        const CDPoint& P = positions_[static_cast<size_t>(i)];
        for (int64_t r = premier; r < dernier; ++r) {
            const int64_t j = r / nPhi_, m = r % nPhi_;
            // Written without a lock, since no other thread has these rays. The counters raised
            // further down publish them to the thread that finishes.
            v[r] = mesure(
                P, grille_.PointLointain(P, static_cast<int32_t>(j), static_cast<int32_t>(m)));
        }
        const double finRayons = mesurerPhases_ ? c.Lire() : 0.0;
        if (mesurerPhases_) c.cpuRayons += finRayons - debut;
        if (lignes_ != nullptr) {
            // Rows this block completes, handed over before the detector counts as measured.
            bool lignes = false;
            for (int64_t j = premier / nPhi_; j * nPhi_ < dernier; ++j) {
                // The part of row j that lies in this block: with rows of 10 and the block of rays
                // 16 to 31, row 1 gets 4 rays, row 2 gets 10 and row 3 gets 2.
                const int64_t a = std::max(premier, j * nPhi_),
                              b = std::min(dernier, (j + 1) * nPhi_);
                // fetch_add returns the count before the addition, so exactly one thread sees the
                // row reach nPhi_, and that thread hands it over, whichever blocks made up the
                // row.
                if (Lignes(i, static_cast<int32_t>(j)).fetch_add(b - a, std::memory_order_acq_rel) +
                        (b - a) ==
                    nPhi_) {
                    finirLigne_(i, static_cast<int32_t>(j), v + j * nPhi_);
                    lignes = true;
                }
            }
            if (mesurerPhases_ && lignes) c.cpuFinition += c.Lire() - finRayons;
        }
        termines_.fetch_add(dernier - premier, std::memory_order_relaxed);
        // Comes after the rows are handed over, so that the detector cannot be finished while one
        // of them is still being formatted. The thread that brings the last rays wakes those that
        // wait.
        if (mesures_[static_cast<size_t>(i)].fetch_add(dernier - premier,
                                                       std::memory_order_acq_rel) +
                (dernier - premier) >=
            parDetecteur_)
            Signaler();
        return true;
    }

    // Rows are counted per buffer, not per detector: detectors i and i + tampons_ share their
    // counters, which FinirSuivant clears between the two.
    std::atomic<int64_t>& Lignes(int i, int32_t j) {
        return lignes_[static_cast<size_t>(i % tampons_) * static_cast<size_t>(nTheta_) +
                       static_cast<size_t>(j)];
    }

    std::vector<CDPoint> positions_;
    std::function<void(int i, int32_t j, const double* epaisseurs)> finirLigne_;
    std::unique_ptr<std::atomic<int64_t>[]> lignes_;  // rays measured per row of each buffer
    GrilleDirections grille_;
    int32_t nTheta_ = 0, nPhi_ = 0;
    int n_ = 0, tampons_ = 1;
    int64_t parDetecteur_ = 0, lot_ = 1, lotsParDetecteur_ = 1;
    bool mesurerPhases_ = false;
    std::vector<CDVecteur> vecteurs_;  // the thicknesses of detector i in buffer i % tampons_
    std::unique_ptr<std::atomic<int64_t>[]> mesures_;  // rays measured, per detector
    std::vector<int> processeurs_;                     // where the walk's threads are held, in turn
    std::atomic<int> rangs_{0};                        // threads that joined the walk
    std::atomic<int64_t> suivant_{0};                  // next block handed out
    std::atomic<int64_t> termines_{0};
    std::atomic<int> finis_{0};  // detectors finished (in order)
    std::atomic<bool> arret_{false}, travailEnCours_{false};
    std::mutex verrou_;
    std::condition_variable signal_;
    bool finisseurActif_ = false;
    std::shared_ptr<Travail> travail_;
    std::exception_ptr erreur_;
    ComptesFil cumul_;
};

}  // namespace

// For runs with a dialog, which is the one way to ask for a stop. The false it returns is passed
// on as the result of the walk.
bool CParcoursSecteurs::Arreter() {
    BoiteMessage(Texte(34260), MB_OK);
    dialogue_->SetProgression(0);
    return false;
}

void CParcoursSecteurs::MontrerDetecteur(int numero, const DetecteurSecteur& d) {
    std::string nom = TexteSupprimerEspaces(d.nom);
    // Blanks and percent signs in the name become underscores before the name reaches the dialog's
    // text.
    for (char& c : nom)
        if (c == ' ' || c == '%') c = '_';
    dialogue_->SetTexte(CtrlDetecteur, Texte(34138) + " " + std::to_string(numero) + " : " + nom);
}

// Returns false when the user stopped the run, and true otherwise, also when there is no detector.
// The loop below is the way on one thread: rays in grid order, then finDetecteur for each
// detector.
bool CParcoursSecteurs::Executer() {
    const std::vector<int32_t> numeros = NumerosTraites(p_);
    const int n = static_cast<int>(numeros.size());
    const int64_t parDetecteur = static_cast<int64_t>(p_.nTheta) * p_.nPhi;
    const int64_t total = parDetecteur * n;
    if (dialogue_ != nullptr) {
        dialogue_->SetTexte(CtrlLibelleTemps, Texte(36045));
        dialogue_->SetTexte(CtrlTempsRestant, "???");
        dialogue_->Montrer(CtrlLibelleTemps, true);
        dialogue_->Montrer(CtrlTempsRestant, true);
    }
    if (!mesureursSupplementaires.empty() && n > 0) return ExecuterEnParallele(numeros);
    const GrilleDirections grille(p_.nTheta, p_.nPhi);
    const double debutParcours = Maintenant();
    PhasesParcours* phases = p_.phases;
    int64_t faits = 0;
    for (int i = 0; i < n; ++i) {
        const double debut = Maintenant();
        const int numero = numeros[static_cast<size_t>(i)];
        const DetecteurSecteur& d = p_.detecteurs[static_cast<size_t>(numero - 1)];
        // The rays start from the rounded position, as they do in the parallel walk, so both ways
        // measure the same rays.
        const CDPoint P = ArrondirPosition(d.position);
        if (dialogue_ != nullptr) MontrerDetecteur(numero, d);
        // Emptied for each detector, as the values are appended ray by ray: the place in the
        // vector is j * nPhi + m.
        epaisseurs_.Vider();
        tempsAutre_ += Maintenant() - debut;
        const double debutCpu = phases != nullptr ? TempsCpuFil() : 0.0;
        int64_t dansDetecteur = 0;
        for (int j = 0; j < p_.nTheta; ++j) {
            for (int m = 0; m < p_.nPhi; ++m) {
                const double debutRayon = dialogue_ != nullptr ? Maintenant() : 0.0;
                epaisseurs_.Ajouter(mesurer(P, grille.PointLointain(P, j, m)));
                ++faits;
                ++dansDetecteur;
                if (dialogue_ == nullptr) continue;
                dialogue_->SetTexte(CtrlPourcentage,
                                    std::to_string(dansDetecteur * 100 / parDetecteur));
                dialogue_->SetProgression(static_cast<int>(faits * 100.0 / total));
                tempsRayons_ += Maintenant() - debutRayon;
                ActualiserTemps(i, faits, total, n);
                // Messages are pumped every ten rays, which bounds both the cost and the delay
                // before a stop is seen.
                if (faits % 10 == 0) {
                    dialogue_->PomperMessages(true);
                    if (dialogue_->ArretDemande()) return Arreter();
                }
            }
        }
        const double fin = Maintenant(), finCpu = phases != nullptr ? TempsCpuFil() : 0.0;
        // Skipped when no callback is set. It gets the walk's own vector, which the next detector
        // empties, so whatever must last has to be copied.
        if (finDetecteur) finDetecteur(numero, d, epaisseurs_);
        tempsAutre_ += Maintenant() - fin;
        if (phases != nullptr) {
            phases->cpuRayons += finCpu - debutCpu;
            phases->murFinition += Maintenant() - fin;
            phases->cpuFinition += TempsCpuFil() - finCpu;
        }
    }
    if (phases != nullptr) {
        phases->fils = 1;
        phases->mur += Maintenant() - debutParcours;
        phases->rayons += faits;
    }
    return true;
}

bool CParcoursSecteurs::ExecuterEnParallele(const std::vector<int32_t>& numeros) {
    const int n = static_cast<int>(numeros.size());
    std::vector<CDPoint> positions;
    for (int32_t numero : numeros)
        positions.push_back(
            ArrondirPosition(p_.detecteurs[static_cast<size_t>(numero - 1)].position));
    // Declared before the threads' group, so that it is destroyed after the group has waited for
    // the threads that use it.
    EquipeParcours equipe(p_, std::move(positions));
    equipe.finir = [&](int i, const CDVecteur& e) {
        const int numero = numeros[static_cast<size_t>(i)];
        if (finDetecteur) finDetecteur(numero, p_.detecteurs[static_cast<size_t>(numero - 1)], e);
    };
    // Connected before the first thread starts. finLigne is then called from the walk's threads,
    // several at a time, unlike finDetecteur.
    if (finLigne) equipe.FinirLignes(finLigne);
    const int64_t parDetecteur = equipe.ParDetecteur(), total = parDetecteur * n;
    const double debut = Maintenant();
    // The threads, stopped and then waited for (by the group's own end) however this function is
    // left (a dialog that throws).
    struct Fils {
        EquipeParcours& equipe;
        CGroupeTaches fils;
        // The body runs before the member fils is destroyed, so the walk is told to stop first and
        // the group then waits for its threads. Without the stop, leaving on an exception would
        // wait for the whole walk.
        ~Fils() { equipe.Stopper(); }
    } lances{equipe, {}};
    CGroupeTaches& fils = lances.fils;
    // The measurers are captured by reference and live in this object, whose list must not change
    // while the threads run.
    for (const Mesureur& m : mesureursSupplementaires)
        fils.Lancer([&equipe, &m] { equipe.Travailler(m); });
    bool arrete = false;
    if (dialogue_ == nullptr) {
        // Without a dialog the calling thread works as well, with the first measurer.
        equipe.Travailler(mesurer);
    } else {
        // The run's own thread only follows: the first measurer has a thread of its own.
        fils.Lancer([&] { equipe.Travailler(mesurer); });
        int courant = 0, montre = -1;
        for (;;) {
            // Read first, so that the last pass shows the walk complete.
            const bool fin = equipe.Fini() || equipe.Arrete();
            const int64_t fait = equipe.Termines();
            while (courant < n && equipe.MesuresDe(courant) >= parDetecteur) ++courant;
            // Once all detectors are measured, courant equals n, so the display stays on the last
            // one.
            const int affiche = std::min(courant, n - 1);
            if (affiche != montre) {
                const int numero = numeros[static_cast<size_t>(affiche)];
                MontrerDetecteur(numero, p_.detecteurs[static_cast<size_t>(numero - 1)]);
                montre = affiche;
            }
            dialogue_->SetTexte(CtrlPourcentage,
                                std::to_string(equipe.MesuresDe(affiche) * 100 / parDetecteur));
            dialogue_->SetProgression(static_cast<int>(fait * 100.0 / total));
            // No ray done means no pace to estimate from, and a division by zero.
            if (fait > 0) {
                // Remaining time at the pace of the walk so far.
                tempsRayons_ = Maintenant() - debut;
                ActualiserTemps(affiche, fait, total, n);
            }
            if (fin) break;
            dialogue_->PomperMessages(true);
            if (dialogue_->ArretDemande()) {
                equipe.Stopper();
                arrete = true;
                // Leaves the loop without waiting for rays in progress. The threads end their
                // current block, and the wait below gathers them.
                break;
            }
            equipe.Patienter(0.02);
        }
    }
    // The group must be empty before the error, the phases and the count of rays are read, for
    // threads add their figures as they leave.
    lances.fils.Attendre();
    // Comes before the stop message: an error also stops the walk, and must not be taken for a
    // stop by the user.
    if (std::exception_ptr e = equipe.Erreur()) std::rethrow_exception(e);
    tempsRayons_ = Maintenant() - debut;
    if (p_.phases != nullptr) {
        equipe.AjouterPhases(*p_.phases);
        p_.phases->fils = static_cast<int>(mesureursSupplementaires.size()) + 1;
        p_.phases->mur += tempsRayons_;
        p_.phases->rayons += equipe.Termines();
    }
    if (arrete) return Arreter();
    return true;
}

void CParcoursSecteurs::ActualiserTemps(int finis, int64_t faits, int64_t total, int n) {
    const double p = faits * 100.0 / total;
    if (p - positionActualisation_ > 0.5) return;
    const double rayon = tempsRayons_ / faits;
    // Time outside the rays, per detector finished. During the first detector there is none to
    // divide by, so the sum so far is used as it is.
    const double autre = finis > 0 ? tempsAutre_ / finis : tempsAutre_;
    // Expected total less the time already spent: 100 rays of 1000 in 10 s, with no other time,
    // give 1000 x 0.1 - 10 = 90 s.
    const double estimation = total * rayon + n * autre - (tempsAutre_ + tempsRayons_);
    // The text is renewed when the estimate has moved by about a second, which keeps the display
    // from flickering.
    if (estimation < dernierAffiche_ - 0.99 || estimation > dernierAffiche_ + 0.99) {
        std::string texte;
        FormaterDuree(estimation, texte, FORMAT_HMS, 0, 0);
        dialogue_->SetTexte(CtrlTempsRestant, texte);
        dernierAffiche_ = estimation;
    }
    positionActualisation_ = p;
}

bool PreparerCheminsResultats(const std::string& dossierModele, const std::string& nomModele,
                              ParametresSecteurs& parametres) {
    // An empty model folder stands for the current directory, so the results go to ./ray and not
    // to /ray at the root.
    const std::string dossier = (dossierModele.empty() ? std::string(".") : dossierModele) + "/ray";
    // On failure the three paths are left as they were, so the caller must test the result before
    // starting a run.
    if (!DossierExiste(dossier) && !CreerDossiers(dossier)) return false;
    const std::string base = dossier + "/" + NomFichierSur(nomModele);
    parametres.cheminDose = base + "_dose.dat";
    parametres.cheminSecteur = base + "_sector.dat";
    parametres.cheminSecteurMM = base + "_sectorMM.dat";
    return true;
}
