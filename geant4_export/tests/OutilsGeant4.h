#pragma once
// Test helpers of the Geant4 export: a fresh folder with the instance's temporary folder, the
// English texts, the element table, small models built in code, a generator filled as the export
// run fills it, and the compilation of generated sources against the stand-in headers.
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Application.h"
#include "foundation/CTransformation.h"
#include "geant4_export/CExportGeant4.h"
#include "geant4_export/CGeant4.h"
#include "geant4_export/TexteCpp.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "physics_data/CTableElements.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Processus.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "platform/tests/OutilsTest.h"

inline CTableElements& TableElementsTest() {
    static CTableElements* t = [] {
        // The element names come from the language file.
        ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang");
        auto* x = new CTableElements();
        x->Remplir();
        return x;
    }();
    return *t;
}

inline CMateriau Materiau(const std::string& nom, int numero, double densite, std::vector<int> z,
                          std::vector<double> f) {
    CMateriau m;
    m.nom = nom;
    m.numero = numero;
    m.densite = densite;
    m.listeZ = std::move(z);
    m.fractionsMassiques = std::move(f);
    return m;
}

inline CTransformation Translation(double x, double y, double z) {
    return CTransformation(CTransformation::Translation, x, y, z, 0, 0, 0, 0);
}
inline CTransformation Rotation(double ax, double ay, double az, double degres) {
    return CTransformation(CTransformation::Rotation, ax, ay, az, 0, 0, 0, degres);
}

// A model: structure > region > elements, each element holding its primitives.
struct ModeleTest {
    std::unique_ptr<CComposant> racine =
        std::make_unique<CComposant>(CComposant::Structure, 0, "Model");
    CComposant* region = nullptr;
    CListeMateriaux materiaux;

    ModeleTest() {
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "Region");
        region = racine->InsererEnfant(0, r);
        materiaux.tableElements = &TableElementsTest();
        materiaux.Ajouter(Materiau("Aluminium 2024", 1, 2.7, {13}, {1.0}));
    }
    CComposant* Element(const std::string& nom, CComposant* groupe = nullptr) {
        if (groupe == nullptr) groupe = region;
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, nom);
        return groupe->InsererEnfant(groupe->NbEnfants(), e);
    }
    // A child of the element; solid (material 1 unless given) or void (densite <= 0).
    static CComposant* Enfant(CComposant* element, int32_t type, const std::string& nom,
                              bool solide, int materiau = 1) {
        auto c = std::make_unique<CComposant>(type, 0, nom);
        CComposant* x = element->InsererEnfant(element->NbEnfants(), c);
        x->type = type;
        x->materiau = solide ? materiau : 0;
        x->densite = solide ? 2.7 : 0;
        return x;
    }
};

// The model of the export runs: an aluminium box "Box" with a box void "Hole" in the element
// "Casing", and a silicon cylinder "Cylinder" along X in the element "Diode".
struct ModeleExport {
    CComposant *boite = nullptr, *vide = nullptr, *cylindre = nullptr;
};
inline ModeleExport ConstruireModeleExport(ModeleTest& m) {
    ModeleExport r;
    m.materiaux.Ajouter(Materiau("Silicon", 2, 2.33, {14}, {1.0}));
    CComposant* e = m.Element("Casing");
    r.boite = ModeleTest::Enfant(e, CComposant::Boite, "Box", true);
    r.boite->DefinirBoite(40, 40, 40, 0, 1);
    r.vide = ModeleTest::Enfant(e, CComposant::Boite, "Hole", false);
    r.vide->DefinirBoite(10, 10, 10, 0, 1);
    r.cylindre = ModeleTest::Enfant(m.Element("Diode"), CComposant::CylindreX, "Cylinder", true, 2);
    r.cylindre->dim1 = 2, r.cylindre->dim2 = 5;
    r.cylindre->densite = 2.33;
    return r;
}
// The export run of that model saved as cheminModele, a proton source, the cylinder sensitive.
inline void PreparerExport(CExportGeant4& x, ModeleTest& m, const ModeleExport& e,
                           const std::string& cheminModele) {
    x.cheminModele = cheminModele;
    x.racine = m.racine.get();
    x.listeMateriaux = &m.materiaux;
    x.tableElements = &TableElementsTest();
    x.volumeSensible = e.cylindre;
    x.nomProjet = "Essai";
    x.codeParticule = 2212;
}

