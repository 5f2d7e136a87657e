// The GRAS macro: header, geometry, physics, sources, analyses and run, built in memory with LF
// line ends and written with CR-LF under a temporary name that replaces the macro only once
// it is complete.
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "app/COrvaneDoc.h"
#include "exchange/gdml/CGdmlExport.h"
#include "foundation/CConfig.h"
#include "gras_gmsh/gras/CProjetGRAS.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "ray_query/CBoitesEnglobantes.h"

namespace {

const char* Booleen(bool b) { return b ? "true" : "false"; }

// A setting counts as zero when its text reads as 0 (empty and non-numeric texts included).
bool Nul(const std::string& texte) { return std::strtod(texte.c_str(), nullptr) == 0.0; }

// Finds control characters, line ends included: one of these inside a word would split a command
// in two. The bytes are unsigned so that UTF-8 letters pass.
bool ControleDans(const std::string& t) {
    for (unsigned char c : t)
        if (c < ' ' || c == 0x7F) return true;
    return false;
}

// Millimetres in one unit of the length table.
double MillimetresPar(int unite) {
    // Same order as UniteLongueur, so the two tables have to change together: index 3 is cm with
    // 10, index 4 is mm with 1. An index outside the table counts as mm.
    static const double f[] = {3.0856775814913673e19, 1e6, 1e3, 10, 1, 1e-3, 1e-6, 1e-7, 1e-12};
    return unite >= 0 && unite < 9 ? f[unite] : 1;
}

// The sign is dropped because RayonSources works with magnitudes: "-5" counts as 5, and a text
// that is not a number as 0.
double Nombre(const std::string& texte) { return std::fabs(std::strtod(texte.c_str(), nullptr)); }

// The formatted comment "\n# text\n\n".
std::string Commentaire(const std::string& texte) { return "\n# " + texte + "\n\n"; }

}  // namespace

// Keeps the first reason and ignores later ones, which may only follow from it. The result is
// false so that a caller can refuse and return in one statement. Nothing is interrupted here:
// writing goes on until a caller tests the result or erreur_.
bool CProjetGRAS::Refuser(const std::string& texte) {
    if (erreur_.empty()) erreur_ = texte;
    return false;
}

// A refused word is still appended. That does no harm because erreur_ is then set and EcrireMacro
// drops the whole text, so callers need not test each command. An empty word adds just its blank.
void CProjetGRAS::Ligne(std::string& s, const std::string& commande,
                        std::vector<std::string> mots) {
    s += commande;
    for (const std::string& m : mots) {
        if (ControleDans(m)) Refuser(Format(Texte(81502).c_str(), commande.c_str()));
        s += ' ';
        s += m;
    }
    s += '\n';
}

// Gives the path as a command argument: "/a/c" stays as it is, "/a b/c" comes out between double
// quotes.
std::string CProjetGRAS::Chemin(const std::string& chemin) {
    if (!CheminValide(chemin)) {
        Refuser(Format(Texte(81503).c_str(), chemin.c_str()));
        return {};
    }
    if (chemin.find_first_of(" \t") != std::string::npos) return "\"" + chemin + "\"";
    return chemin;
}

// The name is asked of the exporter that writes the GDML file, so that the macro uses the
// exporter's own naming. The result is empty for an index outside m_Composants, and when gdml_ is
// null, which is the case outside EcrireMacro or with export off.
std::string CProjetGRAS::NomComposant(int index) {
    if (index < 0 || index >= static_cast<int>(m_Composants.size())) return {};
    if (gdml_ == nullptr) return {};
    return gdml_->GetNomVolume(m_Composants[static_cast<size_t>(index)], -1);
}

// With export on, the index alone decides and the typed name is ignored. With export off, a typed
// name comes first, and the index is looked up in m_NomsVolumes only if m_ListeNomsVolumes is set.
// When nothing matches the name is empty.
std::string CProjetGRAS::NomVolumeSource(int index, const std::string& saisi) {
    std::string nom;
    if (m_ExporterGDML) {
        nom = NomComposant(index);
    } else if (!saisi.empty()) {
        if (!MotValide(saisi)) Refuser(Format(Texte(81504).c_str(), saisi.c_str()));
        nom = saisi;
    } else if (index >= 0 && m_ListeNomsVolumes && index < static_cast<int>(m_NomsVolumes.size())) {
        nom = m_NomsVolumes[static_cast<size_t>(index)];
    }
    return nom;
}

// Unlike the sources, an analysis volume flagged m_NomSaisi uses its typed name even with export
// on. Otherwise the same index points into m_Composants when exporting and into m_NomsVolumes when
// not, so switching the export changes what it refers to.
std::string CProjetGRAS::NomVolumeAnalyse(const CVolumeAnalyseGRAS& v) {
    if (v.m_NomSaisi) {
        if (!MotValide(v.m_Nom)) Refuser(Format(Texte(81504).c_str(), v.m_Nom.c_str()));
        return v.m_Nom;
    }
    if (m_ExporterGDML) return NomComposant(v.m_Index);
    if (v.m_Index < 0 || v.m_Index >= static_cast<int>(m_NomsVolumes.size())) return {};
    return m_NomsVolumes[static_cast<size_t>(v.m_Index)];
}

