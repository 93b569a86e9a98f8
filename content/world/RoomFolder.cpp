/*
 * Lists a folder's text files, sorts the paths and hands them one at a time to RoomFileReader,
 * gathering rooms and errors in separate lists.
 */
#include "content/world/RoomFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace content {

std::vector<RoomFile> RoomFolder::ReadAll(const std::string& folder, std::vector<RoomError>* errors) {
  namespace fs = std::filesystem;
  std::vector<std::string> paths;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".txt") paths.push_back(it->path().string());
  // Line and column 0 mark a failure of the folder itself. Paths gathered before the failure are
  // still read below.
  if (ec && errors) errors->push_back(RoomError{folder, 0, 0, "cannot be read: " + ec.message()});
  // A directory iterator promises no order, so the sort fixes it.
  std::sort(paths.begin(), paths.end());
  std::vector<RoomFile> rooms;
  for (const std::string& p : paths) {
    RoomError err;
    if (auto r = RoomFileReader::Read(p, &err))
      rooms.push_back(std::move(*r));
    else if (errors)
      errors->push_back(err);
  }
  return rooms;
}

std::string RoomFolder::DefaultFolder() {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string source = std::string(LAB_SOURCE_ASSETS) + "/rooms";
  if (fs::is_directory(source, ec)) return source;
  return std::string(LAB_INSTALLED_ASSETS) + "/rooms";
}

}  // namespace content
