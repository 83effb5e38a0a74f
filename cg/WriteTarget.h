// The file a write lands in: the path with every link followed, except links that someone
// else planted in a shared sticky folder.
#pragma once

#include <string>

struct TWriteTarget {
    std::string Path; // absolute, free of links; may name a file that does not exist yet
    int Error = 0;    // errno when no target can be given; Path is empty then
};

// Follows every link on the way to path, in the folders and at its end, as the system
// would, but refuses (EACCES) a link that lies in a sticky, world-writable folder and
// belongs neither to this user nor to the folder's owner: the system's protected-links
// rule, applied here because machines may have it switched off. A dangling link gives its
// missing target, so that writing creates the target and the link stays a link.
TWriteTarget ResolveWriteTarget(const std::string& path);
