// The generated MaterialDefinition: the Geant4 elements of the model's materials, a vacuum and
// one Geant4 material per material the model uses (or the world's), named by its identifier.
#include <algorithm>
#include <set>

#include "geant4_export/CGeant4.h"
#include "geant4_export/TexteCpp.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "physics_data/CTableElements.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

const char* kTirets = "    // ------------------------------------------------------------\n";

// A section comment between dashed lines.
void Section(std::string& s, const char* titre) {
    s += kTirets;
    s += std::string("    // ") + titre + "\n";
    s += kTirets;
}

bool Selectionne(const CMateriau& m, const CComposant* racine, int32_t monde) {
    if (!(m.densite > 0)) return false;
    return m.numero == monde || (racine != nullptr && racine->ContientMateriau(m.numero));
}

}  // namespace

void CGeant4::EcrireMaterialDefinitionHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s += "#include \"globals.hh\"\n";
        s += "#include \"G4Material.hh\"\n\n";
        s += "class G4Material;\n\n";
        s += "class MaterialDefinition\n{\n";
        s += "public:\n";
        s += "    MaterialDefinition();\n";
        s += "    ~MaterialDefinition();\n\n";
        s += "    void DefineMaterials();\n\n";
        Section(s, "Define Elements");
        // One pointer per atomic number of the element table, so that every element a material
        // may hold is declared.
        if (tableElements != nullptr)
            for (int z = 1; z <= tableElements->nombreElements; ++z) {
                const CElement* e = tableElements->GetElement(z);
                if (e == nullptr || e->symbole.empty()) continue;
                s += Format("    G4Element* %s_El;    // Z = %d\n", e->symbole.c_str(), z);
            }
        s += "\n";
        Section(s, "Define vacuum");
        s += "    G4Material* vacuum;\n\n";
        Section(s, "Define materials");
        if (listeMateriaux != nullptr) {
            const std::vector<std::string> ids = IdentifiantsMateriaux(*listeMateriaux);
            size_t i = 0;
            for (const CMateriau& m : listeMateriaux->materiaux) {
                if (!(m.densite > 0)) continue;
                if (Selectionne(m, racine, materiauMonde)) s += "    G4Material* " + ids[i] + ";\n";
                ++i;
            }
        }
        s += "};\n";
        EcrireFinEntete(s);
    });
}

void CGeant4::EcrireMaterialDefinitionCC(std::string chemin) {
    std::vector<std::string> incomplets;
    const bool ecrit = EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += "#include \"MaterialDefinition.hh\"\n";
        s += "#include \"G4SystemOfUnits.hh\"\n";
        s += "#include \"G4ios.hh\"\n\n";
        s += "MaterialDefinition::MaterialDefinition()\n{\n}\n\n";
        s += "MaterialDefinition::~MaterialDefinition()\n{\n}\n\n";
        s += "void MaterialDefinition::DefineMaterials()\n{\n";
        s += "    G4double a, iz, z, density, temperature, pressure;\n";
        s += "    G4String name, symbol;\n";
        s += "    G4int nel;\n\n";

        Section(s, "Define elements");
        std::set<int> zs;
        if (listeMateriaux != nullptr)
            for (const CMateriau& m : listeMateriaux->materiaux)
                for (const int z : m.listeZ)
                    if (z != 0) zs.insert(z);
        for (const int z : zs) {
            const CElement* e = tableElements != nullptr ? tableElements->GetElement(z) : nullptr;
            if (e == nullptr) continue;  // refused before writing
            s += Format("    a = %.6f*g/mole;\n", e->masseMolaire);
            s += Format("    %s_El = new G4Element(name=", e->symbole.c_str()) + ChaineCpp(e->nom) +
                 Format(", symbol=\"%s\", z=%2.0f, a);\n\n", LitteralCpp(e->symbole).c_str(), e->numeroAtomique);
        }

        Section(s, "Define vacuum");
        s += Format("    a = %.6f*g/mole;\n", 1.0);
        s += Format("    density = %.1e*g/cm3;\n", 1e-25);
        s += "    vacuum = new G4Material(name=\"Vacuum\", z=1., a, density);\n\n";

        Section(s, "Define materials from elements");
        if (listeMateriaux != nullptr) {
            const std::vector<std::string> ids = IdentifiantsMateriaux(*listeMateriaux);
            size_t i = 0;
            for (const CMateriau& m : listeMateriaux->materiaux) {
                if (!(m.densite > 0)) continue;
                const std::string& id = ids[i++];
                if (!Selectionne(m, racine, materiauMonde)) continue;
                if (m.listeZ.empty()) {
                    incomplets.push_back(id);
                    continue;
                }
                s += Format("    density = %.6f*g/cm3;\n", m.densite);
                s += "    " + id + " = new G4Material(name=" + ChaineCpp(id) +
                     Format(", density, nel=%d);\n", static_cast<int>(m.listeZ.size()));
                for (size_t j = 0; j < m.listeZ.size(); ++j) {
                    const CElement* e = tableElements != nullptr ? tableElements->GetElement(m.listeZ[j]) : nullptr;
                    const double f = j < m.fractionsMassiques.size() ? m.fractionsMassiques[j] : 0.0;
                    s += Format("    %s->AddElement(%2s_El, %10.6f*perCent);\n", id.c_str(),
                                e != nullptr ? e->symbole.c_str() : "", f * 100);
                }
                s += "\n";
            }
        }
        s += "//    G4cout << *(G4Material::GetMaterialTable()) << G4endl;\n";
        s += "}\n";
    });
    if (!ecrit) return;  // the identifiers of the export stay as they were
    nomsMateriaux.assign(1, "vacuum");
    if (listeMateriaux != nullptr)
        for (const std::string& id : IdentifiantsMateriaux(*listeMateriaux)) nomsMateriaux.push_back(id);
    if (!incomplets.empty()) {
        std::string texte = Texte(34917);
        for (const std::string& id : incomplets) texte += "     " + id + "\n";
        BoiteMessage(texte, MB_OK);
    }
}
