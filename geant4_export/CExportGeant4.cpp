/*
 * Turns the export settings into a CGeant4 generator and runs it, and loads or saves those
 * settings in the registry. Exporter drives the run: Verifier must pass, the model's boxes then
 * give the world size, and every setting is copied into a local CGeant4 that checks the model
 * again before folders are created. With GDML on, the GDML file is written before the project,
 * because the project takes its volume and setup names from that writer. Charger and Sauver share
 * value names and byte sizes, so a change to one has to be made in the other.
 */
#include "geant4_export/CExportGeant4.h"

#include <cmath>
#include <cstring>
#include <filesystem>

#include "exchange/gdml/CGdmlExport.h"
#include "foundation/Application.h"
#include "foundation/CChaine.h"
#include "geant4_export/CGeant4.h"
#include "geant4_export/TexteCpp.h"
#include "mc_base/FluxEnergie.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "physics_data/CTableElements.h"
#include "platform/Fichiers.h"
#include "platform/Registre.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "ray_query/CBoitesEnglobantes.h"

// The mass number is held as a double, so "%.0f" prints it without decimals.
std::string IonGeant4::Libelle() const { return symbole + " - " + Format("%.0f", nombreMasse); }

// The two arrays are parallel: an index found in the codes selects the name. A new particle needs
// an entry in both, their sizes and the bound of 5 in IndexParticule raised, and a decision in
// ParticuleHadronique.
const int32_t CExportGeant4::kCodesParticules[5] = {11, 2112, 22, 2212, 1000000000};
const char* const CExportGeant4::kNomsParticules[5] = {"e-", "neutron", "gamma", "proton", "ion"};

// The spectrum object is created here so that the source settings have one to fill. The destructor
// is defined in this file because the header only forward-declares CSpectreEnergie, and unique_ptr
// needs the complete type to delete it.
CExportGeant4::CExportGeant4() : spectre(std::make_unique<CSpectreEnergie>()) {}
CExportGeant4::~CExportGeant4() = default;

int CExportGeant4::IndexParticule(int32_t code) {
    for (int i = 0; i < 5; ++i)
        if (kCodesParticules[i] == code) return i;
    return -1;
}

std::string CExportGeant4::NomParticule() const {
    const int i = IndexParticule(codeParticule);
    return i < 0 ? std::string() : kNomsParticules[i];
}

bool CExportGeant4::ParticuleHadronique(int32_t code) {
    return code == 2112 || code == 2212 || code == 1000000000;
}

// indexIon is a position in this list, and Exporter rebuilds the list to resolve it. Changing the
// filter or the order therefore changes which isotope a given index selects.
std::vector<IonGeant4> CExportGeant4::Ions(const CTableElements& table) {
    std::vector<IonGeant4> ions;
    for (int z = 1; z <= table.nombreElements; ++z) {
        const CElement* x = table.GetElement(z);
        // Table slots that are null or have no positive atomic number are skipped, so a position
        // in the result is not an atomic number.
        if (x == nullptr || !(x->numeroAtomique > 0)) continue;
        const CElement& e = *x;
        for (const CIsotope& i : e.isotopes)
            if (i.demiVie == -1)
                ions.push_back({e.symbole, static_cast<double>(i.nombreMasse), e.numeroAtomique,
                                e.nombreMasseReference, i.masseIsotopique});
    }
    return ions;
}

// Codes 100 to 107 index the table directly, so 103 gives "Classic". Code 108 is composed from the
// options, the third one first: {1, 1, 1} gives "hadron+em+ln" and {0, 0, 0} gives
// "hadron-leem-ln". Any other code gives an empty string.
std::string CExportGeant4::NomScenario(int32_t type, const int32_t options[3]) {
    static const char* const noms[] = {"Electromagnetic",
                                       "LowEnergyElectromagnetic",
                                       "Binary",
                                       "Classic",
                                       "Mars5GeV",
                                       "Mars5GeV_PreCompound",
                                       "Mars5GeV_PC_WithoutNeutron",
                                       "Mars5GeV_WithoutNeutron"};
    if (type >= 100 && type <= 107) return noms[type - 100];
    if (type != 108) return std::string();
    // Box 2571 (muons and cuts), box 2569 (standard or low-energy EM), box 2570 (neutrons).
    return std::string("hadron") + (options[2] == 1 ? "+" : "-") +
           (options[0] == 1 ? "em" : "leem") + (options[1] == 1 ? "+ln" : "-ln");
}

