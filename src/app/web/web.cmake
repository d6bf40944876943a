# The web build (emscripten; tools/web/build.sh runs it): the page tangra.html
# with its script tangra.js, which holds the WebAssembly and the data files
# (so that the page opens from disk, where a browser lets a page read no
# other file), and tangra-solve.js, the batch solver for Node.
set(TANGRA_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/app/web)
set(TANGRA_WEB_SHELL ${CMAKE_SOURCE_DIR}/web/tangra_shell.html)
file(GLOB TANGRA_WEB_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)

add_executable(tangra-web ${TANGRA_WEB_DIR}/tangra_web_main.cpp ${TANGRA_WEB_DIR}/web_presenter.cpp)
target_link_libraries(tangra-web PRIVATE tangra_app tangra_cli)
set_target_properties(tangra-web PROPERTIES OUTPUT_NAME tangra SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page
                      LINK_DEPENDS "${TANGRA_WEB_SHELL};${TANGRA_WEB_DATA}")
target_link_options(tangra-web PRIVATE
  -fexceptions -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_RUNTIME_METHODS=FS -sENVIRONMENT=web -sMINIFY_HTML=0
  "SHELL:--shell-file ${TANGRA_WEB_SHELL}"
  -sSINGLE_FILE=1 "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/data@/data")

add_executable(tangra-solve-web ${CMAKE_CURRENT_SOURCE_DIR}/app/tangra_solve_main.cpp ${TANGRA_WEB_DIR}/node_terminal.cpp)
target_link_libraries(tangra-solve-web PRIVATE tangra_cli)
set_target_properties(tangra-solve-web PROPERTIES OUTPUT_NAME tangra-solve SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node)
target_link_options(tangra-solve-web PRIVATE
  -fexceptions -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sSINGLE_FILE=1)
