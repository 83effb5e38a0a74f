// Writing new bytes over an existing file without replacing it, for the files a new file
// could not stand in for.
#pragma once

#include "cg/SafeFile.h"

#include <string>
#include <string_view>
#include <sys/types.h>

// The folder for copies that the file's own folder cannot take:
// $XDG_STATE_HOME/tessarine, else ~/.local/state/tessarine. Empty when neither is known.
std::string StateFolder();

// Writes bytes over the regular file at target (a path free of links) in place, so that
// its owner, group, mode and other hard links stay. Its old bytes are first copied to a
// file beside it (".NAME.old-XXXXXX") or, where its folder takes no new file, to the state
// folder; when neither can be made the file is left alone (CannotCreate). Then the disk
// space for the new bytes is taken before any old byte is overwritten, and on any failure
// after that the old bytes are put back (WriteFailed). The copy is removed once the file
// holds either the new or the old bytes again, and stays only when putting them back
// failed. error gets the system's reason of a failure.
TReplaceResult WriteInPlace(const std::string& target, std::string_view bytes, TFlush flush,
                            int& error);

// The call that writes the new bytes: pwrite, or in tests one that fails halfway as a
// failing disk would (the space is reserved first, so a full disk never gets that far).
using TPWrite = ssize_t (*)(int fd, const void* buffer, size_t size, off_t offset);
extern TPWrite InPlacePWrite;
