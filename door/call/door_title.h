// The door's title, one spelling for every place that shows it.
#pragma once

namespace kz {

// The door's title in error reports, on the status row and at the shell.
inline constexpr char kProgramTitle[] = "DE Duvi";

}  // namespace kz
