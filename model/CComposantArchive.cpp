// Component record of the model file, clipboard data and component database, current layout
// (written as 0x1030640, read for data above 0x1030500), depth first: name, comment, kind, the
// two selection bytes, the transformation list, then a group's children (and an element's
// merged mesh) or a leaf's position, appearance, dimensions, CAD-solid data and offset.

#include "model/CComposantArchive.h"

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>

#include <BinTools.hxx>
#include <Standard_Failure.hxx>

#include "cad/FormeNoyauOCCT.h"
#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "model/CComposant.h"
#include "platform/Archive.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"

namespace {

// The kernel's binary shape format opens with this line.
constexpr const char kEnteteForme[] = "\nOpen CASCADE Topology V";
thread_local int profondeurLecture = 0;

void Elargir(CFPoint& coinMin, CFPoint& coinMax, const CFPoint& p) {
    coinMin.x = std::min(coinMin.x, p.x);
    coinMin.y = std::min(coinMin.y, p.y);
    coinMin.z = std::min(coinMin.z, p.z);
    coinMax.x = std::max(coinMax.x, p.x);
    coinMax.y = std::max(coinMax.y, p.y);
    coinMax.z = std::max(coinMax.z, p.z);
}

// CRC-32 (IEEE 802.3, reflected, polynomial 0xEDB88320) of the bytes.
uint32_t Crc32(const std::string& octets) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (char o : octets) c = table[(c ^ uint8_t(o)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void EcrirePoint(CArchive& ar, const CDPoint& p) { ar << p.x << p.y << p.z; }

// Which parameters the current record carries for a transformation kind.
ParametresPortes PortesActuels(int32_t k) {
    using T = CTransformation;
    return {k == T::Translation || k == T::Rotation || k == T::Reflexion || k == T::Homothetie,
            k == T::Rotation || k == T::Reflexion || k == T::SymetriePoint, k == T::Rotation};
}

void EcrireTransformations(CArchive& ar, const CComposant& c) {
    ar << int32_t(c.transformations.size());
    for (const auto& t : c.transformations) {
        ar << t->type;
        const ParametresPortes p = PortesActuels(t->type);
        if (p.p1a3) ar << t->valeurs[0] << t->valeurs[1] << t->valeurs[2];
        if (p.p4a6) ar << t->valeurs[3] << t->valeurs[4] << t->valeurs[5];
        if (p.p7) ar << t->valeurs[6];
    }
}

// A record's mesh ready to be written: the one in memory, or the cache file's, loaded into the
// record (chargee tells the caller to free it afterwards). False when the cache file is missing
// or damaged.
bool PreparerMaillage(CFormeCAO& f, int32_t etat, const char* prefixe, bool& chargee) {
    chargee = false;
    if (etat != CComposant::MaillageEnCache && f.maillage) return true;
    if (!FichierExiste(f.CheminCache(prefixe))) return false;
    const int n = f.RechargerMaillage(prefixe);
    chargee = true;
    if (n < 0) {
        f.maillage.reset();
        return false;
    }
    f.nbTriangles = n;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared pieces

int32_t LireCompte(CArchive& ar, size_t tailleMin) {
    int32_t n = 0;
    ar >> n;
    if (n <= 0) return 0;
    ar.VerifierCompte(uint64_t(n), tailleMin);
    return n;
}

CGardeProfondeur::CGardeProfondeur() {
    if (++profondeurLecture > kProfondeurMax) {
        --profondeurLecture;
        throw ArchiveInvalide("component records nested too deeply: the data is damaged");
    }
}

CGardeProfondeur::~CGardeProfondeur() { --profondeurLecture; }

int CalculerBoitesFaces(const CMaillage& m, float debut, CFormeCAO& f, CFPoint& coinMin,
                        CFPoint& coinMax) {
    int total = 0;
    f.boitesFacesMin.reserve(f.boitesFacesMin.size() + m.faces.size());
    f.boitesFacesMax.reserve(f.boitesFacesMax.size() + m.faces.size());
    for (const auto& liste : m.faces) {
        CFPoint bmin(debut, debut, debut), bmax(-debut, -debut, -debut);
        for (const TriangleMaillage& t : liste)
            for (const CoinMaillage& c : t.coins) Elargir(bmin, bmax, m.sommets[c.sommet]);
        total += int(liste.size());
        f.boitesFacesMin.push_back(bmin);
        f.boitesFacesMax.push_back(bmax);
        Elargir(coinMin, coinMax, bmin);
        Elargir(coinMin, coinMax, bmax);
    }
    return total;
}

void SerialiserMaillage(CFormeCAO& f, CArchive& ar, int32_t version, bool formeCAO) {
    if (ar.IsStoring()) {
        if (!f.maillage) throw ArchiveErreur("no mesh in memory to write");
        f.maillage->Ecrire(ar);
        return;
    }
    auto m = std::make_unique<CMaillage>();
    m->Lire(ar);
    f.maillage = std::move(m);
    f.boiteMinMaillage = CFPoint(1e30f, 1e30f, 1e30f);
    f.boiteMaxMaillage = CFPoint(-1e30f, -1e30f, -1e30f);
    f.nbTriangles =
        CalculerBoitesFaces(*f.maillage, 1e30f, f, f.boiteMinMaillage, f.boiteMaxMaillage);
    if (formeCAO && version < kVersionSansBoitesFaces) {
        const size_t n = f.maillage->faces.size();
        ar.VerifierCompte(n, 36);
        float v = 0;
        for (size_t i = 0; i < 9 * n; ++i) ar >> v;
    }
}

void EcrireBlocForme(CArchive& ar, const TopoDS_Shape& forme) {
    std::ostringstream flux(std::ios::out | std::ios::binary);
    try {
        BinTools::Write(forme, flux, Standard_False, Standard_False,
                        BinTools_FormatVersion_CURRENT);
    } catch (const Standard_Failure& e) {
        throw ArchiveErreur(std::string("a shape cannot be written: ") + e.GetMessageString());
    }
    if (!flux) throw ArchiveErreur("a shape cannot be written");
    std::string bloc = flux.str();
    const uint32_t crc = Crc32(bloc);
    for (int i = 0; i < 4; ++i) bloc.push_back(char((crc >> (8 * i)) & 0xFF));
    ar.EcrireBloc(bloc);
}

TopoDS_Shape LireBlocForme(CArchive& ar, const std::string& nomComposant) {
    const std::string illisible =
        "the shape of the CAD solid \"" + nomComposant + "\" cannot be read: ";
    std::string bloc;
    try {
        bloc = ar.LireBloc();
    } catch (const ArchiveInvalide&) {
        throw ArchiveInvalide(
            illisible +
            "its block is not in this program's shape format (shapes written by the "
            "Windows program's kernel persistence cannot be read)");
    }
    if (bloc.size() < 4 || bloc.compare(0, sizeof kEnteteForme - 1, kEnteteForme) != 0)
        throw ArchiveInvalide(illisible + "its block is not in this program's shape format");
    // The kernel's reader trusts its input: damaged bytes must never reach it.
    uint32_t stocke = 0;
    for (int i = 0; i < 4; ++i)
        stocke |= uint32_t(uint8_t(bloc[bloc.size() - 4 + size_t(i)])) << (8 * i);
    bloc.resize(bloc.size() - 4);
    if (Crc32(bloc) != stocke) throw ArchiveInvalide(illisible + "its block is damaged");
    TopoDS_Shape forme;
    try {
        std::istringstream flux(bloc, std::ios::in | std::ios::binary);
        BinTools::Read(forme, flux);
    } catch (const Standard_Failure& e) {
        throw ArchiveInvalide(illisible + e.GetMessageString());
    } catch (const std::exception& e) {
        throw ArchiveInvalide(illisible + e.what());
    }
    if (forme.IsNull()) throw ArchiveInvalide(illisible + "the block holds no shape");
    return forme;
}

ParametresPortes PortesTransformation(int32_t kind, bool regleAncienne) {
    if (!regleAncienne) return PortesActuels(kind);
    return {kind != CTransformation::SymetriePoint, kind != CTransformation::Translation,
            kind == CTransformation::Rotation};
}

void LireTransformations(CArchive& ar, CComposant& c, bool doubles, bool regleAncienne) {
    const int32_t n = LireCompte(ar, 4);
    c.transformations.clear();
    for (int32_t i = 0; i < n; ++i) {
        int32_t k = 0;
        ar >> k;
        if (k == 0 && !regleAncienne) continue;  // an empty entry is dropped
        auto t = std::make_unique<CTransformation>();
        t->type = k;
        const ParametresPortes p = PortesTransformation(k, regleAncienne);
        const auto lire = [&](int debut, int fin) {
            for (int j = debut; j < fin; ++j) t->valeurs[j] = LireReel(ar, doubles);
        };
        if (p.p1a3) lire(0, 3);
        if (p.p4a6) lire(3, 6);
        if (p.p7) lire(6, 7);
        c.transformations.push_back(std::move(t));
    }
}

double LireReel(CArchive& ar, bool doubles) {
    if (doubles) {
        double v = 0;
        ar >> v;
        return v;
    }
    float v = 0;
    ar >> v;
    return double(v);
}

CDPoint LirePoint(CArchive& ar) {
    CDPoint p;
    ar >> p.x >> p.y >> p.z;
    return p;
}

void LireChampsType(CArchive& ar, CComposant& c) {
    const int32_t k = c.type;
    if (k == CComposant::Boite || CComposant::EstCone(k) || CComposant::EstPortionCylindre(k)) {
        ar >> c.dim2 >> c.dim3;
        if (CComposant::EstPortionCylindre(k)) ar >> c.dim4;
    } else if (k == CComposant::Plan || CComposant::EstCylindre(k)) {
        ar >> c.dim2;
    }
    if (CComposant::EstCylindre(k) || CComposant::EstCone(k) || k == CComposant::Sphere ||
        CComposant::EstPortionCylindre(k))
        ar >> c.nbDivisions1 >> c.nbDivisions2;
    if (CComposant::EstPrisme(k)) {
        c.coinsPrisme.clear();
        for (int i = 0; i < 3; ++i) c.coinsPrisme.push_back(LirePoint(ar));
        c.CalculerTriangleInterieur(c.epaisseur);
    }
}

void LireCouleur(CArchive& ar, CComposant& c) {
    ar >> c.couleur;
    c.CalculerCouleurs();
}

void LireMateriau(CArchive& ar, CComposant& c, bool doubles) {
    ar >> c.materiau;
    c.densite = LireReel(ar, doubles);
    if (c.densite == 0.0) c.materiau = 0;
}

bool LireDebutFeuille(CArchive& ar, CComposant& c, bool doubles) {
    c.x = LireReel(ar, doubles);
    c.y = LireReel(ar, doubles);
    c.z = LireReel(ar, doubles);
    if (!c.EstDetecteur()) LireMateriau(ar, c, doubles);
    LireCouleur(ar, c);
    ar >> c.modeAffichage;
    return c.EstDetecteur();
}

bool LireEnteteMaillageElement(CArchive& ar, CComposant& c) {
    if (c.type != CComposant::Element || c.NbEnfants() <= 1) {
        c.etatMaillage = CComposant::MaillageARefaire;
        return false;
    }
    c.indexEnfantPrincipal = c.AnalyserElement();
    if (c.indexEnfantPrincipal == -1) return false;
    ar >> c.modeAffichage >> c.etatMaillage;
    return c.etatMaillage != CComposant::MaillageARefaire;
}

void LireEnfants(CArchive& ar, CComposant& c, const std::function<void(CComposant&)>& lireEnfant) {
    const int32_t m = LireCompte(ar, kTailleEnregistrementMin);
    if (m == 0) return;
    c.enfants.reserve(c.enfants.size() + size_t(m));
    for (int32_t i = 0; i < m; ++i) {
        auto e = std::make_unique<CComposant>(0, 0, std::string());
        e->parent = &c;
        CComposant& enfant = *e;
        c.enfants.push_back(std::move(e));
        lireEnfant(enfant);
    }
}

// ---------------------------------------------------------------------------------------------
// The record

void CComposant::Serialize(CArchive& ar, int32_t version, bool progression) {
    if (progression) ProgressionAvancer();
    if (ar.IsStoring()) {
        ar << nom << commentaire << type << selectionMCDirect << selectionMCInverse;
        if (!EstDetecteur()) EcrireTransformations(ar, *this);
        if (EstFeuille()) {
            SerializeFeuille(ar, version);
            return;
        }
        // The reader analyses an element once its children are read, and the analysis gives the
        // children the main child's display mode: the writer analyses before writing them, so that
        // what it writes is what the reader will hold.
        const bool analyse = type == Element && NbEnfants() > 1;
        if (analyse) {
            // The reader takes a density of 0 as material 0 before its analysis: the children are
            // classified here by that same rule (a void of density 0 whose material number is still
            // set would otherwise count as a second solid on one side only).
            for (auto& e : enfants)
                if (e->EstFeuille() && !e->EstDetecteur() && e->densite == 0.0) e->materiau = 0;
        }
        const int principal = analyse ? AnalyserElement() : -1;
        ar << int32_t(enfants.size());
        for (auto& e : enfants) e->Serialize(ar, version, progression);
        if (!analyse) {
            etatMaillage = MaillageARefaire;
            return;
        }
        if (principal == -1) return;
        ar << GetModeAffichage();
        // An element's mesh derives from its children: one that cannot be written (still to build,
        // failed, or its cache file unreadable) is stored as "to rebuild" rather than as an empty mesh.
        bool chargee = false;
        const bool ecrire = etatMaillage != MaillageARefaire && etatMaillage != MaillageEchoue &&
                            formeCAO && PreparerMaillage(*formeCAO, etatMaillage, "occ", chargee);
        if (!ecrire) {
            if (etatMaillage == MaillageEnCache) etatMaillage = MaillageARefaire;
            ar << int32_t(MaillageARefaire);
            return;
        }
        ar << etatMaillage << deflexion;
        SerialiserMaillage(*formeCAO, ar, version, true);
        EcrirePoint(ar, decalage);
        if (chargee) formeCAO->maillage.reset();
        return;
    }

    CGardeProfondeur garde;
    ar >> nom >> commentaire >> type;
    if (version == 0x1030603 || version == 0x1030604) {
        uint8_t ignore = 0;
        ar >> ignore;
    }
    if (version >= 0x1030602) ar >> selectionMCDirect >> selectionMCInverse;
    if (EstGroupe() || (!EstDetecteur() && version > 0x1030000))
        LireTransformations(ar, *this, true, false);
    if (EstFeuille()) {
        SerializeFeuille(ar, version);
        return;
    }
    LireEnfants(ar, *this, [&](CComposant& e) { e.Serialize(ar, version, progression); });
    if (!LireEnteteMaillageElement(ar, *this)) return;
    ar >> deflexion;
    formeCAO = std::make_unique<CFormeCAO>();
    SerialiserMaillage(*formeCAO, ar, version, false);
    decalage = LirePoint(ar);
    etatMaillage = formeCAO->nbTriangles > 0 ? MaillageConstruit : MaillageARefaire;
}

void CComposant::SerializeFeuille(CArchive& ar, int32_t version) {
    if (ar.IsStoring()) {
        ar << x << y << z;
        if (EstDetecteur()) {
            ar << couleur << modeAffichage;
            return;
        }
        // A density of 0 is read back as material 0: written so, a reopened model stores the same bytes.
        ar << (densite == 0.0 ? int32_t(0) : materiau) << densite << couleur << modeAffichage
           << epaisseur << volume << dim1;
        if (type == Boite || EstCone(type) || EstPortionCylindre(type)) {
            ar << dim2 << dim3;
            if (EstPortionCylindre(type)) ar << dim4;
        } else if (type == Plan || EstCylindre(type)) {
            ar << dim2;
        }
        if (EstCylindre(type) || EstCone(type) || type == Sphere || EstPortionCylindre(type))
            ar << nbDivisions1 << nbDivisions2;
        if (EstPrisme(type))
            for (size_t i = 0; i < 3; ++i)
                EcrirePoint(ar, i < coinsPrisme.size() ? coinsPrisme[i] : CDPoint());
        if (type == SolideCAO) {
            const bool valide = formeValide && !forme.IsNull();
            ar << deflexion << valide;
            if (valide) {
                EcrireBlocForme(ar, forme);
            } else {
                ar << (formeCAO ? formeCAO->identifiantCache : int32_t(0));
                if (formeCAO) {
                    // The mesh is the solid's only geometry: a cache file that cannot be read fails the
                    // store, so that no empty solid ever replaces a good file.
                    bool chargee = false;
                    if (!PreparerMaillage(*formeCAO, etatMaillage, "step", chargee))
                        throw ArchiveErreur("the mesh of the CAD solid \"" + nom +
                                            "\" cannot be read from its cache file " +
                                            formeCAO->CheminCache("step"));
                    SerialiserMaillage(*formeCAO, ar, version, true);
                    if (chargee) formeCAO->maillage.reset();
                } else {
                    CMaillage().Ecrire(ar);
                }
                // The record holds the solid's own (mesh) box; the component's fields hold its world box
                // once the boxes have been updated for ray tracing.
                if (formeCAO) {
                    const CFPoint& a = formeCAO->boiteMinMaillage;
                    const CFPoint& b = formeCAO->boiteMaxMaillage;
                    EcrirePoint(ar, CDPoint(a.x, a.y, a.z));
                    EcrirePoint(ar, CDPoint(b.x, b.y, b.z));
                } else {
                    EcrirePoint(ar, boiteMin);
                    EcrirePoint(ar, boiteMax);
                }
            }
        }
        EcrirePoint(ar, decalage);
        return;
    }

    if (LireDebutFeuille(ar, *this, true)) return;
    ar >> epaisseur >> volume >> dim1;
    LireChampsType(ar, *this);
    if (type == SolideCAO) {
        ar >> deflexion >> formeValide;
        if (formeValide) {
            forme.Nullify();
            forme = LireBlocForme(ar, nom);
            // The deflection lies outside the shape block's check: one far below the solid's size is
            // raised to the floor, so that no file can keep the mesher busy for minutes.
            if (deflexion > 0.0)
                deflexion = std::max(deflexion, CFormeCAO::DeflexionPlancher(forme));
            formeCAO = std::make_unique<CFormeCAO>();
            formeCAO->Mailler(forme,
                              deflexion);  // a failure leaves the reason in formeCAO->GetErreur()
            const CFPoint& a = formeCAO->boiteMinMaillage;
            const CFPoint& b = formeCAO->boiteMaxMaillage;
            boiteMin = CDPoint(a.x, a.y, a.z);
            boiteMax = CDPoint(b.x, b.y, b.z);
        } else {
            formeCAO = std::make_unique<CFormeCAO>();
            ar >> formeCAO->identifiantCache;
            SerialiserMaillage(*formeCAO, ar, version, true);
            boiteMin = LirePoint(ar);
            boiteMax = LirePoint(ar);
            formeCAO->boiteMinMaillage =
                CFPoint(float(boiteMin.x), float(boiteMin.y), float(boiteMin.z));
            formeCAO->boiteMaxMaillage =
                CFPoint(float(boiteMax.x), float(boiteMax.y), float(boiteMax.z));
        }
        etatMaillage = MaillageARefaire;
    }
    decalage = LirePoint(ar);
}

void CComposant::LireArbre(CArchive& ar, int32_t version, bool progression) {
    if (version > 0x1030500) Serialize(ar, version, progression);
    else if (version > 0x1020300) LireV4(ar, version);
    else if (version >= 0x1020000) LireV3(ar, version);
    else if (version >= 0x1000101) LireV2(ar, version);
    else LireV1(ar, version);
    if (version == 0x1030000 || version < 0x1020400) ConvertirPositionEnTranslation();
}
