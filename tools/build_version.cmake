# Writes the header that names the release and the commit the program is built from; run at
# every build, it rewrites the header only when the text changes, so only a new commit (or a
# tree that became clean or changed) rebuilds what includes it.
# SOURCE: the source tree; RELEASE: the release name; OUTPUT: the header to write.
set(commit "")
set(changed 0)
find_program(GIT git)
if(GIT)
  execute_process(COMMAND ${GIT} -C ${SOURCE} rev-parse --show-toplevel
                  RESULT_VARIABLE status OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  # Only the tree's own checkout counts, not one it happens to lie inside.
  if(status EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE}" source)
  endif()
  if(status EQUAL 0 AND top STREQUAL source)
    execute_process(COMMAND ${GIT} -C ${SOURCE} rev-parse --short=12 HEAD
                    RESULT_VARIABLE status OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT status EQUAL 0)
      set(commit "")
    endif()
    execute_process(COMMAND ${GIT} -C ${SOURCE} status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE dirty ERROR_QUIET)
    if(NOT dirty STREQUAL "")
      set(changed 1)
    endif()
  endif()
endif()

set(text "// Written at build time by tools/build_version.cmake.
#pragma once
#define QUORVANE_RELEASE \"${RELEASE}\"
// Empty when built outside a git checkout.
#define QUORVANE_COMMIT \"${commit}\"
// 1 when the checkout had changes not committed.
#define QUORVANE_CHANGED ${changed}
")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
