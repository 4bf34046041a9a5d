# Writes the web folder's service worker, FOLDER/offline.js, from offline.js beside this script:
# with each named file's SHA-256 and the build's hash, made of them and of the worker's own code.
# Run by the build once the files are there, and by the tests for a build of their own:
#   cmake -DORDNER=FOLDER -DDATEIEN=NAME,NAME,... -P offline.cmake
if(NOT ORDNER OR NOT DATEIEN)
    message(FATAL_ERROR "usage: cmake -DORDNER=FOLDER -DDATEIEN=NAME,NAME,... -P offline.cmake")
endif()
set(vorlage ${CMAKE_CURRENT_LIST_DIR}/offline.js)
file(SHA256 ${vorlage} alles)
string(REPLACE "," ";" namen "${DATEIEN}")
set(DATEIEN "")
foreach(name ${namen})
    file(SHA256 ${ORDNER}/${name} hash)
    string(APPEND DATEIEN "\n  \"${name}\": \"${hash}\",")
    string(APPEND alles " ${name} ${hash}")
endforeach()
string(APPEND DATEIEN "\n")
string(SHA256 FASSUNG "${alles}")
string(SUBSTRING ${FASSUNG} 0 16 FASSUNG)
configure_file(${vorlage} ${ORDNER}/offline.js @ONLY)
# Written anew even where nothing changed, so that the build sees it newer than the files.
file(TOUCH ${ORDNER}/offline.js)
