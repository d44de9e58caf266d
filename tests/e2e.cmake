# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test: the built program in a private X server (Xvfb), clicked with xdotool and
# checked on screenshots. It needs the X tools that `scripts/setup.sh test` installs, and it chooses its
# own free display, so it can run beside the other tests.
set(LUMENICA_E2E_PYTHON /usr/bin/python3 CACHE FILEPATH "Python 3 interpreter for the end-to-end test")

add_test(NAME e2e_real_window
  COMMAND ${LUMENICA_E2E_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/real_window.py
          $<TARGET_FILE:lumenica> ${CMAKE_CURRENT_BINARY_DIR}/e2e_real_window)
# The program needs no offscreen platform here: the script gives it a real display.
set_tests_properties(e2e_real_window PROPERTIES LABELS e2e TIMEOUT 150 ENVIRONMENT "LC_ALL=C.UTF-8")

# Qt's own dialogs in Russian on a system set to English, in the program as built.
add_test(NAME e2e_russian_dialogs
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/russian_dialogs.sh $<TARGET_FILE:lumenica>)
set_tests_properties(e2e_russian_dialogs PROPERTIES LABELS e2e TIMEOUT 60)
# Closing the program while its display runs untouched and its wait sleeps.
add_test(NAME e2e_close_running
  COMMAND ${LUMENICA_E2E_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/close_running.py
          $<TARGET_FILE:lumenica> ${CMAKE_CURRENT_BINARY_DIR}/e2e_close_running)
set_tests_properties(e2e_close_running PROPERTIES LABELS e2e TIMEOUT 60 ENVIRONMENT "LC_ALL=C.UTF-8")
# The framed window under openbox on small screens (one with a task bar, one at QT_SCALE_FACTOR 2),
# a second copy opened offset, the window class the desktop entry names, full screen left and the
# window switched there and back (the window as it was), and the keys given back
# to the main window when the key help closes without a window manager.
add_test(NAME e2e_framed_window
  COMMAND ${LUMENICA_E2E_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/framed_window.py
          $<TARGET_FILE:lumenica> ${CMAKE_CURRENT_BINARY_DIR}/e2e_framed_window
          ${PROJECT_SOURCE_DIR}/packaging/ru.lumenica.lumenica.desktop)
set_tests_properties(e2e_framed_window PROPERTIES LABELS e2e TIMEOUT 120 ENVIRONMENT "LC_ALL=C.UTF-8")
# Every dialog's face over the main window, on the screen and in xwd's picture, with and without
# openbox.
add_test(NAME e2e_dialogs_shown
  COMMAND ${LUMENICA_E2E_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/dialogs_shown.py
          $<TARGET_FILE:lumenica> ${CMAKE_CURRENT_BINARY_DIR}/e2e_dialogs_shown)
set_tests_properties(e2e_dialogs_shown PROPERTIES LABELS e2e TIMEOUT 120 ENVIRONMENT "LC_ALL=C.UTF-8")
# Each starts its own Xvfb on the first free display number; two starting at once could both
# take the same one.
set_tests_properties(e2e_real_window e2e_close_running e2e_russian_dialogs e2e_framed_window e2e_dialogs_shown
  PROPERTIES RESOURCE_LOCK x_display)
