// Test program linked with a generated DetectorConstruction, MaterialDefinition, DetectorMessenger
// and MagneticField over the recording stand-ins: builds the geometry and prints what it holds.
//   VOL <physical name> <solid kind> <box lo x y z> <box hi x y z>      world box of the main solid
//   HOLE <physical name> <hole solid name> <box lo> <box hi>           world box of each hole
//   TESS <solid name> <signed volume>                                   every tessellated solid
//   MAT <logical name> <material name>
//   SD <detector name> <logical volume it is attached to, or ->
//   CMD <kind>|<path>|<guidance;...>|<candidates>|<parameter>|<omittable>|<unit>|<category>|<states>
//   FIELD <x> <y> <z> <registered>       after "/magn/setField 2 kilogauss", then after "0"
//   EXC <text>                            every G4Exception
// Linked with the whole project, whose main is renamed main_genere.
#undef main
#include <cstdio>
#include <vector>

#include "G4SystemOfUnits.hh"
#include "DetectorConstruction.hh"

// The project's main program defines these in the single-event-effect mode (G4STAND_SEE).
#ifndef G4STAND_SEE
std::vector<G4String> listeNomVS_;
std::vector<G4String> listeNomReelVS_;
std::vector<G4double> tauxParVS_;
#endif

namespace {

void Boite(const char* tete, const std::string& a, const std::string& b, const G4StandBox& x) {
    std::printf("%s %s %s %.17g %.17g %.17g %.17g %.17g %.17g\n", tete, a.c_str(), b.c_str(),
                x.lo[0], x.lo[1], x.lo[2], x.hi[0], x.hi[1], x.hi[2]);
}

void Tess(const G4VSolid* s) {
    if (const auto* t = dynamic_cast<const G4TessellatedSolid*>(s))
        std::printf("TESS %s %.17g %d\n", t->name.c_str(), t->SignedVolume(), t->closed ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
    DetectorConstruction* dc = new DetectorConstruction();
    G4VPhysicalVolume* monde = dc->Construct();
    std::printf("WORLD %d\n", monde != nullptr);
    for (const G4StandPlacement& p : g4standPlacements) {
        if (p.name == "World") continue;
        // The chain of subtractions down to the main solid.
        std::vector<const G4SubtractionSolid*> chaine;
        const G4VSolid* base = p.logical->solid;
        while (const auto* s = dynamic_cast<const G4SubtractionSolid*>(base)) {
            chaine.insert(chaine.begin(), s);
            base = s->a;
        }
        G4StandBox b;
        base->Box(p.motion, b);
        Boite("VOL", p.name, base->Kind(), b);
        Tess(base);
        std::printf("MAT %s %s\n", p.logical->name.c_str(),
                    p.logical->material ? p.logical->material->name.c_str() : "-");
        for (const G4SubtractionSolid* s : chaine) {
            const std::string n = s->b->name;
            if (n.empty() || n.back() != 'V') continue;  // the inner part of a hollow box
            G4StandBox h;
            s->b->Box(p.motion * s->motion, h);
            Boite("HOLE", p.name, n, h);
            Tess(s->b);
        }
    }
    for (G4VSensitiveDetector* d : G4SDManager::GetSDMpointer()->detectors) {
        std::string volume = "-";
        for (const G4StandPlacement& p : g4standPlacements)
            if (p.logical->detector == d) volume = p.logical->name;
        std::printf("SD %s %s\n", d->name.c_str(), volume.c_str());
    }
    for (const G4UIcommand* c : G4UIcommand::All()) {
        std::string guidance, etats;
        for (const std::string& x : c->guidance) guidance += (guidance.empty() ? "" : ";") + x;
        for (const G4ApplicationState e : c->states)
            etats += (etats.empty() ? "" : ",") + std::to_string(e);
        std::printf("CMD %s|%s|%s|%s|%s|%d|%s|%s|%s\n", c->Kind(), c->path.c_str(),
                    guidance.c_str(), c->candidates.c_str(), c->parameter.c_str(),
                    c->omittable ? 1 : 0, c->unit.c_str(), c->category.c_str(), etats.c_str());
    }
    for (G4UIcommand* c : G4UIcommand::All())
        if (c->path == "/magn/setField") {
            for (const char* valeur : {"2 kilogauss", "0"}) {
                c->messenger->SetNewValue(c, valeur);
                G4FieldManager* f =
                    G4TransportationManager::GetTransportationManager()->GetFieldManager();
                const auto* champ = static_cast<const MagneticField*>(dc->magneticField_);
                std::printf("FIELD %.17g %.17g %.17g %d\n", champ->value[0] / tesla,
                            champ->value[1] / tesla, champ->value[2] / tesla,
                            f->field == champ ? 1 : 0);
            }
        }
    for (const std::string& e : g4standExceptions) std::printf("EXC %s\n", e.c_str());
    (void)argc, (void)argv;
    delete dc;
    return 0;
}
