// A fresh, empty folder for the running test below the build's test folder
// (VOSTREL_TEST_TMP, set by CTest), named after the prefix, the process and the test.
#pragma once

#include "platform/Fichiers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

inline std::string CreerDossierTest(const std::string& prefixe) {
    const char* base = std::getenv("VOSTREL_TEST_TMP");
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string dossier = std::string(base ? base : "/tmp") + "/" + prefixe + "_" +
                                std::to_string(getpid()) + "_" + info->name();
    SupprimerArborescence(dossier);
    EXPECT_TRUE(CreerDossiers(dossier)) << dossier;
    return dossier;
}
