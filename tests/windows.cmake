# The Windows build's tests, run under Wine: CTest starts each test program through
# windows/wine.py, in a throw-away copy of one Wine prefix made for this run (the fixture
# "wine"), on an X display of its own. The Windows platform of the toolkit draws the windows;
# they show and hide without waiting for a window manager (see wine.py).
find_program(SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(wine ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine.py)
set(wine_vorlage ${CMAKE_CURRENT_BINARY_DIR}/wine-vorlage)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SYSTEM_PYTHON} ${wine} --unverwaltet --)

add_test(NAME wine_vorlage COMMAND ${SYSTEM_PYTHON} ${wine} vorlage ${wine_vorlage})
add_test(NAME wine_vorlage_weg COMMAND ${CMAKE_COMMAND} -E rm -rf ${wine_vorlage})
set_tests_properties(wine_vorlage PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
set_tests_properties(wine_vorlage_weg PROPERTIES FIXTURES_CLEANUP wine)

set(wine_tests)
quiz_test(tst_katalog katalog)
quiz_test(tst_quizsteuerung quiz)
quiz_test(tst_ergebnistexte quiz)
quiz_test(tst_fenster screens)
quiz_test(tst_farben screens)
quiz_test(tst_zugang screens)
quiz_test(tst_affe screens)
# The random pupil: an event takes about ten times as long under Wine as on Linux, so fewer
# sequences than there.
set_tests_properties(tst_affe PROPERTIES ENVIRONMENT "AFFE_FOLGEN=100")
list(APPEND wine_tests tst_katalog tst_quizsteuerung tst_ergebnistexte tst_fenster tst_farben
     tst_zugang tst_affe)

# The success rate in the pupil's locale, which Wine takes from the Linux one.
qt_add_executable(tst_umgebung tst_umgebung.cpp)
target_link_libraries(tst_umgebung PRIVATE Qt6::Test screens)
foreach(fall "deutsch|de_DE.UTF-8|58,33 %" "englisch|en_US.UTF-8|58.33 %")
    string(REPLACE "|" ";" teile "${fall}")
    list(POP_FRONT teile name locale quote)
    add_test(NAME tst_umgebung_${name} COMMAND tst_umgebung)
    set_tests_properties(tst_umgebung_${name} PROPERTIES ENVIRONMENT "LC_ALL=${locale};ERWARTETE_QUOTE=${quote}")
    list(APPEND wine_tests tst_umgebung_${name})
endforeach()

# The shipped program itself, from outside: whole runs by mouse and by keyboard, the windows'
# places, sizes and icons at 100 % and at 150 %, the emblem at 150 % against its picture; the
# installer package installed, run and removed; and the list of DLLs the program needs.
foreach(fall maus tastatur platz100 platz150)
    add_test(NAME windows_${fall}
             COMMAND ${SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/windows/windows_lauf.py ${fall}
                     $<TARGET_FILE:webdesign-quiz> ${CMAKE_BINARY_DIR}/assets/emblem)
    list(APPEND wine_tests windows_${fall})
endforeach()
add_test(NAME windows_msi
         COMMAND ${SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/windows/windows_lauf.py msi
                 ${CMAKE_BINARY_DIR}/webdesign-quiz.msi)
add_test(NAME windows_dlls
         COMMAND ${SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/windows/dlls.py $<TARGET_FILE:webdesign-quiz>)
list(APPEND wine_tests windows_msi)

# Not a test: pictures of the windows under Wine, taken as
#   tests/windows/wine.py [--dpi 144] -- build-windows/bau/fensterfotos.exe 'Z:\some\folder'
qt_add_executable(fensterfotos fensterfotos.cpp)
target_link_libraries(fensterfotos PRIVATE Qt6::Test screens)

set_tests_properties(${wine_tests} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600)
foreach(test ${wine_tests})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "QUIZ_WINE_VORLAGE=${wine_vorlage}")
endforeach()
