# In the browser every byte of the program goes over the network to each pupil: its own code is
# compiled for size, and its link optimises it together with the toolkit's (built as bitcode for
# that, tools/qt-cross.sh), for size. The bare window of the browser benchmark is built the same
# way (bench/web/).
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
foreach(sprache C CXX)
    string(REGEX REPLACE "-O[0-3sz]" "-Oz" CMAKE_${sprache}_FLAGS_RELEASE "${CMAKE_${sprache}_FLAGS_RELEASE}")
endforeach()
add_link_options(-Oz)
