// Any bytes as a service answer: parsing, the envelope rule and every catalogue reader must end without
// fault, whatever types and nesting the answer holds.
#include "catalogue_readers.h"
#include "catalogue_sync.h"
#include "service_answer.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Json::Value root;
    if (!ParseServiceAnswer(std::string_view(reinterpret_cast<const char*>(data), size), root)) return 0;
    (void)IsRefusal(root);
    (void)ReadNodeList(root);
    (void)ReadRegionList(root);
    (void)ReadRouteNames(root);
    (void)ReadRouteRanges(root);
    (void)ReadServiceInfo(root, "http://127.0.0.1/client.php?p=apipc");
    return 0;
}
