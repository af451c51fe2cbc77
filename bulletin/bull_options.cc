/*
 * Reads options from the front of the argument list until the first argument that is not one, then
 * joins whatever remains into the configuration path. An error returns at once, with the path left
 * empty.
 */
#include "bulletin/bull_options.h"

#include "common/text.h"

namespace kz {

namespace {
constexpr char kCharset[] = "--charset=";
constexpr char kHtml[] = "--html";
}  // namespace

BullCommandLine ParseBullCommandLine(const std::vector<std::string>& args) {
  BullCommandLine out;
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind(kCharset, 0) == 0) {
      // sizeof counts the closing NUL too, so the value starts one earlier.
      out.options.charset = a.substr(sizeof kCharset - 1);
    } else if (a == kHtml) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        out.error = "--html needs the page's file name";
        return out;
      }
      out.options.htmlPath = args[++i];
    } else if (a.rfind(std::string(kHtml) + "=", 0) == 0) {
      // Here the NUL's place stands for the equals sign: sizeof kHtml is 7, the length of
      // "--html=".
      out.options.htmlPath = a.substr(sizeof kHtml);
      if (out.options.htmlPath.empty()) {
        out.error = "--html needs the page's file name";
        return out;
      }
    } else {
      break;
    }
  }
  out.commandTail = JoinArgs({args.begin() + static_cast<long>(i), args.end()});
  return out;
}

}  // namespace kz
