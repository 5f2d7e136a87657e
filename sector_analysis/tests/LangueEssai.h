#pragma once
// The English language table with some texts replaced, loaded for the lifetime of the object
// (the table in use before is loaded again when it goes): words a run's messages may hold
// in another language, so that a test shows what does not depend on them.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/Fichiers.h"
#include "platform/Ressources.h"

namespace essai {

class LangueModifiee {
public:
    // textes: number -> its new text; the table is written to fichier.
    LangueModifiee(const std::map<unsigned, std::string>& textes, const std::string& fichier)
        : precedente_(FichierLangueCharge()) {
        std::string table;
        EXPECT_TRUE(
            LireFichier(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang", table));
        // The later line of a number is the one read: the new texts go at the end.
        for (const auto& [numero, texte] : textes)
            table += "\n" + std::to_string(numero) + "\t" + texte + "\n";
        EXPECT_TRUE(EcrireFichierAtomique(fichier, table));
        EXPECT_TRUE(ChargerLangue(fichier));
        for (const auto& [numero, texte] : textes) EXPECT_EQ(Texte(numero), texte) << numero;
    }
    ~LangueModifiee() {
        if (!precedente_.empty()) ChargerLangue(precedente_);
    }
    LangueModifiee(const LangueModifiee&) = delete;
    LangueModifiee& operator=(const LangueModifiee&) = delete;

private:
    std::string precedente_;
};

}  // namespace essai
