// Component record: construction with its defaults, primitives, copies, clearing, colours, the
// element analysis that copies need, and the program-wide identifier register.

#include "model/CComposant.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>

#include "cad/FormeNoyauOCCT.h"
#include "foundation/AccesRegistre.h"
#include "model/MessagesComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

// ---------------------------------------------------------------------------------------------
// Identifier register

namespace {

// Held on the heap and never freed, so that components destroyed during static destruction
// still find them.
std::mutex& VerrouIdentifiants() {
    static std::mutex* m = new std::mutex;
    return *m;
}
// Maps each identifier in use to its number of holders. An entry exists only while its count is
// above zero, so a missing key means the value is free. Access it with VerrouIdentifiants held.
std::unordered_map<int32_t, int>& Detenteurs() {
    static auto* d = new std::unordered_map<int32_t, int>;
    return *d;
}
// Next value that Nouveau will try, guarded by the same mutex as the map.
int32_t compteurIdentifiants = 1;

// Retenir and Relacher take no lock themselves: their callers already hold the mutex, and
// std::mutex cannot be locked twice by one thread. Zero stands for no identifier and is not
// counted.
void Retenir(int32_t v) {
    if (v != 0) ++Detenteurs()[v];
}
void Relacher(int32_t v) {
    if (v == 0) return;
    auto it = Detenteurs().find(v);
    // The entry goes with its last holder. Nouveau tests for presence in the map, not for the
    // count, so an entry left at zero would block its value.
    if (it != Detenteurs().end() && --it->second <= 0) Detenteurs().erase(it);
}

}  // namespace

CIdentifiantComposant::~CIdentifiantComposant() {
    if (valeur_ == 0) return;
    std::lock_guard<std::mutex> verrou(VerrouIdentifiants());
    Relacher(valeur_);
}

// Releasing and retaining happen under one lock, so no other thread sees the count between the
// two. Several components may hold one value: with two holders of 7 the count is 2, and 7 becomes
// free when both have let go.
CIdentifiantComposant& CIdentifiantComposant::operator=(int32_t valeur) {
    if (valeur == valeur_) return *this;
    std::lock_guard<std::mutex> verrou(VerrouIdentifiants());
    Relacher(valeur_);
    valeur_ = valeur;
    Retenir(valeur_);
    return *this;
}

void CIdentifiantComposant::Nouveau() {
    std::lock_guard<std::mutex> verrou(VerrouIdentifiants());
    // The component's own value is released before the search, so a sole holder may get the same
    // number back if the counter stands on it.
    Relacher(valeur_);
    const auto& d = Detenteurs();
    // Walks upward from the counter to the first free value. With 1, 2 and 4 held and the counter
    // back at 1, it takes 3 and leaves the counter at 4; the next call skips 4 and takes 5.
    for (;;) {
        if (compteurIdentifiants <= 0) compteurIdentifiants = 1;
        if (d.find(compteurIdentifiants) == d.end()) break;
        // The wrap to 1 is explicit because adding 1 to INT32_MAX is undefined for a signed
        // integer.
        compteurIdentifiants = compteurIdentifiants == INT32_MAX ? 1 : compteurIdentifiants + 1;
    }
    valeur_ = compteurIdentifiants;
    compteurIdentifiants = compteurIdentifiants == INT32_MAX ? 1 : compteurIdentifiants + 1;
    Retenir(valeur_);
}

void CIdentifiantComposant::ReinitialiserCompteur() {
    std::lock_guard<std::mutex> verrou(VerrouIdentifiants());
    // The map is left alone, so values still held remain reserved and the next search passes over
    // them.
    compteurIdentifiants = 1;
}

int CIdentifiantComposant::NombreDetenteurs(int32_t valeur) {
    std::lock_guard<std::mutex> verrou(VerrouIdentifiants());
    const auto it = Detenteurs().find(valeur);
    return it == Detenteurs().end() ? 0 : it->second;
}

// ---------------------------------------------------------------------------------------------
// Free helpers

