# The browser tests of a web build, as CTest tests of that build: one per part (and browser),
# labelled "web", with the browser ("chromium", "firefox", "webkit", "ohne-browser") and the file
# ("im_browser", "vorschau", ...):
#   ctest --test-dir build-web -L webkit        one browser's parts
#   ctest --test-dir build-web -R vorschau -j4  one file's, four side by side
# Each test is the file's own runner told one part: that part runs in a process of its own,
# within its time (--frist), and whatever it leaves is ended. CTest's time limit stands behind
# it; CTest ends the test's process and those below it, not those that left them (a D-Bus daemon
# and its services): the last test, run after all others however they ended, ends and names
# whatever still carries the run's mark, and fails if anything did.
#
# Set by tools/web.sh: QUIZ_WEB_GEPRUEFT (the site folder of the build with checked loads and
# stores, for the random pupil), QUIZ_SCORM_AGAIN and QUIZ_SCHEMATA (npm packages, unpacked),
# QUIZ_ESLINT (ESLint's command, from npm).

enable_testing()
find_program(SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(site ${CMAKE_BINARY_DIR}/site)
set(bilder /tmp/web-bilder)
# One mark for the processes of this build's browser tests (tests/prozesse.py).
string(RANDOM LENGTH 12 ALPHABET 0123456789abcdef lauf)
set(QUIZ_WEB_TESTLAUF web-${lauf} CACHE STRING "the mark of the processes of the browser tests")

# quiz_browsertests(FILE FRIST [ARGUMENT...]): a test for each part of tests/web/FILE.py.
function(quiz_browsertests datei frist)
    execute_process(COMMAND ${SYSTEM_PYTHON} -m tests.web.${datei} --teile
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE liste COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" liste "${liste}")
    foreach(zeile IN LISTS liste)
        if(zeile STREQUAL "")
            continue()
        endif()
        string(REPLACE " " ";" zeile "${zeile}")
        list(GET zeile 0 teil)
        list(GET zeile 1 browser)
        quiz_browsertest(web_${datei}_${teil} "${browser};${datei}" ${frist}
                         -m tests.web.${datei} ${ARGN} --bilder ${bilder} --frist ${frist} --nur ${teil})
    endforeach()
endfunction()

# quiz_browsertest(NAME LABELS FRIST COMMAND...)
function(quiz_browsertest name labels frist)
    add_test(NAME ${name} COMMAND ${SYSTEM_PYTHON} ${ARGN} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    math(EXPR zeit "${frist} + 60")
    set_tests_properties(${name} PROPERTIES LABELS "web;${labels}" TIMEOUT ${zeit}
                         ENVIRONMENT "QUIZ_TESTLAUF=${QUIZ_WEB_TESTLAUF}" FIXTURES_REQUIRED web_prozesse)
endfunction()

quiz_browsertests(im_browser 360 ${site} --emblem ${CMAKE_BINARY_DIR}/assets/emblem)
quiz_browsertests(vorschau 360 ${site})
quiz_browsertests(als_app 360 ${site})
quiz_browsertests(lernplattform 360 ${CMAKE_BINARY_DIR} --scorm-again ${QUIZ_SCORM_AGAIN} --schemata ${QUIZ_SCHEMATA})
quiz_browsertest(web_auslieferung "ohne-browser;auslieferung" 120 -m tests.web.auslieferung ${site})
# The random pupil, one sequence in each browser (seed 4; the long run by hand is in
# docs/tests.md), on the checked build.
foreach(browser chromium firefox webkit)
    quiz_browsertest(web_affe_${browser} "${browser};affe" 600 -m tests.web.affe ${QUIZ_WEB_GEPRUEFT}
                     --engine ${browser} --seed 4 --folgen 1 --frist 600 --bilder ${bilder})
endforeach()
# A part that runs out of time (the screen reader's walk, given 30 s) must fail, naming what it
# waited for; the last test then finds whether it left a process.
quiz_browsertest(web_zu_kurz "chromium;im_browser" 30 -m tests.web.im_browser ${site}
                 --emblem ${CMAKE_BINARY_DIR}/assets/emblem --nur atspi --frist 30 --bilder ${CMAKE_BINARY_DIR}/frist-bilder)
set_tests_properties(web_zu_kurz PROPERTIES PASS_REGULAR_EXPRESSION "did not finish within")

# Every JavaScript file of the checkout, the page's and the tests', by eslint.config.mjs: a file
# that is no valid script or module on its own, or breaks one of its rules, fails it; a warning
# too.
add_test(NAME web_eslint COMMAND ${QUIZ_ESLINT} --config eslint.config.mjs --max-warnings 0 .
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(web_eslint PROPERTIES LABELS "web;ohne-browser;eslint" TIMEOUT 120)

# A test stuck past its time ends, and what it started with it (seite.frist's last resort).
quiz_browsertest(web_haengen "ohne-browser;prozesse" 60 -m tests.web.haengen)

add_test(NAME web_uebrig COMMAND ${SYSTEM_PYTHON} -m tests.prozesse --uebrig ${QUIZ_WEB_TESTLAUF}
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(web_uebrig PROPERTIES LABELS "web;ohne-browser;prozesse" FIXTURES_CLEANUP web_prozesse)
