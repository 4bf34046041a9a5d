# The Windows build's tests, run under Wine: CTest starts each test program through
# windows/wine.py, in a throw-away copy of one Wine prefix made for this run (the fixture
# "wine"), on an X display of its own. The Windows platform of the toolkit draws the windows;
# they show and hide without waiting for a window manager (see wine.py).
find_program(SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(wine ${SYSTEM_PYTHON} -m tests.windows.wine)
set(wine_vorlage ${CMAKE_CURRENT_BINARY_DIR}/wine-vorlage)
set(CMAKE_CROSSCOMPILING_EMULATOR ${wine} --unverwaltet --)

add_test(NAME wine_vorlage COMMAND ${wine} vorlage ${wine_vorlage})
add_test(NAME wine_vorlage_weg COMMAND ${CMAKE_COMMAND} -E rm -rf ${wine_vorlage})
set_tests_properties(wine_vorlage PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
set_tests_properties(wine_vorlage_weg PROPERTIES FIXTURES_CLEANUP wine)

# After the suites every platform runs: the Windows build's own tests, and Wine for all.
function(wine_tests)
    # The random pupil: an event takes about ten times as long under Wine as on Linux, so fewer
    # sequences than there. On a busy machine the hundred still take longer than Qt Test's five
    # minutes per function (255 s beside a toolkit build); a hanging sequence is caught by the
    # test's own one-minute watchdog, so the function may use most of CTest's ten.
    set_property(TEST tst_affe APPEND PROPERTY ENVIRONMENT "AFFE_FOLGEN=100;QTEST_FUNCTION_TIMEOUT=570000")

    # The shipped program itself, from outside: whole runs by mouse and by keyboard, the
    # windows' places, sizes and icons at 100 % and at 150 %, the emblem at 150 % against its
    # picture; the installer package installed over an older one and a rebuild of itself, run
    # and removed.
    foreach(fall maus tastatur platz100 platz150)
        add_test(NAME windows_${fall}
                 COMMAND ${SYSTEM_PYTHON} -m tests.windows.windows_lauf ${fall}
                         $<TARGET_FILE:webdesign-quiz> ${CMAKE_BINARY_DIR}/assets/emblem)
    endforeach()
    # An older version's package, and the same version's package built once more.
    quiz_msi(webdesign-quiz-0.9.0.msi 0.9.0)
    quiz_msi(webdesign-quiz-wieder.msi ${PROJECT_VERSION})
    add_custom_target(msi_fuer_tests ALL
        DEPENDS ${CMAKE_BINARY_DIR}/webdesign-quiz-0.9.0.msi ${CMAKE_BINARY_DIR}/webdesign-quiz-wieder.msi)
    add_test(NAME windows_msi
             COMMAND ${SYSTEM_PYTHON} -m tests.windows.windows_lauf msi
                     ${CMAKE_BINARY_DIR}/webdesign-quiz-0.9.0.msi=0.9.0
                     ${CMAKE_BINARY_DIR}/webdesign-quiz.msi=${PROJECT_VERSION}
                     ${CMAKE_BINARY_DIR}/webdesign-quiz-wieder.msi=${PROJECT_VERSION})

    get_property(wine_tests DIRECTORY PROPERTY TESTS)
    list(REMOVE_ITEM wine_tests wine_vorlage wine_vorlage_weg)
    set_tests_properties(${wine_tests} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600)
    foreach(test ${wine_tests})
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "QUIZ_WINE_VORLAGE=${wine_vorlage}")
    endforeach()

    # The DLLs the program needs: Windows' own only. No Wine needed.
    add_test(NAME windows_dlls
             COMMAND ${SYSTEM_PYTHON} -m tests.windows.dlls $<TARGET_FILE:webdesign-quiz>)
endfunction()
