# Shared settings for every Lumarel target: warnings, unity batching.

function(lumarel_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(LUMAREL_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
  endif()
endfunction()

# Collects the sources of one layer folder: every .cpp/.h below DIR (recursively).
# New files are picked up at the next build without editing CMakeLists.txt.
function(lumarel_collect_sources out dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.c")
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()
