#include "directory_chain.h"

#include "file_system.h"

namespace kavo::updater {

bool MakeDirectoryChain(const std::string& path) {
  if (path.empty())
    return false;
  std::string whole = path;
  if (whole.back() == '/' || whole.back() == '\\')
    whole.pop_back();
  if (MakeDirectory(whole) == MakeDirectoryResult::Made)
    return true;
  // Starting at the second character keeps a leading "/" from being taken as an empty prefix.
  for (std::size_t i = 1; i <= whole.size(); ++i) {
    if (i < whole.size() && whole[i] != '/' && whole[i] != '\\')
      continue;
    if (MakeDirectory(whole.substr(0, i)) == MakeDirectoryResult::ParentMissing)
      return false;
  }
  return true;
}

} // namespace kavo::updater
