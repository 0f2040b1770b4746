# Project-wide warning flags for our own targets (third-party headers come in as SYSTEM).
function(mf_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
        -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
    if(MF_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
