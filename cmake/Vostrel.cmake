# Helpers that give every subsystem folder the same shape:
#   <folder>/*.cpp        -> static library vostrel_<folder> (no window or GL header)
#   <folder>/ui/*.cpp     -> static library vostrel_<folder>_ui (wxWidgets, OpenGL)
#   <folder>/tests/*.cpp  -> GoogleTest executable test_<folder>, registered with CTest
# Sources are globbed, so adding a file needs no CMake edit.

set(VOSTREL_PCH_OCCT "${CMAKE_SOURCE_DIR}/cmake/pch_occt.h")
set(VOSTREL_PCH_STD "${CMAKE_SOURCE_DIR}/cmake/pch_std.h")
set(VOSTREL_PCH_WX "${CMAKE_SOURCE_DIR}/cmake/pch_wx.h")

# vostrel_library(<folder> [DEPS libs...] [OCCT] [PCH_OCCT] [PCH_STD] [SUBDIRS dirs...])
# OCCT: links the geometry kernel; PCH_OCCT: its headers precompiled too (a library whose sources
# all work on shapes); PCH_STD: the standard headers precompiled (cmake/pch_std.h).
# SUBDIRS: sub-folders of the core library (exchange/gdml, exchange/sysbas...), globbed too.
function(vostrel_library folder)
  cmake_parse_arguments(A "OCCT;PCH_OCCT;PCH_STD" "" "DEPS;SUBDIRS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(sub IN LISTS A_SUBDIRS)
    file(GLOB subsrcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp")
    list(APPEND srcs ${subsrcs})
  endforeach()
  set(tgt vostrel_${folder})
  if(srcs)
    add_library(${tgt} STATIC ${srcs})
    target_include_directories(${tgt} PUBLIC "${CMAKE_SOURCE_DIR}" "${VOSTREL_GENERATED_DIR}")
    target_link_libraries(${tgt} PUBLIC ${A_DEPS})
    if(A_OCCT OR A_PCH_OCCT)
      target_link_libraries(${tgt} PUBLIC vostrel_occt)
    endif()
    if(A_PCH_OCCT)
      target_precompile_headers(${tgt} PRIVATE "${VOSTREL_PCH_OCCT}")
    elseif(A_PCH_STD)
      target_precompile_headers(${tgt} PRIVATE "${VOSTREL_PCH_STD}")
    endif()
  else()
    add_library(${tgt} INTERFACE)
    target_include_directories(${tgt} INTERFACE "${CMAKE_SOURCE_DIR}" "${VOSTREL_GENERATED_DIR}")
    target_link_libraries(${tgt} INTERFACE ${A_DEPS})
  endif()
endfunction()

# vostrel_ui_library(<folder> [DEPS libs...])
function(vostrel_ui_library folder)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp")
  if(NOT srcs)
    return()
  endif()
  set(tgt vostrel_${folder}_ui)
  add_library(${tgt} STATIC ${srcs})
  target_link_libraries(${tgt} PUBLIC ${A_DEPS} vostrel_wx)
  target_precompile_headers(${tgt} PRIVATE "${VOSTREL_PCH_WX}")
endfunction()

# vostrel_test_flags(<target>): the test programs' and benchmarks' own sources compiled with
# VOSTREL_TEST_CXX_FLAGS after the build type's (test.sh: -Og, a third of the -O2 compile time of
# a test file under the sanitizers).
function(vostrel_test_flags tgt)
  if(VOSTREL_TEST_CXX_FLAGS)
    separate_arguments(_flags UNIX_COMMAND "${VOSTREL_TEST_CXX_FLAGS}")
    target_compile_options(${tgt} PRIVATE ${_flags})
  endif()
endfunction()

# vostrel_tests(<name> [DEPS libs...] [XVFB] [DIR sub-folders...])
# XVFB: the tests open windows and run under a virtual 24-bit screen.
# DIR: the sources' folders (default tests), so that a folder's window tests can have a program
# of their own beside its headless one, or the tests of a folder's sub-folders one program.
function(vostrel_tests folder)
  cmake_parse_arguments(A "XVFB" "" "DEPS;DIR" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR tests)
  endif()
  set(srcs "")
  foreach(dir IN LISTS A_DIR)
    file(GLOB dirsrcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND srcs ${dirsrcs})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  set(tgt test_${folder})
  add_executable(${tgt} ${srcs})
  # Every test program at once (the optimised build of test.sh builds only these).
  if(NOT TARGET vostrel_all_tests)
    add_custom_target(vostrel_all_tests)
  endif()
  add_dependencies(vostrel_all_tests ${tgt})
  set_target_properties(${tgt} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  if(NOT TARGET vostrel_test_main)
    add_library(vostrel_test_main STATIC "${CMAKE_SOURCE_DIR}/platform/test_main/MainTests.cpp")
    target_link_libraries(vostrel_test_main PUBLIC GTest::gtest)
  endif()
  target_link_libraries(${tgt} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock vostrel_test_main)
  vostrel_test_flags(${tgt})
  vostrel_test_paths(${tgt}
    VOSTREL_TEST_DATA "${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    VOSTREL_BIN_DIR "${VOSTREL_BIN_DIR}"
    VOSTREL_SOURCE_DIR "${CMAKE_SOURCE_DIR}")
  add_dependencies(${tgt} vostrel_data)
  # A window test asks CTest for one of the virtual screens test.sh starts (its resource file);
  # without that file the launcher starts a screen of its own.
  set(ecran "")
  if(A_XVFB)
    set_target_properties(${tgt} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/scripts/with-display.sh")
    set(ecran RESOURCE_GROUPS "display:1")
  endif()
  gtest_discover_tests(${tgt}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/tests"
    PROPERTIES ENVIRONMENT "VOSTREL_TEST_TMP=${CMAKE_BINARY_DIR}/tests/tmp" TIMEOUT 600 ${ecran})
endfunction()

# A Python 3 interpreter with the xraylib module (Debian package python3-xraylib) into `var`: the
# one found by find_package may lack it (a private installation ahead of the system's on PATH).
function(vostrel_python_xraylib var)
  set(_trouve "")
  foreach(_candidat "${Python3_EXECUTABLE}" /usr/bin/python3)
    if(NOT _trouve AND EXISTS "${_candidat}")
      execute_process(COMMAND "${_candidat}" -c "import xraylib" RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
      if(_rc EQUAL 0)
        set(_trouve "${_candidat}")
      endif()
    endif()
  endforeach()
  if(NOT _trouve)
    message(FATAL_ERROR "No Python 3 interpreter with the xraylib module (Debian package python3-xraylib)")
  endif()
  set(${var} "${_trouve}" PARENT_SCOPE)
endfunction()

# vostrel_test_paths(<target> NAME path [NAME path ...]): the paths a test program reads (its
# fixtures, the installation, the tools it starts), each a macro naming a constant defined in one
# small generated source of the target. The other sources' command lines then hold no path of
# the checkout, so that the compiler cache of another clone finds their objects.
function(vostrel_test_paths tgt)
  set_property(TARGET ${tgt} APPEND PROPERTY VOSTREL_CHEMINS ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VOSTREL_CIBLES_CHEMINS ${tgt})
endfunction()

# Writes each such target's header of declarations (names only, the same in every clone) and its
# source of definitions; called once, after every folder.
function(vostrel_generate_test_paths)
  get_property(cibles GLOBAL PROPERTY VOSTREL_CIBLES_CHEMINS)
  if(NOT cibles)
    return()
  endif()
  list(REMOVE_DUPLICATES cibles)
  set(dossier "${VOSTREL_GENERATED_DIR}/chemins")
  foreach(tgt IN LISTS cibles)
    get_target_property(chemins ${tgt} VOSTREL_CHEMINS)
    set(h "// Generated: the paths of ${tgt}, defined in ${tgt}_chemins.cpp.\n#pragma once\n")
    set(c "// Generated: the paths of ${tgt}.\n")
    list(LENGTH chemins n)
    math(EXPR dernier "${n} - 2")
    foreach(i RANGE 0 ${dernier} 2)
      math(EXPR j "${i} + 1")
      list(GET chemins ${i} nom)
      list(GET chemins ${j} valeur)
      string(APPEND h "extern const char vostrel_chemin_${nom}[];\n#define ${nom} vostrel_chemin_${nom}\n")
      string(APPEND c "extern const char vostrel_chemin_${nom}[] = \"${valeur}\";\n")
    endforeach()
    file(GENERATE OUTPUT "${dossier}/${tgt}_chemins.h" CONTENT "${h}")
    file(GENERATE OUTPUT "${dossier}/${tgt}_chemins.cpp" CONTENT "${c}")
    target_sources(${tgt} PRIVATE "${dossier}/${tgt}_chemins.cpp")
    target_compile_options(${tgt} PRIVATE -include "${dossier}/${tgt}_chemins.h")
  endforeach()
endfunction()