// Copies a free block, preceded by a blank line. Its content is not examined as commands; just its
// size is limited, and a block of exactly kTailleMaxBloc bytes still passes.
void CProjetGRAS::EcrireBloc(std::string& s, const std::string& bloc) {
    if (bloc.empty()) return;
    if (bloc.size() > kTailleMaxBloc) {
        Refuser(Format(Texte(81505).c_str(), static_cast<unsigned long>(kTailleMaxBloc)));
        return;
    }
    s += '\n';
    // Lines end with CR-LF, LF or CR; each comes out on its own line.
    std::string ligne;
    for (size_t i = 0; i < bloc.size(); ++i) {
        const char c = bloc[i];
        if (c == '\r' || c == '\n') {
            s += ligne + '\n';
            ligne.clear();
            // The LF of a CR-LF is skipped so that the pair counts as one line end: "a\r\nb" gives
            // two lines, while "a\n\rb" gives three, the middle one empty.
            if (c == '\r' && i + 1 < bloc.size() && bloc[i + 1] == '\n') ++i;
        } else {
            ligne += c;
        }
    }
    // A last line without an end receives one, so that the text appended next starts on its own
    // line.
    if (!ligne.empty()) s += ligne + '\n';
}

bool CProjetGRAS::EcrireEnTete(std::string& s) {
    std::string date = m_DateImposee, heure = m_HeureImposee;
    // Date and time are replaced separately: the clock fills just the one that is empty. With both
    // imposed, the header does not depend on the moment of writing.
    if (date.empty() || heure.empty()) {
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        char d[32], h[32];
        std::strftime(d, sizeof d, "%Y/%m/%d", &tm);
        std::strftime(h, sizeof h, "%Hh%M", &tm);
        if (date.empty()) date = d;
        if (heure.empty()) heure = h;
    }
    // The name is added directly to a comment line, without the check made by Ligne. A line end in
    // it would turn what follows into a command.
    if (ControleDans(m_NomProjet))
        return Refuser(Format(Texte(81504).c_str(), m_NomProjet.c_str()));
    s += "#\n";
    s += "# Macro file generated the " + date + " at " + heure + " by the GRAS module of " +
         Texte(4) + " " + CConfig().version + "\n";
    s += "# " + Texte(34055) + " : " + m_NomProjet + "\n";
    // A type other than 1 or 2 leaves the kind blank here, whereas the later parts treat every
    // value except 1 as adjoint.
    const std::string genre = m_TypeSimulation == 1   ? Texte(81500)
                              : m_TypeSimulation == 2 ? Texte(81501)
                                                      : "";
    s += "# " + Texte(34056) + " : " + genre + "\n";
    s += "#\n\n";
    return true;
}

// Gives an upper bound, not the exact extent: the distance of the centre from the origin plus the
// reach of the shape around it. A sphere of radius 2 mm centred at (3, 4, 0) cm gives 50 + 2 = 52.
double CProjetGRAS::RayonSources() const {
    auto distance = [](const std::string& x, const std::string& y, const std::string& z,
                       int unite) {
        return std::sqrt(Nombre(x) * Nombre(x) + Nombre(y) * Nombre(y) + Nombre(z) * Nombre(z)) *
               MillimetresPar(unite);
    };
    double r = 0;
    if (m_TypeSimulation == 1) {
        // A confined source lies in its volume, inside the model.
        if (m_TypeSource != 0 && m_FormeSource == 9) return 0;
        // A point source stops at this distance; the other types add the reach of their shape,
        // which has its own unit.
        r = distance(m_PositionX, m_PositionY, m_PositionZ, m_UnitePosition);
        if (m_TypeSource != 0) {
            // Every shape lies within the half-diagonal of its half-lengths; a square's one
            // dimension is both halves.
            const double etendue = m_FormeSource == 3
                                       ? std::sqrt(2.0) * Nombre(m_Dimension1)
                                       : std::sqrt(Nombre(m_Dimension1) * Nombre(m_Dimension1) +
                                                   Nombre(m_Dimension2) * Nombre(m_Dimension2) +
                                                   Nombre(m_Dimension3) * Nombre(m_Dimension3));
            r += etendue * MillimetresPar(m_UniteForme);
        }
        return r;
    }
    // Only type 0 of each adjoint-side source is placed by typed coordinates; types 1 and 2 are
    // attached to a volume of the model. When both are spheres the farther reach is kept.
    if (m_TypeSourceAdjointe == 0)
        r = distance(m_CentreAdjX, m_CentreAdjY, m_CentreAdjZ, m_UniteAdj) +
            Nombre(m_RayonAdj) * MillimetresPar(m_UniteAdj);
    if (m_TypeSourceExterne == 0)
        r = std::max(r, distance(m_CentreExtX, m_CentreExtY, m_CentreExtZ, m_UniteExt) +
                            Nombre(m_RayonExt) * MillimetresPar(m_UniteExt));
    return r;
}

