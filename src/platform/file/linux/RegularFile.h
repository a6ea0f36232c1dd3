#pragma once

#include "platform/file/FileAccess.h"

#include <sys/stat.h>

namespace platform::file {

// Opens a file for reading without waiting (a FIFO without a writer, a terminal) and keeps
// it only when the opened file is a regular one: its descriptor, with its status in st; or
// -1, with status saying why (Missing, NotAFile or Unreadable).
int openRegularFile(const char* path, ReadStatus& status, struct stat& st);

} // namespace platform::file
