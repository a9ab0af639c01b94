// The names a writer gives its new files beside their targets, and the removal of those a killed
// run left: ".NAME.PID-RANDOM.new" and ".NAME.PID-RANDOM.old" of a set, ".NAME.partial" of a
// single file.
#pragma once

#include <span>
#include <string>

namespace fof2 {

// A name for this run alone: the process and a random number ("PID-RANDOM").
std::string RunId();

// `name` in the folder of `path`.
std::string Beside(const std::string& path, const std::string& name);

// True when `entry` is a name a run leaves beside the target `targetName`; a user's own
// ".NAME.something.old" is not one.
bool IsLeftoverOf(const std::string& entry, const std::string& targetName);

// Removes what killed runs left beside the files of `targets`; only under the folder's lock, which
// keeps any live run away.
void RemoveLeftovers(std::span<const std::string> targets);

}  // namespace fof2
