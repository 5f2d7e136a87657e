// The generated MaterialDefinition: the Geant4 elements of the model's materials, a vacuum and
// one Geant4 material per material the model uses (or the world's), named by its identifier.
#include <algorithm>
#include <set>

#include "geant4_export/CGeant4.h"
#include "geant4_export/ModelesGeant4.h"
#include "geant4_export/TexteCpp.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "physics_data/CTableElements.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// A density that is zero, negative or not a number fails the test, since NaN > 0 is false. The
// world's material is kept even when no component contains it, and with a null root it is the only
// one that can be kept.
bool Selectionne(const CMateriau& m, const CComposant* racine, int32_t monde) {
    if (!(m.densite > 0)) return false;
    return m.numero == monde || (racine != nullptr && racine->ContientMateriau(m.numero));
}

}  // namespace

void CGeant4::EcrireMaterialDefinitionHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        // One pointer per atomic number of the element table, so that every element a material
        // may hold is declared.
        std::string elements, materiaux;
        // Without an element table the section stays empty. Atomic numbers start at 1, so the
        // upper bound is included in the loop.
        if (tableElements != nullptr)
            for (int z = 1; z <= tableElements->nombreElements; ++z) {
                const CElement* e = tableElements->GetElement(z);
                if (e == nullptr || e->symbole.empty()) continue;
                elements += Format("    G4Element* %s_El;    // Z = %d\n", e->symbole.c_str(), z);
            }
        if (listeMateriaux != nullptr) {
            // The identifiers are read with an index that counts only materials of positive
            // density. With densities 1.0, 0 and 2.7, the first material takes ids[0] and the
            // third ids[1].
            const std::vector<std::string> ids = IdentifiantsMateriaux(*listeMateriaux);
            size_t i = 0;
            for (const CMateriau& m : listeMateriaux->materiaux) {
                if (!(m.densite > 0)) continue;
                if (Selectionne(m, racine, materiauMonde))
                    materiaux += "    G4Material* " + ids[i] + ";\n";
                // The index advances for unselected materials too; moving this into the test above
                // would give every later material the identifier of another one.
                ++i;
            }
        }
        s += RemplirModele("MaterialDefinition.hh",
                           {{"Elements", elements}, {"Materiaux", materiaux}});
    });
}

void CGeant4::EcrireMaterialDefinitionCC(std::string chemin) {
    // Filled while the source text is built and read after the write, so that the user gets one
    // message for all the materials concerned.
    std::vector<std::string> incomplets;
    const bool ecrit = EcrireSourceAvec(chemin, [&](std::string& s) {
        std::string elements, materiaux;
        // The set gives one creation per element, in increasing atomic number, however many
        // materials share it. It is filled from the whole list, including materials that
        // Selectionne rejects. The header declares a pointer for the full table; only the elements
        // gathered here are created.
        std::set<int> zs;
        if (listeMateriaux != nullptr)
            for (const CMateriau& m : listeMateriaux->materiaux)
                for (const int z : m.listeZ)
                    if (z != 0) zs.insert(z);
        for (const int z : zs) {
            const CElement* e = tableElements != nullptr ? tableElements->GetElement(z) : nullptr;
            if (e == nullptr) continue;  // refused before writing
            // The generated code reuses one variable a, so this assignment has to come just before
            // the G4Element that reads it.
            elements += Format("    a = %.6f*g/mole;\n", e->masseMolaire);
            elements += Format("    %s_El = new G4Element(name=", e->symbole.c_str()) +
                        ChaineCpp(e->nom) +
                        Format(", symbol=\"%s\", z=%2.0f, a);\n\n", LitteralCpp(e->symbole).c_str(),
                               e->numeroAtomique);
        }
        if (listeMateriaux != nullptr) {
            const std::vector<std::string> ids = IdentifiantsMateriaux(*listeMateriaux);
            size_t i = 0;
            for (const CMateriau& m : listeMateriaux->materiaux) {
                if (!(m.densite > 0)) continue;
                // The index moves on before the selection test, for the same reason as in the
                // header: identifiers and declared pointers must match between the two generated
                // files.
                const std::string& id = ids[i++];
                if (!Selectionne(m, racine, materiauMonde)) continue;
                // A material without elements gets no G4Material; its identifier is kept for the
                // message shown at the end.
                if (m.listeZ.empty()) {
                    incomplets.push_back(id);
                    continue;
                }
                materiaux += Format("    density = %.6f*g/cm3;\n", m.densite);
                materiaux += "    " + id + " = new G4Material(name=" + ChaineCpp(id) +
                             Format(", density, nel=%d);\n", static_cast<int>(m.listeZ.size()));
                // The loop writes one AddElement per entry of listeZ, which is the count announced
                // as nel above; Geant4 expects the two to agree.
                for (size_t j = 0; j < m.listeZ.size(); ++j) {
                    const CElement* e =
                        tableElements != nullptr ? tableElements->GetElement(m.listeZ[j]) : nullptr;
                    // A list of fractions shorter than the list of elements gives 0 for the
                    // missing ones. A fraction of 0.25 is written as 25.000000*perCent.
                    const double f =
                        j < m.fractionsMassiques.size() ? m.fractionsMassiques[j] : 0.0;
                    materiaux += Format("    %s->AddElement(%2s_El, %10.6f*perCent);\n", id.c_str(),
                                        e != nullptr ? e->symbole.c_str() : "", f * 100);
                }
                materiaux += "\n";
            }
        }
        s += RemplirModele("MaterialDefinition.cc",
                           {{"Elements", elements}, {"Materiaux", materiaux}});
    });
    if (!ecrit) return;  // the identifiers of the export stay as they were
    // The vacuum takes index 0, so identifier k of the list is found at k + 1. Using assign also
    // drops the names of an earlier export instead of adding to them.
    nomsMateriaux.assign(1, "vacuum");
    if (listeMateriaux != nullptr)
        for (const std::string& id : IdentifiantsMateriaux(*listeMateriaux))
            nomsMateriaux.push_back(id);
    if (!incomplets.empty()) {
        std::string texte = Texte(34917);
        for (const std::string& id : incomplets) texte += "     " + id + "\n";
        BoiteMessage(texte, MB_OK);
    }
}
