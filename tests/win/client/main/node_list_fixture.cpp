/*
 * Gives each node list test a scratch folder holding its own catalogue database, the service
 * address taken from the environment, helpers that query the service and copy its answers into the
 * catalogue, and the node list window. The constructor makes the folder, then the catalogue. The
 * destructor undoes this in reverse: first the window, with a pump to drain its messages, then the
 * catalogue, then the folder's files.
 */
#include "node_list_fixture.h"

#include "catalogue_readers.h"
#include "http_client.h"
#include "screenshot.h"
#include "service_answer.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>

namespace {

std::wstring ScratchFolder()
{
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    // The process id and tick count keep concurrent runs apart, as in "kavo-node-list-1234-567890"
    // under the temp path.
    std::wstring folder = std::wstring(temp) + L"kavo-node-list-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                          std::to_wstring(::GetTickCount());
    ::CreateDirectoryW(folder.c_str(), NULL);
    return folder;
}

// Deletes only plain files directly inside; RemoveDirectoryW removes the folder only once it is
// empty.
void RemoveFolder(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                ::DeleteFileW((folder + L"\\" + found.cFileName).c_str());
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryW(folder.c_str());
}

} // namespace

NodeListFixture::NodeListFixture() : folder_(ScratchFolder())
{
    // Without the variable, base_ stays empty, which the test's SetUp asserts against.
    if (const char* service = std::getenv("KAVO_SERVICE_BASE")) base_ = std::string(service) + "/client.php?p=apipc";
    catalogue_ = std::make_unique<CatalogueDb>(folder_ + L"\\info.db");
}

NodeListFixture::~NodeListFixture()
{
    // The window holds a reference to the catalogue, so it must go before the catalogue does.
    window_.reset();
    PumpMessagesFor(50);
    catalogue_.reset();
    RemoveFolder(folder_);
}

Json::Value NodeListFixture::Ask(const std::string& operation, const std::string& body)
{
    HttpClient client;
    Json::Value root;
    // The operation goes in the query as "&t=<operation>"; a failed parse gives a null
    // Json::Value.
    if (!ParseServiceAnswer(client.Post(base_ + "&t=" + operation, body), root)) return Json::Value();
    return root;
}

void NodeListFixture::SetServiceFaults(const std::string& rules)
{
    // The service reads its fault file (with_service.sh names it) on every request; its admin endpoint
    // is off.
    const char* folder = std::getenv("KAVO_SERVICE_FOLDER");
    // Nothing is written when the variable is unset; the path is the variable's value prefixed
    // with Z: and ending in /faults.txt.
    if (folder) std::ofstream(std::string("Z:") + folder + "/faults.txt") << rules;
}

std::vector<_vpnlist> NodeListFixture::FillFromService(const std::function<std::string(const _vpnlist&)>& hostFor)
{
    const Json::Value catalogue = Ask("vpnlist");
    const Json::Value routes = Ask("routelist");
    std::vector<_vpnlist> nodes = ReadNodeList(catalogue);
    // Hosts are replaced before saving, so the catalogue stores the addresses tests chose.
    for (_vpnlist& node : nodes) node.jiedomain = hostFor(node);
    catalogue_->DbSaveRegions(ReadRegionList(catalogue));
    catalogue_->DbSaveRouteNames(ReadRouteNames(routes));
    catalogue_->DbSaveNodes(nodes);
    return nodes;
}

std::map<int, int> NodeListFixture::ServiceLoads()
{
    std::map<int, int> loads;
    const Json::Value answer = Ask("pc_Get_FuZai", "like=");
    // A repeated jieid keeps its last load; an answer without a list gives an empty map.
    for (const Json::Value& entry : answer["list"]) loads[entry["jieid"].asInt()] = entry["fuzai"].asInt();
    return loads;
}

NodeListTestWindow& NodeListFixture::OpenWindow()
{
    // Replaces and destroys any window opened earlier.
    window_ = std::make_unique<NodeListTestWindow>(*catalogue_, base_);
    window_->Open();
    return *window_;
}

bool NodeListFixture::PumpUntil(const std::function<bool()>& condition, int milliseconds)
{
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start > static_cast<DWORD>(milliseconds)) return false;
        PumpMessagesFor(20);
    }
    return true;
}
