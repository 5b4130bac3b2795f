# A compiler cache for every preset, when ccache is installed (scripts/setup.sh installs
# it). Paths are hashed relative to the checkout's root and the build folder's own path is
# left out of the hash, so a clone in another folder of the same machine reuses what this
# one compiled. The cache lives in a folder of its own under the user's cache directory,
# size-capped. Nothing depends on it: without ccache, or with a cold cache, the build is
# the same, only slower. -DQ7_CCACHE=OFF turns it off.
option(Q7_CCACHE "Compile through ccache when it is installed" ON)
if(Q7_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(Q7_CCACHE_PROGRAM ccache)
  find_program(Q7_ENV_PROGRAM env)
  if(Q7_CCACHE_PROGRAM AND Q7_ENV_PROGRAM)
    if(DEFINED ENV{Q7_CCACHE_DIR})
      set(dir "$ENV{Q7_CCACHE_DIR}")
    elseif(DEFINED ENV{XDG_CACHE_HOME})
      set(dir "$ENV{XDG_CACHE_HOME}/quorvel-ccache")
    else()
      set(dir "$ENV{HOME}/.cache/quorvel-ccache")
    endif()
    set(launcher ${Q7_ENV_PROGRAM}
      CCACHE_DIR=${dir}
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_NOHASHDIR=1
      CCACHE_MAXSIZE=12G
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${Q7_CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
    message(STATUS "ccache: ${dir}")
  endif()
endif()
