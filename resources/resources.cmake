# Compiles the pictures and long texts into the target; they are reached as ":/help.txt", ":/cross.bmp"...
# The pictures come from scripts/make-pictures and are committed, so building needs no Python.
function(tallirex_add_resources target)
    set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    qt_add_resources(${target} "tallirex_resources"
        PREFIX "/"
        BASE ${dir}
        FILES
            ${dir}/help.txt
            ${dir}/author.txt
            ${dir}/help.bmp
            ${dir}/help-disabled.bmp
            ${dir}/run.bmp
            ${dir}/run-disabled.bmp
            ${dir}/close.bmp
            ${dir}/close-disabled.bmp
            ${dir}/abort.bmp
            ${dir}/abort-disabled.bmp
            ${dir}/cross.bmp
            ${dir}/author.bmp
            ${dir}/tallirex.png
            ${dir}/tallirex.bmp
    )
endfunction()
