// Update descriptions and packages for the updater.
//
// The description ("client.php?p=apipc&t=updateini" for a program update, "&t=otherini" for a data
// update) is an INI text built from the settings: section "SoftMain" with "VERSION", "ZIPURL" and "SHA256"
// (hex SHA-256 of the package, which the updater checks). Packages are files of the package folder served
// at "/packages/<file>"; the query "redirects=N" sends them through N 302 redirects first and "nolength=1"
// sends them chunked, without Content-Length. HEAD answers carry the same headers as GET.
#pragma once

#include "records.h"

#include <httplib.h>

#include <string>

namespace kavo::server {

enum class UpdateKind { Program, Data };

// host: the Host the description was requested from; packages are offered on the same host.
std::string UpdateDescription(const ServiceSettings& settings, UpdateKind kind, const std::string& host,
                              const std::string& packageDir);

// Answers "/packages/<name>"; name is the part after "/packages/".
void ServePackage(const httplib::Request& request, httplib::Response& response, const std::string& name,
                  const std::string& packageDir);

// A package name is one plain file name: nothing that could reach outside the package folder.
bool IsPlainFileName(const std::string& name);

} // namespace kavo::server
