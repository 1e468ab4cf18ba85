// Group and mode of the files shared by the accounts of an installation.
#include "platform/sys/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace acc::sys {

void share_with_group(int fd, gid_t group, mode_t mode) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) return;
    if (st.st_gid != group && ::fchown(fd, static_cast<uid_t>(-1), group) != 0) {
        // Not a member of the folder's group: the file keeps ours.
    }
    if ((st.st_mode & 07777) != mode) ::fchmod(fd, mode);
}

void share_with_group(const std::string& path, gid_t group, mode_t mode) {
    // By path, never through a descriptor of our own: closing one would drop every lock
    // this process holds on the file (a database's, say).
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return;
    if (st.st_gid != group && ::lchown(path.c_str(), static_cast<uid_t>(-1), group) != 0) {
        // Not a member of the folder's group: the file keeps ours.
    }
    if ((st.st_mode & 07777) != mode) ::fchmodat(AT_FDCWD, path.c_str(), mode, AT_SYMLINK_NOFOLLOW);
}

gid_t folder_group(const std::string& folder) {
    struct stat st {};
    return ::stat(folder.empty() ? "." : folder.c_str(), &st) == 0 ? st.st_gid : ::getegid();
}

}  // namespace acc::sys
