#include "foundation/CMaillage.h"

#include <cstdlib>

#include "platform/Archive.h"
#include "foundation/Application.h"

void CMaillage::Vider() {
    for (auto& f : faces) std::vector<TriangleMaillage>().swap(f);
    for (auto& a : aretes) std::vector<uint16_t>().swap(a);
    std::vector<std::vector<TriangleMaillage>>().swap(faces);
    std::vector<std::vector<uint16_t>>().swap(aretes);
    std::vector<CFPoint>().swap(sommets);
    std::vector<CFPoint>().swap(normales);
}

int CMaillage::NombreTriangles() const {
    size_t n = 0;
    for (const auto& f : faces) n += f.size();
    return int(n);
}

bool CMaillage::EstValide() const {
    if (sommets.size() > kIndicesMax || normales.size() > kIndicesMax) return false;
    for (const auto& a : aretes)
        for (uint16_t i : a)
            if (i >= sommets.size()) return false;
    for (const auto& f : faces)
        for (const auto& t : f)
            for (const auto& c : t.coins)
                if (c.sommet >= sommets.size() || c.normale >= normales.size()) return false;
    return true;
}

std::string CMaillage::CheminFichierTemp(const std::string& prefixe, int identifiant) {
    if (dossierTemporaire.empty()) return std::string();  // no instance folder: no cache
    const long long absolu = std::llabs(static_cast<long long>(identifiant));
    return dossierTemporaire + "/" + prefixe + "_" + std::to_string(absolu) + ".geom.temp";
}

namespace {

void EcrirePoints(CArchive& ar, const std::vector<CFPoint>& points) {
    ar << int32_t(points.size());
    for (const CFPoint& p : points) ar << p.x << p.y << p.z;
}

void LirePoints(CArchive& ar, std::vector<CFPoint>& points) {
    int32_t n = 0;
    ar >> n;
    if (n <= 0) return;
    ar.VerifierCompte(uint64_t(n), 12);
    if (size_t(n) > CMaillage::kIndicesMax)
        throw ArchiveInvalide("more points than 16-bit indices reach");
    points.resize(size_t(n));
    for (CFPoint& p : points) ar >> p.x >> p.y >> p.z;
}

}  // namespace

void CMaillage::Ecrire(CArchive& ar) const {
    if (!EstValide()) throw ArchiveInvalide("mesh does not fit 16-bit indices");
    EcrirePoints(ar, sommets);
    EcrirePoints(ar, normales);
    ar << int32_t(aretes.size());
    for (const auto& a : aretes) {
        ar << int32_t(a.size());
        for (uint16_t i : a) ar << i;
    }
    ar << int32_t(faces.size());
    for (const auto& f : faces) {
        ar << int32_t(f.size());
        for (const auto& t : f)
            for (const auto& c : t.coins) ar << c.normale << c.sommet;
    }
}

int CMaillage::Lire(CArchive& ar) {
    Vider();
    LirePoints(ar, sommets);
    LirePoints(ar, normales);
    int32_t nE = 0;
    ar >> nE;
    if (nE > 0) {
        ar.VerifierCompte(uint64_t(nE), 4);
        aretes.reserve(size_t(nE));
        for (int32_t e = 0; e < nE; ++e) {
            int32_t m = 0;
            ar >> m;
            std::vector<uint16_t> ligne;
            if (m > 0) {
                ar.VerifierCompte(uint64_t(m), 2);
                ligne.resize(size_t(m));
                for (uint16_t& i : ligne) {
                    ar >> i;
                    if (i >= sommets.size())
                        throw ArchiveInvalide("edge vertex index out of range");
                }
            }
            aretes.push_back(std::move(ligne));
        }
    }
    int32_t nF = 0;
    ar >> nF;
    int total = 0;
    if (nF > 0) {
        ar.VerifierCompte(uint64_t(nF), 4);
        faces.reserve(size_t(nF));
        for (int32_t f = 0; f < nF; ++f) {
            int32_t t = 0;
            ar >> t;
            std::vector<TriangleMaillage> liste;
            if (t > 0) {
                ar.VerifierCompte(uint64_t(t), 12);
                liste.resize(size_t(t));
                for (TriangleMaillage& tri : liste) {
                    for (CoinMaillage& c : tri.coins) {
                        ar >> c.normale >> c.sommet;
                        if (c.sommet >= sommets.size() || c.normale >= normales.size())
                            throw ArchiveInvalide("triangle index out of range");
                    }
                    tri.marqueur = -1;
                }
                total += t;
            }
            faces.push_back(std::move(liste));
        }
    }
    return total;
}

bool CMaillage::EcrireFichier(const std::string& chemin) const {
    if (chemin.empty() || !EstValide()) return false;
    CArchive ar;
    Ecrire(ar);
    return ar.EnregistrerFichier(chemin);
}

int CMaillage::LireFichier(const std::string& chemin) {
    CArchive ar(std::vector<uint8_t>{});
    if (chemin.empty() || !ar.ChargerFichier(chemin)) return 0;
    try {
        return Lire(ar);
    } catch (const ArchiveErreur&) {
        Vider();
        return -1;
    }
}

bool CMaillage::EcrireFichierTemp(const std::string& prefixe, int identifiant) const {
    return EcrireFichier(CheminFichierTemp(prefixe, identifiant));
}

int CMaillage::LireFichierTemp(int identifiant, const std::string& prefixe) {
    return LireFichier(CheminFichierTemp(prefixe, identifiant));
}
