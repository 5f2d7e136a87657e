/*
 * Works out masses from solid volumes and densities by walking the component tree, and runs the
 * same relation backwards to fit a density to a typed mass. Groups recurse down to elements, where
 * one routine decides which solids carry matter; mass sums and volume sums both go through it, so
 * they count the same solids. An unknown volume travels up as false while the group walk goes on,
 * so the sum beside a false result may be partial.
 */
#include "model_tools/CBilanDeMasse.h"

#include <cmath>
#include <set>

#include "app/CAction.h"
#include "app/COrvaneDoc.h"
#include "app/VCadreDocument.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "model/CTableMateriaux.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

bool Cache(const CComposant* c) { return c->GetModeAffichage() == CComposant::AffichageCache; }

// A language text used as a format, with the arguments only when its conversions fit them.
std::string TexteFormate(int numero, const char* genres, double a, double b = 0) {
    // A language text whose conversions do not match genres is shown as it stands with the numbers
    // appended, rather than formatted with the wrong arguments.
    const std::string t = Texte(numero);
    if (!FormatAccepte(t, genres)) return t + Format(" %g %g\n", a, b);
    return std::string(genres) == "f" ? Format(t.c_str(), a) : Format(t.c_str(), a, b);
}

std::string TexteNom(int numero, const std::string& nom) {
    const std::string t = Texte(numero);
    return FormatAccepte(t, "s") ? Format(t.c_str(), nom.c_str()) : t + " " + nom + "\n";
}

}  // namespace

bool CBilanDeMasse::MasseComposant(CComposant* c, double& masse, double& exterieur,
                                   double& interieur) {
    // Set before the early return, so a null component, a group or a detector yields three zeros
    // and true: nothing to weigh is not an unknown mass.
    masse = exterieur = interieur = 0;
    if (!c || c->EstGroupe() || c->EstDetecteur()) return true;
    const double rho = c->densite;
    if (c->EstSolideCAO()) {
        const double v = information_.Volume(c);
        if (!(v > 0) || !std::isfinite(v)) return false;
        exterieur = v;
    } else if (c->type == CComposant::Plan) {
        const double v = information_.Volume(c);
        (rho > 0 ? exterieur : interieur) = v;
    } else {
        const double solide = information_.Volume(c);
        // The envelope: the same primitive without its wall.
        const double paroi = c->epaisseur;
        // The wall is zeroed on the model's own component, so it must be put back straight after
        // the call. With an envelope of 1000 mm3 and a walled solid of 400, the cavity is 600; at
        // density 2 the mass is (1000 - 600) x 2 / 1000 = 0.8 g.
        c->epaisseur = 0;
        const double enveloppe = information_.Volume(c);
        c->epaisseur = paroi;
        if (rho > 0) {
            exterieur = enveloppe;
            interieur = enveloppe - solide;
        } else {
            interieur = enveloppe;
        }
    }
    if (rho > 0) masse = (exterieur - interieur) * rho / 1000;
    return true;
}

// Adds one element to total and, where asked, to volume and solides. A false return leaves total
// and volume as they were.
bool CBilanDeMasse::MasseElement(CComposant* e, double& total, bool visible, double* volume,
                                 std::vector<CComposant*>* solides) {
    if (visible && document && document->m_bUnSeulMateriau && e->GetMateriau() > 0 &&
        e->GetMateriau() != document->m_nMateriauAffiche)
        return true;
    CComposant* retenu = nullptr;
    double masseRetenu = 0, masseSolides = 0, volumeSolides = 0;
    std::vector<CComposant*> denses;
    for (auto& enfant : e->enfants) {
        if (!(enfant->densite > 0) || enfant->EstDetecteur() || (visible && Cache(enfant.get())))
            continue;
        double m = 0, ext = 0, inte = 0;
        if (!MasseComposant(enfant.get(), m, ext, inte)) return false;
        retenu = enfant.get();
        masseRetenu = m;
        masseSolides += m;
        volumeSolides += information_.Volume(enfant.get());
        denses.push_back(enfant.get());
    }
    if (!retenu) return true;
    int vides = 0;
    for (auto& enfant : e->enfants)
        if (!enfant->EstDetecteur() && !(enfant->densite > 0)) ++vides;
    // Solids of 500 mm3 at density 2 and 300 mm3 at density 8 give 1.0 + 2.4 = 3.4 g and 800 mm3.
    if (denses.size() > 1 && vides == 0) {
        // A union of solids, each of its own material (solids that touch without overlapping).
        total += masseSolides;
        if (volume) *volume += volumeSolides;
        if (solides) solides->insert(solides->end(), denses.begin(), denses.end());
        return true;
    }
    if (solides) solides->push_back(retenu);
    int solidesEnfants = 0;  // detectors are no solids of the element
    for (auto& enfant : e->enfants)
        if (!enfant->EstDetecteur()) ++solidesEnfants;
    // With a single child that is no detector nothing is cut out, so that child's own mass and
    // volume hold and the element's solid is not needed.
    if (solidesEnfants <= 1) {
        total += masseRetenu;
        if (volume) *volume += information_.Volume(retenu);
        return true;
    }
    // A solid with voids cut out of it: the volume of the element's Boolean solid.
    const double v = information_.Volume(e);
    if (e->etatMaillage == CComposant::MaillageEchoue || !std::isfinite(v)) return false;
    total += retenu->densite * v / 1000;
    if (volume) *volume += v;
    return true;
}

