#pragma once
// The one check for paths that outside data names relative to a folder (asset paths, shader names,
// data files).
//
// A safe relative path is written with "/" and every segment is a plain name: not empty, not "." or
// "..", and without a backslash, a colon (drive letters) or a control character (NUL included). Joined
// to a folder, it cannot name anything outside it. Pure function; any thread.

#include <string_view>

namespace engine {

bool IsSafeRelativePath(std::string_view path);

}  // namespace engine