// Writes the geometry commands and, with export on, the GDML file as well. The exporter is filled
// and run here because the source and analysis parts ask it for volume names afterwards. A refusal
// in a later part drops the macro, but nothing here removes the GDML file already written.
bool CProjetGRAS::EcrireGeometrie(std::string& s) {
    s += Texte(34065);
    Ligne(s, "/gras/geometry/type", {NomTypeGeometrie(m_TypeGeometrie)});
    // The table names other geometry types, but they end here with a refusal.
    if (m_TypeGeometrie != 0) return Refuser(Texte(81506));
    Ligne(s, "/gdml/file", {Chemin(m_FichierGDML)});
    if (m_ExporterGDML && gdml_ != nullptr) {
        std::string base = m_FichierGDML;
        const size_t point = base.rfind('.');
        // Cuts the extension at the last dot; a name whose only dot is its first character is kept
        // whole.
        if (point != std::string::npos && point > 0) base = base.substr(0, point);
        base = NomDe(base);
        gdml_->m_racine = Racine();
        gdml_->m_materiaux = Materiaux();
        gdml_->m_materiauMonde = m_pDoc ? m_pDoc->m_nMateriauMonde : m_MateriauMonde;
        // The materials file beside the GDML file: its entity is found from there.
        const std::string fichier = CheminFichierGDML();
        gdml_->m_dossier = DossierDe(fichier).empty() ? std::string("./") : DossierDe(fichier);
        gdml_->m_nomBase = base;
        gdml_->m_cheminFichier = fichier;
        gdml_->m_nomSetup = m_SetupGDML;
        gdml_->m_emplacementSchema = m_SchemaGDML;
        gdml_->m_optionMateriaux = true;
        // The world holds the sources too, with a margin: a particle is not started on its
        // boundary.
        const double sources = RayonSources();
        // The margin is 0.1 % plus 1 mm: sources reaching 1000 mm ask for a world of at least 1000
        // * 1.001 + 1 = 1002 mm. 0 is passed when no source is placed by coordinates.
        gdml_->m_rayonMondeMinimal = sources > 0 ? sources * (1 + 1e-3) + 1 : 0;
        // The exporter's messages are discarded; its error text is picked up below instead, so
        // that the user sees the single message box of EcrireMacro.
        gdml_->m_message = [](const std::string&) {};
        // The empty name is tested first, so no export is attempted without a file to write.
        if (m_FichierGDML.empty() || !gdml_->EcrireSansMessage()) {
            const std::string raison = gdml_->Erreur().empty() ? m_FichierGDML : gdml_->Erreur();
            return Refuser(Format(Texte(81507).c_str(), raison.c_str()));
        }
    }
    if (!m_SetupGDML.empty()) Ligne(s, "/gdml/setup", {m_SetupGDML});
    if (!m_VersionGDML.empty()) Ligne(s, "/gdml/version", {m_VersionGDML});
    if (!m_SchemaGDML.empty()) Ligne(s, "/gdml/schema", {Chemin(m_SchemaGDML)});
    EcrireBloc(s, m_TexteGeometrie);
    return erreur_.empty();
}

// Writes the physics choices and cuts, then the initialisation, then the free block. The order
// matters because the physics has to be chosen before the run is initialised.
bool CProjetGRAS::EcrirePhysique(std::string& s) {
    s += Texte(34066);
    const std::string liste = NomListePhysique(m_ListePhysique);
    // An index outside the table writes no list command, and the physics then consists of the
    // separate modules added below.
    if (!liste.empty()) Ligne(s, "/gras/physics/addPhysics", {liste});
    // nom is one of the static keyword tables. A code it does not know gives an empty name and is
    // skipped, so that no command goes out without its argument.
    auto ajouter = [&](const std::vector<int>& codes, std::string (*nom)(int)) {
        for (int c : codes) {
            const std::string n = nom(c);
            if (!n.empty()) Ligne(s, "/gras/physics/addPhysics", {n});
        }
    };
    ajouter(m_PhysiqueEM, &NomPhysiqueEM);
    ajouter(m_PhysiqueElastique, &NomPhysiqueElastique);
    ajouter(m_PhysiqueInelastique, &NomPhysiqueInelastique);
    ajouter(m_PhysiqueIons, &NomPhysiqueIons);
    ajouter(m_PhysiqueAutres, &NomPhysiqueAutres);
    const bool adjoint = m_TypeSimulation != 1;
    if (adjoint) {
        s += Texte(34080);
        Ligne(s, "/adjoint_physics/UseIonisation", {Booleen(m_AdjIonisation)});
        Ligne(s, "/adjoint_physics/UseProtonIonisation", {Booleen(m_AdjIonisationProton)});
        Ligne(s, "/adjoint_physics/UseEgainElossFluctuation", {Booleen(m_AdjFluctuations)});
        Ligne(s, "/adjoint_physics/UseBremsstrahlung", {Booleen(m_AdjBremsstrahlung)});
        Ligne(s, "/adjoint_physics/UseMS", {Booleen(m_AdjDiffusionMultiple)});
        Ligne(s, "/adjoint_physics/UseCompton", {Booleen(m_AdjCompton)});
        Ligne(s, "/adjoint_physics/UsePEEffect", {Booleen(m_AdjEffetPhotoelectrique)});
    }
    s += Texte(34081);
    // With a single cut, the gamma value and unit serve for all, and the electron and positron
    // fields are ignored.
    if (m_CoupureUnique) {
        if (!Nul(m_CoupureGamma))
            Ligne(s, "/gras/physics/setCuts", {m_CoupureGamma, UniteLongueur(m_UniteCoupureGamma)});
    } else {
        // A cut that reads as 0 counts as not set: no command is written, so nothing replaces the
        // value GRAS already has. The lowest energy, the maximum step and the adjoint limits
        // follow the same rule.
        if (!Nul(m_CoupureGamma))
            Ligne(s, "/gras/physics/setGCut", {m_CoupureGamma, UniteLongueur(m_UniteCoupureGamma)});
        if (!Nul(m_CoupureElectron))
            Ligne(s, "/gras/physics/setECut",
                  {m_CoupureElectron, UniteLongueur(m_UniteCoupureElectron)});
        if (!Nul(m_CoupurePositron))
            Ligne(s, "/gras/physics/setPCut",
                  {m_CoupurePositron, UniteLongueur(m_UniteCoupurePositron)});
    }
    Ligne(s, "/gras/physics/mscStepLimit", {Booleen(m_MscStepLimit)});
    if (!Nul(m_EnergieMinCoupures))
        Ligne(s, "/gras/physics/productionCutsLowestEnergy",
              {m_EnergieMinCoupures, UniteEnergie(m_UniteEnergieMinCoupures)});
    if (!Nul(m_PasMax)) Ligne(s, "/gras/physics/stepMax", {m_PasMax, UniteLongueur(m_UnitePasMax)});
    if (adjoint) {
        s += "\n# Adjoint Limits\n\n";
        if (!Nul(m_EminAdjoint))
            Ligne(s, "/adjoint_physics/SetEminForAdjointModels",
                  {m_EminAdjoint, UniteEnergie(m_UniteEminAdjoint)});
        if (!Nul(m_EmaxAdjoint))
            Ligne(s, "/adjoint_physics/SetEmaxForAdjointModels",
                  {m_EmaxAdjoint, UniteEnergie(m_UniteEmaxAdjoint)});
    }
    // Geant4 builds geometry and physics at this command, so the choices above have to precede it.
    // The commands of m_TextePhysique come after it and run on an initialised kernel.
    s += "\n/run/initialize\n";
    EcrireBloc(s, m_TextePhysique);
    return erreur_.empty();
}

