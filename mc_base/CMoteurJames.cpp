#include "mc_base/CMoteurJames.h"

#include <CLHEP/Random/DoubConv.hh>
#include <CLHEP/Random/engineIDulong.h>

namespace {

// HepJamesRandom's state vector: the engine's id, u[0..96], c, cd and cm, each double as two
// words, then j97 (i97 is j97 + 64 modulo 97: both step down together from 96 and 32).
constexpr size_t kTailleEtat = CLHEP::HepJamesRandom::VECTOR_STATE_SIZE;
constexpr size_t kDebutC = 1 + 2 * 97;
static_assert(kTailleEtat == kDebutC + 3 * 2 + 1, "HepJamesRandom's state layout");

double Double(const std::vector<unsigned long>& v, size_t k) {
    return CLHEP::DoubConv::longs2double(std::vector<unsigned long>{v[k], v[k + 1]});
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

std::vector<unsigned long> CMoteurJames::put() const {
    std::vector<unsigned long> v;
    v.reserve(kTailleEtat);
    v.push_back(CLHEP::engineIDulong<CLHEP::HepJamesRandom>());
    for (double x : u_) Ajouter(v, x);
    Ajouter(v, c_);
    Ajouter(v, cd_);
    Ajouter(v, cm_);
    v.push_back(static_cast<unsigned long>(j97_));
    return v;
}

bool CMoteurJames::get(const std::vector<unsigned long>& v) { return graine_.get(v) && Prendre(); }

bool CMoteurJames::getState(const std::vector<unsigned long>& v) { return graine_.getState(v) && Prendre(); }

bool CMoteurJames::Prendre() {
    const std::vector<unsigned long> v = graine_.put();
    if (v.size() != kTailleEtat || v.back() > 96) return false;
    for (size_t i = 0; i < 97; ++i) u_[i] = Double(v, 1 + 2 * i);
    c_ = Double(v, kDebutC);
    cd_ = Double(v, kDebutC + 2);
    cm_ = Double(v, kDebutC + 4);
    j97_ = static_cast<int>(v.back());
    i97_ = (j97_ + 64) % 97;
    return true;
}

void CMoteurJames::Rendre() const { graine_.get(put()); }
