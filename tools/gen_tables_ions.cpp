// Writes the ion range table Bdd_nuc/SRIM/tabeltA.dat and the proton tables "Hydrogen in
// Aluminum" and "Hydrogen in Silicon" into an installation folder, from the transport's own
// hadron stopping (mc_physics/processes/TablesIons.h).
//
// usage: gen_tables_ions <installation folder>
#include <cstdio>
#include <string>

#include "mc_physics/processes/TablesIons.h"
#include "physics_data/CTableElements.h"
#include "platform/Ressources.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_tables_ions <installation folder>\n");
        return 2;
    }
    // Element names come from the language texts; the tables do not need them.
    ChargerLangue(std::string(argv[1]) + "/Lang/VostrelLangEN.lang");
    static CTableElements elements;
    elements.Remplir();
    return EcrireTablesIons(argv[1], elements) ? 0 : 1;
}
