// Access to the files that the OS accounts of one installation share: they share the
// group of the folder the files lie in, so a file the system makes there gets that
// group and a mode that leaves every other account out.
#pragma once

#include <sys/types.h>

#include <string>

namespace acc::sys {

// Gives the open file `fd` the group `folder_group` and `mode`, when this process owns
// it (another account's file is left as it is). A process outside the folder's group
// cannot give it away: the file keeps its group then.
void share_with_group(int fd, gid_t folder_group, mode_t mode);
// The same by path, without opening the file (a process loses its POSIX locks on a file
// when it closes any descriptor of it, so SQLite's files are never opened here); a
// symbolic link is left alone, and nothing happens when the file does not exist.
void share_with_group(const std::string& path, gid_t folder_group, mode_t mode);
// The group of a folder; the process's own group when the folder cannot be read.
gid_t folder_group(const std::string& folder);

}  // namespace acc::sys
