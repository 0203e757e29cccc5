# The warnings our own code is held to, as the interface target
# `storeys_warnings`. STOREYS_WERROR (scripts/test turns it on) makes them errors.
option(STOREYS_WERROR "Treat warnings in our own code as errors" OFF)
if(NOT TARGET storeys_warnings)
  add_library(storeys_warnings INTERFACE)
  target_compile_options(storeys_warnings INTERFACE -Wall -Wextra -Wshadow -Wconversion -Wnon-virtual-dtor
                                                    -Woverloaded-virtual -Wimplicit-fallthrough)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 warns falsely about "literal" + std::string temporaries (its bug 105329).
    target_compile_options(storeys_warnings INTERFACE -Wno-restrict)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Clang's -Wconversion also warns about signedness, which GCC's leaves out for C++.
    target_compile_options(storeys_warnings INTERFACE -Wno-sign-conversion)
  endif()
  if(STOREYS_WERROR)
    target_compile_options(storeys_warnings INTERFACE -Werror)
  endif()
endif()
