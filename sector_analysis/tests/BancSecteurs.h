#pragma once
// Test bench of the sector-analysis engines: a model (essai::Modele), its materials, a document,
// dose curves, a recording dialog, a result folder per test, and readers of the result files
// written from their layouts.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dose/CCourbeDose.h"
#include "foundation/CFormeCAO.h"
#include "foundation/FormesPrimitives.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "ray_query/tests/OutilsRayons.h"
#include "sector_analysis/CRayTracing.h"
#include "sector_analysis/CRayTracingCheminMinimum.h"
#include "sector_analysis/ParametresSecteurs.h"

namespace banc {

struct Document : VDocumentModele {
    uint64_t compteur = 1;
    uint64_t GetCompteurModifications() const override { return compteur; }
};

// Records what the engine shows; asks for a stop at the n-th message pump.
struct Dialogue : VDialogueSecteurs {
    std::map<int, std::string> textes;
    std::map<int, bool> visibles;
    bool arret = false, enCours = false;
    int pompes = 0, arreterA = -1;
    std::vector<int> progression;
    bool ArretDemande() const override { return arret; }
    void EffacerArret() override { arret = false; }
    void SetCalculEnCours(bool e) override { enCours = e; }
    void SetTexte(int c, const std::string& t) override { textes[c] = t; }
    std::string GetTexte(int c) const override {
        auto i = textes.find(c);
        return i == textes.end() ? std::string() : i->second;
    }
    void Montrer(int c, bool v) override { visibles[c] = v; }
    void SetProgression(int p) override { progression.push_back(p); }
    void PomperMessages(bool) override {
        if (++pompes == arreterA) arret = true;
    }
};

// D(t) = d0 exp(-t / lambda) tabulated on [0, tmax] mm (log-linear interpolation is exact on it).
inline CCourbeDose CourbeExponentielle(double d0, double lambda, double tmax = 60) {
    std::vector<double> t, d;
    for (double x = 0; x <= tmax + 1e-9; x += 1.0) {
        t.push_back(x);
        d.push_back(d0 * std::exp(-x / lambda));
    }
    CCourbeDose c;
    c.AjouterCourbe(t, d);
    return c;
}

inline std::string DossierEssai(const std::string& nom) {
    const char* base = std::getenv("VOSTREL_TEST_TMP");
    const std::string d = std::string(base ? base : "/tmp") + "/secteurs/" + nom;
    SupprimerArborescence(d);
    CreerDossiers(d);
    return d;
}

struct Banc {
    essai::Modele modele;
    Document document;
    CListeMateriaux materiaux;
    CCourbeDose courbe = CourbeExponentielle(100.0, 5.0);
    CourbeSecteur<CCourbeDose> vue{courbe};
    bool raffinement = true;
    std::string dossier;

    explicit Banc(const std::string& nom) : dossier(DossierEssai(nom)) {
        static const bool langue =
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang");
        EXPECT_TRUE(langue);
        CMateriau vide, alu;
        vide.nom = "Vacuum", vide.densite = 0, vide.numero = 0;
        alu.nom = "Aluminium", alu.densite = 2.7, alu.numero = 1;
        materiaux.Ajouter(vide);
        materiaux.Ajouter(alu);
    }
    // Parameters of a run over the model with detectors at the positions, the total curve on.
    ParametresSecteurs Parametres(const std::vector<CDPoint>& positions, int nTheta, int nPhi) {
        ParametresSecteurs p;
        p.document = &document;
        p.racine = modele.racine.get();
        p.materiaux = &materiaux;
        p.raffinementOctree = &raffinement;
        for (size_t i = 0; i < positions.size(); ++i)
            p.detecteurs.push_back(
                {"Det " + std::to_string(i + 1), "D" + std::to_string(i + 1), positions[i]});
        p.nTheta = nTheta;
        p.nPhi = nPhi;
        p.formatCourbe = 300;
        p.avecElectrons = true;
        p.courbeTotale = &vue;
        EXPECT_TRUE(PreparerCheminsResultats(dossier, "modele", p));
        return p;
    }
};

// An element of a 20 mm CAD cube with a 10 mm void box beside it, and the element's own mesh of
// the two (a 5 mm wall), placed by the transformations; null after a failed meshing.
inline CComposant* ElementCaoAvecVide(essai::Modele& modele,
                                      const std::vector<CTransformation>& placement = {}) {
    auto cao = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "cad");
    cao->densite = 2.7;
    cao->materiau = 1;
    double deflection = 0.001;
    if (!cao->formeCAO->Mailler(FormeBoite(20, 20, 20, 0), deflection)) return nullptr;
    std::vector<std::unique_ptr<CComposant>> vides;
    vides.push_back(essai::Feuille(CComposant::Boite, 10, 10, 10));
    CComposant* e = modele.Element(std::move(cao), std::move(vides), placement);
    e->formeCAO = std::make_unique<CFormeCAO>();
    deflection = 0.001;
    if (!e->formeCAO->Mailler(FormeBoite(20, 20, 20, 5), deflection)) return nullptr;
    e->etatMaillage = CComposant::MaillageConstruit;
    return e;
}

