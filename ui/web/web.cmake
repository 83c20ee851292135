# The page: the screens and the web binding compiled to WebAssembly, the
# layout generated from the dialog templates, and the page's own files, all
# in ${CMAKE_BINARY_DIR}/page.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(CAMSETUP_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(CAMSETUP_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})

add_executable(camsetup_web
  ${CMAKE_CURRENT_LIST_DIR}/folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surface.cpp
)
target_link_libraries(camsetup_web PRIVATE camui)
set_target_properties(camsetup_web PROPERTIES
  OUTPUT_NAME camsetup
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CAMSETUP_PAGE_DIR})

# Only the functions that wait for the page (message boxes, the folder
# picker, file reads and writes, a screen whose layout comes later) suspend
# the module. A module built on the binding (the program, the contract's
# test module) is linked alike; it names its own further suspending imports
# and exports. asyncify_link.py
# links each module twice, so that Asyncify instruments only the functions
# that can be on the stack when one of those imports suspends it.
set(CAMSETUP_ASYNCIFY_PYTHON ${Python3_EXECUTABLE} CACHE INTERNAL "Python for asyncify_link.py")
function(camsetup_web_module target async_imports exports)
  set_target_properties(${target} PROPERTIES
    CXX_LINKER_LAUNCHER "${CAMSETUP_ASYNCIFY_PYTHON};${CMAKE_CURRENT_FUNCTION_LIST_DIR}/asyncify_link.py"
    LINK_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/asyncify_link.py)
  set(CAMSETUP_ASYNC_IMPORTS
    "js_message,js_pick_folder,js_open_write,js_drop_write,js_finish_write,js_read_file,\
js_open_dialog")
  target_link_options(${target} PRIVATE
    -sASYNCIFY
    "-sASYNCIFY_IMPORTS=[${CAMSETUP_ASYNC_IMPORTS}${async_imports}]"
    -sASYNCIFY_STACK_SIZE=16384
    "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free${exports}]"
    "-sEXPORTED_RUNTIME_METHODS=[ccall,addRunDependency,removeRunDependency]"
    -sENVIRONMENT=web
    -sMALLOC=emmalloc
    -sTEXTDECODER=2
    -sDYNAMIC_EXECUTION=0
    "-sINCOMING_MODULE_JS_API=[print,printErr,preRun,postRun,onAbort]"
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=4MB
    -sTOTAL_STACK=256KB)
endfunction()
camsetup_web_module(camsetup_web "" ",_web_event,_web_unsaved,_web_new_run,_web_cp936_table,_web_facts")

# The page's scripts and styles go minified (esbuild: the same input gives
# the same bytes), the rest as they are.
find_program(CAMSETUP_ESBUILD esbuild REQUIRED)
find_program(CAMSETUP_BASH bash REQUIRED)
set(CAMSETUP_MINIFY ${CAMSETUP_ESBUILD} --minify --charset=utf8 --target=es2020 --log-level=warning)

