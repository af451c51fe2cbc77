// Small files read whole in a few system calls. ReadFile's way for large
// ones (pieces on threads, pages taken first) takes three times as many,
// which counts where a program reads a few small files before it answers:
// the door, before the caller's first byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kz {

// The bytes of the file open on `fd`, from where it stands to its end;
// nullopt when a read fails (errno says why).
std::optional<std::string> ReadToEnd(int fd);

// The bytes of the plain file `path` (found whatever the case of its name),
// with ReadFile's refusals and errors: throws NotAPlainFile, or
// RunTimeError from errno ("cannot open PATH: ...", "cannot read PATH: ...").
std::string ReadSmallFile(std::string_view path);

}  // namespace kz