// The five ways of measuring: slant path direct or by merged lists, minimum path by the second
// ray, merged, or by the mean normals.
enum Moteur { Oblique, ObliqueListes, MinimumDirect, MinimumListes, MinimumNormales };
constexpr Moteur kMoteurs[] = {Oblique, ObliqueListes, MinimumDirect, MinimumListes,
                               MinimumNormales};

// A run without dialog by one of them (the method flags set here); "" or why it failed.
inline std::string LancerSansDialogue(Moteur m, ParametresSecteurs p) {
    p.parListes = m == ObliqueListes || m == MinimumListes || m == MinimumNormales;
    p.normalesMoyennes = m == MinimumNormales;
    if (m == Oblique || m == ObliqueListes) {
        CRayTracing e;
        e.parametres = p;
        return e.LancerCalculSansDialogue(nullptr) ? std::string() : e.erreur + " ";
    }
    CRayTracingCheminMinimum e;
    e.parametres = p;
    return e.LancerCalculSansDialogue() ? std::string() : e.erreur + " ";
}

// The text with its dates and times masked, for comparing result files of two runs.
inline std::string SansDates(const std::string& s) {
    static const std::regex date("[0-9]{4}/[0-9]{2}/[0-9]{2}\t[0-9]{2}:[0-9]{2}:[0-9]{2}");
    return std::regex_replace(s, date, "YYYY/MM/DD\tHH:MM:SS");
}

inline std::string Lire(const std::string& chemin) {
    std::string s;
    LireFichier(chemin, s);
    return s;
}

// Lines of a CR-LF file; false when a line feed comes without its carriage return.
inline bool LignesCrLf(const std::string& texte, std::vector<std::string>& lignes) {
    lignes.clear();
    size_t debut = 0;
    for (size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] != '\n') continue;
        if (i == 0 || texte[i - 1] != '\r') return false;
        lignes.push_back(texte.substr(debut, i - 1 - debut));
        debut = i + 1;
    }
    if (debut != texte.size()) lignes.push_back(texte.substr(debut));
    return true;
}

// One detector block of a sector file.
struct Bloc {
    int numero = 0;
    std::string nom;
    double x = 0, y = 0, z = 0;
    long long rayons = 0;
    int nPhi = 0, nTheta = 0;
    std::vector<double> thetas, pas;
    std::vector<double> valeurs;
};

// Reads the blocks after the "#" header: "# DETECTOR n : "name" (x y z)", "N nPhi nTheta", then
// per polar bin " j   θ°   Δφ°" and its nPhi values, ten to a line.
inline std::vector<Bloc> LireSecteurs(const std::string& chemin) {
    std::vector<std::string> l;
    EXPECT_TRUE(LignesCrLf(Lire(chemin), l)) << chemin;
    std::vector<Bloc> blocs;
    size_t i = 0;
    while (i < l.size()) {
        if (l[i].rfind("# DETECTOR ", 0) != 0) {
            ++i;
            continue;
        }
        Bloc b;
        const std::string& t = l[i];
        const size_t q1 = t.find('"'), q2 = t.rfind('"');
        b.numero = std::stoi(t.substr(11, t.find(" : ") - 11));
        b.nom = t.substr(q1 + 1, q2 - q1 - 1);
        EXPECT_EQ(LireFormat(t.c_str() + q2 + 1, " (%lf %lf %lf)", &b.x, &b.y, &b.z), 3) << t;
        ++i;
        EXPECT_EQ(LireFormat(l[i].c_str(), "%lld %d %d", &b.rayons, &b.nPhi, &b.nTheta), 3) << l[i];
        ++i;
        for (int j = 1; j <= b.nTheta; ++j, ++i) {
            int k = 0;
            double th = 0, pas = 0;
            EXPECT_EQ(LireFormat(l[i].c_str(), " %d %lf\xC2\xB0 %lf\xC2\xB0", &k, &th, &pas), 3)
                << l[i];
            EXPECT_EQ(k, j);
            b.thetas.push_back(th);
            b.pas.push_back(pas);
            int lus = 0;
            while (lus < b.nPhi) {
                ++i;
                std::istringstream s(l[i]);
                double v;
                int surLigne = 0;
                while (s >> v) b.valeurs.push_back(v), ++lus, ++surLigne;
                EXPECT_TRUE(surLigne == 10 || lus == b.nPhi) << l[i];
            }
        }
        blocs.push_back(b);
    }
    return blocs;
}

// The rows of a dose table: number, total dose, name (trimmed).
struct LigneDose {
    int numero = 0;
    double dose = 0;
    std::string nom;
};
inline std::vector<LigneDose> LireDoses(const std::string& chemin) {
    std::vector<std::string> l;
    EXPECT_TRUE(LignesCrLf(Lire(chemin), l)) << chemin;
    std::vector<LigneDose> r;
    for (const auto& t : l) {
        if (t.empty() || t[0] == '#') continue;
        const auto champs = TexteDecouper(t, '|');
        EXPECT_GE(champs.size(), 4u) << t;
        if (champs.size() < 4) continue;
        LigneDose d;
        EXPECT_TRUE(LireEntier(champs[0], d.numero)) << t;
        EXPECT_TRUE(LireDouble(champs[1], d.dose)) << t;
        d.nom = TexteSupprimerEspaces(champs[2]);
        r.push_back(d);
    }
    return r;
}

}  // namespace banc
