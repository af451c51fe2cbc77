// Where things stand on the sysop's 80 x 25 screen: the call's rows, and the
// two status rows below them with their fields.
#pragma once

namespace kz {

// The sysop's screen colours by their PC numbers (foreground 0-15,
// background 0-7).
enum PcColour : int {
  kPcBlack = 0,
  kPcBlue = 1,
  kPcLightBlue = 9,
  kPcLightGreen = 10,
  kPcLightCyan = 11,
  kPcLightRed = 12,
  kPcLightMagenta = 13,
  kPcYellow = 14,
  kPcWhite = 15,
};

// A place on the sysop's screen.
struct ScreenPlace {
  int row;
  int col;
};

namespace status_rows {

inline constexpr int kLastCallRow = 23;  // the call's own rows end here
inline constexpr int kTop = 24;          // the caller, the title, the time left
inline constexpr int kBottom = 25;       // the line and the sysop's keys
inline constexpr int kLastColumn = 80;
inline constexpr int kWidth = 79;  // the title is centred on these columns

inline constexpr ScreenPlace kCallerName{kTop, 2};
inline constexpr ScreenPlace kTimeLeft{kTop, 60};
inline constexpr ScreenPlace kMinutesLeft{kTop, 76};  // the minutes of "Time Left:"
inline constexpr ScreenPlace kComPort{kBottom, 2};
inline constexpr ScreenPlace kLineSetting{kBottom, 17};  // Fossil, IRQ = n, IRQ=Default
inline constexpr ScreenPlace kLineSpeed{kBottom, 30};
inline constexpr ScreenPlace kChatKey{kBottom, 45};
inline constexpr ScreenPlace kReturnKey{kBottom, 60};

}  // namespace status_rows

}  // namespace kz
