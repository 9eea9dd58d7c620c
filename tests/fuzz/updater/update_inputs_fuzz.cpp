// Download naming, zip entry validation and the description reader all take text from the network. Beyond not crashing,
// the fuzzer checks the promises they make: a download name is a plain file name, and an accepted
// entry name has no component that leaves the install folder.
#include "download_name.h"
#include "entry_name.h"
#include "update_description.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckDownloadName(const std::string& url)
{
    const auto name = kavo::updater::DownloadFileName(url);
    if (!name) return;
    if (!kavo::updater::IsPlainFileName(*name) || name->find_first_of("/\\:") != std::string::npos || *name == "." ||
        *name == "..")
        std::abort();
}

void CheckEntryName(const std::string& entry)
{
    if (kavo::updater::ClassifyEntryName(entry) == kavo::updater::EntryKind::Refused) return;
    if (entry.empty() || entry[0] == '/' || entry[0] == '\\' || entry.find(':') != std::string::npos) std::abort();
    std::string component;
    for (std::size_t i = 0; i <= entry.size(); ++i) {
        if (i == entry.size() || entry[i] == '/' || entry[i] == '\\') {
            if (component == "..") std::abort();
            component.clear();
        } else {
            component += entry[i];
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    CheckDownloadName(input);
    CheckDownloadName("http://h/" + input);
    CheckEntryName(input);
    const kavo::updater::UpdateDescription description = kavo::updater::ReadUpdateDescription(input);
    kavo::updater::IsUpgradeDue(input, description.version);
    return 0;
}
