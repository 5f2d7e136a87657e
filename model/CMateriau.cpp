/*
 * Turns a composition (atomic numbers and mass fractions) and a density into atom and electron
 * densities, a radiation length and ionisation parameters. LierElements must run first, since
 * CalculerGrandeurs reads the element pointers it fills. The flag grandeursCalculees makes later
 * calls return at once. Copies take the inputs and links but not the results, so they have to be
 * computed again.
 */
#include "model/CMateriau.h"

#include <cmath>
#include <limits>

#include "foundation/CConstantes.h"
#include "model/CFormuleChimique.h"
#include "physics_data/CTableElements.h"
#include "platform/Texte.h"

CMateriau::CMateriau() { Vider(); }

CMateriau::CMateriau(const CMateriau& m) {
    CopierDe(m);
    tablesTransport = true;
}

CMateriau& CMateriau::operator=(const CMateriau& m) {
    // CopierDe empties the target first, so self-assignment would wipe the source.
    if (this == &m) return *this;
    CopierDe(m);
    // Assignment takes m's flag, whereas copy construction sets it to true.
    tablesTransport = m.tablesTransport;
    return *this;
}

void CMateriau::CopierDe(const CMateriau& m) {
    Vider();
    densite = m.densite;
    numero = m.numero;
    nom = m.nom;
    commentaire = m.commentaire;
    tableElements = m.tableElements;
    listeZ = m.listeZ;
    fractionsMassiques = m.fractionsMassiques;
    indicesIsotopes = m.indicesIsotopes;
    elements = m.elements;
    etat = m.etat;
    temperature = m.temperature;
    pression = m.pression;
}

void CMateriau::Vider() {
    nom.clear();
    commentaire.clear();
    densite = 0.0;
    numero = -1;
    tableElements = nullptr;
    listeZ.clear();
    fractionsMassiques.clear();
    indicesIsotopes.clear();
    elements.clear();
    grandeursCalculees = false;
    etat = 100;
    temperature = 298.0;
    pression = 101325.0;
    atomesParVolume.clear();
    totalAtomesParVolume = -1.0;
    electronsParVolume = -1.0;
    densiteElectronique = -1.0;
    longueurRadiation = -1.0;
    tablesTransport = true;
}

bool CMateriau::EstEgal(const CMateriau* autre) const {
    // An unnamed material equals nothing, not even itself.
    if (!autre || nom.empty() || autre->nom.empty()) return false;
    // Names that differ in length differ whatever their case.
    if (nom.size() != autre->nom.size() || TexteComparerSansCasse(nom, autre->nom) != 0)
        return false;
    // The tolerance is absolute: 1.0 and 1.0000005 match, 1.0 and 1.000002 do not. The negated
    // test also rejects a NaN density.
    if (!(std::fabs(densite - autre->densite) < 1e-6)) return false;
    // Order counts: the same elements listed in another order compare as different.
    return listeZ == autre->listeZ && fractionsMassiques == autre->fractionsMassiques;
}

void CMateriau::LierElements() {
    if (listeZ.empty() || !tableElements) return;
    elements.clear();
    // Entry i stays aligned with listeZ[i], on which CalculerGrandeurs relies.
    for (const int z : listeZ) elements.push_back(tableElements->GetElement(z));
}

