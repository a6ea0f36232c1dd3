#pragma once

#include <gtest/gtest.h>

// A test of what only POSIX systems have (FIFOs, /dev, file modes, owners, fork, flock,
// symbolic links as any user may make them) is kept in the Windows build and skipped there
// with its reason; and the other way round. A body that does not compile on the other
// system stands in #ifdef.
#ifdef _WIN32
#define PELMAR_POSIX_ONLY(reason) GTEST_SKIP() << "POSIX only: " << (reason)
#else
#define PELMAR_POSIX_ONLY(reason) static_cast<void>(0)
#endif

// A test of what only Windows has (its device names, named pipes, share modes, file
// attributes), skipped elsewhere.
#ifdef _WIN32
#define PELMAR_WINDOWS_ONLY(reason) static_cast<void>(0)
#else
#define PELMAR_WINDOWS_ONLY(reason) GTEST_SKIP() << "Windows only: " << (reason)
#endif