double CalculerPasMaillage(double a, double b, double c) {
    a = std::fabs(a);
    b = std::fabs(b);
    c = std::fabs(c);
    // Lower bound on the step, a tenth of the summed lengths, which keeps one very thin dimension
    // from forcing a tiny step. For 20, 4 and 0 this gives 2.4 against 4 / 2 = 2, so the answer is
    // 2.4; for 10, 10 and 10 it gives 3 against 5, so the answer is 5.
    const double d = (a + b + c) / 10.0;
    double s = 0.0;
    // Here s == 0 means that no length has been kept yet. Zero lengths are skipped, so a flat
    // shape is measured by its real extents.
    for (double v : {a, b, c})
        if (v != 0.0 && (s == 0.0 || v < s)) s = v;
    if (s == 0.0) return 10.0;
    return std::max(d, s / 2.0);
}

double CalculerVolume(const TopoDS_Shape& forme) {
    if (forme.IsNull()) return 0.0;
    GProp_GProps proprietes;
    BRepGProp::VolumeProperties(forme, proprietes);
    // The properties are computed with unit density, so the mass is the volume.
    return proprietes.Mass();
}

namespace {

// Gives the target a new CAD-solid record with the source's display lists, triangle count,
// boxes, index and mesh (when in memory), cached under the given identifier, and copies the
// source's cache file over the target's. True when the cache file was copied.
bool CopierEnregistrementCAO(const CFormeCAO& source, CComposant& cible, const char* prefixe,
                             int32_t identifiantCache) {
    auto r = std::make_unique<CFormeCAO>();
    r->Copier(source);
    r->nbTriangles = source.nbTriangles;
    r->boiteMinMaillage = source.boiteMinMaillage;
    r->boiteMaxMaillage = source.boiteMaxMaillage;
    // A source whose mesh is not in memory must give a copy without one, whatever Copier put in
    // the new record.
    if (!source.maillage) r->maillage.reset();
    // Set before CopierFichierCache, so that the call works on a record that already carries the
    // target's identifier.
    r->identifiantCache = identifiantCache;
    const bool copie = r->CopierFichierCache(source, prefixe);
    cible.formeCAO = std::move(r);
    return copie;
}

// Position, dimensions and colour (its components derived again).
void CopierPositionEtDimensions(const CComposant& s, CComposant& c) {
    c.x = s.x;
    c.y = s.y;
    c.z = s.z;
    c.dim1 = s.dim1;
    c.dim2 = s.dim2;
    c.dim3 = s.dim3;
    c.dim4 = s.dim4;
    c.couleur = s.couleur;
    c.CalculerCouleurs();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

CComposant::CComposant(int32_t kind, int lire, const std::string& n)
    : nom(n), type(kind), lireDefauts(lire == 1) {
    if (nom.empty()) nom = NomParDefaut(kind);
    if (kind == SolideCAO) formeCAO = std::make_unique<CFormeCAO>();
    if (lireDefauts) LireDefautsRegistre();
    // Comes after the settings are read, since they may replace couleur, from which the six
    // components are derived.
    CalculerCouleurs();
}

CComposant::CComposant(const TopoDS_Shape& shape) : CComposant(0, 0, std::string()) {
    type = SolideCAO;
    formeCAO = std::make_unique<CFormeCAO>();
    // The identifier must exist before the next line, which hands it to the record as its cache
    // key.
    identifiant.Nouveau();
    formeCAO->identifiantCache = identifiant;
    // A null shape still gives a CAD solid with an identifier and a record, but nothing is meshed.
    if (shape.IsNull()) return;
    Bnd_Box boite;
    BRepBndLib::Add(shape, boite, Standard_True);
    // A void box leaves these at zero, and the step then falls back to 10.
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    if (!boite.IsVoid()) boite.Get(x0, y0, z0, x1, y1, z1);
    // The step comes from a fifth of each box extent. A box of 100 x 50 x 20 passes 20, 10 and 4,
    // and the step is max(3.4, 2) = 3.4.
    double pas = CalculerPasMaillage((x1 - x0) / 5.0, (y1 - y0) / 5.0, (z1 - z0) / 5.0);
    formeCAO->Mailler(shape, pas);  // a failure leaves the reason in formeCAO->GetErreur()
}

CComposant::~CComposant() = default;

CComposant& CComposant::operator=(const CComposant& autre) {
    // The cast is needed because Copier is not const: for an element it runs AnalyserElement,
    // which can change the source's main child, display mode, material, density and mesh state.
    if (&autre != this) const_cast<CComposant&>(autre).Copier(this, false);
    return *this;
}

void CComposant::LireDefautsRegistre() {
    // A key already open in this thread belongs to the caller: use it and leave it open.
    const bool ouverte = CleRegistreOuverte();
    if (!ouverte && !OuvrirCleRegistre()) return;
    // Each field changes only when its value is read, so a missing setting or a key that cannot be
    // opened leaves the current colour or mode in place.
    int32_t v = couleur;
    if (LireValeurRegistre("couleur", &v, sizeof v)) couleur = v;
    v = modeAffichage;
    if (LireValeurRegistre("affichage", &v, sizeof v)) modeAffichage = v;
    if (!ouverte) FermerCleRegistre();
}

std::string CComposant::NomParDefaut(int32_t kind) {
    // Text used for kinds that no branch below names, kind 0 and Structure among them.
    unsigned numero = 32810;
    // Stays -1 for kinds without an axis. For the others it is the offset from the X kind:
    // CylindreY gives 514 - 513 = 1, hence the letter Y.
    int axe = -1;
    if (kind == Boite) {
        numero = 32706;
    } else if (kind == Plan) {
        numero = 32710;
    } else if (EstCylindre(kind)) {
        numero = 32708;
        axe = kind - CylindreX;
    } else if (EstCone(kind)) {
        numero = 32707;
        axe = kind - ConeX;
    } else if (kind == Sphere) {
        numero = 32709;
    } else if (EstPortionCylindre(kind)) {
        numero = 32858;
        axe = kind - PortionCylindreX;
    } else if (EstPrisme(kind)) {
        numero = 32860;
        axe = kind - PrismeX;
    } else if (kind == SolideCAO) {
        numero = 33022;
    } else if (kind == Detecteur) {
        numero = 32806;
    } else if (kind == Element) {
        numero = 32812;
    } else if (kind == Region) {
        numero = 32811;
    }
    std::string texte = Texte(numero);
    if (axe >= 0) texte += "XYZ"[axe];
    return texte;
}

// ---------------------------------------------------------------------------------------------
// Copies and clearing

bool CComposant::Copier(CComposant* c, bool garder) {
    if (c == nullptr || c == this) return false;
    c->Vider();
    // The copy points to the source's parent, but that parent does not list it as a child.
    // CopierEnfants corrects this for nested copies; for the top one, placing it in the tree is up
    // to the caller.
    c->parent = parent;
    c->itemArbre = itemArbre;
    // Without garder the copy starts at 0. CopierFeuille then gives leaves a new identifier, while
    // groups stay at 0.
    c->identifiant = garder ? identifiant.Valeur() : 0;
    c->nom = nom;
    c->commentaire = commentaire;
    c->type = type;
    c->materiau = materiau;
    c->densite = densite;
    c->modeAffichage = modeAffichage;
    c->opacite = opacite;
    CopierPositionEtDimensions(*this, *c);
    c->decalage = decalage;
    c->indexEnfantPrincipal = indexEnfantPrincipal;
    c->boiteMin = boiteMin;
    c->boiteMax = boiteMax;
    c->volume = volume;
    c->indexVolumeSensible = indexVolumeSensible;
    c->deflexion = deflexion;
    c->forme = forme;
    c->formeValide = formeValide;
    // Cautious starting value: the leaf and element branches below replace it when they know more
    // about the mesh.
    c->etatMaillage = MaillageARefaire;

    if (EstFeuille()) {
        CopierFeuille(c, garder);
        CopierTransformations(c);
    } else {
        CopierTransformations(c);
        // The children must be copied before the element's mesh record, because that record is
        // cached under the identifier of the copied main child. CopierEnfants keeps the order, so
        // index m designates the same child in both trees.
        CopierEnfants(c, garder);
        if (type == Element) {
            const int m = AnalyserElement();
            if (m >= 0 && formeCAO) {
                const CComposant* principal = c->GetEnfant(m);
                const bool copie = CopierEnregistrementCAO(
                    *formeCAO, *c, "occ", principal ? principal->identifiant.Valeur() : 0);
                // The copy's mesh is in a cache file only when that file was really copied.
                c->etatMaillage = copie ? MaillageEnCache : MaillageARefaire;
            }
        }
    }
    // Replaced rather than appended, so that a copy into a used component equals its source.
    c->poidsImportance = poidsImportance;
    c->echantillonsImportance = echantillonsImportance;
    return true;
}

bool CComposant::CopierFeuille(CComposant* c, bool garder) {
    if (c == nullptr || EstGroupe()) return false;
    if (garder) c->identifiant = identifiant.Valeur();
    else c->identifiant.Nouveau();
    c->modeAffichage = modeAffichage;
    CopierPositionEtDimensions(*this, *c);
    // A detector needs no more than its identifier, display mode, position, dimensions and colour.
    if (EstDetecteur()) return true;

    c->epaisseur = epaisseur;
    c->volume = volume;
    c->materiau = materiau;
    c->densite = densite;
    // A leaf of zero density becomes a void in the copy, whatever material number the source
    // carries.
    if (densite == 0.0) c->materiau = 0;
    // The corners are appended, so the target's list must be empty on entry; Copier ensures this
    // through Vider.
    c->coinsPrisme.insert(c->coinsPrisme.end(), coinsPrisme.begin(), coinsPrisme.end());
    // The inner triangle is derived again instead of copied, which requires the corners and the
    // thickness to be in place first.
    if (!coinsPrisme.empty()) c->CalculerTriangleInterieur(c->epaisseur);
    c->decalage = decalage;
    c->nbDivisions1 = nbDivisions1;
    c->nbDivisions2 = nbDivisions2;
    c->boiteMin = boiteMin;
    c->boiteMax = boiteMax;
    c->deflexion = deflexion;
    c->forme = forme;
    c->formeValide = formeValide;
    c->etatMaillage = etatMaillage;
    if (formeCAO) {
        // The cache key is the copy's own identifier, which is why it was assigned at the top of
        // this method.
        if (CopierEnregistrementCAO(*formeCAO, *c, "step", c->identifiant.Valeur()))
            c->etatMaillage = MaillageEnCache;
        else if (c->etatMaillage == MaillageEnCache)
            c->etatMaillage = MaillageARefaire;  // no cache file of its own: never claim one
    }
    return true;
}

bool CComposant::CopierEnfants(CComposant* c, bool garder) {
    if (c == nullptr || EstFeuille()) return false;
    c->enfants.clear();
    c->enfants.reserve(enfants.capacity());
    for (const auto& e : enfants) {
        // An empty shell with the settings flag off, so the Vider call inside Copier does not read
        // the registry for each child.
        auto copie = std::make_unique<CComposant>(0, 0, std::string());
        e->Copier(copie.get(), garder);
        // Copier has just set this to the source child's parent, so it must be redirected to the
        // new group.
        copie->parent = c;
        c->enfants.push_back(std::move(copie));
    }
    return true;
}

void CComposant::Vider() {
    enfants.clear();
    enfants.shrink_to_fit();
    transformations.clear();
    transformations.shrink_to_fit();
    parent = nullptr;
    // Goes through the identifier's assignment, which also gives the value back to the register.
    identifiant = 0;
    itemArbre = nullptr;
    formeCAO.reset();
    type = 0;
    x = y = z = 0;
    dim1 = dim2 = dim3 = dim4 = 0;
    epaisseur = 0;
    coinsPrisme.clear();
    triangleInterieur.clear();
    decalage = CDPoint();
    centreConversion[0] = centreConversion[1] = centreConversion[2] = 0;
    boiteMin = CDPoint();
    boiteMax = CDPoint();
    materiau = 0;
    densite = 0;
    couleur = couleurPrecedente = 0;
    rouge = vert = bleu = rougeClair = vertClair = bleuClair = 0;
    modeAffichage = AffichageMixte;
    etatMaillage = MaillageARefaire;
    indexEnfantPrincipal = 0;
    nbDivisions1 = nbDivisions2 = 0;
    opacite = 0;
    // Must follow the colour and display resets above, which would otherwise erase the values read
    // from the settings.
    if (lireDefauts) LireDefautsRegistre();
    selectionMCDirect = selectionMCInverse = false;
    indexVolumeSensible = -1;
    marqueRayon = -1;
}

unsigned CComposant::GetTailleMemoire() const {
    unsigned long long t = sizeof(CComposant);
    t += 2 * (Utf8VersUtf16(nom).size() + Utf8VersUtf16(commentaire).size());
    t += sizeof(CDPoint) * (coinsPrisme.size() + triangleInterieur.size());
    t += sizeof(CTransformation) * transformations.size();
    // A negative size is raised to zero first, since converting it to unsigned would give a huge
    // total.
    if (formeCAO) t += static_cast<unsigned long long>(std::max(formeCAO->TailleMemoire(), 0));
    for (const auto& e : enfants) t += e->GetTailleMemoire();
    // The sum is kept in 64 bits and capped at UINT_MAX, so a very large tree reports the maximum
    // instead of wrapping to a small number.
    return static_cast<unsigned>(std::min<unsigned long long>(t, UINT_MAX));
}

// ---------------------------------------------------------------------------------------------
// Primitives

namespace {

// What every primitive setter ends with: solid display, the opacity, the parent's colour.
void FinirPrimitive(CComposant& c, double opacite) {
    // The setters assign the kind before coming here, because SetCouleur decides by it whether to
    // colour this component or its children.
    c.SetModeAffichage(CComposant::AffichagePlein);
    c.opacite = opacite;
    if (c.parent == nullptr) return;
    const int32_t couleur = c.parent->GetCouleur();
    if (couleur != -2) c.SetCouleur(couleur);  // -2: the siblings differ, no colour to take
}

}  // namespace

void CComposant::DefinirBoite(double lx, double ly, double lz, double e, double o) {
    type = Boite;
    dim1 = lx;
    dim2 = ly;
    dim3 = lz;
    epaisseur = e;
    FinirPrimitive(*this, o);
}

void CComposant::DefinirPlan(double lx, double ly, double e, double o) {
    type = Plan;
    dim1 = lx;
    dim2 = ly;
    epaisseur = e;
    FinirPrimitive(*this, o);
}

void CComposant::DefinirCylindre(double h, double r, double e, int32_t kind, double o) {
    // The height comes first among the parameters, but the radius is stored in dim1 and the height
    // in dim2. In a cone the height is in dim3, after the two radii.
    dim1 = r;
    dim2 = h;
    epaisseur = e;
    type = kind;
    nbDivisions1 = 3;
    nbDivisions2 = 20;
    FinirPrimitive(*this, o);
}

void CComposant::DefinirCone(double h, double r1, double r2, double e, int32_t kind, double o) {
    dim1 = r1;
    dim2 = r2;
    dim3 = h;
    epaisseur = e;
    type = kind;
    nbDivisions1 = 3;
    nbDivisions2 = 20;
    FinirPrimitive(*this, o);
}

void CComposant::DefinirPortionCylindre(double h, double r, double debut, double fin, double e,
                                        int32_t kind, double o) {
    dim1 = r;
    dim2 = h;
    // For a cylinder portion, dim3 and dim4 hold the start and end angles, not lengths.
    dim3 = debut;
    dim4 = fin;
    epaisseur = e;
    type = kind;
    nbDivisions1 = 3;
    nbDivisions2 = 20;
    FinirPrimitive(*this, o);
}

void CComposant::DefinirSphere(double r, double e, double o) {
    type = Sphere;
    dim1 = r;
    epaisseur = e;
    nbDivisions1 = 20;
    nbDivisions2 = 20;
    FinirPrimitive(*this, o);
}

void CComposant::DefinirTriangle(double longueur, const CDPoint& p0, const CDPoint& p1,
                                 const CDPoint& p2, double e, int32_t kind, double o) {
    type = kind;
    dim1 = longueur;
    epaisseur = e;
    coinsPrisme.assign({p0, p1, p2});
    // Reads the corners assigned just above. The absolute value is used for the inner triangle
    // only; epaisseur keeps the sign it was given.
    CalculerTriangleInterieur(std::fabs(e));
    FinirPrimitive(*this, o);
}

// ---------------------------------------------------------------------------------------------
// Colours and display mode

void CComposant::CalculerCouleurs() {
    // Unsigned, so that the shifts extract plain bytes. For 0x4080FF red is 255 / 255 = 1, green
    // 128 / 255 = 0.502 and blue 64 / 255 = 0.251; the light variants lie halfway to white, so the
    // light green is 0.751.
    const uint32_t c = static_cast<uint32_t>(couleur);
    rouge = static_cast<double>(static_cast<float>(c & 0xFF) / 255.0f);
    vert = static_cast<double>(static_cast<float>((c >> 8) & 0xFF) / 255.0f);
    bleu = static_cast<double>(static_cast<float>((c >> 16) & 0xFF) / 255.0f);
    rougeClair = (rouge + 1.0) * 0.5;
    vertClair = (vert + 1.0) * 0.5;
    bleuClair = (bleu + 1.0) * 0.5;
}

void CComposant::SetCouleur(int32_t c) {
    if (EstGroupe()) {
        // The group's own couleur is not changed; GetCouleur reads it only for an empty group.
        for (auto& e : enfants) e->SetCouleur(c);
        return;
    }
    couleurPrecedente = couleur;
    couleur = c;
    CalculerCouleurs();
}

int32_t CComposant::GetCouleur() const {
    if (EstFeuille() || enfants.empty()) return couleur;
    // GetEnfant answers null for -1 or an index out of range, and the comparison of the children
    // then decides.
    if (const CComposant* principal = GetEnfant(indexEnfantPrincipal)) return principal->couleur;
    const int32_t premier = enfants[0]->GetCouleur();
    for (size_t i = 1; i < enfants.size(); ++i) {
        const int32_t c = enfants[i]->GetCouleur();
        // A nested group that already answers -2 makes the whole group mixed, even when the first
        // child answered -2 too.
        if (c == -2 || c != premier) return -2;
    }
    return premier;
}

void CComposant::SetModeAffichage(int32_t mode) {
    modeAffichage = mode;
    for (auto& e : enfants) e->SetModeAffichage(mode);
}

int32_t CComposant::GetModeAffichage() const {
    // A group's stored mode is ignored here: the answer is worked out from its children at each
    // call.
    if (EstFeuille()) return modeAffichage;
    if (enfants.empty()) return AffichageMixte;
    const int32_t premier = enfants[0]->GetModeAffichage();
    for (size_t i = 1; i < enfants.size(); ++i) {
        const int32_t m = enfants[i]->GetModeAffichage();
        if (m == AffichageMixte || m != premier) return AffichageMixte;
    }
    return premier;
}

// ---------------------------------------------------------------------------------------------
// Element analysis: a solid child is a primitive of material > 0 or a CAD solid whatever its
// material, a void child a primitive of material <= 0; detectors are neither.

int CComposant::AnalyserElement() {
    if (type != Element) return -1;
    int solides = 0, cao = 0, vides = 0, candidat = -1, caoDenses = 0;
    for (int i = 0; i < NbEnfants(); ++i) {
        const CComposant& e = *enfants[static_cast<size_t>(i)];
        if (e.EstDetecteur()) continue;
        if (e.EstSolideCAO()) {
            ++solides;
            ++cao;
            // Holds the last solid seen, which is meaningful only when the count ends at exactly
            // one.
            candidat = i;
            if (e.densite > 0) ++caoDenses;
        } else if (e.materiau > 0) {
            ++solides;
            candidat = i;
        } else {
            ++vides;
        }
    }
    if (solides == 1) {
        CComposant& c = *enfants[static_cast<size_t>(candidat)];
        // Only a primitive with at least one void to cut becomes the main child. A box of material
        // 3 beside a cylinder of material 0 gives one solid and one void, so the box's index is
        // returned.
        if (!c.EstSolideCAO() && vides >= 1) {
            SetModeAffichage(c.GetModeAffichage());
            indexEnfantPrincipal = candidat;
            return candidat;
        }
        // The child is used on its own: no merged solid.
        materiau = 0;
        densite = 0;
        etatMaillage = MaillageEchoue;
        return -1;
    }
    indexEnfantPrincipal = -1;
    // Reached with no solid or several. When exactly one CAD solid has a density above zero, the
    // element gets material -1 without being marked failed or reported.
    if (caoDenses == 1) {
        materiau = -1;
        return -1;
    }
    // No solid, or several: the element has no solid of its own and is marked failed. Its
    // children keep their materials and densities, so that nothing is lost when the model is
    // saved and the user can say which child carries the solid.
    TexteStatut(RemplirTexte(Texte(34304), {nom}));
    materiau = 0;
    densite = 0;
    etatMaillage = MaillageEchoue;
    return -1;
}
