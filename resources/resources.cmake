# SPDX-License-Identifier: MIT
# Compiles the pictures and long texts into the target; they are reached as ":/help.txt",
# ":/pictures/run@1.5x.png", ":/icons/hicolor/16x16/apps/org.example.Tallirex.png"...
# The pictures come from scripts/make-pictures and are committed, so building needs no Python.
function(tallirex_add_resources target)
    set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    # Every picture at 1x, 1.5x and 2x, so that Qt picks a drawn one and never scales; the button
    # pictures also in the variants drawn for dark buttons.
    set(pictures)
    foreach(scale "" "@1.5x" "@2x")
        foreach(name help run close abort)
            foreach(variant "" "-disabled" "-dark" "-dark-disabled")
                list(APPEND pictures ${dir}/pictures/${name}${variant}${scale}.png)
            endforeach()
        endforeach()
        list(APPEND pictures ${dir}/pictures/cross${scale}.png ${dir}/pictures/author${scale}.png)
    endforeach()
    # The window icon in the sizes title bars, task bars and switchers ask for, up to 32 at 2x.
    foreach(size 16 24 32 48 64)
        list(APPEND pictures ${dir}/icons/hicolor/${size}x${size}/apps/org.example.Tallirex.png)
    endforeach()
    # Format 1 records no file times, which would make each checkout build a different program.
    qt_add_resources(${target} "tallirex_resources"
        PREFIX "/"
        BASE ${dir}
        OPTIONS --format-version 1
        FILES
            ${dir}/help.txt
            ${dir}/author.txt
            ${pictures}
    )
endfunction()