// Called for sources other than a point. The three dimensions change meaning with the shape: outer
// and inner radius for an annulus, radius and half length for a cylinder, half lengths for a
// rectangle. They share the unit m_UniteForme.
bool CProjetGRAS::EcrireFormeSource(std::string& s) {
    const std::string u = UniteLongueur(m_UniteForme);
    auto dim = [&](const char* mot, const std::string& v) {
        Ligne(s, std::string("/gps/pos/") + mot, {v, u});
    };
    switch (m_FormeSource) {
        case 1:
            s += "/gps/pos/shape Annulus\n";
            dim("radius", m_Dimension1);
            dim("inner_radius", m_Dimension2);
            break;
        case 2:
            s += "/gps/pos/shape Ellipse\n";
            dim("halfx", m_Dimension1);
            dim("halfy", m_Dimension2);
            break;
        // A square has one dimension: both halves take it.
        case 3:
            s += "/gps/pos/shape Square\n";
            dim("halfx", m_Dimension1);
            dim("halfy", m_Dimension1);
            break;
        case 4:
            s += "/gps/pos/shape Rectangle\n";
            dim("halfx", m_Dimension1);
            dim("halfy", m_Dimension2);
            break;
        case 5:
            s += "/gps/pos/shape Sphere\n";
            dim("radius", m_Dimension1);
            break;
        case 6:
            s += "/gps/pos/shape Ellipsoid\n";
            dim("halfx", m_Dimension1), dim("halfy", m_Dimension2), dim("halfz", m_Dimension3);
            break;
        case 7:
            s += "/gps/pos/shape Cylinder\n";
            dim("radius", m_Dimension1);
            dim("halfz", m_Dimension2);
            break;
        case 8:
            s += "/gps/pos/shape Para\n";
            dim("halfx", m_Dimension1), dim("halfy", m_Dimension2), dim("halfz", m_Dimension3);
            break;
        case 9: {
            // Geant4 samples the source's own shape and keeps the points inside the confining volume:
            // a volume source is given the box of the model's component, centred on it.
            CComposant* c = m_ExporterGDML && m_TypeSource == 4 && m_IndexVolumeConfinement >= 0 &&
                                    m_IndexVolumeConfinement < static_cast<int>(m_Composants.size())
                                ? m_Composants[static_cast<size_t>(m_IndexVolumeConfinement)]
                                : nullptr;
            CComposant* racine = Racine();
            if (c != nullptr && racine != nullptr) {
                // The limits of the component's box are used below as model coordinates in mm.
                // They are therefore computed from the root, and after the matrices are brought up
                // to date.
                racine->MettreAJourMatrices();
                CBoitesEnglobantes boites;
                boites.Reinitialiser(racine, true);
                // A maximum below the minimum marks a box without content. In that case no
                // position or shape is written, just the confining volume.
                if (boites.CalculerBoite(CMatrice(), racine) && c->boiteMax.x >= c->boiteMin.x) {
                    const CDPoint& a = c->boiteMin;
                    const CDPoint& b = c->boiteMax;
                    auto n = [](double v) { return CGdmlExport::TexteNombre(v); };
                    // A margin so that the volume's faces are inside the sampled box.
                    auto demi = [&](double mini, double maxi) {
                        // Half the extent, enlarged by one millionth and 0.001 mm: faces at 0 and
                        // 20 give 10 * 1.000001 + 0.001 = 10.00101.
                        return n((maxi - mini) / 2 * (1 + 1e-6) + 1e-3);
                    };
                    // Stands in for the typed position, which EcrireSources leaves out for this
                    // shape.
                    Ligne(s, "/gps/position",
                          {n((a.x + b.x) / 2), n((a.y + b.y) / 2), n((a.z + b.z) / 2), "mm"});
                    // A Para whose angles are left at zero is a rectangular box along the axes.
                    s += "/gps/pos/shape Para\n";
                    Ligne(s, "/gps/pos/halfx", {demi(a.x, b.x), "mm"});
                    Ligne(s, "/gps/pos/halfy", {demi(a.y, b.y), "mm"});
                    Ligne(s, "/gps/pos/halfz", {demi(a.z, b.z), "mm"});
                }
            }
            Ligne(s, "/gps/pos/confine",
                  {NomVolumeSource(m_IndexVolumeConfinement, m_NomVolumeConfinement)});
            break;
        }
        // Every other code, 0 included, is written as a circle.
        default:
            s += "/gps/pos/shape Circle\n";
            dim("radius", m_Dimension1);
            break;
    }
    return erreur_.empty();
}

