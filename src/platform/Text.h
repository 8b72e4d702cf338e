#pragma once
// Text encodings and whole-file input/output. Inside the program text is UTF-8;
// on disk it is GBK (read as GB18030, its superset), as the Windows program keeps it.
#include <string>
#include <string_view>

#include "platform/FileIdentity.h"

namespace platform {

// GBK/GB18030 bytes to UTF-8. Bytes that do not decode are replaced by U+FFFD.
std::string GbkToUtf8(std::string_view gbk);

// UTF-8 to GBK. A character GBK cannot hold becomes '?'; *lossless tells whether that happened.
std::string Utf8ToGbk(std::string_view utf8, bool* lossless = nullptr);

// Windows text-mode output: every "\n" reaches the file as "\r\n", so a written
// "\r\n" becomes "\r\r\n". Stored files depend on this.
std::string ToTextMode(std::string_view text);

// Reads a whole file as bytes. False when it cannot be opened or read.
bool ReadFileBytes(const std::string& path, std::string& bytes);

enum class BoundedRead { Ok, TooLarge, Unusable };
// Reads a regular file of at most `maxBytes`, whatever size the file reports:
// it is opened once and checked on the open descriptor, so nothing swapped in
// between the check and the read is read, and a file that never ends (or
// reports a size it does not have) costs no more than `maxBytes` plus one.
// Unusable: missing, unreadable or no regular file; `bytes` is left as it was
// unless the read is Ok.
BoundedRead ReadRegularFileBounded(const std::string& path, size_t maxBytes, std::string& bytes);
// The same for a path already resolved (ResolveRealPath): a link at its
// name is not followed but refused. *file gets the file read and the user
// owning it, as the open descriptor shows them, also when it is TooLarge.
// When Unusable, *errorNumber gets the system's reason (ENOENT: nothing
// there), or 0 for a name that is no regular file.
BoundedRead ReadResolvedFileBounded(const std::string& realPath, size_t maxBytes, std::string& bytes,
                                    FileIdentity* file = nullptr, int* errorNumber = nullptr);

// Writes to a temporary file beside the target (created exclusively under an
// unguessable name) and renames it over the target only when everything was
// written, so a failed write never leaves half a file.
// The path is resolved once (ResolveRealPath): a symbolic link is written
// through to its file; a replaced file keeps its permissions; a file without
// write permission (or without any write bit) is never replaced. On failure
// *errorNumber gets the system's reason (errno).
bool WriteFileAtomic(const std::string& path, std::string_view bytes, int* errorNumber = nullptr);
// The same for a path already resolved: whatever stands at that name is
// replaced, a link there never followed.
bool ReplaceFileAtomic(const std::string& realPath, std::string_view bytes, int* errorNumber = nullptr);

// Whole GBK file → UTF-8 text.
bool ReadGbkTextFile(const std::string& path, std::string& utf8);

// UTF-8 text → GBK, through the text-mode conversion, written atomically.
bool WriteGbkTextFile(const std::string& path, std::string_view utf8);

bool FileExists(const std::string& path);

// Case-insensitive ASCII comparison of an extension such as ".VKR".
bool HasExtension(const std::string& path, std::string_view extension);

}  // namespace platform
