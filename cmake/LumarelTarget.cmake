# Shared settings for every Lumarel target: warnings, unity batching.

# Sources per unity file. Most of a file's compile time is the headers it parses and the inline
# and template code it instantiates again, so larger batches cost less in all: merging four batches
# of twelve halved an engine batch's compile time and took a third off a test batch's, and merging
# two of about forty took another eighth off the engine's and a sixth off its tests' under the
# sanitizers (measured). A build from an empty compiler cache, on every fresh clone, matters more
# here than the few seconds a one-file change recompiles longer.
set(LUMAREL_UNITY_BATCH_SIZE 96)

# Warnings that are errors in test and benchmark code: an unbraced assertion under an if (its
# expansion can take an else the reader meant for the outer if), and a file-local fixture that the
# unity batch turns into a type shared with other files' tests.
set(LUMAREL_TEST_WERROR -Werror=dangling-else -Werror=subobject-linkage)

function(lumarel_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(LUMAREL_UNITY)
    # Batched at the end of the folder's CMakeLists, once every source and its properties are known.
    # (EVAL so the target's name is fixed now: a deferred call expands its arguments only later.)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL lumarel_unity_batches [[${target}]])")
  endif()
endfunction()

# Our own unity batches instead of CMake's: CMake's unity files include each source by its absolute
# path, so a checkout in another folder compiles different text and never reuses the compiler cache.
# These include by a path relative to the batch file; with the build folder inside the checkout,
# every checkout writes the same batch files. Sources marked SKIP_UNITY_BUILD_INCLUSION, or carrying
# compile options or definitions of their own, are compiled alone.
function(lumarel_unity_batches target)
  get_target_property(_unity ${target} UNITY_BUILD)
  if(_unity STREQUAL "OFF")
    return() # the target asked to compile its sources one by one
  endif()
  get_target_property(_srcs ${target} SOURCES)
  get_target_property(_srcdir ${target} SOURCE_DIR)
  set(_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_unity")
  set(_all)
  foreach(_s ${_srcs})
    if(NOT _s MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(_abs "${_s}" ABSOLUTE BASE_DIR "${_srcdir}")
    get_source_file_property(_skip "${_abs}" SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(_opts "${_abs}" COMPILE_OPTIONS)
    get_source_file_property(_defs "${_abs}" COMPILE_DEFINITIONS)
    get_source_file_property(_gen "${_abs}" GENERATED)
    if(_skip OR _opts OR _defs OR _gen)
      continue()
    endif()
    list(APPEND _all "${_abs}")
  endforeach()
  if(NOT _all)
    return()
  endif()
  # Each source goes to the batch its path's hash names, so a source added or removed changes one
  # batch and leaves the others as they were (their compiler-cache entries stay good, and file-local
  # names never meet new neighbours). The batch count moves in steps of two, rarely; two at least,
  # so that two processors stay busy on a target of their own (a build has many targets at work
  # side by side, so more batches per target would only parse the same headers more often).
  list(LENGTH _all _n)
  math(EXPR _groups "((${_n} + ${LUMAREL_UNITY_BATCH_SIZE} - 1) / ${LUMAREL_UNITY_BATCH_SIZE} + 1) / 2 * 2")
  foreach(_abs ${_all})
    file(RELATIVE_PATH _rel "${CMAKE_SOURCE_DIR}" "${_abs}")
    string(MD5 _hash "${_rel}")
    string(SUBSTRING "${_hash}" 0 7 _hash)
    math(EXPR _g "0x${_hash} % ${_groups}")
    list(APPEND _group_${_g} "${_abs}")
  endforeach()
  set(_batches)
  math(EXPR _last "${_groups} - 1")
  foreach(_g RANGE ${_last})
    if(_group_${_g})
      lumarel_write_unity_batch("${_dir}" ${_g} ${_group_${_g}})
      list(APPEND _batches "${_dir}/unity_${_g}.cpp")
    endif()
  endforeach()
  set_source_files_properties(${_all} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${_batches})
endfunction()

# Writes one batch file (only when its text changes, so nothing recompiles needlessly).
function(lumarel_write_unity_batch dir index)
  set(_text "// Generated: one unity batch of this target's sources.\n")
  foreach(_src ${ARGN})
    file(RELATIVE_PATH _rel "${dir}" "${_src}")
    string(APPEND _text "#include \"${_rel}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT "${dir}/unity_${index}.cpp" CONTENT "${_text}" @ONLY)
endfunction()

# Collects the sources of one layer folder: every .cpp/.h below DIR (recursively).
# New files are picked up at the next build without editing CMakeLists.txt.
function(lumarel_collect_sources out dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.c")
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()
