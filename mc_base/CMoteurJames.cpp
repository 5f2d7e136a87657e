#include "mc_base/CMoteurJames.h"

#include <CLHEP/Random/DoubConv.hh>
#include <CLHEP/Random/engineIDulong.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// HepJamesRandom's state vector: the engine's id, u[0..96], c, cd and cm, each double as two
// words, then j97 (i97 is j97 + 64 modulo 97: both step down together from 96 and 32).
constexpr size_t kTailleEtat = CLHEP::HepJamesRandom::VECTOR_STATE_SIZE;
constexpr size_t kDebutC = 1 + 2 * 97;
static_assert(kTailleEtat == kDebutC + 3 * 2 + 1, "HepJamesRandom's state layout");

double Double(const std::vector<unsigned long>& v, size_t k) {
    return CLHEP::DoubConv::longs2double(std::vector<unsigned long>{v[k], v[k + 1]});
}

// x in units of 2^-24 when it is a whole number of them in [0, limite]; -1 otherwise.
std::int64_t Entier(double x, std::int64_t limite) {
    const double n = x * (1 << 24);
    if (std::signbit(x) || !(n >= 0 && n <= static_cast<double>(limite))) return -1;
    const std::int64_t entier = static_cast<std::int64_t>(n);
    return static_cast<double>(entier) == n ? entier : -1;
}

void Ajouter(std::vector<unsigned long>& v, double d) {
    const std::vector<unsigned long> mots = CLHEP::DoubConv::dto2longs(d);
    v.insert(v.end(), mots.begin(), mots.end());
}

}  // namespace

CMoteurJames::CMoteurJames() { Prendre(); }

void CMoteurJames::flatArray(const int size, double* vect) {
    for (int i = 0; i < size; ++i) vect[i] = flat();
}

void CMoteurJames::setSeed(long seed, int lux) {
    graine_.setSeed(seed, lux);
    Prendre();
}

void CMoteurJames::setSeeds(const long* seeds, int lux) {
    graine_.setSeeds(seeds, lux);
    Prendre();
}

void CMoteurJames::saveStatus(const char filename[]) const {
    Rendre();
    graine_.saveStatus(filename);
}

void CMoteurJames::restoreStatus(const char filename[]) {
    graine_.restoreStatus(filename);
    Prendre();
}

void CMoteurJames::showStatus() const {
    Rendre();
    graine_.showStatus();
}

void CMoteurJames::Remplir() {
    if (!entier_) {
        bloc_[0] = graine_.flat();
        reste_ = 1;
        return;
    }
    const int i = i97_, j = j97_;
    const int n = std::min(kBloc, std::min(i, j) + 1);
    // Lane k of the block is its draw of rank n - 1 - k: u[i - n + 1 + k] - u[j - n + 1 + k],
    // two ranges apart (j - i is 33 or -64 modulo 97).
    std::int32_t* ui = u_ + (i - n + 1);
    const std::int32_t* uj = u_ + (j - n + 1);
    const std::int32_t* decalages = decalages_ + (kBloc - n);
    const std::int32_t c = c_, cm = cm_;
    int k = 0;
    bool nuls = false;
#ifdef __SSE2__
    const __m128i masque = _mm_set1_epi32(kMasque), vc = _mm_set1_epi32(c),
                  vcm = _mm_set1_epi32(cm);
    const __m128d unite = _mm_set1_pd(kUnite);
    __m128i zeros = _mm_setzero_si128();
    for (; k + 4 <= n; k += 4) {
        const __m128i x =
            _mm_and_si128(_mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ui + k)),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(uj + k))),
                          masque);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ui + k), x);
        __m128i ck =
            _mm_sub_epi32(vc, _mm_loadu_si128(reinterpret_cast<const __m128i*>(decalages + k)));
        ck = _mm_add_epi32(ck, _mm_and_si128(_mm_srai_epi32(ck, 31), vcm));
        const __m128i r = _mm_and_si128(_mm_sub_epi32(x, ck), masque);
        zeros = _mm_or_si128(zeros, _mm_cmpeq_epi32(r, _mm_setzero_si128()));
        _mm_storeu_pd(bloc_ + k, _mm_mul_pd(_mm_cvtepi32_pd(r), unite));
        _mm_storeu_pd(bloc_ + k + 2,
                      _mm_mul_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(r, 0x0e)), unite));
    }
    nuls = _mm_movemask_epi8(zeros) != 0;
