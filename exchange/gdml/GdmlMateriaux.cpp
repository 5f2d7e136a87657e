// Elements and materials of the GDML reader.
#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "exchange/gdml/CGdmlImport.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CElement.h"
#include "physics_data/CTableElements.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

std::string Attribut(const TiXmlElement* e, const char* nom) {
    const char* v = e->Attribute(nom);
    return v ? v : "";
}

// Takes a literal only: defines and expressions are not resolved here, and a null text fails.
bool Nombre(const char* texte, double& v) { return texte && LireFormat(texte, "%lf", &v) == 1; }

}  // namespace

bool CGdmlImport::GetElement(const std::string& nom, CElement*& element) const {
    const auto it = indexElements_.find(nom);
    if (it == indexElements_.end()) return false;
    element = m_elements[it->second];
    return true;
}

// Number 0 means vacuum, which LireMateriau registers by name without adding an entry to
// m_materiaux.
bool CGdmlImport::GetMateriau(const std::string& nom, int32_t& numero) const {
    const auto it = indexMateriaux_.find(nom);
    if (it == indexMateriaux_.end()) return false;
    numero = m_numerosMateriaux[it->second];
    return true;
}

// Links a GDML name to an element of m_tableElements, by symbol first, then by Z when the symbol
// is absent or unknown. A VACUUM formula succeeds without registering anything.
bool CGdmlImport::LireElement(const TiXmlElement* e) {
    const char* nom = e->Attribute("name");
    const char* formule = e->Attribute("formula");
    double z = 0;
    const bool avecZ = Nombre(e->Attribute("Z"), z);
    if (formule && std::string(formule) == "VACUUM") return true;
    if (!nom) {
        Avertir(Texte(34583));
        return false;
    }
    CElement* element = nullptr;
    if (m_tableElements) {
        if (formule) element = m_tableElements->GetElementParSymbole(formule);
        // The range test comes before the cast, so a NaN or a huge Z never reaches it. A
        // fractional Z is cut: 6.9 gives 6.
        if (!element && avecZ && z >= 1 && z < 1000)
            element = m_tableElements->GetElement(static_cast<int>(z));
    }
    if (!element) {
        Avertir(Texte(34583) + nom);
        return false;
    }
    indexElements_.emplace(nom, m_nomsElements.size());
    m_nomsElements.push_back(nom);
    m_elements.push_back(element);
    return true;
}

