// What Monte Carlo transport needs of the materials before a run: the particle, element and ion
// tables, the material list of the run and the distinct elements its materials use. Preparer
// links and computes every material and element; copies for the transport threads share the
// tables, the material list and the element records.
#pragma once

#include <memory>

#include "physics_data/CTableElements.h"

class CListeMateriaux;
class CMateriau;
class CParticule;
class CTableIons;
class CTableParticules;

class CContexteMateriaux {
public:
    CContexteMateriaux() = default;
    // Keeps the three tables and owns a new, empty element list.
    CContexteMateriaux(CTableParticules* particules, CTableElements* elements, CTableIons* ions);
    CContexteMateriaux(const CContexteMateriaux&) = delete;
    CContexteMateriaux& operator=(const CContexteMateriaux&) = delete;
    ~CContexteMateriaux() = default;

    // Fills this context, which owns no element list, from c: the same tables and material
    // list, a copy of c's element list. The ion pointer is not copied. False when this context
    // already owns an element list (nothing changes).
    bool Copier(const CContexteMateriaux& c);
    // Frees the owned element list.
    void LibererElements();
    // Links and computes every material, then lists their elements once each in ascending Z
    // (computed). False, nothing touched, without element table or material list.
    bool Preparer();

    // Null, or 0, without a material list.
    CMateriau* GetMateriau(int i) const;
    int GetNombreMateriaux() const;
    // Records of the particle table; null without a table.
    CParticule* GetElectron() const;
    CParticule* GetPhoton() const;
    CParticule* GetProton() const;
    CParticule* GetNeutron() const;
    CParticule* GetIon() const { return ion; }
    // Record of a particle code: 2112 neutron, 22 photon, 2212 proton, 1000000000 the ion,
    // any other the electron.
    CParticule* GetParticule(int code) const;

    CTableParticules* tableParticules = nullptr;
    CTableElements* tableElements = nullptr;
    CTableIons* tableIons = nullptr;
    std::unique_ptr<CListeElements> listeElements;
    CListeMateriaux* listeMateriaux = nullptr;
    CParticule* ion = nullptr;
};