#endif
    for (; k < n; ++k) {
        const std::int32_t x = (ui[k] - uj[k]) & kMasque;
        ui[k] = x;
        std::int32_t ck = c - decalages[k];
        ck += (ck >> 31) & cm;
        const std::int32_t r = (x - ck) & kMasque;
        nuls = nuls || r == 0;
        bloc_[k] = r * kUnite;
    }
    cAvant_ = c;
    iAvant_ = i;
    jAvant_ = j;
    tailleAvant_ = n;
    c_ = c - decalages_[kBloc - n];
    c_ += (c_ >> 31) & cm;
    i97_ = i - n < 0 ? i - n + 97 : i - n;
    j97_ = j - n < 0 ? j - n + 97 : j - n;
    reste_ = n;
    // A draw of exactly 0 is drawn again: it is left out (about one block in 500,000).
    if (nuls) reste_ = static_cast<int>(std::remove(bloc_, bloc_ + n, 0.0) - bloc_);
    tiragesBloc_ = reste_;
}

std::vector<unsigned long> CMoteurJames::put() const {
    if (!entier_) return graine_.put();
    // The state before the block, then the block's draws taken so far.
    // (The block's u[j - n + 1 .. j] are those its lanes read: u[i - n + 1 + k] was that plus
    // the new one modulo 1.)
    std::int32_t u[97];
    std::copy(u_, u_ + 97, u);
    for (int k = 0; k < tailleAvant_; ++k) {
        std::int32_t& x = u[iAvant_ - tailleAvant_ + 1 + k];
        x = (x + u[jAvant_ - tailleAvant_ + 1 + k]) & kMasque;
    }
    std::int32_t c = cAvant_;
    int i = iAvant_, j = jAvant_;
    for (int pris = tiragesBloc_ - reste_; pris > 0; --pris) {
        std::int32_t r;
        do {
            const std::int32_t x = (u[i] - u[j]) & kMasque;
            u[i] = x;
            i = i == 0 ? 96 : i - 1;
            j = j == 0 ? 96 : j - 1;
            c -= cd_;
            c += (c >> 31) & cm_;
            r = (x - c) & kMasque;
        } while (r == 0);
    }
    std::vector<unsigned long> v;
    v.reserve(kTailleEtat);
    v.push_back(CLHEP::engineIDulong<CLHEP::HepJamesRandom>());
    for (std::int32_t x : u) Ajouter(v, x * kUnite);
    Ajouter(v, c * kUnite);
    Ajouter(v, cd_ * kUnite);
    Ajouter(v, cm_ * kUnite);
    v.push_back(static_cast<unsigned long>(j));
    return v;
}

bool CMoteurJames::get(const std::vector<unsigned long>& v) { return graine_.get(v) && Prendre(); }

bool CMoteurJames::getState(const std::vector<unsigned long>& v) {
    return graine_.getState(v) && Prendre();
}

bool CMoteurJames::Prendre() {
    const std::vector<unsigned long> v = graine_.put();
    if (v.size() != kTailleEtat || v.back() > 96) return false;
    // The integer draw needs u in [0, 1), 0 <= c < cm, cd <= cm <= 1, all in units of 2^-24.
    constexpr std::int64_t kUn = std::int64_t{1} << 24;
    std::int64_t u[97];
    bool entier = true;
    for (size_t i = 0; i < 97; ++i) {
        u[i] = Entier(Double(v, 1 + 2 * i), kUn - 1);
        entier = entier && u[i] >= 0;
    }
    const std::int64_t cm = Entier(Double(v, kDebutC + 4), kUn);
    const std::int64_t c = Entier(Double(v, kDebutC), cm - 1);
    const std::int64_t cd = Entier(Double(v, kDebutC + 2), cm);
    entier_ = entier && cm >= 0 && c >= 0 && cd >= 0;
    if (entier_) {
        for (size_t i = 0; i < 97; ++i) u_[i] = static_cast<std::int32_t>(u[i]);
        c_ = static_cast<std::int32_t>(c);
        cd_ = static_cast<std::int32_t>(cd);
        cm_ = static_cast<std::int32_t>(cm);
        for (int k = 0; k < kBloc; ++k)
            decalages_[k] = static_cast<std::int32_t>(((kBloc - k) * cd) % cm);
    }
    j97_ = static_cast<int>(v.back());
    i97_ = (j97_ + 64) % 97;
    // No block drawn yet.
    reste_ = tailleAvant_ = tiragesBloc_ = 0;
    cAvant_ = c_;
    iAvant_ = i97_;
    jAvant_ = j97_;
    return true;
}

void CMoteurJames::Rendre() const {
    if (entier_) graine_.get(put());
}
