# Starts the program with no display at all: it must say so in one line and exit non-zero,
# not abort. Called as: cmake -DPROGRAMM=<path> -P ohne_anzeige.cmake
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            --unset=XDG_SESSION_TYPE ${PROGRAMM}
    RESULT_VARIABLE rc OUTPUT_VARIABLE aus ERROR_VARIABLE fehler TIMEOUT 60)
string(STRIP "${fehler}" fehler)
string(REGEX MATCHALL "\n" umbrueche "${fehler}")
list(LENGTH umbrueche zeilen)
if(NOT rc MATCHES "^[0-9]+$" OR rc EQUAL 0)
    message(FATAL_ERROR "expected a plain non-zero exit, got '${rc}'; stderr:\n${fehler}")
endif()
if(NOT zeilen EQUAL 0 OR NOT fehler MATCHES "Desktop-Sitzung")
    message(FATAL_ERROR "expected one line naming the missing desktop session, got:\n${fehler}")
endif()
message(STATUS "exit ${rc}: ${fehler}")