// Collects the density and the parts from the children, turns the parts into mass fractions per
// element, then adds the material to m_materiaux. The flags set while reading children are only
// judged after the loop.
bool CGdmlImport::LireMateriau(const TiXmlElement* e) {
    if (!m_materiaux || !m_tableElements) return false;
    const char* attributNom = e->Attribute("name");
    const std::string nom = attributNom ? attributNom : "";
    double zPropre = 0;
    const bool avecZ = Nombre(e->Attribute("Z"), zPropre);
    if (attributNom && (nom == "Vacuum" || nom == "VACUUM" || nom == "Vide" || nom == "VIDE")) {
        indexMateriaux_.emplace(nom, m_nomsMateriaux.size());
        m_nomsMateriaux.push_back(nom);
        m_numerosMateriaux.push_back(0);
        return true;
    }

    double densite = 0, facteurDensite = 1;
    bool avecDensite = false, inconnu = false, refus = false, composites = false, fractions = false;
    struct Part {
        CElement* element;
        double valeur;
    };
    std::vector<Part> parts;
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        const std::string balise = c->ValueStr();
        if (balise == "D") {
            avecDensite = Nombre(c->Attribute("value"), densite);
            if (const char* u = c->Attribute("unit")) facteurDensite = FacteurUnite(u);
        } else if (balise == "Dref") {
            const std::string ref = Attribut(c, "ref");
            double v = 0;
            if (Nombre(ref.c_str(), v)) {
                densite = v;
                avecDensite = true;
            } else if (ref == "universe_mean_density") {
                densite = 1e-25;
                avecDensite = true;
            }
        } else if (balise == "composite" || balise == "fraction") {
            // The count or share and its reference are read together, whatever their order.
            const bool composite = balise == "composite";
            (composite ? composites : fractions) = true;
            double n = 0;
            // Zero passes here: the sums below reject a zero total, and a lone part is set to 1
            // anyway.
            if (!Nombre(c->Attribute("n"), n) || !std::isfinite(n) || n < 0) {
                refus = true;
                continue;
            }
            const std::string ref = Attribut(c, "ref");
            CElement* element = nullptr;
            int32_t numero = 0;
            if (GetElement(ref, element)) {
                parts.push_back({element, n});
            } else if (GetMateriau(ref, numero)) {
                // An earlier material, expanded into its elements; vacuum has none.
                const int i = numero == 0 ? -1 : m_materiaux->RechercherNumero(numero);
                const CMateriau* m = m_materiaux->GetMateriau(i);
                // Only a mass share can be spread over a material's own mass fractions, so a
                // composite naming a material is refused. A share of 0.5 of a material holding 0.2
                // and 0.8 adds parts of 0.1 and 0.4.
                if (composite || !m || m->listeZ.empty() ||
                    m->fractionsMassiques.size() < m->listeZ.size()) {
                    refus = true;
                    continue;
                }
                for (size_t j = 0; j < m->listeZ.size(); ++j) {
                    CElement* x = m_tableElements->GetElement(m->listeZ[j]);
                    if (!x) refus = true;
                    else parts.push_back({x, m->fractionsMassiques[j] * n});
                }
            } else {
                inconnu = true;
            }
        }
    }
    // Applied after the loop, so the place of the unit among the children does not matter: 2700 in
    // KG/M3 gives 2.7.
    densite *= facteurDensite;
    // A refusal outranks an unknown reference, since this test comes before the substitute is
    // built.
    if (!attributNom || !avecDensite || refus || (composites && fractions) ||
        !std::isfinite(densite) || !(densite > 0)) {
        Avertir(Texte(34585) + nom);
        return false;
    }

    CMateriau m;
    m.Vider();
    m.nom = nom;
    m.densite = densite;
    m.tableElements = m_tableElements;
    // One unresolved reference replaces the whole composition, and any Z attribute, by element 13.
    // Only the model's name gets the suffix; nom stays the key, so later references still find the
    // material.
    if (inconnu) {
        m.nom += "_unknown";
        m.listeZ = {13};
        m.fractionsMassiques = {1.0};
        Avertir(Texte(34584) + nom + "_unknown");
    } else if (avecZ) {
        // The material's own Z wins over any composite or fraction children.
        const CElement* x = zPropre >= 1 && zPropre < 1000
                                ? m_tableElements->GetElement(static_cast<int>(zPropre))
                                : nullptr;
        if (!x) {
            Avertir(Texte(34585) + nom);
            return false;
        }
        m.listeZ = {static_cast<int>(x->numeroAtomique)};
        m.fractionsMassiques = {1.0};
    } else {
        if (parts.empty()) return false;
        // A lone part is the whole material, whatever its n was.
        if (parts.size() == 1) {
            parts[0].valeur = 1.0;
        } else if (composites) {
            // Atom counts become mass fractions.
            double somme = 0;
            // For two H and one O: 2 x 1.008 = 2.016 and 1 x 15.999, total 18.015, giving
            // fractions of 0.112 and 0.888.
            for (Part& p : parts) somme += (p.valeur *= p.element->masseMolaire);
            if (!(somme > 0)) {
                Avertir(Texte(34585) + nom);
                return false;
            }
            for (Part& p : parts) p.valeur /= somme;
        } else {
            double somme = 0;
            for (const Part& p : parts) somme += p.valeur;
            if (!(somme > 0)) {
                Avertir(Texte(34585) + nom);
                return false;
            }
            // Shares of 70 and 30 become 0.7 and 0.3; a total within 1e-5 of 1 keeps the figures
            // as written.
            if (std::fabs(somme - 1.0) > 1e-5)
                for (Part& p : parts) p.valeur /= somme;
        }
        // One entry per element, in the order first met.
        for (const Part& p : parts) {
            // Expanded materials can bring the same element several times: shares of 0.3 and 0.2
            // for one Z add up to 0.5. listeZ and fractionsMassiques must keep the same length and
            // order.
            const int z = static_cast<int>(p.element->numeroAtomique);
            const auto it = std::find(m.listeZ.begin(), m.listeZ.end(), z);
            if (it != m.listeZ.end()) {
                m.fractionsMassiques[static_cast<size_t>(it - m.listeZ.begin())] += p.valeur;
            } else {
                m.listeZ.push_back(z);
                m.fractionsMassiques.push_back(p.valeur);
            }
        }
    }
    m.LierElements();
    // At least 1, because 0 stands for vacuum in m_numerosMateriaux.
    m.numero = std::max(m_materiaux->NouveauNumero(), 1);
    int32_t numero;
    // When Ajouter declines, the entry that Rechercher matches to m lends its number, so two GDML
    // names can share one material of the model.
    if (m_materiaux->Ajouter(m)) {
        numero = m_materiaux->materiaux.back().numero;
    } else {
        const int i = m_materiaux->Rechercher(&m);
        const CMateriau* egal = m_materiaux->GetMateriau(i);
        if (!egal) {
            Avertir(Texte(34585) + nom);
            return false;
        }
        numero = egal->numero;
    }
    // Reached only on success, so a refused material leaves no name behind for GetMateriau to
    // find.
    indexMateriaux_.emplace(nom, m_nomsMateriaux.size());
    m_nomsMateriaux.push_back(nom);
    m_numerosMateriaux.push_back(numero);
    return true;
}
