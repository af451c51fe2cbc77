/*
 * Draws the fixed parts of the maintenance screen by absolute row and column. The banner has to
 * come first because it clears the screen; texts centred afterwards land inside its box in
 * whatever colours the caller has set.
 */
#include "maint/maint_screen.h"

#include <string>

#include "common/errors.h"

namespace kz {

namespace {
void WriteAt(AnsiConsole& console, int row, int col, int fg, int bg, std::string_view text) {
  console.MoveTo(row, col);
  console.SetColour(fg, bg);
  console.Write(text);
}
}  // namespace

void DrawBanner(AnsiConsole& console) {
  console.Clear();
  BannerBoxRow(console, 1, 7, 0, '\xc9', '\xcd', '\xbb');
  for (int row = 2; row <= 10; ++row) BannerBoxRow(console, row, 0, 0, '\xba', ' ', '\xba');
  BannerBoxRow(console, 11, 0, 0, '\xc8', '\xcd', '\xbc');
  WriteAt(console, 2, 33, 14, 1, "DE Duvi V1.80+");
  WriteAt(console, 3, 31, 4, 1, "Maintenance Program");
  WriteAt(console, 4, 20, 14, 1, "Correct Usage KZ-MAINT followed by .CFG File");
  WriteAt(console, 5, 23, 14, 1, " THIS PROGRAM *MUST* Be run ONCE A DAY!");
}

void WriteCentred(AnsiConsole& console, int row, std::string_view text) {
  // A 31-letter text gives (80 - 31) / 2 = 24.5, rounded to the even 24, plus 2: column 26.
  int col = CentreColumn(80, text.size(), 2);
  // 82 letters still give column 1; 83 give -1.5, rounded to -2, hence column 0 and the throw.
  if (col < 1) throw RunTimeError(kIllegalArgument, "text too long to centre");
  console.MoveTo(row, col);
  console.Write(text);
}

void MissingStateScreen(AnsiConsole& console) {
  console.SetColour(7, 0);
  console.Clear();
  for (int i = 0; i < 3; ++i) console.NewLine();
  console.Write("       Ooops !!  WEEK.NOW File Not yet created... you don't need me yet ! ");
  console.NewLine();
  console.Write("            Nothing to Worry About.. Soon as you run the KZ-ZUZU Program");
  console.NewLine();
  console.Write("                             It'll Make One !!");
  console.NewLine();
}

}  // namespace kz