void CMateriau::CalculerGrandeurs() {
    if (grandeursCalculees) return;
    // Each early return leaves grandeursCalculees false, so a later call can succeed once the
    // inputs are complete.
    if (listeZ.empty() || !(densite > 0) || elements.empty()) return;
    // An entry without its element (a Z the table does not hold) cannot be computed.
    if (elements.size() != listeZ.size() || fractionsMassiques.size() < elements.size()) return;
    for (const CElement* e : elements)
        if (!e) return;
    const CConstantes c;
    totalAtomesParVolume = 0;
    electronsParVolume = 0;
    atomesParVolume.assign(elements.size(), 0.0);
    double s = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        const CElement& e = *elements[i];
        // With densite in g/cm3 and masseMolaire in g/mol, 1e6 gives atoms per m3: hydrogen in
        // water (density 1, fraction 0.1119, molar mass 1.008) gives about 6.69e28.
        const double n = densite * c.nombreAvogadro * 1e6 * fractionsMassiques[i] / e.masseMolaire;
        atomesParVolume[i] = n;
        totalAtomesParVolume += n;
        electronsParVolume += e.numeroAtomique * n;
        s += n * e.facteurRadTsai;
    }
    densiteElectronique = electronsParVolume;
    // The inverse of the summed contributions, times 1000: a sum of 2 gives 500.
    longueurRadiation = 1000.0 * (s > 0 ? 1.0 / s : std::numeric_limits<double>::max());
    // Only 100 is replaced, so a state already set, or copied from a computed material, is kept
    // even if the density has changed since.
    if (etat == 100) etat = densite <= c.seuilDensiteGaz ? 103 : 101;
    // Must follow the steps above, as it hands over etat and the atom and electron densities.
    PreparerParametresIonisation();
    parametresIonisation.Calculer();
    grandeursCalculees = true;
}

void CMateriau::PreparerParametresIonisation() {
    CParametresIonisationMateriau& p = parametresIonisation;
    p.Vider();
    p.nbElements = static_cast<int>(listeZ.size());
    if (p.nbElements == 0) return;
    p.nomMateriau = nom;
    for (int i = 0; i < p.nbElements; ++i) {
        // An entry without a linked element gets a default CElement, which keeps the lists
        // parallel.
        CElement e;
        if (i < static_cast<int>(elements.size()) && elements[i]) e.Copier(*elements[i]);
        p.elements.push_back(e);
        p.fractionsMassiques.push_back(fractionsMassiques[i]);
    }
    p.atomesParVolume = atomesParVolume;
    p.totalAtomesParVolume = totalAtomesParVolume;
    p.electronsParVolume = electronsParVolume;
    p.etat = etat;
    p.densite = densite;
    p.pression = pression;
    p.temperature = temperature;
}

void CMateriau::SeparerNomEtCommentaire() {
    std::string travail = TexteSupprimerEspaces(nom);
    std::string remarque;
    // Only the last word can become the comment. "Eau [pure]" gives the name "Eau" and the comment
    // "pure"; in "Eau [tres pure]" the last word is "pure]", which fails the bracket test and is
    // tried as a formula.
    const size_t p = travail.find_last_of(' ');
    if (p != std::string::npos && p > 0) {
        const std::string mot = travail.substr(p + 1);
        if (!mot.empty() && mot.front() == '[' && mot.find(']') == mot.size() - 1) {
            remarque = mot.substr(1, mot.size() - 2);
            travail.resize(p);
        } else {
            CFormuleChimique formule(mot);
            formule.tableElements = tableElements;
            // A last word that parses as a formula with mass fractions is moved too; otherwise the
            // name stays whole.
            if (formule.Analyser() && !formule.fractionsMassiques.empty()) {
                remarque = mot;
                travail.resize(p);
            }
        }
    }
    nom = TexteSupprimerEspaces(travail);
    // Replaces any earlier comment, with an empty one when nothing was split off.
    commentaire = TexteSupprimerEspaces(remarque);
    if (nom.empty()) {
        nom = commentaire;
        commentaire.clear();
    }
}

CElement* CMateriau::GetElement(int i) const {
    if (elements.empty()) return nullptr;
    // Out-of-range indices are clamped: with 3 elements, -1 gives the first and 7 the last.
    if (i < 0) i = 0;
    if (i >= static_cast<int>(elements.size())) i = static_cast<int>(elements.size()) - 1;
    return elements[i];
}

int CMateriau::GetTailleMemoire() const {
    // An estimate based on element counts, not on the capacity the containers reserve.
    const size_t taille = sizeof(CMateriau) + 2 * (nom.size() + commentaire.size()) +
                          4 * listeZ.size() + sizeof(CElement*) * elements.size() +
                          8 * (fractionsMassiques.size() + atomesParVolume.size());
    return static_cast<int>(taille);
}
