/*
 * Gathers the tables and materials of a run and derives the list of elements in use. The tables
 * and material list are held by plain pointer, while the element list is owned. Preparer needs the
 * element table and material list set beforehand, and computes on those shared records in place,
 * so other contexts pointing to them see the results. The particle getters look records up in the
 * particle table.
 */
#include "model/CContexteMateriaux.h"

#include "model/CListeMateriaux.h"
#include "physics_data/CTableParticules.h"

CContexteMateriaux::CContexteMateriaux(CTableParticules* particules, CTableElements* elements,
                                       CTableIons* ions)
    : tableParticules(particules),
      tableElements(elements),
      tableIons(ions),
      listeElements(std::make_unique<CListeElements>()) {}

// A context built from the three tables already owns a list, so LibererElements has to run before
// it can be filled here. After success a list is present even if c had none.
bool CContexteMateriaux::Copier(const CContexteMateriaux& c) {
    if (listeElements || this == &c) return false;
    tableParticules = c.tableParticules;
    tableElements = c.tableElements;
    tableIons = c.tableIons;
    listeElements = c.listeElements ? std::make_unique<CListeElements>(*c.listeElements)
                                    : std::make_unique<CListeElements>();
    listeMateriaux = c.listeMateriaux;
    return true;
}

void CContexteMateriaux::LibererElements() { listeElements.reset(); }

bool CContexteMateriaux::Preparer() {
    if (!tableElements || !listeMateriaux) return false;
    if (!listeElements) listeElements = std::make_unique<CListeElements>();
    listeElements->Vider();
    listeElements->elements.clear();
    listeElements->tableElements = tableElements;
    for (CMateriau& m : listeMateriaux->materiaux) {
        m.LierElements();
        m.CalculerGrandeurs();
        for (const CElement* lie : m.elements) {
            if (!lie) continue;
            // The element is looked up again by atomic number so that the table's own record is
            // computed and listed. An element the table does not know is skipped.
            CElement* e = tableElements->GetElement(static_cast<int>(lie->numeroAtomique));
            if (!e) continue;
            e->CalculerGrandeursDerivees();
            listeElements->Ajouter(e);
        }
    }
    return true;
}

CMateriau* CContexteMateriaux::GetMateriau(int i) const {
    return listeMateriaux ? listeMateriaux->GetMateriau(i) : nullptr;
}

int CContexteMateriaux::GetNombreMateriaux() const {
    return listeMateriaux ? listeMateriaux->GetTaille() : 0;
}

CParticule* CContexteMateriaux::GetElectron() const {
    return tableParticules ? &tableParticules->electron : nullptr;
}
CParticule* CContexteMateriaux::GetPhoton() const {
    return tableParticules ? &tableParticules->photon : nullptr;
}
CParticule* CContexteMateriaux::GetProton() const {
    return tableParticules ? &tableParticules->proton : nullptr;
}
CParticule* CContexteMateriaux::GetNeutron() const {
    return tableParticules ? &tableParticules->neutron : nullptr;
}

CParticule* CContexteMateriaux::GetParticule(int code) const {
    switch (code) {
        case 2112: return GetNeutron();
        case 22: return GetPhoton();
        case 2212: return GetProton();
        case 1000000000: return GetIon();
        default: return GetElectron();
    }
}
