/*
 * Keeps the local catalogue in line with the service. Download posts an empty body to the base
 * address plus an operation and parses the answer; the readers turn it into records, and the
 * catalogue store saves them. Service information is always saved and then reloaded into
 * SiteSettings, so the in-memory copy matches the stored row. CheckServiceInfo compares versions
 * against that copy to choose an updater, a plain save or a route download.
 */
#include "catalogue_sync.h"

#include "catalogue_db.h"
#include "catalogue_readers.h"
#include "http_client.h"
#include "service_answer.h"
#include "update_decision.h"

#include <cstring>

namespace {

// Downloads one catalogue list; false when the answer does not parse.
bool Download(ICatalogueOwner& owner, const char* operation, Json::Value& answer)
{
    HttpClient client;
    return ParseServiceAnswer(client.Post(owner.BaseAddress() + operation, ""), answer);
}

void StoreServiceInfo(ICatalogueOwner& owner, const SoftConfig& info)
{
    owner.Catalogue().DbSaveSoftConfig(info);
    owner.Catalogue().DbLoadSoftConfig(owner.SiteSettings());
}

void DownloadRouteData(ICatalogueOwner& owner, const SoftConfig& fromService)
{
    Json::Value answer;
    // Not stored, so the download is tried again at the next start.
    if (!Download(owner, "&t=routelist", answer)) return;
    owner.Catalogue().DbSaveRouteNames(ReadRouteNames(answer));
    owner.Catalogue().DbSaveRoutes(ReadRouteRanges(answer));
    // Saved only after both route lists, so a newer dbver is recorded only once the route data it
    // stands for is in the store.
    StoreServiceInfo(owner, fromService);
}

std::string ReadVersionText(const Json::Value& answer, const char* name)
{
    const Json::Value* value = answer.isObject() ? answer.find(name, name + std::strlen(name)) : nullptr;
    // ReadUtf8 would give "" for a number, so a numeric softver is turned into text by jsoncpp
    // instead.
    if (value && value->isNumeric()) return value->asString();
    return ReadUtf8(answer, name);
}

} // namespace

int CheckServiceInfo(ICatalogueOwner& owner, SoftConfig fromService)
{
    const SoftConfig stored = owner.SiteSettings();
    switch (DecideUpdate(fromService.softver, stored.otherver, fromService.otherver)) {
    case UpdateKind::Program:
        owner.LaunchSoftUpdate();
        return 0;
    case UpdateKind::OtherFiles:
        owner.LaunchOtherUpdate();
        // The route data still counts as outdated at the next start.
        fromService.dbver = stored.dbver;
        StoreServiceInfo(owner, fromService);
        return 0;
    case UpdateKind::None:
        break;
    }
    // Example: with stored dbver 3, a service dbver of 3 keeps the routes and only saves the
    // information; a dbver of 4, or no stored row (id 0), downloads them again.
    if (stored.id != 0 && fromService.dbver <= stored.dbver)
        StoreServiceInfo(owner, fromService);
    else
        DownloadRouteData(owner, fromService);
    return 1;
}

void RefreshNodeCatalogue(ICatalogueOwner& owner)
{
    Json::Value answer;
    if (!Download(owner, "&t=vpnlist", answer)) return;
    // An answer that parses but lacks the arrays still hands empty lists to the store.
    owner.Catalogue().DbSaveNodes(ReadNodeList(answer));
    owner.Catalogue().DbSaveRegions(ReadRegionList(answer));
}

SoftConfig ReadServiceInfo(const Json::Value& answer, const std::string& answeringBaseAddress)
{
    SoftConfig info;
    info.id = 1;
    info.dbver = ReadVersion(answer, "dbver");
    info.otherver = ReadVersion(answer, "otherver");
    info.domain = ReadAnsi(answer, "domain");
    info.softver = ReadVersionText(answer, "softver");
    info.apiurl = answeringBaseAddress;
    return info;
}
