# SPDX-License-Identifier: GPL-3.0-or-later
# The presentation witness (presentwitness.c), preloaded into a program under a Wayland compositor
# by the tests and the benchmarks alike: target `presentwitness`, a shared library.
# Also the libraries of tests/witness.h, which reads what it wrote: PkgConfig::WITNESS_WAYLAND and
# PkgConfig::WITNESS_XCB.
if(TARGET presentwitness)
    return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(WITNESS_WAYLAND REQUIRED IMPORTED_TARGET GLOBAL wayland-client)
pkg_check_modules(WITNESS_XCB REQUIRED IMPORTED_TARGET GLOBAL xcb xcb-present)
pkg_get_variable(WITNESS_PROTOCOLS wayland-protocols pkgdatadir)
pkg_get_variable(WITNESS_SCANNER wayland-scanner wayland_scanner)
set(witness_xml ${WITNESS_PROTOCOLS}/stable/presentation-time/presentation-time.xml)
set(witness_generated ${CMAKE_CURRENT_BINARY_DIR}/witness-generated)
file(MAKE_DIRECTORY ${witness_generated})
add_custom_command(
    OUTPUT ${witness_generated}/presentation-time-client-protocol.h ${witness_generated}/presentation-time-protocol.c
    COMMAND ${WITNESS_SCANNER} client-header ${witness_xml} ${witness_generated}/presentation-time-client-protocol.h
    COMMAND ${WITNESS_SCANNER} private-code ${witness_xml} ${witness_generated}/presentation-time-protocol.c
    DEPENDS ${witness_xml}
    VERBATIM)
add_library(presentwitness SHARED ${CMAKE_CURRENT_LIST_DIR}/presentwitness.c
            ${witness_generated}/presentation-time-client-protocol.h ${witness_generated}/presentation-time-protocol.c)
target_include_directories(presentwitness PRIVATE ${witness_generated})
target_link_libraries(presentwitness PRIVATE PkgConfig::WITNESS_WAYLAND ${CMAKE_DL_LIBS} Threads::Threads)
set_target_properties(presentwitness PROPERTIES C_STANDARD 11 C_VISIBILITY_PRESET default)