// A hidden group cuts off its whole branch in the visible count. One unknown child does not end
// the loop: its siblings are still added.
bool CBilanDeMasse::Masse(CComposant* c, double& total, bool visible) {
    if (!c || !c->EstGroupe()) return true;
    if (visible && Cache(c)) return true;
    if (c->type == CComposant::Element) return MasseElement(c, total, visible, nullptr, nullptr);
    bool connu = true;
    for (auto& e : c->enfants)
        if (!Masse(e.get(), total, visible)) connu = false;
    return connu;
}

bool CBilanDeMasse::MasseGroupe(CComposant* c, double& total) { return Masse(c, total, false); }
bool CBilanDeMasse::MasseVisible(CComposant* c, double& total) { return Masse(c, total, true); }

bool CBilanDeMasse::MasseAffichee(double& masse) {
    masse = 0;
    if (!document || !composant) return false;
    if (!composant->EstGroupe()) {
        double ext = 0, inte = 0;
        if (!MasseComposant(composant, masse, ext, inte)) return false;
        masse = std::fabs(masse);
        return true;
    }
    return MasseGroupe(composant, masse);
}

// Selects solids as MasseGroupe does, hidden ones included, and drops the mass computed on the
// way. The component passed must be a non-null group.
bool CBilanDeMasse::VolumeGroupe(CComposant* c, double& volume, std::vector<CComposant*>& solides) {
    if (c->type == CComposant::Element) {
        double masse = 0;
        return MasseElement(c, masse, false, &volume, &solides);
    }
    bool connu = true;
    for (auto& e : c->enfants)
        if (e->EstGroupe() && !VolumeGroupe(e.get(), volume, solides)) connu = false;
    return connu;
}

bool CBilanDeMasse::VolumeMatiere(double& volume, std::vector<CComposant*>* solides) {
    volume = 0;
    std::vector<CComposant*> liste;
    if (!composant) return false;
    bool connu = true;
    if (!composant->EstGroupe()) {
        double m = 0, ext = 0, inte = 0;
        // Called only for its verdict. The volume kept is that of the matter, without the cavity;
        // a component of density 0 is listed too, so that a density can be fitted to it.
        connu = MasseComposant(composant, m, ext, inte);
        volume = information_.Volume(composant);
        if (!composant->EstDetecteur()) liste.push_back(composant);
    } else {
        connu = VolumeGroupe(composant, volume, liste);
    }
    if (solides) *solides = liste;
    return connu;
}

