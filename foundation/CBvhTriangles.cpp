#include "foundation/CBvhTriangles.h"

#include <algorithm>
#include <cmath>
#include <limits>

#ifdef VOSTREL_EMBREE
#include <embree3/rtcore.h>
#endif

namespace {

constexpr int32_t kFeuilleMax = 4;
constexpr int kProfondeurMax = 60;

}  // namespace

CBvhTriangles::CBvhTriangles(const CBvhTriangles& o)
    : noeuds_(o.noeuds_), entrees_(o.entrees_), avecCoins_(o.avecCoins_), scene_(o.scene_), margeScene_(o.margeScene_) {
#ifdef VOSTREL_EMBREE
  if (scene_) rtcRetainScene(static_cast<RTCScene>(scene_));
#endif
}

CBvhTriangles& CBvhTriangles::operator=(const CBvhTriangles& o) {
  if (this == &o) return *this;
  LibererScene();
  noeuds_ = o.noeuds_;
  entrees_ = o.entrees_;
  avecCoins_ = o.avecCoins_;
  scene_ = o.scene_;
  margeScene_ = o.margeScene_;
#ifdef VOSTREL_EMBREE
  if (scene_) rtcRetainScene(static_cast<RTCScene>(scene_));
#endif
  return *this;
}

CBvhTriangles::~CBvhTriangles() { LibererScene(); }

void CBvhTriangles::LibererScene() {
#ifdef VOSTREL_EMBREE
  if (scene_) rtcReleaseScene(static_cast<RTCScene>(scene_));
#endif
  scene_ = nullptr;
}

#ifdef VOSTREL_EMBREE
namespace {

// One device for the program; its scenes are built on the calling thread, before the queries
// that read them, and only read afterwards, from any thread.
RTCDevice Peripherique() {
  static RTCDevice d = rtcNewDevice("threads=1,user_threads=0");
  return d;
}

struct BornesScene {
  std::vector<CDPoint> mins, maxs;
  double marge;
};

float Bas(double v) { return std::nextafter(static_cast<float>(v), -std::numeric_limits<float>::infinity()); }
float Haut(double v) { return std::nextafter(static_cast<float>(v), std::numeric_limits<float>::infinity()); }

}  // namespace

// One query's state for Embree's call-backs: each candidate box is tested exactly as it comes.
struct CBvhTriangles::ContexteCandidats {
  RTCIntersectContext contexte;
  const CBvhTriangles* bvh;
  const double* org;
  const double* inv;
  double marge;
  std::vector<Triangle>* sortie;
};

void CBvhTriangles::Candidat(const RTCIntersectFunctionNArguments* a) {
  if (!a->valid[0]) return;
  const auto* c = reinterpret_cast<const ContexteCandidats*>(a->context);
  const Entree& e = c->bvh->entrees_[a->primID];
  if (CoupeBoite(e.boite.min, e.boite.max, c->org, c->inv, c->marge)) c->sortie->push_back(c->bvh->Sortie(e));
}

namespace {

}  // namespace
#endif

