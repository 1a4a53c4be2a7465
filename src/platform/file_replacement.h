// Files replaced whole. A file the program writes anew under a name is written to a temporary file
// created exclusively in the same folder and renamed over the old file only when it is complete and
// on the disk: a failed write or a run killed halfway leaves the old file as it was. A name that is a
// symbolic link replaces the file the link points to (the link stays); a name of anything but a
// regular file (a device, a pipe, a folder) cannot be replaced and is written in place.
//
// Where the old file cannot be replaced by another of the same group (no file can be made in its
// folder, a shared folder whose sticky bit keeps other users' files, a group the writer is no member
// of), the new contents are gathered in an unnamed scratch file (in the folder of TMPDIR, else the
// system's temporary folder) and written over the old file in place at the commit, when they are
// complete. That write holds a lock (flock) on the file, so that another run writing it in place waits
// for it, and goes into the file under the name when the lock is held (one renamed over it during the
// wait included). It holds every signal whose default action ends the run and that can be held
// (SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGXCPU, SIGALRM, SIGUSR1, ... and the real-time ones)
// until it is done. A temporary file left by a run ended by one of these signals is removed before the
// run ends by it.
//
// A file that is added to is read under the same lock, taken when its old contents are copied and let
// go only when the new contents are in place (renamed or written in place) or abandoned: a second run
// adding to the file waits, and then adds to the first one's contents. Whoever may read the file can
// hold its lock; a run that finds it held says so through the caller's notice, then waits.
#pragma once

#include <string>
#include <string_view>

namespace pelhor {

struct FileReplacement {
    std::string target;     // the file to be replaced (a link followed)
    std::string temporary;  // the temporary file being written; empty when none is pending
    int descriptor = -1;    // its descriptor, open for reading and writing
    bool in_place = false;  // the contents are gathered in a scratch file and written over the target
    bool pending = false;   // begun and neither committed nor abandoned
    int lock = -1;          // a descriptor of the target holding its lock since its old contents were read
    std::string scratch;    // in place: the scratch file's name (removed at once) and its folder
    std::string scratch_folder;
    // in place: the folder of TMPDIR asked first where the scratch file was made elsewhere or in no
    // folder at all; and whether none could be made (the target is then not opened)
    std::string scratch_asked;
    bool scratch_failed = false;
};

// Told once, with the target's name, when another process holds the lock of a file the run is to
// write: the run then waits until the lock is let go.
using LockWaitNotice = void (*)(const std::string& file);

// True when `path` names a regular file, a link to one, or nothing yet: it can be replaced whole.
bool can_replace_whole(std::string_view path);

// Creates the temporary file for replacing `path` and opens it for reading and writing. It gets the
// old file's permissions, or for a new file 0666 less the umask. keep_contents copies the old file
// into it first (a file that is added to). The old file's group is kept where the system allows, as is
// its owner when the superuser runs. Returns the descriptor, or -1 with errno set (nothing is left
// behind).
int begin_file_replacement(std::string_view path, bool keep_contents, FileReplacement& r);

// Copies the old file into the temporary file, which must not have been written yet, and puts the
// descriptor at its start. The target's lock is taken first (waiting for it, after the notice, when
// another run holds it) and kept until the commit or the abandon. Returns 0, or the system's error
// number.
int copy_old_contents(FileReplacement& r, LockWaitNotice notice = nullptr);

// Forces the temporary file to the disk and renames it over the target (in place: writes its contents
// over the target under the lock, waiting for it after the notice when another run holds it, and
// forces them to the disk), then lets the lock go. The descriptor stays open (the caller closes it).
// Returns 0, or the system's error number after removing the temporary file.
int commit_file_replacement(FileReplacement& r, LockWaitNotice notice = nullptr);

// Removes the temporary file and lets the lock go: the old file stays as it was.
void abandon_file_replacement(FileReplacement& r);

}  // namespace pelhor