// This method changes nothing in the document before the last question is answered, so a refusal
// has nothing to undo. Then come the new material if one is needed, the undo state and the new
// values.
bool CBilanDeMasse::Valider(const std::string& texteMasse) {
    if (!document || !composant || !document->m_pMateriaux) return false;
    CListeMateriaux& liste = *document->m_pMateriaux;
    const double m = TexteEnDouble(texteMasse.c_str(), nullptr);
    double v = 0;
    std::vector<CComposant*> solides;
    if (!VolumeMatiere(v, &solides)) {
        BoiteMessage(TexteNom(71603, composant->nom), MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    if (composant->EstGroupe()) {
        if (solides.empty()) {
            BoiteMessage(Texte(71605), MB_OK, MB_ICONEXCLAMATION);
            return false;
        }
        std::set<int> materiaux;
        for (CComposant* s : solides) materiaux.insert(s->materiau);
        if (materiaux.size() > 1) {
            BoiteMessage(Texte(71604), MB_OK, MB_ICONEXCLAMATION);
            return false;
        }
    }
    if (!(v > 0) || !std::isfinite(v)) {
        BoiteMessage(Texte(71602), MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    // The volume is divided into cm3: 27 g in 10000 mm3 is 27 / 10 = 2.7 g/cm3.
    const double rho = m / (v / 1000);
    if (!std::isfinite(rho)) return false;

    // Densities less than 0.001 apart count as equal, so 2.7004 matches 2.7. The last match in the
    // list wins, whereas the reference table below gives its first.
    int trouve = -1;
    for (int i = 0; i < liste.GetTaille(); ++i)
        if (std::fabs(liste.materiaux[static_cast<size_t>(i)].densite - rho) < 0.001) trouve = i;
    std::string message = TexteFormate(35006, "ff", v, rho);
    // Two markers steer the rest: numero below 0 means a material must be added to the document,
    // and travail.numero still at -1 means travail was not copied from the reference table.
    CMateriau travail;
    travail.numero = -1;
    int numero = -1;
    if (trouve < 0) {
        CTableMateriaux table(document);
        const CMateriau* reference = nullptr;
        if (table.charge)
            for (const CMateriau& r : table.listeReference.materiaux)
                if (std::fabs(r.densite - rho) < 0.001) {
                    reference = &r;
                    break;
                }
        if (reference) {
            travail = *reference;
            travail.numero = 0;
            message += TexteNom(35001, reference->nom);
        } else {
            travail.nom = "newMatTmp";
            message += Texte(35002);
        }
        message += Texte(35003);
        if (BoiteMessage(message, MB_YESNO, MB_ICONQUESTION) != IDYES) return false;
    } else {
        const CMateriau& d = liste.materiaux[static_cast<size_t>(trouve)];
        message += TexteNom(35004, d.nom);
        const int r = BoiteMessage(message, MB_YESNOCANCEL, MB_ICONQUESTION);
        if (r == IDYES) {
            numero = d.numero;
        } else if (r == IDNO) {
            if (BoiteMessage(Texte(35005), MB_YESNO, MB_ICONQUESTION) != IDYES) return false;
        } else {
            return false;
        }
    }
    if (numero < 0) {
        // One past the number of the last material: 12 after 11, and 0 for an empty list.
        const int n = liste.materiaux.empty() ? 0 : liste.materiaux.back().numero + 1;
        if (travail.numero == -1) {
            travail.nom = Texte(34770) + Format("%d", n);
            travail.densite = rho;
            travail.listeZ = {13};
            travail.fractionsMassiques = {1.0};
        }
        travail.numero = n;
        if (liste.Ajouter(travail)) {
            numero = liste.materiaux.back().numero;  // the list may have renumbered it
        } else {
            // An equal material is listed already: the component takes its number.
            const int i = liste.Rechercher(&travail);
            if (i < 0) return false;
            numero = liste.materiaux[static_cast<size_t>(i)].numero;
        }
        if (VCadreDocument* cadre = CadreDocument()) cadre->RafraichirListeMateriaux();
    }
    // Recorded before the values below are set, since the entry must hold the old ones.
    if (document->m_pAction)
        document->m_pAction->EnregistrerEtat(composant, 503, Texte(34013) + ":" + composant->nom);
    ++nombreChangements;
    if (composant->EstGroupe()) {
        for (CComposant* s : solides) {
            // The density is set after the material, so the solid ends with the fitted rho, which
            // may differ by a little under 0.001 from the listed material's.
            s->SetMateriau(numero);
            s->SetDensite(rho);
        }
    } else {
        composant->SetMateriau(numero);
        composant->SetDensite(rho);
    }
    document->SetModifiedFlag(true);
    if (VCadreDocument* cadre = CadreDocument()) cadre->MettreAJourVues(3);
    return true;
}
