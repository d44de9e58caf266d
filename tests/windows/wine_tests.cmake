# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's tests under Wine (`ctest --preset windows`).
#
# Every Qt Test program runs through wine-run.sh (the build's emulator) in one throwaway prefix,
# the fixture wine_prefix: on the offscreen platform in parallel, and again as <name>@windows on
# Wine's own windows platform in its virtual desktop, one at a time, as they share Wine's
# clipboard and desktop. The runs labelled `screen` describe an offscreen screen; on the windows
# platform the screen is Wine's desktop, so they run offscreen only. The Linux fonts are hidden
# from Wine throughout, so only the fonts the program ships count.
set(lumenica_wine_prefix_script ${CMAKE_CURRENT_LIST_DIR}/wine_prefix.sh CACHE INTERNAL "")
set(lumenica_wine_fonts_conf ${CMAKE_BINARY_DIR}/wine/fonts.conf CACHE INTERNAL "")
file(WRITE ${lumenica_wine_fonts_conf} "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n")

# A prefix as a fixture of that name: its setup and cleanup tests, its folder of state, and the
# environment each test that requires it needs. "desktop" also sets up Wine's virtual desktop.
function(lumenica_wine_fixture fixture)
  set(state ${CMAKE_BINARY_DIR}/wine/${fixture})
  add_test(NAME ${fixture}_setup COMMAND bash ${lumenica_wine_prefix_script} setup ${state} ${ARGN})
  add_test(NAME ${fixture}_cleanup COMMAND bash ${lumenica_wine_prefix_script} cleanup ${state})
  # Its Xvfb takes a free display as the X11 end-to-end tests do: never two starting at once.
  set_tests_properties(${fixture}_setup PROPERTIES FIXTURES_SETUP ${fixture} TIMEOUT 600
    RESOURCE_LOCK x_display)
  set_tests_properties(${fixture}_cleanup PROPERTIES FIXTURES_CLEANUP ${fixture} TIMEOUT 120)
  set_tests_properties(${fixture}_setup ${fixture}_cleanup PROPERTIES
    LABELS wine ENVIRONMENT FONTCONFIG_FILE=${lumenica_wine_fonts_conf})
  set(${fixture}_state ${state} PARENT_SCOPE)
endfunction()

# Tests that run in the fixture's prefix.
function(lumenica_wine_tests fixture)
  set_tests_properties(${ARGN} PROPERTIES
    FIXTURES_REQUIRED ${fixture}
    # What wine_prefix.sh and wine-run.sh print when the fixture could make no prefix.
    SKIP_REGULAR_EXPRESSION "Wine could not make a prefix on this machine")
  set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT
    LUMENICA_WINE_STATE=${CMAKE_BINARY_DIR}/wine/${fixture} FONTCONFIG_FILE=${lumenica_wine_fonts_conf})
endfunction()

lumenica_wine_fixture(wine_prefix desktop)

set(lumenica_wine_qt_tests ${lumenica_qt_tests})
foreach(test IN LISTS lumenica_qt_tests)
  get_test_property(${test} LABELS labels)
  if("screen" IN_LIST labels OR NOT TARGET ${test})
    continue()
  endif()
  get_test_property(${test} ENVIRONMENT environment)
  get_test_property(${test} TIMEOUT timeout)
  add_test(NAME ${test}@windows COMMAND ${test})
  set_tests_properties(${test}@windows PROPERTIES
    LABELS "${labels};windows_platform"
    TIMEOUT ${timeout}
    ENVIRONMENT "${environment};LUMENICA_WINE_PLATFORM=windows"
    RUN_SERIAL ON)
  list(APPEND lumenica_wine_qt_tests ${test}@windows)
endforeach()
lumenica_wine_tests(wine_prefix ${lumenica_wine_qt_tests})