# The templates, their resource header and the pictures they name.
# The generator is make_layout.py and its package: a change to either rewrites the layout.
file(GLOB CAMSETUP_LAYOUT_PACKAGE CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scripts/layout/*.py)
file(GLOB CAMSETUP_RC_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*.rc
     ${PROJECT_SOURCE_DIR}/resources/*.h ${PROJECT_SOURCE_DIR}/resources/*.bmp
     ${PROJECT_SOURCE_DIR}/resources/*.ico)
# The first screen's layout comes with the page; the others' (layout_later.js)
# once it shows. The first screen is also drawn into index.html, as the
# program's first opening of it leaves it (drawn.js, first_paint.js), its
# positions in page.css.
set(CAMSETUP_FIRST_DIR ${CMAKE_BINARY_DIR}/first-paint)
file(MAKE_DIRECTORY ${CAMSETUP_FIRST_DIR})
add_custom_command(
  OUTPUT ${CAMSETUP_PAGE_DIR}/layout.js ${CAMSETUP_PAGE_DIR}/layout_later.js
         ${CAMSETUP_FIRST_DIR}/index.html ${CAMSETUP_FIRST_DIR}/drawn.css
         ${CAMSETUP_FIRST_DIR}/entry.js
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/make_layout.py
          ${CAMSETUP_PAGE_DIR}/layout.js
          --first IDD_MAIN_SETUP ${CAMSETUP_PAGE_DIR}/layout_later.js
          --codes ${PROJECT_SOURCE_DIR}/ui/shared_codes.h
          --facts ${PROJECT_SOURCE_DIR}/files/send_set.h kSendSetFileName,kSendSetSize
          --facts ${PROJECT_SOURCE_DIR}/files/menu_data.h kMenuDataFileName,kMenuDataSize
          --texts ${CAMSETUP_WEB_DIR}/page_texts.h --web-pictures
          --first-paint ${CAMSETUP_WEB_DIR}/index.html ${CAMSETUP_FIRST_DIR}/index.html
                        ${CAMSETUP_FIRST_DIR}/drawn.css ${CAMSETUP_FIRST_DIR}/entry.js
          --first-state ${PROJECT_SOURCE_DIR}/ui/main_setup_texts.h
                        ${PROJECT_BINARY_DIR}/generated/version.h
                        ${PROJECT_SOURCE_DIR}/ui/run_state.h
          ${PROJECT_SOURCE_DIR}/resources/camsetup.rc
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make_layout.py ${CAMSETUP_LAYOUT_PACKAGE} ${CAMSETUP_RC_FILES}
          ${PROJECT_SOURCE_DIR}/ui/shared_codes.h ${PROJECT_SOURCE_DIR}/files/send_set.h
          ${PROJECT_SOURCE_DIR}/files/menu_data.h ${CAMSETUP_WEB_DIR}/page_texts.h
          ${CAMSETUP_WEB_DIR}/index.html ${PROJECT_SOURCE_DIR}/ui/main_setup_texts.h
          ${PROJECT_BINARY_DIR}/generated/version.h ${PROJECT_SOURCE_DIR}/ui/run_state.h
  COMMAND ${CAMSETUP_MINIFY} ${CAMSETUP_PAGE_DIR}/layout.js --allow-overwrite
          --outfile=${CAMSETUP_PAGE_DIR}/layout.js
  COMMAND ${CAMSETUP_MINIFY} ${CAMSETUP_PAGE_DIR}/layout_later.js --allow-overwrite
          --outfile=${CAMSETUP_PAGE_DIR}/layout_later.js
  COMMENT "Page layout, shared codes and the page's texts from the templates and C++ headers"
  VERBATIM)

# The code page 936 table, out of the module: the page fetches it once the
# first screen shows.
camsetup_cp936_table_file(${CAMSETUP_PAGE_DIR}/cp936.bin)

# What the 3G pages fetch when they open, never the first visit: the network
# and mail facts as one compact text (the module has none compiled in), and
# the public operators' database split by country for the notes panel. The
# worker keeps them once fetched (make_sw.py leaves them out of its list).
set(CAMSETUP_FACTS_DIR ${PROJECT_SOURCE_DIR}/data/facts)
add_custom_command(
  OUTPUT ${CAMSETUP_PAGE_DIR}/facts.txt
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/make_facts.py
          --networks ${CAMSETUP_FACTS_DIR}/networks.json --mail ${CAMSETUP_FACTS_DIR}/mail.json
          --carriers ${PROJECT_SOURCE_DIR}/data/carrier_table.cpp
          --blob ${CAMSETUP_PAGE_DIR}/facts.txt
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make_facts.py ${CAMSETUP_FACTS_DIR}/networks.json
          ${CAMSETUP_FACTS_DIR}/mail.json ${PROJECT_SOURCE_DIR}/data/carrier_table.cpp
  COMMENT "The page's facts.txt"
  VERBATIM)
set(CAMSETUP_OPERATORS_STAMP ${CMAKE_BINARY_DIR}/page-operators.stamp)
add_custom_command(
  OUTPUT ${CAMSETUP_OPERATORS_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CAMSETUP_PAGE_DIR}/operators
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/make_operators.py
          --split-json ${CAMSETUP_PAGE_DIR}/operators
  COMMAND ${CMAKE_COMMAND} -E touch ${CAMSETUP_OPERATORS_STAMP}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make_operators.py
          ${PROJECT_SOURCE_DIR}/data/public_operators.tsv
  COMMENT "The public operators' files by country (operators/)"
  VERBATIM)
set(CAMSETUP_ON_DEMAND ${CAMSETUP_PAGE_DIR}/facts.txt ${CAMSETUP_OPERATORS_STAMP})

# The page's own modules; bridge.js is the entry that imports the others.
set(CAMSETUP_PAGE_MODULES bridge.js globals.js texts.js queue.js trace.js later.js dialogs.js
    reflow.js dom.js msgbox.js storage.js handover.js card.js onerun.js notes.js)
# What dialogs.js shares with the drawn Main Setup's script (first_paint.js).
list(APPEND CAMSETUP_PAGE_MODULES fit.js)
# Loaded by bridge.js with the first 3G page, a file of its own.
set(CAMSETUP_PAGE_LATER_MODULES notes.js)
# The contract's page (tests/) copies the same modules.
set(CAMSETUP_PAGE_MODULES ${CAMSETUP_PAGE_MODULES} PARENT_SCOPE)
set(CAMSETUP_PAGE_FILES start.js manifest.webmanifest)
# The modules reach the page bundled into bridge.js, their entry: one
# request instead of one a module.
list(TRANSFORM CAMSETUP_PAGE_MODULES PREPEND ${CAMSETUP_WEB_DIR}/ OUTPUT_VARIABLE
     CAMSETUP_PAGE_MODULE_SOURCES)
add_custom_command(
  OUTPUT ${CAMSETUP_PAGE_DIR}/bridge.js
  COMMAND ${CAMSETUP_MINIFY} ${CAMSETUP_WEB_DIR}/bridge.js --bundle --format=iife
          --external:./notes.js --outfile=${CAMSETUP_PAGE_DIR}/bridge.js
  DEPENDS ${CAMSETUP_PAGE_MODULE_SOURCES}
  VERBATIM)
set(CAMSETUP_PAGE_COPIES ${CAMSETUP_PAGE_DIR}/bridge.js)
foreach(name ${CAMSETUP_PAGE_LATER_MODULES})
  add_custom_command(
    OUTPUT ${CAMSETUP_PAGE_DIR}/${name}
    COMMAND ${CAMSETUP_MINIFY} ${CAMSETUP_WEB_DIR}/${name} --format=esm
            --outfile=${CAMSETUP_PAGE_DIR}/${name}
    DEPENDS ${CAMSETUP_WEB_DIR}/${name}
    VERBATIM)
  list(APPEND CAMSETUP_PAGE_COPIES ${CAMSETUP_PAGE_DIR}/${name})
endforeach()
# The drawn Main Setup's script: drawn.js and what it shares with
# dialogs.js, with the screen's first state, as one classic script.
add_custom_command(
  OUTPUT ${CAMSETUP_FIRST_DIR}/first_paint.js
  COMMAND ${CAMSETUP_MINIFY} ${CAMSETUP_FIRST_DIR}/entry.js --bundle --format=iife
          --outfile=${CAMSETUP_FIRST_DIR}/first_paint.js
  DEPENDS ${CAMSETUP_FIRST_DIR}/entry.js ${CAMSETUP_WEB_DIR}/drawn.js ${CAMSETUP_WEB_DIR}/fit.js
          ${CAMSETUP_WEB_DIR}/reflow.js
  VERBATIM)
# What the first paint waits for goes inside index.html, each script allowed
# by its hash in the page's policy: no request for them before the paint.
set(CAMSETUP_INLINE_SCRIPTS ${CAMSETUP_FIRST_DIR}/first.js ${CAMSETUP_FIRST_DIR}/first_paint.js
    ${CAMSETUP_FIRST_DIR}/load.js)
foreach(name first.js load.js)
  add_custom_command(
    OUTPUT ${CAMSETUP_FIRST_DIR}/${name}
    COMMAND ${CAMSETUP_MINIFY} ${CAMSETUP_WEB_DIR}/${name} --outfile=${CAMSETUP_FIRST_DIR}/${name}
    DEPENDS ${CAMSETUP_WEB_DIR}/${name}
    VERBATIM)
endforeach()
add_custom_command(
  OUTPUT ${CAMSETUP_PAGE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${PROJECT_SOURCE_DIR}/scripts PYTHONDONTWRITEBYTECODE=1
          ${Python3_EXECUTABLE} -m layout.inline ${CAMSETUP_FIRST_DIR}/index.html
          ${CAMSETUP_PAGE_DIR}/index.html ${CAMSETUP_INLINE_SCRIPTS}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/layout/inline.py ${CAMSETUP_FIRST_DIR}/index.html
          ${CAMSETUP_INLINE_SCRIPTS}
  VERBATIM)
# The page's style with the drawn Main Setup's positions after it.
add_custom_command(
  OUTPUT ${CAMSETUP_PAGE_DIR}/page.css
  COMMAND ${CAMSETUP_BASH} -c "cat \"$1\" \"$2\" > \"$3\"" cat ${CAMSETUP_WEB_DIR}/page.css
          ${CAMSETUP_FIRST_DIR}/drawn.css ${CAMSETUP_FIRST_DIR}/page.css
  COMMAND ${CAMSETUP_MINIFY} ${CAMSETUP_FIRST_DIR}/page.css --outfile=${CAMSETUP_PAGE_DIR}/page.css
  DEPENDS ${CAMSETUP_WEB_DIR}/page.css ${CAMSETUP_FIRST_DIR}/drawn.css
  VERBATIM)
list(APPEND CAMSETUP_PAGE_COPIES ${CAMSETUP_PAGE_DIR}/index.html ${CAMSETUP_PAGE_DIR}/page.css)
foreach(name ${CAMSETUP_PAGE_FILES})
  if(name MATCHES "\\.(js|css)$")
    set(make ${CAMSETUP_MINIFY} ${CAMSETUP_WEB_DIR}/${name} --outfile=${CAMSETUP_PAGE_DIR}/${name})
  else()
    set(make ${CMAKE_COMMAND} -E copy ${CAMSETUP_WEB_DIR}/${name} ${CAMSETUP_PAGE_DIR}/${name})
  endif()
  add_custom_command(
    OUTPUT ${CAMSETUP_PAGE_DIR}/${name}
    COMMAND ${make}
    DEPENDS ${CAMSETUP_WEB_DIR}/${name}
    VERBATIM)
  list(APPEND CAMSETUP_PAGE_COPIES ${CAMSETUP_PAGE_DIR}/${name})
endforeach()
# The module's script, as the link writes it, goes inside a function of its
# own whose argument is the page's Module: its names are then local, and the
# minifier shortens them.
add_custom_command(TARGET camsetup_web POST_BUILD
  COMMAND ${CAMSETUP_BASH} -c
          "{ printf '(function(Module){\\n'; cat \"$1\"; printf '})(Module);\\n'; } > \"$2\""
          wrap ${CAMSETUP_PAGE_DIR}/camsetup.js ${CMAKE_BINARY_DIR}/camsetup.wrapped.js
  COMMAND ${CAMSETUP_MINIFY} ${CMAKE_BINARY_DIR}/camsetup.wrapped.js
          --outfile=${CAMSETUP_PAGE_DIR}/camsetup.js
  VERBATIM)

# The installed app's icons: the program's camera drawn at each size.
set(CAMSETUP_ICONS)
foreach(size 192 512)
  add_custom_command(
    OUTPUT ${CAMSETUP_PAGE_DIR}/camera-${size}.png
    COMMAND ${CAMSETUP_BASH} ${PROJECT_SOURCE_DIR}/resources/draw_camera.sh ${size}
            ${CAMSETUP_PAGE_DIR}/camera-${size}.png
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/draw_camera.sh
    COMMENT "Camera icon at ${size} px"
    VERBATIM)
  list(APPEND CAMSETUP_ICONS ${CAMSETUP_PAGE_DIR}/camera-${size}.png)
endforeach()

add_custom_target(camsetup_page ALL DEPENDS ${CAMSETUP_PAGE_DIR}/layout.js
                                            ${CAMSETUP_PAGE_DIR}/index.html
                                            ${CAMSETUP_PAGE_DIR}/layout_later.js
                                            ${CAMSETUP_PAGE_DIR}/cp936.bin ${CAMSETUP_PAGE_COPIES}
                                            ${CAMSETUP_ICONS} ${CAMSETUP_ON_DEMAND})
add_dependencies(camsetup_web camsetup_page)

# The service worker last, stamped with the release and every other file of
# the page.
# (Not configure_file: it would empty make_sw.py's own @NAME@ marks.)
set(CAMSETUP_SW_TEMPLATE ${CMAKE_BINARY_DIR}/sw.js.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CAMSETUP_WEB_DIR}/sw.js)
file(READ ${CAMSETUP_WEB_DIR}/sw.js CAMSETUP_SW_TEXT)
string(REPLACE "@CAMSETUP_RELEASE_VERSION@" "${CAMSETUP_RELEASE_VERSION}" CAMSETUP_SW_TEXT
       "${CAMSETUP_SW_TEXT}")
set(CAMSETUP_SW_OLD "")
if(EXISTS ${CAMSETUP_SW_TEMPLATE})
  file(READ ${CAMSETUP_SW_TEMPLATE} CAMSETUP_SW_OLD)
endif()
if(NOT CAMSETUP_SW_TEXT STREQUAL CAMSETUP_SW_OLD)
  file(WRITE ${CAMSETUP_SW_TEMPLATE} "${CAMSETUP_SW_TEXT}")
endif()
add_custom_command(
  OUTPUT ${CAMSETUP_PAGE_DIR}/sw.js
  COMMAND Python3::Interpreter ${CAMSETUP_WEB_DIR}/make_sw.py ${CAMSETUP_SW_TEMPLATE}
          ${CAMSETUP_PAGE_DIR} ${CAMSETUP_PAGE_DIR}/sw.js
  DEPENDS ${CAMSETUP_WEB_DIR}/make_sw.py ${CAMSETUP_SW_TEMPLATE} camsetup_web
          ${CAMSETUP_PAGE_DIR}/layout.js ${CAMSETUP_PAGE_DIR}/layout_later.js
          ${CAMSETUP_PAGE_DIR}/cp936.bin ${CAMSETUP_PAGE_COPIES} ${CAMSETUP_ICONS}
  COMMENT "Service worker stamped with the page's build"
  VERBATIM)
add_custom_target(camsetup_sw ALL DEPENDS ${CAMSETUP_PAGE_DIR}/sw.js)

# Each file's .gz and .br beside it, for servers that send those as they
# are: made once the page is whole, the worker included.
find_program(CAMSETUP_GZIP gzip REQUIRED)
find_program(CAMSETUP_BROTLI brotli REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/page-precompressed.stamp
  COMMAND ${CAMSETUP_BASH} ${CAMSETUP_WEB_DIR}/precompress.sh ${CAMSETUP_PAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/page-precompressed.stamp
  DEPENDS ${CAMSETUP_WEB_DIR}/precompress.sh ${CAMSETUP_PAGE_DIR}/sw.js ${CAMSETUP_ON_DEMAND}
  COMMENT "The page's files compressed beside them (.gz, .br)"
  VERBATIM)
add_custom_target(camsetup_precompressed ALL DEPENDS ${CMAKE_BINARY_DIR}/page-precompressed.stamp)
add_dependencies(camsetup_precompressed camsetup_sw)
