// Bringing the local catalogue up to date during login, on the login window's worker threads.
//
// CheckServiceInfo runs once the service information has arrived: it starts an updater when the service
// announces a newer program or newer additional files, and otherwise downloads the route sets and their
// ranges again when the catalogue version ("dbver") is newer or nothing was stored before.
// RefreshNodeCatalogue runs after every successful login and replaces the nodes and regions.
//
// Both work on the main window's state through ICatalogueOwner, so they run (and are tested) without
// any window. A download that fails or does not parse replaces nothing.
#pragma once

#include "catalogue_records.h"

#include <json/value.h>

#include <string>

class CatalogueDb;

class ICatalogueOwner
{
public:
    virtual ~ICatalogueOwner() = default;
    virtual SoftConfig& SiteSettings() = 0; // the stored service information, as last loaded
    virtual CatalogueDb& Catalogue() = 0;
    virtual std::string BaseAddress() = 0; // the API base address the login found
    virtual void LaunchSoftUpdate() = 0;
    virtual void LaunchOtherUpdate() = 0;
};

// Returns 0 when an updater was started (the client then ends), non-zero otherwise.
int CheckServiceInfo(ICatalogueOwner& owner, SoftConfig fromService);
void RefreshNodeCatalogue(ICatalogueOwner& owner);

// The service information read from a "&t=softinfo" answer, as the login window stores it: id 1, the
// versions as numbers, domain and softver as texts, apiurl the address that answered.
// A version member sent as a number is taken as its figure.
SoftConfig ReadServiceInfo(const Json::Value& answer, const std::string& answeringBaseAddress);
