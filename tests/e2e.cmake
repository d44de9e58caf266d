# End-to-end test: the built program in a private X server (Xvfb), clicked with xdotool and
# checked on screenshots. It needs the X tools that scripts/setup.sh installs, and it chooses its
# own free display, so it can run beside the other tests.
set(LUMENICA_E2E_PYTHON /usr/bin/python3 CACHE FILEPATH "Python 3 interpreter for the end-to-end test")

add_test(NAME e2e_real_window
  COMMAND ${LUMENICA_E2E_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/real_window.py
          $<TARGET_FILE:lumenica> ${CMAKE_CURRENT_BINARY_DIR}/e2e_real_window)
# The program needs no offscreen platform here: the script gives it a real display.
set_tests_properties(e2e_real_window PROPERTIES LABELS e2e TIMEOUT 90 ENVIRONMENT "LC_ALL=C.UTF-8")
