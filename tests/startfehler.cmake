# Starts the program where it cannot start, and checks what it says: a plain non-zero exit (no
# abort), and on standard error either the one line for a missing display or the toolkit's own
# message. Called as:
#   cmake -DPROGRAMM=<path> -DPLATTFORM=<QT_QPA_PLATFORM or empty> -DERWARTET=<regex>
#         [-DEINE_ZEILE=ON] [-DVERBOTEN=<regex>] -P startfehler.cmake
set(umgebung --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM --unset=XDG_SESSION_TYPE)
if(PLATTFORM)
    list(APPEND umgebung QT_QPA_PLATFORM=${PLATTFORM})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${umgebung} ${PROGRAMM}
                RESULT_VARIABLE rc OUTPUT_VARIABLE aus ERROR_VARIABLE fehler TIMEOUT 60)
string(STRIP "${fehler}" fehler)
message(STATUS "exit ${rc}, stderr:\n${fehler}")
if(NOT rc MATCHES "^[0-9]+$" OR rc EQUAL 0)
    message(FATAL_ERROR "expected a plain non-zero exit, got '${rc}'")
endif()
if(NOT fehler MATCHES "${ERWARTET}")
    message(FATAL_ERROR "stderr does not match '${ERWARTET}'")
endif()
if(VERBOTEN AND fehler MATCHES "${VERBOTEN}")
    message(FATAL_ERROR "stderr matches '${VERBOTEN}'")
endif()
string(REGEX MATCHALL "\n" umbrueche "${fehler}")
if(EINE_ZEILE AND umbrueche)
    message(FATAL_ERROR "expected one line")
endif()
