# Writes OUT, a header holding the digest of every rhythm_art source, so that the content builder
# draws again exactly when the drawing code changed. Run at build time by tools/art/CMakeLists.txt.
file(GLOB sources ${SRC}/*.cpp ${SRC}/*.h)
list(SORT sources)
set(text "")
foreach(source ${sources})
  file(SHA256 ${source} digest)
  get_filename_component(name ${source} NAME)
  string(APPEND text "${name} ${digest}\n")
endforeach()
string(SHA256 digest "${text}")
file(WRITE ${OUT}.partial "// Made by art_version.cmake.\n#define RHYTHM_ART_CODE_DIGEST \"${digest}\"\n")
file(COPY_FILE ${OUT}.partial ${OUT} ONLY_IF_DIFFERENT)
