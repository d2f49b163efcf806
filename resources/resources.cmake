# SPDX-License-Identifier: MIT
# Compiles the pictures and long texts into the target; they are reached as ":/help.txt",
# ":/pictures/run@1.25x.png", ":/icons/hicolor/16x16/apps/org.example.Tallirex.png"...
# The pictures are committed as scripts/make-pictures renders them from their SVG sources in
# pictures/sources/ (which are not compiled in: nothing parses SVG at run time), so building needs neither
# librsvg nor Python.
function(tallirex_add_resources target)
    set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    # Every picture at every scale from 1 to 3 in quarter steps, so that Qt picks a drawn one and never
    # scales; the button pictures also in the variants drawn for dark buttons. The buttons' at 1x are
    # drawn by hand and kept with the sources; they are reached beside the rendered ones all the same.
    set(pictures)
    foreach(name help run close abort)
        foreach(variant "" "-disabled" "-dark" "-dark-disabled")
            set(drawn ${dir}/pictures/sources/${name}${variant}.png)
            set_source_files_properties(${drawn} PROPERTIES QT_RESOURCE_ALIAS pictures/${name}${variant}.png)
            list(APPEND pictures ${drawn})
        endforeach()
    endforeach()
    list(APPEND pictures ${dir}/pictures/cross.png ${dir}/pictures/author.png)
    foreach(scale "@1.25x" "@1.5x" "@1.75x" "@2x" "@2.25x" "@2.5x" "@2.75x" "@3x")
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