void CBvhTriangles::ConstruireScene() {
#ifdef VOSTREL_EMBREE
  RTCDevice d = Peripherique();
  if (d == nullptr || entrees_.empty()) return;
  double etendue = 0;
  for (const Entree& e : entrees_)
    etendue = std::max({etendue, std::fabs(e.boite.min.x), std::fabs(e.boite.min.y), std::fabs(e.boite.min.z),
                        std::fabs(e.boite.max.x), std::fabs(e.boite.max.y), std::fabs(e.boite.max.z)});
  margeScene_ = 1e-5 * (1.0 + etendue);

  BornesScene bornes;
  bornes.marge = margeScene_;
  for (const Entree& e : entrees_) bornes.mins.push_back(e.boite.min), bornes.maxs.push_back(e.boite.max);
  RTCScene scene = rtcNewScene(d);
  rtcSetSceneBuildQuality(scene, RTC_BUILD_QUALITY_HIGH);
  RTCGeometry g = rtcNewGeometry(d, RTC_GEOMETRY_TYPE_USER);
  rtcSetGeometryUserPrimitiveCount(g, static_cast<unsigned>(entrees_.size()));
  rtcSetGeometryUserData(g, &bornes);
  rtcSetGeometryBoundsFunction(
      g,
      [](const RTCBoundsFunctionArguments* a) {
        const auto* b = static_cast<const BornesScene*>(a->geometryUserPtr);
        const CDPoint& mn = b->mins[a->primID];
        const CDPoint& mx = b->maxs[a->primID];
        a->bounds_o->lower_x = Bas(mn.x - b->marge), a->bounds_o->upper_x = Haut(mx.x + b->marge);
        a->bounds_o->lower_y = Bas(mn.y - b->marge), a->bounds_o->upper_y = Haut(mx.y + b->marge);
        a->bounds_o->lower_z = Bas(mn.z - b->marge), a->bounds_o->upper_z = Haut(mx.z + b->marge);
      },
      nullptr);
  rtcSetGeometryIntersectFunction(g, Candidat);
  rtcSetGeometryOccludedFunction(g, [](const RTCOccludedFunctionNArguments*) {});
  rtcCommitGeometry(g);
  rtcAttachGeometry(scene, g);
  rtcReleaseGeometry(g);
  rtcCommitScene(scene);
  if (rtcGetDeviceError(d) != RTC_ERROR_NONE) {
    rtcReleaseScene(scene);
    return;
  }
  scene_ = scene;
#endif
}

void CBvhTriangles::Vider() {
  LibererScene();
  std::vector<CNoeudHierarchie>().swap(noeuds_);
  std::vector<Entree>().swap(entrees_);
  avecCoins_ = false;
}

void CBvhTriangles::Construire(const std::vector<CDPoint>& mins, const std::vector<CDPoint>& maxs,
                               const std::vector<Triangle>& triangles, const std::vector<float>* coins) {
  Vider();
  size_t n = std::min({mins.size(), maxs.size(), triangles.size()});
  if (coins != nullptr) n = std::min(n, coins->size() / 9);
  if (n == 0) return;
  std::vector<int32_t> ordre;
  ordre.reserve(n);
  // Boxes that are not finite never enter: no ray query can use them.
  for (size_t i = 0; i < n; ++i) {
    const CDPoint& a = mins[i];
    const CDPoint& b = maxs[i];
    if (std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z) && std::isfinite(b.x) && std::isfinite(b.y) &&
        std::isfinite(b.z))
      ordre.push_back(static_cast<int32_t>(i));
  }
  if (ordre.empty()) return;
  auto boite = [&](int32_t k) {
    return Boite{mins[static_cast<size_t>(k)], maxs[static_cast<size_t>(k)]};
  };
  ConstruireHierarchieSah(ordre, boite, kFeuilleMax, kProfondeurMax, noeuds_);
  entrees_.resize(ordre.size());
  avecCoins_ = coins != nullptr;
  for (size_t k = 0; k < ordre.size(); ++k) {
    const size_t i = static_cast<size_t>(ordre[k]);
    Entree& e = entrees_[k];
    e.boite = boite(ordre[k]);
    e.face = triangles[i].face;
    e.triangle = triangles[i].triangle;
    for (int c = 0; c < 9; ++c) e.coins[c] = coins ? (*coins)[9 * i + size_t(c)] : 0.0f;
  }
  ConstruireScene();
}

bool CBvhTriangles::CoupeBoite(const CDPoint& bmin, const CDPoint& bmax, const double org[3], const double inv[3],
                               double marge) {
  const double mn[3] = {bmin.x, bmin.y, bmin.z}, mx[3] = {bmax.x, bmax.y, bmax.z};
  double t0 = 0.0, t1 = std::numeric_limits<double>::infinity();
  for (int a = 0; a < 3; ++a) {
    const double ta = (mn[a] - marge - org[a]) * inv[a], tb = (mx[a] + marge - org[a]) * inv[a];
    t0 = std::max(t0, std::min(ta, tb));
    t1 = std::min(t1, std::max(ta, tb));
  }
  return t0 <= t1;
}

