# The published physics data from which the build generates its tables and data files. By default
# the archive of the tree (physics_data/published/published-data.tar.xz) is unpacked into the build
# folder once per archive content; -DVOSTREL_DATA_SOURCES=<folder> reads an external copy instead.
# Either way configure stops, naming the files, when something the build reads is missing.

set(VOSTREL_DATA_SOURCES "" CACHE PATH
    "External folder of the published physics data (empty: the archive of the tree, unpacked into the build folder)")
set(VOSTREL_DATA_ARCHIVE "${CMAKE_SOURCE_DIR}/physics_data/published/published-data.tar.xz")

if(VOSTREL_DATA_SOURCES STREQUAL "")
  if(NOT EXISTS "${VOSTREL_DATA_ARCHIVE}")
    message(FATAL_ERROR "The published physics data archive is missing: ${VOSTREL_DATA_ARCHIVE}\n"
      "Restore it from the repository (git checkout -- physics_data/published), or configure with "
      "-DVOSTREL_DATA_SOURCES=<folder> naming a folder that holds the unpacked data.")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${VOSTREL_DATA_ARCHIVE}")
  file(SHA256 "${VOSTREL_DATA_ARCHIVE}" _empreinte)
  set(_deballage "${CMAKE_BINARY_DIR}/published-data")
  set(_marque "${_deballage}/.archive-sha256")
  set(_marque_lue "")
  if(EXISTS "${_marque}")
    file(READ "${_marque}" _marque_lue)
  endif()
  if(NOT _marque_lue STREQUAL _empreinte)
    message(STATUS "Unpacking the published physics data into ${_deballage}")
    file(REMOVE_RECURSE "${_deballage}")
    file(ARCHIVE_EXTRACT INPUT "${VOSTREL_DATA_ARCHIVE}" DESTINATION "${_deballage}")
    if(NOT EXISTS "${_deballage}/data/README.md")
      message(FATAL_ERROR "The published physics data archive ${VOSTREL_DATA_ARCHIVE} could not be "
        "unpacked into ${_deballage} (damaged archive or full disk).")
    endif()
    file(WRITE "${_marque}" "${_empreinte}")
  endif()
  # A plain variable in front of the empty cache entry: every folder reads the unpacked copy.
  set(VOSTREL_DATA_SOURCES "${_deballage}/data")
else()
  get_filename_component(_absolu "${VOSTREL_DATA_SOURCES}" ABSOLUTE BASE_DIR "${CMAKE_BINARY_DIR}")
  set(VOSTREL_DATA_SOURCES "${_absolu}")
endif()

# What the generators read, checked here rather than by a build that stops at its first step.
set(_attendus
  atomic-shells.tsv bragg-icru49-helium.tsv bragg-icru49-proton.tsv density-effect-element-index.tsv
  density-effect.tsv isotope-abundances.tsv nist-materials.tsv nuclides-nubase2020.tsv
  yang-charge-state-coefficients.tsv yang-variance-parameters.tsv
  urban-msc/celectron.tsv urban-msc/cpositron.tsv urban-msc/t-grid.tsv urban-msc/z-grid.tsv
  stopping-corrections/barkas.tsv stopping-corrections/eta-grid.tsv stopping-corrections/k-shell.tsv
  stopping-corrections/k-shell-remainder-RK.tsv stopping-corrections/l-shell.tsv
  stopping-corrections/l-shell-remainder-A.tsv stopping-corrections/l-shell-remainder-B.tsv
  stopping-corrections/screening-zd.tsv nrc_brems/nrc_brems_grid gdml-schema/gdml.xsd)
foreach(_z RANGE 1 100)
  list(APPEND _attendus epics/EADL/${_z}.txt epics/EPDL/${_z}.txt nrc_brems/nrc_brems_${_z})
endforeach()
set(_manquants "")
foreach(_f IN LISTS _attendus)
  if(NOT EXISTS "${VOSTREL_DATA_SOURCES}/${_f}")
    list(APPEND _manquants "${_f}")
  endif()
endforeach()
if(_manquants)
  list(LENGTH _manquants _n)
  list(SUBLIST _manquants 0 10 _premiers)
  list(JOIN _premiers "\n  " _liste)
  if(_n GREATER 10)
    string(APPEND _liste "\n  ... (${_n} files in all)")
  endif()
  message(FATAL_ERROR "The published physics data folder ${VOSTREL_DATA_SOURCES} lacks ${_n} of the "
    "files the build generates its data from:\n  ${_liste}\n"
    "Configure with -DVOSTREL_DATA_SOURCES= (empty) to use the archive of the tree, or name a "
    "complete folder (its layout: physics_data/published/README.md).")
endif()
