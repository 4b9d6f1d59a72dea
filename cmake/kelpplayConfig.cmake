# find_package(kelpplay CONFIG): the targets kelpplay::kelpplay (libkelpplay.so) and
# kelpplay::kelpplay_static (libkelpplay.a, with the C++ runtime it needs), both with the
# folder of kelpplay.h.
include(${CMAKE_CURRENT_LIST_DIR}/kelpplayTargets.cmake)