bool CProjetGRAS::EcrireDistributionAngulaire(std::string& s) {
    // Without a distribution one fixed direction is written, and the angle limits and rotation
    // vectors are left out.
    if (!m_DistributionAngulaire) {
        Ligne(s, "/gps/direction", {m_DirectionX, m_DirectionY, m_DirectionZ});
        return erreur_.empty();
    }
    const std::string ua = UniteAngle(m_UniteAngles);
    switch (m_TypeAngulaire) {
        case 0:
        case 1:
        case 2:
            // These three types share the same four angle limits, which take one common unit; only
            // the keyword differs.
            s += std::string("/gps/ang/type ") +
                 (m_TypeAngulaire == 0   ? "iso"
                  : m_TypeAngulaire == 1 ? "cos"
                                         : "planar") +
                 "\n";
            Ligne(s, "/gps/ang/mintheta", {m_ThetaMin, ua});
            Ligne(s, "/gps/ang/maxtheta", {m_ThetaMax, ua});
            Ligne(s, "/gps/ang/minphi", {m_PhiMin, ua});
            Ligne(s, "/gps/ang/maxphi", {m_PhiMax, ua});
            break;
        case 3:
            s += "/gps/ang/type beam1d\n";
            Ligne(s, "/gps/ang/sigma_r", {m_SigmaR, UniteAngle(m_UniteSigmaR)});
            break;
        case 4:
            s += "/gps/ang/type beam2d\n";
            // The field that is sigma_r for a one-dimensional beam serves as sigma_x here, and
            // each sigma has its own unit.
            Ligne(s, "/gps/ang/sigma_x", {m_SigmaR, UniteAngle(m_UniteSigmaR)});
            Ligne(s, "/gps/ang/sigma_y", {m_SigmaY, UniteAngle(m_UniteSigmaY)});
            break;
        case 5:
            s += "/gps/ang/type focused\n";
            Ligne(s, "/gps/ang/focuspoint",
                  {m_FocusX, m_FocusY, m_FocusZ, UniteLongueur(m_UniteFocus)});
            break;
        default: break;
    }
    // These two vectors give the axes of the frame of the angular distribution; the defaults (1,
    // 0, 0) and (0, 1, 0) leave it along the model's axes.
    Ligne(s, "/gps/ang/rot1", {m_Rot1X, m_Rot1Y, m_Rot1Z});
    Ligne(s, "/gps/ang/rot2", {m_Rot2X, m_Rot2Y, m_Rot2Z});
    return erreur_.empty();
}

bool CProjetGRAS::EcrireSpectreEnergie(std::string& s) {
    s += Texte(34067);
    if (m_SpectreAnalytique) {
        // Type 7 is the cosmic diffuse gamma spectrum, bounded by its minimum and maximum only.
        static const char* const types[] = {"Mono",  "Lin",  "Pow",   "Exp",
                                            "Gauss", "Brem", "Bbody", "Cdg"};
        // Keeps the index inside the table of names; outside it no energy command is written, and
        // this alone is not an error.
        if (m_TypeSpectre < 0 || m_TypeSpectre > 7) return erreur_.empty();
        s += std::string("/gps/ene/type ") + types[m_TypeSpectre] + "\n";
        const std::string u1 = UniteEnergie(m_UniteEnergie1), u2 = UniteEnergie(m_UniteEnergie2);
        // The two energies change meaning with the type: mean energy and spread for Mono, lower
        // and upper bound for the others.
        if (m_TypeSpectre == 0) {
            Ligne(s, "/gps/ene/mono", {m_Energie1, u1});
            Ligne(s, "/gps/ene/sigma", {m_Energie2, u2});
            return erreur_.empty();
        }
        Ligne(s, "/gps/ene/min", {m_Energie1, u1});
        Ligne(s, "/gps/ene/max", {m_Energie2, u2});
        // One field carries the parameter of each shape: gradient, exponent, characteristic
        // energy, width, or temperature for types 5 and 6. Only the Gaussian's width is written
        // with a unit.
        switch (m_TypeSpectre) {
            case 1: Ligne(s, "/gps/ene/gradient", {m_ParametreSpectre}); break;
            case 2: Ligne(s, "/gps/ene/alpha", {m_ParametreSpectre}); break;
            case 3: Ligne(s, "/gps/ene/ezero", {m_ParametreSpectre}); break;
            case 4:
                Ligne(s, "/gps/ene/sigma",
                      {m_ParametreSpectre, UniteEnergie(m_UniteParametreSpectre)});
                break;
            case 7: break;
            default: Ligne(s, "/gps/ene/temp", {m_ParametreSpectre}); break;
        }
        return erreur_.empty();
    }
    Ligne(s, "/analysis/normalize", {m_Normalisation, "cm2"});
    // Both types are set before the first point, because Geant4 stores each point under the
    // histogram type in force when it is read.
    s += "/gps/ene/type Arb\n/gps/hist/type arb\n";
    const CDataSet& t = m_Spectre.GetTableBrute();
    // At most the first 1024 rows are considered. The limit counts rows, so those skipped for a
    // negative Y use up part of it.
    const int n = std::min(t.Dimension(), 1024);
    for (int i = 0; i < n; ++i)
        if (t.GetY(i) >= 0) s += Format("/gps/hist/point %.3e  %.3e \n", t.GetX(i), t.GetY(i));
    // Has to follow the points: Geant4 computes the interpolation from the points it holds when it
    // reads this command.
    Ligne(s, "/gps/hist/inter", {NomInterpolation(m_InterpolationSpectre)});
    return erreur_.empty();
}

