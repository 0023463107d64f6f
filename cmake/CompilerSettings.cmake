# One place for how every target of the tree is compiled.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

option(QELUX_SANITIZE "Build the whole tree and its tests with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(qelux_compiler_settings INTERFACE)
target_compile_options(qelux_compiler_settings INTERFACE
    -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
    -Wsuggest-override -Wnon-virtual-dtor -Woverloaded-virtual -Wshadow)
target_compile_definitions(qelux_compiler_settings INTERFACE
    QT_NO_KEYWORDS
    QT_NO_FOREACH
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_MESSAGELOGCONTEXT)

# Programs load only the libraries they call into: a library named on the link line for what another one
# needed costs every start its loading and relocation. Relative relocations go packed, which the loader
# applies in a fraction of the time of the plain table a position-independent program otherwise carries.
target_link_options(qelux_compiler_settings INTERFACE LINKER:--as-needed)
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" QELUX_LINKER_PACKS_RELOCATIONS)
if(QELUX_LINKER_PACKS_RELOCATIONS)
    target_link_options(qelux_compiler_settings INTERFACE LINKER:-z,pack-relative-relocs)
endif()

# A shipped program carries only the code and data something reaches: each function and object in its own
# section, the linker drops the unreached ones, and the pages a start touches hold less that never runs.
target_compile_options(qelux_compiler_settings INTERFACE
    $<$<CONFIG:Release,MinSizeRel>:-ffunction-sections -fdata-sections>)
target_link_options(qelux_compiler_settings INTERFACE $<$<CONFIG:Release,MinSizeRel>:LINKER:--gc-sections>)

# With a section per function, the programs that launch the client also lay the functions the launch runs
# before its first frame side by side, ahead of the rest (cmake/startup-order.ld, written by
# tools/startup-order): the kernel maps code in 64 KB runs around each page touched, and the start's code
# spread over the whole program left most of it resident.
set(QELUX_STARTUP_ORDER "${CMAKE_CURRENT_LIST_DIR}/startup-order.ld")
set(QELUX_STARTUP_ORDER_CHECK "${CMAKE_CURRENT_LIST_DIR}/CheckStartupOrder.cmake")
function(qelux_order_startup target)
    target_link_options(${target} PRIVATE $<$<CONFIG:Release,MinSizeRel>:LINKER:-T,${QELUX_STARTUP_ORDER}>)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${QELUX_STARTUP_ORDER}")
    if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
        add_test(NAME ${target}_startup_order
            COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DORDER=${QELUX_STARTUP_ORDER}
                    -DNM=${CMAKE_NM} -P ${QELUX_STARTUP_ORDER_CHECK})
    endif()
endfunction()

if(QELUX_SANITIZE)
    target_compile_options(qelux_compiler_settings INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(qelux_compiler_settings INTERFACE -fsanitize=address,undefined)
endif()

# The fuzz targets of tests/fuzz (scripts/fuzz): the whole tree compiled with clang for libFuzzer, with the
# address and undefined-behaviour sanitizers.
option(QELUX_FUZZ "Build the fuzz targets with clang's libFuzzer (scripts/fuzz)" OFF)
if(QELUX_FUZZ)
    target_compile_options(qelux_compiler_settings INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(qelux_compiler_settings INTERFACE -fsanitize=address,undefined)
endif()

# A warning in the tree's own code fails its build, where it is cheapest to mend. The sanitizer and fuzz
# builds warn of their own instrumentation's guesses, so they only warn.
option(QELUX_WARNINGS_AS_ERRORS "Fail the build on a warning in the tree's own code" ON)
if(QELUX_WARNINGS_AS_ERRORS AND NOT QELUX_SANITIZE AND NOT QELUX_FUZZ)
    target_compile_options(qelux_compiler_settings INTERFACE -Werror)
endif()

# Every library of the tree: static, with an alias, sources listed by the folder itself.
function(qelux_add_library name alias)
    add_library(${name} STATIC ${ARGN})
    add_library(${alias} ALIAS ${name})
    target_link_libraries(${name} PRIVATE qelux_compiler_settings)
endfunction()