// Explicit ASCII ranges keep the test independent of the locale and refuse accented letters.
// Separators are refused as well, which matters because Exporter puts the name straight into the
// path of the .gdml file.
bool CExportGeant4::NomProjetValide(const std::string& nom) {
    if (nom.empty() || nom.size() > 100 || nom[0] == '.') return false;
    for (const char c : nom)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c == '.'))
            return false;
    return true;
}

// Surrounding blanks and tabs are ignored, but a sign, a decimal point or an inner blank is
// refused. On failure n keeps its previous value.
bool CExportGeant4::LireNombreTirs(const std::string& texte, int32_t& n) {
    size_t debut = texte.find_first_not_of(" \t");
    size_t fin = texte.find_last_not_of(" \t");
    if (debut == std::string::npos) return false;
    const std::string t = texte.substr(debut, fin - debut + 1);
    // Ten digits are enough for 2147483647 and few enough that stoll cannot overflow. The limit
    // counts characters, so "00000000012" is refused, while "2147483648" gets past this line and
    // fails the range test below.
    if (t.size() > 10 || t.find_first_not_of("0123456789") != std::string::npos) return false;
    const long long v = std::stoll(t);
    if (v < 1 || v > 2147483647LL) return false;
    n = static_cast<int32_t>(v);
    return true;
}

// For a root at the origin, a source at the origin and per-axis extents 6, 8 and 0, M is 10 and r
// is 1.1 * 10 = 11, which becomes 12. With extents 3, 4 and 0, M is 5 and r stays 5.5, since
// values up to 10 are not rounded.
double CExportGeant4::RayonMonde(const double c[3], const double boiteMin[3],
                                 const double boiteMax[3], const double source[3],
                                 double* rayonRacine) {
    double m2 = 0, c2 = 0, s2 = 0;
    for (int i = 0; i < 3; ++i) {
        // The signed value of larger magnitude is kept, for example -8 from the range -8 to 3. Its
        // sign disappears when it is squared, so M reaches the farthest corner of the box from the
        // origin.
        const double m =
            std::fabs(boiteMin[i]) > std::fabs(boiteMax[i]) ? boiteMin[i] : boiteMax[i];
        m2 += m * m, c2 += c[i] * c[i], s2 += source[i] * source[i];
    }
    const double M = std::sqrt(m2), C = std::sqrt(c2), S = std::sqrt(s2);
    if (rayonRacine != nullptr) *rayonRacine = M;
    double r = std::fmax(C + 1.1 * M, C + 1.1 * S);
    if (r > 10) r = std::floor(r) + 1;
    return r;
}

namespace {

// The folder of a file, without a trailing separator ("" for a bare name).
std::string DossierSansSeparateur(const std::string& chemin) {
    // The loop stops at one character, so "/" stays "/" and does not become the empty string that
    // callers take to mean no folder.
    std::string d = DossierDe(chemin);
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    return d;
}

}  // namespace

// A model at /a/m.x gives /a/Geant4, or /a/Geant4GDML with GDML on, so the two kinds of export do
// not overwrite each other.
std::string CExportGeant4::DossierProjet() const {
    const std::string dossier = DossierSansSeparateur(cheminModele);
    if (cheminModele.empty() || dossier.empty()) return std::string();
    return dossier + "/Geant4" + (utilisationGDML ? "GDML" : "");
}