class Geant4Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
        dossier = DossierTestFrais("geant4_export");
        ASSERT_FALSE(dossier.empty());
        CreerDossiers(dossier + "temp");
        ancienTemporaire = dossierTemporaire;
        dossierTemporaire = dossier + "temp";
        FileReponsesTest::Vider();
    }
    void TearDown() override {
        dossierTemporaire = ancienTemporaire;
        FileReponsesTest::Vider();
        SupprimerArborescence(dossier);
    }

    // The generator as the export run fills it, writing into <dossier>/<sous>/.
    void Preparer(CGeant4& g, ModeleTest& m, const std::string& sous = "Geant4") {
        g.nomProjet = "Essai";
        g.racine = m.racine.get();
        if (!(g.racine->dim1 > 0)) g.racine->dim1 = 100;
        g.dossierModele = dossier + "modele";
        g.dossierProjet = dossier + sous;
        CreerDossiers(g.dossierProjet + "/include");
        CreerDossiers(g.dossierProjet + "/src");
        g.tableElements = &TableElementsTest();
        g.listeMateriaux = &m.materiaux;
        g.materiauMonde = 0;
        g.rayonMonde = 0;
        g.nomsMateriaux = {Texte(34303)};
        g.numerosMateriaux = {0};
        const std::vector<std::string> ids = IdentifiantsMateriaux(m.materiaux);
        for (const CMateriau& x : m.materiaux.materiaux)
            if (x.densite > 0) g.numerosMateriaux.push_back(x.numero);
        g.nomsMateriaux.insert(g.nomsMateriaux.end(), ids.begin(), ids.end());
        g.typeDetecteur = 600;
        g.nomDetecteur = "Dose";
        g.dateImposee = true;
        g.anneeImposee = 2026, g.moisImpose = 3, g.jourImpose = 14;
    }

    std::string Lire(const std::string& chemin) {
        std::string s;
        LireFichier(chemin, s);
        return s;
    }
    // A text-mode file as it reads in memory (CR-LF -> LF).
    std::string LireTexte(const std::string& chemin) {
        std::string s = Lire(chemin), r;
        for (size_t i = 0; i < s.size(); ++i)
            if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) r += s[i];
        return r;
    }

    std::string dossier;
    std::string ancienTemporaire;
};

inline std::string DossierStandIns() { return std::string(VOSTREL_TEST_DATA) + "/stand_ins"; }
// The compiler command on the generated sources of a project, over the stand-in toolkit.
inline std::vector<std::string> CommandeCompilation(const std::string& projet,
                                                    const std::vector<std::string>& sources) {
    std::vector<std::string> a = {VOSTREL_CXX, "-std=c++17", "-I" + projet + "/include",
                                  "-I" + DossierStandIns()};
    for (const std::string& s : sources) a.push_back(s);
    return a;
}

// A word of a shell line, quoted.
inline std::string MotShell(const std::string& m) {
    std::string r = "'";
    for (char c : m) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// A build of a generated project is bounded work (its sources, each compiled once); it runs
// without a time limit, so a loaded machine makes it slower, never failed.
// The command that builds a generated project into an executable: a script written into the
// project compiles each source alone, through the compiler cache when the machine has one, then
// links them. The tests build many projects whose sources are mostly the same, so each distinct
// source is compiled once. Every path the compiler sees is relative to the project: the
// stand-ins and the sources from outside it are reached through links in its objets/ folder, so
// that another run, or a fresh clone elsewhere, finds the same cache entries. The cache hashes
// the preprocessed text: a source's __has_include answers differ between projects whose headers
// differ, which the cache's direct mode does not see.
inline std::vector<std::string> CommandeConstruction(const std::string& projet,
                                                     const std::vector<std::string>& sources,
                                                     const std::vector<std::string>& options,
                                                     const std::string& executable) {
    auto relatif = [&](const std::string& f) {
        return f.rfind(projet + "/", 0) == 0 ? f.substr(projet.size() + 1) : std::string();
    };
    std::string script =
        "set -e\ncd " + MotShell(projet) + "\nmkdir -p objets\nln -sfn " +
        MotShell(DossierStandIns()) +
        " objets/stand_ins\nexport CCACHE_NODIRECT=1\n"
        "if command -v ccache >/dev/null 2>&1; then cache=ccache; else cache=; fi\n";
    std::string lien = MotShell(VOSTREL_CXX);
    for (size_t i = 0; i < sources.size(); ++i) {
        std::string source = relatif(sources[i]);
        if (source.empty()) {
            const size_t barre = sources[i].rfind('/');
            source = "objets/" + std::to_string(i) + "-" +
                     sources[i].substr(barre == std::string::npos ? 0 : barre + 1);
            script += "ln -sfn " + MotShell(sources[i]) + " " + MotShell(source) + "\n";
        }
        const std::string objet = "objets/" + std::to_string(i) + ".o";
        script += "$cache " + MotShell(VOSTREL_CXX) + " -std=c++17";
        for (const std::string& o : options) script += " " + MotShell(o);
        script += " -Iinclude -Iobjets/stand_ins -c " + MotShell(source) + " -o " + objet + "\n";
        lien += " " + objet;
    }
    script += lien + " -o " +
              MotShell(relatif(executable).empty() ? executable : relatif(executable)) + "\n";
    EcrireFichierAtomique(projet + "/construire.sh", script);
    return {"/bin/sh", projet + "/construire.sh"};
}
