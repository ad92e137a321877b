# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a text of the program has no translation in one of the catalogues: lupdate brings
# copies of them up to date with the sources, and no message of a copy may be left unfinished.
# cmake -DLUPDATE=<lupdate> -DSOURCES=<a|b|...> -DCATALOGUES=<a.ts|b.ts> -DWORK_DIR=<dir> -P translations.cmake
string(REPLACE "|" ";" sources "${SOURCES}")
string(REPLACE "|" ";" catalogues "${CATALOGUES}")
set(failed "")
foreach(catalogue IN LISTS catalogues)
    get_filename_component(name ${catalogue} NAME)
    set(copy ${WORK_DIR}/${name})
    configure_file(${catalogue} ${copy} COPYONLY)
    execute_process(COMMAND ${LUPDATE} -silent -locations none -no-obsolete ${sources} -ts ${copy}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${name}")
    endif()
    file(READ ${copy} text)
    string(REGEX MATCHALL "<source>[^<]*</source>[^<]*(<[a-z]*comment>[^<]*</[a-z]*comment>[^<]*)?<translation type=\"unfinished\">" unfinished "${text}")
    foreach(message IN LISTS unfinished)
        string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" source "${message}")
        list(APPEND failed "${name}: ${source}")
    endforeach()
    # French sets a space before : ; ? ! and inside « »; a plain one lets a line break there.
    if(name MATCHES "_fr\\.ts$")
        string(REGEX MATCHALL "<translation>[^<]*(« | :| ;| \\?| !| »)[^<]*</translation>" breakable "${text}")
        foreach(message IN LISTS breakable)
            list(APPEND failed "${name}: a breakable space beside a mark (use U+00A0): ${message}")
        endforeach()
    endif()
endforeach()
if(failed)
    list(JOIN failed "\n    " lines)
    message(FATAL_ERROR "Texts without a translation (translate them in the .ts files; "
                        "`cmake --build build --target update_translations` adds them there):\n    ${lines}")
endif()
message(STATUS "Every text has its translations: ${CATALOGUES}")
