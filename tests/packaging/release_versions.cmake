# The project's version is set once, in the root CMakeLists.txt; the Debian
# changelog and the metainfo each name it again in their newest entry. A new
# version needs both entries: this check says which one is missing.
#   cmake -DVERSION=... -DCHANGELOG=... -DMETAINFO=... -P release_versions.cmake
file(STRINGS ${CHANGELOG} first LIMIT_COUNT 1)
string(REGEX MATCH "^punchcheck \\(([^)]+)\\)" _ "${first}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the changelog's newest entry is ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()
file(READ ${METAINFO} metainfo)
string(REGEX MATCH "<release version=\"([^\"]+)\"" _ "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the metainfo's newest release is ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()
message(STATUS "changelog and metainfo both name version ${VERSION}")
