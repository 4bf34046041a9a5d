# Takes out of the web folder what the build no longer makes (a file renamed or dropped from
# the folder's list), so that the folder copied to a server holds exactly the build's files.
#   cmake -DORDNER=FOLDER -DDATEIEN=NAME,NAME,... -P aufraeumen.cmake
if(NOT ORDNER OR NOT DATEIEN)
    message(FATAL_ERROR "usage: cmake -DORDNER=FOLDER -DDATEIEN=NAME,NAME,... -P aufraeumen.cmake")
endif()
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" namen "${DATEIEN}")
file(GLOB vorhanden RELATIVE ${ORDNER} ${ORDNER}/*)
foreach(name ${vorhanden})
    if(NOT name IN_LIST namen)
        message(STATUS "The web folder no longer holds ${name}")
        file(REMOVE_RECURSE ${ORDNER}/${name})
    endif()
endforeach()
