#pragma once
// The file a path names, found as the system finds it: every symbolic link
// followed where it stands, so that ".." after a link to a folder leads to
// that folder's parent, not back to where the link lies.
#include <string>

namespace platform {

// The most links one resolution follows, as the system does.
inline constexpr int kMaxFollowedLinks = 40;

// Resolves `path` to an absolute path without links, "." or "..". The last
// name need not exist yet (a file about to be saved): it keeps its name in
// its resolved folder. False, with *errorNumber the system's reason, when a
// folder on the way is missing or no folder (ENOENT, ENOTDIR), the links
// loop or run longer than kMaxFollowedLinks (ELOOP), or a link is one the
// system's protection of shared folders would not follow (EACCES): in a
// sticky folder that others may write, a link owned by neither this user
// nor the folder's owner. That rule is checked here whatever the system's
// own setting.
bool ResolveRealPath(const std::string& path, std::string& real, int* errorNumber = nullptr);

}  // namespace platform