namespace {

// The element that holds the sensitive solid, when the generator writes that solid as the
// element's main solid.
bool EstSolidePrincipal(const CComposant* v) {
    // Groups, detectors and solids without a positive density can never be the main solid,
    // whatever the parent records.
    if (v == nullptr || v->EstGroupe() || !(v->densite > 0) || v->EstDetecteur()) return false;
    const CComposant* e = v->parent;
    if (e == nullptr || e->type != CComposant::Element) return false;
    // A recorded index within range settles the question alone, even if another child would also
    // qualify. The search below runs only when the index is out of range, such as a negative one.
    const int i = e->indexEnfantPrincipal;
    if (i >= 0 && i < e->NbEnfants()) return e->GetEnfant(i) == v;
    // Without a recorded main solid, the first solid child.
    for (const auto& x : e->enfants)
        if (x->EstFeuille() && x->densite > 0 && !x->EstDetecteur()) return x.get() == v;
    return false;
}

// Materials used by the model without a composition.
std::vector<std::string> MateriauxSansComposition(const CComposant* c,
                                                  const CListeMateriaux& liste) {
    std::vector<std::string> r;
    // The walk is a std::function because a lambda has to be able to name itself to recurse. It
    // covers the whole tree in depth and lists each material name once, in the order first met.
    std::function<void(const CComposant*)> parcourir = [&](const CComposant* x) {
        if (x->EstFeuille() && x->materiau > 0 && x->densite > 0) {
            // A material number that is not in the list is passed over here; only materials found
            // with an empty listeZ are reported.
            const int i = liste.RechercherNumero(x->materiau);
            if (i >= 0) {
                const CMateriau& m = liste.materiaux[static_cast<size_t>(i)];
                if (m.listeZ.empty()) {
                    bool deja = false;
                    for (const std::string& n : r) deja = deja || n == m.nom;
                    if (!deja) r.push_back(m.nom);
                }
            }
        }
        for (const auto& e : x->enfants) parcourir(e.get());
    };
    parcourir(c);
    return r;
}

bool Positif(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

std::vector<std::string> CExportGeant4::FormesDuType(const std::string& typePosition) {
    if (typePosition == "Beam") return {"Circle", "Square", "Rectangle"};
    if (typePosition == "Plane") return {"Circle", "Annulus", "Ellipse", "Square", "Rectangle"};
    if (typePosition == "Surface" || typePosition == "Volume")
        return {"Ellipsoid", "Sphere", "Cylinder", "Para"};
    return {};
}

// Going from "Plane" with "Annulus" to "Beam" gives "Circle", while "Square" is kept. A type that
// offers no shapes, such as "Point", leaves the shape as it is.
std::string CExportGeant4::FormeRetenue(const std::string& typePosition, const std::string& forme) {
    const std::vector<std::string> f = FormesDuType(typePosition);
    if (f.empty()) return forme;
    for (const std::string& x : f)
        if (x == forme) return forme;
    return f[0];
}

bool CExportGeant4::VerifierSource(std::string& message) const {
    const double valeurs[] = {
        centreSource[0], centreSource[1], centreSource[2], directionTir[0], directionTir[1],
        directionTir[2], demiLongueurX,   demiLongueurY,   demiLongueurZ,   rayon,
        rayonInterne,    rayonExterne,    alpha,           theta,           phi,
        angleThetaMin,   angleThetaMax,   anglePhiMin,     anglePhiMax,     energieIncidente};
    // This test has to come first. Comparisons with NaN are false, so a NaN radius or angle would
    // slip through the range tests below. All the values are tested, including those the chosen
    // source type does not use.
    for (const double v : valeurs)
        if (!std::isfinite(v)) {
            message = Texte(85052);
            return false;
        }
    if (rayon < 0 || rayonExterne < 0 || rayonInterne < 0) {
        message = Texte(34610);
        return false;
    }
    if (typeEnergie == 110 && !(energieIncidente > 0)) {
        message = Texte(85052);
        return false;
    }
    // Only an exactly null vector is refused; the direction does not need to have unit length.
    if (typeDirection == 300 && directionTir[0] == 0 && directionTir[1] == 0 &&
        directionTir[2] == 0) {
        message = Texte(85052);
        return false;
    }
    // Equal limits are accepted, so theta from 90 to 90 passes while 90 to 30 is refused. Testing
    // min >= 0, min <= max and max against its ceiling bounds both values.
    if (typeDirection == 301) {
        if (angleThetaMin < 0 || angleThetaMin > angleThetaMax || angleThetaMax > 180) {
            message = Texte(34607) + "\n" + Texte(34609);
            return false;
        }
        if (anglePhiMin < 0 || anglePhiMin > anglePhiMax || anglePhiMax > 360) {
            message = Texte(34608) + "\n" + Texte(34609);
            return false;
        }
    }
    return true;
}

// The first failure ends the checks, so the order decides which message the user sees. It also
// protects later steps: racine and listeMateriaux are tested for null before the material walk
// dereferences them. A null racine returns false and leaves the message untouched.
bool CExportGeant4::Verifier(std::string& message) const {
    if (racine == nullptr) return false;
    if (cheminModele.empty() || DossierSansSeparateur(cheminModele).empty()) {
        message = Texte(85000);
        return false;
    }
    if (!NomProjetValide(nomProjet)) {
        message = Texte(85001);
        return false;
    }
    if (IndexParticule(codeParticule) < 0) {
        message = Texte(85002);
        return false;
    }
    if (nombreTirs < 1) {
        message = Texte(85003);
        return false;
    }
    if (!VerifierSource(message)) return false;
    if (volumeSensible == nullptr) {
        message = Texte(34652);
        return false;
    }
    // In SEE mode the sensitive volume must still be set, but it need not be the main solid of its
    // element.
    if (!modeSEE && !EstSolidePrincipal(volumeSensible)) {
        message = Texte(85004);
        return false;
    }
    if (listeMateriaux == nullptr) {
        message = Texte(85005);
        return false;
    }
    const std::vector<std::string> sans = MateriauxSansComposition(racine, *listeMateriaux);
    if (!sans.empty()) {
        message = Texte(34917);
        for (const std::string& n : sans) message += "\n     " + n;
        return false;
    }
    // A temporary generator is used only to extract the spectrum points, so a spectrum that yields
    // none is refused before the real run begins.
    if (typeEnergie == 111) {
        CGeant4 g;
        g.spectre = spectre.get();
        if (g.PointsSpectre().empty()) {
            message = Texte(85006);
            return false;
        }
    } else if (!Positif(energieIncidente)) {
        message = Texte(85007);
        return false;
    }
    // All three histogram settings must be valid, not just those of the selected detector, because
    // Exporter hands all three to the generator.
    if (faireHistogramme)
        for (const CG4SensitiveDetector* h :
             {static_cast<const CG4SensitiveDetector*>(&dose),
              static_cast<const CG4SensitiveDetector*>(&spectreLET),
              static_cast<const CG4SensitiveDetector*>(&interactions)})
            if (!ReglageHistogrammeValide(*h)) {
                message = Texte(85008);
                return false;
            }
    return true;
}

CExportGeant4::Resultat CExportGeant4::Exporter() {
    Resultat r;
    if (!Verifier(r.message)) return r;

    // World size from the boxes of the model.
    CBoitesEnglobantes boites;
    // The matrices are refreshed before the boxes are computed, so that the boxes reflect the
    // current positions. This updates the caller's model, as does the assignment of dim1 below.
    racine->MettreAJourMatrices();
    boites.Reinitialiser(racine, true);
    boites.CalculerBoite(CMatrice(), racine);
    const double c[3] = {racine->x, racine->y, racine->z};
    const double bmin[3] = {racine->boiteMin.x, racine->boiteMin.y, racine->boiteMin.z};
    const double bmax[3] = {racine->boiteMax.x, racine->boiteMax.y, racine->boiteMax.z};
    double rayonRacine = 0;
    double rayonMonde = RayonMonde(c, bmin, bmax, centreSource, &rayonRacine);
    racine->dim1 = rayonRacine;
    // RayonMonde knows only the centre of the source. With the default half-lengths of 10 and a
    // source and root at the origin, the extent is sqrt(300) = 17.32, then 1.1 * 17.32 = 19.05,
    // and the world becomes at least 20. The sizes count whatever the shape, and the result can
    // only enlarge the world.
    if (typePosition != "Point") {
        // A source of some extent: its farthest point inside the world too.
        const double e =
            std::fmax(std::fmax(rayon, rayonExterne),
                      std::sqrt(demiLongueurX * demiLongueurX + demiLongueurY * demiLongueurY +
                                demiLongueurZ * demiLongueurZ));
        const double S =
            std::sqrt(centreSource[0] * centreSource[0] + centreSource[1] * centreSource[1] +
                      centreSource[2] * centreSource[2]);
        const double C = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        double re = C + 1.1 * (S + e);
        if (re > 10) re = std::floor(re) + 1;
        rayonMonde = std::fmax(rayonMonde, re);
    }
    // SEE mode replaces the computed size altogether, so this has to follow the enlargement for
    // extended sources.
    if (modeSEE) rayonMonde = rayonMondeSEE;
    // A root box of zero extent gives a radius of 0 and stops the run here. Writing the test as a
    // negation also catches NaN.
    if (!(rayonRacine > 0)) {
        r.message = Texte(85009);
        return r;
    }

    CGeant4 g;
    g.nomProjet = nomProjet;
    g.racine = racine;
    g.dossierModele = DossierSansSeparateur(cheminModele);
    g.dossierProjet = DossierProjet();
    g.utilisationGDML = utilisationGDML;
    g.rayonMonde = rayonMonde;
    g.nomParticule = NomParticule();
    g.codeParticule = codeParticule;
    // Ion fields are filled only for the ion code, with an element table and an index inside the
    // list; otherwise the generator keeps its own initial values.
    if (codeParticule == 1000000000 && tableElements != nullptr) {
        const std::vector<IonGeant4> ions = Ions(*tableElements);
        if (indexIon >= 0 && indexIon < static_cast<int32_t>(ions.size())) {
            const IonGeant4& ion = ions[static_cast<size_t>(indexIon)];
            g.nombreMasseIon = ion.nombreMasse;
            g.numeroAtomiqueIon = ion.numeroAtomique;
            g.masseReferenceIon = ion.masseReference;
            // Atomic mass units become GeV: 12 u gives 12 * 931.494028 / 1000 = 11.178 GeV.
            g.masseIon = ion.masseAtomique * 931.494028 / 1000;
            // The name joins symbol, mass number and excitation energy, for example "C12[0.0]" for
            // carbon 12 in its ground state.
            g.nomIon = ion.symbole + Format("%.0f", ion.nombreMasse) + "[0.0]";
        }
    }
    g.nombreTirs = nombreTirs;
    g.scenario = Scenario();
    g.volumeSensible = volumeSensible;
    g.typeDetecteur = typeDetecteur;
    // Any code other than 601 and 602 falls back to "Dose".
    g.nomDetecteur = typeDetecteur == 601 ? "LET" : typeDetecteur == 602 ? "Interactions" : "Dose";
    // The element that holds the sensitive solid names the volume, blanks and accents removed.
    const CComposant* porteur =
        volumeSensible->parent != nullptr ? volumeSensible->parent : volumeSensible;
    // The name is copied first, so the clean-up leaves the component in the model unchanged. Only
    // the space character is dropped; tabs stay.
    std::string nomVS = porteur->nom;
    SupprimerAccents(nomVS);
    std::string sansBlanc;
    for (const char ch : nomVS)
        if (ch != ' ') sansBlanc += ch;
    g.nomVolumeSensible = sansBlanc;
    for (int i = 0; i < 3; ++i)
        g.centreSource[i] = centreSource[i], g.directionTir[i] = directionTir[i];
    g.typeEnergie = typeEnergie;
    g.energieIncidente = energieIncidente;
    g.spectre = spectre.get();
    g.typePosition = typePosition;
    g.formePosition = formePosition;
    g.demiLongueurX = demiLongueurX, g.demiLongueurY = demiLongueurY,
    g.demiLongueurZ = demiLongueurZ;
    g.rayon = rayon, g.rayonInterne = rayonInterne, g.rayonExterne = rayonExterne;
    g.alpha = alpha, g.theta = theta, g.phi = phi;
    g.typeDirection = typeDirection;
    g.typeDistributionAngulaire = typeDistributionAngulaire;
    // Only 303 gives "cos"; every other distribution code is passed on as "iso".
    g.typeAngulaire = typeDistributionAngulaire == 303 ? "cos" : "iso";
    g.angleThetaMin = angleThetaMin, g.angleThetaMax = angleThetaMax;
    g.anglePhiMin = anglePhiMin, g.anglePhiMax = anglePhiMax;
    g.materiauMonde = materiauMonde;
    g.tableElements = tableElements;
    g.listeMateriaux = listeMateriaux;
    // Both lists open with an entry for number 0, ahead of the model's materials. Materials
    // without a positive density add no number.
    g.nomsMateriaux = {Texte(34303)};
    g.numerosMateriaux = {0};
    const std::vector<std::string> ids = IdentifiantsMateriaux(*listeMateriaux);
    g.nomsMateriaux.insert(g.nomsMateriaux.end(), ids.begin(), ids.end());
    for (const CMateriau& m : listeMateriaux->materiaux)
        if (m.densite > 0) g.numerosMateriaux.push_back(m.numero);
    g.faireHistogramme = faireHistogramme;
    // These flat histogram fields come from the dose settings whichever detector is chosen. The
    // three setting objects are passed by address as well, so they must outlive g, which holds
    // here because g is local to the run.
    g.lineaire = dose.lineaire;
    g.parPas = dose.parPas;
    g.dose = &dose, g.spectreLET = &spectreLET, g.interactions = &interactions;
    g.nomParticuleHisto = g.nomParticule;
    g.nbGroupesLin = dose.nbGroupesLin, g.pasLin = dose.pasLin, g.eminLin = dose.eminLin,
    g.emaxLin = dose.emaxLin;
    g.nbGroupesLog = dose.nbGroupesLog, g.pasLog = dose.pasLog, g.eminLog = dose.eminLog,
    g.emaxLog = dose.emaxLog;
    g.modeSEE = modeSEE;
    g.nombreElectronsCritique = nombreElectronsCritique;
    g.volumesSensiblesSEE = volumesSensiblesSEE;
    g.fichierListeSpectres = fichierListeSpectres;
    g.nombreFichiersSpectres = nombreFichiersSpectres;
    g.matriceSEE = matriceSEE;
    g.facteurSurface = facteurSurface;
    g.progression = progression;
    g.arret = arret;

    // The generator's own model checks, before any folder is made.
    std::string refus;
    if (!g.VerifierModele(refus)) {
        r.message = refus;
        return r;
    }

    // From here on the disk is modified. A later failure leaves the folders in place, since
    // nothing below removes them.
    const std::string p = g.dossierProjet;
    if (!CreerDossiers(p + "/include") || !CreerDossiers(p + "/src")) {
        r.message = Texte(34005) + " " + p;
        return r;
    }
    if (utilisationGDML) {
        CGdmlExport w;
        w.m_racine = racine;
        w.m_materiaux = listeMateriaux;
        w.m_materiauMonde = materiauMonde;
        w.m_nomBase = nomProjet;
        w.m_dossier = p + "/";
        w.m_cheminFichier = p + "/" + nomProjet + ".gdml";
        w.m_nomSetup = nomSetupGDML;
        if (!emplacementSchemaGDML.empty()) w.m_emplacementSchema = emplacementSchemaGDML;
        // Asking for tessellation turns the materials option on too, even when it is not set
        // itself.
        w.m_optionMateriaux = optionMateriauGDML || optionTesselatedGDML;
        w.m_optionTessellation = optionTesselatedGDML;
        w.m_optionVisible = optionVisibleGDML;
        w.m_optionNommage = optionNommageGDML;
        w.m_rayonMonde = rayonMonde;
        w.m_rayonMondeMinimal = rayonMonde;
        w.m_arret = arret;
        // Each message from the writer overwrites the one before, so only the last is added to the
        // failure text.
        w.m_message = [&](const std::string& t) { refus = t; };
        if (!w.EcrireSansMessage()) {
            r.message = Texte(34645) + (refus.empty() ? std::string() : "\n" + refus);
            return r;
        }
        // The volume the GDML writer gave the element that holds the sensitive solid.
        g.nomVolumeSensible = w.GetNomVolume(porteur, -1) + "__vol";
        // The setup name is read back from the writer, so the project uses the name the writer
        // holds after writing. Like the volume name above, it must be set before EcrireProjet.
        g.nomSetupGDML = w.m_nomSetup;
    }

    // An empty list means success. The folder is reported even when some files could not be
    // written, whereas the earlier refusals leave dossierProjet empty.
    r.nonEcrits = g.EcrireProjet();
    r.dossierProjet = p;
    int ecartes = 0;
    // This second pass over the spectrum is made only for the count of discarded points, which
    // adds a line to the success message.
    if (typeEnergie == 111) g.PointsSpectre(&ecartes);
    if (r.nonEcrits.empty()) {
        r.reussi = true;
        r.message = Format(Texte(85010).c_str(), p.c_str(), CGeant4::kVersionGeant4);
        if (ecartes > 0) r.message += "\n" + Format(Texte(85011).c_str(), ecartes);
    } else {
        // The stop flag selects the message, so a run interrupted by the user is told apart from
        // one where files failed to write.
        r.message = Texte(arret != nullptr && arret->load() ? 85013 : 85012);
        for (const std::string& f : r.nonEcrits) r.message += "\n     " + f;
    }
    return r;
}

// --- Settings store ------------------------------------------------------------------------------

namespace {

// A raw value read only when it has exactly the member's size.
template <class T>
void LireBrut(const std::string& nom, T& v) {
    // The size test keeps memcpy within both buffers and leaves v unchanged on a mismatch. T must
    // be trivially copyable. If a member changes from int32_t to double, its old 4-byte values are
    // ignored.
    std::vector<uint8_t> o;
    if (RegistreLireOctets(cleRegistreApplication, nom, o) && o.size() == sizeof(T))
        std::memcpy(&v, o.data(), sizeof(T));
}
// The byte is compared with 0 instead of being copied into the bool, because a bool holding a byte
// such as 7 would be undefined behaviour.
void LireBool(const std::string& nom, bool& v) {
    std::vector<uint8_t> o;
    if (RegistreLireOctets(cleRegistreApplication, nom, o) && o.size() == 1) v = o[0] != 0;
}
void LireReel(const std::string& nom, double& v) {
    // Starting from the current value means that a missing entry writes the same number back. A
    // stored NaN or infinity is dropped.
    double x = v;
    LireBrut(nom, x);
    if (std::isfinite(x)) v = x;
}
// The type is checked before reading, and an empty stored text counts as absent, so the member
// keeps its current text.
void LireTexte(const std::string& nom, std::string& v) {
    if (RegistreTypeValeur(cleRegistreApplication, nom) != REGISTRE_TEXTE) return;
    std::string t;
    if (RegistreLireTexte(cleRegistreApplication, nom, t) && !t.empty()) v = t;
}
// The bytes are stored exactly as they lie in memory, so the size and layout of T form the stored
// format that LireBrut expects.
template <class T>
void EcrireBrut(const std::string& nom, const T& v) {
    RegistreEcrireOctets(cleRegistreApplication, nom, &v, sizeof(T));
}
void EcrireBool(const std::string& nom, bool v) {
    const uint8_t o = v ? 1 : 0;
    RegistreEcrireOctets(cleRegistreApplication, nom, &o, 1);
}

}  // namespace

// Members whose entry is missing keep the value they had before the call, so loading into a fresh
// object falls back to the defaults in the header.
bool CExportGeant4::Charger() {
    if (cleRegistreApplication.empty() || !RegistreCleExiste(cleRegistreApplication)) return false;
    LireTexte("G4 Nom projet", nomProjet);
    LireBool("G4 Utilisation GDML", utilisationGDML);
    LireBrut("G4 Type de particule", codeParticule);
    LireBrut("G4 Type de scenario", typeScenario);
    LireBrut("G4 Nombre de tirs", nombreTirs);
    const char* axes[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) LireReel(std::string("G4 Source ") + axes[i], centreSource[i]);
    LireReel("G4 Energie incidente", energieIncidente);
    LireReel("G4 DemiLongueur X", demiLongueurX);
    LireReel("G4 DemiLongueur Y", demiLongueurY);
    LireReel("G4 DemiLongueur Z", demiLongueurZ);
    LireReel("G4 Rayon", rayon);
    LireReel("G4 Rayon interne", rayonInterne);
    LireReel("G4 Rayon externe", rayonExterne);
    LireReel("G4 Alpha", alpha);
    LireReel("G4 Theta", theta);
    LireReel("G4 Phi", phi);
    LireBrut("G4 Type de direction", typeDirection);
    LireBrut("G4 Type de distribution angulaire", typeDistributionAngulaire);
    for (int i = 0; i < 3; ++i)
        LireReel(std::string("G4 Direction Tir ") + axes[i], directionTir[i]);
    LireReel("G4 Angle theta min", angleThetaMin);
    LireReel("G4 Angle theta max", angleThetaMax);
    LireReel("G4 Angle phi min", anglePhiMin);
    LireReel("G4 Angle phi max", anglePhiMax);
    LireBool("G4 Faire histogramme", faireHistogramme);
    LireBrut("G4 Type detecteur", typeDetecteur);
    // Histogram settings are stored for the dose object only; spectreLET and interactions are not
    // touched by loading.
    LireBool("G4 Faire interpolation lineaire", dose.lineaire);
    LireBool("G4 Choix pas fixe", dose.parPas);
    LireBrut("G4 Nb energie histogramme", dose.nbGroupesLin);
    LireReel("G4 Energie histogramme", dose.pasLin);
    LireReel("G4 Energie Min histo", dose.eminLin);
    LireReel("G4 Energie Max histo", dose.emaxLin);
    LireBrut("G4 Nb energie histogramme Log", dose.nbGroupesLog);
    LireReel("G4 Energie histogramme Log", dose.pasLog);
    LireReel("G4 Energie Min histo Log", dose.eminLog);
    LireReel("G4 Energie Max histo Log", dose.emaxLog);
    LireTexte("G4 Type de position", typePosition);
    LireTexte("G4 Fichier de Flux", fichierFlux);
    LireTexte("G4 Forme de position", formePosition);
    // The GDML options, read only (their dialog keeps them).
    LireTexte("G4 Setup Name GDML", nomSetupGDML);
    LireTexte("G4 Installation GDML", emplacementSchemaGDML);
    const std::pair<const char*, bool*> options[] = {
        {"G4 Option Materiau GDML", &optionMateriauGDML},
        {"G4 Option Tesselated GDML", &optionTesselatedGDML},
        {"G4 Option Visible GDML", &optionVisibleGDML},
        {"G4 Option Naming GDML", &optionNommageGDML}};
    // These options are stored as 4-byte integers, unlike the one-byte flags above. LireBool would
    // ignore them because of their size, hence the detour through an int32_t.
    for (const auto& [nom, champ] : options) {
        int32_t v = *champ ? 1 : 0;
        LireBrut(nom, v);
        *champ = v != 0;
    }
    // Values outside the known codes are replaced once everything is read: a stored scenario of
    // 250 becomes 102 and an unknown particle becomes the proton. Source values are not corrected
    // here but checked by VerifierSource before an export.
    if (typeScenario < 100 || typeScenario > 108) typeScenario = 102;
    if (IndexParticule(codeParticule) < 0) codeParticule = 2212;
    if (nombreTirs < 1) nombreTirs = 50;
    return true;
}

// The key must already exist, as it is not created here. The GDML setup name, schema location and
// four writer options are left out, so saving does not overwrite them.
bool CExportGeant4::Sauver() const {
    if (cleRegistreApplication.empty() || !RegistreCleExiste(cleRegistreApplication)) return false;
    RegistreEcrireTexte(cleRegistreApplication, "G4 Nom projet", nomProjet);
    EcrireBool("G4 Utilisation GDML", utilisationGDML);
    EcrireBrut("G4 Type de particule", codeParticule);
    EcrireBrut("G4 Type de scenario", typeScenario);
    EcrireBrut("G4 Nombre de tirs", nombreTirs);
    const char* axes[3] = {"X", "Y", "Z"};
    // Reals are written as raw 8-byte doubles, which come back without any loss from text
    // conversion.
    for (int i = 0; i < 3; ++i) EcrireBrut(std::string("G4 Source ") + axes[i], centreSource[i]);
    EcrireBrut("G4 Energie incidente", energieIncidente);
    EcrireBrut("G4 DemiLongueur X", demiLongueurX);
    EcrireBrut("G4 DemiLongueur Y", demiLongueurY);
    EcrireBrut("G4 DemiLongueur Z", demiLongueurZ);
    EcrireBrut("G4 Rayon", rayon);
    EcrireBrut("G4 Rayon interne", rayonInterne);
    EcrireBrut("G4 Rayon externe", rayonExterne);
    EcrireBrut("G4 Alpha", alpha);
    EcrireBrut("G4 Theta", theta);
    EcrireBrut("G4 Phi", phi);
    EcrireBrut("G4 Type de direction", typeDirection);
    EcrireBrut("G4 Type de distribution angulaire", typeDistributionAngulaire);
    for (int i = 0; i < 3; ++i)
        EcrireBrut(std::string("G4 Direction Tir ") + axes[i], directionTir[i]);
    EcrireBrut("G4 Angle theta min", angleThetaMin);
    EcrireBrut("G4 Angle theta max", angleThetaMax);
    EcrireBrut("G4 Angle phi min", anglePhiMin);
    EcrireBrut("G4 Angle phi max", anglePhiMax);
    EcrireBool("G4 Faire histogramme", faireHistogramme);
    EcrireBrut("G4 Type detecteur", typeDetecteur);
    EcrireBool("G4 Faire interpolation lineaire", dose.lineaire);
    EcrireBool("G4 Choix pas fixe", dose.parPas);
    EcrireBrut("G4 Nb energie histogramme", dose.nbGroupesLin);
    EcrireBrut("G4 Energie histogramme", dose.pasLin);
    EcrireBrut("G4 Energie Min histo", dose.eminLin);
    EcrireBrut("G4 Energie Max histo", dose.emaxLin);
    EcrireBrut("G4 Nb energie histogramme Log", dose.nbGroupesLog);
    EcrireBrut("G4 Energie histogramme Log", dose.pasLog);
    EcrireBrut("G4 Energie Min histo Log", dose.eminLog);
    EcrireBrut("G4 Energie Max histo Log", dose.emaxLog);
    RegistreEcrireTexte(cleRegistreApplication, "G4 Type de position", typePosition);
    RegistreEcrireTexte(cleRegistreApplication, "G4 Fichier de Flux", fichierFlux);
    RegistreEcrireTexte(cleRegistreApplication, "G4 Forme de position", formePosition);
    return true;
}
