# web_laufzeit(TARGET): the program's runtime as the page loads it (seite/programm.js): an ES
# module that exports the factory of the program's instance, for browsers alone, and making no
# code from strings at run time (embind would, through new Function), which the page's security
# policy forbids. The quiz and the benchmark's bare window alike.
function(web_laufzeit ziel)
    target_link_options(${ziel} PRIVATE -sEXPORT_ES6=1 -sENVIRONMENT=web -sDYNAMIC_EXECUTION=0)
endfunction()