// Type 1 writes the General Particle Source commands and returns. Every other type writes the
// adjoint source, the external source and then the primary spectra. The results of the methods
// called here are not tested one by one, because each refusal stays in erreur_.
bool CProjetGRAS::EcrireSources(std::string& s) {
    if (m_TypeSimulation == 1) {
        s += Texte(34068);
        if (m_FormeSource != 9)
            Ligne(s, "/gps/position",
                  {m_PositionX, m_PositionY, m_PositionZ, UniteLongueur(m_UnitePosition)});
        static const char* const types[] = {"Point", "Plane", "Beam", "Surface", "Volume"};
        s += std::string("/gps/pos/type ") +
             (m_TypeSource >= 0 && m_TypeSource <= 4 ? types[m_TypeSource] : "Point") + "\n";
        if (m_TypeSource != 0) EcrireFormeSource(s);
        EcrireDistributionAngulaire(s);
        s += Texte(34069);
        Ligne(s, "/gps/particle", {NomParticule(m_Particule)});
        // Geant4 takes the charge and mass numbers only once the ion has been selected as the
        // particle, so this command comes second.
        if (m_Particule == 4) Ligne(s, "/gps/ion", {m_IonZ, m_IonA});
        EcrireSpectreEnergie(s);
        return erreur_.empty();
    }
    s += Texte(34070);
    s += Texte(34071);
    const std::string ua = UniteLongueur(m_UniteAdj);
    // Type 0 is a sphere at typed coordinates, 1 a sphere centred on a volume, 2 the outer surface
    // of a volume. Any other value defines no source, and just its energy limits follow.
    switch (m_TypeSourceAdjointe) {
        case 0:
            Ligne(s, "/adjoint/DefineSphericalAdjSource",
                  {m_CentreAdjX, m_CentreAdjY, m_CentreAdjZ, m_RayonAdj, ua});
            break;
        case 1:
            Ligne(s, "/adjoint/DefineSphericalAdjSourceCenteredOnAVolume",
                  {m_RayonAdj, ua, NomVolumeSource(m_IndexVolumeAdj, m_NomVolumeAdj)});
            break;
        case 2:
            Ligne(s, "/adjoint/DefineAdjSourceOnExtSurfaceOfAVolume",
                  {NomVolumeSource(m_IndexVolumeAdj, m_NomVolumeAdj)});
            break;
        default: break;
    }
    Ligne(s, "/adjoint/SetAdjSourceEmin", {m_EminSourceAdj, UniteEnergie(m_UniteEminSourceAdj)});
    // The lower limit above is written even when it is 0. An upper limit of 0 would leave no
    // energy range, so it counts as not set.
    if (!Nul(m_EmaxSourceAdj))
        Ligne(s, "/adjoint/SetAdjSourceEmax",
              {m_EmaxSourceAdj, UniteEnergie(m_UniteEmaxSourceAdj)});
    s += Texte(34072);
    const std::string ue = UniteLongueur(m_UniteExt);
    // The same three choices as for the adjoint source, with fields and a unit of their own.
    switch (m_TypeSourceExterne) {
        case 0:
            Ligne(s, "/adjoint/DefineSphericalExtSource",
                  {m_CentreExtX, m_CentreExtY, m_CentreExtZ, m_RayonExt, ue});
            break;
        case 1:
            Ligne(s, "/adjoint/DefineSphericalExtSourceCenteredOnAVolume",
                  {m_RayonExt, ue, NomVolumeSource(m_IndexVolumeExt, m_NomVolumeExt)});
            break;
        case 2:
            Ligne(s, "/adjoint/DefineExtSourceOnExtSurfaceOfAVolume",
                  {NomVolumeSource(m_IndexVolumeExt, m_NomVolumeExt)});
            break;
        default: break;
    }
    if (!Nul(m_EmaxSourceExt))
        Ligne(s, "/adjoint/SetExtSourceEmax",
              {m_EmaxSourceExt, UniteEnergie(m_UniteEmaxSourceExt)});
    s += Texte(34073);
    // The two forms take their arguments in the same order, so only the command name depends on
    // the form. An entry left at its defaults gives "proton 1. cm-2 1. 1. 10. MeV", where the
    // value after the fluence unit is the parameter.
    for (const CSpectrePrimaireGRAS& p : m_SpectresPrimaires)
        Ligne(s,
              p.m_Forme == 2 ? "/gras/analysis/adjoint/addPowerLawPrimSpectrum"
                             : "/gras/analysis/adjoint/addExponentialPrimSpectrum",
              {NomParticule(p.m_Particule), p.m_Coefficient, UniteFluence(p.m_UniteFluence),
               p.m_Parametre, p.m_Emin, p.m_Emax, UniteEnergie(p.m_UniteEnergie)});
    return erreur_.empty();
}