void CBvhTriangles::Collecter(const CDPoint& o, const CDPoint& d, double marge, std::vector<Triangle>& sortie) const {
  sortie.clear();
  if (noeuds_.empty()) return;
  // Slab test without branches on the direction: a zero component gets a huge inverse, so the
  // slab is either the whole line (origin between the planes, or on one) or nothing.
  const double org[3] = {o.x, o.y, o.z}, dir[3] = {d.x, d.y, d.z};
  double inv[3];
  for (int a = 0; a < 3; ++a) inv[a] = dir[a] != 0.0 ? 1.0 / dir[a] : std::copysign(1e300, dir[a]);
  if (!CoupeBoite(noeuds_[0].min, noeuds_[0].max, org, inv, marge)) return;
#ifdef VOSTREL_EMBREE
  if (scene_ != nullptr && marge <= margeScene_ / 2) {
    // The single-precision ray starts where it enters the whole mesh's box (widened), so its
    // rounding stays far below the boxes' widening however far the origin lies.
    const double rmin[3] = {noeuds_[0].min.x, noeuds_[0].min.y, noeuds_[0].min.z};
    const double rmax[3] = {noeuds_[0].max.x, noeuds_[0].max.y, noeuds_[0].max.z};
    double t0 = 0.0;
    for (int a = 0; a < 3; ++a) {
      const double ta = (rmin[a] - margeScene_ - org[a]) * inv[a];
      const double tb = (rmax[a] + margeScene_ - org[a]) * inv[a];
      t0 = std::max(t0, std::min(ta, tb));
    }
    ContexteCandidats c;
    rtcInitIntersectContext(&c.contexte);
    c.bvh = this;
    c.org = org;
    c.inv = inv;
    c.marge = marge;
    c.sortie = &sortie;
    RTCRayHit r{};
    r.ray.org_x = static_cast<float>(org[0] + t0 * dir[0]);
    r.ray.org_y = static_cast<float>(org[1] + t0 * dir[1]);
    r.ray.org_z = static_cast<float>(org[2] + t0 * dir[2]);
    r.ray.dir_x = static_cast<float>(dir[0]);
    r.ray.dir_y = static_cast<float>(dir[1]);
    r.ray.dir_z = static_cast<float>(dir[2]);
    r.ray.tnear = 0.0f;
    r.ray.tfar = std::numeric_limits<float>::infinity();
    r.ray.mask = 0xFFFFFFFFu;
    r.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    rtcIntersect1(static_cast<RTCScene>(scene_), &c.contexte, &r);
  } else
#endif
  {
    int32_t pile[2 * kProfondeurMax + 4];
    int haut = 0;
    pile[haut++] = 0;
    while (haut > 0) {
      const int32_t i = pile[--haut];
      const CNoeudHierarchie& n = noeuds_[static_cast<size_t>(i)];
      if (n.nombre > 0) {
        for (int32_t j = n.premier; j < n.premier + n.nombre; ++j) {
          const Entree& e = entrees_[static_cast<size_t>(j)];
          if (CoupeBoite(e.boite.min, e.boite.max, org, inv, marge)) sortie.push_back(Sortie(e));
        }
        continue;
      }
      // Children are tested here, so that only the ones the ray meets are visited.
      const CNoeudHierarchie& premier = noeuds_[static_cast<size_t>(i) + 1];
      const CNoeudHierarchie& second = noeuds_[static_cast<size_t>(n.second)];
      if (CoupeBoite(second.min, second.max, org, inv, marge)) pile[haut++] = n.second;
      if (CoupeBoite(premier.min, premier.max, org, inv, marge)) pile[haut++] = i + 1;
    }
  }
  // A ray meets a few boxes: insertion keeps the order cheaply.
  auto avant = [](const Triangle& a, const Triangle& b) {
    return a.face != b.face ? a.face < b.face : a.triangle < b.triangle;
  };
  if (sortie.size() > 32) {
    std::sort(sortie.begin(), sortie.end(), avant);
    return;
  }
  for (size_t i = 1; i < sortie.size(); ++i) {
    const Triangle x = sortie[i];
    size_t j = i;
    for (; j > 0 && avant(x, sortie[j - 1]); --j) sortie[j] = sortie[j - 1];
    sortie[j] = x;
  }
}
