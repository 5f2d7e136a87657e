// A fresh settings store for the running test, in a folder below the build's test folder.
#pragma once

#include "platform/Fichiers.h"
#include "platform/Registre.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

// The constructor works in a fixed order: it clears the folder, creates it, points
// VOSTREL_CONFIG_DIR at it and then calls RegistreFermer.
class RegistreIsole {
public:
    explicit RegistreIsole(const std::string& prefixe) {
        const char* base = std::getenv("VOSTREL_TEST_TMP");
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep concurrent runs apart; `info` is null outside a
        // running test, so build this object inside one.
        dossier = std::string(base ? base : "/tmp") + "/" + prefixe + "_" +
                  std::to_string(getpid()) + "_" + info->name();
        SupprimerArborescence(dossier);
        EXPECT_TRUE(CreerDossiers(dossier)) << dossier;
        setenv("VOSTREL_CONFIG_DIR", dossier.c_str(), 1);
        RegistreFermer();
    }
    ~RegistreIsole() {
        // Closed before its folder is deleted.
        RegistreFermer();
        unsetenv("VOSTREL_CONFIG_DIR");
        SupprimerArborescence(dossier);
    }
    std::string dossier;
};