// Writes each module as its creation, its volumes or mesh, and its settings, then initialises the
// analyses and adds the histogram commands.
bool CProjetGRAS::EcrireAnalyses(std::string& s) {
    static const char* const typesMot[] = {"dose", "fluence", "niel", "LET", "mesh"};
    s += Texte(34074);
    // Collects the histogram settings while the modules are walked through; they are written
    // together after the initialisation and the output file commands.
    std::string histos;
    for (const CAnalyseGRAS& a : m_Analyses) {
        // An unknown type is skipped without an error; the test also keeps the index inside
        // typesMot.
        if (a.m_Type < 0 || a.m_Type > 4) continue;
        // The name becomes part of the command paths below. Ligne checks the words after a
        // command, not the command itself, so a blank in the name has to be caught here.
        if (!MotValide(a.m_Nom)) return Refuser(Format(Texte(81504).c_str(), a.m_Nom.c_str()));
        const std::string type = typesMot[a.m_Type];
        // The same index means something else in each kind's table: 1 is "Gy" for dose, "cm-2" for
        // fluence and "1 MeVe" for niel.
        const std::string unite = a.m_Type == 0   ? UniteDose(a.m_Unite)
                                  : a.m_Type == 1 ? UniteFluence(a.m_Unite)
                                  : a.m_Type == 2 ? UniteNiel(a.m_Unite)
                                  : a.m_Type == 3 ? UniteLET(a.m_Unite)
                                                  : std::string("e");
        s += "\n# " + Texte(34033) + " " + type + " : " + a.m_Nom + "\n\n";
        if (a.m_HistoParNom) {
            std::string h;
            // The histogram is named after the module and its kind: a dose module "m1" gives
            // "m1_dose".
            Ligne(h, "/gras/histo/setHistoByName",
                  {a.m_Nom + "_" + type, a.m_HistoBins, a.m_HistoMin, a.m_HistoMax, unite,
                   NomInterpolation(a.m_HistoEchelle)});
            histos += h;
        }
        // Creates the module first, since the commands that follow use a path containing its name.
        Ligne(s, "/gras/analysis/" + type + "/addModule", {a.m_Nom});
        const std::string m = "/gras/analysis/" + type + "/" + a.m_Nom + "/";
        // A mesh module reads a fixed mesh file and ignores the volume and interface lists. Its
        // scoring lines, all commented out, are kept in scoringMaillage_ until EcrireLancement
        // adds them to the run block.
        if (a.m_Type == 4) {
            Ligne(s, m + "geometryType", {"gmsh"});
            Ligne(s, m + "geometryFile", {"outputDir/preprocessedUnionVolume.msh"});
            scoringMaillage_ +=
                "\n# /score/open " + a.m_Nom +
                "\n# /score/quantity/cellCharge charge C\n"
                "# /score/quantity/doseDeposit doseDep Gy\n# /score/quantity/energyDeposit eDep MeV\n"
                "# /score/close\n";
        } else {
            for (const CVolumeAnalyseGRAS& v : a.m_Volumes)
                Ligne(s, m + "addVolume", {NomVolumeAnalyse(v), v.m_Parametre});
            // The two volume names come first, then their two parameters in the same order.
            for (const CInterfaceAnalyseGRAS& i : a.m_Interfaces)
                Ligne(s, m + "addVolumeInterface",
                      {NomVolumeAnalyse(i.m_Premier), NomVolumeAnalyse(i.m_Second),
                       i.m_Premier.m_Parametre, i.m_Second.m_Parametre});
        }
        s += Texte(34075);
        Ligne(s, m + "setVisTrigger", {Booleen(a.m_DeclencheurVisu)});
        Ligne(s, m + "verbose", {a.m_Verbose});
        s += Commentaire(Texte(34036));
        Ligne(s, m + "setUnit", {unite});
        s += Texte(34076);
        Ligne(s, m + "bookHistos", {Booleen(a.m_ReserverHistos)});
        Ligne(s, m + "bookTuples", {Booleen(a.m_ReserverTuples)});
        // Fluence and niel modules have settings of their own; dose, LET and mesh modules are
        // complete at this point.
        if (a.m_Type == 1) {
            s += Commentaire(Texte(34028));
            for (int p : a.m_Particules) Ligne(s, m + "insertParticle", {NomParticule(p)});
            Ligne(s, m + "bothWayTally", {Booleen(a.m_ComptageDeuxSens)});
            Ligne(s, m + "neglectPrimaries", {Booleen(a.m_NegligerPrimaires)});
            Ligne(s, m + "surfaceCorrection", {Booleen(a.m_CorrectionSurface)});
            // The inserted particles are listed above in both modes; this word decides whether the
            // count is limited to them.
            Ligne(s, m + "particleTallyMode", {a.m_ComptageToutesParticules ? "all" : "inserted"});
        } else if (a.m_Type == 2) {
            s += Commentaire(Texte(34029));
            Ligne(s, m + "bothWayTally", {Booleen(a.m_ComptageDeuxSens)});
            Ligne(s, m + "setCurveSet", {NomJeuCourbesNiel(a.m_JeuCourbes)});
            Ligne(s, m + "pathlengthCorrection", {Booleen(a.m_CorrectionParcours)});
        }
    }
    // Written once, after the last module, even when the list is empty.
    s += "/gras/analysis/initialise\n";
    s += Texte(34077);
    if (!m_FichierHistogrammes.empty())
        Ligne(s, "/gras/histo/fileName", {Chemin(m_FichierHistogrammes)});
    // -1 means that no file type was chosen, and the command is left out.
    if (m_TypeFichierAIDA >= 0)
        Ligne(s, "/gras/histo/AIDAFileType", {NomTypeFichierAIDA(m_TypeFichierAIDA)});
    s += histos + "\n";
    return erreur_.empty();
}

