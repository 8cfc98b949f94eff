# Writes a C++ source that holds the reference template files of res/ as byte
# arrays, for a program that ships without them (the Linux front end).
# The templates are the ids res/resource.h names in its template families:
# anchors, probes and the two digit sets.
#   cmake -DRES_DIR=<res> -DOUT=<file.cpp> -P EmbedTemplates.cmake
if(NOT RES_DIR OR NOT OUT)
  message(FATAL_ERROR "EmbedTemplates.cmake needs RES_DIR and OUT")
endif()

file(STRINGS "${RES_DIR}/resource.h" defines
     REGEX "^#define IDB_(ANCHOR|PROBE|ORANGE|DARK)_[A-Z0-9_]+ +[0-9]+")
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 sixteen)
set(arrays "")
set(entries "")
foreach(line IN LISTS defines)
  string(REGEX REPLACE "^#define IDB_[A-Z0-9_]+ +([0-9]+).*$" "\\1" id "${line}")
  set(file "${RES_DIR}/${id}.bmp")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "template ${id} has no file ${file}")
  endif()
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Lines of 16 bytes keep the source readable (CMake's expressions have no {n}).
  string(REGEX REPLACE "(${sixteen})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "const unsigned char kTemplate${id}[${size}] = {\n    ${bytes}};\n")
  string(APPEND entries "      {${id}, kTemplate${id}, sizeof kTemplate${id}},\n")
endforeach()

set(text "// Generated from res/*.bmp by cmake/EmbedTemplates.cmake; do not edit.
#include \"app/linux/EmbeddedTemplates.h\"

namespace orvix::linuxapp {

namespace {
${arrays}}  // namespace

const std::vector<EmbeddedFile>& EmbeddedTemplateFiles() {
  static const std::vector<EmbeddedFile> files = {
${entries}  };
  return files;
}

}  // namespace orvix::linuxapp
")
# Rewritten only when it changes, so that nothing is rebuilt for nothing.
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${text}")