bool CProjetGRAS::EcrireLancement(std::string& s) {
    s += Texte(34078);
    // Each row ties a switch to the text of its level; a null level marks a command without an
    // argument. The rows point into the project's own fields and serve during this call only. A
    // new command of this sort needs one more row, and the rows are written in table order.
    const struct {
        bool actif;
        const std::string* niveau;
        const char* commande;
    } verbosites[] = {
        {m_VerboseControleActif, &m_VerboseControle, "/control/verbose"},
        {m_VerboseEvenementActif, &m_VerboseEvenement, "/event/verbose"},
        {m_VerboseRunActif, &m_VerboseRun, "/run/verbose"},
        {m_VerboseTrackingActif, &m_VerboseTracking, "/tracking/verbose"},
        {m_VerboseGeometrieActif, &m_VerboseGeometrie, "/gras/geometry/util/verbose"},
        {m_DescriptionGeometrieActif, &m_DescriptionGeometrie, "/gras/geometry/util/describe"},
        {m_VerbosePhysiqueActif, &m_VerbosePhysique, "/gras/physics/verbose"},
        {m_DescriptionPhysique, nullptr, "/gras/physics/describe"},
        {m_VerboseHistogrammesActif, &m_VerboseHistogrammes, "/gras/histo/verbose"},
        {m_VerboseGestionAnalysesActif, &m_VerboseGestionAnalyses, "/gras/analysis/managerVerbose"},
        {m_VerboseAnalysesActif, &m_VerboseAnalyses, "/gras/analysis/verbose"},
        {m_DescriptionAnalysesActif, &m_DescriptionAnalyses, "/gras/analysis/describe"},
        {m_VerboseVisualisationActif, &m_VerboseVisualisation, "/gras/vis/util/verbose"},
        {m_DescriptionVisualisationActif, &m_DescriptionVisualisation, "/gras/vis/util/describe"},
        {m_ListerVolumesLogiques, nullptr, "/gras/geometry/util/listLogicalVolumes"},
    };
    for (const auto& v : verbosites) {
        if (!v.actif) continue;
        if (v.niveau) Ligne(s, v.commande, {*v.niveau});
        else s += std::string(v.commande) + "\n";
    }
    // The mesh modules' scoring lines belong to this file's run block only.
    EcrireBloc(s, scoringMaillage_.empty() ? m_TexteRun : m_TexteRun + scoringMaillage_);
    s += Texte(34079);
    // A forward run passes the number of events, a macro and a selection count, the last two
    // possibly empty. An adjoint run takes only the number of events.
    if (m_TypeSimulation == 1)
        Ligne(s, "/run/beamOn", {m_NombreEvenements, m_MacroEvenement, m_NombreSelection});
    else Ligne(s, "/adjoint/start_run", {m_NombreEvenements});
    // -1 leaves the command out, while 0 is a real choice, "all". The same holds for the tracks.
    if (m_DessinEvenements != -1)
        Ligne(s, "/gras/event/drawEvents", {NomDessinEvenements(m_DessinEvenements)});
    if (m_DessinTraces != -1) Ligne(s, "/gras/event/drawTracks", {NomDessinTraces(m_DessinTraces)});
    return erreur_.empty();
}

// A refusal in any part and a failed write both end up in erreur_, shown in one box at the end;
// the macro file is not touched unless every part succeeded.
bool CProjetGRAS::EcrireMacro() {
    // Both texts outlive a call. Without this reset, an earlier refusal would block the next
    // writing and the mesh scoring lines would appear twice.
    erreur_.clear();
    scoringMaillage_.clear();
    // The added separator stays in the project after the call. CheminMacro and CheminFichierGDML
    // accept the folder with or without it, so their results do not change.
    if (!m_Repertoire.empty() && m_Repertoire.back() != '/') m_Repertoire += '/';
    const std::string chemin = CheminMacro();
    m_FichierMacro = CFichAsc(chemin);
    std::unique_ptr<CGdmlExport> gdml;
    if (m_ExporterGDML) gdml = std::make_unique<CGdmlExport>();
    // gdml_ only borrows the exporter, which the local unique_ptr owns for the length of this
    // call. With export off it stays null, and NomComposant then gives empty names.
    gdml_ = gdml.get();
    if (!m_Repertoire.empty() && !CreerDossiers(m_Repertoire)) Refuser(Texte(34005) + " " + chemin);
    std::string s;
    // The chain stops at the first part that fails. The geometry must come before the sources and
    // analyses, because it prepares the exporter that supplies their volume names.
    if (erreur_.empty() && EcrireEnTete(s) && EcrireGeometrie(s) && EcrirePhysique(s) &&
        EcrireSources(s))
        EcrireAnalyses(s) && EcrireLancement(s);
    // Reset before the exporter is destroyed at the end of the call, so that no dangling pointer
    // is left in the project.
    gdml_ = nullptr;
    // The line ends are converted once, on the complete text, which is why the parts can all write
    // a plain LF.
    if (erreur_.empty() && !EcrireFichierAtomique(chemin, TexteFinsDeLigneCRLF(s)))
        erreur_ = Texte(34005) + " " + chemin;
    if (!erreur_.empty()) {
        BoiteMessage(erreur_, MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
